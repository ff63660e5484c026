#pragma once
// Accounting vouchers with their lines, period locks, fiscal years, exchange rates
// and the card and cheque details of travel payment lines.
#include "core/db/TableDef.h"

namespace mdlVoucherTables {
QList<db::TableDef> Tables();
}
