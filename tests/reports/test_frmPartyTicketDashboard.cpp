/*
 * Tests the ticket dashboard of the party portal: rows are written straight into the tables, a
 * party login is created and signed in, and the cards and lists on the opened form are compared
 * with figures worked out from those rows. Rows of a rival party and of another tenant are mixed
 * in, with amounts that would upset the results if they were counted. Dates are set relative to
 * today, because the form's default period is too.
 */
#include "ScreenChecks.h"
#include "TicketFiguresFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "portal/mdlPartyAuth.h"
#include <QDateEdit>
#include <QLabel>
#include <QTreeWidget>

namespace {

class PartyTicketDashboardTest : public TicketFiguresTest {
public:
    // Read once per test object, so the stamps written and the dates expected come from the same
    // day.
    const QDate today = QDate::currentDate();

    // A portal login of `party` whose role holds `keys`, signed in.
    void SignInParty(int party, const QStringList& keys)
    {
        // The role comes first because the permission rows and the login both store its id.
        const int role = Insert("INSERT INTO tbl_PartyRole (TenantID, RoleName, IsDefault, IsActive) VALUES (?, 'R', 0, 1)",
                                {tenant}, "PartyRoleID");
        for (const QString& key : keys)
            Exec("INSERT INTO tbl_PartyPermission (TenantID, PartyRoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
                 {tenant, role, key});
        Insert("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username, PasswordHash, PartyRoleID, IsActive) "
               "VALUES (?, ?, 'alice', ?, ?, 1)",
               {tenant, party, HashPassword(QStringLiteral("Secret 1")), role}, "PartyUserID");
        // The login is given the plain password, while the row above stores only its hash.
        QString message;
        ASSERT_TRUE(mdlPartyAuth::PartyLogin(QStringLiteral("ADMIN1"), QStringLiteral("alice"),
                                             QStringLiteral("Secret 1"), &message))
            << message.toStdString();
    }
    // Fills CustomerPartyID and IssueDate. A note that uses the other pair of columns, CustomerID
    // and CreditDate, has to be inserted by hand.
    void CreditNote(int party, const char* number, const char* balance, const QVariant& status, const QString& issued)
    {
        Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerPartyID, IssueDate, BalanceAmount, Status) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {tenant, QString::fromLatin1(number), party, issued, Amount(balance), status}, "CreditNoteID");
    }
    QStringList Cards() const
    {
        QStringList values;
        // Reads lblCard1Value to lblCard5Value in order. The temporary byte array behind
        // constData() lives until the end of the statement, long enough for the lookup.
        for (int n = 1; n <= 5; ++n)
            values << Control<QLabel>(QStringLiteral("lblCard%1Value").arg(n).toLatin1().constData())->text();
        return values;
    }
    // Takes every column of each top-level row, so comparing the result also checks the number of
    // columns and the order of rows.
    QList<QStringList> Rows(const char* list) const
    {
        auto* view = Control<QTreeWidget>(list);
        QList<QStringList> rows;
        for (int r = 0; r < view->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < view->columnCount(); ++c)
                cells << view->topLevelItem(r)->text(c);
            rows << cells;
        }
        return rows;
    }
};

} // namespace

// Covers two separate refusals: a user who is not a party login is turned away even with the right
// granted, and a party login is turned away when its role holds only another right.
TEST_F(PartyTicketDashboardTest, OnlyAPartyLoginHoldingTheDashboardRightOpensIt)
{
    Grant({"PARTY_DASHBOARD_VIEW"});
    EXPECT_EQ(OpenMenuRow("PARTY_TICKET_DASHBOARD"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"This dashboard is for Party Portal users only."});
    msgs.Clear();

    SignInParty(Party(QStringLiteral("ACME"), {.customer = true}), {"PARTY_STATEMENT_VIEW"});
    EXPECT_EQ(OpenMenuRow("PARTY_TICKET_DASHBOARD"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"You don't have permission to access this feature."});
}

// ACME's rows are built so that each expected figure can be traced to a few of them.
TEST_F(PartyTicketDashboardTest, APartySeesOnlyItsOwnTicketsRefundsAndCreditNotes)
{
    const int acme = Party(QStringLiteral("ACME"), {.customer = true});
    const int rival = Party(QStringLiteral("RIVAL"), {.customer = true});
    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    // Sold for 1,200 and settled with 1,500 below, so it is overpaid and its balance shows as
    // -300.00.
    const int sold = AddInvoice({.at = Stamp(today), .customer = acme, .selling = "1200", .number = "TI-1"});
    // The narration is 90 characters long and the list is expected to show the first 80.
    Exec("UPDATE tbl_TicketInvoice SET Narration = ? WHERE InvoiceID = ?", {QString(90, QLatin1Char('N')), sold});
    Exec("INSERT INTO tbl_TicketSettlement (TenantID, InvoiceID, Amount) VALUES (?, ?, 1500)", {tenant, sold});
    // Paid by a receipt taken before.
    const int byReceipt = AddInvoice({.at = Stamp(today.addDays(-1)), .customer = acme, .selling = "300", .status = "PAID",
                                      .number = "TI-2"});
    Exec("INSERT INTO tbl_TicketReceiptApply (TenantID, ReceiptID, InvoiceID, Amount) VALUES (?, 1, ?, 300)",
         {tenant, byReceipt});
    // Belongs in the refunds list and not among the tickets. The amount shown there is the
    // refunded 350, not the selling price of 400.
    const int refunded = AddInvoice({.at = Stamp(today.addDays(-2)), .customer = acme, .selling = "400",
                                     .status = "REFUNDED", .cancelled = 1, .number = "TI-3"});
    Exec("UPDATE tbl_TicketInvoice SET RefundedAmount = 350 WHERE InvoiceID = ?", {refunded});
    AddInvoice({.at = Stamp(today), .customer = rival, .selling = "999", .status = "REFUND_REQUESTED", .number = "TI-R"});
    // Carries ACME's own party id under another tenant, so only a check on the tenant can keep it
    // out.
    AddInvoice({.at = Stamp(today), .customer = acme, .selling = "777", .number = "TI-O", .tenantId = AddTenant("OTHER")});
    CreditNote(acme, "CN-1", "100", "ACTIVE", Stamp(today.addDays(-3)));
    // Used up, so its 40 is listed but left out of the credit total.
    CreditNote(acme, "CN-2", "40", "USED", Stamp(today.addDays(-1)));
    // The tickets counted are the lines: two on the sold invoice, one on the paid, a hotel is none.
    for (const auto& [invoice, type] : {std::pair{sold, "TICKET"}, std::pair{sold, "TICKET"},
                                        std::pair{byReceipt, "TICKET"}, std::pair{byReceipt, "HOTEL"},
                                        std::pair{refunded, "TICKET"}})
        Exec("INSERT INTO tbl_TicketItem (InvoiceID, TenantID, ItemType, IsDeleted) VALUES (?, ?, ?, 0)",
             {invoice, tenant, QString::fromLatin1(type)});
    CreditNote(rival, "CN-R", "900", "ACTIVE", Stamp(today));
    // A note written under the sales names of the customer and the date.
    Insert("INSERT INTO tbl_CreditNote (TenantID, CreditNoteNo, CustomerID, CreditDate, BalanceAmount, Status) "
           "VALUES (?, 'SCN-1', ?, ?, 50, NULL)",
           {tenant, acme, Stamp(today.addDays(-5))}, "CreditNoteID");
    // ACME's balance is 1,500 - 250 = 1,250.00. The rival's 800 sits on the same account head and
    // would make it 2,050 if the party were not checked.
    Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, PartyID) "
         "VALUES (?, ?, ?, ?, 1500, 250, ?), (?, ?, ?, ?, 800, 0, ?)",
         {tenant, branch, Stamp(today), receivable, acme, tenant, branch, Stamp(today), receivable, rival});
    SignInParty(acme, {"PARTY_DASHBOARD_VIEW"});
    ASSERT_NE(OpenMenuRow("PARTY_TICKET_DASHBOARD"), nullptr);

    EXPECT_EQ(form->windowTitle(), " My Tickets - Portal");
    EXPECT_EQ(Control<QDateEdit>("dtpFromDate")->date(), today.addMonths(-6));
    // The first card counts ticket lines: two on TI-1 and one on TI-2, without the hotel or the
    // refunded TI-3. The 150.00 is CN-1's 100 plus SCN-1's 50, so a note with no status still
    // counts as open credit. The last card is the ledger balance.
    EXPECT_EQ(Cards(), (QStringList{"3", "2", "0", "150.00", "1,250.00"}));
    EXPECT_EQ(Rows("lvwTickets"),
              (QList<QStringList>{{"TI-1", day, QString(80, QLatin1Char('N')), "1,200.00", "1,500.00", "-300.00", "SOLD"},
                                  {"TI-2", today.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), "", "300.00",
                                   "300.00", "0.00", "PAID"}}));
    EXPECT_EQ(Rows("lvwRefunds"), (QList<QStringList>{{"TI-3", today.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")),
                                                       "350.00", "REFUNDED"}}));
    QStringList notes;
    // Leaves out the second column and joins the others with spaces, so the null status of SCN-1
    // shows as a trailing space.
    for (const QStringList& row : Rows("lvwCreditNotes"))
        notes << row.at(0) + QLatin1Char(' ') + row.at(2) + QLatin1Char(' ') + row.at(3);
    // Newest first: the notes are one, three and five days old, though CN-1 was inserted before
    // CN-2.
    EXPECT_EQ(notes, (QStringList{"CN-2 40.00 USED", "CN-1 100.00 ACTIVE", "SCN-1 50.00 "}));
    ExpectTidyLayout(form);

    // A From after To lists no tickets; the figures and the other lists stay.
    Control<QDateEdit>("dtpFromDate")->setDate(today.addDays(1));
    Click("cmdFilter");
    EXPECT_TRUE(Rows("lvwTickets").isEmpty());
    EXPECT_EQ(Rows("lvwRefunds").size(), 1);
    EXPECT_EQ(Cards().first(), "3");
    // A reversed range is not an error on this screen: the ticket list is just empty and no
    // message appears.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
