/*
 * Seeds the notification actions, which are shared by all tenants, and the message templates,
 * which are stored per tenant. Actions are written once, with their module keys turned into ids.
 * Templates go through SeedInventoryNotificationTemplates, which serves one tenant at a time and
 * is called for tenant 0 and then for each active tenant. Templates refer to actions by the text
 * of the action key, not by an id, so the keys in the two tables must agree.
 */
#include "mdlSeedInventoryNotify.h"
#include "SeedTable.h"
#include "mdlSeedInventory.h"

namespace mdlSeedInventoryNotify {

namespace {

struct ActionRow {
    const char* key;
    const char* name;
    // A module key, not an id; it is resolved when the rows are built, since ids can differ
    // between databases.
    const char* module;
};

// An action does not need a template: PRODUCT_CREATE has none, while STOCK_LOW has two. In the
// other direction, each action key used in kTemplates is listed here, so renaming one means
// changing both tables.
constexpr ActionRow kActions[] = {
    {"PRODUCT_CREATE", "Product Created", "INVENTORY"},
    {"STOCK_LOW", "Low Stock Alert", "INVENTORY"},
    {"STOCK_OUT_OF_STOCK", "Out of Stock Alert", "INVENTORY"},
    {"STOCK_EXPIRY_NEAR", "Stock Near Expiry", "INVENTORY"},
    {"STOCK_EXPIRED", "Stock Expired", "INVENTORY"},
    {"STOCK_TRANSFER_DONE", "Stock Transfer Completed", "INVENTORY"},
    {"STOCKTAKE_VARIANCE", "Stock Take Variance", "INVENTORY"},
    {"QUOTATION_CREATE", "Quotation Created", "SALES"},
    {"QUOTATION_APPROVED", "Quotation Approved", "SALES"},
    {"SALESORDER_CREATE", "Sales Order Created", "SALES"},
    {"SALESORDER_APPROVAL_REQ", "Sales Order Needs Approval", "SALES"},
    {"SALESORDER_APPROVED", "Sales Order Approved", "SALES"},
    {"SALESINVOICE_CREATE", "Sales Invoice Created", "SALES"},
    {"SALESINVOICE_POSTED", "Sales Invoice Posted", "SALES"},
    {"SALESINVOICE_OVERDUE", "Sales Invoice Overdue", "SALES"},
    {"CREDITNOTE_CREATE", "Credit Note Created", "SALES"},
    {"PURCHASEORDER_CREATE", "PO Created", "PURCHASE"},
    {"PURCHASEORDER_APPROVAL_REQ", "PO Needs Approval", "PURCHASE"},
    {"PURCHASEORDER_APPROVED", "PO Approved", "PURCHASE"},
    {"GRN_CREATE", "GRN Created", "PURCHASE"},
    {"GRN_QC_FAILED", "GRN QC Failed", "PURCHASE"},
    {"SUPPLIERINVOICE_CREATE", "Supplier Invoice Received", "PURCHASE"},
    {"SUPPLIERINVOICE_OVERDUE", "Supplier Payment Overdue", "PURCHASE"},
    {"PURCHASERETURN_CREATE", "Purchase Return Created", "PURCHASE"},
    {"POSTERMINAL_OPENED", "POS Terminal Opened", "POS"},
    {"POSTERMINAL_CLOSED", "POS Terminal Closed", "POS"},
    {"POSTERMINAL_OFFLINE", "POS Terminal Offline", "POS"},
    {"POSTERMINAL_SYNCED", "POS Terminal Synced", "POS"},
    {"POSSALE_CREATED", "POS Sale Created", "POS"},
    {"POSSALE_VOIDED", "POS Sale Voided", "POS"},
    {"POSSALE_LARGE", "Large POS Sale Alert", "POS"},
    {"POS_CASH_VARIANCE", "POS Cash Drawer Variance", "POS"},
    {"POS_ZREPORT_GENERATED", "POS Z-Report Generated", "POS"},
};

// One message text for one action and one channel. The action key and the type together identify
// the row within a tenant, so an action can have one SMS and one EMAIL row here.
struct TemplateRow {
    const char* actionKey;
    const char* type;
    const char* subject; // empty, not NULL, for SMS
    // Some EMAIL bodies carry HTML tags for line breaks and bold text; the SMS bodies are plain
    // text.
    const char* body;
};

// Placeholders are written the way the dispatcher replaces them: a name between single braces.
constexpr TemplateRow kTemplates[] = {
    {"STOCK_LOW", "SMS", "", "Alert: Product {ProductName} stock is low ({CurrentStock}). Reorder level: {ReorderLevel}"},
    {"STOCK_LOW", "EMAIL", "Low Stock Alert - {ProductName}", "Dear {UserName},<br><br>Product <b>{ProductName}</b> ({ProductCode}) stock is below reorder level.<br><br>Current Stock: {CurrentStock}<br>Reorder Level: {ReorderLevel}<br><br>Please create a purchase order.<br><br>Regards"},
    {"STOCK_OUT_OF_STOCK", "SMS", "", "URGENT: Product {ProductName} is OUT OF STOCK"},
    {"STOCK_EXPIRY_NEAR", "EMAIL", "Stock Expiry Alert", "Product {ProductName} (Batch: {BatchCode}) expires on {ExpiryDate}. Current stock: {Quantity}"},
    {"SALESINVOICE_CREATE", "EMAIL", "Invoice {InvoiceNo}", "Dear {CustomerName},<br><br>Please find attached invoice <b>{InvoiceNo}</b>.<br><br>Amount: {Total}<br>Due Date: {DueDate}<br><br>Thank you for your business."},
    {"SALESINVOICE_CREATE", "SMS", "", "Invoice {InvoiceNo} for {Total} created. Due: {DueDate}"},
    {"SALESORDER_APPROVAL_REQ", "EMAIL", "Order Approval Needed", "Sales Order {OrderNo} from {CustomerName} for {Total} requires your approval."},
    {"SALESINVOICE_OVERDUE", "SMS", "", "Reminder: Invoice {InvoiceNo} of {Amount} is {DaysOverdue} days overdue. Please pay."},
    {"PURCHASEORDER_APPROVAL_REQ", "EMAIL", "PO Approval Needed", "Purchase Order {PONo} from {SupplierName} for {Total} needs your approval."},
    {"GRN_QC_FAILED", "SMS", "", "ALERT: QC FAILED for GRN {GRNNo}. {QuantityRejected} units rejected."},
    {"SUPPLIERINVOICE_OVERDUE", "EMAIL", "Supplier Payment Overdue", "Payment to {SupplierName} for Invoice {InvoiceNo} is {DaysOverdue} days overdue. Amount: {Amount}"},
    {"POSSALE_LARGE", "SMS", "", "Large sale at Terminal {TerminalNo}: {Amount}. Customer: {CustomerName}"},
    {"POS_CASH_VARIANCE", "EMAIL", "POS Cash Variance Alert", "Terminal {TerminalNo} cash variance: Expected {Expected}, Actual {Actual}, Diff: {Variance}"},
    {"POS_ZREPORT_GENERATED", "EMAIL", "Z-Report - {TerminalNo}", "Terminal {TerminalNo} Daily Summary:<br>Cash Sales: {CashSales}<br>Card Sales: {CardSales}<br>Total: {TotalSales}<br>Tax: {TaxCollected}"},
};

} // namespace

bool SeedV523NotificationActions()
{
    // Keeps the ids already found, so the whole list costs four look-ups, one for each module key,
    // rather than one for each action.
    mdlSeedInventory::ModuleIds modules;
    QList<QVariantList> rows;
    for (const ActionRow& a : kActions)
        rows << QVariantList{QString::fromLatin1(a.key), QString::fromLatin1(a.name),
                             modules.Get(QString::fromLatin1(a.module)), 1};
    const int inserted = SeedTable::InsertMissing(
        QStringLiteral("tbl_NotificationAction"),
        {QStringLiteral("ActionKey"), QStringLiteral("ActionName"), QStringLiteral("ModuleID"),
         QStringLiteral("IsActive")},
        1, rows);
    // Get returns 0 both for an absent module and for a failed look-up, so the ids alone cannot
    // show an error. Only the failed look-up turns Ok() false. It is asked here, after the rows
    // are built, because an earlier call would miss later failures.
    return inserted >= 0 && modules.Ok();
}

// Works for a single tenant, so it also serves one that was just created; tenant 0 stands for the
// system-wide rows.
bool SeedInventoryNotificationTemplates(int tenantID)
{
    // The TenantID given apart from the columns applies to all rows and limits the check for
    // existing ones to that tenant. The key is the first two columns: a tenant that has only the
    // SMS row of STOCK_LOW still gets the EMAIL row, which a key of ActionKey alone would leave
    // out.
    QList<QVariantList> rows;
    for (const TemplateRow& t : kTemplates)
        rows << QVariantList{QString::fromLatin1(t.actionKey), QString::fromLatin1(t.type),
                             QString::fromLatin1(t.subject), QString::fromLatin1(t.body), 1};
    // Any row of the tenant with the same action and type (active or not) keeps its place.
    return SeedTable::InsertMissing(QStringLiteral("tbl_NotificationTemplate"),
                                    {QStringLiteral("ActionKey"), QStringLiteral("TemplateType"),
                                     QStringLiteral("Subject"), QStringLiteral("MessageBody"),
                                     QStringLiteral("IsActive")},
                                    2, rows, {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

bool SeedV523NotificationTemplates()
{
    // The dispatcher reads the signed-in tenant's templates only, so each tenant gets
    // its own copy next to the system-wide rows of tenant 0.
    const bool systemOk = SeedInventoryNotificationTemplates(0);
    // The tenants are seeded even when the rows of tenant 0 failed, because the loop stands left
    // of the && and the earlier result is only joined in afterwards. The outcome is true only if
    // tenant 0 and every active tenant succeeded.
    return mdlSeedInventory::ForEachActiveTenant(SeedInventoryNotificationTemplates) && systemOk;
}

} // namespace mdlSeedInventoryNotify
