#pragma once
// What the redemption dialog shows and hands back, worked out as the loyalty engine redeems:
// the balance and cap lines, the live preview and the check of a typed number of points.
#include "core/db/Currency.h"
#include <QString>

namespace mdlLoyaltyRedeem {

struct Lines {
    QString balance;  // "Customer: ...   |   Available: ... pts   |   Max redeemable: ... pts"
    QString subtotal; // "Invoice subtotal: ...   |   Max redeem cap: ...% = ..."
};
Lines ReadLines(int customerId, const Currency& subtotal);

// "= 0.00 off", "= 125.00 off (25%)"; text that is no whole number previews nothing.
QString PreviewText(int customerId, const Currency& subtotal, const QString& pointsText, bool percentMode);

struct Choice {
    bool ok = false;
    QString message; // the refusal when not ok
    int points = 0;
    QString mode;
    Currency value;
};
// The redemption the engine would make of the typed points; refused as the engine would.
Choice Check(int customerId, const Currency& subtotal, const QString& pointsText, bool percentMode);

} // namespace mdlLoyaltyRedeem
