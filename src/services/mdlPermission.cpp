/*
 * Decides whether the signed-in login may perform an action, and words the refusal when it may
 * not. Allows holds the order of the rules: the SUPER scope passes, a PARTY login is judged by
 * mdlPartyAuth, and others go by their role's rows, from the cache or the database.
 * IsActionAllowed asks it with fresh reads for sensitive rights and stands behind the Check
 * functions, while SessionAllows accepts the cache for every key. The cache is gActionPermissions
 * together with the CacheState that says whom it was loaded for, so the two must change together.
 * Refusal texts look up the right's name and its holders in the database when they are built.
 */
#include "mdlPermission.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "portal/mdlPartyAuth.h"
#include <QSet>
#include <algorithm>

namespace mdlPermission {

namespace {

// The cache answers only for the tenant and role it was loaded for; anything else
// reads the database, so a stale cache can never speak for another login.
struct CacheState {
    // Kept apart from an empty key set: a role without rights is loaded and empty and is refused
    // from the cache, while an unloaded cache sends the question to the database.
    bool loaded = false;
    int tenantId = 0;
    int roleId = 0;
};

CacheState& Cache()
{
    static CacheState state;
    return state;
}

// The first matching row's IsAllowed decides; no row, NULL or an error refuse.
bool FirstRowAllows(const QString& sql, const QVariantList& params)
{
    const auto rs = gConn.Query(sql, params);
    return rs && !rs->Eof() && rs->Int(QStringLiteral("IsAllowed")) == 1;
}

// A right that posts, pays, refunds, approves or settles moves money or stock: it is read from
// the database at each ask, so one taken from the role while its user is signed in holds from
// the next save. Looking at such documents is not one of them.
bool ReadAtEachAsk(const QString& actionKey)
{
    static const QSet<QString> verbs = {QStringLiteral("POST"),    QStringLiteral("PAY"),
                                        QStringLiteral("PAYMENT"), QStringLiteral("REPAY"),
                                        QStringLiteral("REFUND"),  QStringLiteral("APPROVE"),
                                        QStringLiteral("SETTLE"),  QStringLiteral("SETTLEMENT")};
    // Whole words between underscores are compared, so INVOICE_POST matches through POST, while
    // POSTING_EDIT does not match at all.
    const QStringList words = actionKey.toUpper().split(u'_');
    // Tested before the verbs, because a viewing key can contain one: PAYMENT_VIEW has the word
    // PAYMENT but may still be answered from the cache.
    if (words.endsWith(QStringLiteral("VIEW")) || words.endsWith(QStringLiteral("LIST")))
        return false;
    return std::any_of(words.cbegin(), words.cend(), [](const QString& word) { return verbs.contains(word); });
}

// Hands the refusal back, or shows it when no error text is asked for.
void Refuse(const QString& refusal, QString* error)
{
    if (error)
        *error = refusal;
    else
        MsgBox(refusal);
}

} // namespace

bool RoleAllows(int roleId, const QString& actionKey)
{
    // Should a key have several rows for the role, the one with the lowest ActionPermissionID
    // decides, even if a later one says otherwise.
    return FirstRowAllows(QStringLiteral("SELECT IsAllowed FROM tbl_ActionPermission "
                                         "WHERE TenantID = ? AND RoleID = ? AND ActionKey = ? "
                                         "ORDER BY ActionPermissionID LIMIT 1"),
                          {gTenantID, roleId, actionKey});
}

bool IsSuperScope()
{
    return gLoginScope == QLatin1StringView("SUPER");
}

namespace {

// `fresh`: a right that moves money or stock is read from the database, never the cache.
bool Allows(const QString& actionKey, int roleId, bool fresh)
{
    if (IsSuperScope())
        return true;
    // A portal login returns here, before any role is looked at, so `roleId` has no effect on it.
    if (gLoginScope == QLatin1StringView("PARTY"))
        return mdlPartyAuth::IsPartyActionAllowed(actionKey);
    const int role = roleId == 0 ? gRoleID : roleId;
    const CacheState& cache = Cache();
    // The cache answers only when it was loaded for this tenant and role and the question is about
    // the current role. With `fresh` set, INVOICE_POST still goes on to the database while
    // INVOICE_EDIT is answered here; SessionAllows gets both from the cache.
    if (cache.loaded && role == gRoleID && cache.roleId == gRoleID && cache.tenantId == gTenantID
        && !(fresh && ReadAtEachAsk(actionKey)))
        return gActionPermissions.contains(actionKey.toUpper());
    return RoleAllows(role, actionKey);
}

} // namespace

bool IsActionAllowed(const QString& actionKey, int roleId)
{
    return Allows(actionKey, roleId, true);
}

bool SessionAllows(const QString& actionKey)
{
    return Allows(actionKey, 0, false);
}

bool IsPortalActionAllowed(const QString& actionKey)
{
    // There is no pass for the SUPER scope here: this asks about a portal user, which the system
    // administrator is not.
    return gLoginScope == QLatin1StringView("PARTY") && mdlPartyAuth::IsPartyActionAllowed(actionKey);
}

void LoadActionPermissions(int roleId)
{
    gActionPermissions.clear();
    // Stamped before the query runs, so a failed read leaves a loaded, empty cache that refuses,
    // not one that still holds the previous role's keys. The tenant comes from gTenantID, which
    // must therefore be set before the load.
    Cache() = {true, gTenantID, roleId};
    if (roleId <= 0)
        return;
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey FROM tbl_ActionPermission "
                                         "WHERE TenantID = ? AND RoleID = ? AND IsAllowed = 1"),
                          {gTenantID, roleId});
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("ActionKey"));
        // Only allowed keys are inserted, so Allows tests for presence alone. The upper case has
        // to match the one it applies to the key it looks up.
        if (!key.isEmpty())
            gActionPermissions.insert(key.toUpper(), true);
    }
}

void ClearActionPermissions()
{
    // Both parts are reset together; with `loaded` false again, Allows falls through to
    // RoleAllows.
    gActionPermissions.clear();
    Cache() = {};
}

void LoadRolePermissions(int roleId)
{
    gPermissions.clear();
    // After a failed read the list is empty and the message has already been shown, so
    // gPermissions simply stays empty.
    for (const ModuleRight& row : StoredModuleRights(roleId)) {
        // A row without a module name has no keys to give.
        if (row.module.isEmpty())
            continue;
        // Refused rights are stored too, as false, unlike in gActionPermissions: a reader must
        // look at the value, not at whether the key is there.
        gPermissions.insert(row.module + QStringLiteral("_VIEW"), row.view);
        gPermissions.insert(row.module + QStringLiteral("_ADD"), row.add);
        gPermissions.insert(row.module + QStringLiteral("_EDIT"), row.edit);
        gPermissions.insert(row.module + QStringLiteral("_DELETE"), row.del);
    }
}

bool HasActionPermission(const QString& actionKey)
{
    // Goes past both the cache and the portal rule: outside the SUPER scope, the current role's
    // row is what counts.
    return IsSuperScope() || RoleAllows(gRoleID, actionKey);
}

QList<ModuleRight> StoredModuleRights(int roleId)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT ModuleName, CanView, CanAdd, CanEdit, CanDelete FROM tbl_Permission "
                                         "WHERE RoleID = ? AND TenantID = ? ORDER BY PermissionID"),
                          {roleId, gTenantID}, &error);
    QList<ModuleRight> rows;
    if (!rs) {
        MsgBox(error);
        return rows;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("ModuleName")), rs->Bool(QStringLiteral("CanView")),
                     rs->Bool(QStringLiteral("CanAdd")), rs->Bool(QStringLiteral("CanEdit")),
                     rs->Bool(QStringLiteral("CanDelete"))});
    return rows;
}

namespace {

QString RightWords(Right right)
{
    // Delete leaves the switch for the shared return below, so the function ends in a text on
    // every path.
    switch (right) {
    case Right::Add:
        return QStringLiteral("Add Permission Denied");
    case Right::Edit:
        return QStringLiteral("Edit Permission Denied");
    case Right::Delete:
        break;
    }
    return QStringLiteral("Delete Permission Denied");
}

} // namespace

QString DeniedText(Right right, const QString& actionKey)
{
    return RefusedWithRight(RightWords(right), actionKey);
}

QString SuperScopeDeniedText(Right right)
{
    return RightWords(right) + QStringLiteral(": only the system administrator changes this.");
}

bool CheckAction(const QString& actionKey, QString* error)
{
    if (IsActionAllowed(actionKey))
        return true;
    // The text costs two queries, one for the roles and one for the right's name, so it is built
    // only once the action has been refused.
    Refuse(DeniedRight(actionKey), error);
    return false;
}

bool CheckAction(const QString& actionKey, const QString& refusal, QString* error)
{
    if (IsActionAllowed(actionKey))
        return true;
    Refuse(RefusedWithRight(refusal, actionKey), error);
    return false;
}

QString MissingRight(const QString& what, const QString& actionKey)
{
    // Both sides are upper-cased so that the case of the key does not matter, and a name of blanks
    // alone is trimmed to empty and treated as missing.
    const QString name = ExecScalar(QStringLiteral("SELECT ActionName FROM tbl_ActionKey WHERE UPPER(ActionKey) = UPPER(?) "
                                                   "ORDER BY ActionID LIMIT 1"),
                                    {actionKey})
                             .toString()
                             .trimmed();
    // The multi-argument arg() fills all places in one pass, so a "%1" inside a name is not
    // replaced in turn.
    return name.isEmpty() ? QStringLiteral("%1 needs the right %2.").arg(what, actionKey)
                          : QStringLiteral("%1 needs the right \"%2\" (%3).").arg(what, name, actionKey);
}

QStringList RolesHolding(const QString& actionKey)
{
    QStringList roles;
    // In the order the roles were made: the seeded ones from the widest job down.
    auto rs = gConn.Query(QStringLiteral("SELECT R.RoleName FROM tbl_ActionPermission AP "
                                         "INNER JOIN tbl_Role R ON R.RoleID = AP.RoleID AND R.TenantID = AP.TenantID "
                                         "WHERE AP.TenantID = ? AND UPPER(AP.ActionKey) = UPPER(?) "
                                         "AND AP.IsAllowed = 1 GROUP BY R.RoleName ORDER BY MIN(R.RoleID)"),
                          {gTenantID, actionKey});
    for (; rs && !rs->Eof(); rs->MoveNext())
        roles << rs->Text(QStringLiteral("RoleName"));
    return roles;
}

QString RefusedWithRight(const QString& refusal, const QString& actionKey)
{
    QString words = refusal.trimmed();
    // A colon follows, so closing full stops are dropped: "No Add Permission." becomes "No Add
    // Permission: This needs the right ...".
    while (words.endsWith(u'.'))
        words.chop(1);
    const QStringList roles = RolesHolding(actionKey);
    const QString holders = roles.isEmpty()
        ? QStringLiteral("No role holds it yet.")
        : QStringLiteral("Held by the roles %1.").arg(roles.join(QStringLiteral(", ")));
    return words + QStringLiteral(": ") + MissingRight(QStringLiteral("This"), actionKey) + u' ' + holders;
}

QString DeniedRight(const QString& actionKey)
{
    return RefusedWithRight(QStringLiteral("Access Denied"), actionKey);
}

QString DoneBy(const QString& what, const QString& actionKey)
{
    QStringList roles = RolesHolding(actionKey);
    // The names are distinct, since RolesHolding groups by them, so at most one entry goes and a
    // list of two or more cannot become empty here.
    if (roles.size() > 1)
        roles.removeAll(QStringLiteral("Administrator"));
    if (roles.isEmpty())
        return QStringLiteral("%1 needs the right %2, which no role holds yet.").arg(what, actionKey);
    // Taking the last name off first leaves the rest for the commas: Manager, Accountant and Clerk
    // give "Manager, Accountant or Clerk", and a single role stands alone.
    const QString last = roles.takeLast();
    const QString names = roles.isEmpty() ? last : roles.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    // The article follows the first name only: "an Accountant or Manager", but "a Manager or
    // Accountant".
    const bool vowel = QStringView(u"AEIOU").contains(names.at(0));
    return QStringLiteral("%1 is done by a%2 %3.").arg(what, vowel ? u"n" : u"", names);
}

QString RefusedPostingText(const QString& postKey)
{
    return QStringLiteral("No permission to post. ") + DoneBy(QStringLiteral("Posting"), postKey);
}

QString DeniedSuperScope()
{
    return QStringLiteral("Access Denied: only the system administrator opens this.");
}

QString MissingRightAndWhoMay(const QString& what, const QString& actionKey)
{
    QStringList roles;
    for (const QString& role : RolesHolding(actionKey))
        roles << QStringLiteral("\"%1\"").arg(role);
    // Three cases by number of roles. With three, all but the last are joined by commas, giving
    // "A", "B" or "C", each name already in its quotes.
    const QString who = roles.isEmpty() ? QStringLiteral("No role has it yet.")
        : roles.size() == 1
        ? QStringLiteral("Ask a user with the role %1.").arg(roles.first())
        : QStringLiteral("Ask a user with one of the roles %1 or %2.")
              .arg(QStringList(roles.mid(0, roles.size() - 1)).join(QStringLiteral(", ")), roles.last());
    return MissingRight(what, actionKey) + QLatin1Char(' ') + who;
}

bool CheckRight(const QString& actionKey, const QString& what, QString* error)
{
    if (IsActionAllowed(actionKey))
        return true;
    Refuse(MissingRightAndWhoMay(what, actionKey), error);
    return false;
}

bool CheckSuperScope(Right right)
{
    if (IsSuperScope())
        return true;
    // No error text can be asked for here, so the refusal is always shown, even when the caller
    // has its own way to report.
    MsgBox(SuperScopeDeniedText(right));
    return false;
}

} // namespace mdlPermission
