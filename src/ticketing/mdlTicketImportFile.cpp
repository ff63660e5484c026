#include "mdlTicketImportFile.h"
#include "core/db/TypedAmount.h"
#include <QStringDecoder>

namespace mdlTicketImportFile {

QString DecodeText(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body.data(), body.size());
}

QList<QStringView> SplitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

SplitLine SplitFields(QStringView line)
{
    // Fields are seen in the line rather than copied: only a quoted one is built anew.
    SplitLine result;
    qsizetype start = 0;
    while (true) {
        qsizetype at = start;
        while (at < line.size() && line.at(at).isSpace())
            ++at;
        qsizetype end = at;
        if (at < line.size() && line.at(at) == QLatin1Char('"')) {
            QString text;
            for (end = at + 1;;) {
                const qsizetype quote = line.indexOf(QLatin1Char('"'), end);
                if (quote < 0) {
                    text += line.sliced(end);
                    end = line.size();
                    result.unbalanced = true;
                    break;
                }
                text += line.sliced(end, quote - end);
                end = quote + 1;
                if (end == line.size() || line.at(end) != QLatin1Char('"'))
                    break;
                text += QLatin1Char('"'); // a doubled quote is one
                ++end;
            }
            // What follows the closing quote up to the comma goes on the field, trimmed.
            const qsizetype comma = line.indexOf(QLatin1Char(','), end);
            text += line.sliced(end, (comma < 0 ? line.size() : comma) - end).trimmed();
            result.unquoted.append(text);
            result.fields.append(result.unquoted.last());
            end = comma < 0 ? line.size() : comma;
        } else {
            end = line.indexOf(QLatin1Char(','), at);
            if (end < 0)
                end = line.size();
            result.fields.append(line.sliced(at, end - at).trimmed());
        }
        if (end >= line.size())
            return result;
        start = end + 1;
    }
}

std::optional<Currency> ParseCsvAmount(QStringView field, QString* reason)
{
    // Read where it lies: the text only lends its letters for the call.
    return TypedAmount::Leading(QString::fromRawData(field.data(), field.size()), TypedAmount::Separators::Dropped, reason);
}

namespace {

// The number the digits 0 to 9 of `text` (`least` to `most` of them) write; -1 for anything else.
int Digits(QStringView text, qsizetype least, qsizetype most)
{
    if (text.size() < least || text.size() > most)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QDate ParseCsvDate(QStringView field)
{
    // Digits of 0 to 9 only and a four-digit year: Qt's own reading takes signs and short years.
    // Read by hand rather than by a pattern: a file holds two dates a row.
    const QStringView view = field.trimmed();
    int year = -1;
    int month = -1;
    int day = -1;
    if (const qsizetype slash = view.indexOf(u'/'); slash >= 0) {
        const qsizetype second = view.indexOf(u'/', slash + 1);
        if (second >= 0) {
            day = Digits(view.first(slash), 1, 2);
            month = Digits(view.sliced(slash + 1, second - slash - 1), 1, 2);
            year = Digits(view.sliced(second + 1), 4, 4);
        }
    } else if (view.size() == 10 && view.at(4) == u'-' && view.at(7) == u'-') {
        year = Digits(view.first(4), 4, 4);
        month = Digits(view.sliced(5, 2), 2, 2);
        day = Digits(view.sliced(8, 2), 2, 2);
    }
    if (year < 0 || month < 0 || day < 0)
        return {};
    const QDate date(year, month, day);
    return date.isValid() && date.year() >= kFirstYear ? date : QDate();
}

QStringList TemplateLines()
{
    return {kHeader,
            QStringLiteral("ORBITAL TRADERS,1761000000001,XX,BLUESKY CONSOLIDATORS,,PERERA/ANIL MR,CMB-DXB-CMB,15/05/2026,"
                           "20/05/2026,Y,KQX123,50000,5000,1500,500,0,0"),
            QStringLiteral("ORBITAL TRADERS,1761000000002,XX,BLUESKY CONSOLIDATORS,,PERERA/NILA MRS,CMB-DXB-CMB,15/05/2026,"
                           "20/05/2026,Y,KQX123,50000,5000,1500,500,0,0"),
            QStringLiteral("HARBOUR LINE EXPORTS,1761000000003,YY,FARWIND TRAVEL SUPPLY,AGENT1,SILVA/ROHAN MR,CMB-DOH-LHR,"
                           "18/05/2026,22/05/2026,J,PLM456,150000,12000,5000,2000,3000,0")};
}

} // namespace mdlTicketImportFile
