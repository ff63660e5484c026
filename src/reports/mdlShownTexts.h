#pragma once
// The texts a report run shows row after row, each made once and shared by the rows that show
// it: a name of the few airlines, suppliers or campaigns a long list repeats, read once by its
// id, and the amounts a list repeats, formatted once.
#include "core/db/Currency.h"
#include <QHash>
#include <QSet>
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
    // "#,##0.00".
    QString Amount(const Currency& amount);
    // The run's copy of an equal text, so rows hold one copy of a type or a status and the
    // text just read is freed at once.
    QString Shared(const QString& text);

private:
    struct Field {
        QString name; // held, so the same buffer is the same name
        QHash<qint64, QString> texts;
    };
    QHash<qint64, QString>& TextsOf(const QString& field);

    std::vector<Field> m_byField; // a report reads a few
    QHash<qint64, QString> m_amounts; // by the amount's raw value
    QSet<QString> m_shared;
};
