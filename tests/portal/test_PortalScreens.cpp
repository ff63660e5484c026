/*
 * Opens the party portal's screens from their menu rows and checks what they show against rows
 * written straight into the tables. One table of screens feeds the tests for opening and for
 * refusal; the later tests seed ledger, receipt, commission and request rows, then open a screen
 * and read its labels and lists. The fixture's state runs through it: OpenMenuRow leaves the
 * opened screen in form, msgs gathers messages until cleared, and listName must name a list before
 * List or ColumnTexts reads it.
 */
#include "PartySessionFixture.h"
#include "ScreenChecks.h"
#include "widgets/Workspace.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

struct PortalScreen {
    const char* menuKey;
    const char* formName;
    const char* scopeRefusal;
};

// Refusal texts are compared word for word and differ between screens, even in the closing full
// stop, so changing a screen's message means changing its row here.
const PortalScreen kScreens[] = {
    {"PARTY_DASHBOARD", "frmPartyDashboard", "This dashboard is for Party Portal users only."},
    {"PARTY_STATEMENT", "frmPartyStatement", "For Party Portal users only"},
    {"PARTY_TRANSACTIONS", "frmPartyTransactions", "This form is for Party Portal users only."},
    {"PARTY_PAYMENT", "frmPartyPayment", "For Party Portal users only"},
    {"PARTY_REQUEST_NEW", "frmPartyRequest", "For Party Portal users only"},
    {"PARTY_REQUEST_LIST", "frmPartyRequestList", "This form is for Party Portal users only."},
    {"PARTY_PROFILE", "frmPartyProfile", "For Party Portal users only"},
    {"PARTY_TICKETS", "frmPartyTickets", "This form is only accessible by party (customer) users."},
};

using PortalScreensTest = PartySessionTest;

} // namespace

TEST_F(PortalScreensTest, EveryScreenOpensFromItsMenuRowForTheParty)
{
    for (const PortalScreen& s : kScreens) {
        SCOPED_TRACE(s.menuKey);
        msgs.Clear();
        ASSERT_TRUE(OpenMenuRow(s.menuKey));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(s.formName));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        ExpectTidyLayout(form);
    }
}

TEST_F(PortalScreensTest, StaffAndPartiesWithoutTheKeyAreRefusedBeforeAnythingIsRead)
{
    SignInTenant();
    // With the keys granted, the refusals below are about the kind of user, not a missing
    // permission.
    Grant(AllPortalKeys());
    for (const PortalScreen& s : kScreens) {
        SCOPED_TRACE(s.menuKey);
        msgs.Clear();
        // Two outcomes count as refused: the call returns false, or it returns true with no
        // visible form. The middle test keeps a null form from being dereferenced.
        EXPECT_FALSE(OpenMenuRow(s.menuKey) && form && form->isVisible());
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(s.scopeRefusal)});
    }
    SignInSuper();
    msgs.Clear();
    EXPECT_FALSE(OpenMenuRow("PARTY_PAYMENT") && form && form->isVisible());
    EXPECT_EQ(msgs.texts, QStringList{"For Party Portal users only"});

    // A party whose role lacks the screen's key.
    const int bare = AddPartyRole(QStringLiteral("BARE"), {"LOGOUT_ACTION"});
    // Bob belongs to the fixture's own party, so he passes the check on the kind of user and his
    // role alone brings the permission text.
    AddLogin(party, QStringLiteral("bob"), QStringLiteral("Secret 2"), bare);
    ASSERT_TRUE(SignInParty(QStringLiteral("bob"), QStringLiteral("Secret 2")));
    for (const PortalScreen& s : kScreens) {
        SCOPED_TRACE(s.menuKey);
        msgs.Clear();
        EXPECT_FALSE(OpenMenuRow(s.menuKey) && form && form->isVisible());
        EXPECT_EQ(msgs.texts, QStringList{"You don't have permission to access this feature."});
    }
}

TEST_F(PortalScreensTest, DashboardCardsAndNewestRows)
{
    const QDate today = QDate::currentDate();
    Exec("UPDATE tbl_Party SET IsCustomer = 1, IsAgent = 1, CreditLimit = 5000 WHERE PartyID = ?", {party});
    // These 22 debits and the credit after them share one timestamp, so time cannot order them and
    // posting order has to. The credit goes in last and must come out on top.
    for (int i = 1; i <= 22; ++i)
        AddLedger(Day(today) + " 10:00:00", {}, QString::number(i * 10), "0");
    AddLedger(Day(today) + " 10:00:00", {}, "0", "100", "RECEIPT", {}, 0);
    const auto receipt = [&](const QString& date, const QVariant& cancelled, const char* amount) {
        return Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, ReceiptDate, PartyID, TotalAmount, "
                      "IsCancelled) VALUES (?, 0, 'R', ?, ?, ?, ?)",
                      {tenant, date, party, QString::fromLatin1(amount), cancelled}, "ReceiptID");
    };
    // Of the five receipts, the 550.00 card takes in 300 and 250. Last year's, the cancelled one
    // and the one with a null flag stay out, and the null one does not become the latest receipt
    // either, despite its date.
    receipt(QStringLiteral("%1-12-31").arg(today.year() - 1), 0, "1000");
    receipt(Day(today), 1, "2000");
    receipt(Day(today), {}, "4000");
    receipt(QStringLiteral("%1-01-01").arg(today.year()), 0, "300");
    receipt(QStringLiteral("%1-01-01").arg(today.year()), 0, "250");
    // Four statuses at 75 apiece, so a total tells how many are counted: 150.00 is two of them,
    // 75.00 is one.
    for (const char* status : {"EARNED", "PAID", "PENDING", "CANCELLED"})
        Exec("INSERT INTO tbl_Commission (TenantID, PartyID, CommissionAmount, Status) VALUES (?, ?, 75, ?)",
             {tenant, party, status});
    for (const char* status : {"PENDING", "IN_PROGRESS", "APPROVED"})
        Exec("INSERT INTO tbl_PartyRequest (TenantID, PartyID, ModuleKey, RequestType, Subject, Status) "
             "VALUES (?, ?, NULL, 'GENERAL', 'Help', ?)",
             {tenant, party, status});

    ASSERT_TRUE(OpenMenuRow("PARTY_DASHBOARD"));
    const auto text = [&](const char* name) { return Control<QLabel>(name)->text(); };
    EXPECT_EQ(text("lblPartyInfo"), "Type: Customer, Agent  |  Tenant: " + ExecScalar(QStringLiteral(
        "SELECT TenantName FROM tbl_Tenant WHERE TenantID = ?"), {tenant}).toString());
    // 10 + 20 + ... + 220 = 2530, less the 100 credit.
    EXPECT_EQ(text("lblC1Value"), "2,430.00");
    EXPECT_EQ(text("lblC1Sub"), "You owe (Dr)");
    EXPECT_EQ(text("lblC2Value"), "550.00");
    EXPECT_EQ(text("lblC3Value"), "150.00");
    EXPECT_EQ(text("lblC4Value"), "2");
    EXPECT_EQ(text("lblC5Value"), "5,000.00");
    EXPECT_EQ(text("lblC6Value"), "23");
    EXPECT_EQ(text("lblC7Value"), "75.00");
    // Two receipts share 1 January; the one inserted later is taken as the latest.
    EXPECT_EQ(text("lblC8Value"), "250.00");
    EXPECT_EQ(text("lblC8Sub"), QStringLiteral("01-Jan-%1").arg(today.year()));

    listName = "lvwRecentTxn";
    // Of 23 rows posted, 20 are listed. Their balances still run from the first posting, not from
    // the oldest row listed.
    ASSERT_EQ(List()->topLevelItemCount(), 20);
    EXPECT_EQ(List()->topLevelItem(0)->text(3), "Cr 100.00");
    EXPECT_EQ(List()->topLevelItem(0)->text(4), "2,430.00");
    EXPECT_EQ(List()->topLevelItem(1)->text(4), "2,530.00");
    // The 20th newest row is the 4th posted: 10 + 20 + 30 + 40.
    EXPECT_EQ(List()->topLevelItem(19)->text(4), "100.00");
    listName = "lvwRecentReq";
    EXPECT_EQ(ColumnTexts(3), (QStringList{"APPROVED", "IN_PROGRESS", "PENDING"}));
    // A null module leaves nothing before the slash.
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "/GENERAL");

    // A credit balance, then F5 brings in what was posted meanwhile.
    AddLedger(Day(today) + " 11:00:00", {}, "0", "3000");
    Click("cmdRefresh");
    EXPECT_EQ(text("lblC1Value"), "-570.00");
    EXPECT_EQ(text("lblC1Sub"), "Credit (Cr)");
    EXPECT_EQ(text("lblC6Value"), "24");

    // A quick action replaces the dashboard in the workspace.
    Click("cmdMyProfile");
    ASSERT_TRUE(gWorkspaceForm);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmPartyProfile");
    // Points the fixture at the form now open, in place of the dashboard.
    form = gWorkspaceForm.data();
}

TEST_F(PortalScreensTest, StatementOpeningRowsAndClosing)
{
    const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, PartyID, TotalAmount) "
                               "VALUES (?, 0, 'RCT-2026-00007', ?, 40)",
                               {tenant, party}, "ReceiptID");
    AddLedger("2026-01-31 09:00:00", "2026-01-31", "500", "0", "OPENING");
    AddLedger("2026-02-01 18:30:00", {}, "200", "0", "TICKET_INV", "INV-1");
    // The second date, 1 February, decides where the row is listed and not the 10th. Having no
    // reference of its own, it shows the receipt's number.
    AddLedger("2026-02-10 08:00:00", "2026-02-01", "0", "40", "RECEIPT", {}, receipt);
    // A zero row late on the last day shows that To covers that whole day; the next row, at
    // midnight on 1 March, falls just outside.
    AddLedger("2026-02-28 23:59:00", {}, "0", "0", "JOURNAL");
    AddLedger("2026-03-01 00:00:00", {}, "999", "0");
    // Another tenant's row on the same head id never shows.
    AddLedger("2026-02-05 00:00:00", {}, "777", "0", "JOURNAL", {}, 0, head);
    Exec("UPDATE tbl_Ledger SET TenantID = ? WHERE Debit = 777", {AddTenant("OTHER")});

    ASSERT_TRUE(OpenMenuRow("PARTY_STATEMENT"));
    listName = "lvwLedger";
    Type("txtFrom", "01/02/2026");
    Type("txtTo", "28/02/2026");
    Click("cmdLoad");
    EXPECT_EQ(Control<QLabel>("lblOpening")->text(), "Opening: 500.00");
    EXPECT_EQ(ColumnTexts(0), (QStringList{"01-Feb-2026", "01-Feb-2026", "28-Feb-2026"}));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"INV-1", "RCT-2026-00007", ""}));
    EXPECT_EQ(ColumnTexts(4), (QStringList{"200.00", "", ""}));
    EXPECT_EQ(ColumnTexts(5), (QStringList{"", "40.00", ""}));
    // The opening 500 + 200 = 700, less 40 = 660, and the zero row repeats 660.
    EXPECT_EQ(ColumnTexts(6), (QStringList{"700.00", "660.00", "660.00"}));
    EXPECT_EQ(Control<QLabel>("lblClosing")->text(), "Closing: 660.00");

    // From after To: nothing listed, closing equals opening.
    Type("txtFrom", "01/04/2026");
    Click("cmdLoad");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    // To still says 28 February, yet the opening takes in what lies before 1 April: 500 + 200 - 40
    // + 999 = 1,659.
    EXPECT_EQ(Control<QLabel>("lblOpening")->text(), "Opening: 1,659.00");
    EXPECT_EQ(Control<QLabel>("lblClosing")->text(), "Closing: 1,659.00");
    // A date typed short is read whole: a two-digit year is its own century's.
    msgs.Clear();
    Type("txtFrom", "1/4/26");
    Click("cmdLoad");
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Control<QLabel>("lblOpening")->text(), "Opening: 1,659.00");

    // An unreadable date is refused, not taken as today.
    msgs.Clear();
    Type("txtFrom", "31/02/2026");
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, QStringList{"Enter a valid date (dd/mm/yyyy)"});
    EXPECT_EQ(form->focusWidget(), Control<QLineEdit>("txtFrom"));
    // A refused load leaves the previous figures on the screen.
    EXPECT_EQ(Control<QLabel>("lblOpening")->text(), "Opening: 1,659.00");
    // Not an agent: no commission tab.
    EXPECT_FALSE(Control<QPushButton>("cmdTabCommission")->isVisibleTo(form));
}

TEST_F(PortalScreensTest, TransactionsRunInPostingOrderNewestFirst)
{
    AddLedger("2026-03-01 00:00:00", {}, "100", "0");
    AddLedger("2026-03-05 00:00:00", {}, "0", "30");
    AddLedger("2026-01-01 00:00:00", "2026-01-01", "5", "0", "JOURNAL", "BACK-1"); // back-dated, posted last
    ASSERT_TRUE(OpenMenuRow("PARTY_TRANSACTIONS"));
    listName = "lvwMain";
    EXPECT_EQ(ColumnTexts(2), (QStringList{"BACK-1", "", ""}));
    // By posting, the balances run 100, 100 - 30 = 70, 70 + 5 = 75, and are listed newest first.
    // By date they would run 5, 105, 75.
    EXPECT_EQ(ColumnTexts(6), (QStringList{"75.00", "70.00", "100.00"}));

    AddLedger("2026-03-06 00:00:00", {}, "0", "200");
    Click("cmdRefresh");
    EXPECT_EQ(List()->topLevelItem(0)->text(6), "-125.00");
}
