#pragma once
// Travel invoices: header, ticket/hotel/car/service lines, settlement lines,
// airline debit and credit memos, and the tax breakdown of ticket lines.
#include "core/db/TableDef.h"

namespace mdlTravelInvoiceTables {
QList<db::TableDef> Tables();
}
