#pragma once
// Tables of the sales engines: policy switches and override log, automatic charge,
// document discount and item offer rules, and the loyalty programme (configuration, tiers,
// points ledger), with the columns they bring to products and sales invoices.
#include "core/db/TableDef.h"

namespace mdlSalesEngineTables {

QList<db::TableDef> Tables();

// Creates what is missing (tables, columns, indexes); each statement on its own.
// True when every statement succeeded.
bool EnsureSalesEngineSchema();

// The loyalty configuration and the four standard tiers of a tenant that has none
// (each seeded only when the tenant has no row of it at all). Nothing for tenant 0.
bool SeedLoyaltyDefaults(int tenantId);
bool SeedLoyaltyDefaultsAllTenants();

} // namespace mdlSalesEngineTables
