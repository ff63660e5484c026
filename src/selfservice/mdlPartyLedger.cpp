/*
 * Lists the login's account rows with a running balance, as the newest rows or as a dated
 * statement, and gives their total and count. mdlPortalScope::AccountRows supplies the FROM text,
 * the memo columns and the parameters; conditions are added to that text with AND, so it must end
 * inside a WHERE clause. WindowSql wraps it in a running sum, ListedColumns picks what the outer
 * query shows, and ReadRows turns the result into rows. Values are bound by position, so additions
 * to own.params must follow the order of the marks.
 */
#include "mdlPartyLedger.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "selfservice/mdlPortalScope.h"

namespace mdlPartyLedger {

namespace {

// A row's business day (mdlLedger::BusinessDaySql), as a date both engines compare.
QString DayOfRow()
{
    return mdlLedgerDay::DaySql(mdlLedger::BusinessDaySql());
}

// A NULL side counts as 0; otherwise the difference would be NULL and SUM would skip the row.
const QString kNet = QStringLiteral("(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0))");

// The columns of a listed row, read from the window `x` over the party's rows.
QString ListedColumns()
{
    // NULLIF turns a blank RefNo into NULL so that COALESCE moves on to the receipt or payment
    // number; other types without one list an empty text.
    return QStringLiteral(
        "x.LedgerID, x.EffDate, x.RefType, COALESCE(NULLIF(x.RefNo, ''), CASE "
        "WHEN x.RefType = 'RECEIPT' THEN (SELECT r.ReceiptNo FROM tbl_Receipt r WHERE r.ReceiptID = x.RefID "
        "AND r.TenantID = x.TenantID) "
        "WHEN x.RefType = 'PAYMENT' THEN (SELECT y.PaymentNo FROM tbl_Payment y WHERE y.PaymentID = x.RefID "
        "AND y.TenantID = x.TenantID) END, '') AS RefNumber, "
        "COALESCE(x.Description, x.Narration) AS Descr, x.Debit, x.Credit, x.Balance, x.MemoAmount, x.MemoUnits");
}

// The login's rows with the running balance in `order`, narrowed by `where`.
QString WindowSql(const mdlPortalScope::Rows& own, const QString& order, const QString& where)
{
    // The condition in `where` applies before the window sums, so a narrowed balance starts from
    // zero at the first row kept and the caller must add what came before.
    return QStringLiteral("SELECT l.LedgerID, l.TenantID, %1 AS EffDate, l.RefType, l.RefID, l.RefNo, l.Description, "
                          "l.Narration, COALESCE(l.Debit, 0) AS Debit, COALESCE(l.Credit, 0) AS Credit, "
                          "%6 AS MemoAmount, %7 AS MemoUnits, "
                          "SUM(%2) OVER (ORDER BY %3 ROWS UNBOUNDED PRECEDING) AS Balance %4%5")
        .arg(DayOfRow(), kNet, order, own.from, where, own.memoAmount, own.memoUnits);
}

// What a gift or relief row lists instead of a debit or credit: "25,000.00", "3 units".
QString Memo(const db::Recordset& rs)
{
    const Currency memo = rs.Money(QStringLiteral("MemoAmount"));
    if (memo == Currency())
        return {};
    return rs.Int(QStringLiteral("MemoUnits")) == 1 ? QString::number(memo.ToDouble()) + QStringLiteral(" units")
                                                    : memo.Format();
}

// "Donation 25,000.00: GENERAL FUND", "Relief received 3 units: BLANKETS"; else as stored.
QString Described(const db::Recordset& rs, const QString& memo)
{
    const QString text = rs.Text(QStringLiteral("Descr"));
    if (memo.isEmpty())
        return text;
    // Any other type that carries a memo is worded as relief.
    const bool gift = rs.Text(QStringLiteral("RefType")) == QLatin1String("VC_DONATION");
    return (gift ? QStringLiteral("Donation ") : QStringLiteral("Relief received ")) + memo + QStringLiteral(": ") + text;
}

// `start` is added to each windowed balance: with 500.00 brought forward, a first row crediting
// 200.00 sums to -200.00 and lists 300.00.
bool ReadRows(const QString& sql, const QVariantList& params, const Currency& start, QList<LedgerRow>* rows,
              QString* error)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    rows->clear();
    rows->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString memo = Memo(*rs);
        rows->append({.ledgerId = rs->Int64(QStringLiteral("LedgerID")),
                      .date = rs->Date(QStringLiteral("EffDate")),
                      .refType = rs->Text(QStringLiteral("RefType")),
                      .refNo = rs->Text(QStringLiteral("RefNumber")),
                      .description = Described(*rs, memo),
                      .debit = rs->Money(QStringLiteral("Debit")),
                      .credit = rs->Money(QStringLiteral("Credit")),
                      .balance = start + rs->Money(QStringLiteral("Balance")),
                      .memo = memo});
    }
    return true;
}

} // namespace

Currency Balance()
{
    const mdlPortalScope::Rows own = mdlPortalScope::AccountRows();
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(%1) ").arg(kNet) + own.from, own.params));
}

int RowCount()
{
    const mdlPortalScope::Rows own = mdlPortalScope::AccountRows();
    return ExecScalar(QStringLiteral("SELECT COUNT(*) ") + own.from, own.params).toInt();
}

bool NewestRows(int limit, QList<LedgerRow>* rows, QString* error)
{
    const mdlPortalScope::Rows own = mdlPortalScope::AccountRows();
    // The limit sits outside the window, so older rows still count: net amounts 100, -30 and 50
    // run to 100, 70 and 120, and a limit of 2 lists 120, then 70.
    QString sql = QStringLiteral("SELECT %1 FROM (%2) x ORDER BY x.LedgerID DESC")
                      .arg(ListedColumns(), WindowSql(own, QStringLiteral("l.LedgerID"), {}));
    QVariantList params = own.params;
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params << limit;
    }
    return ReadRows(sql, params, {}, rows, error);
}

bool LoadStatement(const QDate& from, const QDate& to, Statement* statement, QString* error)
{
    const mdlPortalScope::Rows own = mdlPortalScope::AccountRows();
    auto opening = gConn.Query(QStringLiteral("SELECT SUM(%1) AS Opening ").arg(kNet) + own.from
                                   + QStringLiteral(" AND %1 < ?").arg(DayOfRow()),
                               own.params + QVariantList{db::DateText(from)}, error);
    if (!opening)
        return false;
    statement->opening = opening->Eof() ? Currency() : opening->Money(QStringLiteral("Opening"));
    // Rows without a day fail this test and the opening's, yet Balance() counts them, so the
    // closing need not equal it.
    const QString range = QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(DayOfRow());
    // The outer order repeats the window's; the closing is read from the last row, which holds the
    // final balance only while the two agree.
    const QString sql = QStringLiteral("SELECT %1 FROM (%2) x ORDER BY x.EffDate, x.LedgerID")
                            .arg(ListedColumns(), WindowSql(own, DayOfRow() + QStringLiteral(", l.LedgerID"), range));
    if (!ReadRows(sql, own.params + QVariantList{db::DateText(from), db::DateText(to)}, statement->opening,
                  &statement->rows, error))
        return false;
    // A range without rows closes where it opened.
    statement->closing = statement->rows.isEmpty() ? statement->opening : statement->rows.last().balance;
    return true;
}

} // namespace mdlPartyLedger
