#pragma once
// Words of stored templates the program once seeded, changed where they still read as seeded.
#include <QString>

namespace mdlStoredWords {

// In every row of `table` that `where` (fixed SQL, no parameters) picks and whose `column`
// contains `before`, `before` becomes `after`. The rows changed; -1 when the statement failed.
int ReplaceStoredWords(const QString& table, const QString& column, const QString& where, const QString& before,
                       const QString& after);

} // namespace mdlStoredWords
