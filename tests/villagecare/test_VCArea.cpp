/*
 * Tests saving, deleting and listing of areas and streets, with the tenant boundary checked in
 * each. The fixture grants the rights to add and edit, and the delete test adds the ones it needs.
 * Most tests plant rows next to rows of another tenant, call the module, then compare the returned
 * message, the stored fields and the number of audit rows. Deleting only marks a row inactive, so
 * planted inactive areas stand for deleted ones.
 */
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCArea.h"

namespace {

class VCAreaTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({"VCAREA_ADD", "VCAREA_EDIT", "VCSTREET_ADD", "VCSTREET_EDIT"});
    }
};

// Fills in the arguments the tests do not vary. An id of 0 creates an area, any other id edits
// that one.
bool SaveArea(int id, const QString& name, QString* message, int officer = 0, int* newId = nullptr)
{
    // Starts at -1, so a save that sets no id cannot be mistaken for one that returned a real id.
    int created = -1;
    const bool ok = mdlVCArea::SaveArea(id, name, QStringLiteral("C1"), officer, QStringLiteral("note"), &created, message);
    if (newId)
        *newId = created;
    return ok;
}

} // namespace

TEST_F(VCAreaTest, AreaNamesAreRequiredAndUniqueAmongTheTenantsActiveAreas)
{
    const int north = AddArea(QStringLiteral("NORTH"));
    AddArea(QStringLiteral("EAST"), 0, false);
    AddArea(QStringLiteral("WEST"), otherTenant);
    // The cases run in order on the same data, and each successful save stays in place for those
    // after it.
    struct Case {
        int id;
        QString name;
        bool saved;
        QString message;
    } cases[] = {
        {0, QStringLiteral("   "), false, QStringLiteral("Area name is required.")},
        {0, QStringLiteral("north"), false, QStringLiteral("An area with this name already exists.")},
        {north, QStringLiteral("North"), true, {}},  // its own name, case changed
        {0, QStringLiteral("EAST"), true, {}},       // the soft-deleted one does not count
        {0, QStringLiteral("WEST"), true, {}},       // another tenant's
        {north + 1000, QStringLiteral("GONE"), false, QStringLiteral("The area no longer exists.")},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(SaveArea(c.id, c.name, &message), c.saved) << c.name.toStdString();
        // A successful save must leave the message empty, so this comparison covers the accepted
        // cases as well.
        EXPECT_EQ(message, c.message) << c.name.toStdString();
    }
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", north, "AreaName"), QStringLiteral("North"));
    // The two new areas, EAST and WEST, and the one rename below are all that was saved; a refused
    // save writes no audit row.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Area"), QStringLiteral("INSERT")), 2);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Area"), QStringLiteral("UPDATE")), 1);
}

TEST_F(VCAreaTest, NewAreaStoresItsOfficerOrNull)
{
    QString message;
    int plain = 0;
    int looked = 0;
    ASSERT_TRUE(SaveArea(0, QStringLiteral("SOUTH"), &message, 0, &plain));
    ASSERT_TRUE(SaveArea(0, QStringLiteral("HILL"), &message, user, &looked));
    // No officer is stored as NULL and not as 0, which would look like a user id.
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", plain, "OfficerUserID"), QStringLiteral("<null>"));
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", looked, "OfficerUserID").toInt(), user);
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", looked, "TenantID").toInt(), tenant);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'INSERT' AND NewRefID = ? AND Description = ?",
                    {looked, QStringLiteral("Area created: HILL")}),
              1);
}

TEST_F(VCAreaTest, StreetsAreUniqueWithinTheirAreaOnly)
{
    const int north = AddArea(QStringLiteral("NORTH"));
    const int south = AddArea(QStringLiteral("SOUTH"));
    const int foreign = AddArea(QStringLiteral("FAR"), otherTenant);
    AddStreet(north, QStringLiteral("MAIN"));
    struct Case {
        int area;
        QString name;
        bool saved;
        QString message;
    } cases[] = {
        {north, QStringLiteral(" "), false, QStringLiteral("Street name is required.")},
        {0, QStringLiteral("LANE"), false, QStringLiteral("Please select an area.")},
        {north, QStringLiteral("main"), false, QStringLiteral("A street with this name already exists in this area.")},
        {south, QStringLiteral("MAIN"), true, {}},
        {foreign, QStringLiteral("LANE"), false, QStringLiteral("The area no longer exists.")},
    };
    for (const Case& c : cases) {
        QString message;
        int id = 0;
        EXPECT_EQ(mdlVCArea::SaveStreet(0, c.area, c.name, {}, &id, &message), c.saved) << c.name.toStdString();
        EXPECT_EQ(message, c.message) << c.name.toStdString();
    }
    // LANE was tried without an area and with a foreign one; neither attempt may leave a row
    // behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Street WHERE StreetName = 'LANE'"), 0);
}

TEST_F(VCAreaTest, DeleteIsRefusedWhileFamiliesLiveThereAndTakesTheStreetsAlong)
{
    // The rights from SetUp cover adding and editing only.
    Grant({"VCAREA_MANAGE", "VCSTREET_MANAGE"});
    const int north = AddArea(QStringLiteral("NORTH"));
    const int lane = AddStreet(north, QStringLiteral("LANE"));
    const int family = AddFamily(QStringLiteral("T1"), north);
    // Placing the family on the street makes it block both deletions, the street's as well as the
    // area's.
    Exec("UPDATE tbl_VC_Family SET StreetID = ? WHERE FamilyID = ?", {lane, family});
    QString message;
    EXPECT_FALSE(mdlVCArea::DeleteArea(north, &message));
    EXPECT_EQ(message, QStringLiteral("Cannot delete this area - 1 families are still registered under it."));
    EXPECT_FALSE(mdlVCArea::DeleteStreet(lane, &message));
    EXPECT_EQ(message, QStringLiteral("Cannot delete this street - 1 families are still registered under it."));
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", north, "IsActive").toInt(), 1);

    // A cancelled family no longer holds the area, so the same call now succeeds.
    Exec("UPDATE tbl_VC_Family SET IsCancelled = 1 WHERE FamilyID = ?", {family});
    ASSERT_TRUE(mdlVCArea::DeleteArea(north, &message)) << message.toStdString();
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", north, "IsActive").toInt(), 0);
    // The street is switched off together with its area, without a DeleteStreet call.
    EXPECT_EQ(Field("tbl_VC_Street", "StreetID", lane, "IsActive").toInt(), 0);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Area"), QStringLiteral("DELETE")), 1);

    // A row already deleted, missing or another tenant's is reported; 0 says nothing.
    const int foreign = AddArea(QStringLiteral("FAR"), otherTenant);
    for (int id : {north, foreign, north + 1000}) {
        EXPECT_FALSE(mdlVCArea::DeleteArea(id, &message));
        EXPECT_EQ(message, QStringLiteral("The area no longer exists."));
    }
    // The message still holds the text from the loop, so finding it empty afterwards shows that it
    // gets cleared.
    EXPECT_FALSE(mdlVCArea::DeleteArea(0, &message));
    EXPECT_FALSE(mdlVCArea::DeleteStreet(0, &message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(Field("tbl_VC_Area", "AreaID", foreign, "IsActive").toInt(), 1);
    // Still the one row of the successful deletion: the refused calls added none.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Area"), QStringLiteral("DELETE")), 1);
}

TEST_F(VCAreaTest, CombosAndNamesKeepToTheTenantInEveryScope)
{
    const int north = AddArea(QStringLiteral("NORTH"));
    const int gone = AddArea(QStringLiteral("GONE"), 0, false);
    const int foreign = AddArea(QStringLiteral("FAR"), otherTenant);
    AddStreet(north, QStringLiteral("LANE"));
    AddStreet(foreign, QStringLiteral("ROAD"), otherTenant);
    // A super user's scope must not widen the lists: both scopes give only the signed-in tenant's
    // active area.
    for (const QString& scope : {QStringLiteral("TENANT"), QStringLiteral("SUPER")}) {
        gLoginScope = scope;
        mdlComboData::Items items;
        QString error;
        ASSERT_TRUE(mdlVCArea::ActiveAreas(&items, &error));
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].id, north);
        ASSERT_TRUE(mdlVCArea::ActiveStreets(foreign, &items, &error));
        // The list still held NORTH from the call before, so this also shows that it is emptied
        // when nothing is found.
        EXPECT_TRUE(items.isEmpty());
        // Without an area there are no streets to offer; 0 does not stand for all areas here.
        ASSERT_TRUE(mdlVCArea::ActiveStreets(0, &items, &error));
        EXPECT_TRUE(items.isEmpty());
    }
    // The scope is a global, so it is set back before the name lookups.
    gLoginScope = QStringLiteral("TENANT");
    // An inactive area still has its name, so records that refer to it can be shown. Another
    // tenant's area and id 0 give an empty string.
    EXPECT_EQ(mdlVCArea::GetAreaName(gone), QStringLiteral("GONE"));
    EXPECT_EQ(mdlVCArea::GetAreaName(foreign), QString());
    EXPECT_EQ(mdlVCArea::GetAreaName(0), QString());
}
