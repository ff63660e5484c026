#pragma once
// The column names of one statement's results, made anew only when the engine reports other
// names than last time (a table changed under the statement). Its results thus share one list,
// which the recordset recognises to reuse the look-up it made for the first of them.
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace db {

class ColumnNames {
public:
    // `nameOf(c)` is column c's name as the engine gives it (UTF-8); `fieldOf` makes the field name of it.
    template <typename NameOf, typename FieldOf>
    const QStringList& Get(int count, NameOf nameOf, FieldOf fieldOf)
    {
        bool same = m_known && m_raw.size() == static_cast<size_t>(count);
        for (int c = 0; same && c < count; ++c)
            same = m_raw[static_cast<size_t>(c)] == nameOf(c);
        if (!same) {
            m_raw.clear();
            m_names.clear();
            for (int c = 0; c < count; ++c) {
                m_raw.emplace_back(nameOf(c));
                m_names << fieldOf(m_raw.back());
            }
            m_known = true;
        }
        return m_names;
    }

private:
    std::vector<QByteArray> m_raw;
    QStringList m_names;
    bool m_known = false;
};

} // namespace db
