/*
 * Works the family registration form through its widgets: registering, loading, status changes,
 * cancelling, printing and attachments, with a check that the list and transfer screens open as
 * well. A test seeds families through the fixture, opens the form from its menu row and loads a
 * family by id. It then queues prompt texts in msgs.inputs and button answers in msgs.answers
 * before clicking. Outcomes are read from the messages, the widgets and the tables, and rights are
 * withdrawn in mid test to see that the open form asks for them again.
 */
#include "ScreenChecks.h"
#include "VCScreenFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedPrintTemplates.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class VCFamilyScreenTest : public VCScreenTest {
protected:
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
    QString Badge() const { return Control<QLabel>("lblStatusBadge")->text(); }
    QString Combo(const char* name) const { return Control<QComboBox>(name)->currentText(); }
    // Opens the family form on one family.
    void OpenFamily(int familyId)
    {
        ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
        // LoadByID is called by name through Qt's meta-object system, so no form header is needed
        // here. A renamed method would show up at run time and not when compiling.
        QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, familyId));
        // Whatever opening and loading said is dropped, so a test sees just the messages of its
        // own clicks.
        msgs.Clear();
    }
    void TypeNewFamily()
    {
        Type("txtFamilyName", QStringLiteral("PERERA"));
        Type("txtAddress", QStringLiteral("12 MAIN ROAD"));
    }
};

} // namespace

TEST_F(VCFamilyScreenTest, TheThreeScreensOpenFromTheirMenuRowsTidily)
{
    struct Case {
        const char* menu;
        const char* form;
        const char* caption;
    } cases[] = {{"VC_FAMILY", "frmVCFamily", "VILLAGE CARE - FAMILY REGISTRATION"},
                 {"VC_FAMILY_LIST", "frmVCFamilyList", "VILLAGE CARE - FAMILIES"},
                 {"VC_TRANSFER", "frmVCMemberTransfer", "VILLAGE CARE - MEMBER TRANSFER"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenMenuRow(c.menu)) << c.menu;
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.form));
        EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), QString::fromLatin1(c.caption));
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        // The form is destroyed before the next screen opens, so the checks of one screen cannot
        // read the widgets of the one before.
        delete form.data();
    }
    for (const Case& c : cases) {
        RevokeAll();
        msgs.Clear();
        // A refusal may give no form or a hidden one; the expectation fails only when a visible
        // form results.
        EXPECT_FALSE(OpenMenuRow(c.menu) && form && form->isVisible()) << c.menu;
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString() << c.menu;
    }
}

TEST_F(VCFamilyScreenTest, RegisteringShowsTheTokenAndASecondSaveEditsTheSameFamily)
{
    ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
    EXPECT_EQ(Text("txtToken"), QStringLiteral("(auto on save)"));
    EXPECT_EQ(Text("txtMonthlyCharge"), QStringLiteral("0.00"));
    EXPECT_EQ(Control<QDateEdit>("dtpRegisteredDate")->date(), QDate::currentDate());
    EXPECT_EQ(Combo("cmbArea"), QStringLiteral("NORTH"));
    EXPECT_EQ(Combo("cmbStreet"), QStringLiteral("LANE"));
    EXPECT_EQ(Badge(), QStringLiteral("ACTIVE"));
    EXPECT_EQ(Control<QTableWidget>("grdMembers")->rowCount(), 1);

    TypeNewFamily();
    // The charge box refuses letters; nothing is dropped from a number.
    auto* charge = Control<QLineEdit>("txtMonthlyCharge");
    charge->clear();
    charge->setFocus();
    // The x is refused as it is typed and the digits around it stay, so 1x2.50 becomes 12.50.
    QTest::keyClicks(charge, QStringLiteral("1x2.50"));
    EXPECT_EQ(charge->text(), QStringLiteral("12.50"));
    Choose("cmbStreet", QStringLiteral("ROAD"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Family saved.")});
    // The highest id of the tenant is the family just saved.
    const int id = Count("SELECT MAX(FamilyID) FROM tbl_VC_Family WHERE TenantID = ?", {tenant});
    EXPECT_EQ(Text("txtToken"), Field("tbl_VC_Family", "FamilyID", id, "TokenNo"));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", id, "StreetID").toInt(), road);
    // The raw value counts ten-thousandths: 12.50 x 10,000 = 125000.
    EXPECT_EQ(Currency::FromVariant(Field("tbl_VC_Family", "FamilyID", id, "MonthlyCharge")), Currency::FromRaw(125000));

    // The second save edits and needs the edit key; a refused save keeps what was typed.
    Deny(QStringLiteral("VCFAMILY_EDIT"));
    Type("txtFamilyName", QStringLiteral("PERERA SENIOR"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Access Denied: This needs the right \"VC Family Edit\" (VCFAMILY_EDIT). No role holds it yet.")});
    // A refused save must not reload the form, or the user would lose the new name.
    EXPECT_EQ(Text("txtFamilyName"), QStringLiteral("PERERA SENIOR"));
    Grant({QStringLiteral("VCFAMILY_EDIT")});
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Family saved.")});
    // Still one row after two successful saves, so the later one updated the family instead of
    // adding another.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Family WHERE TenantID = ?", {tenant}), 1);
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", id, "FamilyName"), QStringLiteral("PERERA SENIOR"));

    // A service refusal is shown as it is worded; NEW empties the form again.
    Click("cmdNew");
    EXPECT_EQ(Text("txtToken"), QStringLiteral("(auto on save)"));
    msgs.Clear();
    // The emptied form has no name either, yet the one message shown concerns the address.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Address is required.")});
}

TEST_F(VCFamilyScreenTest, LoadByIDReadsOnlyTheTenantsFamiliesAndKeepsRetiredAreasAndStreets)
{
    // The final false makes the area inactive; the street in it is retired by the update below.
    // The family is tied to both.
    const int gone = AddArea(QStringLiteral("OLD AREA"), 0, false);
    const int oldLane = AddStreet(gone, QStringLiteral("OLD LANE"));
    Exec("UPDATE tbl_VC_Street SET IsActive = 0 WHERE StreetID = ?", {oldLane});
    const int family = AddFamily(QStringLiteral("T-1"), gone);
    Exec("UPDATE tbl_VC_Family SET StreetID = ?, MonthlyCharge = 300, IsExempt = 1, RegisteredDate = '2025-02-03' "
         "WHERE FamilyID = ?",
         {oldLane, family});
    const int foreign = AddFamily(QStringLiteral("F-1"), AddArea(QStringLiteral("ELSEWHERE"), otherTenant), otherTenant);

    ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
    Type("txtFamilyName", QStringLiteral("TYPED"));
    // Id 0 is passed over in silence. A family of another tenant gets the same answer as an id
    // that does not exist, and in all three cases the typed name stays.
    for (const int id : {0, foreign, 999999}) {
        msgs.Clear();
        QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, id));
        EXPECT_EQ(msgs.texts, id == 0 ? QStringList() : QStringList{QStringLiteral("Family not found.")}) << id;
        EXPECT_EQ(Text("txtFamilyName"), QStringLiteral("TYPED"));
    }
    QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, family));
    EXPECT_EQ(Text("txtToken"), QStringLiteral("T-1"));
    EXPECT_EQ(Text("txtMonthlyCharge"), QStringLiteral("300.00"));
    EXPECT_TRUE(Control<QCheckBox>("chkExempt")->isChecked());
    EXPECT_EQ(Control<QDateEdit>("dtpRegisteredDate")->date(), QDate(2025, 2, 3));
    EXPECT_EQ(Combo("cmbArea"), QStringLiteral("OLD AREA"));
    EXPECT_EQ(Combo("cmbStreet"), QStringLiteral("OLD LANE"));
    msgs.Clear();
    // Nothing was changed, so saving must write back the same area and street. Had the combos
    // fallen to an active entry because theirs are retired, this save would move the family.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Family saved.")});
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "AreaID").toInt(), gone);
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "StreetID").toInt(), oldLane);
}

TEST_F(VCFamilyScreenTest, ChangeStatusReadsTheLeadingNumberOfTheAnswer)
{
    const int family = AddFamily(QStringLiteral("T-1"), north);
    ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
    Click("cmdChangeStatus");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Open a family first.")});
    QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, family));
    // The answer may have a leading space or letters after the number, so 4ab counts as 4. It must
    // lie between 1 and 4, and 1.5 is refused instead of being read as 1.
    struct Case {
        QString answer;
        QString status; // "" : refused
    } cases[] = {{QStringLiteral("2"), QStringLiteral("SUSPENDED")}, {QStringLiteral(" 3"), QStringLiteral("RELOCATED")},
                 {QStringLiteral("4ab"), QStringLiteral("MIGRATED_OUT")}, {QStringLiteral("0"), {}},
                 {QStringLiteral("5"), {}}, {QStringLiteral("1.5"), {}}, {QStringLiteral("x"), {}}};
    for (const Case& c : cases) {
        msgs.Clear();
        // The first text answers the status prompt and the second the one that follows it, here
        // with moved.
        msgs.inputs = {c.answer, QStringLiteral("moved")};
        Click("cmdChangeStatus");
        if (c.status.isEmpty()) {
            EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Invalid selection.")}) << c.answer.toStdString();
            continue;
        }
        EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Status changed.")}) << c.answer.toStdString();
        EXPECT_EQ(Badge(), c.status);
        EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "Status"), c.status);
    }
    // An empty answer or Cancel does nothing.
    msgs.Clear();
    // One blank answer for two clicks: the first click reads the blank, the second finds the queue
    // empty, which acts as Cancel.
    msgs.inputs = {QStringLiteral("  ")};
    Click("cmdChangeStatus");
    Click("cmdChangeStatus");
    EXPECT_TRUE(msgs.texts.isEmpty());
    // The last accepted answer was 4ab, so its status is still in place after the refused and
    // empty ones.
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "Status"), QStringLiteral("MIGRATED_OUT"));

    Deny(QStringLiteral("VCFAMILY_EDIT"));
    // No answer is queued, and a cancelled prompt would have been silent. The message therefore
    // shows that the right is checked before an answer is asked for or used.
    Click("cmdChangeStatus");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Access Denied: This needs the right \"VC Family Edit\" (VCFAMILY_EDIT). No role holds it yet.")});
}

TEST_F(VCFamilyScreenTest, CancellingDissolvesTheFamilyAndListsItsInactiveMembers)
{
    const int family = AddFamily(QStringLiteral("T-1"), north);
    AddMember(family, QStringLiteral("HEAD"), {}, true);
    // The final false makes this member inactive already, so the grid shows one row at first.
    AddMember(family, QStringLiteral("GONE BEFORE"), {}, false, false);
    OpenFamily(family);
    EXPECT_EQ(Control<QTableWidget>("grdMembers")->rowCount(), 1);

    // A reason of blanks ends the action before the confirmation is asked.
    msgs.inputs = {QStringLiteral("   ")};
    Click("cmdCancel");
    EXPECT_TRUE(msgs.texts.isEmpty());
    msgs.inputs = {QStringLiteral("left the village")};
    // A proper reason followed by No shows the question and changes nothing.
    msgs.answers = {MsgResult::No};
    Click("cmdCancel");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Cancel family 'T-1'?\nThis dissolves the family and disables all "
                                                     "members. History is retained.")});
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "IsCancelled").toInt(), 0);

    msgs.Clear();
    msgs.inputs = {QStringLiteral("left the village")};
    Click("cmdCancel");
    // The question is message 0 and the result message 1. value() gives an empty string when there
    // is no second message, so a failure is reported and not a crash.
    EXPECT_EQ(msgs.texts.value(1), QStringLiteral("Family cancelled."));
    EXPECT_EQ(Badge(), QStringLiteral("DISSOLVED"));
    // Both members are inactive now and both are listed although the box is not ticked; otherwise
    // the grid of a dissolved family would look empty.
    EXPECT_FALSE(Control<QCheckBox>("chkShowInactive")->isChecked());
    auto* grid = Control<QTableWidget>("grdMembers");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 11)->text(), QStringLiteral("No"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Member WHERE FamilyID = ? AND IsActive = 1", {family}), 0);

    // Loaded again it reads CANCELLED, and a status given now shows at once.
    OpenFamily(family);
    EXPECT_EQ(Badge(), QStringLiteral("CANCELLED"));
    // The second answer is empty, and the status changes all the same.
    msgs.inputs = {QStringLiteral("1"), {}};
    Click("cmdChangeStatus");
    EXPECT_EQ(Badge(), QStringLiteral("ACTIVE"));
}

TEST_F(VCFamilyScreenTest, PrintFormAsksForTheBlankOrTheFilledForm)
{
    const int family = AddFamily(QStringLiteral("T-1"), north);
    // Printing works from stored templates, so they are seeded for the tenant before the form is
    // used.
    ASSERT_TRUE(mdlSeedPrintTemplates::SeedPrintTemplates(tenant));
    ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
    msgs.answers = {MsgResult::No};
    Click("cmdPrintRegForm");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Print a BLANK registration form for distribution?")});
    EXPECT_EQ(msgs.requests.value(0).title, QStringLiteral("Print Registration Form"));
    EXPECT_TRUE(jobs.isEmpty());
    // No answer is queued this time and the question counts as accepted, so this click makes the
    // first job, the blank form.
    Click("cmdPrintRegForm");
    QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, family));
    msgs.Clear();
    Click("cmdPrintRegForm");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Print FILLED registration form for this family (record copy)?")});
    // Job 0 is the blank form and job 1 the filled one; the No above added none.
    ASSERT_EQ(jobs.size(), 2);
    for (const auto& job : jobs) {
        EXPECT_EQ(job.docType, QStringLiteral("VC_FAMILY_REG"));
        EXPECT_FALSE(job.autoPrint);
    }
    // The family name is looked for in the raw bytes of the second file, which proves that the
    // record copy was really filled in.
    QFile filled(jobs.at(1).filePath);
    ASSERT_TRUE(filled.open(QIODevice::ReadOnly));
    EXPECT_TRUE(filled.readAll().contains("FAMILY T-1"));
}

TEST_F(VCFamilyScreenTest, AttachmentsOpenAndDeleteOnlyManagedFilesOfTheTenant)
{
    ASSERT_TRUE(OpenMenuRow("VC_FAMILY"));
    // Attachments hang on a family id, which an unsaved family does not have yet.
    Click("cmdAttachAdd");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Save the family before attaching files.")});
    const int family = AddFamily(QStringLiteral("T-1"), north);
    QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, family));

    // chosenFiles supplies what the file picker returns, and the queued input becomes the
    // description in column 4.
    chosenFiles = {ScratchFile(QStringLiteral("nic.pdf"))};
    msgs.Clear();
    msgs.inputs = {QStringLiteral("NIC copy")};
    Click("cmdAttachAdd");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Attached.")});
    listName = "lvwAttach";
    EXPECT_EQ(ColumnTexts(1), QStringList{QStringLiteral("nic.pdf")});
    EXPECT_EQ(ColumnTexts(4), QStringList{QStringLiteral("NIC copy")});

    // A row whose path lies outside the managed folder is never opened or deleted.
    const QString outside = ScratchFile(QStringLiteral("outside.txt"));
    Exec("INSERT INTO tbl_Attachment (TenantID, RefType, RefID, FileName, FilePath, UploadedDate) "
         "VALUES (?, 'VC_FAMILY', ?, 'outside.txt', ?, '2000-01-01 00:00:00')",
         {tenant, family, outside});
    // The row was inserted behind the form's back, so the family is loaded again to list it.
    QMetaObject::invokeMethod(form, "LoadByID", Q_ARG(int, family));
    msgs.Clear();
    Click("cmdAttachOpen");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select an attachment.")});
    List()->setCurrentItem(Row(QStringLiteral("nic.pdf"), 1));
    Click("cmdAttachOpen");
    // Opened files are recorded in opened. Its path lies in the managed folder, so it is the
    // stored copy and not the scratch file that was picked.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(mdlAttachment::IsManagedPath(opened.at(0).toLocalFile()));
    List()->setCurrentItem(Row(QStringLiteral("outside.txt"), 1));
    msgs.Clear();
    Click("cmdAttachOpen");
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("not in the attachments folder")));
    // Both questions are answered Yes, yet the file must survive because it lies outside the
    // managed folder.
    msgs.answers = {MsgResult::Yes, MsgResult::Yes};
    Click("cmdAttachDelete");
    EXPECT_TRUE(QFile::exists(outside));

    // DELETE asks twice; No to the second keeps it.
    const QString stored = opened.at(0).toLocalFile();
    List()->setCurrentItem(Row(QStringLiteral("nic.pdf"), 1));
    msgs.Clear();
    msgs.answers = {MsgResult::Yes, MsgResult::No};
    Click("cmdAttachDelete");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Delete attachment?"), QStringLiteral("Delete this attachment?")}));
    // Just nic.pdf is left: the deletion above removed the row of outside.txt though its file
    // stayed, and the No kept this one.
    EXPECT_EQ(ColumnTexts(1), QStringList{QStringLiteral("nic.pdf")});
    // The row is still selected and no answers are queued, so both questions count as accepted.
    // For a managed file the row and the stored copy both go.
    Click("cmdAttachDelete");
    EXPECT_TRUE(ColumnTexts(1).isEmpty());
    EXPECT_FALSE(QFile::exists(stored));

    // Viewing alone opens but neither attaches nor deletes.
    Deny(QStringLiteral("VCFAMILY_EDIT"));
    msgs.Clear();
    Click("cmdAttachAdd");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Access Denied: This needs the right \"VC Family Edit\" (VCFAMILY_EDIT). No role holds it yet.")});
}
