/*
 * Builds the SQL of each dashboard figure from a few shared pieces and runs it through gConn.
 * Count adds a condition to the active-party filter, while BalancesSql gives the ledger balances
 * that TotalOf sums as a subquery and TopOf sorts and cuts, so a total and its list follow the
 * same rule. Lists go through ListRows, which shows the error of a failed read. The queries bind
 * gTenantID as it stands at the call, so the session must be set first.
 */
#include "books/mdlPartyDashboard.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QDateTime>

namespace mdlPartyDashboard {

namespace {

// Opens with a space because it is put straight after WHERE. Its ? comes before those of any
// condition added behind it, so the tenant is bound first.
const QString kActive = QStringLiteral(" p.TenantID = ? AND p.IsActive = 1");

// `where` must be empty or begin with " AND", and `params` holds just the values of its own
// placeholders; the tenant is put in front here.
int Count(const QString& where, QVariantList params = {})
{
    params.prepend(gTenantID);
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Party p WHERE") + kActive + where, params).toInt();
}

// Active parties of one flag with their ledger balance (Debit - Credit, or the reverse
// for `sign` -1), only those whose balance is above 0.
QString BalancesSql(const char* flag, int sign)
{
    // COALESCE keeps a row with one side null in the sum: a debit of 500 with a null credit would
    // otherwise give null and be skipped by SUM.
    const QString balance = sign > 0 ? QStringLiteral("SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0))")
                                     : QStringLiteral("SUM(COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0))");
    // The flag is a column name, which cannot be bound, so it goes into the text and must be a
    // literal from this code. With debits of 700 and credits of 1000, `sign` 1 gives -300 and
    // HAVING drops the party; `sign` -1 gives 300 and keeps it.
    return QStringLiteral("SELECT p.PartyID, p.PartyName, p.Phone, %1 AS Balance FROM tbl_Party p "
                          "JOIN tbl_Ledger l ON l.TenantID = p.TenantID AND l.AccountHeadID = p.AccountHeadID "
                          "WHERE%2 AND p.%3 = 1 GROUP BY p.PartyID, p.PartyName, p.Phone HAVING %1 > 0")
        .arg(balance, kActive, QString::fromLatin1(flag));
}

// Parties on the other side are dropped before summing, not netted: customers at 500 and -200 give
// 500, not 300.
Currency TotalOf(const char* flag, int sign)
{
    return Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT SUM(Balance) FROM (") + BalancesSql(flag, sign) + QStringLiteral(") t"),
                   {gTenantID}));
}

// The rows of a list; none after "<operation> Error: ..." when they cannot be read.
std::optional<db::Recordset> ListRows(const QString& operation, const QString& sql, const QVariantList& params)
{
    QString error;
    auto rs = gConn.Query(sql, params, &error);
    if (!rs)
        MsgBox(operation + QStringLiteral(" Error: ") + error);
    return rs;
}

QList<BalanceRow> TopOf(const char* flag, int sign, int topCount, const QString& operation)
{
    QList<BalanceRow> rows;
    // A negative LIMIT is an error on some databases and no limit on others, so it never reaches
    // the query.
    if (topCount <= 0)
        return rows;
    auto rs = ListRows(operation, BalancesSql(flag, sign) + QStringLiteral(" ORDER BY Balance DESC LIMIT ?"),
                       {gTenantID, topCount});
    // After a failed read `rs` is empty, so the loop ends at once and the list stays empty.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("PartyID")), rs->Text(QStringLiteral("PartyName")),
                     rs->Text(QStringLiteral("Phone")), rs->Money(QStringLiteral("Balance"))});
    return rows;
}

} // namespace

int CountActiveParties()
{
    return Count({});
}

int CountPartiesByType(const QString& partyKind)
{
    // Maps the caller's word to a fixed column, so that word itself never enters the SQL. The
    // flags are separate columns: a party with two of them set is counted under both kinds.
    static const struct {
        const char* kind;
        const char* flag;
    } kinds[] = {{"CUSTOMER", "IsCustomer"}, {"SUPPLIER", "IsSupplier"}, {"AGENT", "IsAgent"}, {"STAFF", "IsStaff"}};
    const QString wanted = partyKind.toUpper();
    for (const auto& k : kinds)
        if (wanted == QLatin1String(k.kind))
            return Count(QStringLiteral(" AND p.%1 = 1").arg(QString::fromLatin1(k.flag)));
    return 0;
}

Currency GetTotalReceivables()
{
    return TotalOf("IsCustomer", 1);
}

Currency GetTotalPayables()
{
    return TotalOf("IsSupplier", -1);
}

int CountPartiesWithoutContact()
{
    return Count(QStringLiteral(" AND COALESCE(p.Phone, '') = '' AND COALESCE(p.Email, '') = ''"));
}

int CountDormantParties(int days)
{
    const QString since = db::DateTimeText(QDateTime::currentDateTime().addDays(-days));
    // A party with no documents at all passes both NOT EXISTS tests and counts as dormant. An
    // undated document fails the date comparison and so is no activity. `since` is given twice,
    // once for each subquery.
    return Count(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tbl_Receipt r WHERE r.TenantID = p.TenantID "
                                "AND r.PartyID = p.PartyID AND r.ReceiptDate >= ?) "
                                "AND NOT EXISTS (SELECT 1 FROM tbl_Payment y WHERE y.TenantID = p.TenantID "
                                "AND y.PartyID = p.PartyID AND y.PaymentDate >= ?)"),
                 {since, since});
}

QList<BalanceRow> LoadTopReceivablesGrid(int topCount)
{
    return TopOf("IsCustomer", 1, topCount, QStringLiteral("LoadTopReceivablesGrid"));
}

QList<BalanceRow> LoadTopPayablesGrid(int topCount)
{
    return TopOf("IsSupplier", -1, topCount, QStringLiteral("LoadTopPayablesGrid"));
}

// Unlike the other figures this one does not ask for an active party, and the left joins keep a
// document whose party is not found. Sorting and the limit apply to the merged set, so ten rows
// may all be receipts.
QList<ActivityRow> LoadPartyActivityGrid(int topCount)
{
    QList<ActivityRow> rows;
    if (topCount <= 0)
        return rows;
    // Undated documents go last on both databases.
    auto rs = ListRows(
        QStringLiteral("LoadPartyActivityGrid"),
        QStringLiteral("SELECT DocDate, Kind, PartyName, TotalAmount, DocNo FROM ("
                       "SELECT r.ReceiptDate AS DocDate, 'RECEIPT' AS Kind, p.PartyName, r.TotalAmount, "
                       "r.ReceiptNo AS DocNo FROM tbl_Receipt r LEFT JOIN tbl_Party p ON p.PartyID = r.PartyID "
                       "AND p.TenantID = r.TenantID WHERE r.TenantID = ? "
                       "UNION ALL SELECT y.PaymentDate, 'PAYMENT', p.PartyName, y.TotalAmount, y.PaymentNo "
                       "FROM tbl_Payment y LEFT JOIN tbl_Party p ON p.PartyID = y.PartyID "
                       "AND p.TenantID = y.TenantID WHERE y.TenantID = ?) a "
                       "ORDER BY CASE WHEN DocDate IS NULL THEN 1 ELSE 0 END, DocDate DESC LIMIT ?"),
        {gTenantID, gTenantID, topCount});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Date(QStringLiteral("DocDate")), rs->Text(QStringLiteral("Kind")),
                     rs->Text(QStringLiteral("PartyName")), rs->Money(QStringLiteral("TotalAmount")),
                     rs->Text(QStringLiteral("DocNo"))});
    return rows;
}

} // namespace mdlPartyDashboard
