/*
 * Drives the member asset screen through its real controls and checks each result in
 * tbl_VC_MemberAsset, then has a table of screens show that typed text survives a save that does
 * not go through. SetUp opens the asset screen over one family and its members, so the asset tests
 * start with the screen ready and an empty message record. Rows a test inserts by SQL are brought
 * into the list by Refresh. Dialogs are scripted through msgs: answers and inputs are queued
 * before the click that will ask, and texts gathers what was shown, in order, until Clear. Rights
 * can change while the screen is open, and the next click meets the new state.
 */
#include "KeptBoxes.h"
#include "VCScreenFixture.h"
#include "villagecare/mdlVCAlert.h"
#include "ScreenChecks.h"
#include "villagecare/mdlVCAsset.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace asset_form_test {

class AssetFormTest : public VCScreenTest {
public:
    // The order matters: rights and rows come first, the screen opens on them, and the messages
    // are cleared last. The save test picks T01 without a refresh, so the family must be stored
    // before the screen opens.
    void SetUp() override
    {
        VCScreenTest::SetUp();
        // Holding all four rights is the normal state here; a test that wants a refusal takes one
        // away with Deny and gives it back with Grant.
        Grant({QStringLiteral("VCASSET_VIEW"), QStringLiteral("VCASSET_ADD"), QStringLiteral("VCASSET_EDIT"),
               QStringLiteral("VCASSET_DELETE")});
        family = AddFamily(QStringLiteral("T01"), north);
        head = AddMember(family, QStringLiteral("KAMAL"), {}, true);
        wife = AddMember(family, QStringLiteral("AMALI"));
        ASSERT_NE(OpenMenuRow("VC_ASSET"), nullptr);
        // Tests compare msgs.texts as a whole list, so anything shown while opening would break
        // their first comparison.
        msgs.Clear();
    }
    QString Text(const char* combo) const { return Control<QComboBox>(combo)->currentText(); }
    // Stores an asset directly, past the form's checks, and returns its AssetID. A memberId of 0
    // becomes NULL, which is how a family-level asset is stored. CreatedDate is the same for each
    // row, so a newest-first order cannot be explained by that date.
    int AddAsset(const char* name, int memberId, int familyId, bool active = true) const
    {
        return Insert("INSERT INTO tbl_VC_MemberAsset (TenantID, MemberID, FamilyID, AssetCategory, AssetName, AssetValue, "
                      "IsActive, CreatedDate) VALUES (?, ?, ?, 'PROPERTY', ?, 1234.5, ?, '2025-01-01 10:00:00')",
                      {tenant, memberId > 0 ? QVariant(memberId) : QVariant(), familyId, QString::fromLatin1(name),
                       active ? 1 : 0},
                      "AssetID");
    }
    void Refresh() const { Click("cmdRefresh"); }
    int family = 0;
    int head = 0;
    int wife = 0;
};

TEST_F(AssetFormTest, OpensFromItsMenuRowWithAnEmptyEditorAndTheHeldAssets)
{
    AddAsset("LAND", head, family);
    AddAsset("OLD CAR", head, family, false);
    Refresh();
    EXPECT_EQ(form->objectName(), "frmVCAsset");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VILLAGE CARE - MEMBER ASSETS");
    EXPECT_EQ(Text("cmbFamily"), "(family-level only)");
    EXPECT_EQ(Text("cmbMember"), QStringLiteral("(family-level \u2014 no specific member)"));
    EXPECT_EQ(Text("cmbCategory"), "VEHICLE");
    EXPECT_EQ(Text("cmbFilterCategory"), "ALL");
    EXPECT_EQ(Control<QLineEdit>("txtValue")->text(), "0.00");
    EXPECT_EQ(Control<QDateEdit>("dtpAcquired")->date(), QDate::currentDate());
    // OLD CAR is stored too, but a disposed asset stays out of the list until the check box asks
    // for it.
    EXPECT_EQ(ColumnTexts(2), QStringList{"LAND"});
    EXPECT_EQ(ColumnTexts(5), QStringList{"1,234.50"});
    EXPECT_EQ(Control<QLabel>("lblFooter")->text(), "1 asset(s) shown.");
    ExpectTidyLayout(form);

    // Ticking the box reloads the list by itself, with no click on Refresh. OLD CAR was inserted
    // second and so stands above LAND.
    Control<QCheckBox>("chkIncludeDisposed")->setChecked(true);
    EXPECT_EQ(ColumnTexts(7), (QStringList{"Disposed", "Active"})); // the newer first
    Type("txtFilterName", QStringLiteral("NOTHING"));
    QTest::keyClick(Control<QLineEdit>("txtFilterName"), Qt::Key_Return);
    EXPECT_EQ(Control<QLabel>("lblFooter")->text(), "0 asset(s) shown.");
}

TEST_F(AssetFormTest, SavesFamilyLevelAndMemberAssetsThenUpdatesWithTheEditKey)
{
    Type("txtAssetName", QStringLiteral("LAND"));
    // Neither a family nor a member is chosen yet. A name alone is not enough: an asset must
    // belong to somebody.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a member or a family."});

    msgs.Clear();
    Choose("cmbFamily", QStringLiteral("T01 - FAMILY T01"));
    // Choosing a family does not pick one of its members, so the save below stores the FamilyID
    // with a NULL MemberID.
    EXPECT_EQ(Text("cmbMember"), QStringLiteral("(family-level \u2014 no specific member)"));
    Choose("cmbCategory", QStringLiteral("PROPERTY"));
    Type("txtValue", QStringLiteral("2500.75"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Asset saved."});
    // Count returns the number a query yields, so it also serves to fetch the newest AssetID. The
    // later checks use this id to prove that the same row was changed.
    const int land = Count("SELECT MAX(AssetID) FROM tbl_VC_MemberAsset");
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", land, "MemberID"), "<null>");
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", land, "FamilyID").toInt(), family);
    EXPECT_EQ(ColumnTexts(5), QStringList{"2,500.75"});

    // The second SAVE edits the same asset, and needs the edit key.
    msgs.Clear();
    // The right is taken away after the first save, when the editor already holds a stored asset.
    // The add right is still held, so the refusal shows that this second save is treated as an
    // edit.
    Deny(QStringLiteral("VCASSET_EDIT"));
    Choose("cmbMember", QStringLiteral("KAMAL  (Head)"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"VC Asset Edit\" (VCASSET_EDIT). No role holds it yet."});
    Grant({QStringLiteral("VCASSET_EDIT")});
    // Nothing is chosen again between the two clicks, so the refused save must have left KAMAL in
    // the member box for this one to store him.
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberAsset"), 1);
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", land, "MemberID").toInt(), head);
    // One audit row for two clicks: the refused save wrote none.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_MemberAsset"), QStringLiteral("UPDATE")), 1);

    // NEW keeps the family and member and makes the next SAVE an insert.
    Click("cmdNew");
    EXPECT_EQ(Text("cmbMember"), "KAMAL  (Head)");
    EXPECT_EQ(Control<QLineEdit>("txtAssetName")->text(), "");
    Type("txtAssetName", QStringLiteral("BIKE"));
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberAsset"), 2);
}

TEST_F(AssetFormTest, DisposeAndDeleteNeedAnAssetTheirKeysAndAnAnswer)
{
    const int land = AddAsset("LAND", head, family);
    Refresh();
    Click("cmdDispose");
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, (QStringList{"Select an asset first.", "Select an asset first."}));

    ClickRow(QStringLiteral("LAND"), 2);
    msgs.Clear();
    // A reason of blanks counts as no reason. The dispose ends without a message and the asset
    // stays active.
    msgs.inputs = {QStringLiteral("   ")};
    Click("cmdDispose");
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", land, "IsActive").toInt(), 1);

    Deny(QStringLiteral("VCASSET_EDIT"));
    Click("cmdDispose");
    Grant({QStringLiteral("VCASSET_EDIT")});
    msgs.inputs = {QStringLiteral("Sold")};
    Click("cmdDispose");
    // The messages were last cleared before the blank reason, so the list holds the refusal and
    // then the success, in click order.
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"VC Asset Edit\" (VCASSET_EDIT). No role holds it yet.", "Asset marked disposed."}));
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", land, "DisposedReason"), "Sold");
    // The row leaves the list because disposed assets are not being shown, and the editor lets go
    // of it too, so Delete finds nothing selected.
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    Click("cmdDelete"); // the editor is new again
    EXPECT_EQ(msgs.texts.last(), "Select an asset first.");

    // A disposed asset can still be deleted once it is listed again and clicked.
    Control<QCheckBox>("chkIncludeDisposed")->setChecked(true);
    ClickRow(QStringLiteral("LAND"), 2);
    msgs.Clear();
    Deny(QStringLiteral("VCASSET_DELETE"));
    Click("cmdDelete");
    Grant({QStringLiteral("VCASSET_DELETE")});
    // One No is queued for two clicks. The first click uses it and the row stays; the second finds
    // no queued answer and goes through.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberAsset"), 1);
    Click("cmdDelete");
    // The four requests are the refusal, the question answered No, the question asked again, and
    // the closing notice. That makes index 1 the first delete question.
    ASSERT_EQ(msgs.requests.size(), 4);
    EXPECT_EQ(msgs.requests.at(1).title, "Delete Asset");
    EXPECT_EQ(msgs.requests.at(1).icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.texts.first(), "Access Denied: This needs the right \"VC Asset Delete\" (VCASSET_DELETE). No role holds it yet.");
    EXPECT_EQ(msgs.texts.last(), "Asset deleted.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberAsset"), 0);
}

TEST_F(AssetFormTest, AClickedAssetOpensWithItsStoredFamilyAndMemberSoSaveKeepsThem)
{
    // NIMAL owns CAR but is inactive when the list is read. If the member box dropped him, a plain
    // save would quietly move the asset to another owner or to the family.
    const int moved = AddMember(family, QStringLiteral("NIMAL"));
    const int car = AddAsset("CAR", moved, family);
    const int gone = AddFamily(QStringLiteral("T09"), north, 0, true);
    const int plot = AddAsset("PLOT", 0, gone);
    const int foreign = AddAsset("FOREIGN", 0, family);
    // AddAsset writes for the current tenant, so the row is handed to the other tenant afterwards.
    Exec("UPDATE tbl_VC_MemberAsset SET TenantID = ? WHERE AssetID = ?", {otherTenant, foreign});
    Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {moved});
    Refresh();

    ClickRow(QStringLiteral("CAR"), 2);
    EXPECT_EQ(Text("cmbFamily"), "T01 - FAMILY T01");
    EXPECT_EQ(Text("cmbMember"), "NIMAL");
    EXPECT_EQ(Text("cmbCategory"), "PROPERTY");
    // The editor shows the value without a thousands comma, while the list shows 1,234.50 for the
    // same amount.
    EXPECT_EQ(Control<QLineEdit>("txtValue")->text(), "1234.50");
    Click("cmdSave");
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", car, "MemberID").toInt(), moved);

    // The search text matches no family, yet clicking PLOT must still show T09. Otherwise the save
    // would replace the stored family with whatever the narrowed box offered.
    Type("txtFamilySearch", QStringLiteral("NO SUCH FAMILY"));
    ClickRow(QStringLiteral("PLOT"), 2);
    EXPECT_EQ(Text("cmbFamily"), "T09 - FAMILY T09");
    Click("cmdSave");
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", plot, "FamilyID").toInt(), gone);
    EXPECT_EQ(msgs.texts, (QStringList{"Asset saved.", "Asset saved."}));
    mdlVCAsset::StoredAsset stored;
    QString error;
    // An id of another tenant is not readable. Reading CAR with the same arguments succeeds, which
    // ties the failure to the tenant.
    EXPECT_FALSE(mdlVCAsset::ReadAsset(foreign, &stored, &error));
    EXPECT_TRUE(mdlVCAsset::ReadAsset(car, &stored, &error));
}

TEST_F(AssetFormTest, TheValueBoxTakesDigitsAndOnePoint)
{
    auto* value = Control<QLineEdit>("txtValue");
    value->clear();
    // The keys are sent one by one so that each meets the box's handling of typed input, which a
    // text set from code would not.
    QTest::keyClicks(value, QStringLiteral("1a2.5.0x"));
    EXPECT_EQ(value->text(), "12.5.0"); // letters refused, nothing dropped from the number
}

// Derives from the base fixture and not from AssetFormTest, so the asset screen is not already
// open when the table of screens runs.
class VCKeptTest : public VCScreenTest {};

TEST_F(VCKeptTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    // The asset entry chooses this family and the life event entry chooses KAMAL by a text that
    // contains his MemberID, so both must exist before the table is built.
    const int kamal = AddMember(AddFamily(QStringLiteral("T01"), north), QStringLiteral("KAMAL"), {}, true);
    // Each entry gives the screen, the rights to open it, the right to save, the boxes with their
    // texts, the button, and a query counting the saved row. The asset, family and similar queries
    // look for the typed name; the life event one counts the whole table and so relies on it being
    // empty beforehand.
    ExpectScreensKeepTyping(
        *this,
        {{"frmVCArea",
          {"VCAREA_VIEW"},
          {"VCAREA_ADD"},
          {{"txtAreaName", "EAST"}, {"txtAreaCode", "E1"}, {"txtRemarks", "by the river"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_VC_Area WHERE AreaName = 'EAST'"},
         {"frmVCStreet",
          {"VCSTREET_VIEW"},
          {"VCSTREET_ADD"},
          {{"txtStreetName", "MILL LANE"}, {"txtRemarks", "past the mill"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_VC_Street WHERE StreetName = 'MILL LANE'"},
         {"frmVCAlertRule",
          {mdlVCAlert::kRuleViewKey},
          {mdlVCAlert::kRuleAddKey},
          {{"txtCode", "LATE3"}, {"txtName", "Three months late"}, {"txtThreshold", "3"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_VC_AlertRule WHERE RuleCode = 'LATE3'"},
         {"frmVCAsset",
          {"VCASSET_VIEW"},
          {"VCASSET_ADD"},
          {{"cmbFamily", "T01 - FAMILY T01"}, {"cmbCategory", "PROPERTY"}, {"txtAssetName", "LAND"}, {"txtValue", "2500.75"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_VC_MemberAsset WHERE AssetName = 'LAND'"},
         {"frmVCFamily",
          {"VCFAMILY_VIEW"},
          {"VCFAMILY_ADD"},
          {{"txtFamilyName", "PERERA"}, {"txtAddress", "12 MAIN ROAD"}, {"txtContact", "0771234567"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_VC_Family WHERE FamilyName = 'PERERA'"},
         {"frmVCLifeEvent",
          {},
          {"VCLIFEEVENT_RECORD"},
          {{"cmbEventType", "MARRIAGE"},
           {"cmbMember", QStringLiteral("KAMAL - FAMILY T01 [ID:%1]").arg(kamal)},
           {"txtPlace", "MOSQUE HALL"},
           {"txtWitnesses", "TWO ELDERS"}},
          "cmdSave",
          "SELECT COUNT(*) FROM tbl_VC_LifeEvent"}});
}

} // namespace asset_form_test
