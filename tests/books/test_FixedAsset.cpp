/*
 * Checks the fixed asset register against the database: buying, disposing, the depreciation
 * schedule and the cash head an asset is paid from. Tests buy through the fixture's Add, dispose
 * through Dispose, then read the asset row, the ledger rows and the audit log back. Two tests make
 * one statement after another fail, to show that a purchase or a disposal is written whole or not
 * at all. Messages collect in msgs, so a test clears it before the step whose messages it
 * compares.
 */
#include "FixedAssetFixture.h"
#include "core/base/Session.h"
#include "schema/mdlAssetCashHeads.h"

namespace {

// Adds the readers and the disposal call shared by the tests below. Posted and LastAudit look only
// at the test's own tenant.
class FixedAssetRegisterTest : public FixedAssetTest {
protected:
    // The rows of one posting as "CODE debit credit", in the order written; the asset's
    // own head reads "FA".
    QStringList Posted(const char* refType, int assetId) const
    {
        QStringList rows;
        auto rs = gConn.Query("SELECT h.AccountCode, l.Debit, l.Credit FROM tbl_Ledger l JOIN tbl_AccountHead h "
                              "ON h.AccountHeadID = l.AccountHeadID WHERE l.TenantID = ? AND l.RefType = ? "
                              "AND l.RefID = ? ORDER BY l.LedgerID",
                              {tenant, refType, assetId});
        // A query that failed gives a null rs, and the list then stays empty, just as for a
        // posting without rows.
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            // An asset's head code is built from its name, so FA_OFFICE_PRINTER is cut to FA and
            // one expected list serves assets of different names. ACCUM_DEP and 1001 pass through
            // as they are.
            const QString code = rs->Text("AccountCode");
            rows << QStringLiteral("%1 %2 %3")
                        .arg(code.startsWith(QLatin1String("FA_")) ? QStringLiteral("FA") : code,
                             rs->Money("Debit").ToString(2), rs->Money("Credit").ToString(2));
        }
        return rows;
    }
    // Passes the amount through Money and hands the gain or loss back on request. The result is
    // written even when the disposal is refused, so look at the returned bool first.
    static bool Dispose(int assetId, const char* amount, Currency* result = nullptr,
                        const QDate& day = QDate::currentDate())
    {
        Currency gainOrLoss;
        const bool ok = mdlFixedAsset::DisposeAsset(assetId, Money(amount), day, &gainOrLoss);
        if (result)
            *result = gainOrLoss;
        return ok;
    }
    QString LastAudit() const
    {
        // LogID descending puts the newest entry first, and only that row is read. The text reads
        // like "tbl_FixedAsset INSERT 0 17"; an empty log or a failed query gives an empty string.
        auto rs = gConn.Query("SELECT TableName, Action, OldRefID, NewRefID FROM tbl_AuditLog WHERE TenantID = ? "
                              "ORDER BY LogID DESC",
                              {tenant});
        return rs && !rs->Eof() ? QStringLiteral("%1 %2 %3 %4")
                                      .arg(rs->Text("TableName"), rs->Text("Action"))
                                      .arg(rs->Int("OldRefID"))
                                      .arg(rs->Int("NewRefID"))
                                : QString();
    }
};

TEST_F(FixedAssetRegisterTest, APurchaseStoresTheAssetWithItsHeadsAndPostsItForCash)
{
    // Entries left out here, such as the category, are filled in by the fixture, which is where
    // VEHICLES below comes from.
    const int id = Add({.name = "OFFICE PRINTER", .cost = "1500.50", .salvage = "100", .life = "4", .code = "PRN-1"},
                       QDate(2024, 3, 15));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Field(id, "AssetCode").toString(), "PRN-1");
    EXPECT_EQ(Field(id, "AssetCategory").toString(), "VEHICLES");
    EXPECT_EQ(Field(id, "PurchaseDate").toString(), "2024-03-15");
    EXPECT_EQ(Currency::FromVariant(Field(id, "PurchaseCost")), Money("1500.50"));
    EXPECT_EQ(Currency::FromVariant(Field(id, "SalvageValue")), Money("100"));
    EXPECT_EQ(Field(id, "UsefulLifeYears").toInt(), 4);
    EXPECT_EQ(Field(id, "DepreciationMethod").toString(), "STRAIGHT");
    EXPECT_EQ(Accumulated(id), Currency());
    EXPECT_EQ(Field(id, "Status").toString(), "ACTIVE");
    EXPECT_EQ(Field(id, "TenantID").toInt(), tenant);
    EXPECT_EQ(Field(id, "BranchID").toInt(), branch);
    EXPECT_EQ(Field(id, "CreatedBy").toInt(), user);
    EXPECT_EQ(Field(id, "AssetAccountHeadID").toInt(), HeadOf("FA_OFFICE_PRINTER"));
    EXPECT_EQ(Field(id, "DepExpenseAccountHeadID").toInt(), HeadOf("DEP_EXP"));
    EXPECT_EQ(Field(id, "AccumDepAccountHeadID").toInt(), HeadOf("ACCUM_DEP"));
    // Looked up by name and by code, the head must be the same one.
    EXPECT_EQ(HeadId("OFFICE PRINTER"), HeadOf("FA_OFFICE_PRINTER"));
    EXPECT_EQ(GroupOf("FA_OFFICE_PRINTER"), "FIXED ASSETS/ASSET");
    EXPECT_EQ(GroupOf("DEP_EXP"), "EXPENSES/EXPENSE");
    EXPECT_EQ(GroupOf("ACCUM_DEP"), "FIXED ASSETS/ASSET");
    EXPECT_EQ(HeadOf("CASH"), 0) << "the purchase pays from the tenant's own Cash in Hand (1001), not a second one";

    EXPECT_EQ(Posted("ASSET_PURCHASE", id), (QStringList{"FA 1500.50 0.00", "1001 0.00 1500.50"}));
    for (const LedgerLine& line : Lines("ASSET_PURCHASE", id)) {
        EXPECT_EQ(line.narration, "Asset purchase: OFFICE PRINTER (PRN-1)");
        EXPECT_EQ(line.entryDate.date(), QDate(2024, 3, 15));
    }
    // An insert has no earlier row, so the old reference is 0 and the new one is the asset's id.
    EXPECT_EQ(LastAudit(), QStringLiteral("tbl_FixedAsset INSERT 0 %1").arg(id));

    // A second asset of that name posts to the same head.
    const int heads = Rows("tbl_AccountHead");
    const int second = Add({.name = "OFFICE PRINTER", .cost = "900"});
    EXPECT_EQ(Field(second, "AssetAccountHeadID").toInt(), HeadOf("FA_OFFICE_PRINTER"));
    EXPECT_EQ(Rows("tbl_AccountHead"), heads);
    // The code is FA_ plus the first 30 characters of the name in capitals, with each space as an
    // underscore: the two spaces after Machine give two underscores, and the cut falls right after
    // LONG_.
    EXPECT_EQ(mdlFixedAsset::AssetHeadCode(QStringLiteral("big Machine  with a very long name indeed")),
              "FA_BIG_MACHINE__WITH_A_VERY_LONG_");
}

TEST_F(FixedAssetRegisterTest, TypedEntriesAreReadByTheRegistersRules)
{
    // Each case changes one or two entries and names the column to look at. A life that is zero,
    // negative or blank becomes 5 years, while 2.5 becomes 2 and 2.6 becomes 3. Text after a
    // number is dropped: "7 years" is 7 and "12abc" is 12. A zero or blank rate becomes 20 for
    // REDUCING, whereas STRAIGHT keeps 0.
    const struct {
        Typed typed;
        const char* column;
        const char* stored;
    } cases[] = {
        {{.life = "0"}, "UsefulLifeYears", "5"},
        {{.life = "-2"}, "UsefulLifeYears", "5"},
        {{.life = ""}, "UsefulLifeYears", "5"},
        {{.life = "2.6"}, "UsefulLifeYears", "3"},
        {{.life = "2.5"}, "UsefulLifeYears", "2"},
        {{.life = "7 years"}, "UsefulLifeYears", "7"},
        {{.life = "32767"}, "UsefulLifeYears", "32767"},
        {{.method = "REDUCING", .rate = "0"}, "DepreciationRate", "20"},
        {{.method = "REDUCING", .rate = ""}, "DepreciationRate", "20"},
        {{.method = "REDUCING", .rate = "12.5"}, "DepreciationRate", "12.5"},
        {{.method = "STRAIGHT", .rate = "0"}, "DepreciationRate", "0"},
        {{.cost = "12abc"}, "PurchaseCost", "12"},
        {{.cost = "1500.555"}, "PurchaseCost", "1500.56"},
        {{.salvage = "abc"}, "SalvageValue", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed.life + c.typed.rate + c.typed.cost);
        const int id = Add(c.typed);
        ASSERT_GT(id, 0);
        // Going through Currency compares by value, so the same line serves years, rates and
        // money.
        EXPECT_EQ(Currency::FromVariant(Field(id, c.column)), Money(c.stored));
    }
    // AddAsset is called directly to fix the clock: with no code given, 2024-03-15 14:30:05
    // becomes FA-20240315143005, and with no method given STRAIGHT is stored.
    const int coded = mdlFixedAsset::AddAsset({.name = QStringLiteral("LAPTOP"), .purchaseDate = QDate(2024, 3, 15),
                                               .cost = Money("800")},
                                              QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    EXPECT_EQ(Field(coded, "AssetCode").toString(), "FA-20240315143005");
    EXPECT_EQ(Field(coded, "DepreciationMethod").toString(), "STRAIGHT");
    EXPECT_EQ(Posted("ASSET_PURCHASE", Add({.cost = "1500.555"})), (QStringList{"FA 1500.56 0.00", "1001 0.00 1500.56"}))
        << "the posting carries the cost as stored";
}

TEST_F(FixedAssetRegisterTest, BadEntriesAndMissingRightsSaveNothing)
{
    // 0.004 is above zero as typed but 0.00 at two decimals, so it counts as no cost. 32768 is one
    // past the highest life, and the very long number must get the same refusal instead of
    // wrapping round to a small one. A salvage value is refused from 0.01 above the cost.
    const struct {
        Typed typed;
        const char* message;
    } cases[] = {
        {{.name = "   "}, "Enter asset name"},
        {{.cost = "0"}, "Enter valid cost"},
        {{.cost = ""}, "Enter valid cost"},
        {{.cost = "abc"}, "Enter valid cost"},
        {{.cost = "-5"}, "Enter valid cost"},
        {{.cost = "0.004"}, "Enter valid cost"},
        {{.life = "32768"}, "Enter a useful life of at most 32767 years"},
        {{.life = "99999999999999999999"}, "Enter a useful life of at most 32767 years"},
        {{.cost = "1000", .salvage = "1000.01"}, "The salvage value cannot be more than the cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Clearing first lets the comparison below prove that a bad entry gives exactly one
        // message.
        msgs.Clear();
        EXPECT_EQ(Add(c.typed), 0);
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)});
    }
    // Viewing alone is not enough to add: the default entry, valid in itself, must be refused for
    // want of the right.
    RevokeAll();
    Grant({"FIXED_ASSET_VIEW"});
    msgs.Clear();
    EXPECT_EQ(Add({}), 0);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    // These counts cover the refused attempts above together, since nothing is deleted between
    // them.
    EXPECT_EQ(Rows("tbl_FixedAsset"), 0);
    EXPECT_EQ(LedgerCount(), 0);
    EXPECT_EQ(HeadOf("CASH"), 0);
    EXPECT_EQ(Rows("tbl_AuditLog"), 0);
}

// Each statement of a purchase fails once in turn, each time on a tenant without the
// heads: the purchase is then written whole or not at all.
TEST_F(FixedAssetRegisterTest, AFailedPurchaseLeavesNoTrace)
{
    // Takes the tenant back to having no heads, so each round also runs the statements that make
    // them. Rows that refer to account heads go before the heads, and the heads before their
    // groups.
    const auto reset = [this] {
        for (const char* table : {"tbl_Ledger", "tbl_FixedAsset", "tbl_AccountHead", "tbl_AccountGroup", "tbl_AuditLog"})
            Exec(QStringLiteral("DELETE FROM %1 WHERE TenantID = ?").arg(QLatin1String(table)).toLatin1().constData(),
                 {tenant});
    };
    bool headRefused = false;
    int faults = 0;
    // Round n lets the nth statement of the purchase fail. Once n is past the last statement no
    // new error is counted and the loop breaks; 40 is only a bound that keeps the loop finite.
    for (int n = 1; n < 40; ++n) {
        SCOPED_TRACE(n);
        reset();
        msgs.Clear();
        const int errors = gConn.ErrorCount();
        gConn.FailNthStatement(n);
        const int id = Add({});
        // Zero switches the injection off, so a fault still waiting cannot strike the checks
        // below.
        gConn.FailNthStatement(0);
        if (gConn.ErrorCount() == errors)
            break;
        ++faults;
        // A failed statement need not stop the purchase. If it went through, it must be complete,
        // with both its debit and its credit row.
        if (id > 0) {
            EXPECT_EQ(Posted("ASSET_PURCHASE", id).size(), 2);
            continue;
        }
        EXPECT_EQ(Rows("tbl_FixedAsset"), 0);
        EXPECT_EQ(Rows("tbl_Ledger"), 0);
        EXPECT_EQ(Rows("tbl_AccountHead"), 0);
        EXPECT_EQ(Rows("tbl_AccountGroup"), 0);
        ASSERT_FALSE(msgs.texts.isEmpty());
        // Gathered over the rounds, because only a fault that strikes while a head is being made
        // gives this message.
        headRefused |= msgs.texts.last().contains(QLatin1String("could not be made; nothing was saved"));
        EXPECT_TRUE(msgs.texts.last().startsWith(QLatin1String("Add error: "))
                    || msgs.texts.last().startsWith(QLatin1String("PostLedger Error: "))
                    || msgs.texts.last().contains(QLatin1String("The period lock could not be read")))
            << msgs.texts.last().toStdString();
    }
    // Without a lower bound the test would pass if the injection did nothing and the loop broke in
    // its first round.
    EXPECT_GE(faults, 8);
    EXPECT_TRUE(headRefused);
}

TEST_F(FixedAssetRegisterTest, DisposalPostsCashReleasesDepreciationAndTakesGainOrLoss)
{
    // Net book value is cost less accumulated depreciation, and the result is the amount less
    // that. In the first case 10000 - 4000 = 6000, sold for 5000, loses 1000: debits of 5000 +
    // 4000 + 1000 match the credit of 10000. A part that is zero gets no row, so a sale at book
    // value has no gain or loss row and a gift has no cash row. A gain is a credit: 1500 = 1000 +
    // 500.
    const struct {
        const char* what;
        const char* cost;
        const char* accumulated;
        const char* amount;
        QStringList posted;
        const char* result;
    } cases[] = {
        {"a loss after depreciation", "10000", "4000", "5000",
         {"1001 5000.00 0.00", "ACCUM_DEP 4000.00 0.00", "FA 0.00 10000.00", "LOSS_ASSET_DISP 1000.00 0.00"}, "-1,000.00"},
        {"sold at book value", "10000", "4000", "6000",
         {"1001 6000.00 0.00", "ACCUM_DEP 4000.00 0.00", "FA 0.00 10000.00"}, "0.00"},
        {"given away", "600", "0", "0", {"FA 0.00 600.00", "LOSS_ASSET_DISP 600.00 0.00"}, "-600.00"},
        {"a gain", "1000", "0", "1500", {"1001 1500.00 0.00", "FA 0.00 1000.00", "GAIN_ASSET_DISP 0.00 500.00"}, "500.00"},
    };
    QList<int> ids;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names of their own give the assets separate heads, and the name ASSET 1 returns in the
        // narration checked at the end.
        const QString name = QStringLiteral("ASSET %1").arg(ids.size() + 1);
        const int id = Add({.name = qPrintable(name), .cost = c.cost});
        ids << id;
        // Stands in for the depreciation of earlier months, which the disposal has to release.
        SetAccumulated(id, c.accumulated);
        msgs.Clear();
        Currency result;
        ASSERT_TRUE(Dispose(id, c.amount, &result));
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(result.Format(), c.result);
        EXPECT_EQ(Posted("ASSET_DISPOSE", id), c.posted);
        Currency debits, credits;
        for (const LedgerLine& line : Lines("ASSET_DISPOSE", id)) {
            debits += line.debit;
            credits += line.credit;
            EXPECT_EQ(line.entryDate.date(), QDate::currentDate());
        }
        EXPECT_EQ(debits, credits);
        EXPECT_EQ(Field(id, "Status").toString(), "DISPOSED");
        EXPECT_EQ(Field(id, "DisposedDate").toDate(), QDate::currentDate());
        EXPECT_EQ(Currency::FromVariant(Field(id, "DisposedAmount")), Money(c.amount));
        // A disposal changes an existing row, so the old and the new reference are both the
        // asset's id.
        EXPECT_EQ(LastAudit(), QStringLiteral("tbl_FixedAsset DISPOSE %1 %1").arg(id));
    }
    EXPECT_EQ(GroupOf("GAIN_ASSET_DISP"), "INCOME/INCOME");
    EXPECT_EQ(GroupOf("LOSS_ASSET_DISP"), "EXPENSES/EXPENSE");
    // The first asset is the one sold at a loss. Its cash row has the plain narration, its loss
    // row the same text with an ending.
    const QList<LedgerLine> lines = Lines("ASSET_DISPOSE", ids.first());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].narration, "Dispose asset ASSET 1 - NBV 6,000.00 sold 5,000.00");
    EXPECT_EQ(lines[3].narration, "Dispose asset ASSET 1 - NBV 6,000.00 sold 5,000.00 (loss)");
}

TEST_F(FixedAssetRegisterTest, ASecondDisposalNegativeAmountsAndOtherTenantsAssetsAreRefused)
{
    const int id = Add({});
    // An asset of another tenant, inserted directly. Its id exists, yet the disposal must answer
    // as if nothing had been selected.
    const int alien = Insert("INSERT INTO tbl_FixedAsset (TenantID, AssetName, PurchaseCost, AssetAccountHeadID) "
                             "VALUES (?, 'ALIEN VAN', 9000, ?)",
                             {AddTenant("OTHER"), HeadOf("CASH")}, "AssetID");
    msgs.Clear();
    EXPECT_FALSE(Dispose(id, "-1"));
    EXPECT_FALSE(Dispose(alien, "100"));
    RevokeAll();
    Grant({"FIXED_ASSET_VIEW"});
    EXPECT_FALSE(Dispose(id, "100"));
    // One message per attempt, in the order made, ties each refusal to its cause.
    EXPECT_EQ(msgs.texts, (QStringList{"Disposal amount cannot be negative", "Select an asset", "Access Denied"}));
    EXPECT_EQ(Field(id, "Status").toString(), "ACTIVE");
    EXPECT_TRUE(Field(alien, "DisposedAmount").isNull());
    EXPECT_TRUE(Posted("ASSET_DISPOSE", id).isEmpty());

    Grant({mdlSeedBookKeys::kAssetDispose});
    ASSERT_TRUE(Dispose(id, "100"));
    msgs.Clear();
    EXPECT_FALSE(Dispose(id, "100"));
    EXPECT_EQ(msgs.texts, QStringList{"Already disposed"});
    // Still the three rows of the one successful disposal: with no depreciation to release there
    // is no ACCUM_DEP row, and the second try added nothing.
    EXPECT_EQ(Posted("ASSET_DISPOSE", id).size(), 3);
    EXPECT_EQ(Currency::FromVariant(Field(id, "DisposedAmount")), Money("100"));
}

TEST_F(FixedAssetRegisterTest, AFailedDisposalLeavesTheAssetActiveAndUnposted)
{
    int faults = 0;
    for (int n = 1; n < 30; ++n) {
        SCOPED_TRACE(n);
        // A new asset per round, because a disposed one would be refused. Cost 1000 less 400 is a
        // book value of 600; sold for 500 it loses 100, which makes the four rows expected below:
        // cash, depreciation, asset and loss.
        const int id = Add({.name = "VAN", .cost = "1000"});
        SetAccumulated(id, "400");
        const int errors = gConn.ErrorCount();
        // Armed only after the asset is bought and depreciated, so the count starts at the
        // disposal's own first statement.
        gConn.FailNthStatement(n);
        const bool disposed = Dispose(id, "500");
        gConn.FailNthStatement(0);
        if (gConn.ErrorCount() == errors)
            break;
        ++faults;
        EXPECT_EQ(Field(id, "Status").toString(), disposed ? "DISPOSED" : "ACTIVE");
        EXPECT_EQ(Posted("ASSET_DISPOSE", id).size(), disposed ? 4 : 0);
        // A failed disposal must leave nothing behind that blocks a retry, so the same asset is
        // disposed of again and ends with exactly four rows.
        if (!disposed) {
            EXPECT_TRUE(Dispose(id, "500"));
        }
        EXPECT_EQ(Posted("ASSET_DISPOSE", id).size(), 4);
    }
    EXPECT_GE(faults, 6);
}

TEST_F(FixedAssetRegisterTest, TheScheduleShowsTheLatestThirtyMonthsNewestFirst)
{
    const int id = Add({.name = "VAN"});
    const QString header = QStringLiteral("Depreciation Schedule for VAN\n\nPeriod           Dep Amt        Accum After     NBV\n")
        + QString(60, QLatin1Char('-')) + QLatin1Char('\n');
    QList<mdlFixedAsset::ScheduleRow> rows;
    QString error;
    ASSERT_TRUE(mdlFixedAsset::LoadSchedule(id, &rows, &error)) << error.toStdString();
    // With no rows the header still appears, followed by a note in place of the months.
    EXPECT_EQ(mdlFixedAsset::ScheduleText(QStringLiteral("VAN"), rows), header + "(no depreciation posted yet)");

    const int other = AddTenant("OTHER");
    // The months run from January 2022 (i = 0) to July 2024 (i = 30), 31 in total. The last has
    // 1200 * 31 = 37200 accumulated and a book value of 12000 - 37200 = -25200, the figures in the
    // text compared at the end.
    for (int i = 0; i < 31; ++i) {
        const QDate month = QDate(2022, 1, 1).addMonths(i);
        Exec("INSERT INTO tbl_DepreciationSchedule (TenantID, AssetID, PeriodMonth, PeriodYear, DepreciationAmount, "
             "AccumDepAfter, NetBookValue) VALUES (?, ?, ?, ?, 1200, ?, ?)",
             {tenant, id, month.month(), month.year(), 1200 * (i + 1), 12000 - 1200 * (i + 1)});
    }
    // Same asset id, other tenant, later month: without a filter on the tenant this row would come
    // first.
    Exec("INSERT INTO tbl_DepreciationSchedule (TenantID, AssetID, PeriodMonth, PeriodYear) VALUES (?, ?, 12, 2030)",
         {other, id});
    ASSERT_TRUE(mdlFixedAsset::LoadSchedule(id, &rows, &error)) << error.toStdString();
    // One of the 31 months falls away, the oldest: January 2022 is gone and the list ends with
    // February.
    ASSERT_EQ(rows.size(), 30);
    EXPECT_EQ(std::make_pair(rows.first().month, rows.first().year), std::make_pair(7, 2024));
    EXPECT_EQ(std::make_pair(rows.last().month, rows.last().year), std::make_pair(2, 2022));
    EXPECT_EQ(mdlFixedAsset::ScheduleText(QStringLiteral("VAN"), rows.mid(0, 1)),
              header + "Jul 2024      1,200.00    37,200.00    -25,200.00\n");
}

} // namespace

TEST_F(FixedAssetRegisterTest, ADisposalStandsOnItsOwnDayNeverBeforeThePurchaseNorLockedWithoutTheOverride)
{
    // Bought on 1 March 2024, so 29 February is the day just before and tests the limit itself.
    const int id = Add({.name = "SHOP FURNITURE", .cost = "2400"}, QDate(2024, 3, 1));
    msgs.Clear();
    EXPECT_FALSE(Dispose(id, "0", nullptr, QDate(2024, 2, 29)));
    EXPECT_EQ(msgs.texts, QStringList{"An asset bought on 01/03/2024 cannot be disposed of before that day."});

    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, '2024-06-30', 'Close', ?)",
         {tenant, user});
    // This day is after the purchase but inside the lock ending 30 June, so here the lock alone
    // decides.
    EXPECT_FALSE(Dispose(id, "0", nullptr, QDate(2024, 6, 1)));
    EXPECT_EQ(Field(id, "Status").toString(), "ACTIVE");
    EXPECT_TRUE(Posted("ASSET_DISPOSE", id).isEmpty());

    // 1 July is the first day after the lock, and from there the disposal goes through.
    ASSERT_TRUE(Dispose(id, "0", nullptr, QDate(2024, 7, 1)));
    EXPECT_EQ(Field(id, "DisposedDate").toString(), "2024-07-01");
    // Given away with no depreciation, the asset has two rows, its head and the loss, both dated
    // on the chosen day and not today.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'ASSET_DISPOSE' AND RefID = ? AND LedgerDate = ?",
                    {id, QStringLiteral("2024-07-01")}),
              2);
}

TEST_F(FixedAssetRegisterTest, AnEarlierAssetCashHeadIsNamedApartAndNewAssetsPayFromTheTenantsOwn)
{
    // As earlier programs left it: a second "Cash in Hand", coded CASH, beside the tenant's own.
    const int earlier = AddHead(QStringLiteral("Cash in Hand"), GroupId(QStringLiteral("Cash & Bank")));
    // Two heads of one tenant now have the same name and differ by code, CASH against 1001.
    Exec("UPDATE tbl_AccountHead SET AccountCode = 'CASH' WHERE AccountHeadID = ?", {earlier});
    const int other = AddTenant("OTHER");
    const int alone = AddHead(QStringLiteral("Cash in Hand"), 0, other);
    Exec("UPDATE tbl_AccountHead SET AccountCode = 'CASH' WHERE AccountHeadID = ?", {alone});

    // The return value is the number of heads renamed: one here, as the other tenant has no second
    // cash head to be confused with.
    EXPECT_EQ(mdlAssetCashHeads::NameAssetCashHeadsApart(), 1);
    const auto nameOf = [](int head) {
        return ExecScalar("SELECT AccountName FROM tbl_AccountHead WHERE AccountHeadID = ?", {head}).toString();
    };
    EXPECT_EQ(nameOf(earlier), "Cash in Hand (Assets)");
    EXPECT_EQ(nameOf(HeadOf("1001")), "Cash in Hand");
    EXPECT_EQ(nameOf(alone), "Cash in Hand") << "a tenant's only cash head keeps its name";
    // A second run finds nothing left to rename, so running it again changes nothing.
    EXPECT_EQ(mdlAssetCashHeads::NameAssetCashHeadsApart(), 0);

    const int id = Add({.name = "SHOP FURNITURE", .cost = "2400"});
    // The credit goes to 1001 even though a head coded CASH exists.
    EXPECT_EQ(Posted("ASSET_PURCHASE", id), (QStringList{"FA 2400.00 0.00", "1001 0.00 2400.00"}));
}
