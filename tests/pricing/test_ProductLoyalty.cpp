/*
 * Drives the loyalty screen as a user would and checks both what its list shows and what reaches
 * tbl_Product. Every test starts from the same five products: three the list should show, one
 * inactive and one of another tenant. Opening the menu row has to come first in the screen tests,
 * because the control helpers work on the form it brings up. One test leaves the screen out and
 * reads the rows straight from mdlProductLoyalty.
 */
#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlProductLoyalty.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The three listed products differ in both loyalty columns, so each filter gives a different set
// of names. ANVIL holds NULL in both, BOLT is off with 2, and CLAMP is on with 1.5.
class ProductLoyaltyTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        Grant({"QUOTATION_APPROVE"}); // the points a product earns are the manager's
        listName = "lvProducts";
        anvil = AddProduct(QStringLiteral("AN-1"), QStringLiteral("ANVIL"), QStringLiteral("TOOLS"));
        bolt = AddProduct(QStringLiteral("BO-1"), QStringLiteral("BOLT"), QStringLiteral("PARTS"));
        clamp = AddProduct(QStringLiteral("CL-1"), QStringLiteral("CLAMP"), QStringLiteral("TOOLS"));
        // NULL in both columns is the unset case: the screen shows it as ON with a multiplier of
        // 1, and the filters treat it the same way.
        Exec("UPDATE tbl_Product SET EarnsLoyaltyPoints = NULL, LoyaltyMultiplier = NULL WHERE ProductID = ?", {anvil});
        Exec("UPDATE tbl_Product SET EarnsLoyaltyPoints = 0, LoyaltyMultiplier = 2 WHERE ProductID = ?", {bolt});
        Exec("UPDATE tbl_Product SET EarnsLoyaltyPoints = 1, LoyaltyMultiplier = 1.5 WHERE ProductID = ?", {clamp});
        retired = AddProduct(QStringLiteral("DR-1"), QStringLiteral("DRILL"));
        // This product and the next must stay out of the list and out of a bulk change. Their
        // stored values are checked at the end of the bulk test.
        Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {retired});
        foreign = AddProduct(QStringLiteral("EX-1"), QStringLiteral("EXTRA"), {}, 0, AddTenant("OTHER"));
    }
    // Setting the index from code does not make a QComboBox emit activated, which stands for a
    // user's choice, so the signal is emitted here by hand.
    void Filter(int index) const
    {
        auto* filter = Control<QComboBox>("cboFilterEarns");
        filter->setCurrentIndex(index);
        emit filter->activated(index);
    }
    // Gives both columns as one text with the multiplier at two decimals, so 0 and 2.5 read
    // "0|2.50". It reads the table and not the screen, so a stale list cannot hide a wrong save.
    static QString Stored(int id)
    {
        auto rs = OpenRS("SELECT EarnsLoyaltyPoints, LoyaltyMultiplier FROM tbl_Product WHERE ProductID = ?", {id});
        return rs->Text("EarnsLoyaltyPoints") + QLatin1Char('|') + rs->Money("LoyaltyMultiplier").ToString(2);
    }

    int anvil = 0, bolt = 0, clamp = 0, retired = 0, foreign = 0;
};

} // namespace

TEST_F(ProductLoyaltyTest, ListsTheTenantsActiveProductsThroughEachFilter)
{
    ASSERT_NE(OpenMenuRow("INV_PROD_LOYALTY"), nullptr);
    EXPECT_EQ(form->objectName(), "frmProductLoyalty");
    ExpectTidyLayout(form);
    EXPECT_EQ(ColumnTexts(0), (QStringList{"ANVIL", "BOLT", "CLAMP"}));
    EXPECT_EQ(ColumnTexts(3), (QStringList{"ON", "OFF", "ON"}));
    // The list drops trailing zeros but keeps the decimal point, so 1 reads "1.x" and 2 reads
    // "2.x", while 1.5 reads "1.5x".
    EXPECT_EQ(ColumnTexts(4), (QStringList{"1.x", "2.x", "1.5x"}));
    EXPECT_EQ(CellColour(0, 3), QColor(51, 102, 0));
    EXPECT_FALSE(CellColour(0, 4).isValid()) << "a multiplier of 1 keeps the list's colour";
    EXPECT_EQ(CellColour(1, 3), QColor(128, 128, 128));
    EXPECT_EQ(CellColour(1, 4), QColor(118, 82, 26));
    // Filter 1 keeps products that earn, 2 those that do not, and 3 those whose multiplier is not
    // 1. ANVIL's NULLs put it in the first and keep it out of the third. Filter 0 comes last so
    // the search below starts from the full list.
    const struct {
        int filter;
        QStringList names;
    } filters[] = {{1, {"ANVIL", "CLAMP"}}, {2, {"BOLT"}}, {3, {"BOLT", "CLAMP"}}, {0, {"ANVIL", "BOLT", "CLAMP"}}};
    for (const auto& f : filters) {
        Filter(f.filter);
        EXPECT_EQ(ColumnTexts(0), f.names) << f.filter;
    }
    // Neither name contains the typed word. The rows match through the TOOLS given to both
    // products in SetUp, and the case of the letters does not matter.
    Type("txtSearch", "tools");
    EXPECT_EQ(ColumnTexts(0), (QStringList{"ANVIL", "CLAMP"}));
}

TEST_F(ProductLoyaltyTest, RowsMadeWhenReadComeOutTheSameInAnyOrder)
{
    QString error;
    const std::optional<mdlListRows::Table> table = mdlProductLoyalty::ListProducts({}, 0, &error);
    ASSERT_TRUE(table) << error.toStdString();
    ASSERT_EQ(table->rows.size(), 3);
    const int ids[] = {anvil, bolt, clamp};
    const char* const multipliers[] = {"1.x", "2.x", "1.5x"};
    // A view reads rows as it scrolls, back and forth and again.
    for (int i : {2, 0, 2, 1, 0}) {
        const mdlListRows::Row row = table->rows.at(i);
        EXPECT_EQ(row.productId, ids[i]) << i;
        EXPECT_EQ(row.cells.value(4), multipliers[i]) << i;
        EXPECT_EQ(row.cells.value(5), QString::number(ids[i])) << i;
    }
    // The table was fetched while BOLT still held 2. Changing the database now must not alter a
    // row that is made afterwards.
    Exec("UPDATE tbl_Product SET LoyaltyMultiplier = 3 WHERE ProductID = ?", {bolt});
    EXPECT_EQ(table->rows.at(1).cells.value(4), "2.x") << "rows come from the run's own result";
}

TEST_F(ProductLoyaltyTest, SavingOneProductChecksTheMultiplierAndKeepsItSelected)
{
    ASSERT_NE(OpenMenuRow("INV_PROD_LOYALTY"), nullptr);
    // Nothing has been clicked yet, so the save has no product to write to and must say so.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a product from the list first."});
    ClickRow("ANVIL", 0);
    EXPECT_EQ(Control<QLineEdit>("txtMultiplier")->text(), "1.");
    EXPECT_TRUE(Control<QCheckBox>("chkEarns")->isChecked());
    EXPECT_EQ(Control<QLabel>("lblSelectedProd")->text(), "Selected: ANVIL (code: AN-1, current: ON 1.x)");
    // The bounds are tested from both sides: 0 is already too low and 10000 is just past the top.
    // Blank text counts as not a number, not as 1 or as unset.
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"abc", "Multiplier must be a number."},
                   {"", "Multiplier must be a number."},
                   {"-2", "Multiplier must be above 0 and at most 9999.9999."},
                   {"0", "Multiplier must be above 0 and at most 9999.9999."},
                   {"10000", "Multiplier must be above 0 and at most 9999.9999."}};
    for (const auto& r : refused) {
        msgs.Clear();
        Type("txtMultiplier", QString::fromLatin1(r.typed));
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(r.message)}) << r.typed;
        // SetUp left this column NULL, so a NULL here shows that the refused text stored nothing.
        EXPECT_TRUE(Field("tbl_Product", "ProductID", anvil, "LoyaltyMultiplier").isNull()) << r.typed;
    }
    msgs.Clear();
    Type("txtMultiplier", "2.5");
    Control<QCheckBox>("chkEarns")->setChecked(false);
    Click("cmdSave");
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_EQ(Stored(anvil), "0|2.50");
    // The label carries the new values without another click on the row, so the selection outlived
    // the reload after the save.
    EXPECT_EQ(Control<QLabel>("lblSelectedProd")->text(), "Selected: ANVIL (code: AN-1, current: OFF 2.5x)");

    // Pending events are handled before the menu opens the screen again. The selection must not
    // carry over, or the next save would write to a product nobody picked.
    form->close();
    QApplication::processEvents();
    ASSERT_NE(OpenMenuRow("INV_PROD_LOYALTY"), nullptr);
    EXPECT_EQ(Control<QLabel>("lblSelectedProd")->text(), "(no product selected)");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a product from the list first."});
}

TEST_F(ProductLoyaltyTest, BulkApplyChangesExactlyTheListedProducts)
{
    ASSERT_NE(OpenMenuRow("INV_PROD_LOYALTY"), nullptr);
    Type("txtSearch", "nothing like it");
    Click("cmdBulkSet");
    EXPECT_EQ(msgs.texts, QStringList{"Filtered list is empty."});

    Type("txtSearch", "tools");
    // A bad multiplier is refused before the question is asked: the only message is the range one.
    Type("txtMultiplier", "0");
    msgs.Clear();
    Click("cmdBulkSet");
    EXPECT_EQ(msgs.texts, QStringList{"Multiplier must be above 0 and at most 9999.9999."});

    Type("txtMultiplier", "3");
    Control<QCheckBox>("chkEarns")->setChecked(false);
    msgs.Clear();
    // The queued No answers the confirmation. CLAMP is then read back to show that declining
    // changes nothing.
    msgs.answers.push_back(MsgResult::No);
    Click("cmdBulkSet");
    EXPECT_EQ(msgs.texts, QStringList{"Apply to ALL 2 filtered products?\nEarns: OFF, Multiplier: 3x"});
    EXPECT_EQ(Stored(clamp), "1|1.50");

    msgs.Clear();
    Click("cmdBulkSet");
    // The confirmation is recorded too, so the result is the last text and not the only one.
    EXPECT_EQ(msgs.texts.last(), "Applied to 2 products.");
    // Only ANVIL and CLAMP take 0 and 3. BOLT keeps its 0 and 2 because the search hid it, and the
    // inactive and the other tenant's products keep theirs.
    EXPECT_EQ((QStringList{Stored(anvil), Stored(bolt), Stored(clamp), Stored(retired), Stored(foreign)}),
              (QStringList{"0|3.00", "0|2.00", "0|3.00", "1|1.00", "1|1.00"}));
    EXPECT_EQ(ColumnTexts(3), (QStringList{"OFF", "OFF"}));
}
