/*
 * Decides whether a manager stands behind an act at the till and records that approval. A typed
 * name or an already chosen ID picks one user row of the tenant, and both ways end in the same
 * test of password, identity and role rights. A service calls Judge with its reason; once that
 * returns true, the ApproverOf taking the reason gives the ID to store, and AuditApproval writes
 * the audit row.
 */
#include "pos/mdlPOSApproval.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <algorithm>

namespace mdlPOSApproval {

namespace {

// Terminal management is the manager's key (a refund's approver holds the refund key); a
// cashier's own keys (selling, her shift, her X) never approve.
bool HasAuthority(int roleID, const QStringList& keys)
{
    // A role must hold the whole list: with two keys asked for, holding one is a refusal.
    return std::all_of(keys.begin(), keys.end(), [roleID](const QString& key) { return mdlPermission::RoleAllows(roleID, key); });
}

// The user of the row, when the password is theirs and their role may approve; the decoy
// hash keeps a missing user as slow as a wrong password.
int ApproverOf(const std::optional<db::Recordset>& user, const QString& password, const QStringList& keys)
{
    const bool found = user && !user->Eof();
    const bool matches = VerifyPassword(password, found ? user->Text(QStringLiteral("Password")) : DecoyHash());
    if (!found || !matches)
        return 0;
    const int userID = user->Int(QStringLiteral("UserID"));
    // Nobody approves for herself, whatever her role.
    if (userID == gUserID || !HasAuthority(user->Int(QStringLiteral("RoleID")), keys))
        return 0;
    return userID;
}

// %1 takes a column name written in this file, while the values are bound. A null IsActive counts
// as active.
const QString kActiveApproverSql = QStringLiteral("SELECT UserID, RoleID, Password FROM tbl_User WHERE TenantID = ? AND %1 = ? "
                                           "AND COALESCE(IsActive, 1) = 1 ORDER BY UserID LIMIT 1");

} // namespace

int ValidateManagerApproval(const QString& userName, const QString& password, const QStringList& keys)
{
    const QString name = userName.trimmed();
    std::optional<db::Recordset> user;
    // A blank name or password reads no row, yet ApproverOf still does its hash check and returns
    // 0.
    if (!name.isEmpty() && !password.isEmpty())
        user = gConn.Query(kActiveApproverSql.arg(QStringLiteral("Username")), {gTenantID, name});
    return ApproverOf(user, password, keys);
}

bool ConfirmsApproval(int userID, const QString& password, const QStringList& keys)
{
    std::optional<db::Recordset> user;
    if (userID > 0 && !password.isEmpty())
        user = gConn.Query(kActiveApproverSql.arg(QStringLiteral("UserID")), {gTenantID, userID});
    // ApproverOf returns 0 for a refusal, so without the test in front a userID of 0 would equal
    // it and count as confirmed.
    return userID > 0 && ApproverOf(user, password, keys) == userID;
}

bool Judge(const QString& why, Approval* approval, QString* error, const QStringList& keys)
{
    if (why.isEmpty())
        return true;
    if (approval && approval->approverUserID > 0) {
        if (ConfirmsApproval(approval->approverUserID, approval->password, keys))
            return true;
        *error = kRefused;
        return false;
    }
    // Set only when no approver was named; a refused one leaves needed alone, so the caller can
    // tell the two apart.
    if (approval) {
        approval->needed = true;
        approval->keys = keys;
    }
    *error = why;
    return false;
}

// Checks nothing itself and relies on Judge having passed. An approver left in approval is ignored
// when why is empty.
int ApproverOf(const QString& why, const Approval* approval)
{
    return !why.isEmpty() && approval ? approval->approverUserID : 0;
}

bool AuditApproval(const QString& table, int rowID, const QString& what, const QString& amount, int approverUserID,
                   QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT Username FROM tbl_User WHERE UserID = ? AND TenantID = ?"),
                          {approverUserID, gTenantID}, error);
    if (!rs)
        return false;
    // A user no longer found is named by number, as in "approved by 7".
    const QString approver = rs->Eof() ? QString::number(approverUserID) : rs->Text(QStringLiteral("Username"));
    return mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), table, QStringLiteral("APPROVE"), rowID, rowID,
                                      QStringLiteral("%1 %2 approved by %3").arg(what, amount, approver), error);
}

int Attempts::Check(const QString& userName, const QString& password, const QStringList& keys)
{
    // After the fifth refusal even a correct password gets 0, as it is no longer checked.
    if (Exhausted())
        return 0;
    const int approver = ValidateManagerApproval(userName, password, keys);
    if (approver == 0)
        ++m_failures;
    return approver;
}

} // namespace mdlPOSApproval
