#pragma once
// The tenant's batches with product, dates, days left, on hand (the batch balances of
// every branch), what the stock rows of the batch hold, cost, status (an active batch
// past its expiry day shows, and filters, as EXPIRED) and supplier; filtered by status,
// expiry window and a search text, batches without expiry first, then by expiry.
#include "inventory/mdlListRows.h"
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace mdlBatchList {

QStringList StatusChoices(); // ALL, ACTIVE, EXPIRED, CONSUMED
QStringList ExpiryChoices(); // ALL, Expired, Expiring 30d, Expiring 90d, Valid

struct Filter {
    QString status = QStringLiteral("ALL");
    QString expiry = QStringLiteral("ALL");
    QString search;
    QDateTime now = QDateTime::currentDateTime();
};

// Expired rows red, those with fewer than 30 days left orange, a Stock Rows cell that differs
// from On Hand dark red; a row's id is the batch's.
std::optional<mdlListRows::Table> ListBatches(const Filter& filter, QString* error);

// How many of the tenant's batches the register and the stock rows hold apart.
std::optional<int> CountDifferences(QString* error);

// The list's statement and its values, as ListBatches runs them (the on-hand quantities apart).
std::pair<QString, QVariantList> Query(const Filter& filter);

} // namespace mdlBatchList
