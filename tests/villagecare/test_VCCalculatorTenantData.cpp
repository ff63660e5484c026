/*
 * Checks that deleting and exporting a tenant cover the zakat and uluhiya tables and stay within
 * that tenant. SetUp fills one parent row and its child rows for the signed-in tenant through the
 * modules' own calls, and the same set for another tenant by SQL. The delete test counts both sets
 * afterwards, so a row left behind shows up as well as one taken too many. The export test reads
 * the written workbook back, sheet by sheet.
 */
#include "CalculatorFixture.h"
#include "WorkbookSheets.h"
#include "tenant/mdlTenantDelete.h"
#include "tenant/mdlTenantExport.h"
#include "villagecare/mdlVCUluhiya.h"
#include "villagecare/mdlVCZakat.h"
#include <QTemporaryDir>

namespace calculator_tenant_data_test {

// The signed-in tenant's and another tenant's assessment with a line and animal with a
// share and a portion each.
class CalculatorTenantDataTest : public CalculatorTest {
public:
    // The steps depend on each other: the line needs the assessment's id and the member, the share
    // and the meat need the animal's id. The ASSERTs end the set-up at the first refusal, so its
    // message is reported instead of a later failure that follows from it.
    void SetUp() override
    {
        CalculatorTest::SetUp();
        const int family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
        const int member = AddAdult(family, QStringLiteral("FATHER"));
        QString message;
        zakat = mdlVCZakat::CreateZakatHeader(family, 1447, &message);
        mdlVCZakat::Line line{0, zakat, member, {}, QStringLiteral("SAVINGS")};
        line.wealth.cashOnHand = M("1000");
        ASSERT_GT(mdlVCZakat::SaveZakatDetail(line, &message), 0) << message.toStdString();
        animal = mdlVCUluhiya::RegisterAnimal({2026, 1447, QDate(2026, 5, 27), QStringLiteral("COW"),
                                               QStringLiteral("C-1"), {}, M("70000"), {}, {}, {}},
                                              &message);
        mdlVCUluhiya::Share share;
        share.uluhiyaId = animal;
        share.partyName = QStringLiteral("OMAR");
        share.sharesTaken = 2;
        ASSERT_GT(mdlVCUluhiya::AllocateShare(share, &message), 0) << message.toStdString();
        ASSERT_GT(mdlVCUluhiya::DistributeMeat({animal, 0, QStringLiteral("POOR HOUSE"), QStringLiteral("POOR"),
                                                M("2"), {}},
                                               &message),
                  0)
            << message.toStdString();

        foreignZakat = Insert("INSERT INTO tbl_VC_ZakatHeader (TenantID, FamilyID, HijriYear) VALUES (?, 1, 1447)",
                              {otherTenant}, "ZakatID");
        // The child rows are written without a tenant and belong to one through their parent's id.
        // A delete or an export has to find them by way of ZakatID or UluhiyaID.
        Exec("INSERT INTO tbl_VC_ZakatDetail (ZakatID, CashOnHand) VALUES (?, 5)", {foreignZakat});
        foreignAnimal = Insert("INSERT INTO tbl_VC_Uluhiya (TenantID, AnimalType) VALUES (?, 'GOAT')", {otherTenant},
                               "UluhiyaID");
        Exec("INSERT INTO tbl_VC_UluhiyaShare (UluhiyaID, PartyName) VALUES (?, 'X')", {foreignAnimal});
        Exec("INSERT INTO tbl_VC_UluhiyaDistribution (UluhiyaID, RecipientName) VALUES (?, 'Y')", {foreignAnimal});
        // Comes last, because the rows above are to be made as the tenant's own user; the deletion
        // and the export then run as the super user.
        SignInSuper();
    }
    // Counts the header and its lines, then the animal with its shares and its meat, in that
    // order. The parents are looked up by id and without a tenant, so the same query serves for
    // both sets.
    static QList<int> Rows(int zakatId, int animalId)
    {
        return {Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader WHERE ZakatID = ?", {zakatId}),
                Count("SELECT COUNT(*) FROM tbl_VC_ZakatDetail WHERE ZakatID = ?", {zakatId}),
                Count("SELECT COUNT(*) FROM tbl_VC_Uluhiya WHERE UluhiyaID = ?", {animalId}),
                Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare WHERE UluhiyaID = ?", {animalId}),
                Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaDistribution WHERE UluhiyaID = ?", {animalId})};
    }
    int zakat = 0;
    int animal = 0;
    int foreignZakat = 0;
    int foreignAnimal = 0;
};

TEST_F(CalculatorTenantDataTest, DeletingATenantTakesItsCalculatorRowsOnly)
{
    QString error;
    int rows = 0;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(tenant, &error, &rows)) << error.toStdString();
    // The first list shows that nothing of the tenant is left, the second that the other tenant
    // lost neither a parent nor a child row.
    EXPECT_EQ(Rows(zakat, animal), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Rows(foreignZakat, foreignAnimal), (QList<int>{1, 1, 1, 1, 1}));
}

TEST_F(CalculatorTenantDataTest, TheExportHoldsTheTenantsCalculatorRows)
{
    // The directory is removed together with this object, so the workbook has to be read before
    // the test returns.
    QTemporaryDir dir;
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(tenant, dir.path(), &error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    // Each sheet is paired with the id of the parent its row must point to: the assessment for the
    // two zakat sheets, the animal for the other three.
    const std::pair<const char*, int> sheets[] = {{"ZakatAssessments", zakat}, {"ZakatLines", zakat},
                                                  {"UluhiyaAnimals", animal}, {"UluhiyaShares", animal},
                                                  {"UluhiyaMeat", animal}};
    for (const auto& [sheet, parent] : sheets) {
        SCOPED_TRACE(sheet);
        const QList<QStringList> table = SheetRows(path, QString::fromLatin1(sheet));
        // Two rows are the headings and one record. A row of the other tenant would make it three.
        ASSERT_EQ(table.size(), 2);
        // The column is found by its heading, so the order of columns may change. Sheets starting
        // with Z are matched on ZakatID, the others on UluhiyaID.
        EXPECT_EQ(table.at(1).at(table.at(0).indexOf(sheet[0] == 'Z' ? "ZakatID" : "UluhiyaID")),
                  QString::number(parent));
    }
    EXPECT_TRUE(SheetRows(path, QStringLiteral("ZakatLines")).at(1).contains(QStringLiteral("SAVINGS")));
}

} // namespace calculator_tenant_data_test
