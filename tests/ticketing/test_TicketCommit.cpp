/*
 * Runs ticket invoices through the commit against a test database and reads back what it wrote:
 * status, ledger rows, commissions, audit and notifications. Most tests save lines on a draft
 * invoice, commit it, and often change the tables directly and commit again, because a commit must
 * replace its earlier rows rather than add to them. Refused or failed commits must leave the
 * tables as they were. The later tests follow the committed figures into the commission list, the
 * customer's portal and the profit reports, which have to agree with the lines and with the
 * invoice's own date.
 */
#include "TicketCommitFixture.h"
#include "services/mdlPermission.h"
#include "core/db/mdlDB.h"
#include "reports/mdlTicketingPL.h"
#include "reports/mdlPartyTicketDashboard.h"
#include "reports/mdlTicketProfitReport.h"
#include "schema/mdlCommissionDays.h"
#include "schema/mdlUntypedCommissions.h"
#include "ticketing/mdlCommissionRegister.h"
#include "ticketing/mdlTicketCommit.h"
#include "ticketing/mdlTicketItem.h"
#include "ticketing/mdlSupplierTicketLines.h"
#include "ticketing/mdlTicketNotify.h"

namespace {

class TicketCommitFlowTest : public TicketCommitTest {
protected:
    static QString DocumentNo(int invoiceId) { return InvoiceField(invoiceId, "DocumentNo"); }
    static int HeadByCode(const char* code)
    {
        // MIN reduces several heads with the same code to the one with the lowest id.
        return Count("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE AccountCode = ?", {QString::fromLatin1(code)});
    }
    static int NotificationRows()
    {
        // Counts over every invoice, so a test has to know how many notifications its earlier
        // commits raised.
        return Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'TICKET_CREATED'");
    }
};

} // namespace

// A plain one-line sale makes two balanced pairs: the customer owes 127.50 against sales, and the
// cost of 117.00 is owed to the supplier. Both rows of a pair carry the same narration.
TEST_F(TicketCommitFlowTest, ACommitPostsTheSaleAndTheCostWithTheirNarrations)
{
    const int invoice = NewInvoice();
    SaveLine(invoice);
    Commit(invoice);
    const QString number = DocumentNo(invoice);
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("SOLD"));
    EXPECT_EQ(InvoiceField(invoice, "ApprovedBy").toInt(), user);
    EXPECT_NE(InvoiceField(invoice, "ApprovedAt"), QString());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_TicketInvoice' AND Action = 'COMMIT' "
                    "AND Description = 'Invoice committed to SOLD' AND OldRefID = ? AND NewRefID = ?",
                    {invoice, invoice}),
              1);

    // The rows are compared by position, so the order is part of what is checked: sale debit, sale
    // credit, cost debit, cost credit.
    const QList<Row> rows = Rows(QStringLiteral("TICKET_INV"), invoice);
    ASSERT_EQ(rows.size(), 4);
    const QString sale = QStringLiteral("INV %1 | Sale to ACME TRAVELLER (1 PAX | 1 TKT AAA-BBB) | Amt 127.50").arg(number);
    const QString cost = QStringLiteral("INV %1 | Cost to SKY CONSOLIDATOR | TKT 1761000000001 | Amt 117.00").arg(number);
    const struct {
        int head;
        int party;
        const char* debit;
        const char* credit;
        QString narration;
    } expected[] = {
        {HeadOf(customer), customer, "127.5", "0", sale},
        {HeadByCode("TKT_SALES"), 0, "0", "127.5", sale},
        {HeadByCode("TKT_COST"), 0, "117", "0", cost},
        {HeadOf(supplier), supplier, "0", "117", cost},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].head, expected[i].head) << i;
        // The expected head comes from a lookup too; if both sides came back as 0 the comparison
        // above would pass, so a real head is demanded separately.
        EXPECT_GT(rows[i].head, 0) << i;
        EXPECT_EQ(rows[i].party, expected[i].party) << i;
        EXPECT_EQ(rows[i].debit, Amt(expected[i].debit)) << i;
        EXPECT_EQ(rows[i].credit, Amt(expected[i].credit)) << i;
        EXPECT_EQ(rows[i].narration, expected[i].narration) << i;
        EXPECT_EQ(rows[i].description, expected[i].narration) << i;
        EXPECT_EQ(rows[i].ledgerDate, QStringLiteral("2026-03-05")) << i;
        EXPECT_EQ(rows[i].refNo, number) << i;
    }
}

TEST_F(TicketCommitFlowTest, ARecommitReplacesTheRowsAndIsNoNewSale)
{
    // With every existing setting switched off, the row inserted next is the one source of an
    // enabled channel. It belongs to another branch of the same tenant, and the notification
    // expected after the commit shows that it counts.
    Exec("UPDATE tbl_NotificationSettings SET EmailEnabled = 0, SmsEnabled = 0, WhatsappEnabled = 0");
    Exec("INSERT INTO tbl_NotificationSettings (TenantID, BranchID, ActionKey, EmailEnabled) "
         "VALUES (?, ?, 'TICKET_CREATED', 1)",
         {tenant, AddBranch(QStringLiteral("ELSEWHERE"))});
    const int invoice = NewInvoice();
    SaveLine(invoice);
    Commit(invoice);
    EXPECT_EQ(NotificationRows(), 1);

    // A line saved on the sold invoice brings its rows in line at once; the commit keeps them so.
    SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("176-1000000002")},
                       {QStringLiteral("MarketFare"), 200},
                       {QStringLiteral("AgentPartyID"), agent},
                       {QStringLiteral("AgentCommission"), 6}});
    // Eight rows for two lines: one sale pair for the whole invoice, a cost pair for each line (4
    // rows) and a commission pair for the second line's agent. The sale is summed, which is why
    // the first row holds both selling prices.
    EXPECT_EQ(Rows(QStringLiteral("TICKET_INV"), invoice).size(), 8);
    Commit(invoice);
    const QList<Row> rows = Rows(QStringLiteral("TICKET_INV"), invoice);
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].debit, Amt("355")); // 127.50 + 227.50
    // Debits and credits are added up separately, so a row lost or doubled on one side during the
    // replacement shows as a difference.
    Currency debits;
    Currency credits;
    for (const Row& row : rows) {
        debits += row.debit;
        credits += row.credit;
    }
    EXPECT_EQ(debits, credits);
    // The commission pair comes last, and its credit to the agent closes the list.
    EXPECT_EQ(rows[7].party, agent);
    EXPECT_EQ(rows[7].credit, Amt("6"));
    EXPECT_EQ(rows[7].narration,
              QStringLiteral("INV %1 | Agent commission for SUB AGENT | TKT 1761000000002 | Amt 6.00").arg(DocumentNo(invoice)));
    // Audit and notification belong to the sale, not to each commit.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("COMMIT")), 1);
    EXPECT_EQ(NotificationRows(), 1);
    // The second commit finds the commission that is already registered and does not add another.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE Status = 'PENDING'"), 1);
}

TEST_F(TicketCommitFlowTest, ADerivedCommissionIsPostedAndTheProfitFollows)
{
    // The rate sits on the party and the line below is saved without a commission, so the commit
    // has to work it out: 5% of the market fare 1000 is 50.
    Exec("UPDATE tbl_Party SET CommissionPercent = 5 WHERE PartyID = ?", {agent});
    const int invoice = NewInvoice();
    const int line = SaveLine(invoice, {{QStringLiteral("MarketFare"), 1000}, {QStringLiteral("AgentPartyID"), agent}});
    // Before the commit no commission is taken off: 127.50 less 117.00 leaves 10.50. The commit
    // writes the 50 to the line and brings the profit down to 10.50 - 50 = -39.50, on the line and
    // in the invoice's total alike.
    EXPECT_EQ(Currency::FromString(LineField(line, "Profit")), Amt("10.5"));
    Commit(invoice);
    EXPECT_EQ(Currency::FromString(LineField(line, "AgentCommission")), Amt("50"));
    EXPECT_EQ(Currency::FromString(LineField(line, "Profit")), Amt("-39.5"));
    EXPECT_EQ(Currency::FromString(InvoiceField(invoice, "TotalProfit")), Amt("-39.5"));
    const QList<Row> rows = Rows(QStringLiteral("TICKET_INV"), invoice);
    // Sale pair, cost pair, then the commission pair at positions 4 and 5: the expense is debited
    // first and the agent credited second.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[4].debit, Amt("50"));
    EXPECT_EQ(rows[5].party, agent);

    // The register row keeps how the amount came about, base 1000 and rate 5, beside the amount
    // itself, and is tied to the line through SourceType and SourceID.
    auto rs = gConn.Query("SELECT PartyID, BaseAmount, CommissionPercent, CommissionAmount, Status, Notes, SourceRefNo "
                          "FROM tbl_Commission WHERE SourceType = 'TICKET_ITEM' AND SourceID = ?",
                          {line});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("PartyID"), agent);
    EXPECT_EQ(rs->Money("BaseAmount"), Amt("1000"));
    EXPECT_EQ(rs->Money("CommissionPercent"), Amt("5"));
    EXPECT_EQ(rs->Money("CommissionAmount"), Amt("50"));
    EXPECT_EQ(rs->Text("Status"), QStringLiteral("PENDING"));
    EXPECT_EQ(rs->Text("SourceRefNo"), DocumentNo(invoice) + QStringLiteral("/1761000000001"));
    EXPECT_EQ(rs->Text("Notes"), QStringLiteral("Earned 50.00 (5%) for SUB AGENT on TICKET 1761000000001 \u2014 DOE/JOHN MR "
                                                "AAA-BBB (Customer: ACME TRAVELLER) \u2014 Invoice ")
                                     + DocumentNo(invoice));
}

// A commission typed 0 stays 0 whatever the agent's rate; none typed takes the rate. Lines an
// older program stored with 0 on invoices still to be committed are read as none typed.
TEST_F(TicketCommitFlowTest, ATypedZeroCommissionStaysZeroAndNoneTypedTakesTheAgentsRate)
{
    Exec("UPDATE tbl_Party SET CommissionPercent = 5 WHERE PartyID = ?", {agent});
    // As an older program stored it: 0 for none typed.
    const int older = NewInvoice();
    const int stored = SaveLine(older, {{QStringLiteral("MarketFare"), 1000}, {QStringLiteral("AgentPartyID"), agent}});
    // No WHERE is needed while this is the one line stored. The conversion has to run before the
    // typed zero below is saved, because in the table a typed 0 and an old 0 look the same.
    Exec("UPDATE tbl_TicketItem SET AgentCommission = 0");
    EXPECT_EQ(mdlUntypedCommissions::LeaveUntypedCommissionsToTheAgentsRate(), 1);
    Commit(older);
    EXPECT_EQ(Currency::FromString(LineField(stored, "AgentCommission")), Amt("50"));

    const int invoice = NewInvoice();
    const int zero = SaveLine(invoice, {{QStringLiteral("MarketFare"), 1000}, {QStringLiteral("AgentPartyID"), agent},
                                        {QStringLiteral("AgentCommission"), QStringLiteral("0")}});
    const int none = SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("176-1000000002")},
                                        {QStringLiteral("MarketFare"), 1000}, {QStringLiteral("AgentPartyID"), agent}});
    // The difference between the two lines is kept in the column itself: a typed zero is stored as
    // 0, and no entry is stored as NULL.
    EXPECT_FALSE(ExecScalar("SELECT AgentCommission FROM tbl_TicketItem WHERE ItemID = ?", {zero}).isNull());
    EXPECT_TRUE(ExecScalar("SELECT AgentCommission FROM tbl_TicketItem WHERE ItemID = ?", {none}).isNull());
    // The second round matters because the first commit has written 50 to the line that had none
    // typed. A recommit must neither turn the zero into a rate-based amount nor register the 50
    // twice.
    for (int commit = 0; commit < 2; ++commit) {
        SCOPED_TRACE(commit == 0 ? "the sale" : "a recommit");
        Commit(invoice);
        EXPECT_EQ(Currency::FromString(LineField(zero, "AgentCommission")), Currency());
        EXPECT_EQ(Currency::FromString(LineField(none, "AgentCommission")), Amt("50"));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE SourceID = ?", {zero}), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission WHERE SourceID = ?", {none}), 1);
    }
}

TEST_F(TicketCommitFlowTest, CommissionsFollowTheLineWhilePending)
{
    // Each case gives the line's typed commission, its fare and selling price and the agent's
    // rate, then the amount, percentage and base expected in the register. A typed amount wins
    // over the rate. The percentage and the amount are worked out on the fare, or on the selling
    // price when the fare is 0: 150 of 1000 is 15%, 150 of 1200 is 12.5%, and 5% of 800 is 40. The
    // stored base is still the fare, so it reads 0 in those cases. Zero and negative amounts
    // register nothing.
    const int invoice = NewInvoice();
    const struct {
        const char* own; // nullptr: none typed
        const char* fare;
        const char* selling;
        const char* agentPercent;
        const char* amount; // nullptr: no commission
        const char* percent;
        const char* base;
    } cases[] = {
        {"150", "1000", "1200", "0", "150", "15", "1000"},
        {"150", "0", "1200", "0", "150", "12.5", "0"},
        {nullptr, "1000", "1200", "5", "50", "5", "1000"},
        {nullptr, "0", "800", "5", "40", "5", "0"},
        {"0", "1000", "1200", "0", nullptr, nullptr, nullptr},
        {"0", "1000", "1200", "5", nullptr, nullptr, nullptr},
        {"-10", "1000", "1200", "5", nullptr, nullptr, nullptr},
    };
    QList<int> lines;
    for (const auto& c : cases) {
        // Each line gets an agent of its own, so the rates of the cases do not affect one another.
        lines << SaveLine(invoice, {{QStringLiteral("AgentPartyID"), AddParty(QStringLiteral("AGENT"), true, c.agentPercent)}});
        // The amounts are set in the table after the save, so the commit has to read them from
        // there. An empty QVariant is bound as NULL, which stands for none typed.
        Exec("UPDATE tbl_TicketItem SET MarketFare = ?, SellingPrice = ?, AgentCommission = ? WHERE ItemID = ?",
             {QVariant::fromValue(Amt(c.fare)), QVariant::fromValue(Amt(c.selling)),
              c.own ? QVariant::fromValue(Amt(c.own)) : QVariant(), lines.last()});
    }
    Commit(invoice);
    for (int i = 0; i < lines.size(); ++i) {
        const auto& c = cases[i];
        auto rs = gConn.Query("SELECT BaseAmount, CommissionPercent, CommissionAmount FROM tbl_Commission WHERE SourceID = ?",
                              {lines[i]});
        // has_value tells only that the query ran; whether a commission exists is told by Eof.
        ASSERT_TRUE(rs.has_value());
        // The cases without an expected amount all have a typed one, so c.own is not null here. A
        // new case with neither would hand a null pointer to Amt. The typed value, -10 included,
        // must stay on the line as it was.
        if (!c.amount) {
            EXPECT_TRUE(rs->Eof()) << i;
            EXPECT_EQ(Currency::FromString(LineField(lines[i], "AgentCommission")), Amt(c.own)) << i;
            continue;
        }
        ASSERT_FALSE(rs->Eof()) << i;
        EXPECT_EQ(rs->Money("CommissionAmount"), Amt(c.amount)) << i;
        EXPECT_EQ(rs->Money("CommissionPercent"), Amt(c.percent)) << i;
        EXPECT_EQ(rs->Money("BaseAmount"), Amt(c.base)) << i;
    }

    // A pending commission follows the line; a paid one keeps what was paid.
    const auto amount = [&lines] {
        return Currency::FromVariant(ExecScalar("SELECT CommissionAmount FROM tbl_Commission WHERE SourceID = ?", {lines[0]}));
    };
    // The first line goes from 150 to 200 while its commission is pending, and the register
    // follows. Once it is paid, raising the line to 300 leaves the register at 200.
    Exec("UPDATE tbl_TicketItem SET AgentCommission = 200 WHERE ItemID = ?", {lines[0]});
    Commit(invoice);
    EXPECT_EQ(amount(), Amt("200"));
    Exec("UPDATE tbl_Commission SET Status = 'PAID'");
    Exec("UPDATE tbl_TicketItem SET AgentCommission = 300 WHERE ItemID = ?", {lines[0]});
    Commit(invoice);
    EXPECT_EQ(amount(), Amt("200"));
    // Four of the seven cases earn a commission, and three commits have not added a second row for
    // any of them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission"), 4);
}

// Each invoice is given one reason to be refused and must come back with the message for that
// reason. The checks on the tables come after the whole loop, so a single row written by any of
// these commits fails them.
TEST_F(TicketCommitFlowTest, RefusedCommitsWriteNothing)
{
    const int noLines = NewInvoice();
    const int allDeleted = NewInvoice();
    SaveLine(allDeleted);
    // The line still exists but is marked deleted, and the commit treats the invoice as having no
    // lines.
    Exec("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE InvoiceID = ?", {allDeleted});
    // An invoice of another tenant is answered with the same text as one that does not exist, so
    // its status is not given away.
    const int foreign = AddInvoice(QStringLiteral("DRAFT"), AddTenant("OTHER"));
    QList<int> closed;
    for (const char* status : {"PAID", "VOIDED", "REFUNDED"}) {
        closed << NewInvoice();
        SaveLine(closed.last());
        Exec("UPDATE tbl_TicketInvoice SET Status = ? WHERE InvoiceID = ?", {QString::fromLatin1(status), closed.last()});
    }
    // AddParty with false makes a party without an account head. The three invoices from here on
    // lack one for the customer, the supplier and the agent in turn, and the message names both
    // the role and the party.
    const int noCustomerHead = NewInvoice();
    Exec("UPDATE tbl_TicketInvoice SET CustomerPartyID = ? WHERE InvoiceID = ?",
         {AddParty(QStringLiteral("WALK IN"), false), noCustomerHead});
    SaveLine(noCustomerHead, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 5}});
    const int noSupplierHead = NewInvoice();
    SaveLine(noSupplierHead, {{QStringLiteral("SupplierPartyID"), AddParty(QStringLiteral("CASH SUPPLIER"), false)}});
    const int noAgentHead = NewInvoice();
    SaveLine(noAgentHead, {{QStringLiteral("AgentPartyID"), AddParty(QStringLiteral("NEW AGENT"), false)},
                           {QStringLiteral("AgentCommission"), 5}});
    const struct {
        int invoice;
        const char* message;
    } cases[] = {
        {noLines, "Invoice must have at least one ticket item"},
        {allDeleted, "Invoice must have at least one ticket item"},
        {foreign, "Invoice not found"},
        {closed[0], "Invoice already PAID"},
        {closed[1], "Invoice already VOIDED"},
        {closed[2], "Invoice already REFUNDED"},
        {noCustomerHead, "Required account heads missing: no account head for customer WALK IN"},
        {noSupplierHead, "Required account heads missing: no account head for supplier CASH SUPPLIER"},
        {noAgentHead, "Required account heads missing: no account head for agent NEW AGENT"},
    };
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(Commit(c.invoice, &message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    // The status and the approval must not have been written ahead of the check that failed.
    EXPECT_EQ(InvoiceField(noCustomerHead, "Status"), QStringLiteral("DRAFT"));
    EXPECT_EQ(InvoiceField(noCustomerHead, "ApprovedBy"), QString());
    EXPECT_EQ(LedgerRows(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission"), 0);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("COMMIT")), 0);

    // The right is checked before the invoice's content: the invoice without lines, refused above
    // for that reason, now gets the permission text. This stays at the end because the test's user
    // has no rights from here on.
    RevokeAll();
    const int invoice = noLines;
    QString message;
    EXPECT_FALSE(Commit(invoice, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "TICKET_INVOICE_EDIT"));
}

// The party's name differs from the cash account's only in case. A commit that looked for the head
// by name would book the customer's debt as cash, so it has to be refused until the party is
// linked to a head.
TEST_F(TicketCommitFlowTest, AHeadlessPartyNamedLikeTheCashAccountNeverPostsToIt)
{
    const int cash = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountCode, AccountName, IsActive) "
                            "VALUES (?, 'CASH', 'CASH ACCOUNT', 1)",
                            {tenant}, "AccountHeadID");
    const int walkIn = AddParty(QStringLiteral("Cash Account"), false);
    // The balance is debit less credit; COALESCE turns the NULL that SUM gives for no rows into 0.
    const auto balanceOf = [this](int head) {
        return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) "
                                                               "FROM tbl_Ledger WHERE TenantID = ? AND AccountHeadID = ?"),
                                                {tenant, head}));
    };
    const int invoice = NewInvoice();
    Exec("UPDATE tbl_TicketInvoice SET CustomerPartyID = ? WHERE InvoiceID = ?", {walkIn, invoice});
    SaveLine(invoice);

    QString message;
    EXPECT_FALSE(Commit(invoice, &message));
    EXPECT_EQ(message, QStringLiteral("Required account heads missing: no account head for customer Cash Account"));
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("DRAFT"));
    EXPECT_EQ(LedgerRows(), 0);
    EXPECT_EQ(balanceOf(cash), Currency());

    // Given a head of its own, the party's receivable lands there and the cash account stays untouched.
    const int own = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'CASH ACCOUNT (CUSTOMER)', 1)",
                           {tenant}, "AccountHeadID");
    Exec("UPDATE tbl_Party SET AccountHeadID = ? WHERE PartyID = ?", {own, walkIn});
    Commit(invoice);
    EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("SOLD"));
    EXPECT_EQ(balanceOf(own), Amt("127.50"));
    EXPECT_EQ(balanceOf(cash), Currency());
    // A balance of zero could also come from two rows that cancel out, so the cash account is
    // checked for having no rows at all.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ?", {cash}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ? AND PartyID = ?", {own, walkIn}), 1);
}

// Makes the first statement fail, then the second, and so on up to the sixtieth, with a new
// invoice each time. Wherever the fault strikes, the commit must either report success with
// everything in place or report failure with nothing kept.
TEST_F(TicketCommitFlowTest, AFaultAtAnyStatementLeavesNothing)
{
    Exec("UPDATE tbl_Party SET CommissionPercent = 5 WHERE PartyID = ?", {agent});
    int failures = 0;
    for (int failing = 1; failing <= 60; ++failing) {
        const int invoice = NewInvoice();
        // The agent has a rate and no typed commission, so the commit also writes to the line.
        // That puts one more table under the test: after a failure the derived amount must be gone
        // from it.
        const int line = SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}});
        SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("176-2")}});
        // The counts are taken afresh in each round, because rounds that commit leave their rows
        // behind.
        const int rowsBefore = LedgerRows();
        const int commissionsBefore = Count("SELECT COUNT(*) FROM tbl_Commission");
        const int auditBefore = AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("COMMIT"));
        gConn.FailNthStatement(failing);
        QString message;
        const bool committed = Commit(invoice, &message);
        // Switched off before the checks, whose own queries would otherwise run into the fault.
        gConn.FailNthStatement(0);
        // High numbers lie beyond the statements a commit runs, so it succeeds. The posting must
        // then be whole: one sale pair, two cost pairs and one commission pair make 8 rows.
        if (committed) {
            EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("SOLD")) << failing;
            EXPECT_EQ(Rows(QStringLiteral("TICKET_INV"), invoice).size(), 8) << failing;
            continue;
        }
        ++failures;
        EXPECT_FALSE(message.isEmpty()) << failing;
        EXPECT_EQ(InvoiceField(invoice, "Status"), QStringLiteral("DRAFT")) << failing;
        EXPECT_EQ(LedgerRows(), rowsBefore) << failing;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission"), commissionsBefore) << failing;
        EXPECT_EQ(AuditRows(QStringLiteral("tbl_TicketInvoice"), QStringLiteral("COMMIT")), auditBefore) << failing;
        EXPECT_EQ(Currency::FromString(LineField(line, "AgentCommission")), Currency()) << failing;
    }
    // Without a lower limit the test would pass even if no fault ever reached the commit.
    EXPECT_GE(failures, 15);
}

TEST_F(TicketCommitFlowTest, NotificationsAreRaisedOnlyWhenAChannelIsOn)
{
    Exec("UPDATE tbl_NotificationSettings SET EmailEnabled = 0, SmsEnabled = 0, WhatsappEnabled = 0");
    const int invoice = NewInvoice();
    SaveLine(invoice);
    Commit(invoice);
    EXPECT_EQ(NotificationRows(), 0);
    // A direct call is held to the settings just as the commit is.
    mdlTicketNotify::RaiseTicketNotification(QStringLiteral("TICKET_CREATED"), invoice);
    EXPECT_EQ(NotificationRows(), 0);
    // One enabled channel is enough, and the row names no branch.
    Exec("INSERT INTO tbl_NotificationSettings (TenantID, ActionKey, WhatsappEnabled) VALUES (?, 'TICKET_CREATED', 1)",
         {tenant});
    EXPECT_TRUE(mdlTicketNotify::IsWhatsappEnabledForAction(QStringLiteral("TICKET_CREATED")));
    EXPECT_FALSE(mdlTicketNotify::IsEmailEnabledForAction(QStringLiteral("TICKET_CREATED")));
    // A blank action and an invoice id of 0 raise nothing. They are tried while a channel is on,
    // since with every channel off the count would stay at 0 anyway.
    mdlTicketNotify::RaiseTicketNotification(QStringLiteral("  "), invoice);
    mdlTicketNotify::RaiseTicketNotification(QStringLiteral("TICKET_CREATED"), 0);
    EXPECT_EQ(NotificationRows(), 0);
    mdlTicketNotify::RaiseTicketNotification(QStringLiteral("TICKET_CREATED"), invoice);
    EXPECT_EQ(NotificationRows(), 1);
}

// A commission is earned on its invoice's day, as its ledger rows are: the commission screen's
// month of the invoice holds it, whenever the invoice was committed, and a change of the
// invoice's day moves a pending one with it.
TEST_F(TicketCommitFlowTest, ACommissionIsEarnedOnItsInvoicesDay)
{
    const int invoice = NewInvoice();
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_TicketInvoice SET DocumentDate = '2025-12-15' WHERE InvoiceID = ?", {invoice}));
    SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 6}});
    Commit(invoice);
    // Lists any period it is given, January below as well as December. A failed listing is
    // reported here and comes back as an empty list.
    const auto december = [](const QDate& from, const QDate& to) {
        QList<mdlCommissionRegister::CommissionRow> rows;
        QString error;
        EXPECT_TRUE(mdlCommissionRegister::ListCommissions({.from = from, .to = to}, &rows, &error)) << error.toStdString();
        return rows;
    };
    const auto rows = december(QDate(2025, 12, 1), QDate(2025, 12, 31));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].earned.date(), QDate(2025, 12, 15));
    // The last ledger row belongs to the commission, and it carries the same day as the register.
    EXPECT_EQ(Rows(QStringLiteral("TICKET_INV"), invoice).last().ledgerDate, QStringLiteral("2025-12-15"));

    // Changing the date alone is not enough; the commit that follows moves the pending commission
    // from December to January.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_TicketInvoice SET DocumentDate = '2026-01-02' WHERE InvoiceID = ?", {invoice}));
    Commit(invoice);
    EXPECT_TRUE(december(QDate(2025, 12, 1), QDate(2025, 12, 31)).isEmpty());
    EXPECT_EQ(december(QDate(2026, 1, 1), QDate(2026, 1, 31)).size(), 1);

    // One an older program dated at the moment of its commit is given its invoice's day.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_Commission SET EarnedDate = '2027-01-01 10:00:00'"));
    // The result is the number of commissions given a new day, here the single one in the table.
    // Afterwards it is back in January 2026.
    EXPECT_EQ(mdlCommissionDays::DateCommissionsByTheirInvoices(), 1);
    EXPECT_EQ(december(QDate(2026, 1, 1), QDate(2026, 1, 31)).size(), 1);
}

// The commission screen's days are whole, its first and last too: a commission earned on the
// day the period starts or ends is in it, whatever the screen's period.
TEST_F(TicketCommitFlowTest, ACommissionEarnedOnThePeriodsFirstOrLastDayIsListed)
{
    const QDate days[] = {QDate(2025, 12, 1), QDate(2025, 12, 31)};
    for (const QDate& day : days) {
        const int invoice = NewInvoice();
        ASSERT_TRUE(gConn.Execute("UPDATE tbl_TicketInvoice SET DocumentDate = ? WHERE InvoiceID = ?",
                                  {db::DateText(day), invoice}));
        // The day of the month goes into the ticket number, so the two invoices carry different
        // tickets, 176-1 and 176-31.
        SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("176-%1").arg(day.day())},
                           {QStringLiteral("AgentPartyID"), agent},
                           {QStringLiteral("AgentCommission"), 6}});
        Commit(invoice);
    }
    const auto listed = [](const QDate& from, const QDate& to) {
        QList<mdlCommissionRegister::CommissionRow> rows;
        QString error;
        EXPECT_TRUE(mdlCommissionRegister::ListCommissions({.from = from, .to = to}, &rows, &error)) << error.toStdString();
        QList<QDate> earned;
        for (const auto& row : rows)
            earned << row.earned.date();
        return earned;
    };
    // A period that starts and ends on the same day still covers that day.
    EXPECT_EQ(listed(days[0], days[0]), QList<QDate>{days[0]});
    EXPECT_EQ(listed(days[1], days[1]), QList<QDate>{days[1]});
    // The list runs from the latest day to the earliest. The extra parentheses are needed because
    // the preprocessor would take the comma inside the braces as the start of another macro
    // argument.
    EXPECT_EQ(listed(days[0], days[1]), (QList<QDate>{days[1], days[0]}));
    // With one day taken off at each end, both commissions fall outside.
    EXPECT_TRUE(listed(QDate(2025, 12, 2), QDate(2025, 12, 30)).isEmpty());
}

// The customer's portal counts its tickets, not its invoices: one invoice may carry a
// family's tickets; a deleted line is none.
TEST_F(TicketCommitFlowTest, ThePortalCountsTicketsNotInvoices)
{
    const int invoice = NewInvoice();
    SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("1761000000011")}});
    SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("1761000000012")}});
    const int dropped = SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("1761000000013")}});
    Commit(invoice);
    // Deleted after the commit, so three tickets were sold and two remain to be counted.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_TicketItem SET IsDeleted = 1 WHERE ItemID = ?", {dropped}));
    // LoadCards takes no argument; the party it reports on is set through this global. It is put
    // back to 0 before the checks so that later tests do not run as this customer.
    gPartyID = customer;
    const mdlPartyTicketDashboard::Cards cards = mdlPartyTicketDashboard::LoadCards();
    gPartyID = 0;
    EXPECT_EQ(cards.totalTickets, 2);
    EXPECT_EQ(cards.activeTickets, 2);
    EXPECT_EQ(cards.pendingRefunds, 0);
}

// Every line of a posted invoice has its cost in the books, so the ticket profit report, the
// ticketing profit and loss and what the supplier is owed read one cost; the line that could
// not be (a fare below zero) is refused before any of them.
TEST_F(TicketCommitFlowTest, TheProfitPagesAndTheSuppliersOutstandingReadOneCost)
{
    const int invoice = NewInvoice();
    SaveLine(invoice);
    // The supplier's cost of this line is 1200 + 50 = 1250; the service fee of 30 is not part of
    // it.
    SaveLine(invoice, {{QStringLiteral("TicketNo"), QStringLiteral("176-1000000002")}, {QStringLiteral("MarketFare"), 1200},
                       {QStringLiteral("TaxAmount"), 50}, {QStringLiteral("STDCommissionAmt"), 0},
                       {QStringLiteral("ADMACMExp"), 0}, {QStringLiteral("ServiceFeeAmt"), 30}});
    int refused = 0;
    QString message;
    // The fare of -500 is refused when the line is saved, so it never reaches the invoice, and the
    // commit below still goes through with the two good lines.
    EXPECT_FALSE(mdlTicketItem::SaveTicketItem(refused, invoice,
                                               {{QStringLiteral("TicketNo"), QStringLiteral("176-1000000003")},
                                                {QStringLiteral("AirlineID"), airline},
                                                {QStringLiteral("SupplierPartyID"), supplier},
                                                {QStringLiteral("PaxName"), QStringLiteral("DOE/JANE MS")},
                                                {QStringLiteral("MarketFare"), -500},
                                                {QStringLiteral("TaxAmount"), 50},
                                                {QStringLiteral("ServiceFeeAmt"), 30}},
                                               message));
    ASSERT_TRUE(Commit(invoice, &message)) << message.toStdString();
    const Currency cost = Currency::FromVariant(
        ExecScalar("SELECT SUM(SupplierAmount) FROM tbl_TicketItem WHERE InvoiceID = ?", {invoice}));
    // Pinning the sum to a known figure keeps the comparisons below from passing on a shared wrong
    // value such as zero.
    ASSERT_EQ(cost.Format(), "1,367.00"); // 117.00 and 1,250.00

    // The period is the month that holds the invoice's date.
    mdlTicketProfitReport::Report report;
    QString error;
    ASSERT_TRUE(mdlTicketProfitReport::Generate({.from = QDate(2026, 3, 1), .to = QDate(2026, 3, 31)}, &report, &error))
        << error.toStdString();
    EXPECT_EQ(report.cost, cost);
    const auto statement = mdlTicketingPL::BuildTicketingPLPrintData(QDate(2026, 3, 1), QDate(2026, 3, 31), {});
    EXPECT_EQ(mdlTicketingPL::NumberOf(statement, QStringLiteral("TICKET_COST_N")), cost);
    // Nothing has been paid to the supplier, so the outstanding amounts of its lines must add up
    // to the full cost.
    QList<mdlSupplierTicketLines::OpenLine> open;
    ASSERT_TRUE(mdlSupplierTicketLines::LoadOutstandingLines(supplier, &open, &error)) << error.toStdString();
    Currency owed;
    for (const auto& line : open)
        owed += line.Outstanding();
    EXPECT_EQ(owed, cost);
}
