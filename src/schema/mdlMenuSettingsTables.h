#pragma once
// Settings, the menu tree and toolbar with each user's choices, and the notification tables.
#include "core/db/TableDef.h"

namespace mdlMenuSettingsTables {
QList<db::TableDef> Tables();
bool EnsureMenuSettingsTables();
}
