/*
 * Works out how many loyalty points a refund takes back of what the sale earned and gives back of
 * what it spent, and writes them as adjustments. PlanMoves only reads, so it serves both a preview
 * and the real refund; MovePoints calls it and passes each result to Write. The count is
 * cumulative: the share due for all refunds so far, less what earlier ones already moved.
 */
#include "pos/mdlPOSRefundPoints.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlLoyalty.h"

// A refund, under its own right, moves the points of the sale it refunds.
class mdlLoyalty::RefundPoints {
public:
    static PointsWriter Writer() { return {}; }
};

namespace mdlPOSRefundPoints {

namespace {

// OfRefund spells 'POS_REFUND' out in its SQL, so a change here must be made there too.
const QString kSaleRef = QStringLiteral("POS_SALE");
const QString kRefundRef = QStringLiteral("POS_REFUND");

// The part of `points` that `share` of `whole` stands for, in whole points.
int ShareOf(int points, const Currency& share, const Currency& whole)
{
    // A refund that completes the sale gets all the points, leaving no rounding remainder; a whole
    // of zero or less also ends here, before the division.
    if (whole <= Currency() || share >= whole)
        return points;
    // Multiplied first, in 64 bits, then cut down to whole points: 25 points for 3.50 of 10.00 is
    // 8.75, giving 8.
    return static_cast<int>(static_cast<qint64>(points) * share.Raw() / whole.Raw());
}

// Points are signed, below 0 to take and above 0 to give; 0 succeeds without an entry.
bool Write(int customerID, int points, int refundID, const QString& refundNo, const QString& notes, QString* error)
{
    if (points == 0)
        return true;
    mdlLoyalty::PointsEntry entry{customerID, QStringLiteral("ADJUST"), points, kRefundRef, refundID, refundNo};
    entry.notes = notes;
    entry.createdBy = gUserID;
    if (mdlLoyalty::WritePoints(mdlLoyalty::RefundPoints::Writer(), gConn, entry))
        return true;
    *error = gConn.LastError();
    return false;
}

} // namespace

std::optional<Moves> PlanMoves(int saleID, int customerID, int refundID, const Currency& refunding, QString* error)
{
    if (customerID <= 0)
        return Moves{};
    // The sale's lines, its refunds so far (this one included), what it earned and spent, and
    // what its earlier refunds took back (below 0) and gave back (above 0).
    const QString refunds = QStringLiteral("SELECT t.TransactionID FROM tbl_POSTransaction t WHERE t.TenantID = ? "
                                           "AND t.OriginalTransactionID = ? AND t.IsRefund = 1 "
                                           "AND UPPER(COALESCE(t.Status, '')) NOT IN ('VOID', 'CANCELLED')");
    const QString points = QStringLiteral("SELECT COALESCE(SUM(x.Points), 0) FROM tbl_LoyaltyTransaction x "
                                          "WHERE x.TenantID = ? AND x.CustomerID = ? AND ");
    // The values are bound by position: each use of the refunds subquery needs tenant and sale at
    // its place. Voided and cancelled refunds drop out of both the refunded amount and the points
    // moved.
    auto rs = gConn.Query(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(l.LineAmount), 0) FROM tbl_POSTransactionLine l "
                       "WHERE l.TransactionID = ?) AS Sold, "
                       "(SELECT COALESCE(SUM(r.LineAmount), 0) FROM tbl_POSTransactionLine r WHERE r.TransactionID IN (%1)) "
                       "AS Refunded, "
                       "(%2x.RefDocType = ? AND x.RefDocID = ? AND x.TxnType = 'EARN') AS Earned, "
                       "(%2x.RefDocType = ? AND x.RefDocID = ? AND x.TxnType = 'REDEEM') AS Spent, "
                       "(%2x.RefDocType = ? AND x.Points < 0 AND x.RefDocID IN (%1) AND x.RefDocID <> ?) AS TakenBack, "
                       "(%2x.RefDocType = ? AND x.Points > 0 AND x.RefDocID IN (%1) AND x.RefDocID <> ?) AS GivenBack")
            .arg(refunds, points),
        {saleID, gTenantID, saleID,
         gTenantID, customerID, kSaleRef, saleID,
         gTenantID, customerID, kSaleRef, saleID,
         gTenantID, customerID, kRefundRef, gTenantID, saleID, refundID,
         gTenantID, customerID, kRefundRef, gTenantID, saleID, refundID},
        error);
    if (!rs || rs->Eof())
        return std::nullopt;
    const Currency sold = rs->Money(QStringLiteral("Sold"));
    const Currency refunded = rs->Money(QStringLiteral("Refunded")) + refunding;
    const int earned = rs->Int(QStringLiteral("Earned"));
    const int spent = -rs->Int(QStringLiteral("Spent"));
    // TakenBack is already negative, so it is added. With 25 earned on 10.00, refunds of 3.50,
    // 3.50 and 3.00 take 8, then 17 - 8 = 9, then 25 - 17 = 8, together exactly 25.
    return Moves{ShareOf(earned, refunded, sold) + rs->Int(QStringLiteral("TakenBack")),
                 ShareOf(spent, refunded, sold) - rs->Int(QStringLiteral("GivenBack"))};
}

bool MovePoints(int saleID, int customerID, int refundID, const QString& refundNo, QString* error)
{
    // The refund's lines must be written before this call: no extra amount is passed, as they are
    // already in the refunded sum. Taking and giving stay two entries, since a net one would hide
    // both figures from OfRefund.
    const std::optional<Moves> moves = PlanMoves(saleID, customerID, refundID, {}, error);
    return moves
        && Write(customerID, -moves->takeBack, refundID, refundNo, QStringLiteral("Earned on refunded goods, ") + refundNo,
                 error)
        && Write(customerID, moves->giveBack, refundID, refundNo, QStringLiteral("Spent on refunded goods, ") + refundNo,
                 error);
}

} // namespace mdlPOSRefundPoints
