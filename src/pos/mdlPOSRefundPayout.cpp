/*
 * Builds the breakdown of what a refund pays, either before it is made or from its stored rows,
 * and puts it into words. Plan takes goods and tenders from PlanRefund and adds the customer's
 * points; OfRefund reads the same figures back for a refund already written. Both fill a Payout,
 * which Question and Result turn into text through PartsOf, so the two texts list the parts alike.
 * The database is read here, not changed.
 */
#include "pos/mdlPOSRefundPayout.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOSRefundPoints.h"
#include <QStringList>

namespace mdlPOSRefundPayout {

namespace {

// A tender of zero or less and a points count of zero get no line. The method must be exactly
// "CASH", in capitals, to be worded as drawer cash.
QStringList PartsOf(const Payout& payout)
{
    QStringList parts;
    for (const auto& [method, amount] : payout.tenders) {
        if (amount <= Currency())
            continue;
        parts << (method == QLatin1String("CASH") ? QStringLiteral("Cash from the drawer: ")
                                                  : QStringLiteral("Back to %1: ").arg(method))
                + amount.Format();
    }
    if (payout.pointsBack > 0)
        parts << QStringLiteral("Points back to the customer: %1").arg(payout.pointsBack);
    if (payout.pointsTaken > 0)
        parts << QStringLiteral("Points earned taken back: %1").arg(payout.pointsTaken);
    return parts;
}

QString Joined(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

std::optional<Payout> Plan(int linkedSaleID, const QList<mdlPOSRefund::RefundLine>& lines, bool cashBack,
                           QString* error)
{
    const std::optional<mdlPOSRefund::Planned> planned = mdlPOSRefund::PlanRefund(linkedSaleID, lines, cashBack, error);
    if (!planned)
        return std::nullopt;
    Payout payout{planned->goods, planned->tenders};
    // A blind refund has no sale whose points could move, so both counts stay 0.
    if (linkedSaleID <= 0)
        return payout;
    auto rs = gConn.Query(QStringLiteral("SELECT CustomerID FROM tbl_POSTransaction WHERE TransactionID = ? AND TenantID = ?"),
                          {linkedSaleID, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    const int customerID = rs->Eof() ? 0 : rs->Int(QStringLiteral("CustomerID"));
    // The refund has no rows yet: its ID goes in as 0, and its goods' value is passed to be
    // counted on top of earlier refunds. Customer 0 yields no points.
    const std::optional<mdlPOSRefundPoints::Moves> moves =
        mdlPOSRefundPoints::PlanMoves(linkedSaleID, customerID, 0, planned->goods, error);
    if (!moves)
        return std::nullopt;
    payout.pointsBack = moves->giveBack;
    payout.pointsTaken = moves->takeBack;
    return payout;
}

std::optional<Payout> OfRefund(int refundID, QString* error)
{
    // Both point sums come from the refund's own entries and are told apart by sign: an entry of
    // -8 is read as PointsTaken -8 and negated below to 8.
    auto head = gConn.Query(
        QStringLiteral("SELECT COALESCE(TotalAmount, 0) + COALESCE(DiscountAmount, 0) AS Goods, "
                       "(SELECT COALESCE(SUM(x.Points), 0) FROM tbl_LoyaltyTransaction x WHERE x.TenantID = t.TenantID "
                       "AND x.RefDocType = 'POS_REFUND' AND x.RefDocID = t.TransactionID AND x.Points > 0) AS PointsBack, "
                       "(SELECT COALESCE(SUM(x.Points), 0) FROM tbl_LoyaltyTransaction x WHERE x.TenantID = t.TenantID "
                       "AND x.RefDocType = 'POS_REFUND' AND x.RefDocID = t.TransactionID AND x.Points < 0) AS PointsTaken "
                       "FROM tbl_POSTransaction t WHERE t.TransactionID = ? AND t.TenantID = ? AND t.IsRefund = 1"),
        {refundID, gTenantID}, error);
    // This query has no tenant filter, so it runs only after the head was found under the current
    // tenant. Trimming and upper-casing merge "Cash" and "cash " into one CASH row, which the
    // comparison below relies on.
    auto pays = head && !head->Eof()
        ? gConn.Query(QStringLiteral("SELECT UPPER(TRIM(PaymentMethod)) AS Method, SUM(AmountPaid) AS Paid FROM tbl_POSPayment "
                                     "WHERE TransactionID = ? GROUP BY UPPER(TRIM(PaymentMethod)) ORDER BY 1"),
                      {refundID}, error)
        : std::nullopt;
    if (!pays)
        return std::nullopt;
    Payout payout{head->Money(QStringLiteral("Goods")), {}, head->Int(QStringLiteral("PointsBack")),
                  -head->Int(QStringLiteral("PointsTaken"))};
    for (; !pays->Eof(); pays->MoveNext()) {
        const QString method = pays->Text(QStringLiteral("Method"));
        const QPair<QString, Currency> part{method, pays->Money(QStringLiteral("Paid"))};
        // The drawer's cash first, as the question names it.
        if (method == QLatin1String("CASH"))
            payout.tenders.prepend(part);
        else
            payout.tenders.append(part);
    }
    return payout;
}

QString Question(const Payout& payout)
{
    return Joined(QStringList{QStringLiteral("Process refund of ") + payout.goods.Format() + QLatin1Char('?')}
                  + PartsOf(payout) + QStringList{QStringLiteral("Stock will be returned to inventory.")});
}

// Refund 12 of 8.80, all in cash and without points, gives three lines: the number, the total and
// the drawer's cash.
QString Result(int refundID, const Payout& payout)
{
    return Joined(QStringList{QStringLiteral("Refund processed. Transaction #") + QString::number(refundID),
                              QStringLiteral("Total refunded: ") + payout.goods.Format()}
                  + PartsOf(payout));
}

} // namespace mdlPOSRefundPayout
