#pragma once
// Catalogues of the inventory, sales, purchase and point-of-sale areas: the driver
// that seeds them all, the modules and action keys those areas test, and the few
// look-ups the other inventory seeding modules share.
// Every step inserts only the rows whose key is missing and never changes a row; it
// returns false when a statement failed (the connection counts the error).
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace mdlSeedInventory {

// Runs every inventory-area seeding step in order; stops at the first step that
// fails and shows "SeedV523Defaults Error: " with the error.
bool SeedV523Defaults();

bool SeedV523Modules();
bool SeedV523ActionKeys();

// The per-tenant rows (account groups and heads, notification templates, number
// series) for one tenant, e.g. right after the tenant was created.
bool SeedInventoryTenant(int tenantID);

// Shared by the inventory seeding modules.

// One menu entry under an inventory-area root.
struct MenuRow {
    const char* key;
    const char* caption;
    const char* formName;
    const char* actionKey;
    int order;
};

// First column of the first row as a whole number; 0 for no row or NULL, nothing
// when the statement failed.
std::optional<int> FirstInt(const QString& sql, const QVariantList& params = {});
// The module's id, 0 when it does not exist; nothing when the look-up failed.
std::optional<int> ModuleID(const QString& moduleKey);

// Module ids by key, each looked up once; 0 for a module that does not exist, and
// also for one whose look-up failed (then Ok() turns false).
class ModuleIds {
public:
    int Get(const QString& moduleKey);
    bool Ok() const { return m_ok; }

private:
    QHash<QString, int> m_ids;
    bool m_ok = true;
};

// Runs `seed` for every active tenant; a tenant that fails does not stop the next.
// False when the tenant list could not be read or any tenant failed.
bool ForEachActiveTenant(const std::function<bool(int tenantID)>& seed);

} // namespace mdlSeedInventory
