#pragma once
// Village Care register: areas, streets, families, members with their transfers,
// assets and life events, foreign work and bulk-import records.
#include "core/db/TableDef.h"

namespace mdlVcRegisterTables {
QList<db::TableDef> Tables();
}
