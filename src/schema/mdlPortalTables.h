#pragma once
// Party self-service portal: logins, roles, permissions, requests with their lines
// and notes, and the commissions parties earn.
#include "core/db/TableDef.h"

namespace mdlPortalTables {
QList<db::TableDef> Tables();
}
