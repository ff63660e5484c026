#pragma once
// The purchase order list of the signed-in tenant (all branches): orders by date range,
// status and supplier, each with the share of its ordered quantity accepted on receipts.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPurchaseOrderList {

// The status filter's entries; the first sets no condition.
inline const QStringList kStatusFilters{QStringLiteral("-- All --"), QStringLiteral("DRAFT"),
                                        QStringLiteral("APPROVED"),  QStringLiteral("PARTIAL"),
                                        QStringLiteral("RECEIVED"),  QStringLiteral("CLOSED"),
                                        QStringLiteral("CANCELLED")};

struct ListFilter {
    QString fromDate; // typed, yyyy-mm-dd or dd/mm/yyyy; empty: open
    QString toDate;   // the day itself included
    QString status;   // empty or the first entry: any
    int supplierID = 0;
};

struct OrderRow {
    int purchaseOrderID = 0;
    QString poNo;
    QDate poDate;
    QDate requiredDate;
    QString supplierName;
    Currency subTotal;
    Currency tax;
    Currency total;
    double receivedPercent = 0; // accepted on receipts not cancelled, of what is ordered
    QString status;             // DRAFT when empty
    QString paymentTerms;
};

// Newest first, in one query. False with `message` ("Load error: ...") for a date that
// is no date or a failed read.
bool LoadPOList(const ListFilter& filter, QList<OrderRow>* rows, QString* message);

} // namespace mdlPurchaseOrderList
