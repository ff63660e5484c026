/*
 * Takes supplier invoices from a posted goods receipt through loading, saving, reopening and
 * posting, and checks the amounts, the messages and the rows left in the database. A test usually
 * orders goods, posts their receipt, loads its lines into an invoice, saves that and then posts
 * it. The order of steps matters: posting a receipt already raises a draft invoice, which a later
 * save fills in, and order tax rates count from the moment the lines are loaded. Refusals are
 * checked through the shared message, read straight after the call that set it, and often by
 * comparing a snapshot taken before with one taken after.
 */
#include "FaultSweep.h"
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlSupplierInvoice.h"

namespace {

namespace si = mdlSupplierInvoice;

// Adds the steps from order to unsaved invoice on top of the purchasing fixture, which supplies
// the products, the supplier, the tenant and the message. The helpers use EXPECT because a gtest
// ASSERT cannot be used in a function that returns a value, so after a failure they still return
// and the test runs on.
class SupplierInvoiceTest : public PurchasingTest {
public:
    // A posted receipt of every ordered line in full, its automatic draft raised.
    int PostedReceipt(const QList<OrderLine>& lines,
                      const std::function<void(mdlGoodsReceipt::GoodsReceipt&)>& edit = {})
    {
        // The edit is passed on to the saving of the receipt, so changed accepted quantities are
        // in place before posting raises the draft from them.
        const int grn = SaveReceipt(ApprovedOrder(lines), edit);
        EXPECT_TRUE(mdlGoodsReceiptPost::PostGRN(grn, &message)) << message.toStdString();
        return grn;
    }
    si::Invoice FromReceipt(int grn)
    {
        // No invoice id is set here, so the result counts as a fresh entry. A save has to find the
        // receipt's draft through grnID.
        si::Invoice invoice;
        invoice.grnID = grn;
        invoice.supplierID = supplier;
        invoice.invoiceDate = QStringLiteral("2026-03-05");
        // Deliberately written in the other accepted date form than invoiceDate. Tests that read
        // it back expect 4 April 2026.
        invoice.dueDate = QStringLiteral("04/04/2026");
        EXPECT_TRUE(si::LoadGRNLines(grn, &invoice.purchaseOrderID, &invoice.lines, &message))
            << message.toStdString();
        return invoice;
    }
    // The rate of the product's order lines; the product's own rate plays no part.
    void SetTaxRate(int product, const char* rate) const
    {
        // Changes the product's order lines that exist at this moment; orders made later are
        // untouched. Call it before FromReceipt, which picks the rate up.
        Exec("UPDATE tbl_PurchaseOrderLine SET TaxRate = ? WHERE ProductID = ?", {QVariant::fromValue(Q(rate)), product});
        // An absurd rate makes a wrong source obvious: 125 at 99% would give 123.75 tax instead of
        // the 6.25 expected at 5%.
        Exec("UPDATE tbl_Product SET TaxRate = 99 WHERE ProductID = ?", {product});
    }
};

TEST_F(SupplierInvoiceTest, TheThreeWayMatchPricesAcceptedGoodsAtTheOrdersPrice)
{
    const int grn = PostedReceipt({{productA, 10, "12.5"}, {productB, 3, "0.3333"}});
    SetTaxRate(productA, "5");
    SetTaxRate(productB, "15");
    const si::Invoice invoice = FromReceipt(grn);
    ASSERT_EQ(invoice.lines.size(), 2);
    const si::InvoiceLine& a = invoice.lines.at(0);
    EXPECT_EQ(a.taxAmount, Q("6.25"));
    EXPECT_EQ(a.lineTotal, Q("131.25"));
    EXPECT_TRUE(a.Matches());
    const si::InvoiceLine& b = invoice.lines.at(1);
    // The exact tax is 0.149985, rounded to 0.15. With the goods rounded to 1.00 the line comes to
    // 1.15.
    EXPECT_EQ(b.taxAmount, Q("0.15")); // 0.9999 at 15%
    EXPECT_EQ(b.lineTotal, Q("1.15"));
    const si::Totals totals = si::SumLines(invoice.lines);
    // Lines are rounded before they are added: 125 + 1.00 is 126, where the unrounded sum would be
    // 125.9999. Tax is 6.25 + 0.15, so the total equals the sum of the line totals, 131.25 + 1.15.
    EXPECT_EQ(totals.subTotal, Q("126")); // the 0.3333 line counts 1.00
    EXPECT_EQ(totals.tax, Q("6.40"));
    EXPECT_EQ(totals.total, Q("132.40"));
    EXPECT_EQ(si::MatchSummary(invoice.lines), QStringLiteral("FULL MATCH (PO=GRN=INV)"));
    EXPECT_EQ(si::MatchSummary({}), QStringLiteral("no lines"));

    // A split delivery billed at the order's prices matches; the supplier's own price is a variance.
    si::Invoice partial = FromReceipt(PostedReceipt({{productA, 10, "12.5"}, {productB, 3, "1"}},
                                                    [](mdlGoodsReceipt::GoodsReceipt& r) {
                                                        // Accepting 8 of 10 and 2 of 3 leaves both lines
                                                        // short of the order. They must still match, since a
                                                        // smaller delivery is not a variance.
                                                        r.lines[0].accepted = 8;
                                                        r.lines[1].accepted = 2;
                                                    }));
    EXPECT_EQ(si::MatchSummary(partial.lines), QStringLiteral("FULL MATCH (PO=GRN=INV)"));
    // The new price reworks the line total, 2 x 1.2 = 2.40, but leaves the order price at 1,
    // because the match needs both to see the difference. No tax is added, as the 15% set above
    // reached the earlier order's line and not this one.
    partial.lines[1] = si::AtSupplierPrice(partial.lines[1], Q("1.2"));
    EXPECT_EQ(partial.lines[1].lineTotal, Q("2.40"));
    EXPECT_EQ(partial.lines[1].orderPrice, Q("1"));
    EXPECT_EQ(si::MatchSummary(partial.lines), QStringLiteral("1 line(s) with variance"));
    // Turns the first line of the first receipt into goods that were not ordered: another product,
    // with no link to an order line. Reloaded, it has no ordered quantity and no price to bill at,
    // so it must not pass as a match.
    const int stranger = AddProduct(QStringLiteral("PC"));
    Exec("UPDATE tbl_GoodsReceiptNoteLine SET ProductID = ?, POLineID = NULL WHERE GRNLineID = "
         "(SELECT MIN(GRNLineID) FROM tbl_GoodsReceiptNoteLine)",
         {stranger});
    const si::Invoice odd = FromReceipt(Count("SELECT MIN(GRNID) FROM tbl_GoodsReceiptNote"));
    EXPECT_EQ(odd.lines.at(0).poQuantity, Currency());
    EXPECT_EQ(odd.lines.at(0).unitPrice, Currency());
    EXPECT_EQ(odd.lines.at(0).lineTotal, Currency());
    EXPECT_FALSE(odd.lines.at(0).Matches());
}

TEST_F(SupplierInvoiceTest, AProductOnTwoOrderLinesLoadsEachAgainstItsOwnLine)
{
    // Both lines carry the same product, so a lookup by product alone could give them the same
    // order line or a merged quantity of 10. Checking the quantity on the first and the price on
    // the second shows that they stay apart.
    const si::Invoice invoice = FromReceipt(PostedReceipt({{productA, 4, "2"}, {productA, 6, "3"}}));
    ASSERT_EQ(invoice.lines.size(), 2);
    EXPECT_EQ(invoice.lines.at(0).poQuantity, Units(4));
    EXPECT_EQ(invoice.lines.at(1).unitPrice, Units(3));
    EXPECT_EQ(si::MatchSummary(invoice.lines), QStringLiteral("FULL MATCH (PO=GRN=INV)"));
}

// A saved invoice is never a dead end: found by its number or the supplier's bill number and
// loaded with its note's lines at the prices it was saved with, to be corrected and posted.
TEST_F(SupplierInvoiceTest, ASavedInvoiceOpensAgainByItsNumber)
{
    const int grn = PostedReceipt({{productA, 10, "12.5"}, {productB, 2, "3"}});
    si::Invoice invoice = FromReceipt(grn);
    invoice.supplierBillNo = QStringLiteral("BILL-5");
    invoice.notes = QStringLiteral("short one box");
    // Gives the second line a price that differs from the order's 3, so the reload can show which
    // of the two prices comes back.
    invoice.lines[1] = si::AtSupplierPrice(invoice.lines[1], Q("3.25"));
    ASSERT_TRUE(si::SaveInvoice(&invoice, &message)) << message.toStdString();
    // The search ignores case and, for the bill number below, surrounding spaces. Finding nothing
    // gives 0, not an error.
    EXPECT_EQ(si::FindInvoice(invoice.invoiceNo.toLower()), invoice.invoiceID);
    EXPECT_EQ(si::FindInvoice(QStringLiteral(" bill-5 ")), invoice.invoiceID);
    EXPECT_EQ(si::FindInvoice(QStringLiteral("NO-SUCH")), 0);

    const std::optional<si::StoredInvoice> stored = si::LoadInvoice(invoice.invoiceID, &message);
    ASSERT_TRUE(stored) << message.toStdString();
    EXPECT_EQ(stored->status, si::kDraft);
    EXPECT_EQ(stored->grnNo, ExecScalar("SELECT GRNNo FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}).toString());
    const si::Invoice& again = stored->invoice;
    EXPECT_EQ(again.invoiceNo, invoice.invoiceNo);
    EXPECT_EQ(again.supplierBillNo, QStringLiteral("BILL-5"));
    EXPECT_EQ(again.invoiceDate, QStringLiteral("2026-03-05"));
    // Entered as 04/04/2026, it comes back in the year-first form.
    EXPECT_EQ(again.dueDate, QStringLiteral("2026-04-04"));
    EXPECT_EQ(again.notes, QStringLiteral("short one box"));
    EXPECT_EQ(again.grnID, grn);
    ASSERT_EQ(again.lines.size(), 2);
    EXPECT_EQ(again.lines.at(0).unitPrice, Q("12.5"));
    // The unit price is the one saved with the invoice, while the order price still comes back as
    // 3. Both are needed for the variance to survive a reload.
    EXPECT_EQ(again.lines.at(1).unitPrice, Q("3.25"));
    EXPECT_EQ(again.lines.at(1).orderPrice, Q("3"));
    EXPECT_EQ(si::SumLines(again.lines).total, si::SumLines(invoice.lines).total);

    // Its post refused by the three-way match, it is opened again, corrected and posted.
    EXPECT_FALSE(si::PostInvoice(invoice.invoiceID, &message));
    // The bill was 0.50 over its receipt, 2 x 0.25. The reloaded invoice carries its id, so saving
    // the correction updates the same invoice and the count below stays at 1.
    si::Invoice corrected = si::LoadInvoice(invoice.invoiceID, &message)->invoice;
    corrected.lines[1] = si::AtSupplierPrice(corrected.lines[1], Q("3"));
    ASSERT_TRUE(si::SaveInvoice(&corrected, &message)) << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice"), 1);
    EXPECT_TRUE(si::PostInvoice(corrected.invoiceID, &message)) << message.toStdString();
    EXPECT_EQ(si::LoadInvoice(corrected.invoiceID, &message)->status, si::kPosted);

    // An id the tenant holds no invoice of is not found.
    EXPECT_FALSE(si::LoadInvoice(invoice.invoiceID + 1000, &message));
    EXPECT_EQ(message, QStringLiteral("Supplier invoice not found."));
}

TEST_F(SupplierInvoiceTest, TheEntryFillsTheReceiptsAutomaticDraftAndNeverASecondInvoice)
{
    const int grn = PostedReceipt({{productA, 10, "12.5"}});
    const QString grnNo = ExecScalar("SELECT GRNNo FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}).toString();
    ASSERT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice"), 1);
    // Sums the last numbers of the whole table, so a number drawn from whichever series raises it.
    // COALESCE gives 0 while the table is empty.
    const auto drawn = [] { return Count("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries"); };
    const int series = drawn();
    si::Invoice invoice = FromReceipt(grn);
    invoice.supplierBillNo = QStringLiteral(" BILL-77 ");
    ASSERT_TRUE(si::SaveInvoice(&invoice, &message)) << message.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice"), 1);
    // The draft keeps the number it got from its receipt, SI- followed by the receipt number.
    EXPECT_EQ(invoice.invoiceNo, QStringLiteral("SI-") + grnNo);
    EXPECT_EQ(drawn(), series); // no number drawn
    auto rs = OpenRS("SELECT * FROM tbl_SupplierInvoice WHERE SupplierInvoiceID = ?", {invoice.invoiceID});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("GRNID"), grn);
    EXPECT_EQ(rs->Text("GRNIDs"), QString::number(grn));
    EXPECT_EQ(rs->Text("SupplierBillNumber"), QStringLiteral("BILL-77"));
    EXPECT_EQ(rs->Money("Total"), Q("125"));
    EXPECT_EQ(rs->Date("DueDate"), QDate(2026, 4, 4));
    // A count of one shows that the save did not add its line next to one already on the draft.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoiceLine WHERE SupplierInvoiceID = ?", {invoice.invoiceID}),
              1);

    // Saved again it stays one invoice; a fresh entry for the same receipt is refused.
    ASSERT_TRUE(si::SaveInvoice(&invoice, &message)) << message.toStdString();
    // The saved invoice above now knows its id and may be saved again. This one has no id and
    // names the same receipt, which would bill the goods twice.
    si::Invoice second = FromReceipt(grn);
    const QString before = Snapshot();
    EXPECT_FALSE(si::SaveInvoice(&second, &message));
    EXPECT_EQ(message, QStringLiteral("This GRN already has a supplier invoice."));
    EXPECT_EQ(Snapshot(), before);

    // Without an automatic draft the entry raises the invoice, numbered from the series.
    const int other = PostedReceipt({{productB, 2, "5"}});
    // Takes away the draft raised by posting, so the save has nothing to fill and must create the
    // invoice itself.
    Exec("DELETE FROM tbl_SupplierInvoice WHERE GRNID = ?", {other});
    si::Invoice fresh = FromReceipt(other);
    ASSERT_TRUE(si::SaveInvoice(&fresh, &message)) << message.toStdString();
    EXPECT_FALSE(fresh.invoiceNo.startsWith(QStringLiteral("SI-")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice WHERE GRNID = ?", {other}), 1);
}

// A supplier's bill number names one invoice of that supplier; another supplier may use it.
TEST_F(SupplierInvoiceTest, ASuppliersBillNumberIsRefusedOnASecondInvoiceNamingTheFirst)
{
    si::Invoice first = FromReceipt(PostedReceipt({{productA, 2, "5"}}));
    first.supplierBillNo = QStringLiteral("BILL-9");
    ASSERT_TRUE(si::SaveInvoice(&first, &message)) << message.toStdString();
    // The duplicate check has to leave out the invoice being saved, or no invoice with a bill
    // number could be saved twice.
    ASSERT_TRUE(si::SaveInvoice(&first, &message)) << message.toStdString(); // its own number again
    ASSERT_TRUE(si::PostInvoice(first.invoiceID, &message)) << message.toStdString();

    si::Invoice second = FromReceipt(PostedReceipt({{productB, 2, "5"}}));
    // Differs from BILL-9 in case and spaces and still clashes. The message shows the number
    // trimmed but in the case typed here.
    second.supplierBillNo = QStringLiteral(" bill-9 ");
    const QString before = Snapshot();
    EXPECT_FALSE(si::SaveInvoice(&second, &message));
    EXPECT_EQ(message,
              QStringLiteral("Supplier bill number bill-9 is already on supplier invoice %1.").arg(first.invoiceNo));
    EXPECT_EQ(Snapshot(), before);

    // The same entry with the same bill number goes through once the supplier differs, so the
    // refusal above came from the pair of supplier and number.
    second.supplierID = AddParty(QStringLiteral("OTHER SUPPLIER"), AddHead(QStringLiteral("OTHER PAYABLE"),
                                                                           GroupId("PARTY PAYABLE")));
    EXPECT_TRUE(si::SaveInvoice(&second, &message)) << message.toStdString();
}

// The supplier bills its own price: refused at post while the three-way match is required;
// without it the difference goes to the price-difference head (its tax to the purchase tax
// head) against the supplier, so the supplier's ledger says what the bill says.
TEST_F(SupplierInvoiceTest, ASuppliersOwnPricePostsItsDifferenceAsTheMatchSettingSays)
{
    const int order = ApprovedOrder({{productA, 10, "12.5"}});
    // Set between order and receipt, so the receipt is posted with the 10% tax: 125 + 12.50 =
    // 137.50. The supplier's price gives 130 + 13 = 143, and the 5.50 between them is what the
    // match reports.
    SetTaxRate(productA, "10");
    const int grn = SaveReceipt(order);
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(grn, &message)) << message.toStdString();
    si::Invoice invoice = FromReceipt(grn);
    invoice.lines[0] = si::AtSupplierPrice(invoice.lines[0], Q("13"));
    ASSERT_TRUE(si::SaveInvoice(&invoice, &message)) << message.toStdString();
    EXPECT_EQ(OpenRS("SELECT Total FROM tbl_SupplierInvoice WHERE SupplierInvoiceID = ?", {invoice.invoiceID})
                  ->Money("Total"),
              Q("143"));
    // Not limited to this invoice's id, so a row posted under the wrong supplier invoice would
    // show up too.
    const auto ledger = [this] {
        return SnapshotOf({"SELECT AccountHeadID, PartyID, Debit, Credit FROM tbl_Ledger WHERE RefType = 'SUPPLIER_INVOICE' "
                           "ORDER BY LedgerID"});
    };
    const QString before = ledger();
    EXPECT_FALSE(si::PostInvoice(invoice.invoiceID, &message));
    EXPECT_EQ(message, QStringLiteral("The bill differs from its goods receipt by 5.50 (the supplier's prices), and the "
                                      "3-way match is required (setting \"Require 3-Way Match\")."));
    EXPECT_EQ(ledger(), before);

    // The refusal above came without this test storing the setting. A value of 0 turns the
    // requirement off, and the same saved invoice then posts unchanged.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'PURCH_THREE_WAY_MATCH', '0')",
         {tenant});
    ASSERT_TRUE(si::PostInvoice(invoice.invoiceID, &message)) << message.toStdString();
    // Ordered by ledger id because the comparison below also fixes the order in which the rows are
    // written.
    auto rows = OpenRS("SELECT h.AccountName, l.PartyID, l.Debit, l.Credit FROM tbl_Ledger l "
                       "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                       "WHERE l.RefType = 'SUPPLIER_INVOICE' AND l.RefID = ? ORDER BY l.LedgerID",
                       {invoice.invoiceID});
    QStringList posted;
    for (; rows && !rows->Eof(); rows->MoveNext())
        posted << QStringLiteral("%1|%2|%3|%4")
                      .arg(rows->Text("AccountName"))
                      .arg(rows->Int("PartyID") == supplier ? "supplier" : "")
                      .arg(rows->Money("Debit").ToString(2), rows->Money("Credit").ToString(2));
    // The debits of 5.00 for goods and 0.50 for tax balance the credit of 5.50. The supplier is
    // named on the payable row alone, so the other two do not count in the supplier's balance.
    EXPECT_EQ(posted, (QStringList{"Purchase Price Difference||5.00|0.00", "Tax Receivable - Purchase||0.50|0.00",
                                   "ACME PAYABLE|supplier|0.00|5.50"}));
    auto owed = OpenRS("SELECT SUM(Credit) - SUM(Debit) AS Owed FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ?",
                       {tenant, supplier});
    // The invoice adds only its 5.50 difference. The other 137.50 was credited when the receipt
    // was posted, so posting the full bill here would count the goods twice.
    EXPECT_EQ(owed->Money("Owed"), Q("143"));
}

TEST_F(SupplierInvoiceTest, APostedInvoiceIsReadOnlyAndPostsOnce)
{
    si::Invoice invoice = FromReceipt(PostedReceipt({{productA, 2, "5"}}));
    ASSERT_TRUE(si::SaveInvoice(&invoice, &message)) << message.toStdString();
    ASSERT_TRUE(si::PostInvoice(invoice.invoiceID, &message)) << message.toStdString();
    EXPECT_EQ(ExecScalar("SELECT Status FROM tbl_SupplierInvoice WHERE SupplierInvoiceID = ?", {invoice.invoiceID})
                  .toString(),
              QStringLiteral("POSTED"));
    // Taken after the successful post, so it covers both refusals below: posting again and
    // changing as little as the notes.
    const QString before = Snapshot();
    EXPECT_FALSE(si::PostInvoice(invoice.invoiceID, &message));
    EXPECT_EQ(message, QStringLiteral("Supplier invoice already posted."));
    invoice.notes = QStringLiteral("late change");
    EXPECT_FALSE(si::SaveInvoice(&invoice, &message));
    EXPECT_EQ(message, QStringLiteral("A posted supplier invoice cannot be changed."));
    EXPECT_EQ(Snapshot(), before);
    // The refused second post must not leave an audit entry of its own.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_SupplierInvoice' AND Action = 'POST'"), 1);
}

TEST_F(SupplierInvoiceTest, BadInputWritesNothing)
{
    const int grn = PostedReceipt({{productA, 2, "5"}});
    // Each case spoils one field of an otherwise good invoice, so the message can be put down to
    // that field. The two dates fail differently: 30 February has the right form but does not
    // exist, while 5.4.202 fits neither form.
    const struct {
        std::function<void(si::Invoice&)> spoil;
        const char* message;
    } cases[] = {
        {[](si::Invoice& i) { i.supplierID = 0; }, "Select supplier first."},
        {[](si::Invoice& i) { i.grnID = 0; }, "Select a GRN first."},
        {[](si::Invoice& i) { i.lines.clear(); }, "Add at least one line."},
        {[](si::Invoice& i) { i.invoiceDate = QStringLiteral("2026-02-30"); }, "Dates must be yyyy-mm-dd or dd/mm/yyyy."},
        {[](si::Invoice& i) { i.dueDate = QStringLiteral("5.4.202"); }, "Dates must be yyyy-mm-dd or dd/mm/yyyy."},
    };
    // One snapshot serves all the cases and the refusal without rights, so a row written by an
    // earlier case still shows at the end.
    const QString before = Snapshot();
    for (const auto& c : cases) {
        si::Invoice invoice = FromReceipt(grn);
        c.spoil(invoice);
        EXPECT_FALSE(si::SaveInvoice(&invoice, &message)) << c.message;
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    // Comes last because the cases above need the rights to reach their own messages. The invoice
    // is left unspoiled, so the missing rights are what stops the save.
    RevokeAll();
    si::Invoice invoice = FromReceipt(grn);
    EXPECT_FALSE(si::SaveInvoice(&invoice, &message));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SupplierInvoiceTest, AFailureAtAnyStatementOfTheSaveLeavesNothing)
{
    const int grn = PostedReceipt({{productA, 2, "5"}, {productB, 1, "3"}});
    // Without the automatic draft the save takes its longer path, creating the invoice and drawing
    // a number, and the sweep covers those statements too.
    Exec("DELETE FROM tbl_SupplierInvoice");
    // Loaded outside the sweep, so the statements made to fail belong to the save and not to the
    // loading.
    const si::Invoice prepared = FromReceipt(grn);
    EXPECT_GT(FailEachStatementInTurn([&] {
                  // A fresh copy for each attempt, because saving writes the id and number into
                  // the invoice it is given and a failed attempt must not affect the next.
                  si::Invoice invoice = prepared;
                  return si::SaveInvoice(&invoice, &message);
              }),
              3);
    // Two lines are what one complete save leaves. Lines surviving from a failed attempt would
    // push the count higher.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoiceLine"), 2);
    // Read from the table because the saved invoice existed only inside the lambda.
    const int id = Count("SELECT MAX(SupplierInvoiceID) FROM tbl_SupplierInvoice");
    EXPECT_GT(FailEachStatementInTurn([&] { return si::PostInvoice(id, &message); }), 2);
}

} // namespace
