/*
 * Checks that deleting and exporting a tenant reach its certificates, certificate counters and
 * family logins, and nothing of another tenant. SetUp writes one row per table for two tenants,
 * and Rows counts them by tenant, so both a missed table and a deletion that goes too far show as
 * a wrong number. The export test reads the written workbook back sheet by sheet.
 */
#include "VCRegisterFixture.h"
#include "WorkbookSheets.h"
#include "tenant/mdlTenantDelete.h"
#include "tenant/mdlTenantExport.h"
#include <QTemporaryDir>

namespace certificate_tenant_data_test {

// A certificate, its counter and a portal login of the signed-in tenant, and of another tenant.
class CertificateTenantDataTest : public VCRegisterTest {
public:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        // Both tenants get the same serial number, year and username, so a deletion that matched
        // on those values instead of TenantID would empty the other tenant's rows as well.
        for (const int owner : {tenant, otherTenant}) {
            Exec("INSERT INTO tbl_VC_Certificate (TenantID, CertType, SerialNo) VALUES (?, 'BIRTH', 'B-2026-0001')",
                 {owner});
            Exec("INSERT INTO tbl_VC_CertCounter (TenantID, CertType, CertYear, LastNumber) VALUES (?, 'BIRTH', 2026, 1)",
                 {owner});
            Exec("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, PasswordHash) "
                 "VALUES (?, 1, 'AHMED', 'pbkdf2-sha256$1$c2FsdA==$ZGlnZXN0')",
                 {owner});
        }
        SignInSuper();
    }
    static QList<int> Rows(int owner)
    {
        return {Count("SELECT COUNT(*) FROM tbl_VC_Certificate WHERE TenantID = ?", {owner}),
                Count("SELECT COUNT(*) FROM tbl_VC_CertCounter WHERE TenantID = ?", {owner}),
                Count("SELECT COUNT(*) FROM tbl_VC_FamilyLogin WHERE TenantID = ?", {owner})};
    }
};

TEST_F(CertificateTenantDataTest, DeletingATenantTakesItsCertificatesAndLoginsOnly)
{
    QString error;
    int rows = 0;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(tenant, &error, &rows)) << error.toStdString();
    EXPECT_EQ(Rows(tenant), (QList<int>{0, 0, 0}));
    EXPECT_EQ(Rows(otherTenant), (QList<int>{1, 1, 1}));
}

TEST_F(CertificateTenantDataTest, TheExportHoldsCertificatesAndLoginsWithoutVerifiers)
{
    QTemporaryDir dir;
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(tenant, dir.path(), &error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const QList<QStringList> certificates = SheetRows(path, QStringLiteral("Certificates"));
    // The first row holds the column headings, so two rows mean one certificate: the other
    // tenant's, with the same number, did not slip in.
    ASSERT_EQ(certificates.size(), 2);
    EXPECT_TRUE(certificates.at(1).contains("B-2026-0001")) << certificates.at(1).join('|').toStdString();
    const QList<QStringList> logins = SheetRows(path, QStringLiteral("FamilyPortalLogins"));
    ASSERT_EQ(logins.size(), 2);
    EXPECT_TRUE(logins.at(1).contains("AHMED")) << logins.at(1).join('|').toStdString();
    // The heading and the value are both checked, so a hash exported under another column name
    // would still fail.
    EXPECT_FALSE(logins.at(0).contains("PasswordHash"));
    EXPECT_FALSE(logins.at(1).join('|').contains(QLatin1String("pbkdf2")));
}

} // namespace certificate_tenant_data_test
