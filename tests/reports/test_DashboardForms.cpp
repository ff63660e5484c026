/*
 * Drives the dashboard forms through their real entry points (menu rows, opening by name, and the
 * main frame) and reads back what their labels, cards, lists and buttons show. A typical case adds
 * documents, cheques or parties to the database, grants rights or signs in a role, opens the form,
 * and then compares texts by control name. The fixture's form pointer holds the form under
 * examination, while gWorkspaceForm is whatever fills the workspace now; the two part ways once a
 * form opens another. The fixture's msgs records the message boxes, so it is cleared before a step
 * whose messages are counted.
 */
#include "DashboardFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "receipts/mdlCheque.h"
#include "shell/forms/fraMain.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using mdlDashboard::DocKind;

// Adds what the cases share on top of DashboardTest: reading labels, colours and list rows by
// name, sending keys, and closing the form in the right order at the end.
class DashboardFormTest : public DashboardTest {
protected:
    void TearDown() override
    {
        // The form has to go while the base fixture still stands. Closing may only post a deferred
        // delete, which runs no sooner than the event loop handles it, so the posted deletes are
        // sent by hand before the base is torn down.
        CloseWorkspaceForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DashboardTest::TearDown();
    }

    // Noon of the current day, in the text form the database takes. Documents dated with it count
    // both for today and for this month, whatever the hour of the run.
    static QString Now() { return db::DateTimeText(QDateTime(QDate::currentDate(), QTime(12, 0))); }

    QString Text(const char* label) const
    {
        const QLabel* l = Control<QLabel>(label);
        // A missing label reads as an empty string, so a comparison with an expected text fails
        // instead of crashing.
        return l ? l->text() : QString();
    }
    QColor TextColor(const char* label) const { return Control<QLabel>(label)->palette().color(QPalette::WindowText); }
    // On the control of the form that has the focus, as the user types.
    void PressKey(Qt::Key key) const
    {
        QWidget* target = QApplication::focusWidget();
        // Without a focused widget, or with the focus outside the form, the key goes to the form
        // itself. isAncestorOf is false for the form's own pointer, which leads to the same
        // target.
        QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key);
    }
    static QStringList Row(QTreeWidget* list, int row)
    {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(row)->text(c);
        return cells;
    }
};

} // namespace

// Walks both dashboards through refusal, granted opening, closing by Escape and opening as system
// administrator. The refusal must name the right by caption and key, and say that no role holds
// it.
TEST_F(DashboardFormTest, EachOpensFromItsMenuRowOnlyWithItsViewRight)
{
    const struct {
        const char* menuKey;
        const char* formName;
        const char* caption;
        const char* viewKey;
        const char* refusal;
    } screens[] = {{"DASHBOARD", "frmDashboard", "DASHBOARD", "DASHBOARD_VIEW",
                    "Access Denied: This needs the right \"Dashboard View\" (DASHBOARD_VIEW). No role holds it yet."},
                   {"ACCOUNTS_DASH", "frmAccountsDashboard", " ACCOUNTS DASHBOARD", "ACCOUNTS_DASHBOARD_VIEW",
                    "Access Denied: This needs the right \"Accounts Dashboard\" (ACCOUNTS_DASHBOARD_VIEW). No role "
                    "holds it yet."}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.formName);
        // The second pass would otherwise start with the rights the first pass granted, and its
        // refusal would never come.
        RevokeAll();
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(s.menuKey), nullptr);
        ASSERT_EQ(msgs.requests.size(), 1);
        EXPECT_EQ(msgs.requests[0].text, s.refusal);
        EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Exclamation);

        Grant({s.viewKey, mdlBooksView::kRightKey});
        msgs.Clear();
        ASSERT_NE(OpenMenuRow(s.menuKey), nullptr);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(form->objectName(), s.formName);
        EXPECT_EQ(form->windowTitle(), s.caption);
        EXPECT_EQ(Text("lblTitle"), s.caption);
        for (int n = 1; n <= 8; ++n)
            EXPECT_TRUE(Control<QGroupBox>(qPrintable(QStringLiteral("fraCard%1").arg(n)))->isVisible());
        ExpectTidyLayout(form);
        PressKey(Qt::Key_Escape);
        // Escape may delete the form or just hide it; the QPointer turns null in the first case,
        // so either outcome passes.
        EXPECT_TRUE(form.isNull() || !form->isVisible());

        // The system administrator is never refused.
        SignInSuper();
        msgs.Clear();
        EXPECT_NE(OpenMenuRow(s.menuKey), nullptr);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        CloseWorkspaceForm();
        // Back to the ordinary user, since the next pass begins by expecting a refusal that the
        // administrator would not get.
        SignInTenant();
    }
}

TEST_F(DashboardFormTest, LandingShowsTheFiguresAndQuickInfoAndNavigates)
{
    AddDoc(DocKind::Receipt, {.date = Now(), .amount = "1234567.5"});
    AddDoc(DocKind::Payment, {.date = Now(), .amount = "80"});
    AddDoc(DocKind::Payment, {.date = Now(), .amount = "20"});
    AddCheque(mdlCheque::kDeposited, "10");
    AddParty("ACME", "C");
    Grant({"DASHBOARD_VIEW", "ACCOUNTS_DASHBOARD_VIEW"});
    ASSERT_NE(OpenMenuRow("DASHBOARD"), nullptr);

    EXPECT_EQ(Text("lblWelcome"), "Welcome, BOSS");
    // The payments of 80 and 20 make 100.00 in 2 transactions. Cards 5 and 6 cover the month and
    // repeat the amounts of cards 1 and 2, because each document here is dated today.
    const QStringList values{"1,234,567.50", "100.00", "1", "1", "1,234,567.50", "100.00", "1", "2"};
    const QStringList subs{"1 transactions", "2 transactions", "Active", "Awaiting clear",
                           "This month", "This month", "Active", "Active"};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Text(qPrintable(QStringLiteral("lblC%1Value").arg(n))), values[n - 1]) << n;
        EXPECT_EQ(Text(qPrintable(QStringLiteral("lblC%1Sub").arg(n))), subs[n - 1]) << n;
    }
    EXPECT_EQ(TextColor("lblC1Value"), QColor(102, 153, 51));
    EXPECT_EQ(TextColor("lblC8Value"), QColor(102, 51, 153));
    EXPECT_TRUE(Text("lblQuickInfo").contains("1 movements in for 1,234,567.50 and 2 out for 100.00"))
        << Text("lblQuickInfo").toStdString();

    // Three ways to reload follow: F5, the refresh button and the overview button. A new receipt
    // goes in before each, so a reload that did nothing would leave the old count. The first
    // brings 1,234,567.50 + 0.50 = 1,234,568.00.
    AddDoc(DocKind::Receipt, {.date = Now(), .amount = "0.5"});
    PressKey(Qt::Key_F5);
    EXPECT_EQ(Text("lblC1Value"), "1,234,568.00");
    EXPECT_EQ(Text("lblC1Sub"), "2 transactions");
    AddDoc(DocKind::Receipt, {.date = Now(), .amount = "1"});
    Click("cmdRefresh");
    EXPECT_EQ(Text("lblC1Sub"), "3 transactions");
    AddDoc(DocKind::Receipt, {.date = Now(), .amount = "1"});
    Click("cmdNavOverview");
    EXPECT_EQ(Text("lblC1Sub"), "4 transactions");

    for (const char* deadEnd : {"cmdNavTicketing", "cmdNavCRM", "cmdNavHR"})
        EXPECT_EQ(form->findChild<QPushButton*>(QString::fromLatin1(deadEnd)), nullptr) << deadEnd << " opens nothing";

    Click("cmdNavAccounts");
    // The replaced dashboard is deleted later, not at once. Sending the deferred deletes makes the
    // form pointer null, which shows that the old form is gone and not merely covered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "the accounts dashboard takes its place";
    ASSERT_NE(gWorkspaceForm.data(), nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmAccountsDashboard");
}

TEST_F(DashboardFormTest, AStorekeeperSeesHisOwnWorkAndNoMoneyAnAccountantTheBusiness)
{
    AddDoc(DocKind::Receipt, {.date = Now(), .amount = "1234567.5"});
    AddCheque(mdlCheque::kDeposited, "10");
    SignInSeededRole("Inventory User");
    // Two counts made today by the signed-in user, one a draft and one approved: card 1 must show
    // 2, with 1 awaiting approval.
    Exec("INSERT INTO tbl_StockTake (TenantID, BranchID, StockTakeNo, Status, CreatedBy, CreatedDate) "
         "VALUES (?, ?, 'ST-1', 'DRAFT', ?, ?), (?, ?, 'ST-2', 'APPROVED', ?, ?)",
         {tenant, branch, user, Now(), tenant, branch, user, Now()});
    ASSERT_NE(OpenMenuRow("DASHBOARD"), nullptr);
    const QStringList titles{"STOCK COUNTS TODAY", "STOCK TRANSFERS TODAY", "OPENING STOCK TODAY",
                             "GOODS RECEIVED TODAY", "PURCHASE ORDERS TODAY"};
    const QStringList values{"2", "0", "0", "0", "0"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // The role has five titles, so cards 1 to 5 are visible and 6 to 8 must be hidden.
        const bool shown = n <= titles.size();
        EXPECT_EQ(Control<QGroupBox>(qPrintable(QStringLiteral("fraCard%1").arg(n)))->isVisible(), shown);
        if (!shown)
            continue;
        EXPECT_EQ(Text(qPrintable(QStringLiteral("lblC%1Title").arg(n))), titles[n - 1]);
        EXPECT_EQ(Text(qPrintable(QStringLiteral("lblC%1Value").arg(n))), values[n - 1]);
    }
    EXPECT_EQ(Text("lblC1Sub"), "2 this month\n1 awaiting approval");
    // findChildren also returns labels on hidden cards, so money figures must be absent from those
    // too, not just out of sight.
    for (const QLabel* label : form->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(".00") || label->text().contains("money")) << label->text().toStdString();
    EXPECT_TRUE(Text("lblQuickInfo").contains("Stock counts: 2 today, 2 this month, 1 awaiting approval."))
        << Text("lblQuickInfo").toStdString();
    EXPECT_FALSE(Control<QPushButton>("cmdNavAccounts")->isVisible());
    ExpectTidyLayout(form);

    // The accounts dashboard, opened all the same, is refused naming its right and who holds it.
    CloseWorkspaceForm();
    msgs.Clear();
    // Opening by name goes round the menu, so the refusal has to come from the opening itself.
    // Here the right is held by seeded roles, and the message lists them.
    EXPECT_EQ(OpenByName(QStringLiteral("frmAccountsDashboard")), nullptr);
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].text, "Access Denied: This needs the right \"Accounts Dashboard\" "
                                     "(ACCOUNTS_DASHBOARD_VIEW). Held by the roles Administrator, Manager, "
                                     "Accountant, Accounts User.");

    // The same data now seen by another role: the receipt of 1,234,567.50 and the deposited
    // cheque, which the storekeeper was not shown, fill cards 1 and 4, and all eight cards are
    // visible.
    SignInSeededRole("Accountant");
    msgs.Clear();
    ASSERT_NE(OpenMenuRow("DASHBOARD"), nullptr);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Text("lblC1Title"), "TODAY'S RECEIPTS");
    EXPECT_EQ(Text("lblC1Value"), "1,234,567.50");
    EXPECT_EQ(Text("lblC4Value"), "1");
    EXPECT_EQ(Text("lblC8Title"), "TOTAL BRANCHES");
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(Control<QGroupBox>(qPrintable(QStringLiteral("fraCard%1").arg(n)))->isVisible()) << n;
    EXPECT_TRUE(Control<QPushButton>("cmdNavAccounts")->isVisible());
}

TEST_F(DashboardFormTest, AnEmptyUserNameIsWelcomedAlone)
{
    gUsername.clear();
    Grant({"DASHBOARD_VIEW"});
    ASSERT_NE(OpenMenuRow("DASHBOARD"), nullptr);
    // The greeting keeps its comma and trailing space when there is no name to follow.
    EXPECT_EQ(Text("lblWelcome"), "Welcome, ");
    EXPECT_FALSE(Text("lblQuickInfo").startsWith("Loading")) << "the panel is filled at once";
}

// Checks the net flow and its colour first, then the cheque cards and the two lists after a reload
// with F5.
TEST_F(DashboardFormTest, AccountsShowsTheNetFlowChequesAndNewestDocuments)
{
    const struct {
        const char* receipts;
        const char* payments;
        const char* net;
        // A net of exactly zero takes the same green as a surplus would be expected to share with
        // no loss; 100 - 350 = -250.00 takes the red.
        QColor color;
    } flows[] = {{"500", "500", "0.00", QColor(51, 153, 102)}, {"100", "350", "-250.00", QColor(204, 51, 0)}};
    Grant({"ACCOUNTS_DASHBOARD_VIEW"});
    for (const auto& f : flows) {
        // Clears the documents and ledger rows of the previous pass, so the second net is -250.00
        // from its own two documents and each count stays at 1.
        Exec("DELETE FROM tbl_Receipt");
        Exec("DELETE FROM tbl_Payment");
        Exec("DELETE FROM tbl_Ledger");
        AddDoc(DocKind::Receipt, {.date = Now(), .amount = f.receipts});
        AddDoc(DocKind::Payment, {.date = Now(), .amount = f.payments});
        ASSERT_NE(OpenMenuRow("ACCOUNTS_DASH"), nullptr);
        EXPECT_EQ(Text("lblC3Value"), f.net);
        EXPECT_EQ(TextColor("lblC3Value"), f.color);
        EXPECT_EQ(Text("lblC1Sub"), "1 transactions");
        EXPECT_EQ(Text("lblC4Sub"), "0.00 total");
    }

    const int party = AddParty("ACME", "CS");
    // With the receipt left by the last pass there are 25, but the list holds 20. The last entered
    // comes first: R-24 at row 0, and R-5 at row 19, since 24 - 19 = 5.
    for (int i = 1; i <= 24; ++i)
        AddDoc(DocKind::Receipt, {.date = "2026-03-10 10:00:00", .amount = "1250", .partyId = party,
                                  .number = qPrintable(QStringLiteral("R-%1").arg(i))});
    AddDoc(DocKind::Payment, {.date = QVariant(), .number = "P-X"});
    AddCheque(mdlCheque::kInHand, "1500");
    PressKey(Qt::Key_F5);
    EXPECT_EQ(Text("lblC4Value"), "1");
    EXPECT_EQ(Text("lblC4Sub"), "1,500.00 total");
    EXPECT_EQ(Text("lblC7Value"), "1");
    EXPECT_EQ(Text("lblC8Value"), "1");

    auto* receipts = Control<QTreeWidget>("lvwReceipts");
    auto* payments = Control<QTreeWidget>("lvwPayments");
    ASSERT_EQ(receipts->topLevelItemCount(), 20);
    EXPECT_EQ(receipts->headerItem()->text(1), "Receipt#");
    EXPECT_EQ(Row(receipts, 0), (QStringList{"10-Mar-2026", "R-24", "ACME", "1,250.00"}));
    EXPECT_EQ(Row(receipts, 19).value(1), "R-5");
    ASSERT_EQ(payments->topLevelItemCount(), 2);
    EXPECT_EQ(payments->headerItem()->text(1), "Payment#");
    // The month name is formed in English whatever the machine's locale, to match the text the
    // list shows.
    const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    EXPECT_EQ(Row(payments, 0), (QStringList{today, "P-X", "", "100.00"})) << "an undated payment shows today";
}

TEST_F(DashboardFormTest, TheMainFrameLandsOnTheDashboardFillingItsWorkspace)
{
    Grant({"DASHBOARD_VIEW"});
    // A geometry saved by an earlier run could restore another size or state. With the file gone
    // and the window state reset, the resize to 1280 by 800 decides the workspace's size.
    QFile::remove(fraMain::GeometryFile());
    QPointer<fraMain> frame = new fraMain;
    frame->setWindowState(Qt::WindowNoState);
    frame->show();
    frame->resize(1280, 800);
    QApplication::processEvents();
    // The frame opened this form by itself, so the pointer is taken from the workspace instead of
    // from a menu call.
    form = gWorkspaceForm.data();
    ASSERT_NE(form.data(), nullptr);
    EXPECT_EQ(form->objectName(), "frmDashboard");
    EXPECT_EQ(form->size(), frame->findChild<QWidget*>(QStringLiteral("picWorkspace"))->size());
    ExpectTidyLayout(form);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
