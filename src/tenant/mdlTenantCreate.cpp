/*
 * Writes the first rows of a tenant and the rights of its administrator role. CheckWidths has to
 * run before the inserts, as InsertStarterSet does not test lengths itself. InsertStarterSet goes
 * from tenant to branch, role, rights and user, since later rows carry ids that earlier inserts
 * returned. It opens no transaction and undoes nothing: on false the caller must roll back.
 * GrantTenantKeys can also be called alone, to renew the rights of a role that exists.
 */
#include "mdlTenantCreate.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedActionKeys.h"
#include <QHash>

namespace mdlTenantCreate {

namespace {

// A column missing from the list below gets these defaults, and 0 characters means that its length
// is not checked.
struct Width {
    int characters = 0;
    const char* words = nullptr; // what the column holds, as the user knows it
};

// The widths of the text columns the starter set writes; neither backend enforces them.
Width WidthOf(const QString& table, const QString& column)
{
    static const QHash<QString, Width> widths = {
        {QStringLiteral("tbl_Tenant.TenantName"), {200, "The company name"}},
        {QStringLiteral("tbl_Tenant.TenantCode"), {50, "The tenant code"}},
        {QStringLiteral("tbl_Tenant.Phone"), {50, "The phone number"}},
        {QStringLiteral("tbl_Tenant.Email"), {100, "The e-mail address"}},
        {QStringLiteral("tbl_Tenant.OwnerName"), {200, "The owner's name"}},
        {QStringLiteral("tbl_Tenant.BaseCurrency"), {10, "The currency code"}},
        {QStringLiteral("tbl_Branch.BranchName"), {200, "The branch name"}},
        {QStringLiteral("tbl_Branch.Address"), {300, "The address"}},
        {QStringLiteral("tbl_Branch.Phone"), {50, "The phone number"}},
        {QStringLiteral("tbl_User.Username"), {50, "The user name"}},
        {QStringLiteral("tbl_User.Email"), {150, "The e-mail address"}},
        {QStringLiteral("tbl_User.FullName"), {200, "The owner's name"}},
        {QStringLiteral("tbl_User.Phone"), {50, "The phone number"}},
    };
    return widths.value(table + QLatin1Char('.') + column);
}

// The map is walked in key order, so the first problem is the first by column name: with a name of
// 201 characters and a code of 51, TenantCode comes before TenantName and the code is reported.
QString CheckRow(const QString& table, const QVariantMap& row)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const Width width = WidthOf(table, it.key());
        // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji,
        // counts as two.
        if (width.characters > 0 && it.value().toString().size() > width.characters)
            return QStringLiteral("%1 is longer than %2 characters.")
                .arg(QLatin1StringView(width.words))
                .arg(width.characters);
    }
    return {};
}

// Column names are constants of the program; values are bound.
int Insert(const QString& table, const QVariantMap& row, const QString& key, QString* error)
{
    QStringList columns;
    QVariantList params;
    // One pass fills both lists, so each value stands at the place of its column.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << it.key();
        params << it.value();
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(u", "), db::ValueMarks(params.size()));
    const qint64 id = gConn.InsertReturningId(sql, params, key, error);
    // A missing id without an error text would leave the caller with nothing to tell, so a text is
    // made here.
    if (id <= 0 && error && error->isEmpty())
        *error = QStringLiteral("No new %1 came back from %2").arg(key, table);
    return static_cast<int>(id);
}

QVariantList SystemKeyParams()
{
    QVariantList params;
    for (const QString& key : mdlSeedActionKeys::InstallationKeys())
        params << key;
    return params;
}

} // namespace

bool GrantTenantKeys(int tenantId, int roleId, UnflaggedKeys unflagged, QString* error)
{
    // With Grant a NULL flag counts as 1; with Skip the comparison with NULL is not true and the
    // key is left out.
    const QString active = unflagged == UnflaggedKeys::Grant ? QStringLiteral("COALESCE(IsActive, 1) = 1")
                                                             : QStringLiteral("IsActive = 1");
    // Keys of the system modules and the system keys filed under other modules stay out.
    const QString sql = QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                       "SELECT DISTINCT ?, ?, ActionKey, 1 FROM tbl_ActionKey WHERE %1 "
                                       "AND COALESCE(ActionKey, '') <> '' "
                                       "AND COALESCE(ModuleKey, '') NOT IN ('SUPER', 'SYSTEM_ADMIN') "
                                       "AND ActionKey NOT IN (%2)")
                            .arg(active, db::ValueMarks(mdlSeedActionKeys::InstallationKeys().size()));
    // The old rights go first, and the insert runs only when the delete succeeded. Its parameters
    // follow the marks: tenant, role, then one for each installation key, so three such keys would
    // make five values.
    return gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ?"),
                         {tenantId, roleId}, error)
        && gConn.Execute(sql, QVariantList{tenantId, roleId} + SystemKeyParams(), error);
}

QString CheckWidths(const StarterSet& set)
{
    for (const QString& problem :
         {CheckRow(QStringLiteral("tbl_Tenant"), set.tenant), CheckRow(QStringLiteral("tbl_Branch"), set.branch),
          CheckRow(QStringLiteral("tbl_User"), set.user)})
        if (!problem.isEmpty())
            return problem;
    return {};
}

bool InsertStarterSet(const StarterSet& set, StarterIds* ids, QString* error)
{
    StarterIds made;
    made.tenant = Insert(QStringLiteral("tbl_Tenant"), set.tenant, QStringLiteral("TenantID"), error);
    if (made.tenant <= 0)
        return false;
    // `set` is const, so the new tenant id goes into a copy of the row; the user row below is
    // handled the same way.
    QVariantMap branch = set.branch;
    branch.insert(QStringLiteral("TenantID"), made.tenant);
    made.branch = Insert(QStringLiteral("tbl_Branch"), branch, QStringLiteral("BranchID"), error);
    if (made.branch <= 0)
        return false;
    made.role = Insert(QStringLiteral("tbl_Role"),
                       {{QStringLiteral("TenantID"), made.tenant}, {QStringLiteral("RoleName"), set.roleName}},
                       QStringLiteral("RoleID"), error);
    if (made.role <= 0 || !GrantTenantKeys(made.tenant, made.role, set.unflagged, error))
        return false;
    QVariantMap user = set.user;
    user.insert(QStringLiteral("TenantID"), made.tenant);
    user.insert(QStringLiteral("RoleID"), made.role);
    made.user = Insert(QStringLiteral("tbl_User"), user, QStringLiteral("UserID"), error);
    if (made.user <= 0)
        return false;
    if (set.linkUserToBranch
        && !gConn.Execute(QStringLiteral("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (?, ?)"),
                          {made.user, made.branch}, error))
        return false;
    // The ids are handed over only after the last statement succeeded; on failure the caller's
    // struct stays as it was.
    if (ids)
        *ids = made;
    return true;
}

} // namespace mdlTenantCreate
