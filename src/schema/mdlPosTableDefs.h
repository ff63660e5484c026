#pragma once
// Layouts of the point-of-sale tables.
#include "core/db/TableDef.h"

namespace mdlPosTableDefs {
// tbl_POSTerminal, tbl_POSTransaction, tbl_POSTransactionLine, tbl_POSPayment,
// tbl_POSTerminalReport and tbl_POSHoldBill, in creation order.
QList<db::TableDef> Tables();
}
