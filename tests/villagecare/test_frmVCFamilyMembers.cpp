#include "VCScreenFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCPhoto.h"
#include "widgets/OptionalDateEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class VCMembersPanelTest : public VCScreenTest {
protected:
    void SetUp() override
    {
        VCScreenTest::SetUp();
        family = AddFamily(QStringLiteral("T-1"), north);
    }
    void TearDown() override
    {
        QDir(mdlVCPhoto::TenantPhotoFolder(tenant)).removeRecursively();
        VCScreenTest::TearDown();
    }
    void OpenFamily()
    {
        ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
        QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, family));
        msgs.Clear();
    }
    QTableWidget* Grid() const { return Control<QTableWidget>("grdMembers"); }
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < Grid()->rowCount(); ++row)
            names << (Grid()->item(row, 2) ? Grid()->item(row, 2)->text() : QString());
        return names;
    }
    void SelectMember(const QString& name) const
    {
        for (int row = 0; row < Grid()->rowCount(); ++row)
            if (Grid()->item(row, 2) && Grid()->item(row, 2)->text() == name)
                Grid()->setCurrentCell(row, 2);
    }
    void PressF2() const { QTest::keyClick(Control<QLineEdit>("txtNewName"), Qt::Key_F2); }
    QString Combo(const char* name) const { return Control<QComboBox>(name)->currentText(); }
    OptionalDateEdit* Dob() const { return Control<OptionalDateEdit>("dtNewDOB"); }
    int family = 0;
};

} // namespace

TEST_F(VCMembersPanelTest, ANewFamilyAsksToBeSavedFirst)
{
    ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
    ASSERT_EQ(Grid()->rowCount(), 1);
    Grid()->setCurrentCell(0, 2);
    for (const char* command : {"cmdMemberEdit", "cmdMemberHead", "cmdMemberRemove", "cmdMemberTransfer"})
        Click(command);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    Click("cmdMemberAdd");
    Type("txtNewName", QStringLiteral("SOMEONE"));
    PressF2();
    Click("cmdInlinePhoto");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Save the family before adding members."),
                                       QStringLiteral("Save the family before adding members."),
                                       QStringLiteral("Save and select the member before uploading a photo.")}));
    Grid()->setCurrentCell(-1, -1);
    msgs.Clear();
    for (const char* command : {"cmdMemberEdit", "cmdMemberHead", "cmdMemberRemove", "cmdMemberTransfer"})
        Click(command);
    EXPECT_EQ(msgs.texts, QStringList(4, QStringLiteral("Select a member.")));
}

TEST_F(VCMembersPanelTest, AddingWithoutABirthDateStoresNone)
{
    OpenFamily();
    EXPECT_TRUE(Dob()->IsEmpty());
    Type("txtNewName", QStringLiteral("   "));
    PressF2();
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Enter member name.")});
    Type("txtNewName", QStringLiteral("KAMAL"));
    Control<QComboBox>("cmbNewGender")->setCurrentText(QStringLiteral("M"));
    PressF2();
    Type("txtNewName", QStringLiteral("NIMALI"));
    Dob()->SetDate(QDate(2001, 5, 6));
    PressF2();
    EXPECT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("KAMAL"), QStringLiteral("NIMALI")}));
    const int kamal = Count("SELECT MemberID FROM tbl_VC_Member WHERE FullName = 'KAMAL'");
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", kamal, "DOB"), QStringLiteral("<null>"));
    EXPECT_EQ(Grid()->item(0, 4)->text(), QString());
    EXPECT_EQ(Grid()->item(1, 4)->text(), QStringLiteral("2001-05-06"));

    // Loading a member without a birth date shows none, even after one with a date.
    SelectMember(QStringLiteral("NIMALI"));
    Click("cmdMemberEdit");
    EXPECT_EQ(Dob()->Date(), QDate(2001, 5, 6));
    SelectMember(QStringLiteral("KAMAL"));
    Click("cmdMemberEdit");
    EXPECT_TRUE(Dob()->IsEmpty());
    EXPECT_EQ(Control<QLabel>("lblInlineEditing")->text(), QStringLiteral("Editing #%1").arg(kamal));
    PressF2();
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", kamal, "DOB"), QStringLiteral("<null>"));
}

TEST_F(VCMembersPanelTest, AnImpossibleTypedBirthDateIsRefusedAndATypedOneKept)
{
    OpenFamily();
    const auto typeDob = [&](const QString& typed) {
        Control<QLineEdit>("txtNewName")->setFocus(Qt::TabFocusReason);
        Dob()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(Dob(), typed);
    };
    Type("txtNewName", QStringLiteral("NIMALI"));
    typeDob(QStringLiteral("31/02/2000"));
    EXPECT_TRUE(Dob()->IsEmpty());
    typeDob(QStringLiteral("15/03/1960"));
    EXPECT_EQ(Dob()->Date(), QDate(1960, 3, 15));
    PressF2();
    EXPECT_EQ(msgs.texts, QStringList{});
    const int nimali = Count("SELECT MemberID FROM tbl_VC_Member WHERE FullName = 'NIMALI'");
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", nimali, "DOB").left(10), QStringLiteral("1960-03-15"));
}

TEST_F(VCMembersPanelTest, StoredValuesOutsideTheListsAreShownAndSavedBackUnchanged)
{
    const int member = AddMember(family, QStringLiteral("SUNIL"));
    Exec("UPDATE tbl_VC_Member SET NickName = 'SUNNY', Notes = 'keep me', Gender = ?, RelationToHead = ? "
         "WHERE MemberID = ?",
         {QStringLiteral("x"), QStringLiteral("Step-son"), member});
    struct Case {
        QString gender;
        QString relation;
        QString shownGender;
        QString shownRelation;
        QString storedGender;
        QString storedRelation;
    } cases[] = {
        {QStringLiteral("x"), QStringLiteral("Step-son"), QStringLiteral("x"), QStringLiteral("Step-son"),
         QStringLiteral("x"), QStringLiteral("Step-son")},
        {QStringLiteral("male"), QStringLiteral("son"), QStringLiteral("M"), QStringLiteral("Son"), QStringLiteral("M"),
         QStringLiteral("Son")},
        {QStringLiteral("FEMALE"), {}, QStringLiteral("F"), {}, QStringLiteral("F"), QStringLiteral("<null>")},
    };
    OpenFamily();
    for (const Case& c : cases) {
        Exec("UPDATE tbl_VC_Member SET Gender = ?, RelationToHead = ? WHERE MemberID = ?", {c.gender, c.relation, member});
        SelectMember(QStringLiteral("SUNIL"));
        Click("cmdMemberEdit");
        EXPECT_EQ(Combo("cmbNewGender"), c.shownGender) << c.gender.toStdString();
        EXPECT_EQ(Combo("cmbNewRelation"), c.shownRelation) << c.relation.toStdString();
        PressF2();
        EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "Gender"), c.storedGender);
        EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "RelationToHead"), c.storedRelation);
    }
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "NickName"), QStringLiteral("SUNNY"));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "Notes"), QStringLiteral("keep me"));
    // A cleared editor lists only the built-in choices again.
    EXPECT_EQ(Control<QComboBox>("cmbNewRelation")->count(), 18);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCMembersPanelTest, HeadRemovalAndTheirKeys)
{
    const int first = AddMember(family, QStringLiteral("FIRST"), {}, true);
    const int second = AddMember(family, QStringLiteral("SECOND"));
    OpenFamily();
    SelectMember(QStringLiteral("SECOND"));
    Click("cmdMemberHead");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Head set.")});
    EXPECT_EQ(Names().value(0), QStringLiteral("SECOND"));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "HeadMemberID").toInt(), second);
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", first, "IsHead").toInt(), 0);

    // An empty reason does nothing; a date of death that is no date removes as deceased without one.
    SelectMember(QStringLiteral("FIRST"));
    msgs.Clear();
    msgs.inputs = {QStringLiteral(" ")};
    Click("cmdMemberRemove");
    EXPECT_TRUE(msgs.texts.isEmpty());
    msgs.inputs = {QStringLiteral("passed away"), QStringLiteral("last spring")};
    Click("cmdMemberRemove");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Was this member deceased?"), QStringLiteral("Member removed.")}));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", first, "IsActive").toInt(), 0);
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", first, "DeceasedDate"), QStringLiteral("<null>"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("SECOND")});
    Control<QCheckBox>("chkShowInactive")->click();
    EXPECT_EQ(Names().size(), 2);

    struct Case {
        const char* key;
        const char* command;
    } cases[] = {{"VCMEMBER_EDIT", "cmdMemberHead"}, {"VCMEMBER_REMOVE", "cmdMemberRemove"},
                 {"VCMEMBER_ADD", "cmdMemberAdd"}};
    for (const Case& c : cases) {
        Deny(QString::fromLatin1(c.key));
        SelectMember(QStringLiteral("SECOND"));
        msgs.Clear();
        Click(c.command);
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString() << c.key;
    }
    // Saving an edited member needs the edit key, a new one the add key.
    Click("cmdMemberEdit");
    msgs.Clear();
    PressF2();
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Access Denied: This needs the right \"VC Member Edit\" (VCMEMBER_EDIT). No role holds it yet.")});
}

TEST_F(VCMembersPanelTest, PhotoUsesTheEditorsMemberAndAsksBeforeReplacing)
{
    const int first = AddMember(family, QStringLiteral("FIRST"));
    AddMember(family, QStringLiteral("SECOND"));
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = scratch.filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(image.save(png));
    OpenFamily();
    SelectMember(QStringLiteral("FIRST"));
    Click("cmdMemberEdit");
    SelectMember(QStringLiteral("SECOND"));
    chosenFiles = {png};
    Click("cmdInlinePhoto");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Photo uploaded for member.")});
    EXPECT_FALSE(mdlVCPhoto::GetMemberPhotoPath(first).isEmpty());

    // Cancel keeps it, No removes it.
    msgs.Clear();
    msgs.answers = {MsgResult::Cancel};
    Click("cmdInlinePhoto");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Photo already exists. Replace it? (No = Remove)")});
    EXPECT_FALSE(mdlVCPhoto::GetMemberPhotoPath(first).isEmpty());
    msgs.answers = {MsgResult::No};
    Click("cmdInlinePhoto");
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("Photo removed."));
    EXPECT_TRUE(mdlVCPhoto::GetMemberPhotoPath(first).isEmpty());
}
