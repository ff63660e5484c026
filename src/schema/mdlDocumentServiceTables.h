#pragma once
// Receipts, payments and cheques, and the shared-service tables: number series, audit log,
// attachments, print templates and settings, custom fields, alerts and tenant files.
#include "core/db/TableDef.h"

namespace mdlDocumentServiceTables {
QList<db::TableDef> Tables();
bool EnsureDocumentServiceTables();
}
