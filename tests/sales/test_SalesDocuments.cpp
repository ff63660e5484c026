/*
 * Takes sales documents from typed values to the ledger and checks the figures at each stage.
 * Typed values become lines, lines become totals, and the finished document is saved; posting,
 * approving, voiding and paying then work from the stored id, and the results are read back from
 * the tables. Rules and policies a test relies on are written before the lines that need them,
 * because a document keeps the rules it has read. Refusals are checked by their message, and
 * several also by comparing snapshots taken before and after.
 */
#include "SalesFixture.h"
#include "SalesRows.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "pricing/mdlSellingPolicy.h"
#include "sales/mdlChargeRuleAdmin.h"
#include "sales/mdlItemOfferAdmin.h"
#include "sales/mdlSales.h"
#include "schema/mdlSalesEngineTables.h"
#include "schema/mdlSalesRulesTables.h"

namespace sales_documents_test {

using namespace mdlSalesDocument;

// Two products with different prices and costs: soap sells at 10, costs 4 and has 50 in stock;
// rice sells at 25, costs 15 and has 20. The expected amounts in the tests are worked out from
// these figures, so changing one here changes many of them.
class SalesDocumentTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        soap = AddProduct("SOAP", "10", "50", "4");
        rice = AddProduct("RICE", "25", "20", "15");
    }
    // Inserts an automatic charge directly into the table. A document that has already read its
    // rules would not notice it, so call this before the document is built.
    void Charge(const char* name, const char* type, const char* value) const
    {
        Exec("INSERT INTO tbl_ChargeRule (TenantID, ChargeName, ChargeType, ChargeValue, AppliesTo, IsAutomatic) "
             "VALUES (?, ?, ?, ?, 'SALES', 1)",
             {tenant, QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(value)});
    }
    // A fixed amount off the whole document, kept apart from the discounts on its lines. Like a
    // charge, it has to exist before the document is built.
    void InvoiceDiscount(const char* value) const
    {
        Exec("INSERT INTO tbl_InvoiceDiscountRule (TenantID, RuleName, DiscountType, DiscountValue, AppliesTo) "
             "VALUES (?, 'Bulk', 'FIXED', ?, 'SALES')",
             {tenant, QString::fromLatin1(value)});
    }
    // A saved document with charges, a line discount, tax, a typed free line and an invoice discount.
    int SaveRichDocument()
    {
        // Both rules come before Document(), which works out the totals. The lines give 29.70 + 50
        // + 0, the charge adds 15 and the discount takes 5, so the customer owes 89.70.
        Charge("Delivery", "FIXED", "15");
        InvoiceDiscount("5");
        return Save(Document({Line(soap, "3", "10", "10", "10"), Line(rice, "2", "25"), Line(soap, "1", "10", "FREE")}));
    }
    int soap = 0;
    int rice = 0;
};

TEST_F(SalesDocumentTest, TotalsCarryChargesDiscountsAndFreeLines)
{
    Charge("Delivery", "FIXED", "15");
    Charge("Service", "PERCENT", "2");
    InvoiceDiscount("5");
    // The fourth value of a line is its discount, and a word there makes the line free: "fi" here
    // does what "FREE" does elsewhere.
    const auto doc = Document({Line(soap, "3", "10", "10", "10"), Line(rice, "2", "25"), Line(soap, "2", "10", "fi")});
    // 3 x 10 less 10 % = 27 + 2.70 tax; 50; the free line's 20 all discounted.
    EXPECT_EQ(doc.lines[0].lineTotal, Q("29.70"));
    EXPECT_EQ(doc.lines[2].discountAmount, Q("20"));
    EXPECT_EQ(doc.lines[2].lineTotal, Currency());
    EXPECT_EQ(doc.lines[2].Options(), "FREE:1;");
    const Totals& t = doc.totals;
    // The free line counts in full on both sides: 30 + 50 + 20 = 100 before discounts, and 3 + 20
    // = 23 in discounts.
    EXPECT_EQ(t.subTotal, Q("100"));
    EXPECT_EQ(t.discount, Q("23"));
    EXPECT_EQ(t.tax, Q("2.70"));
    // The percentage is taken from the 100 before discounts: 15 + 2 % of 100 = 17. Taken from the
    // 79.70 left after discounts and tax it would add about 1.59 instead of 2.
    EXPECT_EQ(t.autoCharges, Q("17"));
    // Reported apart from the 23 of the lines, so the two must not be added into one figure
    // without care for double counting.
    EXPECT_EQ(t.invoiceDiscount, Q("5"));
    EXPECT_EQ(t.total, Q("79.70") + Q("17") - Q("5"));
    EXPECT_TRUE(t.note.contains("Delivery: 15.00")) << t.note.toStdString();
    EXPECT_TRUE(t.note.contains("   Bulk: -5.00")) << t.note.toStdString();
}

TEST_F(SalesDocumentTest, AutoFreeIssueLineIsPricedAtNothingButCountsItsQuantity)
{
    Exec("INSERT INTO tbl_ProductFreeIssue (TenantID, ProductID, BuyQty, FreeQty, Mode, FreeProductID) "
         "VALUES (?, ?, 2, 1, 'RATIO', ?)",
         {tenant, soap, rice});
    // Two free for each pair would be wrong: the rule gives 1 for every 2 bought, so 4 soaps bring
    // 2 of rice, a different product from the one sold.
    const SalesLine sold = Line(soap, "4", "10");
    const auto free = AutoFreeLine(sold);
    ASSERT_TRUE(free.has_value());
    EXPECT_EQ(free->productId, rice);
    EXPECT_EQ(free->quantity, Q("2"));
    EXPECT_EQ(free->name, "RICE NAME [auto free issue]");
    EXPECT_EQ(free->Options(), "FREE:1;AUTO:1;");
    const auto doc = Document({sold, *free});
    // Unlike a line typed as free, this one adds nothing to the subtotal: it is priced at nothing
    // instead of being discounted away, so 4 x 10 = 40 stands in both figures.
    EXPECT_EQ(doc.totals.subTotal, Q("40"));
    EXPECT_EQ(doc.totals.total, Q("40"));
    // A line issued for free must not bring a further free line of its own.
    EXPECT_FALSE(AutoFreeLine(*free).has_value());
}

// A removal leaves the lines numbered as the list shows them, without a gap.
TEST_F(SalesDocumentTest, RemovingALineNumbersTheRestAgain)
{
    QList<SalesLine> lines;
    for (const int product : {soap, rice, soap})
        AppendLine(lines, Line(product, "1", "10"));
    // The position counts from 0, so this takes out the rice in the middle. Position 7 does not
    // exist, and removing it changes nothing.
    RemoveLine(lines, 1);
    RemoveLine(lines, 7);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].lineNo, 1);
    EXPECT_EQ(lines[1].lineNo, 2);
    // The next line follows the new numbering and becomes 3; had the gap been kept it would be 4.
    AppendLine(lines, Line(rice, "1", "25"));
    EXPECT_EQ(lines[2].lineNo, 3);
}

TEST_F(SalesDocumentTest, BadLinesAreRefusedWithTheirMessage)
{
    const int variantProduct = AddProduct("SHIRT", "30");
    Exec("INSERT INTO tbl_ProductVariant (TenantID, ProductID, VariantCode, VariantName, IsActive) "
         "VALUES (?, ?, 'S-RED', 'Red', 1)",
         {tenant, variantProduct});
    Exec("INSERT INTO tbl_ItemOffer (TenantID, OfferName, ScopeType, DiscountType, DiscountValue, Priority) "
         "VALUES (?, 'Big', 'PRODUCT', 'FIXED', 500, 1)",
         {tenant});
    // Each row is one entry as typed, with the message it must give. Quantity and price must be
    // above zero even when the line is free, and a comma is accepted only as a thousands
    // separator, so 1,5 is refused while 1,250.50 is the form the message itself recommends.
    const struct {
        int product;
        const char *qty, *price, *disc;
        const char* message;
    } cases[] = {
        {0, "1", "10", "0", "Please select a product"},
        {soap, "0", "10", "0", "Invalid quantity or price"},
        {soap, "", "10", "0", "Invalid quantity or price"},
        {soap, "2", "0", "0", "Invalid quantity or price"},
        {soap, "2", "0", "FREE", "Invalid quantity or price"},
        {soap, "1,5", "10", "0",
         "Invalid quantity: The amount \"1,5\" has a comma that does not separate thousands. Type a point before the "
         "decimals, as in 2.5 or 1,250.50."},
        {soap, "2", "12,5", "0",
         "Invalid price: The amount \"12,5\" has a comma that does not separate thousands. Type a point before the "
         "decimals, as in 2.5 or 1,250.50."},
        // A discount written otherwise is refused, never read as none.
        {soap, "2", "10", "1,5",
         "Invalid discount: The amount \"1,5\" has a comma that does not separate thousands. Type a point before the "
         "decimals, as in 2.5 or 1,250.50."},
        {soap, "2", "10", "101", "Discount must be between 0 and 100 %."},
        {soap, "2", "10", "-5", "Discount must be between 0 and 100 %."},
        {variantProduct, "1", "30", "0", "This product has variants. You must pick one before adding the line."},
        {soap, "51", "10", "0", "Insufficient stock for this product. Policy blocks negative stock."},
    };
    // Needed for the last case: with 50 in stock and negative stock ruled out for soap, 51 is one
    // too many. The other soap entries ask for 2 at most, so the policy does not get in their way.
    Exec("INSERT INTO tbl_ProductPolicy (TenantID, ProductID, PolicyKey, AllowNegativeStock) VALUES (?, ?, 'OVER_SELL', 0)",
         {tenant, soap});
    for (const auto& c : cases) {
        // The tax is 0 throughout, so the message can come from the product, the quantity, the
        // price or the discount alone.
        LineEntry entry{c.product, "C", "N", c.qty, c.price, c.disc, "0"};
        QString offer, error;
        EXPECT_FALSE(ComputeLine(entry, &offer, &error).has_value()) << c.qty << " " << c.price << " " << c.disc;
        EXPECT_EQ(error, c.message);
    }
    // A fraction typed is refused, never rounded.
    EXPECT_EQ(WholeQuantity("2.5"), std::nullopt);
    // The result is empty, not 1 or 2, so the caller can tell a refused quantity from a valid one.
    EXPECT_EQ(WholeQuantity("1.5"), std::nullopt);
    EXPECT_EQ(WholeQuantity("4"), Q("4"));
    // A document without lines or customer saves nothing.
    auto empty = Document({});
    EXPECT_EQ(Save(empty), 0);
    auto noCustomer = Document({Line(soap, "1", "10")});
    // A customer id of 0 stands for no customer chosen.
    noCustomer.customerId = 0;
    EXPECT_EQ(Save(noCustomer), 0);
    // The last two messages are compared together, which also shows that each refused save told
    // the user exactly one thing.
    EXPECT_EQ(msgs.texts.mid(msgs.texts.size() - 2), QStringList({"Add at least one line item", "Customer is required"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 0);
}

// A save in another branch than the tenant's first checks the stock policy against that
// branch's stock: the save's one read binds each of its values where its text asks for it.
TEST_F(SalesDocumentTest, ASaveInAnotherBranchChecksThatBranchsStock)
{
    const int second = AddBranch(QStringLiteral("SECOND BRANCH"));
    // Switched before the document is built and saved, since the branch is taken from this global
    // and not passed along.
    gBranchID = second;
    // This soap hides the member of the same name on purpose of the check: it has its 50 in the
    // second branch, so the lines and the policy below must use this id. Looking for its stock in
    // the first branch would find none and refuse the 5.
    const int soap = SalesRows::AddStockedProduct(tenant, second, "SOAP2", "10", "50", "4", "0");
    Exec("INSERT INTO tbl_ProductPolicy (TenantID, ProductID, PolicyKey, AllowNegativeStock) VALUES (?, ?, 'OVER_SELL', 0)",
         {tenant, soap});
    EXPECT_GT(Save(Document({Line(soap, "5", "10")})), 0) << msgs.texts.join(QStringLiteral(" | ")).toStdString();
}

// The rules and offers are read with the first line and kept by the document; a rule this
// program changes through its store takes effect at the next line and totals.
TEST_F(SalesDocumentTest, ADocumentKeepsItsRulesUntilThisProgramChangesOne)
{
    // Offers and charges are changed through their stores below, and these are the rights granted
    // for it.
    Grant({QStringLiteral("PRODUCT_EDIT"), QStringLiteral("SETTINGS_EDIT")});
    SalesDocument doc = Document({});
    // Adds 2 at 10 of the given product as the screen would: the line is computed with the rules
    // held by the document, appended, and the totals are worked out again with the same rules.
    // Both calls share doc.rules, which is how the first line's reading serves the later ones.
    const auto add = [&doc](int product, QString* offer) {
        LineEntry entry{product, "C", "N", "2", "10", "0", "0"};
        QString error;
        const auto line = ComputeLine(entry, doc.rules, offer, &error);
        EXPECT_TRUE(line.has_value()) << error.toStdString();
        AppendLine(doc.lines, *line);
        doc.totals = ComputeTotals(doc.lines, doc.customerId, doc.rules);
    };
    QString offer;
    add(soap, &offer);
    EXPECT_TRUE(doc.rules.read);
    // Written past this program: the document goes on with what it kept.
    Exec("INSERT INTO tbl_ItemOffer (TenantID, OfferName, ScopeType, DiscountType, DiscountValue, Priority) "
         "VALUES (?, 'Outside', 'ALL', 'FIXED', 1, 1)",
         {tenant});
    add(rice, &offer);
    // The outside offer would have taken 1 off. No discount shows that the rules were not read
    // again for the second line.
    EXPECT_EQ(doc.lines[1].discountAmount, Currency());
    EXPECT_EQ(doc.totals.autoCharges, Currency());
    QString message;
    mdlItemOfferAdmin::Offer tenPercent;
    // The type of discount is left at its default, and the 10 is applied as a percentage.
    tenPercent.name = QStringLiteral("Ten off");
    tenPercent.discountValue = QStringLiteral("10");
    tenPercent.priority = QStringLiteral("5");
    ASSERT_GT(mdlItemOfferAdmin::Add(tenPercent, &message), 0) << message.toStdString();
    add(soap, &offer);
    // The table now also holds the offer written from outside, at priority 1; the one at priority
    // 5 is the one applied. 10 % of 2 x 10 is 2.
    EXPECT_EQ(offer, "Ten off");
    EXPECT_EQ(doc.lines[2].discountAmount, Q("2"));
    ASSERT_GT(mdlChargeRuleAdmin::Add({QStringLiteral("Delivery"), QStringLiteral("FIXED"), QStringLiteral("15")}, &message), 0)
        << message.toStdString();
    // No line is added this time: working out the totals is enough to pick up the new charge.
    doc.totals = ComputeTotals(doc.lines, doc.customerId, doc.rules);
    EXPECT_EQ(doc.totals.autoCharges, Q("15"));
}

TEST_F(SalesDocumentTest, SaveDrawsOneNumberAndEditingReplacesTheLines)
{
    // 27 + 2.70 tax + 50 = 79.70, with no charge or invoice discount set up; nothing has been
    // paid, so the balance is the whole total.
    auto doc = Document({Line(soap, "3", "10", "10", "10"), Line(rice, "2", "25")}, kProforma);
    const int id = Save(doc);
    ASSERT_GT(id, 0);
    const auto stored = mdlSales::ReadDocument(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, "DRAFT");
    EXPECT_EQ(stored->type, "PROFORMA");
    EXPECT_EQ(stored->paymentStatus, "UNPAID");
    EXPECT_EQ(stored->balance, doc.totals.total);
    // Number and total are each stored in two columns, and both columns of a pair have to agree.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice WHERE InvoiceNumber = InvoiceNo AND GrandTotal = Total"), 1);

    // A document that carries an id is saved over the stored one; without the id it would become a
    // second document.
    doc.invoiceId = id;
    doc.invoiceType = kQuotation; // the stored type stays
    // Taken out of the list directly, so RemoveLine gets no chance to number the rest. What is
    // stored must still be two lines ending at number 2.
    doc.lines.removeFirst();
    AppendLine(doc.lines, Line(soap, "5", "10"));
    doc.totals = ComputeTotals(doc.lines, customer);
    ASSERT_EQ(Save(doc), id);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {id}), 2);
    EXPECT_EQ(Count("SELECT MAX(LineNumber) FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {id}), 2);
    EXPECT_EQ(mdlSales::ReadDocument(id)->type, "PROFORMA");
    EXPECT_EQ(mdlSales::ReadDocument(id)->number, stored->number);
    // The series stands at 1 after two saves, so the edit kept its number and used up no new one.
    EXPECT_EQ(Count("SELECT LastNumber FROM tbl_NumberSeries WHERE TenantID = ? AND DocType = 'SALESINVOICE'",
                    {tenant}),
              1);
}

TEST_F(SalesDocumentTest, ManualNumbersMustBeTypedAndUnused)
{
    Exec("INSERT INTO tbl_NumberingPolicy (TenantID, EntityKey, Mode) VALUES (?, 'INVOICE_NO', 'MANUAL')",
         {tenant});
    auto doc = Document({Line(soap, "1", "10")});
    // The word auto counts as no number at all, so under MANUAL it is refused instead of being
    // stored as the number.
    doc.typedNumber = QStringLiteral("auto");
    EXPECT_EQ(Save(doc), 0);
    EXPECT_EQ(msgs.texts.last(), "INVOICE_NO requires a manual number (numbering is set to MANUAL).");
    doc.typedNumber = QStringLiteral("INV-77");
    const int first = Save(doc);
    ASSERT_GT(first, 0);
    EXPECT_EQ(mdlSales::ReadDocument(first)->number, "INV-77");
    // The document still has no id, so this is a second new one under the same number, not an edit
    // of the first.
    EXPECT_EQ(Save(doc), 0);
    EXPECT_EQ(msgs.texts.last(), "Invoice number INV-77 is already used.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 1);
}

TEST_F(SalesDocumentTest, PostBalancesTheLedgerAndIssuesStockAtCost)
{
    const int id = SaveRichDocument();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(mdlSales::PostSalesInvoice(id)) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(StatusOf(id), "POSTED");
    // The free soap leaves the stock like the sold ones: 50 - 3 - 1 = 46.
    EXPECT_EQ(OnHand(soap), Q("46"));
    EXPECT_EQ(OnHand(rice), Q("18"));
    // The checks go by position: receivable, discount, sales, tax. Both sides come to 107.70, as
    // 89.70 + 18 and as 105 + 2.70.
    const auto rows = Lines(QStringLiteral("SALESINVOICE"), id);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(LedgerBalance(QStringLiteral("SALESINVOICE"), id), Currency());
    EXPECT_EQ(rows[0].head, HeadId(QStringLiteral("Accounts Receivable")));
    EXPECT_EQ(rows[0].debit, Q("89.70")); // 29.70 + 50 + 0 free + 15 delivery - 5 invoice discount
    EXPECT_EQ(rows[1].head, HeadId(QStringLiteral("Discount Allowed")));
    EXPECT_EQ(rows[1].debit, Q("18")); // 3 line discount + 10 free + 5 invoice discount
    EXPECT_EQ(rows[2].credit, Q("105")); // 90 gross + 15 delivery
    EXPECT_EQ(rows[3].credit, Q("2.70"));
    const auto cogs = Lines(QStringLiteral("SALESINVOICE_COGS"), id);
    ASSERT_EQ(cogs.size(), 2);
    EXPECT_EQ(cogs[0].debit, Q("46")); // 4 soap at 4 + 2 rice at 15
    // One stock row for each line, so the two soap lines are not merged into one movement.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocType = 'SALESINVOICE' "
                    "AND ReferenceDocID = ?",
                    {id}),
              3);
    // Posting again must be refused before anything is issued, or the stock would go down twice.
    EXPECT_FALSE(mdlSales::PostSalesInvoice(id));
    EXPECT_EQ(msgs.texts.last(), "Invoice already posted or voided");
    EXPECT_EQ(OnHand(soap), Q("46"));
}

TEST_F(SalesDocumentTest, StockRefusalOrMissingAccountLeavesNothing)
{
    const int bare = AddProduct("BARE", "5", "0");
    Grant({QStringLiteral("SETTINGS_EDIT")});
    // Overselling is allowed, so the document with a product that has no stock can be saved at
    // all. The post has to refuse it later, when it finds nothing to issue.
    ASSERT_TRUE(mdlSellingPolicy::SetGlobalPolicy(mdlSellingPolicy::kOverSell, true, {}, {}, {}));
    const int id = Save(Document({Line(soap, "2", "10"), Line(bare, "1", "5")}));
    ASSERT_GT(id, 0);
    const QString before = Snapshot();
    EXPECT_FALSE(mdlSales::PostSalesInvoice(id));
    EXPECT_TRUE(msgs.Contains("No stock available for this product"));
    EXPECT_EQ(msgs.texts.last(), "Failed to deduct stock for line 2");
    EXPECT_EQ(Snapshot(), before);

    // A discount needs its head: an inactive one is not made again, so the post is refused whole.
    const int sold = Save(Document({Line(soap, "2", "10", "50")}));
    // The accounts are made first so that there is a head to switch off; on an empty table the
    // update would change nothing. The snapshot follows the update, so it holds the inactive head.
    mdlInventoryAccounts::EnsureInventoryAccounts();
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE TenantID = ? AND AccountName = 'Discount Allowed'", {tenant});
    const QString beforeAccounts = Snapshot();
    EXPECT_FALSE(mdlSales::PostSalesInvoice(sold));
    EXPECT_TRUE(msgs.texts.last().startsWith("GL accounts not found")) << msgs.texts.last().toStdString();
    EXPECT_EQ(Snapshot(), beforeAccounts);
}

// A post issues its lines as one set: lines of one product draw its stock in turn, and a
// refusal on a late line leaves everything as it was.
TEST_F(SalesDocumentTest, LinesOfOneProductDrawInTurnAndALateRefusalLeavesNothing)
{
    QList<SalesLine> lines;
    // Odd positions are soap and even ones rice, eight of each, which the 20 of rice can bear.
    for (int i = 0; i < 16; ++i)
        lines << Line(i % 2 ? soap : rice, "1", "30");
    // Eight soaps before it leave 42 of its 50.
    lines << Line(soap, "45", "30");
    const int id = Save(Document(lines));
    ASSERT_GT(id, 0);
    const QString before = Snapshot();
    EXPECT_FALSE(mdlSales::PostSalesInvoice(id));
    EXPECT_TRUE(msgs.Contains("Insufficient stock. Available: 42, Requested: 45"));
    EXPECT_EQ(msgs.texts.last(), "Failed to deduct stock for line 17");
    EXPECT_EQ(Snapshot(), before);

    // Draws exactly the 50 in stock, 30 and then 20, which also shows that the refused post took
    // none of it.
    const int both = Save(Document({Line(soap, "30", "30"), Line(soap, "20", "30")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(both));
    EXPECT_EQ(OnHand(soap), Q("0"));
    const auto cogs = Lines(QStringLiteral("SALESINVOICE_COGS"), both);
    // Both lines share one pair of cost entries, 50 x 4 = 200, while the stock ledger keeps a row
    // for each line.
    ASSERT_EQ(cogs.size(), 2);
    EXPECT_EQ(cogs[0].debit, Q("200"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocType = 'SALESINVOICE' "
                    "AND ReferenceDocID = ?",
                    {both}),
              2);
}

TEST_F(SalesDocumentTest, QuotationsReserveAndApproveButNeverPost)
{
    const int id = Save(Document({Line(soap, "3", "10"), Line(rice, "1", "25")}, kQuotation));
    ASSERT_GT(id, 0);
    const char* active = "SELECT COUNT(*) FROM tbl_StockReservation WHERE RefDocType = 'QUOTATION' AND RefDocID = ? "
                         "AND Status = 'ACTIVE'";
    EXPECT_EQ(Count(active, {id}), 2);
    // The edit has one line instead of two. The reservations must follow, or the goods of the
    // removed lines would stay held.
    auto again = Document({Line(soap, "1", "10")}, kQuotation);
    again.invoiceId = id;
    ASSERT_EQ(Save(again), id);
    EXPECT_EQ(Count(active, {id}), 1);
    EXPECT_FALSE(mdlSales::PostSalesInvoice(id));
    // Reserving does not take goods out of stock: the count on hand is still the full 50.
    EXPECT_EQ(OnHand(soap), Q("50"));
    EXPECT_TRUE(mdlSales::ApproveSalesDocument(id));
    EXPECT_EQ(StatusOf(id), "APPROVED");
    EXPECT_FALSE(mdlSales::ApproveSalesDocument(id));
    EXPECT_EQ(msgs.texts.last(), "Invoice already posted or voided");
    // Approval closes the document to edits too, though the message speaks of posted or voided
    // ones.
    EXPECT_EQ(Save(again), 0);
    EXPECT_EQ(msgs.texts.last(), "Cannot modify posted/voided invoice");
    // Voiding is still possible after approval and lets go of the reserved stock.
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(id, QStringLiteral("lost")));
    EXPECT_EQ(Count(active, {id}), 0);
}

TEST_F(SalesDocumentTest, VoidReturnsStockAtIssueCostAndReversesWhatThePostWrote)
{
    ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
    // One point for each 10 spent, so the sale of 50 below earns 5 points.
    Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, SpendPerPoint = 10 WHERE TenantID = ?", {tenant});
    ASSERT_TRUE(mdlSalesRulesTables::SeedSalesPolicy(tenant));
    const int salesman = AddParty(QStringLiteral("SAM"), 0);
    Exec("INSERT INTO tbl_CommissionRule (TenantID, RuleName, ScopeType, CommissionPercent, Priority, IsActive) "
         "VALUES (?, 'All', 'DEFAULT', 5, 1, 1)",
         {tenant});
    // 5 x 10 = 50 with a salesman named, so that the post writes a commission and the points
    // besides stock and ledger.
    auto doc = Document({Line(soap, "5", "10")});
    doc.salesmanId = salesman;
    const int id = Save(doc);
    ASSERT_TRUE(mdlSales::PostSalesInvoice(id)) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE TenantID = ?", {tenant}), 1);
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 5);
    // The stock row's cost moves on after the sale; the return still brings back 5 at 4.
    Exec("UPDATE tbl_Stock SET CostPrice = 9, StockValue = 405 WHERE ProductID = ?", {soap});
    // A reason made of spaces is accepted and stored as it is; the check near the end also shows
    // that the refused second void did not overwrite it.
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(id, QStringLiteral("  ")));
    EXPECT_EQ(StatusOf(id), "VOID");
    EXPECT_EQ(OnHand(soap), Q("50"));
    // 45 left at 9 and 5 back at 4.
    EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT StockValue FROM tbl_Stock WHERE ProductID = ?"),
                                               {soap})),
              Q("425"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocType = 'SALESINVOICE_VOID'"), 1);
    // The entries of the sale and of its cost are no longer found under the invoice, and the
    // commission and points are gone with them.
    EXPECT_TRUE(Lines(QStringLiteral("SALESINVOICE"), id).isEmpty());
    EXPECT_TRUE(Lines(QStringLiteral("SALESINVOICE_COGS"), id).isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE TenantID = ?", {tenant}), 0);
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 0);
    EXPECT_FALSE(mdlSales::VoidSalesInvoice(id, QStringLiteral("again")));
    EXPECT_EQ(msgs.texts.last(), "Invoice already voided");
    EXPECT_EQ(ExecScalar("SELECT VoidReason FROM tbl_SalesInvoice WHERE InvoiceID = ?", {id}).toString(), "  ");
    msgs.Clear();
    // An id that does not exist fails without a message, unlike a document already voided. The
    // messages are cleared first so that this can be seen.
    EXPECT_FALSE(mdlSales::VoidSalesInvoice(id + 100, QStringLiteral("x")));
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(SalesDocumentTest, PaymentsMoveThePaidAmountBalanceAndStateTogether)
{
    // 4 x 25 = 100, the amount the two payments have to cover.
    const int id = Save(Document({Line(rice, "4", "25")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(id));
    // Each payment is added to what was paid before: 40 leaves 60 open, and a further 60 brings
    // the paid amount to 100 and the balance to 0.
    const struct {
        const char* paid;
        const char* totalPaid;
        const char* balance;
        const char* state;
    } steps[] = {{"40", "40", "60", "PARTIAL"}, {"60", "100", "0", "PAID"}};
    for (const auto& step : steps) {
        ASSERT_TRUE(SalesRows::RaisePaid(id, Q(step.paid)));
        const auto stored = mdlSales::ReadDocument(id);
        EXPECT_EQ(stored->paid, Q(step.totalPaid));
        EXPECT_EQ(stored->balance, Q(step.balance));
        EXPECT_EQ(stored->paymentStatus, step.state);
        // The paid amount is stored in two columns, which must stay equal after each payment.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice WHERE PaidAmount = AmountPaid AND InvoiceID = ?", {id}),
                  1);
    }
}

TEST_F(SalesDocumentTest, AFaultAtAnyStatementOfSavePostOrVoidLeavesNothing)
{
    const auto doc = Document({Line(soap, "3", "10", "10", "10"), Line(rice, "2", "25")});
    // The lower bounds make sure that a good number of statements was really tried; an action that
    // stopped early would otherwise pass as harmless.
    EXPECT_GT(FailEveryStatement([&] { return Save(doc) > 0; }), 7);
    const int id = Save(doc);
    // Works on a copy with the id set, so the fault run covers the replacing of stored lines as
    // well as a first save.
    auto edit = doc;
    edit.invoiceId = id;
    EXPECT_GT(FailEveryStatement([&] { return Save(edit) > 0; }), 4);
    EXPECT_GT(FailEveryStatement([&] { return mdlSales::PostSalesInvoice(id); }), 20);
    // Also proves the fault run before it: had one of its attempts left the invoice posted, this
    // post would be refused as already done. The void further down does the same for its own run.
    ASSERT_TRUE(mdlSales::PostSalesInvoice(id));
    EXPECT_GT(FailEveryStatement([&] { return mdlSales::VoidSalesInvoice(id, QStringLiteral("r")); }), 10);
    ASSERT_TRUE(mdlSales::VoidSalesInvoice(id, QStringLiteral("r")));
    EXPECT_EQ(StatusOf(id), "VOID");
    // All 50 are back after one post and one void, so none of the failed attempts moved stock for
    // good.
    EXPECT_EQ(OnHand(soap), Q("50"));
}

} // namespace sales_documents_test
