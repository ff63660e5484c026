/*
 * Feeds the dashboard's counts, totals and lists with parties, ledger rows and dated documents
 * inserted by SQL, then compares the figures with sums worked out by hand. A party gets an account
 * head of its own, so its balance is whatever a test moves onto that head, while receipts and
 * payments supply the dates that activity and dormancy go by. Captured message texts tell a true
 * zero from a query that failed, since a failed list also comes back empty. Expected counts depend
 * on all the parties a test has added so far, so the order of inserts and checks matters.
 */
#include "LedgerFixture.h"
#include "books/mdlPartyDashboard.h"
#include "core/db/mdlDB.h"
#include <functional>

namespace {

namespace dash = mdlPartyDashboard;

class PartyDashboardTest : public LedgerTest {
protected:
    // A party on a head of its own; `kinds` holds C, S, A and T (staff) for its flags.
    int Party(const char* name, const char* kinds, const QVariant& active = 1, const QVariant& phone = "0771234567",
              const QVariant& email = QVariant(), int tenantId = 0)
    {
        // Tenant 0 stands for the fixture's own tenant; the party and its head are then created
        // under the same owner.
        const int owner = tenantId ? tenantId : tenant;
        const QString k = QString::fromLatin1(kinds);
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone, Email, IsCustomer, IsSupplier, IsAgent, "
                      "IsStaff, IsActive, AccountHeadID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {owner, QString::fromLatin1(name), phone, email, k.contains('C') ? 1 : 0, k.contains('S') ? 1 : 0,
                       k.contains('A') ? 1 : 0, k.contains('T') ? 1 : 0, active,
                       AddHead(QString::fromLatin1(name), 0, owner)},
                      "PartyID");
    }
    static int HeadOf(int partyId)
    {
        return ExecScalar("SELECT AccountHeadID FROM tbl_Party WHERE PartyID = ?", {partyId}).toInt();
    }
    // Ledger rows on the party's head: debit and credit in whole units.
    void Move(int partyId, int64_t debit, int64_t credit, int tenantId = 0)
    {
        AddLedgerRow(HeadOf(partyId), Units(debit), Units(credit), QStringLiteral("TEST"), 1, tenantId);
    }
    // A receipt (or payment) of the party dated `daysAgo` days back.
    int Document(bool receipt, int partyId, double daysAgo, const char* number, const QVariant& amount = 100,
                 bool cancelled = false, int tenantId = 0)
    {
        const QString sql = receipt ? QStringLiteral("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReceiptDate, PartyID, "
                                                     "TotalAmount, IsCancelled) VALUES (?, ?, ?, ?, ?, ?)")
                                    : QStringLiteral("INSERT INTO tbl_Payment (TenantID, PaymentNo, PaymentDate, PartyID, "
                                                     "TotalAmount, IsCancelled) VALUES (?, ?, ?, ?, ?, ?)");
        // Fractions of a day work: 0.5 goes back 43200 seconds and 0.1 goes back 8640, which lets
        // a test order documents within one day.
        const QDateTime when = QDateTime::currentDateTime().addSecs(static_cast<qint64>(-daysAgo * 86400));
        // The temporary byte array behind constData() lives until the end of this full expression,
        // so the pointer holds for the call; kept in a variable beforehand it would dangle.
        return Insert(sql.toUtf8().constData(),
                      {tenantId ? tenantId : tenant, QString::fromLatin1(number), db::DateTimeText(when), partyId,
                       amount, cancelled ? 1 : 0},
                      receipt ? "ReceiptID" : "PaymentID");
    }
    // Name and formatted balance go into one text, so a single list comparison checks membership,
    // order and amount.
    static QStringList Names(const QList<dash::BalanceRow>& rows)
    {
        QStringList names;
        for (const auto& r : rows)
            names << QStringLiteral("%1=%2").arg(r.partyName, r.balance.Format());
        return names;
    }
};

} // namespace

// The other tenant's party is active, both customer and supplier, has no phone or email, stands
// 100 in debit and has a receipt of yesterday. A figure that forgot the tenant would show it in
// the counts, the receivables or the activity list.
TEST_F(PartyDashboardTest, ATenantWithoutPartiesHasNoFigures)
{
    // Another tenant's parties and documents never show.
    const int other = AddTenant("OTHER");
    const int alien = Party("ALIEN", "CS", 1, QVariant(), QVariant(), other);
    Move(alien, 100, 0, other);
    Document(true, alien, 1, "R-ALIEN", 100, false, other);

    EXPECT_EQ(dash::CountActiveParties(), 0);
    EXPECT_EQ(dash::CountPartiesByType("CUSTOMER"), 0);
    EXPECT_EQ(dash::GetTotalReceivables(), Currency());
    EXPECT_EQ(dash::GetTotalPayables(), Currency());
    EXPECT_EQ(dash::CountPartiesWithoutContact(), 0);
    EXPECT_EQ(dash::CountDormantParties(90), 0);
    EXPECT_TRUE(dash::LoadTopReceivablesGrid(10).isEmpty());
    EXPECT_TRUE(dash::LoadTopPayablesGrid(10).isEmpty());
    EXPECT_TRUE(dash::LoadPartyActivityGrid(30).isEmpty());
    // Silence matters here: the zeros above must come from empty data, not from a failed read.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(PartyDashboardTest, CountsActivePartiesByKind)
{
    Party("CUSTOMER ONLY", "C");
    Party("BOTH WAYS", "CS");
    Party("SUPPLIER ONLY", "S");
    Party("AGENT", "A");
    Party("STAFF", "T");
    Party("INACTIVE CUSTOMER", "C", 0);
    // A null IsActive counts as not active, just like 0, which leaves five of the seven parties.
    Party("UNKNOWN STATE", "C", QVariant());

    EXPECT_EQ(dash::CountActiveParties(), 5);
    // The kinds overlap: BOTH WAYS counts as a customer and as a supplier, so the counts add up to
    // 2 + 2 + 1 + 1 = 6 for five parties. Case is ignored, and a word outside the known kinds
    // counts nothing, even when it is a real column name such as IsCustomer.
    const struct {
        const char* kind;
        int count;
    } cases[] = {{"CUSTOMER", 2}, {"customer", 2}, {"Supplier", 2}, {"AGENT", 1},
                 {"STAFF", 1},    {"", 0},         {"VENDOR", 0},   {"IsCustomer", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(dash::CountPartiesByType(QString::fromLatin1(c.kind)), c.count) << c.kind;
}

// A balance is debits less credits. Above zero it is a receivable if the party is a customer,
// below zero a payable if the party is a supplier, and the payable is shown without its minus
// sign.
TEST_F(PartyDashboardTest, ReceivablesAndPayablesFollowTheSignOfEachBalance)
{
    const int owes = Party("OWES 100", "C");
    Move(owes, 150, 0);
    Move(owes, 0, 50);
    Move(Party("OWES 700", "C"), 700, 0);
    Move(Party("IN CREDIT", "C"), 0, 40); // a customer in credit is in neither list
    Move(Party("SETTLED", "C"), 80, 80);
    const int both = Party("BOTH WAYS", "CS");
    // 10 - 40 = -30: the party is a customer too, yet it appears among the payables alone, as
    // 30.00.
    Move(both, 10, 40); // a creditor only
    Move(Party("OWED 200", "S"), 0, 200);
    // A supplier who is not a customer stays out of the receivables even with a debit balance.
    Move(Party("SUPPLIER IN DEBIT", "S"), 60, 0);
    Move(Party("RICH BUT INACTIVE", "CS", 0), 9000, 0);
    Party("NO ROWS", "CS");
    // A null side reads as 0.
    Exec("INSERT INTO tbl_Ledger (TenantID, AccountHeadID, Debit, Credit, RefType, RefID) VALUES (?, ?, 5, NULL, 'T', 1)",
         {tenant, HeadOf(owes)});

    // 700 + 105, where 105 is 150 - 50 plus the row of 5 with a null credit. The 9000 of the
    // inactive party would stand out at once.
    EXPECT_EQ(dash::GetTotalReceivables(), Units(805));
    // 200 + 30; the 40 of the customer in credit is left out because that party is no supplier.
    EXPECT_EQ(dash::GetTotalPayables(), Units(230));
    EXPECT_EQ(Names(dash::LoadTopReceivablesGrid(10)), (QStringList{"OWES 700=700.00", "OWES 100=105.00"}));
    EXPECT_EQ(Names(dash::LoadTopPayablesGrid(10)), (QStringList{"OWED 200=200.00", "BOTH WAYS=30.00"}));
    // The limit applies after sorting by size, so one row means the largest creditor.
    EXPECT_EQ(Names(dash::LoadTopPayablesGrid(1)), QStringList{"OWED 200=200.00"});
    EXPECT_TRUE(dash::LoadTopReceivablesGrid(0).isEmpty());

    const auto top = dash::LoadTopReceivablesGrid(1);
    ASSERT_EQ(top.size(), 1);
    EXPECT_GT(top[0].partyId, 0);
    EXPECT_EQ(top[0].phone, "0771234567");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(PartyDashboardTest, ActivityListsTheLatestReceiptsAndPaymentsTogether)
{
    const int acme = Party("ACME", "C");
    Document(true, acme, 3, "RCT-1", 100);
    Document(false, acme, 1, "PAY-1", QVariant());
    Document(true, acme, 2, "RCT-2", 250, true);
    // No party has this id. The payment must still be listed, with an empty name, which is why the
    // expected text has two spaces in a row.
    Document(false, 999999, 0.5, "PAY-ORPHAN", 75);
    // The document belongs to the other tenant although its party is ours, so the document's own
    // tenant must decide.
    Document(true, acme, 0.1, "RCT-ALIEN", 5, false, AddTenant("OTHER"));

    const auto rows = dash::LoadPartyActivityGrid(30);
    QStringList seen;
    for (const auto& r : rows)
        seen << QStringLiteral("%1 %2 %3 %4").arg(r.kind, r.number, r.partyName, r.amount.Format());
    // Newest first, with both kinds mixed: 0.5, 1, 2 and 3 days ago. The null amount reads as 0.00
    // and the cancelled receipt is still listed.
    EXPECT_EQ(seen, (QStringList{"PAYMENT PAY-ORPHAN  75.00", "PAYMENT PAY-1 ACME 0.00", "RECEIPT RCT-2 ACME 250.00",
                                 "RECEIPT RCT-1 ACME 100.00"}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last().date, QDate::currentDate().addDays(-3));
    // Two days keep the payments of 0.5 and 1 day ago; the receipt dated two full days back is
    // already outside.
    EXPECT_EQ(dash::LoadPartyActivityGrid(2).size(), 2);
    EXPECT_TRUE(dash::LoadPartyActivityGrid(0).isEmpty());
}

TEST_F(PartyDashboardTest, DormantAndContactlessPartiesAreActiveOnesOnly)
{
    Document(true, Party("RECEIPT 89 DAYS AGO", "C"), 89, "R-89");
    Document(false, Party("PAYMENT 91 DAYS AGO", "S"), 91, "P-91");
    Document(true, Party("CANCELLED RECEIPT LAST WEEK", "C"), 7, "R-X", 10, true);
    Party("NEVER ANY", "C");
    Party("INACTIVE AND QUIET", "C", 0, QVariant(), QVariant());
    // The two are the payment of 91 days ago and the party with no document. The cancelled receipt
    // of last week still counts as activity, otherwise this would be 3.
    EXPECT_EQ(dash::CountDormantParties(90), 2);
    // With 92 days the payment of 91 days ago is recent enough, which leaves the party that never
    // had a document.
    EXPECT_EQ(dash::CountDormantParties(92), 1);

    // These parties come after the dormancy checks because, having no documents, they would be
    // counted there as well.
    Party("EMAIL ONLY", "C", 1, "", "a@b.example");
    Party("NOTHING", "C", 1, QVariant(), QVariant());
    Party("EMPTY TEXTS", "C", 1, "", "");
    // An empty text is no contact, the same as null, while an email alone is enough. The inactive
    // party without contact is not counted.
    EXPECT_EQ(dash::CountPartiesWithoutContact(), 2);
}

TEST_F(PartyDashboardTest, AFailedQueryGivesNothingAndSaysWhich)
{
    Move(Party("OWES", "CS"), 100, 0);
    Document(true, Party("PAYER", "C"), 1, "R-1");
    // The three lists return different row types; wrapping them to give their size lets one loop
    // run them all.
    const struct {
        const char* operation;
        std::function<qsizetype()> run;
    } lists[] = {{"LoadTopReceivablesGrid", [] { return dash::LoadTopReceivablesGrid(10).size(); }},
                 {"LoadTopPayablesGrid", [] { return dash::LoadTopPayablesGrid(10).size(); }},
                 {"LoadPartyActivityGrid", [] { return dash::LoadPartyActivityGrid(10).size(); }}};
    for (const auto& list : lists) {
        msgs.Clear();
        gConn.FailNthStatement(1);
        EXPECT_EQ(list.run(), 0) << list.operation;
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(list.operation) + " Error: Injected failure"});
    }
    gConn.FailNthStatement(1);
    EXPECT_EQ(dash::GetTotalReceivables(), Currency());
    // The fault hits one statement only, and the zero it caused is not kept: the next call reads
    // the real 100 again.
    EXPECT_EQ(dash::GetTotalReceivables(), Units(100));
}
