/*
 * Checks the figures of the analytics screens against one small, fixed population. SetUp creates
 * the areas and families, Everyone fills them with members, and TileCounts and Tab turn the loaded
 * results into plain lists to compare. A changed member in Everyone shifts the tiles and the
 * breakdown tabs together, so the expected numbers have to be worked out anew. The remaining tests
 * cover the age boxes, CSV output, file names and the id carried in combo texts.
 */
#include "VCRegisterFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAnalytics.h"

namespace vc_analytics_test {

using namespace mdlVCAnalytics;

// Two areas; families active, suspended and cancelled; members of every kind.
class VCAnalyticsTest : public VCRegisterTest {
public:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        north = AddArea(QStringLiteral("NORTH"));
        south = AddArea(QStringLiteral("SOUTH"));
        lane = AddStreet(south, QStringLiteral("LANE"));
        active = AddFamily(QStringLiteral("A"), north);
        suspended = AddFamily(QStringLiteral("S"), north);
        Exec("UPDATE tbl_VC_Family SET Status = 'SUSPENDED' WHERE FamilyID = ?", {suspended});
        other = AddFamily(QStringLiteral("B"), south);
        Exec("UPDATE tbl_VC_Family SET StreetID = ?, ContactNo = '0771' WHERE FamilyID = ?", {lane, other});
        cancelled = AddFamily(QStringLiteral("C"), north, 0, true);
        country = Insert("INSERT INTO tbl_Country (CountryName) VALUES ('ZEDLAND')", {}, "CountryID");
    }
    // Ages are counted as of 2025.
    void Person(int family, const QVariant& gender, const QVariant& dob, const QStringList& flags = {},
                const QVariant& marital = {}, bool current = true)
    {
        // The running number gives each member a different name.
        const int id = AddMember(family, QStringLiteral("M%1").arg(++members), {}, false, current);
        Exec("UPDATE tbl_VC_Member SET Gender = ?, DOB = ?, MaritalStatus = ? WHERE MemberID = ?",
             {gender, dob, marital, id});
        // A flag is a column name and cannot be bound, so it is put into the SQL text; callers
        // pass the exact column.
        for (const QString& flag : flags)
            gConn.Execute(QStringLiteral("UPDATE tbl_VC_Member SET %1 = 1 WHERE MemberID = ?").arg(flag), {id});
        // Kept so that Everyone can set further columns on the member just added.
        lastMember = id;
    }
    // Six members count: three in A, one in S and two in B. The non-current member of A and the
    // member of the cancelled family never do. By year of birth the ages are 35, 1, unknown, 65,
    // 66 and 15.
    void Everyone()
    {
        Person(active, "Male", "1990-05-05", {}, "MARRIED");
        Person(active, "female", "2024-12-31", {"IsOrphan"});
        Person(active, "X", QVariant(), {"IsSoleEarner"});
        Person(active, "Male", "1990-05-05", {"IsWidow"}, {}, false);
        Person(suspended, "Female", "1960-01-01", {"IsWidow", "IsForeignWorker"});
        Exec("UPDATE tbl_VC_Member SET ForeignCountryID = ? WHERE MemberID = ?", {country, lastMember});
        Person(other, "m", "1959-12-31", {"IsElderly", "IsForeignWorker"});
        Exec("UPDATE tbl_VC_Member SET ForeignReturnDate = '2025-01-01' WHERE MemberID = ?", {lastMember});
        Person(other, QVariant(), "2010-03-03", {}, "single");
        Person(cancelled, "Male", "1990-01-01", {"IsWidow", "IsForeignWorker"}, "MARRIED");
    }
    static Filter With(int area = 0, int street = 0, const QString& from = {}, const QString& to = {})
    {
        // The date is fixed so that the ages do not move with the calendar.
        return {area, street, from, to, QDate(2025, 6, 15)};
    }
    static QList<int> TileCounts(const Filter& filter)
    {
        Tiles t;
        QString error;
        EXPECT_TRUE(LoadTiles(filter, &t, &error)) << error.toStdString();
        // The order matches the counts listed in the tiles test.
        return {t.families, t.members, t.male, t.female, t.vulnerable, t.foreign};
    }
    // Each row's cells joined by "|".
    static QStringList Tab(int tab, const Filter& filter = With())
    {
        Table table;
        QString error;
        EXPECT_TRUE(LoadTab(tab, filter, &table, &error)) << error.toStdString();
        QStringList out;
        for (const QStringList& row : table.rows)
            out << row.join(QLatin1Char('|'));
        return out;
    }

    int north = 0, south = 0, lane = 0, active = 0, suspended = 0, other = 0, cancelled = 0, country = 0;
    int members = 0, lastMember = 0;
};

TEST_F(VCAnalyticsTest, TilesCountFamiliesAndMembersOfTheFilterLeavingCancelledFamiliesOut)
{
    Everyone();
    const struct {
        Filter filter;
        QList<int> counts; // families, members, male, female, vulnerable, foreign
    } cases[] = {
        {With(), {2, 6, 2, 2, 3, 2}},
        {With(north), {1, 4, 1, 2, 2, 1}},
        {With(south, lane), {1, 2, 1, 0, 1, 1}},
        {With(0, 0, "1", "1"), {2, 1, 0, 1, 1, 0}},
        {With(0, 0, "0", "0"), {2, 0, 0, 0, 0, 0}},
        {With(0, 0, "10", "5"), {2, 6, 2, 2, 3, 2}},
        {With(0, 0, "-", "5"), {2, 6, 2, 2, 3, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileCounts(c.filter), c.counts) << c.filter.areaId << " " << c.filter.ageFrom.toStdString() << "-"
                                                  << c.filter.ageTo.toStdString();
}

TEST_F(VCAnalyticsTest, AgeBoxesGiveARangeOnlyWhenBothAreNumbersInOrder)
{
    const struct {
        const char* from;
        const char* to;
        // Blanks around a number are accepted and fractions are rounded, with halves going to the
        // even number: 2.5 gives 2 and 3.5 gives 4. An empty optional means that no age limit
        // applies.
        std::optional<std::pair<int, int>> range;
    } cases[] = {{"0", "12", std::pair{0, 12}}, {" 2.5", "3.5 ", std::pair{2, 4}}, {"10", "5", std::nullopt},
                 {"", "5", std::nullopt},      {"-", "5", std::nullopt},          {"-1", "5", std::nullopt},
                 {"ten", "20", std::nullopt},  {"5", "5", std::pair{5, 5}}};
    for (const auto& c : cases)
        EXPECT_EQ(AgeRange(c.from, c.to), c.range) << c.from << ".." << c.to;
}

TEST_F(VCAnalyticsTest, BreakdownTabsCountEachRowAndItsShare)
{
    // Before any member exists the shares must read 0.0%, with no division by the zero total.
    EXPECT_EQ(Tab(1).mid(1, 3), (QStringList{"  Male|0|0.0%", "  Female|0|0.0%", "  Not Specified|0|0.0%"}));
    EXPECT_EQ(Tab(5), (QStringList{"No assets recorded yet||", "Use VillageCare -> Member Assets to add||"}));
    Everyone();
    // Each of the six members falls in one gender row and one age row. "X" and a missing gender
    // both land in Not Specified. Age 65 belongs to the working band and 66 to the elderly one,
    // whatever the label says.
    EXPECT_EQ(Tab(1), (QStringList{"GENDER:||", "  Male|2|33.3%", "  Female|2|33.3%", "  Not Specified|2|33.3%", "||",
                                   "AGE BANDS:||", "  Child (0-12)|1|16.7%", "  Teen (13-18)|1|16.7%",
                                   "  Young Adult (19-35)|1|16.7%", "  Working Adult (36-65)|1|16.7%",
                                   "  Elderly (65+)|1|16.7%", "  DOB Not Set|1|16.7%"}));
    // The widow is known by her flag only and has no marital status, so she is counted under Widow
    // and under Not Specified. The six rows therefore add up to 7 for 6 members.
    EXPECT_EQ(Tab(2), (QStringList{"Married|1|16.7%", "Single|1|16.7%", "Widow|1|16.7%", "Widower|0|0.0%",
                                   "Divorced|0|0.0%", "Not Specified|4|66.7%", "||", "SINGLE-PARENT SITUATIONS:||",
                                   "  Children without Father|2|", "  Children without Mother|2|",
                                   "  Women without Husband (Widows)|1|"}));
    // The total here includes the sole earner, so it is 4 where the tile shows 3.
    EXPECT_EQ(Tab(3), (QStringList{"Widows|1|16.7%", "Widowers|0|0.0%", "Orphans (under 18)|1|16.7%",
                                   "Disabled|0|0.0%", "Elderly (65+)|1|16.7%", "Chronically Ill|0|0.0%",
                                   "Sole Earners|1|16.7%", "Below Poverty Line|0|0.0%", "||",
                                   "TOTAL VULNERABLE (any tag)|4|66.7%"}));
    // The last column leaves out workers with a return date: the one without a country has
    // returned and shows 1 worker but 0 in that column.
    EXPECT_EQ(Tab(4), (QStringList{"TOTAL FOREIGN WORKERS|2|", "||", "BY COUNTRY:||", "  ZEDLAND|1|1",
                                   "  (Not Specified)|1|0"}));
    EXPECT_EQ(Tab(4, With(south)), (QStringList{"TOTAL FOREIGN WORKERS|1|", "||", "BY COUNTRY:||",
                                                "  (Not Specified)|1|0"}));
}

TEST_F(VCAnalyticsTest, AssetsAndFamilyListShowOnlyActiveFamiliesInUse)
{
    Everyone();
    // A name with a comma and quotes, to test the quoting of the CSV lines further down.
    Exec("UPDATE tbl_VC_Family SET FamilyName = ? WHERE FamilyID = ?", {QStringLiteral("SMITH, \"JR\""), active});
    const auto asset = [&](int family, const QVariant& category, bool current = true) {
        Insert("INSERT INTO tbl_VC_MemberAsset (TenantID, FamilyID, AssetCategory, IsActive) VALUES (?, ?, ?, ?)",
               {tenant, family, category, current ? 1 : 0}, "AssetID");
    };
    asset(active, "VEHICLE");
    asset(active, "VEHICLE");
    asset(active, "VEHICLE", false);
    asset(active, QVariant());
    asset(other, "LAND");
    asset(suspended, "VEHICLE");
    asset(cancelled, "VEHICLE");
    // The columns are families, then assets: one family holds two vehicles in use. The inactive
    // vehicle and those of the suspended and cancelled families are left out, and a missing
    // category shows as (Other).
    EXPECT_EQ(Tab(5), (QStringList{"VEHICLE|1|2", "LAND|1|1", "(Other)|1|1"}));
    EXPECT_EQ(Tab(5, With(south, lane)), QStringList{"LAND|1|1"});

    const QString a = QString::number(active);
    const QString b = QString::number(other);
    // B comes before A because the rows are ordered by family name (FAMILY B, then SMITH), not by
    // token. The suspended family is absent, and A's non-current member is not among its 3.
    EXPECT_EQ(Tab(6), (QStringList{b + "|B|FAMILY B|SOUTH|LANE|2|0771", a + "|A|SMITH, \"JR\"|NORTH||3|"}));

    Table table;
    QString error;
    ASSERT_TRUE(LoadTab(6, With(north), &table, &error));
    // Each cell is quoted, empty ones too, and a quote inside a cell is doubled.
    EXPECT_EQ(CsvLines(table),
              (QStringList{"\"Family ID\",\"Token\",\"Family Name\",\"Area\",\"Street\",\"Members\",\"Phone\"",
                           "\"" + a + "\",\"A\",\"SMITH, \"\"JR\"\"\",\"NORTH\",\"\",\"3\",\"\""}));
    ASSERT_TRUE(LoadTab(1, With(), &table, &error));
    // Index 0 is the header line and 1 the GENDER heading, so 2 is the first real row. Its leading
    // blanks are kept.
    EXPECT_EQ(CsvLines(table).at(2), "\"  Male\",\"2\",\"33.3%\"");
    EXPECT_EQ(FileName(6, QDateTime(QDate(2025, 1, 7), QTime(9, 30, 15))), "VC_Analytics_Families_20250107_093015.csv");
    EXPECT_EQ(FileName(1, QDateTime(QDate(2025, 1, 7), QTime(21, 0, 5))), "VC_Analytics_Demographics_20250107_210005.csv");
}

TEST_F(VCAnalyticsTest, FilterListsNameTheirRowsById)
{
    AddStreet(north, QStringLiteral("HILL"));
    QList<Choice> choices;
    QString error;
    ASSERT_TRUE(Streets(south, &choices, &error));
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(ComboText(choices[0]), QStringLiteral("LANE [ID:%1]").arg(lane));
    // Area 0 means no area filter, so the streets of both areas are listed.
    ASSERT_TRUE(Streets(0, &choices, &error));
    EXPECT_EQ(choices.size(), 2);
    const struct {
        const char* text;
        int id;
    } cases[] = {{"LANE [ID:42]", 42}, {"(All Areas)", 0}, {"X [ID:4", 0}, {"X [ID:abc]", 0}, {"A] [ID:7] [ID:8]", 7}};
    // A text without a complete numeric [ID:n] gives 0, the same as no choice. With two of them
    // the first one wins, and a stray bracket before it does no harm.
    for (const auto& c : cases)
        EXPECT_EQ(ParseComboID(c.text), c.id) << c.text;
}

} // namespace vc_analytics_test
