#pragma once
// Tenants, branches, roles, users and their rights, and the module and action-key registries.
#include "core/db/TableDef.h"

namespace mdlSecurityTables {
QList<db::TableDef> Tables();
bool EnsureSecurityTables();
}
