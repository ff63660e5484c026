/*
 * Sets up inheritance cases for the tests and reads back what was stored. Cases and heirs of the
 * signed-in tenant go through the service, while a case of another tenant is inserted directly.
 * The readers query the tables themselves, so they show the stored rows and not the service's view
 * of them.
 */
#include "FaraidFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCFaraid.h"
#include <ostream>

void FaraidTest::SetUp()
{
    AdminFormTest::SetUp();
    Grant({mdlVCFaraid::kViewKey, mdlVCFaraid::kCalcKey});
    // A society of Bangladesh: its amounts are in its own currency.
    Exec("UPDATE tbl_Tenant SET BaseCurrency = 'BDT' WHERE TenantID = ?", {tenant});
}

int FaraidTest::NewCase(const QString& net)
{
    mdlVCFaraid::Estate estate;
    estate.deceasedName = QStringLiteral("AHMED");
    estate.deathDate = QDate(2025, 3, 1);
    // Only the total is set; with no deductions it is also what the heirs share.
    estate.totalEstate = Currency::FromString(net);
    QString message;
    const int id = mdlVCFaraid::CreateFaraidCase(estate, &message);
    EXPECT_GT(id, 0) << message.toStdString();
    return id;
}

int FaraidTest::AddHeir(int faraidId, const QString& relation, int count)
{
    QString message;
    // The relation is passed as the name as well, so a SON is also called SON.
    const int id = mdlVCFaraid::AddFaraidHeir(faraidId, relation, relation, 0, count, &message);
    EXPECT_GT(id, 0) << message.toStdString();
    return id;
}

int FaraidTest::ForeignCase(int otherTenant)
{
    // Total and net are both written here, since no service call derives one from the other.
    const int id = Insert("INSERT INTO tbl_VC_Faraid (TenantID, DeceasedName, TotalEstate, NetDistributable, Status) "
                          "VALUES (?, 'OTHER', 90000, 90000, 'DRAFT')",
                          {otherTenant}, "FaraidID");
    Exec("INSERT INTO tbl_VC_FaraidHeir (FaraidID, HeirRelation, HeirName, HeirCount, ShareType) "
         "VALUES (?, 'SON', 'SON', 1, 'PENDING')",
         {id});
    return id;
}

QList<FaraidTest::StoredHeir> FaraidTest::Heirs(int faraidId)
{
    // Heirs come back in the order they were entered, so a test can compare the whole list. A
    // third of 120000 reads 40000.0000.
    QList<StoredHeir> heirs;
    auto rs = OpenRS(QStringLiteral("SELECT HeirRelation, HeirCount, ShareFraction, ShareType, ShareAmount "
                                    "FROM tbl_VC_FaraidHeir WHERE FaraidID = ? ORDER BY HeirID"),
                     {faraidId});
    for (; rs && !rs->Eof(); rs->MoveNext())
        heirs.append({rs->Text(QStringLiteral("HeirRelation")), rs->Int(QStringLiteral("HeirCount")),
                      rs->Text(QStringLiteral("ShareFraction")), rs->Text(QStringLiteral("ShareType")),
                      rs->Money(QStringLiteral("ShareAmount")).ToString(4)});
    return heirs;
}

QString FaraidTest::Status(int faraidId)
{
    return ExecScalar(QStringLiteral("SELECT Status FROM tbl_VC_Faraid WHERE FaraidID = ?"), {faraidId}).toString();
}

// GoogleTest finds this by the argument's type and prints heirs readably when a comparison fails.
// The fraction is quoted so that an empty one still shows, as in SON x1 ''.
void PrintTo(const FaraidTest::StoredHeir& heir, std::ostream* os)
{
    *os << heir.relation.toStdString() << " x" << heir.count << " '" << heir.fraction.toStdString() << "' "
        << heir.type.toStdString() << " " << heir.amount.toStdString();
}
