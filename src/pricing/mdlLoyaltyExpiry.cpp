/*
 * Expires old earnings and moves customers between tiers, both through points entries written with
 * mdlLoyalty::WritePoints. The expiry run reads the tenant's due earnings sorted by customer,
 * gathers them per customer and hands each group to ExpireCustomer, which asks LeftOf how much of
 * each earning remains. The tier evaluation reads one customer's tier, grace and spend in one
 * query and makes at most one change through WriteTier. The expiry works on the connection it is
 * given, the tier evaluation on gConn.
 */
#include "mdlLoyaltyExpiry.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlLoyalty.h"
#include <QDateTime>
#include <algorithm>

// The tenant's expiry and tier runs write what the programme's rules say, for no user's asking.
class mdlLoyalty::PointsExpiry {
public:
    static PointsWriter Writer() { return {}; }
};

namespace mdlLoyaltyExpiry {

namespace {

// One EARN row that is due; txnId becomes the RefDocID of its EXPIRE row, which keeps it out of
// later runs.
struct Earning {
    int txnId = 0;
    int points = 0;
};

// What is left of the earning: the points earned up to it less everything spent and less
// what expired of earlier earnings, within the earning and the balance.
std::optional<int> LeftOf(db::Connection& conn, int customerId, const Earning& earning, int balance)
{
    // Spent and Expired are sums of negative points, so they are added below. Spent has no TxnID
    // limit: a later redemption also uses up an old earning. With earnings of 100 (#1) and 50 (#2)
    // and 30 redeemed, #1 has 100 - 30 = 70 left; once those are expired, #2 has 150 - 30 - 70 =
    // 50.
    auto rs = conn.Query(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(Points), 0) FROM tbl_LoyaltyTransaction WHERE TenantID = ? "
                       "AND CustomerID = ? AND TxnID <= ? AND Points > 0 AND TxnType IN ('EARN', 'ADJUST')) AS Earned, "
                       "(SELECT COALESCE(SUM(Points), 0) FROM tbl_LoyaltyTransaction WHERE TenantID = ? "
                       "AND CustomerID = ? AND Points < 0 AND TxnType IN ('REDEEM', 'ADJUST')) AS Spent, "
                       "(SELECT COALESCE(SUM(Points), 0) FROM tbl_LoyaltyTransaction WHERE TenantID = ? "
                       "AND CustomerID = ? AND TxnType = 'EXPIRE' AND RefDocID < ?) AS Expired"),
        {gTenantID, customerId, earning.txnId, gTenantID, customerId, gTenantID, customerId, earning.txnId});
    if (!rs || rs->Eof())
        return std::nullopt;
    const qint64 left = rs->Value(QStringLiteral("Earned")).toLongLong() + rs->Value(QStringLiteral("Spent")).toLongLong()
        + rs->Value(QStringLiteral("Expired")).toLongLong();
    // Spending beyond what was earned up to here makes the sum negative, which counts as nothing
    // left.
    return int(std::clamp<qint64>(left, 0, std::min(earning.points, balance)));
}

// Expires one customer's earnings in a single transaction. They must come in TxnID order, since
// LeftOf for a later earning counts the EXPIRE rows just written for the earlier ones. Any failure
// returns before the commit.
bool ExpireCustomer(db::Connection& conn, int customerId, const QList<Earning>& earnings)
{
    db::Transaction tx(conn);
    std::optional<int> balance = tx.Active() ? mdlLoyalty::LockBalance(conn, customerId) : std::nullopt;
    if (!balance)
        return false;
    for (const Earning& earning : earnings) {
        // A negative balance is passed as 0, which keeps the upper bound of the clamp in LeftOf
        // from falling below its lower bound.
        const std::optional<int> left = LeftOf(conn, customerId, earning, std::max(*balance, 0));
        if (!left)
            return false;
        // A fully spent earning gets no EXPIRE row, so the next run selects it again and works it
        // out anew.
        if (*left <= 0)
            continue;
        mdlLoyalty::PointsEntry entry{customerId, QStringLiteral("EXPIRE"), -*left, QStringLiteral("LOYALTY_EARN"),
                                           earning.txnId};
        entry.notes = QStringLiteral("Expired %1 points from earn #%2").arg(*left).arg(earning.txnId);
        entry.keepAboveZero = true;
        // The local balance is lowered only after the row is written, so the next earning is
        // limited by what this one left.
        if (!mdlLoyalty::WritePoints(mdlLoyalty::PointsExpiry::Writer(), conn, entry))
            return false;
        *balance -= *left;
    }
    return tx.Commit();
}

// A negative count goes back in time: -12 gives the start of the spending year. The text form is
// the one compared with stored dates.
QString MonthsFromNow(int months)
{
    return db::DateTimeText(QDateTime::currentDateTime().addMonths(months));
}

// The customer's current standing. Level 0 means no tier, so any earned tier of level 1 or more is
// a promotion.
struct TierState {
    int tierId = 0;
    int level = 0;
    int graceMonths = 3;
    QString graceUntil;
};

// Applies one change to the customer's row and, when a type is given, logs it as an entry of 0
// points, which records the move without changing the balance. Starting or ending a grace passes
// an empty type and leaves no history row.
void WriteTier(int customerId, const QString& sql, const QVariantList& params, const QString& type,
               const QString& notes)
{
    db::Transaction tx(gConn);
    int changed = 0;
    // Exactly one row must change; with none, for example when the customer is gone, no history is
    // written and nothing is committed.
    if (!tx.Active() || !gConn.Execute(sql, params, nullptr, &changed) || changed != 1)
        return;
    if (!type.isEmpty()) {
        mdlLoyalty::PointsEntry entry{customerId, type, 0};
        entry.notes = notes;
        entry.createdBy = gUserID;
        if (!mdlLoyalty::WritePoints(mdlLoyalty::PointsExpiry::Writer(), gConn, entry))
            return;
    }
    tx.Commit();
}

} // namespace

bool ExpireLoyaltyPoints(db::Connection& conn, const WorkProgress& progress, QList<int>* failedCustomers)
{
    const mdlLoyalty::LoyaltyConfig config = mdlLoyalty::ReadConfig(conn);
    if (!config.read)
        return false;
    // A programme that is switched off is no failure: nothing expires and the run reports success.
    if (!config.enabled)
        return true;
    // The order matters twice: the loop below relies on a customer's rows being adjacent, and
    // LeftOf on the older earnings coming first.
    auto rs = conn.Query(QStringLiteral("SELECT e.TxnID, e.CustomerID, e.Points FROM tbl_LoyaltyTransaction e "
                                        "WHERE e.TenantID = ? AND e.TxnType = 'EARN' AND e.ExpiresOn IS NOT NULL "
                                        "AND e.ExpiresOn < ? AND NOT EXISTS (SELECT 1 FROM tbl_LoyaltyTransaction x "
                                        "WHERE x.TenantID = e.TenantID AND x.TxnType = 'EXPIRE' "
                                        "AND x.RefDocType = 'LOYALTY_EARN' AND x.RefDocID = e.TxnID) "
                                        "ORDER BY e.CustomerID, e.TxnID"),
                         {gTenantID, db::NowText()});
    if (!rs)
        return false;
    bool ok = true;
    bool goOn = true;
    int customer = 0;
    QList<Earning> earnings;
    // Progress is counted in earnings, not customers. With two customers holding 3 and 2 due
    // earnings, progress is asked with (0, 5) and then (3, 5).
    const int total = rs->RecordCount();
    int done = 0; // earnings of the customers handled
    // Asked before each customer: a stop leaves the customers not reached for the next run.
    const auto expireGathered = [&] {
        goOn = !progress || progress(done, total);
        // A failed customer is noted and the run goes on with the next one; only the final result
        // turns false.
        if (goOn && !ExpireCustomer(conn, customer, earnings)) {
            ok = false;
            if (failedCustomers)
                failedCustomers->append(customer);
        }
        done += static_cast<int>(earnings.size());
        earnings.clear();
    };
    for (; goOn && !rs->Eof(); rs->MoveNext()) {
        const int next = rs->Int(QStringLiteral("CustomerID"));
        // A change of customer closes the group gathered so far. The first row has no group before
        // it, hence the check for empty.
        if (next != customer && !earnings.isEmpty())
            expireGathered();
        customer = next;
        earnings.append({rs->Int(QStringLiteral("TxnID")), rs->Int(QStringLiteral("Points"))});
    }
    // The last customer has no following row to trigger the call. After a stop, the list already
    // holds a row of the next customer, which goOn keeps from being expired.
    if (goOn && !earnings.isEmpty())
        expireGathered();
    return ok;
}

bool ExpireLoyaltyPoints(const WorkProgress& progress, QList<int>* failedCustomers)
{
    return ExpireLoyaltyPoints(gConn, progress, failedCustomers);
}

void EvaluateLoyaltyTier(int customerId)
{
    if (customerId >= 1)
        EvaluateLoyaltyTier(customerId, mdlLoyalty::ReadConfig(gConn));
}

void EvaluateLoyaltyTier(int customerId, const mdlLoyalty::LoyaltyConfig& config)
{
    // Repeated from the overload above because callers can come here directly with their own
    // configuration.
    if (customerId < 1 || !config.enabled)
        return;
    // The customer's tier, the spend of the last twelve months and the tier that spend earns,
    // in one read.
    const QString earned = QStringLiteral("(SELECT e.%1 FROM tbl_LoyaltyTier e WHERE e.TenantID = c.TenantID "
                                          "AND COALESCE(e.IsActive, 1) = 1 AND COALESCE(e.MinAnnualSpend, 0) <= s.Spend "
                                          "ORDER BY e.TierLevel DESC, e.TierID LIMIT 1)");
    // The spend subquery yields one row even without invoices, with a spend of 0, so the cross
    // join does not drop the customer; the left join keeps one who has no tier. EarnedID and
    // EarnedLevel use the same filter and order and so describe the same tier: the highest level
    // whose minimum is met, the lowest TierID on a tie.
    auto current = OpenRS(QStringLiteral("SELECT c.LoyaltyTierID, c.LoyaltyGraceUntil, t.TierLevel, t.GraceMonths, "
                                         "%1 AS EarnedID, %2 AS EarnedLevel FROM tbl_Party c "
                                         "LEFT JOIN tbl_LoyaltyTier t ON t.TierID = c.LoyaltyTierID AND t.TenantID = c.TenantID "
                                         "CROSS JOIN (SELECT ROUND(COALESCE(SUM(Total), 0), 4) AS Spend FROM tbl_SalesInvoice "
                                         "WHERE TenantID = ? AND CustomerID = ? AND InvoiceDate >= ? "
                                         "AND COALESCE(Status, '') <> 'VOID') s WHERE c.PartyID = ? AND c.TenantID = ?")
                              .arg(earned.arg(QStringLiteral("TierID")), earned.arg(QStringLiteral("TierLevel"))),
                          {gTenantID, customerId, MonthsFromNow(-12), customerId, gTenantID});
    if (!current || current->Eof())
        return;
    TierState state;
    state.tierId = current->Int(QStringLiteral("LoyaltyTierID"));
    state.level = state.tierId > 0 ? current->Int(QStringLiteral("TierLevel")) : 0;
    state.graceMonths = current->Int(QStringLiteral("GraceMonths"), 3);
    state.graceUntil = current->Text(QStringLiteral("LoyaltyGraceUntil"));
    const int earnedId = current->Int(QStringLiteral("EarnedID"));
    const int earnedLevel = current->Int(QStringLiteral("EarnedLevel"));
    const QString now = db::NowText();
    // Shared by promotion and demotion; both clear the grace, so a later drop starts a new one.
    const QString moveTier = QStringLiteral("UPDATE tbl_Party SET LoyaltyTierID = ?, LoyaltyTierSince = ?, "
                                            "LoyaltyGraceUntil = NULL WHERE PartyID = ? AND TenantID = ?");
    if (earnedLevel > state.level) {
        WriteTier(customerId, moveTier, {earnedId, now, customerId, gTenantID}, QStringLiteral("TIER_UP"),
                  QStringLiteral("Promoted to tier #%1").arg(earnedId));
    } else if (earnedLevel < state.level && state.graceUntil.isEmpty()) {
        // The first evaluation below the level only sets the end of the grace; the tier itself
        // stays.
        WriteTier(customerId,
                  QStringLiteral("UPDATE tbl_Party SET LoyaltyGraceUntil = ? WHERE PartyID = ? AND TenantID = ?"),
                  {MonthsFromNow(state.graceMonths), customerId, gTenantID}, {}, {});
    } else if (earnedLevel < state.level && state.graceUntil < now) {
        // The dates are compared as text, which needs both in the same sortable form. The customer
        // goes straight to the earned tier: from level 3 to level 1 in one step if that is what
        // the spend supports.
        WriteTier(customerId, moveTier, {earnedId, now, customerId, gTenantID},
                  QStringLiteral("TIER_DOWN"), QStringLiteral("Demoted to tier #%1 after grace").arg(earnedId));
    } else if (earnedLevel == state.level && !state.graceUntil.isEmpty()) {
        // The spend again supports the current level, so the running grace is dropped and the tier
        // stays.
        WriteTier(customerId,
                  QStringLiteral("UPDATE tbl_Party SET LoyaltyGraceUntil = NULL WHERE PartyID = ? AND TenantID = ?"),
                  {customerId, gTenantID}, {}, {});
    }
}

} // namespace mdlLoyaltyExpiry
