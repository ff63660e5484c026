/*
 * Checks the values the sales, point of sale and purchase builders hand to the print engine,
 * before any template is involved. The fixture plants a document, a builder reads it by id, and
 * the result is compared key by key with exact text, including the ready-made HTML of the table
 * rows. Plain values stay raw while the row values arrive escaped, because rows are inserted as
 * markup. A document that is not the tenant's or does not exist yields empty print data, which
 * callers can test with IsEmpty.
 */
#include "StockDocumentFixture.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlPurchasePrintData.h"
#include "print/mdlSalesPrintData.h"

using namespace mdlSalesPrintData;
using namespace mdlPurchasePrintData;

namespace {

using StockDocumentDataTest = StockDocumentTest;

// Compares the whole set of keys with the one registered for the type, so a key added to or
// dropped from a builder fails even if no value is listed for it. The type must be registered,
// since the result of Find is used directly. Each entry of expected is a key followed by its
// value.
void ExpectDocument(const PrintData& data, const char* docType, const QList<QStringList>& expected)
{
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find(docType)->data) << docType;
    for (const QStringList& pair : expected)
        EXPECT_EQ(data.Value(pair[0]), pair[1]) << docType << " " << pair[0].toStdString();
}

} // namespace

TEST_F(StockDocumentDataTest, SalesInvoiceNumbersThePrintedLinesAndEscapesTheirCells)
{
    // The customer's name keeps its bare ampersand, while the product name in ITEM_ROWS reads
    // "&amp;": the cells are escaped by the builder itself. The amount in words is grouped in
    // lakhs, so 1,199,995.25 starts with eleven lakh ninety nine thousand.
    ExpectDocument(BuildSalesInvoicePrintData(AddInvoice()), "SALESINVOICE",
                 {{"INVOICE_NO", "INV-0001"},
                  {"INVOICE_DATE", "05-Mar-2025"},
                  {"DUE_DATE", TodayText()},
                  {"PO_NUMBER", "PO-77"},
                  {"CUSTOMER_NAME", "ACME & Sons"},
                  {"CUSTOMER_ADDRESS", "1 <Main> St"},
                  {"BRANCH_NAME", "MAIN BRANCH"},
                  {"SUBTOTAL", "1,200,000.25"},
                  {"TOTAL", "1,199,995.25"},
                  {"BALANCE", "1,198,995.25"},
                  {"STATUS", "POSTED"},
                  {"NOTES", "Thanks & bye"},
                  // The line of the deleted product is left out; numbering has no gap.
                  {"ITEM_ROWS",
                   "<tr><td>1</td><td>I-9</td><td>Ink &amp; Nib</td><td class='qty'>2 PCS</td>"
                   "<td class='amount'>599,995.12</td><td class='amount'>0.00</td><td class='amount'>0.00</td>"
                   "<td class='amount'>1,199,990.25</td></tr>"
                   "<tr><td>2</td><td>P-1</td><td>Pen &lt;blue&gt;</td><td class='qty'>0.5 PCS</td>"
                   "<td class='amount'>599,995.12</td><td class='amount'>0.00</td><td class='amount'>0.00</td>"
                   "<td class='amount'>5.00</td></tr>"},
                  {"AMOUNT_IN_WORDS",
                   "Eleven Lakh Ninety Nine Thousand Nine Hundred and Ninety Five and Twenty Five Cents Only"}});
    // The first invoice exists but belongs to another tenant, the second id belongs to none; the
    // caller cannot tell the two apart.
    EXPECT_TRUE(BuildSalesInvoicePrintData(AddInvoice(tenant + 1)).IsEmpty());
    EXPECT_TRUE(BuildSalesInvoicePrintData(999999).IsEmpty());
}

// A price of more places than money prints with them, so quantity times price is the line.
TEST_F(StockDocumentDataTest, APriceBeyondTheCentPrintsWithItsPlaces)
{
    const int invoice = AddInvoice();
    // Two places are the minimum and further ones are kept as far as they are needed: 1250.5 is
    // padded to 1,250.50, 12.9951 keeps all four. The negative case shows that half a cent is not
    // rounded away to zero.
    const struct {
        const char* price;
        const char* shown;
    } cases[] = {{"12.995", "12.995"}, {"12.9951", "12.9951"}, {"1250.5", "1,250.50"}, {"-0.005", "-0.005"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        // Sets the price on every line of the invoice, so it does not matter which row the check
        // below finds it in.
        Exec("UPDATE tbl_SalesInvoiceLine SET UnitPrice = ? WHERE InvoiceID = ?",
             {QVariant::fromValue(Currency::FromString(QString::fromLatin1(c.price))), invoice});
        EXPECT_TRUE(BuildSalesInvoicePrintData(invoice).Value("ITEM_ROWS").contains(
            QStringLiteral("<td class='amount'>%1</td>").arg(QString::fromLatin1(c.shown))));
    }
}

// The printed figures add up: charges, the invoice's discount and the points redeemed each on
// a row of their own between the tax and the total.
TEST_F(StockDocumentDataTest, AnInvoicePaidPartlyInPointsPrintsTheRedemptionOnItsOwnRow)
{
    const int invoice = AddInvoice();
    // The stored invoice discount of 18 includes the 16 redeemed in points, so the rows show 18 -
    // 16 = 2.00 and 16.00. The figures then add up: 93.60 + 2.00 - 2.00 - 16.00 = 77.60.
    Exec("UPDATE tbl_SalesInvoice SET SubTotal = 93.60, DiscountAmount = 0, TaxAmount = 0, ServiceCharge = 2, "
         "InvoiceDiscount = 18, LoyaltyDiscount = 16, Total = 77.60 WHERE InvoiceID = ?",
         {invoice});
    const QString rows = BuildSalesInvoicePrintData(invoice).Value("ADJUSTMENT_ROWS");
    const QString cell = QStringLiteral("padding:4px 8px;border-bottom:1px solid #e0e8f0;");
    QString expected;
    // The order is part of the check: the rows are joined into one string and compared whole.
    for (const auto& [caption, amount] : {std::pair{"Charges", "2.00"}, std::pair{"Invoice Discount", "2.00"},
                                          std::pair{"Loyalty Redemption", "16.00"}})
        expected += QStringLiteral("<tr style=\"\"><td style=\"%1\">%2</td><td style=\"%1text-align:right;\">%3</td></tr>")
                        .arg(cell, QLatin1String(caption), QLatin1String(amount));
    EXPECT_EQ(rows, expected);
    // A zero amount and a NULL one both leave their row out, so nothing is printed between the tax
    // and the total.
    Exec("UPDATE tbl_SalesInvoice SET ServiceCharge = 0, InvoiceDiscount = 0, LoyaltyDiscount = NULL WHERE InvoiceID = ?",
         {invoice});
    EXPECT_EQ(BuildSalesInvoicePrintData(invoice).Value("ADJUSTMENT_ROWS"), "");
}

TEST_F(StockDocumentDataTest, PointOfSaleReceiptAndShiftReports)
{
    ExpectDocument(BuildPOSReceiptPrintData(AddSale(party, user)), "POSRECEIPT",
                 {{"TXN_NO", "TXN-5"},
                  {"TXN_DATE", "05-Mar-2025 14:07"},
                  {"TERMINAL_NO", "T-01"},
                  {"CUSTOMER_NAME", "ACME & Sons"},
                  {"TOTAL", "30.00"},
                  {"ITEM_ROWS", "<tr><td colspan='4'>Pen &lt;blue&gt;</td></tr><tr><td></td><td class='qty'>3 PCS</td>"
                                "<td class='amount'>10.00</td><td class='amount'>30.00</td></tr>"},
                  {"PAYMENT_ROWS", "<tr><td>CARD</td><td>&lt;4242&gt;</td><td class='amount'>30.00</td></tr>"}});
    const PrintData walkIn = BuildPOSReceiptPrintData(AddSale(QVariant(), 999999));
    EXPECT_EQ(walkIn.Value("CUSTOMER_NAME"), "Walk-in Customer");
    EXPECT_EQ(walkIn.Value("CASHIER"), "");

    // One builder serves both reports, and the keys are checked against each type separately.
    for (const char* type : {"XREPORT", "ZREPORT"})
        ExpectDocument(BuildPOSShiftReportPrintData(AddShiftReport(type, terminal)), type,
                     {{"REPORT_TYPE", type},
                      {"REPORT_DATE", "05-Mar-2025"},
                      {"TERMINAL_NO", "T-01"},
                      {"CASH_SALES", "1,200,000.25"},
                      {"VARIANCE", "-12.50"}});
    EXPECT_TRUE(BuildPOSShiftReportPrintData(AddShiftReport("Z", 999999)).IsEmpty()) << "its terminal is gone";
    EXPECT_TRUE(BuildPOSShiftReportPrintData(999999).IsEmpty());
}

// Each line prints the unit it was sold in and, under its name, the batches the register
// logged it drawing: two batches of one line together, a batch without expiry bare; a batch
// put back, another document's and another tenant's draw stay off.
TEST_F(StockDocumentDataTest, InvoiceAndReceiptLinesPrintTheirUnitAndBatches)
{
    // All batches are of the pen, so the ink line has to stay without a batch row.
    const auto batch = [&](const char* code, const QVariant& expiry) {
        return Insert("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate) VALUES (?, ?, ?, ?)",
                      {tenant, pen, QString::fromLatin1(code), expiry}, "BatchID");
    };
    const int near = batch("P-NEAR", QStringLiteral("2027-03-31"));
    const int far = batch("P-FAR", QStringLiteral("2028-01-15"));
    // Without an expiry the print shows the code alone. The angle brackets test that codes are
    // escaped like names.
    const int plain = batch("P-<0>", QVariant());
    // The quantity is -1 for every movement, even for one of type IN, so what is printed depends
    // on type, reference and tenant and not on the sign.
    const auto draw = [&](int tenantId, int batchId, const char* type, const char* ref, int document, int line) {
        Exec("INSERT INTO tbl_BatchMovement (TenantID, BranchID, BatchID, ProductID, MovementType, Quantity, "
             "ReferenceType, ReferenceID, ReferenceLineID) VALUES (?, ?, ?, ?, ?, -1, ?, ?, ?)",
             {tenantId, branch, batchId, pen, QString::fromLatin1(type), QString::fromLatin1(ref), document, line});
    };

    const int invoice = AddInvoice();
    // Changes the unit on the ink line alone; the pen line keeps PCS, which shows that the unit is
    // read line by line.
    Exec("UPDATE tbl_SalesInvoiceLine SET UOMCode = 'BOX' WHERE InvoiceID = ? AND ProductID = ?", {invoice, ink});
    // A movement points at the line's own id and not at its position, so the id has to be looked
    // up after the invoice is planted.
    const int penLine = ExecScalar(QStringLiteral("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine "
                                                  "WHERE InvoiceID = ? AND ProductID = ?"),
                                   {invoice, pen})
                            .toInt();
    // Three draws from two batches: the near one is drawn twice and must be named once.
    draw(tenant, near, "OUT", "SALES_INVOICE", invoice, penLine);
    draw(tenant, far, "OUT", "SALES_INVOICE", invoice, penLine);
    draw(tenant, near, "OUT", "SALES_INVOICE", invoice, penLine);
    // Each of these three differs from a valid draw in one respect: the movement type, the kind of
    // document, the tenant. The second reuses the invoice's id under POS_SALE, so matching by id
    // alone would let it in.
    draw(tenant, plain, "IN", "SALES_INVOICE", invoice, penLine);
    draw(tenant, plain, "OUT", "POS_SALE", invoice, penLine);
    draw(tenant + 1, plain, "OUT", "SALES_INVOICE", invoice, penLine);
    // The batch row has two empty cells and one spanning six, which fills the eight columns of an
    // item row. It carries no line number, so the numbering is not disturbed.
    EXPECT_EQ(BuildSalesInvoicePrintData(invoice).Value("ITEM_ROWS"),
              "<tr><td>1</td><td>I-9</td><td>Ink &amp; Nib</td><td class='qty'>2 BOX</td>"
              "<td class='amount'>599,995.12</td><td class='amount'>0.00</td><td class='amount'>0.00</td>"
              "<td class='amount'>1,199,990.25</td></tr>"
              "<tr><td>2</td><td>P-1</td><td>Pen &lt;blue&gt;</td><td class='qty'>0.5 PCS</td>"
              "<td class='amount'>599,995.12</td><td class='amount'>0.00</td><td class='amount'>0.00</td>"
              "<td class='amount'>5.00</td></tr>"
              "<tr><td></td><td></td><td colspan='6' style='font-size:8pt;'>"
              "Batch P-NEAR, Exp 31-Mar-2027; Batch P-FAR, Exp 15-Jan-2028</td></tr>");

    const int sale = AddSale(party, user);
    const int saleLine = ExecScalar(QStringLiteral("SELECT TransactionLineID FROM tbl_POSTransactionLine "
                                                   "WHERE TransactionID = ?"),
                                    {sale})
                             .toInt();
    draw(tenant, plain, "OUT", "POS_SALE", sale, saleLine);
    // An invoice line has a unit code of its own, whereas the receipt takes the unit from the
    // product: changing the product after the sale changes what the receipt prints.
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'TAB' WHERE ProductID = ?", {pen});
    // On the receipt the batches stand between the row with the name and the row with quantity and
    // amounts.
    EXPECT_EQ(BuildPOSReceiptPrintData(sale).Value("ITEM_ROWS"),
              "<tr><td colspan='4'>Pen &lt;blue&gt;</td></tr>"
              "<tr><td colspan='4' style='font-size:8pt;'>Batch P-&lt;0&gt;</td></tr>"
              "<tr><td></td><td class='qty'>3 TAB</td><td class='amount'>10.00</td><td class='amount'>30.00</td></tr>");
}

TEST_F(StockDocumentDataTest, PrintSizeIsTheActiveDefaultTemplatesElseTheRollOrA4)
{
    Exec("DELETE FROM tbl_PrintTemplate WHERE TenantID = ?", {tenant});
    // With no template stored, the receipt falls back to the roll and other types to A4. The type
    // is matched without regard to case.
    EXPECT_EQ(GetPrintSize("POSRECEIPT"), "80MM");
    EXPECT_EQ(GetPrintSize("posreceipt"), "80MM");
    EXPECT_EQ(GetPrintSize("XREPORT"), "A4");
    // Three candidates for one type: one active but not the default, one default but inactive, and
    // one that is both. The last must win although it was added last.
    AddTemplate({"ZREPORT", "A5", "<p/>", 0});
    AddTemplate({"ZREPORT", "57MM", "<p/>", 1, 0}); // the default, but not active
    AddTemplate({"ZREPORT", "80MM", "<p/>", 1});
    EXPECT_EQ(GetPrintSize("ZREPORT"), "80MM");
    // A single active template that is not marked default still decides the size, ahead of the A4
    // fallback.
    AddTemplate({"GRN", "A5", "<p/>", 0});
    EXPECT_EQ(GetPrintSize("GRN"), "A5");
}

TEST_F(StockDocumentDataTest, PurchaseOrderFromTheFormOrTheListAndTheGoodsReceipt)
{
    // The order has no required date, and the print shows today's in its place.
    const int order = AddPurchaseOrder(QVariant());
    // Shared by both builders below, so the order prints the same from the form and from the list.
    // The sums can be followed: 2 x 625.00 = 1,250.00 on each of two lines, 2,500.00 together, and
    // 2,625.00 with the tax of 125.00.
    const QList<QStringList> expected = {
        {"PO_NO", "PO-0003"},
        {"PO_DATE", "01-Feb-2025"},
        {"REQUIRED_DATE", TodayText()},
        {"SUPPLIER_NAME", "ACME & Sons"},
        {"DELIVERY_TERMS", "FOB"},
        {"SUBTOTAL", "2,500.00"},
        {"TAX", "125.00"},
        {"TOTAL", "2,625.00"},
        {"STATUS", "APPROVED"},
        {"NOTES", "Urgent <now>"},
        {"ITEM_ROWS", "<tr><td>1</td><td>I-9</td><td>Ink &amp; Nib</td><td class='qty'>2</td>"
                      "<td class='amount'>625.00</td><td class='amount'>1,250.00</td></tr>"
                      "<tr><td>2</td><td>P-1</td><td>Pen &lt;blue&gt;</td><td class='qty'>2</td>"
                      "<td class='amount'>625.00</td><td class='amount'>1,250.00</td></tr>"}};
    ExpectDocument(BuildPurchaseOrderPrintData(order), "PURCHASEORDER", expected);
    // The list prints under the same type: the same keys, so its order is not blank.
    ExpectDocument(BuildPurchaseOrderDocData(order), "PURCHASEORDER", expected);

    // In each row the first quantity is the sum of the next two: 10 = 9.5 + 0.5 and 4 = 4 + 0. A
    // line without batch or expiry keeps its empty cells, so the columns stay aligned.
    ExpectDocument(BuildGRNPrintData(AddGRN(order)), "GRN",
                 {{"GRN_NO", "GRN-0008"},
                  {"GRN_DATE", "10-Feb-2025"},
                  {"PO_NO", "PO-0003"},
                  {"SUPPLIER_PHONE", "077 123"},
                  {"NOTES", "Box <dented>"},
                  {"ITEM_ROWS", "<tr><td>1</td><td>P-1</td><td>Pen &lt;blue&gt;</td><td class='qty'>10</td>"
                                "<td class='qty'>9.5</td><td class='qty'>0.5</td><td>B-1</td><td>31-Jan-2026</td></tr>"
                                "<tr><td>2</td><td>I-9</td><td>Ink &amp; Nib</td><td class='qty'>4</td>"
                                "<td class='qty'>4</td><td class='qty'>0</td><td></td><td></td></tr>"}});
    // A receipt entered without an order still prints; its order number is empty.
    EXPECT_EQ(BuildGRNPrintData(AddGRN(QVariant())).Value("PO_NO"), "");

    // Moves the order to another tenant after it was read successfully, so the empty results can
    // only come from the tenant check. Both builders have to make that check, as either can be
    // reached with an id.
    Exec("UPDATE tbl_PurchaseOrder SET TenantID = ? WHERE PurchaseOrderID = ?", {tenant + 1, order});
    EXPECT_TRUE(BuildPurchaseOrderPrintData(order).IsEmpty());
    EXPECT_TRUE(BuildPurchaseOrderDocData(order).IsEmpty());
    EXPECT_TRUE(BuildGRNPrintData(999999).IsEmpty());
}
