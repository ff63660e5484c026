#pragma once
// The months a collection receipt paid, as the family is told them on its receipt and in
// its notice: what the receipt paid of each month's charge and what that month still owed
// once it was taken.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlVCReceiptMonths {

struct PaidMonth {
    QDate month; // its first day
    Currency paid;
    Currency stillOwed;
};

// The receipt's months of the current tenant, the earliest first; nullopt when the read failed.
std::optional<QList<PaidMonth>> ReadPaidMonths(int receiptId);

// "Nov-2026: 1,000.00 paid; Dec-2026: 500.00 paid, 500.00 still owed"; an advance that
// paid no charge is for the month of `receiptDate`.
QString ReceiptText(const QList<PaidMonth>& months, const QDate& receiptDate);
// "Nov-2026, Dec-2026 (500.00 still owed)", the notice's shorter form.
QString NoticeText(const QList<PaidMonth>& months, const QDate& receiptDate);

} // namespace mdlVCReceiptMonths
