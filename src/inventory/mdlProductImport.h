#pragma once
// The product import from a CSV file: Code,Name,Category,UOM,PurchasePrice,SalesPrice,
// ReorderLevel, one product a line. A file goes in whole or not at all.
#include <QString>
#include <functional>

namespace mdlProductImport {

// Told the records handled so far and their number, now and then.
using ImportProgress = std::function<void(int done, int total)>;

// Inserts one product of the current tenant per usable line, under PRODUCT_ADD, and
// returns how many were inserted. A first line whose first field is "Code" is the
// header. Lines without a name or a code, or with fields that do not fit, are skipped
// and listed; a code the tenant already has (or an earlier line had) is skipped. A file
// that cannot be read or stored imports nothing. `log` gets the summary or the failure.
int ImportProductsFromCsv(const QString& path, QString& log, const ImportProgress& progress = {});

} // namespace mdlProductImport
