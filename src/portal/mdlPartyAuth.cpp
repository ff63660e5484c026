/*
 * Signs a party or a family in to the portal and decides which actions that login may take.
 * PartyLogin finds the login row, checks the password, fills the session globals and then
 * gPermissions. IsPartyActionAllowed does not rely on gPermissions but reads the login, role and
 * permission again, so a right withdrawn during a session counts at the next check. gTenantID must
 * be set before permissions are loaded, because the query filters on it.
 */
#include "mdlPartyAuth.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "notify/mdlOffThread.h"
#include <QSet>

namespace mdlPartyAuth {

namespace {

// The same words for an unknown tenant, an unknown user and a wrong password, so the answer does
// not tell which one was wrong.
const QString kRefusal = QStringLiteral("Invalid tenant code, username or password");

// Granted outside the role tables, both in PartyLogin and in IsPartyActionAllowed.
const QString kSignOut = QStringLiteral("LOGOUT_ACTION");

// What a login without a role may open.
const QStringList& NoRoleKeys()
{
    static const QStringList keys{QStringLiteral("PARTY_DASHBOARD_VIEW"), QStringLiteral("PARTY_STATEMENT_VIEW"),
                                  QStringLiteral("PARTY_PROFILE_EDIT")};
    return keys;
}

// A partyUserId of 0 means no login was found, and a familyId above 0 marks a family's login.
// FindLogin fills the fields by position, so their order must match its list.
struct FoundLogin {
    int tenantId = 0;
    int partyUserId = 0;
    int partyId = 0;
    int partyRoleId = 0;
    int familyId = 0;
    QString hash;
    QString partyName; // a family's login: the family's name
};

// The active login of the active tenant; nothing without one. False on a database error.
bool FindLogin(const QString& tenantCode, const QString& username, FoundLogin* found, QString* error)
{
    // The left joins keep a login whose party or family row is missing. If several rows match, the
    // lowest tenant id and then the lowest login id wins.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT t.TenantID, pu.PartyUserID, pu.PartyID, pu.PartyRoleID, pu.VCFamilyID, pu.PasswordHash, "
                       "COALESCE(p.PartyName, f.FamilyName) AS PartyName "
                       "FROM tbl_Tenant t JOIN tbl_PartyUser pu ON pu.TenantID = t.TenantID "
                       "LEFT JOIN tbl_Party p ON p.PartyID = pu.PartyID AND p.TenantID = pu.TenantID "
                       "LEFT JOIN tbl_VC_Family f ON f.FamilyID = pu.VCFamilyID AND f.TenantID = pu.TenantID "
                       "WHERE t.TenantCode = ? AND t.IsActive = 1 AND pu.Username = ? "
                       "AND COALESCE(pu.IsActive, 1) = 1 ORDER BY t.TenantID, pu.PartyUserID LIMIT 1"),
        {tenantCode, username}, error);
    // Only a failed query is an error; no matching row returns true with *found untouched.
    if (!rs)
        return false;
    if (!rs->Eof())
        *found = {rs->Int(QStringLiteral("TenantID")), rs->Int(QStringLiteral("PartyUserID")),
                  rs->Int(QStringLiteral("PartyID")), rs->Int(QStringLiteral("PartyRoleID")),
                  rs->Int(QStringLiteral("VCFamilyID")), rs->Text(QStringLiteral("PasswordHash")),
                  rs->Text(QStringLiteral("PartyName"))};
    return true;
}

} // namespace

// An empty result means the party may have a login; any text is the reason to refuse.
QString PooledPartyRefusal(int tenantId, int partyId)
{
    QString error;
    // Only fixed table names are put into this text; the ids travel as parameters. x is tied to p,
    // so each EXISTS looks at the one party asked about.
    const QString pooledBy = QStringLiteral("SELECT 1 FROM %1 x WHERE x.TenantID = p.TenantID AND x.SystemPartyID = p.PartyID");
    const auto rs = gConn.Query(QStringLiteral("SELECT p.PartyName FROM tbl_Party p WHERE p.PartyID = ? AND p.TenantID = ? "
                                               "AND (EXISTS (%1) OR EXISTS (%2) OR EXISTS (%3))")
                                    .arg(pooledBy.arg(QStringLiteral("tbl_VC_CollectionConfig")),
                                         pooledBy.arg(QStringLiteral("tbl_VC_DonationCampaign")),
                                         pooledBy.arg(QStringLiteral("tbl_VC_ReliefCampaign"))),
                                {partyId, tenantId}, &error);
    // A failed read also gives a text, so PartyLogin refuses when it cannot find out.
    if (!rs)
        return QStringLiteral("The party could not be read: ") + error;
    if (rs->Eof())
        return {};
    return QStringLiteral("\"%1\" pools the rows of many families and donors of Village Care, so it takes no login: "
                          "whoever signed in on it would see everyone's rows.")
        .arg(rs->Text(QStringLiteral("PartyName")));
}

bool PartyLogin(const QString& tenantCode, const QString& username, const QString& password, QString* message)
{
    message->clear();
    FoundLogin login;
    QString error;
    if (!FindLogin(tenantCode, username, &login, &error)) {
        *message = QStringLiteral("Authentication error: ") + error;
        return false;
    }
    // An unknown user is checked against a decoy hash, so that answer takes about as long as one
    // for a wrong password.
    const QString& hash = login.partyUserId > 0 ? login.hash : DecoyHash();
    // The check costs a noticeable moment; the window keeps painting meanwhile.
    const bool verified = mdlOffThread::Call([&] { return VerifyPassword(password, hash); });
    // The id is tested too, so a password that happened to match the decoy would still open
    // nothing.
    if (login.partyUserId == 0 || !verified) {
        *message = kRefusal;
        return false;
    }
    // A login made before pooled parties were refused opens nothing.
    if (const QString pooled = PooledPartyRefusal(login.tenantId, login.partyId); !pooled.isEmpty()) {
        *message = pooled;
        return false;
    }
    // The session is written only after all checks have passed, so a refused login leaves the
    // previous globals as they were.
    gTenantID = login.tenantId;
    gBranchID = 0;
    gUserID = login.partyUserId;
    // Reads like "shop1 (Corner Store)".
    gUsername = username + QStringLiteral(" (") + login.partyName + QLatin1Char(')');
    gRoleID = 0;
    gLoginScope = QStringLiteral("PARTY");
    // A family's login carries no party and no role, even if its row names them.
    gPartyID = login.familyId > 0 ? 0 : login.partyId;
    gPartyRoleID = login.familyId > 0 ? 0 : login.partyRoleId;
    LoadPartyPermissions(gPartyRoleID);
    if (login.familyId > 0) {
        // With role 0 the call above has loaded the keys for logins without a role, among them
        // PARTY_PROFILE_EDIT, which a family does not get.
        gPermissions.clear();
        for (const QString& key : FamilyLoginKeys())
            gPermissions.insert(key, true);
    }
    // Has to follow the loading, since both ways of filling the map clear it first.
    gPermissions.insert(kSignOut, true);
    gConn.Execute(QStringLiteral("UPDATE tbl_PartyUser SET LastLogin = ? WHERE PartyUserID = ? AND TenantID = ?"),
                  {db::NowText(), gUserID, gTenantID});
    return true;
}

// Lets a caller compare the message and tell wrong credentials from a database error or a pooled
// party.
const QString& CredentialRefusal()
{
    return kRefusal;
}

void LoadPartyPermissions(int partyRoleId)
{
    // Cleared first, so an inactive role or a failed query leaves no permissions from before.
    gPermissions.clear();
    if (partyRoleId == 0) {
        for (const QString& key : NoRoleKeys())
            gPermissions.insert(key, true);
        return;
    }
    // Rows come in ascending id and a later insert replaces an earlier one: if row 5 allows a key
    // and row 9 denies it, the key ends up denied. IsPartyActionAllowed picks the same row by
    // sorting downwards.
    auto rs = gConn.Query(QStringLiteral("SELECT pp.ActionKey, pp.IsAllowed FROM tbl_PartyPermission pp "
                                         "JOIN tbl_PartyRole r ON r.PartyRoleID = pp.PartyRoleID "
                                         "AND r.TenantID = pp.TenantID AND COALESCE(r.IsActive, 1) = 1 "
                                         "WHERE pp.TenantID = ? AND pp.PartyRoleID = ? ORDER BY pp.PermissionID"),
                          {gTenantID, partyRoleId});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("ActionKey"));
        // Keys from outside the portal are skipped even when the role's rows allow them.
        if (IsPortalKey(key))
            gPermissions.insert(key, rs->Int(QStringLiteral("IsAllowed")) == 1);
    }
}

bool IsPortalKey(const QString& actionKey)
{
    static const QSet<QString> keys{
        QStringLiteral("PARTY_DASHBOARD_VIEW"), QStringLiteral("PARTY_STATEMENT_VIEW"),
        QStringLiteral("PARTY_TRANSACTIONS_VIEW"), QStringLiteral("PARTY_PAYMENT_MAKE"),
        QStringLiteral("PARTY_PROFILE_EDIT"), QStringLiteral("PARTY_REQUEST_CREATE"),
        QStringLiteral("PARTY_REQUEST_VIEW"), QStringLiteral("PARTY_TICKETS_VIEW"),
        QStringLiteral("PARTY_COMMISSION_VIEW"), QStringLiteral("LOGOUT_ACTION")};
    // The prefix is 13 characters long, so it needs at least one more: PARTY_PORTAL_X passes, the
    // bare prefix does not.
    return keys.contains(actionKey)
        || (actionKey.startsWith(QLatin1String("PARTY_PORTAL_")) && actionKey.size() > 13);
}

bool IsPartyActionAllowed(const QString& actionKey)
{
    // Whoever sits at a portal session may end it, whatever its login, role or family.
    if (actionKey == kSignOut)
        return true;
    if (!IsPortalKey(actionKey))
        return false;
    // The login as it stands now: gone or inactive refuses everything.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT COALESCE(pu.PartyRoleID, 0) AS RoleID, COALESCE(r.IsActive, 1) AS RoleActive, "
                       "COALESCE(pu.VCFamilyID, 0) AS FamilyID, "
                       "r.PartyRoleID AS FoundRole, (SELECT pp.IsAllowed FROM tbl_PartyPermission pp "
                       "WHERE pp.TenantID = pu.TenantID AND pp.PartyRoleID = pu.PartyRoleID AND pp.ActionKey = ? "
                       "ORDER BY pp.PermissionID DESC LIMIT 1) AS IsAllowed "
                       "FROM tbl_PartyUser pu LEFT JOIN tbl_PartyRole r ON r.PartyRoleID = pu.PartyRoleID "
                       "AND r.TenantID = pu.TenantID "
                       "WHERE pu.PartyUserID = ? AND pu.TenantID = ? AND COALESCE(pu.IsActive, 1) = 1"),
        {actionKey, gUserID, gTenantID});
    // A database error refuses as well.
    if (!rs || rs->Eof())
        return false;
    // Family comes before role, as in PartyLogin, so a role on a family's row has no say.
    if (rs->Int(QStringLiteral("FamilyID")) > 0)
        return FamilyLoginKeys().contains(actionKey);
    if (rs->Int(QStringLiteral("RoleID")) == 0)
        return NoRoleKeys().contains(actionKey);
    // A role id without a matching role in the tenant would still show RoleActive as 1 through
    // COALESCE; FoundRole being null gives it away.
    return !rs->IsNull(QStringLiteral("FoundRole")) && rs->Int(QStringLiteral("RoleActive")) == 1
        && rs->Int(QStringLiteral("IsAllowed")) == 1;
}

QString PasswordProblem(const QString& password)
{
    // Six blanks are long enough but are refused with the same text.
    if (password.size() < 6 || password.trimmed().isEmpty())
        return QStringLiteral("Password must be at least 6 characters");
    return {};
}

int SignedInFamily()
{
    // PartyLogin sets gUserID to a tbl_PartyUser id together with this scope; under another scope
    // the lookup is skipped.
    if (gLoginScope != QLatin1String("PARTY"))
        return 0;
    return ExecScalar(QStringLiteral("SELECT COALESCE(VCFamilyID, 0) FROM tbl_PartyUser WHERE PartyUserID = ? "
                                     "AND TenantID = ?"),
                      {gUserID, gTenantID})
        .toInt();
}

const QStringList& FamilyLoginKeys()
{
    // Differs from the keys without a role: transactions may be seen, but the profile may not be
    // edited.
    static const QStringList keys{QStringLiteral("PARTY_DASHBOARD_VIEW"), QStringLiteral("PARTY_STATEMENT_VIEW"),
                                  QStringLiteral("PARTY_TRANSACTIONS_VIEW")};
    return keys;
}

} // namespace mdlPartyAuth
