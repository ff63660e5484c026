/*
 * Builds sales invoices in memory: a caller starts with NewInvoice, then passes the document to
 * AddLine, which turns a text entry into a computed line and appends it.
 */
#include "BenchInvoices.h"

namespace BenchInvoices {

mdlSalesDocument::SalesDocument NewInvoice(int customerId)
{
    mdlSalesDocument::SalesDocument doc;
    doc.customerId = customerId;
    doc.typedNumber = QStringLiteral("AUTO");
    doc.invoiceDate = QDate::currentDate();
    // Counted from invoiceDate rather than from a second reading of the clock, so the two stay 30
    // days apart even if midnight passes in between.
    doc.dueDate = doc.invoiceDate.addDays(30);
    return doc;
}

mdlSalesDocument::LineEntry EntryOf(int productId, const QString& code, const QString& name, const QString& quantity)
{
    mdlSalesDocument::LineEntry entry;
    entry.productId = productId;
    entry.code = code;
    entry.name = name;
    entry.quantityText = quantity;
    entry.priceText = QStringLiteral("10");
    entry.discountText = entry.taxText = QStringLiteral("0");
    return entry;
}

bool AddLine(mdlSalesDocument::SalesDocument& doc, int productId, const QString& code, const QString& name,
             const QString& quantity)
{
    QString offer, error;
    const auto line = mdlSalesDocument::ComputeLine(EntryOf(productId, code, name, quantity), doc.rules, &offer, &error);
    if (!line) {
        qWarning("a benchmark line was refused: %s", qPrintable(error));
        // Returns before AppendLine, so a refused line leaves doc.lines as it was.
        return false;
    }
    mdlSalesDocument::AppendLine(doc.lines, *line);
    return true;
}

} // namespace BenchInvoices
