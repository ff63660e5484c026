#pragma once
// Two reports on the stock of the login branch: the days since each product in stock
// last received stock, and the products at or below their reorder level.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlStockAging {

struct AgingRow {
    int productID = 0;
    QString code, name;
    Currency onHand;
    QDateTime lastIn; // invalid: never received
    int daysOld = 0;  // midnights from the last receipt to today
};

// Active products with stock above 0, oldest first. Any ledger row that added stock
// counts as a receipt. False with `error` filled.
bool GetStockAging(QList<AgingRow>* rows, QString* error);

// "0-30", "31-60", "61-90", "91-180", "180+".
QString Bucket(int daysOld);

struct AlertRow {
    int productID = 0;
    QString code, name;
    Currency reorder, minStock, maxStock, onHand;
    Currency Shortage() const { return reorder - onHand; }
};

// Active products with a reorder level above 0 and stock at or below it, biggest
// shortage first. False with `error` filled.
bool GetReorderAlerts(QList<AlertRow>* rows, QString* error);

} // namespace mdlStockAging
