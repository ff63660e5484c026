/*
 * Works out, for one sales invoice, what each line was paid, taxed and discounted and how much of
 * it credit notes have already taken, then prices a further credit from those figures. ReadLines
 * fills the InvoiceLine records in two passes: the first sums the line amounts, the second spreads
 * the invoice discount, which needs that sum. The InvoiceLine methods then divide a line's figures
 * by quantity and touch neither the database nor the record, so one that was read earlier does not
 * see notes saved since.
 */
#include "mdlCreditedLines.h"
#include "core/base/Session.h"
#include "core/db/QuantityShare.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlCreditedLines {

namespace {

// `whole`'s share of the quantities from where earlier credits ended to `quantity` more.
Currency ShareUpTo(const Currency& whole, const Currency& sold, const Currency& remaining, const Currency& quantity)
{
    // Rounding the running figure instead of each part stops cents from drifting. A tax of 10.00
    // on 3 sold, credited one at a time, runs 3.33, 6.67, 10.00, so the credits get 3.33, 3.34 and
    // 3.33.
    const auto upTo = [&](const Currency& credited) {
        return credited >= sold ? whole : whole.MulDiv(credited.Raw(), sold.Raw()).Round(2);
    };
    const Currency before = sold - remaining;
    // The test on sold comes first because upTo divides by it. A quantity above what is left is
    // cut to what is left.
    return sold <= Currency() ? Currency() : upTo(before + std::min(quantity, remaining)) - upTo(before);
}

} // namespace

Currency InvoiceLine::UnitPaid() const
{
    // Raw() counts ten-thousandths, so 10000 over the raw quantity divides by the quantity itself:
    // 30.00 paid for 4 gives 7.50.
    return sold <= Currency() ? Currency() : paid.MulDiv(10000, sold.Raw());
}

Currency InvoiceLine::ValueOf(const Currency& quantity) const
{
    // Unlike the tax and discount, this is given the value the earlier notes really took
    // (creditedValue), not one worked out again from their quantities.
    return QuantityShare(paid, creditedValue, sold, remaining, quantity);
}

Currency InvoiceLine::TaxOf(const Currency& quantity) const
{
    return ShareUpTo(tax, sold, remaining, quantity);
}

Currency InvoiceLine::DiscountOf(const Currency& quantity) const
{
    return ShareUpTo(discount, sold, remaining, quantity);
}

std::optional<QList<InvoiceLine>> ReadLines(int invoiceId, QString* error, int beforeNote)
{
    // The parameters follow the placeholders: the inner select of earlier notes takes the first
    // four, the outer WHERE the last two.
    auto rs = gConn.Query(
        QStringLiteral("SELECT l.InvoiceLineID, l.ProductID, p.ProductCode, p.ProductName, "
                       "COALESCE(l.Quantity, 0) AS Quantity, COALESCE(l.LineAmount, 0) AS LineAmount, "
                       "COALESCE(l.TaxAmount, 0) AS TaxAmount, COALESCE(l.DiscountAmount, 0) AS DiscountAmount, "
                       "COALESCE(h.InvoiceDiscount, 0) AS InvoiceDiscount, COALESCE(c.Credited, 0) AS Credited, "
                       "COALESCE(c.CreditedValue, 0) AS CreditedValue "
                       "FROM tbl_SalesInvoiceLine l JOIN tbl_SalesInvoice h ON h.InvoiceID = l.InvoiceID "
                       "LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID AND p.TenantID = h.TenantID "
                       "LEFT JOIN (SELECT cl.InvoiceLineID, SUM(cl.Quantity) AS Credited, SUM(cl.LineAmount) AS CreditedValue "
                       "FROM tbl_CreditNoteLine cl JOIN tbl_CreditNote cn ON cn.CreditNoteID = cl.CreditNoteID "
                       "WHERE cn.TenantID = ? AND cn.InvoiceID = ? AND (? = 0 OR cn.CreditNoteID < ?) "
                       "GROUP BY cl.InvoiceLineID) c ON c.InvoiceLineID = l.InvoiceLineID "
                       "WHERE h.InvoiceID = ? AND h.TenantID = ? ORDER BY l.LineNumber, l.InvoiceLineID"),
        {gTenantID, invoiceId, beforeNote, beforeNote, invoiceId, gTenantID}, error);
    if (!rs)
        return std::nullopt;
    // An invoice that is not found gives an empty list, while a failed read gives nullopt.
    QList<InvoiceLine> lines;
    Currency discount, linesTotal;
    qsizetype lastWithAmount = -1;
    for (; !rs->Eof(); rs->MoveNext()) {
        InvoiceLine line;
        line.invoiceLineId = rs->Int(QStringLiteral("InvoiceLineID"));
        line.productId = rs->Int(QStringLiteral("ProductID"));
        line.code = rs->Text(QStringLiteral("ProductCode"));
        line.name = rs->Text(QStringLiteral("ProductName"));
        line.sold = rs->Money(QStringLiteral("Quantity"));
        line.paid = rs->Money(QStringLiteral("LineAmount"));
        line.tax = rs->Money(QStringLiteral("TaxAmount"));
        line.discount = std::max(rs->Money(QStringLiteral("DiscountAmount")), Currency());
        line.remaining = line.sold - rs->Money(QStringLiteral("Credited"));
        line.creditedValue = rs->Money(QStringLiteral("CreditedValue"));
        discount = rs->Money(QStringLiteral("InvoiceDiscount"));
        if (line.paid > Currency()) {
            linesTotal += line.paid;
            lastWithAmount = lines.size();
        }
        lines << line;
    }
    Currency spread;
    // Each share is measured against linesTotal, summed before any line was reduced. A discount of
    // 10.00 over three lines of 30.00 gives 3.33, 3.33 and, as the rest, 3.34. With no positive
    // line lastWithAmount stays -1 and nothing is spread.
    for (qsizetype i = 0; i <= lastWithAmount && !discount.IsZero(); ++i) {
        InvoiceLine& line = lines[i];
        if (line.paid <= Currency())
            continue;
        const Currency share = i == lastWithAmount ? discount - spread
                                                   : discount.MulDiv(line.paid.Raw(), linesTotal.Raw()).Round(2);
        spread += share;
        line.paid -= share;
        line.discount += share;
    }
    return lines;
}

} // namespace mdlCreditedLines
