/*
 * Describes the debit and credit memo report as a Design: a query builder, a per-record
 * accumulator, a row maker and the captions that go with them. Build turns the chosen filter into
 * SQL with its parameters; AddFigures and MakeRow each read one record of that query, so the
 * column names they ask for must be in its SELECT list.
 */
#include "reports/mdlADMReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlADMReport {

namespace {

using namespace mdlTicketReport;

mdlTicketReport::Query Build(const Filter& filter)
{
    // The placeholders are positional: tenant first, then whatever PeriodSql appends, then
    // supplier and type, so a clause and its value must be added in the same order. The joins
    // repeat the tenant test in ON, because in WHERE it would drop memos that have no airline,
    // supplier or ticket.
    QVariantList params{gTenantID};
    QString sql = QStringLiteral(
        "SELECT m.RefNumber, m.ADMDate, m.ADMType, m.Amount, m.Status, "
        "COALESCE(a.AirlineName, '') AS AirlineName, COALESCE(p.PartyName, '') AS SupplierName, "
        "COALESCE(t.TicketNo, '') AS TicketNo FROM tbl_TicketADM m "
        "LEFT JOIN tbl_Airline a ON a.AirlineID = m.AirlineID AND a.TenantID = m.TenantID "
        "LEFT JOIN tbl_Party p ON p.PartyID = m.SupplierPartyID AND p.TenantID = m.TenantID "
        "LEFT JOIN tbl_TicketItem t ON t.ItemID = m.TicketItemID AND t.TenantID = m.TenantID "
        "WHERE m.TenantID = ? AND ")
        + PeriodSql(QStringLiteral("m.ADMDate"), filter, &params);
    // A party id of 0 adds no clause, so all suppliers are listed.
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND m.SupplierPartyID = ?");
        params << filter.partyId;
    }
    // Index 0 is the all-types entry; index 1 or 2 compares ADMType with the option's text, ADM or
    // ACM.
    if (filter.optionIndex > 0) {
        sql += QStringLiteral(" AND m.ADMType = ?");
        params << filter.optionText;
    }
    sql += QStringLiteral(" ORDER BY m.ADMDate DESC, m.ADMID DESC");
    return {sql, params};
}

// A memo without a type is taken for a debit.
bool IsDebit(const db::Recordset& rs)
{
    return rs.IsNull(QStringLiteral("ADMType"))
        || rs.Text(QStringLiteral("ADMType")).compare(QLatin1String("ADM"), Qt::CaseInsensitive) == 0;
}

void AddFigures(const db::Recordset& rs, Figures* f)
{
    f->count += 1;
    // Slot 0 holds debits, slot 1 everything else, slot 2 the net, worked out anew for each
    // record. A debit of 500 and then a credit of 120 leave 500, 120 and 380.
    f->amounts[IsDebit(rs) ? 0 : 1] += rs.Money(QStringLiteral("Amount"));
    f->amounts[2] = f->amounts[0] - f->amounts[1];
}

void MakeRow(const db::Recordset& rs, Row* row)
{
    // The cells follow the order of columns and csvHeader in Design().
    row->Text(rs.Text(QStringLiteral("RefNumber")));
    row->Text(ShownDateOrToday(rs.Date(QStringLiteral("ADMDate"))));
    row->Text(rs.IsNull(QStringLiteral("ADMType")) ? QStringLiteral("ADM") : rs.Text(QStringLiteral("ADMType")).toUpper());
    row->Text(rs.Text(QStringLiteral("AirlineName")));
    row->Text(rs.Text(QStringLiteral("SupplierName")));
    row->Text(rs.Text(QStringLiteral("TicketNo")));
    row->Amount(rs.Money(QStringLiteral("Amount")));
    row->Text(rs.Text(QStringLiteral("Status")));
}

} // namespace

const mdlTicketReport::Design& Design()
{
    // Built on the first call and kept for the whole run, which matters because
    // frmTicketReportForm stores only a reference to its design.
    static const mdlTicketReport::Design design{
        .formName = "frmADMReport",
        .caption = QStringLiteral(" ADM / ACM Report"),
        .viewKey = QStringLiteral("ADM_REPORT_VIEW"),
        .title = QStringLiteral("ADM / ACM REPORT"),
        .sub = QStringLiteral("ADM/ACM debits and credits raised by airlines"),
        .partyCaption = QStringLiteral("Supplier:"),
        .allParties = QStringLiteral("-- All Suppliers --"),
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
        .addFigures = AddFigures,
        .makeRow = MakeRow,
        .totalColumn = 5,
        .totalFigures = {{6, 1}},
    };
    return design;
}

} // namespace mdlADMReport
