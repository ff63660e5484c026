#include "mdlTicketProfitReport.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlTicketGroupWindows.h"
#include "reports/mdlTicketMonths.h"
#include "services/mdlCsvExport.h"
#include <QLocale>
#include <algorithm>
#include <utility>
#include <vector>

namespace mdlTicketProfitReport {

namespace {

struct Grouping {
    const char* choice;
    const char* word;
    const char* name; // the group's name over i (line) or g (the joined row)
    const char* key;  // the id the joined row is found by, over s (a line's ids) and v; empty: no join
    // The lines are summed per invoice by the figures index's columns up to the one the key needs,
    // in the index's order; each further column only splits the sums and adds a comparison a line.
    const char* ids;
    const char* join; // over k, the lines summed by key; the tenant is its parameter
    const char* missing;
    int kept; // the kind its ids' months are kept by (mdlTicketMonths::Kind); 0: none
};

// In the order of GroupBy.
const Grouping kGroupings[] = {
    {"BY TICKET", "TICKET", "i.TicketNo || ' - ' || COALESCE(i.PaxName, '')", "", "", "", "-", 0},
    {"BY CUSTOMER", "CUSTOMER", "g.PartyName", "v.CustomerPartyID", "i.InvoiceID",
     "LEFT JOIN tbl_Party g ON g.PartyID = k.GroupKey AND g.TenantID = ? ", "-",
     static_cast<int>(mdlTicketMonths::Kind::Customer)},
    {"BY SUPPLIER", "SUPPLIER", "g.PartyName", "s.SupplierPartyID", "i.InvoiceID, i.IsDeleted, i.SupplierPartyID",
     "LEFT JOIN tbl_Party g ON g.PartyID = k.GroupKey AND g.TenantID = ? ", "-",
     static_cast<int>(mdlTicketMonths::Kind::Supplier)},
    {"BY AGENT", "AGENT", "g.PartyName", "s.AgentPartyID", "i.InvoiceID, i.IsDeleted, i.SupplierPartyID, i.AgentPartyID",
     "LEFT JOIN tbl_Party g ON g.PartyID = k.GroupKey AND g.TenantID = ? ", "(No Agent)",
     static_cast<int>(mdlTicketMonths::Kind::Agent)},
    {"BY AIRLINE", "AIRLINE", "g.AirlineName", "s.AirlineID",
     "i.InvoiceID, i.IsDeleted, i.SupplierPartyID, i.AgentPartyID, i.AirlineID",
     "LEFT JOIN tbl_Airline g ON g.AirlineID = k.GroupKey AND (g.TenantID = ? OR g.TenantID IS NULL) ", "-",
     static_cast<int>(mdlTicketMonths::Kind::Airline)},
};

const Grouping& GroupingOf(GroupBy groupBy)
{
    return kGroupings[static_cast<int>(groupBy)];
}

const QString kActive = QStringLiteral("ACTIVE (SOLD/PAID)");
const QString kAll = QStringLiteral("ALL");

// The five figures of `rows` summed again.
QString SumsOf(const char* rows)
{
    return QStringLiteral("SUM(%1.Lines) AS Lines, SUM(%1.Selling) AS Selling, SUM(%1.Cost) AS Cost, "
                          "SUM(%1.AgentComm) AS AgentComm, SUM(%1.Profit) AS Profit ")
        .arg(QLatin1String(rows));
}

QString Percent(Currency part, Currency whole, int decimals)
{
    return Currency::FromUnits(100).MulDiv(part.Raw(), whole.Raw()).ToString(decimals);
}

// Largest profit first, then newest line first. The groups are sorted by their places, as moving
// the groups themselves through a sort of hundreds of thousands costs more than the read.
QList<Group> OrderByProfit(QList<Group> groups)
{
    std::vector<std::pair<std::pair<int64_t, qint64>, qsizetype>> order; // (profit, newest line), place
    order.reserve(static_cast<size_t>(groups.size()));
    for (qsizetype at = 0; at < groups.size(); ++at)
        order.push_back({{groups.at(at).profit.Raw(), groups.at(at).newestLine}, at});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Group> sorted;
    sorted.reserve(groups.size());
    for (const auto& [key, at] : order)
        sorted.append(std::move(groups[at]));
    return sorted;
}

} // namespace

QStringList GroupByChoices()
{
    QStringList choices;
    for (const Grouping& g : kGroupings)
        choices << QString::fromLatin1(g.choice);
    return choices;
}

QStringList StatusChoices()
{
    return {kActive, kAll, QStringLiteral("SOLD"), QStringLiteral("PAID"), QStringLiteral("REFUNDED"), QStringLiteral("VOIDED")};
}

QString Group::MarginText() const
{
    return selling > Currency() ? Percent(profit, selling, 2) + QLatin1Char('%') : QStringLiteral("-");
}

QString StatusSql(const Filter& filter, const char* row, QVariantList* params)
{
    // On the bare column (it compares without case on both engines), so PostgreSQL's statistics
    // size the join and its grouping.
    const QString status = QLatin1String(row) + QStringLiteral(".Status");
    if (filter.status == kActive)
        return QStringLiteral(" AND %1 IN ('SOLD', 'PAID')").arg(status);
    if (filter.status == kAll)
        return QString();
    *params << filter.status;
    return QStringLiteral(" AND %1 = ?").arg(status);
}

QString ChosenInvoicesSql(const Filter& filter, QVariantList* params)
{
    *params << gTenantID << db::DateText(filter.from) << db::DateText(filter.to.addDays(1));
    return QStringLiteral("v.TenantID = ? AND v.DocumentDate >= ? AND v.DocumentDate < ?") + StatusSql(filter, "v", params);
}

bool Generate(const Filter& filter, Report* out, QString* error)
{
    *out = {.groupBy = filter.groupBy};
    const Grouping& grouping = GroupingOf(filter.groupBy);
    const QString name = QString::fromLatin1(grouping.name);
    const QString key = QString::fromLatin1(grouping.key);
    QVariantList params{gTenantID};
    QString invoices = ChosenInvoicesSql(filter, &params);
    // The groupings by an id read the whole months kept and the lines of the period's other days.
    const mdlTicketMonths::Span kept = grouping.kept == 0 ? mdlTicketMonths::Span{}
                                                          : mdlTicketMonths::KeepWholeMonths(filter.from, filter.to);
    if (grouping.kept != 0)
        invoices += mdlTicketMonths::OtherMonthsSql(kept, QStringLiteral("v.DocumentDate"), &params);
    // A line is only tested against the chosen invoices' ids, so the lines come from the invoice
    // index in invoice order.
    const QString chosenLines = QStringLiteral("FROM tbl_TicketItem i WHERE i.TenantID = ? AND (i.IsDeleted = 0 OR i.IsDeleted IS NULL) "
                                               "AND i.InvoiceID IN (SELECT v.InvoiceID FROM tbl_TicketInvoice v WHERE ")
        + invoices + QStringLiteral(") ");
    QString sql;
    if (key.isEmpty()) {
        // Nearly every ticket is a group of its own: the lines come in the order of their group's
        // text, a sort with no sums carried through it, and the runs of one text are summed below.
        sql = QStringLiteral("SELECT %1 AS GroupName, i.ItemID AS Line, i.SellingPrice AS Selling, i.SupplierAmount AS Cost, "
                             "i.AgentCommission AS AgentComm, i.Profit AS Profit ")
                  .arg(name)
            + chosenLines + QStringLiteral("ORDER BY GroupName");
    } else {
        // The lines are summed per invoice (and per line ids) as they come, in the index's order
        // with no sort; those few sums, with the kept months' of the same ids, are summed by the
        // grouping's id, and only the ids join their names. Ids that share a name still make one group.
        const QString lines = QStringLiteral("COUNT(*) AS Lines, SUM(i.SellingPrice) AS Selling, SUM(i.SupplierAmount) AS Cost, "
                                             "SUM(i.AgentCommission) AS AgentComm, SUM(i.Profit) AS Profit ")
            + chosenLines;
        const bool byInvoice = key.startsWith(QLatin1String("v."));
        const QString ids = QString::fromLatin1(grouping.ids);
        const QString perInvoice = QStringLiteral("SELECT %1, ").arg(ids) + lines + QStringLiteral(" GROUP BY ") + ids;
        const QString invoice = byInvoice ? QStringLiteral("JOIN tbl_TicketInvoice v ON v.InvoiceID = s.InvoiceID ") : QString();
        // Its values before the status's, in the statement's order.
        QString keptRows =
            mdlTicketMonths::KeptRowsSql(kept, static_cast<mdlTicketMonths::Kind>(grouping.kept),
                                         QStringLiteral("k.GroupKey, k.Lines, k.Selling, k.Cost, k.AgentComm, k.Profit"), &params);
        keptRows += StatusSql(filter, "k", &params);
        sql = QStringLiteral("SELECT %1 AS GroupName, ").arg(name) + SumsOf("k") + QStringLiteral("FROM (SELECT u.GroupKey, ")
            + SumsOf("u") + QStringLiteral("FROM (SELECT %1 AS GroupKey, ").arg(key) + SumsOf("s") + QStringLiteral("FROM (")
            + perInvoice + QStringLiteral(") s ") + invoice + QStringLiteral("GROUP BY %1 UNION ALL ").arg(key) + keptRows
            + QStringLiteral(") u GROUP BY u.GroupKey) k ") + QString::fromLatin1(grouping.join)
            + QStringLiteral("GROUP BY %1 ORDER BY SUM(k.Profit) DESC, %1").arg(name);
        params << gTenantID;
    }
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // The ticket grouping's rows are lines in the order of their group's text, the others' rows a
    // group each: a row adds to the group before it when both have the same text.
    const bool perLine = key.isEmpty();
    const QString missing = QString::fromLatin1(grouping.missing);
    QList<Group> groups;
    groups.reserve(rs->RecordCount());
    bool lastMissing = false;
    QString lastText;
    for (; !rs->Eof(); rs->MoveNext()) {
        const bool isMissing = rs->IsNull(QStringLiteral("GroupName"));
        const QString text = isMissing ? QString() : rs->Text(QStringLiteral("GroupName"));
        if (groups.isEmpty() || isMissing != lastMissing || text != lastText)
            groups.append({.name = isMissing ? missing : text});
        lastMissing = isMissing;
        lastText = text;
        Group& g = groups.last();
        const Currency selling = rs->Money(QStringLiteral("Selling"));
        const Currency cost = rs->Money(QStringLiteral("Cost"));
        const Currency profit = rs->Money(QStringLiteral("Profit"));
        g.count += perLine ? 1 : rs->Int(QStringLiteral("Lines"));
        g.selling += selling;
        g.cost += cost;
        g.agentCommission += rs->Money(QStringLiteral("AgentComm"));
        g.profit += profit;
        if (perLine)
            g.newestLine = std::max(g.newestLine, rs->Int64(QStringLiteral("Line")));
        out->selling += selling;
        out->cost += cost;
        out->profit += profit;
    }
    // The other groupings come ordered from the statement; equal profits by their names.
    out->groups = perLine ? OrderByProfit(std::move(groups)) : std::move(groups);
    return true;
}

bool Show(const Filter& filter, Report* out, bool* windowed, QString* error)
{
    *windowed = false;
    return filter.groupBy == GroupBy::Ticket ? mdlTicketGroupWindows::Open(filter, out, windowed, error)
                                             : Generate(filter, out, error);
}

QString CountText(qsizetype count)
{
    return QLocale(QLocale::English).toString(count);
}

QString RecordsText(const Report& report)
{
    return QStringLiteral("%1 %2 group(s)").arg(CountText(report.groups.size()), QString::fromLatin1(GroupingOf(report.groupBy).word));
}

QString SellingText(const Report& report)
{
    return QStringLiteral("Selling: ") + report.selling.Format();
}

QString CostText(const Report& report)
{
    return QStringLiteral("Cost: ") + report.cost.Format();
}

QString ProfitText(const Report& report)
{
    QString text = QStringLiteral("Profit: ") + report.profit.Format();
    if (report.selling > Currency())
        text += QStringLiteral(" (%1%)").arg(Percent(report.profit, report.selling, 1));
    return text;
}

QStringList CsvLines(const Report& report)
{
    QStringList lines{QStringLiteral("Group,Count,Selling,Cost,AgentComm,Profit,Margin%")};
    for (const Group& g : report.groups)
        lines << QStringList{mdlCsvExport::TextField(g.name), QString::number(g.count), mdlCsvExport::Amount(g.selling),
                             mdlCsvExport::Amount(g.cost), mdlCsvExport::Amount(g.agentCommission),
                             mdlCsvExport::Amount(g.profit), g.MarginText()}
                     .join(QLatin1Char(','));
    return lines;
}

QString ExportCsv(const Report& report, QString* error)
{
    return mdlCsvExport::Export(QStringLiteral("TicketReport"), CsvLines(report), error);
}

} // namespace mdlTicketProfitReport
