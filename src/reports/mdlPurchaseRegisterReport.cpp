/*
 * Builds the purchase register: a description of the screen whose functions supply the SQL, the
 * row texts and the totals. RegisterQuery turns the filter into one statement with its parameters,
 * TallyNote and NoteRow read the resulting records by column name, and TotalTexts formats the sums
 * TallyNote has gathered. GrnPaidSql supplies the paid amount as an SQL expression. The column
 * names in the query, the order of the cells and the order of the sums have to agree across these
 * functions.
 */
#include "reports/mdlPurchaseRegisterReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"
#include "schema/mdlReceiptValue.h"

namespace mdlPurchaseRegisterReport {

namespace {

using namespace mdlDocReport;

constexpr quint32 kDueBlue = Rgb(34, 34, 178);
constexpr quint32 kCancelledGrey = Rgb(128, 128, 128);

Query RegisterQuery(const Filter& filter)
{
    // Parameters are bound by position, so each value is added in the order its question mark
    // appears in the text. The tenant is the first one, ahead of the period and the optional
    // filters.
    QVariantList params{gTenantID};
    QString sql = QStringLiteral("SELECT g.GRNID, g.GRNNo, g.ReceiptDate, p.PartyName, g.Status, "
                                 "(SELECT COUNT(*) FROM tbl_GoodsReceiptNoteLine gl WHERE gl.GRNID = g.GRNID) AS Items, ")
                  + mdlReceiptValue::ValueSql(QStringLiteral("g")) + QStringLiteral(" AS Total, ") + GrnPaidSql(QStringLiteral("g"))
                  + QStringLiteral(" AS Paid FROM tbl_GoodsReceiptNote g "
                                   "LEFT JOIN tbl_Party p ON p.PartyID = g.SupplierID AND p.TenantID = g.TenantID "
                                   "WHERE g.TenantID = ? AND ")
                  + PeriodSql(QStringLiteral("g.ReceiptDate"), filter.from, filter.to, &params);
    // An empty status and ALL both mean no restriction. A null status is compared as an empty
    // text.
    if (!filter.status.isEmpty() && filter.status != QLatin1String("ALL")) {
        sql += QStringLiteral(" AND COALESCE(g.Status, '') = ?");
        params << filter.status;
    }
    // A chosen supplier id takes precedence over typed text; the text is searched in the party
    // name only when no id is given.
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND g.SupplierID = ?");
        params << filter.partyId;
    } else if (!filter.party.isEmpty()) {
        sql += QStringLiteral(" AND ") + ContainsSql(QStringLiteral("p.PartyName"), filter.party, &params);
    }
    // The id settles the order of notes received on the same date, the later one first.
    sql += QStringLiteral(" ORDER BY g.ReceiptDate DESC, g.GRNID DESC");
    return {sql, params};
}

// Slot 0 holds the value of the notes and slot 1 the amount paid; TotalTexts reads them by the
// same positions.
void TallyNote(const db::Recordset& rs, Report* report)
{
    report->sums[0] += rs.Money(QStringLiteral("Total"));
    report->sums[1] += rs.Money(QStringLiteral("Paid"));
}

Row NoteRow(const db::Recordset& rs)
{
    const Currency total = rs.Money(QStringLiteral("Total"));
    const Currency paid = rs.Money(QStringLiteral("Paid"));
    const Currency balance = total - paid;
    const QString status = rs.Text(QStringLiteral("Status"));
    Row row;
    row.key = rs.Int(QStringLiteral("GRNID"));
    // The cells must keep the order of the columns and of the CSV header in PurchaseRegister, ten
    // in each.
    row.shown << rs.Text(QStringLiteral("GRNNo")) << StoredDay(rs, QStringLiteral("ReceiptDate"))
              << rs.Text(QStringLiteral("PartyName")) << status << rs.Text(QStringLiteral("Items"))
              << QStringLiteral("0.00") << QStringLiteral("0.00") << total.Format() << paid.Format()
              << balance.Format();
    // A posted note of 1,000.00 with 400.00 paid has 600.00 open and is tinted blue. One that is
    // fully paid or overpaid gets no tint, nor does an open balance in a status other than POSTED.
    if (status == QLatin1String("POSTED") && balance > Currency())
        row.tints.append({-1, kDueBlue});
    else if (status == QLatin1String("CANCELLED"))
        row.tints.append({-1, kCancelledGrey});
    return row;
}

// One text for each entry of the design's totals, in the same order: number of notes, amount,
// paid.
QStringList TotalTexts(const Report& report)
{
    return {QString::number(report.rows.size()), report.sums[0].Format(), report.sums[1].Format()};
}

Column Number(const QString& title, int twips)
{
    return {title, twips, true, CsvKind::Number};
}

} // namespace

namespace {

// A live payment that names a note.
const QString kLiveNotePayment =
    QStringLiteral("py.ReferenceType IN ('GRN', 'PURCHASE_ORDER') AND COALESCE(py.IsCancelled, 0) = 0");

} // namespace

// `grn` is the alias of the note table in the surrounding query, and GRNID and TenantID are read
// through it. Summing in a subquery keeps one row per note: payments of 300 and 100 show as 400
// and do not double the note, as a join would. Without a payment the sum is null, which COALESCE
// makes 0 so that the balance equals the total.
QString GrnPaidSql(const QString& grn)
{
    return QStringLiteral("COALESCE((SELECT SUM(py.TotalAmount) FROM tbl_Payment py WHERE py.TenantID = %1.TenantID "
                          "AND py.ReferenceID = %1.GRNID AND %2), 0)")
        .arg(grn, kLiveNotePayment);
}

const Design& PurchaseRegister()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const Design design{
        .screen = {"frmPurchaseRegister", QStringLiteral("PURCHASE_REGISTER"), QStringLiteral("PURCHASE"),
                   QStringLiteral("Purchase Register"),
                   QStringLiteral("All GRNs received in the date range. F5 Refresh | Esc Close | F1 Help | Export CSV"),
                   Rgb(0, 51, 102), Rgb(176, 224, 255)},
        // The statuses the goods receipt notes are written with.
        .fields = {{Slot::From, "dtpFromDate", "lblFromDate", QStringLiteral("From:"), {}, StartDay::ThirtyDaysBack},
                   {Slot::To, "dtpToDate", "lblToDate", QStringLiteral("To:")},
                   {Slot::Status, "cboStatus", "lblStatus", QStringLiteral("Status:"),
                    {QStringLiteral("ALL"), QStringLiteral("RECEIVED"), QStringLiteral("POSTED")}},
                   {Slot::Party, "txtSupplierFilter", "lblSupplier", QStringLiteral("Supplier:")}},
        .runName = "cmdRefresh",
        .runCaption = QStringLiteral("Refresh (F5)"),
        .loadsOnOpen = true,
        .listName = "lvData",
        .columns = {{QStringLiteral("GRN No"), 1600},
                    {QStringLiteral("Date"), 1200},
                    {QStringLiteral("Supplier"), 3500},
                    {QStringLiteral("Status"), 1100},
                    Number(QStringLiteral("Items"), 800),
                    Number(QStringLiteral("Subtotal"), 1500),
                    Number(QStringLiteral("Tax"), 1300),
                    Number(QStringLiteral("Total"), 1700),
                    Number(QStringLiteral("Paid"), 1500),
                    Number(QStringLiteral("Balance"), 1500)},
        .query = RegisterQuery,
        .reader = {TallyNote, NoteRow},
        .totalsFrame = "fraTotals",
        .totals = {{"lblTotalQtyLbl", QStringLiteral("TOTAL GRNS:"), "lblTotalQty", QStringLiteral("0")},
                   {"lblTotalAmtLbl", QStringLiteral("TOTAL AMOUNT:"), "lblTotalAmt", QStringLiteral("0.00")},
                   {"lblTotalPaidLbl", QStringLiteral("TOTAL PAID:"), "lblTotalPaid", QStringLiteral("0.00")}},
        .totalTexts = TotalTexts,
        .csvStem = QStringLiteral("PurchaseRegister"),
        .csvHeader = QStringLiteral("GRN No,Date,Supplier,Status,Items,Subtotal,Tax,Total,Paid,Balance")
                         .split(QLatin1Char(',')),
        .opens = Opens{"frmGRN", "LoadGRN"},
        .printHint = QStringLiteral("Use Export CSV and print from a spreadsheet program.")};
    return design;
}

} // namespace mdlPurchaseRegisterReport
