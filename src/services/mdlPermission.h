#pragma once
// The permission test and the session's permission caches (gActionPermissions,
// gPermissions). Action keys are constants of the program, always bound as parameters.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPermission {

// Is the system administrator signed in? Installation-wide operations need it.
bool IsSuperScope();

// May the signed-in login perform `actionKey`? `roleId` 0 means the current role.
// The system administrator may do everything; shows nothing, and any failure refuses. A right
// that posts, pays, refunds, approves or settles is read from the database each time, never
// from the session's cache, so taking it from a role holds from its users' next save.
bool IsActionAllowed(const QString& actionKey, int roleId = 0);

// What the signed-in role was allowed at sign-in, the cache's answer for every key: what the
// menu and the pages show follow it until the next sign-in. Never the test of a save.
bool SessionAllows(const QString& actionKey);

// Does the tenant's role `roleId` allow `actionKey`, read from the database with no scope
// rule: the right of another user than the one signed in (an approver).
bool RoleAllows(int roleId, const QString& actionKey);

// May the signed-in portal user perform `actionKey`? False in every other scope.
bool IsPortalActionAllowed(const QString& actionKey);

// Rebuilds gActionPermissions with the keys allowed to the role in the current tenant;
// a role of 0 or less leaves it loaded and empty. Errors end the load silently.
void LoadActionPermissions(int roleId);
// Forgets the cache: tests read the database until the next load.
void ClearActionPermissions();

// Rebuilds gPermissions from the role's module rights ("<Module>_VIEW", "_ADD", "_EDIT",
// "_DELETE"); a database error is shown with its text alone.
void LoadRolePermissions(int roleId);

// One right of the current role read straight from the database (no cache).
bool HasActionPermission(const QString& actionKey);

// One row of a role's module rights.
struct ModuleRight {
    QString module;
    bool view = false;
    bool add = false;
    bool edit = false;
    bool del = false;
};
// The role's stored module rights in the current tenant, in stored order; a read
// error is shown with its text alone and gives no rows.
QList<ModuleRight> StoredModuleRights(int roleId);

// The rights a command needs beside the view right, and their refusals.
enum class Right { Add, Edit, Delete };
// "Add Permission Denied", "Edit Permission Denied" or "Delete Permission Denied", followed as
// in RefusedWithRight by the right `actionKey` and who holds it.
QString DeniedText(Right right, const QString& actionKey);
// The refusal of `right` on what only the system administrator changes: "Edit Permission
// Denied: only the system administrator changes this."
QString SuperScopeDeniedText(Right right);
// True when the login may perform `actionKey`; otherwise the one refusal that names the key
// and who holds it (DeniedRight), shown or handed back in `*error`.
bool CheckAction(const QString& actionKey, QString* error = nullptr);
// True when the login may perform `actionKey`; otherwise hands RefusedWithRight of
// `refusal` (the screen's own words) back in `*error`, or shows it when no error text is asked for.
bool CheckAction(const QString& actionKey, const QString& refusal, QString* error = nullptr);
// A refusal that names what is missing: "<what> needs the right "<catalogue name>"
// (<KEY>)."; the key alone where the catalogue has no name for it.
QString MissingRight(const QString& what, const QString& actionKey);
// MissingRight, then who in the tenant may: "Ask a user with the role "Manager"." (the roles
// allowed the key, by name), or "No role has it yet." when none is.
QString MissingRightAndWhoMay(const QString& what, const QString& actionKey);
// The tenant's roles that hold `actionKey`, by name.
QStringList RolesHolding(const QString& actionKey);
// The one refusal of a screen or command the role may not open: "Access Denied: " and
// MissingRight, then who holds it ("Held by the roles Manager, Accountant."; "No role
// holds it yet."). The system administrator's own screens say that only it opens them.
QString DeniedRight(const QString& actionKey);
// A screen's own refusal ("No Add Permission") followed, as in DeniedRight, by the right it
// needs and who holds it: "No Add Permission: This needs the right ... Held by the roles ...".
QString RefusedWithRight(const QString& refusal, const QString& actionKey);
QString DeniedSuperScope();
// Whose step a refused one is: "<what> is done by a Manager or Accountant." from the roles
// that hold `actionKey` (the Administrator named only when no other role holds it).
QString DoneBy(const QString& what, const QString& actionKey);
// "No permission to post. " and whose posting it is.
QString RefusedPostingText(const QString& postKey);
// True when the login may perform `actionKey`; otherwise MissingRightAndWhoMay of `what`,
// shown or handed back in `*error`.
bool CheckRight(const QString& actionKey, const QString& what, QString* error = nullptr);
// Catalogues without a tenant are changed only by the system administrator: true in
// that scope, otherwise shows the refusal of `right` saying that only it changes them.
bool CheckSuperScope(Right right);

} // namespace mdlPermission
