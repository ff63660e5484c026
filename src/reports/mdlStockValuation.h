#pragma once
// The current tenant's active products with their on-hand stock valued at cost: the value the
// stock rows hold, the unit cost their average. Reads only.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlStockValuation {

struct Filter {
    int categoryId = 0; // 0: every category
    int branchId = 0;   // 0: every branch
    bool showZero = false;
};

struct Row {
    int productId = 0;
    QString code;
    QString name;
    QString category; // "(uncategorized)" without one
    Currency quantity;
    Currency value;
    Currency UnitCost() const { return quantity.IsZero() ? Currency() : value.MulDiv(10000, quantity.Raw()); }
    Currency Value() const { return value; }
};

// By product name. False with `error` filled when the query failed.
bool Load(const Filter& filter, QList<Row>* rows, QString* error);

// The tenant's active categories (the valuation filter's choices).
mdlComboData::Source Categories();

// The cells a list shows: code, name, category, quantity, unit cost, value.
QStringList Shown(const Row& row);
QStringList CsvLines(const QList<Row>& rows);

} // namespace mdlStockValuation
