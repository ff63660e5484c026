#pragma once
// The near-expiry and expired stock lists of the inventory reports: every stock row that holds
// goods and has an expiry, with its product, branch, batch, days to go, quantity and value,
// first expiry first. The rows are read a window at a time as the list shows them; the count
// and the totals are the server's.
#include "core/db/Currency.h"
#include "core/db/RecordsetRows.h"
#include <QDate>
#include <QStringList>

namespace mdlExpiryStock {

enum class List { NearExpiry, Expired };

struct Row {
    QStringList cells;
    bool expired = false;
};

struct Rows {
    RowsOnDemand<Row> rows;
    Currency quantity; // of every row listed
    Currency value;
};

// The lists' names, in List order.
QStringList ListNames();
// The columns' titles, in the order of a row's cells.
QStringList ColumnTitles();

// Near expiry: rows expiring from `today` to `days` after it; expired: before `today`. Narrowed
// to a product and a category (0: all), as the other inventory reports are. False with `error`
// when the count failed.
bool Load(List list, int days, int productId, int categoryId, Rows* out, QString* error,
          const QDate& today = QDate::currentDate());

} // namespace mdlExpiryStock
