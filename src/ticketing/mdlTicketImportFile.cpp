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

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

SplitLine SplitFields(const QString& line)
{
    SplitLine result;
    if (!line.contains(QLatin1Char('"'))) {
        // Most lines quote nothing: each field is cut out whole rather than built a letter at a time.
        for (const QStringView field : QStringView(line).split(QLatin1Char(',')))
            result.fields.append(field.trimmed().toString());
        return result;
    }
    QString plain;     // an unquoted field, or what follows the closing quote
    QString quoted;    // the text between the quotes
    bool isQuoted = false;
    bool inQuotes = false;
    const auto finish = [&] {
        result.fields.append(isQuoted ? quoted + plain.trimmed() : plain.trimmed());
        plain.clear();
        quoted.clear();
        isQuoted = false;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inQuotes) {
            if (c != QLatin1Char('"'))
                quoted += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                quoted += line.at(++i);
            else
                inQuotes = false;
        } else if (c == QLatin1Char(',')) {
            finish();
        } else if (c == QLatin1Char('"') && !isQuoted && plain.trimmed().isEmpty()) {
            isQuoted = inQuotes = true;
            plain.clear();
        } else {
            plain += c;
        }
    }
    finish();
    result.unbalanced = inQuotes;
    return result;
}

std::optional<Currency> ParseCsvAmount(const QString& field, QString* reason)
{
    return TypedAmount::Leading(field, TypedAmount::Separators::Dropped, reason);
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

QDate ParseCsvDate(const QString& field)
{
    // Digits of 0 to 9 only and a four-digit year: Qt's own reading takes signs and short years.
    // Read by hand rather than by a pattern: a file holds two dates a row.
    const QString text = field.trimmed();
    const QStringView view(text);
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
