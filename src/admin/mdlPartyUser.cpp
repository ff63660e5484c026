/*
 * Creates and maintains the portal logins of a tenant's parties and families, and supplies the
 * lists to choose them from. A login belongs either to a party, with an optional role, or to a
 * family, without one; both kinds end in InsertLogin, which checks that the name is free and
 * stores only a hash of the password. Each create function checks the right, opens a transaction,
 * inserts, audits, commits and then notifies. Password resets and the active switch share
 * ChangeLogin, which does the same around a single update but sends no notification.
 */
#include "mdlPartyUser.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QRandomGenerator>

namespace mdlPartyUser {

namespace {

const QString kTable = QStringLiteral("tbl_PartyUser");

bool Allowed(QString* message)
{
    return mdlPermission::CheckAction(QStringLiteral("PARTYUSER_MANAGE"), QStringLiteral("Access Denied"), message);
}

// The checks every login's name and password pass; empty when they pass.
QString CredentialProblem(const QString& username, const QString& password)
{
    // Counts without the outer spaces, so " ab " has length 2 and is refused. The name passed on
    // is not trimmed.
    if (username.trimmed().size() < 3)
        return QStringLiteral("Username must be at least 3 characters");
    return mdlPartyAuth::PasswordProblem(password);
}

// The login of the party or (party 0) the family, once its name is free in the tenant.
int InsertLogin(int partyId, int familyId, const QString& username, const QString& password, int partyRoleId,
                QString* message)
{
    QString error;
    // This lookup gives the user a clear message in the usual case. It counts within the current
    // tenant only, so the same name used by another tenant does not matter here.
    const auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_PartyUser WHERE TenantID = ? AND Username = ?"),
                                {gTenantID, username}, &error);
    if (!rs) {
        *message = QStringLiteral("Create error: ") + error;
        return 0;
    }
    if (rs->Int(QStringLiteral("N")) > 0) {
        *message = QStringLiteral("Username already exists for this tenant");
        return 0;
    }
    // The unique index refuses a name another workstation took meanwhile.
    const qint64 id = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_PartyUser (TenantID, PartyID, VCFamilyID, Username, PasswordHash, PartyRoleID, "
                       "IsActive, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?)"),
        {gTenantID, partyId > 0 ? QVariant(partyId) : QVariant(), familyId > 0 ? QVariant(familyId) : QVariant(),
         username, HashPassword(password), partyRoleId, gUserID, db::NowText()},
        QStringLiteral("PartyUserID"), &error);
    // The failed insert ends here, including one refused by the unique index. The result is then
    // not a usable id, and callers must leave before they audit or commit.
    if (id <= 0)
        *message = QStringLiteral("Create error: ") + error;
    return static_cast<int>(id);
}

// The party's login (role 0 is none), refused for a party or role that is not the tenant's
// and for a pooled party, whose refusal points to the family's own login.
int InsertPartyLogin(int partyId, const QString& username, const QString& password, int partyRoleId,
                     QString* message)
{
    *message = CredentialProblem(username, password);
    // Each check overwrites the message and the next runs only while it is empty, so the user sees
    // the first problem found.
    if (!message->isEmpty())
        return 0;
    *message = db::ForeignRowRefusal({{db::TenantRow::Party, partyId}, {db::TenantRow::PartyRole, partyRoleId, partyRoleId == 0}});
    if (!message->isEmpty())
        return 0;
    *message = mdlPartyAuth::PooledPartyRefusal(gTenantID, partyId);
    // The refusal text comes from the portal's own rule; only the hint on what to do instead is
    // added here.
    if (!message->isEmpty()) {
        *message += QStringLiteral(" Give the family its own login (Or Family).");
        return 0;
    }
    // Family 0 is stored as NULL, so the row names the party alone.
    return InsertLogin(partyId, 0, username, password, partyRoleId, message);
}

// A Village Care family's login: no party and no role; it sees the family's own rows.
int InsertFamilyLogin(int familyId, const QString& username, const QString& password, QString* message)
{
    *message = CredentialProblem(username, password);
    if (message->isEmpty())
        *message = db::ForeignRowRefusal({{db::TenantRow::VCFamily, familyId}});
    // The reverse of the party's case: party 0 is stored as NULL, while role 0 is stored as 0.
    return message->isEmpty() ? InsertLogin(0, familyId, username, password, 0, message) : 0;
}

// One statement on the tenant's login and its audit row; a login that is gone is told.
bool ChangeLogin(int partyUserId, const QString& sql, const QVariantList& values, const QString& action,
                 const QString& description, QString* message)
{
    // The id and the tenant are appended after the given values, so the SQL passed in must end
    // with the marks for PartyUserID and TenantID, in that order. Any marks before them take the
    // values.
    message->clear();
    if (!Allowed(message))
        return false;
    db::Transaction tx(gConn);
    int changed = 0;
    if (!gConn.Execute(sql, values + QVariantList{partyUserId, gTenantID}, message, &changed))
        return false;
    if (changed == 0) {
        *message = QStringLiteral("Party user not found");
        return false;
    }
    // Written inside the transaction and only when a row changed, so an unknown id leaves no trace
    // in the audit log.
    mdlAuditLog::WriteAuditLog(kTable, action, partyUserId, gUserID, description);
    if (tx.Commit())
        return true;
    *message = gConn.LastError();
    return false;
}

} // namespace

QList<PartyLoginRow> ListLogins()
{
    QList<PartyLoginRow> rows;
    // Left joins are needed because a login has a party or a family, and an inner join on either
    // would lose the other kind. The last condition drops logins for which neither is found in the
    // tenant. The newest login comes first.
    auto rs = gConn.Query(QStringLiteral("SELECT pu.PartyUserID, p.PartyID, p.PartyName, f.TokenNo, f.FamilyName, "
                                         "pu.Username, r.RoleName, p.AutoReceipt, pu.IsActive, pu.LastLogin "
                                         "FROM tbl_PartyUser pu "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = pu.PartyID AND p.TenantID = pu.TenantID "
                                         "LEFT JOIN tbl_VC_Family f ON f.FamilyID = pu.VCFamilyID "
                                         "AND f.TenantID = pu.TenantID "
                                         "LEFT JOIN tbl_PartyRole r ON r.PartyRoleID = pu.PartyRoleID "
                                         "AND r.TenantID = pu.TenantID WHERE pu.TenantID = ? "
                                         "AND (p.PartyID IS NOT NULL OR f.FamilyID IS NOT NULL) ORDER BY pu.PartyUserID DESC"),
                          {gTenantID});
    // A missing PartyID marks a family login, shown by token and name: token "A7" and name "Hill"
    // give "Family A7 Hill". Both texts go into one arg() call, so a "%2" inside the token is not
    // replaced. AutoReceipt is a column of the party, so a family login has none of its own.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("PartyUserID")), rs->Int(QStringLiteral("PartyID")),
                     rs->IsNull(QStringLiteral("PartyID"))
                         ? QStringLiteral("Family %1 %2").arg(rs->Text(QStringLiteral("TokenNo")),
                                                              rs->Text(QStringLiteral("FamilyName")))
                         : rs->Text(QStringLiteral("PartyName")),
                     rs->Text(QStringLiteral("Username")),
                     rs->IsNull(QStringLiteral("RoleName")) ? QStringLiteral("-") : rs->Text(QStringLiteral("RoleName")),
                     rs->Int(QStringLiteral("AutoReceipt")) == 1, rs->Int(QStringLiteral("IsActive")) == 1,
                     rs->DateTime(QStringLiteral("LastLogin"))});
    return rows;
}

QList<std::pair<int, QString>> ActiveParties()
{
    QList<std::pair<int, QString>> parties;
    // The label adds the code, as in "Mill [M1]", which helps to tell parties of the same name
    // apart; the id then settles their order.
    auto rs = gConn.Query(QStringLiteral("SELECT PartyID, PartyName, PartyCode FROM tbl_Party "
                                         "WHERE TenantID = ? AND IsActive = 1 ORDER BY PartyName, PartyID"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        parties.append({rs->Int(QStringLiteral("PartyID")), QStringLiteral("%1 [%2]").arg(
                                                                 rs->Text(QStringLiteral("PartyName")),
                                                                 rs->Text(QStringLiteral("PartyCode")))});
    return parties;
}

QList<std::pair<int, QString>> ActiveFamilies()
{
    QList<std::pair<int, QString>> families;
    // A NULL in IsCancelled counts as not cancelled; a plain "= 0" would hide such families.
    auto rs = gConn.Query(QStringLiteral("SELECT FamilyID, TokenNo, FamilyName FROM tbl_VC_Family WHERE TenantID = ? "
                                         "AND COALESCE(IsCancelled, 0) = 0 ORDER BY TokenNo, FamilyID"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        families.append({rs->Int(QStringLiteral("FamilyID")), rs->Text(QStringLiteral("TokenNo")) + QStringLiteral(" - ")
                                                                  + rs->Text(QStringLiteral("FamilyName"))});
    return families;
}

std::optional<QString> LoginName(int partyUserId)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT Username FROM tbl_PartyUser WHERE PartyUserID = ? AND TenantID = ?"),
                                {partyUserId, gTenantID});
    // A failed read, a login that is not the tenant's and an empty name all give nothing, so a
    // returned name always has text.
    if (!rs || rs->Eof() || rs->Text(QStringLiteral("Username")).isEmpty())
        return std::nullopt;
    return rs->Text(QStringLiteral("Username"));
}

bool PartyAutoReceipt(int partyId)
{
    // False also stands for a NULL flag, a party of another tenant and a failed read.
    return ExecScalar(QStringLiteral("SELECT COALESCE(AutoReceipt, 0) FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {partyId, gTenantID})
               .toInt()
        == 1;
}

QString GeneratePassword()
{
    // 32 characters, without I, O, 0 and 1, which are easily mistaken for one another when a
    // password is read out or copied by hand. The bound below must equal this length: bounded(32)
    // gives 0 to 31, and a larger bound would read past the end.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    // Draws from the system's generator, not from a seeded one whose sequence could be repeated.
    // Eight picks from 32 characters make 2 to the power of 40 possible passwords.
    for (int i = 0; i < 8; ++i)
        password += alphabet.at(static_cast<qsizetype>(QRandomGenerator::system()->bounded(32)));
    return password;
}

int CreateLogin(int partyId, const QString& username, const QString& password, int partyRoleId, bool autoReceipt,
                QString* message)
{
    message->clear();
    // Tested before anything is looked up, so a user without the right learns nothing about names
    // already taken.
    if (!Allowed(message))
        return 0;
    // Opened before the insert so that the login, the party's flag and the audit row are committed
    // together.
    db::Transaction tx(gConn);
    const int id = InsertPartyLogin(partyId, username, password, partyRoleId, message);
    if (id == 0)
        return 0;
    int changed = 0;
    // The flag belongs to the party, not to the login, so creating a further login for a party
    // overwrites the choice made with an earlier one.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_Party SET AutoReceipt = ? WHERE PartyID = ? AND TenantID = ?"),
                       {autoReceipt ? 1 : 0, partyId, gTenantID}, message, &changed))
        return 0;
    // The party passed its check earlier but no longer matches. Leaving here means the commit is
    // not reached for a login whose party is gone.
    if (changed == 0) {
        *message = QStringLiteral("Select party");
        return 0;
    }
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("CREATE"), id, partyId,
                               QStringLiteral("Party user created: ") + username);
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return 0;
    }
    // Waits for the commit, so the notification names a login that is really stored. From here on
    // the id is returned whatever the notification does.
    mdlNotification::HandleNotification(QStringLiteral("PARTY_REGISTERED"), id);
    return id;
}

int CreateFamilyLogin(int familyId, const QString& username, const QString& password, QString* message)
{
    message->clear();
    if (!Allowed(message))
        return 0;
    db::Transaction tx(gConn);
    // No receipt setting is taken or written here, because that flag is kept on parties.
    const int id = InsertFamilyLogin(familyId, username, password, message);
    if (id == 0)
        return 0;
    // The family's id stands where the party's login records the party's id; the text tells the
    // two kinds apart.
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("CREATE"), id, familyId,
                               QStringLiteral("Family login created: ") + username);
    if (!tx.Commit()) {
        *message = gConn.LastError();
        return 0;
    }
    mdlNotification::HandleNotification(QStringLiteral("PARTY_REGISTERED"), id);
    return id;
}

bool ResetPassword(int partyUserId, const QString& password, QString* message)
{
    // The password is tested before the right and before hashing, so a user without the right who
    // enters a bad password sees the password's problem first.
    if (const QString problem = mdlPartyAuth::PasswordProblem(password); !problem.isEmpty()) {
        *message = problem;
        return false;
    }
    // Only the hash enters the statement, and the audit text is fixed, so the password itself is
    // not written to either table.
    return ChangeLogin(partyUserId,
                       QStringLiteral("UPDATE tbl_PartyUser SET PasswordHash = ? WHERE PartyUserID = ? AND TenantID = ?"),
                       {HashPassword(password)}, QStringLiteral("PWD_RESET"),
                       QStringLiteral("Admin reset party password"), message);
}

bool ToggleActive(int partyUserId, QString* message)
{
    // The database flips the stored value itself, so the result does not depend on what a possibly
    // outdated list shows. NULL counts as inactive and becomes 1; two calls in a row turn 1 into 0
    // and back into 1. No values are passed, as the id and tenant added by ChangeLogin fill both
    // marks.
    return ChangeLogin(partyUserId,
                       QStringLiteral("UPDATE tbl_PartyUser SET IsActive = CASE WHEN COALESCE(IsActive, 0) = 1 "
                                      "THEN 0 ELSE 1 END WHERE PartyUserID = ? AND TenantID = ?"),
                       {}, QStringLiteral("TOGGLE_ACTIVE"), QStringLiteral("Admin toggled party user active status"),
                       message);
}

} // namespace mdlPartyUser
