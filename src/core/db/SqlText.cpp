#include "SqlText.h"

namespace db {

bool BindPositional(const QString& sql, const QStringList& literals, QString* out)
{
    QString result;
    result.reserve(sql.size() + 16 * literals.size());
    qsizetype next = 0;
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
            if (next >= literals.size())
                return false;
            result += literals.at(next++);
            continue;
        }
        result += c;
    }
    if (next != literals.size())
        return false;
    *out = result;
    return true;
}

} // namespace db
