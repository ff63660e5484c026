// Reading a stored sales document back for the entry screen, and the loyalty redemption
// against it.
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlLoyalty.h"
#include "sales/mdlSales.h"
#include "services/mdlPermission.h"

namespace mdlSales {

namespace {

using mdlSalesDocument::LineKind;
using mdlSalesDocument::SalesLine;

// The first ten characters hold the day in ISO form, so a time stored after it is cut off before
// parsing. NULL, like text that is no ISO date, gives an invalid QDate.
QDate DateOf(const db::Recordset& rs, const QString& field)
{
    return rs.IsNull(field) ? QDate() : QDate::fromString(rs.Text(field).left(10), Qt::ISODate);
}

// Works from the stored flag and price: flag 0 is Ordinary whatever the price, flag 1 with a price
// of 12.50 is TypedFree, and flag 1 with a price of 0 is AutoFree.
LineKind KindOf(const db::Recordset& rs)
{
    if (rs.Int(QStringLiteral("IsFreeIssue")) == 0)
        return LineKind::Ordinary;
    // The engine's free issue carries no price; a line typed free keeps its price.
    return rs.Money(QStringLiteral("UnitPrice")) > Currency() ? LineKind::TypedFree : LineKind::AutoFree;
}

// The first two parameters serve the product and salesman joins, the last two the condition in
// kTenantLines, so the order of the four must follow the SQL text. False means the query failed;
// an invoice without lines returns true and adds nothing.
bool ReadLines(int invoiceId, QList<SalesLine>* lines, QString* error)
{
    // A line whose product is gone still loads, so saving again never drops it.
    auto rs = gConn.Query(
        QStringLiteral("SELECT l.*, p.ProductCode, p.ProductName, s.PartyName AS SalesmanName "
                       "FROM tbl_SalesInvoiceLine l LEFT JOIN tbl_Product p ON p.ProductID = l.ProductID "
                       "AND p.TenantID = ? LEFT JOIN tbl_Party s ON s.PartyID = l.SalesmanID AND s.TenantID = ? WHERE l.")
            + kTenantLines + QStringLiteral(" ORDER BY l.LineNumber, l.InvoiceLineID"),
        {gTenantID, gTenantID, invoiceId, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        SalesLine line;
        line.productId = rs->Int(QStringLiteral("ProductID"));
        line.code = rs->Text(QStringLiteral("ProductCode"));
        line.name = rs->Text(QStringLiteral("ProductName"));
        line.quantity = rs->Money(QStringLiteral("Quantity"));
        line.price = rs->Money(QStringLiteral("UnitPrice"));
        line.discountPercent = rs->Money(QStringLiteral("DiscountPercent"));
        line.discountAmount = rs->Money(QStringLiteral("DiscountAmount"));
        line.taxRate = rs->Money(QStringLiteral("TaxRate"));
        line.taxAmount = rs->Money(QStringLiteral("TaxAmount"));
        line.lineTotal = rs->Money(QStringLiteral("LineAmount"));
        line.salesmanId = rs->Int(QStringLiteral("SalesmanID"));
        if (line.salesmanId > 0)
            line.salesmanName = rs->Text(QStringLiteral("SalesmanName"));
        line.uomCode = rs->Text(QStringLiteral("UOMCode"));
        line.variantId = rs->Int(QStringLiteral("VariantID"));
        line.serialNumber = rs->Text(QStringLiteral("SerialNumber"));
        line.kind = KindOf(*rs);
        mdlSalesDocument::AppendLine(*lines, line);
    }
    return true;
}

} // namespace

// Reads the header with its party names first, then the lines through ReadLines. A failed query
// and an invoice that is not the tenant's both return nothing; `error` is only passed on to the
// queries, so no text is set here for an invoice that was not found.
std::optional<LoadedDocument> LoadSalesDocument(int invoiceId, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT i.*, p.PartyName AS CustName, sm.PartyName AS SalesmanName, "
                                         "COALESCE(sm.IsActive, 1) AS SalesmanActive FROM tbl_SalesInvoice i "
                                         "LEFT JOIN tbl_Party p ON p.PartyID = i.CustomerID AND p.TenantID = i.TenantID "
                                         "LEFT JOIN tbl_Party sm ON sm.PartyID = i.SalesmanID AND sm.TenantID = i.TenantID "
                                         "WHERE i.InvoiceID = ? AND i.TenantID = ?"),
                          {invoiceId, gTenantID}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    LoadedDocument loaded;
    auto& doc = loaded.doc;
    doc.invoiceId = invoiceId;
    doc.customerId = rs->Int(QStringLiteral("CustomerID"));
    doc.salesmanId = rs->Int(QStringLiteral("SalesmanID"));
    // The name and the active flag are taken only when a salesman is set. If his party row is
    // gone, the COALESCE in the query counts him as active.
    if (doc.salesmanId > 0) {
        loaded.salesmanName = rs->Text(QStringLiteral("SalesmanName"));
        loaded.salesmanActive = rs->Int(QStringLiteral("SalesmanActive")) != 0;
    }
    doc.invoiceType = rs->Text(QStringLiteral("InvoiceType")).toUpper();
    // A stored type that is not among the known ones is opened as kTax, so the document always
    // carries a type from DocumentTypes() or kTax.
    if (!mdlSalesDocument::DocumentTypes().contains(doc.invoiceType))
        doc.invoiceType = mdlSalesDocument::kTax;
    doc.typedNumber = rs->Text(QStringLiteral("InvoiceNo"));
    doc.invoiceDate = DateOf(*rs, QStringLiteral("InvoiceDate"));
    doc.dueDate = DateOf(*rs, QStringLiteral("DueDate"));
    doc.poNumber = rs->Text(QStringLiteral("PONumber"));
    doc.notes = rs->Text(QStringLiteral("Notes"));
    doc.totals.redeemed = rs->Money(QStringLiteral("LoyaltyDiscount"));
    loaded.status = rs->Text(QStringLiteral("Status"), kDraft);
    loaded.customerName = rs->Text(QStringLiteral("CustName"));
    // If the lines fail, the header already read is dropped too, so a caller never gets a document
    // that lacks its lines.
    if (!ReadLines(invoiceId, &doc.lines, error))
        return std::nullopt;
    return loaded;
}

// Claims the invoice, redeems the points and moves the value into the invoice's totals, all in one
// transaction. Returns the value redeemed, or 0 when nothing was kept.
Currency RedeemOnDocument(int invoiceId, int points, const QString& mode, const Currency& subtotal, QString* message)
{
    message->clear();
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_EDIT"))) {
        *message = mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("SALESINVOICE_EDIT"));
        return {};
    }
    // RedeemLoyaltyPoints returns only an amount and is given no error pointer, so a failure
    // inside it is noticed by comparing this count afterwards.
    const int errorsBefore = gConn.ErrorCount();
    db::Transaction tx(gConn);
    QString error;
    // The row is claimed first, so two workstations cannot both redeem on it.
    int claimed = 0;
    // The update sets 0 where the discount is already 0 or NULL; its purpose is the row count and
    // the hold on the row until the transaction ends. `claimed` is 1 only for the tenant's own
    // draft with nothing redeemed on it yet.
    if (!tx.Active()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET LoyaltyDiscount = 0 WHERE InvoiceID = ? "
                                         "AND TenantID = ? AND Status = ? AND COALESCE(LoyaltyDiscount, 0) = 0"),
                          {invoiceId, gTenantID, kDraft}, &error, &claimed)) {
        *message = QStringLiteral("Redeem error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return {};
    }
    // The customer and number are read only after a successful claim; otherwise `rs` stays empty
    // and `error` too, which selects the plain refusal text below instead of a database error.
    auto rs = claimed == 1 ? gConn.Query(QStringLiteral("SELECT CustomerID, InvoiceNo FROM tbl_SalesInvoice "
                                                        "WHERE InvoiceID = ? AND TenantID = ?"),
                                         {invoiceId, gTenantID}, &error)
                           : std::nullopt;
    if (claimed != 1 || !rs || rs->Eof()) {
        *message = error.isEmpty() ? QStringLiteral("Points can be redeemed once, on a saved draft.")
                                   : QStringLiteral("Redeem error: ") + error;
        return {};
    }
    const Currency value = mdlLoyalty::RedeemLoyaltyPoints(gConn, rs->Int(QStringLiteral("CustomerID")), points,
                                                                mode, subtotal, kDocKind, invoiceId,
                                                                rs->Text(QStringLiteral("InvoiceNo")));
    // Every right-hand side reads the row as it was before the update, so each column subtracts
    // from the old Total. With Total 1000, AmountPaid 200 and a value of 50, Total and GrandTotal
    // become 950 and BalanceAmount 750. The value is bound five times, once for each mark before
    // the WHERE.
    const bool written = value > Currency()
        && gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET LoyaltyDiscount = ?, "
                                        "InvoiceDiscount = COALESCE(InvoiceDiscount, 0) + ?, "
                                        "Total = COALESCE(Total, 0) - ?, GrandTotal = COALESCE(Total, 0) - ?, "
                                        "BalanceAmount = COALESCE(Total, 0) - ? - COALESCE(AmountPaid, 0) "
                                        "WHERE InvoiceID = ? AND TenantID = ?"),
                         {QVariant::fromValue(value), QVariant::fromValue(value), QVariant::fromValue(value),
                          QVariant::fromValue(value), QVariant::fromValue(value), invoiceId, gTenantID},
                         &error);
    // The commit is tried last, only when a value was redeemed, the invoice was updated and no new
    // error was counted. Otherwise the rollback takes back the claim and the loyalty writes made
    // on this connection.
    if (!written || gConn.ErrorCount() != errorsBefore || !tx.Commit()) {
        tx.Rollback();
        // When the redemption yields 0 without a database error, `message` stays empty and the
        // caller sees only the 0.
        if (gConn.ErrorCount() != errorsBefore || !error.isEmpty())
            *message = QStringLiteral("Redeem error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return {};
    }
    return value;
}

} // namespace mdlSales
