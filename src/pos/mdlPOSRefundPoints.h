#pragma once
// What a refund of a till sale does to its customer's points, inside the refund's transaction:
// the share of what the sale earned that the refunds so far have given back is taken back,
// and the same share of what it spent comes back. The last refund of the sale settles
// every point; earlier ones take whole points, rounded down.
#include "core/db/Currency.h"
#include <QString>
#include <optional>

namespace mdlPOSRefundPoints {

// The points a refund of sale `saleID` of `customerID` moves: `takeBack` of what it earned,
// `giveBack` of what it spent. `refundID` is the refund already written among the sale's
// refunds; `refunding` the goods' value of one not written yet (refundID 0), as its question
// names them.
struct Moves {
    int takeBack = 0;
    int giveBack = 0;
};
std::optional<Moves> PlanMoves(int saleID, int customerID, int refundID, const Currency& refunding, QString* error);

// `refundID` (already written, with its total) refunds part of sale `saleID` of `customerID`.
// Nothing to do for a walk-in or a sale that moved no points. False with `error` on a failure.
bool MovePoints(int saleID, int customerID, int refundID, const QString& refundNo, QString* error);

} // namespace mdlPOSRefundPoints
