/*
 * Builds the SQL for completed POS sales and refunds over a range of days and reads the rows into
 * plain structs. The small helpers each give a piece of SQL or read a result, and the public
 * functions join the pieces and pass the values in one list. Values bind by position, so that list
 * has to follow the order of the question marks in the finished text. The tenant comes from
 * gTenantID, and OwnRowsOnly narrows the sales queries to gUserID when the books' view is not
 * held. A failed query gives std::nullopt for figures, while the choice lists come back empty.
 */
#include "pos/mdlPOSDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlBooksView.h"

namespace mdlPOSDashboard {

namespace {

// A null IsRefund counts as a sale, so a flag of 0, 1 or null falls under exactly one of these two
// conditions.
const QString kSale = QStringLiteral("COALESCE(t.IsRefund, 0) = 0");
const QString kRefund = QStringLiteral("COALESCE(t.IsRefund, 0) = 1");

// Counts and sums of the joined transactions t, sales and refunds apart.
QString Sums()
{
    // The TransactionID test matters where t is left-joined: a shift without transactions still
    // yields one row with t all null, on which the sale condition holds, and it would count as 1
    // sale. The amounts need no such test, since a null total adds nothing and COALESCE turns an
    // empty sum into 0.
    return QStringLiteral("SUM(CASE WHEN t.TransactionID IS NOT NULL AND %1 THEN 1 ELSE 0 END) AS SaleCnt, "
                          "COALESCE(SUM(CASE WHEN %1 THEN t.TotalAmount END), 0) AS SalesAmt, "
                          "COALESCE(SUM(CASE WHEN %2 THEN t.TotalAmount END), 0) AS RefAmt")
        .arg(kSale, kRefund);
}

// The period's first and last moments as literals: a prepared statement's plan made for no
// period in particular (PostgreSQL's generic plan) guesses a few hundred of its rows and walks an
// index over the whole month, where the period's own plan reads the table once.
struct Period {
    QString from, to;
};

// The quotes are part of the returned text, which goes into the SQL as it stands. The same day for
// both ends covers that day from its start to 23:59:59.
Period Bounds(const QDate& from, const QDate& to)
{
    return {QStringLiteral("'%1'").arg(db::DateText(from)), QStringLiteral("'%1 23:59:59'").arg(db::DateText(to))};
}

// The counted transactions of the period: the tenant's (the one value, `?`), completed, within the days.
QString Counted(const Period& period, const QString& alias = QStringLiteral("t"))
{
    // Holds one question mark, the tenant's, since the dates are already in the text.
    return QStringLiteral("%1.TenantID = ? AND %1.Status = 'COMPLETED' AND %1.TransactionDate >= %2 AND "
                          "%1.TransactionDate <= %3")
        .arg(alias, period.from, period.to);
}

// Without the books' view the dashboard is the signed-in cashier's own: " AND `column` = ?"
// with her id, else nothing.
QString OwnRowsOnly(const QString& column, QVariantList* params)
{
    // Adds to params as well as returning text, so it has to be called when the values of all
    // earlier question marks are in the list and none of the later ones.
    if (mdlBooksView::Holds())
        return {};
    *params << gUserID;
    return QStringLiteral(" AND %1 = ?").arg(column);
}

// The query has to name its columns ID, Name, SaleCnt, SalesAmt and RefAmt. An empty list means
// that nothing matched, std::nullopt that the query failed.
std::optional<QList<GroupRow>> Groups(const QString& sql, const QVariantList& params, QString* error)
{
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    QList<GroupRow> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("ID")), rs->Text(QStringLiteral("Name")), rs->Int(QStringLiteral("SaleCnt")),
                     rs->Money(QStringLiteral("SalesAmt")), rs->Money(QStringLiteral("RefAmt"))});
    return rows;
}

// Reads by position: the id is the first selected column, the name the second.
QList<Choice> Choices(const QString& sql, const QVariantList& params)
{
    QList<Choice> choices;
    auto rs = gConn.Query(sql, params);
    for (; rs && !rs->Eof(); rs->MoveNext())
        choices.append({rs->Value(0).toInt(), rs->Value(1).toString()});
    return choices;
}

} // namespace

std::optional<Summary> GetPOSSalesSummary(const QDate& from, const QDate& to, int terminalID, int cashierID, QString* error)
{
    QString sql = QStringLiteral("SELECT %1, SUM(CASE WHEN %2 THEN 1 ELSE 0 END) AS RefCnt, "
                                 "COALESCE(SUM(CASE WHEN %3 THEN t.DiscountAmount END), 0) AS Disc, "
                                 "COALESCE(SUM(CASE WHEN %3 THEN t.TaxAmount END), 0) AS Tax "
                                 "FROM tbl_POSTransaction t WHERE %4")
                      .arg(Sums(), kRefund, kSale, Counted(Bounds(from, to)));
    QVariantList params{gTenantID};
    if (terminalID > 0) {
        sql += QStringLiteral(" AND t.TerminalID = ?");
        params << terminalID;
    }
    if (cashierID > 0) {
        sql += QStringLiteral(" AND t.CreatedBy = ?");
        params << cashierID;
    }
    // The limit is added to the chosen cashier, not put in its place: with cashierID 7 and user 4
    // signed in, CreatedBy would have to be both 7 and 4, and nothing matches.
    sql += OwnRowsOnly(QStringLiteral("t.CreatedBy"), &params);
    auto rs = gConn.Query(sql, params, error);
    // An aggregate without GROUP BY returns one row even when nothing matches, so a missing row is
    // treated like a failed query.
    if (!rs || rs->Eof())
        return std::nullopt;
    return Summary{rs->Int(QStringLiteral("SaleCnt")), rs->Int(QStringLiteral("RefCnt")), rs->Money(QStringLiteral("SalesAmt")),
                   rs->Money(QStringLiteral("RefAmt")), rs->Money(QStringLiteral("Disc")), rs->Money(QStringLiteral("Tax"))};
}

std::optional<QList<GroupRow>> GetPOSSalesByCashier(const QDate& from, const QDate& to, int terminalID, QString* error)
{
    QVariantList params{gTenantID};
    QString filter;
    if (terminalID > 0) {
        filter = QStringLiteral(" AND t.TerminalID = ?");
        params << terminalID;
    }
    filter += OwnRowsOnly(QStringLiteral("t.CreatedBy"), &params);
    // Summed per cashier first, then named: the names join a row a cashier, not one a sale.
    params << gTenantID;
    // The second tenant id is for the join to tbl_User, whose question mark stands last in the
    // text. Net serves the order alone: sales of 100 and refunds of 30 rank a cashier at 70.
    return Groups(QStringLiteral("SELECT g.ID, COALESCE(u.Username, '(unknown)') AS Name, g.SaleCnt, g.SalesAmt, "
                                 "g.RefAmt FROM (SELECT t.CreatedBy AS ID, %1, SUM(CASE WHEN %4 THEN t.TotalAmount "
                                 "ELSE -t.TotalAmount END) AS Net FROM tbl_POSTransaction t WHERE %2%3 "
                                 "GROUP BY t.CreatedBy) g LEFT JOIN tbl_User u ON u.UserID = g.ID AND u.TenantID = ? "
                                 "ORDER BY g.Net DESC")
                      .arg(Sums(), Counted(Bounds(from, to)), filter, kSale),
                  params, error);
}

std::optional<QList<GroupRow>> GetPOSSalesByTerminal(const QDate& from, const QDate& to, QString* error)
{
    QVariantList params{gTenantID};
    const QString own = OwnRowsOnly(QStringLiteral("t.CreatedBy"), &params);
    // Grouping by id as well as name keeps two terminals of the same name apart.
    return Groups(QStringLiteral("SELECT t.TerminalID AS ID, COALESCE(p.TerminalName, '(unknown)') AS Name, %1 "
                                 "FROM tbl_POSTransaction t LEFT JOIN tbl_POSTerminal p ON p.TerminalID = t.TerminalID "
                                 "AND p.TenantID = t.TenantID WHERE %2%4 GROUP BY t.TerminalID, p.TerminalName "
                                 "ORDER BY SUM(CASE WHEN %3 THEN t.TotalAmount ELSE -t.TotalAmount END) DESC")
                      .arg(Sums(), Counted(Bounds(from, to)), kSale, own),
                  params, error);
}

std::optional<QList<ShiftRow>> GetPOSSalesByShift(const QDate& from, const QDate& to, QString* error)
{
    const Period period = Bounds(from, to);
    // The first tenant id belongs to the counted transactions in the join, the second to
    // s.TenantID in the WHERE.
    QVariantList params{gTenantID, gTenantID};
    const QString own = OwnRowsOnly(QStringLiteral("s.CashierUserID"), &params);
    // The conditions on t stand in the join and not in the WHERE, so a shift without counted
    // transactions stays in the list with zeros. A shift opened late on the last day is listed
    // too, but its sales after midnight fall outside the period and are not in its sums.
    auto rs = gConn.Query(
        QStringLiteral("SELECT s.ShiftID, s.OpenedDate, s.ClosedDate, COALESCE(u.Username, '(unknown)') AS CashierName, "
                       "COALESCE(p.TerminalName, '(unknown)') AS TerminalName, %1, COALESCE(s.OpeningCash, 0) AS OpeningCash, "
                       "COALESCE(s.DeclaredClosingCash, 0) AS ClosingCash, COALESCE(s.Variance, 0) AS Variance, "
                       "COALESCE(s.Status, '') AS ShiftStatus FROM tbl_POSShift s "
                       "LEFT JOIN tbl_User u ON u.UserID = s.CashierUserID AND u.TenantID = s.TenantID "
                       "LEFT JOIN tbl_POSTerminal p ON p.TerminalID = s.TerminalID AND p.TenantID = s.TenantID "
                       "LEFT JOIN tbl_POSTransaction t ON t.ShiftID = s.ShiftID AND %2 "
                       "WHERE s.TenantID = ? AND s.OpenedDate >= %3 AND s.OpenedDate <= %4%5 "
                       "GROUP BY s.ShiftID, s.OpenedDate, s.ClosedDate, u.Username, p.TerminalName, s.OpeningCash, "
                       "s.DeclaredClosingCash, s.Variance, s.Status ORDER BY s.OpenedDate DESC, s.ShiftID DESC")
            .arg(Sums(), Counted(period), period.from, period.to, own),
        params, error);
    if (!rs)
        return std::nullopt;
    QList<ShiftRow> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Int(QStringLiteral("ShiftID")), rs->DateTime(QStringLiteral("OpenedDate")),
                     rs->DateTime(QStringLiteral("ClosedDate")), rs->Text(QStringLiteral("CashierName")),
                     rs->Text(QStringLiteral("TerminalName")), rs->Text(QStringLiteral("ShiftStatus")),
                     rs->Int(QStringLiteral("SaleCnt")), rs->Money(QStringLiteral("SalesAmt")),
                     rs->Money(QStringLiteral("RefAmt")), rs->Money(QStringLiteral("OpeningCash")),
                     rs->Money(QStringLiteral("ClosingCash")), rs->Money(QStringLiteral("Variance"))});
    return rows;
}

QList<Choice> GetPOSDashboardTerminals()
{
    // A null IsActive counts as active.
    return Choices(QStringLiteral("SELECT TerminalID, COALESCE(TerminalName, '') FROM tbl_POSTerminal WHERE TenantID = ? "
                                  "AND COALESCE(IsActive, 1) = 1 ORDER BY TerminalName"),
                   {gTenantID});
}

QList<Choice> GetPOSDashboardCashiers()
{
    QVariantList params{gTenantID};
    // Here the limit falls on the user row, so the list shrinks to the signed-in user, or to
    // nothing if she has created no transaction. EXISTS asks for a transaction of any date or
    // status.
    const QString own = OwnRowsOnly(QStringLiteral("u.UserID"), &params);
    return Choices(QStringLiteral("SELECT u.UserID, u.Username FROM tbl_User u WHERE u.TenantID = ? AND EXISTS "
                                  "(SELECT 1 FROM tbl_POSTransaction t WHERE t.CreatedBy = u.UserID AND "
                                  "t.TenantID = u.TenantID)%1 ORDER BY u.Username")
                       .arg(own),
                   params);
}

} // namespace mdlPOSDashboard
