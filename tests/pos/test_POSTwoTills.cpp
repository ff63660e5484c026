/*
 * Drives the point-of-sale screen as two cashiers in turn and checks the result in the database,
 * in the messages shown and on the printed slip. One process plays both tills: switching
 * workstation swaps the settings path and the signed-in user while the database stays, so whatever
 * differs between the tills must come from those two. Answers to dialogs are queued before the
 * action that raises them. The expected amounts rest on one SOAP costing 11.60 at the till.
 */
#include "PosScreenFixture.h"
#include "TopLevelWindows.h"
#include "core/base/InstallSettings.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "pos/mdlTillStation.h"
#include <QDialog>
#include <QFile>
#include <QRegularExpression>

namespace {

// Two workstations of one branch against one database, each with its own settings file and
// its own cashier.
class POSTwoTillsTest : public PosScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below copy its user and reuse its role;
        // the inherited terminal is T1.
        PosScreenTest::SetUp();
        second = AddTerminal(QStringLiteral("T2"));
        boss = user;
        anna = AddUser(QStringLiteral("ANNA"), role);
    }
    // Switches the whole program to another till. The old sale screen is destroyed first so that
    // no form opened under the previous user and settings carries over, and the user is set before
    // signing in. A cashier other than anna gets the name BOSS.
    void AtWorkstation(const char* file, int cashier)
    {
        delete form.data();
        CurrentInstall().path = workstations.filePath(QString::fromLatin1(file));
        user = cashier;
        SignInTenant();
        gUsername = cashier == anna ? QStringLiteral("ANNA") : QStringLiteral("BOSS");
    }
    // The sale screen opened on a closed terminal: the terminal named (when asked), its day
    // opened and the cashier's own shift opened with her float.
    QWidget* OpenTill(const char* number, const char* flt)
    {
        msgs.answers = {MsgResult::Yes};
        // Inputs are queued in the order the prompts come: the terminal's number, then the opening
        // cash of its day. That is 0 here because the float is typed into the drawer form instead.
        msgs.inputs = {QString::fromLatin1(number), QStringLiteral("0")};
        const QString cash = QString::fromLatin1(flt);
        // Registered before the menu row is opened, since the drawer form appears while that call
        // is still running.
        WhenShown(QStringLiteral("frmPOSOpenDrawer"), [cash](QWidget* d) {
            Fill(d, "txtOpeningCash", cash);
            Press(d, "cmdOpen");
        });
        return OpenMenuRow("POS_MAIN");
    }
    void PayCash(const QString& typed)
    {
        msgs.inputs = {typed};
        Click("cmdCash");
    }
    int Sales() const { return Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TenantID = ?", {tenant}); }
    // Gives the newest sale of the tenant whichever till made it, so it must be read straight
    // after a payment. Had the payment failed, it would return the earlier sale, which is why the
    // first test asserts that its two sales differ.
    int LastSale() const { return Count("SELECT MAX(TransactionID) FROM tbl_POSTransaction WHERE TenantID = ?", {tenant}); }

    int second = 0, boss = 0, anna = 0;
};

TEST_F(POSTwoTillsTest, EachCashierSellsIntoHerOwnShiftAndZ)
{
    AtWorkstation("front.ini", boss);
    ASSERT_NE(OpenTill("T1", "80"), nullptr);
    EXPECT_TRUE(msgs.prompts.contains(QStringLiteral("Which terminal is this workstation? (T1, T2)")));
    EXPECT_EQ(Text("lblTerminalInfo"), QStringLiteral("Terminal: T1"));
    const int shiftA = mdlPOSShift::GetOpenShiftID(terminal);
    Scan(QStringLiteral("SOAP"));
    PayCash(QStringLiteral("20"));
    const int saleA = LastSale();

    // The second workstation is not handed the first one's till.
    AtWorkstation("back.ini", anna);
    msgs.Clear();
    msgs.inputs = {QStringLiteral("T1")};
    // T1 is named here while the other cashier's shift is still open on it, so no screen comes
    // back. The refused choice is not kept for back.ini: the next opening can still take T2.
    EXPECT_EQ(OpenMenuRow("POS_MAIN"), nullptr);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Terminal T1 is in the open shift of BOSS.")));
    ASSERT_NE(OpenTill("T2", "60"), nullptr);
    EXPECT_EQ(Text("lblTerminalInfo"), QStringLiteral("Terminal: T2"));
    const int shiftB = mdlPOSShift::GetOpenShiftID(second);
    ASSERT_GT(shiftB, 0);
    EXPECT_NE(shiftB, shiftA);
    Scan(QStringLiteral("SOAP"));
    Scan(QStringLiteral("SOAP"));
    PayCash(QStringLiteral("30"));
    const int saleB = LastSale();
    ASSERT_NE(saleB, saleA);

    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TerminalID = ? AND ShiftID = ? "
                    "AND CreatedBy = ?",
                    {saleA, terminal, shiftA, boss}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TerminalID = ? AND ShiftID = ? "
                    "AND CreatedBy = ?",
                    {saleB, second, shiftB, anna}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND CashierUserID = ? AND OpeningCash = 60",
                    {shiftB, anna}),
              1);

    // Each workstation keeps its till: opened again, nothing is asked.
    AtWorkstation("front.ini", boss);
    msgs.Clear();
    msgs.prompts.clear();
    ASSERT_NE(OpenMenuRow("POS_MAIN"), nullptr);
    EXPECT_EQ(Text("lblTerminalInfo"), QStringLiteral("Terminal: T1"));
    EXPECT_TRUE(msgs.prompts.isEmpty());

    // Each Z holds its own cashier's sale and float.
    QString summary, error;
    // The counted cash equals float plus cash sales, so the variance must be 0: 80 + 11.60 = 91.60
    // here, and 60 + 2 × 11.60 = 83.20 for the other shift. A sale booked to the wrong shift would
    // upset both sums.
    ASSERT_TRUE(mdlPOSShift::CloseShift(shiftA, M("91.60"), {}, 0, {}, &summary, &error)) << error.toStdString();
    AtWorkstation("back.ini", anna);
    ASSERT_TRUE(mdlPOSShift::CloseShift(shiftB, M("83.20"), {}, 0, {}, &summary, &error)) << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND TotalCashSales = 11.6 AND Variance = 0 "
                    "AND TransactionCount = 1",
                    {shiftA}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSShift WHERE ShiftID = ? AND TotalCashSales = 23.2 AND Variance = 0 "
                    "AND TransactionCount = 1",
                    {shiftB}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminalReport WHERE ReportType = 'Z' AND ShiftID IN (?, ?) "
                    "AND Variance = 0",
                    {shiftA, shiftB}),
              2);
}

TEST_F(POSTwoTillsTest, OnlyAManagerChangesTheWorkstationsTerminal)
{
    QString error;
    ASSERT_TRUE(mdlTillStation::KeepTerminal(terminal, &error)) << error.toStdString();
    EXPECT_EQ(mdlTillStation::KeptTerminal(), terminal);
    // Leaves the right to sell as the one granted, so the refusal below shows that selling does
    // not include changing the terminal.
    RevokeAll();
    Grant({QStringLiteral("POSSALE_ADD")});
    EXPECT_FALSE(mdlTillStation::KeepTerminal(second, &error));
    EXPECT_EQ(error, QStringLiteral("No permission"));
    // A refused change leaves the earlier choice in force.
    EXPECT_EQ(mdlTillStation::KeptTerminal(), terminal);
    Grant({QStringLiteral("POSTERMINAL_MANAGE")});
    // With the permission now granted, an unknown terminal gets as far as its own error.
    EXPECT_FALSE(mdlTillStation::KeepTerminal(999999, &error));
    EXPECT_EQ(error, QStringLiteral("Terminal not found"));
    ASSERT_TRUE(mdlTillStation::KeepTerminal(second, &error)) << error.toStdString();
    EXPECT_EQ(mdlTillStation::KeptTerminal(), second);
}

// A screen left open while the other workstation runs the Z: its next sale is refused with
// the reason, inside the sale's own transaction, and the cart stays.
TEST_F(POSTwoTillsTest, ASaleAfterTheOtherTillsZIsRefused)
{
    AtWorkstation("front.ini", boss);
    ASSERT_NE(OpenTill("T1", "80"), nullptr);
    const int shift = mdlPOSShift::GetOpenShiftID(terminal);
    Scan(QStringLiteral("SOAP"));
    const int before = Sales();

    QString summary, error;
    // The counted cash is the bare float of 80, because the scanned SOAP is still unpaid in the
    // cart.
    ASSERT_TRUE(mdlPOSShift::CloseShift(shift, M("80"), {}, 0, {}, &summary, &error)) << error.toStdString();
    msgs.Clear();
    PayCash(QStringLiteral("20"));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("The shift of this terminal was closed after the sale screen opened, so "
                                             "the sale was not saved.")));
    EXPECT_FALSE(msgs.Contains(QStringLiteral("Sale completed!")));
    EXPECT_EQ(Sales(), before);
    EXPECT_EQ(mdlPOS::gPOSCart.size(), 1);

    // Without shifts the terminal's day stands for them: a day closed elsewhere refuses too.
    mdlPOS::ClearCart();
    // The screen is destroyed so that the next opening starts under the configuration written
    // below.
    delete form.data();
    Exec("DELETE FROM tbl_POSConfig WHERE TenantID = ?", {tenant});
    Exec("INSERT INTO tbl_POSConfig (TenantID, RequireOpeningCashCount) VALUES (?, 0)", {tenant});
    msgs.answers = {MsgResult::Yes};
    // A single input is enough: front.ini already keeps T1, so just the day's opening cash is
    // asked. The same 50 is counted when the day is closed, as nothing was sold in between.
    msgs.inputs = {QStringLiteral("50")};
    ASSERT_NE(OpenMenuRow("POS_MAIN"), nullptr);
    Scan(QStringLiteral("SOAP"));
    ASSERT_GT(mdlPOSTerminal::CloseTerminal(terminal, M("50")), 0);
    msgs.Clear();
    PayCash(QStringLiteral("20"));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("This terminal was closed on another workstation after the sale screen "
                                             "opened, so the sale was not saved."))) << msgs.texts.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Sales(), before);
}

// The slip says what was handed over and given back; a tender the till cannot read is told,
// and no sale is made.
TEST_F(POSTwoTillsTest, TheSlipShowsTheCashHandedOverAndAnUnreadableTenderIsTold)
{
    QString page;
    // Takes the print job in place of a printer. The document type is still recorded for the check
    // on the receipt, and the tags are stripped so that a label and its value read as one text,
    // such as "Tendered:20.00".
    mdlPrintEngine::SetJobReceiver([&page, this](const mdlPrintEngine::PrintJob& job) {
        printed << job.docType;
        QFile file(job.filePath);
        if (file.open(QIODevice::ReadOnly))
            page = QString::fromUtf8(file.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        file.close();
        QFile::remove(job.filePath);
    });
    OpenShiftNow("80");
    QString error;
    // With the shift open and the terminal kept beforehand, the screen opens without queued
    // answers.
    ASSERT_TRUE(mdlTillStation::KeepTerminal(terminal, &error)) << error.toStdString();
    ASSERT_NE(OpenMenuRow("POS_MAIN"), nullptr);
    Scan(QStringLiteral("SOAP"));
    // One scan serves all the attempts in this test, because a refused tender leaves the cart as
    // it was.
    for (const char* unreadable : {"20,00", "abc", "-20"}) {
        msgs.Clear();
        PayCash(QString::fromLatin1(unreadable));
        EXPECT_FALSE(msgs.texts.isEmpty()) << unreadable;
        EXPECT_FALSE(msgs.Contains(QStringLiteral("Sale completed!"))) << unreadable;
        EXPECT_EQ(Sales(), 0) << unreadable;
    }
    msgs.Clear();
    PayCash(QStringLiteral("20,00"));
    // Comparing the whole list also proves that no second message follows the refusal.
    EXPECT_EQ(msgs.texts,
              QStringList{QStringLiteral("The amount \"20,00\" has a comma that does not separate thousands.")});

    msgs.Clear();
    PayCash(QStringLiteral("20"));
    ASSERT_EQ(Sales(), 1);
    // 20.00 handed over less 11.60 due gives 8.40.
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Change: 8.40")));
    ASSERT_TRUE(printed.contains(QStringLiteral("POSRECEIPT")));
    EXPECT_TRUE(page.contains(QStringLiteral("Tendered:20.00"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Change:8.40"))) << page.toStdString();
    // Only the cash kept is the drawer's.
    EXPECT_EQ(Drawer(terminal), M("91.60"));
}

} // namespace
