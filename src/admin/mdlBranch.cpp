/*
 * Lists, loads, adds, changes and deletes the branches of the current tenant. The reads share one
 * column list and one row converter, while SaveBranch chooses insert or update by the id, and each
 * of them writes its audit row once its statement has succeeded. DeleteBranch goes through the
 * right, the branch's existence, the reasons to keep it and the user's answer, in that order.
 * Every statement carries the tenant's id, so the id of another tenant's branch matches nothing.
 */
#include "mdlBranch.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlBranch {

namespace {

// Ends in a space because callers append their WHERE directly. EntryOf reads these columns by
// name, so a column dropped here must go there too.
const QString kColumns = QStringLiteral("SELECT BranchID, BranchName, Address, Phone, IsActive FROM tbl_Branch ");

// The values fill BranchEntry by position, so their order must follow the order of its fields.
BranchEntry EntryOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("BranchID")), rs.Text(QStringLiteral("BranchName")),
            rs.Text(QStringLiteral("Address")), rs.Text(QStringLiteral("Phone")),
            rs.Int(QStringLiteral("IsActive")) == 1};
}

// "updated" and the name "North" give "Branch updated | Name: North | By: " and the user's name.
// The name is joined on after arg() has run, so a "%1" typed in it stays as it is.
QString AuditText(const char* what, const QString& name)
{
    return QStringLiteral("Branch %1 | Name: ").arg(QLatin1StringView(what)) + name + QStringLiteral(" | By: ")
        + gUsername;
}

bool Update(const BranchEntry& e, QString* error)
{
    int rows = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Branch SET BranchName = ?, Address = ?, Phone = ?, IsActive = ? "
                                      "WHERE BranchID = ? AND TenantID = ?"),
                       {e.name, e.address, e.phone, e.active ? 1 : 0, e.id, gTenantID}, error, &rows))
        return false;
    // An update that matches no row is not a database error, so the row count is what reveals a
    // wrong id. It returns before the audit row is written.
    if (rows == 0) {
        *error = QStringLiteral("The branch is not one of this tenant's branches.");
        return false;
    }
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Branch"), QStringLiteral("UPDATE"), e.id, e.id,
                               AuditText("updated", e.name));
    return true;
}

bool Insert(const BranchEntry& e, QString* error)
{
    const qint64 id = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_Branch (TenantID, BranchName, Address, Phone, IsActive) VALUES (?, ?, ?, ?, ?)"),
        {gTenantID, e.name, e.address, e.phone, e.active ? 1 : 0}, QStringLiteral("BranchID"), error);
    if (id == 0)
        return false;
    // Follows the insert because the audit row needs the id the database has just given.
    mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Branch"), QStringLiteral("INSERT"), 0, static_cast<int>(id),
                               AuditText("created", e.name));
    return true;
}

// Why the branch must stay, or an empty text.
QString KeepReason(int branchId, const db::Recordset& branch)
{
    // Tested first and without looking at IsActive, so the login's own branch stays even when it
    // is inactive.
    if (branchId == gBranchID)
        return QStringLiteral("You cannot delete the branch you are signed in to.");
    // An inactive branch is never the last active one.
    if (branch.Int(QStringLiteral("IsActive")) == 1 && branch.Int(QStringLiteral("OtherActive")) == 0)
        return QStringLiteral("You cannot delete the last active branch.");
    return {};
}

} // namespace

QList<BranchEntry> ListBranches()
{
    QList<BranchEntry> branches;
    auto rs = gConn.Query(kColumns + QStringLiteral("WHERE TenantID = ?"), {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        branches.append(EntryOf(*rs));
    return branches;
}

std::optional<BranchEntry> LoadBranch(int branchId)
{
    const auto rs = gConn.Query(kColumns + QStringLiteral("WHERE BranchID = ? AND TenantID = ?"), {branchId, gTenantID});
    // A failed read and a missing row give the same empty result; the caller cannot tell them
    // apart.
    if (!rs || rs->Eof())
        return std::nullopt;
    return EntryOf(*rs);
}

bool SaveBranch(const BranchEntry& entry)
{
    const bool isNew = entry.id == 0;
    if (!mdlPermission::CheckAction(isNew ? QStringLiteral("BRANCH_ADD") : QStringLiteral("BRANCH_EDIT")))
        return false;
    QString error;
    if (!(isNew ? Insert(entry, &error) : Update(entry, &error))) {
        MsgBox(error);
        return false;
    }
    MsgBox(QStringLiteral("Saved successfully"));
    return true;
}

bool DeleteBranch(int branchId)
{
    if (!mdlPermission::CheckAction(QStringLiteral("BRANCH_DELETE")))
        return false;
    QString error;
    // OtherActive counts the tenant's active branches without this one. With branches 1 and 2
    // active, deleting 2 finds 1 and may go on; with only 2 active it finds 0 and KeepReason
    // refuses.
    const auto branch = gConn.Query(QStringLiteral("SELECT b.IsActive, (SELECT COUNT(*) FROM tbl_Branch o "
                                                   "WHERE o.TenantID = b.TenantID AND o.IsActive = 1 "
                                                   "AND o.BranchID <> b.BranchID) AS OtherActive "
                                                   "FROM tbl_Branch b WHERE b.BranchID = ? AND b.TenantID = ?"),
                                    {branchId, gTenantID}, &error);
    if (!branch) {
        MsgBox(error);
        return false;
    }
    // A branch of another tenant counts as none selected.
    if (branch->Eof())
        return false;
    // Runs before the question, so nobody is asked to confirm a deletion that is then refused.
    if (const QString reason = KeepReason(branchId, *branch); !reason.isEmpty()) {
        MsgBox(reason, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    if (MsgBox(QStringLiteral("Delete branch?"), MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_Branch WHERE BranchID = ? AND TenantID = ?"),
                       {branchId, gTenantID}, &error)) {
        MsgBox(error);
        return false;
    }
    MsgBox(QStringLiteral("Deleted successfully"));
    return true;
}

} // namespace mdlBranch
