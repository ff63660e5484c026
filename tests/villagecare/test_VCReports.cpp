/*
 * Seeds a test database with campaigns, pledges, donations, charges and payments, then runs the
 * numbered village-care reports on it. Each result row is flattened to one pipe-joined string, so
 * a single comparison covers cell values, formatting, row order and row number together. The
 * period and the day taken as today are passed to each run, which keeps overdue days and aging
 * independent of the clock. Further tests call the percentage, aging-bucket and CSV helpers
 * directly.
 */
#include "VCCollectionFixture.h"
#include "core/base/AppPaths.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCReports.h"
#include <QFile>
#include <QFileInfo>

namespace vc_reports_test {

using namespace mdlVCReports;

// The helpers write rows with plain SQL, so a test can store combinations such as a PAID pledge
// that is still short. Amounts are given as text and turned into Money, which avoids binary
// fractions in the expected figures.
class VCReportsTest : public VCCollectionTest {
public:
    // Returns the new CampaignID for the pledges and donations that follow. A null start stores an
    // undated campaign.
    int Campaign(const char* name, const char* target, const QVariant& start)
    {
        return Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, StartDate, Status) "
                      "VALUES (?, ?, ?, ?, 'ACTIVE')",
                      {tenant, name, QVariant::fromValue(Money(target)), start}, "CampaignID");
    }
    // A campaignId of 0 or less is stored as NULL, which gives a pledge that belongs to no
    // campaign.
    void Pledge(int campaignId, const char* donor, const char* status, const char* pledged, const char* received,
                const QVariant& expected, const QString& pledgeDate = QStringLiteral("2025-06-01"))
    {
        Insert("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount, AmountReceived, PledgeDate, "
               "ExpectedDate, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {tenant, campaignId > 0 ? QVariant(campaignId) : QVariant(), donor, QVariant::fromValue(Money(pledged)),
                QVariant::fromValue(Money(received)), pledgeDate, expected, status},
               "PledgeID");
    }
    void Donation(int campaignId, const QVariant& donor, const char* amount, const QString& date,
                  bool cancelled = false, bool anonymous = false, const QString& phone = {})
    {
        Insert("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, DonorPhone, DonationAmount, DonationDate, "
               "IsCancelled, IsAnonymous) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {tenant, campaignId, donor, phone, QVariant::fromValue(Money(amount)), date, cancelled ? 1 : 0,
                anonymous ? 1 : 0},
               "DonationID");
    }
    // Adds a 2025 charge through the fixture and sets the waived flag afterwards. The returned
    // schedule ID is what Paid needs to attach a payment.
    int Due(int familyId, int month, const char* due, const char* paid, bool waived = false)
    {
        const int id = Charge(familyId, 2025, month, due, paid);
        Exec("UPDATE tbl_VC_ChargeSchedule SET IsWaived = ? WHERE ScheduleID = ?", {waived ? 1 : 0, id});
        return id;
    }
    // Supplies a payment date for the charge. The applied amount is a fixed 1 and the charge
    // itself is not updated, so the paid sums in the expected rows come from the figure given to
    // Due.
    void Paid(int scheduleId, const QDate& on)
    {
        Insert("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, AmountApplied, AppliedDate) "
               "VALUES (?, ?, 1, ?)",
               {tenant, scheduleId, db::DateText(on)}, "CollectionPaymentID");
    }
    // Each row's cells joined by "|".
    static QStringList Shown(int number, const Period& period = {QDate(2025, 1, 1), QDate(2025, 12, 31)},
                             const QDate& today = QDate(2025, 7, 1))
    {
        RowsOnDemand<mdlVCReports::Row> rows;
        QString error;
        // A failed run marks the test as failed but does not stop it; the caller's comparison then
        // shows what rows there were.
        EXPECT_TRUE(mdlVCReports::Run(number, period, today, &rows, &error)) << error.toStdString();
        QStringList out;
        for (const mdlVCReports::Row row : rows)
            out << row.shown.join(QLatin1Char('|'));
        return out;
    }
};

TEST_F(VCReportsTest, PercentagesAreExactAndRoundHalvesAwayFromZero)
{
    // 1/16 is 6.25%, a half at one decimal, so it goes to 6.3% and its negative to -6.3%. 1/2000
    // is exactly 0.05% and becomes 0.1%, while 1/2001 falls just short and gives 0.0%, without a
    // minus sign when negative. A zero or negative whole has no percentage and shows "-".
    const struct {
        qint64 part;
        qint64 whole;
        const char* text;
    } cases[] = {{0, 1, "0.0%"},      {1, 3, "33.3%"},   {2, 3, "66.7%"},  {1, 16, "6.3%"},
                 {-1, 16, "-6.3%"},   {5, 4, "125.0%"},  {5, 0, "-"},      {5, -2, "-"},
                 {1, 2000, "0.1%"},   {1, 2001, "0.0%"}, {-1, 2001, "0.0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentText(c.part, c.whole), c.text) << c.part << "/" << c.whole;
    // 0.145 is below its decimal value as a double; exact arithmetic still rounds it up.
    EXPECT_EQ(PercentText(Money("0.0145"), Money("0.1")), "14.5%");
    // 14.445% must drop to 14.4%, while 14.450% sits on the half and goes up. Rounding in two
    // steps, first to 14.45% and then to one decimal, would wrongly give 14.5% for both.
    EXPECT_EQ(PercentText(Money("1.4445"), Money("10")), "14.4%");
    EXPECT_EQ(PercentText(Money("1.4450"), Money("10")), "14.5%");
}

TEST_F(VCReportsTest, CampaignPerformanceComparesTargetsWithWhatCameInWhateverTheDates)
{
    // The campaigns are not entered in start-date order, so the expected list proves the sorting:
    // latest start first, the undated campaign last.
    const int quiet = Campaign("QUIET", "1000", "2025-03-01");
    const int zero = Campaign("ZERO TARGET", "0", "2025-05-01");
    const int over = Campaign("OVER", "200", "2025-01-01");
    Campaign("UNDATED", "50", QVariant());
    Donation(zero, "A", "150", "2025-05-02");
    Donation(over, "A", "150", "2025-01-05");
    Donation(over, "B", "100", "2025-01-06");
    // Cancelled, so neither the 999 nor the donation itself is counted: OVER received 150 + 100 =
    // 250 from 2 donations.
    Donation(over, "C", "999", "2025-01-07", true);
    Pledge(over, "P", "OUTSTANDING", "300", "0", {});
    // A cancelled pledge still counts here, unlike a cancelled donation: pledged is 300 + 50 = 350
    // from 2 pledges.
    Pledge(over, "Q", "CANCELLED", "50", "0", {});
    Donation(quiet, "X", "5", "2025-03-02");
    // Moves the donation to another tenant while it still names this tenant's campaign. QUIET must
    // stay at 0.00 received, so the donations need a tenant filter of their own and not just the
    // campaign match.
    Exec("UPDATE tbl_VC_Donation SET TenantID = ? WHERE DonorName = 'X'", {otherTenant});

    // The gap is target less received, so it turns negative once the target is passed: 200 - 250 =
    // -50 at 125.0%. A target of 0 leaves the percentage as "-".
    const QStringList expected{
        "1|ZERO TARGET|ACTIVE|0.00|0.00|150.00|-150.00|-|0|1",
        "2|QUIET|ACTIVE|1,000.00|0.00|0.00|1,000.00|0.0%|0|0",
        "3|OVER|ACTIVE|200.00|350.00|250.00|-50.00|125.0%|2|2",
        "4|UNDATED|ACTIVE|50.00|0.00|0.00|50.00|0.0%|0|0",
    };
    EXPECT_EQ(Shown(1), expected);
    // A period that holds none of the dates must give the same rows, since this report ignores the
    // range.
    EXPECT_EQ(Shown(1, {QDate(2030, 1, 1), QDate(2030, 1, 2)}), expected);
}

TEST_F(VCReportsTest, PledgeReconciliationMarksOverduePledgesOfTheRange)
{
    const int roof = Campaign("ROOF", "0", "2025-01-01");
    const QDate today(2025, 7, 1);
    // Expected dates are offsets from the fixed today, so -1 is 30 June and 0 is 1 July.
    const auto day = [&](int offset) { return QVariant(db::DateText(today.addDays(offset))); };
    Pledge(roof, "LATE", "OUTSTANDING", "100", "0", day(-1));
    // Due on the very day is not yet overdue, so the status stays PARTIAL and the days cell is
    // empty.
    Pledge(roof, "TODAY", "PARTIAL", "100", "50", day(0));
    Pledge(roof, "DONE", "PAID", "100", "120", day(-9));
    Pledge(roof, "GONE", "CANCELLED", "80", "0", day(-9));
    // This row and the next show that a passed date with money still open gives a day count even
    // when the stored status says paid in either case; the status is shown as stored and not
    // replaced by OVERDUE.
    Pledge(roof, "PAID SHORT", "PAID", "90", "30", day(-3));
    Pledge(roof, "LOWER", "paid", "70", "30", day(-3));
    // Nothing is owed on a zero pledge, so it is not overdue although its date passed nine days
    // earlier.
    Pledge(roof, "NOTHING", "OUTSTANDING", "0", "0", day(-9));
    // The pledge date has a time on the last day of the range. Comparing it as text with
    // "2025-06-30" would drop the row, so this pins that the whole last day belongs to the range.
    Pledge(0, "NO CAMPAIGN", "OUTSTANDING", "60", "0", {}, QStringLiteral("2025-06-30 18:00:00"));
    Pledge(roof, "AFTER RANGE", "OUTSTANDING", "60", "0", {}, QStringLiteral("2025-07-01"));

    // The range selects on the pledge date, not the expected date. Rows run from the least
    // received to the most: four at 0.00, then 30, 30, 50 and 120.
    EXPECT_EQ(Shown(2, {QDate(2025, 6, 1), QDate(2025, 6, 30)}, today),
              (QStringList{"1|ROOF|NOTHING||0.00|0.00|0.00|OUTSTANDING|",
                           "2|ROOF|LATE||100.00|0.00|100.00|OVERDUE|1 days",
                           "3|ROOF|GONE||80.00|0.00|80.00|CANCELLED|",
                           "4|(unknown)|NO CAMPAIGN||60.00|0.00|60.00|OUTSTANDING|",
                           "5|ROOF|PAID SHORT||90.00|30.00|60.00|PAID|3 days",
                           "6|ROOF|LOWER||70.00|30.00|40.00|paid|3 days",
                           "7|ROOF|TODAY||100.00|50.00|50.00|PARTIAL|",
                           "8|ROOF|DONE||100.00|120.00|-20.00|PAID|"}));
}

TEST_F(VCReportsTest, FamilyCollectionHistoryLeavesWaivedChargesOutOfWhatIsOwed)
{
    const int paid = Family("T01", area);
    const int waived = Family("T02", area);
    // A dissolved family without an area stays in the list with a blank area cell, whereas the
    // cancelled T04 does not appear.
    const int quiet = Family("T03", 0, "0", false, QStringLiteral("DISSOLVED"));
    const int cancelled = AddFamily("T04", area, 0, true);
    // In the March to 10 April range T01 owes 100 + 100 and has paid 60 + 140, so the overpaid
    // month makes up for the short one and the balance is 0.00.
    Paid(Due(paid, 3, "100", "60"), QDate(2025, 3, 12));
    Paid(Due(paid, 4, "100", "140"), QDate(2025, 4, 15));
    Due(paid, 2, "999", "0"); // due before the range
    Due(waived, 3, "100", "0", true);
    Due(waived, 4, "100", "25");
    // The January charge lies outside the range, so the sums are zero, yet its payment date still
    // shows. The last payment is looked up regardless of the range, as T01's 15 April also shows.
    Paid(Due(quiet, 1, "100", "100"), QDate(2025, 1, 20));
    Due(cancelled, 3, "100", "0");

    EXPECT_EQ(Shown(3, {QDate(2025, 3, 1), QDate(2025, 4, 10)}),
              (QStringList{"1|T01|FAMILY T01|NORTH|200.00|200.00|0.00|100.0%|15-Apr-2025",
                           "2|T02|FAMILY T02|NORTH|100.00|25.00|75.00|25.0%|Never",
                           "3|T03|FAMILY T03||0.00|0.00|0.00|-|20-Jan-2025"}));
    // Starting in April drops the March charge and leaves 100 due against 140 paid, which shows as
    // a balance of -40.00.
    EXPECT_EQ(Shown(3, {QDate(2025, 4, 1), QDate(2025, 4, 10)}).first(),
              "1|T01|FAMILY T01|NORTH|100.00|140.00|-40.00|140.0%|15-Apr-2025");
}

TEST_F(VCReportsTest, CollectionAgingSortsOwingFamiliesIntoBucketsAsOfToday)
{
    const QDate today(2025, 7, 1);
    // The ages sit on both sides of a bucket limit, for instance 180 and 181 days, so a limit
    // moved by one day fails here.
    const struct {
        const char* token;
        int daysAgo; // -1: never paid
        const char* shown;
    } families[] = {
        {"A30", 30, "A30|FAMILY A30|NORTH|10.00|01-Jun-2025|30|Current"},
        {"A31", 31, "A31|FAMILY A31|NORTH|10.00|31-May-2025|31|1-2 mo"},
        {"A180", 180, "A180|FAMILY A180|NORTH|10.00|02-Jan-2025|180|3-6 mo"},
        {"A181", 181, "A181|FAMILY A181|NORTH|10.00|01-Jan-2025|181|6+ mo"},
        {"B00", 0, "B00|FAMILY B00|NORTH|10.00|01-Jul-2025|0|Current"},
        {"C", -1, "C|FAMILY C|NORTH|10.00|Never|-|Never Paid"},
    };
    QStringList expected;
    for (const auto& f : families) {
        const int id = Family(QString::fromLatin1(f.token), area);
        // A fully paid charge adds nothing to what is owed; it is there to carry the payment date.
        // The 10.00 owed comes from the August charge.
        const int settled = Due(id, 1, "50", "50");
        Due(id, 8, "10", "0"); // not due yet, still owed
        if (f.daysAgo >= 0)
            Paid(settled, today.addDays(-f.daysAgo));
    }
    // A50 has overpaid and A60 has just a waived charge. Neither owes anything, so neither may
    // appear in the list.
    const int clear = Family("A50", area);
    Paid(Due(clear, 1, "50", "60"), today);
    Due(Family("A60", area), 1, "50", "0", true);
    for (const auto& f : families)
        expected << QString::fromLatin1(f.shown);
    // Tokens sort as text, which puts A180 before A30. The row numbers are added after the sort
    // because they would otherwise take part in it.
    expected.sort(); // the list runs by token
    for (int i = 0; i < expected.size(); ++i)
        expected[i] = QString::number(i + 1) + QLatin1Char('|') + expected[i];
    EXPECT_EQ(Shown(5, {}, today), expected);

    // Covers the first and last day of the buckets, with no value meaning that no payment exists.
    // A negative age, from a payment dated after today, lands in "6+ mo".
    const struct {
        std::optional<qint64> days;
        const char* bucket;
    } buckets[] = {{std::nullopt, "Never Paid"}, {0, "Current"}, {30, "Current"},  {31, "1-2 mo"},
                   {60, "1-2 mo"},               {61, "2-3 mo"}, {90, "2-3 mo"},   {91, "3-6 mo"},
                   {180, "3-6 mo"},              {181, "6+ mo"}, {-1, "6+ mo"}};
    for (const auto& b : buckets)
        EXPECT_EQ(AgingBucket(b.days), b.bucket) << (b.days ? *b.days : -999);
}

TEST_F(VCReportsTest, TopDonorsRankNamedDonationsOfAllTime)
{
    const int roof = Campaign("ROOF", "0", "2025-01-01");
    const int well = Campaign("WELL", "0", "2025-01-01");
    // Spellings that differ in case are one donor: 100 + 150 + 50 = 300 from 3 donations to 2
    // campaigns.
    Donation(roof, "ALI", "100", "2024-02-03", false, false, QStringLiteral("0771"));
    Donation(well, "ali", "150", "2025-05-06", false, false, QStringLiteral("0779"));
    Donation(well, "ALI", "50", "2025-01-01");
    // The cancelled 500 and the anonymous 900 would each change the ranking if they were counted.
    Donation(roof, "ALI", "500", "2025-01-01", true);
    Donation(roof, "HIDDEN", "900", "2025-01-01", false, true);
    // Donations without a name are grouped into one "(unknown)" donor: 20 + 5 = 25.
    Donation(roof, QVariant(), "20", "2025-01-01");
    Donation(roof, QVariant(), "5", "2025-01-02");

    const QStringList listed = Shown(4);
    ASSERT_EQ(listed.size(), 2);
    // Just the start and end of the row are compared, so the test does not fix which spelling of
    // the name is shown.
    EXPECT_TRUE(listed[0].startsWith("1|")) << listed[0].toStdString();
    EXPECT_TRUE(listed[0].endsWith("|0779|2|3|300.00|03-Feb-2024|06-May-2025")) << listed[0].toStdString();
    EXPECT_EQ(listed[1], "2|(unknown)||1|2|25.00|01-Jan-2025|02-Jan-2025");
    EXPECT_EQ(Shown(4, {QDate(2030, 1, 1), QDate(2030, 1, 2)}), listed);

    // The 199 donors at 400 and ALI at 300 fill the list's limit of 200. The unnamed donor with 25
    // would be number 201 and drops off, which leaves ALI last.
    for (int n = 1; n <= 199; ++n) // with ALI, 200 donors above the unnamed one
        Donation(roof, QStringLiteral("D%1").arg(n), "400", "2025-01-01");
    const QStringList many = Shown(4);
    ASSERT_EQ(many.size(), 200);
    EXPECT_FALSE(many.join(QLatin1Char('\n')).contains("(unknown)"));
    EXPECT_TRUE(many.last().contains("|300.00|")) << many.last().toStdString();
}

TEST_F(VCReportsTest, CsvQuotesEveryFieldAndCarriesAmountsWithoutSeparators)
{
    const int roof = Campaign("ROOF \"EAST\", 2", "1234.5", "2025-01-01");
    Donation(roof, "=SUM", "1500", "2025-01-01");
    RowsOnDemand<mdlVCReports::Row> rows;
    QString error;
    ASSERT_TRUE(mdlVCReports::Run(1, {}, QDate(2025, 7, 1), &rows, &error));
    // A quote inside a field is doubled, and the comma stays within the quotes. Amounts are
    // written as 1500.00 where the shown rows would have 1,500.00. The gap is 1234.50 - 1500 =
    // -265.50.
    EXPECT_EQ(CsvLines(1, rows),
              (QStringList{"\"#\",\"Campaign\",\"Status\",\"Target\",\"Pledged\",\"Received\",\"Gap\",\"% of Target\","
                           "\"Pledges Cnt\",\"Donations Cnt\"",
                           "\"1\",\"ROOF \"\"EAST\"\", 2\",\"ACTIVE\",\"1234.50\",\"0.00\",\"1500.00\",\"-265.50\","
                           "\"121.5%\",\"0\",\"1\""}));
    ASSERT_TRUE(mdlVCReports::Run(4, {}, QDate(2025, 7, 1), &rows, &error));
    // Spreadsheets read a leading "=" as a formula, so the text gets an apostrophe in front. The
    // negative gap above gets none and stays a number.
    EXPECT_TRUE(CsvLines(4, rows).at(1).startsWith("\"1\",\"'=SUM\","));

    const QString path = ExportCsv(4, rows, &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(AppPaths::ExportDir()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^VC_TopDonors_\\d{8}_\\d{6}\\.csv$")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The UTF-8 byte order mark must come before the header, since some spreadsheets otherwise
    // read the file in a local code page.
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF\"Rank\",\"Donor Name\""));
    QFile::remove(path);
}

} // namespace vc_reports_test
