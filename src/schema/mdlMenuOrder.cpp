/*
 * Writes fixed order numbers, captions and form names onto menu entries, looked up by menu key.
 * The values sit in constant tables, which the two public functions turn into rows for
 * mdlSeedMenus::SetMenuValues. One function sets MenuOrder and MenuCaption and the other sets
 * FormName, so they share no column and may run in either order. The portal screens are handled
 * apart, by an update that checks the form name already stored.
 */
#include "mdlMenuOrder.h"
#include "mdlSeedMenus.h"
#include "core/db/mdlDB.h"

namespace mdlMenuOrder {

namespace {

// One menu entry's place and wording. Order numbers start again in each group, so 1 is both
// Products and Quotations, and the gaps between blocks leave room for later entries. In a caption
// '&&' stands for one visible ampersand, since Qt menus take a single '&' as the mark of a
// shortcut letter.
struct OrderCaption {
    const char* key;
    int order;
    const char* caption;
};

// The seeded values, but for the captions of INV_PROD_MARGIN and INV_PRICE_SETTINGS.
constexpr OrderCaption kOrderCaptions[] = {
    // Inventory
    {"INV_PRODUCT", 1, "Products"},
    {"INV_PRODUCT_LIST", 2, "Product List"},
    {"INV_BARCODE", 3, "Barcode Management"},
    {"INV_OPENING_STOCK", 4, "Opening Stock Entry"},
    {"INV_STOCK", 10, "Stock Management"},
    {"INV_STOCK_ADJUST", 11, "Stock Adjustment"},
    {"INV_STOCK_TRANSFER", 12, "Stock Transfer"},
    {"INV_STOCKTAKE", 13, "Stock Take"},
    {"BATCH_LIST", 14, "Batches && Expiry"},
    {"INV_MGR_VARIANT", 20, "Variants (by Product)"},
    {"INV_MGR_UOM", 21, "UOM Setup (by Product)"},
    {"INV_MGR_CUSTPRICE", 22, "Customer Pricing (by Product)"},
    {"INV_MGR_FREEISSUE", 23, "Free Issue Rules (by Product)"},
    {"INV_MGR_SUBSTITUTE", 24, "Substitutes (by Product)"},
    {"INV_MGR_POLICY", 25, "Product Policies (by Product)"},
    {"INV_PROD_MARGIN", 26, "Product Margin Manager"},
    {"INV_PROD_LOYALTY", 27, "Product Loyalty Manager"},
    {"INV_REPORTS", 40, "Inventory Reports"},
    {"INV_PRODUCT_LEDGER", 41, "Product Ledger (In/Out/Balance)"},
    {"INV_STOCK_VALUATION", 42, "Stock Valuation Report"},
    {"INV_CATEGORY", 60, "Category Master"},
    {"INV_SUBCATEGORY", 61, "Sub-Category Master"},
    {"INV_UNIT", 62, "Unit Master"},
    {"INV_WAREHOUSE", 63, "Warehouses"},
    {"INV_PRICE_CODE", 64, "Price Code Master"},
    {"INV_GLOBAL_POLICY", 65, "Global Product Policies"},
    {"INV_PRICE_SETTINGS", 66, "Product Price Settings Manager"},
    {"INV_ITEMOFFER", 67, "Item Offers (by Product/Category/Supplier)"},
    {"INV_ITEMCHARGE", 68, "Item Charges (Bag/Service)"},
    {"INV_REORDER_ALERTS", 71, "Reorder Alerts"},
    {"INV_STOCK_AGING", 72, "Stock Aging Report"},
    {"INV_ADJUST_REASON", 73, "Adjustment Reasons"},
    {"INV_PRODUCT_IMPORT", 74, "Bulk Product Import (CSV)"},
    {"INV_LANDED_COST", 75, "Landed Cost Allocation"},
    {"INV_NUMBERING", 68, "Numbering Settings (Auto/Manual)"},
    {"INV_GL_DIAG", 90, "GL Integration Diagnostic"},
    {"INV_HELP", 99, "Inventory Help"},
    // Sales
    {"SALES_QUOTATION", 1, "Quotations"},
    {"SALES_ORDER", 2, "Sales Orders"},
    {"SALES_INVOICE", 3, "Sales Invoices"},
    {"SALES_CREDITNOTE", 4, "Credit Notes"},
    {"SALES_QUOTATION_LIST", 10, "Quotation List"},
    {"SALES_ORDER_LIST", 11, "Sales Order List"},
    {"SALES_INVOICELIST", 12, "Sales Invoice List"},
    {"SAL_CUSTOMER", 20, "Customer Management"},
    {"ASSIGN_PRICEGRP", 21, "Customer Price Category Manager"},
    {"SAL_RECEIPT", 30, "Customer Receipt (Money In)"},
    {"SAL_RECEIPT_LIST", 31, "Receipt List"},
    {"SAL_PARTYPAY", 32, "Customer Payment Entry"},
    {"SAL_PAYMENT_LIST", 33, "Payment List"},
    {"SAL_PARTYSTMT", 34, "Customer Statement"},
    {"SAL_LEDGER", 35, "Customer Ledger"},
    {"SAL_CUSTAGING", 36, "Customer Aging Report"},
    {"SALES_AGING", 37, "Sales Aging Report"},
    {"SALES_REGISTER", 50, "Sales Register"},
    {"SAL_HISTORY", 51, "Sales History (Paid/Unpaid)"},
    {"SAL_ITEM_RPT", 52, "Sales Details (Item-wise)"},
    {"SALES_TOP_SELLING", 53, "Top-Selling Products"},
    {"SAL_LOYALTY_ADMIN", 70, "Loyalty Setup"},
    {"SAL_LOYALTY_BAL", 71, "Loyalty Balance / History"},
    {"SAL_CHARGES", 80, "Charge Rules (Service/Transport)"},
    {"SAL_INVDISC", 81, "Invoice Discount Rules"},
    {"SAL_HELP", 99, "Sales Help"},
    // Purchase
    {"PURCH_PO", 1, "Purchase Orders"},
    {"PURCH_GRN", 2, "Goods Receipt Notes"},
    {"PURCH_INVOICE", 3, "Supplier Invoices"},
    {"PURCH_RETURN", 4, "Purchase Returns"},
    {"PURCH_POLIST", 10, "Purchase Order List"},
    {"PURCH_SUPPLIER", 20, "Supplier Management"},
    {"PURCH_PARTYPAY", 30, "Pay Supplier (Money Out)"},
    {"PURCH_PAY_LIST", 31, "Supplier Payment List"},
    {"PURCH_SUPP_STMT", 32, "Supplier Statement"},
    {"PURCH_SUPP_LDG", 33, "Supplier Ledger"},
    {"PURCH_SUPP_AGING", 34, "Supplier Aging Report"},
    {"PURCH_AGING", 35, "Purchase Aging Report"},
    {"PURCH_REGISTER", 50, "Purchase Register"},
    {"PURCH_HISTORY", 51, "Purchase History (Paid/Unpaid)"},
    {"PURCH_ITEM_RPT", 52, "Purchase Details (Item-wise)"},
    {"PURCH_PAY_METHOD", 80, "Payment Methods Setup"},
    {"PURCH_HELP", 99, "Purchase Help"},
    // Point of sale
    {"POS_MAIN", 1, "POS Terminal"},
    {"POS_XREPORT", 10, "X-Report (Mid-day)"},
    {"POS_ZREPORT", 11, "Z-Report (End of day)"},
    {"POS_TERMINAL", 80, "Terminal Management"},
    // Ticketing: the Sales menu's register is the shop's
    {"TKT_SALES_REGISTER", 30, "Ticket Sales Register"},
};

// A menu key with the form name to store for it. Unlike the portal entries further down, it
// carries no former value to compare with.
struct FormKeyword {
    const char* key;
    const char* formName;
};

// These keys have their order and caption in the table above; a key renamed in one table must be
// renamed in the other.
constexpr FormKeyword kFormNames[] = {
    {"INV_PROD_LOYALTY", "PRODUCT_LOYALTY_MGR"},
    {"INV_PROD_MARGIN", "PRODUCT_MARGIN_MGR"},
    {"INV_PRICE_SETTINGS", "PRODUCT_PRICE_SETTINGS_MGR"},
    {"INV_OPENING_STOCK", "OPENING_STOCK_ENTRY"},
};

// Staff entries first seeded with the portal's own screens, which refuse every staff
// user: they open the staff screens instead, unless an administrator repointed them.
constexpr const char* kPortalFormsOfStaff[][3] = {
    // menu key, portal screen, staff screen
    {"SAL_PARTYSTMT", "FRMPARTYSTATEMENT", "CUSTOMER_STMT"},
    {"PURCH_SUPP_STMT", "FRMPARTYSTATEMENT", "SUPPLIER_STMT"},
    {"SAL_PARTYPAY", "FRMPARTYPAYMENT", "FRMRECEIPT"},
};

} // namespace

// No current order or caption is looked at here before the rows are handed over, so wording
// changed in the database is not spared by this function. To change an entry's place or name, edit
// the table above.
void ReorderMenusV548()
{
    QList<QVariantList> rows;
    for (const OrderCaption& row : kOrderCaptions)
        rows << QVariantList{QString::fromLatin1(row.key), row.order, QString::fromLatin1(row.caption)};
    // The column names must follow the order of the values after the key in each row: INV_BARCODE,
    // 3, "Barcode Management" puts 3 in MenuOrder.
    mdlSeedMenus::SetMenuValues({QStringLiteral("MenuOrder"), QStringLiteral("MenuCaption")}, rows);
}

// Works in two steps: the inventory keywords are handed over unconditionally, while the staff
// entries change only where they still open the portal's screen.
void FixInventoryMenuForms()
{
    QList<QVariantList> rows;
    for (const FormKeyword& row : kFormNames)
        rows << QVariantList{QString::fromLatin1(row.key), QString::fromLatin1(row.formName)};
    mdlSeedMenus::SetMenuValues({QStringLiteral("FormName")}, rows);
    // SAL_PARTYPAY on 'frmPartyPayment' becomes FRMRECEIPT, while the same key on another form, or
    // with a NULL one, stays as it is. A second run matches nothing, as the stored name is no
    // longer the portal's. The portal names in the table must be in upper case, since only the
    // stored side goes through UPPER. The values are bound in the order of the question marks, not
    // in that of the table.
    for (const auto& [key, portal, staff] : kPortalFormsOfStaff)
        gConn.Execute(QStringLiteral("UPDATE tbl_SystemMenu SET FormName = ? WHERE MenuKey = ? AND UPPER(FormName) = ?"),
                      {QString::fromLatin1(staff), QString::fromLatin1(key), QString::fromLatin1(portal)});
}

} // namespace mdlMenuOrder
