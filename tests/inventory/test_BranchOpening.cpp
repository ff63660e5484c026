/*
 * Sets a product's opening stock for a branch, partly through the dialog and partly by calling the
 * routine behind it, and checks stock rows, stock ledger and account ledger afterwards. An opening
 * replaces the plain rows of that branch, leaves rows with a batch code alone and books the change
 * in value on the opening's date. The dialog needs its product set before it is shown, and the
 * rights granted in set-up before a change is accepted. Refused or failed calls must leave stock
 * and books as they were.
 */
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"
#include "FaultSweep.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBranchOpening.h"
#include "inventory/mdlInventoryAccounts.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Holds the product under test and opens the dialog for it; the dialog then becomes the fixture's
// current form, which the control helpers look in.
class BranchOpeningTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        listName = "lvBranches";
        Grant({"STOCK_ADJUST", "STOCKTAKE_APPROVE"});
        product = AddProduct(QStringLiteral("BOLT"), "2");
    }
    // The dialog as a product screen shows it, without waiting on it.
    QDialog* OpenFor(int productId)
    {
        auto* dialog = qobject_cast<QDialog*>(FormRegistry::CreateForm(QStringLiteral("frmOpeningStock")));
        EXPECT_NE(dialog, nullptr);
        // Both properties go in before show(), because the dialog takes its product from them; an
        // id of 0 makes it report that no product is selected.
        dialog->setProperty("mProductID", productId);
        dialog->setProperty("mProductName", QStringLiteral("BOLT"));
        // Removes the form of an earlier call before the pointer moves to the new one; deleting
        // null is harmless on the first call.
        delete form.data();
        form = dialog;
        dialog->resize(1200, 800);
        // show() returns at once, where exec() would block the test until the dialog closed.
        dialog->show();
        return dialog;
    }
    int product = 0;
};

} // namespace

TEST_F(BranchOpeningTest, ReplacesThePlainRowsAndKeepsBatchRows)
{
    // The branch holds 5 + 0 + 8 = 13 units in three rows, and the prompt quotes that total. Only
    // the first two rows are plain, so just those may be replaced.
    AddStock(product, "5", "2");
    AddStock(product, "0", "2");
    AddStock(product, "8", "3", "0", QStringLiteral("B1"));
    OpenFor(product);
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblProductInfo")->text(), QStringLiteral("Product: BOLT (ID %1)").arg(product));
    EXPECT_EQ(ColumnTexts(0), (QStringList{"MAIN BRANCH", "NORTH"}));
    ClickRow(QStringLiteral("MAIN BRANCH"), 0);
    EXPECT_EQ(Control<QLabel>("lblBranch")->text(), "Branch: MAIN BRANCH");
    EXPECT_EQ(CellText(RowOf(QStringLiteral("MAIN BRANCH"), 0), 1), "13.00");
    Type("txtQty", "3");
    Type("txtCost", "2.5");
    msgs.answers = {MsgResult::No};
    Click("cmdApply");
    EXPECT_TRUE(msgs.Contains("This product already has 13.00 units in this branch.\nSetting opening will REPLACE current "
                              "stock.\n\nContinue?"));
    // Answering No keeps all three rows, so the question comes before the first write.
    EXPECT_EQ(Stock(product).size(), 3);
    msgs.Clear();
    Click("cmdApply");
    EXPECT_TRUE(msgs.Contains("Opening stock set: 3.00 units @ 2.50"));
    const QList<StockRow> rows = Stock(product);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].onHand, Q("8")); // the batch row
    EXPECT_EQ(rows[1].onHand, Q("3"));
    // The value is quantity times the typed cost: 3 x 2.5 = 7.5.
    EXPECT_EQ(rows[1].value, Q("7.5"));
    const QList<LedgerRow> moves = Ledger(product);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].direction, "OPENING");
    // The ledger records the difference in plain stock, 3 - 5 = -2; the 8 units of the batch row
    // do not enter into it.
    EXPECT_EQ(moves[0].quantity, Q("-2"));
}

TEST_F(BranchOpeningTest, DoubleClickTakesTheShownFiguresAndZeroRowsAreReplaced)
{
    AddStock(product, "1250", "4", "0", {}, north);
    AddStock(product, "0", "4", "0", {}, north);
    OpenFor(product);
    emit View()->doubleClicked(SelectRow(QStringLiteral("NORTH"), 0));
    // The list figure arrives with its thousands separator, so Apply has to read "1,250.00" as
    // 1250 and not stop at the comma. The zero row goes too, which leaves a single row.
    EXPECT_EQ(Control<QLineEdit>("txtQty")->text(), "1,250.00");
    Click("cmdApply");
    const QList<StockRow> rows = Stock(product, north);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].onHand, Q("1250"));
    EXPECT_EQ(rows[0].cost, Q("4"));
}

TEST_F(BranchOpeningTest, RefusalsAndFaultsLeaveStockAlone)
{
    AddStock(product, "5", "2");
    QString message;
    const QString before = Snapshot();
    // A branch of -1 stands for the fixture's branch, whose id is not a constant, while 0 is
    // passed on as it is. With right set to false the call is made with no rights at all.
    const struct {
        int branchId;
        const char* quantity;
        bool right;
        QString message;
    } cases[] = {{0, "1", true, "Pick a branch first (double-click a row)."},
                 {-1, "-1", true, "Quantity cannot be negative."},
                 {-1, "1", false, "No permission"}};
    for (const auto& c : cases) {
        // Rights are cleared for each case so that none carries over from the one before.
        RevokeAll();
        if (c.right)
            Grant({"STOCK_ADJUST", "STOCKTAKE_APPROVE"});
        EXPECT_FALSE(mdlBranchOpening::SetOpening({product, c.branchId < 0 ? branch : c.branchId, Q(c.quantity), Q("1")},
                                                  &message));
        EXPECT_EQ(message, c.right ? c.message : mdlPermission::RefusedWithRight(c.message, "STOCK_ADJUST"));
    }
    EXPECT_EQ(Snapshot(), before);
    Grant({"STOCK_ADJUST", "STOCKTAKE_APPROVE"});
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlBranchOpening::SetOpening({product, branch, Q("9"), Q("1")}, &message); }),
              1);
    // Finding 9 units shows that a run of the sweep did complete, so its failures were not caused
    // by bad input.
    EXPECT_EQ(Stock(product)[0].onHand, Q("9"));

    OpenFor(0);
    EXPECT_TRUE(msgs.Contains("No product selected."));
}

TEST_F(BranchOpeningTest, TheChangeOfValueIsJournalledOnTheOpeningsDay)
{
    // A past day tells the opening's own date apart from today's in the ledger check.
    const QDate day = QDate::currentDate().addDays(-10);
    const int inventory = mdlInventoryAccounts::GetInventoryAccountID();
    const auto net = [inventory] {
        return Currency::FromVariant(ExecScalar("SELECT SUM(Debit) - SUM(Credit) FROM tbl_Ledger WHERE RefType = "
                                                "'OPENING_STOCK' AND AccountHeadID = ?",
                                                {inventory}));
    };
    QString message;
    ASSERT_TRUE(mdlBranchOpening::SetOpening({product, branch, Q("10"), Q("7.5"), day}, &message)) << message.toStdString();
    // 10 units at 7.5 make 75 on the inventory account, and the entry has two rows, both dated on
    // the opening's day.
    EXPECT_EQ(net(), Q("75"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_STOCK' AND LedgerDate = ?",
                    {db::DateText(day)}),
              2);
    // A second opening replaces the first: the books follow the stock down.
    ASSERT_TRUE(mdlBranchOpening::SetOpening({product, branch, Q("4"), Q("5"), day}, &message)) << message.toStdString();
    // The new stock is worth 4 x 5 = 20, so the net on inventory has to fall by 55. The equity
    // head shows the same amount as a credit, hence -20.
    EXPECT_EQ(net(), Q("20"));
    EXPECT_EQ(mdlLedger::GetAccountBalance(mdlLedgerLookup::GetOpeningEquityHead()), Q("-20"));

    // The lock includes its own date, so an opening on that very day is refused, and neither the
    // 20 in the books nor the 4 units in stock move.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, ?)", {tenant, db::DateText(day)});
    EXPECT_FALSE(mdlBranchOpening::SetOpening({product, branch, Q("1"), Q("5"), day}, &message));
    EXPECT_EQ(net(), Q("20"));
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT SUM(QuantityOnHand) FROM tbl_Stock WHERE ProductID = ?", {product})),
              Q("4"));
}
