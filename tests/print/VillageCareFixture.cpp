/*
 * Sets up one family with four members for Village Care print tests, and on request a member of
 * another tenant's family. SetUp inserts the area, the family and then its members, and links them
 * by updates once their ids exist.
 */
#include "VillageCareFixture.h"

void VillageCareTest::SetUp()
{
    DocumentPrintTest::SetUp();
    area = Insert("INSERT INTO tbl_VC_Area (TenantID, AreaName) VALUES (?, 'North')", {tenant}, "AreaID");
    family = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, AreaID, AddressLine, ContactNo, "
                    "RegisteredDate, MonthlyCharge, IsExempt) "
                    "VALUES (?, 'T-007', 'Rahman <& Sons>', ?, '12 Well Lane', '0771', '2020-01-15', 1500, 0)",
                    {tenant, area}, "FamilyID");
    // This `head` is the member declared in VillageCareTest. It hides the account head of the same
    // name in DocumentPrintTest, which AddLedger uses.
    head = AddMember("Abdul Rahman", "Male", "1950-12-31", 1);
    wife = AddMember("Fathima", "Female", "1960-05-01");
    daughter = AddMember("Aisha", "Female", "1985-01-01");
    // The null birth date gives tests a member whose age cannot be worked out.
    son = AddMember("Omar <Jr>", "Male", QVariant());
    // Family and head refer to each other, so the family is inserted without a head and gets
    // HeadMemberID here.
    Exec("UPDATE tbl_VC_Family SET HeadMemberID = ? WHERE FamilyID = ?", {head, family});
    Exec("UPDATE tbl_VC_Member SET FatherMemberID = ?, MotherMemberID = ? WHERE MemberID IN (?, ?)",
         {head, wife, daughter, son});
}

int VillageCareTest::AddMember(const char* name, const char* gender, const QVariant& dob, int isHead,
                               const QVariant& isActive, int familyId) const
{
    // A `familyId` of 0 means the fixture's own family. The NIC takes the first four characters of
    // the name, so "Abdul Rahman" gets "NIC-Abdu".
    return Insert("INSERT INTO tbl_VC_Member (FamilyID, FullName, Gender, DOB, IsHead, IsActive, NIC, "
                  "RelationToHead) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {familyId ? familyId : family, QString::fromLatin1(name), QString::fromLatin1(gender), dob, isHead,
                   isActive, QStringLiteral("NIC-") + QString::fromLatin1(name).left(4),
                   isHead ? QStringLiteral("Head") : QStringLiteral("Child")},
                  "MemberID");
}

int VillageCareTest::ForeignMember() const
{
    // `tenant + 1` differs from the signed-in tenant, which is what makes the family foreign.
    const int foreign = Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName) VALUES (?, 'X-1', 'Other')",
                               {tenant + 1}, "FamilyID");
    return AddMember("Stranger", "Male", "1970-01-01", 1, 1, foreign);
}
