/*
 * Checks how the aging report splits a party's balance by the age of its charges, from the ledger
 * rows up to the screens that show it. Tests write rows a number of days before the fixed day
 * kAsOf, call mdlPartyAging, and compare its lists, buckets and sums with literal figures, with
 * plain SQL sums, or with SettleFromRows, a second settlement done row by row. Amounts are signed
 * by side: debit less credit for customers, credit less debit for suppliers. One test changes the
 * ledger behind the balances kept in tbl_LedgerParty, and the last drives the forms through run,
 * filter, export and a failing read.
 */
#include "FakePartySearch.h"
#include "ScreenChecks.h"
#include "TicketScreenFixture.h"
#include "core/db/mdlDB.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlPartyBalances.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

namespace {

using mdlPartyAging::Side;

// Fixed rather than today's date, so ages, buckets and literal dates hold whenever the tests run:
// 100 days before it is 22 March 2026, the date the export check expects.
const QDate kAsOf(2026, 6, 30);

class PartyAgingTest : public TicketScreenTest {
protected:
    void SetUp() override
    {
        TicketScreenTest::SetUp();
        Grant({QStringLiteral("CUSTOMER_AGING_VIEW"), QStringLiteral("SUPPLIER_AGING_VIEW"), QStringLiteral("LEDGERSTATEMENT_VIEW")});
    }

public:
    // A ledger row of the party on its business day, `age` days before the as-of day.
    void Post(int party, int age, const char* debit, const char* credit, int tenantId = 0) const
    {
        // A negative age gives a day after kAsOf: -1 is 1 July 2026, used for rows the report must
        // leave out.
        const QDate day = kAsOf.addDays(-age);
        // EntryDate carries a time near the end of the day while LedgerDate is the bare day, and
        // the ages expected below follow LedgerDate. Amounts are passed as text, so 0.01 is handed
        // over as written and not as a binary fraction. A tenantId of 0 means the fixture's own
        // tenant.
        Insert("INSERT INTO tbl_Ledger (TenantID, EntryDate, LedgerDate, AccountHeadID, Debit, Credit, PartyID) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {tenantId ? tenantId : tenant, db::DateText(day) + QStringLiteral(" 23:59:00"),
                db::DateText(day), HeadOf(party), QString::fromLatin1(debit),
                QString::fromLatin1(credit), party},
               "LedgerID");
    }
    // Party 0 asks for all parties of the side. A failed read is noted with EXPECT_TRUE, because
    // ASSERT can't be used in a function that returns a value, so the test goes on with whatever
    // the result holds.
    static mdlPartyAging::Aging Run(Side side, bool onlyOutstanding = true, int party = 0)
    {
        mdlPartyAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlPartyAging::Run(side, kAsOf, party, onlyOutstanding, &aging, &error)) << error.toStdString();
        return aging;
    }
    // Joins the buckets, Current first and over 90 days last, so one comparison shows the whole
    // row: 1,760.00|0.00|720.00|0.00|0.00 is 1760 current and 720 aged 31 to 60 days.
    static QString Buckets(const mdlPartyAging::PartyAging& p)
    {
        QStringList cells;
        for (const Currency& amount : p.buckets)
            cells << amount.Format();
        return cells.join(u'|');
    }
};

// The ages sit on both sides of each limit: 30 and 31 days fall in buckets 1 and 2, 60 and 61 in 2
// and 3, 90 and 91 in 3 and 4. A charge of the day itself is bucket 0.
TEST_F(PartyAgingTest, RowsFallIntoTheirBucketsAtTheEdges)
{
    const struct {
        int age;
        int bucket;
    } edges[] = {{0, 0}, {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {90, 3}, {91, 4}};
    for (const auto& edge : edges) {
        // Emptied for each age, so that a single charge is the customer's whole balance and no
        // earlier row adds to the buckets.
        Exec("DELETE FROM tbl_Ledger");
        Post(customer, edge.age, "100", "0");
        const auto aging = Run(Side::Customer);
        ASSERT_EQ(aging.parties.size(), 1) << edge.age;
        // The other buckets are checked for zero too, which catches a charge counted in two of
        // them.
        for (int i = 0; i < mdlPartyAging::kBuckets; ++i)
            EXPECT_EQ(aging.parties[0].buckets[i], i == edge.bucket ? Amt("100") : Currency()) << edge.age << " bucket " << i;
        EXPECT_EQ(aging.parties[0].oldest, kAsOf.addDays(-edge.age));
    }
    Exec("DELETE FROM tbl_Ledger");
    Post(customer, -1, "100", "0"); // the day after
    // The outstanding filter is off, so the list is empty because of the date limit and not
    // because a small balance was filtered out.
    EXPECT_TRUE(Run(Side::Customer, false).parties.isEmpty());
}

// The same rows are read with the outstanding filter on and off. With it, a balance must be above
// 0.01, so 0.02 is listed while 0.01, a settled party and a prepaid one are not. Without it,
// active customers with rows of this tenant are listed by name whatever their balance.
TEST_F(PartyAgingTest, CreditsSettleTheOldestChargesAndTheOutstandingFilterWantsMoreThanACent)
{
    const int settled = AddParty(QStringLiteral("SETTLED CUSTOMER"));
    const int cent = AddParty(QStringLiteral("CENT CUSTOMER"));
    const int twoCents = AddParty(QStringLiteral("TWO CENTS CUSTOMER"));
    const int inactive = AddParty(QStringLiteral("GONE CUSTOMER"));
    const int paying = AddParty(QStringLiteral("PAYING CUSTOMER"));
    const int ahead = AddParty(QStringLiteral("PREPAID CUSTOMER"));
    // The inactive party is made a customer as well, so that its IsActive flag alone keeps its 500
    // off both lists.
    Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID IN (?, ?, ?, ?, ?, ?)",
         {settled, cent, twoCents, inactive, paying, ahead});
    Exec("UPDATE tbl_Party SET IsActive = 0 WHERE PartyID = ?", {inactive});
    Post(settled, 45, "100", "0");
    Post(settled, 5, "0", "100");
    Post(cent, 3, "0.01", "0");
    Post(twoCents, 3, "0.02", "0");
    Post(inactive, 3, "500", "0");
    Post(customer, 100, "900", "0", AddTenant("OTHER")); // another tenant's row on the same party id
    // February's invoice paid, a partial payment and an unallocated receipt against the rest.
    Post(paying, 130, "1400", "0");
    Post(paying, 100, "0", "1400");
    Post(paying, 40, "2000", "0");
    Post(paying, 20, "0", "1250");
    Post(paying, 10, "0", "30");
    Post(paying, 0, "1760", "0");
    // More paid than charged: in credit overall.
    Post(ahead, 40, "50", "0");
    Post(ahead, 3, "0", "80");

    auto names = [](const mdlPartyAging::Aging& aging) {
        QStringList list;
        for (const auto& p : aging.parties)
            list << p.partyName;
        return list;
    };
    EXPECT_EQ(names(Run(Side::Customer)), (QStringList{QStringLiteral("PAYING CUSTOMER"), QStringLiteral("TWO CENTS CUSTOMER")}));
    const auto all = Run(Side::Customer, false);
    // Asserted rather than expected, because the checks below pick parties by position: 1 is
    // PAYING, 2 is PREPAID and 3 is SETTLED.
    ASSERT_EQ(names(all), (QStringList{QStringLiteral("CENT CUSTOMER"), QStringLiteral("PAYING CUSTOMER"),
                                       QStringLiteral("PREPAID CUSTOMER"), QStringLiteral("SETTLED CUSTOMER"),
                                       QStringLiteral("TWO CENTS CUSTOMER")}));
    // The credits come to 1400 + 1250 + 30 = 2680. Oldest first, they clear the 1400 and then 1280
    // of the 2000, which leaves 720 at 40 days; the 1760 of the day is untouched, so 2480 is owed.
    EXPECT_EQ(Buckets(all.parties[1]), QStringLiteral("1,760.00|0.00|720.00|0.00|0.00"));
    EXPECT_EQ(all.parties[1].total, Amt("2480"));
    EXPECT_EQ(all.parties[1].oldest, kAsOf.addDays(-40)) << "the oldest charge still owed";
    // 50 charged and 80 paid leave -30, placed in Current although both rows are older than the
    // day.
    EXPECT_EQ(Buckets(all.parties[2]), QStringLiteral("-30.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(Buckets(all.parties[3]), QStringLiteral("0.00|0.00|0.00|0.00|0.00")) << "a paid invoice is in no bucket";
    EXPECT_EQ(all.parties[3].total, Currency());
    EXPECT_FALSE(all.parties[3].oldest.isValid());
    // Credits and the single cent count in the totals: 0.01 + 2480 - 30 + 0 + 0.02 = 2450.03. In
    // the Current column the prepaid 30 comes off the 1760, giving 1730.
    EXPECT_EQ(all.total, Amt("2450.03"));
    EXPECT_EQ(all.sums[0], Amt("1730"));
    // The same rows owe a supplier the other way round: its payment ahead settles the later bill.
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {settled});
    // With the signs turned, the 100 credited 5 days back is the charge and the 100 debited 45
    // days back pays it, so nothing is left to age.
    EXPECT_EQ(Buckets(Run(Side::Supplier, false).parties[0]), QStringLiteral("0.00|0.00|0.00|0.00|0.00"));
}

// What a party owes is its newest charges adding up to its balance: a long history read only as
// far back as it is owed, whatever else it holds.
TEST_F(PartyAgingTest, APartyOwesItsNewestChargesThatMakeUpItsBalance)
{
    // The balance is laid over the charges from the newest back, and the last one reached is taken
    // in part. In the first case 14 charges of 10 less 45 leave 95: the nine newest take 90 and
    // the one at 320 days the last 5, so over 90 days shows 10 + 5 = 15.
    const struct {
        const char* name;
        QList<std::tuple<int, const char*, const char*>> rows; // age, debit, credit
        const char* buckets;
        int oldest; // age of the oldest charge owed; -1 for none
    } cases[] = {
        {"A LONG HISTORY OWING TEN CHARGES",
         {{400, "10", "0"}, {380, "10", "0"}, {360, "10", "0"}, {340, "10", "0"}, {320, "10", "0"},
          {120, "10", "0"}, {80, "10", "0"}, {70, "10", "0"}, {50, "10", "0"}, {40, "10", "0"},
          {35, "10", "0"}, {25, "10", "0"}, {20, "10", "0"}, {10, "10", "0"}, {5, "0", "45"}},
         "0.00|30.00|30.00|20.00|15.00", 320},
        {"A CREDIT NOTE ON THE DAY OF A CHARGE", {{95, "300", "0"}, {95, "0", "120"}, {15, "50", "0"}},
         "0.00|50.00|0.00|0.00|180.00", 95},
        {"A CHARGE ON THE DAY, ONE AFTER IT", {{0, "70", "0"}, {-1, "500", "0"}, {62, "30", "0"}, {61, "0", "10"}},
         "70.00|0.00|0.00|20.00|0.00", 62},
        {"PAID DOWN TO PART OF ITS OLDEST OWED", {{200, "100", "0"}, {150, "100", "0"}, {45, "100", "0"}, {1, "0", "160"}},
         "0.00|0.00|100.00|0.00|40.00", 150},
        {"FIVE CHARGES ON ONE DAY ACROSS THE FIRST READ'S END",
         {{200, "10", "0"}, {30, "10", "0"}, {30, "10", "0"}, {30, "10", "0"}, {30, "10", "0"}, {30, "10", "0"},
          {10, "10", "0"}, {1, "0", "5"}},
         "0.00|60.00|0.00|0.00|5.00", 200},
        {"IN CREDIT AFTER A LONG HISTORY",
         {{300, "10", "0"}, {200, "10", "0"}, {100, "10", "0"}, {90, "10", "0"}, {80, "10", "0"}, {70, "0", "75"}},
         "-25.00|0.00|0.00|0.00|0.00", -1},
    };
    const int other = AddTenant("OTHER");
    // Two more cases traced: 300 - 120 + 50 = 230 is the 50 at 15 days and 180 of the 300 at 95
    // days, even though the credit fell on that same day. Seven charges of 10 less 5 leave 65,
    // which is 60 within 30 days and 5 of the charge at 200 days.
    for (const auto& c : cases) {
        Exec("DELETE FROM tbl_Ledger");
        for (const auto& [age, debit, credit] : c.rows)
            Post(customer, age, debit, credit);
        // An undated row counts on no day, and another tenant's rows on the same party never count.
        Insert("INSERT INTO tbl_Ledger (TenantID, AccountHeadID, Debit, Credit, PartyID) VALUES (?, ?, 999, 0, ?)",
               {tenant, HeadOf(customer), customer}, "LedgerID");
        // No case owes as much as 777, so counting this credit would show at once as a large
        // negative Current amount.
        Post(customer, 5, "0", "777", other);
        const auto aging = Run(Side::Customer, false);
        ASSERT_EQ(aging.parties.size(), 1) << c.name;
        EXPECT_EQ(Buckets(aging.parties[0]), QString::fromLatin1(c.buckets)) << c.name;
        // The buckets must add up to the balance. This holds for a party in credit too, since its
        // credit sits in Current: -25 and four zeros make -25.
        Currency total;
        for (const Currency& amount : aging.parties[0].buckets)
            total += amount;
        EXPECT_EQ(aging.parties[0].total, total) << c.name;
        // An oldest of -1 maps to an invalid QDate, the value expected for a party that owes
        // nothing.
        EXPECT_EQ(aging.parties[0].oldest, c.oldest < 0 ? QDate() : kAsOf.addDays(-c.oldest)) << c.name;
    }
}

// The balances the aging starts from are kept of the ledger (tbl_LedgerParty) and stay its sums
// whoever writes it: a posting, a back-dated one, an older desk's plain statements changing and
// removing rows, a reversal; as at the day and at past days, before and after they are kept again.
TEST_F(PartyAgingTest, TheKeptBalancesStayTheLedgersSumsWhateverItsWritersDo)
{
    const int other = AddParty(QStringLiteral("OTHER CUSTOMER"));
    const int supplier = AddParty(QStringLiteral("A SUPPLIER"));
    Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID = ?", {other});
    // Each of the three parties is on one side alone, so the check below can say which of them a
    // side has to list.
    Exec("UPDATE tbl_Party SET IsSupplier = 1, IsCustomer = 0 WHERE PartyID = ?", {supplier});
    Post(customer, 200, "500", "0");
    Post(customer, 100, "0", "200");
    Post(other, 50, "80", "0");
    Post(supplier, 70, "0", "900");
    // The reference figure, summed from the ledger itself without the kept balances. A row with no
    // LedgerDate fails the comparison and drops out, and COALESCE turns the sum of no rows into 0.
    const auto sumOf = [](int party, const QDate& asOf, bool customerSide) {
        return Currency::FromVariant(ExecScalar(
            QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ? "
                           "AND LedgerDate <= ?")
                .arg(customerSide ? QStringLiteral("Debit - Credit") : QStringLiteral("Credit - Debit")),
            {gTenantID, party, db::DateText(asOf)}));
    };
    // ASSERT leaves just the lambda, not the test: after a failed read this check ends while the
    // steps below carry on.
    const auto expectTheLedgersBalances = [&] {
        // The days fall between the posted rows. At 60 days back the customer's two rows give 500
        // - 200 = 300, at 150 days back the first alone gives 500, and 40 days ahead takes in the
        // row a later step moves to 20 days after kAsOf.
        for (const QDate& asOf : {kAsOf, kAsOf.addDays(-60), kAsOf.addDays(-150), kAsOf.addDays(40)})
            for (const Side side : {Side::Customer, Side::Supplier}) {
                SCOPED_TRACE(asOf.toString(Qt::ISODate).toStdString());
                mdlPartyAging::Aging aging;
                QString error;
                ASSERT_TRUE(mdlPartyAging::Run(side, asOf, 0, false, &aging, &error)) << error.toStdString();
                QList<int> listed;
                for (const auto& p : aging.parties) {
                    listed << p.partyID;
                    EXPECT_EQ(p.total, sumOf(p.partyID, asOf, side == Side::Customer)) << p.partyName.toStdString();
                }
                const QList<int> ofTheSide = side == Side::Customer ? QList<int>{customer, other} : QList<int>{supplier};
                // Checked both ways: a party with a dated row by that day must be listed whatever
                // its balance, and one without must not be. At 150 days back the supplier's row of
                // 70 days ago doesn't count yet.
                for (int party : ofTheSide) {
                    const bool hasRows = ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ? "
                                                    "AND LedgerDate <= ?",
                                                    {gTenantID, party, db::DateText(asOf)})
                                             .toInt()
                        > 0;
                    EXPECT_EQ(listed.contains(party), hasRows) << party;
                }
            }
    };
    // Each party kept holds its rows' sums up to the mark.
    const auto expectKeptSums = [&] {
        // The row with PartyID 0 carries the tenant's mark, the LedgerID up to which the party
        // rows' sums are compared.
        const int mark = ExecScalar("SELECT UpToLedgerID FROM tbl_LedgerParty WHERE TenantID = ? AND PartyID = 0",
                                    {gTenantID})
                             .toInt();
        ASSERT_GT(mark, 0);
        // Sets each kept row beside sums taken afresh from ledger rows up to the mark. Undated
        // rows are excluded from the two sums explicitly; MAX skips null days by itself.
        auto rs = gConn.Query(QStringLiteral("SELECT k.PartyID, k.Debit, k.Credit, k.FirstDay, k.LastDay, "
                                             "(SELECT COALESCE(SUM(l.Debit), 0) FROM tbl_Ledger l WHERE l.TenantID = k.TenantID "
                                             "AND l.PartyID = k.PartyID AND l.LedgerID <= ? AND l.LedgerDate IS NOT NULL) AS D, "
                                             "(SELECT COALESCE(SUM(l.Credit), 0) FROM tbl_Ledger l WHERE l.TenantID = k.TenantID "
                                             "AND l.PartyID = k.PartyID AND l.LedgerID <= ? AND l.LedgerDate IS NOT NULL) AS C, "
                                             "(SELECT MAX(l.LedgerDate) FROM tbl_Ledger l WHERE l.TenantID = k.TenantID "
                                             "AND l.PartyID = k.PartyID AND l.LedgerID <= ?) AS L "
                                             "FROM tbl_LedgerParty k WHERE k.TenantID = ? AND k.PartyID > 0"),
                              {mark, mark, mark, gTenantID});
        ASSERT_TRUE(rs);
        int kept = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++kept) {
            SCOPED_TRACE(rs->Int(QStringLiteral("PartyID")));
            EXPECT_EQ(rs->Money(QStringLiteral("Debit")), rs->Money(QStringLiteral("D")));
            EXPECT_EQ(rs->Money(QStringLiteral("Credit")), rs->Money(QStringLiteral("C")));
            EXPECT_EQ(rs->Date(QStringLiteral("LastDay")), rs->Date(QStringLiteral("L")));
        }
        // The customer, the other customer and the supplier make at least three. Without this an
        // empty table would pass, as the loop would compare nothing.
        EXPECT_GE(kept, 3);
    };
    const auto keepAgain = [] {
        db::Transaction tx(gConn);
        ASSERT_TRUE(mdlPartyBalances::KeepTenants({gTenantID}));
        ASSERT_TRUE(tx.Commit());
    };
    expectTheLedgersBalances(); // the first read keeps them
    expectKeptSums();
    // The steps build on one another and find rows by amount, so their order matters. After the
    // back-dated posting the other customer owes 80 + 25 = 105; the 200 credit then moved to it is
    // dated after kAsOf, so 105 still stands on that day while 40 days ahead shows -95.
    const struct {
        const char* what;
        std::function<void()> write;
    } steps[] = {
        {"a posting", [&] { Post(customer, 3, "40", "0"); }},
        {"a back-dated posting", [&] { Post(other, 400, "25", "0"); }},
        {"an older desk's amount changed",
         [&] { Exec("UPDATE tbl_Ledger SET Debit = 650 WHERE PartyID = ? AND Debit = 500", {customer}); }},
        {"an older desk's row moved to another party and day",
         [&] { Exec("UPDATE tbl_Ledger SET PartyID = ?, LedgerDate = ? WHERE PartyID = ? AND Credit = 200",
                    {other, db::DateText(kAsOf.addDays(20)), customer}); }},
        {"an older desk's row deleted", [&] { Exec("DELETE FROM tbl_Ledger WHERE PartyID = ? AND Debit = 80", {other}); }},
        {"a reversal",
         [&] {
             // The debit cancels the supplier's 900 and the new credit bills 300, so its balance
             // drops from 900 to 300.
             Post(supplier, 2, "900", "0");
             Post(supplier, 2, "0", "300");
         }},
        {"a row of no day given one",
         [&] {
             // The balances are kept again while the row has no day, and the day is set
             // afterwards, so the gain must come from a row that was already there: the other
             // customer goes from 25 to 95 as at kAsOf.
             Insert("INSERT INTO tbl_Ledger (TenantID, AccountHeadID, Debit, Credit, PartyID) VALUES (?, ?, 70, 0, ?)",
                    {tenant, HeadOf(other), other}, "LedgerID");
             keepAgain();
             Exec("UPDATE tbl_Ledger SET LedgerDate = ? WHERE PartyID = ? AND LedgerDate IS NULL",
                  {db::DateText(kAsOf.addDays(-10)), other});
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        // Checked before and after keeping again: first the read has to allow for a write made
        // since the balances were last kept, then the freshly kept balances must not count that
        // write twice.
        expectTheLedgersBalances();
        keepAgain();
        expectKeptSums();
        expectTheLedgersBalances();
    }
}

// What each party owes, settled straight from its rows: its credits pay its charges oldest first,
// what is left of each charge aged by its day; a party in credit shows its credit as Current.
struct Settled {
    // Charges less credits. When it is zero or below nothing is owed, and oldest stays invalid.
    Currency total;
    mdlPartyAging::Buckets buckets;
    QDate oldest;
};

// Serves as the yardstick, so it reads the ledger rows directly and leaves tbl_LedgerParty out. A
// party without a counted row is missing from the result, not present with zeros.
QHash<int, Settled> SettleFromRows(Side side, const QDate& asOf)
{
    auto rs = gConn.Query(QStringLiteral("SELECT l.PartyID, l.LedgerDate, l.Debit, l.Credit FROM tbl_Ledger l JOIN tbl_Party p "
                                         "ON p.PartyID = l.PartyID AND p.TenantID = l.TenantID WHERE l.TenantID = ? "
                                         "AND l.LedgerDate <= ? AND p.IsActive = 1 AND p.%1 = 1")
                              .arg(side == Side::Customer ? QStringLiteral("IsCustomer") : QStringLiteral("IsSupplier")),
                          {gTenantID, db::DateText(asOf)});
    EXPECT_TRUE(rs);
    QHash<int, QList<std::pair<QDate, Currency>>> charges;
    QHash<int, Currency> credits;
    // rs is tested again because EXPECT_TRUE doesn't stop the function; a failed query then yields
    // an empty result.
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        Currency amount = rs->Money(QStringLiteral("Debit")) - rs->Money(QStringLiteral("Credit"));
        if (side == Side::Supplier)
            amount = Currency() - amount;
        const int party = rs->Int(QStringLiteral("PartyID"));
        // Creates a zero entry through operator[]. Without it a party with charges and no credits
        // would be lost, because the settlement below walks the credits map.
        credits[party];
        if (amount > Currency())
            charges[party].append({rs->Date(QStringLiteral("LedgerDate")), amount});
        else
            credits[party] -= amount;
    }
    QHash<int, Settled> settled;
    for (auto it = credits.cbegin(); it != credits.cend(); ++it) {
        QList<std::pair<QDate, Currency>> owed = charges.value(it.key());
        // Charges of one day may end up in any order. That doesn't change the result, since they
        // share a bucket and a date, and the credit spent on that day is the same in total.
        std::sort(owed.begin(), owed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Settled& party = settled[it.key()];
        // The credit still to be spent, used up charge by charge. For TIES ON ONE DAY as at kAsOf,
        // 25 pays the 10 at 200 days, one charge of 10 at 30 days and half of the next, which
        // leaves 45 in bucket 1.
        Currency unpaid = it.value();
        party.total = Currency() - unpaid;
        for (const auto& [day, amount] : owed) {
            party.total += amount;
            const Currency paid = qMin(amount, unpaid);
            unpaid -= paid;
            if (paid == amount)
                continue;
            const qint64 age = day.daysTo(asOf);
            party.buckets[age <= 0 ? 0 : age <= 30 ? 1 : age <= 60 ? 2 : age <= 90 ? 3 : 4] += amount - paid;
            if (!party.oldest.isValid())
                party.oldest = day;
        }
        // Here the credits cover all charges, so the loop has put nothing in the buckets. The
        // balance goes into Current and the rest stay zero: 50 charged and 80 paid show as -30.
        if (party.total <= Currency())
            party.buckets = {party.total};
    }
    return settled;
}

// Puts a whole row into one string, so a party listed in stages can be compared with the full read
// at once. A party that owes nothing ends in an empty date.
QString Shown(const mdlPartyAging::PartyAging& p)
{
    QStringList cells{QString::number(p.partyID), p.partyName, p.total.Format()};
    for (const Currency& amount : p.buckets)
        cells << amount.Format();
    return (cells << p.oldest.toString(Qt::ISODate)).join(u'|');
}

// The aging is the plain settlement of the rows, whoever's they are and however far back a balance
// reaches; and a screen's first rows, then the rest, come to the same list as the whole read.
TEST_F(PartyAgingTest, TheAgingIsThePlainSettlementOfTheRowsWindowAfterWindow)
{
    const auto add = [&](const char* name) {
        const int party = AddParty(QString::fromLatin1(name));
        Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID = ?", {party});
        return party;
    };
    const int credit = add("IN CREDIT");
    Post(credit, 40, "50", "0");
    Post(credit, 3, "0", "80");
    // Charges and credits are both 160: listed with zeros when all parties are asked for, absent
    // when just the owing ones are.
    const int covered = add("EXACTLY COVERED");
    Post(covered, 45, "100", "0");
    Post(covered, 20, "60", "0");
    Post(covered, 5, "0", "160");
    const int onTheDay = add("CHARGED ON THE DAY");
    Post(onTheDay, 0, "70", "0");
    Post(onTheDay, 62, "30", "0");
    Post(onTheDay, 61, "0", "10");
    Post(onTheDay, -1, "500", "0"); // the day after
    const int ties = add("TIES ON ONE DAY");
    Post(ties, 200, "10", "0");
    for (int i = 0; i < 6; ++i)
        Post(ties, 30, "10", "0");
    Post(ties, 1, "0", "25");
    // Owing thirty charges back: more than the first reads' charges of a party.
    const int long_ = add("LONG HISTORY");
    // Thirty charges of 10 less the 5 below leave 295, so the balance reaches back to the oldest
    // charge, at 290 days, with 5 of it still owed.
    for (int age = 0; age < 300; age += 10)
        Post(long_, age, "10", "0");
    Post(long_, 0, "0", "5");
    const int reversed = add("REVERSED AND CANCELLED");
    Post(reversed, 50, "40", "0");
    Post(reversed, 20, "500", "0");
    Post(reversed, 20, "0", "500");
    Post(reversed, 10, "75", "0");
    // Another tenant's rows on these parties, and its own customer, never count.
    const int other = AddTenant("OTHER");
    Post(long_, 5, "0", "300", other);
    Post(credit, 100, "900", "0", other);
    Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) VALUES (?, 'ELSEWHERE', 1, 1)", {other},
           "PartyID");
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {reversed});
    // More owing parties than one statement lists by id, so the rest are read for the side at once.
    for (int i = 0; i < 510; ++i) {
        // qPrintable points into a temporary string that lives until this statement ends; that is
        // long enough, as add turns the name into its own QString during the call.
        const int party = add(qPrintable(QStringLiteral("FILLER %1").arg(i, 3, 10, QLatin1Char('0'))));
        Post(party, i % 130, "20", "0");
        // Every third filler pays 25 against its 20 and ends 5 in credit, which mixes parties in
        // credit among the owing ones.
        if (i % 3 == 0)
            Post(party, i % 7, "0", "25");
    }
    Run(Side::Customer); // keeps the balances: what follows changes rows among those summed
    Exec("DELETE FROM tbl_Ledger WHERE PartyID = ? AND Debit = 75", {reversed}); // a document cancelled
    // As a customer this party now has 540 of charges and 515 of credits, so 25 remains of the
    // charge at 20 days. As a supplier the same rows read as 515 charged and 540 paid, a credit of
    // 25.
    Post(reversed, 2, "0", "15");

    for (const QDate& asOf : {kAsOf, kAsOf.addDays(-60)})
        for (const Side side : {Side::Customer, Side::Supplier})
            for (const bool onlyOutstanding : {false, true}) {
                SCOPED_TRACE(asOf.toString(Qt::ISODate).toStdString() + (side == Side::Customer ? " customers" : " suppliers")
                             + (onlyOutstanding ? " owing" : " all"));
                mdlPartyAging::Aging whole;
                QString error;
                ASSERT_TRUE(mdlPartyAging::Run(side, asOf, 0, onlyOutstanding, &whole, &error)) << error.toStdString();
                const QHash<int, Settled> settled = SettleFromRows(side, asOf);
                QList<int> expected;
                for (auto it = settled.cbegin(); it != settled.cend(); ++it)
                    if (!onlyOutstanding || it->total > Amt("0.01"))
                        expected << it.key();
                QList<int> listed;
                mdlPartyAging::Buckets sums;
                for (const auto& p : whole.parties) {
                    listed << p.partyID;
                    // A party the plain settlement doesn't know yields an empty Settled; the
                    // comparison of ids below is what reports it by name of id, in either
                    // direction.
                    const Settled plain = settled.value(p.partyID);
                    EXPECT_EQ(p.total, plain.total) << p.partyName.toStdString();
                    EXPECT_EQ(p.buckets, plain.buckets) << p.partyName.toStdString();
                    EXPECT_EQ(p.oldest, plain.oldest) << p.partyName.toStdString();
                    for (int i = 0; i < mdlPartyAging::kBuckets; ++i)
                        sums[i] += p.buckets[i];
                }
                EXPECT_EQ(whole.sums, sums);
                // The hash has no order and the report has its own, so both id lists are sorted to
                // compare which parties are listed and not their sequence.
                std::sort(expected.begin(), expected.end());
                std::sort(listed.begin(), listed.end());
                EXPECT_EQ(listed, expected);

                const qsizetype size = whole.parties.size();
                // Covers no first rows, a few, one short of all, exactly all and more than there
                // are. When the list is empty, size - 1 is -1, so a negative count has to work as
                // well.
                for (const qsizetype firstRows : {qsizetype(0), qsizetype(1), qsizetype(3), size - 1, size, size + 2}) {
                    SCOPED_TRACE(firstRows);
                    mdlPartyAging::Aging shown;
                    ASSERT_TRUE(mdlPartyAging::ListFirst(side, asOf, 0, onlyOutstanding, static_cast<int>(firstRows), &shown,
                                                         &error))
                        << error.toStdString();
                    ASSERT_EQ(shown.parties.size(), size);
                    EXPECT_EQ(shown.total, whole.total);
                    // Whole has to be true exactly when no party past the first rows has a balance
                    // above zero. Settled parties and those in credit have no charges left to age,
                    // so they don't hold the column sums back.
                    bool restOwing = false;
                    for (qsizetype i = 0; i < size; ++i)
                        if (i < firstRows)
                            EXPECT_EQ(Shown(shown.parties[i]), Shown(whole.parties[i]));
                        else
                            restOwing = restOwing || whole.parties[i].total > Currency();
                    EXPECT_EQ(shown.Whole(), !restOwing) << "the column sums are of every party or none";
                    // AgeRest completes the same object in place; after it the rows and sums must
                    // match the single full read.
                    ASSERT_TRUE(mdlPartyAging::AgeRest(&shown, &error)) << error.toStdString();
                    for (qsizetype i = 0; i < size; ++i)
                        EXPECT_EQ(Shown(shown.parties[i]), Shown(whole.parties[i]));
                    EXPECT_EQ(shown.sums, whole.sums);
                }
            }
}

TEST_F(PartyAgingTest, TheScreensRunOpenTheStatementAndExport)
{
    for (const char* menu : {"ACC_CUSTOMER_AGING", "ACC_SUPPLIER_AGING"}) {
        ASSERT_TRUE(OpenScreen(menu));
        ExpectTidyLayout(form);
        EXPECT_FALSE(Enabled("cmdExport"));
    }
    // The comma and the quotes in the name are there for the export check, which expects the field
    // quoted and its inner quotes doubled.
    Exec("UPDATE tbl_Party SET PartyName = 'ACME, \"A\"' WHERE PartyID = ?", {customer});
    Post(customer, 100, "1234.5", "0");
    ASSERT_TRUE(OpenScreen("ACC_CUSTOMER_AGING"));
    // The field takes day/month/year, so the ISO form is refused with a message and the focus goes
    // back to the field.
    Type("txtAsOfDate", QStringLiteral("2026-06-30"));
    Click("cmdRun");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Invalid as-of date")});
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtAsOfDate"));
    Type("txtAsOfDate", QStringLiteral("30/06/2026"));
    Click("cmdRun");
    QTreeWidget* list = ListOf("lvwAging");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Column 7 is the over 90 days bucket: the name is in column 1, the total in 2 and the five
    // buckets in 3 to 7. The labels count from 1, so lblB5 is the sum of that same bucket.
    EXPECT_EQ(list->topLevelItem(0)->text(7), QStringLiteral("1,234.50"));
    EXPECT_EQ(list->topLevelItem(0)->foreground(1).color(), QColor(192, 0, 0));
    EXPECT_EQ(Text("lblB5"), QStringLiteral("1,234.50"));
    msgs.Clear();
    Click("cmdExport");
    ASSERT_EQ(msgs.texts.size(), 1);
    // The second line of the message is the path of the written file.
    const QString path = msgs.texts[0].section(QStringLiteral("\r\n"), 1, 1);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("CustomerAging_")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The literal is split after the byte order mark because the C of Customer is a hex digit and
    // would be read as part of the \xBF escape. Amounts are written without thousands separators,
    // unlike on the screen.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF" "Customer,Total,Current,1-30,31-60,61-90,90+,Oldest\r\n"
                                         "\"ACME, \"\"A\"\"\",1234.50,0.00,0.00,0.00,0.00,1234.50,\"22/03/2026\"\r\n"));

    // A customer is found by the party search and aged alone; Clear ages every customer again.
    const int other = AddParty(QStringLiteral("OTHER CUSTOMER"));
    Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID = ?", {other});
    Post(other, 10, "50", "0");
    // Register hands back a factory that Restore needs later, so it is held until the search has
    // been used. The chosen party is set before the click that opens the search.
    const FormRegistry::Factory search = FakePartySearch::Register();
    FakePartySearch::chosenId = other;
    FakePartySearch::chosenName = QStringLiteral("OTHER CUSTOMER");
    Click("cmdSelectCustomer");
    EXPECT_EQ(FakePartySearch::askedType, "CUSTOMER");
    Click("cmdRun");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("OTHER CUSTOMER"));
    Click("cmdClearFilter");
    Click("cmdRun");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    FakePartySearch::Restore(search);

    // More parties than the first rows: the rest are aged under the note, then listed with the sums.
    for (int i = 0; i < mdlPartyAging::kFirstRows + 5; ++i) {
        const int party = AddParty(QStringLiteral("MANY %1").arg(i, 3, 10, QLatin1Char('0')));
        Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID = ?", {party});
        Post(party, 95, "10", "0");
    }
    Click("cmdRun");
    ASSERT_EQ(list->topLevelItemCount(), mdlPartyAging::kFirstRows + 7);
    EXPECT_EQ(list->topLevelItem(mdlPartyAging::kFirstRows + 6)->text(1), QStringLiteral("OTHER CUSTOMER"));
    EXPECT_EQ(list->topLevelItem(mdlPartyAging::kFirstRows + 5)->text(7), QStringLiteral("10.00"));
    // The literals hold for a kFirstRows of 100: 105 parties at 10 make 1050, plus 1234.50 over 90
    // days is 2284.50, and the 50 aged 10 days brings the total to 2334.50.
    EXPECT_EQ(Text("lblTotal"), QStringLiteral("2,334.50"));
    EXPECT_EQ(Text("lblB5"), QStringLiteral("2,284.50"));
    EXPECT_EQ(Text("lblB2"), QStringLiteral("50.00"));
    EXPECT_TRUE(Enabled("cmdExport"));
    // A read that fails shows nothing of the last one.
    Exec("ALTER TABLE tbl_LedgerParty RENAME TO tbl_LedgerPartyAway");
    Exec("ALTER TABLE tbl_Ledger RENAME TO tbl_LedgerAway");
    msgs.Clear();
    Click("cmdRun");
    // The tables get their names back before the first ASSERT, so a failed check can't leave them
    // renamed for the run that follows.
    Exec("ALTER TABLE tbl_LedgerAway RENAME TO tbl_Ledger");
    Exec("ALTER TABLE tbl_LedgerPartyAway RENAME TO tbl_LedgerParty");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith(QStringLiteral("Run report error: "))) << msgs.texts[0].toStdString();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(Text("lblTotal"), QStringLiteral("0.00"));
    EXPECT_EQ(Text("lblB5"), QStringLiteral("0.00"));
    EXPECT_FALSE(Enabled("cmdExport"));
    Click("cmdRun");
    ASSERT_EQ(list->topLevelItemCount(), mdlPartyAging::kFirstRows + 7);

    // The top row is ACME, the fixture's customer, whose id the opened statement must receive in
    // PreselectPartyID.
    list->setCurrentItem(list->topLevelItem(0));
    Click("cmdOpen");
    ASSERT_TRUE(gWorkspaceForm);
    EXPECT_EQ(gWorkspaceForm->objectName(), QStringLiteral("frmLedgerStatement"));
    EXPECT_EQ(gWorkspaceForm->property("PreselectPartyID").toInt(), customer);
}

} // namespace
