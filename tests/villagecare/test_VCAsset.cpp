/*
 * Tests the saving, disposal, listing and deletion of assets against the fixture's database. SetUp
 * grants the add and edit rights and makes one area, family and member, which the tests use as
 * owners of the assets they save. Save and List wrap the calls under test, so that an unexpected
 * refusal is reported with its message and the test goes on. Results are then read back from the
 * stored columns and the audit log, not just from the returned values. The right to delete is left
 * out of SetUp, so the test that deletes grants it itself.
 */
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAsset.h"

namespace {

using mdlVCAsset::Asset;

class VCAssetTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({"VCASSET_ADD", "VCASSET_EDIT"});
        // The three ids build on each other: the family needs the area's id and the member needs
        // the family's.
        area = AddArea(QStringLiteral("NORTH"));
        family = AddFamily(QStringLiteral("T1"), area);
        member = AddMember(family, QStringLiteral("KAMAL"));
    }
    // Adds when assetID is left at its default and edits the row when it is set. A refusal fails
    // the test but does not stop it, and the id returned is then 0 unless the call wrote one.
    int Save(Asset a)
    {
        int id = 0;
        QString message;
        EXPECT_TRUE(mdlVCAsset::SaveAsset(a, &id, &message)) << message.toStdString();
        return id;
    }
    // An empty category or name sets no filter. With disposed false the list leaves disposed
    // assets out; with true it finds them.
    QList<mdlVCAsset::AssetListRow> List(const QString& category, const QString& name, bool disposed)
    {
        QList<mdlVCAsset::AssetListRow> rows;
        QString error;
        EXPECT_TRUE(mdlVCAsset::LoadAssetsGlobal(category, name, disposed, 500, &rows, &error)) << error.toStdString();
        return rows;
    }
    int area = 0;
    int family = 0;
    int member = 0;
};

} // namespace

TEST_F(VCAssetTest, SavesAreCheckedInOrder)
{
    const int foreignMember = AddMember(AddFamily(QStringLiteral("F1"), area, otherTenant), QStringLiteral("FAR"));
    // The first asset has neither an owner nor a name and is told about the owner, which shows
    // that the owner is checked before the name. The later ones each have the fields the earlier
    // checks ask for and fail on one point: a name of spaces, an unknown category, another
    // tenant's member, an asset id that is not there.
    struct Case {
        Asset asset;
        QString message;
    } cases[] = {
        {{.category = QStringLiteral("VEHICLE")}, QStringLiteral("Pick a member or a family.")},
        {{.memberID = member, .category = QStringLiteral("VEHICLE"), .assetName = QStringLiteral("  ")},
         QStringLiteral("Asset name is required.")},
        {{.memberID = member, .category = QStringLiteral("BOAT"), .assetName = QStringLiteral("DINGHY")},
         QStringLiteral("Invalid asset category.")},
        {{.memberID = foreignMember, .category = QStringLiteral("OTHER"), .assetName = QStringLiteral("X")},
         QStringLiteral("Member not found.")},
        {{.assetID = 9999, .familyID = family, .category = QStringLiteral("OTHER"), .assetName = QStringLiteral("X")},
         QStringLiteral("Asset not found.")},
    };
    for (const Case& c : cases) {
        int id = 0;
        QString message;
        EXPECT_FALSE(mdlVCAsset::SaveAsset(c.asset, &id, &message));
        EXPECT_EQ(message, c.message);
    }
    // A refusal must leave neither a row nor an audit entry behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberAsset"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_MemberAsset'"), 0);
}

TEST_F(VCAssetTest, AMembersAssetTakesItsFamilyAndDisposalIsOneWay)
{
    // No familyID is given here; the save has to take it from the member. The category is typed in
    // small letters and stored as VEHICLE, while the audit text below keeps it as typed.
    const int car = Save({.memberID = member, .category = QStringLiteral("vehicle"), .assetName = QStringLiteral("CAR"),
                          .assetValue = Currency::FromString(QStringLiteral("1234.5"))});
    const int land = Save({.familyID = family, .category = QStringLiteral("PROPERTY"), .assetName = QStringLiteral("LAND"),
                           .acquiredDate = QDate(2020, 4, 1)});
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", car, "FamilyID").toInt(), family);
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", car, "AssetCategory"), QStringLiteral("VEHICLE"));
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", car, "AcquiredDate"), QStringLiteral("<null>"));
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", land, "MemberID"), QStringLiteral("<null>"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = ?",
                    {QStringLiteral("Asset added | CAR | vehicle | Value: 1,234.50")}),
              1);

    QString message;
    ASSERT_TRUE(mdlVCAsset::DisposeAsset(car, QStringLiteral("Sold"), &message));
    // Editing a disposed asset is allowed, but it must not bring the asset back: IsActive stays 0
    // and the reason stays stored although the name changes to OLD CAR.
    Save({.assetID = car, .memberID = member, .category = QStringLiteral("VEHICLE"), .assetName = QStringLiteral("OLD CAR"),
          .assetValue = Currency::FromString(QStringLiteral("1234.5"))});
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", car, "IsActive").toInt(), 0);
    EXPECT_EQ(Field("tbl_VC_MemberAsset", "AssetID", car, "DisposedReason"), QStringLiteral("Sold"));

    // The word "all" in small letters works as no category filter, so the land is the one row left
    // once the disposed car is out.
    auto rows = List(QStringLiteral("all"), {}, false);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].assetID, land);
    EXPECT_EQ(rows[0].familyText, QStringLiteral("T1 FAMILY T1"));
    // "car" finds OLD CAR, so the name filter matches part of the name and ignores case.
    rows = List({}, QStringLiteral("car"), true);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].isActive);
    EXPECT_EQ(rows[0].assetValue.Format(), QStringLiteral("1,234.50"));
    EXPECT_EQ(rows[0].memberName, QStringLiteral("KAMAL"));
    EXPECT_TRUE(List(QStringLiteral("EQUIPMENT"), {}, true).isEmpty());
}

TEST_F(VCAssetTest, DeleteRemovesOnlyTheTenantsRow)
{
    Grant({"VCASSET_DELETE"});
    const int tv = Save({.familyID = family, .category = QStringLiteral("EQUIPMENT"), .assetName = QStringLiteral("TV")});
    // The other tenant's asset is written straight into the table, so it leaves no audit row to
    // disturb the count at the end.
    const int foreign = Insert("INSERT INTO tbl_VC_MemberAsset (TenantID, AssetCategory, AssetName) VALUES (?, 'OTHER', 'X')",
                               {otherTenant}, "AssetID");
    QString message;
    // Another tenant's asset gets the same answer as an id that does not exist, so the caller
    // cannot tell the two apart.
    for (int id : {foreign, tv + 1000}) {
        EXPECT_FALSE(mdlVCAsset::DeleteAsset(id, &message));
        EXPECT_EQ(message, QStringLiteral("Asset not found."));
        EXPECT_FALSE(mdlVCAsset::DisposeAsset(id, QStringLiteral("x"), &message));
    }
    ASSERT_TRUE(mdlVCAsset::DeleteAsset(tv, &message));
    // The row that remains is the other tenant's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberAsset"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'DELETE' AND Description = 'Hard deleted | TV'"), 1);
    // The two audit rows are the adding and the deletion of the TV; the four refused calls wrote
    // none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_MemberAsset'"), 2);
}
