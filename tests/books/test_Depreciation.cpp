/*
 * Checks depreciation at two levels: the pure arithmetic of one asset's month, and the monthly run
 * that writes it to the database. The arithmetic is driven by a table of figures that needs no
 * database. The run tests add assets, post a period, then read back the counts, ledger lines,
 * schedule rows and accumulated balance, which must all agree. Posting the same month twice, a
 * missing right, missing accounts, a statement that fails midway and a period before the purchase
 * are each tried against those same records.
 */
#include "FixedAssetFixture.h"
#include "books/mdlDepreciation.h"
#include "core/base/Session.h"

namespace {

using mdlDepreciation::kReducing;
using mdlDepreciation::kStraight;

// Amounts and the rate are given as text and parsed straight into Currency, so figures such as
// 12.06 or 0.006 never pass through binary floating point, which could move a half cent off its
// tie.
mdlDepreciation::AssetFigures Figures(const QString& method, const char* cost, const char* salvage, int life,
                                      const char* rate, const char* accumulated)
{
    const auto money = [](const char* text) { return Currency::FromString(QString::fromLatin1(text)); };
    return {.method = method, .cost = money(cost), .salvage = money(salvage), .lifeYears = life,
            .ratePercent = money(rate), .accumulated = money(accumulated)};
}

TEST(DepreciationMonth, FollowsTheMethodRoundsOnceHalvesToEvenAndStopsAtSalvage)
{
    // The rounding rows sit on or next to a tie. 12.06 / 12 = 1.005 goes down to 1.00 and 12.18 /
    // 12 = 1.015 goes up to 1.02, since ties go to the even cent. 24698.99 * 6 / 1200 = 123.49495
    // must give 123.49; rounding to four places first would make it 123.4950, a false tie that
    // ends as 123.50. The longest life spreads the cost over 32767 * 12 = 393204 months, a count
    // too large for 16 bits.
    const struct {
        const char* what;
        mdlDepreciation::AssetFigures asset;
        const char* expected;
    } cases[] = {
        {"straight line", Figures(kStraight, "12000", "0", 5, "0", "0"), "200.00"},
        {"straight line with salvage", Figures(kStraight, "10000", "1000", 3, "0", "0"), "250.00"},
        {"reducing balance, first month", Figures(kReducing, "10000", "0", 5, "20", "0"), "166.67"},
        {"reducing balance, second month", Figures(kReducing, "10000", "0", 5, "20", "166.67"), "163.89"},
        {"reducing balance ignores the life", Figures(kReducing, "10000", "0", 0, "20", "0"), "166.67"},
        {"last straight month cut to what is left", Figures(kStraight, "1000", "0", 3, "0", "972.30"), "27.70"},
        {"last straight month above salvage", Figures(kStraight, "1000", "100", 3, "0", "890"), "10.00"},
        {"reducing balance stops at salvage", Figures(kReducing, "1000", "900", 5, "20", "95"), "5.00"},
        {"fully depreciated", Figures(kStraight, "1000", "0", 3, "0", "1000"), "0"},
        {"salvage above cost", Figures(kStraight, "1000", "1200", 3, "0", "0"), "0"},
        {"salvage equal to cost", Figures(kStraight, "1000", "1000", 3, "0", "0"), "0"},
        {"half a cent down to even", Figures(kStraight, "12.06", "0", 1, "0", "0"), "1.00"},
        {"half a cent up to even", Figures(kStraight, "12.18", "0", 1, "0", "0"), "1.02"},
        {"reducing half a cent down to even", Figures(kReducing, "1000", "0", 5, "0.006", "0"), "0.00"},
        {"reducing half a cent up to even", Figures(kReducing, "1000", "0", 5, "0.018", "0"), "0.02"},
        {"rounded once: 123.49495 is not a half", Figures(kReducing, "24698.99", "0", 5, "6", "0"), "123.49"},
        {"no method reads as straight line", Figures(QString(), "1200", "0", 1, "0", "0"), "100.00"},
        {"method in small letters", Figures(QStringLiteral("reducing"), "1200", "0", 1, "10", "0"), "10.00"},
        {"life below a year", Figures(kStraight, "1200", "0", 0, "0", "0"), "0"},
        {"a method of neither kind", Figures(QStringLiteral("SUM_OF_YEARS"), "1200", "0", 1, "0", "0"), "0"},
        {"the longest life", Figures(kStraight, "1000000", "0", 32767, "0", "0"), "2.54"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are formatted to two decimals, so an expected "0" matches a result of 0.00.
        EXPECT_EQ(mdlDepreciation::MonthAmount(c.asset).ToString(2), Currency::FromString(c.expected).ToString(2));
    }
    EXPECT_EQ(mdlDepreciation::Narration(QDate(2024, 3, 31), QStringLiteral("DELIVERY VAN")),
              "Depreciation March 2024 - DELIVERY VAN");
}

class DepreciationRunTest : public FixedAssetTest {
protected:
    // Posts one period and hands back its counts. A wrong return value is recorded without ending
    // the test, so the caller can still compare the counts; pass expectOk as false where the run
    // must be refused.
    static mdlFixedAsset::RunCounts Run(const QDate& period, bool expectOk = true)
    {
        mdlFixedAsset::RunCounts counts;
        EXPECT_EQ(mdlFixedAsset::PostMonthlyDepreciation(period, &counts), expectOk);
        return counts;
    }
    // Order is posted, skipped, passed over; a tuple lets one assertion compare all three.
    static std::tuple<int, int, int> Counted(const mdlFixedAsset::RunCounts& c)
    {
        return {c.posted, c.skipped, c.passedOver};
    }
    // The asset's schedule rows as "month/year amount before after nbv", oldest first.
    QStringList Schedule(int assetId) const
    {
        QStringList rows;
        // Sorting by ScheduleID gives the order of insertion, not of period. A failed query yields
        // an empty list, which then fails the caller's comparison.
        auto rs = gConn.Query("SELECT PeriodMonth, PeriodYear, DepreciationAmount, AccumDepBefore, AccumDepAfter, "
                              "NetBookValue, PostedBy FROM tbl_DepreciationSchedule WHERE TenantID = ? AND AssetID = ? "
                              "ORDER BY ScheduleID",
                              {tenant, assetId});
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            EXPECT_EQ(rs->Int("PostedBy"), user);
            rows << QStringLiteral("%1/%2 %3 %4 %5 %6")
                        .arg(rs->Int("PeriodMonth"))
                        .arg(rs->Int("PeriodYear"))
                        .arg(rs->Money("DepreciationAmount").ToString(2), rs->Money("AccumDepBefore").ToString(2),
                             rs->Money("AccumDepAfter").ToString(2), rs->Money("NetBookValue").ToString(2));
        }
        return rows;
    }
};

TEST_F(DepreciationRunTest, PostsEachActiveAssetOnceAMonth)
{
    const QDate march(2024, 3, 31);
    const int van = Add({.name = "DELIVERY VAN", .cost = "12000"});
    const int press = Add({.name = "PRINTING PRESS", .cost = "10000", .method = "REDUCING", .rate = "20"});
    const int desk = Add({.name = "OLD DESK", .cost = "1000", .life = "3"});
    // Accumulated now equals cost, so the desk stays active but has nothing left to depreciate and
    // must count as skipped.
    SetAccumulated(desk, "1000");
    const int sold = Add({.name = "SOLD CAR", .cost = "5000"});
    Exec("UPDATE tbl_FixedAsset SET Status = 'DISPOSED' WHERE AssetID = ?", {sold});
    // Inserted directly under another tenant, with both account heads filled in, so only the
    // tenant can be the reason the run leaves it alone.
    const int alien = Insert("INSERT INTO tbl_FixedAsset (TenantID, AssetName, PurchaseCost, UsefulLifeYears, "
                             "DepExpenseAccountHeadID, AccumDepAccountHeadID) VALUES (?, 'ALIEN VAN', 12000, 5, ?, ?)",
                             {AddTenant("OTHER"), HeadOf("DEP_EXP"), HeadOf("ACCUM_DEP")}, "AssetID");
    // Emptied after the setup so that the check below sees only messages raised by the run.
    msgs.Clear();

    // Van and press are posted and the desk is skipped. The sold car and the other tenant's van
    // appear in none of the counts.
    EXPECT_EQ(Counted(Run(march)), std::make_tuple(2, 1, 0));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    const QList<LedgerLine> lines = Lines("DEPRECIATION", van);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].head, HeadOf("DEP_EXP"));
    EXPECT_EQ(lines[0].debit, Money("200"));
    EXPECT_EQ(lines[0].credit, Currency());
    EXPECT_EQ(lines[1].head, HeadOf("ACCUM_DEP"));
    EXPECT_EQ(lines[1].debit, Currency());
    EXPECT_EQ(lines[1].credit, Money("200"));
    for (const LedgerLine& line : lines) {
        EXPECT_EQ(line.narration, "Depreciation March 2024 - DELIVERY VAN");
        EXPECT_EQ(line.entryDate.date(), QDate(2024, 3, 31)) << "dated in the month it depreciates, not on the run";
    }
    EXPECT_EQ(Schedule(van), QStringList{"3/2024 200.00 0.00 200.00 11800.00"});
    EXPECT_EQ(Schedule(press), QStringList{"3/2024 166.67 0.00 166.67 9833.33"});
    EXPECT_EQ(Accumulated(van), Money("200"));
    EXPECT_TRUE(Lines("DEPRECIATION", desk).isEmpty());
    EXPECT_TRUE(Lines("DEPRECIATION", sold).isEmpty());
    EXPECT_EQ(Accumulated(alien), Currency());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_DepreciationSchedule WHERE AssetID = ?", {alien}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_FixedAsset' "
                    "AND Action = 'DEPRECIATION' AND OldRefID = ? AND NewRefID = ?",
                    {tenant, van, van}),
              1);

    // The same month again posts nothing; the next month goes on from the new balance.
    const int ledgerRows = LedgerCount();
    // A different day of March is used on purpose: the repeat is recognised by month and year, not
    // by the exact date. Van and press now join the desk as skipped, making three.
    EXPECT_EQ(Counted(Run(QDate(2024, 3, 1))), std::make_tuple(0, 3, 0));
    EXPECT_EQ(LedgerCount(), ledgerRows);
    EXPECT_EQ(Counted(Run(QDate(2024, 4, 1))), std::make_tuple(2, 1, 0));
    // April works on the reduced balance: (10000 - 166.67) * 20 / 1200 = 163.89, and 166.67 +
    // 163.89 = 330.56 accumulated.
    EXPECT_EQ(Schedule(press), (QStringList{"3/2024 166.67 0.00 166.67 9833.33", "4/2024 163.89 166.67 330.56 9669.44"}));
    EXPECT_EQ(Accumulated(press), Money("330.56"));
    EXPECT_EQ(Lines("DEPRECIATION", press).size(), 4);
}

TEST_F(DepreciationRunTest, NeedsItsRightAndPassesOverAssetsWithoutAccounts)
{
    const QDate march(2024, 3, 15);
    EXPECT_EQ(Counted(Run(march)), std::make_tuple(0, 0, 0)) << "no active assets";
    const int van = Add({});
    // Viewing rights alone must not allow a run: it returns false, shows one message and writes no
    // schedule row.
    RevokeAll();
    Grant({"FIXED_ASSET_VIEW"});
    msgs.Clear();
    Run(march, false);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(Rows("tbl_DepreciationSchedule"), 0);

    Grant({mdlSeedBookKeys::kDepreciationRun});
    // With the right granted, an asset lacking its expense account is counted as passed over, and
    // the run as a whole still succeeds.
    Exec("UPDATE tbl_FixedAsset SET DepExpenseAccountHeadID = 0 WHERE AssetID = ?", {van});
    EXPECT_EQ(Counted(Run(march)), std::make_tuple(0, 0, 1));
    EXPECT_TRUE(Lines("DEPRECIATION", van).isEmpty());
    EXPECT_EQ(Accumulated(van), Currency());
}

// Each statement of an asset-month fails once in turn: the month is then either wholly
// written or not at all, and the run after it leaves it posted exactly once.
TEST_F(DepreciationRunTest, AFailedAssetMonthIsPostedOnceByTheNextRun)
{
    const QDate march(2024, 3, 10);
    int faults = 0;
    // Each pass makes statement n of the run fail on a new asset. Once n exceeds the number of
    // statements in a run nothing fails, and the loop ends after that clean pass; 30 is only a
    // ceiling.
    for (int n = 1; n < 30; ++n) {
        SCOPED_TRACE(n);
        const int asset = Add({.name = "VAN"});
        const int errors = gConn.ErrorCount();
        gConn.FailNthStatement(n);
        mdlFixedAsset::RunCounts counts;
        // The return value is ignored because it may differ with the statement that failed; the
        // stored records are what count.
        mdlFixedAsset::PostMonthlyDepreciation(march, &counts);
        // Disarmed before anything else is queried, otherwise a fault not yet used up would hit
        // the checks below.
        gConn.FailNthStatement(0);
        const bool injected = gConn.ErrorCount() > errors;
        const auto lines = Lines("DEPRECIATION", asset).size();
        const int months = Count("SELECT COUNT(*) FROM tbl_DepreciationSchedule WHERE AssetID = ?", {asset});
        // Whole means two ledger lines, one schedule row and a balance of 200 together; any
        // mixture of written and unwritten parts fails both tests.
        const bool whole = lines == 2 && months == 1 && Accumulated(asset) == Money("200");
        const bool none = lines == 0 && months == 0 && Accumulated(asset) == Currency();
        EXPECT_TRUE(whole || none) << lines << " ledger rows, " << months << " schedule rows";

        // If the faulty run left nothing, this one posts the month; if it had already posted, this
        // one skips it. Both paths must end in the same state.
        Run(march);
        EXPECT_EQ(Lines("DEPRECIATION", asset).size(), 2);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_DepreciationSchedule WHERE AssetID = ?", {asset}), 1);
        EXPECT_EQ(Accumulated(asset), Money("200"));
        // Taken out of later runs, so the next pass has just one active asset and its statement
        // numbers stay comparable.
        Exec("UPDATE tbl_FixedAsset SET Status = 'DISPOSED' WHERE AssetID = ?", {asset});
        if (!injected)
            break;
        ++faults;
    }
    // Guards against the loop ending early, which would leave the later statements of a run
    // untested.
    EXPECT_GE(faults, 6) << "the list, the guard, both ledger rows, the schedule row and the update each failed once";
}

} // namespace

TEST_F(DepreciationRunTest, AnAssetIsDepreciatedFromTheMonthItWasBoughtIn)
{
    // Bought on the last day of March, yet March carries a full 2400 / 60 = 40.00 with no share by
    // days. Earlier periods count the asset as skipped and write no ledger lines.
    const int furniture = Add({.name = "SHOP FURNITURE", .cost = "2400", .life = "5"}, QDate(2024, 3, 31));
    EXPECT_EQ(Counted(Run(QDate(2024, 1, 31))), std::make_tuple(0, 1, 0)) << "January: not bought yet";
    EXPECT_EQ(Counted(Run(QDate(2024, 2, 29))), std::make_tuple(0, 1, 0));
    EXPECT_TRUE(Lines("DEPRECIATION", furniture).isEmpty());
    EXPECT_EQ(Counted(Run(QDate(2024, 3, 31))), std::make_tuple(1, 0, 0)) << "a whole month in the month of purchase";
    EXPECT_EQ(Schedule(furniture), QStringList{"3/2024 40.00 0.00 40.00 2360.00"});
}
