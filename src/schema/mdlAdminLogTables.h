#pragma once
// System audit trail, password-reset codes, data-export log and the per-tenant
// key/value and custom-field definition tables.
#include "core/db/TableDef.h"

namespace mdlAdminLogTables {
QList<db::TableDef> Tables();
}
