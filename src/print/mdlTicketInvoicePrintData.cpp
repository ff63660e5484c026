/*
 * Reads an invoice's header and then its live items, and turns both into the named values of the
 * TICKET print. One pass over the items builds the table rows and adds up gross, discount and tax,
 * with LineTexts wording the middle cells of each row. The grand total is the header's stored
 * figure, and PaidStatus weighs the caller's paid amount against it. If either read fails the
 * result is empty, so no half-filled invoice is returned.
 */
#include "print/mdlTicketInvoicePrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlAmountInWords.h"
#include "print/mdlPrintValues.h"
#include "services/mdlSettings.h"

namespace mdlTicketInvoicePrintData {

namespace {

using mdlPrintValues::FormatAmount;

// Cells 2 to 4 of a line: what it is, its reference and who or what it is for; a ticket's
// reference is its PNR, its number goes with the passenger.
QStringList LineTexts(const db::Recordset& rs)
{
    // An item without a type is treated as a ticket; upper case lets "hotel" match the table
    // below.
    const QString type = rs.Text(QStringLiteral("ItemType"), QStringLiteral("TICKET")).toUpper();
    // Without a sector the type itself describes the line, such as "HOTEL".
    const QString what = rs.IsNull(QStringLiteral("Sector")) ? type : rs.Text(QStringLiteral("Sector"));
    struct Kind {
        const char* type;
        const char* reference;
        const char* fallback;
    };
    static const Kind kinds[] = {{"HOTEL", "(Hotel)", "Hotel Booking"},
                                 {"CAR", "(Car)", "Car Rental"},
                                 {"SERVICE", "(Service)", "Service Item"}};
    // These kinds have a fixed word as reference and print their remarks, or a stock phrase
    // without them. A type not in the table falls through to the ticket layout below.
    for (const Kind& kind : kinds)
        if (type == QLatin1String(kind.type))
            return {what, QString::fromLatin1(kind.reference),
                    rs.Text(QStringLiteral("Remarks"), QString::fromLatin1(kind.fallback))};
    const QString ticketNo = rs.Text(QStringLiteral("TicketNo"));
    QString passenger = rs.Text(QStringLiteral("PaxName"));
    // With both parts the cell reads "NAME - Tkt 123"; without a name it is just "Tkt 123", with
    // no leading dash.
    if (!ticketNo.isEmpty())
        passenger += (passenger.isEmpty() ? QString() : QStringLiteral(" - ")) + QStringLiteral("Tkt ") + ticketNo;
    return {what, rs.Text(QStringLiteral("PNRNo")), passenger};
}

} // namespace

std::pair<QString, QString> PaidStatus(const Currency& settled, const Currency& total)
{
    // This test comes first, so an invoice with a total of zero and nothing settled reads UNPAID,
    // not PAID. A negative settled amount is unpaid too.
    if (settled <= Currency())
        return {QStringLiteral("UNPAID"), QStringLiteral("#cc0000")};
    // One cent of shortfall is tolerated: for a total of 500.00, 499.99 settled is PAID, while
    // 499.98 is still PARTIAL. Overpayment also ends as PAID.
    if (total - Currency::FromRaw(100) > settled)
        return {QStringLiteral("PARTIAL (") + FormatAmount(settled) + QStringLiteral(" / ") + FormatAmount(total)
                    + QLatin1Char(')'),
                QStringLiteral("#a65200")};
    return {QStringLiteral("PAID"), QStringLiteral("#006600")};
}

mdlPrintEngine::PrintData BuildTicketInvoicePrintData(int invoiceId, const Currency& paid)
{
    auto header = mdlDocumentData::ReadHeader({.columns = QStringLiteral("h.DocumentNo, h.DocumentDate, h.TotalSelling"),
                                               .table = QStringLiteral("tbl_TicketInvoice"),
                                               .idColumn = QStringLiteral("InvoiceID"),
                                               .partyColumn = QStringLiteral("CustomerPartyID"),
                                               .joins = {}},
                                              invoiceId);
    if (!header)
        return {};
    // Items without a line number sort as 0, ahead of the positive ones, and ItemID settles ties
    // so that a reprint keeps the same order. A missing IsDeleted flag counts as not deleted.
    auto lines = gConn.Query(QStringLiteral("SELECT ItemType, TicketNo, PNRNo, PaxName, Sector, Remarks, SellingPrice, "
                                            "Discount, TaxAmount FROM tbl_TicketItem WHERE InvoiceID = ? "
                                            "AND COALESCE(IsDeleted, 0) = 0 ORDER BY COALESCE(LineNo1, 0), ItemID"),
                             {invoiceId});
    // Only a failed query stops here; an invoice without items still prints, with no rows and zero
    // sums.
    if (!lines)
        return {};

    const QString cell = QStringLiteral("<td style='padding:5px;border-bottom:1px solid #eee;'>");
    const QString amountCell = QStringLiteral("<td style='padding:5px;border-bottom:1px solid #eee;text-align:right;'>");
    QString rows;
    Currency gross;
    Currency discount;
    Currency taxes; // within the prices, as the fares carry them
    // The printed number counts the rows shown and is not LineNo1, so deleted items leave no gaps.
    for (int lineNo = 1; !lines->Eof(); lines->MoveNext(), ++lineNo) {
        const Currency price = lines->Money(QStringLiteral("SellingPrice"));
        const Currency lineDiscount = lines->Money(QStringLiteral("Discount"));
        // The selling price is already net of the discount, so the discount is added back: a price
        // of 90 with a discount of 10 gives a gross of 100, while the row shows 90.
        gross += price + lineDiscount;
        discount += lineDiscount;
        taxes += lines->Money(QStringLiteral("TaxAmount"));
        // LineTexts returns three texts on each of its paths, which the fixed indexes below depend
        // on.
        const QStringList texts = LineTexts(*lines);
        rows += mdlPrintValues::TableRow({{cell, QString::number(lineNo)},
                                          {cell, texts.at(0)},
                                          {cell, texts.at(1)},
                                          {cell, texts.at(2)},
                                          {amountCell, FormatAmount(price)}});
    }
    // Taken from the header and not summed from the rows; the words and the paid status use this
    // same figure, so they agree with the printed total.
    const Currency total = header->Money(QStringLiteral("TotalSelling"));
    const auto [status, colour] = PaidStatus(paid, total);
    // GRAND_TOTAL and TOTAL carry the same amount under two keys. SUBTOTAL less DISCOUNT gives the
    // sum of the row prices; TAX is a part of those prices, so adding it would count it twice.
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("TICKET"),
        {{QStringLiteral("INVOICE_NO"), header->Text(QStringLiteral("DocumentNo"))},
         {QStringLiteral("DATE"), mdlPrintValues::FormatDate(header->Date(QStringLiteral("DocumentDate")))},
         {QStringLiteral("CUSTOMER_NAME"), header->Text(QStringLiteral("PartyName"))},
         {QStringLiteral("CUSTOMER_PHONE"), header->Text(QStringLiteral("Phone"))},
         {QStringLiteral("CUSTOMER_ADDRESS"), header->Text(QStringLiteral("Address"))},
         {QStringLiteral("GRAND_TOTAL"), FormatAmount(total)},
         {QStringLiteral("TOTAL"), FormatAmount(total)},
         {QStringLiteral("AMOUNT_IN_WORDS"), mdlAmountInWords::AmountInWords(total)},
         {QStringLiteral("BRANCH_NAME"), header->Text(QStringLiteral("BranchName"))},
         {QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME"))},
         {QStringLiteral("COMPANY_ADDRESS"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_ADDRESS"))},
         {QStringLiteral("COMPANY_PHONE"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_PHONE"))},
         {QStringLiteral("COMPANY_EMAIL"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_EMAIL"))},
         {QStringLiteral("TIN"), mdlSettings::GetSetting(QStringLiteral("COMPANY_TIN"), 0)},
         {QStringLiteral("LINE_ROWS"), rows},
         {QStringLiteral("SUBTOTAL"), FormatAmount(gross)},
         {QStringLiteral("DISCOUNT"), FormatAmount(discount)},
         {QStringLiteral("TAX"), FormatAmount(taxes)},
         {QStringLiteral("PAID_STATUS"), status},
         {QStringLiteral("PAID_COLOR"), colour}});
}

} // namespace mdlTicketInvoicePrintData
