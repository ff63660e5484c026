/*
 * Builds the values for two prints: a certificate and a family's registration form. A certificate
 * takes its common fields from one joined row, then the keys of its own type, then the company
 * block. A registration form takes the family's fields and its member rows, padded with blank
 * ones; without a family it becomes an empty form to fill in by hand. Both main queries are
 * limited to gTenantID, and a failed read or an unknown id gives empty data.
 */
#include "print/mdlVCCertificatePrint.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPrintFields.h"
#include "print/mdlPrintValues.h"
#include "print/mdlVCMembers.h"

namespace mdlVCCertificatePrint {

namespace {

using mdlPrintFields::Form;

// The non-breaking space gives the cell content, so it keeps a line's height to write in.
const QString kBlankCell = QStringLiteral("<td>&nbsp;</td>");

// Shared by the certificate, the filled form and the blank form, so that all three carry the same
// company keys.
void AddCompany(PrintData& data)
{
    data.Add(QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME")));
    data.Add(QStringLiteral("COMPANY_ADDRESS"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_ADDRESS")));
    data.Add(QStringLiteral("COMPANY_PHONE"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_PHONE")));
}

// Turns a member that wasn't found into an empty name, so callers can pass a lookup's result
// straight in.
QString NameOf(const std::optional<mdlVCMembers::Member>& member)
{
    return member ? member->fullName : QString();
}

// Takes a second lookup, by the father's id in the member's record. An unknown member skips it,
// and an unknown father gives an empty name.
QString FatherOf(const std::optional<mdlVCMembers::Member>& member)
{
    return member ? NameOf(mdlVCMembers::FindMember(member->fatherMemberId)) : QString();
}

// The keys of the certificate's own type; none for a type without any.
void AddTypeKeys(PrintData& data, const db::Recordset& rs)
{
    // Upper case makes the comparisons below independent of how the type was stored.
    const QString type = rs.Text(QStringLiteral("CertType")).toUpper();
    const QString memberName = rs.Text(QStringLiteral("FullName"));
    // The certificate's row has no father ids and no name for the related member, so the records
    // of both people are looked up.
    const auto member = mdlVCMembers::FindMember(rs.Int(QStringLiteral("MemberID")));
    const auto related = mdlVCMembers::FindMember(rs.Int(QStringLiteral("RelatedMemberID")));
    // The roles follow from where each person is stored: the certificate's member is the groom and
    // the life event's related member is the bride.
    if (type == QLatin1String("MARRIAGE")) {
        data.Add(QStringLiteral("GROOM_NAME"), memberName);
        data.Add(QStringLiteral("GROOM_FATHER"), FatherOf(member));
        data.Add(QStringLiteral("BRIDE_NAME"), NameOf(related));
        data.Add(QStringLiteral("BRIDE_FATHER"), FatherOf(related));
    } else if (type == QLatin1String("DEATH")) {
        const QDate born = rs.Date(QStringLiteral("DOB"));
        const QDate died = rs.Date(QStringLiteral("EventDate"));
        // An age needs both dates, and the date of birth is tied to the same test: with no valid
        // event date, DOB stays blank even when the birth date is known.
        const bool known = born.isValid() && died.isValid();
        data.Add(QStringLiteral("DECEASED_NAME"), memberName);
        data.Add(QStringLiteral("AGE"), known ? QString::number(mdlVCMembers::CompletedYears(born, died))
                                                    + QStringLiteral(" years")
                                              : QString());
        data.Add(QStringLiteral("DOB"), known ? mdlPrintValues::FormatDate(born) : QString());
    } else if (type == QLatin1String("BIRTH")) {
        // Here the related member is the father, while the mother comes from the child's own
        // member record.
        data.Add(QStringLiteral("CHILD_NAME"), memberName);
        data.Add(QStringLiteral("FATHER_NAME"), NameOf(related));
        data.Add(QStringLiteral("MOTHER_NAME"),
                 NameOf(mdlVCMembers::FindMember(rs.Int(QStringLiteral("MotherMemberID")))));
    } else if (type == QLatin1String("CHARACTER")) {
        // A certificate without an end date says so in words, so the line is never left blank.
        const QDate until = rs.Date(QStringLiteral("ValidUntil"));
        data.Add(QStringLiteral("VALID_UNTIL"),
                 until.isValid() ? mdlPrintValues::FormatDate(until) : QStringLiteral("until further notice"));
    }
}

// A numbered row of blank cells, for a member written in by hand.
QString EmptyMemberRow(int number)
{
    // The number and seven blanks make eight cells, matching the eight columns of MemberRows; a
    // column added there needs another blank here.
    return QStringLiteral("<tr class='empty'><td>") + QString::number(number) + QStringLiteral("</td>")
           + kBlankCell.repeated(7) + QStringLiteral("</tr>");
}

// The family's active members, the head first; nullopt when the read failed.
std::optional<QString> MemberRows(int familyId, int* written)
{
    // The tenant is checked through the family the member belongs to. A missing IsActive counts as
    // active and a missing IsHead as not the head, and MemberID keeps the rest in a steady order.
    // The caller numbers its blank rows on from `written`.
    return mdlPrintFields::TableRows(QStringLiteral("SELECT m.* FROM tbl_VC_Member m "
                                                    "JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID AND f.TenantID = ? "
                                                    "WHERE m.FamilyID = ? AND COALESCE(m.IsActive, 1) = 1 "
                                                    "ORDER BY COALESCE(m.IsHead, 0) DESC, m.MemberID"),
                                     {gTenantID, familyId},
                                     {{"<td>", nullptr, Form::LineNumber},
                                      {"<td>", "FullName"},
                                      {"<td>", "RelationToHead"},
                                      {"<td>", "Gender"},
                                      {"<td>", "DOB", Form::DayOrBlank},
                                      {"<td>", "NIC"},
                                      {"<td>", "Occupation"},
                                      {"<td>", "PhoneNo"}},
                                     written);
}

// Sets the same keys as the form of a registered family, so one template can serve both; a key
// added to one belongs in the other too.
PrintData BlankRegistrationForm()
{
    PrintData data;
    AddCompany(data);
    data.Add(QStringLiteral("FAMILY_TOKEN"), QStringLiteral("____________"));
    data.Add(QStringLiteral("REG_DATE"), QStringLiteral("____/____/______"));
    // These are added empty, not skipped, to keep the two key sets equal.
    for (const char* key : {"FAMILY_NAME", "AREA_NAME", "STREET_NAME", "ADDRESS", "CONTACT_NO", "ALT_CONTACT"})
        data.Add(QLatin1String(key), QString());
    data.Add(QStringLiteral("MONTHLY_CHARGE"), QStringLiteral("______"));
    data.Add(QStringLiteral("IS_EXEMPT"), QStringLiteral("[ ] Yes  [ ] No"));
    QString rows;
    // Eight rows are offered here, while a registered family's form is only padded up to five.
    for (int number = 1; number <= 8; ++number)
        rows += EmptyMemberRow(number);
    data.Add(QStringLiteral("MEMBER_ROWS"), rows);
    return data;
}

} // namespace

PrintData BuildVCCertificatePrintData(int certId)
{
    // The LEFT joins keep the certificate when it has no family, member or life event. Families
    // and events are matched on their own TenantID, whereas a member must belong to one of the
    // tenant's families, though not necessarily the one on the certificate.
    auto rs = gConn.Query(QStringLiteral("SELECT c.SerialNo, c.IssueDate, c.CertType, c.RequestedBy, c.Purpose, "
                                         "c.ValidUntil, c.MemberID, f.TokenNo, f.FamilyName, f.AddressLine, "
                                         "m.FullName, m.NIC, m.Gender, m.DOB, m.MotherMemberID, e.EventDate, "
                                         "e.EventPlace, e.Cause, e.WitnessNames, e.RelatedMemberID "
                                         "FROM tbl_VC_Certificate c "
                                         "LEFT JOIN tbl_VC_Family f ON f.FamilyID = c.FamilyID AND f.TenantID = c.TenantID "
                                         "LEFT JOIN tbl_VC_Member m ON m.MemberID = c.MemberID AND m.FamilyID IN "
                                         "(SELECT FamilyID FROM tbl_VC_Family WHERE TenantID = c.TenantID) "
                                         "LEFT JOIN tbl_VC_LifeEvent e ON e.EventID = c.LifeEventID "
                                         "AND e.TenantID = c.TenantID "
                                         "WHERE c.CertID = ? AND c.TenantID = ?"),
                          {certId, gTenantID});
    // A failed query and a certificate that isn't found look the same to the caller: empty data.
    if (!rs || rs->Eof())
        return {};
    PrintData data;
    // EVENT_DATE uses the form that allows a blank, since the life event is optional.
    mdlPrintFields::AddFields(data, *rs,
                              {{"SERIAL_NO", "SerialNo"},
                               {"ISSUE_DATE", "IssueDate", Form::Day},
                               {"FAMILY_TOKEN", "TokenNo"},
                               {"FAMILY_NAME", "FamilyName"},
                               {"ADDRESS", "AddressLine"},
                               {"REQUESTED_BY", "RequestedBy"},
                               {"PURPOSE", "Purpose"},
                               {"MEMBER_NAME", "FullName"},
                               {"NIC", "NIC"},
                               {"GENDER", "Gender"},
                               {"EVENT_DATE", "EventDate", Form::DayOrBlank},
                               {"EVENT_PLACE", "EventPlace"},
                               {"CAUSE", "Cause"},
                               {"WITNESSES", "WitnessNames"}});
    // Reads further columns of the same row, so the recordset must not be moved before this call.
    AddTypeKeys(data, *rs);
    AddCompany(data);
    return data;
}

PrintData BuildVCFamilyRegPrintData(int familyId)
{
    // An id of zero or less asks for the blank form and runs no family query. A positive id that
    // isn't found gives empty data instead, so a wrong id doesn't print as a blank form.
    if (familyId <= 0)
        return BlankRegistrationForm();
    // Area and street are optional: a family without them still gets its form.
    auto rs = gConn.Query(QStringLiteral("SELECT f.TokenNo, f.RegisteredDate, f.FamilyName, a.AreaName, s.StreetName, "
                                         "f.AddressLine, f.ContactNo, f.AltContactNo, f.MonthlyCharge, f.IsExempt "
                                         "FROM tbl_VC_Family f "
                                         "LEFT JOIN tbl_VC_Area a ON a.AreaID = f.AreaID AND a.TenantID = f.TenantID "
                                         "LEFT JOIN tbl_VC_Street s ON s.StreetID = f.StreetID AND s.TenantID = f.TenantID "
                                         "WHERE f.FamilyID = ? AND f.TenantID = ?"),
                          {familyId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    PrintData data;
    AddCompany(data);
    mdlPrintFields::AddFields(data, *rs,
                              {{"FAMILY_TOKEN", "TokenNo"},
                               {"REG_DATE", "RegisteredDate", Form::DayOrBlank},
                               {"FAMILY_NAME", "FamilyName"},
                               {"AREA_NAME", "AreaName"},
                               {"STREET_NAME", "StreetName"},
                               {"ADDRESS", "AddressLine"},
                               {"CONTACT_NO", "ContactNo"},
                               {"ALT_CONTACT", "AltContactNo"},
                               {"MONTHLY_CHARGE", "MonthlyCharge", Form::Money}});
    data.Add(QStringLiteral("IS_EXEMPT"),
             rs->Bool(QStringLiteral("IsExempt")) ? QStringLiteral("Yes") : QStringLiteral("No"));
    int written = 0;
    std::optional<QString> rows = MemberRows(familyId, &written);
    // A failed member read drops the whole form, which would otherwise show the family as having
    // no members. A family that really has none passes with `written` at 0.
    if (!rows)
        return {};
    // Numbering carries on after the last member: three members get blank rows 4 and 5, none gets
    // 1 to 5, and five or more get no blanks.
    for (int number = written + 1; number <= 5; ++number)
        *rows += EmptyMemberRow(number);
    data.Add(QStringLiteral("MEMBER_ROWS"), *rows);
    return data;
}

} // namespace mdlVCCertificatePrint
