#pragma once
// A settings file of sections and key=value lines, read exactly as written: a value is the
// text after "=" up to a comment (";" after a blank) with the blanks around it dropped, or
// the text between double quotes (\" and \\ inside them stand for " and \). Lines that begin
// with ";" or "#" are comments. Lines that are none of these, or a key given twice in a
// section, refuse the whole file, naming the line.
// A value replaced changes that line alone: comments, order and line ends stay as they were.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class SettingsFile {
public:
    // Reads `path` anew; false with `error` naming the file and the line that was refused.
    bool Load(const QString& path, QString* error);
    // Parses `text` as a file named `name` would be read.
    bool Parse(const QByteArray& text, const QString& name, QString* error);

    // The value of `key` in `section` as written; nothing when the key is not there.
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // Writes `value` (which needs no quotes) where the key's value was written; false when the
    // key is not there or the file cannot be written.
    bool Replace(const QString& section, const QString& key, const QString& value);
    // As Replace; a key not there yet is added at the end of its section (the section at the
    // end of the file when there is none).
    bool Set(const QString& section, const QString& key, const QString& value);

    QByteArray Text() const;

private:
    struct Entry {
        QString section;
        QString key;
        QString value;
        qsizetype line = 0;
        qsizetype valueStart = 0; // where the value's text (quotes included) lies in the line
        qsizetype valueEnd = 0;
    };
    const Entry* Find(const QString& section, const QString& key) const;
    bool Save() const;

    QString m_path;
    QStringList m_lines;
    QList<Entry> m_entries;
    QString m_lineEnd = QStringLiteral("\n");
    bool m_endsWithLineEnd = true;
    bool m_byteOrderMark = false;
};
