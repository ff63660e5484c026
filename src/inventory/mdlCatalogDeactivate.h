#pragma once
// Marks one of the tenant's catalogue rows inactive (a category, sub-category, unit or
// barcode): the delete right, the update by id and tenant and the audit row, in one
// transaction. Nothing is ever deleted.
#include <QString>

namespace mdlCatalogDeactivate {

// False with `message` set: the refusal of the missing right, a row that is gone, or
// "Deactivate error: " and the error.
bool Deactivate(const QString& table, const QString& idColumn, int id, const QString& deleteKey,
                const QString& description, QString* message);

} // namespace mdlCatalogDeactivate
