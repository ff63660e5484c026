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

// The typed box's caption: the points in FIXED mode, the percent off in PERCENT mode.
QString BoxCaption(bool percentMode);

// "= 0.00 off", "= 400.00 off for 400 points", "= 1.60 off (10%) for 16 points": the value and
// the points the redemption takes; text that is no whole number previews nothing.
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
