/*
 * Runs the till's dialogs for mixed payment, opening and closing the drawer, cash flows and
 * refunds as a cashier would, and checks messages, labels and stored rows. Show makes a dialog the
 * current form, and the calls that type, click or read a control then work on that one, so the
 * order in which dialogs are shown matters. Answers, names and passwords are queued in msgs before
 * the click that asks for them. Drawer sums carry over from step to step within a test, so
 * changing one amount changes the later expectations.
 */
#include "PosFixture.h"
#include "ScreenChecks.h"
#include "core/base/PasswordHash.h"
#include "core/db/mdlDB.h"
#include "pos/forms/frmPOSCashFlow.h"
#include "pos/forms/frmPOSCloseDrawer.h"
#include "pos/forms/frmPOSMixedPayment.h"
#include "pos/forms/frmPOSOpenDrawer.h"
#include "pos/forms/frmPOSRefund.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "print/mdlPrintEngine.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class POSDialogTest : public PosTest {
protected:
    // Sets form first, because Control, Type and Click are not told which dialog they mean. Events
    // are processed before the layout check so that the widgets have their final places.
    template <typename T>
    T* Show(T* dialog)
    {
        form = dialog;
        dialog->show();
        QApplication::processEvents();
        ExpectTidyLayout(dialog);
        return dialog;
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    bool Enabled(const char* button) const { return Control<QPushButton>(button)->isEnabled(); }
    // Returns the shift's id and drops the error text, so a test that depends on the shift should
    // check that the result is above 0.
    int OpenShift(const char* cash)
    {
        QString error;
        return mdlPOSShift::OpenShift(terminal, user, M(cash), &error);
    }
    // The refund dialog of the terminal with the sale's receipt loaded.
    void LoadIntoRefund(int sale)
    {
        // The dialog is found by the receipt number, as typed at the till, so the sale's number is
        // looked up from its id. Each call shows a new dialog, which becomes the current form.
        auto rs = OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {sale});
        auto* refund = new frmPOSRefund;
        refund->mTerminalID = terminal;
        Show(refund);
        Type("txtReceiptNo", rs->Text("TransactionNo"));
        Click("cmdLoadReceipt");
    }
};

TEST_F(POSDialogTest, MixedPaymentBalancesAndRefusesTooMuchCard)
{
    auto* dialog = Show(new frmPOSMixedPayment);
    dialog->SetAmountDue(M("100"));
    // The amount box offers what is still due, here the whole 100.
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), QStringLiteral("100.00"));
    Type("txtAmount", QStringLiteral("60"));
    Click("cmdAddPayment");
    // 100 less 60 leaves 40, which is offered as the next amount. Confirming stays disabled while
    // something is due.
    EXPECT_EQ(Text("lblBalanceValue"), QStringLiteral("40.00"));
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), QStringLiteral("40.00"));
    EXPECT_FALSE(Enabled("cmdConfirm"));
    Choose("cboPaymentMethod", QStringLiteral("CARD"));
    Type("txtAmount", QStringLiteral("50"));
    Click("cmdAddPayment");
    // Cash 60 and card 50 make 110. The 10 too much can come back as change from the cash, so the
    // payment may be confirmed.
    EXPECT_EQ(Text("lblBalanceValue"), QStringLiteral("-10.00"));
    EXPECT_TRUE(Enabled("cmdConfirm"));
    // A text that is no amount adds no line, never one of another amount.
    for (const auto& [typed, refusal] : {std::pair{"abc", "The amount \"abc\" is not a number."},
                                         std::pair{"1,5", "The amount \"1,5\" has a comma that does not separate thousands."},
                                         std::pair{"10kg", "The amount \"10kg\" is not a number."},
                                         std::pair{"0", "Enter a positive amount"}}) {
        SCOPED_TRACE(typed);
        Type("txtAmount", QString::fromLatin1(typed));
        msgs.Clear();
        Click("cmdAddPayment");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        // The two good lines must still be there after each refused text.
        EXPECT_EQ(Control<QTreeWidget>("lvPayments")->topLevelItemCount(), 2);
    }

    // Card 50 and a second card line of 60 exceed the due on card alone.
    Choose("cboPaymentMethod", QStringLiteral("CARD"));
    // Card lines are added together: 50 and 60 make 110, more than the 100 due, and change cannot
    // be given on a card.
    Type("txtAmount", QStringLiteral("60"));
    Click("cmdAddPayment");
    Click("cmdConfirm");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Card and other payments cannot be more than the total due")));
    EXPECT_FALSE(dialog->IsConfirmed());
    auto* list = Control<QTreeWidget>("lvPayments");
    // Index 2 is the second card line. Removing it brings back the 60 cash and 50 card that were
    // acceptable before.
    list->setCurrentItem(list->topLevelItem(2));
    Click("cmdRemovePayment");
    Click("cmdConfirm");
    EXPECT_TRUE(dialog->IsConfirmed());
    QList<POSPaymentLine> lines;
    dialog->GetPayments(&lines);
    ASSERT_EQ(lines.size(), 2);
    // The card line keeps its full 50; the change is not taken off it.
    EXPECT_EQ(lines[1].AmountPaid, M("50"));
}

TEST_F(POSDialogTest, OpenDrawerRefusesBadAmountsAndARepeat)
{
    auto* dialog = Show(new frmPOSOpenDrawer);
    dialog->mTerminalID = terminal;
    // The dialog was first shown without a terminal. Hiding and showing it again lets it read the
    // one just set.
    dialog->hide();
    dialog->show();
    EXPECT_TRUE(Text("lblTerminalInfo").startsWith(QStringLiteral("Terminal: T1")));
    // One case for each kind of refusal: no number, an empty box, a negative amount and more than
    // two decimals.
    const std::pair<const char*, const char*> bad[] = {
        {"abc", "The amount \"abc\" is not a number. Type a point before the decimals, as in 2.5 or 1,250.50."},
        {"", "Enter a numeric amount."},
        {"-5", "Cannot be negative."},
        {"100.005", "The amount 100.005 has more decimals than money keeps (2). Type it to the cent, as in 100.01."}};
    for (const auto& [typed, message] : bad) {
        Type("txtOpeningCash", QString::fromLatin1(typed));
        Click("cmdOpen");
        EXPECT_TRUE(msgs.Contains(QString::fromLatin1(message)));
    }
    // None of the refused amounts may have opened a shift.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift"), 0);
    // Zero is a valid opening amount, unlike an empty box.
    Type("txtOpeningCash", QStringLiteral("0"));
    Click("cmdOpen");
    EXPECT_TRUE(dialog->mResultConfirmed);
    EXPECT_EQ(dialog->mShiftID, mdlPOSShift::GetOpenShiftID(terminal));

    // The terminal now has an open shift, so a second dialog must refuse even a good amount.
    auto* again = new frmPOSOpenDrawer;
    again->mTerminalID = terminal;
    Show(again);
    Type("txtOpeningCash", QStringLiteral("5"));
    Click("cmdOpen");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Could not open shift: A shift is already open on this terminal. Close it first.")));
    EXPECT_FALSE(again->mResultConfirmed);
    // The current form is now the second dialog, so the first one is deleted by hand.
    delete dialog;
}

TEST_F(POSDialogTest, CloseDrawerAsksAManagerBeyondTheThreshold)
{
    const int shift = OpenShift("1000");
    // The manager is a separate user whose role holds the approving right; the signed-in cashier
    // stays the same.
    const int managerRole = AddRole(QStringLiteral("MGR_ROLE"));
    Grant({QStringLiteral("POSTERMINAL_MANAGE")}, managerRole);
    const int manager = Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, 'MGR', ?, ?, 1)",
                               {tenant, HashPassword(QStringLiteral("secret")), managerRole}, "UserID");
    auto* dialog = new frmPOSCloseDrawer;
    dialog->mTerminalID = terminal;
    Show(dialog);
    EXPECT_TRUE(Text("lblSummaryText").contains(QStringLiteral(" EXPECTED CASH:      1,000.00")));
    // The drawer is counted: nothing is typed for the cashier, and an empty count closes nothing.
    EXPECT_TRUE(Control<QLineEdit>("txtDeclaredClosing")->text().isEmpty());
    // An empty count is shown as a shortage, yet closing with it is refused.
    EXPECT_TRUE(Text("lblVarianceVal").endsWith(QStringLiteral("(SHORT)")));
    Click("cmdCloseShift");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Enter numeric declared closing cash.")));
    EXPECT_TRUE(mdlPOSShift::HasOpenShift(terminal));
    // 500 declared against 1,000 expected is a variance of exactly -500.00, which does not yet
    // need a manager.
    Type("txtDeclaredClosing", QStringLiteral("500"));
    EXPECT_EQ(Text("lblVarianceVal"), QStringLiteral("-500.00  (SHORT)"));
    // The manager's boxes stand where they are, taking input only beyond the threshold: nothing moves under the cashier.
    QList<QRect> places;
    for (const char* box : {"txtDeclaredClosing", "txtVarianceReason", "txtManagerUser", "txtManagerPIN"})
        places << Control<QLineEdit>(box)->geometry();
    EXPECT_TRUE(Control<QLineEdit>("txtManagerPIN")->isVisible());
    EXPECT_FALSE(Control<QLineEdit>("txtManagerPIN")->isEnabled());
    // One cent less makes it -500.01 and enables the manager's boxes, so the limit itself still
    // belongs to the cashier.
    Type("txtDeclaredClosing", QStringLiteral("499.99"));
    EXPECT_TRUE(Control<QLineEdit>("txtManagerPIN")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("txtManagerUser")->isEnabled());
    QList<QRect> after;
    for (const char* box : {"txtDeclaredClosing", "txtVarianceReason", "txtManagerUser", "txtManagerPIN"})
        after << Control<QLineEdit>(box)->geometry();
    // The places are compared before and after the limit is passed, so a box that shifts when the
    // others are enabled fails here.
    EXPECT_EQ(after, places);

    Type("txtVarianceReason", QStringLiteral("SHORT"));
    Type("txtManagerUser", QStringLiteral("MGR"));
    Type("txtManagerPIN", QStringLiteral("wrong"));
    Click("cmdCloseShift");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Invalid manager PIN or user does not have authority.")));
    // A wrong password is wiped from its box, while the reason typed earlier is kept.
    EXPECT_TRUE(Control<QLineEdit>("txtManagerPIN")->text().isEmpty());
    EXPECT_EQ(Control<QLineEdit>("txtVarianceReason")->text(), QStringLiteral("SHORT"));
    Type("txtManagerPIN", QStringLiteral("secret"));
    // Even with a valid manager, answering No to the question leaves the shift open.
    msgs.answers = {MsgResult::No};
    Click("cmdCloseShift");
    EXPECT_TRUE(mdlPOSShift::HasOpenShift(terminal));
    // The password is typed again for the second try. No answer is queued this time, and the
    // closing goes through.
    Type("txtManagerPIN", QStringLiteral("secret"));
    Click("cmdCloseShift");
    EXPECT_TRUE(dialog->mResultClosed);
    // The shift records who approved it and the exact shortage, 499.99 - 1000 = -500.01.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND ApprovedByUserID = ? AND Variance = ?",
                    {shift, manager, V("-500.01")}),
              1);
}

TEST_F(POSDialogTest, CashFlowAndRefundDialogsRecordThroughTheShift)
{
    const int shift = OpenShift("100");
    auto* flows = new frmPOSCashFlow;
    // The shift is loaded before the dialog is shown.
    flows->LoadForShift(shift, terminal);
    Show(flows);
    Click("optExpense");
    Type("txtAmount", QStringLiteral("12.50"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Reason is required for an expense.")));
    // The amount is not typed again: the refused save left 12.50 in its box.
    Type("txtReason", QStringLiteral("MILK"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("EXPENSE recorded.")));
    EXPECT_EQ(Text("lblSummary"), QStringLiteral("Drops: 0.00  |  Expenses: 12.50  |  Pay-Ins: 0.00"));
    Click("optPayIn");
    Type("txtAmount", QStringLiteral("20"));
    msgs.answers = {MsgResult::Yes};
    // A pay-in asks for a manager's name and password. This test has added no user BOSS, so it is
    // refused and the expense stays the one recorded flow.
    msgs.inputs = {QStringLiteral("BOSS"), QStringLiteral("x")};
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Invalid manager PIN or user does not have authority.")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSCashFlow"), 1);

    // With this right the cashier may refund on her own, so the first refund below asks for no
    // manager.
    Grant({QStringLiteral("POSSALE_VOID")});
    const int item = AddProduct(QStringLiteral("ITEM"), "10");
    AddStock(item, "5");
    // Three items at 10 are paid with 30 in cash, which also goes into the drawer sum used further
    // down.
    const int sale = Sell(terminal, {{item, 3}}, {Pay("CASH", "30")});
    ASSERT_GT(sale, 0);
    LoadIntoRefund(sale);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("1 lines loaded. Remove any you don't want to refund.")));
    EXPECT_EQ(Text("lblTotalVal"), QStringLiteral("30.00"));
    Click("cmdProcess");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Enter refund reason.")));
    // One of the line's three comes back, and its slip is printed.
    auto* lines = Control<QTreeWidget>("lvRefundLines");
    lines->setCurrentItem(lines->topLevelItem(0));
    // 4 is more than the 3 sold, so it is refused; 1 is taken and brings the total down from 30.00
    // to 10.00.
    msgs.inputs = {QStringLiteral("4")};
    Click("cmdLineQty");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Enter a quantity above 0 and at most 3.")));
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdLineQty");
    EXPECT_EQ(Text("lblTotalVal"), QStringLiteral("10.00"));
    Grant({QStringLiteral("POSRECEIPT_PRINT")});
    ASSERT_TRUE(mdlSeedDefaultPrintTemplates::SeedDefaultPrintTemplates(tenant));
    QStringList printed;
    // The receiver writes to a local list, so the previous one is put back right after the refund,
    // before the list goes out of scope.
    const mdlPrintEngine::JobReceiver previous = mdlPrintEngine::SetJobReceiver([&printed](const mdlPrintEngine::PrintJob& job) {
        printed << job.docType;
        QFile::remove(job.filePath);
    });
    Type("txtReason", QStringLiteral("BROKEN"));
    msgs.answers = {MsgResult::Yes};
    Click("cmdProcess");
    mdlPrintEngine::SetJobReceiver(previous);
    // The refund is stored as a transaction of its own in the same shift, with a positive total.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE IsRefund = 1 AND ShiftID = ? AND TotalAmount = 10", {shift}),
              1);
    EXPECT_EQ(printed, QStringList{QStringLiteral("POSRECEIPT")});

    // Beyond what the drawer holds, the refund goes ahead on a manager's name and password.
    const int managerRole = AddRole(QStringLiteral("MGR_ROLE"));
    Grant({QStringLiteral("POSTERMINAL_MANAGE")}, managerRole);
    Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, 'MGR', ?, ?, 1)",
           {tenant, HashPassword(QStringLiteral("secret")), managerRole}, "UserID");
    Exec("UPDATE tbl_POSShift SET OpeningCash = -60 WHERE ShiftID = ?", {shift}); // the drawer holds 0 - 12.50 + 30 - 10 - 60 < 0
    LoadIntoRefund(sale);
    // One of the three items has already come back, so the receipt now offers the other two, worth
    // 20.00. The drawer stands at -52.50, which is why a manager is needed although the cashier
    // may refund.
    EXPECT_EQ(Text("lblTotalVal"), QStringLiteral("20.00"));
    Type("txtReason", QStringLiteral("BROKEN"));
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    // Two rounds of name and password: the first is refused, and the dialog asks again within the
    // same click.
    msgs.inputs = {QStringLiteral("MGR"), QStringLiteral("wrong"), QStringLiteral("MGR"), QStringLiteral("secret")};
    Click("cmdProcess");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("it needs a manager's approval.")));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Invalid manager PIN or user does not have authority.")));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Refund processed.")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE IsRefund = 1 AND ShiftID = ? AND TotalAmount = 20", {shift}),
              1);
}

// A line sold by the strip is offered and refunded in strips at a strip's price; its goods
// come back in tablets and its refund line keeps the strip.
TEST_F(POSDialogTest, ALineSoldByTheStripIsRefundedInStrips)
{
    ASSERT_GT(OpenShift("100"), 0);
    Grant({QStringLiteral("POSSALE_VOID")});
    const int tablets = AddTablets("0.5");
    mdlPOS::ClearCart();
    // The cart takes the quantity in tablets and the unit beside it: 30 tablets with a factor of
    // 10 are 3 strips. At 0.5 a tablet that is 15, the amount paid.
    ASSERT_TRUE(mdlPOS::AddToCart(tablets, 30, {}, SoldUnit{QStringLiteral("STRIP"), 10}));
    const int sale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "15")});
    ASSERT_GT(sale, 0);
    LoadIntoRefund(sale);
    auto* lines = Control<QTreeWidget>("lvRefundLines");
    ASSERT_EQ(lines->topLevelItemCount(), 1);
    // The dialog turns the 30 tablets back into 3 strips and shows the price of a strip, 10 * 0.5
    // = 5.00.
    EXPECT_EQ(lines->topLevelItem(0)->text(2), QStringLiteral("3 STRIP"));
    EXPECT_EQ(lines->topLevelItem(0)->text(3), QStringLiteral("5.00"));
    lines->setCurrentItem(lines->topLevelItem(0));
    // The limit is counted in strips, so 4 is too many although 30 tablets were sold; both the
    // prompt and the refusal name the unit.
    msgs.inputs = {QStringLiteral("4")};
    Click("cmdLineQty");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Enter a quantity above 0 and at most 3 STRIP.")));
    EXPECT_EQ(msgs.prompts.last(), QStringLiteral("Quantity to refund (at most 3 STRIP):"));
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdLineQty");
    EXPECT_EQ(lines->topLevelItem(0)->text(2), QStringLiteral("1 STRIP"));
    EXPECT_EQ(Text("lblTotalVal"), QStringLiteral("5.00"));
    Type("txtReason", QStringLiteral("WRONG STRENGTH"));
    msgs.answers = {MsgResult::Yes};
    Click("cmdProcess");
    // 1000 less the 30 sold plus the 10 returned leaves 980 tablets.
    EXPECT_EQ(StockOf(tablets), M("980"));
    // The refund line stores 10 tablets together with the STRIP unit and its factor, so one strip
    // can still be worked out from it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine l JOIN tbl_POSTransaction t ON t.TransactionID = "
                    "l.TransactionID WHERE t.IsRefund = 1 AND t.OriginalTransactionID = ? AND l.Quantity = 10 "
                    "AND l.UOMCode = 'STRIP' AND l.UOMFactor = 10 AND t.TotalAmount = 5",
                    {sale}),
              1);
}

} // namespace

namespace {

// At the cashier's own till a manager approves what is beyond her: a large expense, a refund.
TEST_F(POSDialogTest, TheTillAsksAManagerForALargeExpenseAndTheCashiersRefund)
{
    // The role holds both the refunding right and the managing right. The cashier is given neither
    // here, unlike in the test above, where she could refund herself.
    const int role = AddRole(QStringLiteral("SUP_ROLE"));
    Grant({QStringLiteral("POSSALE_VOID"), QStringLiteral("POSTERMINAL_MANAGE")}, role);
    Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, 'SUP', ?, ?, 1)",
           {tenant, HashPassword(QStringLiteral("secret")), role}, "UserID");
    const int shift = OpenShift("200");
    auto* flows = new frmPOSCashFlow;
    flows->LoadForShift(shift, terminal);
    Show(flows);
    Click("optExpense");
    // 150 is above the 100.00 that an expense may reach without approval; the drawer's 200 covers
    // it.
    Type("txtAmount", QStringLiteral("150"));
    Type("txtReason", QStringLiteral("PLUMBER"));
    msgs.answers = {MsgResult::Yes};
    // The inputs are taken in order, first the name and then the password.
    msgs.inputs = {QStringLiteral("SUP"), QStringLiteral("secret")};
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("An expense above 100.00 needs a manager's approval.")));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("EXPENSE recorded.")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSCashFlow WHERE ShiftID = ? AND Amount = 150", {shift}), 1);
    flows->close();

    const int item = AddProduct(QStringLiteral("ITEM"), "10");
    AddStock(item, "5");
    // After this sale the drawer holds 200 - 150 + 20 = 70, enough for the refund of 20, so the
    // approval asked for below comes from the missing right and not from a lack of cash.
    const int sale = Sell(terminal, {{item, 2}}, {Pay("CASH", "20")});
    ASSERT_GT(sale, 0);
    LoadIntoRefund(sale);
    Type("txtReason", QStringLiteral("BROKEN"));
    msgs.Clear();
    msgs.answers = {MsgResult::Yes};
    msgs.inputs = {QStringLiteral("SUP"), QStringLiteral("secret")};
    Click("cmdProcess");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("A refund needs the approval of a manager who may refund.")));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Refund processed.")));
    // The refund is recorded under the signed-in cashier, not under the manager who approved it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE IsRefund = 1 AND ShiftID = ? AND CreatedBy = ? "
                    "AND TotalAmount = 20",
                    {shift, user}),
              1);
}

} // namespace
