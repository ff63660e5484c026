/*
 * Tests the screens for free-issue rules and for product substitutes, from typed input through
 * messages and grid to audit rows. Rules entered on the first screen are read back through the
 * price engine, which shows that what was saved is what a sale would get. Each test is one running
 * sequence: later steps count on the rules, pairs and audit rows that earlier steps left behind,
 * so steps cannot be moved freely. Message checks often compare the whole list, which is why it is
 * cleared between steps.
 */
#include "ProductEditorFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "pricing/mdlPriceResolution.h"
#include "inventory/mdlProductSubstitutes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace free_issue_substitutes_test {

class FreeIssueSubstitutesTest : public ProductEditorTest {
protected:
    static Currency Q(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    // Joins the engine's two answers, the free quantity and the ID of the product given, into one
    // string, so that a single comparison covers both.
    QString FreeFor(int productId, const char* quantity) const
    {
        int freeProduct = 0;
        const Currency free = mdlPriceResolution::GetFreeIssueQty(productId, Q(quantity), &freeProduct);
        return QStringLiteral("%1 of %2").arg(free.ToString(2)).arg(freeProduct);
    }
};

TEST_F(FreeIssueSubstitutesTest, FreeIssueRulesFromTheScreenFeedTheEngine)
{
    Grant({"QUOTATION_APPROVE"}); // what a buyer gets free is the manager's
    ASSERT_TRUE(OpenEditor("frmProductFreeIssue", hammer, QStringLiteral("P1 - HAMMER")));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblProductName")->text(), QStringLiteral("Product: P1 - HAMMER"));

    // Empty text is refused as not numeric, while 0 and -1 are numbers and are refused for their
    // size. The size rule is tried on both boxes.
    const struct {
        const char* buy;
        const char* free;
        const char* message;
    } refusals[] = {
        {"ABC", "1", "Quantities must be numeric."},
        {"", "1", "Quantities must be numeric."},
        {"0", "1", "Quantities must be greater than 0."},
        {"6", "-1", "Quantities must be greater than 0."},
    };
    for (const auto& r : refusals) {
        msgs.Clear();
        Type("txtBuyQty", QString::fromLatin1(r.buy));
        Type("txtFreeQty", QString::fromLatin1(r.free));
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(r.message)}) << r.buy << " " << r.free;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ProductFreeIssue"), 0);
    msgs.Clear();

    // Buy 6 get 2 of the saw, repeating; buy 10 get 5 of itself, once, from a day on.
    Type("txtBuyQty", QStringLiteral("6"));
    Type("txtFreeQty", QStringLiteral("2"));
    // The choice is set up before the key press, because F10 then fills in the free product from
    // it.
    ChooseProduct(saw, QStringLiteral("P2"), QStringLiteral("SAW"));
    Press(Qt::Key_F10);
    EXPECT_EQ(Control<QLineEdit>("txtFreeProduct")->text(), QStringLiteral("P2 - SAW"));
    Click("cmdAdd");
    // After an add the inputs go back to their starting values, with the bought product as the
    // free one. The next rule relies on this: it picks no product and so gives the hammer itself.
    EXPECT_EQ(Control<QLineEdit>("txtBuyQty")->text(), QStringLiteral("3"));
    EXPECT_EQ(Control<QLineEdit>("txtFreeProduct")->text(), QStringLiteral("(same product)"));
    Type("txtBuyQty", QStringLiteral("10"));
    Type("txtFreeQty", QStringLiteral("5"));
    Choose("cmbMode", QStringLiteral("EXACT"));
    // The box is ticked without entering a date; the rule then starts today, as the grid shows
    // below.
    Control<QCheckBox>("chkValidFrom")->setChecked(true);
    Click("cmdAdd");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Column("lvData", 5), (QStringList{"Buy 6 get 2 (repeats)", "Exactly 10 = 5 free"}));
    EXPECT_EQ(Column("lvData", 3), (QStringList{"-", QDate::currentDate().toString("yyyy-MM-dd")}));
    // 13 holds two full sixes, so the repeating rule gives 2 x 2 = 4 saws and the odd one earns
    // nothing. The exact rule for 10 does not match 13.
    EXPECT_EQ(FreeFor(hammer, "13"), QStringLiteral("4.00 of %1").arg(saw));
    // Both rules fit a quantity of 10: the repeating one would give 2 saws, but the exact one wins
    // with 5 hammers.
    EXPECT_EQ(FreeFor(hammer, "10"), QStringLiteral("5.00 of %1").arg(hammer));

    // Selecting a rule loads its free product, so Update keeps it; Update refuses 0 as Add does.
    PickRow("lvData", QStringLiteral("6"));
    EXPECT_EQ(Control<QLineEdit>("txtFreeProduct")->text(), QStringLiteral("P2 - SAW"));
    EXPECT_FALSE(Control<QCheckBox>("chkValidFrom")->isChecked());
    Type("txtFreeQty", QStringLiteral("3"));
    Click("cmdUpdate");
    // 12 holds two sixes, now at 3 free each: 6, and still of the saw.
    EXPECT_EQ(FreeFor(hammer, "12"), QStringLiteral("6.00 of %1").arg(saw));
    PickRow("lvData", QStringLiteral("6"));
    Type("txtBuyQty", QStringLiteral("0"));
    Click("cmdUpdate");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Quantities must be greater than 0.")});
    EXPECT_EQ(FreeFor(hammer, "12"), QStringLiteral("6.00 of %1").arg(saw));

    msgs.Clear();
    // The answer must be waiting before the click, since cmdRemove asks its question while the
    // click is being handled.
    msgs.answers = {MsgResult::Yes};
    PickRow("lvData", QStringLiteral("6"));
    Click("cmdRemove");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Remove this free issue rule?")});
    EXPECT_EQ(Column("lvData", 0), QStringList{QStringLiteral("10")});
    // With the repeating rule gone, 13 matches nothing: the quantity is 0 and the product falls
    // back to the one bought.
    EXPECT_EQ(FreeFor(hammer, "13"), QStringLiteral("0.00 of %1").arg(hammer));
    // Two adds, one update and one removal make 4; the refused attempts leave no audit row.
    EXPECT_EQ(AuditRows("tbl_ProductFreeIssue"), 4);

    // Rights: a login without PRODUCT_EDIT changes nothing.
    RevokeAll();
    // Viewing and adding rights are not enough to change a rule: the attempt to raise 5 to 9 is
    // denied and the engine still gives 5.
    Grant({"PRODUCT_VIEW", "PRODUCT_ADD"});
    msgs.Clear();
    PickRow("lvData", QStringLiteral("10"));
    Type("txtFreeQty", QStringLiteral("9"));
    Click("cmdUpdate");
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Edit, "PRODUCT_EDIT")});
    EXPECT_EQ(FreeFor(hammer, "10"), QStringLiteral("5.00 of %1").arg(hammer));
}

TEST_F(FreeIssueSubstitutesTest, WithoutAProductTheRulesScreenAsksForOne)
{
    ASSERT_TRUE(OpenEditor("frmProductFreeIssue", 0, {}));
    EXPECT_EQ(Control<QLabel>("lblProductName")->text(), QStringLiteral("Product: "));
    Click("cmdAdd");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Load a product first.")});
    ChooseProduct(hammer, QStringLiteral("P1"), QStringLiteral("HAMMER"));
    // F9 loads a product into the screen that is already open, so the missing product can be
    // supplied without reopening it.
    Press(Qt::Key_F9);
    EXPECT_EQ(Control<QLabel>("lblProductName")->text(), QStringLiteral("Product: P1 - HAMMER"));
}

TEST_F(FreeIssueSubstitutesTest, SubstitutesAreCheckedOrderedByPriorityAndRemoved)
{
    const int chisel = AddProduct(QStringLiteral("P3"), QStringLiteral("CHISEL"));
    const int drill = AddProduct(QStringLiteral("P4"), QStringLiteral("DRILL"));
    const int file = AddProduct(QStringLiteral("P5"), QStringLiteral("FILE"));
    // The saw gets stock in two branches, 7 and 1,500; the screen has to show the sum, 1,507.
    Exec("INSERT INTO tbl_Stock (TenantID, ProductID, BranchID, QuantityOnHand, IsActive) VALUES (?, ?, ?, 7, 1)",
         {tenant, saw, branch});
    Exec("INSERT INTO tbl_Stock (TenantID, ProductID, BranchID, QuantityOnHand, IsActive) VALUES (?, ?, ?, 1500, 1)",
         {tenant, saw, AddBranch(QStringLiteral("SECOND"))});
    // The order matters, as the last case is a duplicate only because the saw was added earlier.
    // Priorities are stored as whole numbers with halves going to the even neighbour: 2.5 becomes
    // 2 and 3.5 becomes 4. Negative values are kept, and text that is no number, such as AB,
    // becomes 1.
    const struct {
        int product;
        const char* priority;
        const char* message; // empty: added
    } adds[] = {
        {0, "1", "Pick a substitute product."},
        {hammer, "1", "Substitute cannot be the same as the product."},
        {saw, "2.5", ""},
        {chisel, "3.5", ""},
        {drill, "-3", ""},
        {file, "AB", ""},
        {saw, "9", "This substitute is already added."},
    };
    for (const auto& a : adds) {
        QString message;
        // The return value must agree with the message: true exactly where the expected message is
        // empty.
        EXPECT_EQ(mdlProductSubstitutes::AddSubstitute(hammer, a.product, QString::fromLatin1(a.priority),
                                                       QStringLiteral(" note "), &message),
                  *a.message == 0)
            << a.priority;
        EXPECT_EQ(message, QString::fromLatin1(a.message)) << a.priority;
    }

    ASSERT_TRUE(OpenEditor("frmProductSubstitute", hammer, QStringLiteral("P1 - HAMMER")));
    ExpectTidyLayout(form);
    // Sorted by stored priority and not by order of entry: drill -3, file 1, saw 2, chisel 4.
    EXPECT_EQ(Column("lvData", 0), (QStringList{"-3", "1", "2", "4"}));
    EXPECT_EQ(Column("lvData", 1), (QStringList{"P4", "P5", "P2", "P3"}));
    EXPECT_EQ(Column("lvData", 3).at(2), QStringLiteral("1,250.50"));
    EXPECT_EQ(Column("lvData", 4).at(2), QStringLiteral("1,507"));
    // The note was passed with a space on either side and is stored trimmed.
    EXPECT_EQ(Column("lvData", 5).at(2), QStringLiteral("note"));

    Click("cmdRemove");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select a row first.")});
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    // Rows are picked by the text of the first column, here the priority, so 2 means the saw.
    PickRow("lvData", QStringLiteral("2"));
    Click("cmdRemove");
    EXPECT_EQ(Column("lvData", 1), (QStringList{"P4", "P5", "P3"}));

    // Removed, the pair may be added again, from the screen.
    ChooseProduct(saw, QStringLiteral("P2"), QStringLiteral("SAW"));
    Click("cmdPickProduct");
    EXPECT_EQ(Control<QLineEdit>("txtSubName")->text(), QStringLiteral("P2 - SAW"));
    Click("cmdAdd");
    EXPECT_EQ(Column("lvData", 1), (QStringList{"P4", "P5", "P2", "P3"}));
    Click("cmdPickProduct");
    Click("cmdAdd");
    // Only the last message is compared, because the list has not been cleared since the removal.
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("This substitute is already added."));
    // Four adds by direct call, one removal and one add from the screen make 6; refused adds write
    // none.
    EXPECT_EQ(AuditRows("tbl_ProductSubstitute"), 6);

    // F9 shows another product's substitutes; the picked one stays in the add frame.
    ChooseProduct(chisel, QStringLiteral("P3"), QStringLiteral("CHISEL"));
    Press(Qt::Key_F9);
    EXPECT_EQ(Control<QLabel>("lblProductName")->text(), QStringLiteral("Product: P3 - CHISEL"));
    EXPECT_TRUE(Column("lvData", 0).isEmpty());
    EXPECT_EQ(Control<QLineEdit>("txtSubName")->text(), QStringLiteral("P2 - SAW"));
    // The saw is already a substitute of the hammer, yet it is accepted here: the duplicate check
    // looks at the pair, not at the substitute alone.
    Click("cmdAdd");
    EXPECT_EQ(Column("lvData", 1), QStringList{QStringLiteral("P2")});
}

} // namespace free_issue_substitutes_test
