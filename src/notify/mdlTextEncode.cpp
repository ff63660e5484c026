/*
 * Stateless conversions that share no data. UrlEncode and Base64Encode turn the text into UTF-8
 * bytes first, while JsonEscape works on QChars and leaves that step to its caller.
 * WholeNumberFromText is the one that can fail.
 */
#include "mdlTextEncode.h"
#include <QByteArray>
#include <QRegularExpression>
#include <cmath>

namespace mdlTextEncode {

QString JsonEscape(const QString& text)
{
    QString out;
    // Room for a few escapes without growing; more of them still fit, at the price of a
    // reallocation.
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            // Other control characters are not allowed raw inside a JSON string.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString UrlEncode(const QString& text)
{
    // Qt leaves exactly the RFC 3986 unreserved characters alone and writes upper-case hex.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString Base64Encode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString ToNationalPhone(const QString& phone, const QString& countryCode, const QString& trunkPrefix)
{
    QString digits = phone;
    for (const QChar c : {QChar(' '), QChar('-'), QChar('('), QChar(')')})
        digits.remove(c);
    // Must come before the country code test, which looks at the very first character.
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // With an empty prefix the country code is simply dropped.
    if (!countryCode.isEmpty() && digits.startsWith(countryCode))
        digits.replace(0, countryCode.size(), trunkPrefix);
    return digits;
}

bool WholeNumberFromText(const QString& text, int minimum, int maximum, int* value)
{
    // Matches even without digits, giving an empty text that converts to 0. " -3.7x" yields -3.7
    // and ends as -4.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d*\\.?\\d*)"));
    const QString number = leading.match(text).captured(0).trimmed();
    // The default rounding mode sends halves to the even neighbour.
    const double rounded = std::nearbyint(number.toDouble());
    // Compared as double before the cast, since converting a value beyond the int range is
    // undefined; a refusal leaves *value untouched.
    if (rounded < minimum || rounded > maximum)
        return false;
    *value = static_cast<int>(rounded);
    return true;
}

} // namespace mdlTextEncode
