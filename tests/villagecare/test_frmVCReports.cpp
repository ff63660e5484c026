/*
 * Drives the VillageCare reports and analytics screens through their named controls and checks
 * titles, rows, message boxes and exported CSV files. The fixture grants both view rights and
 * stores one campaign with one donation before a test opens a screen, so the expected figures
 * follow from those rows. Message texts pile up in msgs until cleared, which is why tests clear it
 * before a check that expects one text alone. Export paths are noted as they become known, and the
 * teardown deletes those files.
 */
#include "VCCollectionFixture.h"
#include "core/base/AppPaths.h"
#include "widgets/FileDialogs.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QHeaderView>
#include <QTreeView>
#include <functional>

namespace vc_report_screens_test {

class VCReportScreensTest : public VCCollectionTest {
public:
    void SetUp() override
    {
        VCCollectionTest::SetUp();
        Grant({QStringLiteral("VCREPORTS_VIEW"), QStringLiteral("VCANALYTICS_VIEW")});
        // The new campaign's key feeds the donation below, so the order is fixed. A donation of 40
        // against a target of 100 is what the reports test reads as "40.0%".
        const int roof = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, StartDate) "
                                "VALUES (?, 'ROOF', 100, '2025-01-01')",
                                {tenant}, "CampaignID");
        Insert("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonorName, DonationAmount, DonationDate) "
               "VALUES (?, ?, 'ALI', 40, '2025-01-02')",
               {tenant, roof}, "DonationID");
    }
    QTreeView* Report() const { return Control<QTreeView>("lvwReport"); }
    // Looked up again on each call, so no test holds a model pointer across a change of report.
    TextRowsModel* Rows() const { return TextRows::ModelOf(Report()); }
    QStringList ReportTexts(int column) const
    {
        QStringList texts;
        for (int r = 0; r < Rows()->rowCount(); ++r)
            texts << Rows()->index(r, column).data().toString();
        return texts;
    }
    void Key(Qt::Key key) const { QTest::keyClick(Report(), key); } // as typed in the list
    // The path of a file the test wrote, removed when the test ends.
    QString Written(const QString& path)
    {
        // Noted before the caller checks the file, so a failed check still leaves the path for
        // TearDown to delete.
        written << path;
        return path;
    }
    void TearDown() override
    {
        for (const QString& path : written)
            QFile::remove(path);
        // The analytics test's handlers capture its local variables by reference, so they must not
        // stay installed once the test body has returned.
        FileDialogs::SetSaveFileHandler({});
        VCCollectionTest::TearDown();
    }
    QStringList written;
};

TEST_F(VCReportScreensTest, ReportsScreenRunsReportsByTabAndKeyAndRefusesABackwardRange)
{
    // A fatal check, since everything below reads controls of the open screen.
    ASSERT_NE(Screen("VC_REPORTS"), nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCReports");
    EXPECT_EQ(Label("lblFormCaption"), "VillageCare Reports");
    EXPECT_EQ(Label("lblReportTitle"), "Campaign Performance Report");
    EXPECT_EQ(Rows()->columnCount(), 10);
    EXPECT_EQ(ReportTexts(7), QStringList{"40.0%"});
    EXPECT_EQ(Rows()->headerData(7, Qt::Horizontal, Qt::DisplayRole), "% of Target");
    EXPECT_GE(Report()->columnWidth(9), Report()->header()->fontMetrics().horizontalAdvance("Donations Cnt"))
        << "a designed width narrower than its title";
    // The model's alignment may carry a vertical part as well, so the mask keeps the horizontal
    // bits alone for the comparison.
    for (const auto& [column, side] : {std::pair{1, Qt::AlignLeft}, {7, Qt::AlignRight}})
        EXPECT_EQ(Rows()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                  side);
    EXPECT_EQ(Control<QDateEdit>("dtFrom")->date(), QDate::currentDate().addDays(-90));

    // Tabs and function keys are mixed on purpose: both must lead to the same title and column
    // count. F9 follows the Collection Aging tab and must leave that report on show, while F1 ends
    // the run on the campaign report that the date checks below start from.
    const struct {
        std::function<void()> act;
        const char* title;
        int columns;
    } steps[] = {
        {[&] { Click("cmdTab4"); }, "Top Donors (Lifetime) Report", 8},
        {[&] { Key(Qt::Key_F2); }, "Pledge Reconciliation Report", 9},
        {[&] { Click("cmdTab5"); }, "Collection Aging Report", 8},
        {[&] { Key(Qt::Key_F9); }, "Collection Aging Report", 8},
        {[&] { Key(Qt::Key_F3); }, "Family Collection History Report", 9},
        {[&] { Key(Qt::Key_F1); }, "Campaign Performance Report", 10},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(Label("lblReportTitle"), step.title);
        EXPECT_EQ(Rows()->columnCount(), step.columns) << step.title;
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(QLatin1Char('\n')).toStdString();

    // The range runs backward by one day, from 1 February to 31 January 2025. The campaign report
    // still gives its one row, but the second tab's report refuses.
    Control<QDateEdit>("dtFrom")->setDate(QDate(2025, 2, 1));
    Control<QDateEdit>("dtTo")->setDate(QDate(2025, 1, 31));
    Click("cmdGenerate"); // report 1 takes no dates
    EXPECT_EQ(Rows()->rowCount(), 1);
    Click("cmdTab2");
    EXPECT_EQ(msgs.texts, QStringList{"The From date must not be after the To date."});
    // The refusal also empties the list, so the campaign row does not linger under another report,
    // and the export below has nothing to write.
    EXPECT_EQ(Rows()->rowCount(), 0);
    msgs.Clear();
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
}

TEST_F(VCReportScreensTest, ReportsScreenExportsTheListShownIntoTheExportFolder)
{
    ASSERT_NE(Screen("VC_REPORTS"), nullptr);
    Click("cmdTab4");
    Click("cmdExport");
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(msgs.texts.size(), 1);
    const QString said = msgs.texts.first();
    ASSERT_TRUE(said.startsWith("Exported 1 rows to:\n")) << said.toStdString();
    // The message holds the path after its line break, so section 1 onward is the whole path.
    const QFileInfo file(Written(said.section(QLatin1Char('\n'), 1)));
    EXPECT_EQ(file.absolutePath(), QFileInfo(AppPaths::ExportDir()).absoluteFilePath());
    EXPECT_TRUE(file.fileName().contains(QRegularExpression("^VC_TopDonors_\\d{8}_\\d{6}\\.csv$")));
    QFile csv(file.absoluteFilePath());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Opened without text translation, so the bytes compare exactly: a UTF-8 byte order mark,
    // quoted fields, CRLF line ends, an empty pair of quotes for the missing phone, and 2025-01-02
    // written as 02-Jan-2025.
    EXPECT_EQ(csv.readAll(), "\xEF\xBB\xBF\"Rank\",\"Donor Name\",\"Phone\",\"Campaigns\",\"Donations Cnt\",\"Total Donated\","
                             "\"First Donation\",\"Latest Donation\"\r\n"
                             "\"1\",\"ALI\",\"\",\"1\",\"1\",\"40.00\",\"02-Jan-2025\",\"02-Jan-2025\"\r\n");
}

TEST_F(VCReportScreensTest, AnalyticsScreenShowsTilesAndTabsAndSavesTheTabWhereTheUserSays)
{
    const int lane = AddStreet(area, QStringLiteral("LANE"));
    const int family = Family("T1", area);
    Exec("UPDATE tbl_VC_Family SET StreetID = ? WHERE FamilyID = ?", {lane, family});
    const int member = AddMember(family, QStringLiteral("ONE"));
    // A sole earner does not count as vulnerable: the VULNERABLE tile is expected to stay at 0
    // while FEMALE shows 1.
    Exec("UPDATE tbl_VC_Member SET Gender = 'Female', DOB = '2000-01-01', IsSoleEarner = 1 WHERE MemberID = ?", {member});
    // Names the list that the shared column helpers read on this screen, so it is set before they
    // are called.
    listName = "lvData";
    ASSERT_NE(Screen("VC_ANALYTICS"), nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCAnalytics");
    EXPECT_EQ(Label("lblTileFam"), "FAMILIES\r\n1");
    EXPECT_EQ(Label("lblTileFemale"), "FEMALE\r\n1");
    EXPECT_EQ(Label("lblTileVuln"), "VULNERABLE\r\n0");
    EXPECT_TRUE(Label("lblStatus").startsWith("Last refresh: "));
    EXPECT_EQ(ColumnTexts(0).first(), "GENDER:");

    Choose("cmbArea", QStringLiteral("NORTH [ID:%1]").arg(area));
    Choose("cmbStreet", QStringLiteral("LANE [ID:%1]").arg(lane));
    // Born in 2000, the member is outside ages 0 to 5, so the count drops to 0. Clearing the
    // filters brings it back to 1 and empties the age boxes.
    Type("txtAgeFrom", "0");
    Type("txtAgeTo", "5");
    Click("cmdRefresh");
    EXPECT_EQ(Label("lblTileMem"), "MEMBERS\r\n0");
    Click("cmdClearFilters");
    EXPECT_EQ(Label("lblTileMem"), "MEMBERS\r\n1");
    EXPECT_EQ(Control<QLineEdit>("txtAgeFrom")->text(), "");

    Click("cmdTab6");
    EXPECT_EQ(List()->columnCount(), 7);
    EXPECT_EQ(ColumnTexts(2), QStringList{"FAMILY T1"});

    QString proposed;
    // Takes the place of the save dialog: it records the proposed path and returns an empty one,
    // which the screen treats as a cancel.
    FileDialogs::SetSaveFileHandler([&](const QString&, const QString& path) {
        proposed = path;
        return QString();
    });
    Click("cmdExport");
    EXPECT_TRUE(msgs.texts.isEmpty()) << "a cancelled dialog says nothing";
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(AppPaths::ExportDir()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(proposed).fileName().contains(QRegularExpression("^VC_Analytics_Families_\\d{8}_\\d{6}\\.csv$")));

    const QString chosen = Written(QDir(AppPaths::ExportDir()).filePath(QStringLiteral("vc-analytics-test.csv")));
    FileDialogs::SetSaveFileHandler([&](const QString&, const QString&) { return chosen; });
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"Exported 1 rows to:\n" + QDir::toNativeSeparators(chosen)});
    QFile csv(chosen);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Two line ends: the header and the single family row.
    EXPECT_EQ(csv.readAll().count("\r\n"), 2);

    // Changed behind the screen's back, so a refresh is needed before the tab loses its only
    // family and the export finds no rows.
    Exec("UPDATE tbl_VC_Family SET Status = 'SUSPENDED'");
    Click("cmdRefresh");
    msgs.Clear();
    Click("cmdExport");
    EXPECT_EQ(msgs.texts, QStringList{"No data to export."});
}

TEST_F(VCReportScreensTest, BothScreensRefuseWithoutTheirViewRight)
{
    // Takes back the rights granted in SetUp, so both screens must refuse to open. Their refusals
    // are worded differently, hence a text for each.
    RevokeAll();
    const struct {
        const char* menuKey;
        const char* refusal;
    } screens[] = {{"VC_REPORTS", "Access Denied: This needs the right \"View VC Reports\" (VCREPORTS_VIEW). No role holds it yet."},
                   {"VC_ANALYTICS", "Access Denied - You don't have permission to view VC Analytics."}};
    for (const auto& s : screens) {
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(s.menuKey), nullptr) << s.menuKey;
        EXPECT_EQ(msgs.texts, QStringList{s.refusal});
    }
}

} // namespace vc_report_screens_test
