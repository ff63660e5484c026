#include "SqliteCaseFolding.h"
#include <QList>
#include <QString>
#include <sqlite3.h>

namespace SqliteCaseFolding {

namespace {

using Folded = QList<uint>;

QString TextOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

Folded Fold(const QString& text)
{
    return text.toCaseFolded().toUcs4();
}

bool FoldedMatches(const Folded& p, const Folded& t, char32_t escape)
{
    qsizetype pi = 0, ti = 0;
    qsizetype starAt = -1, starText = 0; // the last % and where its run ends now
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '%') {
            starAt = ++pi;
            starText = ti;
            continue;
        }
        if (pi < p.size()) {
            const bool escaped = escape != 0 && p[pi] == escape && pi + 1 < p.size();
            const uint wanted = escaped ? p[pi + 1] : p[pi];
            if ((!escaped && wanted == '_') || wanted == t[ti]) {
                pi += escaped ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (starAt < 0)
            return false;
        pi = starAt; // the % takes one character more
        ti = ++starText;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

void Like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    char32_t escape = 0;
    if (argc == 3) {
        const QList<uint> chars = TextOf(argv[2]).toUcs4();
        if (chars.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        escape = chars.first();
    }
    // like(pattern, text): the pattern comes first. A statement's pattern is folded once, not per row.
    const auto* pattern = static_cast<const Folded*>(sqlite3_get_auxdata(context, 0));
    Folded own;
    if (!pattern) {
        own = Fold(TextOf(argv[0]));
        pattern = &own;
        sqlite3_set_auxdata(context, 0, new Folded(own), [](void* kept) { delete static_cast<Folded*>(kept); });
    }
    sqlite3_result_int(context, FoldedMatches(*pattern, Fold(TextOf(argv[1])), escape) ? 1 : 0);
}

} // namespace

bool Matches(const QString& pattern, const QString& text, char32_t escape)
{
    return FoldedMatches(Fold(pattern), Fold(text), escape);
}

bool InstallLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function(db, "like", 2, flags, nullptr, Like, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "like", 3, flags, nullptr, Like, nullptr, nullptr) == SQLITE_OK;
}

} // namespace SqliteCaseFolding
