#include "ReportFixture.h"
#include "ledger/mdlLedgerLookup.h"
#include "reports/mdlReportQuery.h"
#include <algorithm>

using namespace mdlReportQuery;

namespace {

using ReportQueryTest = ReportTest;

struct NatureCase {
    const char* groupType;
    Nature nature;
    const char* balanceOf100Dr40Cr;
};

const NatureCase kNatureCases[] = {
    {"ASSET", Nature::Asset, "60"},         {"expense", Nature::Expense, "60"},
    {"LIABILITY", Nature::Liability, "-60"}, {"Equity", Nature::Equity, "-60"},
    {"INCOME", Nature::Income, "-60"},       {"", Nature::None, "0"},
    {"CAPITAL", Nature::None, "0"},          {"ASSETS", Nature::None, "0"},
};

// Heads of the figures by name.
const HeadFigure* Find(const QList<HeadFigure>& heads, const QString& name)
{
    auto it = std::find_if(heads.begin(), heads.end(), [&](const HeadFigure& h) { return h.accountName == name; });
    return it == heads.end() ? nullptr : &*it;
}

} // namespace

TEST(ReportQueryRules, SignsABalanceByTheNatureOfItsGroup)
{
    for (const NatureCase& c : kNatureCases) {
        SCOPED_TRACE(c.groupType);
        const Nature nature = NatureOf(QString::fromLatin1(c.groupType));
        EXPECT_EQ(nature, c.nature);
        EXPECT_EQ(Signed(nature, Currency::FromUnits(100), Currency::FromUnits(40)),
                  Currency::FromString(QString::fromLatin1(c.balanceOf100Dr40Cr)));
        EXPECT_EQ(Movement({Currency::FromUnits(100), Currency::FromUnits(40)}).Signed(nature),
                  Signed(nature, Currency::FromUnits(100), Currency::FromUnits(40)));
    }
    EXPECT_EQ(GroupTypeOf(Nature::Liability), "LIABILITY");
    EXPECT_EQ(GroupTypeOf(Nature::None), "");
}

TEST_F(ReportQueryTest, TheSqlSignRuleAgreesWithTheProgramsForEveryGroupType)
{
    int n = 0;
    for (const NatureCase& c : kNatureCases) {
        ++n;
        const int head = AddHead(QStringLiteral("H%1").arg(n), AddTypedGroup(QStringLiteral("G%1").arg(n), c.groupType));
        Post({head, "2024-03-05 10:00:00", "100", "40"});
        SCOPED_TRACE(c.groupType);
        const QVariant inSql = ExecScalar(
            QStringLiteral("SELECT SUM(%1) FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID "
                           "JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID WHERE l.AccountHeadID = ?")
                .arg(SignedSql("g.GroupType", "l.Debit", "l.Credit")),
            {head});
        EXPECT_EQ(Currency::FromVariant(inSql), Currency::FromString(QString::fromLatin1(c.balanceOf100Dr40Cr)));
    }
}

TEST_F(ReportQueryTest, APeriodIsWholeDaysAndAnAsAtDateIncludesItsDay)
{
    Post({cash, "2024-02-29 23:59:59", "1"});
    Post({cash, "2024-03-01 00:00:00", "10"});
    Post({cash, "2024-03-31 23:59:59", "100"});
    Post({cash, "2024-04-01 00:00:00", "1000"});

    struct Case {
        Range range;
        const char* debit;
    };
    const Case cases[] = {
        {Range::Period(Day("2024-03-01"), Day("2024-03-31")), "110"},
        {Range::Period(Day("2024-03-31"), Day("2024-03-31")), "100"},
        {Range::Period(Day("2024-04-01"), Day("2024-03-31")), "0"}, // From after To: an empty period
        {Range::Period(Day("2024-05-01"), Day("2024-03-01")), "0"},
        {Range::AsAt(Day("2024-03-31")), "111"},
        {Range::AsAt(Day("2024-02-28")), "0"},
        {Range::AsAt(QDate()), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.from.toString(Qt::ISODate).toStdString() + " .. "
                     + c.range.to.toString(Qt::ISODate).toStdString());
        Movement total;
        QString error;
        ASSERT_TRUE(SumLedger({.range = c.range}, &total, &error)) << error.toStdString();
        EXPECT_EQ(total.debit, Money(c.debit));

        QList<HeadFigure> heads;
        ASSERT_TRUE(HeadTotals({.ranges = {c.range}}, &heads, &error)) << error.toStdString();
        ASSERT_TRUE(Find(heads, "Cash in Hand"));
        EXPECT_EQ(Find(heads, "Cash in Hand")->moves.value(0).debit, Money(c.debit));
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
    Post({cash, "2024-03-10 09:00:00", "999", "0", "TEST", 1, {}, other}); // the other tenant's row on our head

    QList<HeadFigure> heads;
    QString error;
    const Range march = Range::Period(Day("2024-03-01"), Day("2024-03-31"));
    const Range february = Range::Period(Day("2024-02-01"), Day("2024-02-29"));
    ASSERT_TRUE(HeadTotals({.ranges = {march, february}}, &heads, &error)) << error.toStdString();
    EXPECT_EQ(heads.size(), Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}));
    EXPECT_FALSE(Find(heads, "Alien Cash"));
    ASSERT_TRUE(Find(heads, "Cash in Hand") && Find(heads, "Suspense") && Find(heads, "Petty Cash"));
    const HeadFigure& cashHead = *Find(heads, "Cash in Hand");
    EXPECT_EQ(cashHead.moves.size(), 2);
    EXPECT_EQ(cashHead.moves.value(0).debit, Money("500"));
    EXPECT_EQ(cashHead.moves.value(1).debit, Money("70"));
    EXPECT_EQ(cashHead.nature, Nature::Asset);
    EXPECT_EQ(cashHead.groupName, "Cash & Bank");
    EXPECT_EQ(Find(heads, "Suspense")->nature, Nature::None);
    EXPECT_EQ(Find(heads, "Petty Cash")->moves.value(0).Net(), Currency()) << "a head without rows takes part";
    EXPECT_TRUE(std::is_sorted(heads.begin(), heads.end(), [](const HeadFigure& a, const HeadFigure& b) {
        return a.accountName.compare(b.accountName, Qt::CaseInsensitive) < 0;
    }));

    ASSERT_TRUE(HeadTotals({.ranges = {march}, .natures = {Nature::Income, Nature::Equity}}, &heads, &error));
    QStringList names;
    for (const HeadFigure& h : heads)
        names << h.accountName;
    EXPECT_TRUE(names.contains("Owner Capital") && names.contains("Sales Revenue"));
    EXPECT_FALSE(names.contains("Cash in Hand") || names.contains("Suspense"));
    EXPECT_EQ(Find(heads, "Sales Revenue")->moves.value(0).Signed(Nature::Income), Money("500"));

    ASSERT_TRUE(HeadTotals({.ranges = {march}, .natures = {Nature::None}}, &heads, &error));
    ASSERT_EQ(heads.size(), 1) << "only the head whose group has no nature";
    EXPECT_EQ(heads.value(0).accountName, "Suspense");
}

TEST_F(ReportQueryTest, SumsByNatureAndByReferenceTypeInOneQueryEach)
{
    Post({cash, "2024-03-10 09:00:00", "500", "0", "RECEIPT"});
    Post({receivable, "2024-03-10 09:00:00", "0", "500", "RECEIPT"});
    Post({bank, "2024-03-12 09:00:00", "0", "80", "PAYMENT"});
    Post({office, "2024-03-12 09:00:00", "80", "0", "PAYMENT"});
    Post({capital, "2024-03-13 09:00:00", "0", "300", "OPENING_BALANCE"});
    Post({capital, "2024-03-14 09:00:00", "0", "25", ""});
    Post({suspense, "2024-03-14 09:00:00", "325", "0", ""});
    const Range march = Range::Period(Day("2024-03-01"), Day("2024-03-31"));

    QList<NatureMovement> natures;
    QString error;
    ASSERT_TRUE(SumByNature(march, &natures, &error)) << error.toStdString();
    auto natureTotal = [&](Nature n) {
        auto it = std::find_if(natures.begin(), natures.end(), [n](const NatureMovement& m) { return m.nature == n; });
        return it == natures.end() ? Movement{} : it->movement;
    };
    EXPECT_EQ(natureTotal(Nature::Asset).Net(), Money("-80"));
    EXPECT_EQ(natureTotal(Nature::Expense).Signed(Nature::Expense), Money("80"));
    EXPECT_EQ(natureTotal(Nature::Equity).Signed(Nature::Equity), Money("325"));
    EXPECT_EQ(natureTotal(Nature::None).debit, Money("325"));

    QList<RefTypeMovement> byType;
    ASSERT_TRUE(SumByRefType({.range = march, .cashBankOnly = true}, &byType, &error)) << error.toStdString();
    ASSERT_EQ(byType.size(), 2);
    EXPECT_EQ(byType.value(0).refType, "PAYMENT");
    EXPECT_EQ(byType.value(0).movement.credit, Money("80"));
    EXPECT_EQ(byType.value(1).refType, "RECEIPT");
    EXPECT_EQ(byType.value(1).movement.debit, Money("500"));

    Movement equity;
    ASSERT_TRUE(SumLedger({.range = march, .natures = {Nature::Equity}, .excludedRefTypes = {"opening_balance"}},
                          &equity, &error));
    EXPECT_EQ(equity.credit, Money("25")) << "a row without a reference type is never excluded";
    ASSERT_TRUE(SumLedger({.range = march, .refTypes = {"receipt"}}, &equity, &error));
    EXPECT_EQ(equity.Net(), Currency());
    EXPECT_EQ(equity.debit, Money("500"));
}

TEST_F(ReportQueryTest, TheCashAndBankSetIsTheLedgersOneRule)
{
    const int till = AddHead(QStringLiteral("Till"), GroupId(QStringLiteral("Assets")));
    AddMethod(QStringLiteral("TILL"), QStringLiteral("cash"), till);
    const int coded = AddHead(QStringLiteral("Main Float"), GroupId(QStringLiteral("Assets")));
    Exec("UPDATE tbl_AccountHead SET AccountCode = 'cash' WHERE AccountHeadID = ?", {coded});
    const int card = AddHead(QStringLiteral("Card Clearing"), GroupId(QStringLiteral("Assets")));
    AddMethod(QStringLiteral("CARD"), QStringLiteral("CARD"), card);
    const int closed = AddHead(QStringLiteral("Old Bank"), GroupId(QStringLiteral("Cash & Bank")));
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {closed});
    const int other = AddTenant("OTHER");
    AddHead(QStringLiteral("Alien Bank"), AddTypedGroup(QStringLiteral("Cash & Bank"), "ASSET", other), other);

    QVariantList params;
    const QString set = CashBankHeadsSql(&params);
    QList<int> fromSet;
    for (auto rs = gConn.Query(set + QStringLiteral(" ORDER BY 1"), params); rs && !rs->Eof(); rs->MoveNext())
        fromSet << rs->Value(0).toInt();
    QList<int> fromLookup;
    for (const mdlLedgerLookup::AccountChoice& a : mdlLedgerLookup::GetCashBankAccounts())
        fromLookup << a.id;
    std::sort(fromLookup.begin(), fromLookup.end());
    EXPECT_EQ(fromSet, fromLookup);
    EXPECT_TRUE(fromSet.contains(till) && fromSet.contains(coded) && fromSet.contains(cash));
    EXPECT_FALSE(fromSet.contains(card) || fromSet.contains(closed) || fromSet.contains(sales));

    Post({till, "2024-03-01 08:00:00", "40"});
    Post({card, "2024-03-01 08:00:00", "7"});
    QList<HeadFigure> heads;
    QString error;
    ASSERT_TRUE(HeadTotals({.ranges = {Range::AsAt(Day("2024-03-31"))}, .cashBankOnly = true}, &heads, &error));
    EXPECT_EQ(heads.size(), fromSet.size());
    EXPECT_EQ(Find(heads, "Till")->moves.value(0).debit, Money("40"));
}
