#include "mdlPartyLedger.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"

namespace mdlPartyLedger {

namespace {

// The party's rows: its own head's rows in the tenant (the ledger's PartyID plays no part).
const QString kPartyRows = QStringLiteral(
    "FROM tbl_Party p JOIN tbl_Ledger l ON l.TenantID = p.TenantID AND l.AccountHeadID = p.AccountHeadID "
    "WHERE p.PartyID = ? AND p.TenantID = ?");

// A row's business day (mdlLedger::BusinessDaySql), as a date both engines compare.
QString DayOfRow()
{
    return (gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("CAST(%1 AS DATE)")
                                                          : QStringLiteral("substr(%1, 1, 10)"))
        .arg(mdlLedger::BusinessDaySql());
}

const QString kNet = QStringLiteral("(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0))");

// The columns of a listed row, read from the window `x` over the party's rows.
QString ListedColumns()
{
    return QStringLiteral(
        "x.LedgerID, x.EffDate, x.RefType, COALESCE(NULLIF(x.RefNo, ''), CASE "
        "WHEN x.RefType = 'RECEIPT' THEN (SELECT r.ReceiptNo FROM tbl_Receipt r WHERE r.ReceiptID = x.RefID "
        "AND r.TenantID = x.TenantID) "
        "WHEN x.RefType = 'PAYMENT' THEN (SELECT y.PaymentNo FROM tbl_Payment y WHERE y.PaymentID = x.RefID "
        "AND y.TenantID = x.TenantID) END, '') AS RefNumber, "
        "COALESCE(x.Description, x.Narration) AS Descr, x.Debit, x.Credit, x.Balance");
}

// The party's rows with the running balance in `order`, narrowed by `where`.
QString WindowSql(const QString& order, const QString& where)
{
    return QStringLiteral("SELECT l.LedgerID, l.TenantID, %1 AS EffDate, l.RefType, l.RefID, l.RefNo, l.Description, "
                          "l.Narration, COALESCE(l.Debit, 0) AS Debit, COALESCE(l.Credit, 0) AS Credit, "
                          "SUM(%2) OVER (ORDER BY %3 ROWS UNBOUNDED PRECEDING) AS Balance %4%5")
        .arg(DayOfRow(), kNet, order, kPartyRows, where);
}

bool ReadRows(const QString& sql, const QVariantList& params, const Currency& start, QList<LedgerRow>* rows,
              QString* error)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    rows->clear();
    rows->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.ledgerId = rs->Int64(QStringLiteral("LedgerID")),
                      .date = rs->Date(QStringLiteral("EffDate")),
                      .refType = rs->Text(QStringLiteral("RefType")),
                      .refNo = rs->Text(QStringLiteral("RefNumber")),
                      .description = rs->Text(QStringLiteral("Descr")),
                      .debit = rs->Money(QStringLiteral("Debit")),
                      .credit = rs->Money(QStringLiteral("Credit")),
                      .balance = start + rs->Money(QStringLiteral("Balance"))});
    return true;
}

} // namespace

Currency Balance()
{
    return Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT SUM(%1) ").arg(kNet) + kPartyRows, {gPartyID, gTenantID}));
}

int RowCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) ") + kPartyRows, {gPartyID, gTenantID}).toInt();
}

bool NewestRows(int limit, QList<LedgerRow>* rows, QString* error)
{
    QString sql = QStringLiteral("SELECT %1 FROM (%2) x ORDER BY x.LedgerID DESC")
                      .arg(ListedColumns(), WindowSql(QStringLiteral("l.LedgerID"), {}));
    QVariantList params{gPartyID, gTenantID};
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params << limit;
    }
    return ReadRows(sql, params, {}, rows, error);
}

bool LoadStatement(const QDate& from, const QDate& to, Statement* statement, QString* error)
{
    auto opening = gConn.Query(QStringLiteral("SELECT SUM(%1) AS Opening ").arg(kNet) + kPartyRows
                                   + QStringLiteral(" AND %1 < ?").arg(DayOfRow()),
                               {gPartyID, gTenantID, db::DateText(from)}, error);
    if (!opening)
        return false;
    statement->opening = opening->Eof() ? Currency() : opening->Money(QStringLiteral("Opening"));
    const QString range = QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(DayOfRow());
    const QString sql = QStringLiteral("SELECT %1 FROM (%2) x ORDER BY x.EffDate, x.LedgerID")
                            .arg(ListedColumns(), WindowSql(DayOfRow() + QStringLiteral(", l.LedgerID"), range));
    if (!ReadRows(sql, {gPartyID, gTenantID, db::DateText(from), db::DateText(to)}, statement->opening,
                  &statement->rows, error))
        return false;
    statement->closing = statement->rows.isEmpty() ? statement->opening : statement->rows.last().balance;
    return true;
}

} // namespace mdlPartyLedger
