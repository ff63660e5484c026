/*
 * Reads and writes the current tenant's user rows with their branch links, active state and
 * passwords; queries on tbl_User carry gTenantID, so an id of another tenant acts like an unknown
 * one. Administrative changes first pass mdlPermission::CheckAction, while ChangeOwnPassword rests
 * on the session and the current password instead. SaveUser runs its checks in turn, then
 * WriteUser puts WriteUserRow and WriteUserBranches inside one transaction; these helpers check no
 * right themselves. Writes go through gConn under db::Transaction, and a path that returns early
 * leaves its transaction uncommitted.
 */
#include "mdlUser.h"
#include "core/base/MsgBox.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "core/mdlPartyKind.h"
#include "notify/mdlOffThread.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include "services/mdlSignInLock.h"
#include <QRegularExpression>

namespace mdlUser {

namespace {

const QString kTable = QStringLiteral("tbl_User");

// Gives for instance "User created | Name: anna | By: admin". The name is appended after arg() has
// run, so a "%1" inside a user name stays plain text.
QString AuditText(const char* what, const QString& name)
{
    return QStringLiteral("User %1 | Name: ").arg(QLatin1StringView(what)) + name + QStringLiteral(" | By: ") + gUsername;
}

// Keeps a user from being given a role of another tenant: the lookup needs both ids to match, and
// a null scalar means no such role.
bool RoleOfTenant(int roleId)
{
    return !ExecScalar(QStringLiteral("SELECT RoleID FROM tbl_Role WHERE RoleID = ? AND TenantID = ?"),
                       {roleId, gTenantID})
                .isNull();
}

// Limits for the trimmed texts; ContactProblem refuses anything longer before a statement is run.
constexpr int kEmailWidth = 150;
constexpr int kPhoneWidth = 50;

// Something@somewhere, without blanks; empty passes (no address on file).
bool LooksLikeEmail(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return text.isEmpty() || shape.match(text).hasMatch();
}

// The first reason the contact cannot be stored, or empty.
QString ContactProblem(const UserEntry& e)
{
    // The trimmed text is tested because OrNull stores it trimmed; blanks around an address
    // neither break its shape nor count towards its length.
    if (!LooksLikeEmail(e.email.trimmed()))
        return QStringLiteral("Invalid email address");
    if (e.email.trimmed().size() > kEmailWidth)
        return QStringLiteral("The e-mail address is longer than %1 characters.").arg(kEmailWidth);
    if (e.phone.trimmed().size() > kPhoneWidth)
        return QStringLiteral("The phone number is longer than %1 characters.").arg(kPhoneWidth);
    return {};
}

QVariant OrNull(const QString& text)
{
    // Blank text is stored as NULL rather than as an empty string, so a contact of spaces alone
    // counts as none.
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

// Only a staff party of the tenant is a user's own salesman.
bool IsStaffOfTenant(int partyId, QString* error)
{
    // 0 means the user has no staff party, which is allowed and needs no query.
    if (partyId == 0)
        return true;
    if (!db::IsTenantRow(db::TenantRow::Party, partyId, error))
        return false;
    // The party is known to be the tenant's by now, so only its kind is left to test. A party of
    // another kind finds no row and answers false without an error text of its own, which lets
    // SaveUser tell a refusal from a failed read.
    const auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_Party WHERE PartyID = ? AND ")
                                    + mdlPartyKind::Condition(mdlPartyKind::Kind::Staff),
                                {partyId}, error);
    return rs && !rs->Eof();
}

QVariant StaffParty(const UserEntry& e)
{
    // No staff party is written as NULL, not 0, so the column holds either a party's id or
    // nothing.
    return e.staffPartyId > 0 ? QVariant(e.staffPartyId) : QVariant();
}

// The user row alone; returns the user's id or 0.
int WriteUserRow(const UserEntry& e, QString* error)
{
    const QVariant allBranches = e.allBranchAccess ? 1 : 0;
    // Both the INSERT and the UPDATE store this hash, so an edit replaces the password as well:
    // the entry has to carry the password the user shall have afterwards.
    const QString stored = HashPassword(e.password);
    if (e.id == 0) {
        const int id = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsAllBranchAccess, Email, Phone, "
                           "StaffPartyID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {gTenantID, e.username, stored, e.roleId, allBranches, OrNull(e.email), OrNull(e.phone), StaffParty(e)},
            QStringLiteral("UserID"), error));
        if (id != 0)
            mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("INSERT"), 0, id, AuditText("created", e.username));
        return id;
    }
    // Counts the rows matched by the UPDATE, since a statement that touches no row still succeeds.
    int rows = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_User SET Username = ?, Password = ?, RoleID = ?, IsAllBranchAccess = ?, "
                                      "Email = ?, Phone = ?, StaffPartyID = ? WHERE UserID = ? AND TenantID = ?"),
                       {e.username, stored, e.roleId, allBranches, OrNull(e.email), OrNull(e.phone), StaffParty(e), e.id,
                        gTenantID},
                       error, &rows))
        return 0;
    // An id that is unknown or belongs to another tenant ends here, before an audit entry is
    // written for a change that did not happen.
    if (rows == 0) {
        *error = QStringLiteral("The user is not one of this tenant's users.");
        return 0;
    }
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("UPDATE"), e.id, e.id, AuditText("updated", e.username));
    return e.id;
}

// The user's branch links replaced; the caller holds the right.
bool WriteUserBranches(int userId, const QList<int>& branchIds, QString* error)
{
    // Opened here because SaveUserBranches calls this function directly; called from WriteUser it
    // sits inside that function's transaction. Without it, a failed insert could leave the user
    // with the old links gone and only some of the new ones made.
    db::Transaction tx(gConn);
    // The links are deleted first and then inserted one by one; `ok` stops the loop at the first
    // failure. A branch of another tenant selects no row and is passed over without an error: for
    // {3, 9} with 9 elsewhere, only 3 is linked. An empty list removes all links.
    bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_UserBranch WHERE UserID = ? "
                                        "AND UserID IN (SELECT UserID FROM tbl_User WHERE TenantID = ?)"),
                         {userId, gTenantID}, error);
    // Only branches of the user's own tenant are linked.
    for (int i = 0; ok && i < branchIds.size(); ++i)
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_UserBranch (UserID, BranchID) "
                                          "SELECT u.UserID, b.BranchID FROM tbl_User u, tbl_Branch b "
                                          "WHERE u.UserID = ? AND u.TenantID = ? AND b.BranchID = ? AND b.TenantID = ?"),
                           {userId, gTenantID, branchIds.at(i), gTenantID}, error);
    return ok && tx.Commit();
}

int WriteUser(const UserEntry& e, QString* error)
{
    // Tested before the transaction opens, so a refused role leaves nothing to undo.
    if (!RoleOfTenant(e.roleId)) {
        *error = QStringLiteral("The role is not one of this tenant's roles.");
        return 0;
    }
    db::Transaction tx(gConn);
    const int id = tx.Active() ? WriteUserRow(e, error) : 0;
    // The order matters: a new user has no id until its row is written, and the links need that
    // id. With all-branch access the links are left alone. A failure in either step returns before
    // Commit, so no user is kept without the links asked for.
    if (id == 0 || (!e.allBranchAccess && !WriteUserBranches(id, e.branchIds, error)) || !tx.Commit())
        return 0;
    return id;
}

} // namespace

QList<UserRow> ListUsers()
{
    QList<UserRow> users;
    // COALESCE makes a row whose IsActive is NULL count as active. A failed query gives an empty
    // list, the same as a tenant without users.
    auto rs = gConn.Query(QStringLiteral("SELECT UserID, Username, COALESCE(IsActive, 1) AS Active FROM tbl_User "
                                         "WHERE TenantID = ?"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        users.append({rs->Int(QStringLiteral("UserID")), rs->Text(QStringLiteral("Username")),
                      rs->Int(QStringLiteral("Active")) == 1});
    return users;
}

QString UsernameOf(int userId)
{
    // No match gives a null value, which toString() turns into the empty string.
    return ExecScalar(QStringLiteral("SELECT Username FROM tbl_User WHERE UserID = ? AND TenantID = ?"),
                      {userId, gTenantID})
        .toString();
}

UserContact ContactOf(int userId)
{
    // The party's tenant is compared inside the LEFT JOIN, not in WHERE: a user without a staff
    // party, or linked to one of another tenant, still comes back with e-mail and phone, only
    // without the party.
    auto rs = gConn.Query(QStringLiteral("SELECT u.Email, u.Phone, p.PartyID, p.PartyName FROM tbl_User u "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = u.StaffPartyID AND p.TenantID = u.TenantID "
                                         "WHERE u.UserID = ? AND u.TenantID = ?"),
                          {userId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    return {rs->Text(QStringLiteral("Email")), rs->Text(QStringLiteral("Phone")), rs->Int(QStringLiteral("PartyID")),
            rs->Text(QStringLiteral("PartyName"))};
}

bool UsernameExists(const QString& username, int userId, QString* error)
{
    // The user's own row is left out, so saving under an unchanged name is no clash. A new user
    // passes 0, which excludes no stored user. One hit is enough, hence LIMIT 1.
    const auto rs = gConn.Query(QStringLiteral("SELECT UserID FROM tbl_User WHERE TenantID = ? AND Username = ? "
                                               "AND UserID <> ? LIMIT 1"),
                                {gTenantID, username, userId}, error);
    return rs && !rs->Eof();
}

int SaveUser(const UserEntry& entry)
{
    // The id alone decides between adding and editing, and so which right is asked for.
    const bool isNew = entry.id == 0;
    if (!mdlPermission::CheckAction(isNew ? QStringLiteral("USER_ADD") : QStringLiteral("USER_EDIT")))
        return 0;
    QString error;
    // A failed read answers false here but leaves its text in `error`; the checks go on, and that
    // text later keeps WriteUser from running.
    if (UsernameExists(entry.username, entry.id, &error)) {
        MsgBox(QStringLiteral("Username already exists"));
        return 0;
    }
    if (const QString problem = ContactProblem(entry); !problem.isEmpty()) {
        MsgBox(problem);
        return 0;
    }
    // With `error` empty the party is simply not one of the staff; otherwise the database's own
    // text is shown.
    if (!IsStaffOfTenant(entry.staffPartyId, &error)) {
        MsgBox(error.isEmpty() ? QStringLiteral("Staff party not found") : QStringLiteral("SaveUser Error: ") + error);
        return 0;
    }
    // A user with no branch could never sign in.
    if (!entry.allBranchAccess && entry.branchIds.isEmpty()) {
        MsgBox(QStringLiteral("Choose the user's branch, or give access to all branches."));
        return 0;
    }
    // Writes only if no earlier read failed, so a name that could not be checked for duplicates is
    // never stored. The message falls back to gConn.LastError() when the failing step left no
    // text.
    const int id = error.isEmpty() ? WriteUser(entry, &error) : 0;
    if (id == 0)
        MsgBox(QStringLiteral("SaveUser Error: ") + (error.isEmpty() ? gConn.LastError() : error));
    return id;
}

bool SaveUserBranches(int userId, const QList<int>& branchIds, QString* error)
{
    // && keeps the order: without the right, no link is touched.
    return mdlPermission::CheckAction(QStringLiteral("USER_EDIT"), error)
        && WriteUserBranches(userId, branchIds, error);
}

QList<int> LoadUserBranches(int userId)
{
    QList<int> ids;
    // The join to tbl_User is there for the tenant test; a user of another tenant yields an empty
    // list.
    auto rs = gConn.Query(QStringLiteral("SELECT ub.BranchID FROM tbl_UserBranch ub "
                                         "JOIN tbl_User u ON u.UserID = ub.UserID "
                                         "WHERE ub.UserID = ? AND u.TenantID = ?"),
                          {userId, gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        ids.append(rs->Int(QStringLiteral("BranchID")));
    return ids;
}

bool DeleteUser(int userId)
{
    if (!mdlPermission::CheckAction(QStringLiteral("USER_DELETE")))
        return false;
    QString error;
    int deleted = 0;
    db::Transaction tx(gConn);
    // The links have to go first: their DELETE proves the tenant through the user's row, so once
    // that row was gone it would match nothing. `deleted` counts user rows only, and the chain
    // stops at the first failure, before Commit.
    const bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_UserBranch WHERE UserID = ? "
                                        "AND UserID IN (SELECT UserID FROM tbl_User WHERE TenantID = ?)"),
                         {userId, gTenantID}, &error)
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_User WHERE UserID = ? AND TenantID = ?"), {userId, gTenantID},
                         &error, &deleted)
        && tx.Commit();
    if (!ok) {
        MsgBox(QStringLiteral("DeleteUser Error: ") + (error.isEmpty() ? gConn.LastError() : error));
        return false;
    }
    // A user of another tenant counts as none chosen.
    if (deleted == 0) {
        MsgBox(QStringLiteral("Select user to delete"), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    MsgBox(QStringLiteral("User deleted successfully"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

bool SetUserActive(int userId, bool active, QString* error)
{
    if (!mdlPermission::CheckAction(QStringLiteral("USER_EDIT"), error))
        return false;
    // Only switching off is barred for one's own account, so the signed-in user cannot lock
    // herself out; switching on stays allowed.
    if (!active && userId == gUserID) {
        *error = QStringLiteral("You cannot switch off the user you are signed in as.");
        return false;
    }
    // Read ahead for the audit text; an unknown user gives an empty name here and is refused
    // below, where no row is changed.
    const QString username = UsernameOf(userId);
    db::Transaction tx(gConn);
    int changed = 0;
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_User SET IsActive = ? WHERE UserID = ? AND TenantID = ?"),
                          {active ? 1 : 0, userId, gTenantID}, error, &changed))
        return false;
    // Execute succeeded but matched no user of this tenant, so nothing is audited.
    if (changed == 0) {
        *error = QStringLiteral("Select a user first");
        return false;
    }
    mdlAuditLog::WriteAuditLog(kTable, active ? QStringLiteral("SWITCH_ON") : QStringLiteral("SWITCH_OFF"), userId,
                               gUserID, AuditText(active ? "switched on" : "switched off", username));
    if (tx.Commit())
        return true;
    *error = gConn.LastError();
    return false;
}

bool ResetUserPassword(int userId, const QString& password, QString* error)
{
    if (!mdlPermission::CheckAction(QStringLiteral("USER_EDIT")))
        return false;
    auto rs = gConn.Query(QStringLiteral("SELECT Username, Email FROM tbl_User WHERE UserID = ? AND TenantID = ?"),
                          {userId, gTenantID}, error);
    // An unknown user returns false with no text in `error`; only a failed read fills it.
    if (!rs || rs->Eof())
        return false;
    const QString username = rs->Text(QStringLiteral("Username"));
    // The new password also lets a user whom wrong passwords locked out in again.
    db::Transaction tx(gConn);
    // The new hash and the cleared lock belong to one transaction, so a user is not left with a
    // new password behind an old lock. ClearUserLock gets the e-mail along with the user name.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_User SET Password = ? WHERE UserID = ? AND TenantID = ?"),
                          {HashPassword(password), userId, gTenantID}, error)
        || !mdlSignInLock::ClearUserLock(QStringLiteral("TENANT"), userId,
                                         {username, rs->Text(QStringLiteral("Email"))}, error))
        return false;
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("RESET_PWD"), userId, gUserID,
                               QStringLiteral("Password reset for user: ") + username);
    return tx.Commit();
}

QString NewPasswordProblem(const QString& next, const QString& confirm, int minimumLength)
{
    // Length is judged before the match. With a minimum of 6, "abc12" is refused as too short even
    // if the confirmation differs too. Nothing is trimmed, so blanks count.
    if (next.size() < minimumLength)
        return QStringLiteral("The new password must be at least %1 characters").arg(minimumLength);
    if (next != confirm)
        return QStringLiteral("The new passwords do not match");
    return {};
}

bool ChangeOwnPassword(const QString& current, const QString& next, const QString& confirm, QString* message)
{
    // Sets the message and returns false, so each refusal below is a single return statement.
    const auto refuse = [message](const QString& text) {
        *message = text;
        return false;
    };
    message->clear();
    // No right is asked for, as a user only changes their own row; the session has to be a tenant
    // sign-in with a real user id.
    if (gLoginScope != QLatin1String("TENANT") || gUserID <= 0)
        return refuse(QStringLiteral("Access Denied"));
    if (const QString problem = NewPasswordProblem(next, confirm, kMinPasswordLength); !problem.isEmpty())
        return refuse(problem);
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT Username, Email, Password, MustChangePassword FROM tbl_User "
                                         "WHERE UserID = ? AND TenantID = ?"),
                          {gUserID, gTenantID}, &error);
    if (!rs || rs->Eof())
        return refuse(error.isEmpty() ? QStringLiteral("Access Denied") : error);
    // Kept beyond the check because the UPDATE compares the row against this very hash.
    const QString stored = rs->Text(QStringLiteral("Password"));
    const QString username = rs->Text(QStringLiteral("Username"));
    // Verifying and hashing go through mdlOffThread::Call. The lambdas capture locals by
    // reference, so the result must be in hand before this function goes on.
    if (!mdlOffThread::Call([&] { return VerifyPassword(current, stored); }))
        return refuse(QStringLiteral("The current password is not correct"));
    // Asked only after the current password has been proved. A user under MustChangePassword may
    // not keep the same one, while other users may.
    if (rs->Int(QStringLiteral("MustChangePassword")) == 1 && next == current)
        return refuse(QStringLiteral("Choose a password other than the one you were given"));
    const QString hash = mdlOffThread::Call([&] { return HashPassword(next); });
    db::Transaction tx(gConn);
    int changed = 0;
    // Only while the row still holds the password just checked.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_User SET Password = ?, MustChangePassword = 0 WHERE UserID = ? "
                                         "AND TenantID = ? AND Password = ?"),
                          {hash, gUserID, gTenantID, stored}, &error, &changed))
        return refuse(error.isEmpty() ? gConn.LastError() : error);
    // No row matched: the stored hash was changed between the read and this UPDATE, so the
    // password just verified is no longer the current one.
    if (changed != 1)
        return refuse(QStringLiteral("The current password is not correct"));
    if (!mdlSignInLock::ClearUserLock(QStringLiteral("TENANT"), gUserID, {username, rs->Text(QStringLiteral("Email"))},
                                      &error))
        return refuse(error);
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("CHANGE_PWD"), gUserID, gUserID,
                               QStringLiteral("Password changed by the user: ") + username);
    // On success the message stays empty as cleared at the start; if Commit fails, refuse() fills
    // it and supplies the false.
    return tx.Commit() || refuse(gConn.LastError());
}

} // namespace mdlUser
