#pragma once
// A list as the product views show it: columns, then rows of formatted texts. A row's
// colour applies to its first cell unless it names its cells; its product id lets a
// screen open that product. Rows are made up front or, for the long searched lists,
// made from the kept query result when a view shows them.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace mdlListRows {

enum class Colour { Normal, Red, Orange, Grey, DarkRed, Green, Brown, Blue };

struct Column {
    QString title;
    bool rightAligned = false;
    int twips = 0; // the width; 0 leaves it to the list
};

struct Row {
    QStringList cells;
    Colour colour = Colour::Normal;
    int productId = 0;
    QList<int> colouredCells = {}; // the cells in the colour; empty: the first
    QList<std::pair<int, Colour>> cellColours = {}; // further cells in colours of their own
};

struct Table {
    QList<Column> columns;
    RowsOnDemand<Row> rows;
    // Adds "placeholder" and its hint when no row was added.
    void AddPlaceholder(const QString& placeholder, const QString& hint);
};

// The number formats the views share.
QString Money(const Currency& value);        // "#,##0.00"
QString WholeGrouped(const Currency& value); // "#,##0"
QString Plain(const Currency& value);        // at most four decimals, no trailing zeros
QString UpToTwo(const Currency& value);      // "0.##"
QString GroupedUpToTwo(const Currency& value); // "#,##0.##"
QString Date(const QString& stored, const QString& ifNull);     // "yyyy-mm-dd"
QString DateTime(const QString& stored, const QString& ifNull); // "yyyy-mm-dd hh:nn"
// "#,##0.00" above 0, else "-".
QString PositiveMoneyOrDash(const Currency& value);

} // namespace mdlListRows
