/*
 * Keeps the members of families: saving, choosing the head, removing, transferring, and reading
 * them for the grid. The writing functions first check the user's right, then make their changes
 * and the audit entry through one mdlVCWrite::Operation. Headship is stored twice, as IsHead on
 * the member and HeadMemberID on the family, and code that changes one has to keep the other in
 * step; ApplyFamilyHead and ClearHeadPointer serve that. Member rows carry no tenant, so ownership
 * is established through the family, either in the statement or by a lookup before it.
 */
#include "mdlVCMember.h"
#include "core/base/Session.h"
#include "mdlVCWrite.h"
#include <algorithm>
#include <optional>

namespace mdlVCMember {

using mdlVCWrite::DateOrNull;

namespace {

const QString kTable = QStringLiteral("tbl_VC_Member");
const QString kMemberGone = QStringLiteral("Member not found.");
const QString kFamilyGone = QStringLiteral("Family not found.");
// Adds one placeholder to a statement, so gTenantID must be bound at the position where the
// condition is appended.
const QString& kOfTenant = kMemberOfTenant;

// The family of one of the tenant's members; 0 when there is none.
int FamilyOf(int memberID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT FamilyID FROM tbl_VC_Member WHERE MemberID = ? AND ") + kOfTenant,
                          {memberID, gTenantID}, error);
    // A failed query gives 0 as well; the caller has to look at `error` to tell it from a missing
    // member.
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("FamilyID")) : 0;
}

bool FamilyIsTenants(int familyID, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                          {familyID, gTenantID}, error);
    return rs && !rs->Eof() && rs->Value(0).toInt() > 0;
}

// The token of the family of another active member of the tenant with the same NIC;
// empty optional when there is none.
std::optional<QString> NicUsedBy(int memberID, const QString& nic, QString* error)
{
    // Both sides are trimmed and upper-cased, so a stored " 123v" matches an entered "123V". The
    // member's own row is left out, so an unchanged NIC does not clash with itself; for an add the
    // id is 0 and excludes nobody.
    auto rs = gConn.Query(QStringLiteral("SELECT f.TokenNo FROM tbl_VC_Member m JOIN tbl_VC_Family f ON f.FamilyID = m.FamilyID "
                                         "WHERE f.TenantID = ? AND m.IsActive = 1 AND m.MemberID <> ? "
                                         "AND UPPER(TRIM(m.NIC)) = ? ORDER BY m.MemberID LIMIT 1"),
                          {gTenantID, memberID, nic.trimmed().toUpper()}, error);
    // An empty result also covers a failed query, so `error` must be checked before the optional
    // is believed.
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Text(QStringLiteral("TokenNo"));
}

// The member becomes the family's only head.
void ApplyFamilyHead(mdlVCWrite::Operation& op, int familyID, int memberID)
{
    // Clears the flag on the others but does not set it on the new head: callers do that in their
    // own statement first. This UPDATE has no tenant condition either, so the family must already
    // be known to be the tenant's.
    op.Exec(QStringLiteral("UPDATE tbl_VC_Member SET IsHead = 0 WHERE FamilyID = ? AND MemberID <> ?"),
            {familyID, memberID});
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Family SET HeadMemberID = ? WHERE FamilyID = ? AND TenantID = ?"),
                    {memberID, familyID, gTenantID}, kFamilyGone);
}

// No family of the tenant keeps the member as its head.
void ClearHeadPointer(mdlVCWrite::Operation& op, int memberID)
{
    // Searches by member and not by family, so callers need not know which family points to the
    // member, and it changes nothing when none does.
    op.Exec(QStringLiteral("UPDATE tbl_VC_Family SET HeadMemberID = NULL WHERE HeadMemberID = ? AND TenantID = ?"),
            {memberID, gTenantID});
}

QVariantList Values(const Member& m)
{
    // The order must match the first eleven columns of both the UPDATE and the INSERT in
    // SaveMember, which append their own values after these.
    return {m.fullName, m.nickName, m.gender, DateOrNull(m.dob), m.nic, m.birthCertNo, m.relationToHead,
            m.isHead ? 1 : 0, m.occupation, m.phoneNo, m.notes};
}

// Returns false in every case so that a caller can report and leave in one statement; used for
// errors met before an Operation exists.
bool Fail(const QString& label, const QString& error, QString* message)
{
    *message = label + QStringLiteral(" Error: ") + error;
    return false;
}

} // namespace

QString BirthDateProblem(const QDate& dob, const QDate& today)
{
    if (!dob.isValid())
        return {};
    const QString shown = dob.toString(QStringLiteral("dd/MM/yyyy"));
    if (dob > today)
        return QStringLiteral("Date of birth %1 is in the future.").arg(shown);
    // The limit itself is accepted: 01/01/1900 passes and 31/12/1899 is refused. In the same way a
    // birth dated today passes the check above.
    if (dob < kEarliestBirth)
        return QStringLiteral("Date of birth %1 is before %2.").arg(shown, kEarliestBirth.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

bool SaveMember(const Member& member, int* newID, const AskYesNo& ask, QString* message)
{
    // Cleared first because an empty message with a false result has a meaning here: the user
    // answered no to the NIC question.
    message->clear();
    if (!mdlVCWrite::Allowed(member.memberID == 0 ? QStringLiteral("VCMEMBER_ADD") : QStringLiteral("VCMEMBER_EDIT"),
                             message))
        return false;
    const QString label = QStringLiteral("SaveMember");
    if (member.fullName.trimmed().isEmpty()) {
        *message = QStringLiteral("Member name is required.");
        return false;
    }
    // An edit must name a family too, although the stored one replaces it further down.
    if (member.familyID == 0) {
        *message = QStringLiteral("A family must be saved before adding members.");
        return false;
    }
    *message = BirthDateProblem(member.dob, QDate::currentDate());
    if (!message->isEmpty())
        return false;
    QString error;
    // An edit keeps the member in its stored family, whatever family the caller names.
    const int familyID = member.memberID != 0 ? FamilyOf(member.memberID, &error)
                                              : (FamilyIsTenants(member.familyID, &error) ? member.familyID : 0);
    // Both lookups return 0 on a failed query as well, so the error is tested before the zero;
    // otherwise a database failure would be reported as a missing member or family.
    if (!error.isEmpty())
        return Fail(label, error, message);
    if (familyID == 0) {
        *message = member.memberID != 0 ? kMemberGone : kFamilyGone;
        return false;
    }
    // Blank NICs are skipped, or two members without one would count as duplicates of each other.
    if (!member.nic.trimmed().isEmpty()) {
        const auto token = NicUsedBy(member.memberID, member.nic, &error);
        if (!error.isEmpty())
            return Fail(label, error, message);
        // Asked before the Operation is created, so this save's transaction does not wait for the
        // user's answer.
        if (token
            && !ask(QStringLiteral("Duplicate NIC"),
                    QStringLiteral("This NIC is already used by a member of family '%1'. Continue saving anyway?").arg(*token)))
            return false;
    }

    mdlVCWrite::Operation op(label, message);
    const QString now = db::NowText();
    int id = member.memberID;
    QString action;
    QString description;
    if (member.memberID != 0) {
        // The family read earlier is part of the WHERE clause: if the member was transferred in
        // the meantime, no row matches and the edit ends as "Member not found." instead of
        // altering a member of another family.
        op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Member SET FullName = ?, NickName = ?, Gender = ?, DOB = ?, NIC = ?, "
                                       "BirthCertNo = ?, RelationToHead = ?, IsHead = ?, Occupation = ?, PhoneNo = ?, "
                                       "Notes = ?, UpdatedBy = ?, UpdatedDate = ? WHERE MemberID = ? AND FamilyID = ?"),
                        Values(member) + QVariantList{gUserID, now, id, familyID}, kMemberGone);
        action = QStringLiteral("UPDATE");
        description = QStringLiteral("Member updated | ") + member.fullName;
    } else {
        // The new id is needed before the head can be set, which is why the headship step comes
        // after both branches.
        id = op.Insert(QStringLiteral("INSERT INTO tbl_VC_Member (FullName, NickName, Gender, DOB, NIC, BirthCertNo, "
                                      "RelationToHead, IsHead, Occupation, PhoneNo, Notes, FamilyID, IsActive, CreatedBy, "
                                      "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                       Values(member) + QVariantList{familyID, gUserID, now}, QStringLiteral("MemberID"));
        action = QStringLiteral("INSERT");
        description = QStringLiteral("Member added | %1 | Family %2")
                          .arg(member.fullName, mdlVCFamily::GetFamilyTokenNo(familyID));
    }
    // Values has already written this member's own IsHead flag; what remains is to bring the other
    // members and the family's pointer into line.
    if (member.isHead) {
        ApplyFamilyHead(op, familyID, id);
    } else if (member.memberID != 0) {
        // The last condition limits this to a family whose head is this very member, so editing an
        // ordinary member leaves the head alone. A newly added member cannot be the head yet, so
        // an add skips the step.
        op.Exec(QStringLiteral("UPDATE tbl_VC_Family SET HeadMemberID = NULL "
                               "WHERE FamilyID = ? AND TenantID = ? AND HeadMemberID = ?"),
                {familyID, gTenantID, id});
    }
    // An add passes 0 as the first id and the new id as the second; an edit passes the same id
    // twice. `newID` is written after the commit, so a failed save leaves the caller's value
    // untouched.
    if (!op.Commit(kTable, action, member.memberID, id, description))
        return false;
    *newID = id;
    return true;
}

bool SetFamilyHead(int familyID, int memberID, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCMEMBER_EDIT"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("SetFamilyHead"), message);
    // A zero id means nothing was chosen, and is refused with an empty text.
    if (familyID == 0 || memberID == 0)
        return op.Refuse({});
    // Runs first because its WHERE clause also proves that the member belongs to this family and
    // the family to the tenant, which ApplyFamilyHead relies on when it clears the other flags.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Member SET IsHead = 1 WHERE MemberID = ? AND FamilyID = ? AND ") + kOfTenant,
                    {memberID, familyID, gTenantID}, kMemberGone);
    ApplyFamilyHead(op, familyID, memberID);
    return op.Commit(kTable, QStringLiteral("SET_HEAD"), memberID, memberID, QStringLiteral("Set as head of family"));
}

bool RemoveMember(int memberID, const QString& reason, bool isDeceased, const QDate& deceasedDate, QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCMEMBER_REMOVE"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("RemoveMember"), message);
    if (memberID == 0)
        return op.Refuse({});
    RemoveWithin(op, memberID, reason, isDeceased, deceasedDate);
    // Takes no audit details, unlike the other commits here, because RemoveWithin has already
    // added the audit row.
    return op.Commit();
}

void RemoveWithin(mdlVCWrite::Operation& op, int memberID, const QString& reason, bool isDeceased,
                  const QDate& deceasedDate)
{
    // The row is kept and marked inactive, so transfers and audit entries still have a member to
    // refer to. Placeholders are filled by position: the reason, user and time come first, then
    // the optional date, then the values of the WHERE clause.
    QString sql = QStringLiteral("UPDATE tbl_VC_Member SET IsActive = 0, IsHead = 0, RemoveReason = ?, UpdatedBy = ?, "
                                 "UpdatedDate = ?");
    QVariantList params{reason, gUserID, db::NowText()};
    // A deceased member without a valid date is still removed; the date column is left as it was
    // and the audit text says "Deceased" all the same.
    if (isDeceased && deceasedDate.isValid()) {
        sql += QStringLiteral(", DeceasedDate = ?");
        params << db::DateText(deceasedDate);
    }
    op.ExecExisting(sql + QStringLiteral(" WHERE MemberID = ? AND ") + kOfTenant, params + QVariantList{memberID, gTenantID},
                    kMemberGone);
    // Run without asking whether the member was the head, since the flag has just been cleared; a
    // family left pointing here would have an inactive head.
    ClearHeadPointer(op, memberID);
    op.Audit(kTable, QStringLiteral("REMOVE"), memberID, memberID,
             (isDeceased ? QStringLiteral("Deceased | ") : QStringLiteral("Removed | ")) + reason);
}

bool TransferMember(int memberID, int toFamilyID, const QDate& transferDate, const QString& reason, int* newID,
                    QString* message)
{
    if (!mdlVCWrite::Allowed(QStringLiteral("VCMEMBER_TRANSFER"), message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("TransferMember"), message);
    if (memberID == 0)
        return op.Refuse({});
    if (toFamilyID == 0)
        return op.Refuse(QStringLiteral("Please select a destination family."));
    if (reason.trimmed().isEmpty())
        return op.Refuse(QStringLiteral("A transfer reason is required."));
    auto source = op.Query(QStringLiteral("SELECT FamilyID, IsHead FROM tbl_VC_Member WHERE MemberID = ? AND ") + kOfTenant,
                           {memberID, gTenantID});
    if (!source)
        return false;
    // No row means that the member does not exist or belongs to another tenant; both end in the
    // refusal below.
    const int fromFamilyID = source->Eof() ? 0 : source->Int(QStringLiteral("FamilyID"));
    if (fromFamilyID == 0)
        return op.Refuse(QStringLiteral("Source family not found."));
    if (fromFamilyID == toFamilyID)
        return op.Refuse(QStringLiteral("Source and destination families are the same."));
    // COALESCE makes a family whose IsCancelled is NULL count as not cancelled.
    const int destination = op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ? "
                                                     "AND COALESCE(IsCancelled, 0) = 0"),
                                      {toFamilyID, gTenantID}, 0)
                                .toInt();
    // Scalar falls back to 0 when it fails, so Ok() is tested too; a failed query is then not
    // reported as a missing or cancelled family.
    if (op.Ok() && destination == 0)
        return op.Refuse(QStringLiteral("Destination family not found or is cancelled."));
    // The old family must lose its pointer, or its head would be a member of another family.
    if (source->Int(QStringLiteral("IsHead")) != 0)
        ClearHeadPointer(op, memberID);
    const QString now = db::NowText();
    // IsHead is reset so that a former head does not arrive as a second head in the new family.
    // Matching on the old family makes the update find no row if another transfer moved the member
    // first.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Member SET FamilyID = ?, IsHead = 0, UpdatedBy = ?, UpdatedDate = ? "
                                   "WHERE MemberID = ? AND FamilyID = ?"),
                    {toFamilyID, gUserID, now, memberID, fromFamilyID}, kMemberGone);
    // The member row holds just the current family, so this row is what records where the member
    // came from, when and why.
    const int transferID = op.Insert(QStringLiteral("INSERT INTO tbl_VC_MemberTransfer (TenantID, MemberID, FromFamilyID, "
                                                    "ToFamilyID, TransferDate, Reason, ApprovedBy, CreatedDate) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {gTenantID, memberID, fromFamilyID, toFamilyID, DateOrNull(transferDate), reason,
                                      gUserID, now},
                                     QStringLiteral("TransferID"));
    const QString description = QStringLiteral("Transferred from %1 to %2 | %3")
                                    .arg(mdlVCFamily::GetFamilyTokenNo(fromFamilyID),
                                         mdlVCFamily::GetFamilyTokenNo(toFamilyID), reason);
    // The audit entry refers to the transfer row, not the member, and `newID` is set once the
    // commit has succeeded.
    if (!op.Commit(QStringLiteral("tbl_VC_MemberTransfer"), QStringLiteral("INSERT"), 0, transferID, description))
        return false;
    *newID = transferID;
    return true;
}

bool LoadFamilyMembers(int familyID, bool showInactive, QList<MemberGridRow>* rows, QString* error)
{
    rows->clear();
    QString sql = QStringLiteral("SELECT MemberID, FullName, Gender, DOB, NIC, BirthCertNo, RelationToHead, IsHead, IsActive, "
                                 "Occupation FROM tbl_VC_Member WHERE FamilyID = ? AND ")
        + kOfTenant;
    if (!showInactive)
        sql += QStringLiteral(" AND IsActive = 1");
    sql += QStringLiteral(" ORDER BY IsHead DESC, MemberID");
    // The tenant condition turns a family of another tenant into an empty list with a true result,
    // not an error.
    auto rs = gConn.Query(sql, {familyID, gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({.memberID = rs->Int(QStringLiteral("MemberID")),
                      .fullName = rs->Text(QStringLiteral("FullName")),
                      .gender = rs->Text(QStringLiteral("Gender")),
                      .dob = rs->Date(QStringLiteral("DOB")),
                      .relationToHead = rs->Text(QStringLiteral("RelationToHead")),
                      .nic = rs->Text(QStringLiteral("NIC")),
                      .birthCertNo = rs->Text(QStringLiteral("BirthCertNo")),
                      .occupation = rs->Text(QStringLiteral("Occupation")),
                      .isHead = rs->Int(QStringLiteral("IsHead")) != 0,
                      .isActive = rs->Int(QStringLiteral("IsActive")) != 0});
    return true;
}

int CalculateAge(const QDate& birthDate, const QDate& today)
{
    if (!birthDate.isValid())
        return 0;
    int age = today.year() - birthDate.year();
    // The year difference counts one too many until the birthday is reached. Born 15/08/2000, a
    // person is 24 - 1 = 23 on 14/08/2024 and 24 the day after. Someone born on 29 February turns
    // a year older on 1 March in a common year.
    if (today.month() < birthDate.month() || (today.month() == birthDate.month() && today.day() < birthDate.day()))
        --age;
    // A birth date after `today` gives a negative difference, which is raised to 0.
    return std::max(age, 0);
}

int GetActiveMemberCount(int familyID)
{
    if (familyID == 0)
        return 0;
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Member WHERE FamilyID = ? AND IsActive = 1 AND ")
                              + kOfTenant,
                          {familyID, gTenantID});
    // Errors are not reported here, so a caller that must tell "no members" from "could not read"
    // needs another query.
    return rs && !rs->Eof() ? rs->Value(0).toInt() : 0;
}

} // namespace mdlVCMember
