/*
 * Builds the display texts of a customer's loyalty account and applies a manual change of points.
 * The read functions only format what mdlLoyalty and the tenant's tables return. A change takes
 * two steps: ReadAdjustment turns the typed text into an int, then Adjust checks the right, the
 * customer and the balance before it writes the points and an audit row in one transaction. The
 * tenant, the user and the connection come from the session globals.
 */
#include "mdlLoyaltyBalance.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlListRows.h"
#include "mdlLoyalty.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <limits>

// The balance screen's adjustment, under MayAdjustByHand.
class mdlLoyalty::PointsByHand {
public:
    // WritePoints takes a PointsWriter as its first argument; Adjust gets its one here.
    static PointsWriter Writer() { return {}; }
};

namespace mdlLoyaltyBalance {

BalanceTexts ReadBalance(int customerId)
{
    const int points = mdlLoyalty::GetLoyaltyPoints(customerId);
    const QString tier = mdlLoyalty::GetLoyaltyTierName(customerId);
    // At a point value of 0.50, 1,250 points show as 625.00.
    const Currency value = mdlLoyalty::GetPointValueCurrency() * points;
    return {QStringLiteral("Points: ") + mdlListRows::WholeGrouped(Currency::FromUnits(points)),
            QStringLiteral("Tier: ") + (tier.isEmpty() ? QStringLiteral("(none)") : tier),
            QStringLiteral("Currency value: ") + value.Format()};
}

QList<HistoryRow> ReadHistory(int customerId)
{
    QList<HistoryRow> rows;
    // An id of 0 or less gives an empty list without a query; a failed read below gives the same
    // empty list, so the caller cannot tell the two apart.
    if (customerId <= 0)
        return rows;
    // TxnID, not CreatedDate, decides what is newest, so rows written at the same moment still
    // have a fixed order.
    auto rs = OpenRS(QStringLiteral("SELECT CreatedDate, TxnType, Points, RefDocNo, Notes, ExpiresOn "
                                    "FROM tbl_LoyaltyTransaction WHERE TenantID = ? AND CustomerID = ? "
                                    "ORDER BY TxnID DESC LIMIT %1")
                         .arg(kHistoryRows),
                     {gTenantID, customerId});
    if (!rs)
        return rows;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const int points = r.Int(QStringLiteral("Points"));
        const QString grouped = mdlListRows::WholeGrouped(Currency::FromUnits(points));
        // A gain gets its plus sign here, as in "+1,250"; a loss already carries its minus from
        // the grouping.
        rows.append({mdlListRows::DateTime(r.Text(QStringLiteral("CreatedDate")), {}), r.Text(QStringLiteral("TxnType")),
                     points > 0 ? QStringLiteral("+") + grouped : grouped, r.Text(QStringLiteral("RefDocNo")),
                     r.Text(QStringLiteral("Notes")), mdlListRows::Date(r.Text(QStringLiteral("ExpiresOn")), QStringLiteral("-")),
                     points > 0 ? 1 : (points < 0 ? -1 : 0)});
    }
    return rows;
}

QString CustomerName(int customerId)
{
    return ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {customerId, gTenantID})
        .toString();
}

std::optional<int> ReadAdjustment(const QString& typed, QString* message)
{
    const std::optional<Currency> amount = TypedAmount::Whole(typed);
    if (!amount) {
        *message = QStringLiteral("Not a number.");
        return std::nullopt;
    }
    // Raw counts ten-thousandths: 2.5 is 25000, rounds to 20000 and divides to 2. Rounding first
    // makes the division exact.
    const qint64 whole = amount->Round(0).Raw() / 10000;
    // The lowest int is refused along with everything beyond the range, so a result can be negated
    // without overflow.
    if (whole > std::numeric_limits<int>::max() || whole < -std::numeric_limits<int>::max()) {
        *message = QStringLiteral("Adjust error: Overflow");
        return std::nullopt;
    }
    return int(whole);
}

bool Adjust(int customerId, int points, const QString& note, QString* message)
{
    if (!mdlLoyalty::MayAdjustByHand(message))
        return false;
    // Nothing to change counts as success, and neither a points row nor an audit row is written.
    if (customerId <= 0 || points == 0)
        return true;
    *message = db::ForeignRowRefusal({{db::TenantRow::Party, customerId}});
    if (!message->isEmpty())
        return false;
    db::Transaction tx(gConn);
    // Reading the balance inside the transaction keeps the check below and the write in one unit.
    const std::optional<int> balance = tx.Active() ? mdlLoyalty::LockBalance(gConn, customerId) : std::nullopt;
    if (!balance) {
        *message = QStringLiteral("Adjust error: the customer's balance could not be read.");
        return false;
    }
    // Added as qint64 because the int sum could overflow: 2,000,000,000 plus 500,000,000 does not
    // fit. A balance of 120 with -150 gives -30 and is refused.
    if (qint64(*balance) + points < 0) {
        *message = QStringLiteral("Only %1 points can be removed: the balance cannot go below 0.").arg(*balance);
        return false;
    }
    mdlLoyalty::PointsEntry entry{customerId, QStringLiteral("ADJUST"), points};
    entry.notes = note;
    entry.createdBy = gUserID;
    entry.keepAboveZero = true;
    QString error;
    // The chain stops at the first failure, so the commit is reached only when both the points row
    // and the audit row were written.
    const bool written = mdlLoyalty::WritePoints(mdlLoyalty::PointsByHand::Writer(), gConn, entry)
                      && mdlAuditLog::WriteAuditRow(gConn, mdlAuditLog::SessionAuthor(), QStringLiteral("tbl_Party"),
                                                    QStringLiteral("UPDATE"), customerId, customerId,
                                                    QStringLiteral("Loyalty points adjusted by %1: %2").arg(QString::number(points), note),
                                                    &error)
                      && tx.Commit();
    // Only the audit call fills error; after a failed points write or commit it is empty and the
    // connection's last error is shown.
    if (!written)
        *message = QStringLiteral("Adjust error: ") + (error.isEmpty() ? gConn.LastError() : error);
    return written;
}

} // namespace mdlLoyaltyBalance
