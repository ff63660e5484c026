/*
 * Exercises the pick dialogs for categories, sub-categories and units, together with the quick add
 * behind them. A picker does not return until it is closed, so each test registers the keystrokes
 * with WhenShown first and then calls the picker, whose result is the chosen id or 0 when
 * cancelled. Quick add first looks for an existing record and creates one only if none matches.
 * Rights, tenant and active state apply here just as they do on the master screens.
 */
#include "CatalogFixture.h"
#include "services/mdlPermission.h"
#include "TypedSearch.h"
#include "core/base/Session.h"
#include "inventory/mdlCatalogPick.h"
#include "widgets/FormRegistry.h"
#include "widgets/SearchPickers.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

using mdlCatalogPick::Kind;

// Both lookups take the dialog as an argument because a picker is a window of its own and not the
// fixture's current form.
class CatalogPickerTest : public CatalogTest {
protected:
    static QTreeWidget* Results(QWidget* dialog) { return dialog->findChild<QTreeWidget*>(QStringLiteral("lvResults")); }
    static QLineEdit* Search(QWidget* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
};

} // namespace

TEST_F(CatalogPickerTest, QuickAddReturnsTheActiveRecordRefusesAnInactiveOneAndNeedsTheAddKey)
{
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    AddCategory(QStringLiteral("OLD"), false);
    const int kg = AddUnit(QStringLiteral("KG"), QStringLiteral("KILOGRAM"));
    AddUnit(QStringLiteral("LB"), QStringLiteral("POUND"), false);
    QString message;
    // Names match regardless of case, so "tools" returns the existing TOOLS instead of adding a
    // second one.
    EXPECT_EQ(mdlCatalogPick::QuickAdd(Kind::Category, 0, QStringLiteral("tools"), {}, &message), tools);
    // For units the code decides: KG returns the kilogram record although the name given is
    // different.
    EXPECT_EQ(mdlCatalogPick::QuickAdd(Kind::Unit, 0, QStringLiteral("KILOS"), QStringLiteral("KG"), &message), kg);
    EXPECT_TRUE(message.isEmpty());
    const struct {
        Kind kind;
        const char* name;
        const char* code;
    } inactive[] = {{Kind::Category, "OLD", ""}, {Kind::Unit, "POUNDS", "LB"}};
    // A match that is inactive gives 0 and a message, neither reviving the record nor adding a
    // twin beside it.
    for (const auto& c : inactive) {
        EXPECT_EQ(mdlCatalogPick::QuickAdd(c.kind, 0, QString::fromLatin1(c.name), QString::fromLatin1(c.code), &message), 0);
        EXPECT_TRUE(message.contains(QStringLiteral("inactive"))) << message.toStdString();
    }
    const int created = mdlCatalogPick::QuickAdd(Kind::SubCategory, tools, QStringLiteral("SOFT DRINKS"), {}, &message);
    ASSERT_GT(created, 0);
    // With no code given, one is made from the name by leaving out the blank: "SOFT DRINKS"
    // becomes "SOFTDRINKS".
    EXPECT_EQ(Field("tbl_SubCategory", "SubCategoryID", created, "SubCategoryCode").toString(), QStringLiteral("SOFTDRINKS"));
    EXPECT_EQ(Field("tbl_SubCategory", "SubCategoryID", created, "TenantID").toInt(), tenant);
    EXPECT_EQ(AuditRows("tbl_SubCategory"), 1);

    RevokeAll();
    EXPECT_EQ(mdlCatalogPick::QuickAdd(Kind::Category, 0, QStringLiteral("PAINT"), {}, &message), 0);
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "PRODUCT_ADD"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category WHERE CategoryName = 'PAINT'"), 0);
}

TEST_F(CatalogPickerTest, PickersListActiveRowsOfTheTenantAndSelectWithEnter)
{
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    const int paint = AddCategory(QStringLiteral("PAINT"));
    AddSubCategory(tools, QStringLiteral("BOLTS"));
    AddSubCategory(tools, QStringLiteral("GONE"), false);
    const int brushes = AddSubCategory(paint, QStringLiteral("BRUSHES"));
    const int other = AddTenant("OTHER3");
    AddCategory(QStringLiteral("TOOLS ELSEWHERE"), true, other);

    QList<mdlCatalogPick::PickRow> rows;
    ASSERT_TRUE(mdlCatalogPick::ListPickRows(Kind::Category, {}, 0, &rows));
    ASSERT_EQ(rows.size(), 2);
    // TOOLS was added before PAINT but is listed after it, so the rows do not follow the order in
    // which they were added.
    EXPECT_EQ(rows.at(1).texts, (QStringList{QStringLiteral("TOOLS"), QStringLiteral("1")}));

    WhenShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblParent"))->text(), QStringLiteral("Parent: PAINT"));
        EXPECT_EQ(Results(dialog)->topLevelItemCount(), 1);
        // Enter in the search box takes the listed row without a selection being made first.
        QTest::keyClick(Search(dialog), Qt::Key_Return);
    });
    QString name;
    EXPECT_EQ(SearchPickers::PickSubCategory(paint, &name), brushes);
    EXPECT_EQ(name, QStringLiteral("BRUSHES"));

    WhenShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblParent"))->text(),
                  QStringLiteral("(no parent selected - showing all sub-categories)"));
        // Parent 0 lifts the parent filter: BOLTS and BRUSHES are listed, and the inactive GONE
        // stays out.
        EXPECT_EQ(Results(dialog)->topLevelItemCount(), 2);
        QTest::keyClicks(Search(dialog), QStringLiteral("zz"));
        // Ctrl+N starts an add, which a sub-category cannot have without a parent, so only the
        // message results. Escape then closes the picker, and the call returns 0.
        QTest::keyClick(Search(dialog), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(Search(dialog), Qt::Key_Escape);
    });
    EXPECT_EQ(SearchPickers::PickSubCategory(0, &name), 0);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Please select a parent category first.")});
}

TEST_F(CatalogPickerTest, EnterOnAnEmptyListQuickAddsAndReturnsTheNewUnit)
{
    // The replies are queued before the picker opens, since the add prompts come up while the
    // keystroke below is still being handled.
    msgs.inputs = {QStringLiteral("BAG"), QString()};
    WhenShown([](QWidget* dialog) {
        TypeAndPause(Search(dialog), QStringLiteral("bag"));
        // The list must be empty before Enter is pressed, because with a row present the same key
        // would select it instead of adding.
        EXPECT_EQ(Results(dialog)->topLevelItemCount(), 0);
        QTest::keyClick(Search(dialog), Qt::Key_Return);
    });
    QString name, code;
    const int id = SearchPickers::PickUnit(&name, &code);
    ASSERT_GT(id, 0);
    EXPECT_EQ(name, QStringLiteral("BAG"));
    EXPECT_EQ(code, QStringLiteral("BAG"));
    EXPECT_EQ(Field("tbl_Unit", "UnitID", id, "UnitSymbol").toString(), QStringLiteral("BAG"));
}

TEST_F(CatalogPickerTest, F1InAPickerOpensHelpAboveItAndLeavesTheWorkspaceForm)
{
    ASSERT_TRUE(OpenMenuRow("INV_CATEGORY"));
    // This pointer turns null when the widget is destroyed, so the checks at the end can tell a
    // closed form from a living one.
    QPointer<QWidget> workspace = form.data();
    WhenShown([](QWidget* dialog) {
        QTest::keyClick(Search(dialog), Qt::Key_F1);
        QWidget* help = nullptr;
        // Help opens as a window of its own, so it is searched for among the application's
        // top-level widgets and not inside the picker.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmHelp") && w->isVisible())
                help = w;
        EXPECT_NE(help, nullptr);
        // Help is removed before Escape is sent, which leaves the picker as the window to be
        // closed.
        delete help;
        QTest::keyClick(Search(dialog), Qt::Key_Escape);
    });
    QString name;
    EXPECT_EQ(SearchPickers::PickCategory(&name), 0);
    EXPECT_TRUE(workspace);
    // The null test comes first so that a destroyed form fails the check instead of crashing the
    // run.
    EXPECT_TRUE(workspace && workspace->isVisible());
}
