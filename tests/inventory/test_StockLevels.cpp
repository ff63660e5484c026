/*
 * Checks the stock list, its totals, the transfer started from it and the product ledger it leads
 * to. SetUp lays down three products that the tests share: BOLT in the login branch with a
 * reservation, NUT without any stock row and WASHER in the north branch only. Some tests drive the
 * screen and read its cells, labels and messages, while others call
 * mdlStockLevels::LoadStockLevels directly for exact figures. Added rows change the shared totals,
 * so expected sums include the three products of SetUp.
 */
#include "StockScreenFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "inventory/mdlStockLevels.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QTreeView>

namespace {

class StockLevelsTest : public StockScreenTest {
protected:
    // Only the ACTIVE reservation of 2.5 counts against BOLT. The RELEASED one of 9 would push it
    // to 1 and below its reorder level of 5 if it were included.
    void SetUp() override
    {
        StockScreenTest::SetUp();
        Grant({"STOCK_VIEW", "STOCK_TRANSFER", "STOCKTAKE_APPROVE", "STOCKLEVEL_REPORT"});
        listName = "lvStock";
        bolt = AddProduct(QStringLiteral("BOLT"), "2");
        SetReorder(bolt, "5");
        AddStock(bolt, "10", "2");
        Exec("INSERT INTO tbl_StockReservation (TenantID, BranchID, ProductID, Quantity, Status) "
             "VALUES (?, ?, ?, 2.5, 'ACTIVE'), (?, ?, ?, 9, 'RELEASED')",
             {tenant, branch, bolt, tenant, branch, bolt});
        nut = AddProduct(QStringLiteral("NUT"), "1");
        SetReorder(nut, "0");
        washer = AddProduct(QStringLiteral("WASHER"), "3");
        SetReorder(washer, "4");
        AddStock(washer, "4", "3", "0", {}, north);
    }
    // Reads the row found by its code in column 0. An unlisted code gives an empty list rather
    // than cells of another row.
    QStringList Cells(const QString& code) const
    {
        QStringList cells;
        if (const int row = RowOf(code, 0); row >= 0)
            for (int c = 0; c < View()->model()->columnCount(); ++c)
                cells << CellText(row, c);
        return cells;
    }
    // A row is marked by the text colour of its second column. The code must be listed, because
    // the row number is used here without a check.
    bool Red(const QString& code) const { return CellColour(RowOf(code, 0), 1) == QColor(192, 0, 0); }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    int bolt = 0;
    int nut = 0;
    int washer = 0;
};

} // namespace

TEST_F(StockLevelsTest, ListsStockWithReservationsAndMarksRowsAtOrBelowReorder)
{
    ASSERT_TRUE(OpenMenuRow("INV_STOCK"));
    ExpectTidyLayout(form);
    // Reservations of 2.5 beyond the rows' reserved 0: 10 - 2.5 = 7.5, to the even whole 8.
    EXPECT_EQ(Cells("BOLT"), (QStringList{"BOLT", "BOLT NAME", "", "", "10", "2.5", "8", "5", "2.00", "20.00"}));
    // 8 left is above the reorder level of 5.
    EXPECT_FALSE(Red("BOLT"));
    // Without any stock row: zeros, and red at a reorder level of 0.
    EXPECT_EQ(Cells("NUT").mid(4, 4), (QStringList{"0", "0", "0", "0"}));
    EXPECT_TRUE(Red("NUT"));
    // WASHER is marked at equality: 4 available against a level of 4.
    EXPECT_TRUE(Red("WASHER"));
    EXPECT_EQ(ColumnTexts(0), (QStringList{"BOLT", "NUT", "WASHER"}));
    EXPECT_EQ(Label("lblTotalProducts"), "Products: 3");
    // BOLT gives 10 x 2 = 20 and WASHER 4 x 3 = 12. NUT has no stock row and adds nothing.
    EXPECT_EQ(Label("lblTotalValue"), "Stock Value: 32.00");
    // NUT and WASHER are the two marked rows.
    EXPECT_EQ(Label("lblLowStockCount"), "Below Reorder: 2");
}

TEST_F(StockLevelsTest, BranchSearchAndBelowReorderNarrowTheList)
{
    // Branch 0 stands for every branch. With a branch given, a product needs a stock row there to
    // be listed, while without one NUT appears too.
    const struct {
        int branchId;
        const char* search;
        bool belowOnly;
        QStringList codes;
    } cases[] = {
        {0, "", false, {"BOLT", "NUT", "WASHER"}},
        {branch, "", false, {"BOLT"}},   // no stock row in the branch: not listed
        {north, "", false, {"WASHER"}},
        {0, "olt nam", false, {"BOLT"}}, // part of the name, any case
        {0, "ash", false, {"WASHER"}},   // part of the code
        {0, "%", false, {}},             // a wildcard is only a character
        {0, "", true, {"WASHER"}},       // 4 <= 4; NUT has no stock row to sum
    };
    for (const auto& c : cases) {
        RowsOnDemand<mdlStockLevels::Row> rows;
        QString error;
        // Filter fields go in the order branch, search text, below reorder only.
        ASSERT_TRUE(mdlStockLevels::LoadStockLevels({c.branchId, QString::fromLatin1(c.search), c.belowOnly}, &rows,
                                                    &error))
            << error.toStdString();
        QStringList codes;
        for (const auto& r : rows)
            codes << r.code;
        EXPECT_EQ(codes, c.codes) << c.branchId << " " << c.search;
    }
}

TEST_F(StockLevelsTest, EachProductSumsItsOwnRowsOfEveryBranchAndTheReservationsOfOneBranch)
{
    const int stranger = AddTenant("OTHER42");
    // With these rows BOLT has 10 + 6 + 1.5 = 17.5 on hand, and its rows themselves hold back 1 +
    // 0.5 = 1.5. Its value becomes 20 + 12 + 3 = 35.
    AddStock(bolt, "6", "2", "1", QStringLiteral("B1"), north);
    AddStock(bolt, "1.5", "2", "0.5", QStringLiteral("B2"));
    // Another tenant's rows under the same product: never summed.
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, QuantityAvailable, "
         "CostPrice, StockValue, IsActive) VALUES (?, ?, ?, 100, 0, 100, 1, 100, 1)",
         {stranger, branch, bolt});
    // Three traps: 50 of another tenant, 40 of the north branch, which must not count in the list
    // of every branch, and 1 of WASHER in the login branch, although WASHER has stock only in the
    // north.
    Exec("INSERT INTO tbl_StockReservation (TenantID, BranchID, ProductID, Quantity, Status) "
         "VALUES (?, ?, ?, 50, 'ACTIVE'), (?, ?, ?, 40, 'ACTIVE'), (?, ?, ?, 1, 'ACTIVE')",
         {stranger, branch, bolt, tenant, north, bolt, tenant, branch, washer});
    // CASE with 60 is inactive, so BOX with 6 is the largest pack that may be used: 17.5 is 2 x 6
    // + 5.5. PAIR is active but smaller and stays out of the text.
    Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsActive) "
         "VALUES (?, ?, 'BOX', 6, 1), (?, ?, 'CASE', 60, 0), (?, ?, 'PAIR', 2, 1)",
         {tenant, bolt, tenant, bolt, tenant, bolt});
    // The unit stock is counted in is the base unit, whatever the product's unit text says.
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'BOX' WHERE ProductID = ?", {bolt});
    Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsBase, IsActive) "
         "VALUES (?, ?, 'PCS', 1, 1, 1)",
         {tenant, bolt});
    // Turns each row into one line of text, so a single comparison covers order, rounding, pack
    // text and the reorder mark together.
    const auto levels = [](int branchId) {
        RowsOnDemand<mdlStockLevels::Row> rows;
        QString error;
        EXPECT_TRUE(mdlStockLevels::LoadStockLevels({branchId, {}, false}, &rows, &error)) << error.toStdString();
        QStringList texts;
        for (const auto& r : rows)
            texts << QStringList{r.code, r.onHandText, r.reserved.ToString(2), r.available.ToString(2),
                                 r.value.ToString(2), r.belowReorder ? QStringLiteral("low") : QStringLiteral("ok")}
                         .join(QLatin1Char('|'));
        return texts;
    };
    // Every branch: 17.5 on hand, 1.5 held back by the rows against 2.5 reserved in the login
    // branch, so 15 left; the largest active pack beside it.
    EXPECT_EQ(levels(0), (QStringList{"BOLT|17.5 PCS (2 BOX + 5.5 PCS)|2.50|15.00|35.00|ok", "NUT|0|0.00|0.00|0.00|low",
                                      "WASHER|4|1.00|3.00|12.00|low"}));
    // The north branch alone: its own reservations, 40 beyond its rows' 1.
    EXPECT_EQ(levels(north), (QStringList{"BOLT|6 PCS (1 BOX)|40.00|-34.00|12.00|low", "WASHER|4|0.00|4.00|12.00|low"}));
}

TEST_F(StockLevelsTest, TransferRefusesBeforeTakingANumberAndMovesStockWhenValid)
{
    // The closed branch is this tenant's own and the foreign one is active but belongs to another
    // tenant. Both must be refused with the same words as an id that does not exist.
    const int closed = AddBranch(QStringLiteral("CLOSED"), false);
    const int stranger = AddTenant("OTHER41");
    const int foreign = AddBranch(QStringLiteral("FOREIGN"), true, stranger);
    ASSERT_TRUE(OpenMenuRow("INV_STOCK"));
    // The 11 is refused against the 10 of the stock row, not against the 8 the list shows after
    // reservations.
    const struct {
        QString destination, quantity;
        const char* refusal; // empty: refused silently
    } refusals[] = {
        {QString::number(branch), "1", "Source and destination branches are the same"},
        {QString::number(closed), "1", "Invalid branch ID"},
        {QString::number(foreign), "1", "Invalid branch ID"},
        {QStringLiteral("999999"), "1", "Invalid branch ID"},
        {QString::number(north), "11", "Cannot transfer more than available stock (10)"},
        {QString::number(north), "0", ""},
        {QStringLiteral("abc"), "1", ""},
    };
    for (const auto& c : refusals) {
        msgs.Clear();
        // The answers are used in the order the screen asks: destination, quantity, note.
        msgs.inputs = {c.destination, c.quantity, QStringLiteral("note")};
        ClickRow(QStringLiteral("BOLT"), 0);
        Click("cmdTransfer");
        EXPECT_EQ(msgs.texts.first(), "Current stock at this branch: 10");
        // The first message tells the current stock, so a refusal is the second. For a silent one
        // value(1) finds nothing and gives an empty string, which equals the empty text of the
        // case.
        EXPECT_EQ(msgs.texts.value(1), QString::fromLatin1(c.refusal)) << c.destination.toStdString();
    }
    // Seven refusals later no transfer number has been used up, so the transfer below gets number
    // 1.
    EXPECT_EQ(LastNumber("STOCKTRANSFER"), 0);
    EXPECT_EQ(Stock(bolt).first().onHand, Q("10"));

    msgs.Clear();
    msgs.inputs = {QString::number(north), QStringLiteral("4"), QStringLiteral("to north")};
    ClickRow(QStringLiteral("BOLT"), 0);
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts.last(), "4 units transferred to NORTH");
    // 10 - 4 = 6 stay here and the 4 make a new stock row in the north branch.
    EXPECT_EQ(Stock(bolt).first().onHand, Q("6"));
    EXPECT_EQ(Stock(bolt, north).first().onHand, Q("4"));
    EXPECT_EQ(LastNumber("STOCKTRANSFER"), 1);

    // All rights go first, because SetUp granted both the transfer and the approval right.
    RevokeAll();
    Grant({"STOCK_VIEW"});
    msgs.Clear();
    ClickRow(QStringLiteral("BOLT"), 0);
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{"No permission to transfer stock"});
    // The clerk's transfer waits for approval: the screen says so before asking anything.
    Grant({"STOCK_TRANSFER"});
    msgs.Clear();
    // The number of questions asked so far. It must be the same after the click, which shows that
    // the refusal came before the first question.
    const qsizetype asked = msgs.prompts.size();
    ClickRow(QStringLiteral("BOLT"), 0);
    Click("cmdTransfer");
    EXPECT_EQ(msgs.texts, QStringList{"Transferring stock at once needs the right \"Stock Take Approve\" "
                                      "(STOCKTAKE_APPROVE). No role has it yet."});
    EXPECT_EQ(msgs.prompts.size(), asked);
}

TEST_F(StockLevelsTest, StockLedgerOpensTheLedgerOfTheSelectedProduct)
{
    ASSERT_TRUE(OpenMenuRow("INV_STOCK"));
    // Nothing has been selected yet, so the button may only answer with a message.
    Click("cmdLedger");
    EXPECT_EQ(msgs.texts, QStringList{"Select a product first"});
    ClickRow(QStringLiteral("BOLT"), 0);
    Click("cmdLedger");
    QWidget* ledger = gWorkspaceForm.data();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->objectName(), "frmProductLedger");
    EXPECT_EQ(ledger->findChild<QLineEdit*>("txtProduct")->text(), "BOLT - BOLT NAME");
    // The ledger is the open screen from here on, so form has to point at it instead of the stock
    // list.
    form = ledger;
}

// A code typed into the ledger's product box opens that product; its dates are filters, not work.
TEST_F(StockLevelsTest, ProductLedgerFindsATypedCodeAndLeavesWithoutAskingAboutItsDates)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRODUCT_LEDGER"));
    auto* product = Control<QLineEdit>("txtProduct");
    // The keys go to the box itself, as when a clerk types a code and presses Return.
    product->setFocus();
    QTest::keyClicks(product, QStringLiteral("WASHER"));
    QTest::keyClick(product, Qt::Key_Return);
    EXPECT_EQ(product->text(), "WASHER - WASHER NAME");
    EXPECT_TRUE(Label("lblSummary").startsWith(QStringLiteral("Product: WASHER - WASHER NAME"))) << Label("lblSummary").toStdString();

    msgs.Clear();
    Type("txtProduct", QStringLiteral("NOSUCH"));
    QTest::keyClick(product, Qt::Key_Return);
    EXPECT_EQ(msgs.texts, QStringList{"No product has the code or barcode 'NOSUCH'."});
    // An unknown code must not empty the screen: the WASHER ledger found before stays.
    EXPECT_TRUE(Label("lblSummary").startsWith(QStringLiteral("Product: WASHER"))) << "the shown ledger stays";

    ExpectFilterLeavesQuietly(form, Control<QDateEdit>("dtpFrom"), msgs);
    // The screen has been left by now, so the pointer is cleared to keep later steps from using
    // it.
    form = nullptr;
}

TEST_F(StockLevelsTest, NamesSortBlindToCaseAndEqualNamesByTheirProduct)
{
    // W1 and W2 have names that differ only in case, with Z created between them. Plain byte order
    // would put apple behind every name in capitals and would part Widget from widget.
    for (const auto& [code, name] : {std::pair{"W1", "Widget"}, std::pair{"Z", "zed"}, std::pair{"W2", "widget"},
                                     std::pair{"A", "apple"}}) {
        const int id = AddProduct(QString::fromLatin1(code), "1");
        Exec("UPDATE tbl_Product SET ProductName = ? WHERE ProductID = ?", {QString::fromLatin1(name), id});
        AddStock(id, "1", "1");
    }
    RowsOnDemand<mdlStockLevels::Row> rows;
    QString error;
    ASSERT_TRUE(mdlStockLevels::LoadStockLevels({}, &rows, &error)) << error.toStdString();
    QStringList codes;
    for (const auto& r : rows)
        codes << r.code;
    // By name this is apple, BOLT NAME, NUT NAME, WASHER NAME, Widget, widget, zed. The equal pair
    // comes out as W1 before W2.
    EXPECT_EQ(codes, (QStringList{"A", "BOLT", "NUT", "WASHER", "W1", "W2", "Z"}));
}

TEST_F(StockLevelsTest, TheFooterCountsTheRedRowsAndSumsEveryValue)
{
    // The available left after reservations goes to the even whole unit at an exact half:
    // 10 - 3.5 = 6.5 to 6, 10 - 1.5 = 8.5 to 8, 1 - 2.5 = -1.5 to -2; each at its reorder level.
    const struct {
        const char* code;
        const char* onHand;
        const char* reserved;
        const char* reorder;
    } products[] = {{"HALF6", "10", "3.5", "6"}, {"HALF8", "10", "1.5", "8"}, {"NEG", "1", "2.5", "-2"},
                    {"SPARE", "10", "1.5", "7.9999"}};
    for (const auto& p : products) {
        const int id = AddProduct(QString::fromLatin1(p.code), "1");
        SetReorder(id, p.reorder);
        AddStock(id, p.onHand, "1");
        Exec("INSERT INTO tbl_StockReservation (TenantID, BranchID, ProductID, Quantity, Status) "
             "VALUES (?, ?, ?, ?, 'ACTIVE')",
             {tenant, branch, id, QString::fromLatin1(p.reserved)});
    }
    ASSERT_TRUE(OpenMenuRow("INV_STOCK"));
    for (const char* code : {"HALF6", "HALF8", "NEG"})
        EXPECT_TRUE(Red(QString::fromLatin1(code))) << code;
    // SPARE also comes to 8, just above its level of 7.9999, so the same 8 is red for HALF8 and
    // not here.
    EXPECT_FALSE(Red(QStringLiteral("SPARE")));
    EXPECT_EQ(Label("lblTotalProducts"), "Products: 7");
    // The 32.00 of the SetUp products plus 10 + 10 + 1 + 10 at a cost of 1.
    EXPECT_EQ(Label("lblTotalValue"), "Stock Value: 63.00");
    // NUT and WASHER from SetUp, then HALF6, HALF8 and NEG.
    EXPECT_EQ(Label("lblLowStockCount"), "Below Reorder: 5");

    // A search counts and totals the rows it finds alone.
    RowsOnDemand<mdlStockLevels::Row> rows;
    mdlStockLevels::Totals totals;
    QString error;
    // The text matches HALF6 and HALF8 alone, so the totals are their 10 + 10 = 20 and two marked
    // rows, without the five other products.
    ASSERT_TRUE(mdlStockLevels::LoadStockLevels({0, QStringLiteral("half"), false}, &rows, &error, &totals))
        << error.toStdString();
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(totals.value, Currency::FromUnits(20));
    EXPECT_EQ(totals.belowReorder, 2);
}
