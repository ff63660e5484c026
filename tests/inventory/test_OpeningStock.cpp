/*
 * Follows opening stock from a typed line to stock rows, stock ledger and accounts. A batch moves
 * from DRAFT through APPROVED to POSTED: SaveDraft stores it and sets its id, Approve needs a
 * right of its own, and Post writes stock and journal together or not at all. Some tests go
 * through the screen, others call mdlOpeningStock directly, and both then read the tables to see
 * what was really written. Most amounts are small enough to check by hand, quantity times unit
 * cost.
 */
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"
#include "FaultSweep.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlOpeningStock.h"
#include "inventory/mdlStockMovement.h"
#include "ledger/mdlLedgerLookup.h"
#include "reports/mdlBalanceSheet.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>

namespace {

namespace os = mdlOpeningStock;

// Holds two products without stock, and the rights both to save and to approve. Tests about a
// missing right take these away first.
class OpeningStockTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        // The base class must be set up first, as the grants and products below build on it.
        StockScreenTest::SetUp();
        Grant({"STOCK_EDIT", "STOCKTAKE_APPROVE"});
        listName = "lvLines";
        bolt = AddProduct(QStringLiteral("BOLT"), "1");
        nut = AddProduct(QStringLiteral("NUT"), "1");
    }
    // Goes through the boxes and buttons like a user, so a refused line shows up as a message and
    // not as a return value. The product has to be chosen before the click that picks it.
    void AddLine(int product, const char* qty, const char* cost)
    {
        ChooseProduct(product);
        Click("cmdPickProduct");
        Type("txtQty", QString::fromLatin1(qty));
        Type("txtCost", QString::fromLatin1(cost));
        Click("cmdAddLine");
    }
    // A saved and approved batch of the lines, posted to `branchId`.
    int Approved(const QList<os::Line>& lines, int branchId)
    {
        // Id 0 marks a new batch. SaveDraft writes the real id back into it, which Approve and the
        // caller then use. Nothing is posted here: callers run os::Post with the id returned.
        os::Batch batch{0, branchId, os::kDraft, lines};
        QString message;
        // EXPECT and not ASSERT, because a GoogleTest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(os::SaveDraft(&batch, &message)) << message.toStdString();
        EXPECT_TRUE(os::Approve(batch.batchID, &message)) << message.toStdString();
        return batch.batchID;
    }
    // Reads the table and not the screen, so it shows what was really stored.
    QString Status(int batchId) const
    {
        return ExecScalar(QStringLiteral("SELECT Status FROM tbl_OpeningStockBatch WHERE BatchID = ?"), {batchId})
            .toString();
    }
    int bolt = 0;
    int nut = 0;
};

} // namespace

TEST_F(OpeningStockTest, ABatchGoesFromDraftToPostedOnTheScreen)
{
    AddStock(bolt, "3", "9", "0", QStringLiteral("LOT-1"), north); // a batch row stays as it is
    ASSERT_TRUE(OpenMenuRow("INV_OPENING_STOCK"));
    ExpectTidyLayout(form);
    // The banner says what Post does, so the value is not entered again on Opening Balances.
    EXPECT_EQ(Control<QLabel>("lblSub")->text(),
              "Opening qty + unit cost. Save -> Approve -> Post writes the stock and journals its value against "
              "opening equity: do not enter it again on Opening Balances.");
    auto* cost = Control<QLineEdit>("txtCost");
    EXPECT_GE(cost->width(), cost->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.99")))
        << "the unit cost box shows its value whole";
    Choose("cboBranch", QStringLiteral("NORTH"));
    AddLine(bolt, "10", "2.50");
    AddLine(nut, "2.567", "1.23456");
    EXPECT_EQ(ColumnTexts(3), (QStringList{"10", "2.57"}));
    // The total comes from the exact figures: 10 x 2.50 = 25 and 2.567 x 1.23456 = 3.169, together
    // 28.17. The quantity 12.567 is rounded only for showing.
    EXPECT_EQ(Control<QLabel>("lblSummary")->text(), "Lines: 2 | Total Qty: 12.57 | Total Value: 28.17");
    Click("cmdSave");
    const int batchId = ExecScalar(QStringLiteral("SELECT MAX(BatchID) FROM tbl_OpeningStockBatch")).toInt();
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("Saved as DRAFT (batch #%1).").arg(batchId));
    // Quantities and costs are kept as typed, not as the list shows them.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Quantity FROM tbl_OpeningStockLine WHERE ProductID = ?"), {nut})
                  .toString()
                  .toDouble(),
              2.567);
    ClickRow(QStringLiteral("NUT"), 1);
    Click("cmdRemoveLine");
    Click("cmdSave"); // the second save keeps one batch with the lines of the list
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_OpeningStockBatch"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_OpeningStockLine"), 1);

    Choose("cboBranch", QStringLiteral("MAIN BRANCH")); // after the save: not the batch's branch
    Click("cmdApprove");
    // The progress closes with the work, before its result is told.
    QStringList openProgress;
    // Runs each time a message is shown and notes the progress dialogs that still exist under the
    // form at that moment.
    msgs.onShow = [&] {
        for (const QProgressDialog* progress : form->findChildren<QProgressDialog*>())
            openProgress << progress->labelText();
    };
    Click("cmdPost");
    // The hook refers to a local variable, so it is taken off as soon as the post is over.
    msgs.onShow = nullptr;
    EXPECT_TRUE(openProgress.isEmpty()) << openProgress.join(" | ").toStdString();
    EXPECT_EQ(msgs.texts.last(), "Posted 1 opening stock lines.");
    EXPECT_EQ(Control<QLabel>("lblStatusLbl")->text(), "Status: POSTED");
    // A posted batch is closed to changes: its lines can no longer be edited, and it cannot be
    // saved, approved or posted again.
    for (const char* button : {"cmdSave", "cmdApprove", "cmdPost", "cmdAddLine", "cmdRemoveLine"})
        EXPECT_FALSE(Control<QPushButton>(button)->isEnabled()) << button;

    QList<StockRow> rows = Stock(bolt, north);
    // The opening count gets a row of its own beside LOT-1, which keeps its 3 pieces. The rows are
    // indexed below, so their number has to be right first.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].onHand, Q("3")); // LOT-1
    EXPECT_EQ(rows[1].onHand, Q("10"));
    EXPECT_EQ(rows[1].available, Q("10"));
    EXPECT_EQ(rows[1].cost, Q("2.5"));
    EXPECT_EQ(rows[1].value, Q("25"));
    // Nothing reached the main branch, although the box showed it when Post was clicked: the
    // branch saved with the batch decides.
    EXPECT_TRUE(Stock(bolt).isEmpty());
    const LedgerRow ledger = Ledger(bolt).last();
    EXPECT_EQ(ledger.direction, "OPENING");
    EXPECT_EQ(ledger.code, "OPENING_STOCK");
    // The document number is built from the batch id, which leads from a ledger row back to its
    // batch.
    EXPECT_EQ(ledger.docNo, QStringLiteral("OPN-%1").arg(batchId));
    EXPECT_EQ(ledger.quantity, Q("10"));
    EXPECT_EQ(ledger.cost, Q("2.5"));
    EXPECT_EQ(ledger.amount, Q("25"));
    EXPECT_EQ(ledger.branch, north);

    msgs.Clear(); // after a post, New Batch asks nothing
    Click("cmdNew");
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_EQ(Control<QLabel>("lblBatchID")->text(), "Batch ID: NEW");
}

TEST_F(OpeningStockTest, LinesThatCannotJoinTheBatchAreRefused)
{
    ASSERT_TRUE(OpenMenuRow("INV_OPENING_STOCK"));
    // The one line that is accepted. The case that repeats the bolt depends on it, and the list
    // must still hold just this line at the end.
    AddLine(bolt, "1", "1");
    const struct {
        int product;
        const char* qty;
        const char* cost;
        const char* message;
    } cases[] = {
        {0, "1", "1", "Pick a product first."},
        {nut, "-1", "1", "Qty cannot be negative."},
        {bolt, "4", "1", "This product is already on the batch."},
        {nut, "2", "abc", "The amount \"abc\" is not a number. Type a point before the decimals, as in 2.5 or 1,250.50."},
        {nut, "2,5", "1",
         "The amount \"2,5\" has a comma that does not separate thousands. Type a point before the decimals, as in 2.5 "
         "or 1,250.50."},
        {nut, "", "1", "Please enter a valid number."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the comparison also proves that a refused line gives exactly
        // one message.
        msgs.Clear();
        AddLine(c.product, c.qty, c.cost);
        EXPECT_EQ(msgs.texts, QStringList{c.message}) << c.qty;
    }
    EXPECT_EQ(List()->topLevelItemCount(), 1);
    msgs.Clear();
    // The batch has lines but no id yet, so there is nothing stored to approve.
    Click("cmdApprove");
    EXPECT_EQ(msgs.texts, QStringList{"Save first."});
    EXPECT_FALSE(Control<QPushButton>("cmdPost")->isEnabled()); // a DRAFT is not posted
    msgs.answers = {MsgResult::No};
    Click("cmdNew"); // unsaved rows in DRAFT: asked, and kept on No
    EXPECT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_OpeningStockBatch"), 0);
}

TEST_F(OpeningStockTest, PostRecordsTheChangeOncePerBatchAndNeedsTheRight)
{
    AddStock(bolt, "4", "1"); // replaced: the ledger row carries +6
    const int batchId = Approved({{bolt, "BOLT", "BOLT NAME", Q("10"), Q("2.5")},
                                  {nut, "NUT", "NUT NAME", Q("0"), Q("3")}},
                                 branch);
    int posted = 0;
    QString message;
    ASSERT_TRUE(os::Post(batchId, &posted, &message)) << message.toStdString();
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(Ledger(bolt).last().quantity, Q("6"));
    // The new value is 10 x 2.50 = 25 and the replaced one 4 x 1 = 4, so the ledger carries the
    // difference of 21.
    EXPECT_EQ(Ledger(bolt).last().amount, Q("21")); // 25 - 4
    const Currency ledgerSum = Currency::FromVariant(ExecScalar(
        QStringLiteral("SELECT SUM(QuantityMoved) FROM tbl_StockLedger WHERE ProductID = ?"), {bolt}));
    EXPECT_EQ(Q("4") + ledgerSum, Stock(bolt).first().onHand); // the 4 before came without a ledger row
    EXPECT_EQ(Stock(nut).first().onHand, Q("0"));
    // One audit row for the batch, not one for each line.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_OpeningStockBatch' AND Action = 'POST'"),
              1);

    EXPECT_FALSE(os::Post(batchId, &posted, &message)); // never twice
    EXPECT_EQ(message, "Batch must be APPROVED before posting.");
    // The refused second post added no ledger row.
    EXPECT_EQ(Ledger(bolt).size(), 1);

    RevokeAll();
    os::Batch batch{0, branch, os::kDraft, {{nut, "NUT", "NUT NAME", Q("1"), Q("1")}}};
    const struct {
        std::function<bool(QString*)> call;
    } writes[] = {
        {[&](QString* m) { return os::SaveDraft(&batch, m); }},
        {[&](QString* m) { return os::Approve(batchId, m); }},
        {[&](QString* m) { return os::Post(batchId, &posted, m); }},
    };
    for (const auto& w : writes) {
        message.clear();
        EXPECT_FALSE(w.call(&message));
        EXPECT_EQ(message, mdlPermission::DeniedRight("STOCK_EDIT"));
    }
    // The clerk saves his opening stock; the approver approves it.
    Grant({"STOCK_EDIT"});
    // The same batch that was refused above is saved now, which shows that saving needs STOCK_EDIT
    // only.
    ASSERT_TRUE(os::SaveDraft(&batch, &message)) << message.toStdString();
    EXPECT_FALSE(os::Approve(batch.batchID, &message));
    EXPECT_EQ(message, "Approving opening stock needs the right \"Stock Take Approve\" (STOCKTAKE_APPROVE). "
                       "No role has it yet.");
}

TEST_F(OpeningStockTest, AStoppedPostLeavesNothingAndTheBatchApproved)
{
    AddStock(bolt, "4", "1");
    const int batchId = Approved({{bolt, "BOLT", "BOLT NAME", Q("10"), Q("2.5")},
                                  {nut, "NUT", "NUT NAME", Q("5"), Q("3")}},
                                 branch);
    // Taken after the approval, so any difference later on comes from the post.
    const QString before = Snapshot();
    int posted = 0;
    QString message;
    QList<int> seen;
    // The callback gets the lines done and the total, and returning false stops the post.
    EXPECT_FALSE(os::Post(batchId, &posted, &message, [&seen](int done, int total) {
        seen << done << total;
        return false;
    }));
    // One call only, with 0 of 2 lines done: the user can stop before the first line is written.
    EXPECT_EQ(seen, (QList<int>{0, 2}));
    EXPECT_EQ(message, "Posting stopped. Nothing was posted; the batch is still APPROVED.");
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Status(batchId), "APPROVED");

    // The stopped batch is posted without being saved or approved again.
    ASSERT_TRUE(os::Post(batchId, &posted, &message, [](int, int) { return true; })) << message.toStdString();
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(Status(batchId), "POSTED");
}

TEST_F(OpeningStockTest, AFailureAnywhereInThePostLeavesNothing)
{
    AddStock(bolt, "4", "1");
    const int batchId = Approved({{bolt, "BOLT", "BOLT NAME", Q("10"), Q("2.5")},
                                  {nut, "NUT", "NUT NAME", Q("5"), Q("3")}},
                                 branch);
    int posted = 0;
    QString message;
    // The state to compare joins the snapshot with the batch status, so a failed run that left the
    // batch marked as POSTED would be noticed too.
    const int through = ::FailEachStatementInTurn([&] { return os::Post(batchId, &posted, &message); },
                                                  [this, batchId] { return Snapshot() + Status(batchId); });
    // Keeps the test from passing on a sweep that met hardly any statements of the post.
    EXPECT_GT(through, 8);
    EXPECT_EQ(Status(batchId), "POSTED");
}

namespace {

// The valuation of every stock row of the tenant, to the cent.
Currency Valuation()
{
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(StockValue) FROM tbl_Stock WHERE TenantID = ?"),
                                            {gTenantID}));
}

// Total assets at the end of a day. Each call also checks that the sheet loads and balances, so a
// one-sided journal fails here even if the asset figure is right.
Currency BalanceSheetAssets(const QDate& day)
{
    mdlBalanceSheet::BalanceSheet sheet;
    QString error;
    EXPECT_TRUE(mdlBalanceSheet::LoadBalanceSheet(day, &sheet, &error)) << error.toStdString();
    EXPECT_TRUE(sheet.balanced);
    return sheet.totalAssets;
}

} // namespace

TEST_F(OpeningStockTest, APostedBatchIsInTheBooksOnItsDayAtTheValuationAndAClosedMonthRefusesIt)
{
    // Forty days back is always in an earlier calendar month than today, so a journal dated today
    // would be told apart.
    const QDate cutOver = QDate::currentDate().addDays(-40);
    // 10 x 7.50 = 75.00, and 3 x 1.005 = 3.015, which rounds to 3.02: 78.02 in all. Rounding the
    // unit cost to 1.01 first would give 3.03 and put the books a cent off.
    os::Batch batch{0, north, os::kDraft, {{bolt, "BOLT", "BOLT", Q("10"), Q("7.50")},
                                           {nut, "NUT", "NUT", Q("3"), Q("1.005")}}, cutOver};
    QString message;
    ASSERT_TRUE(os::SaveDraft(&batch, &message)) << message.toStdString();
    ASSERT_TRUE(os::Approve(batch.batchID, &message)) << message.toStdString();

    // Refused while the day is closed; the batch stays APPROVED and the stock as it was.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, ?)", {gTenantID, db::DateText(cutOver)});
    int posted = 0;
    EXPECT_FALSE(os::Post(batch.batchID, &posted, &message));
    EXPECT_EQ(Status(batch.batchID), os::kApproved);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_STOCK'"), 0);
    // With the lock gone the same batch can be posted, as the refusal left it APPROVED.
    Exec("DELETE FROM tbl_PeriodLock");

    ASSERT_TRUE(os::Post(batch.batchID, &posted, &message)) << message.toStdString();
    EXPECT_EQ(Valuation(), Q("78.02"));
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    // Two rows, the debit to inventory and the credit to opening equity, both dated on the
    // cut-over day and not on the day of posting.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_STOCK' AND RefID = ? AND LedgerDate = ?",
                    {batch.batchID, db::DateText(cutOver)}),
              2);
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT SUM(Debit) FROM tbl_Ledger WHERE RefType = 'OPENING_STOCK' "
                                               "AND AccountHeadID = ?",
                                               {mdlInventoryAccounts::GetInventoryAccountID()})),
              Q("78.02"));
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT SUM(Credit) FROM tbl_Ledger WHERE RefType = 'OPENING_STOCK' "
                                               "AND AccountHeadID = ?",
                                               {equity})),
              Q("78.02"));
    // Nothing else has been booked for this tenant, so the assets are the stock value and nothing
    // more.
    EXPECT_EQ(BalanceSheetAssets(cutOver), Valuation());
    EXPECT_EQ(BalanceSheetAssets(cutOver.addDays(-1)), Currency()) << "not before its day";
}

TEST_F(OpeningStockTest, ABatchTrackedProductOpensItsBatchWithItsExpiry)
{
    Exec("UPDATE tbl_Product SET IsBatchTracked = 1, RequiresExpiryDate = 1 WHERE ProductID = ?", {nut});
    const os::Line plain{nut, "NUT", "NUT", Q("5"), Q("2")};
    // An empty text means the line is accepted. The steps below cure one refusal at a time, the
    // batch code first and then the expiry date.
    EXPECT_EQ(os::LineRefusal({}, plain), "Enter a batch code for a batch-tracked product.");
    os::Line dated = plain;
    dated.batchCode = QStringLiteral("LOT-9");
    EXPECT_EQ(os::LineRefusal({}, dated), "Enter the expiry date of the batch.");
    dated.expiry = QDate(2027, 5, 31);
    EXPECT_EQ(os::LineRefusal({}, dated), "");

    // The service refuses what the screen would not let in.
    os::Batch refused{0, north, os::kDraft, {plain}};
    QString message;
    EXPECT_FALSE(os::SaveDraft(&refused, &message));
    // The service puts the product code in front, because a batch can have many lines and the user
    // must find the wrong one.
    EXPECT_EQ(message, "NUT: Enter a batch code for a batch-tracked product.");

    // The bolt is not batch-tracked, so it goes along without code or expiry.
    const int batchId = Approved({dated, {bolt, "BOLT", "BOLT", Q("1"), Q("1")}}, north);
    int posted = 0;
    ASSERT_TRUE(os::Post(batchId, &posted, &message)) << message.toStdString();
    auto row = OpenRS("SELECT QuantityOnHand, StockValue, ExpiryDate FROM tbl_Stock WHERE ProductID = ? AND BatchCode = ?",
                      {nut, "LOT-9"});
    // The fields below can only be read if a row was found, so the test stops here otherwise.
    ASSERT_TRUE(row && !row->Eof());
    EXPECT_EQ(row->Money("QuantityOnHand"), Q("5"));
    EXPECT_EQ(row->Date("ExpiryDate"), QDate(2027, 5, 31));
    // The lot must also be known in the batch table with the same expiry, and the batch balance
    // below must agree with the 5 pieces on the stock row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Batch WHERE ProductID = ? AND BatchCode = 'LOT-9' AND ExpiryDate = ?",
                    {nut, db::DateText(QDate(2027, 5, 31))}),
              1);
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT SUM(QuantityOnHand) FROM tbl_StockBatchBalance WHERE ProductID = ?",
                                               {nut})),
              Q("5"));
}

TEST_F(OpeningStockTest, ACorrectedOpeningCountMovesOnlyByTheDifferenceAndSalesSinceStaySold)
{
    const QDate cutOver = QDate::currentDate().addDays(-20);
    // Saves, approves and posts a count of both products for the same branch and cut-over day, so
    // that a later call corrects the earlier one. Returns the batch id for looking up its journal.
    const auto post = [&](const char* bolts, const char* nuts) {
        os::Batch batch{0, north, os::kDraft, {{bolt, "BOLT", "BOLT", Q(bolts), Q("1.50")},
                                               {nut, "NUT", "NUT", Q(nuts), Q("2")}}, cutOver};
        QString message;
        EXPECT_TRUE(os::SaveDraft(&batch, &message)) << message.toStdString();
        EXPECT_TRUE(os::Approve(batch.batchID, &message)) << message.toStdString();
        int posted = 0;
        EXPECT_TRUE(os::Post(batch.batchID, &posted, &message)) << message.toStdString();
        return batch.batchID;
    };
    // Net amount a batch put on the inventory account on the cut-over day: positive for stock in,
    // negative for stock out. COALESCE turns a batch without journal rows into 0 instead of NULL.
    const auto journalled = [&](int batchId) {
        return Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(Debit) - SUM(Credit), 0) FROM tbl_Ledger "
                                                "WHERE RefType = 'OPENING_STOCK' AND RefID = ? AND AccountHeadID = ? "
                                                "AND LedgerDate = ?",
                                                {batchId, mdlInventoryAccounts::GetInventoryAccountID(),
                                                 db::DateText(cutOver)}));
    };
    post("40", "10");
    mdlStockMovement::Movement sale;
    sale.productId = bolt;
    sale.branchId = north;
    // The quantity is positive; Issue takes it out, leaving 40 - 15 = 25.
    sale.quantity = Q("15");
    sale.code = QStringLiteral("SALESINVOICE");
    ASSERT_EQ(mdlStockMovement::Issue(gConn, {gTenantID, gUserID}, sale).outcome, mdlStockMovement::Outcome::Done);
    ASSERT_EQ(Stock(bolt, north).first().onHand, Q("25"));

    // 5 bolts were missed and 2 nuts counted twice.
    const int correction = post("45", "8");
    EXPECT_EQ(Stock(bolt, north).first().onHand, Q("30")) << "the 15 sold stay sold";
    EXPECT_EQ(Stock(nut, north).first().onHand, Q("8"));
    // 5 x 1.50 = 7.50 less 2 x 2 = 4.00 leaves 3.50.
    EXPECT_EQ(journalled(correction), Q("3.50")) << "7.50 of bolts in, 4.00 of nuts out, on the cut-over day";

    // Counted the same again, nothing moves.
    const int same = post("45", "8");
    EXPECT_EQ(Stock(bolt, north).first().onHand, Q("30"));
    EXPECT_EQ(journalled(same), Currency());
}

TEST_F(OpeningStockTest, TheApproverOpensTheStorekeepersDraftFromTheWaitingListAndPostsIt)
{
    // Kept so that the test can act as the storekeeper for a while and come back as the approver.
    const int manager = gUserID;
    // A batch that is already posted, to show later that the waiting list leaves it out.
    const int posted = Approved({{nut, "NUT", "NUT NAME", Q("1"), Q("1")}}, branch);
    int lines = 0;
    QString message;
    ASSERT_TRUE(os::Post(posted, &lines, &message)) << message.toStdString();
    RevokeAll();
    Grant({"STOCK_EDIT"});
    gUserID = manager + 1; // the storekeeper saves; he may not approve
    os::Batch draft{0, north, os::kDraft, {{bolt, "BOLT", "BOLT NAME", Q("7"), Q("2")}}};
    ASSERT_TRUE(os::SaveDraft(&draft, &message)) << message.toStdString();
    // Another tenant's draft is neither listed nor opened.
    ASSERT_TRUE(gConn.Execute(QStringLiteral("INSERT INTO tbl_OpeningStockBatch (TenantID, BranchID, Status, CreatedBy, "
                                             "CreatedDate) VALUES (?, ?, 'DRAFT', ?, ?)"),
                              {gTenantID + 1, branch, manager, db::NowText()}));
    // The row just inserted has the highest id.
    const int foreign = ExecScalar(QStringLiteral("SELECT MAX(BatchID) FROM tbl_OpeningStockBatch")).toInt();
    QString error;
    EXPECT_FALSE(os::Load(foreign, &error));

    gUserID = manager;
    Grant({"STOCK_EDIT", "STOCKTAKE_APPROVE"});
    // Opened only after all batches exist and the approver is back, so the list is filled for him.
    ASSERT_TRUE(OpenMenuRow("INV_OPENING_STOCK"));
    listName = "lvOpenBatches";
    EXPECT_EQ(RowOf(QString::number(posted), 0), -1) << "a posted batch waits for no one";
    EXPECT_EQ(RowOf(QString::number(foreign), 0), -1);
    // The draft must be in the list before its row can be selected and opened.
    ASSERT_GE(RowOf(QString::number(draft.batchID), 0), 0);
    // Sends the view's signal directly with the index of the row, in place of a real mouse event.
    emit View()->doubleClicked(SelectRow(QString::number(draft.batchID), 0));
    EXPECT_EQ(Control<QLabel>("lblBatchID")->text(), QStringLiteral("Batch ID: %1").arg(draft.batchID));
    EXPECT_EQ(Control<QComboBox>("cboBranch")->currentText(), "NORTH");
    // The list helpers follow listName, so it is switched between the waiting list and the lines
    // of the opened batch.
    listName = "lvLines";
    EXPECT_EQ(ColumnTexts(1), QStringList{"BOLT"});
    Click("cmdApprove");
    EXPECT_EQ(Control<QLabel>("lblStatusLbl")->text(), "Status: APPROVED");
    listName = "lvOpenBatches";
    EXPECT_GE(RowOf(QString::number(draft.batchID), 0), 0) << "an approved batch still waits for its posting";
    Click("cmdPost");
    EXPECT_EQ(msgs.texts.last(), "Posted 1 opening stock lines.");
    // Posting takes the batch off the waiting list without the screen being opened again.
    EXPECT_EQ(RowOf(QString::number(draft.batchID), 0), -1);
    EXPECT_EQ(Stock(bolt, north).first().onHand, Q("7"));
}
