#include "reports/mdlPartyBalances.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlKeepingHold.h"
#include "schema/mdlKeptSumTriggers.h"

namespace mdlPartyBalances {

namespace {

// A read sums this many rows written since the mark, or parties not kept, before they are kept.
constexpr qint64 kNewRowsKept = 20000;
constexpr qint64 kLoosePartiesKept = 500;

const QString kLastRowSql = QStringLiteral("(SELECT COALESCE(MAX(LedgerID), 0) FROM tbl_Ledger)");

QString MarkSql()
{
    return QStringLiteral("(SELECT m.UpToLedgerID FROM tbl_LedgerParty m WHERE m.TenantID = ? AND m.PartyID = 0)");
}

// The tenant's rows after `after` up to `upTo` added to its kept parties (with no mark, none is
// kept), then its parties not kept summed whole, then the mark moved to `upTo`.
bool Keep(int tenant, const QVariant& after, qint64 upTo)
{
    if (after.isNull() && !gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerParty WHERE TenantID = ?"), {tenant}))
        return false;
    if (!after.isNull()
        && !gConn.Execute(
            QStringLiteral("UPDATE tbl_LedgerParty SET Debit = tbl_LedgerParty.Debit + s.Debits, "
                           "Credit = tbl_LedgerParty.Credit + s.Credits, FirstDay = CASE WHEN tbl_LedgerParty.FirstDay "
                           "IS NULL OR s.FirstOf < tbl_LedgerParty.FirstDay THEN s.FirstOf ELSE tbl_LedgerParty.FirstDay END, "
                           "LastDay = CASE WHEN tbl_LedgerParty.LastDay IS NULL OR s.LastOf > tbl_LedgerParty.LastDay "
                           "THEN s.LastOf ELSE tbl_LedgerParty.LastDay END "
                           "FROM (SELECT l.PartyID, SUM(COALESCE(l.Debit, 0)) AS Debits, SUM(COALESCE(l.Credit, 0)) AS Credits, "
                           "MIN(l.LedgerDate) AS FirstOf, MAX(l.LedgerDate) AS LastOf FROM tbl_Ledger l "
                           "WHERE l.LedgerID > ? AND l.LedgerID <= ? AND l.TenantID = ? AND l.PartyID > 0 "
                           "AND l.LedgerDate IS NOT NULL GROUP BY l.PartyID) s "
                           "WHERE tbl_LedgerParty.TenantID = ? AND tbl_LedgerParty.PartyID = s.PartyID"),
            {after, upTo, tenant, tenant}))
        return false;
    return gConn.Execute(
               QStringLiteral("INSERT INTO tbl_LedgerParty (TenantID, PartyID, Debit, Credit, FirstDay, LastDay) "
                              "SELECT p.TenantID, p.PartyID, COALESCE(SUM(l.Debit), 0), COALESCE(SUM(l.Credit), 0), "
                              "MIN(l.LedgerDate), MAX(l.LedgerDate) FROM tbl_Party p LEFT JOIN tbl_Ledger l "
                              "ON l.TenantID = p.TenantID AND l.PartyID = p.PartyID AND l.LedgerDate IS NOT NULL "
                              "AND l.LedgerID <= ? WHERE p.TenantID = ? AND p.PartyID > 0 AND NOT EXISTS "
                              "(SELECT 1 FROM tbl_LedgerParty k WHERE k.TenantID = p.TenantID AND k.PartyID = p.PartyID) "
                              "GROUP BY p.TenantID, p.PartyID"),
               {upTo, tenant})
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_LedgerParty WHERE TenantID = ? AND PartyID = 0"), {tenant})
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_LedgerParty (TenantID, PartyID, UpToLedgerID) VALUES (?, 0, ?)"),
                         {tenant, upTo});
}

qint64 LastRow()
{
    return ExecScalar(QStringLiteral("SELECT ") + kLastRowSql).toLongLong();
}

} // namespace

bool KeepBalances()
{
    using mdlKeptSumTriggers::Kept;
    // Whether the triggers stand and how far the kept sums lag, in one question.
    auto rs = gConn.Query(
        QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END AS Standing, %2 AS Mark, %3 AS LastRow, "
                       "(SELECT COUNT(*) FROM tbl_Party p WHERE p.TenantID = ? AND p.PartyID > 0 AND NOT EXISTS "
                       "(SELECT 1 FROM tbl_LedgerParty k WHERE k.TenantID = p.TenantID AND k.PartyID = p.PartyID)) "
                       "AS Loose")
            .arg(mdlKeptSumTriggers::TriggersStandSql(Kept::Parties), MarkSql(), kLastRowSql),
        {gTenantID, gTenantID});
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("Standing")) != 1)
        return false;
    const bool marked = !rs->IsNull(QStringLiteral("Mark"));
    const qint64 behind = rs->Value(QStringLiteral("LastRow")).toLongLong()
        - rs->Value(QStringLiteral("Mark")).toLongLong();
    if ((marked && behind < kNewRowsKept && rs->Value(QStringLiteral("Loose")).toLongLong() < kLoosePartiesKept)
        || gConn.TransactionDepth() > 0)
        return marked;
    db::Transaction tx(gConn);
    if (!tx.Active() || !mdlKeepingHold::HoldWhileKeeping({QStringLiteral("tbl_Ledger")}, QStringLiteral("tbl_LedgerParty")))
        return marked;
    // Read again under the hold: another reader may have kept them meanwhile.
    const QVariant mark = ExecScalar(QStringLiteral("SELECT ") + MarkSql(), {gTenantID});
    return (Keep(gTenantID, mark, LastRow()) && tx.Commit()) || marked;
}

bool KeepTenants(const QList<int>& tenants)
{
    if (!mdlKeptSumTriggers::TriggersStand(mdlKeptSumTriggers::Kept::Parties))
        return true;
    const qint64 upTo = LastRow();
    for (int tenant : tenants)
        if (!Keep(tenant, ExecScalar(QStringLiteral("SELECT ") + MarkSql(), {tenant}), upTo))
            return false;
    return true;
}

QString AmountSql(bool debitLessCredit, const QString& alias)
{
    return (debitLessCredit ? QStringLiteral("COALESCE(%1.Debit, 0) - COALESCE(%1.Credit, 0)")
                            : QStringLiteral("COALESCE(%1.Credit, 0) - COALESCE(%1.Debit, 0)"))
        .arg(alias);
}

QString BalancesSql(bool debitLessCredit, const QString& parties, const QString& dayAfter, bool kept,
                    QVariantList* params)
{
    const auto amount = [debitLessCredit](const QString& alias) { return AmountSql(debitLessCredit, alias); };
    const QString rowsOf = QStringLiteral("(SELECT SUM(%1) FROM tbl_Ledger l WHERE l.TenantID = ? AND l.PartyID = p.PartyID "
                                          "AND l.LedgerDate %2 ?%3)");
    const QVariantList partyParams = *params;
    params->clear();
    if (!kept) {
        *params << gTenantID << dayAfter << partyParams;
        return QStringLiteral("SELECT b.* FROM (SELECT p.*, %1 AS Balance FROM (%2) p) b "
                              "WHERE b.Balance IS NOT NULL")
            .arg(rowsOf.arg(amount(QStringLiteral("l")), QStringLiteral("<"), QString()), parties);
    }
    // A party not kept is summed whole; a kept one reads back its rows after the day only when it
    // has any: all of them from the party index alone (the server's index holds no row key), less
    // those written since the mark, which its sums do not hold.
    *params << gTenantID << dayAfter << dayAfter << dayAfter << gTenantID << dayAfter << partyParams << gTenantID
            << dayAfter << dayAfter << gTenantID << gTenantID;
    const QString balance =
        QStringLiteral("CASE WHEN k.PartyID IS NULL THEN %1 WHEN k.FirstDay < ? OR f.Amount IS NOT NULL "
                       "THEN %2 + COALESCE(f.Amount, 0) - CASE WHEN k.LastDay >= ? "
                       "THEN COALESCE(%3, 0) - COALESCE(f.Later, 0) ELSE 0 END END")
            .arg(rowsOf.arg(amount(QStringLiteral("l")), QStringLiteral("<"), QString()), amount(QStringLiteral("k")),
                 rowsOf.arg(amount(QStringLiteral("l")), QStringLiteral(">="), QString()));
    // The rows written since the mark are found by their keys alone: SQLite otherwise walks every
    // party row of the tenant's index for them.
    return QStringLiteral(
               "SELECT b.* FROM (SELECT p.*, %1 AS Balance FROM (%2) p "
               "LEFT JOIN tbl_LedgerParty k ON k.TenantID = ? AND k.PartyID = p.PartyID "
               "LEFT JOIN (SELECT l.PartyID, SUM(CASE WHEN l.LedgerDate < ? THEN %3 END) AS Amount, "
               "SUM(CASE WHEN l.LedgerDate >= ? THEN %3 ELSE 0 END) AS Later FROM tbl_Ledger l WHERE l.LedgerID > %4 "
               "AND +l.TenantID = ? AND +l.PartyID > 0 AND l.LedgerDate IS NOT NULL GROUP BY l.PartyID) f "
               "ON f.PartyID = p.PartyID) b WHERE b.Balance IS NOT NULL")
        .arg(balance, parties, amount(QStringLiteral("l")), MarkSql());
}

} // namespace mdlPartyBalances
