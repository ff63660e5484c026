/*
 * Swaps one piece of text for another inside a column, in a single UPDATE.
 */
#include "mdlStoredWords.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"

namespace mdlStoredWords {

int ReplaceStoredWords(const QString& table, const QString& column, const QString& where, const QString& before,
                       const QString& after)
{
    int changed = 0;
    // Table, column and condition are pasted in as SQL, while the words are bound. The LIKE keeps
    // rows without `before` out of the count.
    const bool ok = gConn.Execute(QStringLiteral("UPDATE %1 SET %2 = REPLACE(%2, ?, ?) WHERE %3 AND %2 LIKE ? ESCAPE '\\'")
                                      .arg(table, column, where),
                                  {before, after, db::ContainsPattern(before)}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlStoredWords
