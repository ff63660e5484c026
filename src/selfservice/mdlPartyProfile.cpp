/*
 * Loads and changes the signed-in party's contact details and changes the password of its login,
 * with party, user and tenant taken from the session. Save and ChangePassword take the same path:
 * permission, input checks, then a transaction holding the update and its audit row, finished by
 * AuditAndCommit. Both clear `message` first, because a blank one is later read as a refusal or
 * failure not yet worded.
 */
#include "mdlPartyProfile.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlPartyProfile {

namespace {

// The audit row comes before Commit: if it cannot be written, the short-circuit skips Commit and
// the caller's update is not committed either. `oldRef` is the ID of the changed row; gPartyID is
// recorded beside it.
bool AuditAndCommit(db::Transaction& tx, const QString& table, const QString& action, int oldRef,
                    const QString& text, QString* message)
{
    if (mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), table, action, oldRef, gPartyID, text, message)
        && tx.Commit())
        return true;
    // Text from a failed audit write is kept; only when there is none does the connection's last
    // error fill in.
    if (message->isEmpty())
        *message = gConn.LastError();
    return false;
}

// A name another party or another account head of the tenant bears: a posting looked up
// by name would land on that account.
bool NameTaken(const QString& name, QString* error)
{
    // The party's own head is left out, since it may bear the same name. COALESCE to 0 matters for
    // a party without a head: a comparison with NULL is never true, so the second half would find
    // no duplicate.
    auto rs = gConn.Query(
        QStringLiteral("SELECT 1 FROM tbl_Party WHERE TenantID = ? AND PartyName = ? AND PartyID <> ? "
                       "UNION ALL SELECT 1 FROM tbl_AccountHead h WHERE h.TenantID = ? AND h.AccountName = ? "
                       "AND h.AccountHeadID <> COALESCE((SELECT p.AccountHeadID FROM tbl_Party p "
                       "WHERE p.PartyID = ? AND p.TenantID = ?), 0) LIMIT 1"),
        {gTenantID, name, gPartyID, gTenantID, name, gPartyID, gTenantID}, error);
    // A failed query counts as taken, so the save stops; Save tells the two apart by whether
    // `error` holds a text.
    return !rs || !rs->Eof();
}

} // namespace

std::optional<Profile> Load()
{
    auto rs = gConn.Query(QStringLiteral("SELECT PartyCode, PartyName, Email, Phone, Address, NIC FROM tbl_Party "
                                         "WHERE PartyID = ? AND TenantID = ?"),
                          {gPartyID, gTenantID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Profile{rs->Text(QStringLiteral("PartyCode")), rs->Text(QStringLiteral("PartyName")),
                   rs->Text(QStringLiteral("Email")),     rs->Text(QStringLiteral("Phone")),
                   rs->Text(QStringLiteral("Address")),   rs->Text(QStringLiteral("NIC"))};
}

bool Save(const Profile& profile, QString* message)
{
    message->clear();
    if (!mdlPermission::IsPortalActionAllowed(QStringLiteral("PARTY_PROFILE_EDIT"))) {
        *message = QStringLiteral("You don't have permission to access this feature.");
        return false;
    }
    // Trimming serves this test only; the name is compared and stored as typed, outer spaces
    // included.
    if (profile.name.trimmed().isEmpty()) {
        *message = QStringLiteral("Name is required");
        return false;
    }
    // Opened before the name check, so that check and update share one transaction.
    db::Transaction tx(gConn);
    if (NameTaken(profile.name, message)) {
        if (message->isEmpty())
            *message = QStringLiteral("This name is already in use. Choose another name.");
        return false;
    }
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Party SET PartyName = ?, Email = ?, Phone = ?, Address = ?, NIC = ? "
                                      "WHERE PartyID = ? AND TenantID = ?"),
                       {profile.name, profile.email, profile.phone, profile.address, profile.nic, gPartyID, gTenantID},
                       message, &changed))
        return false;
    // An update that matches no row is not an SQL error, so the count has to be tested.
    if (changed == 0) {
        *message = QStringLiteral("Party not found");
        return false;
    }
    return AuditAndCommit(tx, QStringLiteral("tbl_Party"), QStringLiteral("PROFILE_UPDATE"), gPartyID,
                          QStringLiteral("Party self-updated profile"), message);
}

bool ChangePassword(const QString& oldPassword, const QString& newPassword, const QString& confirmation,
                    QString* message, PasswordBox* box)
{
    message->clear();
    // Sets box and message together, so each refused check names the field to return to, or None
    // when no field is at fault.
    const auto refuse = [&](PasswordBox which, const char* text) {
        *box = which;
        *message = QString::fromLatin1(text);
        return false;
    };
    if (!mdlPermission::IsPortalActionAllowed(QStringLiteral("PARTY_PROFILE_EDIT")))
        return refuse(PasswordBox::None, "You don't have permission to access this feature.");
    if (oldPassword.trimmed().isEmpty())
        return refuse(PasswordBox::Old, "Enter current password");
    if (!mdlPartyAuth::PasswordProblem(newPassword).isEmpty())
        return refuse(PasswordBox::New, "New password must be at least 6 characters");
    if (confirmation != newPassword)
        return refuse(PasswordBox::Confirm, "New password and confirmation do not match");
    if (oldPassword == newPassword)
        return refuse(PasswordBox::New, "New password must differ from old");
    // The password belongs to the login, so the row is found by gUserID and not by gPartyID.
    const QString stored = ExecScalar(QStringLiteral("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ? "
                                                     "AND TenantID = ?"),
                                      {gUserID, gTenantID})
                               .toString();
    if (!VerifyPassword(oldPassword, stored))
        return refuse(PasswordBox::Old, "Current password is incorrect");
    *box = PasswordBox::None;
    // `box` is None by now, so a failure from here on is told by `message` alone.
    db::Transaction tx(gConn);
    int changed = 0;
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_PartyUser SET PasswordHash = ? WHERE PartyUserID = ? AND TenantID = ?"),
                       {HashPassword(newPassword), gUserID, gTenantID}, message, &changed))
        return false;
    if (changed == 0) {
        *message = QStringLiteral("Party user not found");
        return false;
    }
    return AuditAndCommit(tx, QStringLiteral("tbl_PartyUser"), QStringLiteral("PWD_CHANGE"), gUserID,
                          QStringLiteral("Party changed own password"), message);
}

} // namespace mdlPartyProfile
