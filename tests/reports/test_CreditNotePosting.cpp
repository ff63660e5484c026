/*
 * Posts credit notes and POS refunds to the general ledger and checks the rows, dates, narrations
 * and audit entries that result. A document is made by a fixture helper or raw SQL, handed by id
 * to its posting function, and its rows are read back by reference type and id. True means that it
 * was posted now; false covers a document passed over as well as a failure, and an audit row tells
 * the two apart. The backfills post what has no rows yet and return how many that was. A refund
 * needs the POS sale heads in place first.
 */
#include "PostingFixture.h"
#include "sales/mdlCreditNotePosting.h"
#include "inventory/mdlInventoryAccounts.h"

using namespace mdlCreditNotePosting;

namespace {

class CreditNotePostingTest : public PostingTest {
protected:
    // The heads a POS sale credits, which its refunds debit back.
    void AddPOSSaleHeads()
    {
        // The heads are made by name in existing groups, and the tests look them up by the same
        // names. The tax head serves credit notes with tax too.
        AddHead("Sales - POS Cash", GroupId("Sales Income"));
        AddHead("Tax Payable - Sales", GroupId("Liabilities"));
    }
    // The cast brings the container's size to int, so that it compares with plain literals without
    // a sign mismatch.
    int Ledger(const char* refType, int refId) const { return static_cast<int>(Lines(refType, refId).size()); }
    // The document's rows of this type: the debit row first, then the credit row.
    void ExpectPair(const QString& refType, int refId, int debitHead, int creditHead, const Currency& amount,
                    const QString& narration, const QDateTime& entryDate) const
    {
        const auto lines = Lines(refType, refId);
        // Fatal, because the lines below index both rows; it ends this helper but not the calling
        // test.
        ASSERT_EQ(lines.size(), 2) << refType.toStdString();
        EXPECT_EQ(lines[0].head, debitHead);
        EXPECT_EQ(lines[0].debit, amount);
        EXPECT_TRUE(lines[0].credit.IsZero());
        EXPECT_EQ(lines[1].head, creditHead);
        EXPECT_EQ(lines[1].credit, amount);
        EXPECT_TRUE(lines[1].debit.IsZero());
        for (const auto& line : lines) {
            EXPECT_EQ(line.narration, narration);
            EXPECT_EQ(line.entryDate, entryDate);
        }
    }
};

} // namespace

TEST_F(CreditNotePostingTest, CreditNotePostsItsWholeTotalOnceAndMarksTheCustomerSide)
{
    const int sales = HeadId("Sales Revenue");
    AddPOSSaleHeads(); // the sales tax head among them
    const int ledgerBefore = LedgerCount();
    // Inserted by hand to set SubTotal, TaxAmount and Total apart: 100 + 15 = 115, so the split
    // between sales and tax can be told from the total.
    const int cn = Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerID, CreditDate, Status, SubTotal, "
                          "TaxAmount, Total) VALUES (?, 'CN-260314103000', ?, '2026-03-14 10:30:00', 'ISSUED', 100, 15, "
                          "115)",
                          {tenant, customer}, "CreditNoteID");
    ASSERT_TRUE(PostCreditNoteToGL(cn));

    // Its own tax back off the tax head, the rest off sales; no stock row.
    const auto lines = Lines(kCreditNoteRef, cn);
    // Debits of 100 and 15 come before the single credit of 115, and the checks by index rely on
    // that order.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].head, sales);
    EXPECT_EQ(lines[0].debit, Money("100"));
    EXPECT_EQ(lines[1].head, HeadId("Tax Payable - Sales"));
    EXPECT_EQ(lines[1].debit, Money("15"));
    EXPECT_EQ(lines[2].head, customerHead);
    EXPECT_EQ(lines[2].credit, Money("115"));
    for (const auto& line : lines) {
        EXPECT_EQ(line.narration, "Credit Note CN-260314103000");
        EXPECT_EQ(line.entryDate, QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    }
    // Taking the CREDIT_NOTE rows off the new count must leave the old one, which shows that
    // nothing was posted under another reference type.
    EXPECT_EQ(LedgerCount() - Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CREDIT_NOTE'"), ledgerBefore);
    // The party is set on the customer's row alone. The sales and tax rows stay without one, as
    // the next count confirms.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CREDIT_NOTE' AND RefID = ? AND PartyID = ? "
                    "AND AccountHeadID = ?",
                    {cn, customer, customerHead}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CREDIT_NOTE' AND RefID = ? AND PartyID IS NULL",
                    {cn}),
              2);

    // The refusal comes from the rows already there, so a repeated call leaves the three rows as
    // they are.
    EXPECT_FALSE(PostCreditNoteToGL(cn)) << "a posted credit note is not posted again";
    EXPECT_EQ(Ledger("CREDIT_NOTE", cn), 3);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(CreditNotePostingTest, GoodwillMemoUndatedNoteAndACustomerWithoutAHead)
{
    const int goodwill = AddCreditNote("GW-1", customer, Money("20"), "ISSUED", true);
    ASSERT_TRUE(PostCreditNoteToGL(goodwill));
    EXPECT_EQ(Lines(kCreditNoteRef, goodwill)[0].narration, "Goodwill Credit Memo GW-1");

    // The zero leaves this party without an account head, which leads to the receivables fallback
    // checked at the end.
    const int walkIn = AddParty("WALK IN", 0);
    // One second of slack, so that a stored time with its fractions cut off does not fall before
    // the lower bound.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The null QVariant leaves the credit date unset, and the posting then takes the current time.
    const int undated = AddCreditNote("CN-2", walkIn, Money("30"), "ISSUED", false, QVariant());
    ASSERT_TRUE(PostCreditNoteToGL(undated));
    const auto lines = Lines(kCreditNoteRef, undated);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_GE(lines[0].entryDate, before) << "no date: posted now";
    EXPECT_EQ(lines[1].head, HeadId("Accounts Receivable")) << "a customer without a head: the receivables head";
}

TEST_F(CreditNotePostingTest, DocumentsThatCannotOrMustNotPostLeaveNoRowsAndNoAuditRow)
{
    const int other = AddTenant("OTHER");
    // The notes are created while this table is initialised, so they all exist before the first
    // posting is tried.
    const struct {
        const char* what;
        int id;
    } cases[] = {
        {"zero total", AddCreditNote("CN-0", customer, Money("0"))},
        {"negative total", AddCreditNote("CN-N", customer, Money("-5"))},
        {"no customer", AddCreditNote("CN-C", 0, Money("5"))},
        {"cancelled", AddCreditNote("CN-X", customer, Money("5"), "CANCELLED")},
        {"void, any case", AddCreditNote("CN-V", customer, Money("5"), "void")},
        {"another tenant's", AddCreditNote("CN-T", customer, Money("5"), "ISSUED", false, "2026-03-14", other)},
        {"no such note", 999999},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PostCreditNoteToGL(c.id)) << c.what;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CREDIT_NOTE' AND RefID = ?", {c.id}), 0)
            << c.what;
        // A document passed over is no failure, so unlike a database fault it must leave no audit
        // row.
        EXPECT_EQ(FailureRows("CN_GL_FAIL", c.id), 0) << c.what;
    }
    EXPECT_EQ(BackfillCreditNoteGL(), 0) << "passed-over notes are not counted as posted";
}

TEST_F(CreditNotePostingTest, RefundReversesNetTaxAndTheCostItsLinesCarry)
{
    AddPOSSaleHeads();
    const int heads = HeadCount();
    const int refund = AddTransaction("R-1", Money("50"), true);
    // The tax is part of the 50, not on top of it: 50 - 6.90 leaves 43.10 to take back from sales.
    Exec("UPDATE tbl_POSTransaction SET TaxAmount = 6.9 WHERE TransactionID = ?", {refund});
    AddLine(refund, AddProduct(Money("12.50")), 3); // no cost of its own: at the purchase price, and kept
    AddLine(refund, AddProduct(Money("99")), 1);
    // This picks the line by its quantity, so it has to run before the other tenant's line, also
    // of quantity 1, is added; otherwise that line would get a cost as well. The 4.25 must win
    // over the product's price of 99.
    Exec("UPDATE tbl_POSTransactionLine SET CostAmount = 4.25 WHERE TransactionID = ? AND Quantity = 1", {refund});
    AddLine(refund, 987654, 2); // no product row: no cost
    AddLine(refund, AddProduct(Money("9"), AddTenant("OTHER")), 1); // another tenant's product: no cost
    ASSERT_TRUE(PostPOSRefundToGL(refund));

    const QDateTime saleDate(QDate(2026, 3, 15), QTime(9, 0));
    const auto rows = Lines(kPOSRefundRef, refund);
    ASSERT_EQ(rows.size(), 3);
    const struct {
        const char* head;
        const char* debit;
        // Amounts are kept as text and turned into Money at the comparison, which avoids binary
        // fractions.
        const char* credit;
    } expected[] = {{"Sales - POS Cash", "43.10", "0"}, {"Tax Payable - Sales", "6.90", "0"}, {"Cash in Hand", "0", "50"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].head, HeadId(expected[i].head)) << i;
        EXPECT_EQ(rows[i].debit, Money(expected[i].debit)) << i;
        EXPECT_EQ(rows[i].credit, Money(expected[i].credit)) << i;
        EXPECT_EQ(rows[i].narration, QStringLiteral("POS Refund R-1"));
        EXPECT_EQ(rows[i].entryDate, saleDate);
    }
    // The chart had no inventory head: the standard inventory heads were made.
    EXPECT_GT(HeadCount(), heads);
    // 3 x 12.50 = 37.50 plus the stored 4.25 makes 41.75; the last two lines add nothing. Cost
    // goes back into inventory, so Inventory is debited and Cost of Goods Sold credited.
    ExpectPair(kPOSRefundCostRef, refund, HeadId("Inventory"), HeadId("Cost of Goods Sold"), Money("41.75"),
               "COGS reversal for R-1", saleDate);
    // The cost worked out from the purchase price is written back to the line, so it no longer
    // depends on the product's current price.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine WHERE TransactionID = ? AND CostAmount = 37.5", {refund}), 1);

    EXPECT_FALSE(PostPOSRefundToGL(refund));
    // Three rows for the sale's reversal and two for the cost, unchanged by the second call.
    EXPECT_EQ(Ledger("POS_REFUND", refund) + Ledger("POS_REFUND_COGS", refund), 5);
}

TEST_F(CreditNotePostingTest, RefundWithoutCostKeepsItsSalesReversalAndAMissingCostHeadIsMade)
{
    // An inventory head of its own; the cost-of-goods head is made when a cost needs it.
    AddHead("Stock-in-Hand", GroupId("Assets"));
    // Without the sale's heads there is nothing to reverse.
    const int headless = AddTransaction("R-N", Money("10"), true);
    EXPECT_FALSE(PostPOSRefundToGL(headless));
    EXPECT_EQ(Ledger("POS_REFUND", headless), 0);
    EXPECT_EQ(FailureRows("POSREF_GL_FAIL", headless), 0);
    AddPOSSaleHeads();
    const int noCost = AddTransaction("R-0", Money("10"), true);
    // A product price of zero gives a cost of zero, and then no cost pair is written, whatever the
    // quantity.
    AddLine(noCost, AddProduct(Money("0")), 4);
    const int noHead = AddTransaction("R-H", Money("10"), true);
    AddLine(noHead, AddProduct(Money("2")), 1);
    // Both refunds get their two sales reversal rows. The 2.00 cost of the second adds a cost
    // pair, and its cost head is made along the way instead of failing the posting.
    for (int id : {noCost, noHead}) {
        ASSERT_TRUE(PostPOSRefundToGL(id));
        EXPECT_EQ(Ledger("POS_REFUND", id), 2);
        EXPECT_EQ(Ledger("POS_REFUND_COGS", id), id == noCost ? 0 : 2);
        EXPECT_EQ(FailureRows("POSREF_GL_FAIL", id), 0);
    }
    // HeadId gives 0 for a name that is not in the chart, so a positive id proves that the head
    // was made.
    EXPECT_GT(HeadId("Cost of Goods Sold"), 0);

    // An ordinary sale, a voided refund and a refund of zero are each turned away for a different
    // reason, with the heads now in place.
    const int sale = AddTransaction("S-1", Money("10"), false);
    const int voided = AddTransaction("R-V", Money("10"), true, "VOID");
    const int zero = AddTransaction("R-Z", Money("0"), true);
    for (int id : {sale, voided, zero}) {
        EXPECT_FALSE(PostPOSRefundToGL(id));
        EXPECT_EQ(Ledger("POS_REFUND", id), 0);
    }
}

TEST_F(CreditNotePostingTest, BackfillsPostOnlyWhatIsMissingAndASecondRunPostsNothing)
{
    AddPOSSaleHeads();
    // Posted before the backfill, so the run has to step over it: the expected 2 are CN-A and
    // CN-B.
    const int posted = AddCreditNote("CN-P", customer, Money("5"));
    ASSERT_TRUE(PostCreditNoteToGL(posted));
    const int a = AddCreditNote("CN-A", customer, Money("7"));
    // A note already applied is still posted, as is the refund with status OPEN below; the
    // cancelled documents are left out.
    const int b = AddCreditNote("CN-B", customer, Money("8"), "APPLIED");
    AddCreditNote("CN-X", customer, Money("9"), "CANCELLED");
    AddCreditNote("CN-0", customer, Money("0"));
    AddCreditNote("CN-T", customer, Money("6"), "ISSUED", false, "2026-03-14", AddTenant("OTHER"));
    const int refund = AddTransaction("R-1", Money("12"), true, "OPEN");
    AddTransaction("S-1", Money("12"), false);
    AddTransaction("R-V", Money("12"), true, "CANCELLED");

    EXPECT_EQ(BackfillCreditNoteGL(), 2);
    EXPECT_EQ(Ledger("CREDIT_NOTE", a), 2);
    EXPECT_EQ(Ledger("CREDIT_NOTE", b), 2);
    EXPECT_EQ(Ledger("CREDIT_NOTE", posted), 2);
    EXPECT_EQ(BackfillPOSRefundGL(), 1);
    EXPECT_EQ(Ledger("POS_REFUND", refund), 2);

    EXPECT_EQ(BackfillCreditNoteGL(), 0);
    EXPECT_EQ(BackfillPOSRefundGL(), 0);
    // Three credit notes and one refund with two rows apiece make 8. The refund has no lines and
    // so adds no cost rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}), 8);
}

TEST_F(CreditNotePostingTest, WithoutTheRefundFlagNoTransactionIsARefund)
{
    const int refund = AddTransaction("R-1", Money("12"), true);
    // An older layout: the refund flag, the refund numbers' index on it and the refunds' points
    // triggers reading it are not there yet.
    Exec("DROP INDEX UX_POSTransaction_RefundNo");
    // PostgreSQL needs the table in DROP TRIGGER, while the other backend takes the name alone;
    // section cuts the text at its first space to get that name.
    for (const QString& trigger : {QStringLiteral("TR_POSRefund_Points_Line ON tbl_POSTransactionLine"),
                                  QStringLiteral("TR_POSRefund_Points_Own ON tbl_LoyaltyTransaction")})
        Exec(QStringLiteral("DROP TRIGGER %1")
                 .arg(gConn.GetBackend() == db::Backend::PostgreSQL ? trigger : trigger.section(' ', 0, 0))
                 .toUtf8()
                 .constData());
    // The column goes last, because the index and triggers that use it could make the database
    // refuse to drop it.
    Exec("ALTER TABLE tbl_POSTransaction DROP COLUMN IsRefund");
    // Without the flag a refund cannot be told from a sale, so both the single posting and the
    // backfill leave it alone.
    EXPECT_FALSE(PostPOSRefundToGL(refund));
    EXPECT_EQ(BackfillPOSRefundGL(), 0);
    EXPECT_EQ(Ledger("POS_REFUND", refund), 0);
}

// A failure at any statement of a posting leaves no ledger row, no head made on the way
// and no party mark, and writes one audit row; the posting then goes through.
TEST_F(CreditNotePostingTest, AFaultAtAnyStatementOfAPostingLeavesNothing)
{
    AddPOSSaleHeads();
    const int cn = AddCreditNote("CN-F", customer, Money("40"));
    const int refund = AddTransaction("R-F", Money("50"), true);
    // Tax and a costed line take the refund through its longest path, so faults also strike while
    // tax rows, cost rows and new inventory heads are written.
    Exec("UPDATE tbl_POSTransaction SET TaxAmount = 5 WHERE TransactionID = ?", {refund});
    AddLine(refund, AddProduct(Money("12.50")), 3);
    // The posting functions are held as pointers, which lets one loop serve both and lets the
    // checks compare p.post to tell which is running.
    const struct {
        const char* action;
        int id;
        bool (*post)(int);
        int rows;
    } postings[] = {{"CN_GL_FAIL", cn, PostCreditNoteToGL, 2}, {"POSREF_GL_FAIL", refund, PostPOSRefundToGL, 5}};
    // Taken before the first fault, so a head made by a failed attempt and not rolled back would
    // show in the count.
    const int heads = HeadCount();
    for (const auto& p : postings) {
        int statement = 1;
        // The loop moves the fault one statement further on each pass and has no fixed end, since
        // the number of statements in a posting is not known here.
        for (;; ++statement) {
            const int errors = gConn.ErrorCount();
            gConn.FailNthStatement(statement);
            const bool posted = p.post(p.id);
            // Disarmed straight after the call, so that the test's own queries cannot be hit by
            // the fault.
            gConn.FailNthStatement(0);
            // An unchanged error count means the posting finished before reaching the armed
            // statement, so it has been tried at each of its statements and must now have
            // succeeded.
            if (gConn.ErrorCount() == errors) {
                EXPECT_TRUE(posted) << p.action;
                break;
            }
            EXPECT_FALSE(posted) << p.action << " statement " << statement;
            // The credit note goes first and ends up posted, so its two rows are already there
            // while the refund is being failed; during its own faults the ledger is empty.
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {tenant}),
                      p.post == PostPOSRefundToGL ? 2 : 0)
                << p.action << " statement " << statement;
            EXPECT_EQ(HeadCount(), heads) << p.action << " statement " << statement;
            // Each failed attempt adds one audit row and the numbering starts at 1, so after the
            // fault at statement n there are n. The row has to survive the rollback of the
            // posting.
            EXPECT_EQ(FailureRows(p.action, p.id), statement) << p.action << " statement " << statement;
        }
        // Guards against a loop that ends at once, which would pass without having tested a
        // rollback.
        EXPECT_GT(statement, 5) << p.action;
        // The last pass succeeded and wrote no failure, hence one less than the counter. NewRefID
        // holds the user here, and the description starts with the posting function's name.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = ? AND NewRefID = ? AND Description LIKE ?",
                        {QString::fromLatin1(p.action), user,
                         QString::fromLatin1(p.post == PostCreditNoteToGL ? "PostCreditNoteToGL: %"
                                                                         : "PostPOSRefundToGL: %")}),
                  statement - 1);
    }
    EXPECT_EQ(Ledger("CREDIT_NOTE", cn), 2);
    EXPECT_EQ(Ledger("POS_REFUND", refund) + Ledger("POS_REFUND_COGS", refund), 5);
    // The line's cost of 3 x 12.50 is stored once the refund finally posts.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine WHERE TransactionID = ? AND CostAmount = 37.5", {refund}), 1);
}

TEST_F(CreditNotePostingTest, InventoryHeadsAreFoundByRoleAndMadeOnceWhenMissing)
{
    using namespace mdlInventoryAccounts;
    const int heads = HeadCount();
    // The chart already holds these heads, so the lookups must return them without adding to it.
    EXPECT_EQ(GetSalesAccountID(), HeadId("Sales Revenue"));
    EXPECT_EQ(GetCashAccountID(), HeadId("Cash in Hand"));
    EXPECT_EQ(GetCustomerAccountID(customer), customerHead);
    EXPECT_EQ(HeadCount(), heads) << "found heads make nothing";

    const int stock = AddHead("Stock-in-Hand", GroupId("Assets"));
    EXPECT_EQ(GetInventoryAccountID(), stock) << "a head named Stock... stands in for Inventory";
    // An inactive head no longer stands in for the role, so the next lookup has to make the
    // standard heads.
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {stock});

    const int inventory = GetInventoryAccountID();
    EXPECT_EQ(inventory, HeadId("Inventory"));
    // One for Stock-in-Hand, added by the test itself, and 15 - 4 = 11 made by the lookup, so the
    // chart grows by 12 in all.
    EXPECT_EQ(HeadCount(), heads + 1 + 11)
        << "the fifteen standard heads less the four the chart had, and no Sales of Goods beside its Sales Revenue";
    EXPECT_EQ(HeadId("Sales of Goods"), 0);
    EXPECT_EQ(GetSalesAccountID(), HeadId("Sales Revenue")) << "a role keeps the head it had";
    EXPECT_EQ(GetInventoryAccountID(), inventory);
    EXPECT_EQ(HeadCount(), heads + 12) << "made once";
    // The join checks where the new head was placed: in the Current Assets group, which must be of
    // type ASSET.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup g JOIN tbl_AccountHead h ON h.AccountGroupID = "
                    "g.AccountGroupID WHERE h.AccountHeadID = ? AND g.GroupName = 'Current Assets' AND g.GroupType = 'ASSET'",
                    {inventory}),
              1);

    // With no tenant selected the call must do nothing, or heads belonging to nobody would be
    // stored under tenant 0.
    gTenantID = 0;
    mdlInventoryAccounts::EnsureInventoryAccounts();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 0"), 0) << "no tenant: nothing made";
}
