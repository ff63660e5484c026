#pragma once
// Tables of the sales rules: the tenant's sales policy, salesman commission rules and item
// charge rules, with the per-line salesman of sales invoice lines.
#include "core/db/TableDef.h"

namespace mdlSalesRulesTables {

QList<db::TableDef> Tables();

// Creates what is missing (tables, columns, indexes); each statement on its own.
bool EnsureSalesRulesSchema();

// The default policy row of a tenant that has none. Nothing for tenant 0.
bool SeedSalesPolicy(int tenantId);
bool SeedSalesPolicyAllTenants();

} // namespace mdlSalesRulesTables
