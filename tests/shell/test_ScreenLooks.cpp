#include "MenuWalk.h"
#include "ScreenChecks.h"
#include <QSet>
#include <QStatusBar>
#include <QTreeView>
#include <QWidget>

using ScreenLooksTest = MenuWalk::Test;

namespace {

// A screen given less width than its layout needs squeezes its captions: a wider system
// font than the tests' then cuts them, though none is cut yet.
QStringList Squeezed(QWidget* form)
{
    const int needed = form->minimumSizeHint().width();
    if (needed <= form->width())
        return {};
    return {QStringLiteral("%1 needs %2 of %3").arg(form->objectName()).arg(needed).arg(form->width())};
}

// The rows a list has room for, as the screen opened.
int RowsShown(QWidget* form, const char* list)
{
    auto* view = form->findChild<QTreeView*>(QString::fromLatin1(list));
    if (!view)
        return 0;
    const int row = view->sizeHintForRow(0) > 0 ? view->sizeHintForRow(0) : view->fontMetrics().height() + 4;
    return view->viewport()->height() / row;
}

} // namespace

// Every screen of the menu, opened from its row inside the main frame at 1280 x 800 by the
// owner of a signed-up tenant, opens without a message and reads as drawn.
TEST_F(ScreenLooksTest, EveryMenuScreenOpensWholeAndReadable)
{
    // Log out asks first, and a new tenant's point of sale asks to open a terminal.
    const QSet<QString> asking = {QStringLiteral("ROOT_LOGOUT"), QStringLiteral("POS_MAIN")};
    const struct {
        const char* fault;
        QStringList (*find)(QWidget* root);
    } checks[] = {
        {"text wider than its room", ScreenChecks::CutTexts},
        {"\"&\" taken for a shortcut", ScreenChecks::SwallowedAmpersands},
        {"band title under 4.5:1", ScreenChecks::DimBandTitles},
        {"narrower than its layout", Squeezed},
    };
    // A long name, as a real shop's, fills the status bar.
    ASSERT_GT(MenuWalk::SignUpTenantAdministrator(QStringLiteral("Lumen Corner Store Lda")), 0);
    int looked = 0;
    const QList<MenuWalk::Row> rows = MenuWalk::Walk([&](const MenuWalk::Row& row, const MenuWalk::Opening& opened) {
        SCOPED_TRACE(row.key.toStdString() + " (" + row.formName.toStdString() + ")");
        if (!asking.contains(row.key)) {
            EXPECT_EQ(opened.messages, QStringList{});
        }
        if (!opened.form)
            return;
        ++looked;
        for (const auto& check : checks)
            EXPECT_EQ(check.find(opened.form), QStringList{}) << check.fault;
        // The party register's fields leave its list room to work in.
        if (row.key == QLatin1String("SAL_CUSTOMER")) {
            EXPECT_GE(RowsShown(opened.form, "lvwData"), 8);
        }
        // Two rows store one form name: each opens its own register.
        if (row.key == QLatin1String("SALES_REGISTER") || row.key == QLatin1String("TKT_SALES_REGISTER")) {
            EXPECT_EQ(opened.form->objectName(), row.key == QLatin1String("SALES_REGISTER")
                                                     ? QStringLiteral("frmTradeSalesRegister")
                                                     : QStringLiteral("frmSalesRegister"));
        }
    }, [](QWidget* frame) {
        auto* bar = frame->findChild<QStatusBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(ScreenChecks::CutTexts(bar), QStringList{}) << "the status bar";
    });
    EXPECT_GT(looked, 200) << "of " << rows.size() << " entries";
}
