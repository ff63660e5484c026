#pragma once
// Currencies, chart of accounts, parties, the general ledger, payment methods and travel masters.
#include "core/db/TableDef.h"

namespace mdlAccountsTravelTables {
QList<db::TableDef> Tables();
bool EnsureAccountsTravelTables();
}
