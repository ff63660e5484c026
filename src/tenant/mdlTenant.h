#pragma once
// The tenant register: the businesses of the installation, kept by the system
// administrator. A tenant's users may sign in while its IsActive is 1.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlTenant {

struct TenantEntry {
    int id = 0; // 0: a new tenant
    QString name;
    QString code;
    QString phone;
    QString email;
    bool active = true; // IsActive is 1
    bool flagUnset = false; // IsActive is empty (read only)
};

// The user name of the administrator a new tenant starts with.
inline const QString kAdminUsername = QStringLiteral("ADMIN");

// Tenants as a whole are changed, deleted and exported at will only in the system
// administrator's scope.
bool IsSystemAdministrator();

// True when another tenant (any but `tenantId`; 0: any) has the code, in any letter
// case. A failed look-up answers false and fills `error`.
bool TenantCodeExists(const QString& code, int tenantId, QString* error);

struct InitialPassword {
    QString text;
    bool made = false; // made for this business, to be shown once; else the installation's own
};

// The first password of a new tenant's ADMIN user, changed at its first sign-in: the
// installation's DEFAULT_ADMIN_PASSWORD where one was set, else one made at random. Empty with
// `error` filled when the stored one cannot be read here (never a fallback in its place).
InitialPassword InitialAdminPassword(QString* error);

// Adds a tenant with its starter set (a main branch, an ADMIN role holding the tenant's
// keys and an ADMIN user), all or nothing, or changes one. System administrator only.
// Every outcome is told in a message box; true when written.
bool SaveTenant(const TenantEntry& entry);

// Tenants whose name or code contains `search` (empty: all); `status` "Active",
// "Inactive" or anything else for all. Nothing on a failed query, with `error` filled.
QList<TenantEntry> ListTenants(const QString& search, const QString& status, QString* error);
std::optional<TenantEntry> LoadTenant(int tenantId);

// What the upgrade did to tenant codes that more than one tenant held, one text per
// tenant given a new code, that the system administrator has not been shown yet; they
// count as shown once taken.
QStringList TakeUntoldCodeChanges();


} // namespace mdlTenant
