/*
 * Supplies the refund-specific parts of a ticket report: the query, the running figures, the cells
 * of a row and the texts and columns of the screen. Design bundles them, with Build, AddFigures
 * and MakeRow as callbacks for the shared report code to call. AddFigures and MakeRow both ask
 * ModeOf how a refund was paid, so the totals and the Mode column agree on each invoice. The
 * callbacks read the recordset by the column aliases Build selects, so an alias can only be
 * renamed in both places.
 */
#include "reports/mdlRefundReport.h"
#include "core/base/Session.h"
#include "core/db/Recordset.h"

namespace mdlRefundReport {

namespace {

using namespace mdlTicketReport;

// Puts the SQL together piece by piece and appends each bound value along with its condition. The
// placeholders are positional, so tenant, period, customer and status must stay in the same order
// in the text and in the list.
mdlTicketReport::Query Build(const Filter& filter)
{
    QVariantList params{gTenantID};
    // An invoice without a refund date, such as one whose refund is only requested, is placed in
    // the period by its document date. The ORDER BY uses the same expression.
    const QString when = QStringLiteral("COALESCE(i.RefundedDate, i.DocumentDate)");
    // A positive refunded amount brings an invoice in whatever its status; the three listed
    // statuses bring it in even with an amount of 0.
    QString sql = QStringLiteral(
        "SELECT i.DocumentNo, i.DocumentDate, i.RefundedDate, COALESCE(p.PartyName, '') AS CustomerName, "
        "COALESCE(i.RefundedAmount, 0) AS RefundAmt, COALESCE(i.RefundReferenceNo, '') AS RefNo, "
        "COALESCE(i.CreditNoteID, 0) AS CNID, COALESCE(i.RefundPaymentMethodID, 0) AS MethodID, "
        "COALESCE(i.Status, '') AS Status, UPPER(COALESCE(m.MethodType, '')) AS MethodType FROM tbl_TicketInvoice i "
        "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerPartyID AND p.TenantID = i.TenantID "
        "LEFT JOIN tbl_PaymentMethod m ON m.PaymentMethodID = i.RefundPaymentMethodID AND m.TenantID = i.TenantID "
        "WHERE i.TenantID = ? AND (COALESCE(i.RefundedAmount, 0) > 0 "
        "OR i.Status IN ('REFUNDED', 'REFUND_REQUESTED', 'VOIDED')) AND ")
        + PeriodSql(when, filter, &params);
    if (filter.partyId > 0) {
        sql += QStringLiteral(" AND i.CustomerPartyID = ?");
        params << filter.partyId;
    }
    // Index 0 is "-- All Status --" and adds no condition. For the other entries the shown text
    // itself is compared with the Status column, so those texts in Design must stay equal to the
    // stored values.
    if (filter.optionIndex > 0) {
        sql += QStringLiteral(" AND i.Status = ?");
        params << filter.optionText;
    }
    // The invoice id settles the order among invoices of the same date.
    sql += QStringLiteral(" ORDER BY %1 DESC, i.InvoiceID DESC").arg(when);
    return {sql, params};
}

// Only a credit note or a payout through a method paid anything back.
enum class Mode { None, Cash, CreditNote };
// The credit note is tested first, so an invoice with both a credit note and a payment method
// counts as CreditNote. With no credit note, an amount of 500 without a method is Cash, and so is
// an amount of 0 with a method; neither gives None.
Mode ModeOf(const db::Recordset& rs, const Currency& amount)
{
    if (rs.Int(QStringLiteral("CNID")) >= 1)
        return Mode::CreditNote;
    return amount > Currency() || rs.Int(QStringLiteral("MethodID")) > 0 ? Mode::Cash : Mode::None;
}

// amounts[0] is everything refunded, amounts[1] the payouts and amounts[2] the credit notes. A
// payout of 200 and a credit note of 300 give 500, 200 and 300. The count goes up for each
// invoice, also for those where nothing was paid back.
void AddFigures(const db::Recordset& rs, Figures* f)
{
    const Currency amount = rs.Money(QStringLiteral("RefundAmt"));
    const Mode mode = ModeOf(rs, amount);
    f->count += 1;
    if (mode != Mode::None) {
        f->amounts[0] += amount;
        f->amounts[mode == Mode::CreditNote ? 2 : 1] += amount;
    }
}

// Adds the cells in the order of the columns and csvHeader lists in Design, eight in all; a cell
// added or moved here needs the same change in both.
void MakeRow(const db::Recordset& rs, Row* row)
{
    const Currency amount = rs.Money(QStringLiteral("RefundAmt"));
    const Mode mode = ModeOf(rs, amount);
    row->Text(rs.Text(QStringLiteral("DocumentNo")));
    row->Text(ShownDateOrToday(rs.Date(QStringLiteral("DocumentDate"))));
    row->Text(rs.Text(QStringLiteral("CustomerName")));
    row->Amount(amount);
    row->Text(ShownDate(rs.Date(QStringLiteral("RefundedDate")), {}));
    // A payout is told by its method's type (CASH, BANK, CARD, CHEQUE ...).
    const QString type = rs.Text(QStringLiteral("MethodType"));
    // A payout whose method is missing or has no type is shown as CASH/BANK.
    row->Text(mode == Mode::CreditNote ? QStringLiteral("CREDIT NOTE")
              : mode == Mode::Cash     ? (type.isEmpty() ? QStringLiteral("CASH/BANK") : type)
                                       : QStringLiteral("NONE"));
    row->Text(rs.Text(QStringLiteral("RefNo")));
    row->Text(rs.Text(QStringLiteral("Status")));
}

} // namespace

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference.
const mdlTicketReport::Design& Design()
{
    static const mdlTicketReport::Design design{
        .formName = "frmRefundReport",
        .caption = QStringLiteral(" Refund Report"),
        .viewKey = QStringLiteral("REFUND_REPORT_VIEW"),
        .title = QStringLiteral("REFUND REPORT"),
        .sub = QStringLiteral("All refunds processed in period - by date, customer, mode"),
        .partyCaption = QStringLiteral("Customer:"),
        .allParties = QStringLiteral("-- All Customers --"),
        .partyType = QStringLiteral("CUSTOMER"),
        .optionCaption = QStringLiteral("Status:"),
        .options = {QStringLiteral("-- All Status --"), QStringLiteral("REFUNDED"), QStringLiteral("REFUND_REQUESTED"),
                    QStringLiteral("VOIDED")},
        .figureCaptions = {QStringLiteral("Refunds:"), QStringLiteral("Refunded:"), QStringLiteral("Cash:"),
                           QStringLiteral("Credit Notes:")},
        .listCaption = QStringLiteral("  REFUND DETAIL  "),
        .csvStem = QStringLiteral("RefundReport"),
        .csvHeader = {QStringLiteral("Doc No"), QStringLiteral("Date"), QStringLiteral("Customer"),
                      QStringLiteral("Refund Amt"), QStringLiteral("Refund Date"), QStringLiteral("Mode"),
                      QStringLiteral("Reference"), QStringLiteral("Status")},
        .columns = {{QStringLiteral("Doc No"), 1500},
                    {QStringLiteral("Date"), 1100},
                    {QStringLiteral("Customer"), 3000},
                    {QStringLiteral("Refund Amt"), 1500, true, CsvKind::Number},
                    {QStringLiteral("Refund Date"), 1300},
                    {QStringLiteral("Mode"), 1100},
                    {QStringLiteral("Reference"), 2000},
                    {QStringLiteral("Status"), 1500}},
        .query = Build,
        .addFigures = AddFigures,
        .makeRow = MakeRow,
        .totalColumn = 2,
        .totalFigures = {{3, 1}},
    };
    return design;
}

} // namespace mdlRefundReport
