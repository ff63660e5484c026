/*
 * Posts party opening balances through PostOpening, without the form, and checks both the result
 * code and the ledger rows. A posting writes two rows of RefType OPENING_PARTY, one on the party's
 * account head and one on the tenant's equity head, and the module's readers turn these back into
 * lists and totals. Posting a reference again for the same party is refused unless the entry is
 * marked as a correction, which first reverses what still stands. The last two tests cover the
 * opening shared with the party form, where either side can replace what the other posted.
 */
#include "LedgerFixture.h"
#include "books/mdlOpeningPartyBalance.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlParty.h"
#include <tuple>

namespace {

namespace opb = mdlOpeningPartyBalance;

class OpeningPartyBalanceTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be ready first, because the grants, groups, heads and parties
        // below are added on top of it.
        LedgerTest::SetUp();
        Grant({"OPENING_BALANCE_ENTRY"});
        customerHead = AddHead(QStringLiteral("ACME TRADERS A/C"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
        customer = AddParty(QStringLiteral("ACME TRADERS"), customerHead);
        supplierHead = AddHead(QStringLiteral("GLOBE SUPPLIES A/C"), GroupId(QStringLiteral("PARTY PAYABLE")));
        supplier = AddParty(QStringLiteral("GLOBE SUPPLIES"), supplierHead);
        // Turns the second party into a supplier only, so that a payable opening for it fits its
        // kind and needs no question.
        Exec("UPDATE tbl_Party SET IsCustomer = 0, IsSupplier = 1 WHERE PartyID = ?", {supplier});
    }

    // Fills an entry with a fixed day, 2024-03-31, which can't be mistaken for the moment of
    // posting. The correction flag keeps its default, and the tests that expect a repeated
    // reference to be refused rely on that.
    opb::Entry Entry(int partyId, const char* amount, opb::Direction direction = opb::Direction::Receivable,
                     const QString& refNo = {}, const QString& narration = {}) const
    {
        opb::Entry e;
        e.direction = direction;
        e.partyId = partyId;
        // Converts directly, without the typed amount check, so zero and negative values reach
        // PostOpening and it has to refuse them itself.
        e.amount = Currency::FromString(QString::fromLatin1(amount));
        e.date = QDate(2024, 3, 31);
        e.refNo = refNo;
        e.narration = narration;
        return e;
    }
    // The caller's message is overwritten on every call, also with an empty text, so nothing is
    // left over from an earlier post. With the default empty Ask, PostOpening has nobody to put a
    // question to.
    static opb::PostResult Post(const opb::Entry& e, QString* message = nullptr, const opb::Ask& ask = {})
    {
        QString text;
        const opb::PostResult result = opb::PostOpening(e, &text, ask);
        if (message)
            *message = text;
        return result;
    }
    // Counts rows, not postings, and over all tenants: one posting adds 2.
    static int Openings() { return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY'"); }
    // Searches by name over all tenants, so it also finds a head that has no code.
    static int EquityHeads()
    {
        return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE AccountName = 'Opening Balance Equity'");
    }

    int customerHead = 0, customer = 0, supplierHead = 0, supplier = 0;
};

} // namespace

TEST_F(OpeningPartyBalanceTest, PostsBothDirectionsAgainstOneEquityHead)
{
    // The blanks around the reference are deliberate: it must be stored as "INV-001", as checked
    // further down.
    ASSERT_EQ(Post(Entry(customer, "1500", opb::Direction::Receivable, QStringLiteral("  INV-001 "))),
              opb::PostResult::Posted);
    ASSERT_EQ(Post(Entry(supplier, "250.50", opb::Direction::Payable, QStringLiteral("BILL-9"),
                         QStringLiteral("  Old bill  from 2023 "))),
              opb::PostResult::Posted);

    // Found by its code, while the count below goes by name. Together they show that the second
    // posting reused the head made by the first.
    const int equity = ExecScalar("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? "
                                  "AND AccountCode = 'OPENING_EQUITY'",
                                  {tenant})
                           .toInt();
    ASSERT_GT(equity, 0);
    EXPECT_EQ(EquityHeads(), 1);
    EXPECT_EQ(ExecScalar("SELECT g.GroupType FROM tbl_AccountGroup g JOIN tbl_AccountHead h "
                         "ON h.AccountGroupID = g.AccountGroupID WHERE h.AccountHeadID = ?",
                         {equity})
                  .toString(),
              "EQUITY");

    // These rows carry RefID 0, so the party can be told only by its account head.
    const auto lines = Lines(QStringLiteral("OPENING_PARTY"), 0);
    ASSERT_EQ(lines.size(), 4);
    // A receivable debits the party and credits equity; a payable does the reverse. Equity thus
    // ends at 1500 credit less 250.50 debit, which is 1249.50 credit. An empty narration is
    // replaced by a text with the party's name, and a typed one loses its outer blanks but keeps
    // the double space inside.
    const struct {
        int head;
        const char* debit;
        const char* credit;
        const char* narration;
    } expected[] = {{customerHead, "1500", "0", "Opening Balance for ACME TRADERS"},
                    {equity, "0", "1500", "Opening Balance for ACME TRADERS"},
                    {supplierHead, "0", "250.50", "Old bill  from 2023"},
                    {equity, "250.50", "0", "Old bill  from 2023"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].head, expected[i].head);
        EXPECT_EQ(lines[i].debit, Currency::FromString(QString::fromLatin1(expected[i].debit)));
        EXPECT_EQ(lines[i].credit, Currency::FromString(QString::fromLatin1(expected[i].credit)));
        EXPECT_EQ(lines[i].narration, expected[i].narration);
        // Allows two minutes either way for a slow run.
        EXPECT_LE(qAbs(lines[i].entryDate.secsTo(QDateTime::currentDateTime())), 120); // the moment of posting
    }
    // Only the first row is read, which is the party side of the ACME posting.
    auto rs = gConn.Query("SELECT BranchID, AddedBy, RefNo, Description, LedgerDate, AddedDate FROM tbl_Ledger "
                          "WHERE RefType = 'OPENING_PARTY' ORDER BY LedgerID");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("BranchID"), branch);
    EXPECT_EQ(rs->Int("AddedBy"), user);
    EXPECT_EQ(rs->Text("RefNo"), "INV-001");
    EXPECT_EQ(rs->Text("Description"), "Opening Balance for ACME TRADERS");
    EXPECT_EQ(rs->Date("LedgerDate"), QDate(2024, 3, 31));
    EXPECT_FALSE(rs->IsNull("AddedDate"));

    // Only the party sides are listed, newest first, with the party's account name.
    QList<opb::OpeningRow> rows;
    QString error;
    ASSERT_TRUE(opb::LoadExistingOpenings(&rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].direction, opb::Direction::Payable);
    EXPECT_EQ(rows[0].accountName, "GLOBE SUPPLIES A/C");
    EXPECT_EQ(rows[0].amount, Currency::FromString("250.50"));
    EXPECT_EQ(rows[0].refNo, "BILL-9");
    EXPECT_EQ(rows[1].direction, opb::Direction::Receivable);
    EXPECT_EQ(rows[1].amount, Units(1500));
    EXPECT_EQ(rows[1].entryDate, QDate(2024, 3, 31));
    // If the equity sides were counted as well, both totals would come to 1750.50.
    EXPECT_EQ(opb::GetTotals().receivable, Units(1500));
    EXPECT_EQ(opb::GetTotals().payable, Currency::FromString("250.50"));
    // The party list's Opening is what the books hold, not the party form's own box.
    Grant({"PARTY_EDIT"});
    QStringList listed;
    // Parties without an opening are passed over. The amount is always positive here, and DR or CR
    // tells the side.
    for (const mdlParty::PartyRow& p : mdlParty::LoadParties({}, QStringLiteral("All")))
        if (p.openingBalance != Currency())
            listed << p.partyName + QLatin1Char(' ') + p.openingBalance.ToString(2) + QLatin1Char(' ') + p.openingType;
    EXPECT_EQ(listed, (QStringList{"ACME TRADERS 1500.00 DR", "GLOBE SUPPLIES 250.50 CR"}));

    // Another tenant sees none of it.
    gTenantID = AddTenant("OTHER");
    ASSERT_TRUE(opb::LoadExistingOpenings(&rows, &error));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(opb::GetTotals().receivable, Currency());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(OpeningPartyBalanceTest, ReadsAmountsAsNumbersAboveZero)
{
    // Thousands commas and outer blanks are accepted, but the whole text must be a number: "12abc"
    // is refused, not read as 12.
    const struct {
        const char* text;
        const char* value; // nullptr: refused
    } cases[] = {{"1500", "1500"}, {"1500.50", "1500.50"}, {"1,500.00", "1500"}, {" 75 ", "75"},
                 {"abc", nullptr}, {"0", nullptr},         {"-5", nullptr},         {"", nullptr},
                 {"12abc", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Currency> amount =
            TypedAmount::Whole(QString::fromLatin1(c.text), TypedAmount::Sign::AboveZero);
        // Both sides are optional values, so a refusal is compared as "no amount" and can't be
        // confused with an amount of zero.
        EXPECT_EQ(amount, c.value ? std::optional(Currency::FromString(QString::fromLatin1(c.value))) : std::nullopt);
    }
}

TEST_F(OpeningPartyBalanceTest, RefusesWithoutWritingAnything)
{
    // Has to come before the first successful posting, which creates the equity head; after that a
    // count of 0 could no longer be expected.
    EXPECT_EQ(Post(Entry(AddParty(QStringLiteral("FIRST HEADLESS"), 0), "10")), opb::PostResult::Refused);
    EXPECT_EQ(EquityHeads(), 0) << "a refused party makes no equity head";
    ASSERT_EQ(Post(Entry(customer, "100", opb::Direction::Receivable, QStringLiteral("INV-7"))), opb::PostResult::Posted);
    const int other = AddTenant("OTHER");
    // This party does have a head, but it belongs to the other tenant, as the party does. It must
    // be answered like a party without a head.
    const int alien = AddParty(QStringLiteral("ALIEN"), AddHead(QStringLiteral("ALIEN A/C"), 0, other), other);
    const QString noHead = QStringLiteral("This party has no linked account head. Please check Masters -> Parties.");
    // The message quotes the reference as typed this time, without blanks, although "INV-7" is
    // what was stored. References are thus matched without regard to case.
    const QString repeated = QStringLiteral("An opening balance with Doc Ref # inv-7 is already posted for this party.");
    // The lengths 51 and 501 are one above the limits of 50 and 500. The head id 999999 stands for
    // an account that no longer exists.
    const struct {
        const char* label;
        opb::Entry entry;
        QString message;
    } cases[] = {
        {"zero amount", Entry(customer, "0"), QStringLiteral("Please enter a valid amount.")},
        {"negative amount", Entry(customer, "-5"), QStringLiteral("Please enter a valid amount.")},
        {"party without head", Entry(AddParty(QStringLiteral("HEADLESS"), 0), "10"), noHead},
        {"party whose head is gone", Entry(AddParty(QStringLiteral("STALE"), 999999), "10"), noHead},
        {"party of another tenant", Entry(alien, "10"), noHead},
        {"same party and reference", Entry(customer, "5", opb::Direction::Receivable, QStringLiteral(" inv-7 ")), repeated},
        {"reference too long", Entry(customer, "5", opb::Direction::Receivable, QString(51, QLatin1Char('R'))),
         QStringLiteral("Doc Ref # may hold at most 50 characters.")},
        {"narration too long", Entry(customer, "5", opb::Direction::Receivable, {}, QString(501, QLatin1Char('n'))),
         QStringLiteral("Narration may hold at most 500 characters.")},
    };
    // Both counts are taken after the cases are built, since building them already adds parties.
    const int rows = Openings();
    const int heads = Count("SELECT COUNT(*) FROM tbl_AccountHead");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QString message;
        EXPECT_EQ(Post(c.entry, &message), opb::PostResult::Refused);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Openings(), rows);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead"), heads);
    }

    // The same reference on another party is a document of its own; an empty reference is one
    // reference too, so posting it again is a correction.
    EXPECT_EQ(Post(Entry(supplier, "5", opb::Direction::Payable, QStringLiteral("INV-7"))), opb::PostResult::Posted);
    EXPECT_EQ(Post(Entry(customer, "5")), opb::PostResult::Posted);
    QString message;
    // The first posting without a reference went through just above, so this one is the repeat.
    EXPECT_EQ(Post(Entry(customer, "5"), &message), opb::PostResult::Refused);
    EXPECT_EQ(message, "An opening balance without a Doc Ref # is already posted for this party.");
    // Two postings succeeded after the count was taken, with two rows each; the refused repeat
    // added none.
    EXPECT_EQ(Openings(), rows + 4);
}

TEST_F(OpeningPartyBalanceTest, KeepsTheUncodedEquityHeadOfEarlierVersions)
{
    const int capital = AddGroup(QStringLiteral("CAPITAL"));
    Exec("UPDATE tbl_AccountGroup SET GroupType = 'EQUITY' WHERE AccountGroupID = ?", {capital});
    // Given the right name but no code, so it can be recognised only by its name.
    const int old = AddHead(QStringLiteral("Opening Balance Equity"), capital);
    // Another tenant's uncoded head is not this tenant's.
    const int otherTenant = AddTenant("OTHER");
    AddHead(QStringLiteral("Opening Balance Equity"), AddGroup(QStringLiteral("CAPITAL"), {}, false, true, otherTenant),
            otherTenant);

    ASSERT_EQ(Post(Entry(customer, "10")), opb::PostResult::Posted);
    ASSERT_EQ(Post(Entry(supplier, "20", opb::Direction::Payable)), opb::PostResult::Posted);
    // The posting took over the existing head and wrote the code onto it, so later lookups by code
    // find it.
    EXPECT_EQ(ExecScalar("SELECT AccountCode FROM tbl_AccountHead WHERE AccountHeadID = ?", {old}).toString(),
              "OPENING_EQUITY");
    // Counted for this tenant only, because the other tenant has a head of the same name.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Opening Balance Equity'",
                    {tenant}),
              1);
    // One equity side for each of the two postings, both on the old head.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY' AND AccountHeadID = ?", {old}), 2);
    // The account opening balances find the same head by its code.
    EXPECT_EQ(mdlLedgerLookup::GetOrCreateAccountHead("OPENING_EQUITY", "Opening Balance Equity", "CAPITAL"), old);
    EXPECT_EQ(mdlLedgerLookup::GetOpeningEquityHead(), old);
}

TEST_F(OpeningPartyBalanceTest, AFaultAtEitherRowLeavesNoRow)
{
    // Makes the equity head beforehand. If the first posting had to create it, extra statements
    // would shift the positions counted below.
    ASSERT_GT(mdlLedgerLookup::GetOpeningEquityHead(), 0);
    // The party, its kinds, the opening's rows and the equity head are read, then the period
    // lock with the rows' heads, and the rows are written in one statement: a post runs six.
    for (int failing : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE(failing);
        gConn.FailNthStatement(failing);
        QString message;
        EXPECT_EQ(Post(Entry(customer, "40", opb::Direction::Receivable, QStringLiteral("F-1")), &message),
                  opb::PostResult::Failed);
        // Only the end of the text is compared, so the message may put its own words in front of
        // the database error.
        EXPECT_TRUE(message.endsWith(QLatin1String("Injected failure"))) << message.toStdString();
        EXPECT_EQ(Openings(), 0);
    }
    // The seventh statement lies beyond the six of a posting, so this one succeeds. It also pins
    // the number: a posting that grew by one statement would fail here, and the list above would
    // need another look.
    gConn.FailNthStatement(7);
    EXPECT_EQ(Post(Entry(customer, "40", opb::Direction::Receivable, QStringLiteral("F-1"))), opb::PostResult::Posted);
    // Must come before the count, which would otherwise be the seventh statement and take the
    // fault itself.
    gConn.FailNthStatement(0);
    EXPECT_EQ(Openings(), 2);
    EXPECT_EQ(EquityHeads(), 1);
}

// The side a party's kind does not take is posted only when the caller asked and was told yes.
TEST_F(OpeningPartyBalanceTest, TheSideAPartysKindDoesNotTakeIsAskedFirst)
{
    // Starts as a customer and gets the supplier flag in addition, so either direction fits it.
    const int both = AddParty(QStringLiteral("MIXED CO"), AddHead(QStringLiteral("MIXED CO A/C"), 0));
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {both});
    const QString customerOnly = QStringLiteral("ACME TRADERS is a customer, not a supplier.");
    const QString supplierOnly = QStringLiteral("GLOBE SUPPLIES is a supplier, not a customer.");
    // NoQuestion passes an empty Ask, while No passes one that declines. Both refuse a side that
    // doesn't fit, but only the first returns the reason as a message; after a declined question
    // the message is empty, since the question already gave the reason.
    enum class Answer { NoQuestion, Yes, No };
    // The last two cases fit the party's kind. The receivable for a customer is given an Ask that
    // would decline, so being posted proves that no question was put.
    const struct {
        const char* what;
        int party;
        opb::Direction direction;
        Answer answer;
        opb::PostResult result;
        QString message;
        QStringList asked;
    } cases[] = {
        {"payable for a customer, no question", customer, opb::Direction::Payable, Answer::NoQuestion,
         opb::PostResult::Refused, customerOnly, {}},
        {"payable for a customer, declined", customer, opb::Direction::Payable, Answer::No, opb::PostResult::Refused, {},
         {customerOnly + QStringLiteral("\nPost a payable opening for it?")}},
        {"receivable for a supplier, no question", supplier, opb::Direction::Receivable, Answer::NoQuestion,
         opb::PostResult::Refused, supplierOnly, {}},
        {"receivable for a supplier, taken", supplier, opb::Direction::Receivable, Answer::Yes, opb::PostResult::Posted, {},
         {supplierOnly + QStringLiteral("\nPost a receivable opening for it?")}},
        {"receivable for a customer", customer, opb::Direction::Receivable, Answer::No, opb::PostResult::Posted, {}, {}},
        {"payable for both kinds", both, opb::Direction::Payable, Answer::NoQuestion, opb::PostResult::Posted, {}, {}},
    };
    // Gives each case a reference of its own, K-1, K-2 and so on, so none can be refused as a
    // repeat of another.
    int ref = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Openings();
        QStringList asked;
        const opb::Ask ask = [&](const QString& question) {
            asked << question;
            return c.answer == Answer::Yes;
        };
        QString message;
        EXPECT_EQ(Post(Entry(c.party, "25", c.direction, QStringLiteral("K-%1").arg(++ref)), &message,
                       c.answer == Answer::NoQuestion ? opb::Ask() : ask),
                  c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(asked, c.asked);
        // Two more rows for a posting and none for a refusal, whether or not a question was asked.
        EXPECT_EQ(Openings(), before + (c.result == opb::PostResult::Posted ? 2 : 0));
    }
}

// The party form's opening is corrected here too: its rows are taken back on their own day,
// under their own reference, the party then holds no opening of its own, and the new one
// stands alone; a correction reaching into a locked month writes nothing.
TEST_F(OpeningPartyBalanceTest, CorrectsThePartyFormsOpeningOnItsOwnDay)
{
    const QDate formDay(2024, 12, 31);
    const int equity = mdlLedgerLookup::GetOpeningEquityHead();
    // Writes the pair of rows by hand as the party form's opening: 300 debited to the party's head
    // and credited to equity. Unlike the rows of OPENING_PARTY, these carry the party's id as
    // RefID.
    for (const auto& [head, debit, credit] : {std::tuple{customerHead, 300, 0}, {equity, 0, 300}})
        Insert("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, RefType, "
               "RefID, Narration) VALUES (?, ?, '2024-12-31 00:00:00', '2024-12-31', ?, ?, ?, 'OPENING', ?, 'Party Opening')",
               {tenant, branch, head, QVariant::fromValue(Units(debit)), QVariant::fromValue(Units(credit)), customer},
               "LedgerID");
    // The party's own record repeats the opening, and a correction has to clear it there too.
    Exec("UPDATE tbl_Party SET OpeningBalance = 300, OpeningType = 'DR' WHERE PartyID = ?", {customer});
    // A blank reference counts as no reference, and the party form's opening is found under it.
    EXPECT_TRUE(opb::HasReference(customer, QStringLiteral(" ")));
    EXPECT_FALSE(opb::HasReference(customer, QStringLiteral("INV-1")));

    opb::Entry entry = Entry(customer, "250");
    entry.date = QDate(2025, 1, 5);
    QString message;
    // Refused even though the standing opening was not posted through PostOpening: without the
    // correction flag a second one would add to it.
    EXPECT_EQ(Post(entry, &message), opb::PostResult::Refused);
    EXPECT_EQ(message, "An opening balance without a Doc Ref # is already posted for this party.");
    entry.correction = true;
    ASSERT_EQ(Post(entry, &message), opb::PostResult::Posted) << message.toStdString();

    // Reads both kinds of opening in the order they were written, so the comparison covers the
    // sequence as well as the amounts.
    const auto rows = [] {
        QStringList texts;
        auto rs = gConn.Query("SELECT RefType, RefID, LedgerDate, AccountHeadID, Debit, Credit FROM tbl_Ledger "
                              "WHERE RefType IN ('OPENING', 'OPENING_PARTY') ORDER BY LedgerID");
        for (; rs && !rs->Eof(); rs->MoveNext())
            texts << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(rs->Text("RefType"), rs->Text("RefID"), rs->Date("LedgerDate").toString(Qt::ISODate),
                              rs->Text("AccountHeadID"), rs->Money("Debit").Format(), rs->Money("Credit").Format());
        return texts;
    };
    const QString c = QString::number(customerHead), e = QString::number(equity), p = QString::number(customer);
    // Three pairs: the party form's original, the same with its sides swapped on 2024-12-31, and
    // the new one on 2025-01-05. The original rows stay untouched. For the party that is 300 - 300
    // + 250 = 250.
    QStringList expected = {"OPENING|" + p + "|2024-12-31|" + c + "|300.00|0.00",
                            "OPENING|" + p + "|2024-12-31|" + e + "|0.00|300.00",
                            "OPENING|" + p + "|2024-12-31|" + c + "|0.00|300.00",
                            "OPENING|" + p + "|2024-12-31|" + e + "|300.00|0.00",
                            "OPENING_PARTY|0|2025-01-05|" + c + "|250.00|0.00",
                            "OPENING_PARTY|0|2025-01-05|" + e + "|0.00|250.00"};
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(mdlLedger::GetAccountBalance(customerHead), Units(250));
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT OpeningBalance FROM tbl_Party WHERE PartyID = ?", {customer})),
              Currency());
    EXPECT_EQ(opb::ReadStanding(customer)->opening, Units(250));

    // Corrected again, only what still stands is taken back.
    entry.date = QDate(2025, 1, 6);
    entry.amount = Units(200);
    ASSERT_EQ(Post(entry, &message), opb::PostResult::Posted) << message.toStdString();
    // The reversal is for 250 on 2025-01-05, the day of the opening it takes back; the 300,
    // already reversed, is not touched again. The new 200 follows on its own day, which brings the
    // ledger to ten rows.
    expected << "OPENING_PARTY|0|2025-01-05|" + c + "|0.00|250.00" << "OPENING_PARTY|0|2025-01-05|" + e + "|250.00|0.00"
             << "OPENING_PARTY|0|2025-01-06|" + c + "|200.00|0.00" << "OPENING_PARTY|0|2025-01-06|" + e + "|0.00|200.00";
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(opb::GetTotals().receivable, Units(200));

    // Locks everything up to and including the day of the opening that now stands.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, ?, 'Year-end close', ?)",
         {tenant, db::DateText(QDate(2025, 1, 6)), user});
    // The new date is outside the lock, but the reversal would fall on 2025-01-06, inside it, so
    // the whole correction has to stop.
    entry.date = QDate(2025, 2, 1);
    // Refused and Failed are both accepted here; what counts is the reason and that no row was
    // added.
    EXPECT_NE(Post(entry, &message), opb::PostResult::Posted);
    EXPECT_TRUE(message.contains(QLatin1String("LOCKED period"))) << message.toStdString();
    EXPECT_EQ(rows(), expected);
}

TEST_F(OpeningPartyBalanceTest, ThePartyFormShowsAndCorrectsTheOpeningTypedHereNeverAddingASecond)
{
    Grant({"OPENING_BALANCE_ENTRY", "PARTY_EDIT"});
    // Kept in a variable because the same entry, still without a reference, is posted again as a
    // correction near the end.
    opb::Entry first = Entry(customer, "180");
    ASSERT_EQ(Post(first), opb::PostResult::Posted);
    ASSERT_EQ(Post(Entry(customer, "20", opb::Direction::Receivable, QStringLiteral("INV-7"))), opb::PostResult::Posted);

    std::optional<mdlParty::PartyRecord> party = mdlParty::LoadParty(customer);
    ASSERT_TRUE(party);
    // Two openings under different references, 180 and 20, are shown as one sum.
    EXPECT_EQ(party->openingBalance, Units(200)) << "both openings of this screen, as the books hold them";
    EXPECT_EQ(party->openingType, "DR");
    EXPECT_EQ(party->openingDate, first.date);

    // Saved as shown, nothing is posted.
    const int rows = LedgerCount();
    msgs.Clear();
    ASSERT_EQ(mdlParty::SaveParty(*party), customer);
    EXPECT_EQ(msgs.texts, QStringList{"Party Updated Successfully"});
    EXPECT_EQ(LedgerCount(), rows);
    EXPECT_EQ(mdlLedger::GetAccountBalance(customerHead), Units(200));

    // Changed there, this screen's openings are taken back and the new one stands alone.
    party->openingBalance = Units(150);
    // The changed figure replaces the openings under both references: 200 - 200 + 150 = 150.
    // Reversing only the one without a reference would leave 170.
    ASSERT_EQ(mdlParty::SaveParty(*party), customer);
    EXPECT_EQ(mdlLedger::GetAccountBalance(customerHead), Units(150));
    // Balances are debit less credit, so the equity side of a receivable shows as a negative
    // amount.
    EXPECT_EQ(mdlLedger::GetAccountBalance(mdlLedgerLookup::GetOpeningEquityHead()), Units(-150));
    EXPECT_EQ(opb::ReadStanding(customer)->opening, Units(150));
    EXPECT_EQ(opb::GetTotals().receivable, Units(150));
    // Looks for rows on any other day, such as a reversal dated on the day of saving, and expects
    // none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING_PARTY' AND LedgerDate <> ?",
                    {db::DateText(first.date)}),
              0)
        << "taken back on the opening's day";
    EXPECT_EQ(mdlParty::LoadParty(customer)->openingBalance, Units(150));

    // Corrected back here, the party form's opening is taken back in its turn.
    first.amount = Units(120);
    first.correction = true;
    ASSERT_EQ(Post(first), opb::PostResult::Posted);
    EXPECT_EQ(mdlLedger::GetAccountBalance(customerHead), Units(120));
    EXPECT_EQ(mdlParty::LoadParty(customer)->openingBalance, Units(120));

    // The list shows what stands, never the reversals as payables nor what they took back.
    QList<opb::OpeningRow> standing;
    QString error;
    ASSERT_TRUE(opb::LoadExistingOpenings(&standing, &error)) << error.toStdString();
    // The ledger still holds the earlier openings and their reversals, but only the 120 is left
    // standing.
    ASSERT_EQ(standing.size(), 1);
    EXPECT_EQ(standing[0].direction, opb::Direction::Receivable);
    EXPECT_EQ(standing[0].amount, Units(120));
    EXPECT_EQ(standing[0].entryDate, first.date);
    EXPECT_EQ(opb::GetTotals().receivable, Units(120));
    // The reversals credit the customer's head, as a payable would, so a total that went by the
    // side alone would not be zero here.
    EXPECT_EQ(opb::GetTotals().payable, Currency());
}
