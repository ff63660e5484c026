#pragma once
// Tables of the cashier shifts and the drawer's cash movements, the POS configuration of a
// tenant, and the columns and indexes they bring to the POS sale tables.
#include "core/db/TableDef.h"

namespace mdlPosShiftTables {

QList<db::TableDef> Tables();

// Creates what is missing (tables, columns, indexes); each statement on its own.
// True when every statement succeeded.
bool EnsurePOSShiftSchema();

// The tenant's configuration row when it has none. Nothing for tenant 0.
bool SeedPOSConfig(int tenantId);
bool SeedPOSConfigAllTenants();

} // namespace mdlPosShiftTables
