#pragma once
// Village Care monitoring and messaging: alert rules and the alerts they raise,
// the notification log, users' notification preferences and broadcasts.
#include "core/db/TableDef.h"

namespace mdlVcAlertTables {
QList<db::TableDef> Tables();
}
