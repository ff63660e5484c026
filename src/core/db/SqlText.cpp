/*
 * Builds pieces of SQL text (numbered parameters, value lists, LIKE patterns, a rounding
 * expression) and checks values for what the database cannot store. Only WithValueRows keeps
 * state, a list of finished statements per thread. The patterns escape with a backslash, which
 * works together with the ESCAPE clause that AnyColumnLike writes.
 */
#include "SqlText.h"
#include "Currency.h"
#include <QStringList>
#include <vector>

namespace db {

// Copies the text in one pass, numbering each ? outside quotes and -- comments: "a = ? AND b =
// '?'" becomes "a = $1 AND b = '?'" with a count of 1.
QString NumberPlaceholders(const QString& sql, int* count)
{
    QString result;
    result.reserve(sql.size() + 16);
    int next = 0;
    QChar quote; // '\'' or '"' while inside one
    bool lineComment = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (lineComment) {
            lineComment = c != QLatin1Char('\n');
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar(); // a doubled quote simply reopens on the next character
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char('-')) {
            lineComment = true;
        } else if (c == QLatin1Char('?')) {
            result += QLatin1Char('$') + QString::number(++next);
            continue;
        }
        result += c;
    }
    *count = next;
    return result;
}

QString ValueMarks(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QString ValueRows(qsizetype rows, qsizetype perRow)
{
    return QStringList(rows, QLatin1Char('(') + ValueMarks(perRow) + QLatin1Char(')')).join(QStringLiteral(", "));
}

// The statement holds %1 where the rows go; 2 rows of 3 give "(?, ?, ?), (?, ?, ?)". A built
// statement is found by the address of its text, not by comparing characters, so equal text in
// another buffer is built anew.
QString WithValueRows(const QString& statement, qsizetype rows, qsizetype perRow)
{
    struct Built {
        QString statement; // keeps the buffer it is recognised by alive and unchanged
        qsizetype rows;
        qsizetype perRow;
        QString sql;
    };
    constexpr size_t kKept = 64;
    thread_local std::vector<Built> built;
    for (const Built& b : built)
        if (b.statement.constData() == statement.constData() && b.statement.size() == statement.size()
            && b.rows == rows && b.perRow == perRow)
            return b.sql;
    // Dropping everything bounds the memory and costs only building again.
    if (built.size() >= kKept)
        built.clear();
    built.push_back({statement, rows, perRow, statement.arg(ValueRows(rows, perRow))});
    return built.back().sql;
}

// Gives the message for the first value refused, or an empty string when none is.
QString RefusedValue(const QVariantList& values)
{
    for (const QVariant& v : values) {
        if (v.metaType() == QMetaType::fromType<Currency>() && !v.value<Currency>().FitsMoney())
            return Currency::OutOfRangeText();
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString& text = *static_cast<const QString*>(v.constData());
        if (text.contains(QChar(0)))
            return QStringLiteral("A text value holds the NUL character, which the database cannot store.");
        if (!text.isValidUtf16())
            return QStringLiteral("A text value holds a lone surrogate, which the database cannot store.");
    }
    return {};
}

// Makes wildcards match themselves: 50%_a becomes 50\%\_a. The backslash is escaped too, or one in
// the text would alter the character after it.
QString LikeLiteral(const QString& text)
{
    QString literal;
    literal.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal;
}

QString ContainsPattern(const QString& text)
{
    return QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%');
}

QString StartsWithPattern(const QString& text)
{
    return LikeLiteral(text) + QLatin1Char('%');
}

// Each column has its own ?, so the pattern is bound once per column.
QString AnyColumnLike(const QStringList& columns)
{
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\'");
    return QLatin1Char('(') + columns.join(like + QStringLiteral(" OR ")) + like + QLatin1Char(')');
}

// Corrects a ROUND that takes halves away from zero: 2.5 rounds to 3, which is odd, so SIGN brings
// it back to 2; 3.5 gives 4 and stays; -2.5 goes from -3 to -2. The value is written in several
// times, so a ? inside it would need binding as often.
QString HalfEvenWhole(const QString& value)
{
    const QString fixed = QStringLiteral("ROUND(%1, 4)").arg(value);
    return QStringLiteral("(CASE WHEN ABS(%1 - ROUND(%1)) = 0.5 AND ROUND(%1) % 2 <> 0 THEN ROUND(%1) - SIGN(%1) "
                          "ELSE ROUND(%1) END)")
        .arg(fixed);
}

} // namespace db
