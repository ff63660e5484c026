#pragma once
// SQLite's own LIKE folds only the ASCII letters, so "chá" would not find "Chá Verde Ção".
// The connection's LIKE (and its ESCAPE form) folds by Unicode, as PostgreSQL does.
#include <QString>

struct sqlite3;

namespace SqliteCaseFolding {

// False when SQLite refused the function.
bool InstallLike(sqlite3* db);

// `text` matches `pattern` (% any run, _ one character, `escape` taking the next one as
// it stands; 0 for none), letters compared by their Unicode case folding.
bool Matches(const QString& pattern, const QString& text, char32_t escape);

} // namespace SqliteCaseFolding
