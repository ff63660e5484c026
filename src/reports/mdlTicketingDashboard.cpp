/*
 * Runs the SQL behind the ticketing figures and lists, on invoices, settlements, ledger lines,
 * memos and credit notes. The three Read functions each run one statement and fill their own
 * fields of a Figures, leaving its zero defaults when no row comes back. LoadFigures passes them
 * to db::RunReadsTogether in three groups, while a getter for a single figure runs the same
 * statement and returns one field, so both routes share one definition. Values are bound by
 * position, so a change to a statement's placeholders needs the same change in its value list. Day
 * ranges run from a first day up to, but not including, the day after the last.
 */
#include "reports/mdlTicketingDashboard.h"
#include "core/base/Session.h"
#include "core/db/ReadsTogether.h"
#include "core/db/mdlDB.h"
#include "reports/mdlDateGroups.h"
#include "ticketing/mdlCreditNoteRegister.h"

namespace mdlTicketingDashboard {

namespace {

// Written out rather than through COALESCE so PostgreSQL's statistics apply to it.
constexpr auto kLive = "(i.IsCancelled = 0 OR i.IsCancelled IS NULL)";

// First day of the month holding `today`. ReadPeriods adds a month to it for the upper bound, so
// 15 December 2024 gives 1 December 2024 and 1 January 2025.
QDate MonthStart(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

// Today's and the month's live invoices in one pass over the month (today lies inside it).
void ReadPeriods(const QDate& today, Figures* f)
{
    // This test goes into the statement three times through %1, so its two placeholders become
    // six, all ahead of those in the WHERE clause.
    const QString day = QStringLiteral("i.DocumentDate >= ? AND i.DocumentDate < ?");
    const QString from = db::DateText(today);
    // The bound is the next day and is excluded, so an invoice stamped 23:59 today still counts as
    // today's.
    const QString until = db::DateText(today.addDays(1));
    // The values follow the text: three from/until pairs for the CASE tests, then the tenant, the
    // month's first day and the next month's first day. The WHERE clause already drops other
    // months and cancelled invoices, so the CASE tests only have to pick out today.
    auto rs = gConn.Query(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0) AS TodayCount, "
                       "COALESCE(SUM(CASE WHEN %1 THEN i.TotalSelling END), 0) AS TodaySales, "
                       "COALESCE(SUM(CASE WHEN %1 THEN i.TotalProfit END), 0) AS TodayProfit, COUNT(*) AS MonthCount, "
                       "COALESCE(SUM(i.TotalSelling), 0) AS MonthSales, COALESCE(SUM(i.TotalProfit), 0) AS MonthProfit "
                       "FROM tbl_TicketInvoice i WHERE i.TenantID = ? AND i.DocumentDate >= ? AND i.DocumentDate < ? "
                       "AND %2")
            .arg(day, QString::fromLatin1(kLive)),
        {from, until, from, until, from, until, gTenantID, db::DateText(MonthStart(today)),
         db::DateText(MonthStart(today).addMonths(1))});
    // Sums without GROUP BY give one row even for an empty month, so a missing row means the read
    // failed and the fields stay 0.
    if (!rs || rs->Eof())
        return;
    f->todayCount = rs->Int(QStringLiteral("TodayCount"));
    f->todaySales = rs->Money(QStringLiteral("TodaySales"));
    f->todayProfit = rs->Money(QStringLiteral("TodayProfit"));
    f->monthCount = rs->Int(QStringLiteral("MonthCount"));
    f->monthSales = rs->Money(QStringLiteral("MonthSales"));
    f->monthProfit = rs->Money(QStringLiteral("MonthProfit"));
}

// Refund requests, and live SOLD invoices paid less than their total, with the settlements
// summed per invoice, never looked up one invoice at a time. Each engine gets the join it
// runs best. PostgreSQL merges the live SOLD invoices, in invoice order from
// IX_TicketInvoice_Sold_Live (whose condition this is, word for word), with the sums. SQLite
// counts every live SOLD invoice with a positive total, then finds each settled invoice by its
// key to correct that; written through COALESCE, the live test keeps that search on the key.
// Every placeholder is the tenant.
QString StatusesSql(db::Backend backend)
{
    // An invoice without settlements has no row here. The PostgreSQL form therefore joins this
    // from the left and reads the gap as 0, and the SQLite form counts such invoices before it
    // looks at any settlement.
    const QString paid = QStringLiteral("SELECT s.InvoiceID, COALESCE(SUM(s.Amount), 0) AS Paid FROM tbl_TicketSettlement s "
                                        "WHERE s.TenantID = ? GROUP BY s.InvoiceID");
    if (backend == db::Backend::PostgreSQL)
        return QStringLiteral("SELECT (SELECT COUNT(*) FROM tbl_TicketInvoice r WHERE r.TenantID = ? "
                              "AND r.Status = 'REFUND_REQUESTED') AS RefundRequests, (SELECT COUNT(*) "
                              "FROM tbl_TicketInvoice i LEFT JOIN (%1) x ON x.InvoiceID = i.InvoiceID WHERE i.TenantID = ? "
                              "AND i.Status = 'SOLD' AND %2 AND i.TotalSelling > COALESCE(x.Paid, 0)) AS Unsettled")
            .arg(paid, QString::fromLatin1(kLive));
    // Take three live SOLD invoices of 100 each: one without settlements, one paid 40, one paid
    // 100. SoldDue is 3. Correction covers the two settled ones: 1 still above its paid sum, less
    // 2 with a positive total, gives -1, so Unsettled is 2. With no settled invoice the sums in
    // Correction are NULL, and without the COALESCE the whole result would be NULL too.
    return QStringLiteral("SELECT a.RefundRequests, a.SoldDue + b.Correction AS Unsettled FROM ("
                          "SELECT COALESCE(SUM(CASE WHEN i.Status = 'REFUND_REQUESTED' THEN 1 ELSE 0 END), 0) AS RefundRequests, "
                          "COALESCE(SUM(CASE WHEN i.Status = 'SOLD' AND COALESCE(i.IsCancelled, 0) = 0 AND i.TotalSelling > 0 "
                          "THEN 1 ELSE 0 END), 0) AS SoldDue FROM tbl_TicketInvoice i WHERE i.TenantID = ? "
                          "AND i.Status IN ('SOLD', 'REFUND_REQUESTED')) a CROSS JOIN (SELECT COALESCE(SUM(CASE WHEN "
                          "i.TotalSelling > x.Paid THEN 1 ELSE 0 END) - SUM(CASE WHEN i.TotalSelling > 0 THEN 1 ELSE 0 END), 0) "
                          "AS Correction FROM (%1) x JOIN tbl_TicketInvoice i ON i.InvoiceID = x.InvoiceID AND i.TenantID = ? "
                          "WHERE i.Status = 'SOLD' AND COALESCE(i.IsCancelled, 0) = 0) b")
        .arg(paid);
}

// Reads on the connection it is given, since LoadFigures passes on the one handed to its group,
// while Statuses passes gConn.
void ReadStatuses(db::Connection& conn, Figures* f)
{
    const QString sql = StatusesSql(conn.GetBackend());
    // Binds the tenant once per question mark, three in either form. This holds only while every
    // placeholder means the tenant and no literal in the text contains a question mark.
    auto rs = conn.Query(sql, QVariantList(sql.count(QLatin1Char('?')), gTenantID));
    if (!rs || rs->Eof())
        return;
    f->refundRequests = rs->Int(QStringLiteral("RefundRequests"));
    f->unsettledSold = rs->Int(QStringLiteral("Unsettled"));
}

// Debit minus credit of the tenant's party lines, summed per party first, then over the
// customers and (with the sign turned) over the suppliers.
void ReadPartyBalances(db::Connection& conn, Figures* f)
{
    // A customer with debits of 500 and credits of 200 has Net 300 and adds 300 to Receivables. A
    // supplier with debits of 300 and credits of 800 has Net -500 and adds 500 to Payables. A
    // balance the other way round lowers its total, so a customer in credit by 50 takes 50 off
    // Receivables.
    auto rs = conn.Query(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN p.IsCustomer = 1 THEN x.Net ELSE 0 END), 0) AS Receivables, "
                       "COALESCE(SUM(CASE WHEN p.IsSupplier = 1 THEN -x.Net ELSE 0 END), 0) AS Payables FROM ("
                       "SELECT l.PartyID, SUM(l.Debit - l.Credit) AS Net FROM tbl_Ledger l WHERE l.TenantID = ? "
                       "AND l.PartyID IS NOT NULL GROUP BY l.PartyID) x JOIN tbl_Party p ON p.PartyID = x.PartyID "
                       "AND p.TenantID = ? WHERE p.IsCustomer = 1 OR p.IsSupplier = 1"),
        {gTenantID, gTenantID});
    if (!rs || rs->Eof())
        return;
    f->receivables = rs->Money(QStringLiteral("Receivables"));
    f->payables = rs->Money(QStringLiteral("Payables"));
}

// The NULL test is needed because Status = 'OPEN' is not true for a NULL status, and such memos
// would drop out of the count.
int OpenADMCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TicketADM WHERE TenantID = ? AND ADMType = 'ADM' "
                                     "AND (Status = 'OPEN' OR Status IS NULL)"),
                      {gTenantID})
        .toInt();
}

// The balance of one note is the expression from mdlCreditNoteRegister, so its formula is kept
// there and not repeated here. With no matching note the SUM is NULL, which COALESCE turns into 0.
Currency ActiveCreditNoteBalance()
{
    return Currency::FromVariant(
        ExecScalar(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM tbl_CreditNote cn WHERE cn.TenantID = ? "
                                  "AND (cn.Status = 'ACTIVE' OR cn.Status IS NULL)")
                       .arg(mdlCreditNoteRegister::BalanceSql()),
                   {gTenantID}));
}

// Only the six today and month fields are filled; the others in the returned Figures are plain
// defaults and say nothing about the books.
Figures Periods(const QDate& today)
{
    Figures f;
    ReadPeriods(today, &f);
    return f;
}

// Fills refundRequests and unsettledSold only.
Figures Statuses()
{
    Figures f;
    ReadStatuses(gConn, &f);
    return f;
}

// Fills receivables and payables only.
Figures PartyBalances()
{
    Figures f;
    ReadPartyBalances(gConn, &f);
    return f;
}

} // namespace

Figures LoadFigures(const QDate& today)
{
    Figures f;
    // The invoices by status and the party ledger are the long reads: on a server each runs
    // beside the others. Every group fills figures of its own.
    db::RunReadsTogether(gConn, {[&f, &today](db::Connection&) {
                                     // This group leaves its connection argument unused:
                                     // ReadPeriods goes through gConn, and the two reads below
                                     // take no connection. The other two groups must use the one
                                     // they are handed. All three write into the local `f` by
                                     // reference, without a lock, so no field may be filled by two
                                     // groups, and every read must be finished when the call
                                     // returns.
                                     ReadPeriods(today, &f);
                                     f.openADMs = OpenADMCount();
                                     f.creditNoteBalance = ActiveCreditNoteBalance();
                                 },
                                 [&f](db::Connection& conn) { ReadStatuses(conn, &f); },
                                 [&f](db::Connection& conn) { ReadPartyBalances(conn, &f); }});
    return f;
}

// Runs the whole month statement for one field, as the five getters after it do; a caller that
// needs several figures saves reads with LoadFigures.
int GetTodayTicketInvoiceCount(const QDate& today)
{
    return Periods(today).todayCount;
}

Currency GetTodayTicketSales(const QDate& today)
{
    return Periods(today).todaySales;
}

Currency GetTodayTicketProfit(const QDate& today)
{
    return Periods(today).todayProfit;
}

int GetMonthTicketInvoiceCount(const QDate& today)
{
    return Periods(today).monthCount;
}

Currency GetMonthTicketSales(const QDate& today)
{
    return Periods(today).monthSales;
}

Currency GetMonthTicketProfit(const QDate& today)
{
    return Periods(today).monthProfit;
}

int GetUnsettledSoldInvoiceCount()
{
    return Statuses().unsettledSold;
}

Currency GetCustomerReceivables()
{
    return PartyBalances().receivables;
}

Currency GetSupplierPayables()
{
    return PartyBalances().payables;
}

int GetOpenADMCount()
{
    return OpenADMCount();
}

int GetRefundRequestCount()
{
    return Statuses().refundRequests;
}

Currency GetActiveCreditNoteBalance()
{
    return ActiveCreditNoteBalance();
}

QList<TopCustomer> LoadTopTicketCustomers(const QDate& fromDate, const QDate& toDate)
{
    QList<TopCustomer> rows;
    // Rows are grouped by name and not by party, so two parties with the same name share one row.
    // The tenant test on the party stands in the join, because in the WHERE clause it would drop
    // invoices without a party. The COALESCE in the ordering keeps a NULL revenue from sorting
    // first on PostgreSQL.
    auto rs = gConn.Query(
        QStringLiteral("SELECT COALESCE(NULLIF(p.PartyName, ''), '(unknown)') AS PartyName, COUNT(*) AS InvoiceCount, "
                       "SUM(i.TotalSelling) AS Revenue, SUM(i.TotalProfit) AS Profit FROM tbl_TicketInvoice i "
                       "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerPartyID AND p.TenantID = i.TenantID "
                       "WHERE i.TenantID = ? AND i.DocumentDate >= ? AND i.DocumentDate < ? AND %1 "
                       "GROUP BY COALESCE(NULLIF(p.PartyName, ''), '(unknown)') "
                       "ORDER BY COALESCE(SUM(i.TotalSelling), 0) DESC LIMIT 10")
            .arg(QString::fromLatin1(kLive)),
        {gTenantID, db::DateText(fromDate), db::DateText(toDate.addDays(1))});
    // The values are placed by position and must follow the field order of TopCustomer. A failed
    // query skips the loop and leaves the list empty.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("PartyName")), rs->Int(QStringLiteral("InvoiceCount")),
                     rs->Money(QStringLiteral("Revenue")), rs->Money(QStringLiteral("Profit"))});
    return rows;
}

QList<DailySale> LoadDailyTicketSales(int days, const QDate& today)
{
    QList<DailySale> rows;
    // For 0 days the first day would be tomorrow, equal to the excluded end, so no row could match
    // and the query is skipped.
    if (days < 1)
        return rows;
    // The same day expression selects, groups and orders, so each row stands for one calendar day
    // whatever the time in DocumentDate.
    const QString day = mdlDateGroups::DaySql(QStringLiteral("i.DocumentDate"));
    auto rs = gConn.Query(
        QStringLiteral("SELECT %1 AS SaleDate, COALESCE(SUM(i.TotalSelling), 0) AS Revenue, "
                       "COALESCE(SUM(i.TotalProfit), 0) AS Profit, COUNT(*) AS Bookings FROM tbl_TicketInvoice i "
                       "WHERE i.TenantID = ? AND i.DocumentDate >= ? AND i.DocumentDate < ? AND %2 "
                       "GROUP BY %1 ORDER BY %1")
            .arg(day, QString::fromLatin1(kLive)),
        {gTenantID, db::DateText(today.addDays(1 - days)), db::DateText(today.addDays(1))});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({QDate::fromString(rs->Text(QStringLiteral("SaleDate")), Qt::ISODate),
                     rs->Money(QStringLiteral("Revenue")), rs->Money(QStringLiteral("Profit")),
                     rs->Int(QStringLiteral("Bookings"))});
    return rows;
}

// The order is by id and not by date, so a back-dated invoice with a higher id stands above one
// with a later DocumentDate.
QList<RecentInvoice> LoadRecentTicketInvoices()
{
    QList<RecentInvoice> rows;
    auto rs = gConn.Query(
        QStringLiteral("SELECT i.DocumentNo, i.DocumentDate, COALESCE(p.PartyName, '') AS CustomerName, "
                       "i.TotalSelling, i.Status FROM tbl_TicketInvoice i "
                       "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerPartyID AND p.TenantID = i.TenantID "
                       "WHERE i.TenantID = ? AND %1 ORDER BY i.InvoiceID DESC LIMIT 10")
            .arg(QString::fromLatin1(kLive)),
        {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("DocumentNo")), rs->DateTime(QStringLiteral("DocumentDate")),
                     rs->Text(QStringLiteral("CustomerName")), rs->Money(QStringLiteral("TotalSelling")),
                     rs->Text(QStringLiteral("Status"))});
    return rows;
}

} // namespace mdlTicketingDashboard
