#pragma once
// The rows of a table that the start's completion of older workstations' rows has not gone over
// yet: those above the highest key it went over at its last clean run, read by the key's own
// index. While the table's triggers stand, a row is completed as it is written, so a routine
// start looks only at the rows written since; a start that had to make a trigger again looks at
// every row once.
#include <QString>

namespace mdlRowsSince {

class Rows {
public:
    // `everyRow`: the table went without its triggers until now.
    Rows(const QString& table, const QString& key, bool everyRow);

    // A row the completion has not gone over.
    bool Any() const { return m_to > m_from; }
    // Those rows, as a condition over the table's own columns (of `alias` when given).
    QString Condition(const QString& alias = {}) const;
    // Records them as gone over. False when the mark could not be written.
    bool Keep() const;

private:
    QString m_key;
    QString m_markKey;
    qint64 m_from = 0;
    qint64 m_to = 0;
};

} // namespace mdlRowsSince
