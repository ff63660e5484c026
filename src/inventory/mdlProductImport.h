#pragma once
// The product import from a CSV file: Code,Name,Category,UOM,PurchasePrice,SalesPrice,
// ReorderLevel, one product a line, parted by commas, semicolons or tabs. A file goes in whole
// or not at all.
#include <QString>
#include <functional>

namespace mdlProductImport {

// Told the records handled so far and their number, now and then.
using ImportProgress = std::function<void(int done, int total)>;

// Inserts one product of the current tenant per usable line, under PRODUCT_ADD, and
// returns how many were inserted. The file's separator is its first line's (comma, semicolon
// or tab); a file parted otherwise writes its decimals with a comma or a point throughout.
// A first line whose first field is "Code" is the header. Each row is held to the product
// screen's rules: a code and a name, fields that fit, numbers at or above zero, a whole
// reorder level. A code the tenant has takes the file's prices (a new selling price needs the
// manager's right and goes to the price history) or is kept as it is; a code an earlier line
// had is refused. `log` gets the counts and every row changed, kept or refused with its
// reason, or the failure; a file that cannot be read or stored imports nothing.
int ImportProductsFromCsv(const QString& path, QString& log, const ImportProgress& progress = {});

} // namespace mdlProductImport
