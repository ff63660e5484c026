#include "reports/mdlCommissionReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlCommissionReport {

namespace {

using namespace mdlTicketReport;

const QString kStatus = QStringLiteral("UPPER(COALESCE(c.Status, 'PENDING'))");

mdlTicketReport::Query Build(const Filter& filter)
{
    QVariantList params{gTenantID};
    QString sql = QStringLiteral(
        "SELECT inv.DocumentNo, inv.DocumentDate, COALESCE(p.PartyName, '') AS AgentName, t.TicketNo, t.Sector, "
        "t.AgentCommission, %1 AS CommissionStatus FROM tbl_TicketItem t "
        "JOIN tbl_TicketInvoice inv ON inv.InvoiceID = t.InvoiceID AND inv.TenantID = t.TenantID "
        "LEFT JOIN tbl_Party p ON p.PartyID = t.AgentPartyID AND p.TenantID = t.TenantID "
        "LEFT JOIN tbl_Commission c ON c.TenantID = t.TenantID AND c.SourceType = 'TICKET_ITEM' "
        "AND c.SourceID = t.ItemID "
        "WHERE t.TenantID = ? AND COALESCE(t.AgentPartyID, 0) > 0 AND COALESCE(t.AgentCommission, 0) > 0 "
        "AND COALESCE(t.IsDeleted, 0) = 0 AND COALESCE(inv.IsCancelled, 0) = 0 AND ")
                      .arg(kStatus)
        + PeriodSql(QStringLiteral("inv.DocumentDate"), filter, &params);
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND t.AgentPartyID = ?");
        params << filter.partyId;
    }
    if (filter.optionIndex > 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(kStatus);
        params << filter.optionText.toUpper();
    }
    sql += QStringLiteral(" ORDER BY inv.DocumentDate DESC, inv.InvoiceID DESC, t.ItemID");
    return {sql, params};
}

void AddFigures(const db::Recordset& rs, Figures* f)
{
    const Currency commission = rs.Money(QStringLiteral("AgentCommission"));
    const bool paid =
        rs.Text(QStringLiteral("CommissionStatus")).compare(QLatin1String("PAID"), Qt::CaseInsensitive) == 0;
    f->count += 1;
    f->amounts[0] += commission;
    f->amounts[paid ? 2 : 1] += commission;
}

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
    static const mdlTicketReport::Design design{
        .formName = "frmCommissionReport",
        .caption = QStringLiteral(" Commission Report"),
        .viewKey = QStringLiteral("COMMISSION_REPORT_VIEW"),
        .title = QStringLiteral("COMMISSION REPORT"),
        .sub = QStringLiteral("Agent commissions earned in period by agent and ticket"),
        .partyCaption = QStringLiteral("Agent:"),
        .allParties = QStringLiteral("-- All Agents --"),
        .partyFlag = "IsAgent",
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
        .query = Build,
        .addFigures = AddFigures,
        .makeRow = MakeRow,
        .totalColumn = 4,
        .totalFigures = {{5, 1}},
    };
    return design;
}

} // namespace mdlCommissionReport
