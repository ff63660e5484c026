/*
 * Creates sales data for tests straight in the tables or through the sales code's own line
 * computation. Numbers are passed as text and converted by Currency, which avoids floating-point
 * rounding. AddStockedProduct returns the id that ComputedLine takes as its product, and RaisePaid
 * changes an invoice that is already stored.
 */
#include "SalesRows.h"
#include "AdminFixture.h"
#include "core/db/mdlDB.h"
#include "services/mdlPaymentState.h"

namespace SalesRows {

namespace {

Currency Amount(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

} // namespace

int AddStockedProduct(int tenant, int branch, const char* code, const char* price, const char* onHand,
                      const char* cost, const char* taxRate)
{
    const int product = AdminFormTest::Insert(
        "INSERT INTO tbl_Product (TenantID, BranchID, ProductCode, ProductName, CostPrice, "
        "PurchasePrice, SalesPrice, TaxRate, IsActive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {tenant, branch, QString::fromLatin1(code), QString::fromLatin1(code) + " NAME", QVariant::fromValue(Amount(cost)),
         QVariant::fromValue(Amount(cost)), QVariant::fromValue(Amount(price)), QVariant::fromValue(Amount(taxRate))},
        "ProductID");
    // With zero or less on hand no stock row is written at all. Otherwise nothing is reserved, so
    // the available quantity equals the quantity on hand.
    if (Amount(onHand) > Currency())
        AdminFormTest::Insert("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, "
                              "QuantityAvailable, CostPrice, StockValue, IsActive) VALUES (?, ?, ?, ?, 0, ?, ?, ?, 1)",
                              {tenant, branch, product, QVariant::fromValue(Amount(onHand)),
                               QVariant::fromValue(Amount(onHand)), QVariant::fromValue(Amount(cost)),
                               QVariant::fromValue(Amount(cost).MulDiv(Amount(onHand).Raw(), 10000))},
                              "StockID");
    return product;
}

mdlSalesDocument::SalesLine ComputedLine(int product, const char* qty, const char* price, const char* disc,
                                         const char* tax)
{
    mdlSalesDocument::LineEntry entry;
    entry.productId = product;
    entry.code = QStringLiteral("P%1").arg(product);
    entry.name = entry.code;
    entry.quantityText = QString::fromLatin1(qty);
    entry.priceText = QString::fromLatin1(price);
    entry.discountText = QString::fromLatin1(disc);
    entry.taxText = QString::fromLatin1(tax);
    QString offer, error;
    const auto line = mdlSalesDocument::ComputeLine(entry, &offer, &error);
    // This function returns a value, so it cannot use a fatal assertion. A line that cannot be
    // computed is recorded as a failure and an empty line is returned.
    EXPECT_TRUE(line.has_value()) << error.toStdString();
    return line.value_or(mdlSalesDocument::SalesLine{});
}

bool RaisePaid(int invoiceId, const Currency& paid)
{
    // As a receipt of that amount leaves the invoice.
    const QString sum = QStringLiteral("(COALESCE(AmountPaid, PaidAmount, 0) + ?)");
    const QVariant amount = QVariant::fromValue(paid);
    int touched = 0;
    return gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET AmountPaid = %1, PaidAmount = %1, "
                                        "BalanceAmount = COALESCE(Total, 0) - %1, PaymentStatus = %2 WHERE InvoiceID = ?")
                             .arg(sum, mdlPaymentState::StatusCase(sum, QStringLiteral("COALESCE(Total, 0)"))),
                         {amount, amount, amount, amount, amount, invoiceId}, nullptr, &touched)
        && touched == 1;
}

} // namespace SalesRows
