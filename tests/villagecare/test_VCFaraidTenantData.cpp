/*
 * Checks that deleting or exporting a tenant covers its faraid cases and heirs and leaves another
 * tenant's alone. Both tests start from the same two cases, one for each tenant, and act as the
 * super user.
 */
#include "FaraidFixture.h"
#include "WorkbookSheets.h"
#include "tenant/mdlTenantDelete.h"
#include "tenant/mdlTenantExport.h"
#include <QTemporaryDir>

namespace faraid_tenant_data_test {

class FaraidTenantDataTest : public FaraidTest {
public:
    void SetUp() override
    {
        FaraidTest::SetUp();
        // The own case is made before SignInSuper, while the fixture's tenant user is still signed
        // in.
        own = NewCase();
        AddHeir(own, QStringLiteral("WIFE"), 2);
        AddHeir(own, QStringLiteral("SON"));
        other = AddTenant("OTHER2");
        foreign = ForeignCase(other);
        SignInSuper();
    }
    int own = 0;
    int other = 0;
    int foreign = 0;
};

TEST_F(FaraidTenantDataTest, DeletingATenantTakesItsCasesAndHeirsOnly)
{
    QString error;
    int rows = 0;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(tenant, &error, &rows)) << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Faraid WHERE FaraidID = ?", {own}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_FaraidHeir WHERE FaraidID = ?", {own}), 0);
    // The other tenant's case and its one heir must survive.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Faraid WHERE FaraidID = ?", {foreign}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_FaraidHeir WHERE FaraidID = ?", {foreign}), 1);
}

TEST_F(FaraidTenantDataTest, TheExportHoldsTheTenantsCasesAndHeirs)
{
    // The folder is removed when this object goes out of scope, so it must outlive the sheet reads
    // below.
    QTemporaryDir dir;
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(tenant, dir.path(), &error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();

    const QList<QStringList> cases = SheetRows(path, QStringLiteral("FaraidCases"));
    ASSERT_EQ(cases.size(), 2);
    EXPECT_EQ(cases.at(1).first(), QString::number(own));
    EXPECT_TRUE(cases.at(1).contains(QStringLiteral("AHMED")));

    const QList<QStringList> heirs = SheetRows(path, QStringLiteral("FaraidHeirs"));
    // A header and the two own heirs; the other tenant's heir would make four.
    ASSERT_EQ(heirs.size(), 3);
    EXPECT_EQ(heirs.at(0).mid(0, 6),
              (QStringList{"HeirID", "FaraidID", "HeirRelation", "HeirName", "MemberID", "HeirCount"}));
    for (const QStringList& heir : heirs.mid(1))
        EXPECT_EQ(heir.at(1), QString::number(own));
    // The empty MemberID cell is missing from the row read back, so the count 2 moves up into its
    // place.
    EXPECT_EQ(heirs.at(1).mid(2, 3), (QStringList{"WIFE", "WIFE", "2"})); // no member: an empty cell
}

} // namespace faraid_tenant_data_test
