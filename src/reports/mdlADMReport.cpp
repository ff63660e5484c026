#include "reports/mdlADMReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlADMReport {

namespace {

using namespace mdlTicketReport;

mdlTicketReport::Query Build(const Filter& filter)
{
    QVariantList params{gTenantID};
    QString sql = QStringLiteral(
        "SELECT m.RefNumber, m.ADMDate, m.ADMType, m.Amount, m.Status, m.AirlineID, "
        "COALESCE(a.AirlineName, '') AS AirlineName, m.SupplierPartyID, COALESCE(p.PartyName, '') AS SupplierName, "
        "COALESCE(t.TicketNo, '') AS TicketNo FROM tbl_TicketADM m "
        "LEFT JOIN tbl_Airline a ON a.AirlineID = m.AirlineID AND a.TenantID = m.TenantID "
        "LEFT JOIN tbl_Party p ON p.PartyID = m.SupplierPartyID AND p.TenantID = m.TenantID "
        "LEFT JOIN tbl_TicketItem t ON t.ItemID = m.TicketItemID AND t.TenantID = m.TenantID "
        "WHERE m.TenantID = ? AND ")
        + PeriodSql(QStringLiteral("m.ADMDate"), filter, &params);
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND m.SupplierPartyID = ?");
        params << filter.partyId;
    }
    if (filter.optionIndex > 0) {
        sql += QStringLiteral(" AND m.ADMType = ?");
        params << filter.optionText;
    }
    sql += QStringLiteral(" ORDER BY m.ADMDate DESC, m.ADMID DESC");
    return {sql, params};
}

void AddRow(const db::Recordset& rs, ShownTexts& texts, Result* result)
{
    const Currency amount = rs.Money(QStringLiteral("Amount"));
    // A memo without a type is taken for a debit.
    const QString type = rs.IsNull(QStringLiteral("ADMType")) ? QStringLiteral("ADM")
                                                              : rs.Text(QStringLiteral("ADMType")).toUpper();
    Row row;
    row.Text(rs.Text(QStringLiteral("RefNumber")));
    row.Text(ShownDateOrToday(rs.Date(QStringLiteral("ADMDate"))));
    row.Text(type);
    // Memos name a few airlines and suppliers again and again.
    row.Text(texts.ById(rs, QStringLiteral("AirlineID"), QStringLiteral("AirlineName")));
    row.Text(texts.ById(rs, QStringLiteral("SupplierPartyID"), QStringLiteral("SupplierName")));
    row.Text(rs.Text(QStringLiteral("TicketNo")));
    row.Text(amount.Format());
    row.Text(rs.Text(QStringLiteral("Status")));
    result->rows.append(std::move(row));
    Figures& f = result->figures;
    f.count += 1;
    f.amounts[type == QLatin1String("ADM") ? 0 : 1] += amount;
    f.amounts[2] = f.amounts[0] - f.amounts[1];
}

} // namespace

const mdlTicketReport::Design& Design()
{
    static const mdlTicketReport::Design design{
        .formName = "frmADMReport",
        .caption = QStringLiteral(" ADM / ACM Report"),
        .viewKey = QStringLiteral("ADM_REPORT_VIEW"),
        .title = QStringLiteral("ADM / ACM REPORT"),
        .sub = QStringLiteral("ADM/ACM debits and credits raised by airlines"),
        .partyCaption = QStringLiteral("Supplier:"),
        .allParties = QStringLiteral("-- All Suppliers --"),
        .partyFlag = "IsSupplier",
        .partyType = QStringLiteral("SUPPLIER"),
        .optionCaption = QStringLiteral("Type:"),
        .options = {QStringLiteral("-- All Types --"), QStringLiteral("ADM"), QStringLiteral("ACM")},
        .figureCaptions = {QStringLiteral("Records:"), QStringLiteral("Total ADMs:"), QStringLiteral("Total ACMs:"),
                           QStringLiteral("Net Debit:")},
        .listCaption = QStringLiteral("  ADM / ACM DETAIL  "),
        .csvStem = QStringLiteral("ADMReport"),
        .csvHeader = {QStringLiteral("Ref No"), QStringLiteral("Date"), QStringLiteral("Type"),
                      QStringLiteral("Airline"), QStringLiteral("Supplier"), QStringLiteral("Ticket No"),
                      QStringLiteral("Amount"), QStringLiteral("Status")},
        .columns = {{QStringLiteral("Ref No"), 1500},
                    {QStringLiteral("Date"), 1100},
                    {QStringLiteral("Type"), 900},
                    {QStringLiteral("Airline"), 2300},
                    {QStringLiteral("Supplier"), 2300},
                    {QStringLiteral("Ticket No"), 1500},
                    {QStringLiteral("Amount"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Status"), 1300}},
        .query = Build,
        .addRow = AddRow,
        .totalColumn = 5,
        .totalFigures = {{6, 1}},
    };
    return design;
}

} // namespace mdlADMReport
