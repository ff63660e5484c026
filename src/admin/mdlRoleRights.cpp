#include "mdlRoleRights.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlRoleRights {

QList<ModuleRight> EmptyPermissionGrid()
{
    // Stored in ModuleName exactly as written, spaces and case included.
    static const char* const modules[] = {
        "Dashboard",     "Party",        "Booking",        "Branch",        "User",
        "Role",          "Airline",      "Airport",        "City",          "FlightSchedule",
        "Account Group", "Account Head", "TrialBalance",   "Reports",       "Settings",
        "Notification Settings",         "Action Permission",               "PaymentMethod",
        "Receipt",       "ReceiptList",  "Payment",
    };
    QList<ModuleRight> grid;
    for (const char* module : modules)
        grid.append({QString::fromLatin1(module)});
    return grid;
}

QList<ModuleRight> LoadPermissionGrid(int roleId)
{
    QList<ModuleRight> grid = EmptyPermissionGrid();
    for (const ModuleRight& stored : mdlPermission::StoredModuleRights(roleId)) {
        const QString module = stored.module.trimmed();
        const auto row = std::find_if(grid.begin(), grid.end(), [&module](const ModuleRight& r) {
            return r.module.compare(module, Qt::CaseInsensitive) == 0;
        });
        if (row != grid.end())
            *row = {row->module, stored.view, stored.add, stored.edit, stored.del};
    }
    return grid;
}

bool SaveModulePermissions(int roleId, const QList<ModuleRight>& grid)
{
    if (!mdlPermission::CheckAction(kEditRightsKey))
        return false;
    QString error;
    db::Transaction tx(gConn);
    bool ok = tx.Active()
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_Permission WHERE RoleID = ? AND TenantID = ?"),
                         {roleId, gTenantID}, &error);
    for (qsizetype i = 0; ok && i < grid.size(); ++i) {
        const ModuleRight& r = grid.at(i);
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, "
                                          "CanEdit, CanDelete) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {gTenantID, roleId, r.module, r.view ? 1 : 0, r.add ? 1 : 0, r.edit ? 1 : 0, r.del ? 1 : 0},
                           &error);
    }
    if (!ok || !tx.Commit()) {
        tx.Rollback();
        MsgBox(error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    if (roleId == gRoleID && gLoginScope == QLatin1StringView("TENANT"))
        mdlPermission::LoadRolePermissions(gRoleID);
    MsgBox(QStringLiteral("Permissions saved"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

} // namespace mdlRoleRights
