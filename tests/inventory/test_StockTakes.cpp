/*
 * Takes stock takes from a saved cycle to its approval, partly through the INV_STOCKTAKE screen
 * and partly by calling mdlStockTake directly. The path is SaveCycle, LoadStock, ApplyCount,
 * Approve: the load needs a cycle ID, a count needs a line made by the load, and the approval
 * turns variances into stock and ledger rows. The tests share a fixture whose two products start
 * at 10 and -3, and many expected figures follow from those. Where an action must be refused or
 * fail, a text snapshot from before it is compared with one from after.
 */
#include "StockScreenFixture.h"
#include "services/mdlPermission.h"
#include "core/db/mdlDB.h"
#include "FaultSweep.h"
#include "ScreenChecks.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlBatchList.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlStockTake.h"
#include "schema/mdlCountByBatchRows.h"
#include "schema/mdlOlderWriterRows.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

// gtest builds a new fixture object for each test, so bolt and nut hold the IDs of the running
// test's own products. LineOf and Everything read the tables with plain SQL, so a check does not
// lean on the module it checks.
class StockTakeTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        // ClickRow, ColumnTexts and CellText take no list name, so the list they work on is set
        // here. The other list, lvCycles, is fetched by name where it is needed.
        listName = "lvLines";
        Grant({"STOCKTAKE_VIEW", "STOCKTAKE_ADD", "STOCKTAKE_APPROVE"});
        bolt = AddProduct(QStringLiteral("BOLT"), "2");
        nut = AddProduct(QStringLiteral("NUT"), "1");
        // BOLT is worth 10 x 2 = 20 and NUT stands below zero, so one count can give both a loss
        // and a gain.
        AddStock(bolt, "10", "2");
        AddStock(nut, "-3", "1");
    }
    // Returns the ID that mdlStockTake::SaveCycle writes into the struct. It uses EXPECT because
    // gtest's ASSERT macros do not compile in a function that returns a value; after a failed save
    // the test therefore runs on with the ID as it stands.
    int SaveCycle(int warehouse = 0)
    {
        mdlStockTake::Cycle cycle;
        cycle.date = QDate(2026, 3, 1);
        cycle.warehouseID = warehouse;
        QString message;
        EXPECT_TRUE(mdlStockTake::SaveCycle(&cycle, &message)) << message.toStdString();
        return cycle.stockTakeID;
    }
    // Looks up by product alone, which is enough only while the product has a single line in the
    // cycle. A product kept by batch has several, and its tests select by BatchCode as well.
    int LineOf(int cycle, int product) const
    {
        return ExecScalar(QStringLiteral("SELECT StockTakeLineID FROM tbl_StockTakeLine WHERE StockTakeID = ? AND ProductID = ?"),
                          {cycle, product})
            .toInt();
    }
    int AddWarehouse(const char* name) const
    {
        return Insert("INSERT INTO tbl_Warehouse (TenantID, BranchID, WarehouseName, IsActive) VALUES (?, ?, ?, 1)",
                      {tenant, branch, QString::fromLatin1(name)}, "WarehouseID");
    }
    // Joins stock, cycle heads and lines into one string, so that "nothing changed" is a single
    // comparison. The cycle queries have no tenant filter, so another tenant's cycle is covered
    // too. Take the reference copy after the setup writes, or those count as changes.
    QString Everything() const
    {
        return Snapshot() + SnapshotOf({"SELECT StockTakeID, StockTakeNo, WarehouseID, Status, ApprovedBy FROM tbl_StockTake",
                                        "SELECT StockTakeLineID, ProductID, SystemQuantity, PhysicalQuantity, Variance "
                                        "FROM tbl_StockTakeLine ORDER BY StockTakeLineID"});
    }
    int bolt = 0;
    int nut = 0;
};

} // namespace

TEST_F(StockTakeTest, ScreenCountsAndApprovesOnce)
{
    ASSERT_NE(OpenMenuRow("INV_STOCKTAKE"), nullptr);
    ExpectTidyLayout(form);
    // The head is saved before the load, because lines are stored under an existing cycle's ID.
    Click("cmdSaveCycle");
    const QString number = Control<QLineEdit>("txtTakeNo")->text();
    EXPECT_TRUE(number.startsWith("ST-")) << number.toStdString();
    EXPECT_EQ(number.size(), 17);
    Click("cmdLoadStock");
    // A product below zero is counted too.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"BOLT", "NUT"}));
    ClickRow(QStringLiteral("BOLT"));
    EXPECT_EQ(Control<QLineEdit>("txtPhysQty")->text(), "0");
    Type("txtPhysQty", "7.5");
    Click("cmdApplyLine");
    ClickRow(QStringLiteral("NUT"));
    // Zero is a real count here: 0 - (-3) = 3, a gain. That makes NUT the second of the two
    // variances the approval reports.
    Type("txtPhysQty", "0");
    Click("cmdApplyLine");
    // 7.5 counted against 10 in the book gives -2.5. A loss is drawn in red and a gain in blue.
    EXPECT_EQ(CellText(RowOf(QStringLiteral("BOLT"), 1), 6), "-2.5");
    EXPECT_EQ(CellColour(RowOf(QStringLiteral("BOLT"), 1), 0), QColor(255, 0, 0));
    EXPECT_EQ(CellColour(RowOf(QStringLiteral("NUT"), 1), 0), QColor(0, 112, 192));
    // Drops the messages of the earlier clicks, so the text matched below can only come from the
    // approval.
    msgs.Clear();
    Click("cmdApprove");
    EXPECT_TRUE(msgs.Contains("Stock take approved. 2 variance(s) applied to stock.")) << msgs.texts.join("|").toStdString();
    EXPECT_EQ(Stock(bolt)[0].onHand, Q("7.5"));
    EXPECT_EQ(Stock(bolt)[0].available, Q("7.5"));
    // The value follows the quantity at the row's cost: 7.5 x 2 = 15.
    EXPECT_EQ(Stock(bolt)[0].value, Q("15"));
    EXPECT_EQ(Stock(nut)[0].onHand, Q("0"));
    const QList<LedgerRow> moves = Ledger(bolt);
    // The seeded 10 left no ledger row, so the single move is the approval's own.
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].quantity, Q("-2.5"));
    EXPECT_EQ(moves[0].code, "STOCKTAKE");

    // Approving again, counting, reloading or saving it changes nothing.
    const QString approved = Everything();
    msgs.Clear();
    Click("cmdApprove");
    EXPECT_TRUE(msgs.Contains("This stock take is already approved."));
    Click("cmdLoadStock");
    Click("cmdSaveCycle");
    EXPECT_EQ(Everything(), approved);
}

TEST_F(StockTakeTest, OneWarehouseCountChangesThatWarehousesRow)
{
    const int front = AddWarehouse("Front");
    const int back = AddWarehouse("Back");
    // This filters by product, so it has to run before the Back row is placed; later it would move
    // that row to Front as well.
    Exec("UPDATE tbl_Stock SET WarehouseID = ? WHERE ProductID = ?", {front, bolt});
    const int backRow = AddStock(bolt, "4", "2");
    Exec("UPDATE tbl_Stock SET WarehouseID = ? WHERE StockID = ?", {back, backRow});
    const int cycle = SaveCycle();
    QString message;
    // The cycle was saved without a warehouse, so the restriction comes from this argument. The
    // line must show Back's 4, not the 14 held in both places.
    ASSERT_TRUE(mdlStockTake::LoadStock(cycle, back, &message)) << message.toStdString();
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT SystemQuantity FROM tbl_StockTakeLine WHERE StockTakeID = ? AND ProductID = ?"),
                         {cycle, bolt})
                  .toDouble(),
              4.0);
    // The typed text may carry a thousands separator. It is read as 1001.25, a variance of 1001.25
    // - 4 = 997.25.
    ASSERT_TRUE(mdlStockTake::ApplyCount(LineOf(cycle, bolt), QStringLiteral("1,001.25"), &message));
    int applied = 0;
    ASSERT_TRUE(mdlStockTake::Approve(cycle, &applied, &message)) << message.toStdString();
    EXPECT_EQ(applied, 1);
    const QList<StockRow> rows = Stock(bolt);
    // Front's row was added first and keeps its 10; the whole variance lands on Back's row.
    EXPECT_EQ(rows[0].onHand, Q("10"));
    EXPECT_EQ(rows[1].onHand, Q("1001.25"));
}

TEST_F(StockTakeTest, RefusalsChangeNothing)
{
    const int cycle = SaveCycle();
    QString message;
    ASSERT_TRUE(mdlStockTake::LoadStock(cycle, 0, &message));
    const int line = LineOf(cycle, bolt);
    // The foreign cycle sits under this test's own branch, so only its tenant sets it apart.
    const int foreign = Insert("INSERT INTO tbl_StockTake (TenantID, BranchID, StockTakeNo, Status) VALUES (?, ?, 'X', 'DRAFT')",
                               {AddTenant("OTHERCO"), branch}, "StockTakeID");
    const QString before = Everything();
    for (const char* typed : {"abc", "-1"}) {
        EXPECT_FALSE(mdlStockTake::ApplyCount(line, QString::fromLatin1(typed), &message));
        EXPECT_EQ(message, "Enter a physical quantity of 0 or more.");
    }
    // A draft cannot become approved by being saved with that status; otherwise it would be closed
    // with no stock moved and no check of the approval right.
    mdlStockTake::Cycle approvedByList{cycle, "ST-1", QDate(2026, 3, 1), 0, "APPROVED", {}};
    EXPECT_FALSE(mdlStockTake::SaveCycle(&approvedByList, &message));
    mdlStockTake::Cycle other{foreign, "MINE", QDate(2026, 3, 1), 0, "DRAFT", {}};
    EXPECT_FALSE(mdlStockTake::SaveCycle(&other, &message));
    int applied = 0;
    EXPECT_FALSE(mdlStockTake::Approve(foreign, &applied, &message));
    RevokeAll();
    Grant({"STOCKTAKE_ADD"});
    EXPECT_FALSE(mdlStockTake::Approve(cycle, &applied, &message));
    EXPECT_EQ(message, "Approving a stock take needs the right \"Stock Take Approve\" (STOCKTAKE_APPROVE). "
                       "No role has it yet.");
    // The refusal names the roles that may approve.
    for (const char* name : {"Manager", "Owner"})
        Grant({"STOCKTAKE_APPROVE"}, AddRole(QString::fromLatin1(name)));
    // The right now exists, but on two new roles and not on the user's own, so the approval is
    // still refused and only the wording changes.
    EXPECT_FALSE(mdlStockTake::Approve(cycle, &applied, &message));
    EXPECT_TRUE(message.endsWith("Ask a user with one of the roles \"Manager\" or \"Owner\".")) << message.toStdString();
    RevokeAll();
    // Loading asks for STOCKTAKE_ADD, which the user held until the line above.
    EXPECT_FALSE(mdlStockTake::LoadStock(cycle, 0, &message));
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission", "STOCKTAKE_ADD"));
    EXPECT_EQ(Everything(), before);
}

TEST_F(StockTakeTest, GeneratedNumbersDifferWithinTheTenant)
{
    // The three cycles are saved in quick succession with the same date and no number given, so
    // the date alone cannot keep the numbers apart.
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        mdlStockTake::Cycle cycle;
        cycle.date = QDate(2026, 3, 1);
        QString message;
        ASSERT_TRUE(mdlStockTake::SaveCycle(&cycle, &message));
        numbers << cycle.number;
    }
    numbers.removeDuplicates();
    EXPECT_EQ(numbers.size(), 3);
}

TEST_F(StockTakeTest, AFaultInLoadOrApproveLeavesNothing)
{
    const int cycle = SaveCycle();
    QString message;
    // The snapshot is compared around the failures, so a half-written load would show up. The
    // result must exceed 1 to prove that more than one statement was tried. By the end the load
    // has gone through, since the next step needs its line.
    EXPECT_GT(::FailEachStatementInTurn([&] { return mdlStockTake::LoadStock(cycle, 0, &message); },
                                        [this] { return Everything(); }),
              1);
    ASSERT_TRUE(mdlStockTake::ApplyCount(LineOf(cycle, bolt), QStringLiteral("12"), &message));
    int applied = 0;
    // The approval journals the count's value too, making the standard heads on the way.
    EXPECT_GT(::FailEachStatementInTurn([&] { return mdlStockTake::Approve(cycle, &applied, &message); },
                                        [this] { return Everything(); }, 200),
              1);
    // The failed attempts must not add up: the gain of 2 is applied once, giving 12, worth 12 x 2
    // = 24.
    EXPECT_EQ(Stock(bolt)[0].onHand, Q("12"));
    EXPECT_EQ(Stock(bolt)[0].value, Q("24"));
}

TEST_F(StockTakeTest, ACountApprovedAfterASaleKeepsTheSale)
{
    const int cycle = SaveCycle();
    QString message;
    ASSERT_TRUE(mdlStockTake::LoadStock(cycle, 0, &message)) << message.toStdString();
    // Another workstation sells 2 bolts and receives 5 nuts after the load.
    ASSERT_TRUE(mdlInventory::StockOut(bolt, Q("2"), "SALESINVOICE", 1, "INV-1", branch));
    ASSERT_TRUE(mdlInventory::StockIn(nut, Q("5"), Q("1"), "GRN", 1, "GRN-1", branch));
    // The book now stands at 8 bolts and 2 nuts, while the lines were loaded at 10 and -3.
    ASSERT_TRUE(mdlStockTake::ApplyCount(LineOf(cycle, bolt), QStringLiteral("7"), &message));
    ASSERT_TRUE(mdlStockTake::ApplyCount(LineOf(cycle, nut), QStringLiteral("2"), &message));
    int applied = 0;
    ASSERT_TRUE(mdlStockTake::Approve(cycle, &applied, &message)) << message.toStdString();
    // Approval measures against the book of that moment: BOLT 7 - 8 = -1, NUT 2 - 2 = 0, so one
    // variance is applied. Against the loaded figures BOLT would get -3 and end at 5, taking the
    // sale off twice.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Stock(bolt)[0].onHand, Q("7"));
    EXPECT_EQ(Stock(bolt)[0].value, Q("14"));
    EXPECT_EQ(Stock(nut)[0].onHand, Q("2"));
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT Variance FROM tbl_StockTakeLine WHERE StockTakeLineID = ?"),
                         {LineOf(cycle, bolt)})
                  .toDouble(),
              -1.0);
    // Approval also rewrites the stored system quantity: loaded as -3, it becomes 2 after the
    // receipt of 5.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT SystemQuantity FROM tbl_StockTakeLine WHERE StockTakeLineID = ?"),
                         {LineOf(cycle, nut)})
                  .toDouble(),
              2.0);
    // Only the one bolt missing from the shelf is a loss: 2.00, not the sold ones too.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT SUM(Amount) FROM tbl_StockLedger WHERE ReferenceDocType = 'STOCKTAKE'"))
                  .toDouble(),
              -2.0);
}

// Tablets kept by batch: P-NEAR's row is empty and the over-sale's -10 stands on a plain row;
// P-FEB's rows hold 60 while its register says 70. The count is by batch and its plain rows,
// and after it the rows, the register and the value are what the shelf holds.
TEST_F(StockTakeTest, ABatchKeptProductIsCountedBatchByBatchAndTheRegisterFollows)
{
    const int tablets = AddProduct(QStringLiteral("PARA"), "1");
    Exec("UPDATE tbl_Product SET IsBatchEnabled = 1, IsBatchTracked = 1 WHERE ProductID = ?", {tablets});
    AddStock(tablets, "0", "1", "0", QStringLiteral("P-NEAR"));
    AddStock(tablets, "60", "1", "0", QStringLiteral("P-FEB"));
    AddStock(tablets, "-10", "1");
    QString message;
    // P-FEB's register starts 10 above its stock row, so approval has to bring it to the counted
    // figure. Moving it by the variance would leave 70 - 2 = 68 instead of 58.
    for (const auto& [batch, held] : {std::pair{"P-NEAR", 0}, std::pair{"P-FEB", 70}})
        ASSERT_TRUE(mdlBatchDraws::Register(tablets, branch, {{QString::fromLatin1(batch), {}, Currency::FromUnits(held), {}}},
                                            1, QStringLiteral("GRN"), 0, 0, &message));
    const int cycle = SaveCycle();
    ASSERT_TRUE(mdlStockTake::LoadStock(cycle, 0, &message)) << message.toStdString();
    const std::optional<mdlListRows::Table> lines = mdlStockTake::ListLines(cycle, &message);
    ASSERT_TRUE(lines);
    QStringList shown;
    for (const auto& row : lines->rows)
        shown << row.cells.value(1) + QLatin1Char(' ') + row.cells.value(3) + QLatin1Char(' ') + row.cells.value(4);
    // The cells joined are code, batch and system quantity; BOLT and NUT show two spaces because
    // their batch cell is empty. The empty P-NEAR row gets a line too, so tablets found on the
    // shelf can be counted there.
    EXPECT_EQ(shown, (QStringList{"BOLT  10", "NUT  -3", "PARA (no batch) -10", "PARA P-FEB 60", "PARA P-NEAR 0"}));
    const auto line = [&](const char* batch) {
        return ExecScalar("SELECT StockTakeLineID FROM tbl_StockTakeLine WHERE StockTakeID = ? AND ProductID = ? "
                          "AND BatchCode = ?",
                          {cycle, tablets, QString::fromLatin1(batch)})
            .toInt();
    };
    ASSERT_TRUE(mdlStockTake::ApplyCount(line(""), QStringLiteral("0"), &message)) << message.toStdString();
    ASSERT_TRUE(mdlStockTake::ApplyCount(line("P-FEB"), QStringLiteral("58"), &message)) << message.toStdString();
    int applied = 0;
    ASSERT_TRUE(mdlStockTake::Approve(cycle, &applied, &message)) << message.toStdString();
    // Only the two lines given a count are applied. NUT stays uncounted at -3: a line nobody
    // entered is not taken as a count of zero.
    EXPECT_EQ(applied, 2);
    QStringList rows;
    for (const StockRow& row : Stock(tablets))
        rows << row.onHand.ToString(0) + QLatin1Char('@') + row.value.ToString(2);
    // The rows come in the order they were added: P-NEAR, P-FEB, then the plain row, which rises
    // from -10 to 0.
    EXPECT_EQ(rows, (QStringList{"0@0.00", "58@58.00", "0@0.00"}));
    const auto held = [&](const char* batch) {
        return Currency::FromVariant(ExecScalar("SELECT bb.QuantityOnHand FROM tbl_StockBatchBalance bb JOIN tbl_Batch b "
                                                "ON b.BatchID = bb.BatchID WHERE bb.TenantID = ? AND b.BatchCode = ?",
                                                {tenant, QString::fromLatin1(batch)}));
    };
    EXPECT_EQ(held("P-FEB"), Q("58"));
    EXPECT_EQ(held("P-NEAR"), Currency());
    EXPECT_EQ(mdlBatchList::CountDifferences(&message), 0) << message.toStdString();
    // The gain of the plain row's 10 and the loss of P-FEB's 2, each at its row's cost.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT SUM(Amount) FROM tbl_StockLedger WHERE ReferenceDocType = 'STOCKTAKE' "
                                               "AND ProductID = ?",
                                               {tablets})),
              Q("8"));
}

// A desk of 5.25.10 approving a count by batch would give each batch's line the whole product's
// book: the database refuses it, naming the release, and the count stays as counted.
TEST_F(StockTakeTest, APreviousDesksApprovalOfACountByBatchIsRefused)
{
    mdlOlderWriterRows::CompleteStoredRows();
    const int tablets = AddProduct(QStringLiteral("PARA"), "1");
    Exec("UPDATE tbl_Product SET IsBatchEnabled = 1, IsBatchTracked = 1 WHERE ProductID = ?", {tablets});
    AddStock(tablets, "20", "1", "0", QStringLiteral("P-NEAR"));
    AddStock(tablets, "60", "1", "0", QStringLiteral("P-FEB"));
    const int cycle = SaveCycle();
    QString message;
    ASSERT_TRUE(mdlStockTake::LoadStock(cycle, 0, &message)) << message.toStdString();
    const int feb = ExecScalar("SELECT StockTakeLineID FROM tbl_StockTakeLine WHERE StockTakeID = ? AND BatchCode = 'P-FEB'",
                               {cycle})
                        .toInt();
    ASSERT_TRUE(mdlStockTake::ApplyCount(feb, QStringLiteral("58"), &message)) << message.toStdString();
    const QString before = Everything();
    // The statement goes through gConn and past mdlStockTake, so the refusal has to come from the
    // database. The product's book is 20 + 60 = 80, which would give P-FEB a variance of 58 - 80 =
    // -22 instead of -2.
    QString error;
    // Its recount of the book, by product.
    EXPECT_FALSE(gConn.Execute(QStringLiteral("UPDATE tbl_StockTakeLine SET SystemQuantity = b.Book, Variance = "
                                              "PhysicalQuantity - b.Book FROM (SELECT s.ProductID, SUM(s.QuantityOnHand) "
                                              "AS Book FROM tbl_Stock s WHERE s.TenantID = ? AND s.BranchID = ? "
                                              "AND COALESCE(s.IsActive, 1) = 1 GROUP BY s.ProductID) b "
                                              "WHERE b.ProductID = tbl_StockTakeLine.ProductID AND StockTakeID = ? "
                                              "AND (PhysicalQuantity <> 0 OR Variance <> 0)"),
                               {tenant, branch, cycle}, &error));
    EXPECT_TRUE(error.contains(mdlCountByBatchRows::Refusal())) << error.toStdString();
    EXPECT_EQ(Everything(), before);
    int applied = 0;
    ASSERT_TRUE(mdlStockTake::Approve(cycle, &applied, &message)) << message.toStdString();
    // The same cycle can still be approved through mdlStockTake, with P-FEB's -2 as the one
    // variance; P-NEAR was not counted and is left alone.
    EXPECT_EQ(applied, 1);
}

// The approver finds the clerk's open cycle on the screen, by the list or by its number.
TEST_F(StockTakeTest, TheScreenListsOpenCyclesAndOpensOneByItsNumber)
{
    // The cycle and its lines exist before the screen opens, so the list can show them without a
    // refresh.
    const int cycle = SaveCycle();
    QString message;
    ASSERT_TRUE(mdlStockTake::LoadStock(cycle, 0, &message));
    const QString number = ExecScalar(QStringLiteral("SELECT StockTakeNo FROM tbl_StockTake WHERE StockTakeID = ?"),
                                      {cycle})
                               .toString();
    ASSERT_NE(OpenMenuRow("INV_STOCKTAKE"), nullptr);
    auto* cycles = Control<QTreeView>("lvCycles");
    ASSERT_EQ(cycles->model()->rowCount(), 1);
    EXPECT_EQ(cycles->model()->index(0, 0).data().toString(), number);
    // Column 5 holds the number of lines in the cycle, here BOLT and NUT.
    EXPECT_EQ(cycles->model()->index(0, 5).data().toString(), "2");
    ExpectTidyLayout(form);
    // The number is typed in lower case: the lookup ignores case, and afterwards the box shows the
    // stored spelling again.
    Type("txtTakeNo", number.toLower());
    QTest::keyClick(Control<QLineEdit>("txtTakeNo"), Qt::Key_Return);
    EXPECT_EQ(ColumnTexts(1), (QStringList{"BOLT", "NUT"}));
    EXPECT_EQ(Control<QLineEdit>("txtTakeNo")->text(), number);
    int applied = 0;
    // No line was counted, yet the approval succeeds and takes the cycle off the open list.
    ASSERT_TRUE(mdlStockTake::Approve(cycle, &applied, &message));
    EXPECT_EQ(mdlStockTake::ListOpen(&message)->rows.size(), 0);
}
