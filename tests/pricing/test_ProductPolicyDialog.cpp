/*
 * Tests the dialog that sets one product's selling policies, where a value comes from the product,
 * the tenant-wide table or a built-in default. Each test opens the dialog for a product, picks a
 * policy row, edits the option buttons and notes, and saves. Results are read from the list and,
 * for stored values, from tbl_ProductPolicy. Changing the product in mid-edit and opening from the
 * menu are covered as well.
 */
#include "ProductViewFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace product_policy_dialog_test {

class ProductPolicyDialogTest : public ProductViewTest {
protected:
    // Joins the key, the global value, the product value, the value in force with its source, and
    // the notes. Column 1 is left out, so a change to its text does not break these tests.
    QStringList Rows() const
    {
        QStringList rows;
        auto* list = Control<QTreeWidget>("lvPolicies");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << QStringList{item->text(0), item->text(2), item->text(3), item->text(4), item->text(5)}.join('|');
        }
        return rows;
    }
    // Making an item current does not emit itemClicked, so the signal is sent as well. The ASSERT
    // leaves only this helper: when the key is missing, the calling test records a failure and
    // carries on.
    void ClickPolicy(const QString& key) const
    {
        auto* list = Control<QTreeWidget>("lvPolicies");
        QTreeWidgetItem* item = list->findItems(key, Qt::MatchExactly, 0).value(0);
        ASSERT_NE(item, nullptr);
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
    }
    // A bound parameter cannot stand for a column name, so the column is put into the SQL text
    // itself. Pass only literals for it.
    QVariant Stored(int productId, const char* key, const char* column) const
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_ProductPolicy WHERE ProductID = ? AND PolicyKey = ?")
                              .arg(QLatin1String(column)),
                          {productId, QString::fromLatin1(key)});
    }
};

TEST_F(ProductPolicyDialogTest, ShowsDefaultAndGlobalSourcesAndSavesTheProductsValue)
{
    // The unit decides the default for DECIMAL_QTY: a product sold by KG may have fractions, which
    // is why that row reads ALLOW (DEFAULT) below.
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'KG' WHERE ProductID = ?", {cola});
    Exec("INSERT INTO tbl_GlobalPolicy (TenantID, PolicyKey, IsAllowed) VALUES (?, 'OVER_SELL', 1)", {tenant});
    ShowEditor("frmProductPolicy", cola, QStringLiteral("BEV-1 - COLA"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblProductName")->text(), "Product: BEV-1 - COLA");
    EXPECT_EQ(Rows(), (QStringList{"ZERO_PRICE|(not set)|(not set)|BLOCK (DEFAULT)|",
                                   "DECIMAL_QTY|(not set)|(not set)|ALLOW (DEFAULT)|",
                                   "OVER_SELL|ALLOW|(not set)|ALLOW (GLOBAL)|",
                                   "UNDER_COST|(not set)|(not set)|BLOCK (DEFAULT)|"}));
    // Zero price is blocked for this product, and the row is drawn in red.
    EXPECT_EQ(Control<QTreeWidget>("lvPolicies")->topLevelItem(0)->foreground(0).color(), QColor(178, 26, 26));

    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select a policy from the list first."});
    ClickPolicy(QStringLiteral("ZERO_PRICE"));
    Control<QRadioButton>("optAllow")->setChecked(true);
    // The spaces around the note are there to be trimmed: the list must show "promo" alone after
    // the save.
    Type("txtNotes", QStringLiteral("  promo  "));
    QTest::keyClick(Control<QLineEdit>("txtNotes"), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()); // Enter in the notes neither closes nor drops the edit
    Click("cmdSave");
    EXPECT_EQ(Rows().first(), "ZERO_PRICE|(not set)|ALLOW|ALLOW (PRODUCT)|promo");

    // Going back to the default clears the stored value to NULL but keeps the row's notes, so
    // "promo" stays while the source returns to DEFAULT.
    Control<QRadioButton>("optDefault")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(Rows().first(), "ZERO_PRICE|(not set)|(not set)|BLOCK (DEFAULT)|promo");
    EXPECT_TRUE(Stored(cola, "ZERO_PRICE", "IsAllowed").isNull());
    EXPECT_TRUE(Stored(cola, "ZERO_PRICE", "ValidFrom").isNull());
}

TEST_F(ProductPolicyDialogTest, ChangeProductLoadsTheNewProductsSettingBeforeASave)
{
    // Soap gets the opposite of what is about to be typed for cola, so the two settings cannot be
    // confused.
    Exec("INSERT INTO tbl_ProductPolicy (TenantID, ProductID, PolicyKey, IsAllowed, Notes) "
         "VALUES (?, ?, 'UNDER_COST', 0, 'never')",
         {tenant, soap});
    ShowEditor("frmProductPolicy", cola, QStringLiteral("BEV-1 - COLA"));
    ClickPolicy(QStringLiteral("UNDER_COST"));
    Control<QRadioButton>("optAllow")->setChecked(true);
    Type("txtNotes", QStringLiteral("cola only"));
    StubProductSearch(soap, QStringLiteral("HOM-1"), QStringLiteral("SOAP"));
    // F9 opens the product search, which the stub answers with soap while cola's edit is still
    // unsaved.
    QTest::keyClick(form, Qt::Key_F9);
    EXPECT_EQ(Control<QLabel>("lblProductName")->text(), "Product: HOM-1 - SOAP");
    EXPECT_TRUE(Control<QRadioButton>("optBlock")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtNotes")->text(), "never");
    // If the controls still held cola's edit, this save would write Allow to soap. Soap must keep
    // 0, and cola must have nothing stored.
    Click("cmdSave");
    EXPECT_EQ(Stored(soap, "UNDER_COST", "IsAllowed").toInt(), 0);
    EXPECT_TRUE(Stored(cola, "UNDER_COST", "IsAllowed").isNull());

    // The rights change while the dialog is open, so the refusal has to come from a check made at
    // the save and not only at opening.
    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    msgs.Clear();
    Control<QRadioButton>("optAllow")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Save error: You don't have permission to edit products"});
    EXPECT_EQ(Stored(soap, "UNDER_COST", "IsAllowed").toInt(), 0);
}

TEST_F(ProductPolicyDialogTest, TheMenuRowPicksAProductFirst)
{
    StubProductSearch(soap, QStringLiteral("HOM-1"), QStringLiteral("SOAP"));
    QStringList seen;
    // The handler is registered before the menu row is opened and rejects the dialog once it has
    // read the texts, so that the test can go on. The cast relies on this form being a QDialog.
    WhenFormShown("frmProductPolicy", [&](QWidget* dialog) {
        seen << dialog->windowTitle() << dialog->findChild<QLabel*>(QStringLiteral("lblProductName"))->text();
        static_cast<QDialog*>(dialog)->reject();
    });
    OpenMenuRow("INV_MGR_POLICY");
    EXPECT_EQ(seen, (QStringList{"Product Policies", "Product: HOM-1 - SOAP"}));
}

} // namespace product_policy_dialog_test
