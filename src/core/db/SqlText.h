#pragma once
// Small text operations on SQL statements.
#include <QString>
#include <QStringList>

namespace db {

// Replaces each `?` outside literals, quoted names and comments by the next of
// `literals`; false when the counts differ.
bool BindPositional(const QString& sql, const QStringList& literals, QString* out);

} // namespace db
