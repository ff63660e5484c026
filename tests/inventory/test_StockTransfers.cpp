/*
 * Tests how stock moves from one branch to another, both by calls into mdlStockTransfer and by
 * driving the transfer screen. A transfer is saved as a DRAFT and is then either posted at once or
 * taken through approve, ship and receive; the tests read stock rows, stock ledger, account ledger
 * and status back from the database after these steps. The fixture supplies one stocked product
 * and a snapshot of the state, which is compared before and after a refused or failed step. The
 * later tests add batches, goods in transit, short receipts and steps done the way release 5.25.4
 * did them.
 */
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"
#include "core/db/mdlDB.h"
#include "FaultSweep.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlStockMovement.h"
#include "inventory/mdlStockTransfer.h"
#include "schema/mdlTransferTransitRows.h"
#include "shell/mdlInitDB.h"
#include "reports/mdlInventoryReportLoaders.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTreeView>

namespace {

using mdlStockTransfer::Step;

// Starts a test with 10 BOLT at cost 2 in the fixture's branch and none added at NORTH, and with
// the rights both to enter and to approve transfers. The quantities expected below are worked out
// from that 10 and that cost, so changing either changes most of the expected figures.
class StockTransferTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the grants, the product and the stock are added to
        // what it prepares.
        StockScreenTest::SetUp();
        Grant({"STOCK_TRANSFER", "STOCKTAKE_APPROVE"});
        product = AddProduct(QStringLiteral("BOLT"), "2");
        AddStock(product, "10", "2");
    }
    // A saved DRAFT of one line from the fixture's branch to NORTH.
    int SaveDraft(const char* quantity, int from = 0, int to = -1)
    {
        mdlStockTransfer::Transfer t;
        t.date = QStringLiteral("2026-03-01");
        // A from of 0 means the fixture's branch. For the destination the default is negative
        // instead, so that 0 can still be passed on as it stands, meaning no branch chosen.
        t.fromBranchID = from ? from : branch;
        t.toBranchID = to < 0 ? north : to;
        t.lines.append({product, {}, {}, {}, Q(quantity), {}});
        QString message;
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and do not
        // compile in a function that returns an int. After a failed save the test therefore
        // carries on with whatever ID the transfer holds.
        EXPECT_TRUE(mdlStockTransfer::Save(&t, &message)) << message.toStdString();
        return t.transferID;
    }
    // Reads the status from the table rather than from a Transfer object, so it shows what was
    // stored.
    static QString Status(int id)
    {
        return ExecScalar(QStringLiteral("SELECT Status FROM tbl_StockTransfer WHERE TransferID = ?"), {id}).toString();
    }
    // Adds the transfer headers and line costs to the fixture's snapshot, giving one string that
    // two moments can be compared by. The ORDER BY clauses keep the text the same when the data is
    // the same. A new column that a step writes has to be added here, or to the base snapshot,
    // before a leftover in it is noticed.
    QString Everything() const
    {
        return Snapshot() + SnapshotOf({"SELECT TransferID, Status, ApprovedBy, InTransitDate, ReceivedBy, PostedDate "
                                        "FROM tbl_StockTransfer ORDER BY TransferID",
                                        "SELECT TransferLineID, UnitCost FROM tbl_StockTransferLine ORDER BY TransferLineID"});
    }
    int product = 0;
};

} // namespace

TEST_F(StockTransferTest, DirectPostMovesExactQuantitiesOnce)
{
    const int id = SaveDraft("2.5");
    QString message;
    ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::PostDirect, &message)) << message.toStdString();
    // Stock without a branch reads the fixture's branch. One row is expected on each side, and the
    // 10 held splits into 7.5 left and 2.5 arrived, with on hand and available moving together.
    const QList<StockRow> source = Stock(product);
    const QList<StockRow> destination = Stock(product, north);
    ASSERT_EQ(source.size(), 1);
    ASSERT_EQ(destination.size(), 1);
    EXPECT_EQ(source[0].onHand, Q("7.5"));
    EXPECT_EQ(source[0].available, Q("7.5"));
    EXPECT_EQ(destination[0].onHand, Q("2.5"));
    EXPECT_EQ(destination[0].available, Q("2.5"));
    EXPECT_EQ(destination[0].cost, Q("2"));
    // The stock ledger lists both branches' rows for the product, the issue before the receipt.
    // Each narration names the branch at the other end, so the first carries north and the second
    // carries the source.
    const QList<LedgerRow> moves = Ledger(product);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].quantity, Q("-2.5"));
    EXPECT_EQ(moves[0].narration, QStringLiteral("TRANSFER OUT to branch %1").arg(north));
    EXPECT_EQ(moves[1].quantity, Q("2.5"));
    EXPECT_EQ(moves[1].narration, QStringLiteral("TRANSFER IN from branch %1").arg(branch));
    // Counting by reference ties both rows to this transfer's ID, which the check on quantities
    // and narrations does not.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceType = 'STOCK_TRANSFER' AND ReferenceID = ?", {id}),
              2);
    EXPECT_EQ(Status(id), "POSTED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_StockTransfer' AND Action = 'POST'"), 1);

    // No step runs again, and a posted transfer's lines stay as posted.
    for (Step step : {Step::PostDirect, Step::Approve, Step::Ship, Step::Receive})
        EXPECT_FALSE(mdlStockTransfer::Advance(id, step, &message));
    EXPECT_EQ(Ledger(product).size(), 2);
    // The loaded copy carries the ID of the posted transfer, so this save is an attempt to change
    // it and not to enter a new one.
    mdlStockTransfer::Transfer again = *mdlStockTransfer::Load(id, &message);
    EXPECT_FALSE(mdlStockTransfer::Save(&again, &message));
    EXPECT_EQ(message, "Only a DRAFT transfer can be changed.");
}

TEST_F(StockTransferTest, FourStepsMoveStockAtShipAndReceive)
{
    // Before each step that should succeed, a step out of turn is tried first. This shows that the
    // status decides what may run: DRAFT cannot ship, APPROVED cannot be received or approved
    // again, and IN_TRANSIT cannot ship again or be posted at once.
    const int id = SaveDraft("4");
    QString message;
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Ship, &message));
    EXPECT_EQ(message, "Transfer must be APPROVED before shipping.");
    ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Approve, &message));
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Approve, &message));
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Receive, &message));
    EXPECT_EQ(message, "Transfer must be IN_TRANSIT before receiving.");
    ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Ship, &message)) << message.toStdString();
    // Between ship and receipt the goods are on neither branch's shelf: the source is down from 10
    // to 6 and NORTH has no row at all yet.
    EXPECT_EQ(Stock(product)[0].onHand, Q("6"));
    EXPECT_TRUE(Stock(product, north).isEmpty());
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Ship, &message));
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::PostDirect, &message));
    // The source's cost changing in between does not change what arrives.
    Exec("UPDATE tbl_Stock SET CostPrice = 9 WHERE ProductID = ? AND BranchID = ?", {product, branch});
    // The source row now costs 9, so the cost of 2 expected at NORTH can only come from what was
    // recorded when the goods left.
    ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Receive, &message)) << message.toStdString();
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Receive, &message));
    EXPECT_EQ(Stock(product, north)[0].onHand, Q("4"));
    EXPECT_EQ(Stock(product, north)[0].cost, Q("2"));
    EXPECT_EQ(Status(id), "RECEIVED");
    const QList<LedgerRow> moves = Ledger(product);
    ASSERT_EQ(moves.size(), 2);
    // These narrations differ from those of a direct post and name no branch, so the two routes
    // can be told apart in the stock ledger.
    EXPECT_EQ(moves[0].narration, "TRANSFER OUT in-transit");
    EXPECT_EQ(moves[1].narration, "TRANSFER IN received");
}

TEST_F(StockTransferTest, BadInputChangesNothing)
{
    const int outsider = AddBranch(QStringLiteral("FAR"));
    const int user2 = AddUser(QStringLiteral("CLERK"), role);
    // The clerk shares the fixture's role, and so its rights, but is held to the one branch
    // inserted below. A refusal for the branch FAR is then about branch access and not about a
    // missing right.
    Exec("UPDATE tbl_User SET IsAllBranchAccess = 0 WHERE UserID = ?", {user2});
    Exec("INSERT INTO tbl_UserBranch (UserID, BranchID) VALUES (?, ?)", {user2, branch});
    // Branch IDs are known only at run time, so the table holds codes that the loop turns into
    // IDs: -1 is NORTH, -2 the source branch itself and -3 the branch outside the clerk's reach. A
    // 0 in from gives the fixture's branch, while a 0 in to stays 0 and stands for no destination.
    const struct {
        const char* what;
        int from, to;
        const char* quantity;
        const char* date;
        bool clerk;
        const char* message;
    } cases[] = {
        {"no destination", 0, 0, "1", "2026-03-01", false, "Select both From and To branches."},
        {"same branch", 0, -2, "1", "2026-03-01", false, "From and To branches cannot be the same."},
        {"zero quantity", 0, -1, "0", "2026-03-01", false, "Enter a quantity greater than zero."},
        {"bad date", 0, -1, "1", "01/03/2026", false, "Enter the date as yyyy-mm-dd."},
        {"not the user's branch", -3, -1, "1", "2026-03-01", true, "The From branch is not one of your branches."},
    };
    const QString before = Everything();
    for (const auto& c : cases) {
        // The current user is a global, so it is set for every case; otherwise the clerk would
        // stay signed in for a case added after his.
        gUserID = c.clerk ? user2 : user;
        mdlStockTransfer::Transfer t;
        t.date = QString::fromLatin1(c.date);
        t.fromBranchID = c.from == -3 ? outsider : branch;
        t.toBranchID = c.to == -1 ? north : c.to == -2 ? branch : c.to;
        t.lines.append({product, {}, {}, {}, Q(c.quantity), {}});
        QString message;
        EXPECT_FALSE(mdlStockTransfer::Save(&t, &message)) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
    // Back to the fixture's user, whose rights and branches the saves and steps below rely on.
    gUserID = user;
    // Kept out of the table because the loop gives its transfers a line, and this one must have
    // none.
    mdlStockTransfer::Transfer empty;
    empty.date = QStringLiteral("2026-03-01");
    empty.fromBranchID = branch;
    empty.toBranchID = north;
    QString message;
    EXPECT_FALSE(mdlStockTransfer::Save(&empty, &message));
    EXPECT_EQ(message, "Add at least one line.");
    EXPECT_EQ(Everything(), before);
    // The number series is still at 0, so a refused save uses up no transfer number and leaves no
    // gap.
    EXPECT_EQ(LastNumber("STOCKTRANSFER"), 0);

    // More than the source holds is refused at the move, and nothing moves.
    const int id = SaveDraft("10.5");
    const QString saved = Everything();
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::PostDirect, &message));
    EXPECT_EQ(message, "Insufficient stock. Available: 10, Requested: 10.5");
    EXPECT_EQ(Everything(), saved);
    // The clerk's transfer waits for the approver: neither approved nor posted at once by him.
    RevokeAll();
    Grant({"STOCK_TRANSFER"});
    // The approval right now belongs to another role only. The refusal looks up who holds it,
    // which is why the message expected below can name Manager.
    Grant({"STOCKTAKE_APPROVE"}, AddRole(QStringLiteral("Manager")));
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Approve, &message));
    EXPECT_EQ(message, "Approving a transfer needs the right \"Stock Take Approve\" (STOCKTAKE_APPROVE). "
                       "Ask a user with the role \"Manager\".");
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::PostDirect, &message));
    EXPECT_TRUE(message.startsWith("Posting a transfer at once needs")) << message.toStdString();
    RevokeAll();
    // With both rights gone the refusal speaks of STOCK_TRANSFER and not of approval, so the right
    // to work with transfers at all is the one reported first.
    EXPECT_FALSE(mdlStockTransfer::Advance(id, Step::Approve, &message));
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission", "STOCK_TRANSFER"));
    EXPECT_EQ(Status(id), "DRAFT");
}

TEST_F(StockTransferTest, AFaultAtAnyStatementOfAStepLeavesNothing)
{
    // Each case lists the steps that bring a new draft to the status its tested step needs, such
    // as Approve and Ship before Receive.
    const struct {
        QList<Step> before;
        Step step;
    } cases[] = {{{}, Step::PostDirect}, {{}, Step::Approve}, {{Step::Approve}, Step::Ship},
                 {{Step::Approve, Step::Ship}, Step::Receive}};
    for (const auto& c : cases) {
        // The cases share one stock of 10. Even if every step goes through in the end, the direct
        // post and the two shipments take 3 each, 9 together; with 4 each they would need 12 and
        // the last would be refused for lack of stock.
        const int id = SaveDraft("3");
        QString message;
        for (Step step : c.before)
            ASSERT_TRUE(mdlStockTransfer::Advance(id, step, &message));
        // The first function is the step under test and the second reads the state to compare. The
        // result must be above 1, so a step that stops before its second statement does not pass
        // as tested.
        EXPECT_GT(::FailEachStatementInTurn([&] { return mdlStockTransfer::Advance(id, c.step, &message); },
                                            [this] { return Everything(); }),
                  1);
    }
}

TEST_F(StockTransferTest, ScreenSavesAndReopensAnOpenTransferToReceive)
{
    // Opening the screen sets form, which the checks, the typing and the clicks below work on.
    ASSERT_NE(OpenMenuRow("INV_STOCK_TRANSFER"), nullptr);
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QComboBox>("cboFromBranch")->currentData().toInt(), branch);
    Choose("cboToBranch", "NORTH");
    ChooseProduct(product);
    Click("cmdSelectProduct");
    EXPECT_EQ(Control<QLineEdit>("txtAvailStock")->text(), "10.00");
    Type("txtLineQty", "2.5");
    Click("cmdAddLine");
    // The date is the shared date box's, dd/mm/yyyy as on every screen.
    auto* day = Control<QDateEdit>("txtTransferDate");
    EXPECT_EQ(day->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    day->setDate(QDate(2026, 3, 9));
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains("Stock transfer saved as DRAFT."));
    // The screen does not hand back an ID, so the newest transfer is taken; it is the only one
    // saved in this test.
    const int id = ExecScalar(QStringLiteral("SELECT MAX(TransferID) FROM tbl_StockTransfer")).toInt();
    // The stored date is read as a date and not as text, so a day and month swapped on the way
    // from the box would show: 9 March would come back as 3 September.
    EXPECT_EQ(OpenRS(QStringLiteral("SELECT TransferDate FROM tbl_StockTransfer WHERE TransferID = ?"), {id})
                  ->Date(QStringLiteral("TransferDate")),
              QDate(2026, 3, 9));
    Click("cmdApprove");
    Click("cmdShip");
    EXPECT_EQ(Control<QComboBox>("cboStatus")->currentText(), "IN_TRANSIT");

    // A fresh screen lists the transfer; reopened, it is received.
    delete form.data();
    ASSERT_NE(OpenMenuRow("INV_STOCK_TRANSFER"), nullptr);
    // View, SelectRow and RowOf work on the list named here, so the name must be set before they
    // are used.
    listName = "lvOpenTransfers";
    const QString number =
        ExecScalar(QStringLiteral("SELECT TransferNumber FROM tbl_StockTransfer WHERE TransferID = ?"), {id}).toString();
    ASSERT_GE(RowOf(number, 0), 0);
    // Stands in for the user's double click on the row, which is what reopens the transfer.
    emit View()->doubleClicked(SelectRow(number, 0));
    EXPECT_EQ(Control<QComboBox>("cboStatus")->currentText(), "IN_TRANSIT");
    EXPECT_EQ(Control<QDateEdit>("txtTransferDate")->date(), QDate(2026, 3, 9));
    // Clears the messages gathered so far, so the one looked for next must come from the receipt.
    msgs.Clear();
    Click("cmdReceiveTransfer");
    EXPECT_TRUE(msgs.Contains("Transfer received. Destination stock updated."));
    EXPECT_EQ(Stock(product, north)[0].onHand, Q("2.5"));
    EXPECT_EQ(Status(id), "RECEIVED");
}

TEST_F(StockTransferTest, AQuantityTypedIsKeptAsReadOrRefusedWithNothingSaved)
{
    ASSERT_NE(OpenMenuRow("INV_STOCK_TRANSFER"), nullptr);
    Choose("cboToBranch", "NORTH");
    // The comma case is refused rather than guessed at, since 1,5 could be meant as 1.5 or as 15.
    // The -5 case does read as a number and is stopped by the rule on quantities instead. The
    // accepted case comes last, after five refusals on the same open screen.
    const struct {
        const char* typed;
        const char* refusal; // nullptr when the line takes it
    } cases[] = {
        {"1,5", "The amount \"1,5\" has a comma that does not separate thousands."},
        {"abc", "The amount \"abc\" is not a number."},
        {"1.5kg", "The amount \"1.5kg\" is not a number."},
        {"12.345.6", "The amount \"12.345.6\" is not a number."},
        {"-5", "Enter a quantity greater than zero."},
        {"1.5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ChooseProduct(product);
        Click("cmdSelectProduct");
        Type("txtLineQty", QString::fromLatin1(c.typed));
        msgs.Clear();
        Click("cmdAddLine");
        // Comparing the whole list requires exactly one message for a refusal and none at all for
        // the accepted line.
        EXPECT_EQ(msgs.texts, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        if (c.refusal) {
            // After a refusal the cursor is back in the quantity box, ready for the entry to be
            // corrected.
            EXPECT_EQ(form->focusWidget(), Control<QLineEdit>("txtLineQty"));
        }
    }
    Click("cmdSave");
    // Six entries were tried and one line is stored, so the refused ones left nothing behind for
    // the save to pick up.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockTransferLine"), 1);
    EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT Quantity FROM tbl_StockTransferLine"))), Q("1.5"));
}

// Each batch the source gives reaches the destination's row of that batch, with its expiry and
// cost, shipped or posted at once, and the batch register's balances move with the rows.
TEST_F(StockTransferTest, BatchesTravelWithTheirExpiryAndCost)
{
    const int strips = AddProduct(QStringLiteral("STRIPS"), "2");
    struct Batch {
        const char *code, *onHand, *cost;
        QString expiry;
    };
    // Expiry dates are counted from today, so the batches are still in date whenever the test
    // runs.
    const QDate today = QDate::currentDate();
    const QString early = db::DateText(today.addMonths(6));
    const QString late = db::DateText(today.addMonths(12));
    // LATE is put in first on purpose. Taking batches in the order they were entered would use
    // LATE, so only an order by expiry gives the results expected below.
    for (const Batch& b : {Batch{"LATE", "5", "3", late}, Batch{"EARLY", "3", "2", early}}) {
        const int row = AddStock(strips, b.onHand, b.cost, "0", QString::fromLatin1(b.code));
        Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?", {b.expiry, row});
        const int batch = Insert("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, UnitCost, Status, "
                                 "FefoDate) VALUES (?, ?, ?, ?, ?, 'ACTIVE', ?)",
                                 {tenant, strips, QString::fromLatin1(b.code), b.expiry,
                                  QString::fromLatin1(b.cost), b.expiry},
                                 "BatchID");
        // The register's balance starts equal to the stock row, 5 for LATE and 3 for EARLY, so
        // that both can be followed down together.
        Exec("INSERT INTO tbl_StockBatchBalance (TenantID, BranchID, ProductID, BatchID, QuantityOnHand) "
             "VALUES (?, ?, ?, ?, ?)",
             {tenant, branch, strips, batch, QString::fromLatin1(b.onHand)});
    }
    // The sum over no rows is NULL, which reads as 0, so a result of 0 covers both an emptied
    // balance and a missing one.
    const auto balance = [&](const char* code, int at) {
        return ExecScalar(QStringLiteral("SELECT SUM(bb.QuantityOnHand) FROM tbl_StockBatchBalance bb JOIN tbl_Batch b "
                                         "ON b.BatchID = bb.BatchID WHERE b.BatchCode = ? AND bb.BranchID = ?"),
                          {QString::fromLatin1(code), at})
            .toDouble();
    };
    // Joins quantity, cost and expiry into one text in which the quantity comes first, so
    // startsWith checks the quantity and contains the expiry. A missing row, or a NULL in one of
    // the columns, gives an empty text and fails both.
    const auto row = [&](const char* code, int at) {
        return ExecScalar(QStringLiteral("SELECT QuantityOnHand || '|' || CostPrice || '|' || ExpiryDate FROM tbl_Stock "
                                         "WHERE ProductID = ? AND BranchID = ? AND BatchCode = ?"),
                          {strips, at, QString::fromLatin1(code)})
            .toString();
    };
    // The first round takes 2 of the 3 EARLY. The second finds 1 left and must add 1 of LATE, so
    // the single line entered for 2 ends up as two stored lines, one for each batch.
    for (const bool shipped : {false, true}) {
        SCOPED_TRACE(shipped ? "shipped and received" : "posted at once");
        mdlStockTransfer::Transfer t;
        t.date = QStringLiteral("2026-03-01");
        t.fromBranchID = branch;
        t.toBranchID = north;
        t.lines.append({strips, {}, {}, {}, Q("2"), {}});
        QString message;
        ASSERT_TRUE(mdlStockTransfer::Save(&t, &message)) << message.toStdString();
        if (shipped) {
            ASSERT_TRUE(mdlStockTransfer::Advance(t.transferID, Step::Approve, &message));
            ASSERT_TRUE(mdlStockTransfer::Advance(t.transferID, Step::Ship, &message)) << message.toStdString();
            // Changing the source batch's cost after shipping changes nothing on arrival.
            Exec("UPDATE tbl_Stock SET CostPrice = 9 WHERE ProductID = ? AND BranchID = ?", {strips, branch});
            ASSERT_TRUE(mdlStockTransfer::Advance(t.transferID, Step::Receive, &message)) << message.toStdString();
        } else {
            ASSERT_TRUE(mdlStockTransfer::Advance(t.transferID, Step::PostDirect, &message)) << message.toStdString();
        }
    }
    // The first 2 and the last of EARLY (first expiry first), then 1 of LATE.
    EXPECT_TRUE(row("EARLY", north).startsWith("3")) << row("EARLY", north).toStdString();
    EXPECT_TRUE(row("EARLY", north).contains(early)) << row("EARLY", north).toStdString();
    EXPECT_TRUE(row("LATE", north).startsWith("1")) << row("LATE", north).toStdString();
    EXPECT_TRUE(row("LATE", north).contains(late));
    // The EARLY goods arrived in two transfers, 2 and then 1, and share one row at NORTH instead
    // of making a second.
    EXPECT_EQ(Stock(strips, north).size(), 2);
    // 3 EARLY at 2 and 1 LATE at 3 make 9. If the shipped pair had arrived at the changed cost of
    // 9, the sum would be 4 plus 18, which is 22.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT SUM(StockValue) FROM tbl_Stock WHERE ProductID = ? AND BranchID = ?"),
                         {strips, north})
                  .toDouble(),
              9.0);
    EXPECT_EQ(balance("EARLY", north), 3.0);
    EXPECT_EQ(balance("LATE", north), 1.0);
    // The sender's register falls by the same amounts: EARLY from 3 to 0 and LATE from 5 to 4.
    EXPECT_EQ(balance("EARLY", branch), 0.0);
    EXPECT_EQ(balance("LATE", branch), 4.0);
    // The stock list's quick transfer carries its batch too.
    ASSERT_TRUE(mdlInventory::TransferStock(strips, Q("1"), branch, north, QStringLiteral("top-up")));
    EXPECT_TRUE(row("LATE", north).startsWith("2")) << row("LATE", north).toStdString();
    // EARLY is used up at the source, so the 1 sent comes from LATE: NORTH goes from 1 to 2 and
    // the source from 4 to 3.
    EXPECT_EQ(balance("LATE", north), 2.0);
    EXPECT_EQ(balance("LATE", branch), 3.0);
    // The lines name each batch they carried.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_StockTransferLine WHERE ProductID = ? AND BatchCode IS NOT NULL "
                    "AND ExpiryDate IS NOT NULL",
                    {strips}),
              3);

    // A line named by its batch on the screen sends that batch, though another expires sooner.
    Exec("UPDATE tbl_Stock SET ExpiryDate = ? WHERE StockID = ?",
         {db::DateText(today.addMonths(3)), AddStock(strips, "5", "1", "0", QStringLiteral("SOON"))});
    ASSERT_NE(OpenMenuRow("INV_STOCK_TRANSFER"), nullptr);
    Choose("cboToBranch", "NORTH");
    ChooseProduct(strips);
    Click("cmdSelectProduct");
    Type("txtLineQty", "1");
    Type("txtLineBatch", "LATE");
    Click("cmdAddLine");
    msgs.Clear();
    Click("cmdPost");
    EXPECT_TRUE(msgs.Contains("Stock transfer posted successfully.")) << msgs.texts.join("|").toStdString();
    // LATE at NORTH goes from 2 to 3 and its balance at the source from 3 to 2, while SOON keeps
    // its 5. By expiry alone SOON, three months away, would have been taken.
    EXPECT_TRUE(row("LATE", north).startsWith("3")) << row("LATE", north).toStdString();
    EXPECT_EQ(balance("LATE", branch), 2.0);
    EXPECT_TRUE(row("SOON", branch).startsWith("5")) << row("SOON", branch).toStdString();
}

// Goods on the way sit on the goods-in-transit head, so the stock rows and the inventory head
// agree while they travel; a short receipt goes back to the sender or is written off with its
// reason, and transit is cleared either way.
TEST_F(StockTransferTest, GoodsInTransitAreInTheBooksAndAShortReceiptIsEntered)
{
    // Debits less credits, so goods coming onto a head count as positive. Limiting it to
    // STOCK_TRANSFER rows leaves other postings to the same head out of the figure.
    const auto head = [&](int id) {
        return ExecScalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM tbl_Ledger "
                                         "WHERE TenantID = ? AND AccountHeadID = ? AND RefType = 'STOCK_TRANSFER'"),
                          {tenant, id})
            .toDouble();
    };
    // Adds up the product's value in all branches, so goods moving from shelf to shelf leave it
    // unchanged and goods in transit lower it.
    const auto stockValue = [&] {
        return ExecScalar(QStringLiteral("SELECT SUM(StockValue) FROM tbl_Stock WHERE ProductID = ?"), {product}).toDouble();
    };
    const int stock = mdlInventoryAccounts::GetInventoryAccountID();
    const int transit = mdlInventoryAccounts::GetGoodsInTransitAccountID();
    const int adjustments = mdlInventoryAccounts::GetStockAdjustmentAccountID();
    ASSERT_GT(transit, 0);
    const double before = stockValue();
    QString message;
    const auto ship = [&](const char* quantity) {
        const int id = SaveDraft(quantity);
        EXPECT_TRUE(mdlStockTransfer::Advance(id, Step::Approve, &message));
        EXPECT_TRUE(mdlStockTransfer::Advance(id, Step::Ship, &message)) << message.toStdString();
        return id;
    };
    const int first = ship("4");
    // 4 shipped at cost 2 put 8 on transit and take 8 off the inventory head, matching the 8 by
    // which the stock rows fall.
    EXPECT_EQ(head(transit), 8.0);
    EXPECT_EQ(head(stock), -8.0);
    EXPECT_EQ(stockValue() - before, head(stock));
    namespace loaders = mdlInventoryReportLoaders;
    loaders::Report onTheWay;
    ASSERT_TRUE(loaders::Load(loaders::ReportType::InTransit, {}, &onTheWay, &message)) << message.toStdString();
    ASSERT_EQ(onTheWay.rows.size(), 1);
    EXPECT_EQ(onTheWay.rows[0].cells.value(7), "8.00");
    EXPECT_EQ(onTheWay.totalCaption, "Total in Transit: 8.00");

    // A short receipt states the quantity received against a line's ID, so the ID is read from the
    // shipped lines first.
    const int line = mdlStockTransfer::ShippedLines(first, &message)->first().lineID;
    const QString shipped = Everything();
    using mdlStockTransfer::Shortfall;
    // 5 is more than the 4 shipped, so it is refused instead of making stock that never left the
    // sender.
    EXPECT_FALSE(mdlStockTransfer::ReceiveShort(first, {{line, Q("5")}}, Shortfall::BackToSender, {}, &message));
    EXPECT_EQ(message, "The quantity received must be between 0 and the 4 shipped.");
    // A reason made of a blank alone counts as no reason.
    EXPECT_FALSE(mdlStockTransfer::ReceiveShort(first, {{line, Q("3")}}, Shortfall::WriteOff, QStringLiteral(" "), &message));
    EXPECT_EQ(message, "Enter the reason the missing goods are written off.");
    EXPECT_EQ(Everything(), shipped);
    ASSERT_TRUE(mdlStockTransfer::ReceiveShort(first, {{line, Q("3")}}, Shortfall::WriteOff,
                                               QStringLiteral("Broken in the van"), &message))
        << message.toStdString();
    EXPECT_EQ(Stock(product, north)[0].onHand, Q("3"));
    // The 8 in transit is cleared in full: 6 goes back to inventory for the 3 received and 2 to
    // adjustments for the one missing. Inventory then stands at -8 + 6 = -2, the same as the loss
    // in stock value.
    EXPECT_EQ(head(transit), 0.0);
    EXPECT_EQ(head(adjustments), 2.0);
    EXPECT_EQ(stockValue() - before, head(stock));
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ReceivedQuantity FROM tbl_StockTransferLine WHERE TransferLineID = ?"), {line})
                  .toDouble(),
              3.0);

    // The one missing of the next goes back on the sender's shelf.
    const int second = ship("2");
    const int secondLine = mdlStockTransfer::ShippedLines(second, &message)->first().lineID;
    ASSERT_TRUE(mdlStockTransfer::ReceiveShort(second, {{secondLine, Q("1")}}, Shortfall::BackToSender, {}, &message))
        << message.toStdString();
    // NORTH goes from 3 to 4, and the sender from 4 after shipping back to 5. Both goods are on a
    // shelf again, so adjustments keep the 2 of the first transfer and inventory stays at -2.
    EXPECT_EQ(Stock(product, north)[0].onHand, Q("4"));
    EXPECT_EQ(Stock(product)[0].onHand, Q("5"));
    EXPECT_EQ(head(transit), 0.0);
    EXPECT_EQ(head(adjustments), 2.0);
    EXPECT_EQ(stockValue() - before, head(stock));
    // The same report object is filled again, so the empty list also shows that the row of the
    // first load is not kept.
    ASSERT_TRUE(loaders::Load(loaders::ReportType::InTransit, {}, &onTheWay, &message));
    EXPECT_TRUE(onTheWay.rows.isEmpty());
}

namespace {

// The step of 5.25.4: the transfer's status, then each line out of the source (a ship) or into
// the destination (a receipt), a shipped line keeping the cost it left at; no ledger rows.
void StepAsOf5_25_4(int transfer, bool ship)
{
    auto rs = gConn.Query(QStringLiteral("SELECT TransferNumber, FromBranchID, ToBranchID FROM tbl_StockTransfer "
                                         "WHERE TransferID = ?"),
                          {transfer});
    // A failed ASSERT in here ends this function only; the test that called it records the failure
    // and goes on.
    ASSERT_TRUE(rs && !rs->Eof());
    const QString number = rs->Text(QStringLiteral("TransferNumber"));
    const int from = rs->Int(QStringLiteral("FromBranchID"));
    const int to = rs->Int(QStringLiteral("ToBranchID"));
    const QString now = db::NowText();
    // The WHERE clause asks for the status the step starts from, so a transfer at another status
    // keeps its own.
    ASSERT_TRUE(ship ? gConn.Execute(QStringLiteral("UPDATE tbl_StockTransfer SET Status = 'IN_TRANSIT', InTransitDate = ? "
                                                    "WHERE TransferID = ? AND TenantID = ? AND Status = 'APPROVED'"),
                                     {now, transfer, gTenantID})
                     : gConn.Execute(QStringLiteral("UPDATE tbl_StockTransfer SET Status = 'RECEIVED', ReceivedDate = ?, "
                                                    "ReceivedBy = ? WHERE TransferID = ? AND TenantID = ? "
                                                    "AND Status = 'IN_TRANSIT'"),
                                     {now, gUserID, transfer, gTenantID}));
    auto lines = gConn.Query(QStringLiteral("SELECT TransferLineID, ProductID, Quantity, UnitCost FROM tbl_StockTransferLine "
                                            "WHERE TransferID = ? ORDER BY TransferLineID"),
                             {transfer});
    ASSERT_TRUE(lines);
    const mdlStockMovement::StockOwner owner{gTenantID, gUserID};
    for (; !lines->Eof(); lines->MoveNext()) {
        const int line = lines->Int(QStringLiteral("TransferLineID"));
        const int product = lines->Int(QStringLiteral("ProductID"));
        const Currency quantity = lines->Money(QStringLiteral("Quantity"));
        if (ship) {
            const mdlStockMovement::Result issued = mdlStockMovement::Issue(
                gConn, owner, {product, from, quantity, {}, QStringLiteral("STOCK_TRANSFER"), transfer, number, {}, {},
                               QStringLiteral("TRANSFER OUT in-transit"), false});
            ASSERT_EQ(issued.outcome, mdlStockMovement::Outcome::Done) << issued.message.toStdString();
            // The cost is written to the line because the receipt is a later, separate step that
            // reads it from there, whichever way that receipt is done.
            ASSERT_TRUE(gConn.Execute(QStringLiteral("UPDATE tbl_StockTransferLine SET UnitCost = ? WHERE TransferLineID = ?"),
                                      {QVariant::fromValue(issued.unitCost), line}));
        } else {
            // The goods enter at the line's stored cost, not at what the source row costs by now.
            const mdlStockMovement::Result received = mdlStockMovement::Receive(
                gConn, owner, {product, to, quantity, lines->Money(QStringLiteral("UnitCost")),
                               QStringLiteral("STOCK_TRANSFER"), transfer, number, {}, {},
                               QStringLiteral("TRANSFER IN received"), false});
            ASSERT_EQ(received.outcome, mdlStockMovement::Outcome::Done) << received.message.toStdString();
        }
    }
}

} // namespace

TEST_F(StockTransferTest, GoodsThePreviousReleaseShipsAreInTransitUntilReceivedWhoeverReceivesThem)
{
    // Takes in the account's ledger rows whatever their reference type, and uses Currency so that
    // amounts are compared exactly and not as doubles.
    const auto head = [&](int id) {
        return Currency::FromString(ExecScalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) "
                                                              "FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ?"),
                                               {tenant, id})
                                        .toString());
    };
    const auto stockValue = [&] {
        return Currency::FromString(
            ExecScalar(QStringLiteral("SELECT SUM(StockValue) FROM tbl_Stock WHERE ProductID = ?"), {product}).toString());
    };
    const auto onTheWay = [&] {
        namespace loaders = mdlInventoryReportLoaders;
        loaders::Report report;
        QString message;
        EXPECT_TRUE(loaders::Load(loaders::ReportType::InTransit, {}, &report, &message)) << message.toStdString();
        return report.totalCaption;
    };
    const int stock = mdlInventoryAccounts::GetInventoryAccountID();
    const int transit = mdlInventoryAccounts::GetGoodsInTransitAccountID();
    ASSERT_GT(transit, 0);
    const Currency before = stockValue();
    QString message;
    const auto approved = [&](const char* quantity) {
        const int id = SaveDraft(quantity);
        EXPECT_TRUE(mdlStockTransfer::Advance(id, Step::Approve, &message)) << message.toStdString();
        return id;
    };
    // The books hold what the report lists, and the stock head what the shelves hold.
    const auto agree = [&](const char* inTransit) {
        // Transit is compared with a full amount, so the account has to start at zero, while
        // inventory is compared with the change in stock value since the start.
        EXPECT_EQ(head(transit), Q(inTransit));
        EXPECT_EQ(onTheWay(), QStringLiteral("Total in Transit: ") + Q(inTransit).Format());
        EXPECT_EQ(head(stock), stockValue() - before);
    };
    struct Case {
        const char* what;
        bool olderShip, olderReceipt;
    };
    // Of the four ways to combine ship and receipt, the one done wholly by today's steps is left
    // out. Two of the three cases use the older receipt, and the count of 4 rows at the end is 2
    // for each of them.
    const Case cases[] = {
        {"shipped and received by the older desk", true, true},
        {"shipped by the older desk, received by today's", true, false},
        {"shipped by today's, received by the older desk", false, true},
    };
    Currency received;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = approved("2");
        if (c.olderShip)
            StepAsOf5_25_4(id, true);
        else
            ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Ship, &message)) << message.toStdString();
        agree("4");
        // Closing the connection and initialising the database again stands for a program start
        // while goods are on the way. The 2 shipped at cost 2 must still show as 4 in transit; a
        // start that entered them a second time would make it 8.
        gConn.Close();
        ASSERT_TRUE(mdlInitDB::InitDatabase());
        agree("4"); // once
        if (c.olderReceipt)
            StepAsOf5_25_4(id, false);
        else
            ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Receive, &message)) << message.toStdString();
        agree("0");
        received += Q("2");
        // NORTH's stock grows by 2 with each case, to 2, 4 and 6, so goods received twice or not
        // at all would show here.
        EXPECT_EQ(Stock(product, north)[0].onHand, received);
    }
    // Today's receipt posts its own rows in place of the database's: those stay only for the older desk's two.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'STOCK_TRANSFER' AND Description = ?"),
                         {mdlTransferTransitRows::kReceiptRows})
                  .toInt(),
              4);
}

TEST_F(StockTransferTest, TheScreenEntersAShortReceiptAndCancelsAnApprovedTransfer)
{
    const int id = SaveDraft("4");
    QString message;
    ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Approve, &message));
    ASSERT_TRUE(mdlStockTransfer::Advance(id, Step::Ship, &message));
    ASSERT_NE(OpenMenuRow("INV_STOCK_TRANSFER"), nullptr);
    ExpectTidyLayout(form);
    listName = "lvOpenTransfers";
    // Finds the transfer in the open list by its number and double-clicks the row, using the list
    // named just above.
    const auto reopen = [&](int transfer) {
        const QString number =
            ExecScalar(QStringLiteral("SELECT TransferNumber FROM tbl_StockTransfer WHERE TransferID = ?"), {transfer})
                .toString();
        emit View()->doubleClicked(SelectRow(number, 0));
    };
    reopen(id);
    msgs.Clear();
    // Replies lined up for the screen's prompts in the order it asks: first the quantity received,
    // then the reason for the write-off.
    msgs.inputs = {QStringLiteral("1"), QStringLiteral("Broken in the van")};
    // Answering No sends the missing 3 to the write-off. That is why the sender stays at 6 below;
    // sent back, they would bring it to 9.
    msgs.answers = {MsgResult::No};
    Click("cmdReceiveShort");
    EXPECT_TRUE(msgs.Contains("Transfer received. Destination stock updated.")) << msgs.texts.join("|").toStdString();
    EXPECT_TRUE(msgs.prompts.value(0).startsWith("Quantity received of BOLT - ")) << msgs.prompts.value(0).toStdString();
    EXPECT_EQ(Stock(product, north)[0].onHand, Q("1"));
    EXPECT_EQ(Stock(product)[0].onHand, Q("6"));
    EXPECT_EQ(Status(id), "RECEIVED");

    // An approved transfer that will not ship is cancelled, moving nothing, and leaves the open list.
    const int stuck = SaveDraft("2");
    ASSERT_TRUE(mdlStockTransfer::Advance(stuck, Step::Approve, &message));
    // A new screen is opened so that its list includes the transfer approved after the first one
    // was loaded.
    delete form.data();
    ASSERT_NE(OpenMenuRow("INV_STOCK_TRANSFER"), nullptr);
    reopen(stuck);
    msgs.Clear();
    Click("cmdCancelTransfer");
    EXPECT_TRUE(msgs.Contains("Transfer cancelled.")) << msgs.texts.join("|").toStdString();
    EXPECT_EQ(Status(stuck), "CANCELLED");
    // A negative row means the number is not in the list.
    EXPECT_LT(RowOf(ExecScalar(QStringLiteral("SELECT TransferNumber FROM tbl_StockTransfer WHERE TransferID = ?"), {stuck})
                        .toString(),
                    0),
              0);
    // CANCELLED is an end state: the transfer can neither ship nor be cancelled again, and the
    // sender's 6 stays untouched.
    EXPECT_FALSE(mdlStockTransfer::Advance(stuck, Step::Ship, &message));
    EXPECT_FALSE(mdlStockTransfer::Advance(stuck, Step::Cancel, &message));
    EXPECT_EQ(message, "Only an APPROVED transfer that has not shipped can be cancelled.");
    EXPECT_EQ(Stock(product)[0].onHand, Q("6"));
}
