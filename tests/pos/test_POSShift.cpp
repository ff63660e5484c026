/*
 * Exercises the shift and cash drawer code of the till against a database, from opening a shift to
 * the Z report printed for it. The fixtures build on one another: POSShiftTest adds shifts,
 * movements and managers to PosTest, DrawerBooksTest adds a stocked item and settings, and
 * TillDayTest adds ledger balances and the Z key. A typical test opens a shift, sells, records
 * movements, closes, and then reads the stored rows back through Count, ShiftMoney or Rows. Tests
 * of refused input often compare a Snapshot taken before with one taken after. Who is signed in is
 * global state (gUserID, gRoleID and the loaded permissions), so a test that switches user must
 * switch these together.
 */
#include "DocumentRows.h"
#include "FaultSweep.h"
#include "PosFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSApproval.h"
#include "pos/mdlPOSDayShifts.h"
#include "pos/mdlPOSRefund.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSTerminalRegister.h"
#include "pos/mdlPOSReportPrint.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "pos/mdlDrawerCashFlow.h"
#include "print/mdlPrintKeys.h"
#include "print/mdlSalesPrintData.h"
#include "schema/mdlDefaultRoles.h"
#include "schema/mdlDrawerMovementRows.h"
#include "schema/mdlShiftVarianceRows.h"
#include "reports/mdlTrialBalance.h"
#include "shell/mdlInitDB.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include "pos/forms/frmPOSXReport.h"
#include "pos/forms/frmPOSZReport.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QLabel>
#include <QRegularExpression>

namespace {

using namespace mdlPOSShift;

// The helpers here report with EXPECT and not ASSERT, because a fatal Google Test assertion may
// stand only in a function that returns void. A failed helper therefore still hands its result to
// the test, which is why many callers wrap the call in an ASSERT_GT of their own.
class POSShiftTest : public PosTest {
protected:
    // Opens a shift of the fixture's user on the fixture's terminal. A test that needs another
    // cashier on the shift calls OpenShift itself, as the seeded cashier's test and Anna's morning
    // do.
    int OpenWith(const char* cash)
    {
        QString error;
        const int shift = OpenShift(terminal, user, M(cash), &error);
        EXPECT_GT(shift, 0) << error.toStdString();
        return shift;
    }
    // A pay-in comes approved by a manager of its own.
    int Flow(int shift, const QString& type, const char* amount, const QString& reason = QStringLiteral("X"))
    {
        // Only a pay-in gets an approver here. A drop or an expense goes with an approval that
        // names nobody, so a test of an expense above the approval limit has to call
        // RecordCashFlow directly.
        QString error;
        mdlPOSApproval::Approval approval;
        // The type is compared in upper case because tests also pass it in lower case: "pay_in"
        // needs its approver just as "PAY_IN" does.
        if (type.toUpper() == mdlDrawerCashFlow::kPayIn) {
            // The approver is made at the first pay-in and kept for the later ones, so a test with
            // several pay-ins has one PAYIN_MGR user and one role for it.
            if (payInManager == 0)
                payInManager = Manager(QStringLiteral("PAYIN_MGR"), {QStringLiteral("POSTERMINAL_MANAGE")});
            // The password must stay the one Manager hashes into the user row, or the pay-in is
            // refused.
            approval = {payInManager, QStringLiteral("secret")};
        }
        // The approval goes by pointer because RecordCashFlow also writes to it: it sets `needed`
        // when the movement is refused for want of an approval.
        const int id = mdlDrawerCashFlow::RecordCashFlow(shift, terminal, type, M(amount), reason, &error, &approval);
        EXPECT_GT(id, 0) << error.toStdString();
        return id;
    }
    // 0 means that no pay-in has been made yet in this test. Google Test builds a new fixture
    // object for each test, so the ID does not carry over. The test of who let money out compares
    // the stored approver with it.
    int payInManager = 0;
    // A manager with the password "secret" whose role holds `keys`.
    int Manager(const QString& name, const QStringList& keys, bool active = true)
    {
        // The role is the user's own, named after the user, so keys granted to one manager do not
        // reach another one or the signed-in cashier.
        const int managerRole = AddRole(name + QStringLiteral("_ROLE"));
        Grant(keys, managerRole);
        // With `active` false the user keeps the role, the keys and a right password, so a refusal
        // of such a user can come only from the IsActive flag.
        return Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, ?, ?, ?, ?)",
                      {tenant, name, HashPassword(QStringLiteral("secret")), managerRole, active ? 1 : 0}, "UserID");
    }
    // Reads one money column of a shift. The column name is put into the statement as text, since
    // an identifier cannot be bound as a parameter, so pass a literal column name. A shift that is
    // not found reads as an empty Currency.
    Currency ShiftMoney(int shift, const char* column)
    {
        auto rs = OpenRS(QStringLiteral("SELECT %1 FROM tbl_POSShift WHERE ShiftID = ?").arg(QLatin1String(column)), {shift});
        return rs && !rs->Eof() ? rs->Money(QString::fromLatin1(column)) : Currency();
    }
};

TEST_F(POSShiftTest, OneOpenShiftPerTerminalAndOnlyAnOpenShiftCloses)
{
    const int shift = OpenWith("100");
    QString error, summary;
    // The second opening asks for a different float, 5 against 100. The refusal must return 0 and
    // leave the first shift as the open one, which the next lines check by its ID.
    EXPECT_EQ(OpenShift(terminal, user, M("5"), &error), 0);
    EXPECT_EQ(error, QStringLiteral("A shift is already open on this terminal. Close it first."));
    EXPECT_EQ(GetOpenShiftID(terminal), shift);
    EXPECT_FALSE(HasOpenShift(0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminal WHERE TerminalID = ? AND Status = 'OPEN'", {terminal}), 1);

    // The count equals the float, 100 against 100, so the close needs neither a reason nor an
    // approver's password.
    ASSERT_TRUE(CloseShift(shift, M("100"), {}, user, {}, &summary, &error)) << error.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Expected closing cash: 100.00")));
    // Closing the same shift again must fail before anything is written: the count of Z reports
    // further down would otherwise be 2.
    EXPECT_FALSE(CloseShift(shift, M("100"), {}, user, {}, &summary, &error));
    EXPECT_EQ(error, QStringLiteral("Shift is already closed"));
    EXPECT_FALSE(CloseShift(0, M("1"), {}, user, {}, &summary, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid shift ID"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ShiftID = ? AND ReportType = 'Z'", {shift}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminal WHERE TerminalID = ? AND Status = 'CLOSED' AND ClosingBalance = 100",
                    {terminal}),
              1);
    // Another tenant's terminal is none of ours.
    const int foreign = Insert("INSERT INTO tbl_POSTerminal (TenantID, TerminalNo) VALUES (?, 'T9')", {AddTenant("OTHER")},
                               "TerminalID");
    // The terminal row exists, but under another tenant, so the refusal shows that the tenant is
    // checked along with the terminal's ID.
    EXPECT_EQ(OpenShift(foreign, user, M("1"), &error), 0);
}

TEST_F(POSShiftTest, ExpectedCashCountsEveryCashMovement)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "50");
    AddStock(item, "10");
    const int shift = OpenWith("100");
    // 60 is handed over for an item of 50 and 10 goes back as change. The drawer gains 50, so the
    // expected cash must be built from what was kept and not from what was tendered.
    const int sale = Sell(terminal, {{item, 1}}, {Pay("CASH", "60")});   // 50 kept
    Sell(terminal, {{item, 1}}, {Pay("CARD", "50")});                    // card: no cash
    const int voided = Sell(terminal, {{item, 1}}, {Pay("CASH", "50")});
    // The sale is made in full and then marked void in the table, so its cash payment of 50 is
    // still stored. The expected 129.50 holds only if the payments of a void sale are left out.
    Exec("UPDATE tbl_POSTransaction SET Status = 'VOID' WHERE TransactionID = ?", {voided});
    ASSERT_GT(sale, 0);
    // The refund has no payment row. It counts as cash handed back, so 20 leaves the drawer; a
    // refund with a card payment row is treated differently, as the Z report test shows.
    Exec("INSERT INTO tbl_POSTransaction (TenantID, TerminalID, TransactionNo, Status, TotalAmount, IsRefund, ShiftID) "
         "VALUES (?, ?, 'REF-1', 'COMPLETED', 20, 1, ?)",
         {tenant, terminal, shift});
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kCashDrop, "10"), 0);
    // Recorded in lower case and totalled below as "EXPENSE": the movement has to be stored in the
    // one spelling that the totals look for.
    ASSERT_GT(Flow(shift, QStringLiteral("expense"), "5.50", QStringLiteral("MILK")), 0);
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kPayIn, "15"), 0);
    EXPECT_EQ(mdlDrawerCashFlow::GetCashFlowTotal(shift, QStringLiteral("EXPENSE")), M("5.50"));

    QString summary, error;
    ASSERT_TRUE(CloseShift(shift, M("130"), QStringLiteral("COUNTED"), user, {}, &summary, &error)) << error.toStdString();
    // 100 + 50 - 20 - 10 - 5.50 + 15
    EXPECT_EQ(ShiftMoney(shift, "ExpectedClosingCash"), M("129.50"));
    // The variance is the declared cash less the expected cash, so it is positive when the drawer
    // is over: 130 - 129.50 = 0.50.
    EXPECT_EQ(ShiftMoney(shift, "Variance"), M("0.50"));
    EXPECT_EQ(ShiftMoney(shift, "TotalCashSales"), M("50"));
    EXPECT_EQ(ShiftMoney(shift, "TotalCardSales"), M("50"));
    EXPECT_EQ(ShiftMoney(shift, "TotalRefunds"), M("20"));
    EXPECT_EQ(Count("SELECT TransactionCount FROM tbl_POSShift WHERE ShiftID = ?", {shift}), 3);
}

TEST_F(POSShiftTest, TheShiftsZRowCarriesItsSalesTax)
{
    // The last argument is the tax rate: 50 at 10 percent sells for 55, of which 5 is tax. With
    // the float of 100 the drawer should then hold 155, the amount declared below.
    const int item = AddProduct(QStringLiteral("TAXED"), "50", "10");
    AddStock(item, "10");
    const int shift = OpenWith("100");
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CASH", "55")}), 0);
    QString summary, error;
    ASSERT_TRUE(CloseShift(shift, M("155"), {}, user, {}, &summary, &error)) << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ShiftID = ? AND ReportType = 'Z' "
                    "AND TotalSales = 55 AND TaxCollected = 5 AND Discounts = 0 AND ExpectedBalance = 155",
                    {shift}),
              1);
}

TEST_F(POSShiftTest, CashFlowRefusesBadInput)
{
    const int shift = OpenWith("0");
    // One refused movement with the exact message it must give. The reason of two blanks stands
    // for one that is filled in but says nothing, and shift 0 for a till with no shift open.
    struct Case {
        int shift;
        const char* type;
        const char* amount;
        const char* reason;
        const char* error;
    } cases[] = {
        {shift, "CASH_DROP", "0", "", "Amount must be > 0."},
        {shift, "CASH_DROP", "-1", "", "Amount must be > 0."},
        {shift, "SAFE", "5", "", "Invalid FlowType: SAFE"},
        {shift, "EXPENSE", "5", "  ", "Reason is required for an expense."},
        {0, "CASH_DROP", "5", "", "No active shift - open drawer first."},
    };
    // Taken once before the loop and compared once after it, so a row left behind by a refused
    // movement in any of the cases makes the comparison fail.
    const QString before = Snapshot();
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(mdlDrawerCashFlow::RecordCashFlow(c.shift, terminal, QString::fromLatin1(c.type), M(c.amount),
                                             QString::fromLatin1(c.reason), &error),
                  0);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
    }
    EXPECT_EQ(Snapshot(), before);
    ASSERT_GT(Flow(shift, QStringLiteral("pay_in"), "7"), 0);
    QList<mdlDrawerCashFlow::CashFlowRow> rows;
    QString error;
    ASSERT_TRUE(mdlDrawerCashFlow::GetShiftCashFlows(shift, &rows, &error));
    // Exactly one row: the refused movements before it left none, and the good one was stored
    // once.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].flowType, QStringLiteral("PAY_IN"));
    // The row names the user who recorded the movement. The manager who approved it, PAYIN_MGR
    // here, is kept apart from that name.
    EXPECT_EQ(rows[0].userName, QStringLiteral("BOSS"));
}

TEST_F(POSShiftTest, ApprovalNeedsAVarianceBeyondTheThresholdAndAManager)
{
    // The threshold without a stored setting. The four checks below fix its edge on both sides: a
    // variance of exactly 500 over or short needs no approval, one cent more does.
    EXPECT_EQ(GetMaxVarianceWithoutApproval(), M("500"));
    EXPECT_FALSE(NeedsApproval(M("-500"), M("500")));
    EXPECT_FALSE(NeedsApproval(M("500"), M("500")));
    EXPECT_TRUE(NeedsApproval(M("-500.01"), M("500")));
    EXPECT_TRUE(NeedsApproval(M("500.01"), M("500")));

    const int boss = Manager(QStringLiteral("MGR"), {QStringLiteral("POSTERMINAL_MANAGE")});
    Manager(QStringLiteral("CLERK"), {QStringLiteral("POSSALE_ADD")});
    // A cashier's own keys: her shift's open and close, her X.
    Manager(QStringLiteral("TILL"), {QStringLiteral("POSTERMINAL_OPEN"), QStringLiteral("POSTERMINAL_CLOSE"),
                                     QStringLiteral("POSREPORT_XREPORT")});
    Manager(QStringLiteral("GONE"), {QStringLiteral("POSTERMINAL_MANAGE")}, false);
    // The name is typed in lower case and still finds MGR. A valid approval returns the manager's
    // user ID, and the refusals below all return 0 without telling a wrong password from a lacking
    // right or an unknown name.
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("mgr"), QStringLiteral("secret")), boss);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("MGR"), QStringLiteral("wrong")), 0);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("CLERK"), QStringLiteral("secret")), 0);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("TILL"), QStringLiteral("secret")), 0);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("GONE"), QStringLiteral("secret")), 0);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("NOBODY"), QStringLiteral("secret")), 0);

    mdlPOSApproval::Attempts attempts;
    // After kMaxFailures wrong guesses the same Attempts object refuses the right password too.
    // The count lives in that object, so whoever asks for an approval must keep one object over
    // all the tries.
    for (int i = 0; i < mdlPOSApproval::kMaxFailures; ++i)
        EXPECT_EQ(attempts.Check(QStringLiteral("MGR"), QStringLiteral("guess")), 0);
    EXPECT_TRUE(attempts.Exhausted());
    EXPECT_EQ(attempts.Check(QStringLiteral("MGR"), QStringLiteral("secret")), 0);
}

// The close does not take the approver it is handed on trust: the approver's password and
// right are checked again, whatever the screen did.
TEST_F(POSShiftTest, TheCloseChecksTheApprovalItIsHanded)
{
    const int boss = Manager(QStringLiteral("MGR"), {QStringLiteral("POSTERMINAL_MANAGE")});
    const int clerk = Manager(QStringLiteral("CLERK"), {QStringLiteral("POSSALE_ADD")});
    const int till = Manager(QStringLiteral("TILL"), {QStringLiteral("POSTERMINAL_OPEN"), QStringLiteral("POSTERMINAL_CLOSE")});
    const int gone = Manager(QStringLiteral("GONE"), {QStringLiteral("POSTERMINAL_MANAGE")}, false);
    // The signed-in cashier holds a manager's key and knows her own password.
    Grant({QStringLiteral("POSTERMINAL_MANAGE")});
    // With the manager's key and a known password, the cashier meets every other condition for an
    // approver. Her refusal below can then come only from her being the one who asks.
    Exec("UPDATE tbl_User SET Password = ? WHERE UserID = ?", {HashPassword(QStringLiteral("secret")), user});
    const int shift = OpenWith("100");
    struct Case {
        const char* what;
        const char* declared; // 100 expected, 500 allowed either way
        int approver;
        const char* password;
    };
    // With 100 expected, 700 is 600 over, -450 is 550 short and -900 is 1,000 short, all beyond
    // the 500 allowed. The last case counts exactly 100 and would need no approval, yet naming
    // another user without a password is refused there as well.
    const Case refused[] = {
        {"the cashier alone beyond the threshold", "700", user, ""},
        {"no approver beyond the threshold", "-450", 0, ""},
        {"a manager without the password", "700", boss, ""},
        {"a manager's wrong password", "700", boss, "guess"},
        {"a user without the right", "700", clerk, "secret"},
        {"another cashier", "700", till, "secret"},
        {"the cashier approving her own shortage", "-900", user, "secret"},
        {"an inactive manager", "700", gone, "secret"},
        {"another user named within the threshold", "100", clerk, ""},
    };
    // The cases share one open shift, so each refusal must leave it open and unchanged for the
    // next. The status is checked inside the loop so that a case that closes the shift is named by
    // its trace.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        QString summary, error;
        EXPECT_FALSE(CloseShift(shift, M(c.declared), QStringLiteral("COUNTED"), c.approver,
                                QString::fromLatin1(c.password), &summary, &error));
        EXPECT_EQ(error, mdlPOSApproval::kRefused);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND Status = 'OPEN'", {shift}), 1);
    }
    QString summary, error;
    // The count of 700 that was refused above now goes through. Only the approver and the password
    // differ, so the refusals came from the approval and not from the amount.
    ASSERT_TRUE(CloseShift(shift, M("700"), QStringLiteral("COUNTED"), boss, QStringLiteral("secret"), &summary, &error))
        << error.toStdString();
    EXPECT_EQ(Count("SELECT ApprovedByUserID FROM tbl_POSShift WHERE ShiftID = ?", {shift}), boss);
}

// A new tenant's roles as they are seeded: the Cashier, closing her own shift 1,000.00 short,
// is refused whoever of the till's staff types a password, her own included; the Manager's
// approval closes it.
TEST_F(POSShiftTest, TheSeededCashierNeverApprovesAndTheSeededManagerDoes)
{
    // The roles must be seeded before the staff are added, because the lambda below looks up each
    // role by its name within the tenant.
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    const auto staff = [this](const char* name, const char* role) {
        return Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, ?, ?, ?, 1)",
                      {tenant, name, HashPassword(QStringLiteral("secret")),
                       Count("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = ?", {tenant, role})},
                      "UserID");
    };
    const int cashier = staff("ANNA", "Cashier");
    const int colleague = staff("BELLA", "Cashier");
    const int manager = staff("CARL", "Manager");
    gUserID = cashier;
    // The role comes from the user's own row, and the permissions are loaded from gRoleID right
    // after. In the other order the checks would still run on the rights of the role signed in
    // before.
    gRoleID = Count("SELECT RoleID FROM tbl_User WHERE UserID = ?", {cashier});
    mdlPermission::LoadActionPermissions(gRoleID);
    QString opening;
    // Opened with anna's user ID and not through OpenWith, which opens for the fixture's user:
    // whose shift it is decides below who may close it.
    const int shift = OpenShift(terminal, cashier, M("1000"), &opening);
    ASSERT_GT(shift, 0) << opening.toStdString();
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("ANNA"), QStringLiteral("secret")), 0);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("BELLA"), QStringLiteral("secret")), 0);
    EXPECT_EQ(mdlPOSApproval::ValidateManagerApproval(QStringLiteral("CARL"), QStringLiteral("secret")), manager);
    // Her colleague's shift is not hers to close.
    gUserID = colleague;
    QString notHers, none;
    // The count is exact and no approver is named, so nothing about the variance can refuse this
    // close. Only gUserID was changed, and both cashiers hold the same role, so the refusal is
    // about whose shift it is.
    EXPECT_FALSE(CloseShift(shift, M("1000"), {}, 0, {}, &none, &notHers));
    EXPECT_EQ(notHers, "No permission");
    gUserID = cashier;
    // Both types of wrong approver are tried with a right password: the cashier herself and a
    // colleague of the same role. Counting 0 against 1,000 is 1,000 short, beyond the threshold.
    for (const int approver : {cashier, colleague}) {
        QString summary, error;
        EXPECT_FALSE(CloseShift(shift, M("0"), QStringLiteral("SHORT"), approver, QStringLiteral("secret"), &summary, &error));
        EXPECT_EQ(error, mdlPOSApproval::kRefused);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND Status = 'OPEN'", {shift}), 1);
    QString summary, error;
    ASSERT_TRUE(CloseShift(shift, M("0"), QStringLiteral("SHORT"), manager, QStringLiteral("secret"), &summary, &error))
        << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND ApprovedByUserID = ? AND Variance = -1000",
                    {shift, manager}),
              1);
}

TEST_F(POSShiftTest, TerminalDayRunsFromItsOpeningWithRefundsApart)
{
    // 40 at 10 percent tax sells for 44, so two sales make 88 with 8 of tax.
    const int item = AddProduct(QStringLiteral("ITEM"), "40", "10");
    AddStock(item, "10");
    // A sale of an earlier day of the terminal counts nowhere.
    Exec("INSERT INTO tbl_POSTransaction (TenantID, TerminalID, TransactionNo, TransactionDate, Status, TotalAmount) "
         "VALUES (?, ?, 'OLD', '2020-01-01 10:00:00', 'COMPLETED', 999)",
         {tenant, terminal});
    ASSERT_TRUE(mdlPOSTerminal::OpenTerminal(terminal, M("200")));
    // The refused opening asks for a float of 1. The X report below still expects 200 + 44 = 244,
    // so the first float was kept.
    EXPECT_FALSE(mdlPOSTerminal::OpenTerminal(terminal, M("1")));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Terminal is already open")));
    Sell(terminal, {{item, 1}}, {Pay("CASH", "44")});
    Sell(terminal, {{item, 1}}, {Pay("CARD", "44")});

    // An X may be taken while the terminal stays open and without a shift. It expects the float
    // and the cash sale, 200 + 44 = 244; the card sale adds to TotalSales but not to the cash.
    const int x = mdlPOSTerminal::GenerateXReport(terminal);
    ASSERT_GT(x, 0);
    // A snapshot counts no cash, but tells what the drawer should hold so far.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportID = ? AND TotalSales = 88 AND CashSales = 44 "
                    "AND CardSales = 44 AND TaxCollected = 8 AND ExpectedBalance = 244 AND ActualBalance = 0 "
                    "AND Variance = 0",
                    {x}),
              1);

    const int shift = OpenWith("200");
    Exec("INSERT INTO tbl_POSTransaction (TenantID, TerminalID, TransactionNo, TransactionDate, Status, TotalAmount, "
         "IsRefund, ShiftID) VALUES (?, ?, 'REF-2', ?, 'COMPLETED', 4, 1, ?)",
         {tenant, terminal, db::NowText(), shift});
    // The terminal cannot be closed over an open shift, whose cash would then go uncounted. The
    // shift has to be closed first.
    EXPECT_EQ(mdlPOSTerminal::CloseTerminal(terminal, M("240")), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("A shift is open on this terminal. Close the shift first.")));
    QString summary, error;
    // 196 is the float of 200 less the 4 refunded in cash. This close also closes the terminal,
    // which is why the next CloseTerminal finds it not open.
    ASSERT_TRUE(CloseShift(shift, M("196"), QStringLiteral("R"), user, {}, &summary, &error));
    EXPECT_EQ(mdlPOSTerminal::CloseTerminal(terminal, M("240")), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Terminal is not open")));

    // What went before belongs to an earlier opening.
    Exec("UPDATE tbl_POSTransaction SET TransactionDate = '2021-01-01 10:00:00'");
    // The terminal opens for a second time with no shift. With the earlier transactions moved to
    // 2021, the Z can count only what is sold after this opening.
    ASSERT_TRUE(mdlPOSTerminal::OpenTerminal(terminal, M("200")));
    Sell(terminal, {{item, 1}}, {Pay("CASH", "44")});
    const int z = mdlPOSTerminal::CloseTerminal(terminal, M("240"));
    ASSERT_GT(z, 0);
    // Only the sale since this opening: 200 + 44 expected, 240 counted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportID = ? AND ReportType = 'Z' "
                    "AND TotalSales = 44 AND ExpectedBalance = 244 AND ActualBalance = 240 AND Variance = -4",
                    {z}),
              1);
    // The audit text writes the variance without decimals, -4 and not -4.00, so the description is
    // matched as a whole.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Description = 'Terminal closed. Variance: -4'",
                    {tenant}),
              1);
}

TEST_F(POSShiftTest, AFaultAtAnyStatementOfACloseLeavesNothing)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "10");
    AddStock(item, "10");
    const int shift = OpenWith("50");
    Sell(terminal, {{item, 2}}, {Pay("CASH", "20")});
    Flow(shift, mdlDrawerCashFlow::kCashDrop, "5");
    // The close is handed over as a function that reports success, with fresh strings on each
    // call, so it can be run repeatedly. Snapshot is passed as the means to compare the database
    // around a failed run.
    FailEachStatementInTurn(
        [&] {
            QString summary, error;
            return CloseShift(shift, M("60"), QStringLiteral("R"), user, {}, &summary, &error);
        },
        &PosTest::Snapshot);
    // The sweep ends with a close that went through: 50 of float, 20 of sales and 5 dropped make
    // 65 expected. The 60 declared is what was counted and does not enter this figure.
    EXPECT_EQ(ShiftMoney(shift, "ExpectedClosingCash"), M("65"));

    // Closing the shift closed the terminal with it, so the terminal must be opened again before
    // its own close can be swept.
    ASSERT_TRUE(mdlPOSTerminal::OpenTerminal(terminal, M("10")));
    // CloseTerminal returns the new report's ID, or 0 when it fails, and the comparison turns that
    // into the yes or no the sweep works with.
    FailEachStatementInTurn([&] { return mdlPOSTerminal::CloseTerminal(terminal, M("10")) > 0; }, &PosTest::Snapshot);
}

} // namespace

// Every caption of the printed Z report has its value, from the shift's own transactions
// and cash movements; the till slip tells what was handed over and the change.
TEST_F(POSShiftTest, TheZReportAndTheSlipPrintAValueForEveryCaption)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "10");
    AddStock(item, "10");
    const int shift = OpenWith("50");
    // Two items for 20, paid with 25: the 5 of change must show on the slip, while the Z counts 20
    // of cash.
    const int cashSale = Sell(terminal, {{item, 2}}, {Pay("CASH", "25")});
    ASSERT_GT(cashSale, 0);
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CARD", "10")}), 0);
    // Two rows in one statement: a void sale of 7, which the Z shows apart from the sales, and a
    // refund of 4 without a payment row, which counts as paid out of the drawer.
    Exec("INSERT INTO tbl_POSTransaction (TenantID, TerminalID, TransactionNo, TransactionDate, Status, TotalAmount, "
         "IsRefund, ShiftID) VALUES (?, ?, 'V-1', ?, 'VOID', 7, 0, ?), (?, ?, 'REF-1', ?, 'COMPLETED', 4, 1, ?)",
         {tenant, terminal, db::NowText(), shift, tenant, terminal, db::NowText(), shift});
    // A card sale's refund goes back to the card: a refund of the Z, none of the drawer's.
    const int toCard = Insert("INSERT INTO tbl_POSTransaction (TenantID, TerminalID, TransactionNo, TransactionDate, "
                              "Status, TotalAmount, IsRefund, ShiftID) VALUES (?, ?, 'REF-2', ?, 'COMPLETED', 5.30, 1, ?)",
                              {tenant, terminal, db::NowText(), shift}, "TransactionID");
    // This payment row is what makes REF-2 a card refund. Without it the 5.30 would count as cash
    // and the drawer would be expected to hold 63.70 instead of 69.
    Exec("INSERT INTO tbl_POSPayment (TransactionID, PaymentMethod, AmountPaid, PaymentStatus) VALUES (?, 'CARD', 5.30, "
         "'APPROVED')",
         {toCard});
    Flow(shift, mdlDrawerCashFlow::kPayIn, "6");
    Flow(shift, mdlDrawerCashFlow::kCashDrop, "3");
    QString summary, error;
    ASSERT_TRUE(CloseShift(shift, M("69"), {}, user, {}, &summary, &error)) << error.toStdString();
    const int z = Count("SELECT ReportID FROM tbl_POSTerminalReport WHERE ShiftID = ?", {shift});
    ASSERT_GT(z, 0);

    const mdlPrintEngine::PrintData data = mdlPOSReportPrint::BuildShiftReportPrintData(z);
    // The keys filled in must match the ones registered for the report. A key added to the print
    // data has to be added to mdlPrintKeys as well, and the other way round.
    EXPECT_EQ(data.Keys(), mdlPrintKeys::Find("ZREPORT")->data);
    QStringList figures;
    // The figures are gathered as "KEY=value" texts and compared as one list, so a failure shows
    // them side by side instead of stopping at the first.
    for (const char* key : {"TOTAL_SALES", "TOTAL_VOIDS", "TOTAL_REFUNDS", "CARD_REFUNDS", "CASH_REFUNDS", "NET_SALES",
                            "ITEM_COUNT", "RECEIPT_COUNT", "PAYMENT_METHOD_ROWS", "CASH_IN", "CASH_OUT",
                            "EXPECTED_BALANCE", "VARIANCE"})
        figures << QString::fromLatin1(key) + "=" + data.Value(QString::fromLatin1(key));
    // Sales are 20 in cash and 10 by card; refunds are 4 + 5.30 = 9.30, which leaves 20.70 net.
    // Three items were sold on two receipts: neither the void sale nor the refunds count as
    // receipts. The drawer is 50 + 20 - 4 + 6 - 3 = 69, as declared.
    EXPECT_EQ(figures, (QStringList{"TOTAL_SALES=30.00", "TOTAL_VOIDS=7.00", "TOTAL_REFUNDS=9.30", "CARD_REFUNDS=5.30",
                                    "CASH_REFUNDS=4.00", "NET_SALES=20.70", "ITEM_COUNT=3", "RECEIPT_COUNT=2",
                                    "PAYMENT_METHOD_ROWS=Cash: 20.00<br>Card: 10.00<br>Other: 0.00<br>On account: 0.00<br>",
                                    "CASH_IN=6.00", "CASH_OUT=3.00", "EXPECTED_BALANCE=69.00", "VARIANCE=0.00"}));
    for (const char* key : {"CASHIER", "SHIFT_OPEN", "SHIFT_CLOSE"})
        EXPECT_FALSE(data.Value(QString::fromLatin1(key)).isEmpty()) << key;
    // Finds a colon that is followed by a tag with at most white space between them, which is a
    // caption printed with nothing after it.
    const QRegularExpression captionWithoutValue(QStringLiteral(":\\s*<"));
    // The Z's and the X's reconciliation read down to the expected cash: 50 + 20 - 4 + 6 - 3 = 69,
    // the card's refund beside the refunds, none of the drawer's.
    using Body = std::pair<const char*, QString (*)()>;
    // Both default templates are filled from the data of the same Z, so the X and the Z must
    // understand the same keys for these lines.
    for (const auto& [type, body] : {Body{"ZREPORT", &mdlSeedDefaultPrintTemplates::BuildDefaultZReportHTML},
                                     Body{"XREPORT", &mdlSeedDefaultPrintTemplates::BuildDefaultXReportHTML}}) {
        SCOPED_TRACE(type);
        const QString page = mdlPrintEngine::FillTemplatePlaceholders(body(), QString::fromLatin1(type), data);
        EXPECT_FALSE(page.contains(captionWithoutValue)) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Opening Float:      50.00<br>")));
        // The lines are matched as one text, so their order and spacing in the template count too,
        // not just the amounts.
        EXPECT_TRUE(page.contains(QStringLiteral("Cash Sales:         20.00<br>Cash Refunds:       4.00<br>"
                                                 "Cash In:            6.00<br>Cash Out:           3.00<br>"
                                                 "Expected Cash:      69.00<br>")))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Total Refunds:      9.30<br>Refunds to Cards:   5.30<br>")))
            << page.toStdString();
    }

    // The change is given by the caller, as the till knows it after the sale; the tendered amount
    // comes from the sale itself: 25.00 for two items at 10, so 5.00 back.
    const mdlPrintEngine::PrintData slip = mdlSalesPrintData::BuildPOSReceiptPrintData(cashSale, M("5"));
    EXPECT_EQ(slip.Keys(), mdlPrintKeys::Find("POSRECEIPT")->data);
    EXPECT_EQ((QStringList{slip.Value("ITEM_COUNT"), slip.Value("TENDERED"), slip.Value("CHANGE")}),
              (QStringList{"2", "25.00", "5.00"}));
}

namespace {

class DrawerBooksTest : public POSShiftTest {
protected:
    // The base fixture is set up first, because the grant, the product and the stock belong to the
    // tenant it provides. The item costs 50 and carries no tax rate, so amounts in these tests are
    // multiples of 50.
    void SetUp() override
    {
        POSShiftTest::SetUp();
        Grant({QStringLiteral("SETTINGS_EDIT")});
        item = AddProduct(QStringLiteral("ITEM"), "50");
        AddStock(item, "20");
    }
    // Saves a setting through the application's own check, so an account named here must already
    // be in the chart. ASSERT is possible since the function returns nothing, but it ends only
    // this function and the test goes on.
    void Set(const QString& key, const QString& value)
    {
        QString error;
        ASSERT_TRUE(mdlSettings::SaveSettingValue(key, value, 0, &error)) << error.toStdString();
    }
    // The movement's (or a shift's variance's) rows: head name, debit less credit, business day.
    static QStringList Rows(int refID, const QString& refType = mdlDrawerMovementRows::kLedgerRef)
    {
        // The ID is a movement's by default. For a shift's variance pass the shift's ID with
        // kVarianceRef, since the two kinds of row are told apart by their reference type.
        return DocumentRows(refType, refID);
    }
    // A kind of movement with the settings in force and the ledger rows expected. A positive
    // amount in a row is a debit and a negative one a credit, so the rows of a pair add up to
    // zero.
    struct Case {
        const char* what;
        const char* expenseHead; // the setting; empty: none
        const char* safeHead;
        QString type;
        const char* amount;
        QStringList rows;
    };
    // Each kind of movement with the rows it books on `day`, under the settings of its case
    // (a "Safe" head in "Cash & Bank" is there).
    static QList<Case> Cases(const QString& day)
    {
        // Three cases book nothing: a drop with no safe head named, a pay-in where the safe is the
        // drawer's own head, so that debit and credit would fall on one account, and cash paid
        // back for a refund. In the others the account that receives the money is listed first.
        return {
            {"an expense on the seeded head", "", "", mdlDrawerCashFlow::kExpense, "20",
             {"Petty Cash Expenses 20.00 " + day, "Cash in Hand -20.00 " + day}},
            {"an expense on the head the tenant names", "Office Expenses", "", mdlDrawerCashFlow::kExpense, "7.25",
             {"Office Expenses 7.25 " + day, "Cash in Hand -7.25 " + day}},
            {"a drop where the safe is no head of its own", "", "", mdlDrawerCashFlow::kCashDrop, "30", {}},
            {"a drop into the safe", "", "Safe", mdlDrawerCashFlow::kCashDrop, "30",
             {"Safe 30.00 " + day, "Cash in Hand -30.00 " + day}},
            {"a pay-in out of the safe", "", "Safe", mdlDrawerCashFlow::kPayIn, "15",
             {"Cash in Hand 15.00 " + day, "Safe -15.00 " + day}},
            {"the safe is the drawer's own head", "", "Cash in Hand", mdlDrawerCashFlow::kPayIn, "5", {}},
            {"the drawer's cash paid back for a refund", "", "Safe", mdlDrawerCashFlow::kRefundCash, "4", {}},
        };
    }
    // Both settings are written for each case, the empty ones too. Otherwise "Office Expenses"
    // from the second case would still be in force for the cases after it.
    void Settle(const Case& c)
    {
        Set(mdlDrawerCashFlow::kExpenseHeadKey, QString::fromLatin1(c.expenseHead));
        Set(mdlDrawerCashFlow::kSafeHeadKey, QString::fromLatin1(c.safeHead));
    }
    // Filled in by SetUp with the product's ID; 0 until then.
    int item = 0;
};

TEST_F(DrawerBooksTest, EachMovementIsInTheBooksOnItsShiftsDay)
{
    const int shift = OpenWith("100");
    // The shift opened yesterday: its movements are that day's, whenever they are made.
    const QDate opened = QDate::currentDate().addDays(-1);
    // The date is moved in the table after opening. The movements are still made today, so rows
    // dated yesterday show that the booking takes the shift's day and not the clock's.
    Exec("UPDATE tbl_POSShift SET OpenedDate = ? WHERE ShiftID = ?", {db::DateTimeText(QDateTime(opened, QTime(22, 0))), shift});
    // 4 x 50 brings the drawer to 300. Money out is limited to what the drawer should hold, and
    // the cases below take out 20, 7.25, 30 and 30 besides the cash for a refund.
    ASSERT_GT(Sell(terminal, {{item, 4}}, {Pay("CASH", "200")}), 0);
    // The head must be in the chart before Settle names it, because a setting that names an
    // unknown account is refused.
    AddHead(QStringLiteral("Safe"), GroupId(QStringLiteral("Cash & Bank")));
    const QString day = opened.toString(Qt::ISODate);
    for (const Case& c : Cases(day)) {
        SCOPED_TRACE(c.what);
        Settle(c);
        const int flow = Flow(shift, c.type, c.amount, QStringLiteral("WHY"));
        ASSERT_GT(flow, 0);
        EXPECT_EQ(Rows(flow), c.rows);
    }
    // A head named, then renamed in the chart, refuses the movement, writing nothing.
    Set(mdlDrawerCashFlow::kExpenseHeadKey, QStringLiteral("Office Expenses"));
    // The account is renamed in the table after the setting was saved. The order matters: saving
    // the setting afterwards would already be refused, and the movement would not be put to the
    // test.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Nowhere' WHERE AccountName = 'Office Expenses' AND TenantID = ?",
         {tenant});
    const QString before = Snapshot();
    QString error;
    EXPECT_EQ(mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kExpense, M("1"), QStringLiteral("X"),
                                                &error),
              0);
    EXPECT_EQ(error, QStringLiteral("The account \"Office Expenses\" is missing: add it under Accounts > Account Heads."));
    EXPECT_EQ(Snapshot(), before);
}

// RecordCashFlow of 5.25.3: the movement alone, no ledger rows.
int RecordAsOf5_25_3(int shift, int terminal, const QString& type, const char* amount)
{
    // Writes the movement straight into the table, going past RecordCashFlow. Ledger rows that
    // turn up for it must therefore come from the database's trigger or from a later start. It is
    // no member of the fixture, so it reads the tenant and the user from the globals.
    return int(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_POSCashFlow (TenantID, ShiftID, TerminalID, FlowType, Amount, Reason, CreatedBy, "
                       "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, shift, terminal, type, QVariant::fromValue(PosTest::M(amount).ToColumn2()), QStringLiteral("WHY"),
         gUserID, db::NowText()},
        QStringLiteral("CashFlowID")));
}

TEST_F(DrawerBooksTest, AMovementOfThePreviousReleaseIsInTheBooksAsWrittenAndAfterAStartOnItsShiftsDayOnce)
{
    const int shift = OpenWith("500");
    const QDate opened = QDate::currentDate().addDays(-1);
    Exec("UPDATE tbl_POSShift SET OpenedDate = ? WHERE ShiftID = ?", {db::DateTimeText(QDateTime(opened, QTime(22, 0))), shift});
    AddHead(QStringLiteral("Safe"), GroupId(QStringLiteral("Cash & Bank")));
    const QString day = opened.toString(Qt::ISODate);
    const QList<Case> cases = Cases(day);
    // The two databases word the next statement differently: PostgreSQL needs the table named when
    // a trigger is dropped, SQLite takes the trigger's name alone.
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    // The first pass leaves the trigger in place, so the rows are there at once and the start must
    // not add them again. The second pass drops it first, so the start itself has to book what was
    // left out.
    for (const bool beforeTheDatabaseCould : {false, true}) {
        if (beforeTheDatabaseCould)
            Exec(server ? "DROP TRIGGER TR_POSCashFlow_Books ON tbl_POSCashFlow" : "DROP TRIGGER TR_POSCashFlow_Books");
        QList<int> flows;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Settle(c);
            flows << RecordAsOf5_25_3(shift, terminal, c.type, c.amount);
            // Without the trigger nothing is checked at this point: the rows come only with the
            // start below.
            if (!beforeTheDatabaseCould) {
                EXPECT_EQ(Rows(flows.last()), c.rows);
            }
        }
        // A start books the expenses the database could not (a drop or pay-in stored before the
        // safe had a head of its own stayed off the books).
        gConn.Close();
        // Closing the connection and initialising again stands for a restart of the application,
        // the moment at which the movements already stored are looked through.
        ASSERT_TRUE(mdlInitDB::InitDatabase());
        for (qsizetype i = 0; i < flows.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            if (!beforeTheDatabaseCould) {
                EXPECT_EQ(Rows(flows[i]), cases[i].rows) << "nothing doubled";
            } else if (cases[i].type == mdlDrawerCashFlow::kExpense) {
                // The expense of 7.25 was recorded while "Office Expenses" was named, yet it is
                // expected on the seeded head: the last case has emptied the setting again by the
                // time of the start.
                EXPECT_EQ(Rows(flows[i]), (QStringList{"Petty Cash Expenses " + M(cases[i].amount).Format() + " " + day,
                                                       "Cash in Hand " + (-M(cases[i].amount)).Format() + " " + day}));
            }
        }
    }
    // Today's till posts its own rows of a movement: the database's give way to them.
    const int today = Flow(shift, mdlDrawerCashFlow::kExpense, "3");
    EXPECT_EQ(Rows(today), (QStringList{"Petty Cash Expenses 3.00 " + day, "Cash in Hand -3.00 " + day}));
    // Rows written by the database carry kDatabaseRows as their description. None may remain for
    // this movement, or its 3.00 would be in the books twice.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'POS_CASHFLOW' AND RefID = ? AND Description = ?",
                         {today, mdlDrawerMovementRows::kDatabaseRows})
                  .toInt(),
              0);
}

// A business whose chart came before the drawer was posted: the upgrade's start gives it the
// expense head, and today's till records an expense there.
TEST_F(DrawerBooksTest, AnUpgradedBusinessRecordsADrawerExpense)
{
    // The account and the stored mark of the seeds already given are both removed, so the chart
    // looks like one from before the expense head was known and the start has something to add.
    Exec("DELETE FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Petty Cash Expenses'", {tenant});
    Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'SEEDS_GIVEN_RELEASE'", {tenant});
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    const int shift = OpenWith("100");
    const int flow = Flow(shift, mdlDrawerCashFlow::kExpense, "8", QStringLiteral("MILK"));
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    // The shift was opened today and its date is left alone, so the rows carry today's date.
    EXPECT_EQ(Rows(flow), (QStringList{"Petty Cash Expenses 8.00 " + day, "Cash in Hand -8.00 " + day}));
}

TEST_F(DrawerBooksTest, OneExpectedCashAcrossTheXTheCloseAndTheZ)
{
    const int shift = OpenWith("100");
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CASH", "50")}), 0);
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kExpense, "12.50", QStringLiteral("MILK")), 0);
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kCashDrop, "20"), 0);
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kPayIn, "5"), 0);
    Exec("INSERT INTO tbl_POSTransaction (TenantID, TerminalID, TransactionNo, TransactionDate, Status, TotalAmount, "
         "IsRefund, ShiftID) VALUES (?, ?, 'REF-1', ?, 'COMPLETED', 10, 1, ?)",
         {tenant, terminal, db::NowText(), shift});
    const Currency expected = M("112.50"); // 100 + 50 - 12.50 - 20 + 5 - 10
    // The forms are read through the object names of their labels. Renaming a label in a form
    // means renaming it here, since findChild returns null for an unknown name.
    const auto figure = [](const frmPOSReportView& v, const char* name) {
        return v.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    // Opened from the menu, before any X was taken: a new X of the signed-in cashier's till.
    {
        // LoadReport is not called on this form: shown without a report, it takes a new X itself.
        // The block ends its life before the next X is taken.
        frmPOSXReport menu;
        menu.show();
        EXPECT_EQ(figure(menu, "lblTerminal"), QStringLiteral("Terminal: ") + mdlPOSTerminal::TerminalNo(terminal));
        EXPECT_EQ(figure(menu, "lblExpectedValue"), expected.Format());
    }

    const int x = mdlPOSTerminal::GenerateXReport(terminal);
    ASSERT_GT(x, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportID = ? AND ExpectedBalance = ?",
                    {x, QVariant::fromValue(expected)}),
              1);
    frmPOSXReport view;
    ASSERT_TRUE(view.LoadReport(x));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblExpectedValue"))->text(), expected.Format());
    // The X shows what left the drawer and the pay-ins apart, so its lines add up to the expected cash.
    EXPECT_EQ(figure(view, "lblCashOutValue"), M("42.50").Format());
    // The cash out is 12.50 of expense, 20 dropped and 10 refunded, 42.50 together. With the
    // pay-in shown apart the lines add up: 100 + 50 - 42.50 + 5 = 112.50.
    EXPECT_EQ(figure(view, "lblPayInValue"), M("5").Format());

    QString summary, error;
    // The count is exactly the expected cash, so the close goes through with approver 0 and no
    // password.
    ASSERT_TRUE(CloseShift(shift, expected, {}, 0, {}, &summary, &error)) << error.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Expected closing cash: ") + expected.Format()));
    EXPECT_EQ(ShiftMoney(shift, "ExpectedClosingCash"), expected);
    // The Z must carry the figure that the X and the shift showed. A change to how the expected
    // cash is worked out has to reach all three, or this test fails at the one left behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ShiftID = ? AND ReportType = 'Z' "
                    "AND ExpectedBalance = ?",
                    {shift, QVariant::fromValue(expected)}),
              1);
    frmPOSZReport z;
    ASSERT_TRUE(z.LoadReport(Count("SELECT MAX(ReportID) FROM tbl_POSTerminalReport WHERE ShiftID = ? AND ReportType = 'Z'",
                                   {shift})));
    EXPECT_EQ(figure(z, "lblCashOutValue"), M("42.50").Format());
    EXPECT_EQ(figure(z, "lblPayInValue"), M("5").Format());
    EXPECT_EQ(figure(z, "lblExpectedValue"), expected.Format());
}

TEST_F(DrawerBooksTest, MoneyOutIsLimitedByTheDrawerAndALargeExpenseByAManager)
{
    const int boss = Manager(QStringLiteral("MGR"), {QStringLiteral("POSTERMINAL_MANAGE")});
    const int clerk = Manager(QStringLiteral("CLERK"), {QStringLiteral("POSSALE_ADD")});
    Grant({QStringLiteral("POSTERMINAL_MANAGE")});
    // The cashier holds the manager's key and knows her password, so her refusal as approver below
    // is due to her being the signed-in user.
    Exec("UPDATE tbl_User SET Password = ? WHERE UserID = ?", {HashPassword(QStringLiteral("secret")), user});
    const int shift = OpenWith("58.90");
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CASH", "50")}), 0); // the drawer: 108.90
    // `needed` is what RecordCashFlow must report back: true where an approval is still to be
    // asked for, false where the movement is impossible or the approval handed over was refused.
    struct Case {
        const char* what;
        QString type;
        const char* amount;
        mdlPOSApproval::Approval approval;
        QString error; // empty: recorded
        bool needed;
    };
    // The first case carries a valid manager's approval and is still refused: no approval lets out
    // more than the drawer holds. 108.91 is one cent above the drawer's 108.90, and 100.01 is one
    // cent above the default approval limit of 100.
    const Case cases[] = {
        {"an expense beyond the drawer", mdlDrawerCashFlow::kExpense, "500", {boss, "secret"},
         "The drawer should hold only 108.90: 500.00 cannot be taken out of it.", false},
        {"a drop beyond the drawer", mdlDrawerCashFlow::kCashDrop, "108.91", {},
         "The drawer should hold only 108.90: 108.91 cannot be taken out of it.", false},
        {"a large expense unapproved", mdlDrawerCashFlow::kExpense, "100.01", {},
         "An expense above 100.00 needs a manager's approval.", true},
        {"approved by the cashier herself", mdlDrawerCashFlow::kExpense, "100.01", {user, "secret"},
         mdlPOSApproval::kRefused, false},
        {"approved by a clerk", mdlDrawerCashFlow::kExpense, "100.01", {clerk, "secret"}, mdlPOSApproval::kRefused, false},
        {"a wrong password", mdlDrawerCashFlow::kExpense, "100.01", {boss, "guess"}, mdlPOSApproval::kRefused, false},
        {"a pay-in unapproved", mdlDrawerCashFlow::kPayIn, "5", {}, "A pay-in needs a manager's approval.", true},
    };
    const QString before = Snapshot();
    // Each case is copied and not taken by reference, because RecordCashFlow writes to the
    // approval it gets and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_EQ(mdlDrawerCashFlow::RecordCashFlow(shift, terminal, c.type, M(c.amount), QStringLiteral("X"), &error,
                                                    &c.approval),
                  0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(c.approval.needed, c.needed);
    }
    EXPECT_EQ(Snapshot(), before);
    // Up to the limit the cashier pays alone; above it the manager approves; the whole drawer may go.
    QString error;
    // Exactly 100 is still within the limit, so no approval is passed. The drawer goes from 108.90
    // to 8.90.
    EXPECT_GT(mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kExpense, M("100"), QStringLiteral("X"),
                                                &error),
              0)
        << error.toStdString();
    Set(mdlDrawerCashFlow::kExpenseLimitKey, QStringLiteral("5"));
    mdlPOSApproval::Approval approval{boss, QStringLiteral("secret")};
    // With the limit lowered to 5, an expense of 6 needs the manager. It leaves 2.90, which the
    // drop below takes out to the last cent, so that even 0.01 is then refused.
    EXPECT_GT(mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kExpense, M("6"), QStringLiteral("X"),
                                                &error, &approval),
              0)
        << error.toStdString();
    EXPECT_GT(Flow(shift, mdlDrawerCashFlow::kCashDrop, "2.90"), 0);
    // No reason is given: the refusal is about the empty drawer, as a drop needs no reason while
    // an expense does.
    EXPECT_EQ(mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kCashDrop, M("0.01"), {}, &error), 0);
    EXPECT_EQ(error, QStringLiteral("The drawer should hold only 0.00: 0.01 cannot be taken out of it."));
}

} // namespace

namespace {

TEST_F(POSShiftTest, ACashierClosesHerShiftAndTheDayWithItsZIsTheZKeys)
{
    const int boss = Manager(QStringLiteral("MGR"), {QStringLiteral("POSTERMINAL_MANAGE")});
    // Takes the key from every role that holds it before granting it again, then clears the loaded
    // permissions. Without the clearing, the next check could still answer from what was loaded
    // earlier.
    const auto zKey = [&](bool held) {
        Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'POSREPORT_ZREPORT'");
        if (held)
            Grant({QStringLiteral("POSREPORT_ZREPORT")});
        mdlPermission::ClearActionPermissions();
    };
    // Gives the status and the day's float in one text, such as "OPEN 100.00", so one comparison
    // covers both.
    const auto terminalStatus = [&] {
        auto rs = OpenRS("SELECT Status, OpeningBalance FROM tbl_POSTerminal WHERE TerminalID = ?", {terminal});
        return rs->Text(QStringLiteral("Status")) + QLatin1Char(' ') + rs->Money(QStringLiteral("OpeningBalance")).Format();
    };
    zKey(false);
    const int first = OpenWith("100");
    QString summary, error;
    // Her own count, over by 499.50: within the threshold, approved by nobody.
    ASSERT_TRUE(CloseShift(first, M("599.50"), QStringLiteral("OVER"), user, {}, &summary, &error)) << error.toStdString();
    // The cashier was handed over as approver of her own close, yet none is stored: 499.50 over is
    // within the threshold, so nobody approved anything.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND Status = 'CLOSED' AND Variance = 499.5 "
                    "AND ApprovedByUserID IS NULL",
                    {first}),
              1);
    // Without the Z key the shift closes but no report is written and the terminal stays open, so
    // the day can go on with another shift.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE TerminalID = ?", {terminal}), 0);
    EXPECT_EQ(terminalStatus(), QStringLiteral("OPEN 100.00"));
    // The day's close is refused her; the next shift goes on with the day.
    EXPECT_EQ(mdlPOSTerminal::CloseTerminal(terminal, M("599.50")), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("No permission")));
    // The next shift starts with the 599.50 counted, while the terminal keeps the 100 it opened
    // the day with. The day's Z is reckoned from that first float.
    const int second = OpenWith("599.50");
    EXPECT_EQ(terminalStatus(), QStringLiteral("OPEN 100.00"));

    // The holder of the Z key closes the day with the shift; the Z names an approver only when one approved.
    zKey(true);
    ASSERT_TRUE(CloseShift(second, M("600"), QStringLiteral("OVER"), user, {}, &summary, &error)) << error.toStdString();
    // 600 against 599.50 is 0.50 over, within the threshold, so the approver stays empty on the Z
    // as well as on the shift.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ShiftID = ? AND ReportType = 'Z' "
                    "AND VarianceApprovedBy IS NULL",
                    {second}),
              1);
    EXPECT_TRUE(terminalStatus().startsWith(QStringLiteral("CLOSED")));
    const int third = OpenWith("0");
    // 600 counted on a float of 0 is beyond the 500 allowed, so this close needs the manager's
    // password, and both the shift and the Z must then name her.
    ASSERT_TRUE(CloseShift(third, M("600"), QStringLiteral("FOUND"), boss, QStringLiteral("secret"), &summary, &error))
        << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport r JOIN tbl_POSShift s ON s.ShiftID = r.ShiftID "
                    "WHERE r.ShiftID = ? AND r.VarianceApprovedBy = ? AND s.ApprovedByUserID = ?",
                    {third, boss, boss}),
              1);
}

} // namespace

namespace {

// The till's whole day: two shifts on one Z, the count in the books, one figure for the drawer,
// the drawer's settings and who let money out.
class TillDayTest : public DrawerBooksTest {
protected:
    // Gives the full name, or the user name where the full name is empty or null. The Z is
    // expected to name its cashiers by the same rule, so the comparisons hold for either kind of
    // user.
    QString NameOf(int userID)
    {
        auto rs = OpenRS("SELECT COALESCE(NULLIF(FullName, ''), Username) AS N FROM tbl_User WHERE UserID = ?", {userID});
        return rs && !rs->Eof() ? rs->Text("N") : QString();
    }
    // The balance of the account over the tenant's whole ledger, debit less credit. Earlier
    // postings are part of it, so the tests compare it before and after and do not expect a fixed
    // sum.
    Currency CashInHand()
    {
        auto rs = OpenRS("SELECT SUM(Debit - Credit) AS B FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ?",
                         {tenant, HeadId(QStringLiteral("Cash in Hand"))});
        return rs && !rs->Eof() ? rs->Money("B") : Currency();
    }
    // The loaded permissions are cleared after the change in the table, so the next close is
    // judged by the key as it is now held or not held.
    void HoldZKey(bool held)
    {
        Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'POSREPORT_ZREPORT'");
        if (held)
            Grant({QStringLiteral("POSREPORT_ZREPORT")});
        mdlPermission::ClearActionPermissions();
    }
};

TEST_F(TillDayTest, EveryShiftOfTheDayIsOnItsZWithItsOwnCountAndVariance)
{
    // The signed-in user closes Anna's shift below. A plain cashier is refused the shift of a
    // colleague, so the user is given the manager's key here.
    Grant({QStringLiteral("POSTERMINAL_MANAGE")});
    const int anna = Manager(QStringLiteral("ANNA"), {QStringLiteral("POSSALE_ADD")});
    HoldZKey(false);
    // The morning is Anna's: 100 + 50 in cash, counted 10 short; she closes it without the Z.
    QString error, summary;
    const int morning = OpenShift(terminal, anna, M("100"), &error);
    ASSERT_GT(morning, 0) << error.toStdString();
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CASH", "50")}), 0);
    // 140 against 150 is 10 short, which needs no approval. With the Z key taken away, the close
    // leaves the terminal open for the afternoon.
    ASSERT_TRUE(CloseShift(morning, M("140"), QStringLiteral("SHORT"), user, {}, &summary, &error)) << error.toStdString();
    // The afternoon opens on Anna's count: 140 + 100 in cash and 50 by card, an expense of 20, counted 5 over;
    // the manager closes the day.
    const int afternoon = OpenWith("140");
    ASSERT_GT(Sell(terminal, {{item, 2}}, {Pay("CASH", "100")}), 0);
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CARD", "50")}), 0);
    ASSERT_GT(Flow(afternoon, mdlDrawerCashFlow::kExpense, "20", QStringLiteral("MILK")), 0);
    HoldZKey(true);
    // The afternoon expects 140 + 100 - 20 = 220 and counts 225. The card sale of 50 is no part of
    // the drawer.
    ASSERT_TRUE(CloseShift(afternoon, M("225"), QStringLiteral("OVER"), user, {}, &summary, &error)) << error.toStdString();

    const int z = Count("SELECT ReportID FROM tbl_POSTerminalReport WHERE TerminalID = ? AND ReportType = 'Z'", {terminal});
    ASSERT_GT(z, 0);
    // The morning wrote no report of its own, so the Z found above is the only one and has to
    // account for both shifts.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE TerminalID = ?", {terminal}), 1);
    // The day is the one drawer's, counted once: opened with 100, 150 in and 20 out, 225 counted at the end,
    // the two shifts' variances (-10 and +5) summed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportID = ? AND OpeningBalance = 100 "
                    "AND CashSales = 150 AND CardSales = 50 AND TotalSales = 200 AND CashDrawn = 20 "
                    "AND ExpectedBalance = 230 AND ActualBalance = 225 AND Variance = -5",
                    {z}),
              1);
    QString readError;
    // An empty optional means that the shifts could not be read, with the reason in readError.
    // That is kept apart from a report that has no shifts.
    const std::optional<QList<mdlPOSDayShifts::DayShift>> shifts = mdlPOSDayShifts::ShiftsOfReport(z, &readError);
    ASSERT_TRUE(shifts) << readError.toStdString();
    ASSERT_EQ(shifts->size(), 2);
    EXPECT_EQ(((*shifts)[0].cashier), NameOf(anna));
    EXPECT_EQ(((*shifts)[0].variance), M("-10"));
    EXPECT_EQ(((*shifts)[1].cashier), NameOf(user));
    EXPECT_EQ(((*shifts)[1].variance), M("5"));
    EXPECT_EQ(((*shifts)[1].figures.Expected()), M("220"));

    // Printed and shown, the Z names each shift's cashier with her own count.
    const mdlPrintEngine::PrintData data = mdlPOSReportPrint::BuildShiftReportPrintData(z);
    EXPECT_EQ(data.Value("CASHIER"), NameOf(anna) + QStringLiteral(", ") + NameOf(user));
    // Three sales were made over the day, one in the morning and two in the afternoon, so the
    // receipts are counted over both shifts.
    EXPECT_EQ(data.Value("RECEIPT_COUNT"), QStringLiteral("3"));
    EXPECT_EQ(data.Value("VARIANCE"), QStringLiteral("-5.00"));
    EXPECT_EQ(data.Value("OPENING_BALANCE"), QStringLiteral("100.00"));
    EXPECT_EQ(data.Value("EXPECTED_BALANCE"), QStringLiteral("230.00"));
    EXPECT_EQ(data.Value("ACTUAL_BALANCE"), QStringLiteral("225.00"));
    const QString rows = data.Value("SHIFT_ROWS");
    // The printed page is HTML, so each line is escaped before it is looked for. A name with an
    // ampersand would not be found otherwise.
    for (const QString& line : mdlPOSDayShifts::Lines((*shifts)[0]) + mdlPOSDayShifts::Lines((*shifts)[1]))
        EXPECT_TRUE(rows.contains(line.toHtmlEscaped())) << line.toStdString();
    frmPOSZReport view;
    ASSERT_TRUE(view.LoadReport(z));
    const QString shown = view.findChild<QLabel*>(QStringLiteral("lblShifts"))->text();
    EXPECT_TRUE(shown.contains(NameOf(anna)) && shown.contains(NameOf(user))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("-10.00")) && shown.contains(QStringLiteral("5.00"))) << shown.toStdString();
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblVarianceValue"))->text(), QStringLiteral("-5.00"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblOpeningValue"))->text(), QStringLiteral("100.00"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblExpectedValue"))->text(), QStringLiteral("230.00"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblActualValue"))->text(), QStringLiteral("225.00"));
}

TEST_F(TillDayTest, TheOnAccountTakingsStandApartOnTheZ)
{
    // The sale on account is posted to Accounts Receivable, so it brings no cash, and the close
    // below declares 0.
    AddMethod(QStringLiteral("On Account"), QStringLiteral("CREDIT"), HeadId(QStringLiteral("Accounts Receivable")));
    const int customer = AddParty(QStringLiteral("GUEST HOUSE"), 0);
    const int shift = OpenWith("0");
    // The sale goes through the cart and CompleteTransaction because it needs a customer, which
    // the Sell calls here do not take. The cart is shared state, so it is emptied first.
    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(item, 1));
    ASSERT_GT(mdlPOSSale::CompleteTransaction(terminal, customer, {Pay("CREDIT", "50")}), 0);
    QString summary, error;
    ASSERT_TRUE(CloseShift(shift, M("0"), {}, user, {}, &summary, &error)) << error.toStdString();
    const int z = Count("SELECT ReportID FROM tbl_POSTerminalReport WHERE ShiftID = ?", {shift});
    // The 50 counts in the day's total but has a column of its own. Had it landed in OtherSales,
    // the total would still be right and the mistake would show only here.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportID = ? AND OnAccountSales = 50 "
                    "AND OtherSales = 0 AND TotalSales = 50",
                    {z}),
              1);
    frmPOSZReport view;
    ASSERT_TRUE(view.LoadReport(z));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblOnAccountValue"))->text(), QStringLiteral("50.00"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblOtherSalesValue"))->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(mdlPOSReportPrint::BuildShiftReportPrintData(z).Value("PAYMENT_METHOD_ROWS").contains(
        QStringLiteral("On account: 50.00")));
}

TEST_F(TillDayTest, TheVarianceIsBookedSoCashInHandIsWhatWasCounted)
{
    // The account must exist before the third case names it in the setting, because the setting is
    // checked against the chart.
    AddHead(QStringLiteral("Till Differences"), GroupId(QStringLiteral("Operating Expenses")));
    struct Case {
        const char* what;
        const char* head; // the tenant's setting; empty: the seeded head
        const char* counted; // against 100 + 50 expected
        QStringList rows;
    };
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    // Short by 10, the over/short head is debited and the cash credited; over by 2.25, the pair is
    // turned round. An exact count books nothing, not even rows of zero.
    const Case cases[] = {
        {"short", "", "140", {"Cash Over/Short 10.00 " + yesterday, "Cash in Hand -10.00 " + yesterday}},
        {"over", "", "152.25", {"Cash in Hand 2.25 " + yesterday, "Cash Over/Short -2.25 " + yesterday}},
        {"short on the head the tenant names", "Till Differences", "149",
         {"Till Differences 1.00 " + yesterday, "Cash in Hand -1.00 " + yesterday}},
        {"exact", "", "150", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(mdlDrawerCashFlow::kOverShortHeadKey, QString::fromLatin1(c.head));
        // Read anew for each case, since the sales and variances of the cases before are already
        // in the ledger.
        const Currency before = CashInHand();
        const int shift = OpenWith("100");
        // Opened yesterday, late: its shortage is that day's.
        Exec("UPDATE tbl_POSShift SET OpenedDate = ? WHERE ShiftID = ?",
             {db::DateTimeText(QDateTime(QDate::currentDate().addDays(-1), QTime(23, 0))), shift});
        ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CASH", "50")}), 0);
        QString summary, error;
        ASSERT_TRUE(CloseShift(shift, M(c.counted), QStringLiteral("COUNTED"), user, {}, &summary, &error))
            << error.toStdString();
        EXPECT_EQ(Rows(shift, mdlDrawerCashFlow::kVarianceRef), c.rows);
        // The float was in the drawer before; what the shift added to the books is what was counted beyond it.
        EXPECT_EQ(CashInHand() - before, M(c.counted) - M("100"));
    }
    // A head named, then gone from the chart, refuses the close with its name and leaves the shift open.
    Set(mdlDrawerCashFlow::kOverShortHeadKey, QStringLiteral("Till Differences"));
    // Renamed only after the setting was saved, which would otherwise be refused. The close has no
    // account to post to and must fail as a whole.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Gone' WHERE AccountName = 'Till Differences' AND TenantID = ?",
         {tenant});
    const int shift = OpenWith("100");
    QString summary, error;
    EXPECT_FALSE(CloseShift(shift, M("99"), QStringLiteral("SHORT"), user, {}, &summary, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("The account \"Till Differences\" is missing"))) << error.toStdString();
    EXPECT_TRUE(HasOpenShift(terminal));
}

// CloseRows of 5.25.4: the shift, the terminal and its Z carry the variance; nothing is posted.
void CloseAsOf5_25_4(int shift, int terminal, const Currency& opening, const Currency& cashSales, const Currency& declared)
{
    // Writes the close straight into the three tables and leaves the ledger alone, so variance
    // rows found afterwards come from the database and not from CloseShift.
    const QString now = db::NowText();
    // For the shift below: 149.60 declared less 100 of float and 50 of cash sales is -0.40. The
    // same value goes to the shift and to the Z, so the two cannot differ.
    const Currency variance = declared - (opening + cashSales);
    const auto money = [](const Currency& amount) { return QVariant::fromValue(amount); };
    const auto exec = [](const char* sql, const QVariantList& params) {
        EXPECT_TRUE(gConn.Execute(QString::fromLatin1(sql), params)) << gConn.LastError().toStdString();
    };
    exec("UPDATE tbl_POSShift SET ClosedDate = ?, DeclaredClosingCash = ?, ExpectedClosingCash = ?, Variance = ?, "
         "VarianceReason = ?, ApprovedByUserID = ?, TotalCashSales = ?, TotalCardSales = ?, TotalOtherSales = ?, "
         "TotalRefunds = ?, TransactionCount = ?, Status = 'CLOSED' WHERE ShiftID = ? AND TenantID = ? AND Status = 'OPEN'",
         {now, money(declared), money(opening + cashSales), money(variance), QStringLiteral("SHORT"), QVariant(),
          money(cashSales), money(Currency()), money(Currency()), money(Currency()), 1, shift, gTenantID});
    exec("UPDATE tbl_POSTerminal SET Status = 'CLOSED', ClosingBalance = ?, ClosedBy = ?, ClosedDate = ?, "
         "LastClosedDate = ? WHERE TerminalID = ? AND TenantID = ?",
         {money(declared), gUserID, now, now, terminal, gTenantID});
    // The tenant, branch, terminal and start time are copied from the shift's row by the SELECT,
    // and the remaining values follow the order of the column list. Keep the two in step when
    // changing either.
    exec("INSERT INTO tbl_POSTerminalReport (TenantID, BranchID, TerminalID, ReportType, ReportDate, StartTime, EndTime, "
         "OpeningBalance, CashSales, CardSales, OtherSales, TotalSales, TaxCollected, Discounts, CashDrawn, "
         "ExpectedBalance, ActualBalance, Variance, VarianceReason, VarianceApprovedBy, ShiftID, GeneratedBy, GeneratedDate) "
         "SELECT TenantID, BranchID, TerminalID, 'Z', ?, OpenedDate, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ShiftID, ?, ? "
         "FROM tbl_POSShift WHERE ShiftID = ? AND TenantID = ?",
         {now, now, money(opening), money(cashSales), money(Currency()), money(Currency()), money(cashSales),
          money(Currency()), money(Currency()), money(Currency()), money(opening + cashSales), money(declared),
          money(variance), QStringLiteral("SHORT"), QVariant(), gUserID, now, shift, gTenantID});
}

TEST_F(TillDayTest, AShiftThePreviousReleaseClosesShortIsOnTheOverShortHeadAsClosedAndOnceAfterAStart)
{
    const QDate opened = QDate::currentDate().addDays(-1);
    const QString day = opened.toString(Qt::ISODate);
    const QStringList shortRows{"Cash Over/Short 0.40 " + day, "Cash in Hand -0.40 " + day};
    // Sums the closing balance of the over/short head in the trial balance. It checks on each call
    // that the trial balance balances, so a variance row without its counterpart is caught as
    // well.
    const auto overShort = [&] {
        mdlTrialBalance::TrialBalance tb;
        QString error;
        EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(opened, QDate::currentDate(), false, &tb, &error))
            << error.toStdString();
        EXPECT_TRUE(mdlTrialBalance::IsBalanced(tb));
        Currency closing;
        for (const mdlTrialBalance::Line& line : tb.lines)
            if (line.accountName == QStringLiteral("Cash Over/Short"))
                closing += line.Closing();
        return closing;
    };
    // Opens a shift and moves it to yesterday at 23:00, so its variance belongs to yesterday
    // although the close is made today.
    const auto openedYesterday = [&] {
        const int shift = OpenWith("100");
        Exec("UPDATE tbl_POSShift SET OpenedDate = ? WHERE ShiftID = ?", {db::DateTimeText(QDateTime(opened, QTime(23, 0))), shift});
        return shift;
    };
    const Currency cashBefore = CashInHand();
    const int shift = openedYesterday();
    ASSERT_GT(Sell(terminal, {{item, 1}}, {Pay("CASH", "50")}), 0);
    CloseAsOf5_25_4(shift, terminal, M("100"), M("50"), M("149.60"));
    // Checked before the restart as well as after it: the rows must be there as soon as the shift
    // is closed, and the start must not add a second pair.
    EXPECT_EQ(Rows(shift, mdlDrawerCashFlow::kVarianceRef), shortRows);
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    EXPECT_EQ(Rows(shift, mdlDrawerCashFlow::kVarianceRef), shortRows) << "once";
    // The Z's variance is the books': the over/short head holds it, and the drawer's head what was counted.
    const int z = Count("SELECT ReportID FROM tbl_POSTerminalReport WHERE ShiftID = ? AND ReportType = 'Z'", {shift});
    frmPOSZReport view;
    ASSERT_TRUE(view.LoadReport(z));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblVarianceValue"))->text(), QStringLiteral("-0.40"));
    EXPECT_EQ(overShort(), M("0.40"));
    // The sale brought 50 and the shortage took 0.40 off, so the account grew by 49.60, the 149.60
    // counted less the float.
    EXPECT_EQ(CashInHand() - cashBefore, M("49.60"));

    // Today's close posts its own pair: the database's give way to it.
    const int today = openedYesterday();
    QString summary, error;
    // This shift has no sales: 99.60 against the float of 100 is again 0.40 short, so the same two
    // rows are expected, posted by CloseShift this time.
    ASSERT_TRUE(CloseShift(today, M("99.60"), QStringLiteral("SHORT"), user, {}, &summary, &error)) << error.toStdString();
    EXPECT_EQ(Rows(today, mdlDrawerCashFlow::kVarianceRef), shortRows);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = ? AND RefID = ? AND Description = ?",
                    {mdlDrawerCashFlow::kVarianceRef, today, mdlShiftVarianceRows::kDatabaseRows}),
              0);
    // Two shifts, each 0.40 short. A pair left behind by the database for the second close would
    // make it 1.20.
    EXPECT_EQ(overShort(), M("0.80"));
}

TEST_F(TillDayTest, TheDrawersSettingsAreListedWithTheirDefaultsAndNameOnlyHeadsThatExist)
{
    QList<mdlSettings::SettingRow> rows;
    QString error;
    ASSERT_TRUE(mdlSettings::LoadSettingRows(false, QStringLiteral("POS_"), &rows, &error)) << error.toStdString();
    QStringList drawer;
    for (const mdlSettings::SettingRow& r : rows)
        if (r.key == mdlDrawerCashFlow::kExpenseHeadKey || r.key == mdlDrawerCashFlow::kSafeHeadKey
            || r.key == mdlDrawerCashFlow::kExpenseLimitKey || r.key == mdlDrawerCashFlow::kOverShortHeadKey)
            drawer << r.key + QLatin1Char('=') + r.value + QLatin1Char(' ') + r.category + QLatin1Char(' ')
                    + (r.label.isEmpty() ? QStringLiteral("unnamed") : QStringLiteral("named"));
    // Each entry is the key, the value in force, the category and whether the row has a label. The
    // safe has no default, so its value is empty and drops and pay-ins stay off the books until
    // one is named. The list also fixes the order of the rows.
    EXPECT_EQ(drawer, (QStringList{"POS_EXPENSE_ACCOUNT=Petty Cash Expenses POS named", "POS_SAFE_ACCOUNT= POS named",
                                   "POS_EXPENSE_APPROVAL_LIMIT=100 POS named",
                                   "POS_OVER_SHORT_ACCOUNT=Cash Over/Short POS named"}));

    // A head that is not in the chart is refused by name; one that is is taken, and used.
    for (const QString& key : {mdlDrawerCashFlow::kExpenseHeadKey, mdlDrawerCashFlow::kSafeHeadKey,
                               mdlDrawerCashFlow::kOverShortHeadKey}) {
        EXPECT_FALSE(mdlSettings::SaveSettingValue(key, QStringLiteral("Vault"), 0, &error)) << key.toStdString();
        EXPECT_EQ(error, QStringLiteral("The account \"Vault\" does not exist: add it under Accounts > Account Heads, "
                                        "or name another."));
    }
    // The refused save must not have stored the name, so the setting still reads as empty.
    EXPECT_EQ(mdlSettings::GetSetting(mdlDrawerCashFlow::kSafeHeadKey, 0), QString());
    AddHead(QStringLiteral("Vault"), GroupId(QStringLiteral("Cash & Bank")));
    Set(mdlDrawerCashFlow::kSafeHeadKey, QStringLiteral("Vault"));
    Set(mdlDrawerCashFlow::kExpenseLimitKey, QStringLiteral("30"));
    const int shift = OpenWith("100");
    const int drop = Flow(shift, mdlDrawerCashFlow::kCashDrop, "40");
    // The first row of a drop is the debit of the receiving account, so it shows that the newly
    // named head is used at once.
    EXPECT_EQ(Rows(drop).first(), QStringLiteral("Vault 40.00 ") + QDate::currentDate().toString(Qt::ISODate));
    // One cent above the limit just saved. The drawer still holds 60 after the drop of 40, so the
    // refusal comes from the limit and not from the drawer.
    EXPECT_EQ(mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kExpense, M("30.01"),
                                                QStringLiteral("X"), &error),
              0);
    EXPECT_EQ(error, QStringLiteral("An expense above 30.00 needs a manager's approval."));
    // Text that is no head's stays free for the other settings.
    EXPECT_TRUE(mdlSettings::SaveSettingValue(QStringLiteral("RECEIPT_FOOTER_TEXT"), QStringLiteral("Vault2"), 0, &error))
        << error.toStdString();
}

TEST_F(TillDayTest, TerminalManagementShowsTheDrawersExpectedCash)
{
    // Looks up what the terminal list shows for this till. It returns -1 when the terminal is not
    // listed, so that case cannot pass for the zero expected once the day is closed.
    const auto current = [&] {
        QList<mdlPOSTerminalRegister::TerminalRow> rows;
        QString error;
        EXPECT_TRUE(mdlPOSTerminalRegister::ListTerminals(&rows, &error)) << error.toStdString();
        for (const auto& r : rows)
            if (r.id == terminal)
                return r.current;
        return M("-1");
    };
    const int shift = OpenWith("100");
    ASSERT_GT(Sell(terminal, {{item, 2}}, {Pay("CASH", "100")}), 0);
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kExpense, "12.50", QStringLiteral("MILK")), 0);
    ASSERT_GT(Flow(shift, mdlDrawerCashFlow::kPayIn, "5"), 0);
    Grant({QStringLiteral("POSSALE_VOID")});
    QString error;
    mdlPOSRefund::RefundApproval none;
    // Gives back one of the two items of the sale just made, found as the tenant's latest
    // transaction, so 50 goes out in cash. The approval names nobody: the user was granted
    // POSSALE_VOID just before.
    const int refund = mdlPOSRefund::CreateRefundTransaction(
        terminal, Count("SELECT MAX(TransactionID) FROM tbl_POSTransaction WHERE TenantID = ?", {tenant}),
        {{Count("SELECT MIN(TransactionLineID) FROM tbl_POSTransactionLine"), 0, M("1"), {}}}, QStringLiteral("BROKEN"),
        &error, &none);
    ASSERT_GT(refund, 0) << error.toStdString();
    const std::optional<mdlPOSDrawer::DrawerFigures> f = mdlPOSDrawer::ShiftFigures(shift, M("100"), &error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Expected(), M("142.50")); // 100 + 100 - 12.50 + 5 - 50
    // The list must show the figure the close will expect, worked out from the same movements.
    // With the refund of 50 left out it would read 192.50.
    EXPECT_EQ(current(), f->Expected());
    QString summary;
    ASSERT_TRUE(CloseShift(shift, M("142.50"), {}, user, {}, &summary, &error)) << error.toStdString();
    EXPECT_EQ(current(), Currency()); // the day is closed: nothing is in its drawer
}

TEST_F(TillDayTest, WhoLetMoneyOutOrInIsKeptListedAuditedAndOnTheZ)
{
    const int boss = Manager(QStringLiteral("BOSS"), {QStringLiteral("POSTERMINAL_MANAGE")});
    const int shift = OpenWith("200");
    mdlPOSApproval::Approval approval{boss, QStringLiteral("secret")};
    QString error;
    // 150 is above the default limit of 100 and within the 200 in the drawer, so the manager's
    // approval is both needed and enough.
    const int large = mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kExpense, M("150"),
                                                        QStringLiteral("PLUMBER"), &error, &approval);
    ASSERT_GT(large, 0) << error.toStdString();
    // An approval handed where none was needed names nobody.
    const int small = mdlDrawerCashFlow::RecordCashFlow(shift, terminal, mdlDrawerCashFlow::kExpense, M("5"),
                                                        QStringLiteral("MILK"), &error, &approval);
    ASSERT_GT(small, 0) << error.toStdString();
    const int payIn = Flow(shift, mdlDrawerCashFlow::kPayIn, "20");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSCashFlow WHERE CashFlowID = ? AND ApprovedBy = ?", {large, boss}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSCashFlow WHERE CashFlowID = ? AND ApprovedBy IS NULL", {small}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSCashFlow WHERE CashFlowID = ? AND ApprovedBy = ?", {payIn, payInManager}),
              1);
    // The audit entry belongs to the signed-in user, who recorded the expense, and names the
    // manager in its text. The approver does not take the cashier's place there.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_POSCashFlow' AND Action = 'APPROVE' "
                    "AND NewRefID = ? AND UserID = ? AND Description = 'Expense 150.00 approved by BOSS'",
                    {large, user}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_POSCashFlow' AND NewRefID = ?", {small}), 0);

    QList<mdlDrawerCashFlow::CashFlowRow> rows;
    ASSERT_TRUE(mdlDrawerCashFlow::GetShiftCashFlows(shift, &rows, &error)) << error.toStdString();
    QStringList approvers;
    for (const auto& r : rows)
        approvers << r.flowType + QLatin1Char(':') + r.approverName;
    // The movements are listed newest first, so the pay-in leads. The small expense has an empty
    // name after its colon, although an approval was handed over with it.
    EXPECT_EQ(approvers, (QStringList{"PAY_IN:PAYIN_MGR", "EXPENSE:", "EXPENSE:BOSS"}));

    QString summary;
    // 200 - 150 - 5 + 20 leaves 65, so the shift closes without a variance and the Z's approvals
    // come from the movements alone.
    ASSERT_TRUE(CloseShift(shift, M("65"), {}, user, {}, &summary, &error)) << error.toStdString();
    const int z = Count("SELECT ReportID FROM tbl_POSTerminalReport WHERE ShiftID = ?", {shift});
    const QString printed = mdlPOSReportPrint::BuildShiftReportPrintData(z).Value("SHIFT_ROWS");
    EXPECT_TRUE(printed.contains(QStringLiteral("Expense 150.00 approved by BOSS"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Pay-in 20.00 approved by PAYIN_MGR"))) << printed.toStdString();
    // Only approved movements are written out by name on the Z. The expense of 5.00 was approved
    // by nobody, so it is counted in the figures but not listed.
    EXPECT_FALSE(printed.contains(QStringLiteral("Expense 5.00"))) << printed.toStdString();
}

} // namespace
