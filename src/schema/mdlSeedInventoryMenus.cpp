/*
 * Seeds the menu tree by adding rows to tbl_SystemMenu for four branches, each made of a root and
 * the entries under it. The static tables hold the wanted rows, and kBranches ties each table to
 * its root and to the module that must exist first. SeedV523Menus walks the branches. For each
 * one, SeedBranch looks up the module id, inserts the root, reads the root's id back and inserts
 * the entries with that id as their parent. That order matters because the entries need a stored
 * root to point to. Only missing menu keys are added, so a repeated run completes a tree that was
 * left half filled.
 */
#include "mdlSeedInventoryMenus.h"
#include "SeedTable.h"
#include "mdlSeedInventory.h"
#include <span>

namespace mdlSeedInventoryMenus {

namespace {

using mdlSeedInventory::MenuRow;

// The menu key is a row's identity. A changed caption, form, action key or order here reaches only
// databases that lack the key, while a changed key adds a second entry beside the old row. A new
// entry therefore needs a key that no other branch or root uses, or it counts as present and is
// left out. The doubled ampersand in "Batches && Expiry" is Qt's way to write one visible
// ampersand in a menu text, where a single one would mark a shortcut letter.
constexpr MenuRow kInventory[] = {
    {"INV_PRODUCT", "Products", "frmProduct", "PRODUCT_VIEW", 1},
    {"INV_PRODUCT_LIST", "Product List", "frmProductList", "PRODUCTLIST_VIEW", 2},
    {"INV_BARCODE", "Barcode Management", "frmBarcode", "PRODUCT_EDIT", 3},
    {"INV_OPENING_STOCK", "Opening Stock Entry", "OPENING_STOCK_ENTRY", "STOCK_EDIT", 4},
    {"INV_STOCK", "Stock Management", "frmStock", "STOCK_VIEW", 10},
    {"INV_STOCK_ADJUST", "Stock Adjustment", "frmStockAdjust", "STOCK_ADJUST", 11},
    {"INV_STOCK_TRANSFER", "Stock Transfer", "frmStockTransfer", "STOCK_TRANSFER", 12},
    {"INV_STOCKTAKE", "Stock Take", "frmStockTake", "STOCKTAKE_VIEW", 13},
    {"BATCH_LIST", "Batches && Expiry", "frmBatchList", "STOCKLEVEL_REPORT", 14},
    {"INV_MGR_VARIANT", "Variants (by Product)", "VARIANT_MANAGER", "PRODUCT_EDIT", 20},
    {"INV_MGR_UOM", "UOM Setup (by Product)", "UOM_MANAGER", "PRODUCT_EDIT", 21},
    {"INV_MGR_CUSTPRICE", "Customer Pricing (by Product)", "CUSTPRICE_MANAGER", "QUOTATION_APPROVE", 22},
    {"INV_MGR_FREEISSUE", "Free Issue Rules (by Product)", "FREEISSUE_MANAGER", "QUOTATION_APPROVE", 23},
    {"INV_MGR_SUBSTITUTE", "Substitutes (by Product)", "SUBSTITUTE_MANAGER", "PRODUCT_EDIT", 24},
    {"INV_MGR_POLICY", "Product Policies (by Product)", "PRODUCTPOLICY_MANAGER", "PRODUCT_EDIT", 25},
    {"INV_PROD_MARGIN", "Product Fixed Margin (by Product)", "PRODUCT_MARGIN_MGR", "PRODUCT_EDIT", 26},
    {"INV_PROD_LOYALTY", "Product Loyalty Manager", "PRODUCT_LOYALTY_MGR", "QUOTATION_APPROVE", 27},
    {"INV_REPORTS", "Inventory Reports", "frmInventoryReports", "STOCKLEVEL_REPORT", 40},
    {"INV_PRODUCT_LEDGER", "Product Ledger (In/Out/Balance)", "frmProductLedger", "STOCKLEVEL_REPORT", 41},
    {"INV_STOCK_VALUATION", "Stock Valuation Report", "frmStockValuationReport", "REPORTS_VIEW", 42},
    {"INV_CATEGORY", "Category Master", "frmCategory", "PRODUCT_EDIT", 60},
    {"INV_SUBCATEGORY", "Sub-Category Master", "frmSubCategory", "PRODUCT_EDIT", 61},
    {"INV_UNIT", "Unit Master", "frmUnit", "PRODUCT_EDIT", 62},
    {"INV_WAREHOUSE", "Warehouses", "frmWarehouse", "WAREHOUSE_VIEW", 63},
    {"INV_PRICE_CODE", "Price Code Master", "frmPriceCode", "PRODUCT_EDIT", 64},
    {"INV_GLOBAL_POLICY", "Global Product Policies", "frmGlobalPolicy", "PRODUCT_EDIT", 65},
    {"INV_PRICE_SETTINGS", "Product Price Settings (GRN auto-bump)", "PRODUCT_PRICE_SETTINGS_MGR", "PRODUCT_EDIT", 66},
    {"INV_ITEMOFFER", "Item Offers (by Product/Category/Supplier)", "frmItemOffers", "QUOTATION_APPROVE", 67},
    {"INV_ITEMCHARGE", "Item Charges (Bag/Service)", "ITEM_CHARGES", "PRODUCT_EDIT", 68},
    {"INV_REORDER_ALERTS", "Reorder Alerts", "REORDER_ALERTS", "STOCKLEVEL_REPORT", 71},
    {"INV_STOCK_AGING", "Stock Aging Report", "STOCK_AGING", "STOCKLEVEL_REPORT", 72},
    {"INV_ADJUST_REASON", "Adjustment Reasons", "ADJUST_REASON", "PRODUCT_EDIT", 73},
    {"INV_PRODUCT_IMPORT", "Bulk Product Import (CSV)", "PRODUCT_IMPORT", "PRODUCT_ADD", 74},
    {"INV_LANDED_COST", "Landed Cost Allocation", "LANDED_COST", "PURCHASEORDER_EDIT", 75},
    {"INV_NUMBERING", "Numbering Settings (Auto/Manual)", "frmNumberingSettings", "PRODUCT_EDIT", 68},
    {"INV_GL_DIAG", "GL Integration Diagnostic", "frmInventoryGLDiag", "REPORTS_VIEW", 90},
    {"INV_HELP", "Inventory Help", "HELP_INVENTORY", "HELP_VIEW", 99},
};

// Two entries may open the same form, as only the key has to differ: SALES_CUSTOMER_STMT (order
// 92) and SAL_PARTYSTMT (order 34) both name CUSTOMER_STMT, and both rows go in. The position in
// this list carries no meaning either, since the order is stored as a number of its own; that is
// why orders 91 to 96 can stand before order 2.
constexpr MenuRow kSales[] = {
    {"SALES_QUOTATION", "Quotations", "QUOTATION", "QUOTATION_VIEW", 1},
    {"SALES_CREDITNOTE_ENTRY", "Credit Note Entry", "CREDITNOTE_ENTRY", "SALESINVOICE_EDIT", 91},
    {"SALES_CUSTOMER_STMT", "Customer Statement", "CUSTOMER_STMT", "SALESINVOICE_VIEW", 92},
    {"SALES_AGING_V557", "Sales Aging (Receivables)", "SALES_AGING_V557", "SALESINVOICE_VIEW", 93},
    {"SALES_POLICY_SETTINGS", "Sales Policy Settings", "SALES_POLICY_SETTINGS", "SETTINGS_EDIT", 95},
    {"SALES_COMM_RULES", "Commission Rules (rich)", "SALES_COMM_RULES", "SETTINGS_EDIT", 96},
    {"SALES_ORDER", "Sales Orders", "SALES_ORDER", "SALESORDER_VIEW", 2},
    {"SALES_INVOICE", "Sales Invoices", "frmSalesInvoice", "SALESINVOICE_VIEW", 3},
    {"SALES_CREDITNOTE", "Credit Notes", "frmCreditNote", "CREDIT_NOTE_VIEW", 4},
    {"SALES_QUOTATION_LIST", "Quotation List", "FRMQUOTATIONLIST", "QUOTATION_VIEW", 10},
    {"SALES_ORDER_LIST", "Sales Order List", "FRMSALESORDERLIST", "SALESORDER_VIEW", 11},
    {"SALES_INVOICELIST", "Sales Invoice List", "frmSalesInvoiceList", "SALESINVOICE_VIEW", 12},
    {"SAL_CUSTOMER", "Customer Management", "frmParty", "PARTY_EDIT", 20},
    {"ASSIGN_PRICEGRP", "Customer Price Category Manager", "frmCustomerPriceGroup", "QUOTATION_APPROVE", 21},
    {"SAL_RECEIPT", "Customer Receipt (Money In)", "FRMRECEIPT", "RECEIPT_ADD", 30},
    {"SAL_RECEIPT_LIST", "Receipt List", "FRMRECEIPTLIST", "RECEIPT_VIEW", 31},
    {"SAL_PARTYPAY", "Customer Payment Entry", "FRMRECEIPT", "PAYMENT_ADD", 32},
    {"SAL_PAYMENT_LIST", "Payment List", "FRMPAYMENTLIST", "PAYMENT_VIEW", 33},
    {"SAL_PARTYSTMT", "Customer Statement", "CUSTOMER_STMT", "SALESINVOICE_VIEW", 34},
    {"SAL_LEDGER", "Customer Ledger", "FRMLEDGERSTATEMENT", "LEDGERSTATEMENT_VIEW", 35},
    {"SAL_CUSTAGING", "Customer Aging Report", "FRMCUSTOMERAGINGREPORT", "SALES_AGING_REPORT", 36},
    {"SALES_AGING", "Sales Aging Report", "frmSalesAgingReport", "SALES_AGING_REPORT", 37},
    {"SALES_REGISTER", "Sales Register", "frmSalesRegister", "SALES_REGISTER", 50},
    {"SAL_HISTORY", "Sales History (Paid/Unpaid)", "frmSalesHistory", "SALESINVOICE_VIEW", 51},
    {"SAL_ITEM_RPT", "Sales Details (Item-wise)", "frmSalesItemReport", "SALESINVOICE_VIEW", 52},
    {"SALES_TOP_SELLING", "Top-Selling Products", "frmTopSellingReport", "REPORTS_VIEW", 53},
    {"SAL_LOYALTY_ADMIN", "Loyalty Setup", "frmLoyaltyAdmin", "QUOTATION_APPROVE", 70},
    {"SAL_LOYALTY_BAL", "Loyalty Balance / History", "frmLoyaltyBalance", "SALESINVOICE_VIEW", 71},
    {"SAL_CHARGES", "Charge Rules (Service/Transport)", "frmChargeRules", "SETTINGS_EDIT", 80},
    {"SAL_INVDISC", "Invoice Discount Rules", "frmInvoiceDiscountRules", "SETTINGS_EDIT", 81},
    {"SAL_HELP", "Sales Help", "HELP_SALES", "HELP_VIEW", 99},
};

// Some forms here also appear in the sales list, such as frmParty, FRMPAYMENTLIST and
// FRMLEDGERSTATEMENT. Their keys differ (PURCH_SUPPLIER here, SAL_CUSTOMER there), so each branch
// gets its own entry. Giving both the same key would leave the entry only in the branch that is
// seeded first.
constexpr MenuRow kPurchase[] = {
    {"PURCH_PO", "Purchase Orders", "frmPurchaseOrder", "PURCHASEORDER_VIEW", 1},
    {"PURCH_GRN", "Goods Receipt Notes", "frmGRN", "GRN_VIEW", 2},
    {"PURCH_INVOICE", "Supplier Invoices", "frmSupplierInvoice", "SUPPLIERINVOICE_VIEW", 3},
    {"PURCH_RETURN", "Purchase Returns", "frmPurchaseReturn", "PURCHASERETURN_VIEW", 4},
    {"PURCH_SUPP_STMT_V560", "Supplier Statement (V60)", "SUPPLIER_STMT", "SUPPLIERINVOICE_VIEW", 21},
    {"PURCH_PENDING_POS", "Pending PO Tracker", "PENDING_PO_TRACKER", "PURCHASEORDER_VIEW", 22},
    {"PURCH_PO_APPROVAL", "PO Approval", "PO_APPROVAL", "PURCHASEORDER_APPROVE", 23},
    {"PURCH_POLIST", "Purchase Order List", "frmPurchaseOrderList", "PURCHASEORDER_VIEW", 10},
    {"PURCH_SUPPLIER", "Supplier Management", "frmParty", "PARTY_EDIT", 20},
    {"PURCH_PARTYPAY", "Pay Supplier (Money Out)", "FRMPAYMENT", "PAYMENT_ADD", 30},
    {"PURCH_PAY_LIST", "Supplier Payment List", "FRMPAYMENTLIST", "PAYMENT_VIEW", 31},
    {"PURCH_SUPP_STMT", "Supplier Statement", "SUPPLIER_STMT", "SUPPLIERINVOICE_VIEW", 32},
    {"PURCH_SUPP_LDG", "Supplier Ledger", "FRMLEDGERSTATEMENT", "LEDGERSTATEMENT_VIEW", 33},
    {"PURCH_SUPP_AGING", "Supplier Aging Report", "FRMSUPPLIERAGINGREPORT", "PURCHASE_AGING_REPORT", 34},
    {"PURCH_AGING", "Purchase Aging Report", "frmPurchaseAgingReport", "PURCHASE_AGING_REPORT", 35},
    {"PURCH_REGISTER", "Purchase Register", "frmPurchaseRegister", "PURCHASE_REGISTER", 50},
    {"PURCH_HISTORY", "Purchase History (Paid/Unpaid)", "frmPurchaseHistory", "PURCHASEORDER_VIEW", 51},
    {"PURCH_ITEM_RPT", "Purchase Details (Item-wise)", "frmPurchaseItemReport", "PURCHASEORDER_VIEW", 52},
    {"PURCH_PAY_METHOD", "Payment Methods Setup", "FRMPAYMENTMETHOD", "PAYMENTMETHOD_VIEW", 80},
    {"PURCH_HELP", "Purchase Help", "HELP_PURCHASE", "HELP_VIEW", 99},
};

// The form name and the action key are separate columns even where the texts match, as with
// POS_DASHBOARD. Both are stored as written, and nothing in the seeding checks that such a form or
// action exists, so a typing error would go into the table unnoticed.
constexpr MenuRow kPointOfSale[] = {
    {"POS_MAIN", "POS Terminal", "frmPOSMain", "POSSALE_ADD", 1},
    {"POS_XREPORT", "X-Report (Mid-day)", "frmPOSXReport", "POSREPORT_XREPORT", 10},
    {"POS_ZREPORT", "Z-Report (End of day)", "frmPOSZReport", "POSREPORT_ZREPORT", 11},
    {"POS_SALES_DASH", "POS Sales Dashboard", "POS_DASHBOARD", "POS_DASHBOARD", 12},
    {"POS_TERMINAL", "Terminal Management", "frmPOSTerminal", "POSTERMINAL_VIEW", 80},
};

// One root with its entries. The span does not own its rows, so it must refer to an array that
// outlives the branch, as the static tables above do. The module key applies to the root and to
// all entries alike.
struct Branch {
    const char* module;
    MenuRow root; // roots have no form and no action key (empty texts)
    std::span<const MenuRow> entries;
};

// The sequence here decides only which branch is seeded first. The place among the roots is the
// number stored in MenuOrder: Purchase has 5 and Sales has 6, although Sales is listed earlier.
const Branch kBranches[] = {
    {"INVENTORY", {"INV_ROOT", "Inventory", "", "", 4}, kInventory},
    {"SALES", {"SALES_ROOT", "Sales", "", "", 6}, kSales},
    {"PURCHASE", {"PURCH_ROOT", "Purchase", "", "", 5}, kPurchase},
    {"POS", {"POS_ROOT", "Point of Sale", "", "", 7}, kPointOfSale},
};

// Adds the rows whose menu key is missing anywhere in the tree under one parent
// (a null parentId: roots).
bool InsertMenus(const QVariant& parentId, int moduleId, std::span<const MenuRow> menus)
{
    // The values of a row must stand in the same sequence as the column names passed below,
    // because they are matched by position. The two 1s are IsVisible and IsActive. The texts are
    // read as Latin-1, so a character outside ASCII in a UTF-8 source file would be stored
    // garbled.
    QList<QVariantList> rows;
    for (const MenuRow& m : menus)
        rows << QVariantList{QString::fromLatin1(m.key), parentId, moduleId,
                             QString::fromLatin1(m.caption), QString::fromLatin1(m.formName),
                             QString::fromLatin1(m.actionKey), m.order, 1, 1,
                             QStringLiteral("TENANT")};
    // The 1 before the rows says that the first column alone, MenuKey, is the key, so MenuKey has
    // to stay first. A negative result means failure; 0 means that nothing was missing and counts
    // as success.
    return SeedTable::InsertMissing(
               QStringLiteral("tbl_SystemMenu"),
               {QStringLiteral("MenuKey"), QStringLiteral("ParentMenuID"), QStringLiteral("ModuleID"),
                QStringLiteral("MenuCaption"), QStringLiteral("FormName"), QStringLiteral("ActionKey"),
                QStringLiteral("MenuOrder"), QStringLiteral("IsVisible"), QStringLiteral("IsActive"),
                QStringLiteral("MenuScope")},
               1, rows)
        >= 0;
}

// A branch whose module does not exist yet waits for a later pass; entries go under
// the oldest row of the root's key, also when the root itself was there already.
bool SeedBranch(const Branch& branch)
{
    // The look-up has three outcomes that must be kept apart: nothing when the statement failed, 0
    // when there is no such module, and otherwise the id.
    const std::optional<int> moduleId = mdlSeedInventory::ModuleID(QString::fromLatin1(branch.module));
    if (!moduleId)
        return false;
    // Reported as success, so that an absent module does not make the whole menu step fail. No row
    // is written, not even the root, which would otherwise be stored with module id 0 and never be
    // corrected by a later run.
    if (*moduleId == 0)
        return true;
    // The root is passed as a list of one row, with a null parent to mark it as a root. If a root
    // is already stored, nothing is added and the run goes on to its entries, which is how new
    // entries reach an existing tree.
    if (!InsertMenus(QVariant(), *moduleId, {&branch.root, 1}))
        return false;
    // The id is read back by key because the insert does not hand it over, and because the root
    // may date from an earlier run. Sorting by MenuID makes the choice repeatable when several
    // rows share the key.
    const std::optional<int> rootId = mdlSeedInventory::FirstInt(
        QStringLiteral("SELECT MenuID FROM tbl_SystemMenu WHERE MenuKey = ? ORDER BY MenuID LIMIT 1"),
        {QString::fromLatin1(branch.root.key)});
    // The test is whether the look-up succeeded; a failed one ends the branch with false before
    // any entry is written. The root stays stored in that case, and the next run finds it and adds
    // the entries.
    return rootId && InsertMenus(*rootId, *moduleId, branch.entries);
}

} // namespace

bool SeedV523Menus()
{
    bool ok = true;
    // SeedBranch stands left of the && so that it runs even after an earlier branch failed. If
    // Inventory fails, ok becomes false; Sales is still seeded, and true && false keeps ok false.
    // With the operands swapped, the first failure would skip all later branches.
    for (const Branch& b : kBranches)
        ok = SeedBranch(b) && ok;
    return ok;
}

} // namespace mdlSeedInventoryMenus
