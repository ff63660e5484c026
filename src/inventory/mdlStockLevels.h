#pragma once
// The stock levels list: the tenant's active products with their stock totals (one
// branch or all), the reservations of the branch looked at, the reorder mark and the
// value; and the checks a branch-to-branch transfer makes before it moves anything.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QString>

namespace mdlStockLevels {

struct Filter {
    int branchID = 0; // 0: every branch; reservations then of the login branch
    QString search;   // part of the code or the name
    bool belowReorderOnly = false;
};

struct Row {
    int productID = 0;
    QString code, name, category, unit;
    QString onHandText; // with the unit and the largest pack
    Currency onHand, reserved, available, reorderLevel, cost, value;
    bool belowReorder = false; // reorder level at or above the available shown
};

// What the screen shows of every row besides the rows.
struct Totals {
    Currency value;       // the stock value
    int belowReorder = 0; // rows marked belowReorder
};

// In name order (case-blind, then product id). The whole list is counted and totalled first,
// then read a window at a time as the rows are read; a search's rows come in one statement,
// counted and totalled from its rows. False with `error` filled when the first statement failed.
bool LoadStockLevels(const Filter& filter, RowsOnDemand<Row>* rows, QString* error, Totals* totals = nullptr);

// The destination of a transfer out of the login branch: its name when it is another
// active branch of the tenant; otherwise false with the refusal ("Source and destination
// branches are the same", "Invalid branch ID").
bool CheckDestination(int destinationBranchID, QString* branchName, QString* refusal);

// A quantity the login branch can send: false with "Cannot transfer more than available
// stock (n)" when it holds less.
bool CheckTransferQuantity(Currency quantity, Currency available, QString* refusal);

} // namespace mdlStockLevels
