/*
 * Turns filter criteria into a parameterised SQL condition and reads the matching members, as a
 * list for the caller or as lines of a CSV file. BuildMemberFilterWhere builds the condition text
 * and its values, and Query puts them into one SELECT that both LoadFilteredMembers and
 * ExportFilteredMembersCsv run, so list and export agree on rows and order. The presets only fill
 * in criteria; nothing is read until those are passed to one of the two. The tenant comes from the
 * session's gTenantID, not from the criteria.
 */
#include "mdlVCMemberFilter.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlCsvExport.h"
#include <QStringList>
#include <algorithm>

namespace mdlVCMemberFilter {

namespace {

// Refers to the alias m, so it works only inside a query that names tbl_VC_Member that way. Being
// a subselect, it gives 0 for a member without active assets, where an inner join would drop the
// member.
const QString kAssetCount = QStringLiteral(
    "(SELECT COUNT(*) FROM tbl_VC_MemberAsset a WHERE a.MemberID = m.MemberID AND a.IsActive = 1)");

// Overwrites both states whatever the caller set, so a preset also leaves out active members of a
// family that is not ACTIVE.
MemberFilterCriteria ActiveOf(MemberFilterCriteria c)
{
    c.MemberActive = QStringLiteral("ACTIVE");
    c.FamilyStatus = QStringLiteral("ACTIVE");
    return c;
}

// A negative maxRows means no limit, while 0 is a real limit and gives no rows.
bool Query(const MemberFilterCriteria& criteria, int maxRows, QList<FilteredMember>* rows, QString* error)
{
    // Taken once, so the age bounds in the condition and the ages worked out below rest on the
    // same day even if midnight passes during the query.
    const QDate today = QDate::currentDate();
    const Condition condition = BuildMemberFilterWhere(criteria, today);
    // The select list holds no placeholders, so condition.params lines up with the question marks
    // of the WHERE part alone. The closing MemberID makes the order definite when two members
    // share token, head flag and name, which keeps a limited list stable.
    QString sql = QStringLiteral("SELECT m.MemberID, f.TokenNo, f.FamilyName, m.FullName, m.Gender, m.DOB, m.RelationToHead, "
                                 "m.IsHead, m.NIC, m.PhoneNo, m.Occupation, f.AddressLine, f.Status, ")
        + kAssetCount
        + QStringLiteral(" AS AssetCount FROM tbl_VC_Member m JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID WHERE ")
        + condition.where + QStringLiteral(" ORDER BY f.TokenNo, m.IsHead DESC, m.FullName, m.MemberID");
    if (maxRows >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(maxRows);
    auto rs = gConn.Query(sql, condition.params, error);
    // Returns before the clear, so a failed query leaves the caller's list as it was.
    if (!rs)
        return false;
    rows->clear();
    rows->reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        const QDate dob = rs->Date(QStringLiteral("DOB"));
        // The initialisers must keep the order in which FilteredMember declares its fields. Age is
        // the difference of the years, as in the filter: born 31 December 2007, a member is shown
        // as 18 throughout 2025.
        rows->append({.memberID = rs->Int(QStringLiteral("MemberID")),
                      .tokenNo = rs->Text(QStringLiteral("TokenNo")),
                      .familyName = rs->Text(QStringLiteral("FamilyName")),
                      .fullName = rs->Text(QStringLiteral("FullName")),
                      .gender = rs->Text(QStringLiteral("Gender")),
                      .dob = dob,
                      .age = dob.isValid() ? today.year() - dob.year() : -1,
                      .relationToHead = rs->Text(QStringLiteral("RelationToHead")),
                      .isHead = rs->Int(QStringLiteral("IsHead")) != 0,
                      .nic = rs->Text(QStringLiteral("NIC")),
                      .phoneNo = rs->Text(QStringLiteral("PhoneNo")),
                      .occupation = rs->Text(QStringLiteral("Occupation")),
                      .addressLine = rs->Text(QStringLiteral("AddressLine")),
                      .familyStatus = rs->Text(QStringLiteral("Status")),
                      .assetCount = rs->Int(QStringLiteral("AssetCount"))});
    }
    return true;
}

} // namespace

Condition BuildMemberFilterWhere(const MemberFilterCriteria& c, const QDate& today)
{
    // Values are bound by position, so each block below must add its question marks and its values
    // in the same order. The tenant condition is unconditional and keeps other tenants' families
    // out.
    QStringList parts{QStringLiteral("f.TenantID = ?")};
    QVariantList params{gTenantID};
    // Age in calendar years: at least N means born before 1 January of (year - N + 1).
    if (c.AgeFrom > 0) {
        // With AgeFrom 18 in 2025 the bound is 1 January 2008, so anyone born in 2007 or earlier
        // matches. Members without a date of birth drop out once either age bound is set.
        parts << QStringLiteral("m.DOB IS NOT NULL AND m.DOB < ?");
        params << db::DateText(QDate(today.year() - c.AgeFrom + 1, 1, 1));
    }
    if (c.AgeTo > 0) {
        // With AgeTo 17 in 2025 the bound is 1 January 2008, inclusive. It meets the bound for
        // AgeFrom 18 exactly, so neighbouring age bands neither overlap nor leave a gap.
        parts << QStringLiteral("m.DOB IS NOT NULL AND m.DOB >= ?");
        params << db::DateText(QDate(today.year() - c.AgeTo, 1, 1));
    }
    if (!c.Gender.isEmpty()) {
        const QString gender = c.Gender.toUpper();
        // Accepts the full word and its first letter: "male" matches rows holding MALE or M, in
        // either case.
        parts << QStringLiteral("UPPER(m.Gender) IN (?, ?)");
        params << gender << gender.left(1);
    }
    const QString head = c.Head.toUpper();
    if (head == QLatin1String("HEAD") || head == QLatin1String("DEPENDENT")) {
        // A NULL flag counts as 0, so such a member is found under DEPENDENT and not under HEAD.
        parts << QStringLiteral("COALESCE(m.IsHead, 0) = ?");
        params << (head == QLatin1String("HEAD") ? 1 : 0);
    }
    const QString active = c.MemberActive.toUpper();
    if (active == QLatin1String("ACTIVE") || active == QLatin1String("INACTIVE")) {
        parts << QStringLiteral("COALESCE(m.IsActive, 0) = ?");
        params << (active == QLatin1String("ACTIVE") ? 1 : 0);
    }
    // "ALL" has no special meaning here, unlike in AssetCategory: it would be compared as a
    // status.
    if (!c.FamilyStatus.isEmpty()) {
        parts << QStringLiteral("f.Status = ?");
        params << c.FamilyStatus.toUpper();
    }
    // Applies whatever the criteria say; a NULL flag counts as not cancelled.
    parts << QStringLiteral("COALESCE(f.IsCancelled, 0) = 0");
    if (c.AreaID > 0) {
        parts << QStringLiteral("f.AreaID = ?");
        params << c.AreaID;
    }
    if (c.StreetID > 0) {
        parts << QStringLiteral("f.StreetID = ?");
        params << c.StreetID;
    }
    const QString text = c.TextSearch.trimmed();
    if (!text.isEmpty()) {
        parts << QStringLiteral("(m.FullName LIKE ? ESCAPE '\\' OR m.NIC LIKE ? ESCAPE '\\' OR m.PhoneNo LIKE ? "
                                "ESCAPE '\\' OR m.BirthCertNo LIKE ? ESCAPE '\\' "
                                "OR f.TokenNo LIKE ? ESCAPE '\\')");
        // One value for each of the five LIKEs above; adding a searched column means raising this
        // count too.
        for (int i = 0; i < 5; ++i)
            params << db::ContainsPattern(text);
    }
    const QString category = c.AssetCategory.toUpper();
    if (!category.isEmpty() && category != QLatin1String("ALL")) {
        // EXISTS keeps a member to one row however many assets match. The bracket stays open so
        // that the name test can join it: one and the same asset must then meet both category and
        // name.
        QString held = QStringLiteral("EXISTS (SELECT 1 FROM tbl_VC_MemberAsset a WHERE a.MemberID = m.MemberID "
                                      "AND a.IsActive = 1 AND a.AssetCategory = ?");
        params << category;
        // An asset name without a category is ignored, since this block is reached only with one.
        if (!c.AssetName.trimmed().isEmpty()) {
            held += QStringLiteral(" AND a.AssetName LIKE ? ESCAPE '\\'");
            params << db::ContainsPattern(c.AssetName.trimmed());
        }
        parts << held + u')';
    }
    return {parts.join(QStringLiteral(" AND ")), params};
}

bool LoadFilteredMembers(const MemberFilterCriteria& criteria, int maxRows, QList<FilteredMember>* rows,
                         QString* error)
{
    // Raises a negative limit to 0, because Query would take it as no limit and load every match.
    return Query(criteria, std::max(maxRows, 0), rows, error);
}

QStringList CsvLines(const QList<FilteredMember>& members)
{
    using mdlCsvExport::TextField;
    // The column titles must stay in step with the order of the fields below.
    QStringList lines{QStringLiteral("Token,Family,Full Name,Gender,DOB,Age,Relation,Is Head,NIC,Phone,Occupation,"
                                     "Address,Family Status,Asset Count")};
    // A missing date of birth gives an empty DOB and an empty Age, so the -1 never reaches the
    // file.
    for (const FilteredMember& m : members)
        lines << QStringList{TextField(m.tokenNo),
                             TextField(m.familyName),
                             TextField(m.fullName),
                             TextField(m.gender),
                             QuoteCsvField(m.dob.isValid() ? m.dob.toString(QStringLiteral("yyyy-MM-dd")) : QString()),
                             QuoteCsvField(m.age >= 0 ? QString::number(m.age) : QString()),
                             TextField(m.relationToHead),
                             QuoteCsvField(m.isHead ? QStringLiteral("Yes") : QStringLiteral("No")),
                             TextField(m.nic),
                             TextField(m.phoneNo),
                             TextField(m.occupation),
                             TextField(m.addressLine),
                             TextField(m.familyStatus),
                             QuoteCsvField(QString::number(m.assetCount))}
                     .join(u',');
    return lines;
}

bool ExportFilteredMembersCsv(const MemberFilterCriteria& criteria, const QString& path, QString* error)
{
    QList<FilteredMember> members;
    // The && stops a failed query from writing a file. A query without matches still writes one,
    // holding just the header.
    return Query(criteria, -1, &members, error) && mdlCsvExport::WriteLines(path, CsvLines(members), error);
}

QString QuoteCsvField(const QString& value)
{
    return mdlCsvExport::Field(value, true);
}

MemberFilterCriteria PresetChildren()
{
    // AgeFrom stays 0 and sets no lower bound, yet members without a date of birth are left out by
    // the upper one.
    return ActiveOf({.AgeTo = 17});
}

MemberFilterCriteria PresetWorkingAge()
{
    // In 2025 this covers births from 1 January 1961 to 31 December 2007, directly between the
    // children's and the elderly presets.
    return ActiveOf({.AgeFrom = 18, .AgeTo = 64});
}

MemberFilterCriteria PresetElderly()
{
    return ActiveOf({.AgeFrom = 65});
}

MemberFilterCriteria PresetFemales()
{
    return ActiveOf({.Gender = QStringLiteral("FEMALE")});
}

MemberFilterCriteria PresetMales()
{
    return ActiveOf({.Gender = QStringLiteral("MALE")});
}

MemberFilterCriteria PresetFamilyHeads()
{
    return ActiveOf({.Head = QStringLiteral("HEAD")});
}

} // namespace mdlVCMemberFilter
