/*
 * Drives the member filter screen through its own controls against a small set of people and
 * checks which names come back. SetUp stores members of chosen age, gender and status, opens the
 * form from its menu row and replaces the save dialog with a handler that records the request and
 * returns saveAnswer. The tests then set filters, apply them and read column 3 of the list, the
 * footer and the recorded messages. A change to a filter takes effect when the search is applied,
 * and the export follows the applied search.
 */
#include "VCScreenFixture.h"
#include "ScreenChecks.h"
#include "core/base/AppPaths.h"
#include "core/db/mdlDB.h"
#include "widgets/FileDialogs.h"
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace member_filter_form_test {

// Five active people in the active family T01 form the default result. LATE is inactive and AWAY
// belongs to a suspended family, so these two appear when the ACTIVE defaults are widened.
class MemberFilterFormTest : public VCScreenTest {
public:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        Grant({QStringLiteral("VCMEMBERFILTER_VIEW")});
        const int south = AddArea(QStringLiteral("SOUTH"));
        AddStreet(south, QStringLiteral("BEACH"));
        family = AddFamily(QStringLiteral("T01"), north);
        suspended = AddFamily(QStringLiteral("T02"), south);
        Exec("UPDATE tbl_VC_Family SET Status = 'SUSPENDED' WHERE FamilyID = ?", {suspended});
        Person(family, "FATHER", "M", 70, true);
        Person(family, "MOTHER", "F", 64);
        Person(family, "CHILD", "F", 12);
        Person(family, "TEEN", "M", 14);
        Person(family, "INFANT", "M", 11);
        Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {Person(family, "LATE", "M", 90)});
        Person(suspended, "AWAY", "M", 30, true);
        ASSERT_NE(OpenMenuRow("VC_MEMBERFILTER"), nullptr);
        // The handler answers in place of a dialog that would wait for a person. The earlier
        // handler is kept for TearDown, because this one captures the fixture and must not outlive
        // it.
        previousSave = FileDialogs::SetSaveFileHandler([this](const QString& caption, const QString& proposed) {
            saveDialogs << caption + u'|' + proposed;
            return saveAnswer;
        });
        msgs.Clear();
    }
    void TearDown() override
    {
        FileDialogs::SetSaveFileHandler(previousSave);
        VCScreenTest::TearDown();
    }
    // A member of `age` calendar years.
    int Person(int familyId, const char* name, const char* gender, int age, bool head = false)
    {
        const int id = AddMember(familyId, QString::fromLatin1(name), {}, head);
        // The birthday is 15 June of the current year minus age. The expected names hold on any
        // day because the filter goes by calendar years: CHILD counts as 12 in January too.
        Exec("UPDATE tbl_VC_Member SET Gender = ?, DOB = ? WHERE MemberID = ?",
             {QString::fromLatin1(gender), db::DateText(QDate(QDate::currentDate().year() - age, 6, 15)), id});
        return id;
    }
    // Reads a filter by name, whether it is a combo box or a line edit: the combo is looked up
    // first, and a null result falls through to the edit.
    QString Text(const char* control) const
    {
        if (auto* combo = form->findChild<QComboBox*>(QString::fromLatin1(control)))
            return combo->currentText();
        return Control<QLineEdit>(control)->text();
    }
    QString Footer() const { return Control<QLabel>("lblFooter")->text(); }
    QStringList Names() const { return ColumnTexts(3); }

    int family = 0;
    int suspended = 0;
    QStringList saveDialogs;
    QString saveAnswer;
    FileDialogs::SaveFileHandler previousSave;
};

TEST_F(MemberFilterFormTest, OpensWithActiveDefaultsAndNoSearch)
{
    EXPECT_EQ(form->objectName(), "frmVCMemberFilter");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VILLAGE CARE - MEMBER FILTER");
    EXPECT_EQ((QStringList{Text("txtAgeFrom"), Text("txtAgeTo"), Text("cmbGender"), Text("cmbHead"), Text("cmbMemberActive"),
                           Text("cmbFamilyStatus"), Text("cmbArea"), Text("cmbStreet"), Text("cmbAssetCategory")}),
              (QStringList{"0", "0", "ANY", "ANY", "ACTIVE", "ACTIVE", "(Any area)", "(Any street)", "ALL"}));
    EXPECT_EQ(Control<QComboBox>("cmbStreet")->count(), 4); // every area's streets
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Footer(), "Pick filters and click APPLY FILTERS. Or use a preset above.");
    ExpectTidyLayout(form);

    Click("cmdApply");
    // The head of the family comes first and the others follow by name.
    EXPECT_EQ(Names(), (QStringList{"FATHER", "CHILD", "INFANT", "MOTHER", "TEEN"}));
    EXPECT_EQ(Footer(), "5 member(s) match the filter.");
    Choose("cmbMemberActive", QStringLiteral("ANY"));
    Choose("cmbFamilyStatus", QStringLiteral("ANY"));
    QTest::keyClick(Control<QComboBox>("cmbGender"), Qt::Key_F5);
    // The five default rows plus LATE and AWAY make seven. F5 pressed inside a filter control
    // searches like the button.
    EXPECT_EQ(List()->topLevelItemCount(), 7);

    Choose("cmbArea", QStringLiteral("SOUTH"));
    EXPECT_EQ(Control<QComboBox>("cmbStreet")->count(), 2);
    Click("cmdReset");
    EXPECT_EQ(Text("cmbMemberActive"), "ACTIVE");
    EXPECT_EQ(Text("cmbArea"), "(Any area)");
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Footer(), "Filters reset.");
}

TEST_F(MemberFilterFormTest, PresetsFillTheControlsClearTheRestAndSearch)
{
    // An upper age of 0 means no limit: 65 to 0 still finds FATHER at 70. The bounds are
    // inclusive, so 18 to 64 finds MOTHER at exactly 64.
    const struct {
        const char* button;
        QStringList controls; // ages, gender, role, member, family
        QStringList names;
    } cases[] = {
        {"cmdPreChildren", {"0", "17", "ANY", "ANY", "ACTIVE", "ACTIVE"}, {"CHILD", "INFANT", "TEEN"}},
        {"cmdPreWorking", {"18", "64", "ANY", "ANY", "ACTIVE", "ACTIVE"}, {"MOTHER"}},
        {"cmdPreElderly", {"65", "0", "ANY", "ANY", "ACTIVE", "ACTIVE"}, {"FATHER"}},
        {"cmdPreFemales", {"0", "0", "FEMALE", "ANY", "ACTIVE", "ACTIVE"}, {"CHILD", "MOTHER"}},
        {"cmdPreMales", {"0", "0", "MALE", "ANY", "ACTIVE", "ACTIVE"}, {"FATHER", "INFANT", "TEEN"}},
        {"cmdPreHeads", {"0", "0", "ANY", "HEAD", "ACTIVE", "ACTIVE"}, {"FATHER"}},
    };
    for (const auto& c : cases) {
        // These four filters are set to values that would spoil the result if a preset left them
        // standing. The area precedes the street because choosing an area refills the street list.
        Choose("cmbArea", QStringLiteral("NORTH"));
        Choose("cmbStreet", QStringLiteral("LANE"));
        Type("txtTextSearch", QStringLiteral("NOBODY"));
        Choose("cmbAssetCategory", QStringLiteral("VEHICLE"));
        Click(c.button);
        EXPECT_EQ((QStringList{Text("txtAgeFrom"), Text("txtAgeTo"), Text("cmbGender"), Text("cmbHead"),
                               Text("cmbMemberActive"), Text("cmbFamilyStatus")}),
                  c.controls)
            << c.button;
        EXPECT_EQ((QStringList{Text("cmbArea"), Text("cmbStreet"), Text("txtTextSearch"), Text("cmbAssetCategory")}),
                  (QStringList{"(Any area)", "(Any street)", "", "ALL"}))
            << c.button;
        EXPECT_EQ(Names(), c.names) << c.button;
    }
}

TEST_F(MemberFilterFormTest, AgesReadAsWholeYearsHalfToEven)
{
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14, so CHILD at 12 and
    // TEEN at 14 are inside and INFANT at 11 is not. Rounding halves up would raise the lower
    // bound to 13 and lose CHILD.
    Type("txtAgeFrom", QStringLiteral("12.5"));
    Type("txtAgeTo", QStringLiteral("13.5"));
    Click("cmdApply");
    EXPECT_EQ(Names(), (QStringList{"CHILD", "TEEN"}));

    // The number is too large for a 32-bit integer. The error ends the search before the list is
    // touched, so the former names remain.
    Type("txtAgeTo", QStringLiteral("99999999999"));
    Click("cmdApply");
    EXPECT_EQ(msgs.texts, QStringList{"Apply Filter Error: Overflow"});
    EXPECT_EQ(Names(), (QStringList{"CHILD", "TEEN"}));
}

TEST_F(MemberFilterFormTest, ManyMatchesAreTruncatedOnScreenButExportedWhole)
{
    // The recursive query counts from 1 to 1000 and inserts one active member per step, which
    // makes 1005 matches with the five default rows. The new members have no gender or birth date,
    // so they match while gender is ANY and both ages are 0.
    Exec(QStringLiteral("INSERT INTO tbl_VC_Member (FamilyID, FullName, IsActive) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i + 1 FROM n WHERE i < 1000) SELECT %1, 'EXTRA', 1 FROM n")
             .arg(family)
             .toUtf8()
             .constData());
    Click("cmdApply");
    EXPECT_EQ(List()->topLevelItemCount(), 1000);
    EXPECT_EQ(Footer(), "1000 member(s) match the filter.  (Truncated to first 1000.)");

    // The export takes the applied search, not what the controls say since.
    Choose("cmbGender", QStringLiteral("FEMALE"));
    saveAnswer = scratch.filePath(QStringLiteral("members.csv"));
    Click("cmdExportCSV");
    ASSERT_EQ(saveDialogs.size(), 1);
    EXPECT_TRUE(saveDialogs.first().startsWith(QStringLiteral("Save member filter results|") + AppPaths::ExportDir() +
                                               QStringLiteral("/MemberFilter_")))
        << saveDialogs.first().toStdString();
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Exported to:\r\n") + saveAnswer});
    QFile file(saveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFToken,Family,Full Name,"));
    // One header line and 1005 data lines. Reading the FEMALE choice again would have exported two
    // members.
    EXPECT_EQ(bytes.count("\r\n"), 1 + 1005);
}

TEST_F(MemberFilterFormTest, ExportNeedsRowsAndAFileName)
{
    Click("cmdExportCSV");
    EXPECT_EQ(msgs.texts, QStringList{"Apply a filter first."});
    EXPECT_TRUE(saveDialogs.isEmpty());
    Click("cmdApply");
    msgs.Clear();
    // A file name of blanks counts as backing out: the dialog was asked once, and neither a
    // success nor an error message follows.
    saveAnswer = QStringLiteral("   ");
    Click("cmdExportCSV");
    EXPECT_EQ(saveDialogs.size(), 1);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

} // namespace member_filter_form_test
