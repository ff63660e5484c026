/*
 * Describes the agent commission report to the shared ticket report as one static design:
 * captions, filter choices, columns, and two functions to call. Build turns the chosen filter into
 * a windowed query with its count and totals, and MakeRow turns a record of it into display cells.
 * Both sides of the query come from Lines, so rows, count and sums rest on the same condition.
 * Column aliases in the SQL tie Build to MakeRow and have to change together.
 */
#include "reports/mdlCommissionReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlCommissionReport {

namespace {

using namespace mdlTicketReport;

// A line without a register row has a NULL status after the left join, and COALESCE makes that
// PENDING. The column, the filter and the paid sum share this text, so they can't disagree about a
// line.
const QString kStatus = QStringLiteral("UPPER(COALESCE(c.Status, 'PENDING'))");

// The chosen lines as "FROM ... WHERE ...", with their invoices and register rows joined, its
// values appended to `params`. The lines' condition is their index's word for word.
QString Lines(const Filter& filter, const QString& joined, QVariantList* params)
{
    *params << gTenantID;
    // The tenant's value is added first because its placeholder comes first in the text. `joined`
    // stands before it, so it must hold no placeholder of its own, or the values would shift by
    // one.
    QString sql = QStringLiteral(
        "FROM tbl_TicketItem t JOIN tbl_TicketInvoice inv ON inv.InvoiceID = t.InvoiceID AND inv.TenantID = t.TenantID")
        + joined
        + QStringLiteral(" LEFT JOIN tbl_Commission c ON c.TenantID = t.TenantID AND c.SourceType = 'TICKET_ITEM' "
                         "AND c.SourceID = t.ItemID "
                         "WHERE t.TenantID = ? AND t.AgentPartyID > 0 AND t.AgentCommission > 0 "
                         "AND (t.IsDeleted = 0 OR t.IsDeleted IS NULL) AND (inv.IsCancelled = 0 OR inv.IsCancelled IS NULL) AND ")
        + PeriodSql(QStringLiteral("inv.DocumentDate"), filter, params);
    // An id of 0 or less means every agent and adds no condition.
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND t.AgentPartyID = ?");
        *params << filter.partyId;
    }
    // Index 0 is the "all" entry of the options. The others are compared as text with the computed
    // status, so PENDING also finds lines that have no register row.
    if (filter.optionIndex > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(kStatus);
        *params << filter.optionText.toUpper();
    }
    return sql;
}

// A line's commission is paid when its register row is PAID, else pending. The pending sum is the
// rest of the total: both engines then sum the paid ones once.
db::WindowedQuery Build(const Filter& filter)
{
    db::WindowedQuery query;
    // Any status other than PAID adds 0 here and so falls under pending. With 100 paid, 50 PENDING
    // and 30 without a register row, Amount1 is 180, Amount3 is 100 and Amount2 is 180 - 100 = 80.
    const QString paid = QStringLiteral("SUM(CASE WHEN %1 = 'PAID' THEN t.AgentCommission ELSE 0 END)").arg(kStatus);
    query.columns = QStringLiteral("inv.DocumentNo, inv.DocumentDate, COALESCE(p.PartyName, '') AS AgentName, "
                                   "t.TicketNo, t.Sector, t.AgentCommission, %1 AS CommissionStatus")
                        .arg(kStatus);
    query.from = Lines(filter, QStringLiteral(" LEFT JOIN tbl_Party p ON p.PartyID = t.AgentPartyID AND p.TenantID = t.TenantID"),
                       &query.params);
    // The count needs no agent name, so it leaves the party join out. That join has no
    // placeholder, so both texts take the same values in the same order; query.params serves them
    // both and this copy is dropped.
    QVariantList sameParams;
    query.countFrom = Lines(filter, {}, &sameParams);
    // The invoice and item ids break ties between invoices of one date, which keeps a row in the
    // same place from one window to the next.
    query.order = QStringLiteral("inv.DocumentDate DESC, inv.InvoiceID DESC, t.ItemID");
    query.totals = QStringLiteral("SUM(t.AgentCommission) AS Amount1, SUM(t.AgentCommission) - %1 AS Amount2, "
                                  "%1 AS Amount3")
                       .arg(paid);
    return query;
}

// The cells are added by position: their order must be that of csvHeader and columns in the
// design, seven in each.
void MakeRow(const db::Recordset& rs, Row* row)
{
    row->Text(rs.Text(QStringLiteral("DocumentNo")));
    row->Text(ShownDateOrToday(rs.Date(QStringLiteral("DocumentDate"))));
    row->Text(rs.Text(QStringLiteral("AgentName")));
    row->Text(rs.Text(QStringLiteral("TicketNo")));
    row->Text(rs.Text(QStringLiteral("Sector")));
    row->Amount(rs.Money(QStringLiteral("AgentCommission")));
    row->Text(rs.Text(QStringLiteral("CommissionStatus")).toUpper());
}

} // namespace

const mdlTicketReport::Design& Design()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The options after the first are also the values the status filter compares, so
    // rewording one changes what it finds. Counted from 0, column 5 is Commission and figure 1 is
    // "Total Comm:".
    static const mdlTicketReport::Design design{
        .formName = "frmCommissionReport",
        .caption = QStringLiteral(" Commission Report"),
        .viewKey = QStringLiteral("COMMISSION_REPORT_VIEW"),
        .title = QStringLiteral("COMMISSION REPORT"),
        .sub = QStringLiteral("Agent commissions earned in period by agent and ticket"),
        .partyCaption = QStringLiteral("Agent:"),
        .allParties = QStringLiteral("-- All Agents --"),
        .partyType = QStringLiteral("AGENT"),
        .optionCaption = QStringLiteral("Status:"),
        .options = {QStringLiteral("-- All Status --"), QStringLiteral("PENDING"), QStringLiteral("PAID")},
        .figureCaptions = {QStringLiteral("Records:"), QStringLiteral("Total Comm:"), QStringLiteral("Pending:"),
                           QStringLiteral("Paid:")},
        .listCaption = QStringLiteral("  AGENT COMMISSION DETAIL  "),
        .csvStem = QStringLiteral("CommissionReport"),
        .csvHeader = {QStringLiteral("Invoice"), QStringLiteral("Date"), QStringLiteral("Agent"),
                      QStringLiteral("Ticket No"), QStringLiteral("Sector"), QStringLiteral("Commission"),
                      QStringLiteral("Status")},
        .columns = {{QStringLiteral("Invoice"), 1500},
                    {QStringLiteral("Date"), 1100},
                    {QStringLiteral("Agent"), 2500},
                    {QStringLiteral("Ticket No"), 1700},
                    {QStringLiteral("Sector"), 1700},
                    {QStringLiteral("Commission"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Status"), 1300}},
        .makeRow = MakeRow,
        .windowed = Build,
        .totalColumn = 4,
        .totalFigures = {{5, 1}},
    };
    return design;
}

} // namespace mdlCommissionReport
