#pragma once
// The tenant's warehouses: storage places of a branch, listed in every branch, never
// deleted, only marked inactive. Writes need WAREHOUSE_MANAGE and touch only the
// tenant's rows.
#include "core/mdlComboData.h"
#include "inventory/mdlListRows.h"
#include <QStringList>
#include <optional>

namespace mdlWarehouse {

// What saving and marking inactive need; a role without it only looks at the warehouses.
inline const QString kManageRight = QStringLiteral("WAREHOUSE_MANAGE");
bool MayManage();

// The types offered, the first the default.
QStringList Types();

// The tenant's active branches (NULL counts active) and active warehouses, by name.
mdlComboData::Source BranchChoices();
mdlComboData::Source WarehouseChoices();

struct Warehouse {
    int warehouseID = 0; // 0: a new one
    int branchID = 0;
    QString branchName;
    QString code, name, address;
    QString type = QStringLiteral("PRIMARY");
    bool active = true;
};

// Every warehouse of the tenant whose name or code contains the trimmed search text, by
// branch and name; a row's id is the warehouse's. Inactive rows are grey.
std::optional<mdlListRows::Table> ListWarehouses(const QString& search, QString* error);

// The stored record with its branch's name; nothing when the tenant has no such row.
std::optional<Warehouse> LoadWarehouse(int warehouseID, QString* error);

// Inserts or updates. False with `message`: "No permission", "Name is required.",
// "Select a branch.", or "Save error: " and the reason. A new id goes into `warehouse`.
bool SaveWarehouse(Warehouse* warehouse, QString* message);

// Marks the warehouse inactive. False with `message` as above.
bool DeactivateWarehouse(int warehouseID, QString* message);

} // namespace mdlWarehouse
