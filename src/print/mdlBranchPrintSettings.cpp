/*
 * Reads, saves and removes the current tenant's print overrides in tbl_PrintTemplateOverride.
 * LoadOverride, SaveOverride and ResetOverride find their rows through KeyFilter, so they agree on
 * what counts as tenant-wide. Saving and resetting check the permission before anything else and
 * report through the message, while the loads need no permission here and pass database errors on.
 * All of them take the tenant from gTenantID at the time of the call.
 */
#include "mdlBranchPrintSettings.h"
#include "mdlPrintTemplate.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"

namespace mdlBranchPrintSettings {

namespace {

// Checked by SaveOverride and ResetOverride alike, so whoever may save an override may also remove
// it.
const QString kManageKey = QStringLiteral("PRINT_SETTINGS_MANAGE");
// Longest paper size name SaveOverride accepts, in characters.
constexpr int kSizeLength = 20;

// The rows of exactly one branch and type of the tenant; the brackets keep the
// tenant-wide test from reaching other tenants' rows.
QString KeyFilter(int branchId, const QString& docType, QVariantList* params)
{
    *params = {gTenantID, docType};
    // The values in params must follow the order of the question marks: branch 0 binds tenant and
    // type only, branch 3 binds tenant, type and 3. Callers put this filter into their SQL and
    // bind the same list.
    if (branchId <= 0)
        return QStringLiteral("TenantID = ? AND DocType = ? AND (BranchID IS NULL OR BranchID = 0)");
    *params << branchId;
    return QStringLiteral("TenantID = ? AND DocType = ? AND BranchID = ?");
}

// Sets the message and returns false, so that a failed check can leave its caller in one
// statement.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// A failed read counts as not found, so SaveOverride refuses the branch rather than storing an
// unchecked id.
bool IsTenantBranch(int branchId)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT BranchID FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?"),
                                {branchId, gTenantID});
    return rs && !rs->Eof();
}

// The recordset must stand on a row and hold these four columns; both loads select them under
// these names. Copies falls back to 1.
Override ValuesOf(const db::Recordset& r)
{
    return {r.Text(QStringLiteral("PrintSize")), r.Text(QStringLiteral("PrinterName")), r.Int(QStringLiteral("Copies"), 1),
            r.Bool(QStringLiteral("AutoPrint"))};
}

} // namespace

QStringList DocTypes()
{
    return {"TICKET", "REFUND", "CREDIT_NOTE", "SUPPLIER_PAYMENT", "SETTLEMENT", "RECEIPT"};
}

QStringList PaperSizes()
{
    return {"A4", "A5", "A3", "LETTER", "80MM", "57MM"};
}

// Built anew at each call, so the list follows the tenant of the current session.
mdlComboData::Source Branches()
{
    return {QStringLiteral("tbl_Branch"), QStringLiteral("BranchID"), QStringLiteral("BranchName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

// The list is emptied before the read, so after a failure it holds nothing rather than the earlier
// rows.
bool LoadOverrideList(QList<OverrideRow>* rows, QString* error)
{
    rows->clear();
    // The left join keeps overrides whose branch is not found for the tenant. COALESCE sorts a
    // missing branch and a stored 0 together, ahead of the positive ids.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT o.OverrideID, o.BranchID, b.BranchName, b.BranchID AS FoundBranch, o.DocType, "
                       "o.PrintSize, o.PrinterName, o.Copies, o.AutoPrint FROM tbl_PrintTemplateOverride o "
                       "LEFT JOIN tbl_Branch b ON b.BranchID = o.BranchID AND b.TenantID = o.TenantID "
                       "WHERE o.TenantID = ? ORDER BY COALESCE(o.BranchID, 0), o.DocType, o.OverrideID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        // FoundBranch comes from the joined branch, so it is null when the join found none, even
        // if the override itself stores an id. Such a row is named "<All>" but keeps its stored
        // branchId.
        const bool found = !r.IsNull(QStringLiteral("FoundBranch"));
        rows->append({r.Int(QStringLiteral("OverrideID")), r.Int(QStringLiteral("BranchID")),
                      found ? r.Text(QStringLiteral("BranchName")) : QStringLiteral("<All>"),
                      r.Text(QStringLiteral("DocType")), ValuesOf(r)});
    }
    return true;
}

// With no row, values are reset to the defaults (1 copy, no automatic print) and the result is
// still true; false means the read failed, and then values and found are left untouched. Should
// several rows match, the lowest OverrideID wins, the same one SaveOverride updates.
bool LoadOverride(int branchId, const QString& docType, Override* values, bool* found, QString* error)
{
    QVariantList params;
    const QString filter = KeyFilter(branchId, docType, &params);
    const auto rs = gConn.Query(QStringLiteral("SELECT PrintSize, PrinterName, Copies, AutoPrint "
                                               "FROM tbl_PrintTemplateOverride WHERE %1 ORDER BY OverrideID LIMIT 1")
                                    .arg(filter),
                                params, error);
    if (!rs)
        return false;
    *found = !rs->Eof();
    *values = *found ? ValuesOf(*rs) : Override{};
    return true;
}

bool SaveOverride(const OverrideInput& input, QString* message)
{
    if (!mdlPermission::IsActionAllowed(kManageKey))
        return Refuse(QStringLiteral("Access Denied"), message);
    if (input.docType.isEmpty())
        return Refuse(QStringLiteral("Select a document type"), message);
    // An empty result means the typed number was refused, and nothing has been written yet.
    const std::optional<int> copies = mdlPrintTemplate::CopiesFromText(input.copiesText);
    if (!copies)
        return Refuse(QStringLiteral("Save error: Copies must be at most %1").arg(mdlPrintTemplate::kMaxCopies),
                      message);
    if (input.printerName.size() > mdlPrintTemplate::kPrinterLength || input.printSize.size() > kSizeLength)
        return Refuse(QStringLiteral("Save error: The printer or paper size name is too long"), message);
    // Only a positive id is looked up; 0 or less means the tenant-wide row, which has no branch to
    // check.
    if (input.branchId > 0 && !IsTenantBranch(input.branchId))
        return Refuse(QStringLiteral("Save error: The branch was not found"), message);

    QVariantList key;
    const QString filter = KeyFilter(input.branchId, input.docType, &key);
    // The order matches the four columns PrintSize, PrinterName, Copies, AutoPrint in both the
    // UPDATE and the INSERT below; keep all three in step.
    const QVariantList values{input.printSize, input.printerName, *copies, input.autoPrint ? 1 : 0};
    // The lookup and the write share one transaction. If it did not start or the lookup failed, rs
    // is empty, neither write runs and written stays false, which ends in the save error.
    db::Transaction tx(gConn);
    const auto rs = tx.Active() ? gConn.Query(QStringLiteral("SELECT OverrideID FROM tbl_PrintTemplateOverride "
                                                             "WHERE %1 ORDER BY OverrideID LIMIT 1")
                                                  .arg(filter),
                                              key)
                                : std::nullopt;
    bool written = false;
    if (rs && !rs->Eof())
        written = gConn.Execute(QStringLiteral("UPDATE tbl_PrintTemplateOverride SET PrintSize = ?, PrinterName = ?, "
                                               "Copies = ?, AutoPrint = ? WHERE OverrideID = ? AND TenantID = ?"),
                                values + QVariantList{rs->Int(QStringLiteral("OverrideID")), gTenantID});
    else if (rs)
        written = gConn.Execute(QStringLiteral("INSERT INTO tbl_PrintTemplateOverride (TenantID, BranchID, DocType, "
                                               "PrintSize, PrinterName, Copies, AutoPrint) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                QVariantList{gTenantID, input.branchId > 0 ? QVariant(input.branchId) : QVariant(),
                                             input.docType}
                                    + values);
    // Success is reported only after the commit; a failed write returns without committing.
    if (!written || !tx.Commit())
        return Refuse(QStringLiteral("Save error: ") + gConn.LastError(), message);
    *message = QStringLiteral("Print settings saved.");
    return true;
}

// Deletes all rows the filter matches, not just the first, so no duplicate can take effect after a
// reset.
bool ResetOverride(int branchId, const QString& docType, QString* message)
{
    if (!mdlPermission::IsActionAllowed(kManageKey))
        return Refuse(QStringLiteral("Access Denied"), message);
    QVariantList params;
    const QString filter = KeyFilter(branchId, docType, &params);
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_PrintTemplateOverride WHERE %1").arg(filter), params))
        return Refuse(QStringLiteral("Reset error: ") + gConn.LastError(), message);
    *message = QStringLiteral("Override removed.");
    return true;
}

} // namespace mdlBranchPrintSettings
