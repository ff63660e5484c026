/*
 * Replaces a connection's LIKE: pattern and text are decoded from UTF-8 into case-folded code
 * points, and one matcher compares them. The SQL function keeps the folded pattern with the
 * statement and folds each row's text into a buffer of its thread. Matches runs the same folding
 * and matcher on QStrings.
 */
#include "SqliteCaseFolding.h"
#include <QChar>
#include <sqlite3.h>
#include <string>

namespace SqliteCaseFolding {

namespace {

using Folded = std::u32string;

char32_t FoldChar(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// The UTF-8 text's characters folded one by one (a broken sequence reads as U+FFFD), into
// `out`, which a row's call reuses.
void FoldUtf8(const unsigned char* p, int size, Folded* out)
{
    out->clear();
    const unsigned char* end = p + size;
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) {
            out->push_back(FoldChar(lead));
            continue;
        }
        // `more` is how many bytes follow the lead, -1 for a byte that cannot begin a character.
        // 0xC3 0xA1 (á) gives 1, then 0x03 << 6 | 0x21 = 0xE1.
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        char32_t c = lead & (0x3F >> more);
        bool whole = more > 0;
        for (int i = 0; whole && i < more; ++i) {
            // The byte that breaks a sequence is not consumed, so it is read next as a lead of its
            // own.
            whole = p < end && (*p & 0xC0) == 0x80;
            if (whole)
                c = (c << 6) | (*p++ & 0x3F);
        }
        out->push_back(whole ? FoldChar(c) : U'\uFFFD');
    }
}

Folded Fold(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    Folded folded;
    FoldUtf8(reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), &folded);
    return folded;
}

// Only the last % is remembered: on a mismatch its run grows by one character and the rest is
// tried again. Pattern %ab on aab: b fails against the second a, the run takes the first a, and ab
// then matches.
bool FoldedMatches(const Folded& p, const Folded& t, char32_t escape)
{
    size_t pi = 0, ti = 0;
    size_t starAt = Folded::npos, starText = 0; // the last % and where its run ends now
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == U'%') {
            starAt = ++pi;
            starText = ti;
            continue;
        }
        if (pi < p.size()) {
            const bool escaped = escape != 0 && p[pi] == escape && pi + 1 < p.size();
            const char32_t wanted = escaped ? p[pi + 1] : p[pi];
            if ((!escaped && wanted == U'_') || wanted == t[ti]) {
                pi += escaped ? 2 : 1;
                ++ti;
                continue;
            }
        }
        if (starAt == Folded::npos)
            return false;
        pi = starAt; // the % takes one character more
        ti = ++starText;
    }
    // The text is used up; a % left over matches an empty run, so ab% matches ab.
    while (pi < p.size() && p[pi] == U'%')
        ++pi;
    return pi == p.size();
}

void FoldValue(sqlite3_value* value, Folded* out)
{
    FoldUtf8(sqlite3_value_text(value), sqlite3_value_bytes(value), out);
}

void Like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    char32_t escape = 0;
    if (argc == 3) {
        Folded chars;
        FoldUtf8(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), &chars);
        if (chars.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        // Folded as the pattern is, so a letter used as the escape is still found in it.
        escape = chars.front();
    }
    // like(pattern, text): the pattern comes first. A statement's pattern is folded once, not per row.
    const auto* pattern = static_cast<const Folded*>(sqlite3_get_auxdata(context, 0));
    Folded own;
    if (!pattern) {
        FoldValue(argv[0], &own);
        pattern = &own;
        // SQLite owns this copy and may free it at once, so the current row reads `own`.
        sqlite3_set_auxdata(context, 0, new Folded(own), [](void* kept) { delete static_cast<Folded*>(kept); });
    }
    thread_local Folded text;
    FoldValue(argv[1], &text);
    sqlite3_result_int(context, FoldedMatches(*pattern, text, escape) ? 1 : 0);
}

} // namespace

bool Matches(const QString& pattern, const QString& text, char32_t escape)
{
    return FoldedMatches(Fold(pattern), Fold(text), FoldChar(escape));
}

bool InstallLike(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Both forms registered as "like" replace the LIKE operator itself, and SQLite then no longer
    // turns a prefix pattern into an index range.
    return sqlite3_create_function(db, "like", 2, flags, nullptr, Like, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "like", 3, flags, nullptr, Like, nullptr, nullptr) == SQLITE_OK;
}

} // namespace SqliteCaseFolding
