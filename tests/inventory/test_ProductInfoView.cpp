/*
 * Checks the product info screen on two levels: the mdlProductInfo loaders are called directly for
 * their header and tables, and the screen itself is opened through OpenInfo to read its labels,
 * list and tab buttons. The tests shape the fixture products cola and soap with SQL first, because
 * the loaders read the database afresh at each call. Screen checks depend on the form having
 * opened, so they follow an ASSERT on OpenInfo. Messages and editor calls are captured in msgs and
 * handed, which the tests compare or clear between steps.
 */
#include "ProductViewFixture.h"
#include "ScreenChecks.h"
#include "inventory/mdlProductInfo.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

class ProductInfoTest : public ProductViewTest {
protected:
    // Gives an empty string when Control returns null, so a missing label fails the text
    // comparison instead of crashing the test.
    QString Label(const char* name) const
    {
        auto* label = Control<QLabel>(name);
        return label ? label->text() : QString();
    }
    // The key is sent to the list rather than to the form, so the shortcut has to work from there.
    // The cast is needed because keyClick is overloaded for Qt::Key and char.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(View(), static_cast<Qt::Key>(key), modifiers);
    }
    static QStringList Headers(const mdlListRows::Table& table)
    {
        QStringList titles;
        for (const mdlListRows::Column& c : table.columns)
            titles << c.title;
        return titles;
    }
    // Reads whichever column is asked for, the first by default. value() yields an empty string
    // for a row with too few cells, so a short row shows up as a mismatch and not as an
    // out-of-range access.
    static QStringList FirstCells(const mdlListRows::Table& table, int column = 0)
    {
        QStringList cells;
        for (const mdlListRows::Row& r : table.rows)
            cells << r.cells.value(column);
        return cells;
    }
};

} // namespace

TEST_F(ProductInfoTest, HeaderBadgesFollowTheProductAndAnotherTenantsProductIsNotFound)
{
    // Margin is measured against cost, not against the selling price: (100 - 80) / 80 = 25.0% for
    // cola and (70 - 80) / 80 = -12.5% for soap, so selling below cost shows as a negative figure.
    const int beverages = AddCategory(QStringLiteral("Beverages"));
    Exec("UPDATE tbl_Product SET CategoryID = ?, UnitOfMeasure = 'PCS', PurchasePrice = 80, SalesPrice = 100, "
         "IsBatchTracked = 1 WHERE ProductID = ?",
         {beverages, cola});
    // A NULL IsActive must count as active: the soap badges expected below carry no [INACTIVE].
    // Without a category the badge stays and shows a dash, whereas a missing base unit drops its
    // badge altogether.
    Exec("UPDATE tbl_Product SET PurchasePrice = 80, SalesPrice = 70, IsActive = NULL, HasVariants = 1 WHERE ProductID = ?",
         {soap});
    const int foreign = AddProduct(QStringLiteral("X-1"), QStringLiteral("FOREIGN"), {}, 0, AddTenant("OTHER46"));
    const struct {
        int product;
        const char* title;
        const char* badges;
    } cases[] = {
        {cola, "BEV-1 - COLA",
         "[Cat: Beverages] [Base UOM: PCS] [Cost: 80.00] [Sell: 100.00] [Margin: 25.0%] [Batch-tracked]"},
        {soap, "HOM-1 - SOAP", "[Cat: -] [Cost: 80.00] [Sell: 70.00] [Margin: -12.5%] [Has variants]"},
        {foreign, "Product not found", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const mdlProductInfo::Header header = mdlProductInfo::LoadHeader(c.product);
        EXPECT_EQ(header.title, QString::fromLatin1(c.title));
        EXPECT_EQ(header.badges, QString::fromLatin1(c.badges));
    }
    // With a cost of 0 there is nothing to divide by, so the margin badge disappears while cost
    // and selling price stay. An explicit 0 in IsActive, unlike NULL, brings up [INACTIVE].
    Exec("UPDATE tbl_Product SET PurchasePrice = 0, IsActive = 0 WHERE ProductID = ?", {soap});
    EXPECT_EQ(mdlProductInfo::LoadHeader(soap).badges, QStringLiteral("[Cat: -] [Cost: 0.00] [Sell: 70.00] [INACTIVE] [Has variants]"));

    // Another tenant's id opens on "Product not found" and its rows show nowhere.
    ASSERT_NE(OpenInfo(foreign), nullptr);
    EXPECT_EQ(Label("lblTitle"), QStringLiteral("Product not found"));
    EXPECT_EQ(View()->model()->rowCount(), 0);
    // The list keeps its two overview columns even though it has no rows.
    EXPECT_EQ(View()->model()->columnCount(), 2);
    EXPECT_EQ(mdlProductInfo::LoadStockTab(foreign).rows.size(), 0);
}

TEST_F(ProductInfoTest, OpeningNeedsAProductAndTheViewRight)
{
    // The missing product is tried while the rights are still held, so the message can be compared
    // exactly. The messages are then cleared, which leaves the second check looking at the refusal
    // alone.
    EXPECT_EQ(OpenInfo(0), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("No product selected.")});
    msgs.Clear();
    RevokeAll();
    EXPECT_EQ(OpenInfo(cola), nullptr);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Access Denied")));
}

TEST_F(ProductInfoTest, TabsListInOrderWithColoursAndPlaceholders)
{
    // Units are added out of order on purpose: the tab must list them as 1, 6, 12. OLD, added with
    // its last flag false, must not appear, and the YES in column 3 belongs to the unit added with
    // the base flag.
    AddUom(cola, "CTN", "12");
    AddUom(cola, "PCS", "1", true);
    AddUom(cola, "BOX", "6");
    AddUom(cola, "OLD", "3", false, false);
    // A fixed day is passed to LoadBatchTab, so the days left and the colours don't depend on the
    // date the test runs.
    const QDate today(2026, 6, 15);
    AddBatch(cola, QStringLiteral("B-NONE"), {});
    AddBatch(cola, QStringLiteral("B-45"), QStringLiteral("2026-07-30"));
    AddBatch(cola, QStringLiteral("B-OLD"), QStringLiteral("2026-06-14"));
    AddBatch(cola, QStringLiteral("B-10"), QStringLiteral("2026-06-25"));
    // Shares its expiry with B-10 to test the tie: the batch added later is listed first.
    AddBatch(cola, QStringLiteral("B-10B"), QStringLiteral("2026-06-25"));
    const int second = AddBranch(QStringLiteral("ZETA"));
    AddStockRow(cola, branch, "3", "0", QStringLiteral("B-45"));
    AddStockRow(cola, second, "4.5", "0", QStringLiteral("B-45"));
    // The quantity in the filter picks out the 4.5 row at ZETA. Being inactive it must stay out of
    // the batch total, so B-45 comes to 3 + 2 = 5.00 over two branches and not 9.50.
    Exec("UPDATE tbl_Stock SET IsActive = 0 WHERE BranchID = ? AND QuantityOnHand = 4.5", {second});
    AddStockRow(cola, second, "2", "0", QStringLiteral("B-45"));

    const mdlListRows::Table uoms = mdlProductInfo::LoadUOMTab(cola);
    EXPECT_EQ(FirstCells(uoms), (QStringList{"PCS", "BOX", "CTN"}));
    EXPECT_EQ(FirstCells(uoms, 2), (QStringList{"1", "6", "12"}));
    EXPECT_EQ(FirstCells(uoms, 3), (QStringList{"YES", "", ""}));

    const mdlListRows::Table batches = mdlProductInfo::LoadBatchTab(cola, today);
    // Earliest expiry comes first, with expired batches at the top. A batch without an expiry date
    // goes last, although it was the first one added.
    EXPECT_EQ(FirstCells(batches), (QStringList{"B-OLD", "B-10B", "B-10", "B-45", "B-NONE"}));
    // Days are counted from today to the expiry: 14 June is -1, 25 June is 10, and 30 July is 15
    // days to the end of June plus 30, so 45. No date gives a dash.
    EXPECT_EQ(FirstCells(batches, 3), (QStringList{"-1", "10", "10", "45", "-"}));
    EXPECT_EQ(FirstCells(batches, 4), (QStringList{"0.00", "0.00", "0.00", "5.00", "0.00"}));
    using mdlListRows::Colour;
    QList<Colour> colours;
    for (const mdlListRows::Row& r : batches.rows)
        colours << r.colour;
    // Red marks an expired batch and orange one that expires soon. 10 days is soon and 45 is not;
    // a batch without a date is never coloured by its expiry.
    EXPECT_EQ(colours, (QList<Colour>{Colour::Red, Colour::Orange, Colour::Orange, Colour::Normal, Colour::Normal}));

    // A product with nothing recorded: each tab's placeholder, the stock tab its branches.
    const struct {
        const char* button;
        const char* title;
        QStringList firstCells;
    } tabs[] = {
        {"cmdTabUOMs", "Multi-UOM units configured for this product", {"(no UOMs)"}},
        {"cmdTabBatches", "Batches received - earliest expiry first (FEFO order)", {"(no batches)"}},
        {"cmdTabVariants", "Variants - sizes, colors, sub-SKUs", {"(no variants)"}},
        {"cmdTabPricing", "Customer-specific pricing + quantity break tiers", {"(no special pricing)"}},
        {"cmdTabStock", "Stock balances by branch", {"MAIN BRANCH", "ZETA"}},
        {"cmdTabHistory", "Price change history (audit trail)", {"(no history)"}},
        {"cmdTabSerials", "Serial number tracking - per-unit serials", {"(no serials)"}},
    };
    ASSERT_NE(OpenInfo(soap), nullptr);
    ExpectTidyLayout(form);
    EXPECT_EQ(Label("lblTabTitle"), QStringLiteral("Overview - all key product values"));
    EXPECT_EQ(ColumnTexts(0).first(), QStringLiteral("Product Code"));
    // Each click must change the title, the rows and the activeTab property together. The overview
    // button is checked every time because it was the active one when the screen opened.
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.button);
        Click(t.button);
        EXPECT_EQ(Label("lblTabTitle"), QString::fromLatin1(t.title));
        EXPECT_EQ(ColumnTexts(0), t.firstCells);
        EXPECT_EQ(Control<QPushButton>(t.button)->property("activeTab").toBool(), true);
        EXPECT_EQ(Control<QPushButton>("cmdTabOverview")->property("activeTab").toBool(), false);
    }
    // The loop ended on the serials tab, so the stock tab is opened again before its cells are
    // read. The ASSERT on the row count guards the reads of row 0.
    Click("cmdTabStock");
    ASSERT_GT(View()->model()->rowCount(), 0);
    // Soap has no stock row at all, yet its branches are listed, marked as out of stock and
    // coloured red.
    EXPECT_EQ(CellText(0, 5), QStringLiteral("OUT OF STOCK"));
    EXPECT_EQ(CellColour(0, 0), QColor(255, 0, 0));
    // The role's value may combine horizontal and vertical flags, so the mask leaves just the
    // horizontal part to compare.
    EXPECT_EQ(View()->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignRight)
        << "figures and their titles are right-aligned";
}

TEST_F(ProductInfoTest, OverviewAndStockFollowTheirRules)
{
    // NULL has no single meaning here: in IsActive and the two cost update columns it reads as
    // Yes, in IsMultiUOM as No. A loader that treated NULL alike everywhere would fail one of
    // these checks.
    Exec("UPDATE tbl_Product SET IsActive = NULL, AutoUpdateCost = NULL, AutoUpdateAvgCost = NULL, "
         "AutoUpdateSellingPrice = 1, ProfitMarginPct = 20, IsMultiUOM = NULL, ReorderLevel = 5 WHERE ProductID = ?",
         {cola});
    // Rows are looked up by their label, so their order is not tested here. A label that is
    // missing gives an empty value and fails its comparison.
    QMap<QString, QString> overview;
    for (const mdlListRows::Row& r : mdlProductInfo::LoadOverviewTab(cola).rows)
        overview.insert(r.cells.at(0), r.cells.at(1));
    EXPECT_EQ(overview.value("Last Purchase Date"), QStringLiteral("(never)"));
    EXPECT_EQ(overview.value("Active"), QStringLiteral("Yes"));
    EXPECT_EQ(overview.value("Auto-update purchase price"), QStringLiteral("Yes"));
    EXPECT_EQ(overview.value("Auto-update avg cost"), QStringLiteral("Yes"));
    EXPECT_EQ(overview.value("Multi-UOM"), QStringLiteral("No"));
    EXPECT_EQ(overview.value("Auto-update selling price"), QStringLiteral("Yes (margin 20.0%)"));
    EXPECT_EQ(overview.value("Reorder Level"), QStringLiteral("5"));
    EXPECT_EQ(overview.value("Sales Price"), QStringLiteral("1,250.50"));

    const int low = AddBranch(QStringLiteral("B LOW"));
    const int ok = AddBranch(QStringLiteral("C OK"));
    // Available is on hand less reserved: 5 - 5 = 0 here and 9 - 1 = 8 for the next branch. With a
    // reorder level of 5, the first reads LOW although nothing is available, and the second reads
    // OK.
    AddStockRow(cola, low, "5", "5");
    AddStockRow(cola, ok, "9", "1");
    QMap<QString, QStringList> stock;
    for (const mdlListRows::Row& r : mdlProductInfo::LoadStockTab(cola).rows)
        stock.insert(r.cells.at(0), r.cells);
    EXPECT_EQ(stock.value("B LOW"), (QStringList{"B LOW", "5.00", "5.00", "0.00", "5", "LOW"}));
    EXPECT_EQ(stock.value("C OK"), (QStringList{"C OK", "9.00", "1.00", "8.00", "5", "OK"}));
}

TEST_F(ProductInfoTest, KeysHandTheProductToItsEditorsAndReturnToTheirTab)
{
    // The stubs stand in for the real editors and record what they were given in handed, one entry
    // per opening, in order.
    StubEditor("frmProductUOM");
    StubEditor("frmProductPriceSettings");
    StubEditor("frmProductPricing");
    ASSERT_NE(OpenInfo(cola), nullptr);
    // Starting from the batches tab proves that F7 itself moves the screen to the units tab. F10
    // then has to move it back to the overview.
    Click("cmdTabBatches");
    Key(Qt::Key_F7);
    EXPECT_EQ(Label("lblTabTitle"), QStringLiteral("Multi-UOM units configured for this product"));
    Key(Qt::Key_F10);
    EXPECT_EQ(Label("lblTabTitle"), QStringLiteral("Overview - all key product values"));
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed.at(0).form, QStringLiteral("frmProductUOM"));
    EXPECT_EQ(handed.at(0).productId, cola);
    EXPECT_EQ(handed.at(0).productName, QStringLiteral("BEV-1 - COLA"));

    Key(Qt::Key_F12);
    ASSERT_EQ(handed.size(), 3);
    EXPECT_EQ(handed.at(2).form, QStringLiteral("frmProductPricing"));
    EXPECT_EQ(Label("lblTabTitle"), QStringLiteral("Customer-specific pricing + quantity break tiers"));

    Key(Qt::Key_Escape);
    // Closing may either destroy the form or hide it, so both outcomes are accepted.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    // The dispatcher opens the view on the last product again.
    ASSERT_NE(OpenByName(QStringLiteral("FRMPRODUCTINFO")), nullptr);
    EXPECT_EQ(Label("lblTitle"), QStringLiteral("BEV-1 - COLA"));
}

TEST_F(ProductInfoTest, TheAverageCostIsTheStockRowsLabelledWhereBranchesDiffer)
{
    // Looks the figure up by its label. If the row is missing it returns "(none)", which can't be
    // mistaken for an amount.
    const auto average = [this] {
        for (const mdlListRows::Row& r : mdlProductInfo::LoadOverviewTab(cola).rows)
            if (r.cells.at(0) == QStringLiteral("Average Cost"))
                return r.cells.at(1);
        return QStringLiteral("(none)");
    };
    // Inserts a new stock row at each call, with nothing reserved, so two calls for one branch
    // leave two rows that must be added together.
    const auto stock = [this](int branchId, const char* onHand, const char* value) {
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand, QuantityReserved, QuantityAvailable, "
             "StockValue) VALUES (?, ?, ?, ?, 0, ?, ?)",
             {tenant, branchId, cola, QString::fromLatin1(onHand), QString::fromLatin1(onHand), QString::fromLatin1(value)});
    };
    Exec("UPDATE tbl_Product SET AverageCost = 3 WHERE ProductID = ?", {cola});
    // Removes the stock rows of this product, so the stored average of 3 is the one figure left to
    // show.
    Exec("DELETE FROM tbl_Stock WHERE ProductID = ?", {cola});
    EXPECT_EQ(average(), QStringLiteral("3.00")) << "no stock: the stored average";
    const int east = AddBranch(QStringLiteral("EAST"));
    const int west = AddBranch(QStringLiteral("WEST"));
    stock(east, "4", "23.81");
    EXPECT_EQ(average(), QStringLiteral("5.95")) << "the stock row's, not the stored one";
    // East works out at 23.81 / 4 = 5.9525 and west at 11.90 / 2 = 5.95. They count as equal
    // because they agree once rounded to two decimals, so no branch names are shown.
    stock(west, "2", "11.90");
    EXPECT_EQ(average(), QStringLiteral("5.95")) << "branches that agree show one figure";
    // This second west row makes (11.90 + 16.02) / (2 + 2) = 6.98. Taking the newest row alone
    // would give 8.01, so the check also proves that value and quantity are summed per branch
    // before dividing.
    stock(west, "2", "16.02");
    EXPECT_EQ(average(), QStringLiteral("EAST 5.95 | WEST 6.98"));
}
