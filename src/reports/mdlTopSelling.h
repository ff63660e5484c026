#pragma once
// Products sold in a period on the current tenant's posted sales invoices and completed till sales, ranked by a
// chosen measure, with their cost at today's purchase price. Reads only.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlTopSelling {

enum class SortBy { Revenue, Quantity, Margin, MarginPercent };

struct Filter {
    QDate from;
    QDate to;
    SortBy sortBy = SortBy::Revenue;
    int limit = 25; // 0: every product
};

// One per product code, name and category name.
struct Row {
    QString code;
    QString name;
    QString category;
    Currency quantity;
    Currency revenue;
    Currency cost;
    Currency margin;
    Currency marginPercent; // 0 unless the revenue is above 0
};

// Highest first by the measure. False with `error` filled when the query failed.
bool Load(const Filter& filter, QList<Row>* rows, QString* error);

// The cells a list shows: code, name, category, quantity, revenue, cost, margin, margin %.
QStringList Shown(const Row& row);
// The CSV heading and one line per row (the running number left out).
QStringList CsvLines(const QList<Row>& rows);

} // namespace mdlTopSelling
