/*
 * Drives the point of sale screens the way a user does, by menu rows, button clicks and typed
 * answers, and checks the label texts, list rows, messages and table rows that result. Dialogs are
 * handled by callbacks given to WhenShown before the click that opens them; a callback reads or
 * fills the dialog and presses a button on it. The answers to prompts are likewise queued in msgs
 * ahead of the click, and the messages are read back from it afterwards. One fixture adds list and
 * report helpers to PosScreenTest, and a second builds on it with a fixed set of sales around 2
 * March 2026 whose totals the dashboard tests work out by hand.
 */
#include "PosScreenFixture.h"
#include "ScreenChecks.h"
#include "TopLevelWindows.h"
#include "core/base/AppPaths.h"
#include "core/db/mdlDB.h"
#include "services/mdlBooksView.h"
#include "pos/forms/frmPOSProductPicker.h"
#include "pos/forms/frmPOSXReport.h"
#include "pos/forms/frmPOSZReport.h"
#include "pos/mdlPOSDashboard.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class POSScreensTest : public PosScreenTest {
protected:
    QTreeWidget* Rows(const char* list) const { return Control<QTreeWidget>(list); }
    // A row that does not exist gives an empty list, because topLevelItem returns null and the
    // loop condition tests it first. A missing row therefore shows up as a failed comparison
    // instead of a crash.
    QStringList RowTexts(const char* list, int row) const
    {
        QStringList cells;
        const QTreeWidgetItem* item = Rows(list)->topLevelItem(row);
        for (int c = 0; item && c < item->columnCount(); ++c)
            cells << item->text(c);
        return cells;
    }
    // Inserts a finished report with fixed figures that agree with each other: 100 opening plus
    // 250 cash is 350 expected, and 250 cash plus 40 card is 290 total. The variance is stored as
    // passed and is not derived from the actual balance, so only 12.5 matches the stored 362.5.
    // Several expected texts below rest on these amounts and times.
    int AddReport(const char* type, const char* variance, const QVariant& generatedBy)
    {
        return Insert("INSERT INTO tbl_POSTerminalReport (TenantID, BranchID, TerminalID, ReportType, ReportDate, StartTime, "
                      "EndTime, OpeningBalance, CashSales, CardSales, TotalSales, ExpectedBalance, ActualBalance, Variance, "
                      "GeneratedBy, GeneratedDate) VALUES (?, ?, ?, ?, '2026-03-04 18:00:00', '2026-03-04 08:05:00', "
                      "'2026-03-04 17:55:00', 100, 250, 40, 290, 350, 362.5, ?, ?, '2026-03-04 18:00:01')",
                      {tenant, branch, terminal, QString::fromLatin1(type), V(variance), generatedBy},
                      "ReportID");
    }
};

TEST_F(POSScreensTest, TerminalScreenManagesTerminalsAndTheirDay)
{
    ASSERT_NE(OpenMenuRow("POS_TERMINAL"), nullptr);
    listName = "lvData";
    ExpectTidyLayout(form);
    // T1 gets a NULL flag and T9 a zero. The list checked after cmdNew holds T1 but not T9, so
    // NULL counts as active and only an explicit 0 hides a terminal.
    Exec("UPDATE tbl_POSTerminal SET IsActive = NULL WHERE TerminalID = ?", {terminal});
    const int hidden = AddTerminal(QStringLiteral("T9"));
    Exec("UPDATE tbl_POSTerminal SET IsActive = 0 WHERE TerminalID = ?", {hidden});
    // With no rows there can be no selection, so each of the five commands has to refuse. The
    // messages are cleared in every pass because the comparison demands exactly one.
    Rows("lvData")->clear();
    for (const char* command : {"cmdOpenShift", "cmdCloseShift", "cmdXReport", "cmdZReport", "cmdEdit"}) {
        msgs.Clear();
        Click(command);
        EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select a terminal first.")}) << command;
    }

    // The first answer is the code, the second the name. The message repeats the code as typed,
    // the code column holds it trimmed, and the unanswered name becomes "Terminal " plus the typed
    // code with the end trimmed, which is why three spaces stay in the middle.
    msgs.inputs = {QStringLiteral("  POS2 "), QString()};
    Click("cmdNew");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Terminal '  POS2 ' created.")));
    EXPECT_EQ(ColumnTexts(0), (QStringList{QStringLiteral("POS2"), QStringLiteral("T1")}));
    EXPECT_EQ(RowTexts("lvData", 0).mid(1, 3), (QStringList{QStringLiteral("Terminal   POS2"), QStringLiteral("MAIN BRANCH"),
                                                             QStringLiteral("CLOSED")}));
    EXPECT_EQ(RowTexts("lvData", 0).value(7), QStringLiteral("-"));

    ClickRow(QStringLiteral("T1"), 0);
    msgs.inputs = {QStringLiteral("abc")};
    Click("cmdOpenShift");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Invalid amount.")));
    // The row is not clicked again here, so a rejected amount must leave T1 selected for the next
    // try.
    msgs.inputs = {QStringLiteral("250")};
    Click("cmdOpenShift");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Shift opened. Cash float: 250.00")));
    // T9 is left out of the count: the two terminals are T1, now open, and POS2, still closed.
    EXPECT_EQ(Text("lblStatus"), QStringLiteral("2 terminal(s) - 1 open, 1 closed"));
    ClickRow(QStringLiteral("T1"), 0);
    Click("cmdOpenShift");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Terminal is already OPEN.")));

    QString expected;
    // The callback writes to a local by reference, which works because it runs while Click is
    // still in progress. Pressing cmdClose is what lets Click return.
    WhenShown(QStringLiteral("frmPOSXReport"), [&expected](QWidget* d) {
        expected = In<QLabel>(d, "lblExpectedValue")->text();
        Press(d, "cmdClose");
    });
    Click("cmdXReport");
    // Nothing has been sold, so the expected cash is just the float of 250.
    EXPECT_EQ(expected, QStringLiteral("250.00"));

    // The shift it opened is a cashier's shift: it closes with its count.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE TerminalID = ? AND Status = 'OPEN' AND OpeningCash = 250",
                    {terminal}),
              1);
    ClickRow(QStringLiteral("T1"), 0);
    msgs.answers = {MsgResult::Yes};
    WhenShown(QStringLiteral("frmPOSCloseDrawer"), [](QWidget* d) {
        // Declaring 260 against a float of 250 and no sales leaves 10 too much in the drawer. The
        // Z report further down must show this as +10.00.
        Fill(d, "txtDeclaredClosing", QStringLiteral("260"));
        Fill(d, "txtVarianceReason", QStringLiteral("FOUND"));
        Press(d, "cmdCloseShift");
    });
    Click("cmdCloseShift");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Shift closed.")));
    EXPECT_FALSE(mdlPOSShift::HasOpenShift(terminal));
    QString variance;
    WhenShown(QStringLiteral("frmPOSZReport"), [&variance](QWidget* d) {
        variance = In<QLabel>(d, "lblVarianceValue")->text();
        Press(d, "cmdClose");
    });
    ClickRow(QStringLiteral("T1"), 0);
    Click("cmdZReport");
    EXPECT_EQ(variance, QStringLiteral("+10.00"));

    ClickRow(QStringLiteral("T1"), 0);
    msgs.inputs = {QStringLiteral("Front Counter")};
    Click("cmdEdit");
    // The row is still found by T1 in column 0, so the edit changes the name and leaves the code
    // alone.
    EXPECT_EQ(Row(QStringLiteral("T1"), 0)->text(1), QStringLiteral("Front Counter"));
}

TEST_F(POSScreensTest, TheCashiersCloseDayZReportIsTheOneTheTerminalScreenShows)
{
    OpenShiftNow();
    ASSERT_GT(Sell(terminal, {{soap, 2}}, {Pay("CASH", "1000")}), 0);
    // The cash taken is read from the drawer less the opening 100, so the test does not depend on
    // the price of soap or on the change given from 1000.
    const Currency sold = Drawer(terminal) - M("100");
    ASSERT_GT(sold, Currency());
    QString summary;
    QString error;
    // The count handed in equals the float plus the cash taken, so the shift closes with no
    // variance and needs no reason.
    ASSERT_TRUE(mdlPOSShift::CloseShift(mdlPOSShift::GetOpenShiftID(terminal), M("100") + sold, {}, 0, {},
                                             &summary, &error))
        << error.toStdString();
    const int closeDay = Count("SELECT MAX(ReportID) FROM tbl_POSTerminalReport WHERE TerminalID = ? AND ReportType = 'Z'",
                               {terminal});
    ASSERT_GT(closeDay, 0);
    // Closing a shift stores its report as type 'Z', while a terminal's own day close is stored as
    // 'Z-REPORT'. Views that look for the newest Z report have to accept both.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportType = 'Z-REPORT'"), 0);

    // The terminal screen's F7 and the menu's Z view read the same row.
    ASSERT_NE(OpenMenuRow("POS_TERMINAL"), nullptr);
    listName = "lvData";
    QStringList seen;
    // Joins cash sales, variance and report number into one string for each viewing, so a single
    // comparison shows both that the right row was found and that its figures reached the screen.
    // The cast relies on the callback being registered for frmPOSZReport only.
    const auto record = [&seen](QWidget* d) {
        seen << In<QLabel>(d, "lblCashSalesValue")->text() + QStringLiteral(" | ")
                    + In<QLabel>(d, "lblVarianceValue")->text() + QStringLiteral(" | ")
                    + QString::number(static_cast<frmPOSZReport*>(d)->ReportID());
        Press(d, "cmdClose");
    };
    WhenShown(QStringLiteral("frmPOSZReport"), record);
    ClickRow(QStringLiteral("T1"), 0);
    msgs.Clear();
    Click("cmdZReport");
    EXPECT_FALSE(msgs.Contains(QStringLiteral("No Z report for this terminal yet.")));
    // No report is loaded by hand: opened like this, the view has to find the branch's newest Z
    // report by itself.
    frmPOSZReport menuView;
    menuView.show();
    const QString expected = sold.Format() + QStringLiteral(" | 0.00 | ") + QString::number(closeDay);
    EXPECT_EQ(seen, QStringList{expected});
    EXPECT_EQ(menuView.ReportID(), closeDay);

    // A later day close of the terminal itself is the newest Z report for both.
    const int dayClose = AddReport("Z-REPORT", "2", user);
    WhenShown(QStringLiteral("frmPOSZReport"), record);
    ClickRow(QStringLiteral("T1"), 0);
    Click("cmdZReport");
    // Asserted, not just expected, because the next line reads the second entry.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen[1].endsWith(QStringLiteral(" | +2.00 | ") + QString::number(dayClose))) << seen[1].toStdString();
    EXPECT_EQ(mdlPOSReportView::LatestBranchReport(mdlPOSReportView::ZReportTypes()), dayClose);
}

TEST_F(POSScreensTest, ReportViewsShowARowAndTheMenuTheNewest)
{
    // This user signs one report and is then deleted, which leaves a GeneratedBy that leads to
    // nobody.
    const int gone = AddUser(QStringLiteral("GONE"), role);
    struct Case {
        const char* variance;
        const char* shown;
        QColor colour;
    };
    // A surplus carries a plus sign, a shortage a minus and zero no sign. Both kinds of difference
    // share one colour, and only an exact zero gets the green one.
    const Case cases[] = {{"12.5", "+12.50", QColor(192, 0, 0)}, {"-3", "-3.00", QColor(192, 0, 0)}, {"0", "0.00", QColor(0, 128, 0)}};
    for (const Case& c : cases) {
        const int id = AddReport("Z", c.variance, user);
        frmPOSZReport view;
        ASSERT_TRUE(view.LoadReport(id));
        const QLabel* value = view.findChild<QLabel*>(QStringLiteral("lblVarianceValue"));
        EXPECT_EQ(value->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(value->palette().color(value->backgroundRole()), c.colour) << c.variance;
    }
    const int last = AddReport("Z", "0", gone);
    Exec("DELETE FROM tbl_User WHERE UserID = ?", {gone});
    frmPOSZReport z;
    ASSERT_TRUE(z.LoadReport(last));
    auto label = [](QWidget* w, const char* name) { return w->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    // The period comes from StartTime and EndTime, not from the ReportDate of 18:00.
    EXPECT_EQ(label(&z, "lblShiftPeriod"), QStringLiteral("Shift: 08:05 - 17:55"));
    EXPECT_EQ(label(&z, "lblReportDate"), QStringLiteral("Date: 04-Mar-2026"));
    // The user who made this report is gone, so the view falls back to BOSS, the name under which
    // the fixture's own user appears.
    EXPECT_EQ(label(&z, "lblOperator"), QStringLiteral("Operator: BOSS"));
    // AddReport stores no tax, and the view shows that as 0.00 instead of a blank.
    EXPECT_EQ(label(&z, "lblTaxValue"), QStringLiteral("0.00"));
    // The drawer adds up on the screen: opening + cash sales - refunds and cash out = expected.
    Exec("UPDATE tbl_POSTerminalReport SET CashDrawn = 10, ExpectedBalance = 340 WHERE ReportID = ?", {last});
    // Loading the same number again must fetch the changed row: 100 + 250 - 10 = 340.
    ASSERT_TRUE(z.LoadReport(last));
    // Turns the label text back into an amount, so the sum is checked on what the cashier reads
    // and not on the stored columns.
    const auto figure = [&](const char* name) { return Currency::FromString(label(&z, name)); };
    EXPECT_EQ(label(&z, "lblCashOutValue"), QStringLiteral("10.00"));
    EXPECT_EQ(figure("lblOpeningValue") + figure("lblCashSalesValue") - figure("lblCashOutValue"),
              figure("lblExpectedValue"));

    // An X row keeps no expected cash: the float and the cash sales.
    const int x = AddReport("X-REPORT", "0", user);
    const int otherTenant = AddTenant("OTHER");
    // It shares the branch and terminal of the fixture's own reports, so the tenant is the only
    // thing that can keep it out.
    const int foreign = Insert("INSERT INTO tbl_POSTerminalReport (TenantID, BranchID, TerminalID, ReportType) VALUES (?, ?, ?, 'X-REPORT')",
                               {otherTenant, branch, terminal}, "ReportID");
    frmPOSXReport xv;
    EXPECT_FALSE(xv.LoadReport(foreign));
    EXPECT_EQ(label(&xv, "lblTerminal"), QStringLiteral("Terminal: -"));
    ASSERT_TRUE(xv.LoadReport(x));
    EXPECT_EQ(label(&xv, "lblExpectedValue"), QStringLiteral("350.00"));
    EXPECT_EQ(label(&xv, "lblReportDate"), QStringLiteral("As of: 04-Mar 18:00"));

    // From the menu: the branch's newest of the kind, or the placeholders with Print off.
    ASSERT_NE(OpenMenuRow("POS_XREPORT"), nullptr);
    ExpectTidyLayout(form);
    // The other tenant's X row is newer and lies in the same branch, but it has no amounts. Seeing
    // 290.00, which is 250 cash plus 40 card, proves that it was passed over.
    EXPECT_EQ(Text("lblTotalValue"), QStringLiteral("290.00"));
    ASSERT_NE(OpenMenuRow("POS_ZREPORT"), nullptr);
    ExpectTidyLayout(form);
    EXPECT_EQ(Text("lblOperator"), QStringLiteral("Operator: BOSS"));
    EXPECT_TRUE(Control<QPushButton>("cmdPrint")->isEnabled());
    Click("cmdPrint");
    EXPECT_EQ(printed, QStringList{QStringLiteral("ZREPORT")});
    Exec("DELETE FROM tbl_POSTerminalReport");
    // The screen is opened again so that it looks for a report afresh after all rows were deleted.
    ASSERT_NE(OpenMenuRow("POS_ZREPORT"), nullptr);
    EXPECT_EQ(Text("lblTerminal"), QStringLiteral("Terminal: -"));
    EXPECT_FALSE(Control<QPushButton>("cmdPrint")->isEnabled());

    RevokeAll();
    EXPECT_EQ(OpenMenuRow("POS_ZREPORT"), nullptr);
    EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
}

TEST_F(POSScreensTest, PickerFindsByPartOfCodeOrNameWithinACategory)
{
    const int cable = AddProduct(QStringLiteral("CAB-1"), "5");
    const int lamp = AddProduct(QStringLiteral("LMP"), "7.5", "8");
    // The two categories differ only in case, and the cable's active flag is NULL. The picker has
    // to treat the first as one category and the second as active.
    Exec("UPDATE tbl_Product SET ProductName = 'Table Lamp', Category = 'Lighting' WHERE ProductID = ?", {lamp});
    Exec("UPDATE tbl_Product SET Category = 'lighting', IsActive = NULL WHERE ProductID = ?", {cable});
    // This code and the other tenant's AB-X both contain "ab", so either would turn up in the
    // search below if the active or tenant filter failed.
    const int old = AddProduct(QStringLiteral("OLD-AB"), "1");
    Exec("UPDATE tbl_Product SET IsActive = 0 WHERE ProductID = ?", {old});
    const int otherTenant = AddTenant("OTHER");
    Exec("INSERT INTO tbl_Product (TenantID, ProductCode, ProductName, IsActive) VALUES (?, 'AB-X', 'ELSEWHERE', 1)",
         {otherTenant});

    auto* picker = new frmPOSProductPicker;
    // Control, Text and Choose are given no window, so form has to point at the picker, which was
    // not opened from the menu.
    form = picker;
    picker->show();
    QApplication::processEvents();
    ExpectTidyLayout(picker);
    auto* list = Control<QTreeWidget>("lvProducts");
    auto* search = Control<QLineEdit>("txtSearch");
    // The cable, the lamp and one product that the fixture already had.
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(Text("lblCount"), QStringLiteral("3 product(s) found"));
    EXPECT_EQ(Control<QComboBox>("cboCategory")->count(), 2); // (All) and one category in any case

    search->setText(QStringLiteral("ab"));
    EXPECT_EQ(list->topLevelItemCount(), 2); // CAB-1 and Table Lamp
    // Chosen by position because either spelling may stand for the merged category. Both matches
    // belong to it, so the count stays at 2.
    Choose("cboCategory", Control<QComboBox>("cboCategory")->itemText(1));
    EXPECT_EQ(list->topLevelItemCount(), 2);
    // The category is still set here. Only the name "Table Lamp" can match, as the code LMP does
    // not contain "lamp".
    search->setText(QStringLiteral("lamp"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    search->setText(QString());
    Choose("cboCategory", QStringLiteral("(All)"));
    EXPECT_EQ(list->topLevelItemCount(), 3);

    // The keys go to the search box, which must pass them on to the list. Three presses reach the
    // last of the three rows, index 2, and one Up goes back to index 1, the row that Return
    // accepts.
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 2);
    QTest::keyClick(search, Qt::Key_Up);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(picker->PickAccepted);
    EXPECT_EQ(picker->SelectedName, list->topLevelItem(1)->text(1));
    // The picker has to outlive its own acceptance, since PickAccepted and SelectedName are read
    // after it. That leaves deleting it to the test.
    delete picker;

    // From the sale screen: a picked product takes a line of its own, with no code.
    OpenShiftNow();
    ASSERT_NE(OpenMenuRow("POS_MAIN"), nullptr);
    Scan(QStringLiteral("LMP"));
    WhenShown(QStringLiteral("frmPOSProductPicker"), [](QWidget* d) {
        Fill(d, "txtSearch", QStringLiteral("LMP"));
        Press(d, "cmdAdd");
    });
    Key(Qt::Key_F12);
    auto* cart = Control<QTreeWidget>("lvCart");
    // Both lines are the same product, once scanned and once picked, and they must not be merged
    // into one.
    ASSERT_EQ(cart->topLevelItemCount(), 2);
    EXPECT_EQ(cart->topLevelItem(1)->text(1), QString());
    // The lamp was added with 7.5 and 8, and 7.5 plus 8 percent is 8.10.
    EXPECT_EQ(cart->topLevelItem(1)->text(6), QStringLiteral("8.10"));
}

// Surrounds one day's countable sales with rows that must be left out, so that each filter which
// fails changes a total. For 2 March that leaves sales of 100 and 40 and a refund of 30.
class POSDashboardTest : public POSScreensTest {
protected:
    void SetUp() override
    {
        // Has to run first, because the rows below use the tenant, branch, terminal and user that
        // it sets up.
        POSScreensTest::SetUp();
        till2 = AddTerminal(QStringLiteral("T2"));
        // The quotes in the name are there for the export test, which checks that they are
        // doubled.
        Exec("UPDATE tbl_POSTerminal SET TerminalName = 'BACK \"B\"' WHERE TerminalID = ?", {till2});
        // The closing figures are stored, not computed: 120 declared less 125 expected gives the
        // variance of -5. The dashboard shows the declared cash and the variance as they stand
        // here.
        shift = Insert("INSERT INTO tbl_POSShift (TenantID, BranchID, TerminalID, CashierUserID, OpenedDate, OpeningCash, "
                       "DeclaredClosingCash, ExpectedClosingCash, Variance, Status) "
                       "VALUES (?, ?, ?, ?, '2026-03-02 08:00:00', 50, 120, 125, -5, 'CLOSED')",
                       {tenant, branch, terminal, user}, "ShiftID");
        const int other = AddTenant("OTHER");
        Sale(tenant, terminal, "2026-03-02 09:00:00", "COMPLETED", 0, "100", shift);
        // Tests two edges at once: the last second of the day still belongs to it, and the status
        // counts in lower case too. The sale has no shift, so it is missing from the breakdown by
        // shift.
        Sale(tenant, till2, "2026-03-02 23:59:59", "completed", 0, "40", 0);
        // A refund is stored with a positive total and told apart by its flag alone.
        Sale(tenant, terminal, "2026-03-02 12:00:00", "COMPLETED", 1, "30", shift);
        Sale(tenant, terminal, "2026-03-02 13:00:00", "VOID", 0, "500", shift);
        Sale(tenant, terminal, "2026-03-03 00:00:00", "COMPLETED", 0, "700", shift); // the next day
        Sale(other, terminal, "2026-03-02 10:00:00", "COMPLETED", 0, "900", shift);  // another tenant
    }
    // Every row gets a tax of 1 and the fixture's user as its creator, so the tax total also tells
    // how many rows were counted.
    void Sale(int tenantId, int till, const char* when, const char* status, int refund, const char* total, int inShift)
    {
        Exec("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, TransactionDate, Status, "
             "IsRefund, TotalAmount, TaxAmount, ShiftID, CreatedBy) VALUES (?, ?, ?, 'N', ?, ?, ?, ?, 1, ?, ?)",
             {tenantId, branch, till, QString::fromLatin1(when), QString::fromLatin1(status), refund, V(total), inShift, user});
    }
    // Sets both dates to 2 March each time, so the result does not depend on the dates the screen
    // opens with, and runs the query only after the view and period are chosen.
    void Run(const char* view)
    {
        Click(view);
        Control<QDateEdit>("txtFrom")->setDate(QDate(2026, 3, 2));
        Control<QDateEdit>("txtTo")->setDate(QDate(2026, 3, 2));
        Click("cmdRun");
    }
    int till2 = 0;
    int shift = 0;
};

TEST_F(POSDashboardTest, FiguresAndBreakdownsKeepToTheTenantAndPeriod)
{
    ASSERT_NE(OpenMenuRow("POS_SALES_DASH"), nullptr);
    ExpectTidyLayout(form);
    // From is a day after To, so the run must be refused with the list left empty.
    Control<QDateEdit>("txtFrom")->setDate(QDate(2026, 3, 3));
    Control<QDateEdit>("txtTo")->setDate(QDate(2026, 3, 2));
    Click("cmdRun");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("The To date is before the From date.")));
    EXPECT_EQ(Rows("lvBreakdown")->topLevelItemCount(), 0);

    Run("optByUser");
    EXPECT_EQ(Text("lblSaleCount"), QStringLiteral("Sales: 2"));
    EXPECT_EQ(Text("lblTotalSales"), QStringLiteral("Total Sales: 140.00"));
    EXPECT_EQ(Text("lblTotalRefunds"), QStringLiteral("Refunds: 30.00"));
    EXPECT_EQ(Text("lblNetSales"), QStringLiteral("Net: 110.00"));
    // Three rows of the day carry a tax of 1 each. A total of 2.00 means that the refund's tax is
    // neither added, giving 3, nor taken off, giving 1.
    EXPECT_EQ(Text("lblTaxTotal"), QStringLiteral("Tax: 2.00"));
    EXPECT_EQ(RowTexts("lvBreakdown", 0),
              (QStringList{QStringLiteral("BOSS"), QStringLiteral("2"), QStringLiteral("140.00"), QStringLiteral("30.00"),
                           QStringLiteral("110.00")}));

    Run("optByTerminal");
    ASSERT_EQ(Rows("lvBreakdown")->topLevelItemCount(), 2);
    EXPECT_EQ(RowTexts("lvBreakdown", 0).value(0), QStringLiteral("T1"));
    // T1 comes to 100 less the refund of 30. It stands above the other terminal's 40 because the
    // highest net comes first.
    EXPECT_EQ(RowTexts("lvBreakdown", 0).value(4), QStringLiteral("70.00"));

    Run("optByShift");
    ASSERT_EQ(Rows("lvBreakdown")->topLevelItemCount(), 1);
    // The shift's sales are 100.00 although a sale of 700 is tied to it as well: that one falls at
    // midnight on the next day, and the period applies within a shift too.
    EXPECT_EQ(RowTexts("lvBreakdown", 0),
              (QStringList{QStringLiteral("03-02 08:00"), QStringLiteral("BOSS"), QStringLiteral("T1"), QStringLiteral("CLOSED"),
                           QStringLiteral("100.00"), QStringLiteral("30.00"), QStringLiteral("50.00"), QStringLiteral("120.00"),
                           QStringLiteral("-5.00")}));

    // The export: the list as shown, every text quoted and quotes doubled.
    Run("optByTerminal");
    // Leaves the export message as the only one, so the file's path can be cut from it.
    msgs.Clear();
    Click("cmdCSV");
    ASSERT_EQ(msgs.texts.size(), 1);
    const QString path = msgs.texts.first().mid(QStringLiteral("Exported to: ").size());
    EXPECT_TRUE(path.startsWith(AppPaths::ExportDir())) << path.toStdString();
    QFile file(path);
    // Opened without text mode, so the line ends arrive unchanged and the checks can insist on
    // "\r\n".
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\"Terminal\",\"Sale Count\",\"Sales\",\"Refunds\",\"Net\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"BACK \"\"B\"\"\",\"1\",\"40.00\",\"0.00\",\"40.00\"\r\n")));
    file.remove();
}

TEST_F(POSDashboardTest, ACashierWithoutTheBooksViewSeesHerOwnSalesAndShiftsOnly)
{
    const int colleague = AddUser(QStringLiteral("COLLEAGUE"), role);
    const int theirs = Insert("INSERT INTO tbl_POSShift (TenantID, BranchID, TerminalID, CashierUserID, OpenedDate, Status) "
                              "VALUES (?, ?, ?, ?, '2026-03-02 10:00:00', 'OPEN')",
                              {tenant, branch, till2, colleague}, "ShiftID");
    // A sale of 1000 on the same day and at the same terminal as BOSS's sale of 40, so a missing
    // cashier filter would show in every total.
    Exec("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, TransactionDate, Status, IsRefund, "
         "TotalAmount, TaxAmount, ShiftID, CreatedBy) VALUES (?, ?, ?, 'C', '2026-03-02 11:00:00', 'COMPLETED', 0, 1000, 0, ?, ?)",
         {tenant, branch, till2, theirs, colleague});
    // With the wider right the colleague's 1000 is added: 140 becomes 1,140, and the second
    // terminal's 40 becomes 1,040 and moves above T1's 70. Without it the figures must match those
    // of the test above.
    const struct {
        bool books;
        QStringList cashiers;
        const char* sales;
        const char* total;
        int byCashier;
        QStringList tillNets; // highest first
        int shifts;
    } views[] = {{false, {QStringLiteral("BOSS")}, "Sales: 2", "Total Sales: 140.00", 1, {"70.00", "40.00"}, 1},
                 {true, {QStringLiteral("(All Cashiers)"), QStringLiteral("BOSS"), QStringLiteral("COLLEAGUE")}, "Sales: 3",
                  "Total Sales: 1,140.00", 2, {"1,040.00", "70.00"}, 2}};
    // The order of the cases matters: the right is granted in the second pass and not taken away
    // again, so the restricted case has to come first.
    for (const auto& v : views) {
        SCOPED_TRACE(v.books ? "the books' view" : "a cashier");
        if (v.books)
            Grant({mdlBooksView::kRightKey});
        ASSERT_NE(OpenMenuRow("POS_SALES_DASH"), nullptr);
        auto* cashiers = Control<QComboBox>("cboUser");
        QStringList shown;
        for (int i = 0; i < cashiers->count(); ++i)
            shown << cashiers->itemText(i);
        EXPECT_EQ(shown, v.cashiers);
        EXPECT_EQ(cashiers->isEnabled(), v.books);
        Run("optByUser");
        EXPECT_EQ(Text("lblSaleCount"), QString::fromLatin1(v.sales));
        EXPECT_EQ(Text("lblTotalSales"), QString::fromLatin1(v.total));
        EXPECT_EQ(Rows("lvBreakdown")->topLevelItemCount(), v.byCashier);
        Run("optByTerminal");
        ASSERT_EQ(Rows("lvBreakdown")->topLevelItemCount(), 2);
        EXPECT_EQ((QStringList{RowTexts("lvBreakdown", 0).value(4), RowTexts("lvBreakdown", 1).value(4)}), v.tillNets);
        Run("optByShift");
        EXPECT_EQ(Rows("lvBreakdown")->topLevelItemCount(), v.shifts);
        QString error;
        // Asks the query itself for the colleague's sales, bypassing the disabled list on the
        // screen. The limit therefore has to hold in the query, which returns no sales without the
        // right and one with it.
        EXPECT_EQ(mdlPOSDashboard::GetPOSSalesSummary(QDate(2026, 3, 2), QDate(2026, 3, 2), 0, colleague, &error)->saleCount,
                  v.books ? 1 : 0)
            << "a cashier's choice of another's sales is not honoured";
        // Closes the screen so that the next pass opens a new one, which fills its cashier list
        // under the rights then held.
        CloseWorkspaceForm();
    }
}

TEST_F(POSDashboardTest, OpensOnlyWithItsOwnKey)
{
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ActionKey FROM tbl_SystemMenu WHERE MenuKey = 'POS_SALES_DASH'")).toString(),
              QStringLiteral("POS_DASHBOARD"));
    RevokeAll();
    // The general right to view is given alone first, to show that it does not open the dashboard.
    Grant({QStringLiteral("POS_VIEW")});
    EXPECT_EQ(OpenMenuRow("POS_SALES_DASH"), nullptr);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Access Denied: This needs the right \"POS Dashboard\" (POS_DASHBOARD).")));
    Grant({QStringLiteral("POS_DASHBOARD")});
    EXPECT_NE(OpenByName(QStringLiteral("POS_DASHBOARD")), nullptr);
}

} // namespace
