#pragma once
// The months a collection receipt paid, as the family is told them on its receipt and in
// its notice: what the receipt paid of each month's charge, what that month still owed
// once it was taken, and what the family holds of it as an advance.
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

// What a receipt's money did: the months it paid and what of it is still held as the
// family's advance.
struct ReceiptMoney {
    QList<PaidMonth> months;
    Currency advance;
};

// "Nov-2026", as receipts, notices and statements name a charge's month.
QString MonthName(const QDate& month);

// The receipt's months of the current tenant, the earliest first, and its advance held;
// nullopt when the read failed.
std::optional<ReceiptMoney> ReadReceiptMoney(int receiptId);

// "Nov-2026: 1,000.00 paid; Dec-2026: 500.00 paid, 500.00 still owed; 200.00 kept as an
// advance"; a receipt with neither is for the month of `receiptDate`.
QString ReceiptText(const ReceiptMoney& money, const QDate& receiptDate);
// "Nov-2026, Dec-2026 (500.00 still owed)", the notice's shorter form, the month of
// `receiptDate` when no month was paid, and "(200.00 kept as an advance)" after it.
QString NoticeText(const ReceiptMoney& money, const QDate& receiptDate);

} // namespace mdlVCReceiptMonths
