#pragma once
// Tables of the sales rules: the tenant's sales policy, salesman commission rules, the simple
// per-salesman commission table and item charge rules, with the per-line salesman of sales invoice lines,
// the loyalty discount of a sales document and the goodwill and stock flags of credit notes, whose lines
// keep the invoice line they credit.
#include "core/db/TableDef.h"

namespace mdlSalesRulesTables {

QList<db::TableDef> Tables();

// Creates what is missing (tables, columns, indexes); each statement on its own.
bool EnsureSalesRulesSchema();

// The default policy row of a tenant that has none. Nothing for tenant 0.
bool SeedSalesPolicy(int tenantId);
bool SeedSalesPolicyAllTenants();

// The tenant's default commission row (no salesman, 0 %) while it has no default row,
// active or not. Nothing for tenant 0.
bool SeedCommissionConfig(int tenantId);
bool SeedCommissionConfigAllTenants();

} // namespace mdlSalesRulesTables
