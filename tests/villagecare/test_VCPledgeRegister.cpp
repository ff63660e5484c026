/*
 * Pledges are written straight into tbl_VC_Pledge, read back through LoadRegister, and the
 * resulting rows are checked as a list, as tiles and as a CSV. Totals, CsvLines and ExportCsv work
 * on rows already loaded, so a test loads first and then derives the rest from the same rows. The
 * filter carries its own "today" where lateness matters, which keeps those results independent of
 * the day the tests run.
 */
#include "VCDonationFixture.h"
#include "core/base/AppPaths.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCPledgeRegister.h"
#include <QFile>
#include <QFileInfo>

namespace vc_pledge_register_test {

using namespace mdlVCPledgeRegister;
using RegisterRow = mdlVCPledgeRegister::Row;

class VCPledgeRegisterTest : public VCDonationTest {
public:
    void SetUp() override
    {
        VCDonationTest::SetUp();
        campaign = NewCampaign(QStringLiteral("Roof Fund"));
    }
    // A pledge stored as another workstation or an older version may have left it.
    int Stored(const char* donor, const char* status, const QDate& expected, const char* pledged = "100",
               const char* received = "0", const char* phone = "")
    {
        // A null status and an invalid expected date are stored as SQL NULL, which the register
        // has to cope with. The pledge date is fixed at 2025-01-01, and the CSV test expects it as
        // 01-Jan-2025.
        return Insert("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, DonorPhone, PledgeAmount, "
                      "AmountReceived, PledgeDate, ExpectedDate, Status) VALUES (?, ?, ?, ?, ?, ?, '2025-01-01', ?, ?)",
                      {tenant, campaign, donor, phone, QVariant::fromValue(Money(pledged)),
                       QVariant::fromValue(Money(received)), expected.isValid() ? QVariant(db::DateText(expected)) : QVariant(),
                       status ? QVariant(QString::fromLatin1(status)) : QVariant()},
                      "PledgeID");
    }
    QStringList Listed(const Filter& filter) const
    {
        QList<RegisterRow> rows;
        QString message;
        EXPECT_TRUE(LoadRegister(filter, &rows, &message)) << message.toStdString();
        QStringList out;
        for (const RegisterRow& r : rows)
            out << r.donor + QLatin1Char(' ') + r.statusText;
        // Sorting makes the comparison independent of the order LoadRegister returns, so these
        // tests do not pin the register's own order.
        out.sort();
        return out;
    }
    int campaign = 0;
};

TEST_F(VCPledgeRegisterTest, OneOverdueRuleDecidesFilterStatusTextAndTile)
{
    const QDate today(2025, 6, 10);
    // Overdue means expected strictly before today: the pledge due on 9 June is late on the 10th,
    // while the one due on the 10th stays PARTIAL.
    Stored("LATE", "OUTSTANDING", today.addDays(-1));
    Stored("DUE TODAY", "PARTIAL", today, "100", "40");
    Stored("LATE PART", "PARTIAL", today.addDays(-30), "100", "40");
    // With neither status nor date, the pledge reads as OUTSTANDING and cannot become overdue.
    Stored("NO STATUS", nullptr, {});
    Stored("PAID LATE", "PAID", today.addDays(-5), "100", "130");
    Stored("OLD", "FULFILLED", {});
    Stored("GONE", "CANCELLED", today.addDays(-5), "50", "10");
    // Filters 1 and 2 go by the stored status and the text by the overdue rule, so LATE shows
    // under both 1 and kOverdueFilter. FULFILLED is listed with PAID under 3 but keeps its own
    // word.
    const struct {
        int status;
        QStringList listed;
    } cases[] = {
        {0,
         {"DUE TODAY PARTIAL", "GONE CANCELLED", "LATE OVERDUE", "LATE PART OVERDUE", "NO STATUS OUTSTANDING",
          "OLD FULFILLED", "PAID LATE PAID"}},
        {1, {"LATE OVERDUE", "NO STATUS OUTSTANDING"}},
        {2, {"DUE TODAY PARTIAL", "LATE PART OVERDUE"}},
        {3, {"OLD FULFILLED", "PAID LATE PAID"}},
        {kOverdueFilter, {"LATE OVERDUE", "LATE PART OVERDUE"}},
        {5, {"GONE CANCELLED"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Listed({.status = c.status, .today = today}), c.listed) << c.status;

    QList<RegisterRow> rows;
    QString message;
    ASSERT_TRUE(LoadRegister({.today = today}, &rows, &message));
    const Tiles tiles = Totals(rows);
    // Six pledges of 100 and the cancelled one of 50 make 650; 40 + 40 + 130 + 10 received make
    // 220. Cancelled pledges therefore count in the tiles.
    EXPECT_EQ(tiles.pledged, Money("650"));
    EXPECT_EQ(tiles.received, Money("220"));
    EXPECT_EQ(tiles.Gap(), Money("430"));
    EXPECT_EQ(tiles.overdue, 2);
    const auto paid = std::find_if(rows.begin(), rows.end(), [](const RegisterRow& r) { return r.donor == "PAID LATE"; });
    // An overpaid pledge goes negative, 100 - 130 = -30, and is not held at zero.
    EXPECT_EQ(paid->Remaining(), Money("-30"));
}

TEST_F(VCPledgeRegisterTest, TheDonorTextIsFoundLiterallyInNameOrPhoneAndTheCampaignFilterKeepsClosedOnes)
{
    // If the percent sign worked as a SQL wildcard, the search for 100% would find ALI 1000 too.
    Stored("ALI 100%", "OUTSTANDING", {});
    Stored("ALI 1000", "OUTSTANDING", {});
    Stored("BAKR", "OUTSTANDING", {}, "100", "0", "0771234");
    const int closed = NewCampaign(QStringLiteral("Old Fund"));
    QString message;
    mdlVCDonation::CloseDonationCampaign(closed, QStringLiteral("CLOSED"), {}, &message);
    const int cancelled = NewCampaign(QStringLiteral("Dropped"));
    mdlVCDonation::CloseDonationCampaign(cancelled, QStringLiteral("CANCELLED"), {}, &message);
    PledgeTo(closed, "10", 0, QStringLiteral("CLOSED DONOR"));
    Exec("UPDATE tbl_VC_Pledge SET CampaignID = 999999 WHERE DonorName = 'BAKR'");

    EXPECT_EQ(Listed({.donor = QStringLiteral(" 100% ")}), QStringList{"ALI 100% OUTSTANDING"});
    EXPECT_EQ(Listed({.donor = QStringLiteral("1234")}), QStringList{"BAKR OUTSTANDING"});
    EXPECT_EQ(Listed({.campaignId = closed}), QStringList{"CLOSED DONOR OUTSTANDING"});
    QList<RegisterRow> rows;
    ASSERT_TRUE(LoadRegister({.donor = QStringLiteral("BAKR")}, &rows, &message));
    EXPECT_EQ(rows.value(0).campaign, "(unknown)");

    mdlComboData::Items items;
    ASSERT_TRUE(LoadCampaignFilter(&items));
    QStringList names;
    for (const auto& item : items)
        names << item.text;
    // The cancelled campaign is left out. The order counts here: Old Fund comes first although it
    // was created after Roof Fund.
    EXPECT_EQ(names, (QStringList{"Old Fund", "Roof Fund"}));
}

TEST_F(VCPledgeRegisterTest, TheCsvIsUtf8WithQuotedFieldsAndNeverReplacesAnEarlierFile)
{
    Stored("SAID \"BIG\" KHAN", "PARTIAL", QDate(2025, 2, 3), "1250.5", "250");
    QList<RegisterRow> rows;
    QString message;
    // This day lies before the expected 3 February, so the status stays PARTIAL instead of turning
    // into OVERDUE.
    ASSERT_TRUE(LoadRegister({.today = QDate(2025, 1, 1)}, &rows, &message));
    EXPECT_EQ(CsvLines(rows),
              (QStringList{"Campaign,Donor,Phone,Pledged,Received,Remaining,Pledged On,Expected By,Status",
                           "\"Roof Fund\",\"SAID \"\"BIG\"\" KHAN\",\"\",\"1250.50\",\"250.00\",\"1000.50\","
                           "\"01-Jan-2025\",\"03-Feb-2025\",\"PARTIAL\""}));
    QString error;
    // Two exports in direct succession must get different names, or the second would overwrite the
    // first.
    const QString first = ExportCsv(rows, &error);
    const QString second = ExportCsv(rows, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    ASSERT_FALSE(second.isEmpty()) << error.toStdString();
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(AppPaths::ExportDir()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QLatin1String("VC_Pledges_")));
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after the byte order mark because the C of Campaign is a hex digit and
    // would be read as part of the \xBF escape.
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF" "Campaign,Donor"));
    QFile::remove(first);
    QFile::remove(second);
}

} // namespace vc_pledge_register_test
