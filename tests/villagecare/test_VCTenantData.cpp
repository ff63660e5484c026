/*
 * Fills two tenants with the same set of register, collection, donation and relief rows plus one
 * photo file, then deletes or exports one of them and checks that the other stays out of it. Fill
 * writes one row per listed table for a tenant, so a plain row count or a search for the tenant's
 * name tells what was removed or carried along. Photos lie on disk outside the database, so they
 * are checked separately from the rows and cleared by TearDown.
 */
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "tenant/mdlTenantDelete.h"
#include "tenant/mdlTenantExport.h"
#include "villagecare/mdlVCPhoto.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class VCTenantDataTest : public VCRegisterTest {
protected:
    // A register of the tenant: area, street, family, member with a photo file, asset, transfer.
    int Fill(int tenantId, const QString& name)
    {
        // The one name goes into the area, street, family, member, campaigns and donor, so a text
        // search of an export can tell whose rows it holds.
        const int area = AddArea(name, tenantId);
        AddStreet(area, name, tenantId);
        const int family = AddFamily(name, area, tenantId);
        const int member = AddMember(family, name + QStringLiteral(" MEMBER"));
        Exec("INSERT INTO tbl_VC_MemberAsset (TenantID, MemberID, FamilyID, AssetCategory, AssetName) "
             "VALUES (?, ?, ?, 'OTHER', 'CART')",
             {tenantId, member, family});
        Exec("INSERT INTO tbl_VC_LifeEvent (TenantID, MemberID, FamilyID, EventType) VALUES (?, ?, ?, 'BIRTH')",
             {tenantId, member, family});
        // Both ends of the transfer are the same family: a second family would put two rows into
        // tbl_VC_Family and break the count of one row per tenant.
        Exec("INSERT INTO tbl_VC_MemberTransfer (TenantID, MemberID, FromFamilyID, ToFamilyID) VALUES (?, ?, ?, ?)",
             {tenantId, member, family, family});
        // Its collections: settings, one charge and a payment applied to it.
        Exec("INSERT INTO tbl_VC_CollectionConfig (TenantID, DefaultMonthlyCharge) VALUES (?, 500)", {tenantId});
        // The new ScheduleID is kept because the payment below must point at this charge; it
        // applies 100 of the 500 due.
        const int charge = Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, "
                                  "AmountDue, Status) VALUES (?, ?, 2025, 1, 500, 'PENDING')",
                                  {tenantId, family}, "ScheduleID");
        Exec("INSERT INTO tbl_VC_CollectionPayment (TenantID, ScheduleID, AmountApplied) VALUES (?, ?, 100)",
             {tenantId, charge});
        // Its donations: a campaign, a pledge to it and a donation paying the pledge.
        const int campaign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, Status) "
                                    "VALUES (?, ?, 'ACTIVE')",
                                    {tenantId, name + QStringLiteral(" FUND")}, "CampaignID");
        const int pledge = Insert("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount) "
                                  "VALUES (?, ?, ?, 100)",
                                  {tenantId, campaign, name}, "PledgeID");
        Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, PledgeID, DonorName, DonationAmount) "
             "VALUES (?, ?, ?, ?, 40)",
             {tenantId, campaign, pledge, name});
        // Its relief: a campaign and goods handed to the family.
        const int relief = Insert("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, Status) VALUES (?, ?, 'ACTIVE')",
                                  {tenantId, name + QStringLiteral(" RELIEF")}, "ReliefCampaignID");
        Exec("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, AmountOrUnits) "
             "VALUES (?, ?, ?, 5)",
             {tenantId, relief, family});
        // Opening a QFile for writing creates the file but not its folder, so the tenant's folder
        // has to be made first.
        QDir().mkpath(mdlVCPhoto::TenantPhotoFolder(tenantId));
        // The file name carries the member id; the export test looks for this same name among the
        // exported photos.
        QFile photo(QDir(mdlVCPhoto::TenantPhotoFolder(tenantId)).filePath(QStringLiteral("member_%1.jpg").arg(member)));
        // An ASSERT would not compile here, as it can only leave a function that returns void.
        EXPECT_TRUE(photo.open(QIODevice::WriteOnly));
        // The bytes reach the disk at the latest when photo goes out of scope and closes, so the
        // file is complete once Fill returns.
        photo.write("jpeg bytes");
        return member;
    }
    void TearDown() override
    {
        // Files are not undone with database rows, and a leftover could upset the check for
        // exactly one photo. A folder the test has already deleted does no harm here.
        for (int id : {tenant, otherTenant})
            QDir(mdlVCPhoto::TenantPhotoFolder(id)).removeRecursively();
        VCRegisterTest::TearDown();
    }
    static int Rows(const char* table)
    {
        // A table name cannot be bound to a question mark, so it is put into the text. The count
        // covers the rows of all tenants together.
        return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

// Fill writes exactly one row into each of these tables per call. A table added here needs its
// insert in Fill too, or the count of 1 after the deletion fails.
const char* const kRegisterTables[] = {"tbl_VC_Area", "tbl_VC_Street", "tbl_VC_Family", "tbl_VC_Member",
                                       "tbl_VC_MemberAsset", "tbl_VC_LifeEvent", "tbl_VC_MemberTransfer", "tbl_VC_CollectionConfig",
                                       "tbl_VC_ChargeSchedule", "tbl_VC_CollectionPayment",
                                       "tbl_VC_DonationCampaign", "tbl_VC_Pledge", "tbl_VC_Donation",
                                       "tbl_VC_ReliefCampaign", "tbl_VC_ReliefDistribution"};

} // namespace

TEST_F(VCTenantDataTest, DeletingATenantTakesItsRegisterCollectionsDonationsAndPhotosOnly)
{
    // After both fills each table holds 2 rows. After the deletion a count of 2 means the table
    // was missed, and 0 means the kept tenant's row went as well.
    Fill(otherTenant, QStringLiteral("GONE"));
    Fill(tenant, QStringLiteral("KEPT"));
    SignInSuper();
    QString error;
    int rows = 0;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(otherTenant, &error, &rows)) << error.toStdString();
    for (const char* table : kRegisterTables)
        EXPECT_EQ(Rows(table), 1) << table;
    EXPECT_FALSE(QDir(mdlVCPhoto::TenantPhotoFolder(otherTenant)).exists());
    EXPECT_EQ(QDir(mdlVCPhoto::TenantPhotoFolder(tenant)).entryList(QDir::Files).size(), 1);
}

TEST_F(VCTenantDataTest, TheExportCarriesTheRegisterCollectionsDonationsAndThePhotos)
{
    // The member id is needed at the end to name the one photo the export should hold.
    const int member = Fill(tenant, QStringLiteral("KEPT"));
    Fill(otherTenant, QStringLiteral("FOREIGN"));
    Grant({QStringLiteral("TENANT_DATA_EXPORT")});
    // The folder and the workbook in it vanish with this object. It is declared before the QFile,
    // so the file is closed before its folder is removed.
    QTemporaryDir dir;
    QString error;
    int rows = 0;
    // An empty path is how the export reports failure; the reason is then in error.
    const QString path = mdlTenantExport::ExportTenantData(tenant, dir.path(), &error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    QFile workbook(path);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // The workbook is XML text, so sheets and cell values can be found by plain string search.
    const QString xml = QString::fromUtf8(workbook.readAll());
    // VCFamilyAdvances is expected although Fill inserts no advance, so a sheet is required even
    // for a table without rows of its own.
    for (const char* sheet : {"VCAreas", "VCStreets", "VCFamilies", "VCMembers", "VCMemberTransfers", "VCMemberAssets",
                              "VCLifeEvents", "VCCollectionConfig", "VCCharges", "VCCollectionPayments", "VCFamilyAdvances",
                              "VCDonationCampaigns", "VCPledges", "VCDonations", "VCReliefCampaigns",
                              "VCReliefDistributions"})
        EXPECT_TRUE(xml.contains(QStringLiteral("ss:Name=\"%1\"").arg(QLatin1String(sheet)))) << sheet;
    EXPECT_TRUE(xml.contains(QStringLiteral("KEPT MEMBER")));
    EXPECT_FALSE(xml.contains(QStringLiteral("FOREIGN")));
    // Dropping the last four characters removes the extension: a path ending in "data.xml" leads
    // to the folder "data_Photos". Comparing the whole list also proves that no photo of the other
    // tenant was copied.
    const QDir photos(path.chopped(4) + QStringLiteral("_Photos"));
    EXPECT_EQ(photos.entryList(QDir::Files), QStringList{QStringLiteral("member_%1.jpg").arg(member)});
}
