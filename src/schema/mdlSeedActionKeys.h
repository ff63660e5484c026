#pragma once
// The global catalogue of permission action keys, and the grants of keys to the
// administrator role of a tenant. Every function adds only what is missing and
// returns false when a statement failed (the connection counts the error).
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlSeedActionKeys {

// The ledger health check's right (re-posts write the books): the tenant's administrator's.
inline const QString kLedgerCheckKey = QStringLiteral("GL_HEALTH_CHECK_RUN");
// The schema repair tool's: the system administrator's alone.
inline const QString kSchemaRepairKey = QStringLiteral("SCHEMA_REPAIR_RUN");

struct ActionKeyDef {
    QString key;
    QString name;
    QString moduleKey;
};

// Inserts the keys that tbl_ActionKey does not hold yet (active); existing rows,
// renamed or deactivated ones included, are left as they are.
bool AddActionKeys(const QList<ActionKeyDef>& keys);

// The built-in catalogue of the core areas.
bool SeedActionKeys();

// Keys of the installation as a whole (tenants, modules, the key catalogue), filed
// under the ADMIN module: they belong to the system administrator and are never
// granted to a role of a tenant, nor is any key of the SUPER and SYSTEM_ADMIN modules.
const QStringList& InstallationKeys();
bool IsInstallationKey(const QString& actionKey, const QString& moduleKey);

// The tenant's role with the smallest id whose name contains "Super" or "Admin";
// 0 when it has none.
int FindTenantAdminRole(int tenantID);

// Gives the role the key unless it has a row for it already (allowed or not).
bool GrantKeyIfMissing(int tenantID, int roleID, const QString& actionKey);

// Grants the keys to the administrator role of `tenantID`; with 0, to the
// administrator role of every tenant (the start-up seeding works for all of them).
bool GrantKeysToAdminRoles(int tenantID, const QStringList& actionKeys);

} // namespace mdlSeedActionKeys
