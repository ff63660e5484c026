/*
 * Builds the sales and stock documents that print tests read back, each with fixed figures and
 * texts a test can expect literally. SetUp creates the party, products and terminal first, and the
 * Add methods then refer to those ids, so they depend on SetUp having run. Each document method
 * inserts its header, passes the new id to its lines where it has them, and returns that id. Names
 * and notes carry & and < so that escaping shows, and some lines are stored out of their printed
 * order.
 */
#include "StockDocumentFixture.h"

void StockDocumentTest::SetUp()
{
    // The base SetUp must come first, since the inserts below use the tenant and branch of the
    // signed-in session.
    DocumentPrintTest::SetUp();
    AddParty();
    pen = AddProduct("P-1", "Pen <blue>");
    ink = AddProduct("I-9", "Ink & Nib");
    // Inserting and then deleting the product yields an id that was really issued but has no row
    // behind it. AddInvoice uses it for the line whose product can no longer be looked up.
    gone = AddProduct("X-0", "Deleted");
    Exec("DELETE FROM tbl_Product WHERE ProductID = ?", {gone});
    terminal = Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo) VALUES (?, ?, 'T-01')",
                      {tenant, branch}, "TerminalID");
}

int StockDocumentTest::AddProduct(const char* code, const char* name) const
{
    return Insert("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, UnitOfMeasure) VALUES (?, ?, ?, 'PCS')",
                  {tenant, QString::fromLatin1(code), QString::fromLatin1(name)}, "ProductID");
}

int StockDocumentTest::AddInvoice(int tenantId) const
{
    // The header adds up: 1200000.25 - 10 + 5 = 1199995.25, and less the 1000 paid leaves
    // 1198995.25. DueDate is NULL, so readers also meet an invoice without one.
    const int id = Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, CustomerID, PONumber, "
                          "InvoiceDate, DueDate, Status, SubTotal, DiscountAmount, TaxAmount, Total, AmountPaid, "
                          "BalanceAmount, Notes) VALUES (?, ?, 'INV-0001', ?, 'PO-77', '2025-03-05', NULL, 'POSTED', "
                          "1200000.25, 10, 5, 1199995.25, 1000, 1198995.25, 'Thanks & bye')",
                          {tenantId ? tenantId : tenant, branch, party}, "InvoiceID");
    const char* lines[][4] = {{"2", "1", "2", "1199990.25"}, {"3", "2", "0.5", "5"}, {"1", "3", "1", "1"}};
    const int products[] = {ink, pen, gone};
    for (int i = 0; i < 3; ++i)
        Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, ProductID, Quantity, UnitPrice, DiscountAmount, "
             "TaxAmount, LineAmount) VALUES (?, ?, ?, ?, 599995.12, 0, 0, ?)",
             {id, QString::fromLatin1(lines[i][0]), products[i], QString::fromLatin1(lines[i][2]),
              QString::fromLatin1(lines[i][3])});
    return id;
}

// `customer` and `createdBy` are variants so that a test can pass null for a sale without a
// customer or a known user.
int StockDocumentTest::AddSale(const QVariant& customer, const QVariant& createdBy) const
{
    const int id = Insert("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, "
                          "TransactionDate, SubTotal, DiscountAmount, TaxAmount, TotalAmount, CreatedBy) "
                          "VALUES (?, ?, ?, 'TXN-5', ?, '2025-03-05 14:07:00', 30, 0, 0, 30, ?)",
                          {tenant, branch, terminal, customer, createdBy}, "TransactionID");
    // Quantity 3 at 10 gives 30, which equals the header total and the single card payment below.
    Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
         "VALUES (?, 1, ?, 3, 10, 30)",
         {id, pen});
    Exec("INSERT INTO tbl_POSPayment (TransactionID, PaymentMethod, ReferenceNumber, AmountPaid) "
         "VALUES (?, 'CARD', '<4242>', 30)",
         {id});
    return id;
}

int StockDocumentTest::AddShiftReport(const char* type, int terminalId) const
{
    // The figures agree with each other: sales are 1200000.25 + 50 + 0 = 1200050.25, and the
    // expected balance is the opening 100 plus cash sales alone, 1200100.25. The actual 1200087.75
    // is 12.5 short, hence the negative variance.
    return Insert("INSERT INTO tbl_POSTerminalReport (TenantID, BranchID, TerminalID, ReportType, ReportDate, "
                  "OpeningBalance, CashSales, CardSales, OtherSales, TotalSales, TaxCollected, Discounts, "
                  "ExpectedBalance, ActualBalance, Variance) "
                  "VALUES (?, ?, ?, ?, '2025-03-05', 100, 1200000.25, 50, 0, 1200050.25, 12, 3, 1200100.25, "
                  "1200087.75, -12.5)",
                  {tenant, branch, terminalId, QString::fromLatin1(type)}, "ReportID");
}

int StockDocumentTest::AddPurchaseOrder(const QVariant& requiredDate) const
{
    // PONo and PONumber hold the same text, so the result does not depend on which of the two
    // columns is read. Subtotal 2500 plus tax 125 gives the 2625 in both total columns.
    const int id = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, PONumber, SupplierID, PODate, "
                          "RequiredDate, Status, DeliveryTerms, PaymentTerms, SubTotal, TaxAmount, Total, GrandTotal, "
                          "Notes) VALUES (?, ?, 'PO-0003', 'PO-0003', ?, '2025-02-01', ?, 'APPROVED', 'FOB', "
                          "'30 days', 2500, 125, 2625, 2625, 'Urgent <now>')",
                          {tenant, branch, party, requiredDate}, "PurchaseOrderID");
    const int products[] = {pen, ink};
    for (int i = 0; i < 2; ++i)
        Exec("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, POID, LineNumber, ProductID, QuantityOrdered, "
             "Quantity, UnitPrice, LineAmount, LineTotal) VALUES (?, ?, ?, ?, 2, 2, 625, 1250, 1250)",
             {id, id, 2 - i, products[i]});
    return id;
}

int StockDocumentTest::AddGRN(const QVariant& purchaseOrderId) const
{
    const int id = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, PurchaseOrderID, SupplierID, "
                          "ReceiptDate, Status, Notes) VALUES (?, ?, 'GRN-0008', ?, ?, '2025-02-10', 'RECEIVED', "
                          "'Box <dented>')",
                          {tenant, branch, purchaseOrderId, party}, "GRNID");
    // Received 10 splits into 9.5 accepted and 0.5 rejected, a fractional quantity. This line has
    // a batch and an expiry date, while the next one names neither column.
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityReceived, QuantityAccepted, QuantityRejected, "
         "BatchCode, ExpiryDate) VALUES (?, ?, 10, 9.5, 0.5, 'B-1', '2026-01-31')",
         {id, pen});
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, ProductID, QuantityReceived, QuantityAccepted, QuantityRejected) "
         "VALUES (?, ?, 4, 4, 0)",
         {id, ink});
    return id;
}
