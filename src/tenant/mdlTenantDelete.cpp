/*
 * Deletes a tenant's rows for good, counts some of them beforehand as a preview, and deletes
 * single party logins. DeleteTenantPermanently checks the scope, reads the tenant through
 * LoadTenantInfo and then runs the steps of kPurge in their order, each through RunStep, in one
 * transaction on gConn. The first failed step ends the run and rolls it back. Entries in the
 * system audit log frame the run: one at the start, one for success or failure. DeletePartyLogin
 * is separate: it works within the session's tenant and writes to the other audit log,
 * mdlAuditLog.
 */
#include "mdlTenantDelete.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "mdlTenant.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCPhoto.h"
#include <iterator>
#include "services/mdlSystemAuditLog.h"

namespace mdlTenantDelete {

namespace {

// Tables of later areas may be missing from an installation; a step on a table that
// is there always counts, since a failed step would leave rows of a deleted tenant.
enum class Table { Always, IfPresent };

// One DELETE of the purge. A new table that holds rows of a tenant needs a step of its own, placed
// before the step of its parent. For example, tbl_PaymentDetailAttribute comes before
// tbl_PaymentDetail, and that before tbl_Payment: with tbl_Payment emptied first, the sub-select
// would find no payments, the step would delete 0 rows and still succeed, and the detail rows
// would stay behind.
struct PurgeStep {
    // Put into the SQL text as it stands, so it must be a constant of the program, and so must the
    // condition.
    const char* table;
    // RunStep binds a single value, so a second question mark would have none. Where TenantID is
    // not tested directly, the rows are reached through their parent: tbl_POSPayment takes the
    // TransactionIDs of the tenant's rows in tbl_POSTransaction.
    const char* where; // one parameter: the tenant
    // IfPresent makes a missing table pass as done. With Always a missing table makes the DELETE
    // fail, and the whole purge is rolled back.
    Table presence;
};

// For tables that carry the tenant themselves. Such a step finds its rows without a parent, yet
// its place still matters where the sub-select of another step reads the table.
constexpr const char* kOwnRows = "TenantID = ?";

// Children before their parents (the sub-selects find them through the parent rows),
// the tenant row last.
constexpr PurgeStep kPurge[] = {
    {"tbl_AuditLog", kOwnRows, Table::Always},
    {"tbl_NotificationLog", kOwnRows, Table::Always},
    // Village Care collections before the families they charge.
    {"tbl_VC_CollectionPayment", kOwnRows, Table::Always},
    {"tbl_VC_FamilyAdvance", kOwnRows, Table::Always},
    {"tbl_VC_ChargeSchedule", kOwnRows, Table::Always},
    {"tbl_VC_CollectionConfig", kOwnRows, Table::Always},
    {"tbl_VC_Donation", kOwnRows, Table::Always},
    {"tbl_VC_Pledge", kOwnRows, Table::Always},
    {"tbl_VC_DonationCampaign", kOwnRows, Table::Always},
    {"tbl_VC_ReliefDistribution", kOwnRows, Table::Always},
    {"tbl_VC_ReliefCampaign", kOwnRows, Table::Always},
    // The Village Care register: members through their families.
    {"tbl_VC_MemberAsset", kOwnRows, Table::Always},
    {"tbl_VC_LifeEvent", kOwnRows, Table::Always},
    {"tbl_VC_MemberTransfer", kOwnRows, Table::Always},
    {"tbl_VC_Member", "FamilyID IN (SELECT f.FamilyID FROM tbl_VC_Family f WHERE f.TenantID = ?)", Table::Always},
    {"tbl_VC_Family", kOwnRows, Table::Always},
    {"tbl_VC_Street", kOwnRows, Table::Always},
    {"tbl_VC_Area", kOwnRows, Table::Always},
    // Point of sale: lines, payments and shift counts through their parents.
    {"tbl_POSPayment", "TransactionID IN (SELECT t.TransactionID FROM tbl_POSTransaction t WHERE t.TenantID = ?)",
     Table::Always},
    {"tbl_POSTransactionLine", "TransactionID IN (SELECT t.TransactionID FROM tbl_POSTransaction t WHERE t.TenantID = ?)",
     Table::Always},
    {"tbl_POSTransaction", kOwnRows, Table::Always},
    {"tbl_POSTerminalReport", kOwnRows, Table::Always},
    {"tbl_POSHoldBill", kOwnRows, Table::Always},
    {"tbl_POSCashFlow", kOwnRows, Table::IfPresent},
    {"tbl_POSDenomCount", kOwnRows, Table::IfPresent},
    {"tbl_POSShiftDenomination", "ShiftID IN (SELECT s.ShiftID FROM tbl_POSShift s WHERE s.TenantID = ?)", Table::IfPresent},
    {"tbl_POSShift", kOwnRows, Table::IfPresent},
    {"tbl_POSConfig", kOwnRows, Table::IfPresent},
    {"tbl_POSTerminal", kOwnRows, Table::Always},
    {"tbl_ReceiptDetailAttribute",
     "ReceiptDetailID IN (SELECT d.ReceiptDetailID FROM tbl_ReceiptDetail d WHERE d.ReceiptID IN "
     "(SELECT r.ReceiptID FROM tbl_Receipt r WHERE r.TenantID = ?))",
     Table::Always},
    {"tbl_ReceiptDetail", "ReceiptID IN (SELECT r.ReceiptID FROM tbl_Receipt r WHERE r.TenantID = ?)", Table::Always},
    {"tbl_Receipt", kOwnRows, Table::Always},
    {"tbl_PaymentDetailAttribute",
     "PaymentDetailID IN (SELECT d.PaymentDetailID FROM tbl_PaymentDetail d WHERE d.PaymentID IN "
     "(SELECT p.PaymentID FROM tbl_Payment p WHERE p.TenantID = ?))",
     Table::Always},
    {"tbl_PaymentDetail", "PaymentID IN (SELECT p.PaymentID FROM tbl_Payment p WHERE p.TenantID = ?)", Table::Always},
    {"tbl_Payment", kOwnRows, Table::Always},
    {"tbl_Cheque", kOwnRows, Table::IfPresent},
    {"tbl_VoucherDetail", "VoucherID IN (SELECT v.VoucherID FROM tbl_Voucher v WHERE v.TenantID = ?)", Table::Always},
    {"tbl_Voucher", kOwnRows, Table::Always},
    {"tbl_PeriodLock", kOwnRows, Table::Always},
    {"tbl_FiscalYear", kOwnRows, Table::Always},
    {"tbl_DepreciationSchedule", kOwnRows, Table::Always},
    {"tbl_FixedAsset", kOwnRows, Table::Always},
    {"tbl_RecurringJournalDetail",
     "RecurringID IN (SELECT r.RecurringID FROM tbl_RecurringJournal r WHERE r.TenantID = ?)", Table::Always},
    {"tbl_RecurringJournal", kOwnRows, Table::Always},
    {"tbl_FXRate", kOwnRows, Table::Always},
    {"tbl_VC_FaraidHeir", "FaraidID IN (SELECT f.FaraidID FROM tbl_VC_Faraid f WHERE f.TenantID = ?)", Table::Always},
    {"tbl_VC_Faraid", kOwnRows, Table::Always},
    {"tbl_VC_ZakatDetail", "ZakatID IN (SELECT h.ZakatID FROM tbl_VC_ZakatHeader h WHERE h.TenantID = ?)",
     Table::Always},
    {"tbl_VC_ZakatHeader", kOwnRows, Table::Always},
    {"tbl_VC_UluhiyaShare", "UluhiyaID IN (SELECT u.UluhiyaID FROM tbl_VC_Uluhiya u WHERE u.TenantID = ?)",
     Table::Always},
    {"tbl_VC_UluhiyaDistribution", "UluhiyaID IN (SELECT u.UluhiyaID FROM tbl_VC_Uluhiya u WHERE u.TenantID = ?)",
     Table::Always},
    {"tbl_VC_Uluhiya", kOwnRows, Table::Always},
    {"tbl_VC_LoanRepayment", "LoanID IN (SELECT l.LoanID FROM tbl_VC_Loan l WHERE l.TenantID = ?)", Table::Always},
    {"tbl_VC_Loan", kOwnRows, Table::Always},
    {"tbl_VC_LoanCounter", kOwnRows, Table::Always},
    {"tbl_VC_Certificate", kOwnRows, Table::Always},
    {"tbl_VC_CertCounter", kOwnRows, Table::Always},
    {"tbl_VC_FamilyLogin", kOwnRows, Table::Always},
    // Village Care alerts and messaging.
    {"tbl_VC_Alert", kOwnRows, Table::Always},
    {"tbl_VC_AlertRule", kOwnRows, Table::Always},
    {"tbl_VC_NotificationPreference", kOwnRows, Table::Always},
    {"tbl_VC_NotificationLog", kOwnRows, Table::Always},
    {"tbl_VC_Broadcast", kOwnRows, Table::Always},
    // Ticket invoices: payment, usage and tax lines before what they name, lines before invoices.
    {"tbl_SupplierTicketPaymentItem", kOwnRows, Table::Always},
    {"tbl_SupplierTicketPayment", kOwnRows, Table::Always},
    {"tbl_CreditNoteUsage", kOwnRows, Table::Always},
    {"tbl_TicketReceiptApply", kOwnRows, Table::Always},
    {"tbl_SupplierBillPayment", kOwnRows, Table::Always},
    {"tbl_CreditNoteLine", "CreditNoteID IN (SELECT c.CreditNoteID FROM tbl_CreditNote c WHERE c.TenantID = ?)",
     Table::IfPresent},
    {"tbl_CreditNote", kOwnRows, Table::IfPresent},
    {"tbl_SalesInvoiceLine", "InvoiceID IN (SELECT h.InvoiceID FROM tbl_SalesInvoice h WHERE h.TenantID = ?)",
     Table::IfPresent},
    {"tbl_SalesInvoice", kOwnRows, Table::IfPresent},
    {"tbl_TicketTaxBreakdown", kOwnRows, Table::Always},
    {"tbl_TicketADM", kOwnRows, Table::Always},
    {"tbl_TicketSettlement", kOwnRows, Table::Always},
    {"tbl_TicketItem", kOwnRows, Table::Always},
    // Emptied by the lines' triggers; what a line written without them left.
    {"tbl_TicketNumberLines", kOwnRows, Table::IfPresent},
    {"tbl_TicketInvoice", kOwnRows, Table::Always},
    // Schedules and routes before the airports and airlines they name.
    {"tbl_FlightSchedule", kOwnRows, Table::Always},
    {"tbl_Route", kOwnRows, Table::Always},
    {"tbl_Hotel", kOwnRows, Table::Always},
    {"tbl_VehicleType", kOwnRows, Table::Always},
    {"tbl_ServiceType", kOwnRows, Table::Always},
    {"tbl_BudgetLine", "BudgetID IN (SELECT b.BudgetID FROM tbl_Budget b WHERE b.TenantID = ?)", Table::Always},
    {"tbl_Budget", kOwnRows, Table::Always},
    {"tbl_ProfitDistributionDetail",
     "DistributionID IN (SELECT d.DistributionID FROM tbl_ProfitDistribution d WHERE d.TenantID = ?)", Table::Always},
    {"tbl_ProfitDistribution", kOwnRows, Table::Always},
    {"tbl_ProfitPartner", kOwnRows, Table::Always},
    {"tbl_Ledger", kOwnRows, Table::Always},
    // Purchasing: invoice, return, receipt and order lines through their headers.
    {"tbl_SupplierInvoiceLine",
     "SupplierInvoiceID IN (SELECT i.SupplierInvoiceID FROM tbl_SupplierInvoice i WHERE i.TenantID = ?)", Table::Always},
    {"tbl_SupplierInvoice", kOwnRows, Table::Always},
    {"tbl_PurchaseReturnLine",
     "PurchaseReturnID IN (SELECT r.PurchaseReturnID FROM tbl_PurchaseReturn r WHERE r.TenantID = ?)", Table::Always},
    {"tbl_PurchaseReturn", kOwnRows, Table::Always},
    {"tbl_GoodsReceiptNoteLine", "GRNID IN (SELECT g.GRNID FROM tbl_GoodsReceiptNote g WHERE g.TenantID = ?)",
     Table::Always},
    {"tbl_GoodsReceiptNote", kOwnRows, Table::Always},
    {"tbl_PurchaseOrderLine",
     "PurchaseOrderID IN (SELECT o.PurchaseOrderID FROM tbl_PurchaseOrder o WHERE o.TenantID = ?)", Table::Always},
    {"tbl_PurchaseOrder", kOwnRows, Table::Always},
    {"tbl_BatchMovement", kOwnRows, Table::IfPresent},
    {"tbl_StockBatchBalance", kOwnRows, Table::IfPresent},
    {"tbl_Batch", kOwnRows, Table::IfPresent},
    {"tbl_StockReservation", kOwnRows, Table::IfPresent},
    {"tbl_ProductUOM", kOwnRows, Table::IfPresent},
    {"tbl_AdjustReason", kOwnRows, Table::IfPresent},
    {"tbl_OpeningStockLine", "BatchID IN (SELECT b.BatchID FROM tbl_OpeningStockBatch b WHERE b.TenantID = ?)",
     Table::IfPresent},
    {"tbl_OpeningStockBatch", kOwnRows, Table::IfPresent},
    {"tbl_StockTransferLine",
     "TransferID IN (SELECT t.TransferID FROM tbl_StockTransfer t WHERE t.TenantID = ?)", Table::IfPresent},
    {"tbl_StockTransfer", kOwnRows, Table::IfPresent},
    {"tbl_StockTakeLine", "StockTakeID IN (SELECT t.StockTakeID FROM tbl_StockTake t WHERE t.TenantID = ?)",
     Table::IfPresent},
    {"tbl_StockTake", kOwnRows, Table::IfPresent},
    {"tbl_Warehouse", kOwnRows, Table::IfPresent},
    {"tbl_LandedCost", kOwnRows, Table::IfPresent},
    {"tbl_PriceChangeHistory", kOwnRows, Table::IfPresent},
    {"tbl_ReorderSuggestion", kOwnRows, Table::IfPresent},
    {"tbl_Serial", kOwnRows, Table::IfPresent},
    {"tbl_QuantityBreak", kOwnRows, Table::IfPresent},
    {"tbl_CustomerPricing", kOwnRows, Table::IfPresent},
    {"tbl_PriceGroupRule", kOwnRows, Table::IfPresent},
    {"tbl_PriceGroup", kOwnRows, Table::IfPresent},
    {"tbl_ProductVariant", kOwnRows, Table::IfPresent},
    {"tbl_PriceCode", kOwnRows, Table::IfPresent},
    {"tbl_ProductSubstitute", kOwnRows, Table::IfPresent},
    {"tbl_ProductFreeIssue", kOwnRows, Table::IfPresent},
    {"tbl_GlobalPolicy", kOwnRows, Table::IfPresent},
    {"tbl_ProductPolicy", kOwnRows, Table::IfPresent},
    {"tbl_PolicyOverride", kOwnRows, Table::IfPresent},
    {"tbl_ChargeRule", kOwnRows, Table::IfPresent},
    {"tbl_InvoiceDiscountRule", kOwnRows, Table::IfPresent},
    {"tbl_ItemOffer", kOwnRows, Table::IfPresent},
    {"tbl_ItemCharge", kOwnRows, Table::IfPresent},
    {"tbl_CommissionRule", kOwnRows, Table::IfPresent},
    {"tbl_SalesPolicy", kOwnRows, Table::IfPresent},
    {"tbl_CommissionConfig", kOwnRows, Table::IfPresent},
    {"tbl_LoyaltyTransaction", kOwnRows, Table::IfPresent},
    {"tbl_LoyaltyTier", kOwnRows, Table::IfPresent},
    {"tbl_LoyaltyConfig", kOwnRows, Table::IfPresent},
    {"tbl_StockLedger", kOwnRows, Table::Always},
    {"tbl_Stock", kOwnRows, Table::Always},
    {"tbl_Barcode", kOwnRows, Table::Always},
    {"tbl_Product", kOwnRows, Table::Always},
    {"tbl_SubCategory", kOwnRows, Table::Always},
    {"tbl_Category", kOwnRows, Table::Always},
    {"tbl_Unit", kOwnRows, Table::Always},
    {"tbl_PartyRequestDetail", "RequestID IN (SELECT q.RequestID FROM tbl_PartyRequest q WHERE q.TenantID = ?)",
     Table::IfPresent},
    {"tbl_PartyRequestNote", "RequestID IN (SELECT q.RequestID FROM tbl_PartyRequest q WHERE q.TenantID = ?)",
     Table::IfPresent},
    {"tbl_PartyRequest", kOwnRows, Table::Always},
    {"tbl_Commission", kOwnRows, Table::IfPresent},
    {"tbl_PartyPermission", kOwnRows, Table::Always},
    {"tbl_PartyUser", kOwnRows, Table::Always},
    {"tbl_PartyRole", kOwnRows, Table::Always},
    {"tbl_Party", kOwnRows, Table::Always},
    {"tbl_Airport", kOwnRows, Table::Always},
    {"tbl_City", kOwnRows, Table::Always},
    {"tbl_Airline", kOwnRows, Table::Always},
    {"tbl_PrintTemplateOverride", kOwnRows, Table::IfPresent},
    {"tbl_PrintTemplate", kOwnRows, Table::Always},
    {"tbl_NotificationTemplate", kOwnRows, Table::Always},
    {"tbl_NotificationSettings", kOwnRows, Table::IfPresent},
    {"tbl_NotificationGateway", kOwnRows, Table::IfPresent},
    {"tbl_AlertLog", kOwnRows, Table::IfPresent},
    {"tbl_AlertRule", kOwnRows, Table::Always},
    {"tbl_NumberSeries", kOwnRows, Table::Always},
    {"tbl_Currency", kOwnRows, Table::Always},
    {"tbl_PaymentMethod", kOwnRows, Table::Always},
    {"tbl_AccountHead", kOwnRows, Table::Always},
    {"tbl_AccountGroup", kOwnRows, Table::Always},
    {"tbl_ActionPermission", kOwnRows, Table::Always},
    {"tbl_Permission", kOwnRows, Table::IfPresent},
    {"tbl_UserBranch", "UserID IN (SELECT u.UserID FROM tbl_User u WHERE u.TenantID = ?)", Table::IfPresent},
    {"tbl_UserSetting", kOwnRows, Table::IfPresent},
    {"tbl_PasswordResetToken", kOwnRows, Table::IfPresent},
    {"tbl_User", kOwnRows, Table::Always},
    {"tbl_Role", kOwnRows, Table::Always},
    {"tbl_Branch", kOwnRows, Table::Always},
    {"tbl_TenantAsset", kOwnRows, Table::IfPresent},
    {"tbl_Attachment", kOwnRows, Table::IfPresent},
    {"tbl_PaymentTransaction", kOwnRows, Table::IfPresent},
    {"tbl_TenantSettings", kOwnRows, Table::IfPresent},
    {"tbl_SystemSettings", kOwnRows, Table::IfPresent},
    {"tbl_UserMenuConfig", kOwnRows, Table::IfPresent},
    {"tbl_DataExportLog", kOwnRows, Table::IfPresent},
    // Values before the definitions of both kinds of custom field.
    {"tbl_CustomFieldValue", kOwnRows, Table::IfPresent},
    {"tbl_CustomField", kOwnRows, Table::IfPresent},
    {"tbl_CustomFieldDef", kOwnRows, Table::IfPresent},
    {"tbl_Tenant", kOwnRows, Table::Always},
};

// A line of the preview: the text shown and the table counted. ImpactPreview tests TenantID
// directly, so only a table with that column can be listed.
struct ImpactTable {
    const char* label;
    const char* table;
};

// A selection that shows the size of the loss, not the full purge: detail lines, stock and
// settings are deleted without being counted here. The sum of these counts is therefore no
// forecast of `rowsDeleted`.
constexpr ImpactTable kImpact[] = {
    {"Users", "tbl_User"},
    {"Branches", "tbl_Branch"},
    {"Parties", "tbl_Party"},
    {"Party Logins", "tbl_PartyUser"},
    {"Receipts", "tbl_Receipt"},
    {"Payments", "tbl_Payment"},
    {"Ledger Entries", "tbl_Ledger"},
    {"Audit Log Entries", "tbl_AuditLog"},
};

// Only the two constants are put into the text; the tenant id stays a bound parameter. For
// tbl_Voucher this gives "DELETE FROM tbl_Voucher WHERE TenantID = ?".
QString SqlOf(const PurgeStep& step)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(step.table), QLatin1String(step.where));
}

// Adds to `rows` and does not reset it, so the same counter can run through all steps. On failure
// the counter stays unchanged.
bool RunStep(const PurgeStep& step, int tenantId, int* rows, QString* error)
{
    // Asked only for the optional tables. Skipping returns true with nothing added, so an
    // installation without tbl_Warehouse, for example, can still delete a tenant.
    if (step.presence == Table::IfPresent && !db::TableExists(QLatin1String(step.table)))
        return true;
    int count = 0;
    if (!gConn.Execute(SqlOf(step), {tenantId}, error, &count))
        return false;
    *rows += count;
    return true;
}

// Sets the text and returns false, so that a refusal is one return statement. `error` must not be
// null.
bool Fail(const QString& text, QString* error)
{
    *error = text;
    return false;
}

} // namespace

// The caller gets nothing in three cases it cannot tell apart: no system administrator's scope, a
// failed query, or no such tenant.
std::optional<TenantInfo> LoadTenantInfo(int tenantId)
{
    if (!mdlPermission::IsSuperScope())
        return std::nullopt;
    // An empty IsActive is read as active here, whereas the register marks it with flagUnset.
    auto rs
        = gConn.Query(QStringLiteral("SELECT TenantCode, TenantName, OwnerName, Email, Phone, COALESCE(IsActive, 1) "
                                     "AS Active FROM tbl_Tenant WHERE TenantID = ?"),
                      {tenantId});
    if (!rs || rs->Eof())
        return std::nullopt;
    return TenantInfo{rs->Text(QStringLiteral("TenantCode")), rs->Text(QStringLiteral("TenantName")),
                      rs->Text(QStringLiteral("OwnerName")),  rs->Text(QStringLiteral("Email")),
                      rs->Text(QStringLiteral("Phone")),      rs->Int(QStringLiteral("Active")) == 1};
}

// Outside the system administrator's scope the list is empty. Otherwise it has one line for each
// entry of kImpact, in that order, also where the count is 0.
QList<ImpactLine> ImpactPreview(int tenantId)
{
    QList<ImpactLine> lines;
    if (!mdlPermission::IsSuperScope())
        return lines;
    for (const ImpactTable& t : kImpact) {
        auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ?").arg(QLatin1String(t.table)),
                              {tenantId});
        // The count has no alias and is read by position. A failed query also shows as 0, so a 0
        // means no rows or no answer.
        lines.append({QString::fromLatin1(t.label), rs && !rs->Eof() ? rs->Value(0).toInt() : 0});
    }
    return lines;
}

// `error` and `rowsDeleted` are written at once and must not be null; `progress` may be empty.
// Scope, id and existence are tested in this order, and nothing is written before all three have
// passed. When it returns false, `rowsDeleted` is 0 even if some steps had already deleted rows,
// because these were rolled back.
bool DeleteTenantPermanently(int tenantId, QString* error, int* rowsDeleted, const Progress& progress)
{
    error->clear();
    *rowsDeleted = 0;
    if (!mdlTenant::IsSystemAdministrator())
        return Fail(mdlPermission::SuperScopeDeniedText(mdlPermission::Right::Delete), error);
    if (tenantId <= 0)
        return Fail(QStringLiteral("Invalid tenant ID"), error);
    // Read before the purge, as the later audit entries need the name and code after the tenant's
    // row is gone.
    const auto tenant = LoadTenantInfo(tenantId);
    if (!tenant)
        return Fail(QStringLiteral("Tenant not found"), error);
    const QString named = QStringLiteral("%1 (%2)").arg(tenant->name, tenant->code);
    const QString target = QStringLiteral("TENANT");
    // Written before the transaction begins, so a rollback of the purge does not take the entry
    // with it.
    mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("DELETE_TENANT_START"), target, tenantId, tenant->name,
                                        QStringLiteral("Permanent delete initiated for tenant: ") + named, 0);

    // Taken from the array itself, so an added step is counted in the percentages without further
    // change.
    const int steps = static_cast<int>(std::size(kPurge));
    int total = 0;
    QString stepError;
    db::Transaction tx(gConn);
    // A transaction that did not start skips the loop and is handled as a failure below; the
    // deletes must not run without it, as they could not be undone together.
    bool ok = tx.Active();
    for (int i = 0; ok && i < steps; ++i) {
        ok = RunStep(kPurge[i], tenantId, &total, &stepError);
        // Multiplied before dividing, as whole numbers would otherwise give 0 until the last step:
        // if there were 200 steps, the 50th (i = 49) would give 50 * 100 / 200 = 25. The value
        // reaches 100 before the commit, so 100 does not yet mean deleted. The call is made inside
        // the open transaction, so a slow callback keeps it open longer.
        if (progress)
            progress((i + 1) * 100 / steps);
    }
    // Commit is tried only when the whole loop succeeded, and a failed commit is treated like a
    // failed step. When there is no step error, as after a failed start or commit, the
    // connection's last error is told instead.
    if (!ok || !tx.Commit()) {
        tx.Rollback();
        *error = QStringLiteral("Delete failed: ") + (stepError.isEmpty() ? gConn.LastError() : stepError);
        // Nothing stays deleted: the whole run was one transaction.
        mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("DELETE_TENANT_FAILED"), target, tenantId, tenant->name,
                                            QStringLiteral("Delete failed at 0 rows: ") + *error, 0);
        return false;
    }
    *rowsDeleted = total;
    // The member photos go once their rows are gone for good.
    mdlVCPhoto::RemoveTenantPhotoFolder(tenantId);
    // Carries the number of deleted rows both in the text and as the last argument. The photo
    // removal before it has no result that is looked at here, so it does not change the outcome.
    mdlSystemAuditLog::WriteSystemAuditLog(
        QStringLiteral("DELETE_TENANT_COMPLETE"), target, tenantId, tenant->name,
        QStringLiteral("Permanent delete completed for tenant: %1. Total rows deleted: %2").arg(named).arg(total),
        total);
    return true;
}

// Deletes one login and leaves the party itself alone. It needs the PARTYUSER_MANAGE right rather
// than the system administrator's scope, and gTenantID in both statements keeps it to the
// session's tenant: an id that belongs to another tenant ends as not found.
bool DeletePartyLogin(int partyUserId, QString* error)
{
    error->clear();
    // The party user screen's right: a login is a user of the portal.
    if (!mdlPermission::CheckAction(QStringLiteral("PARTYUSER_MANAGE"), QStringLiteral("Access Denied"), error))
        return false;
    if (partyUserId <= 0)
        return Fail(QStringLiteral("Invalid party user ID"), error);
    QString dbError;
    // Username and PartyID are read first because the audit entry names them and the row is gone
    // by then.
    auto rs = gConn.Query(QStringLiteral(
                              "SELECT Username, PartyID FROM tbl_PartyUser WHERE PartyUserID = ? AND TenantID = ?"),
                          {partyUserId, gTenantID}, &dbError);
    // No recordset means that the query failed, an empty one that there is no such login; the two
    // get different texts.
    if (!rs)
        return Fail(QStringLiteral("Delete failed: ") + dbError, error);
    if (rs->Eof())
        return Fail(QStringLiteral("Party user not found"), error);
    const QString username = rs->Text(QStringLiteral("Username"));
    const int partyId = rs->Int(QStringLiteral("PartyID"));
    // The tenant is tested again here, so the statement is bound to it by itself and does not lean
    // on the look-up before it.
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_PartyUser WHERE PartyUserID = ? AND TenantID = ?"),
                       {partyUserId, gTenantID}, &dbError))
        return Fail(QStringLiteral("Delete failed: ") + dbError, error);
    // Reached only after the delete succeeded. The entry names the session's user and goes to
    // mdlAuditLog, unlike the entries of the purge, which go to mdlSystemAuditLog.
    mdlAuditLog::WriteAuditLog(
        QStringLiteral("tbl_PartyUser"), QStringLiteral("DELETE"), partyUserId, gUserID,
        QStringLiteral("Party user login permanently deleted: %1 (PartyID=%2 kept intact)").arg(username).arg(partyId));
    return true;
}

} // namespace mdlTenantDelete
