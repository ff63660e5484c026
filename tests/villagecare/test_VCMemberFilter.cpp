/*
 * Exercises the member filter: criteria go in, and the matching members come out as an ordered
 * list or a CSV file. The fixture seeds a small population whose ages, gender spellings, family
 * states and assets differ just enough to tell the criteria apart. Birth dates are built from the
 * current year, so the expected ages hold whenever the tests run. Expected results are lists of
 * member IDs, in which the order counts as well as the content.
 */
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCMemberFilter.h"
#include <QFile>
#include <QTemporaryDir>

namespace {

using mdlVCMemberFilter::FilteredMember;

// Families T07 and T20 may appear in results. The cancelled T30 and the other tenant's T01 share
// the north area with T07, so a leak from either would show in the area cases too.
class VCMemberFilterTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        north = AddArea(QStringLiteral("NORTH"));
        south = AddArea(QStringLiteral("SOUTH"));
        a = AddFamily(QStringLiteral("T07"), north);
        b = AddFamily(QStringLiteral("T20"), south);
        const int cancelled = AddFamily(QStringLiteral("T30"), north, 0, true);
        const int foreign = AddFamily(QStringLiteral("T01"), north, otherTenant);
        const int year = QDate::currentDate().year();
        // Ages in calendar years: the current year minus the year of birth.
        kamal = Person(a, "KAMAL", "M", QDate(year - 40, 12, 31), true);
        mala = Person(a, "MALA \"ROSE\", JR", "female", QDate(year - 5, 1, 1));
        // BABY and MALA are born on the last and first day of one year and must both count as 5.
        // In mid-2025 both would be born in 2020, though BABY would have completed only 4 years.
        baby = Person(a, "BABY", "F", QDate(year - 5, 12, 31));
        nodob = Person(b, "NODOB", "MALE", QDate());
        old = Person(b, "OLDIE", "m", QDate(year - 70, 6, 1), true);
        gone = Person(b, "GONE", "M", QDate(year - 30, 1, 1));
        // Person inserts active members only, so GONE is made inactive afterwards.
        Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {gone});
        Exec("UPDATE tbl_VC_Member SET PhoneNo = '0770700000' WHERE MemberID = ?", {old});
        Exec("UPDATE tbl_VC_Family SET Status = 'SUSPENDED' WHERE FamilyID = ?", {b});
        Person(cancelled, "CANCELLED", "M", QDate(year - 20, 1, 1));
        Person(foreign, "FOREIGN", "M", QDate(year - 20, 1, 1));
        // Two vehicles, one held and one no longer active; only KAMAL's may be found or counted.
        Exec("INSERT INTO tbl_VC_MemberAsset (TenantID, MemberID, FamilyID, AssetCategory, AssetName, IsActive) "
             "VALUES (?, ?, ?, 'VEHICLE', 'RED CAR', 1), (?, ?, ?, 'VEHICLE', 'OLD BIKE', 0)",
             {tenant, kamal, a, tenant, old, b});
    }
    // Writes the row directly. No tenant is named, so FOREIGN is set apart only by its family, and
    // the family's HeadMemberID is left alone, so the head cases rest on the IsHead flag. An
    // invalid date becomes a typed null.
    int Person(int family, const char* name, const char* gender, const QDate& dob, bool head = false)
    {
        return Insert("INSERT INTO tbl_VC_Member (FamilyID, FullName, Gender, DOB, IsHead, IsActive) VALUES (?, ?, ?, ?, ?, 1)",
                      {family, QString::fromUtf8(name), QString::fromLatin1(gender),
                       dob.isValid() ? QVariant(db::DateText(dob)) : QVariant(QMetaType::fromType<QString>()),
                       head ? 1 : 0},
                      "MemberID");
    }
    // Keeps the order in which the rows were returned; max limits how many are loaded.
    QList<int> Ids(const MemberFilterCriteria& c, int max = 1000)
    {
        QList<FilteredMember> rows;
        QString error;
        EXPECT_TRUE(mdlVCMemberFilter::LoadFilteredMembers(c, max, &rows, &error)) << error.toStdString();
        QList<int> ids;
        for (const FilteredMember& m : rows)
            ids << m.memberID;
        return ids;
    }
    int north = 0, south = 0, a = 0, b = 0;
    int kamal = 0, mala = 0, baby = 0, nodob = 0, old = 0, gone = 0;
};

} // namespace

TEST_F(VCMemberFilterTest, CriteriaSelectTheTenantsMembersOfLiveFamilies)
{
    // Some results need the seed to explain them. "07" finds three members through token T07 and
    // OLDIE through the phone number. OLDIE, a head aged 70, is in neither the elderly nor the
    // heads preset, his family being suspended. An asset name is used only together with a
    // category.
    struct Case {
        const char* what;
        MemberFilterCriteria criteria;
        QList<int> ids;
    } cases[] = {
        {"neutral: by token, head first, then name", {}, {kamal, baby, mala, old, gone, nodob}},
        {"age 5 to 5: born five calendar years ago", {.AgeFrom = 5, .AgeTo = 5}, {baby, mala}},
        {"from above to", {.AgeFrom = 10, .AgeTo = 5}, {}},
        {"male forms", {.Gender = QStringLiteral("MALE")}, {kamal, old, gone, nodob}},
        {"female forms", {.Gender = QStringLiteral("female")}, {baby, mala}},
        {"dependents", {.Head = QStringLiteral("dependent")}, {baby, mala, gone, nodob}},
        {"any head", {.Head = QStringLiteral("ANY"), .MemberActive = QStringLiteral("ANY")}, {kamal, baby, mala, old, gone, nodob}},
        {"inactive", {.MemberActive = QStringLiteral("INACTIVE")}, {gone}},
        {"family status", {.FamilyStatus = QStringLiteral("suspended")}, {old, gone, nodob}},
        {"dissolved finds no cancelled family", {.FamilyStatus = QStringLiteral("DISSOLVED")}, {}},
        {"area", {.AreaID = south}, {old, gone, nodob}},
        {"07 in token or phone", {.TextSearch = QStringLiteral(" 07 ")}, {kamal, baby, mala, old}},
        {"held vehicles", {.AssetCategory = QStringLiteral("vehicle")}, {kamal}},
        {"asset name with category", {.AssetCategory = QStringLiteral("VEHICLE"), .AssetName = QStringLiteral("BIKE")}, {}},
        {"asset name alone adds nothing", {.AssetCategory = QStringLiteral("all"), .AssetName = QStringLiteral("BIKE")},
         {kamal, baby, mala, old, gone, nodob}},
        {"children preset", mdlVCMemberFilter::PresetChildren(), {baby, mala}},
        {"elderly preset", mdlVCMemberFilter::PresetElderly(), {}},
        {"heads preset", mdlVCMemberFilter::PresetFamilyHeads(), {kamal}},
        {"working age preset", mdlVCMemberFilter::PresetWorkingAge(), {kamal}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(c.criteria), c.ids) << c.what;
    // The limit applies after sorting: the two returned are the first two of the neutral order.
    EXPECT_EQ(Ids({}, 2), (QList<int>{kamal, baby}));
}

TEST_F(VCMemberFilterTest, TheListShowsAgeRelationAndAssets)
{
    QList<FilteredMember> rows;
    QString error;
    ASSERT_TRUE(mdlVCMemberFilter::LoadFilteredMembers({.AreaID = north}, 1000, &rows, &error));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].age, 40);
    EXPECT_TRUE(rows[0].isHead);
    EXPECT_EQ(rows[0].assetCount, 1);
    ASSERT_TRUE(mdlVCMemberFilter::LoadFilteredMembers({.AreaID = south}, 1000, &rows, &error));
    // The third row of the south is NODOB. An age of -1 means no birth date, which keeps it apart
    // from a child aged 0.
    EXPECT_EQ(rows[2].age, -1);
    EXPECT_EQ(rows[0].assetCount, 0); // a disposed asset does not count
}

TEST_F(VCMemberFilterTest, TheCsvHoldsEveryMatchQuotedWithAByteOrderMark)
{
    // Declared before the file, so the file is closed before the directory is deleted at the end
    // of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("members.csv"));
    QString error;
    ASSERT_TRUE(mdlVCMemberFilter::ExportFilteredMembersCsv({.AreaID = north}, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The mark takes three bytes, which mid(3) drops below; otherwise it would stick to the first
    // header and break the comparison.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // header, three members, the empty text after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Token,Family,Full Name,Gender,DOB,Age,Relation,Is Head,NIC,Phone,Occupation,"
                                       "Address,Family Status,Asset Count"));
    const int year = QDate::currentDate().year();
    EXPECT_EQ(lines[1], QStringLiteral("\"T07\",\"FAMILY T07\",\"KAMAL\",\"M\",\"%1-12-31\",\"40\",\"\",\"Yes\",\"\",\"\",\"\","
                                       "\"MAIN ROAD\",\"ACTIVE\",\"1\"")
                            .arg(year - 40));
    // Header and two members come before MALA, as BABY sorts ahead of her. Quotes inside the name
    // are doubled, and its comma stays within the quoted field.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"T07\",\"FAMILY T07\",\"MALA \"\"ROSE\"\", JR\",\"female\"")));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(mdlVCMemberFilter::QuoteCsvField({}), QStringLiteral("\"\""));
}
