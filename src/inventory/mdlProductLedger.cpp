#include "inventory/mdlProductLedger.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlProductLedger {

bool LoadProductLedger(int productID, const QDate& from, const QDate& to, Ledger* ledger, QString* error)
{
    *ledger = Ledger();
    const QString start = db::DateText(from);
    const QString end = db::DateText(to.addDays(1));
    const std::optional<db::Recordset> opening =
        gConn.Query(QStringLiteral("SELECT SUM(QuantityMoved) FROM tbl_StockLedger WHERE TenantID = ? AND ProductID = ? "
                                   "AND TransactionDate < ?"),
                    {gTenantID, productID, start}, error);
    if (!opening)
        return false;
    ledger->opening = opening->Eof() ? Currency() : Currency::FromVariant(opening->Value(0));
    const std::optional<db::Recordset> rs = gConn.Query(
        QStringLiteral("SELECT l.TransactionDate, l.TransactionType, l.ReferenceDocType, l.ReferenceDocNo, "
                       "l.QuantityMoved, l.Narration, b.BranchName FROM tbl_StockLedger l "
                       "LEFT JOIN tbl_Branch b ON b.BranchID = l.BranchID AND b.TenantID = l.TenantID "
                       "WHERE l.TenantID = ? AND l.ProductID = ? AND l.TransactionDate >= ? AND l.TransactionDate < ? "
                       "ORDER BY l.TransactionDate, l.StockLedgerID"),
        {gTenantID, productID, start, end}, error);
    if (!rs)
        return false;
    Currency balance = ledger->opening;
    ledger->movements.reserve(rs->RecordCount());
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const Currency quantity = r.Money(QStringLiteral("QuantityMoved"));
        balance += quantity;
        Movement m;
        m.date = r.DateTime(QStringLiteral("TransactionDate"));
        m.type = r.Text(QStringLiteral("TransactionType"));
        m.reference = (r.Text(QStringLiteral("ReferenceDocType")) + QLatin1Char(' ')
                       + r.Text(QStringLiteral("ReferenceDocNo")))
                          .trimmed();
        m.branch = r.Text(QStringLiteral("BranchName"));
        (quantity >= Currency() ? m.in : m.out) = quantity >= Currency() ? quantity : -quantity;
        m.balance = balance;
        m.narration = r.Text(QStringLiteral("Narration"));
        ledger->totalIn += m.in;
        ledger->totalOut += m.out;
        ledger->movements.append(m);
    }
    ledger->closing = balance;
    return true;
}

} // namespace mdlProductLedger
