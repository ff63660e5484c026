#pragma once
// Payments to ticket suppliers with the lines they settle, credit-note usage on
// travel invoices, and the hotel, vehicle-type and service-type masters.
#include "core/db/TableDef.h"

namespace mdlTicketSupplierTables {
QList<db::TableDef> Tables();
}
