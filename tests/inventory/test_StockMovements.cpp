/*
 * Checks how stock moves: receipts, issues, transfers and adjustments, with the stock row, the
 * ledger row and the journal each of them leaves. Most tests seed stock rows, call mdlInventory
 * and read the rows back, while tests of whole documents and of two tills call mdlStockMovement
 * with a connection and owner of their own. Refusals are proved by comparing a snapshot taken
 * before the call with one taken after it. The last group follows the value of a write-off to its
 * account head. The fixtures build on each other, so the product made in the first SetUp is shared
 * by all of them.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlStockAdjustEntry.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlWriteOffRows.h"
#include "reports/mdlHeadTotals.h"
#include "schema/mdlSeedInventoryAccounts.h"
#include <thread>

namespace {

class StockMovementTest : public InventoryTest {
protected:
    // The group is made first and its type set afterwards, since AddGroup takes only the name
    // here.
    int TypedGroup(const char* name, const char* groupType)
    {
        const int group = AddGroup(QString::fromLatin1(name));
        Exec("UPDATE tbl_AccountGroup SET GroupType = ? WHERE AccountGroupID = ?", {groupType, group});
        return group;
    }
    // The product's own cost is 3. Tests seed rows at other costs, so a value worked out from the
    // wrong source shows.
    void SetUp() override
    {
        InventoryTest::SetUp();
        Grant({"STOCK_TRANSFER", "STOCKTAKE_APPROVE"});
        product = AddProduct(QStringLiteral("P1"), "3");
    }
    // Receives under one fixed document, so a test can vary quantity, cost and batch and still
    // know the code and number that the ledger row must carry.
    bool In(const char* qty, const char* cost, const QString& batch = {})
    {
        return mdlInventory::StockIn(product, Q(qty), Q(cost), QStringLiteral("GRN"), 7, QStringLiteral("GRN-7"), 0,
                                     batch, {}, QStringLiteral("GRN GRN-7"));
    }
    // Issues under one fixed invoice. With allowNegative false a shortage is refused, and with
    // true the missing part is taken below zero.
    bool Out(const char* qty, bool allowNegative = false, const QString& batch = {})
    {
        return mdlInventory::StockOut(product, Q(qty), QStringLiteral("SALESINVOICE"), 9, QStringLiteral("SI-9"), 0,
                                      batch, QStringLiteral("Sales Invoice SI-9"), allowNegative);
    }
    int product = 0;
};

TEST_F(StockMovementTest, ReceiptsKeepAFixedPointMovingAverage)
{
    // Numbers are texts, turned into exact decimals by Q, so that no binary fraction gets into an
    // expected value.
    struct Case {
        const char* onHand; // none: no row yet
        const char* oldCost;
        const char* qty;
        const char* cost;
        const char* newOnHand, *newCost, *newValue, *ledgerAmount;
    };
    // The ledger row carries the receipt's own cost and its value in cents; the row's value
    // adds it up, its average is that value over on hand.
    const Case cases[] = {
        {nullptr, nullptr, "10", "5", "10", "5", "50", "50"},
        {"10", "5", "5", "8", "15", "6", "90", "40"},
        // At or below zero the receipt's cost stands; the value still adds up.
        {"-10", "5", "5", "8", "-5", "8", "-10", "40"},
        // 3 x 0.3333 = 0.9999 enters as 1.00; 1.50 / 4.
        {"1", "0.5", "3", "0.3333", "4", "0.375", "1.5", "1"},
        // 0.25 x 1.5 = 0.375 enters as 0.38 (half away from zero); 10.38 / 2.75 = 3.77454..
        {"2.5", "4", "0.25", "1.5", "2.75", "3.7745", "10.38", "0.38"},
    };
    for (const Case& c : cases) {
        // Only stock rows are cleared between cases. Ledger rows pile up, which is why the check
        // reads the last one.
        Exec("DELETE FROM tbl_Stock");
        if (c.onHand)
            AddStock(product, c.onHand, c.oldCost);
        ASSERT_TRUE(In(c.qty, c.cost)) << c.qty;
        const QList<StockRow> rows = Stock(product);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].onHand, Q(c.newOnHand)) << c.qty;
        EXPECT_EQ(rows[0].available, Q(c.newOnHand));
        EXPECT_EQ(rows[0].cost, Q(c.newCost)) << c.qty;
        EXPECT_EQ(rows[0].value, Q(c.newValue)) << c.qty;
        const LedgerRow last = Ledger(product).last();
        EXPECT_EQ(last.direction, QStringLiteral("IN"));
        EXPECT_EQ(last.quantity, Q(c.qty));
        EXPECT_EQ(last.cost, Q(c.cost));
        EXPECT_EQ(last.amount, Q(c.ledgerAmount)) << c.qty;
        EXPECT_EQ(last.code, QStringLiteral("GRN"));
        EXPECT_EQ(last.docNo, QStringLiteral("GRN-7"));
    }
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(StockMovementTest, ReservedStockIsKeptOutOfAvailable)
{
    // 10 on hand with 4 reserved. After the receipt 12 are on hand but only 12 - 4 = 8 may be
    // issued, so 9 is refused although the shelf holds more.
    AddStock(product, "10", "5", "4");
    ASSERT_TRUE(In("2", "5"));
    EXPECT_EQ(Stock(product)[0].available, Q("8"));
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0), Q("8"));
    EXPECT_FALSE(Out("9"));
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Insufficient stock. Available: 8, Requested: 9")});
    ASSERT_TRUE(Out("8"));
    const StockRow row = Stock(product)[0];
    // The reserved 4 are what remains on hand. The row's value falls from 60 to 20 by the 40 that
    // the ledger row shows as a negative amount.
    EXPECT_EQ(row.onHand, Q("4"));
    EXPECT_EQ(row.available, Q("0"));
    EXPECT_EQ(row.value, Q("20"));
    EXPECT_EQ(Ledger(product).last().amount, Q("-40"));
}

TEST_F(StockMovementTest, RefusedAndEmptyMovementsChangeNothing)
{
    AddStock(product, "5", "2");
    // The state every refused call must leave behind, compared as one text after each case.
    const QString before = Snapshot();
    struct Case {
        std::function<bool()> call;
        QString message;
    };
    // An empty message means the call returns false without telling the user anything, as for
    // quantities of zero or below. The batch B9 has no row at all and therefore gets a message of
    // its own, different from a shortage.
    const Case cases[] = {
        {[&] { return Out("6"); }, QStringLiteral("Insufficient stock. Available: 5, Requested: 6")},
        {[&] { return Out("1", false, QStringLiteral("B9")); }, QStringLiteral("No stock available for this product")},
        {[&] { return Out("0"); }, {}},
        {[&] { return Out("-1", true); }, {}},
        {[&] { return In("0", "1"); }, {}},
        {[&] { return In("-2", "1"); }, {}},
        {[&] { return mdlInventory::TransferStock(product, Q("6"), branch, AddBranch(QStringLiteral("B2")), {}); },
         QStringLiteral("Insufficient stock. Available: 5, Requested: 6")},
        {[&] { return mdlInventory::AdjustStock(product, Q("0"), QStringLiteral("x"), 0); }, {}},
    };
    for (const Case& c : cases) {
        msgs.texts.clear();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(msgs.texts, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The transfer case makes its branch inside the call, so that row has to go before the
        // snapshots can match.
        Exec("DELETE FROM tbl_Branch WHERE BranchName = 'B2'");
        EXPECT_EQ(Snapshot(), before);
    }
}

// 10^12 units at 99,999.99 are worth more than a money column holds: refused, never a
// stock value of 0 or one wrapped around, on a new row and on one already there.
TEST_F(StockMovementTest, AReceiptWorthMoreThanMoneyHoldsIsRefused)
{
    const QString tooLarge = QStringLiteral("The quantity or stock value is too large.");
    // Taken while the product has no stock row, so the first refusal also proves that no empty row
    // is left behind.
    const QString empty = Snapshot();
    msgs.texts.clear();
    EXPECT_FALSE(In("1000000000000", "99999.99"));
    EXPECT_EQ(msgs.texts, QStringList{tooLarge});
    EXPECT_EQ(Snapshot(), empty);

    ASSERT_TRUE(In("10", "5"));
    const QString received = Snapshot();
    // The last two pairs are below 10^14 by themselves and pass it only with the 10 units worth 50
    // already there, for example 99,999,999,999,999 + 50. The check must therefore look at the
    // resulting row and not at the receipt alone.
    for (const auto& [qty, cost] : {std::pair{"1000000000000", "99999.99"}, std::pair{"99999999999990", "1"},
                                    std::pair{"1", "99999999999999"}}) {
        msgs.texts.clear();
        EXPECT_FALSE(In(qty, cost)) << qty << " @ " << cost;
        EXPECT_EQ(msgs.texts, QStringList{tooLarge});
        EXPECT_EQ(Snapshot(), received);
    }
    auto rs = OpenRS("SELECT QuantityOnHand, CostPrice, StockValue FROM tbl_Stock WHERE ProductID = ?", {product});
    EXPECT_EQ(rs->Money("QuantityOnHand"), Q("10"));
    EXPECT_EQ(rs->Money("StockValue"), Q("50"));
    // The largest that fits still goes in: its value is whole cents, which both databases keep exactly.
    msgs.texts.clear();
    // 900,000,000 x 99,999.99 = 89,999,991,000,000, which together with the 50 already there is
    // still accepted.
    EXPECT_TRUE(In("900000000", "99999.99")) << msgs.texts.join(" | ").toStdString();
}

TEST_F(StockMovementTest, IssueWithoutBatchDrawsFromTheBranchRowsInTurn)
{
    AddStock(product, "3", "2", "0", QStringLiteral("A"));
    AddStock(product, "4", "5", "0", QStringLiteral("B"));
    // Stock of another branch: neither available here nor drawn from, so the total stays 3 + 4 =
    // 7.
    AddStock(product, "9", "1", "0", {}, AddBranch(QStringLiteral("OTHER")));
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0), Q("7"));
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0, QStringLiteral("B")), Q("4"));
    // Row A gives its whole 3 and row B the remaining 2. One ledger row covers both draws, with
    // their average as its cost.
    ASSERT_TRUE(Out("5"));
    const QList<StockRow> rows = Stock(product);
    EXPECT_EQ(rows[0].onHand, Q("0"));
    EXPECT_EQ(rows[1].onHand, Q("2"));
    // 3 x 2 + 2 x 5 = 16 for 5 units.
    EXPECT_EQ(Ledger(product).last().amount, Q("-16"));
    EXPECT_EQ(Ledger(product).last().cost, Q("3.2"));
    // A receipt with a batch code that has no row makes its own row.
    ASSERT_TRUE(In("1", "1", QStringLiteral("C")));
    EXPECT_EQ(Stock(product).size(), 3);
    // Beyond stock, when allowed, what no batch holds goes negative on a plain row of its own.
    ASSERT_TRUE(Out("4", true));
    ASSERT_EQ(Stock(product).size(), 4);
    EXPECT_EQ(Stock(product)[0].onHand, Q("0"));
    EXPECT_EQ(Stock(product)[1].onHand, Q("0"));
    EXPECT_EQ(Stock(product)[2].onHand, Q("0"));
    EXPECT_EQ(Stock(product)[3].onHand, Q("-1"));
    // The next over-issue goes on that same plain row.
    ASSERT_TRUE(Out("2", true));
    ASSERT_EQ(Stock(product).size(), 4);
    EXPECT_EQ(Stock(product)[3].onHand, Q("-3"));
}

// An expired batch is never available nor issued without its name: not when the shelf has
// better, and not when a permitted negative finds only expired rows, which stay as they were.
TEST_F(StockMovementTest, AnExpiredRowIsNeitherAvailableNorIssuedWithoutItsBatch)
{
    // The batch expired yesterday. Asked for by its code it still counts as 6, but without a code
    // it counts as nothing.
    const int expired = AddStock(product, "6", "2", "0", QStringLiteral("OLD"));
    Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?", {db::DateText(QDate::currentDate().addDays(-1)), expired});
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0), Q("0"));
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0, QStringLiteral("OLD")), Q("6"));
    EXPECT_FALSE(Out("1"));
    // With negatives allowed the 2 go on a new row without a batch, and the expired 6 are not used
    // to cover them.
    ASSERT_TRUE(Out("2", true));
    const QList<StockRow> rows = Stock(product);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].onHand, Q("6"));
    EXPECT_EQ(rows[1].onHand, Q("-2"));
    // -2 units at 2 each, the cost of the row in stock rather than the product's own 3.
    EXPECT_EQ(rows[1].value, Q("-4"));
    AddStock(product, "3", "1"); // 1 available beside the 2 owed
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0), Q("1"));
    // The one unit comes from the fresh 3 less the 2 owed. The expired row still has its 6
    // afterwards.
    ASSERT_TRUE(Out("1"));
    EXPECT_EQ(Stock(product)[0].onHand, Q("6"));
}

TEST_F(StockMovementTest, AllowedIssueWithoutARowGoesBelowZeroOnARowOfItsOwn)
{
    ASSERT_TRUE(Out("2.5", true));
    const QList<StockRow> rows = Stock(product);
    // The new row's -2.5 equals the ledger's -2.5. Without a row the two would no longer add up.
    ASSERT_EQ(rows.size(), 1) << "the stock rows sum to the ledger";
    EXPECT_EQ(rows[0].onHand, Q("-2.5"));
    const LedgerRow row = Ledger(product).last();
    EXPECT_EQ(row.direction, QStringLiteral("OUT"));
    EXPECT_EQ(row.quantity, Q("-2.5"));
    // With no stock row to take a cost from, the issue goes out at 0, although the product itself
    // has a cost of 3.
    EXPECT_EQ(row.cost, Q("0"));
    EXPECT_EQ(row.amount, Q("0"));
}

TEST_F(StockMovementTest, AnIssueBeyondTheUnexpiredBatchesIsRefusedOrTakenOnAPlainRowNeverOnABatch)
{
    // One batch good for ten more days and one expired three days ago. Of the 585 on the shelf
    // only 485 can be issued without naming a batch.
    const int near = AddStock(product, "485", "2", "0", QStringLiteral("P-NEAR"));
    const int old = AddStock(product, "100", "2", "0", QStringLiteral("P-OLD"));
    Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?", {db::DateText(QDate::currentDate().addDays(10)), near});
    Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?", {db::DateText(QDate::currentDate().addDays(-3)), old});
    EXPECT_EQ(mdlInventory::GetAvailableQuantity(product, 0), Q("485"));
    EXPECT_FALSE(Out("500"));
    EXPECT_EQ(Stock(product)[0].onHand, Q("485")) << "a refusal moves nothing";

    // The result tells where the goods came from: one draw for each row used, and overdrawn for
    // the part that no batch covered, 500 - 485 = 15.
    mdlStockMovement::Result issued;
    ASSERT_TRUE(mdlInventory::StockOut(product, Q("500"), QStringLiteral("SALESINVOICE"), 9, QStringLiteral("SI-9"), 0, {},
                                       QStringLiteral("Sales Invoice SI-9"), true, &issued));
    EXPECT_EQ(issued.overdrawn, Q("15"));
    ASSERT_EQ(issued.draws.size(), 2);
    EXPECT_EQ(issued.draws[0].batchCode, QStringLiteral("P-NEAR"));
    EXPECT_EQ(issued.draws[0].quantity, Q("485"));
    // An empty batch code marks the part taken below zero.
    EXPECT_EQ(issued.draws[1].batchCode, QString());
    EXPECT_EQ(issued.draws[1].quantity, Q("15"));
    const QList<StockRow> rows = Stock(product);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].onHand, Q("0")) << "the batch holds what it holds, never less";
    EXPECT_EQ(rows[1].onHand, Q("100")) << "the expired batch stays for its write-off";
    EXPECT_EQ(rows[2].onHand, Q("-15"));
    // The 15 owed units are valued at 2 each, like the batches beside them.
    EXPECT_EQ(rows[2].value, Q("-30"));
}

TEST_F(StockMovementTest, TransferMovesStockAtTheSourceCostUnderOneNumber)
{
    const int other = AddBranch(QStringLiteral("B2"));
    // The two branches hold the product at different costs. The goods travel at the source's 5, so
    // the destination ends at (10 x 8 + 10 x 5) / 20 = 6.5.
    AddStock(product, "10", "5");
    AddStock(product, "10", "8", "0", {}, other);
    ASSERT_TRUE(mdlInventory::TransferStock(product, Q("10"), branch, other, QStringLiteral("restock")));
    EXPECT_EQ(Stock(product)[0].onHand, Q("0"));
    const StockRow destination = Stock(product, other)[0];
    EXPECT_EQ(destination.onHand, Q("20"));
    EXPECT_EQ(destination.cost, Q("6.5"));
    const QList<LedgerRow> rows = Ledger(product);
    // One ledger row for each side, the source first. Both carry the same document number, which
    // ties the two halves together.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].branch, branch);
    EXPECT_EQ(rows[0].quantity, Q("-10"));
    EXPECT_EQ(rows[0].cost, Q("5"));
    // Each narration names the opposite branch, so either row can be understood alone.
    EXPECT_EQ(rows[0].narration, QStringLiteral("Transfer to Branch %1: restock").arg(other));
    EXPECT_EQ(rows[1].branch, other);
    EXPECT_EQ(rows[1].narration, QStringLiteral("Transfer from Branch %1: restock").arg(branch));
    EXPECT_EQ(rows[0].docNo, rows[1].docNo);
    EXPECT_TRUE(rows[0].docNo.startsWith(QStringLiteral("STO"))) << rows[0].docNo.toStdString();
    EXPECT_EQ(rows[0].code, QStringLiteral("TRANSFER"));
}

TEST_F(StockMovementTest, AdjustmentsEnterAtAverageCostAndJournalTheirValue)
{
    // The journal needs two heads: the stock head in its assets group and the adjustments head in
    // a group of type EXPENSE.
    const int group = AddGroup(QStringLiteral("Inventory Assets"));
    const int stockHead = AddHead(QStringLiteral("Stock-in-Hand"), group);
    const int adjustHead = AddHead(QStringLiteral("Stock Adjustments"), TypedGroup("Cost of Sales", "EXPENSE"));
    AddStock(product, "10", "6");
    // Found goods come in at the row's average of 6, so that average does not change and 5 x 6 =
    // 30 is journalled.
    ASSERT_TRUE(mdlInventory::AdjustStock(product, Q("5"), QStringLiteral("Found in count"), 0));
    EXPECT_EQ(Stock(product)[0].onHand, Q("15"));
    EXPECT_EQ(Stock(product)[0].cost, Q("6"));
    // An adjustment may take stock below zero with no extra permission argument: 15 - 20 = -5. Its
    // whole 20 x 6 = 120 is journalled.
    ASSERT_TRUE(mdlInventory::AdjustStock(product, Q("-20"), QStringLiteral("Damaged"), 0));
    EXPECT_EQ(Stock(product)[0].onHand, Q("-5"));
    // Adjustments are stored under reference 0, so this reads the lines of all of them. The two
    // made so far give two lines each, debit first.
    const QList<LedgerLine> lines = Lines(QStringLiteral("STOCKADJ"), 0);
    ASSERT_EQ(lines.size(), 4);
    const QString number = Ledger(product)[0].docNo;
    EXPECT_EQ(lines[0].narration, number + QStringLiteral(" - Found in count"));
    EXPECT_EQ(lines[0].head, stockHead);
    EXPECT_EQ(lines[0].debit, Q("30"));
    EXPECT_EQ(lines[1].head, adjustHead);
    EXPECT_EQ(lines[1].credit, Q("30"));
    EXPECT_EQ(lines[2].head, adjustHead);
    EXPECT_EQ(lines[2].debit, Q("120"));
    EXPECT_EQ(lines[3].head, stockHead);
    EXPECT_EQ(lines[3].credit, Q("120"));
    // No row: the product's cost; without a reason stock moves and nothing is journalled.
    const int fresh = AddProduct(QStringLiteral("P2"), "2.5");
    ASSERT_TRUE(mdlInventory::AdjustStock(fresh, Q("4"), {}, 0));
    EXPECT_EQ(Stock(fresh)[0].cost, Q("2.5"));
    // Still four lines: the adjustment without a reason added none.
    EXPECT_EQ(Lines(QStringLiteral("STOCKADJ"), 0).size(), 4);
    // A missing adjustments head is made as the standard one, and the value journalled on it.
    Exec("DELETE FROM tbl_AccountHead WHERE AccountHeadID = ?", {adjustHead});
    // The same product again, this time with a reason, so 1 x 2.5 is journalled even though the
    // head had been deleted.
    ASSERT_TRUE(mdlInventory::AdjustStock(fresh, Q("1"), QStringLiteral("Found in count"), 0));
    const QList<LedgerLine> after = Lines(QStringLiteral("STOCKADJ"), 0);
    ASSERT_EQ(after.size(), 6);
    EXPECT_EQ(after[4].head, stockHead);
    EXPECT_EQ(after[4].debit, Q("2.5"));
    // Asked for afterwards by its own lookup, because the id of the newly made head is not known
    // in advance.
    EXPECT_EQ(after[5].head, mdlInventoryAccounts::GetStockAdjustmentAccountID());
    EXPECT_EQ(Stock(fresh)[0].onHand, Q("5"));
}

TEST_F(StockMovementTest, AFailureAtAnyStatementLeavesNothing)
{
    const int group = AddGroup(QStringLiteral("Inventory Assets"));
    AddHead(QStringLiteral("Stock-in-Hand"), group);
    AddHead(QStringLiteral("Stock Adjustments"), TypedGroup("Cost of Sales", "EXPENSE"));
    const int other = AddBranch(QStringLiteral("B2"));
    AddStock(product, "10", "5");
    // One call of each kind, with receipts both to the existing row and to a new batch, since
    // these write different statements. Transfers and adjustments add their second side and the
    // journal.
    const std::function<bool()> calls[] = {
        [&] { return In("2", "4"); },
        [&] { return In("2", "4", QStringLiteral("NEW")); },
        [&] { return Out("3"); },
        [&] { return mdlInventory::TransferStock(product, Q("4"), branch, other, {}); },
        [&] { return mdlInventory::AdjustStock(product, Q("3"), QStringLiteral("Found"), 0); },
        [&] { return mdlInventory::AdjustStock(product, Q("-3"), QStringLiteral("Lost"), 0); },
    };
    for (const auto& call : calls) {
        const QString before = Snapshot();
        // More than two failures must have been tried, so a call that hardly touches the database
        // cannot pass by accident.
        EXPECT_GT(FailEachStatementInTurn(call), 2);
        // The movement goes through in the end. Without this check a call that does nothing at all
        // would look like a perfect rollback.
        EXPECT_NE(Snapshot(), before);
    }
}

// The movements of one document together.
class StockSetTest : public StockMovementTest {
protected:
    void SetUp() override
    {
        StockMovementTest::SetUp();
        second = AddProduct(QStringLiteral("P2"), "1");
    }
    // Batch B expires before batch A, so an issue without a batch code draws B first.
    void Fill()
    {
        // Ledger and stock are both emptied, so a test can run the same movements twice from the
        // same start and compare the ends.
        Exec("DELETE FROM tbl_StockLedger");
        Exec("DELETE FROM tbl_Stock");
        AddStock(product, "3", "2", "0", QStringLiteral("A"));
        AddStock(product, "4", "5", "0", QStringLiteral("B"));
        AddStock(second, "5", "1.3333");
        Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE BatchCode = 'A'", {db::DateText(QDate::currentDate().addDays(60))});
        Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE BatchCode = 'B'", {db::DateText(QDate::currentDate().addDays(30))});
    }
    // Builds one line of a document. Issues leave the cost at 0, as their value comes from the
    // stock rows, while receipts pass their own.
    mdlStockMovement::Movement Move(int productId, const char* qty, const char* cost = "0", const QString& batch = {})
    {
        mdlStockMovement::Movement m;
        m.productId = productId;
        m.branchId = branch;
        m.quantity = Q(qty);
        m.unitCost = Q(cost);
        m.code = QStringLiteral("SALESINVOICE");
        m.docId = 9;
        m.docNo = QStringLiteral("SI-9");
        m.batchCode = batch;
        m.narration = QStringLiteral("Sales Invoice SI-9");
        return m;
    }
    // The stock rows and ledger rows of both products, as text to compare.
    QString Moved() const
    {
        QStringList text;
        for (int p : {product, second}) {
            for (const StockRow& r : Stock(p))
                text << QStringLiteral("%1 %2 %3 %4 %5").arg(r.onHand.ToString(4), r.reserved.ToString(4),
                                                             r.available.ToString(4), r.cost.ToString(4),
                                                             r.value.ToString(4));
            for (const LedgerRow& r : Ledger(p))
                text << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(r.direction, r.code, r.docNo, r.narration,
                                                                   r.quantity.ToString(4), r.cost.ToString(4),
                                                                   r.amount.ToString(4));
        }
        return text.join(QLatin1Char('\n'));
    }
    const mdlStockMovement::StockOwner owner() const { return {tenant, user}; }
    int second = 0;
};

// Two lines of one product meet its rows as the earlier line left them: the set ends where
// the same movements one at a time end, to the cent.
TEST_F(StockSetTest, ASetEndsWhereItsMovementsOneAtATimeEnd)
{
    using mdlStockMovement::Movement;
    // The flag picks which pair of functions is compared: ReceiveAll with Receive, or IssueAll
    // with Issue.
    struct Case {
        const char* name;
        bool receive;
        QList<Movement> movements;
    };
    // The last issue names its batch as a small a and must still find the row A. Among the
    // receipts, the second line for batch N has to meet the row that the first has just made,
    // giving 2 x 3 + 1 x 6 = 12 for 3 units.
    const Case cases[] = {
        {"issues", false,
         {Move(product, "2"), Move(product, "3"), Move(second, "5"), Move(product, "1", "0", QStringLiteral("a"))}},
        {"receipts", true,
         {Move(product, "2", "3", QStringLiteral("N")), Move(product, "1", "6", QStringLiteral("N")),
          Move(second, "2", "1.5"), Move(product, "1", "4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill();
        const mdlStockMovement::SetResult set = c.receive ? mdlStockMovement::ReceiveAll(gConn, owner(), c.movements)
                                                          : mdlStockMovement::IssueAll(gConn, owner(), c.movements);
        ASSERT_EQ(set.outcome, mdlStockMovement::Outcome::Done) << set.message.toStdString();
        ASSERT_EQ(set.results.size(), c.movements.size());
        // Kept as text before the second Fill wipes the rows it describes.
        const QString together = Moved();
        Fill();
        for (int i = 0; i < c.movements.size(); ++i) {
            const mdlStockMovement::Result one = c.receive ? mdlStockMovement::Receive(gConn, owner(), c.movements[i])
                                                           : mdlStockMovement::Issue(gConn, owner(), c.movements[i]);
            ASSERT_EQ(one.outcome, mdlStockMovement::Outcome::Done) << one.message.toStdString();
            // Equal end states are not enough: each line must also report the value and unit cost
            // it would have had alone.
            EXPECT_EQ(set.results[i].value, one.value) << i;
            EXPECT_EQ(set.results[i].unitCost, one.unitCost) << i;
        }
        EXPECT_EQ(together, Moved());
    }
    // The second issue empties B (its whole 10.00) and takes 1 of A: 12.00, 4 a unit; the five of
    // P2 empty its row, taking its whole 6.6665 rather than 5 x 1.3333 in cents.
    Fill();
    const auto issued = mdlStockMovement::IssueAll(gConn, owner(), {Move(product, "2"), Move(product, "3"),
                                                                     Move(second, "5")});
    ASSERT_EQ(issued.outcome, mdlStockMovement::Outcome::Done);
    EXPECT_EQ(issued.results[0].value, Q("10"));
    EXPECT_EQ(issued.results[1].value, Q("12"));
    EXPECT_EQ(issued.results[1].unitCost, Q("4"));
    EXPECT_EQ(issued.results[2].value, Q("6.6665"));
}

// A refusal anywhere in the set, late or for a product the owner does not have, writes nothing.
TEST_F(StockSetTest, ARefusalAnywhereInTheSetWritesNothing)
{
    Fill();
    // This product belongs to another tenant, so the owner used here must not find it.
    const int foreign = AddProduct(QStringLiteral("P9"), "1", tenant + 100);
    const QString before = Snapshot();
    QList<mdlStockMovement::Movement> lines;
    // Odd lines take the product and even ones the second product, eight of each, so 8 x 0.25 = 2
    // of the product's 7 are gone before the last line.
    for (int i = 0; i < 16; ++i)
        lines << Move(i % 2 ? product : second, "0.25");
    // 7 less the eight quarters before it leaves 5 of the product.
    lines << Move(product, "6");
    const auto late = mdlStockMovement::IssueAll(gConn, owner(), lines);
    EXPECT_EQ(late.outcome, mdlStockMovement::Outcome::Refused);
    // Lines are counted from 0, so 16 is the seventeenth, the one that asks for 6.
    EXPECT_EQ(late.movement, 16);
    EXPECT_EQ(late.message, QStringLiteral("Insufficient stock. Available: 5, Requested: 6"));
    EXPECT_EQ(Snapshot(), before);
    for (const bool receive : {false, true}) {
        // The good line stands first, so the refusal at index 1 comes after a movement that could
        // have been written. Issues and receipts must both take it back.
        const QList<mdlStockMovement::Movement> set{Move(product, "1", "2"), Move(foreign, "1", "2")};
        const auto refused = receive ? mdlStockMovement::ReceiveAll(gConn, owner(), set)
                                     : mdlStockMovement::IssueAll(gConn, owner(), set);
        EXPECT_EQ(refused.outcome, mdlStockMovement::Outcome::Refused);
        EXPECT_EQ(refused.message, QStringLiteral("Product not found"));
        EXPECT_EQ(refused.movement, 1);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(StockMovementTest, TwoTillsNeverTakeTheSameLastUnit)
{
    // Each till tries to sell this many, so 60 attempts meet 30 units and exactly half of them
    // must fail.
    constexpr int kStock = 30;
    AddStock(product, "30", "2");
    struct Till {
        int sold = 0;
        int refused = 0;
        QString error;
    };
    // Runs on its own thread with its own connection. Both tills use the settings of the main
    // connection but share nothing except the database, so that is where the last unit is decided.
    auto sell = [&](Till* till) {
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &till->error))
            return;
        const mdlStockMovement::StockOwner owner{tenant, user};
        for (int i = 0; i < kStock; ++i) {
            mdlStockMovement::Movement m;
            m.productId = product;
            m.branchId = branch;
            m.quantity = Q("1");
            m.code = QStringLiteral("POSSALE");
            // The loop goes on after a refusal, so each till makes all its attempts. Any outcome
            // other than done or refused is kept as an error and fails the test.
            const auto result = mdlStockMovement::Issue(conn, owner, m);
            if (result.outcome == mdlStockMovement::Outcome::Done)
                ++till->sold;
            else if (result.outcome == mdlStockMovement::Outcome::Refused)
                ++till->refused;
            else
                till->error = result.message;
        }
    };
    Till a, b;
    std::thread first(sell, &a), second(sell, &b);
    // Both threads must have ended before the counters are read, since each one writes to its own
    // Till without a lock.
    first.join();
    second.join();
    EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    EXPECT_EQ(a.sold + b.sold, kStock);
    EXPECT_EQ(a.refused + b.refused, kStock);
    EXPECT_EQ(Stock(product)[0].onHand, Q("0"));
    // One ledger row for each unit sold and none for a refused attempt.
    EXPECT_EQ(Ledger(product).size(), kStock);
}

} // namespace

namespace {

class WriteOffHeadTest : public StockMovementTest {
protected:
    // The catalogue's asset "Stock Adjustments" first (the lower id), then the posting heads.
    void SeedBothCharts()
    {
        ASSERT_TRUE(mdlSeedInventoryAccounts::SeedInventoryAccounts(tenant));
        ASSERT_TRUE(mdlSeedInventoryAccounts::SeedPostingAccounts(tenant));
        // Count returns the first value of the query, here the id of the asset head rather than a
        // number of rows.
        assetHead = Count("SELECT AccountHeadID FROM tbl_AccountHead h JOIN tbl_AccountGroup g ON "
                          "g.AccountGroupID = h.AccountGroupID WHERE h.TenantID = ? AND h.AccountName = "
                          "'Stock Adjustments' AND g.GroupType = 'ASSET'",
                          {tenant});
        ASSERT_GT(assetHead, 0);
    }
    // Looks the head up by name in the totals from 2000 to today. A head that is not in the totals
    // gives a zero amount, which the caller's comparison then reports.
    Currency ProfitAndLoss(const QString& head)
    {
        QList<mdlHeadTotals::HeadTotal> totals;
        QString error;
        EXPECT_TRUE(mdlHeadTotals::ReadHeadTotals(QDate(2000, 1, 1), QDate::currentDate(), &totals, &error));
        for (const mdlHeadTotals::HeadTotal& total : totals)
            if (total.head == head)
                return total.amount;
        return {};
    }
    int assetHead = 0;
};

TEST_F(WriteOffHeadTest, AStockOutIsALossOfTheProfitAndLossWhateverHeadSharesItsName)
{
    struct Case {
        const char* what;
        bool plHeadSeeded; // false: only the asset head of the name, as an older tenant has it
    };
    for (const Case c : {Case{"both heads, the asset one older", true}, Case{"only the asset one", false}}) {
        SCOPED_TRACE(c.what);
        // Each pass starts without entries and heads. The entries go first because they refer to
        // the heads.
        Exec("DELETE FROM tbl_Ledger WHERE TenantID = ?", {tenant});
        Exec("DELETE FROM tbl_AccountHead WHERE TenantID = ?", {tenant});
        SeedBothCharts();
        // Keeps the id of the head made in this pass, or 0 when only the seeded ones exist, so the
        // check below knows whether a definite head is expected.
        const int madeHere = c.plHeadSeeded
            ? AddHead(QStringLiteral("Stock Adjustments"), TypedGroup("Cost of Sales", "EXPENSE"))
            : 0;
        Grant({"STOCK_OUT"});
        AddStock(product, "10", "4");
        QString refusal;
        // Writes off 3 of the 10 units at 4 each, so the loss is 12.
        ASSERT_TRUE(mdlStockAdjustEntry::Record({mdlStockAdjustEntry::Mode::Out, product, QStringLiteral("3"), {},
                                                 QStringLiteral("Damage Write-off"), {}},
                                                &refusal))
            << refusal.toStdString();
        const int plHead = mdlSeedInventoryAccounts::StockAdjustmentHeadId(tenant);
        ASSERT_GT(plHead, 0);
        // Both heads carry the same name, so only the id shows that the loss avoided the asset
        // head.
        EXPECT_NE(plHead, assetHead);
        if (madeHere) {
            EXPECT_EQ(plHead, madeHere);
        }
        const QList<LedgerLine> lines = Lines(QStringLiteral("STOCKADJ"), 0);
        ASSERT_EQ(lines.size(), 2);
        // The debit of the loss comes first. The report must show the same 12, and the asset head
        // must have no entry at all.
        EXPECT_EQ(lines[0].head, plHead);
        EXPECT_EQ(lines[0].debit, Q("12"));
        EXPECT_EQ(ProfitAndLoss(QStringLiteral("Stock Adjustments")), Q("12"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ?", {assetHead}), 0);
        // The next pass adds the same stock row again and would otherwise find the 7 left from
        // this one.
        Exec("DELETE FROM tbl_Stock WHERE TenantID = ?", {tenant});
    }
}

TEST_F(WriteOffHeadTest, StoredRowsOnTheAssetHeadMoveOnTheirDaysAndAClosedPeriodIsOnlyTold)
{
    // Rows stored before the database moved them itself.
    Exec(gConn.GetBackend() == db::Backend::PostgreSQL ? "DROP TRIGGER TR_Ledger_WriteOffLoss ON tbl_Ledger"
                                                       : "DROP TRIGGER TR_Ledger_WriteOffLoss");
    SeedBothCharts();
    const int stockHead = AddHead(QStringLiteral("Stock-in-Hand"), AddGroup(QStringLiteral("Stock")));
    // Writes an entry directly, past the posting functions, so a test can choose its head, day and
    // reference type freely.
    const auto addRow = [&](int head, const char* debit, const char* credit, const char* refType, const char* day) {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, RefType, "
             "RefID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
             {tenant, branch, QString::fromLatin1(day) + QStringLiteral(" 00:00:00"), day, head,
              QVariant::fromValue(Q(debit)), QVariant::fromValue(Q(credit)), refType});
    };
    addRow(assetHead, "12", "0", "STOCKADJ", "2026-03-05");
    addRow(stockHead, "0", "12", "STOCKADJ", "2026-03-05");
    addRow(assetHead, "0", "5", "STOCKTAKE", "2026-04-10");
    addRow(assetHead, "7", "0", "STOCKADJ", "2026-01-20"); // in the closed period
    addRow(assetHead, "9", "0", "JOURNAL", "2026-03-06");   // not a stock adjustment: stays
    // Everything up to the end of January is closed, which leaves the entry of 7 where it is.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, '2026-01-31')", {tenant});

    // Two entries move: the debit of 12 from March and the credit of 5 from April. The entry on
    // the stock head was never on the wrong one and does not count.
    EXPECT_EQ(mdlWriteOffRows::MoveToProfitAndLoss(), 2);
    const int plHead = mdlSeedInventoryAccounts::StockAdjustmentHeadId(tenant);
    // Gives the count, both sums and the first and last day of a head's entries as texts. A failed
    // query gives an empty list.
    const auto rows = [&](int head) {
        QStringList values;
        auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*), SUM(Debit), SUM(Credit), MIN(LedgerDate), MAX(LedgerDate) "
                                             "FROM tbl_Ledger WHERE AccountHeadID = ?"),
                              {head});
        for (int i = 0; rs && !rs->Eof() && i < rs->FieldCount(); ++i)
            values << rs->Value(i).toString();
        return values;
    };
    const QStringList moved = rows(plHead);
    EXPECT_EQ(moved[0], "2");
    EXPECT_EQ(Currency::FromString(moved[1]), Q("12"));
    EXPECT_EQ(Currency::FromString(moved[2]), Q("5"));
    // The first and last day are those the entries were stored with, so moving them did not date
    // them anew.
    EXPECT_TRUE(moved[3].startsWith("2026-03-05")) << moved[3].toStdString();
    EXPECT_TRUE(moved[4].startsWith("2026-04-10")) << moved[4].toStdString();
    EXPECT_EQ(rows(assetHead)[0], "2") << "the closed period's row and the journal stay";
    // The audit line must give both numbers, 2 moved and 1 left in closed periods, so that the
    // entry left behind is not passed over in silence.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'WRITE_OFF_HEAD' AND "
                    "Description LIKE '%: 2; left in closed periods: 1'",
                    {tenant}),
              1);
    // The next start finds only the closed row: nothing moves, and it was told today already.
    EXPECT_EQ(mdlWriteOffRows::MoveToProfitAndLoss(), 0);
    // Still one audit line after the second run.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'WRITE_OFF_HEAD'", {tenant}), 1);
}

} // namespace
