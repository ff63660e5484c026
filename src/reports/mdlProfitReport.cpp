/*
 * Supplies the profit report with its query, its running totals and its list rows, tied together
 * by the design that Design returns. Build writes one of three queries by the chosen grouping, and
 * each returns the same five columns (GroupName, InvCount, Revenue, Cost, Profit), which
 * AddFigures and MakeRow read by name. Bound values meet the question marks by position, so a
 * change to the SQL may need the same change to the order of `params`. Margin keeps no state and
 * can be called on its own.
 */
#include "reports/mdlProfitReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"
#include "reports/mdlDateGroups.h"
#include "reports/mdlTicketMonths.h"

namespace mdlProfitReport {

namespace {

using namespace mdlTicketReport;

// The values are positions in the design's options list, so both must change together; ByCustomer,
// like an unlisted index, lands in the default case of Build.
enum Grouping { ByCustomer, ByAirline, ByMonth };

// The chosen invoices (of `i`), with their values appended to `params`.
QString InvoicesWhere(const Filter& filter, QVariantList* params)
{
    *params << gTenantID;
    // The tenant goes into `params` before PeriodSql appends the period's values, and the party
    // follows last, matching the order of the question marks.
    QString where = QStringLiteral(" WHERE i.TenantID = ? AND COALESCE(i.IsCancelled, 0) = 0 AND ")
        + PeriodSql(QStringLiteral("i.DocumentDate"), filter, params);
    if (filter.partyId > 0) {
        where += QStringLiteral(" AND i.CustomerPartyID = ?");
        *params << filter.partyId;
    }
    return where;
}

mdlTicketReport::Query Build(const Filter& filter)
{
    QVariantList params;
    const QString where = InvoicesWhere(filter, &params);
    const QString invoiceTotals = QStringLiteral(
        "COUNT(*) AS InvCount, SUM(i.TotalSelling) AS Revenue, SUM(i.TotalCost) AS Cost, SUM(i.TotalProfit) AS Profit");
    QString sql;
    switch (filter.optionIndex) {
    case ByAirline: {
        // Sums per airline id first, over the kept whole months and the lines of the chosen
        // invoices of the other days, then the names: a name with more than one id counts its
        // distinct invoices again over its own lines. The kept months hold no customer's own sums.
        const mdlTicketMonths::Span kept = filter.partyId > 0 ? mdlTicketMonths::Span{}
                                                              : mdlTicketMonths::KeepWholeMonths(filter.from, filter.to);
        // `where` already opens with WHERE, so `also` has to be empty or go on with AND. Each use
        // of the returned text repeats the question marks of `where` and needs its own copy of
        // those values.
        const auto chosenInvoices = [&where](const QString& also) {
            return QStringLiteral("t.InvoiceID IN (SELECT i.InvoiceID FROM tbl_TicketInvoice i") + where + also
                + QStringLiteral(")");
        };
        const QString invoices = chosenInvoices({});
        const QString name = QStringLiteral("COALESCE(a.AirlineName, '(none)')");
        // The tenant test sits in the join, not in a WHERE, so lines without a matching airline
        // survive and fall under (none).
        const QString airline = QStringLiteral(" LEFT JOIN tbl_Airline a ON a.AirlineID = t.AirlineID AND a.TenantID = ?");
        QVariantList notKept;
        // Leaves out the days that the kept months cover; otherwise UNION ALL would add them
        // twice.
        const QString linesOfOtherDays =
            QStringLiteral(" FROM tbl_TicketItem t WHERE t.TenantID = ? AND COALESCE(t.IsDeleted, 0) = 0 AND ")
            + chosenInvoices(mdlTicketMonths::OtherMonthsSql(kept, QStringLiteral("i.DocumentDate"), &notKept));
        QVariantList keptParams;
        // UNION ALL pairs columns by position, so this list must follow the order airline, count,
        // revenue, cost, profit.
        const QString keptRows =
            mdlTicketMonths::KeptRowsSql(kept, mdlTicketMonths::Kind::Airline,
                                         QStringLiteral("k.GroupKey, k.Invoices, k.Selling, k.Cost, k.Profit"), &keptParams)
            + QStringLiteral(" AND k.IsCancelled = 0");
        // From the inside out: one row per airline id, then the names joined on, then one row per
        // name. With a single id under a name its count stands. With two, an invoice that has a
        // line under each would count as 2, so the subquery counts distinct invoices over the
        // whole period and gets 1. Revenue, cost and profit come from lines and simply add up.
        sql = QStringLiteral("SELECT n.GroupName, CASE WHEN COUNT(*) = 1 THEN SUM(n.InvCount) ELSE (SELECT "
                             "COUNT(DISTINCT t.InvoiceID) FROM tbl_TicketItem t%1 WHERE t.TenantID = ? AND "
                             "COALESCE(t.IsDeleted, 0) = 0 AND %2 AND %3 = n.GroupName) END AS InvCount, "
                             "SUM(n.Revenue) AS Revenue, SUM(n.Cost) AS Cost, SUM(n.Profit) AS Profit FROM (SELECT "
                             "%3 AS GroupName, t.InvCount, t.Revenue, t.Cost, t.Profit FROM (SELECT u.AirlineID, "
                             "SUM(u.InvCount) AS InvCount, SUM(u.Revenue) AS Revenue, SUM(u.Cost) AS Cost, "
                             "SUM(u.Profit) AS Profit FROM (SELECT t.AirlineID, COUNT(DISTINCT t.InvoiceID) AS InvCount, "
                             "SUM(t.SellingPrice) AS Revenue, SUM(t.SupplierAmount) AS Cost, SUM(t.Profit) AS Profit%4 "
                             "GROUP BY t.AirlineID UNION ALL %5) u GROUP BY u.AirlineID) t%1) n "
                             "GROUP BY n.GroupName ORDER BY COALESCE(SUM(n.Profit), 0) DESC, n.GroupName")
                  .arg(airline, invoices, name, linesOfOtherDays, keptRows);
        // In the order of the placeholders: the correction's, then the sums' and their names'.
        const QVariantList chosen = params;
        // The first two tenants serve the recount's join and lines, the third the lines of the
        // other days, the last the join for the names.
        params = QVariantList{gTenantID, gTenantID} + chosen + QVariantList{gTenantID} + chosen + notKept + keptParams
            + QVariantList{gTenantID};
        break;
    }
    case ByMonth: {
        const QString month = mdlDateGroups::MonthSql(QStringLiteral("i.DocumentDate"));
        sql = QStringLiteral("SELECT %1 AS GroupName, ").arg(month) + invoiceTotals
            + QStringLiteral(" FROM tbl_TicketInvoice i") + where
            + QStringLiteral(" GROUP BY %1 ORDER BY %1 DESC").arg(month);
        break;
    }
    default:
        // Sums per customer id first, then the names: far fewer rows to join and to group by
        // a case-blind text. An invoice has one customer, so the counts add up.
        sql = QStringLiteral("SELECT n.GroupName, SUM(n.InvCount) AS InvCount, SUM(n.Revenue) AS Revenue, "
                             "SUM(n.Cost) AS Cost, SUM(n.Profit) AS Profit FROM (SELECT COALESCE(p.PartyName, "
                             "'(none)') AS GroupName, c.InvCount, c.Revenue, c.Cost, c.Profit FROM (SELECT "
                             "i.CustomerPartyID, ")
            + invoiceTotals + QStringLiteral(" FROM tbl_TicketInvoice i") + where
            + QStringLiteral(" GROUP BY i.CustomerPartyID) c LEFT JOIN tbl_Party p ON p.PartyID = c.CustomerPartyID "
                             "AND p.TenantID = ?) n GROUP BY n.GroupName ORDER BY COALESCE(SUM(n.Profit), 0) DESC, "
                             "n.GroupName");
        // The join for the names comes after `where` in the text, so its tenant is bound last.
        params << gTenantID;
    }
    return {sql, params};
}

void AddFigures(const db::Recordset& rs, Figures* f)
{
    // Revenue, cost and profit in amounts[0] to amounts[2] are figures 1 to 3 in the design's
    // totalFigures, where the count is figure 0.
    f->count += rs.Int(QStringLiteral("InvCount"));
    f->amounts[0] += rs.Money(QStringLiteral("Revenue"));
    f->amounts[1] += rs.Money(QStringLiteral("Cost"));
    f->amounts[2] += rs.Money(QStringLiteral("Profit"));
}

// The cells go in by position and must follow the design's six columns. The margin is worked out
// from the group's sums, not averaged over its invoices.
void MakeRow(const db::Recordset& rs, Row* row)
{
    const Currency revenue = rs.Money(QStringLiteral("Revenue"));
    const Currency profit = rs.Money(QStringLiteral("Profit"));
    row->Text(rs.Text(QStringLiteral("GroupName")));
    row->Count(rs.Int(QStringLiteral("InvCount")));
    row->Amount(revenue);
    row->Amount(rs.Money(QStringLiteral("Cost")));
    row->Amount(profit);
    row->Text(Margin(revenue, profit));
}

} // namespace

QString Margin(const Currency& revenue, const Currency& profit)
{
    if (revenue <= Currency())
        return QStringLiteral("-");
    // Tenths of a percent, rounded half away from zero from the exact ratio.
    const __int128 scaled = static_cast<__int128>(profit.Raw()) * 2000 / revenue.Raw();
    // The factor 2000 gives half tenths; adding 1 away from zero and halving rounds. A profit of
    // 1.00 on 16.00 gives 125, then 126 / 2 = 63, shown as 6.3%; a loss of 1.00 gives -63.
    const qint64 tenths = static_cast<qint64>((scaled + (scaled >= 0 ? 1 : -1)) / 2);
    // Written back to front: the sales register shows one per invoice.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    *--p = '%';
    quint64 rest = static_cast<quint64>(qAbs(tenths));
    *--p = static_cast<char>('0' + rest % 10);
    *--p = '.';
    rest /= 10;
    // Runs at least once, so 5 tenths come out as 0.5% with the leading zero.
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    // The sign follows the rounded value: -0.04% rounds to 0 and shows as 0.0%, without a minus.
    if (tenths < 0)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

const mdlTicketReport::Design& Design()
{
    // Built once, on the first call, and kept for the rest of the program, so the returned
    // reference stays valid. The type carries its namespace because the function has the same
    // name.
    static const mdlTicketReport::Design design{
        .formName = "frmProfitReport",
        .caption = QStringLiteral(" Profit Report"),
        .viewKey = QStringLiteral("PROFIT_REPORT_VIEW"),
        .title = QStringLiteral("PROFIT REPORT"),
        .sub = QStringLiteral("Profit analysis by customer - revenue, cost, profit, margin"),
        .partyCaption = QStringLiteral("Customer:"),
        .allParties = QStringLiteral("-- All Customers --"),
        .partyType = QStringLiteral("CUSTOMER"),
        .optionCaption = QStringLiteral("Group:"),
        .options = {QStringLiteral("Customer"), QStringLiteral("Airline"), QStringLiteral("Month")},
        .figureCaptions = {QStringLiteral("Invoices:"), QStringLiteral("Revenue:"), QStringLiteral("Cost:"),
                           QStringLiteral("Profit:")},
        .listCaption = QStringLiteral("  PROFIT BY CUSTOMER  "),
        .csvStem = QStringLiteral("ProfitReport"),
        .csvHeader = {QStringLiteral("Group"), QStringLiteral("Invoices"), QStringLiteral("Revenue"),
                      QStringLiteral("Cost"), QStringLiteral("Profit"), QStringLiteral("Margin %")},
        .columns = {{QStringLiteral("Group"), 4200},
                    {QStringLiteral("Invoices"), 1100, true, CsvKind::Number},
                    {QStringLiteral("Revenue"), 1800, true, CsvKind::Number},
                    {QStringLiteral("Cost"), 1800, true, CsvKind::Number},
                    {QStringLiteral("Profit"), 1800, true, CsvKind::Number},
                    {QStringLiteral("Margin %"), 1400, true, CsvKind::Worded}},
        .query = Build,
        .addFigures = AddFigures,
        .makeRow = MakeRow,
        .totalColumn = 0,
        .totalFigures = {{1, 0}, {2, 1}, {3, 2}, {4, 3}},
    };
    return design;
}

} // namespace mdlProfitReport
