/*
 * Tests the shared ledger queries behind the reports: the sign of a balance, the limits of a date
 * range, and sums by head, nature and reference type. A rule that exists in two forms is checked
 * by running both on the same data, such as the sign in C++ and in SQL, or the cash and bank set
 * in a query and in the ledger lookup. Postings often use amounts like 1, 10 and 100, so that a
 * total reveals which rows it contains. Rows of another tenant are mixed in where a query could
 * pick them up by mistake.
 */
#include "ReportFixture.h"
#include "ledger/mdlLedgerLookup.h"
#include "reports/mdlReportQuery.h"
#include <algorithm>

namespace rq = mdlReportQuery;

namespace {

using ReportQueryTest = ReportTest;

// Gives a group type as stored, the nature it should be read as, and the signed balance of 100
// debit and 40 credit under it.
struct NatureCase {
    const char* groupType;
    rq::Nature nature;
    const char* balanceOf100Dr40Cr;
};

// Debit natures give 100 less 40, credit natures the reverse. Case is ignored but the whole word
// must match, so "ASSETS" has no nature. Without a nature the balance is 0, not the plain
// difference. Both sign tests below walk this one table, so a new nature belongs here.
const NatureCase kNatureCases[] = {
    {"ASSET", rq::Nature::Asset, "60"},         {"expense", rq::Nature::Expense, "60"},
    {"LIABILITY", rq::Nature::Liability, "-60"}, {"Equity", rq::Nature::Equity, "-60"},
    {"INCOME", rq::Nature::Income, "-60"},       {"", rq::Nature::None, "0"},
    {"CAPITAL", rq::Nature::None, "0"},          {"ASSETS", rq::Nature::None, "0"},
};

// Heads of the figures by name.
const rq::HeadFigure* HeadNamed(const QList<rq::HeadFigure>& heads, const QString& name)
{
    auto it = std::find_if(heads.begin(), heads.end(), [&](const rq::HeadFigure& h) { return h.accountName == name; });
    // The pointer leads into the caller's list and becomes invalid when that list is filled again.
    // It is null for a name that is not there, so callers test it before reading through it.
    return it == heads.end() ? nullptr : &*it;
}

} // namespace

TEST(ReportQueryRules, SignsABalanceByTheNatureOfItsGroup)
{
    for (const NatureCase& c : kNatureCases) {
        SCOPED_TRACE(c.groupType);
        const rq::Nature nature = rq::NatureOf(QString::fromLatin1(c.groupType));
        EXPECT_EQ(nature, c.nature);
        EXPECT_EQ(rq::Signed(nature, Currency::FromUnits(100), Currency::FromUnits(40)),
                  Currency::FromString(QString::fromLatin1(c.balanceOf100Dr40Cr)));
        // The method on a movement must give the same figure as the free function, since reports
        // may use either.
        EXPECT_EQ(rq::Movement({Currency::FromUnits(100), Currency::FromUnits(40)}).Signed(nature),
                  rq::Signed(nature, Currency::FromUnits(100), Currency::FromUnits(40)));
    }
    // The way back from a nature gives the stored spelling in capitals, and an empty text where
    // there is none.
    EXPECT_EQ(rq::GroupTypeOf(rq::Nature::Liability), "LIABILITY");
    EXPECT_EQ(rq::GroupTypeOf(rq::Nature::None), "");
}

TEST_F(ReportQueryTest, TheSqlSignRuleAgreesWithTheProgramsForEveryGroupType)
{
    int n = 0;
    for (const NatureCase& c : kNatureCases) {
        ++n;
        // A group and head of its own per case keep the posted 100 and 40 from mixing with those
        // of the other cases.
        const int head = AddHead(QStringLiteral("H%1").arg(n), AddTypedGroup(QStringLiteral("G%1").arg(n), c.groupType));
        Post({head, "2024-03-05 10:00:00", "100", "40"});
        SCOPED_TRACE(c.groupType);
        // The sign rule is placed into a real query here, so the database evaluates it. A
        // difference from the C++ rule would make a total summed in SQL disagree with one summed
        // in the program.
        const QVariant inSql = ExecScalar(
            QStringLiteral("SELECT SUM(%1) FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                           "JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID WHERE l.AccountHeadID = ?")
                .arg(rq::SignedSql("g.GroupType", "l.Debit", "l.Credit")),
            {head});
        EXPECT_EQ(Currency::FromVariant(inSql), Currency::FromString(QString::fromLatin1(c.balanceOf100Dr40Cr)));
    }
}

TEST_F(ReportQueryTest, APeriodIsWholeDaysAndAnAsAtDateIncludesItsDay)
{
    // The sum names the rows: 110 is the two March postings, and 111 adds the one from the last
    // second of February.
    Post({cash, "2024-02-29 23:59:59", "1"});
    Post({cash, "2024-03-01 00:00:00", "10"});
    Post({cash, "2024-03-31 23:59:59", "100"});
    Post({cash, "2024-04-01 00:00:00", "1000"});

    struct Case {
        rq::Range range;
        const char* debit;
    };
    // A period whose start lies after its end is empty, and so is an as-at range without a valid
    // date; neither falls back to the whole ledger.
    const Case cases[] = {
        {rq::Range::Period(Day("2024-03-01"), Day("2024-03-31")), "110"},
        {rq::Range::Period(Day("2024-03-31"), Day("2024-03-31")), "100"},
        {rq::Range::Period(Day("2024-04-01"), Day("2024-03-31")), "0"}, // From after To: an empty period
        {rq::Range::Period(Day("2024-05-01"), Day("2024-03-01")), "0"},
        {rq::Range::AsAt(Day("2024-03-31")), "111"},
        {rq::Range::AsAt(Day("2024-02-28")), "0"},
        {rq::Range::AsAt(QDate()), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.from.toString(Qt::ISODate).toStdString() + " .. "
                     + c.range.to.toString(Qt::ISODate).toStdString());
        rq::Movement total;
        QString error;
        ASSERT_TRUE(rq::SumLedger({.range = c.range}, &total, &error)) << error.toStdString();
        EXPECT_EQ(total.debit, Money(c.debit));

        // The same range goes through the second query, which must agree with the first. The head
        // is listed even when the range holds none of its rows.
        QList<rq::HeadFigure> heads;
        ASSERT_TRUE(rq::HeadTotals({.ranges = {c.range}}, &heads, &error)) << error.toStdString();
        ASSERT_TRUE(HeadNamed(heads, "Cash in Hand"));
        EXPECT_EQ(HeadNamed(heads, "Cash in Hand")->moves.value(0).debit, Money(c.debit));
    }
}

TEST_F(ReportQueryTest, HeadTotalsListEveryHeadOfTheNaturesAskedWithItsSumsInEachRange)
{
    Post({cash, "2024-03-10 09:00:00", "500"});
    Post({sales, "2024-03-10 09:00:00", "0", "500"});
    Post({cash, "2024-02-10 09:00:00", "70"});
    Post({capital, "2024-02-10 09:00:00", "0", "70"});
    Post({suspense, "2024-03-11 09:00:00", "5"});
    const int other = AddTenant("OTHER");
    const int alien = AddHead(QStringLiteral("Alien Cash"), AddTypedGroup(QStringLiteral("A"), "ASSET", other), other);
    Post({alien, "2024-03-10 09:00:00", "999", "0", "TEST", 1, {}, other});
    // Filtering by the head's tenant alone would let this row through, so the ledger row's own
    // tenant has to be checked too.
    Post({cash, "2024-03-10 09:00:00", "999", "0", "TEST", 1, {}, other}); // the other tenant's row on our head

    QList<rq::HeadFigure> heads;
    QString error;
    const rq::Range march = rq::Range::Period(Day("2024-03-01"), Day("2024-03-31"));
    const rq::Range february = rq::Range::Period(Day("2024-02-01"), Day("2024-02-29"));
    ASSERT_TRUE(rq::HeadTotals({.ranges = {march, february}}, &heads, &error)) << error.toStdString();
    // The list covers all heads of the tenant, including those without postings, and the foreign
    // head does not add to it.
    EXPECT_EQ(heads.size(), Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}));
    EXPECT_FALSE(HeadNamed(heads, "Alien Cash"));
    ASSERT_TRUE(HeadNamed(heads, "Cash in Hand") && HeadNamed(heads, "Suspense") && HeadNamed(heads, "Petty Cash"));
    const rq::HeadFigure& cashHead = *HeadNamed(heads, "Cash in Hand");
    EXPECT_EQ(cashHead.moves.size(), 2);
    // The sums stand in the order the ranges were asked for, here March first and then February,
    // not in date order.
    EXPECT_EQ(cashHead.moves.value(0).debit, Money("500"));
    EXPECT_EQ(cashHead.moves.value(1).debit, Money("70"));
    EXPECT_EQ(cashHead.nature, rq::Nature::Asset);
    EXPECT_EQ(cashHead.groupName, "Cash & Bank");
    EXPECT_EQ(HeadNamed(heads, "Suspense")->nature, rq::Nature::None);
    EXPECT_EQ(HeadNamed(heads, "Petty Cash")->moves.value(0).Net(), Currency()) << "a head without rows takes part";
    EXPECT_TRUE(std::is_sorted(heads.begin(), heads.end(), [](const rq::HeadFigure& a, const rq::HeadFigure& b) {
        return a.accountName.compare(b.accountName, Qt::CaseInsensitive) < 0;
    }));

    // The list filled above is passed in again and must be replaced, not added to; the size check
    // on the last query would notice leftovers.
    ASSERT_TRUE(rq::HeadTotals({.ranges = {march}, .natures = {rq::Nature::Income, rq::Nature::Equity}}, &heads, &error));
    QStringList names;
    for (const rq::HeadFigure& h : heads)
        names << h.accountName;
    EXPECT_TRUE(names.contains("Owner Capital") && names.contains("Sales Revenue"));
    EXPECT_FALSE(names.contains("Cash in Hand") || names.contains("Suspense"));
    // A credit of 500 on an income head reads as plus 500 once signed by its nature.
    EXPECT_EQ(HeadNamed(heads, "Sales Revenue")->moves.value(0).Signed(rq::Nature::Income), Money("500"));

    // Having no nature can be asked for like any other, which is how a report finds heads whose
    // group type is unusable.
    ASSERT_TRUE(rq::HeadTotals({.ranges = {march}, .natures = {rq::Nature::None}}, &heads, &error));
    ASSERT_EQ(heads.size(), 1) << "only the head whose group has no nature";
    EXPECT_EQ(heads.value(0).accountName, "Suspense");
}

TEST_F(ReportQueryTest, SumsByNatureAndByReferenceTypeInOneQueryEach)
{
    // Debits and credits both come to 905, so the postings balance as a real ledger would. The
    // blank reference types are there for the exclusion test below.
    Post({cash, "2024-03-10 09:00:00", "500", "0", "RECEIPT"});
    Post({receivable, "2024-03-10 09:00:00", "0", "500", "RECEIPT"});
    Post({bank, "2024-03-12 09:00:00", "0", "80", "PAYMENT"});
    Post({office, "2024-03-12 09:00:00", "80", "0", "PAYMENT"});
    Post({capital, "2024-03-13 09:00:00", "0", "300", "OPENING_BALANCE"});
    Post({capital, "2024-03-14 09:00:00", "0", "25", ""});
    Post({suspense, "2024-03-14 09:00:00", "325", "0", ""});
    const rq::Range march = rq::Range::Period(Day("2024-03-01"), Day("2024-03-31"));

    QList<rq::NatureMovement> natures;
    QString error;
    ASSERT_TRUE(rq::SumByNature(march, &natures, &error)) << error.toStdString();
    // A nature that is missing from the list reads as a zero movement.
    auto natureTotal = [&](rq::Nature n) {
        auto it = std::find_if(natures.begin(), natures.end(), [n](const rq::NatureMovement& m) { return m.nature == n; });
        return it == natures.end() ? rq::Movement{} : it->movement;
    };
    // Cash gains 500, the receivable loses 500 and the bank loses 80, which leaves the assets at
    // minus 80.
    EXPECT_EQ(natureTotal(rq::Nature::Asset).Net(), Money("-80"));
    EXPECT_EQ(natureTotal(rq::Nature::Expense).Signed(rq::Nature::Expense), Money("80"));
    EXPECT_EQ(natureTotal(rq::Nature::Equity).Signed(rq::Nature::Equity), Money("325"));
    EXPECT_EQ(natureTotal(rq::Nature::None).debit, Money("325"));

    QList<rq::RefTypeMovement> byType;
    // Restricted to cash and bank heads, the receivable's side of the receipt drops out, so
    // RECEIPT shows the 500 debit. The opening balance and the blank types touch no such head and
    // are absent.
    ASSERT_TRUE(rq::SumByRefType({.range = march, .cashBankOnly = true}, &byType, &error)) << error.toStdString();
    ASSERT_EQ(byType.size(), 2);
    EXPECT_EQ(byType.value(0).refType, "PAYMENT");
    EXPECT_EQ(byType.value(0).movement.credit, Money("80"));
    EXPECT_EQ(byType.value(1).refType, "RECEIPT");
    EXPECT_EQ(byType.value(1).movement.debit, Money("500"));

    rq::Movement equity;
    // The excluded type is written in lower case and still matches. Of the 325 credited to equity,
    // the 300 of opening balance goes and 25 remains.
    ASSERT_TRUE(rq::SumLedger({.range = march, .natures = {rq::Nature::Equity}, .excludedRefTypes = {"opening_balance"}},
                          &equity, &error));
    EXPECT_EQ(equity.credit, Money("25")) << "a row without a reference type is never excluded";
    // Without a limit on heads both sides of the receipt count, so debit and credit cancel out.
    // The earlier figures in the variable are overwritten.
    ASSERT_TRUE(rq::SumLedger({.range = march, .refTypes = {"receipt"}}, &equity, &error));
    EXPECT_EQ(equity.Net(), Currency());
    EXPECT_EQ(equity.debit, Money("500"));
}

TEST_F(ReportQueryTest, TheCashAndBankSetIsTheLedgersOneRule)
{
    // None of the next three heads sits in the cash and bank group. The till qualifies through a
    // payment method of type cash and the coded head through its account code, while a card method
    // does not make its head one.
    const int till = AddHead(QStringLiteral("Till"), GroupId(QStringLiteral("Assets")));
    AddMethod(QStringLiteral("TILL"), QStringLiteral("cash"), till);
    const int coded = AddHead(QStringLiteral("Main Float"), GroupId(QStringLiteral("Assets")));
    Exec("UPDATE tbl_AccountHead SET AccountCode = 'cash' WHERE AccountHeadID = ?", {coded});
    const int card = AddHead(QStringLiteral("Card Clearing"), GroupId(QStringLiteral("Assets")));
    AddMethod(QStringLiteral("CARD"), QStringLiteral("CARD"), card);
    // This head is in the right group but inactive, and the one added for the other tenant is in a
    // like-named group; neither may appear.
    const int closed = AddHead(QStringLiteral("Old Bank"), GroupId(QStringLiteral("Cash & Bank")));
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {closed});
    const int other = AddTenant("OTHER");
    AddHead(QStringLiteral("Alien Bank"), AddTypedGroup(QStringLiteral("Cash & Bank"), "ASSET", other), other);

    QVariantList params;
    // The function returns the text and fills in the matching values, so both must be passed on
    // together.
    const QString set = rq::CashBankHeadsSql(&params);
    QList<int> fromSet;
    for (auto rs = gConn.Query(set + QStringLiteral(" ORDER BY 1"), params); rs && !rs->Eof(); rs->MoveNext())
        fromSet << rs->Value(0).toInt();
    QList<int> fromLookup;
    for (const mdlLedgerLookup::AccountChoice& a : mdlLedgerLookup::GetCashBankAccounts())
        fromLookup << a.id;
    // The lookup has an order of its own. Sorting by id, as the query does, makes this a
    // comparison of the sets.
    std::sort(fromLookup.begin(), fromLookup.end());
    EXPECT_EQ(fromSet, fromLookup);
    EXPECT_TRUE(fromSet.contains(till) && fromSet.contains(coded) && fromSet.contains(cash));
    EXPECT_FALSE(fromSet.contains(card) || fromSet.contains(closed) || fromSet.contains(sales));

    Post({till, "2024-03-01 08:00:00", "40"});
    Post({card, "2024-03-01 08:00:00", "7"});
    QList<rq::HeadFigure> heads;
    QString error;
    ASSERT_TRUE(rq::HeadTotals({.ranges = {rq::Range::AsAt(Day("2024-03-31"))}, .cashBankOnly = true}, &heads, &error));
    // The filter inside HeadTotals must pick the same heads as the set itself, so the posting on
    // the card head has no place to show up.
    EXPECT_EQ(heads.size(), fromSet.size());
    EXPECT_EQ(HeadNamed(heads, "Till")->moves.value(0).debit, Money("40"));
}

// A range from the first posting on is read as every row less the later ones: its figures must
// be the ledger's own sums whatever else the query asks, rows of no day and of other tenants aside.
TEST_F(ReportQueryTest, HeadTotalsOfEveryRangeAreTheLedgersSums)
{
    // The postings span three years and include the first and last moments of a day. Their amounts
    // use different digits, so a wrong figure tells which row was missed or counted twice.
    for (const auto& [head, at, debit, credit] :
         {std::tuple{cash, "2023-12-31 23:59:59", "1", "0"}, {cash, "2024-01-01 00:00:00", "10", "0"},
          {bank, "2024-02-15 10:00:00", "0", "100"}, {cash, "2024-03-31 12:00:00", "1000", "3"},
          {sales, "2024-04-01 00:00:00", "0", "10000"}, {cash, "2025-01-01 09:00:00", "100000", "0"}})
        Post({head, at, debit, credit});
    Post({cash, "2024-03-01 10:00:00", "7777", "0", "TEST", 1, {}, AddTenant("OTHER")});
    // No date is given, so the row must stay out of the sums. It would slip in if a range were
    // worked out from a total over all rows without regard to missing dates.
    Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, AccountHeadID, Debit, Credit) VALUES (?, ?, ?, 555, 0)",
         {tenant, branch, cash}); // a row of no day is in no range

    // Works out the expected figures with one plain sum per column. RangeSql adds its values after
    // tenant and head, so its condition has to stand last in the query for the placeholders to
    // line up.
    const auto sums = [this](int head, const rq::Range& r) {
        QVariantList params{tenant, head};
        const QString where = rq::RangeSql(QStringLiteral("LedgerDate"), r, &params);
        return rq::Movement{Currency::FromVariant(ExecScalar(
                                QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM tbl_Ledger WHERE TenantID = ? "
                                               "AND AccountHeadID = ? AND ") + where, params)),
                            Currency::FromVariant(ExecScalar(
                                QStringLiteral("SELECT COALESCE(SUM(Credit), 0) FROM tbl_Ledger WHERE TenantID = ? "
                                               "AND AccountHeadID = ? AND ") + where, params))};
    };
    using R = rq::Range;
    // The lists mix a single closing date, an opening date followed by adjoining periods, ranges
    // that are empty or reach beyond the postings on either side, and a missing date beside a long
    // period. One query has to serve them together without one range affecting another.
    const QList<QList<R>> asked{
        {R::AsAt(Day("2024-03-31"))},
        {R::AsAt(Day("2023-12-31")), R::Period(Day("2024-01-01"), Day("2024-02-29")), R::Period(Day("2024-03-01"), Day("2024-03-31"))},
        {R::Period(Day("2024-04-01"), Day("2024-03-31")), R::AsAt(Day("2030-01-01")), R::AsAt(Day("2020-01-01"))},
        {R::AsAt(QDate()), R::Period(Day("2024-01-01"), Day("2025-12-31"))},
    };
    for (const QList<R>& ranges : asked) {
        // Restricting the heads must change which ones are listed, not their figures.
        for (const bool cashBankOnly : {false, true}) {
            QList<rq::HeadFigure> heads;
            QString error;
            ASSERT_TRUE(rq::HeadTotals({.ranges = ranges, .cashBankOnly = cashBankOnly}, &heads, &error))
                << error.toStdString();
            // With no heads the loops below would compare nothing and the test would pass without
            // having checked anything.
            ASSERT_FALSE(heads.isEmpty());
            for (const rq::HeadFigure& head : heads) {
                // Ensures one movement per range, even for a head without postings, before the
                // loop reads them by index.
                ASSERT_EQ(head.moves.size(), ranges.size());
                for (int i = 0; i < ranges.size(); ++i) {
                    SCOPED_TRACE(head.accountName.toStdString() + " range " + std::to_string(i));
                    const rq::Movement expected = sums(head.accountHeadId, ranges.at(i));
                    EXPECT_EQ(head.moves.at(i).debit, expected.debit);
                    EXPECT_EQ(head.moves.at(i).credit, expected.credit);
                }
            }
        }
    }
}
