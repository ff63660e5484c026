#pragma once
// Fixed assets with their depreciation postings, recurring journal templates,
// budgets and profit sharing.
#include "core/db/TableDef.h"

namespace mdlAssetTables {
QList<db::TableDef> Tables();
}
