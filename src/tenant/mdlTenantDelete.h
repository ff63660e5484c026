#pragma once
// Removing a tenant and all its data for good (system administrator only), the
// figures shown before it is done, and removing one party login.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace mdlTenantDelete {

// Who the tenant is, as the confirmation shows it; empty texts are "not set".
struct TenantInfo {
    QString code;
    QString name;
    QString ownerName;
    QString email;
    QString phone;
    bool active = true; // an empty flag counts as active
};
// Nothing outside the SUPER scope, as for a tenant that is not there.
std::optional<TenantInfo> LoadTenantInfo(int tenantId);

// "Users", "Branches", ... with the tenant's row count of each table (0 when unreadable);
// no lines outside the SUPER scope.
struct ImpactLine {
    QString label;
    int count = 0;
};
QList<ImpactLine> ImpactPreview(int tenantId);

// Called after each step with the share done, from 0 to 100.
using Progress = std::function<void(int percent)>;

// Deletes the tenant's rows table by table, children before parents and the tenant
// row last, in one transaction: all of it or nothing. Tables an installation may lack
// are passed over. Writes the start and the end (or the failure) to the system audit
// log. False with `error` filled; `rowsDeleted` holds the rows removed.
bool DeleteTenantPermanently(int tenantId, QString* error, int* rowsDeleted, const Progress& progress = {});

// Deletes one party login (the party, its account and its documents stay) and writes
// an audit row; needs PARTYUSER_MANAGE ("Access Denied"). False with `error` filled.
bool DeletePartyLogin(int partyUserId, QString* error);

} // namespace mdlTenantDelete
