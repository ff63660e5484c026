#pragma once
// The names a report run shows row after row, each read once and shared by the rows that show
// it: a name of the few airlines, suppliers or campaigns a long list repeats, read once by its id.
#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Recordset;
}

class ShownTexts {
public:
    // The text of `field` for the row's `idField`, read from the first row with that id; a
    // row without an id has its own text.
    QString ById(const db::Recordset& rs, const QString& idField, const QString& field);

private:
    struct Field {
        QString name; // held, so the same buffer is the same name
        QHash<qint64, QString> texts;
    };
    QHash<qint64, QString>& TextsOf(const QString& field);

    std::vector<Field> m_byField; // a report reads a few
};
