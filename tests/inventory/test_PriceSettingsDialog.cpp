/*
 * Opens the price settings dialog for a product, works its controls and then checks the labels,
 * the messages and the product row. Prices and rule flags are written straight to the table first,
 * because the dialog reads them when it is shown. Messages collect in msgs, so tests that show the
 * dialog several times clear it in between.
 */
#include "ProductViewFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace price_settings_dialog_test {

class PriceSettingsDialogTest : public ProductViewTest {
protected:
    // One flag value goes into all three rule columns; leaving it out stores no value, which lets
    // the dialog apply its defaults.
    int Priced(const char* cost, const char* sale, const QVariant& flag = {})
    {
        const int id = AddProduct(QStringLiteral("C1"), QStringLiteral("CEMENT"));
        Exec("UPDATE tbl_Product SET PurchasePrice = ?, SalesPrice = ?, AutoUpdateCost = ?, AutoUpdateAvgCost = ?, "
             "AutoUpdateSellingPrice = ? WHERE ProductID = ?",
             {QString::fromLatin1(cost), QString::fromLatin1(sale), flag, flag, flag, id});
        return id;
    }
    QWidget* ShowFor(int productId) { return ShowEditor("frmProductPriceSettings", productId, QStringLiteral("CEMENT")); }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    // Packs the saved rules into one text: cost, average and selling flags as digits, then the
    // margin. "100 999.00" means only the cost rule is on, with a margin of 999.
    QString Stored(int id) const
    {
        auto rs = OpenRS(QStringLiteral("SELECT AutoUpdateCost, AutoUpdateAvgCost, AutoUpdateSellingPrice, "
                                        "ProfitMarginPct FROM tbl_Product WHERE ProductID = ?"),
                         {id});
        return QStringLiteral("%1%2%3 %4")
            .arg(rs->Int("AutoUpdateCost"))
            .arg(rs->Int("AutoUpdateAvgCost"))
            .arg(rs->Int("AutoUpdateSellingPrice"))
            .arg(rs->Money("ProfitMarginPct").ToString(2));
    }
};

TEST_F(PriceSettingsDialogTest, ShowsTheFiguresAndSavesTheRulesAndMargin)
{
    const int cement = Priced("100", "130");
    ShowFor(cement);
    ExpectTidyLayout(form);
    EXPECT_EQ(Label("lblProductInfo"), QStringLiteral("Product: CEMENT (ID %1)").arg(cement));
    // The margin is measured on cost: (130 - 100) / 100 = 30%.
    EXPECT_EQ(Label("lblCurMargin"), "Current margin: 30.0%");
    EXPECT_EQ(Label("lblCurLastPurch"), "Last purchase: (never)");
    EXPECT_TRUE(Control<QCheckBox>("chkAutoCost")->isChecked()); // blank flags: cost and average on
    EXPECT_FALSE(Control<QCheckBox>("chkAutoSell")->isChecked());
    Control<QCheckBox>("chkAutoAvg")->setChecked(false);
    // Saved as 999.00: the blank and the letters are dropped, and 999 itself is still within the
    // limit.
    Type("txtMargin", QStringLiteral(" 999abc"));
    QTest::keyClick(Control<QLineEdit>("txtMargin"), Qt::Key_F4);
    EXPECT_EQ(msgs.texts, QStringList{"Settings saved."});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored(cement), "100 999.00");

    // With a cost of 0 no percentage can be worked out, so the label shows a dash.
    Exec("UPDATE tbl_Product SET PurchasePrice = 0 WHERE ProductID = ?", {cement});
    ShowFor(cement);
    EXPECT_EQ(Label("lblCurMargin"), "Current margin: -");
    // An empty margin is accepted and stored as 0.00.
    Type("txtMargin", QString());
    Click("cmdSave");
    EXPECT_EQ(Stored(cement), "100 0.00");
}

TEST_F(PriceSettingsDialogTest, RefusesBadMarginsMissingProductsAndUsersWithoutEditRight)
{
    const int cement = Priced("80", "60", 1);
    struct Case {
        const char* margin;
        const char* message;
    } cases[] = {{"999.5", "Margin must be between 0 and 999"},
                 {"-1", "Margin must be between 0 and 999"}};
    for (const Case& c : cases) {
        msgs.Clear();
        ShowFor(cement);
        Type("txtMargin", QString::fromLatin1(c.margin));
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(form->isVisible());
    }
    // (60 - 80) / 80 = -25%. A negative margin is shown when the prices give one, though it cannot
    // be entered.
    EXPECT_EQ(Label("lblCurMargin"), "Current margin: -25.0%");

    const int foreign = AddProduct(QStringLiteral("F1"), QStringLiteral("FOREIGN"), {}, 0, AddTenant("OTHER"));
    // Another tenant's product and an id that does not exist must look the same: no figures, and
    // the same refusal on saving.
    for (int id : {foreign, 999999}) {
        msgs.Clear();
        ShowFor(id);
        EXPECT_EQ(Label("lblCurPurch"), "Purchase Price: -");
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{"Save error: Product not found"});
    }
    RevokeAll();
    // The view right is enough to open the dialog; the refusal comes on saving.
    Grant({"PRODUCT_VIEW"});
    msgs.Clear();
    ShowFor(cement);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Save error: You don't have permission to edit products"});
    // The flags are still those set at the start, so none of the refused saves reached the row.
    EXPECT_EQ(Stored(cement), "111 0.00");
}

TEST_F(PriceSettingsDialogTest, WithoutAProductItSaysSoAndCloses)
{
    ShowFor(0);
    // Gives the event loop a turn, so that a close queued while the dialog was being shown has run
    // before the checks.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts, QStringList{"No product selected."});
    // The null test comes first: a form that is already gone counts as closed.
    EXPECT_FALSE(form && form->isVisible());
}

} // namespace price_settings_dialog_test
