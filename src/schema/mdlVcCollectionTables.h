#pragma once
// Village Care money: collection settings, monthly charges and the receipts applied
// to them, donation campaigns with pledges and donations, relief campaigns and
// their distributions.
#include "core/db/TableDef.h"

namespace mdlVcCollectionTables {
QList<db::TableDef> Tables();
// The dashboards' indexes on a database made before them; run once per version.
void EnsureDashboardIndexes();
}
