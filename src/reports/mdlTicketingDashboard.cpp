#include "reports/mdlTicketingDashboard.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlDateGroups.h"

namespace mdlTicketingDashboard {

namespace {

constexpr auto kLive = "COALESCE(i.IsCancelled, 0) = 0";

// One aggregate over the live invoices dated from `from` up to, not including, `until`.
QVariant OverDays(const char* aggregate, const QDate& from, const QDate& until)
{
    return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_TicketInvoice i WHERE i.TenantID = ? "
                                     "AND i.DocumentDate >= ? AND i.DocumentDate < ? AND %2")
                          .arg(QString::fromLatin1(aggregate), QString::fromLatin1(kLive)),
                      {gTenantID, db::DateText(from), db::DateText(until)});
}

QDate MonthStart(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

constexpr auto kCount = "COUNT(*)";
constexpr auto kSales = "COALESCE(SUM(i.TotalSelling), 0)";
constexpr auto kProfit = "COALESCE(SUM(i.TotalProfit), 0)";

// Debit minus credit of the tenant's party lines, summed per party first, over the parties
// with `flag` set.
Currency PartyNet(const char* flag)
{
    return Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT COALESCE(SUM(x.Net), 0) FROM (SELECT l.PartyID, SUM(l.Debit - l.Credit) AS Net "
                       "FROM tbl_Ledger l WHERE l.TenantID = ? AND l.PartyID IS NOT NULL GROUP BY l.PartyID) x "
                       "JOIN tbl_Party p ON p.PartyID = x.PartyID AND p.TenantID = ? WHERE p.%1 = 1")
            .arg(QString::fromLatin1(flag)),
        {gTenantID, gTenantID}));
}

} // namespace

int GetTodayTicketInvoiceCount(const QDate& today)
{
    return OverDays(kCount, today, today.addDays(1)).toInt();
}

Currency GetTodayTicketSales(const QDate& today)
{
    return Currency::FromVariant(OverDays(kSales, today, today.addDays(1)));
}

Currency GetTodayTicketProfit(const QDate& today)
{
    return Currency::FromVariant(OverDays(kProfit, today, today.addDays(1)));
}

int GetMonthTicketInvoiceCount(const QDate& today)
{
    return OverDays(kCount, MonthStart(today), MonthStart(today).addMonths(1)).toInt();
}

Currency GetMonthTicketSales(const QDate& today)
{
    return Currency::FromVariant(OverDays(kSales, MonthStart(today), MonthStart(today).addMonths(1)));
}

Currency GetMonthTicketProfit(const QDate& today)
{
    return Currency::FromVariant(OverDays(kProfit, MonthStart(today), MonthStart(today).addMonths(1)));
}

int GetUnsettledSoldInvoiceCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TicketInvoice i WHERE i.TenantID = ? "
                                     "AND i.Status = 'SOLD' AND %1 AND i.TotalSelling > COALESCE(("
                                     "SELECT SUM(s.Amount) FROM tbl_TicketSettlement s "
                                     "WHERE s.TenantID = i.TenantID AND s.InvoiceID = i.InvoiceID), 0)")
                          .arg(QString::fromLatin1(kLive)),
                      {gTenantID})
        .toInt();
}

Currency GetCustomerReceivables()
{
    return PartyNet("IsCustomer");
}

Currency GetSupplierPayables()
{
    return -PartyNet("IsSupplier");
}

int GetOpenADMCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TicketADM WHERE TenantID = ? AND ADMType = 'ADM' "
                                     "AND (Status = 'OPEN' OR Status IS NULL)"),
                      {gTenantID})
        .toInt();
}

int GetRefundRequestCount()
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_TicketInvoice WHERE TenantID = ? "
                                     "AND Status = 'REFUND_REQUESTED'"),
                      {gTenantID})
        .toInt();
}

Currency GetActiveCreditNoteBalance()
{
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT COALESCE(SUM(BalanceAmount), 0) FROM tbl_CreditNote "
                                                           "WHERE TenantID = ? AND (Status = 'ACTIVE' OR Status IS NULL)"),
                                            {gTenantID}));
}

QList<TopCustomer> LoadTopTicketCustomers(const QDate& fromDate, const QDate& toDate)
{
    QList<TopCustomer> rows;
    auto rs = gConn.Query(
        QStringLiteral("SELECT COALESCE(NULLIF(p.PartyName, ''), '(unknown)') AS PartyName, COUNT(*) AS InvoiceCount, "
                       "SUM(i.TotalSelling) AS Revenue, SUM(i.TotalProfit) AS Profit FROM tbl_TicketInvoice i "
                       "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerPartyID AND p.TenantID = i.TenantID "
                       "WHERE i.TenantID = ? AND i.DocumentDate >= ? AND i.DocumentDate < ? AND %1 "
                       "GROUP BY COALESCE(NULLIF(p.PartyName, ''), '(unknown)') "
                       "ORDER BY COALESCE(SUM(i.TotalSelling), 0) DESC LIMIT 10")
            .arg(QString::fromLatin1(kLive)),
        {gTenantID, db::DateText(fromDate), db::DateText(toDate.addDays(1))});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows.append({rs->Text(QStringLiteral("PartyName")), rs->Int(QStringLiteral("InvoiceCount")),
                     rs->Money(QStringLiteral("Revenue")), rs->Money(QStringLiteral("Profit"))});
    return rows;
}

QList<DailySale> LoadDailyTicketSales(int days, const QDate& today)
{
    QList<DailySale> rows;
    if (days < 1)
        return rows;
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
