/*
 * Builds the statistics on families and members as tables of ready-made text, for one filter at a
 * time. Small helpers turn the filter into SQL fragments and append the matching values to a
 * shared parameter list; a loader joins the fragments, runs the statement on gConn and formats the
 * rows. Placeholders are positional, so values must be appended in the order in which their
 * fragments stand in the final text. LoadTab picks the loader from kTabs, and CsvLines turns the
 * filled table into export lines. The fragments rely on the aliases F for the family and M for the
 * member.
 */
#include "mdlVCAnalytics.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlCsvExport.h"
#include "villagecare/mdlVCReports.h"
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace mdlVCAnalytics {

namespace {

// A statement being built: its text and its values in order.
struct Statement {
    QString sql;
    // One value for each placeholder in `sql`, in the same order.
    QVariantList params;
};

// An id of 0 or less means no restriction, which is also what ParseComboID returns for a text
// without an id.
QString AreaStreetSql(const Filter& filter, QVariantList* params)
{
    QString sql;
    if (filter.areaId > 0) {
        sql += QStringLiteral(" AND F.AreaID = ?");
        *params << filter.areaId;
    }
    if (filter.streetId > 0) {
        sql += QStringLiteral(" AND F.StreetID = ?");
        *params << filter.streetId;
    }
    return sql;
}

// Families in use and ACTIVE, of the area and street.
QString FamilyWhere(const Filter& filter, QVariantList* params)
{
    *params << gTenantID;
    // The tenant is already in the list when AreaStreetSql adds its values, matching the order of
    // the text.
    return QStringLiteral("F.TenantID = ? AND F.Status = 'ACTIVE' AND COALESCE(F.IsCancelled, 0) = 0")
        + AreaStreetSql(filter, params);
}

// Members born in the calendar years that make them `from` to `to` years old this year;
// no upper age: `to` below 0.
QString AgeSql(const Filter& filter, int from, int to, QVariantList* params)
{
    // Ages go by calendar year, not by birthday. For 13 to 18 in 2024 the bounds are before
    // 2012-01-01 and from 2006-01-01, so someone born in December 2011 counts as 13 all year. A
    // NULL birth date meets neither bound.
    const int year = (filter.today.isValid() ? filter.today : QDate::currentDate()).year();
    QString sql = QStringLiteral("M.DOB < ?");
    *params << db::DateText(QDate(year - from + 1, 1, 1));
    if (to >= 0) {
        sql += QStringLiteral(" AND M.DOB >= ?");
        *params << db::DateText(QDate(year - to, 1, 1));
    }
    return sql;
}

// The current members of the tenant's families in use (any status), of the area, street and
// ages; `join` adds a table to them.
QString MemberFromWhere(const Filter& filter, QVariantList* params, const QString& join = {})
{
    *params << gTenantID;
    // `join` stands ahead of the WHERE, so a placeholder in it would need its value in `params`
    // before this call. The result ends inside the WHERE clause, which lets a caller add further
    // AND conditions.
    QString sql = QStringLiteral(" FROM tbl_VC_Member M JOIN tbl_VC_Family F ON F.FamilyID = M.FamilyID") + join
        + QStringLiteral(" WHERE F.TenantID = ? AND COALESCE(F.IsCancelled, 0) = 0 "
                                 "AND COALESCE(M.IsActive, 1) = 1")
        + AreaStreetSql(filter, params);
    // Without a usable age range no age condition is added, and members without a birth date stay
    // in; with one they drop out.
    if (const auto ages = AgeRange(filter.ageFrom, filter.ageTo))
        sql += QStringLiteral(" AND ") + AgeSql(filter, ages->first, ages->second, params);
    return sql;
}

QString CountIf(const QString& condition)
{
    // A condition that comes out as NULL falls to the ELSE and counts 0. The outer COALESCE is for
    // a filter that matches nobody, where SUM gives NULL.
    return QStringLiteral("COALESCE(SUM(CASE WHEN ") + condition + QStringLiteral(" THEN 1 ELSE 0 END), 0)");
}

QString Flag(const char* column)
{
    // A flag that is NULL counts as not set.
    return QStringLiteral("COALESCE(M.%1, 0) = 1").arg(QLatin1String(column));
}

const QString kMale = QStringLiteral("M.Gender LIKE 'M%'");
const QString kFemale = QStringLiteral("M.Gender LIKE 'F%'");
// The tile for vulnerable members uses just these six. The total on the Vulnerability tab adds
// sole earners and members below the poverty line, so it can be higher.
const char* const kSixFlags[] = {"IsWidow", "IsWidower", "IsOrphan", "IsDisabled", "IsElderly", "IsChronicallyIll"};

QString AnyFlag(bool withEarnerAndPoverty)
{
    QStringList flags;
    for (const char* flag : kSixFlags)
        flags << Flag(flag);
    if (withEarnerAndPoverty)
        flags << Flag("IsSoleEarner") << Flag("IsBelowPoverty");
    // Joined with OR, so a member with several flags is counted once. The brackets keep the list
    // one term if it is combined with AND.
    return QLatin1Char('(') + flags.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString Count(qint64 n)
{
    // Fixed to English so that 12345 reads "12,345" whatever the locale of the machine.
    static const QLocale english(QLocale::English);
    return english.toString(n);
}

// A labelled count over the members of the filter, with its share of them.
struct CountRow {
    QString label;
    QString condition; // empty: a section or blank row
    // Values for the placeholders in `condition`; kept with the row so they are added exactly
    // where the row's text is.
    QVariantList params;
    // False for rows where a share of all members would say little; the third cell then stays
    // empty.
    bool percent = true;
};

// One statement counts every row's condition; the total of the filter comes first.
bool FillCountRows(const Filter& filter, const QList<CountRow>& rows, Table* table, QString* error)
{
    // The conditions stand in the SELECT list, ahead of the WHERE, so their values must go in
    // before MemberFromWhere appends the tenant and the filter.
    Statement s{QStringLiteral("SELECT COUNT(*) AS Total")};
    int n = 0;
    for (const CountRow& row : rows)
        if (!row.condition.isEmpty()) {
            // Only rows with a condition get a column. In Demographics the heading is passed over,
            // Male becomes C0, Female C1, Not Specified C2 and the first age band C3.
            s.sql += QStringLiteral(", ") + CountIf(row.condition) + QStringLiteral(" AS C%1").arg(n++);
            s.params += row.params;
        }
    s.sql += MemberFromWhere(filter, &s.params);
    auto rs = gConn.Query(s.sql, s.params, error);
    if (!rs)
        return false;
    const qint64 total = rs->Eof() ? 0 : rs->Int64(QStringLiteral("Total"));
    // The second pass must skip the same rows as the first, or the numbers would land beside the
    // wrong labels.
    n = 0;
    for (const CountRow& row : rows) {
        if (row.condition.isEmpty()) {
            table->rows.append({row.label, QString(), QString()});
            continue;
        }
        const qint64 count = rs->Eof() ? 0 : rs->Int64(QStringLiteral("C%1").arg(n++));
        // With no members the divisor is 1, which avoids dividing by zero and shows a share of 0.
        // Shares are of all members in the filter, so rows that overlap can add up to more than
        // 100 per cent.
        table->rows.append({row.label, Count(count),
                            row.percent ? mdlVCReports::PercentText(count, total > 0 ? total : 1) : QString()});
    }
    return true;
}

QList<Column> ThreeColumns(const QString& a, const QString& b, const QString& c)
{
    return {{a, 5000}, {b, 3000}, {c, 3000}};
}

bool Demographics(const Filter& filter, Table* table, QString* error)
{
    table->columns = ThreeColumns(QStringLiteral("Category"), QStringLiteral("Count"), QStringLiteral("Percentage"));
    const auto band = [&](const char* label, int from, int to) {
        CountRow row{QString::fromLatin1(label)};
        row.condition = AgeSql(filter, from, to, &row.params);
        return row;
    };
    // "Not Specified" wraps the gender in COALESCE because NOT over a NULL comparison is still
    // NULL and would count nobody. The age bands meet without overlapping: 65 belongs to the
    // fourth, and the last starts at 66 with no upper limit. With an age filter set, "DOB Not Set"
    // is 0, as the filter has already removed those members.
    return FillCountRows(
        filter,
        {{QStringLiteral("GENDER:")},
         {QStringLiteral("  Male"), kMale},
         {QStringLiteral("  Female"), kFemale},
         {QStringLiteral("  Not Specified"), QStringLiteral("NOT (COALESCE(M.Gender, '') LIKE 'M%' "
                                                            "OR COALESCE(M.Gender, '') LIKE 'F%')")},
         {QString()},
         {QStringLiteral("AGE BANDS:")},
         band("  Child (0-12)", 0, 12),
         band("  Teen (13-18)", 13, 18),
         band("  Young Adult (19-35)", 19, 35),
         band("  Working Adult (36-65)", 36, 65),
         band("  Elderly (65+)", 66, -1),
         {QStringLiteral("  DOB Not Set"), QStringLiteral("M.DOB IS NULL")}},
        table, error);
}

bool Marital(const Filter& filter, Table* table, QString* error)
{
    table->columns =
        ThreeColumns(QStringLiteral("Marital Status"), QStringLiteral("Count"), QStringLiteral("Percentage"));
    CountRow noFather{QStringLiteral("  Children without Father")};
    // Counts members of 0 to 17 by calendar year who have no father linked; a missing link says
    // nothing about why it is missing.
    noFather.condition = AgeSql(filter, 0, 17, &noFather.params) + QStringLiteral(" AND M.FatherMemberID IS NULL");
    noFather.percent = false;
    CountRow noMother{QStringLiteral("  Children without Mother")};
    noMother.condition = AgeSql(filter, 0, 17, &noMother.params) + QStringLiteral(" AND M.MotherMemberID IS NULL");
    noMother.percent = false;
    // The rows are counted independently. A member with status MARRIED whose IsWidow flag is set
    // appears under both Married and Widow, while the last row looks only at the gender and the
    // flag, not at the marital status.
    return FillCountRows(
        filter,
        {{QStringLiteral("Married"), QStringLiteral("M.MaritalStatus = 'MARRIED'")},
         {QStringLiteral("Single"), QStringLiteral("M.MaritalStatus = 'SINGLE'")},
         {QStringLiteral("Widow"), QStringLiteral("(M.MaritalStatus = 'WIDOW' OR ") + Flag("IsWidow") + QLatin1Char(')')},
         {QStringLiteral("Widower"),
          QStringLiteral("(M.MaritalStatus = 'WIDOWER' OR ") + Flag("IsWidower") + QLatin1Char(')')},
         {QStringLiteral("Divorced"), QStringLiteral("M.MaritalStatus = 'DIVORCED'")},
         {QStringLiteral("Not Specified"), QStringLiteral("(M.MaritalStatus IS NULL OR M.MaritalStatus = '')")},
         {QString()},
         {QStringLiteral("SINGLE-PARENT SITUATIONS:")},
         noFather,
         noMother,
         {QStringLiteral("  Women without Husband (Widows)"), kFemale + QStringLiteral(" AND ") + Flag("IsWidow"), {},
          false}},
        table, error);
}

bool Vulnerability(const Filter& filter, Table* table, QString* error)
{
    table->columns =
        ThreeColumns(QStringLiteral("Welfare Category"), QStringLiteral("Count"), QStringLiteral("Percentage"));
    // These are the stored flags; no birth date is tested here, so the Elderly count need not
    // match the age bands of Demographics.
    return FillCountRows(filter,
                         {{QStringLiteral("Widows"), Flag("IsWidow")},
                          {QStringLiteral("Widowers"), Flag("IsWidower")},
                          {QStringLiteral("Orphans (under 18)"), Flag("IsOrphan")},
                          {QStringLiteral("Disabled"), Flag("IsDisabled")},
                          {QStringLiteral("Elderly (65+)"), Flag("IsElderly")},
                          {QStringLiteral("Chronically Ill"), Flag("IsChronicallyIll")},
                          {QStringLiteral("Sole Earners"), Flag("IsSoleEarner")},
                          {QStringLiteral("Below Poverty Line"), Flag("IsBelowPoverty")},
                          {QString()},
                          {QStringLiteral("TOTAL VULNERABLE (any tag)"), AnyFlag(true)}},
                         table, error);
}

bool Foreign(const Filter& filter, Table* table, QString* error)
{
    table->columns = ThreeColumns(QStringLiteral("Country"), QStringLiteral("Workers"), QStringLiteral("Active"));
    QVariantList params;
    // The LEFT JOIN keeps workers whose country is unset or unknown, and "Active" counts those
    // without a return date.
    QString sql = QStringLiteral("SELECT C.CountryName, COUNT(*) AS Workers, ")
        + CountIf(QStringLiteral("M.ForeignReturnDate IS NULL"))
        + QStringLiteral(" AS Active")
        + MemberFromWhere(filter, &params, QStringLiteral(" LEFT JOIN tbl_Country C ON C.CountryID = M.ForeignCountryID"));
    // Databases differ in where they sort NULL, so the CASE puts the group without a country last
    // among equal counts.
    sql += QStringLiteral(" AND ") + Flag("IsForeignWorker")
        + QStringLiteral(" GROUP BY C.CountryName ORDER BY Workers DESC, CASE WHEN C.CountryName IS NULL THEN 1 ELSE 0 END, "
                         "C.CountryName");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    QList<QStringList> countries;
    qint64 total = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const qint64 workers = rs->Int64(QStringLiteral("Workers"));
        total += workers;
        const QString name = rs->Text(QStringLiteral("CountryName"));
        countries.append({QStringLiteral("  ") + (name.isEmpty() ? QStringLiteral("(Not Specified)") : name),
                          Count(workers), Count(rs->Int64(QStringLiteral("Active")))});
    }
    // The total is known only after the last country has been read, so the countries are gathered
    // apart and added below these head rows.
    table->rows = {{QStringLiteral("TOTAL FOREIGN WORKERS"), Count(total), QString()},
                   {QString(), QString(), QString()},
                   {QStringLiteral("BY COUNTRY:"), QString(), QString()}};
    table->rows += countries;
    return true;
}

bool Assets(const Filter& filter, Table* table, QString* error)
{
    table->columns =
        ThreeColumns(QStringLiteral("Asset Category"), QStringLiteral("Count of Owners"), QStringLiteral("Total Items"));
    // The tenant appears twice in the statement: this value is for the asset, and FamilyWhere
    // appends the one for the family. Neither the age range nor the member's own state is
    // considered here.
    QVariantList params{gTenantID};
    // Owners are distinct families and items are asset rows: one family with two rows in a
    // category and another with one give 2 owners and 3 items.
    const QString sql = QStringLiteral("SELECT A.AssetCategory, COUNT(DISTINCT A.FamilyID) AS Owners, COUNT(*) AS Items "
                                       "FROM tbl_VC_MemberAsset A JOIN tbl_VC_Family F ON F.FamilyID = A.FamilyID "
                                       "WHERE A.TenantID = ? AND COALESCE(A.IsActive, 1) = 1 AND ")
        + FamilyWhere(filter, &params)
        + QStringLiteral(" GROUP BY A.AssetCategory ORDER BY Items DESC, "
                         "CASE WHEN A.AssetCategory IS NULL THEN 1 ELSE 0 END, A.AssetCategory");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString category = rs->Text(QStringLiteral("AssetCategory"));
        // Only a NULL category becomes "(Other)"; an empty text is shown as it is.
        table->rows.append({rs->IsNull(QStringLiteral("AssetCategory")) ? QStringLiteral("(Other)") : category,
                            Count(rs->Int64(QStringLiteral("Owners"))), Count(rs->Int64(QStringLiteral("Items")))});
    }
    // A successful load therefore never leaves the table without rows, and these two hint lines
    // are exported by CsvLines like any others.
    if (table->rows.isEmpty())
        table->rows = {{QStringLiteral("No assets recorded yet"), QString(), QString()},
                       {QStringLiteral("Use VillageCare -> Member Assets to add"), QString(), QString()}};
    return true;
}

bool FamilyList(const Filter& filter, Table* table, QString* error)
{
    table->columns = {{QStringLiteral("Family ID"), 800}, {QStringLiteral("Token"), 1200},
                      {QStringLiteral("Family Name"), 3000}, {QStringLiteral("Area"), 2000},
                      {QStringLiteral("Street"), 2000}, {QStringLiteral("Members"), 800},
                      {QStringLiteral("Phone"), 1800}};
    QVariantList params;
    // The tenant tests for area and street sit in the ON clauses; in the WHERE they would drop
    // families that have no area or street. The member count covers active members only and
    // ignores the age range.
    const QString sql =
        QStringLiteral("SELECT F.FamilyID, F.TokenNo, F.FamilyName, A.AreaName, S.StreetName, F.ContactNo, "
                       "(SELECT COUNT(*) FROM tbl_VC_Member M WHERE M.FamilyID = F.FamilyID "
                       "AND COALESCE(M.IsActive, 1) = 1) AS Members FROM tbl_VC_Family F "
                       "LEFT JOIN tbl_VC_Area A ON A.AreaID = F.AreaID AND A.TenantID = F.TenantID "
                       "LEFT JOIN tbl_VC_Street S ON S.StreetID = F.StreetID AND S.TenantID = F.TenantID WHERE ")
        + FamilyWhere(filter, &params) + QStringLiteral(" ORDER BY F.FamilyName, F.FamilyID");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // The cells must follow the order of the columns set above, not that of the SELECT, where the
    // phone comes before the member count.
    for (; !rs->Eof(); rs->MoveNext())
        table->rows.append({QString::number(rs->Int(QStringLiteral("FamilyID"))), rs->Text(QStringLiteral("TokenNo")),
                            rs->Text(QStringLiteral("FamilyName")), rs->Text(QStringLiteral("AreaName")),
                            rs->Text(QStringLiteral("StreetName")), QString::number(rs->Int(QStringLiteral("Members"))),
                            rs->Text(QStringLiteral("ContactNo"))});
    return true;
}

struct TabSpec {
    const char* loader;
    const char* fileTag;
    bool (*load)(const Filter&, Table*, QString*);
};

// Tab numbers start at 1, so tab n is entry n - 1. If kTabCount grows without a new entry here,
// the last one has a null loader that LoadTab would call.
constexpr TabSpec kTabs[kTabCount] = {
    {"LoadTabDemographics", "Demographics", Demographics}, {"LoadTabMarital", "Marital", Marital},
    {"LoadTabVulnerability", "Vulnerability", Vulnerability}, {"LoadTabForeign", "Foreign", Foreign},
    {"LoadTabAssets", "Assets", Assets},                     {"LoadTabFamilyList", "Families", FamilyList}};

// The statement must name its columns ID and Name. The list is emptied first, so a failure leaves
// no old choices behind.
bool Choices(const QString& sql, const QVariantList& params, QList<Choice>* choices, QString* error)
{
    choices->clear();
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        choices->append({rs->Int(QStringLiteral("ID")), rs->Text(QStringLiteral("Name"))});
    return true;
}

} // namespace

std::optional<std::pair<int, int>> AgeRange(const QString& from, const QString& to)
{
    bool fromOk = false;
    bool toOk = false;
    const double low = from.trimmed().toDouble(&fromOk);
    const double high = to.trimmed().toDouble(&toOk);
    // Both ends must be numbers; if one is blank, the whole age filter is off rather than open at
    // that end. The finite test and the limit of a million come before the conversion, since a
    // double outside the range of int has no defined result.
    if (!fromOk || !toOk || !std::isfinite(low) || !std::isfinite(high) || std::abs(low) > 1e6 || std::abs(high) > 1e6)
        return std::nullopt;
    // Under the default rounding mode halves go to the even number, so "12.5" gives 12 and "13.5"
    // gives 14.
    const int first = static_cast<int>(std::nearbyint(low));
    const int last = static_cast<int>(std::nearbyint(high));
    // A reversed range such as 40 to 20 is treated as no range and is not swapped.
    if (first < 0 || last < first)
        return std::nullopt;
    return std::pair{first, last};
}

bool Areas(QList<Choice>* areas, QString* error)
{
    return Choices(QStringLiteral("SELECT AreaID AS ID, AreaName AS Name FROM tbl_VC_Area WHERE TenantID = ? "
                                  "AND IsActive = 1 ORDER BY AreaName, AreaID"),
                   {gTenantID}, areas, error);
}

bool Streets(int areaId, QList<Choice>* streets, QString* error)
{
    QVariantList params{gTenantID};
    QString sql = QStringLiteral("SELECT StreetID AS ID, StreetName AS Name FROM tbl_VC_Street WHERE TenantID = ? "
                                 "AND IsActive = 1");
    // Without an area the streets of all areas are offered.
    if (areaId > 0) {
        sql += QStringLiteral(" AND AreaID = ?");
        params << areaId;
    }
    return Choices(sql + QStringLiteral(" ORDER BY StreetName, StreetID"), params, streets, error);
}

QString ComboText(const Choice& choice)
{
    return choice.name + QStringLiteral(" [ID:") + QString::number(choice.id) + QLatin1Char(']');
}

int ParseComboID(const QString& text)
{
    // Reads back what ComboText wrote. In "North [ID:12]" the tag starts at 6, the digits at 10
    // and the bracket is at 12, so two characters are read and the result is 12.
    const qsizetype open = text.indexOf(QLatin1String("[ID:"));
    if (open < 0)
        return 0;
    const qsizetype start = open + 4;
    const qsizetype close = text.indexOf(QLatin1Char(']'), start);
    if (close < 0)
        return 0;
    bool ok = false;
    const int id = text.mid(start, close - start).trimmed().toInt(&ok);
    return ok ? id : 0;
}

bool LoadTiles(const Filter& filter, Tiles* tiles, QString* error)
{
    *tiles = {};
    QVariantList params;
    // Built in a statement of its own so that its values enter `params` first; it stands at the
    // front of the SELECT. This count covers ACTIVE families and ignores ages, while the member
    // counts take families of any status and apply the ages.
    const QString families =
        QStringLiteral("(SELECT COUNT(*) FROM tbl_VC_Family F WHERE ") + FamilyWhere(filter, &params) + QLatin1Char(')');
    const QString sql = QStringLiteral("SELECT ") + families + QStringLiteral(" AS Families, COUNT(*) AS Members, ")
        + CountIf(kMale) + QStringLiteral(" AS Male, ") + CountIf(kFemale) + QStringLiteral(" AS Female, ")
        + CountIf(AnyFlag(false)) + QStringLiteral(" AS Vulnerable, ") + CountIf(Flag("IsForeignWorker"))
        + QStringLiteral(" AS ForeignCnt") + MemberFromWhere(filter, &params);
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // Filled by position, so the order here must be that of the members of Tiles.
    if (!rs->Eof())
        *tiles = {rs->Int(QStringLiteral("Families")), rs->Int(QStringLiteral("Members")), rs->Int(QStringLiteral("Male")),
                  rs->Int(QStringLiteral("Female")),   rs->Int(QStringLiteral("Vulnerable")),
                  rs->Int(QStringLiteral("ForeignCnt"))};
    return true;
}

bool LoadTab(int tab, const Filter& filter, Table* table, QString* error)
{
    *table = {};
    // A number out of range is moved to the nearest tab: 0 loads Demographics and 9 the family
    // list.
    const TabSpec& spec = kTabs[std::clamp(tab, 1, kTabCount) - 1];
    QString why;
    if (spec.load(filter, table, &why))
        return true;
    *error = QString::fromLatin1(spec.loader) + QStringLiteral(" Error: ") + why;
    // The loaders set the columns before they query, so after a failure the table may have
    // headings but no rows.
    return false;
}

QString FileName(int tab, const QDateTime& when)
{
    // Unlike LoadTab, a number out of range is not clamped here but gets the neutral tag "Report".
    const char* tag = tab >= 1 && tab <= kTabCount ? kTabs[tab - 1].fileTag : "Report";
    return mdlCsvExport::FileName(QStringLiteral("VC_Analytics_") + QLatin1String(tag), when);
}

QStringList CsvLines(const Table& table)
{
    QStringList fields;
    for (const Column& column : table.columns)
        fields << mdlCsvExport::Field(column.title, true);
    QStringList lines{fields.join(QLatin1Char(','))};
    for (const QStringList& row : table.rows) {
        fields.clear();
        // Runs over the columns, not the cells: value(i) gives an empty text for a row that is too
        // short, so each line has as many fields as the heading.
        for (int i = 0; i < table.columns.size(); ++i)
            fields << mdlCsvExport::TextField(row.value(i));
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

} // namespace mdlVCAnalytics
