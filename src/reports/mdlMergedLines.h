#pragma once
// Report lines that gather amounts by a key: the first amount of a key makes its line, the
// later ones add to it, and the lines keep the order their keys first came in. Found by a
// hash of the key, so the work grows with the lines, not with their square.
#include "core/db/Currency.h"
#include <QHash>
#include <QList>

namespace mdlMergedLines {

template <typename Line, typename Key>
class MergedLines {
public:
    void Add(const Key& key, const QString& label, const Currency& amount)
    {
        const auto found = m_at.constFind(key);
        if (found != m_at.constEnd()) {
            m_lines[*found].amount += amount;
            return;
        }
        m_at.insert(key, m_lines.size());
        m_lines.append({label, amount});
    }
    const QList<Line>& Lines() const { return m_lines; }

private:
    QList<Line> m_lines;
    QHash<Key, qsizetype> m_at;
};

} // namespace mdlMergedLines
