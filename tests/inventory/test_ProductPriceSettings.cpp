/*
 * Drives the INV_PRICE_SETTINGS screen over products whose prices and three automatic-update flags
 * are set directly in tbl_Product. The first test goes through the cell texts and colours, the
 * filter box, the search box and the edit dialog, using one open screen, so each step starts from
 * the state the previous one left. The second test checks the row limit, the name order and the
 * tenant filter with more products than the list shows.
 */
#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTreeView>

namespace {

class PriceSettingsTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        listName = "lvProducts";
    }
    // An empty QVariant passed for a flag is stored as NULL, which lets a test cover products
    // whose rules were never set. Prices go in as text.
    int AddPriced(const QString& code, const QString& name, const QString& category, const char* cost,
                  const char* sale, const QVariant& autoSell, const QVariant& autoCost, const QVariant& autoAvg)
    {
        const int id = AddProduct(code, name, category);
        Exec("UPDATE tbl_Product SET PurchasePrice = ?, SalesPrice = ?, AutoUpdateSellingPrice = ?, "
             "AutoUpdateCost = ?, AutoUpdateAvgCost = ? WHERE ProductID = ?",
             {QString::fromLatin1(cost), QString::fromLatin1(sale), autoSell, autoCost, autoAvg, id});
        return id;
    }
    void Filter(int index) const
    {
        auto* filter = Control<QComboBox>("cboFilter");
        filter->setCurrentIndex(index);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand.
        emit filter->activated(index);
    }
};

} // namespace

TEST_F(PriceSettingsTest, ListsRulesWithDefaultsFiltersAndReselectsAfterTheDialog)
{
    AddPriced(QStringLiteral("C1"), QStringLiteral("CEMENT"), QStringLiteral("MASONRY"), "80", "100", {}, {}, {});
    const int glue = AddPriced(QStringLiteral("G1"), QStringLiteral("GLUE"), {}, "0", "5", 1, 0, 1);
    AddPriced(QStringLiteral("N1"), QStringLiteral("NAILS"), {}, "10", "12", 0, 1, 0);
    ASSERT_TRUE(OpenMenuRow("INV_PRICE_SETTINGS"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Price Settings Manager"));
    ExpectTidyLayout(form);

    const int cement = RowOf(QStringLiteral("CEMENT"), 0);
    ASSERT_GE(cement, 0);
    EXPECT_EQ(CellText(cement, 2), QStringLiteral("MASONRY"));
    // The margin is taken on cost: (100 - 80) / 80 is 25.0 percent. With a cost of 0 there is
    // nothing to divide by, and GLUE shows a dash.
    EXPECT_EQ(CellText(cement, 5), QStringLiteral("25.0"));
    // CEMENT has NULL in all its flags: the selling price rule then reads as off and the cost rule
    // as on.
    EXPECT_EQ(CellText(cement, 6), QStringLiteral("off"));
    EXPECT_EQ(CellText(cement, 7), QStringLiteral("ON"));
    EXPECT_EQ(CellColour(cement, 7), QColor(51, 102, 0));
    EXPECT_FALSE(CellColour(cement, 0).isValid()) << "only the rule's cells are coloured";
    EXPECT_EQ(CellText(RowOf(QStringLiteral("GLUE"), 0), 5), QStringLiteral("-"));

    // Filter 1 picks products with the selling price rule on, 2 the cost rule and 3 the average
    // cost rule. NULL counts as on for the last two, which is why CEMENT is in both. Index 0 comes
    // last so that the search below starts from the full list.
    const std::pair<int, QStringList> filters[] = {
        {1, {QStringLiteral("GLUE")}},
        {2, {QStringLiteral("CEMENT"), QStringLiteral("NAILS")}},
        {3, {QStringLiteral("CEMENT"), QStringLiteral("GLUE")}},
        {0, {QStringLiteral("CEMENT"), QStringLiteral("GLUE"), QStringLiteral("NAILS")}},
    };
    for (const auto& [index, names] : filters) {
        Filter(index);
        EXPECT_EQ(ColumnTexts(0), names) << index;
    }
    Type("txtSearch", QStringLiteral("mason"));
    EXPECT_EQ(ColumnTexts(0), QStringList{QStringLiteral("CEMENT")}) << "the category is searched too";
    Type("txtSearch", QString());

    ClickRow(QStringLiteral("GLUE"), 0);
    EXPECT_EQ(Control<QLabel>("lblSelected")->text(), QStringLiteral("Selected: GLUE (code: G1, margin -%)"));

    // The rule dialog belongs to the pricing screens; a stand-in saves as it would.
    QVariantList handed;
    const FormRegistry::Factory previous =
        FormRegistry::RegisterForm(QStringLiteral("frmProductPriceSettings"), [] { return new QDialog; });
    // The callback is set up before the click that opens the dialog. It flips both of GLUE's
    // rules, so the cells checked at the end can only be right if the list was read again.
    WhenShown([&](QWidget* dialog) {
        handed = {dialog->property("mProductID"), dialog->property("mProductName")};
        Exec("UPDATE tbl_Product SET AutoUpdateSellingPrice = 0, AutoUpdateCost = 1 WHERE ProductID = ?",
             {dialog->property("mProductID")});
        static_cast<QDialog*>(dialog)->accept();
    });
    Click("cmdEdit");
    FormRegistry::RegisterForm(QStringLiteral("frmProductPriceSettings"), previous);
    EXPECT_EQ(handed, (QVariantList{glue, QStringLiteral("GLUE")}));
    const QModelIndex current = View()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(CellText(current.row(), 0), QStringLiteral("GLUE"));
    EXPECT_EQ(CellText(current.row(), 6), QStringLiteral("off"));
    EXPECT_EQ(CellText(current.row(), 7), QStringLiteral("ON"));
}

TEST_F(PriceSettingsTest, ListsTheFirstFiveHundredByNameOfTheTenantOnly)
{
    // This name would sort first, so a missing tenant filter would show at the top and push ITEM
    // 499 out of the list.
    AddProduct(QStringLiteral("X"), QStringLiteral("AAA FOREIGN"), {}, 0, AddTenant("OTHER"));
    // Numbers are padded to three digits so that name order equals number order; of 000 to 504,
    // the limit cuts off the last five.
    for (int i = 0; i < 505; ++i)
        AddProduct(QStringLiteral("P%1").arg(i), QStringLiteral("ITEM %1").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(OpenMenuRow("INV_PRICE_SETTINGS"));
    const QStringList names = ColumnTexts(0);
    ASSERT_EQ(names.size(), 500);
    EXPECT_EQ(names.first(), QStringLiteral("ITEM 000"));
    EXPECT_EQ(names.last(), QStringLiteral("ITEM 499"));
}
