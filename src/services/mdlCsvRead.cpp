#include "services/mdlCsvRead.h"
#include <QStringDecoder>
#include <algorithm>
#include <string>
#include <string_view>

namespace mdlCsvRead {

namespace {

Result Refuse(const QString& error)
{
    Result result;
    result.error = error;
    return result;
}

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Splits `text` into records, walking it once.
class Splitter {
public:
    Splitter(const QString& text, QChar separator)
        : m_text(text), m_separator(separator), m_plainStops{u'"', separator.unicode(), u'\r', u'\n'}
    {
    }

    Result Run()
    {
        Result result;
        result.records.reserve(m_text.count(QLatin1Char('\n')) + 1);
        while (m_pos < m_text.size()) {
            Record record;
            record.lineNumber = m_line;
            const qsizetype start = m_pos;
            if (!ReadRecord(record.fields))
                return Refuse(QStringLiteral("Line %1: a quoted field is never closed.").arg(record.lineNumber));
            qsizetype end = m_pos;
            while (end > start && IsLineEnd(m_text.at(end - 1)))
                --end;
            record.text = m_text.mid(start, end - start);
            result.records << record;
        }
        result.ok = true;
        return result;
    }

private:
    // Reads fields up to the end of the line (past its line end); false when a quote
    // is still open at the end of the file. Plain runs are copied whole, not a character
    // at a time: imports read files of a hundred thousand lines.
    bool ReadRecord(QStringList& fields)
    {
        QString field;
        bool quoted = false;
        while (m_pos < m_text.size()) {
            if (quoted) {
                const qsizetype stop = FindFrom(m_pos, u"\"\r\n");
                field += QStringView(m_text).sliced(m_pos, stop - m_pos);
                m_pos = stop;
                if (m_pos == m_text.size())
                    break;
                const QChar c = m_text.at(m_pos++);
                if (c == QLatin1Char('"')) {
                    if (Peek() == QLatin1Char('"')) {
                        field += c;
                        ++m_pos;
                    } else {
                        quoted = false;
                    }
                    continue;
                }
                if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && Peek() != QLatin1Char('\n')))
                    ++m_line;
                field += c;
                continue;
            }
            const qsizetype stop = FindFrom(m_pos, m_plainStops);
            field += QStringView(m_text).sliced(m_pos, stop - m_pos);
            m_pos = stop;
            if (m_pos == m_text.size())
                break;
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
                field.clear(); // blanks before an opening quote do not count
                quoted = true;
            } else if (c == QLatin1Char('"')) {
                field += c;
            } else if (c == m_separator) {
                fields << field;
                field.clear();
            } else {
                if (c == QLatin1Char('\r') && Peek() == QLatin1Char('\n'))
                    ++m_pos;
                ++m_line;
                break;
            }
        }
        fields << field;
        return !quoted;
    }

    // The position of the first of `stops` at or after `from`, or the end of the text.
    qsizetype FindFrom(qsizetype from, std::u16string_view stops) const
    {
        const QChar* const text = m_text.constData();
        for (qsizetype i = from; i < m_text.size(); ++i)
            if (stops.find(text[i].unicode()) != std::u16string_view::npos)
                return i;
        return m_text.size();
    }

    QChar Peek() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    const QString& m_text;
    const QChar m_separator;
    const std::u16string m_plainStops; // what ends a run of an unquoted field
    qsizetype m_pos = 0;
    int m_line = 1;
};

// The separator the first line holds most of outside quotes: a comma, a semicolon or a tab; a
// comma when it holds none; nothing when it holds as many of two.
std::optional<QChar> FirstLineSeparator(const QString& text)
{
    const char16_t candidates[] = {u',', u';', u'\t'};
    int counts[] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted)
            continue;
        if (IsLineEnd(c))
            break;
        for (int i = 0; i < 3; ++i)
            counts[i] += c.unicode() == candidates[i];
    }
    const int most = *std::max_element(std::begin(counts), std::end(counts));
    if (most == 0)
        return QChar(u',');
    if (std::count(std::begin(counts), std::end(counts), most) > 1)
        return std::nullopt;
    return QChar(candidates[std::find(std::begin(counts), std::end(counts), most) - std::begin(counts)]);
}

} // namespace

Result Parse(const QByteArray& bytes, Separator separator)
{
    if (bytes.contains('\0'))
        return Refuse(QStringLiteral("The file is not a text file."));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Refuse(QStringLiteral("The file is not UTF-8 text."));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const std::optional<QChar> parting =
        separator == Separator::Comma ? std::optional<QChar>(QChar(u',')) : FirstLineSeparator(text);
    if (!parting)
        return Refuse(QStringLiteral("The file's separator cannot be told: its first line holds as many commas, "
                                     "semicolons or tabs of two kinds."));
    Result result = Splitter(text, *parting).Run();
    result.separator = *parting;
    return result;
}

} // namespace mdlCsvRead
