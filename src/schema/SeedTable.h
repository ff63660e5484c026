#pragma once
// Catalogues are kept as tables of rows in the code; this inserts the rows whose
// key is not there yet and never changes a row that exists, so edits survive.
#include <QList>
#include <QStringList>
#include <QVariant>

namespace SeedTable {

// `columns` name the values of each row; the first `keyColumns` of them identify a
// row (compared case-insensitively; NULL matches NULL). `fixed` adds constant columns to every insert
// and to the key test (e.g. TenantID). All rows go in one transaction.
// Returns the number of rows inserted, or -1 when a statement failed (nothing kept).
int InsertMissing(const QString& table, const QStringList& columns, int keyColumns,
                  const QList<QVariantList>& rows, const QVariantMap& fixed = {});

} // namespace SeedTable
