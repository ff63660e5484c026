#pragma once
// Rows of a result repeat the same texts down a column (reference types, names, narrations):
// a value equal to the column's one before it shares that string instead of allocating another.
#include <QString>
#include <string>
#include <vector>

namespace db {

class RepeatedText {
public:
    explicit RepeatedText(int columns) : m_bytes(static_cast<size_t>(columns)), m_texts(static_cast<size_t>(columns)) {}

    // The UTF-8 text of `column` in the current row.
    QString Text(int column, const char* utf8, int length)
    {
        std::string& last = m_bytes[static_cast<size_t>(column)];
        QString& text = m_texts[static_cast<size_t>(column)];
        if (text.isNull() || last.compare(0, std::string::npos, utf8, static_cast<size_t>(length)) != 0) {
            last.assign(utf8, static_cast<size_t>(length));
            text = QString::fromUtf8(utf8, length);
        }
        return text;
    }

private:
    std::vector<std::string> m_bytes;
    std::vector<QString> m_texts;
};

} // namespace db
