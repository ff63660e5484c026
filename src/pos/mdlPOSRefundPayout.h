#pragma once
// What a refund pays, named in its question and its result: the cash out of the drawer, what
// goes back to a card or another method, and the points back to and taken back from the
// customer, beside the goods' value.
#include "core/db/Currency.h"
#include "pos/mdlPOSRefund.h"
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace mdlPOSRefundPayout {

struct Payout {
    Currency goods;
    QList<QPair<QString, Currency>> tenders; // "CASH" out of the drawer, else the method it goes back to
    int pointsBack = 0;                      // of what the sale spent
    int pointsTaken = 0;                     // of what it earned
};

// The refund of `lines` as CreateRefundTransaction would pay it; nothing with `error` where it
// would refuse.
std::optional<Payout> Plan(int linkedSaleID, const QList<mdlPOSRefund::RefundLine>& lines, bool cashBack,
                           QString* error);
// What refund `refundID` paid, as written.
std::optional<Payout> OfRefund(int refundID, QString* error);

// "Process refund of 8.80?" with a line for each part it pays.
QString Question(const Payout& payout);
// "Refund processed. Transaction #12", "Total refunded: 8.80" and a line for each part it paid.
QString Result(int refundID, const Payout& payout);

} // namespace mdlPOSRefundPayout
