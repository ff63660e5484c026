/*
 * Sums the stock moved before the first day, then sets up a windowed query on tbl_StockLedger that
 * supplies the rows, their running sum and the in and out totals. The opening balance ties the two
 * together: MovementOf adds it to each row's running sum, and the closing figure starts from it.
 * It must therefore be known before the windowed query is handed over.
 */
#include "inventory/mdlProductLedger.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"

namespace mdlProductLedger {

namespace {

Movement MovementOf(const db::Recordset& r, const Currency& opening)
{
    // One signed quantity is stored per movement: 5 fills the in side, -3 fills the out side as 3,
    // and the other side keeps its default.
    const Currency quantity = r.Money(QStringLiteral("QuantityMoved"));
    Movement m;
    m.date = r.DateTime(QStringLiteral("TransactionDate"));
    m.type = r.Text(QStringLiteral("TransactionType"));
    m.reference =
        (r.Text(QStringLiteral("ReferenceDocType")) + QLatin1Char(' ') + r.Text(QStringLiteral("ReferenceDocNo"))).trimmed();
    m.branch = r.Text(QStringLiteral("BranchName"));
    (quantity >= Currency() ? m.in : m.out) = quantity >= Currency() ? quantity : -quantity;
    m.balance = opening + r.Money(QStringLiteral("MovedSoFar"));
    m.narration = r.Text(QStringLiteral("Narration"));
    return m;
}

} // namespace

bool LoadProductLedger(int productID, const QDate& from, const QDate& to, Ledger* ledger, QString* error)
{
    *ledger = Ledger();
    const QString start = db::DateText(from);
    // The upper bound is the day after the last one and is itself excluded, so a movement at 18:00
    // on the last day still counts.
    const QString end = db::DateText(to.addDays(1));
    const std::optional<db::Recordset> opening =
        gConn.Query(QStringLiteral("SELECT SUM(QuantityMoved) FROM tbl_StockLedger WHERE TenantID = ? AND ProductID = ? "
                                   "AND TransactionDate < ?"),
                    {gTenantID, productID, start}, error);
    if (!opening)
        return false;
    // SUM over no rows still returns one row, holding NULL, so a product without earlier movements
    // takes the FromVariant branch, not the Eof one.
    ledger->opening = opening->Eof() ? Currency() : Currency::FromVariant(opening->Value(0));
    const QString movements = QStringLiteral("FROM tbl_StockLedger l%1 WHERE l.TenantID = ? AND l.ProductID = ? "
                                             "AND l.TransactionDate >= ? AND l.TransactionDate < ?");
    db::WindowedQuery query;
    // The running sum is the window function's, over every movement of the range before the row.
    query.columns = QStringLiteral("l.TransactionDate, l.TransactionType, l.ReferenceDocType, l.ReferenceDocNo, "
                                   "l.QuantityMoved, l.Narration, b.BranchName, SUM(l.QuantityMoved) OVER "
                                   "(ORDER BY l.TransactionDate, l.StockLedgerID ROWS UNBOUNDED PRECEDING) AS MovedSoFar");
    query.from = movements.arg(QStringLiteral(" LEFT JOIN tbl_Branch b ON b.BranchID = l.BranchID "
                                              "AND b.TenantID = l.TenantID"));
    query.countFrom = movements.arg(QString());
    // Both FROM texts take these same four values, because the branch join adds no placeholder of
    // its own.
    query.params = {gTenantID, productID, start, end};
    query.order = QStringLiteral("l.TransactionDate, l.StockLedgerID");
    query.totals = QStringLiteral("SUM(CASE WHEN l.QuantityMoved > 0 THEN l.QuantityMoved ELSE 0 END) AS TotalIn, "
                                  "SUM(CASE WHEN l.QuantityMoved < 0 THEN -l.QuantityMoved ELSE 0 END) AS TotalOut");
    db::Recordset counted;
    // The row maker captures this copy by value, so building a row does not depend on the caller's
    // ledger object.
    const Currency broughtForward = ledger->opening;
    if (!db::WindowedRowsOf<Movement>(
            std::move(query), [broughtForward](const db::Recordset& r) { return MovementOf(r, broughtForward); },
            &ledger->movements, error, &counted))
        return false;
    ledger->totalIn = counted.Money(QStringLiteral("TotalIn"));
    ledger->totalOut = counted.Money(QStringLiteral("TotalOut"));
    // With 10 brought forward, 5 in and 3 out this gives 12, the same as the balance of the last
    // row, without reading the rows.
    ledger->closing = ledger->opening + ledger->totalIn - ledger->totalOut;
    return true;
}

} // namespace mdlProductLedger
