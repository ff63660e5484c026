#pragma once
// Tables of the stock core that came after the base stock tables: batches with their
// balances and movements, product units, adjustment reasons, reservations, landed
// costs, opening stock batches, the later columns they bring to older tables, and the
// indexes the stock movements read by.
#include "core/db/TableDef.h"

namespace mdlStockCoreTables {

QList<db::TableDef> Tables();

// Creates what is missing (tables, columns, indexes); each statement on its own, a
// failure leaves the rest to run. True when every statement succeeded.
bool EnsureStockCoreSchema();

// The default adjustment reasons of one tenant, when it has no reason rows at all
// (a tenant that deleted every reason gets none back). False when a statement failed.
bool SeedDefaultAdjustReasons(int tenantId);
// For every active tenant.
bool SeedDefaultAdjustReasonsAllTenants();

} // namespace mdlStockCoreTables
