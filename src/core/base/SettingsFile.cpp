/*
 * Reads a settings text into lines and edits single values in place. Parse keeps each line in
 * m_lines and, for each setting, an Entry with its line number and the span of its value. Value
 * answers from the entries, while Replace and Set change the line and its entry together, then
 * Save writes what Text joins up. Line numbers and spans must therefore keep matching m_lines
 * after every edit, or the next edit cuts the wrong characters.
 */
#include "SettingsFile.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Where a comment begins in an unquoted value: a ";" at its start or after a blank.
qsizetype CommentStart(const QString& line, qsizetype from)
{
    // In "Key=a;b ; note" the first ";" follows a letter and belongs to the value, the second
    // follows a blank and ends it: "a;b".
    for (qsizetype i = from; i < line.size(); ++i)
        if (line.at(i) == QLatin1Char(';') && (i == from || line.at(i - 1).isSpace()))
            return i;
    return line.size();
}

// What may follow a section's name or a quoted value: blanks, then a comment or nothing.
bool IsBlankOrComment(QStringView rest)
{
    const QStringView trimmed = rest.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'));
}

// Blank lines count as comments too. "#" has this meaning only at the start of a line; after a
// value it is part of the value.
bool IsCommentLine(QStringView line)
{
    return IsBlankOrComment(line) || line.trimmed().startsWith(QLatin1Char('#'));
}

} // namespace

// `error` must not be null. A file that cannot be opened leaves the lines, entries and path held
// so far, as Parse is not reached.
bool SettingsFile::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The settings file %1 could not be read.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const bool parsed = Parse(file.readAll(), QDir::toNativeSeparators(path), error);
    m_path = path;
    return parsed;
}

bool SettingsFile::Parse(const QByteArray& bytes, const QString& name, QString* error)
{
    m_lines.clear();
    m_entries.clear();
    m_byteOrderMark = false;
    // Stateless makes a character cut off at the end of the bytes an error, instead of holding it
    // back for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    // Returns false so that a caller can return it directly; `line` counts from 0, the message
    // from 1.
    const auto refuse = [&](qsizetype line, const QString& why) {
        *error = QStringLiteral("The settings file %1 cannot be read: line %2 %3.").arg(name).arg(line + 1).arg(why);
        return false;
    };
    if (decoder.hasError()) {
        *error = QStringLiteral("The settings file %1 cannot be read: it is not UTF-8 text.").arg(name);
        return false;
    }
    // One "\r\n" anywhere makes it the line end for the whole text when written back.
    m_lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_endsWithLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    m_lines = text.split(QLatin1Char('\n'));
    // The split leaves an empty piece after a final line end: "a\nb\n" gives "a", "b" and "". An
    // empty text gives one empty piece, dropped as well.
    if (m_endsWithLineEnd)
        m_lines.removeLast();
    QString section;
    for (qsizetype n = 0; n < m_lines.size(); ++n) {
        QString& line = m_lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (n == 0 && line.startsWith(QChar(0xFEFF))) {
            line.remove(0, 1);
            m_byteOrderMark = true;
        }
        if (IsCommentLine(line))
            continue;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0 || !IsBlankOrComment(QStringView(line).mid(close + 1)))
                return refuse(n, QStringLiteral("opens a section without closing it with \"]\""));
            section = line.mid(line.indexOf(QLatin1Char('[')) + 1, close - line.indexOf(QLatin1Char('[')) - 1).trimmed();
            continue;
        }
        // The first "=" divides key from value, so "Key=a=b" has the value "a=b".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed().isEmpty())
            return refuse(n, QStringLiteral("is neither a [section], a Key=value setting nor a comment"));
        Entry entry{section, line.left(equals).trimmed(), {}, n, equals + 1, equals + 1};
        // Names are compared with their case. A section opened twice counts as one, so a key
        // repeated across its two places is refused too.
        if (Find(section, entry.key))
            return refuse(n, QStringLiteral("gives %1 a second time").arg(entry.key));
        qsizetype at = equals + 1;
        while (at < line.size() && line.at(at).isSpace())
            ++at;
        entry.valueStart = at;
        if (at < line.size() && line.at(at) == QLatin1Char('"')) {
            qsizetype i = at + 1;
            // A backslash is dropped only before a quote or another backslash; in "C:\Temp" it
            // stays. The value's span takes in both quotes, so Replace removes them with the old
            // value.
            for (; i < line.size() && line.at(i) != QLatin1Char('"'); ++i) {
                if (line.at(i) == QLatin1Char('\\') && i + 1 < line.size()
                    && (line.at(i + 1) == QLatin1Char('"') || line.at(i + 1) == QLatin1Char('\\')))
                    ++i;
                entry.value += line.at(i);
            }
            if (i >= line.size())
                return refuse(n, QStringLiteral("opens a quote without closing it"));
            entry.valueEnd = i + 1;
            if (!IsBlankOrComment(QStringView(line).mid(entry.valueEnd)))
                return refuse(n, QStringLiteral("has text after the closing quote"));
        } else {
            const qsizetype comment = CommentStart(line, at);
            entry.value = line.mid(at, comment - at).trimmed();
            // The end is counted from the trimmed value, leaving the blanks before a comment
            // outside the span. In "Port = 80 ; web" the span is 7 to 9, and replacing it with
            // 8080 gives "Port = 8080 ; web".
            entry.valueEnd = at + entry.value.size();
        }
        m_entries.append(entry);
    }
    return true;
}

// The pointer goes into m_entries and does not outlast an append to it.
const SettingsFile::Entry* SettingsFile::Find(const QString& section, const QString& key) const
{
    for (const Entry& entry : m_entries)
        if (entry.section == section && entry.key == key)
            return &entry;
    return nullptr;
}

std::optional<QString> SettingsFile::Value(const QString& section, const QString& key) const
{
    const Entry* entry = Find(section, key);
    return entry ? std::optional<QString>(entry->value) : std::nullopt;
}

bool SettingsFile::Replace(const QString& section, const QString& key, const QString& value)
{
    const Entry* found = Find(section, key);
    if (!found)
        return false;
    // The pointer is turned into an index because writable access may detach the list and move its
    // entries.
    Entry& entry = m_entries[found - m_entries.constData()];
    QString& line = m_lines[entry.line];
    // A comment written right after a closing quote needs the blank an unquoted value ends at.
    const bool commentTouches = entry.valueEnd < line.size() && !line.at(entry.valueEnd).isSpace();
    // The value goes in without quotes, so one like "a ;b" would be read back as "a". The blank
    // added before a touching comment stays outside the span: `Key="a";note` becomes `Key=b
    // ;note`.
    line.replace(entry.valueStart, entry.valueEnd - entry.valueStart, commentTouches ? value + QLatin1Char(' ') : value);
    entry.value = value;
    entry.valueEnd = entry.valueStart + value.size();
    return Save();
}

bool SettingsFile::Set(const QString& section, const QString& key, const QString& value)
{
    if (Find(section, key))
        return Replace(section, key, value);
    // After the section's last setting, else after its heading; a new section goes last.
    qsizetype at = -1;
    for (qsizetype n = 0; n < m_lines.size() && at < 0; ++n) {
        const QString trimmed = m_lines.at(n).trimmed();
        if (trimmed.startsWith(QLatin1Char('['))
            && trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed() == section)
            at = n;
    }
    // Settings of this section further down move the place on, so the new line follows the last of
    // them.
    for (const Entry& entry : m_entries)
        if (entry.section == section && entry.line > at)
            at = entry.line;
    if (at < 0) {
        if (!m_lines.isEmpty() && !m_lines.constLast().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        at = m_lines.size() - 1;
    }
    const QString line = key + QLatin1Char('=') + value;
    m_lines.insert(at + 1, line);
    // Entries below the new line move down by one: with `at` 4 the new line is 5, and the entry
    // that was on 5 is now on 6.
    for (Entry& entry : m_entries)
        if (entry.line > at)
            ++entry.line;
    // The value begins right after "=": in "Port=80" its span is 5 to 7.
    m_entries.append({section, key, value, at + 1, key.size() + 1, line.size()});
    m_endsWithLineEnd = true;
    return Save();
}

bool SettingsFile::Save() const
{
    // Without a Load there is no path; edits to a text given to Parse stay in memory and count as
    // saved.
    if (m_path.isEmpty())
        return true;
    // QSaveFile replaces the target at commit, so a write that fails midway leaves the old file
    // whole.
    QSaveFile file(m_path);
    return file.open(QIODevice::WriteOnly) && file.write(Text()) >= 0 && file.commit();
}

QByteArray SettingsFile::Text() const
{
    QString text = (m_byteOrderMark ? QString(QChar(0xFEFF)) : QString()) + m_lines.join(m_lineEnd);
    // Without the check on m_lines, an empty file would come back as a lone line end.
    if (m_endsWithLineEnd && !m_lines.isEmpty())
        text += m_lineEnd;
    return text.toUtf8();
}
