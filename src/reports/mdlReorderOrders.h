#pragma once
// The current tenant's open reorder suggestions, their regeneration, their CSV, and the
// draft purchase orders made from chosen suggestions: one per supplier, the supplier being
// the active one whose goods receipt of the product is the latest, else the product's own.
#include "core/base/RowsOnDemand.h"
#include "core/base/WorkProgress.h"
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mdlReorderOrders {

struct Suggestion {
    int suggestionId = 0;
    int productId = 0;
    int supplierId = 0; // 0: no active supplier of the product
    QString branch;
    QString code;
    QString name;
    Currency currentStock;
    Currency reorderLevel;
    Currency suggestedQty;
    Currency lastCost;
    QDateTime generated; // invalid when the row has none
    double taxRate = 0;  // the product's, as the order screen takes it
};

// Most depleted first (stock over reorder level; rows without a level before all
// others), then by branch and product name, read a window at a time as they are shown.
// False with `error` filled on a failed query.
bool Load(RowsOnDemand<Suggestion>* rows, QString* error);

// Branch, code, name, current stock, reorder level, suggested quantity, last cost, generated.
QStringList Shown(const Suggestion& row);
// "0 suggestions", "1 suggestion", "12 suggestions".
QString CountText(int count);
QStringList CsvLines(const RowsOnDemand<Suggestion>& rows);

// Replaces the open suggestions from current stock; needs REORDER_REPORT. The number of open
// suggestions, or -1 with `message` filled (the refusal, "Error generating suggestions.", or
// that the run was stopped when `progress` answered false and the suggestions stand as they were).
int Generate(QString* message, const WorkProgress& progress = {});

struct OrdersOutcome {
    int created = 0;      // orders committed
    QStringList messages; // refusals and failures, in order, for the screen to show
    bool asked = false;   // the question was put (and answered Yes when anything was written)
};

// Turns the chosen suggestions (top to bottom) into DRAFT orders, one per supplier in the
// order of each supplier's first row. A suggestion without a supplier takes the tenant's
// lowest-numbered active supplier; rows still without one are left out. `confirm`
// (orders, chosen rows) must answer true before anything is written. Needs PURCHASEORDER_ADD.
OrdersOutcome CreateDraftOrders(const QList<Suggestion>& chosen,
                                const std::function<bool(int orders, int rows)>& confirm);

// One supplier's order in one transaction: a PURCHASEORDER number, the header with its
// totals, one line per suggestion (quantities as suggested, fractions kept), priced at the
// suggestion's cost and taxed at the product's rate as the order screen prices a line, and those
// suggestions PROCESSED with the order's id. The new order's id, or 0 with `error` filled.
int CreateDraftOrder(int supplierId, const QList<Suggestion>& rows, QString* error);

} // namespace mdlReorderOrders
