/*
 * Gathers the values printed on sales invoices, till receipts and shift reports, and picks the
 * paper size of a document type. Each builder reads its header row first and returns an empty
 * PrintData when there is none; invoice and receipt then read their lines, with the batches from
 * LineBatches, before any key is added. The helpers that build rows return finished HTML, so texts
 * out of the database have to be escaped on the way in, by TableRow or EscapeHtml. Shift reports
 * join the stored report row with the till figures that the caller hands over.
 */
#include "print/mdlSalesPrintData.h"
#include "core/base/Session.h"
#include "core/db/SoldUnit.h"
#include "core/db/mdlDB.h"
#include "print/mdlAmountInWords.h"
#include "print/mdlPrintFields.h"
#include "print/mdlPrintValues.h"
#include <QHash>

namespace mdlSalesPrintData {

namespace {

using mdlPrintFields::Field;
using mdlPrintFields::Form;

using mdlPrintFields::kAmountCell;
using mdlPrintFields::kQtyCell;

// How the document of an InvoiceType is named in print: its title and the word its number
// and date captions begin with; a tax invoice for anything unknown.
struct DocumentNames {
    // Printed as DOC_TITLE, and also what BalanceRows tests to recognise a tax invoice.
    QString title;
    // "Order" gives the captions "Order No" and "Order Date".
    QString word;
};

DocumentNames NamesOf(const QString& invoiceType)
{
    // The keys are upper case without outer spaces, as the lookup below trims and upper-cases the
    // type: " proforma " finds PROFORMA.
    static const QHash<QString, DocumentNames> names{
        {QStringLiteral("QUOTATION"), {QStringLiteral("QUOTATION"), QStringLiteral("Quotation")}},
        {QStringLiteral("SALES_ORDER"), {QStringLiteral("SALES ORDER"), QStringLiteral("Order")}},
        {QStringLiteral("PROFORMA"), {QStringLiteral("PROFORMA INVOICE"), QStringLiteral("Invoice")}}};
    return names.value(invoiceType.trimmed().toUpper(), {QStringLiteral("TAX INVOICE"), QStringLiteral("Invoice")});
}

QString DocumentTitle(const QString& invoiceType)
{
    return NamesOf(invoiceType).title;
}

// A caption and its amount as the invoice's summary rows print them.
QString SummaryRow(const QString& rowStyle, const QString& caption, const QString& amount)
{
    // The style ends with a semicolon because the second cell appends its own text-align to it.
    // Caption and amount go in unescaped, so callers may pass only fixed captions and formatted
    // amounts, as those below do.
    const QString cell = QStringLiteral("padding:4px 8px;border-bottom:1px solid #e0e8f0;");
    return QStringLiteral("<tr style=\"%1\"><td style=\"%2\">%3</td><td style=\"%2text-align:right;\">%4</td></tr>")
        .arg(rowStyle, cell, caption, amount);
}

// What was paid and what is still owed: only a tax invoice is owed anything.
QString BalanceRows(const db::Recordset& rs)
{
    // The test is on the printed title, so an unknown type, which NamesOf calls a tax invoice,
    // gets its balance too. Whoever rewords that title in NamesOf must reword it here, or the rows
    // vanish from every invoice.
    if (DocumentTitle(rs.Text(QStringLiteral("InvoiceType"))) != QLatin1String("TAX INVOICE"))
        return {};
    // The first member of the field, its placeholder key, stays empty: one value is formatted here
    // and no key is filled.
    return SummaryRow(QStringLiteral("color:#666"), QStringLiteral("Paid"),
                      mdlPrintFields::Value(rs, {"", "AmountPaid", Form::Money}))
        + SummaryRow(QStringLiteral("color:#cc2200;font-weight:bold;"), QStringLiteral("Balance Due"),
                     mdlPrintFields::Value(rs, {"", "BalanceAmount", Form::Money}));
}

// What the total takes beside the lines, each on a row of its own when there is one: the
// charges, the invoice's discount and the points redeemed (kept apart from the discount).
QString AdjustmentRows(const db::Recordset& rs)
{
    // InvoiceDiscount includes the points redeemed, so they are taken out of it before both are
    // shown. With an InvoiceDiscount of 50 and a LoyaltyDiscount of 20 the rows read 30 and 20,
    // and together still make 50.
    const Currency redeemed = rs.Money(QStringLiteral("LoyaltyDiscount"));
    const struct {
        const char* caption;
        Currency amount;
    } rows[] = {{"Charges", rs.Money(QStringLiteral("ServiceCharge"))},
                {"Invoice Discount", rs.Money(QStringLiteral("InvoiceDiscount")) - redeemed},
                {"Loyalty Redemption", redeemed}};
    QString html;
    // The array's order is the order printed. An amount of zero gets no row, so an invoice without
    // any of the three returns an empty text.
    for (const auto& row : rows)
        if (!row.amount.IsZero())
            html += SummaryRow({}, QString::fromLatin1(row.caption), row.amount.Format());
    return html;
}

// The batches each line of the document drew (a refund: put back into), by line, as the batch
// register logged them: "Batch P-NEAR, Exp 31-Mar-2027", one per batch, in the order moved.
std::optional<QHash<int, QString>> LineBatches(const QString& referenceType, int documentId,
                                               const QString& movementType = QStringLiteral("OUT"))
{
    // Sorting by MovementID within a line is what keeps its batches in the order they were moved.
    // The movement type is bound too, so movements in the other direction under the same reference
    // are left out.
    auto rs = gConn.Query(QStringLiteral("SELECT m.ReferenceLineID, b.BatchCode, b.ExpiryDate FROM tbl_BatchMovement m "
                                         "JOIN tbl_Batch b ON b.BatchID = m.BatchID AND b.TenantID = m.TenantID "
                                         "WHERE m.TenantID = ? AND m.ReferenceType = ? AND m.ReferenceID = ? "
                                         "AND m.MovementType = ? ORDER BY m.ReferenceLineID, m.MovementID"),
                          {gTenantID, referenceType, documentId, movementType});
    // No value means the read failed; a document that moved no batches gives an empty hash
    // instead. The callers give up on the first and print normally on the second.
    if (!rs)
        return std::nullopt;
    QHash<int, QStringList> drawn;
    for (; !rs->Eof(); rs->MoveNext()) {
        QString batch = QStringLiteral("Batch ") + rs->Text(QStringLiteral("BatchCode"));
        // The test is needed because FormatDate writes today for a null date: a batch without an
        // expiry would be printed as expiring today.
        if (!rs->IsNull(QStringLiteral("ExpiryDate")))
            batch += QStringLiteral(", Exp ") + mdlPrintValues::FormatDate(rs->Date(QStringLiteral("ExpiryDate")));
        // The first movement of a line creates its empty list here.
        QStringList& line = drawn[rs->Int(QStringLiteral("ReferenceLineID"))];
        // A batch moved more than once for the same line is named once. The whole text is
        // compared, so the same code with another expiry date still counts as another batch.
        if (!line.contains(batch))
            line << batch;
    }
    // The order of the hash does not matter, as the callers look up each line by its id.
    QHash<int, QString> batches;
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
        batches.insert(it.key(), it.value().join(QStringLiteral("; ")));
    return batches;
}

// A line's quantity with the unit it is counted in: "10 STRIP".
QString QuantityInUnit(const db::Recordset& rs)
{
    // Unit is no stored column but the alias made by the query in InvoiceItemRows; a recordset
    // passed here must carry it.
    const QString unit = rs.Text(QStringLiteral("Unit")).trimmed();
    const QString quantity = mdlPrintFields::Value(rs, {"", "Quantity", Form::Quantity});
    return unit.isEmpty() ? quantity : quantity + QLatin1Char(' ') + unit;
}

// The line's batches on a row of their own under its name, starting at the name's column.
QString BatchRow(const QString& batches, int leadingCells, int span)
{
    // Without batches there is no row at all, so the line takes no extra height.
    if (batches.isEmpty())
        return {};
    // The blank cells push the batches under the name. leadingCells and span together must make
    // the table's width: 2 + 6 for the eight columns of the invoice, 0 + 4 for the four of the
    // slip.
    QList<mdlPrintValues::Cell> cells(leadingCells, {QStringLiteral("<td>"), QString()});
    cells << mdlPrintValues::Cell{QStringLiteral("<td colspan='%1' style='font-size:8pt;'>").arg(span), batches};
    return mdlPrintValues::TableRow(cells);
}

// Each item's name on a line of its own, its batches and its figures under it: a till roll
// is too narrow for a name beside three figures. Till lines are counted in the base unit; a
// line sold in a strip or a box is printed in whole ones of it, at their price.
std::optional<QString> SlipItemRows(int transactionId, bool refund)
{
    auto rs = gConn.Query(QStringLiteral("SELECT l.TransactionLineID, l.Quantity, l.UnitPrice, l.UOMCode, l.UOMFactor, "
                                         "l.LineAmount, pr.ProductName, pr.UnitOfMeasure FROM tbl_POSTransactionLine l "
                                         "JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = ? "
                                         "WHERE l.TransactionID = ? ORDER BY l.LineNumber, l.TransactionLineID"),
                          {gTenantID, transactionId});
    // A refund's batches are logged as IN under POS_REFUND, a sale's as OUT under POS_SALE. A
    // wrong `refund` raises no error; the lookup just searches under the other reference type and
    // direction.
    const auto batches = refund ? LineBatches(QStringLiteral("POS_REFUND"), transactionId, QStringLiteral("IN"))
                                : LineBatches(QStringLiteral("POS_SALE"), transactionId);
    // Both reads must succeed; a slip that silently lacked its batches would look complete.
    if (!rs || !batches)
        return std::nullopt;
    QString rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Quantity and UnitPrice are converted together, so the printed pair belongs to one unit.
        // LineAmount further down is printed as stored, not worked out again from the pair.
        const ShownQuantity shown = ShownQuantity::Of(
            SoldUnit::Of(rs->Text(QStringLiteral("UOMCode")), rs->Int(QStringLiteral("UOMFactor"))),
            rs->Money(QStringLiteral("Quantity")), rs->Money(QStringLiteral("UnitPrice")),
            rs->Text(QStringLiteral("UnitOfMeasure")).trimmed());
        // The name spans all four columns. The figures start with a blank cell, which keeps
        // quantity, price and amount in columns two to four.
        rows += mdlPrintValues::TableRow({{QStringLiteral("<td colspan='4'>"), rs->Text(QStringLiteral("ProductName"))}})
            + BatchRow(batches->value(rs->Int(QStringLiteral("TransactionLineID"))), 0, 4)
            + mdlPrintValues::TableRow({{QStringLiteral("<td>"), QString()},
                                        {QLatin1String(kQtyCell), shown.Text()},
                                        {QLatin1String(kAmountCell), mdlPrintFields::PriceText(shown.price)},
                                        {QLatin1String(kAmountCell), mdlPrintFields::Value(*rs, {"", "LineAmount", Form::Money})}});
    }
    return rows;
}

// One row per line with the unit it was sold in beside its quantity, and a row of its
// batches under its name.
std::optional<QString> InvoiceItemRows(int invoiceId)
{
    // NULLIF turns a blank UOMCode into NULL, so that COALESCE moves on to the product's own unit.
    // With "STRIP" on the line that is printed; with only spaces the product's UnitOfMeasure is.
    auto rs = gConn.Query(QStringLiteral("SELECT l.*, pr.ProductCode, pr.ProductName, "
                                         "COALESCE(NULLIF(TRIM(l.UOMCode), ''), pr.UnitOfMeasure) AS Unit "
                                         "FROM tbl_SalesInvoiceLine l "
                                         "JOIN tbl_Product pr ON pr.ProductID = l.ProductID AND pr.TenantID = ? "
                                         "WHERE l.InvoiceID = ? ORDER BY l.LineNumber, l.InvoiceLineID"),
                          {gTenantID, invoiceId});
    const auto batches = LineBatches(QStringLiteral("SALES_INVOICE"), invoiceId);
    if (!rs || !batches)
        return std::nullopt;
    QString rows;
    // The number counts the printed lines from 1 and is not the stored LineNumber, so gaps in the
    // stored numbers do not show. It moves on in the loop header together with the recordset; the
    // batch row below a line does not count.
    for (int number = 1; !rs->Eof(); rs->MoveNext(), ++number)
        rows += mdlPrintValues::TableRow(
                    {{QStringLiteral("<td>"), QString::number(number)},
                     {QStringLiteral("<td>"), rs->Text(QStringLiteral("ProductCode"))},
                     {QStringLiteral("<td>"), rs->Text(QStringLiteral("ProductName"))},
                     {QLatin1String(kQtyCell), QuantityInUnit(*rs)},
                     {QLatin1String(kAmountCell), mdlPrintFields::Value(*rs, {"", "UnitPrice", Form::Price})},
                     {QLatin1String(kAmountCell), mdlPrintFields::Value(*rs, {"", "DiscountAmount", Form::Money})},
                     {QLatin1String(kAmountCell), mdlPrintFields::Value(*rs, {"", "TaxAmount", Form::Money})},
                     {QLatin1String(kAmountCell), mdlPrintFields::Value(*rs, {"", "LineAmount", Form::Money})}})
            + BatchRow(batches->value(rs->Int(QStringLiteral("InvoiceLineID"))), 2, 6);
    return rows;
}

} // namespace

// Finds the invoice, then its lines, and fills the keys last. The same keys serve quotations,
// orders, proformas and tax invoices; only the titles, captions and balance rows depend on
// InvoiceType.
PrintData BuildSalesInvoicePrintData(int invoiceId)
{
    // Customer and branch are joined with LEFT JOIN, so an invoice that lacks either is still
    // found and only their columns are NULL.
    auto rs = gConn.Query(QStringLiteral("SELECT h.*, p.PartyName, p.Phone, p.Email, p.Address, b.BranchName "
                                         "FROM tbl_SalesInvoice h "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = h.CustomerID AND p.TenantID = h.TenantID "
                                         "LEFT JOIN tbl_Branch b ON b.BranchID = h.BranchID AND b.TenantID = h.TenantID "
                                         "WHERE h.InvoiceID = ? AND h.TenantID = ?"),
                          {invoiceId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    // The lines are read before any key is added, so a failure returns a wholly empty PrintData
    // and never a half-filled one.
    const std::optional<QString> items = InvoiceItemRows(invoiceId);
    if (!items)
        return {};
    PrintData data;
    mdlPrintFields::AddFields(data, *rs,
                              {{"INVOICE_NO", "InvoiceNo"},
                               {"INVOICE_DATE", "InvoiceDate", Form::Day},
                               {"DUE_DATE", "DueDate", Form::Day},
                               {"PO_NUMBER", "PONumber"},
                               {"CUSTOMER_NAME", "PartyName"},
                               {"CUSTOMER_PHONE", "Phone"},
                               {"CUSTOMER_EMAIL", "Email"},
                               {"CUSTOMER_ADDRESS", "Address"},
                               {"BRANCH_NAME", "BranchName"},
                               {"SUBTOTAL", "SubTotal", Form::Money},
                               {"DISCOUNT", "DiscountAmount", Form::Money},
                               {"TAX", "TaxAmount", Form::Money},
                               {"TOTAL", "Total", Form::Money},
                               {"AMOUNT_PAID", "AmountPaid", Form::Money},
                               {"BALANCE", "BalanceAmount", Form::Money},
                               {"STATUS", "Status"},
                               {"NOTES", "Notes"}});
    data.Add(QStringLiteral("ITEM_ROWS"), *items);
    // The words are made from the same Total column as the TOTAL key, so figures and words agree.
    data.Add(QStringLiteral("AMOUNT_IN_WORDS"), mdlAmountInWords::AmountInWords(rs->Money(QStringLiteral("Total"))));
    data.Add(QStringLiteral("DOC_TITLE"), DocumentTitle(rs->Text(QStringLiteral("InvoiceType"))));
    // The key is added even when the text is empty, as it is for a quotation, so the placeholder
    // is still accounted for.
    data.Add(QStringLiteral("BALANCE_ROWS"), BalanceRows(*rs));
    const QString word = NamesOf(rs->Text(QStringLiteral("InvoiceType"))).word;
    data.Add(QStringLiteral("NUMBER_CAPTION"), word + QStringLiteral(" No"));
    data.Add(QStringLiteral("DATE_CAPTION"), word + QStringLiteral(" Date"));
    // Also added when there is nothing to adjust; the value is then empty.
    data.Add(QStringLiteral("ADJUSTMENT_ROWS"), AdjustmentRows(*rs));
    return data;
}

namespace {

// Unlike SummaryRow, this one escapes its caption itself, so callers pass plain text.
QString MoneyRow(const QString& caption, const Currency& amount)
{
    return QStringLiteral("<tr><td style=\"text-align:left;\">%1</td><td style=\"text-align:right;\">%2</td></tr>")
        .arg(mdlPrintValues::EscapeHtml(caption), amount.Format());
}

} // namespace

// `change` comes from the caller because it is not taken from the transaction's row; it enters
// both the CHANGE key and the amount tendered. The on-account part is summed in the header query,
// so one read settles how the sale was paid.
PrintData BuildPOSReceiptPrintData(int transactionId, const Currency& change)
{
    // CREDIT is the till's on-account tender: owed by the customer, nothing handed over.
    auto rs = gConn.Query(QStringLiteral("SELECT h.*, t.TerminalNo, p.PartyName, b.BranchName, u.Username, "
                                         "(SELECT SUM(a.AmountPaid) FROM tbl_POSPayment a WHERE a.TransactionID = "
                                         "h.TransactionID AND UPPER(TRIM(a.PaymentMethod)) = 'CREDIT') AS OnAccount "
                                         "FROM tbl_POSTransaction h "
                                         "LEFT JOIN tbl_POSTerminal t ON t.TerminalID = h.TerminalID "
                                         "AND t.TenantID = h.TenantID "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = h.CustomerID AND p.TenantID = h.TenantID "
                                         "LEFT JOIN tbl_Branch b ON b.BranchID = h.BranchID AND b.TenantID = h.TenantID "
                                         "LEFT JOIN tbl_User u ON u.UserID = h.CreatedBy AND u.TenantID = h.TenantID "
                                         "WHERE h.TransactionID = ? AND h.TenantID = ?"),
                          {transactionId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    // IsRefund decides under which movements the batches are looked up, so it must be read from
    // the header before the lines are fetched.
    const std::optional<QString> items = SlipItemRows(transactionId, rs->Bool(QStringLiteral("IsRefund")));
    // The payments are selected by transaction alone; the header query above has already found
    // that transaction under the current tenant.
    const std::optional<QString> payments = mdlPrintFields::TableRows(
        QStringLiteral("SELECT PaymentMethod, ReferenceNumber, AmountPaid FROM tbl_POSPayment "
                       "WHERE TransactionID = ? ORDER BY PaymentID"),
        {transactionId},
        {{"<td>", "PaymentMethod"}, {"<td>", "ReferenceNumber"}, {kAmountCell, "AmountPaid", Form::Money}});
    // The sum is over the stored base units: two strips of ten count as 20, not 2. It joins the
    // product just as the item rows do, so it covers the same lines. Without lines the sum is
    // NULL, which prints as "0".
    const QVariant itemCount = ExecScalar(QStringLiteral("SELECT SUM(l.Quantity) FROM tbl_POSTransactionLine l "
                                                         "JOIN tbl_Product pr ON pr.ProductID = l.ProductID "
                                                         "AND pr.TenantID = ? WHERE l.TransactionID = ?"),
                                          {gTenantID, transactionId});
    if (!items || !payments)
        return {};
    PrintData data;
    // The fields are added in two calls so that CUSTOMER_NAME, which needs a fallback, keeps its
    // place between them.
    mdlPrintFields::AddFields(data, *rs,
                              {{"TXN_NO", "TransactionNo"},
                               {"TXN_DATE", "TransactionDate", Form::Minute},
                               {"TERMINAL_NO", "TerminalNo"}});
    const QString customer = rs->Text(QStringLiteral("PartyName"));
    // PartyName is NULL both when the sale names no customer and when the party is not found, and
    // either prints as a walk-in.
    data.Add(QStringLiteral("CUSTOMER_NAME"), rs->IsNull(QStringLiteral("PartyName")) ? QStringLiteral("Walk-in Customer")
                                                                                      : customer);
    mdlPrintFields::AddFields(data, *rs,
                              {{"BRANCH_NAME", "BranchName"},
                               {"CASHIER", "Username"},
                               {"SUBTOTAL", "SubTotal", Form::Money},
                               {"DISCOUNT", "DiscountAmount", Form::Money},
                               {"TAX", "TaxAmount", Form::Money},
                               {"TOTAL", "TotalAmount", Form::Money}});
    data.Add(QStringLiteral("ITEM_ROWS"), *items);
    data.Add(QStringLiteral("PAYMENT_ROWS"), *payments);
    data.Add(QStringLiteral("ITEM_COUNT"), mdlPrintValues::FormatQuantity(itemCount));
    const bool refund = rs->Int(QStringLiteral("IsRefund")) != 0;
    // For a refund the on-account sum is ignored, so the row naming the charged account cannot
    // appear.
    const Currency onAccount = refund ? Currency() : rs->Money(QStringLiteral("OnAccount"));
    // What was handed over: the payments kept, other than on account, and the change given back
    // out of them. A refund's money went the other way: paid out.
    const Currency total = rs->Money(QStringLiteral("TotalAmount"));
    // For a total of 100 with 30 on account and 5 given back, 100 - 30 + 5 makes 75 handed over,
    // of which 70 were kept. A sale wholly on account, without change, comes to 0.
    const Currency handed = refund ? Currency() : total - onAccount + change;
    data.Add(QStringLiteral("TENDERED"), handed.Format());
    data.Add(QStringLiteral("CHANGE"), change.Format());
    data.Add(QStringLiteral("SLIP_TITLE"), refund ? QStringLiteral("REFUND RECEIPT") : QStringLiteral("SALES RECEIPT"));
    QString money;
    if (refund)
        money = MoneyRow(QStringLiteral("Refunded (cash paid out):"), total);
    // With nothing handed over, both rows are left out; this covers refunds and sales wholly on
    // account. A sale paid partly on account shows these rows and the one below.
    if (!handed.IsZero())
        money += MoneyRow(QStringLiteral("Tendered:"), handed) + MoneyRow(QStringLiteral("Change:"), change);
    // The customer's name comes from the database and this row is put together by hand, so the
    // name is escaped here.
    if (!onAccount.IsZero())
        money += MoneyRow(QStringLiteral("On account:"), onAccount)
            + QStringLiteral("<tr><td colspan=\"2\" style=\"text-align:left;\">%1</td></tr>")
                  .arg(mdlPrintValues::EscapeHtml(QStringLiteral("Charged to the account of ") + customer));
    data.Add(QStringLiteral("MONEY_ROWS"), money);
    return data;
}

// Opening and closing balances and sales come from the stored report; voids, refunds, counts, cash
// movements and shift texts come from `till`. Some keys combine the two, so the caller must pass
// the figures of the same period as the report.
PrintData BuildPOSShiftReportPrintData(int reportId, const ShiftReportTill& till)
{
    // A report whose terminal or branch is gone is not printed.
    auto rs = gConn.Query(QStringLiteral("SELECT r.*, t.TerminalNo, b.BranchName, "
                                         "COALESCE(NULLIF(u.FullName, ''), u.Username) AS Cashier "
                                         "FROM tbl_POSTerminalReport r "
                                         "JOIN tbl_POSTerminal t ON t.TerminalID = r.TerminalID AND t.TenantID = r.TenantID "
                                         "JOIN tbl_Branch b ON b.BranchID = r.BranchID AND b.TenantID = r.TenantID "
                                         "LEFT JOIN tbl_User u ON u.UserID = r.GeneratedBy AND u.TenantID = r.TenantID "
                                         "WHERE r.ReportID = ? AND r.TenantID = ?"),
                          {reportId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    PrintData data;
    mdlPrintFields::AddFields(data, *rs,
                              {{"REPORT_TYPE", "ReportType"},
                               {"REPORT_DATE", "ReportDate", Form::Day},
                               {"TERMINAL_NO", "TerminalNo"},
                               {"BRANCH_NAME", "BranchName"},
                               {"OPENING_BALANCE", "OpeningBalance", Form::Money},
                               {"CASH_SALES", "CashSales", Form::Money},
                               {"CARD_SALES", "CardSales", Form::Money},
                               {"OTHER_SALES", "OtherSales", Form::Money},
                               {"TOTAL_SALES", "TotalSales", Form::Money},
                               {"TAX_COLLECTED", "TaxCollected", Form::Money},
                               {"DISCOUNTS", "Discounts", Form::Money},
                               {"EXPECTED_BALANCE", "ExpectedBalance", Form::Money},
                               {"ACTUAL_BALANCE", "ActualBalance", Form::Money},
                               {"VARIANCE", "Variance", Form::Money}});
    // A NULL time gives an empty text, so a report without an EndTime leaves SHIFT_CLOSE blank.
    const auto at = [&rs](const char* column) {
        return rs->IsNull(QLatin1String(column)) ? QString() : mdlPrintFields::Value(*rs, {"", column, Form::Minute});
    };
    const Currency total = rs->Money(QStringLiteral("TotalSales"));
    // The cashiers named by the till come first. Without any, it is the user who generated the
    // report: the full name or, when that is empty, the user name.
    data.Add(QStringLiteral("CASHIER"), till.cashiers.isEmpty() ? rs->Text(QStringLiteral("Cashier"))
                                                                  : till.cashiers.join(QStringLiteral(", ")));
    data.Add(QStringLiteral("SHIFT_OPEN"), at("StartTime"));
    data.Add(QStringLiteral("SHIFT_CLOSE"), at("EndTime"));
    data.Add(QStringLiteral("TOTAL_VOIDS"), till.voids.Format());
    data.Add(QStringLiteral("TOTAL_REFUNDS"), till.refunds.Format());
    // The drawer's reconciliation takes the refunds paid in cash; a card's went back to the card.
    data.Add(QStringLiteral("CARD_REFUNDS"), till.refundsToCards.Format());
    // With refunds of 500, of which 200 went to cards, the cash part is 300.
    data.Add(QStringLiteral("CASH_REFUNDS"), (till.refunds - till.refundsToCards).Format());
    // The stored sales less the till's refunds: 2000 with refunds of 500 gives 1500. Voids are not
    // subtracted here.
    data.Add(QStringLiteral("NET_SALES"), (total - till.refunds).Format());
    // FormatQuantity takes a QVariant, so the count is wrapped; whole counts print without
    // decimals.
    data.Add(QStringLiteral("ITEM_COUNT"), mdlPrintValues::FormatQuantity(QVariant::fromValue(till.itemsSold)));
    data.Add(QStringLiteral("RECEIPT_COUNT"), QString::number(till.receipts));
    QString byMethod;
    // The first entry spells out std::pair so that the type of the bare braces after it is known.
    // Every method gets its line, also at zero, so the list has the same four lines on each
    // report; on-account sales appear only here.
    for (const auto& [caption, column] : {std::pair{"Cash", "CashSales"}, {"Card", "CardSales"}, {"Other", "OtherSales"},
                                          {"On account", "OnAccountSales"}})
        byMethod += mdlPrintValues::EscapeHtml(QStringLiteral("%1: %2").arg(QLatin1String(caption),
                                                                            rs->Money(QLatin1String(column)).Format()))
            + QStringLiteral("<br>");
    data.Add(QStringLiteral("PAYMENT_METHOD_ROWS"), byMethod);
    data.Add(QStringLiteral("CASH_IN"), till.cashIn.Format());
    data.Add(QStringLiteral("CASH_OUT"), till.cashOut.Format());
    QString shiftRows;
    // Each inner list is one shift. Its lines are escaped one by one before they are joined,
    // because escaping the joined text would turn the line breaks into visible text. The break
    // added after the join ends the shift, so an empty inner list still yields one blank line, and
    // no shifts at all an empty value.
    for (const QStringList& lines : till.shifts) {
        QStringList escaped;
        for (const QString& line : lines)
            escaped << mdlPrintValues::EscapeHtml(line);
        shiftRows += escaped.join(QStringLiteral("<br>")) + QStringLiteral("<br>");
    }
    data.Add(QStringLiteral("SHIFT_ROWS"), shiftRows);
    return data;
}

QString GetPrintSize(const QString& docType)
{
    // Only active templates with a size are considered. The default sorts first, with NULL
    // counting as not default, then the lowest TemplateID wins; an inactive default is therefore
    // passed over for any active template of the type.
    const QString size = NZ(ExecScalar(QStringLiteral("SELECT PrintSize FROM tbl_PrintTemplate WHERE TenantID = ? "
                                                      "AND DocType = ? AND IsActive = 1 AND PrintSize IS NOT NULL "
                                                      "AND PrintSize <> '' "
                                                      "ORDER BY COALESCE(IsDefault, 0) DESC, TemplateID LIMIT 1"),
                                       {gTenantID, docType}),
                            QString())
                             .toString();
    // An empty size means that no template decided, and the fallback by document type below
    // applies.
    if (!size.isEmpty())
        return size;
    // The engine knows the roll by its width: a receipt never spreads over an A4 page.
    return docType.toUpper() == QLatin1String("POSRECEIPT") ? QStringLiteral("80MM") : QStringLiteral("A4");
}

} // namespace mdlSalesPrintData
