/*
 * Checks the margin rule of a product at three levels: the preview text worked out from mode,
 * basis, cost and value; the manager list with its edit dialog; and the load and save functions
 * under tenant and rights limits. The preview needs no database and runs as a plain test, while
 * the others use a fixture that adds products with a rule already stored. Screen tests act through
 * named controls and then read tbl_Product, so that what is shown and what is stored are both
 * checked.
 */
#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "inventory/mdlProductMargin.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Expected for mode OFF and also for rules that yield no price above zero.
const QString kNoRule = QStringLiteral("(no margin rule - falls back to standard pricing engine)");

// The cost is in whole currency units for Currency::FromUnits; the value stays text because the
// preview must also judge input that is empty or no number.
struct PreviewCase {
    const char* mode;
    const char* basis;
    int cost;
    const char* value;
    QString expected;
};

class ProductMarginTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // Names this screen's list for the inherited helpers such as View(), ColumnTexts() and
        // ClickRow(), which take no list name themselves.
        listName = "lvProducts";
    }
    // The mode is a QVariant so that a test can store NULL or an empty string, two different
    // column values that must both count as no rule. The basis is NULL unless given.
    int AddRuled(const QString& code, const QString& name, const char* cost, const QVariant& mode,
                 const char* value = "0", const QVariant& basis = {})
    {
        const int id = AddProduct(code, name);
        Exec("UPDATE tbl_Product SET PurchasePrice = ?, MarginMode = ?, MarginValue = ?, MarginBasis = ? "
             "WHERE ProductID = ?",
             {QString::fromLatin1(cost), mode, QString::fromLatin1(value), basis, id});
        return id;
    }
    QStringList Names() const { return ColumnTexts(0); }
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the helper
    // emits it itself.
    void Filter(int index) const
    {
        auto* filter = Control<QComboBox>("cboFilter");
        filter->setCurrentIndex(index);
        emit filter->activated(index);
    }
    // NULL comes back as an empty string here; checks that must see a real NULL call
    // Field().isNull() instead.
    static QString Stored(int id, const char* column) { return Field("tbl_Product", "ProductID", id, column).toString(); }
};

} // namespace

TEST(ProductMarginPreview, ComputesTheSellPriceOfEachRuleFromTheCost)
{
    // 100 + 25 = 125, and 25 / 125 is 20% on sale. A fixed amount of 25 and 25 percent on cost
    // meet at this text only because the cost is 100.
    const QString amount25 = QStringLiteral("Computed sell price: 125.00  (margin 25.00, 20.0% on sale)");
    // Percent on sale divides: 100 / (1 - 0.25) = 133.33. At 100 percent the divisor is zero and
    // at 150 it is negative, so no price exists. 40 percent on a cost of 0, or -100 added to 100,
    // gives a price of 0, which also counts as no rule. A fixed amount still works at cost 0: the
    // price is 10 and all of it is margin.
    const PreviewCase cases[] = {
        {"OFF", "ONCOST", 100, "25", kNoRule},
        {"AMOUNT", "ONSALE", 100, "25", amount25},
        {"PERCENT", "ONCOST", 100, "25", amount25},
        {"percent", "onsale", 100, "25", QStringLiteral("Computed sell price: 133.33  (margin 33.33, 25.0% on sale)")},
        {"PERCENT", "ONSALE", 100, "100", kNoRule},
        {"PERCENT", "ONSALE", 100, "150", kNoRule},
        {"PERCENT", "ONCOST", 0, "40", kNoRule},
        {"AMOUNT", "ONCOST", 100, "-100", kNoRule},
        {"AMOUNT", "ONCOST", 0, "10", QStringLiteral("Computed sell price: 10.00  (margin 10.00, 100.0% on sale)")},
        {"AMOUNT", "ONCOST", 100, "", QStringLiteral("Value is empty or not a number.")},
        {"AMOUNT", "ONCOST", 100, "12abc", QStringLiteral("Value is empty or not a number.")},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.basis + " " + c.value);
        EXPECT_EQ(mdlProductMargin::PreviewText(QString::fromLatin1(c.mode), QString::fromLatin1(c.basis),
                                                Currency::FromUnits(c.cost), QString::fromLatin1(c.value)),
                  c.expected);
    }
}

TEST_F(ProductMarginTest, ManagerListsFiltersAndReselectsAfterTheDialogSaves)
{
    // The three products cover a NULL mode, a mode in small letters and an empty mode. The list
    // shows the first and last as (none) and the second as stored.
    const int anvil = AddRuled(QStringLiteral("AN-1"), QStringLiteral("ANVIL"), "100", QVariant());
    const int bolt = AddRuled(QStringLiteral("BO-1"), QStringLiteral("BOLT"), "100", QStringLiteral("percent"), "25",
                              QStringLiteral("ONSALE"));
    AddRuled(QStringLiteral("CL-1"), QStringLiteral("CLAMP"), "40", QStringLiteral(""));
    AddProduct(QStringLiteral("DR-1"), QStringLiteral("DRILL"), {}, 0, AddTenant("OTHER"));

    ASSERT_TRUE(OpenMenuRow("INV_PROD_MARGIN"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Product Margin Manager"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("ANVIL"), QStringLiteral("BOLT"), QStringLiteral("CLAMP")}));
    EXPECT_EQ(ColumnTexts(4), (QStringList{QStringLiteral("(none)"), QStringLiteral("percent"), QStringLiteral("(none)")}));
    EXPECT_EQ(CellText(RowOf(QStringLiteral("BOLT"), 0), 5), QStringLiteral("25"));
    EXPECT_EQ(CellColour(RowOf(QStringLiteral("BOLT"), 0), 4), QColor(51, 102, 0)) << "a rule's mode is green";
    EXPECT_FALSE(CellColour(RowOf(QStringLiteral("ANVIL"), 0), 4).isValid());
    // The basis of ANVIL is NULL in the table, so ONCOST is the default the list fills in.
    EXPECT_EQ(CellText(RowOf(QStringLiteral("ANVIL"), 0), 6), QStringLiteral("ONCOST"));

    // Index 1 lists products with a rule and index 2 those without, an empty mode included. Index
    // 4 finds BOLT although its mode is stored in small letters.
    const std::pair<int, QStringList> filters[] = {
        {1, {QStringLiteral("BOLT")}},
        {2, {QStringLiteral("ANVIL"), QStringLiteral("CLAMP")}},
        {3, {}},
        {4, {QStringLiteral("BOLT")}},
    };
    for (const auto& [index, names] : filters) {
        Filter(index);
        EXPECT_EQ(Names(), names) << index;
    }
    Filter(0);
    // The text matches the code CL-1 and not the name CLAMP, so the search covers codes and
    // ignores case.
    Type("txtSearch", QStringLiteral("cl-"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("CLAMP")});
    Type("txtSearch", QString());

    Click("cmdEdit");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Pick a product from the list first.")});

    ClickRow(QStringLiteral("BOLT"), 0);
    EXPECT_EQ(Control<QLabel>("lblSelected")->text(), QStringLiteral("Selected: BOLT (mode: percent, value: 25)"));
    msgs.Clear();
    // Registered before the click, because Click("cmdEdit") returns only after the dialog has
    // closed; the checks after it rely on that, and so does the capture by reference.
    WhenShown([&](QWidget* dialog) {
        auto text = [dialog](const char* name) { return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
        EXPECT_EQ(text("lblProductName"), QStringLiteral("Product: BOLT"));
        EXPECT_EQ(text("lblCost"), QStringLiteral("Cost: 100.00"));
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cboMode"))->currentText(), QStringLiteral("PERCENT"));
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cboBasis"))->currentText(), QStringLiteral("ONSALE"));
        EXPECT_EQ(text("lblComputed"), QStringLiteral("Computed sell price: 133.33  (margin 33.33, 25.0% on sale)"));
        auto* value = dialog->findChild<QLineEdit*>(QStringLiteral("txtValue"));
        // Changing the text alone must refresh the preview, before any save.
        value->setText(QString());
        EXPECT_EQ(text("lblComputed"), QStringLiteral("Value is empty or not a number."));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Save error: Value is empty or not a number")});
        EXPECT_TRUE(dialog->isVisible()) << "a refused save keeps the dialog open";
        value->setText(QStringLiteral("12.5"));
        // Index 1 is AMOUNT, as the stored mode shows afterwards; the basis is left alone and must
        // survive.
        dialog->findChild<QComboBox*>(QStringLiteral("cboMode"))->setCurrentIndex(1);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    });
    Click("cmdEdit");
    // The refusal from the first attempt is still in the list, so only the last message is
    // compared.
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("Saved."));
    EXPECT_EQ(Stored(bolt, "MarginMode"), QStringLiteral("AMOUNT"));
    // Read through Currency so that the number of decimals the database returns does not matter.
    EXPECT_EQ(Currency::FromVariant(Field("tbl_Product", "ProductID", bolt, "MarginValue")).ToString(2),
              QStringLiteral("12.50"));
    EXPECT_EQ(Stored(bolt, "MarginBasis"), QStringLiteral("ONSALE"));
    // Neither product was given a sales price here, so ANVIL serves as the reference for an
    // untouched one.
    EXPECT_EQ(Stored(bolt, "SalesPrice"), Stored(anvil, "SalesPrice")) << "saving writes the rule, never a price";
    // The list has been refilled by now; the edited product must be current again and the label
    // must show its new rule.
    ASSERT_TRUE(View()->currentIndex().isValid());
    EXPECT_EQ(CellText(View()->currentIndex().row(), 0), QStringLiteral("BOLT"));
    EXPECT_EQ(Control<QLabel>("lblSelected")->text(), QStringLiteral("Selected: BOLT (mode: AMOUNT, value: 12.5)"));

    // Mode OFF stores no mode but keeps value and basis; the list then has no rule for it.
    Type("txtSearch", QStringLiteral("BOLT"));
    WhenShown([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("cboMode"))->setCurrentIndex(0);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    });
    Click("cmdEdit");
    // A true NULL is required, which Stored() could not tell from an empty string.
    EXPECT_TRUE(Field("tbl_Product", "ProductID", bolt, "MarginMode").isNull());
    EXPECT_EQ(Stored(bolt, "MarginBasis"), QStringLiteral("ONSALE"));
    EXPECT_EQ(CellText(RowOf(QStringLiteral("BOLT"), 0), 4), QStringLiteral("(none)"));
}

TEST_F(ProductMarginTest, RulesAreReadAndStoredOnlyForTheTenantAndWithTheEditRight)
{
    const int other = AddProduct(QStringLiteral("X-1"), QStringLiteral("FOREIGN"), {}, 0, AddTenant("OTHER"));
    const int own = AddRuled(QStringLiteral("O-1"), QStringLiteral("OWN"), "80", QStringLiteral("amount"), "5");
    // Another tenant's product is answered as not found.
    EXPECT_FALSE(mdlProductMargin::LoadRule(other).found);
    const mdlProductMargin::Rule rule = mdlProductMargin::LoadRule(own);
    EXPECT_TRUE(rule.found);
    // The row holds amount in small letters and no basis; LoadRule returns capitals and the
    // default basis without changing the row, as the last Stored() check confirms.
    EXPECT_EQ(rule.mode, QStringLiteral("AMOUNT"));
    EXPECT_EQ(rule.basis, QStringLiteral("ONCOST"));

    QString error;
    // The edit right has not been revoked yet, so the tenant is what makes this save fail.
    EXPECT_FALSE(mdlProductMargin::SaveRule(other, QStringLiteral("AMOUNT"), QStringLiteral("1"),
                                            QStringLiteral("ONCOST"), &error));
    EXPECT_TRUE(Field("tbl_Product", "ProductID", other, "MarginMode").isNull());
    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    EXPECT_FALSE(mdlProductMargin::SaveRule(own, QStringLiteral("PERCENT"), QStringLiteral("1"),
                                            QStringLiteral("ONCOST"), &error));
    EXPECT_EQ(error, QStringLiteral("You don't have permission to edit products"));
    // Still in small letters, so the refused save wrote nothing.
    EXPECT_EQ(Stored(own, "MarginMode"), QStringLiteral("amount"));
    EXPECT_EQ(OpenMenuRow("INV_PROD_MARGIN"), nullptr) << "the manager admits with the edit right";
}

TEST_F(ProductMarginTest, TheMarginKeyOpensTheManagerToo)
{
    ASSERT_NE(OpenByName(QStringLiteral("PRODUCT_MARGIN")), nullptr);
    // The object name shows that the second key leads to the manager and not to some other form.
    EXPECT_EQ(form->objectName(), QStringLiteral("frmProductMarginManager"));
}
