/*
 * Checks what happens to a party's account head and opening balance when the party is created,
 * changed or deleted. SaveParty is the main way in: a new record yields a head in the group of its
 * roles, the party row, an audit row and, for an opening other than zero, two ledger rows of
 * RefType OPENING under the party's id. The tests read these back by SQL, by the fixture's Lines
 * or by the balance, aging and trial balance functions. A refused save returns 0, tells why in the
 * collected messages and leaves no part behind.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlParty.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlTrialBalance.h"

using namespace mdlParty;

namespace {

// Starts each test with the rights to add and edit parties and to enter openings. PARTY_DELETE is
// not granted, which AccountLookupAndDeletion relies on to see the refusal first.
class PartyTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Grant({"PARTY_ADD", "PARTY_EDIT", "OPENING_BALANCE_ENTRY"});
        // These ids are read once per test. A test that deletes the groups has to look them up
        // again, because a group made anew need not have the old id.
        receivable = GroupId(QStringLiteral("PARTY RECEIVABLE"));
        payable = GroupId(QStringLiteral("PARTY PAYABLE"));
    }
    // Builds a record in memory and writes nothing. With partyId left as it is, SaveParty creates
    // a party; a test sets partyId to an existing one to make the same call an update. The opening
    // is given in units, and the phone turns up again in the expected audit texts.
    static PartyRecord Customer(const QString& name, int64_t opening = 0, const QString& type = QStringLiteral("DR"))
    {
        PartyRecord p;
        p.partyName = name;
        p.phone = QStringLiteral("0771234567");
        p.isCustomer = true;
        p.openingBalance = Currency::FromUnits(opening);
        p.openingType = type;
        return p;
    }
    // The column name is pasted into the SQL because a placeholder can stand only for a value; the
    // id is bound.
    QVariant PartyColumn(int id, const char* column) const
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_Party WHERE PartyID = ?").arg(QString::fromLatin1(column)),
                          {id});
    }
    QVariant HeadColumn(int id, const char* column) const
    {
        return ExecScalar(
            QStringLiteral("SELECT %1 FROM tbl_AccountHead WHERE AccountHeadID = ?").arg(QString::fromLatin1(column)),
            {id});
    }
    // Both counts run over all tenants, so rows added for another tenant must be in place before a
    // count is kept for comparison.
    int Parties() const { return Count("SELECT COUNT(*) FROM tbl_Party"); }
    int Heads() const { return Count("SELECT COUNT(*) FROM tbl_AccountHead"); }

    int receivable = 0;
    int payable = 0;
    const QDateTime today{QDate::currentDate(), QTime(0, 0)};
};

} // namespace

TEST_F(PartyTest, EachNewPartyGetsItsOwnHeadInTheGroupOfItsRoles)
{
    struct Case {
        const char* name;
        bool customer, agent, supplier, staff, wholesale;
        // The expected side: a supplier goes to the payable group even when also a customer, an
        // agent only when not a customer, and the other rows to the receivable group.
        bool payableGroup;
    };
    const QList<Case> cases = {
        {"BOTH WAYS", true, false, true, false, false, true},
        {"AGENT ONLY", false, true, false, false, false, true}, // owed its commission
        {"AGENT AND CUSTOMER", true, true, false, false, false, false},
        {"STAFF ONLY", false, false, false, true, false, false},
        {"WHOLESALE ONLY", false, false, false, false, true, false},
        {"Cash in Hand", true, false, false, false, false, false}, // a head of that name exists already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyRecord p = Customer(QString::fromUtf8(c.name));
        p.isCustomer = c.customer;
        p.isAgent = c.agent;
        p.isSupplier = c.supplier;
        p.isStaff = c.staff;
        p.isWholesale = c.wholesale;
        msgs.Clear();
        const int id = SaveParty(p);
        ASSERT_GT(id, 0);
        EXPECT_EQ(msgs.texts, QStringList{"Party Saved Successfully"});
        const int head = PartyColumn(id, "AccountHeadID").toInt();
        EXPECT_EQ(GetPartyAccountID(id), head);
        EXPECT_EQ(HeadColumn(head, "AccountGroupID").toInt(), c.payableGroup ? payable : receivable);
        // The side follows the group, not the record: each record here says DR, yet heads in the
        // payable group get CR.
        EXPECT_EQ(HeadColumn(head, "OpeningType").toString(), c.payableGroup ? "CR" : "DR");
        EXPECT_EQ(HeadColumn(head, "AccountName").toString(), QString::fromUtf8(c.name));
        EXPECT_EQ(HeadColumn(head, "IsSystem").toInt(), 1);
        EXPECT_EQ(HeadColumn(head, "IsActive").toInt(), 1);
        EXPECT_EQ(HeadColumn(head, "BranchID").toInt(), branch);
        EXPECT_TRUE(HeadColumn(head, "AccountCode").toString().isEmpty());
        EXPECT_EQ(PartyColumn(id, "TenantID").toInt(), tenant);
        EXPECT_EQ(PartyColumn(id, "BranchID").toInt(), branch);
        EXPECT_EQ(PartyColumn(id, "IsWholesale").toInt(), c.wholesale ? 1 : 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Party' AND Action = 'INSERT' "
                        "AND OldRefID = 0 AND NewRefID = ? AND Description = ?",
                        {id, QStringLiteral("Party created | Name: %1 | Phone: 0771234567 | By: BOSS").arg(c.name)}),
                  1);
    }
    EXPECT_EQ(LedgerCount(), 0) << "no opening, no rows";
    // One is the head that existed before, the other the party's own: a matching name is not taken
    // as a reason to share a head.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = 'Cash in Hand'", {tenant}), 2);
}

TEST_F(PartyTest, TheOpeningBecomesTwoRowsAgainstTheOpeningEquityHeadOnItsDay)
{
    // A head of the older name takes no opening any more: every opening has one equity head.
    const int older = AddHead(QStringLiteral("OPENING BALANCE"), GroupId(QStringLiteral("Expenses")));
    PartyRecord supplierRecord = Customer(QStringLiteral("SUPPLIER"), 1500, QStringLiteral("CR"));
    // Ninety days back is the last day of the 61-90 bucket that the aging check below expects.
    const QDate cutOver = QDate::currentDate().addDays(-90);
    supplierRecord.openingDate = cutOver;
    const int supplier = SaveParty(supplierRecord);
    const int equity = HeadId(QStringLiteral("Opening Balance Equity"));
    ASSERT_GT(equity, 0) << "made on demand";
    const int supplierHead = GetPartyAccountID(supplier);
    auto lines = Lines("OPENING", supplier);
    ASSERT_EQ(lines.size(), 2);
    // The debit row comes first. A CR opening of 1500 therefore debits equity and credits the
    // party's head, which makes the head's balance, debit less credit, -1500.
    EXPECT_EQ(lines[0].head, equity);
    EXPECT_EQ(lines[0].debit, Units(1500));
    EXPECT_EQ(lines[0].credit, Currency());
    EXPECT_EQ(lines[1].head, supplierHead);
    EXPECT_EQ(lines[1].credit, Units(1500));
    for (const LedgerLine& line : lines)
        EXPECT_EQ(line.narration, "Party Opening");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING' AND RefID = ? AND LedgerDate = ?",
                    {supplier, db::DateText(cutOver)}),
              2);
    EXPECT_EQ(LoadParty(supplier)->openingDate, cutOver);
    EXPECT_EQ(mdlLedger::GetAccountBalance(supplierHead), Units(-1500));

    // Without a date the opening takes the tenant's cut-over day, that of its first opening.
    EXPECT_EQ(mdlLedgerLookup::CutOverDay(), cutOver);
    // The record carries no opening date, so it must take the one the supplier's opening set 90
    // days back.
    const int customer = SaveParty(Customer(QStringLiteral("CUSTOMER"), 250, QStringLiteral("DR")));
    lines = Lines("OPENING", customer);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].head, GetPartyAccountID(customer));
    EXPECT_EQ(lines[0].debit, Units(250));
    EXPECT_EQ(lines[1].head, equity) << "the equity head is made once";
    EXPECT_EQ(LoadParty(customer)->openingDate, cutOver);
    // It ages from its day and stands in that day's trial balance.
    mdlPartyAging::Aging aging;
    QString error;
    ASSERT_TRUE(mdlPartyAging::Run(mdlPartyAging::Side::Customer, QDate::currentDate(), customer, true, &aging, &error));
    ASSERT_EQ(aging.parties.size(), 1);
    EXPECT_EQ(aging.parties.first().buckets[3], Units(250)) << "61-90 days";
    EXPECT_EQ(aging.parties.first().oldest, cutOver);
    mdlTrialBalance::TrialBalance tb;
    // The period is the single cut-over day, so a row dated today would be left out and credited
    // would stay zero.
    ASSERT_TRUE(mdlTrialBalance::LoadTrialBalance(cutOver, cutOver, false, &tb, &error));
    Currency credited;
    for (const auto& line : tb.lines)
        if (line.accountHeadId == supplierHead)
            credited = line.credit;
    EXPECT_EQ(credited, Units(1500));
    // 1500 debited for the supplier less 250 credited for the customer.
    EXPECT_EQ(mdlLedger::GetAccountBalance(equity), Units(1250));
    EXPECT_EQ(mdlLedger::GetAccountBalance(older), Currency());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = 0 OR AccountHeadID IS NULL"), 0);

    SaveParty(Customer(QStringLiteral("NOTHING OWED")));
    // Two openings of two rows each; a party with an opening of zero adds none.
    EXPECT_EQ(LedgerCount(), 4);
}

TEST_F(PartyTest, AnOpeningInAClosedMonthIsRefusedWithTheParty)
{
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, ?)",
         {tenant, db::DateText(QDate::currentDate().addDays(-30))});
    PartyRecord p = Customer(QStringLiteral("LATE"), 100);
    // Sixty days back lies before the lock day of thirty days back, so the opening falls in the
    // closed period.
    p.openingDate = QDate::currentDate().addDays(-60);
    msgs.Clear();
    EXPECT_EQ(SaveParty(p), 0);
    EXPECT_EQ(Parties(), 0);
    EXPECT_EQ(LedgerCount(), 0);
    EXPECT_FALSE(msgs.texts.isEmpty());
}

TEST_F(PartyTest, DuplicateNamesAreRefusedWithinTheTenantOnly)
{
    const int first = SaveParty(Customer(QStringLiteral("ACME")));
    const int second = SaveParty(Customer(QStringLiteral("ZENITH")));
    const int otherTenant = AddTenant("OTHER");
    AddParty(QStringLiteral("GLOBEX"), 0, otherTenant);
    const int parties = Parties();
    const int heads = Heads();
    msgs.Clear();
    // The opening of 100 makes a partial save visible: rows posted before the refusal would show
    // in the ledger count.
    EXPECT_EQ(SaveParty(Customer(QStringLiteral("ACME"), 100)), 0);
    PartyRecord renamed = Customer(QStringLiteral("ACME"));
    renamed.partyId = second;
    EXPECT_EQ(SaveParty(renamed), 0);
    EXPECT_EQ(msgs.texts, (QStringList{"Party already exists", "Party already exists"}));
    EXPECT_EQ(Parties(), parties);
    EXPECT_EQ(Heads(), heads) << "no head without its party";
    EXPECT_EQ(LedgerCount(), 0);
    EXPECT_EQ(PartyColumn(second, "PartyName").toString(), "ZENITH");

    msgs.Clear();
    // A party saved again under its own name is not a duplicate of itself, so the name test has to
    // leave out the party's own id.
    PartyRecord same = Customer(QStringLiteral("ACME"));
    same.partyId = first;
    EXPECT_EQ(SaveParty(same), first);
    EXPECT_GT(SaveParty(Customer(QStringLiteral("GLOBEX"))), 0);
    EXPECT_EQ(msgs.texts, (QStringList{"Party Updated Successfully", "Party Saved Successfully"}));
}

TEST_F(PartyTest, ACreationIsAllOrNothing)
{
    int failed = 0;
    // Each turn fails one statement further on: n = 1 the first, n = 2 the second. Once n passes
    // the number of statements the save runs, nothing fails and the save succeeds. Either outcome
    // is accepted, but party, head, both ledger rows and message must then agree on it. The name
    // changes each turn so that an earlier success is not met as a duplicate.
    for (int n = 1; n <= 12; ++n) {
        const QString name = QStringLiteral("PARTY %1").arg(n);
        SCOPED_TRACE(name.toStdString());
        const int ledgerRows = LedgerCount();
        msgs.Clear();
        gConn.FailNthStatement(n);
        const int id = SaveParty(Customer(name, 700));
        // Disarms the failure before the checks, whose own queries would otherwise be counted and
        // could hit it.
        gConn.FailNthStatement(0);
        const bool saved = id > 0;
        failed += saved ? 0 : 1;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party WHERE PartyName = ?", {name}), saved ? 1 : 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE AccountName = ?", {name}), saved ? 1 : 0);
        EXPECT_EQ(LedgerCount(), ledgerRows + (saved ? 2 : 0));
        EXPECT_EQ(msgs.texts.contains("Party Saved Successfully"), saved);
        EXPECT_FALSE(msgs.texts.isEmpty()) << "every outcome is told";
    }
    EXPECT_GE(failed, 5); // the name test, the head, the party and both opening rows
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = 0"), 0);
}

TEST_F(PartyTest, MissingPartyGroupsAreMadeOnDemand)
{
    Exec("DELETE FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName LIKE 'PARTY %'", {tenant});
    const int id = SaveParty(Customer(QStringLiteral("ACME")));
    ASSERT_GT(id, 0);
    const int group = GroupId(QStringLiteral("PARTY RECEIVABLE"));
    ASSERT_GT(group, 0);
    EXPECT_EQ(HeadColumn(GetPartyAccountID(id), "AccountGroupID").toInt(), group);
}

TEST_F(PartyTest, AnUpdateKeepsTheHeadAndRepostsAChangedOpening)
{
    const int other = SaveParty(Customer(QStringLiteral("OTHER"), 90));
    const int id = SaveParty(Customer(QStringLiteral("ACME"), 1000, QStringLiteral("DR")));
    const int head = GetPartyAccountID(id);
    const QDateTime earlier(QDate(2023, 1, 2), QTime(0, 0));
    // Moves the posted rows into the past, so that rows posted again during the next save would be
    // told apart by their date.
    Exec("UPDATE tbl_Ledger SET EntryDate = ?, LedgerDate = ? WHERE RefType = 'OPENING' AND RefID = ?",
         {db::DateTimeText(earlier), db::DateText(earlier.date()), id});

    // Contacts and roles change; the head keeps its name and group.
    PartyRecord p = Customer(QStringLiteral("ACME TRADING"), 1000, QStringLiteral("DR"));
    p.partyId = id;
    p.isSupplier = true;
    p.email = QStringLiteral("ops@acme.test");
    msgs.Clear();
    EXPECT_EQ(SaveParty(p), id);
    EXPECT_EQ(msgs.texts, QStringList{"Party Updated Successfully"});
    // The rename and the new supplier role stay with the party row. A new supplier would get a
    // payable head, but an existing head is not moved.
    EXPECT_EQ(HeadColumn(head, "AccountName").toString(), "ACME");
    EXPECT_EQ(HeadColumn(head, "AccountGroupID").toInt(), receivable);
    EXPECT_EQ(PartyColumn(id, "Email").toString(), "ops@acme.test");
    EXPECT_EQ(Lines("OPENING", id).size(), 2);
    EXPECT_EQ(Lines("OPENING", id).first().entryDate, earlier) << "an unchanged opening is left alone";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Party' AND Action = 'UPDATE' "
                    "AND OldRefID = ? AND NewRefID = ? AND Description = ?",
                    {id, id, "Party updated | Name: ACME TRADING | Phone: 0771234567 | By: BOSS"}),
              1);

    // A changed opening is reversed and posted anew on the day given, never deleted.
    p.openingBalance = Units(400);
    p.openingType = QStringLiteral("CR");
    p.openingDate = earlier.date();
    EXPECT_EQ(SaveParty(p), id);
    const int equity = HeadId(QStringLiteral("Opening Balance Equity"));
    auto lines = Lines("OPENING", id);
    // Two original rows, two that reverse them and two for the new opening.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2].head, head);
    EXPECT_EQ(lines[2].credit, Units(1000)) << "the reversal";
    EXPECT_EQ(lines[2].narration, "Party Opening reversed");
    EXPECT_EQ(lines[3].head, equity);
    EXPECT_EQ(lines[3].debit, Units(1000));
    EXPECT_EQ(lines[4].head, equity);
    EXPECT_EQ(lines[4].debit, Units(400));
    EXPECT_EQ(lines[5].head, head);
    EXPECT_EQ(lines[5].credit, Units(400));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING' AND RefID = ? AND LedgerDate = ?",
                    {id, db::DateText(earlier.date())}),
              6);
    // 1000 - 1000 - 400: the reversal clears the old opening and the CR opening of 400 remains.
    EXPECT_EQ(mdlLedger::GetAccountBalance(head), Units(-400));
    EXPECT_EQ(Currency::FromVariant(PartyColumn(id, "OpeningBalance")), Units(400));
    EXPECT_EQ(PartyColumn(id, "OpeningType").toString(), "CR");

    // In a closed month the correction is refused and nothing changes.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate) VALUES (?, ?)", {tenant, "2023-06-30"});
    // p still carries 2 January 2023 as its opening date, which the lock up to 30 June covers, so
    // even dropping the opening to zero is refused.
    p.openingBalance = {};
    msgs.Clear();
    EXPECT_EQ(SaveParty(p), 0);
    EXPECT_EQ(Lines("OPENING", id).size(), 6);
    EXPECT_EQ(Currency::FromVariant(PartyColumn(id, "OpeningBalance")), Units(400));

    // The first day after the lock. The correction is accepted there although the rows it undoes
    // lie in the closed period.
    p.openingDate = QDate(2023, 7, 1);
    EXPECT_EQ(SaveParty(p), id);
    // Only the reversal is added, as an opening of zero posts nothing: 6 + 2 rows, and -400 + 400
    // leaves the head at zero.
    EXPECT_EQ(Lines("OPENING", id).size(), 8);
    EXPECT_EQ(mdlLedger::GetAccountBalance(head), Currency());
    EXPECT_EQ(Lines("OPENING", other).size(), 2) << "other parties' openings stay";
}

TEST_F(PartyTest, AnOpeningThatCannotBeRepostedRefusesTheWholeSave)
{
    // An opening posted under reference 0 cannot be told apart from other parties'.
    const int id = SaveParty(Customer(QStringLiteral("LEGACY"), 300));
    Exec("UPDATE tbl_Ledger SET RefID = 0 WHERE RefType = 'OPENING'");
    const int headless = AddParty(QStringLiteral("HEADLESS"), 0);
    struct Case {
        int partyId;
        QString message;
    };
    const QList<Case> cases = {
        {id,
         "Opening balance cannot be changed: its ledger rows are not linked to this party. Correct it with a "
         "journal entry."},
        {headless, "Opening balance cannot be changed: the party has no ledger account"},
    };
    for (const Case& c : cases) {
        // Name and opening change in one save, so the refused opening has to take the rename down
        // with it.
        PartyRecord p = Customer(QStringLiteral("RENAMED"), 999);
        p.partyId = c.partyId;
        msgs.Clear();
        EXPECT_EQ(SaveParty(p), 0);
        EXPECT_EQ(msgs.texts, QStringList{c.message});
        EXPECT_NE(PartyColumn(c.partyId, "PartyName").toString(), "RENAMED");
    }
    EXPECT_EQ(Lines("OPENING", 0).size(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_Party' AND Action = 'UPDATE'"), 0);

    // Without a change of opening such a party saves as usual.
    PartyRecord keep = Customer(QStringLiteral("LEGACY CO"), 300);
    // The opening is the stored 300 DR, so the ledger need not be touched and the missing link
    // does not matter.
    keep.partyId = id;
    EXPECT_EQ(SaveParty(keep), id);
}

TEST_F(PartyTest, AccountLookupAndDeletion)
{
    const int id = SaveParty(Customer(QStringLiteral("ACME"), 50));
    const int head = GetPartyAccountID(id);
    EXPECT_GT(head, 0);
    EXPECT_EQ(GetPartyAccountID(AddParty(QStringLiteral("NO HEAD"), 0)), 0);
    EXPECT_EQ(GetPartyAccountID(AddParty(QStringLiteral("ALIEN"), head, AddTenant("OTHER"))), 0);
    EXPECT_EQ(GetAccountHeadIDByName(QStringLiteral("ACME")), head);
    EXPECT_EQ(GetPartyGroupID(true), payable);
    EXPECT_EQ(GetPartyGroupID(false), receivable);

    // The service holds the right itself, whoever calls it.
    msgs.Clear();
    EXPECT_FALSE(DeleteParty(id));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Party Delete\" (PARTY_DELETE). "
                                      "No role holds it yet."});
    EXPECT_EQ(GetPartyAccountID(id), head);
    Grant({"PARTY_DELETE"});
    msgs.Clear();
    // One answer is queued for the first call. The second finds none left and goes ahead, as the
    // confirmed deletion shows.
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(DeleteParty(id));
    EXPECT_TRUE(DeleteParty(id));
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Party?", "Delete Party?", "Deleted Successfully"}));
    EXPECT_EQ(GetPartyAccountID(id), 0);
    EXPECT_EQ(HeadId(QStringLiteral("ACME")), head) << "the head and its rows stay";
    EXPECT_EQ(mdlLedger::GetAccountBalance(head), Units(50));
}

TEST_F(PartyTest, ANameWiderThanItsColumnIsRefusedPlainlyAndNothingIsWritten)
{
    const int parties = Parties();
    const int heads = Heads();
    msgs.Clear();
    EXPECT_EQ(SaveParty(Customer(QString(1024 * 1024, QLatin1Char('N')))), 0);
    // The party's head, named after it, is written first and refused first.
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("CreatePartyAccount Error: AccountName is longer than 150 characters"));
    EXPECT_EQ(Parties(), parties);
    EXPECT_EQ(Heads(), heads);

    // As wide as the column fits; a rename one wider is refused and keeps the stored name.
    const QString widest(150, QLatin1Char('W'));
    const int id = SaveParty(Customer(widest));
    ASSERT_GT(id, 0);
    // 151 characters. A rename leaves the head's name alone, so here it is the limit of the
    // party's own name that is met.
    PartyRecord renamed = Customer(widest + QLatin1Char('W'));
    renamed.partyId = id;
    EXPECT_EQ(SaveParty(renamed), 0);
    EXPECT_EQ(PartyColumn(id, "PartyName").toString(), widest);
}
