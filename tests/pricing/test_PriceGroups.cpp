/*
 * Tests price groups and the product rules under them, partly on the screen and partly by calling
 * mdlPriceGroup directly. Saving a group makes it the chosen one, and rules added afterwards
 * belong to it; opening a group or a rule by double click makes the next save change that row
 * instead of adding one. SaveGroup and AddRule type a whole entry and click, and StoredRule reads
 * back what was written, because the list shows formatted values. The last test checks the same
 * right twice, in the service and on the screen.
 */
#include "StockScreenFixture.h"
#include "ScreenChecks.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlPriceGroup.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class PriceGroupTest : public StockScreenTest {
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        Grant({"PRODUCT_VIEW", "PRODUCT_EDIT", "QUOTATION_APPROVE"});
        listName = "lvGroups";
        // The tests compare whole columns of the list, so groups the tenant already has must go
        // first.
        Exec("DELETE FROM tbl_PriceGroup WHERE TenantID = ?", {tenant});
        soap = AddProduct(QStringLiteral("SOAP-1"));
        cola = AddProduct(QStringLiteral("COLA-1"));
    }
    QTreeWidget* Rules() const { return Control<QTreeWidget>("lvRules"); }
    // The five cells are product code, product name, special price, discount percentage and
    // discount amount; one that is not set reads "-".
    QStringList RuleCells(int row) const
    {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << Rules()->topLevelItem(row)->text(c);
        return cells;
    }
    // Retypes all four boxes, so nothing left from a refused save mixes with the next one. It adds
    // a group unless one has been opened for editing.
    void SaveGroup(const QString& code, const QString& name, const QString& pct = QStringLiteral("0"),
                   const QString& priority = QStringLiteral("0"))
    {
        Type("txtCode", code);
        Type("txtName", name);
        Type("txtDefDisc", pct);
        Type("txtPriority", priority);
        Click("cmdSave");
    }
    // ChooseProduct settles what the picker will answer, so it has to come before the click. All
    // three boxes are typed, even with empty text, so a value from an earlier rule cannot slip
    // into this one.
    void AddRule(int product, const QString& price, const QString& pct, const QString& amount)
    {
        ChooseProduct(product);
        Click("cmdPickProduct");
        Type("txtRulePrice", price);
        Type("txtRuleDisc", pct);
        Type("txtRuleAmt", amount);
        Click("cmdAddRule");
    }
    // Gives the newest matching rule, since the highest RuleID comes first, or an empty string
    // when there is none. NULL is kept apart from 0.00, because a value left out must not be
    // stored as zero. The condition goes into the SQL text as it stands, so it must be fixed text
    // from the test.
    QString StoredRule(const char* where) const
    {
        auto rs = OpenRS(QStringLiteral("SELECT SpecialPrice, DiscountPct, DiscountAmount FROM tbl_PriceGroupRule "
                                        "WHERE TenantID = ? AND %1 ORDER BY RuleID DESC")
                             .arg(QLatin1String(where)),
                         {tenant});
        const auto cell = [&](const char* c) {
            return rs->IsNull(QString::fromLatin1(c)) ? QStringLiteral("NULL") : rs->Money(QString::fromLatin1(c)).ToString(2);
        };
        return rs->Eof() ? QString() : cell("SpecialPrice") + "|" + cell("DiscountPct") + "|" + cell("DiscountAmount");
    }

    int soap = 0, cola = 0;
};

} // namespace

TEST_F(PriceGroupTest, GroupsAreCheckedRoundedAndListedByPriority)
{
    ASSERT_NE(OpenMenuRow("PRICE_GROUPS"), nullptr);
    EXPECT_EQ(form->objectName(), "frmPriceGroup");
    ExpectTidyLayout(form);
    Click("cmdAddRule");
    EXPECT_EQ(msgs.texts, QStringList{"Select a group first (click a row in the top list)."});

    // The saves build on each other in one list. An empty discount counts as 0, but text that is
    // not a number is refused, and "7,5" is not read as 75. Both groups with the code VIP are
    // saved, so a code need not be unique. A priority of 2.5 is refused and not rounded.
    const struct {
        const char* code;
        const char* name;
        const char* pct;
        const char* priority;
        const char* message; // empty: saved
    } saves[] = {
        {"", "RETAIL", "0", "0", "Code is required"},
        {"RT", " ", "0", "0", "Name is required"},
        {"RT", "RETAIL", "100.5", "0", "Default Disc % must be from 0 to 100."},
        {"RT", "RETAIL", "-1", "0", "Default Disc % must be from 0 to 100."},
        {"WS", "WHOLESALE", "12.5", "2.5", "A whole number is needed here (2.5 was typed)."},
        {"WS", "WHOLESALE", "12.5", "7x", "The amount \"7x\" is not a number."},
        {"WS", "WHOLESALE", "12.5", "2", ""},
        {"VIP", "VIP", "7abc", "4", "The amount \"7abc\" is not a number."},
        {"VIP", "VIP", "7,5", "4", "The amount \"7,5\" has a comma that does not separate thousands."},
        {"VIP", "VIP", "7", "4", ""},
        {"VIP", "VIP AGAIN", "abc", "1", "The amount \"abc\" is not a number."},
        {"VIP", "VIP AGAIN", "", "1", ""},
    };
    for (const auto& s : saves) {
        msgs.Clear();
        SaveGroup(QString::fromLatin1(s.code), QString::fromLatin1(s.name), QString::fromLatin1(s.pct),
                  QString::fromLatin1(s.priority));
        // An empty message starts with the terminating zero, so the test on its first character
        // chooses an empty list, meaning that no box may appear.
        EXPECT_EQ(msgs.texts, *s.message ? QStringList{QString::fromLatin1(s.message)} : QStringList{}) << s.name;
    }
    // Saved in the order 2, 4, 1 but listed as 1, 2, 4: the priority sets the order.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"VIP AGAIN", "WHOLESALE", "VIP"}));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"0.00", "12.50", "7.00"}));
    EXPECT_EQ(ColumnTexts(3), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(Control<QLineEdit>("txtCode")->text(), "");

    // Open WHOLESALE, change only the discount: the rest stays.
    ClickRow("WHOLESALE", 1);
    // The signal is sent by hand in place of a mouse double click; it loads the group into the
    // boxes.
    emit List()->itemDoubleClicked(List()->currentItem(), 0);
    EXPECT_EQ(Control<QLineEdit>("txtDefDisc")->text(), "12.50");
    Type("txtDefDisc", "15");
    Click("cmdSave");
    EXPECT_EQ(ColumnTexts(2), (QStringList{"0.00", "15.00", "7.00"}));
    // A count of 1 shows that the code and priority were kept, and that the save changed the row
    // without adding a second WS.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceGroup WHERE TenantID = ? AND GroupCode = 'WS' AND Priority = 2", {tenant}), 1);

    msgs.Clear();
    ClickRow("VIP", 1);
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(msgs.texts, QStringList{"Mark group as inactive?"});
    // An inactive group stays in the list, marked N and greyed, unlike a removed rule, which
    // leaves its list.
    EXPECT_EQ(Row("VIP", 1)->text(4), "N");
    EXPECT_EQ(Row("VIP", 1)->foreground(0).color(), QColor(128, 128, 128));
}

TEST_F(PriceGroupTest, RulesKeepOnlyPositiveValuesAndFollowTheChosenGroup)
{
    ASSERT_NE(OpenMenuRow("PRICE_GROUPS"), nullptr);
    SaveGroup("WS", "WHOLESALE");
    msgs.Clear();
    Click("cmdAddRule");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a product first."});

    // The refused entries come first, so no rule may be stored until the first good one. Zero
    // counts as not given, which is why "0" and "0" ask for a value. A rule may hold a price and a
    // discount together, and what was left empty is stored as NULL.
    const struct {
        const char* price;
        const char* pct;
        const char* amount;
        const char* message;
        const char* stored; // newest rule
    } rules[] = {
        {"0", "0", "", "Enter at least one: Special Price, Discount %, or Discount Amount", ""},
        {"", "150", "", "Discount % must be at most 100.", ""},
        {"-5", "10", "", "An amount cannot be negative (-5 was typed).", ""},
        {"12abc", "", "", "The amount \"12abc\" is not a number.", ""},
        {"", "1,5", "", "The amount \"1,5\" has a comma that does not separate thousands.", ""},
        {"", "10", "", "", "NULL|10.00|NULL"},
        {"100", "5", "", "", "100.00|5.00|NULL"},
        {"", "", "1,500", "", "NULL|NULL|1500.00"},
        {"1500", "", "2.5", "", "1500.00|NULL|2.50"},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.price);
        msgs.Clear();
        AddRule(soap, QString::fromLatin1(r.price), QString::fromLatin1(r.pct), QString::fromLatin1(r.amount));
        EXPECT_EQ(msgs.texts, *r.message ? QStringList{QString::fromLatin1(r.message)} : QStringList{});
        EXPECT_EQ(StoredRule("1 = 1"), QString::fromLatin1(r.stored));
    }
    // Five entries were refused and four stored. The test stops here on another count, because row
    // 3 is read next.
    ASSERT_EQ(Rules()->topLevelItemCount(), 4);
    EXPECT_EQ(Row("WHOLESALE", 1)->text(5), "4");
    EXPECT_EQ(RuleCells(3), (QStringList{"SOAP-1", "SOAP-1 NAME", "1,500.00", "-", "2.50"}));

    // Reopened without a change, 1,500.00 stays 1500.
    Rules()->setCurrentItem(Rules()->topLevelItem(3));
    emit Rules()->itemDoubleClicked(Rules()->topLevelItem(3), 0);
    EXPECT_EQ(Control<QLineEdit>("txtRulePrice")->text(), "1500.00");
    Click("cmdAddRule");
    // The open rule is written back and no fifth one is added, as the count of 3 after a single
    // removal confirms.
    EXPECT_EQ(StoredRule("1 = 1"), "1500.00|NULL|2.50");

    // Removing the open rule clears the editor, so Add cannot write to it.
    Rules()->setCurrentItem(Rules()->topLevelItem(0));
    emit Rules()->itemDoubleClicked(Rules()->topLevelItem(0), 0);
    msgs.Clear();
    Click("cmdRemoveRule");
    EXPECT_EQ(msgs.texts, QStringList{"Remove this rule?"});
    EXPECT_EQ(Control<QLineEdit>("txtRuleDisc")->text(), "");
    msgs.Clear();
    // Were the removed rule still open, this 9 would be saved to it; the request for a product
    // shows that the editor has started afresh.
    Type("txtRuleDisc", "9");
    Click("cmdAddRule");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a product first."});
    EXPECT_EQ(Rules()->topLevelItemCount(), 3);

    // F2 in the rule part picks a product, as its button says.
    ChooseProduct(cola);
    Control<QLineEdit>("txtRuleDisc")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtRuleDisc"), Qt::Key_F2);
    EXPECT_EQ(Control<QLineEdit>("txtRuleProduct")->text().left(6), "COLA-1");

    // Another tenant's rule is not touched by an id.
    const int foreignGroup = Insert("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName) VALUES (?, 'X', 'X')",
                                    {AddTenant("OTHER")}, "GroupID");
    QString message;
    mdlPriceGroup::Fault fault{};
    // A result above 0 does not prove a change: the call reports success for the other tenant's
    // group, and the count further down shows that its code is still X.
    EXPECT_GT(mdlPriceGroup::SaveGroup({foreignGroup, "MINE", "MINE", {}, "0", "0", true}, &message, &fault), 0);
    // The service reads the priority whole as well: a fraction handed to it is refused.
    EXPECT_EQ(mdlPriceGroup::SaveGroup({0, "FR", "FRACTION", {}, "0", "2.5", true}, &message, &fault), 0);
    EXPECT_EQ(message, "Priority must be a whole number.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceGroup WHERE GroupID = ? AND GroupCode = 'X'", {foreignGroup}), 1);

    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    msgs.Clear();
    SaveGroup("NEW", "NEW");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts.first().startsWith("Access Denied: ") && msgs.texts.first().contains("(PRODUCT_EDIT)"))
        << msgs.texts.first().toStdString();
}

// What a buyer in a group pays is the manager's: a storekeeper (PRODUCT_EDIT without
// QUOTATION_APPROVE) sets no group's discount nor a special price, in the service or on the
// screen, which opens for him to look at and says so.
TEST_F(PriceGroupTest, AStorekeeperLooksAtThePriceGroupsButSetsNoBuyersPrice)
{
    // Stored directly with no discount and active, so anything the refused calls might change
    // would show in the count.
    const int wholesale = Insert("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, DefaultDiscountPct, "
                                 "Priority, IsActive) VALUES (?, 'WS', 'WHOLESALE', 0, 1, 1)",
                                 {tenant}, "GroupID");
    RevokeAll();
    Grant({"PRODUCT_VIEW", "PRODUCT_EDIT"});
    QString message;
    mdlPriceGroup::Fault fault{};
    EXPECT_EQ(mdlPriceGroup::SaveGroup({wholesale, "WS", "WHOLESALE", {}, "90", "1", true}, &message, &fault), 0);
    // The fault tells the caller that a right is missing, as opposed to a value that is wrong.
    EXPECT_EQ(fault, mdlPriceGroup::Fault::Right);
    EXPECT_TRUE(message.startsWith("A price group's discount and special prices needs the right ")
                && message.contains("(QUOTATION_APPROVE)"))
        << message.toStdString();
    // The price of 0.01 is a positive value, so the missing right is what stands in the way.
    EXPECT_FALSE(mdlPriceGroup::SaveRule({0, wholesale, soap, "0.01", "", ""}, &message, &fault));
    EXPECT_FALSE(mdlPriceGroup::DeactivateGroup(wholesale, &message));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceGroup WHERE GroupID = ? AND DefaultDiscountPct = 0 AND IsActive = 1",
                    {wholesale}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceGroupRule WHERE GroupID = ?", {wholesale}), 0);

    ASSERT_NE(OpenMenuRow("PRICE_GROUPS"), nullptr);
    EXPECT_EQ(ColumnTexts(1), QStringList{"WHOLESALE"});
    for (const char* command : {"cmdSave", "cmdClear", "cmdPickProduct", "cmdAddRule", "cmdRemoveRule"})
        EXPECT_FALSE(Control<QWidget>(command)->isVisible()) << command;
    EXPECT_TRUE(Control<QLineEdit>("txtDefDisc")->isReadOnly());
    EXPECT_TRUE(Control<QLabel>("lblLookOnly")->text().startsWith("Look only: A price group's discount"));
    msgs.Clear();
    // The shortcut could still reach the save while its button is hidden; here it must do nothing
    // and show no message.
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    // The look-only line is long, so the layout is checked with it on show.
    EXPECT_TRUE(ScreenChecks::CutTexts(form).isEmpty()) << ScreenChecks::CutTexts(form).join(" | ").toStdString();
}
