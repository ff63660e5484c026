/*
 * Checks the member card screen from choosing a family to the page sent to print. The fixture
 * makes a family with two members, opens the form and leaves the card template out, since one test
 * needs the refusal without it. Prints end up as entries in jobs, and JobPage reads the page file
 * behind an entry so that its text can be searched. The checks cover which members are printed,
 * how their names are escaped and which photo files may be read.
 */
#include "ScreenChecks.h"
#include "VCScreenFixture.h"
#include "print/mdlIdCardPrint.h"
#include "schema/mdlSeedPrintTemplates.h"
#include "villagecare/mdlVCIDCard.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

namespace id_card_form_test {

class IdCardFormTest : public VCScreenTest {
public:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        Grant({mdlVCIDCard::kPrintKey});
        family = AddFamily(QStringLiteral("T001"), north);
        AddMember(family, QStringLiteral("FATHER"), {}, true);
        // The name is markup on purpose: in the list it must stand as typed, on the printed page
        // it must be escaped.
        child = AddMember(family, QStringLiteral("<b>SON</b>"));
        // Counted back from today, so the child stays five years old whenever the test runs.
        Exec("UPDATE tbl_VC_Member SET DOB = ? WHERE MemberID = ?",
             {QDate::currentDate().addYears(-5).toString(QStringLiteral("yyyy-MM-dd")), child});
        listName = "lvwMembers";
        ASSERT_NE(OpenMenuRow("VC_ID_CARD"), nullptr);
        msgs.Clear();
    }
    // Adds the built-in card layout as this tenant's active default. It can be called while the
    // form is open, since the template is looked up at the click.
    void AddCardTemplate() const
    {
        Exec("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, HTMLContent, IsDefault, "
             "IsActive) VALUES (?, 'Card', 'VC_ID_CARD', 'A6', ?, 1, 1)",
             {tenant, mdlSeedPrintTemplates::BuiltInTemplate(QStringLiteral("VC_ID_CARD"))});
    }
    // Gives an empty text when there is no such job or its file cannot be opened. An empty page
    // would satisfy a check that something is absent, so assert the number of jobs before using
    // it.
    QString JobPage(int index) const
    {
        QFile page(jobs.value(index).filePath);
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }
    int family = 0;
    int child = 0;
};

TEST_F(IdCardFormTest, OpensFromItsMenuRowAndListsTheFamilyChecked)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCIDCard");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "Member ID Cards");
    ExpectTidyLayout(form);
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    EXPECT_EQ(ColumnTexts(0), (QStringList{"FATHER", "<b>SON</b>"}));
    EXPECT_EQ(ColumnTexts(6), (QStringList{"No", "No"}));
    // Members are listed already checked, so printing the selection right after choosing a family
    // takes them in.
    EXPECT_EQ(List()->topLevelItem(1)->checkState(0), Qt::Checked);
    // Adults only keeps the head.
    Control<QCheckBox>("chkAdultsOnly")->click();
    EXPECT_EQ(ColumnTexts(0), QStringList{"FATHER"});

    CloseWorkspaceForm();
    RevokeAll();
    msgs.Clear();
    EXPECT_EQ(Open("frmVCIDCard"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Print Member ID Cards\" (VCIDCARD_PRINT). No role holds it yet."});
}

TEST_F(IdCardFormTest, PrintsRefuseWithoutMembersFamilyOrTemplate)
{
    // The checks come in this order: a family, then the template, then at least one checked
    // member. The second click has its members checked and fails on the template; the last has the
    // template but no member checked.
    Click("cmdPrintAll");
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    Click("cmdPrintSelected");
    Click("cmdSelectNone");
    AddCardTemplate();
    Click("cmdPrintSelected");
    EXPECT_EQ(msgs.texts, (QStringList{"Select a family first.", "VC_ID_CARD template missing.",
                                       "Check at least one member to print."}));
    EXPECT_TRUE(jobs.isEmpty());
}

TEST_F(IdCardFormTest, BothPrintsShowTheBatchPageWithTheTemplatesStyleAndSize)
{
    AddCardTemplate();
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    // Tells the two buttons apart: the selected print must leave FATHER out, while the print of
    // all ignores the check marks.
    List()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    Click("cmdPrintSelected");
    Click("cmdPrintAll");
    ASSERT_EQ(jobs.size(), 2) << msgs.texts.join('\n').toStdString();
    const QString selected = JobPage(0);
    const QString whole = JobPage(1);
    for (const QString& page : {selected, whole}) {
        EXPECT_TRUE(page.contains(QLatin1String("A6"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QLatin1String("&lt;b&gt;SON&lt;/b&gt;")));
        EXPECT_FALSE(page.contains(QLatin1String("<b>SON</b>")));
    }
    EXPECT_FALSE(selected.contains(QLatin1String("FATHER")));
    EXPECT_TRUE(whole.contains(QLatin1String("FATHER")));
    EXPECT_EQ(jobs[0].docType, "VC_ID_CARD_BATCH");
    // Two prints one right after the other must not overwrite each other's page.
    EXPECT_NE(jobs[0].filePath, jobs[1].filePath);
    EXPECT_TRUE(QFileInfo(jobs[0].filePath).fileName().startsWith(QLatin1String("erp_VC_ID_CARD_BATCH_")));
}

TEST_F(IdCardFormTest, APhotoOutsideTheMemberPhotoFolderIsNotRead)
{
    AddCardTemplate();
    const QString outside = ScratchFile(QStringLiteral("outside.png"), "SECRETBYTES");
    // Made first, so that a path leading through the folder has a real directory to pass.
    QDir().mkpath(mdlIdCardPrint::MemberPhotoFolder());
    // A path that starts inside the folder and climbs out of it is outside too.
    const QString climbing = mdlIdCardPrint::MemberPhotoFolder() + QStringLiteral("/../../../../")
                             + QDir(mdlIdCardPrint::MemberPhotoFolder()).relativeFilePath(outside);
    // One job for each path, hence the two jobs asserted after the loop.
    for (const QString& path : {outside, climbing}) {
        Exec("UPDATE tbl_VC_Member SET PhotoPath = ? WHERE MemberID = ?", {path, child});
        Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
        Click("cmdPrintAll");
    }
    ASSERT_EQ(jobs.size(), 2);
    // The file holds nothing but these bytes, so a picture embedded as base64 would put exactly
    // this text on the page.
    const QString encoded = QString::fromLatin1(QByteArray("SECRETBYTES").toBase64());
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(JobPage(i).contains(encoded));
}

} // namespace id_card_form_test
