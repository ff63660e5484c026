/*
 * Records life events, removes them and lists the recent ones, keeping the member register in
 * step. RecordLifeEvent validates the event, inserts its row and then lets the Apply function of
 * its type change the members, all through one Operation that is committed last; a birth writes
 * the event row alone. RemoveLifeEvent deletes the row and, for a death, has UndoDeath restore the
 * member. UndoDeath depends on the removal reason ApplyDeath wrote and on the spouse links between
 * the pair.
 */
#include "mdlVCLifeEvent.h"
#include "core/base/Session.h"
#include "mdlVCMember.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCWrite.h"
#include "schema/mdlVcRegisterTables.h"
#include <QLocale>
#include <algorithm>

namespace mdlVCLifeEvent {

namespace {

using mdlVCMember::kMemberOfTenant;

const QString kEventTable = QStringLiteral("tbl_VC_LifeEvent");
const QString kNoMember = QStringLiteral("Member not found.");
constexpr int kRecentEvents = 100;

// The definition is looked up and copied on the first call and kept from then on. If the table is
// not listed, an empty definition is returned.
const db::TableDef& EventTableDef()
{
    static const db::TableDef def = [] {
        for (const db::TableDef& table : mdlVcRegisterTables::Tables())
            if (table.name == kEventTable)
                return table;
        return db::TableDef{};
    }();
    return def;
}

// One statement on a member of the tenant that must find it.
void OnMember(mdlVCWrite::Operation& op, const QString& set, QVariantList params, int memberID)
{
    // Values for placeholders in the set text must come first in params, because the member and
    // tenant ids are appended after them for the WHERE part.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_Member SET ") + set + QStringLiteral(" WHERE MemberID = ? AND ") +
                        kMemberOfTenant,
                    params << memberID << gTenantID, kNoMember);
}

// Nobody but the pair keeps either of them as a spouse any more.
void ClearOtherSpouseLinks(mdlVCWrite::Operation& op, int memberID, int relatedID)
{
    // The rows of the pair themselves are skipped; the callers set those. If A was linked to X and
    // now marries B, this clears the link X still has to A.
    op.Exec(QStringLiteral("UPDATE tbl_VC_Member SET SpouseMemberID = NULL WHERE SpouseMemberID IN (?, ?) "
                           "AND MemberID NOT IN (?, ?) AND ") +
                kMemberOfTenant,
            {memberID, relatedID, memberID, relatedID, gTenantID});
}

// The head's removal reason says so, so a death removed by mistake can give the family its head back.
const QString kDeceased = QStringLiteral("Deceased");
// UndoDeath compares the stored reason with this exact text. Changing it would keep deaths
// recorded earlier from giving the family its head back.
const QString kDeceasedHead = QStringLiteral("Deceased (head)");

// The spouse and the head flag are passed in as they were before the death. The survivor is marked
// widowed but its link to the deceased is not cleared here, since UndoDeath looks for that link.
void ApplyDeath(mdlVCWrite::Operation& op, const LifeEvent& e, int spouseID, bool head)
{
    mdlVCMember::RemoveWithin(op, e.memberID, head ? kDeceasedHead : kDeceased, true, e.eventDate);
    if (spouseID <= 0)
        return;
    const QString gender =
        op.Scalar(QStringLiteral("SELECT Gender FROM tbl_VC_Member WHERE MemberID = ? AND ") + kMemberOfTenant,
                  {spouseID, gTenantID}, QString())
            .toString()
            .trimmed()
            .toUpper();
    // Gender was trimmed and upper-cased above, so " f" and "Female" both match. With any other
    // value, or none, the spouse's status is left as it is.
    if (gender == QLatin1String("F") || gender == QLatin1String("FEMALE"))
        OnMember(op, QStringLiteral("IsWidow = 1, MaritalStatus = 'WIDOW'"), {}, spouseID);
    else if (gender == QLatin1String("M") || gender == QLatin1String("MALE"))
        OnMember(op, QStringLiteral("IsWidower = 1, MaritalStatus = 'WIDOWER'"), {}, spouseID);
}

void ApplyMarriage(mdlVCWrite::Operation& op, const LifeEvent& e)
{
    OnMember(op, QStringLiteral("MaritalStatus = 'MARRIED'"), {}, e.memberID);
    // A spouse who is not in the register has no id; then only the marital status changes.
    if (e.relatedMemberID <= 0)
        return;
    ClearOtherSpouseLinks(op, e.memberID, e.relatedMemberID);
    // Both directions are written, so each of the two rows names the other.
    OnMember(op, QStringLiteral("MaritalStatus = 'MARRIED', SpouseMemberID = ?"), {e.memberID}, e.relatedMemberID);
    OnMember(op, QStringLiteral("SpouseMemberID = ?"), {e.relatedMemberID}, e.memberID);
}

void ApplyDivorce(mdlVCWrite::Operation& op, const LifeEvent& e)
{
    // Runs even when no related member is given, so that no other member keeps a link to this one.
    ClearOtherSpouseLinks(op, e.memberID, e.relatedMemberID);
    for (const int id : {e.memberID, e.relatedMemberID})
        if (id > 0)
            OnMember(op, QStringLiteral("MaritalStatus = 'DIVORCED', SpouseMemberID = NULL"), {}, id);
}

void ApplyMigration(mdlVCWrite::Operation& op, const LifeEvent& e)
{
    // COALESCE is needed because joining text to a NULL note would give NULL and lose the new
    // entry. The text is added after the existing notes.
    OnMember(op, QStringLiteral("Notes = COALESCE(Notes, '') || ?"),
             {QStringLiteral(" | Migrated: %1 - %2").arg(e.eventDate.toString(QStringLiteral("yyyy-MM-dd")), e.place)},
             e.memberID);
}

QString DayText(const QDate& date)
{
    // The English locale is fixed so that month names do not follow the language of the system.
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

QString WhatDate(const LifeEvent& e)
{
    return e.eventType == QLatin1String("DEATH") ? QStringLiteral("The date of death") : QStringLiteral("The event date");
}

// Nothing happens to a member before the day of its birth, nor is recorded before it happened.
QString DateProblem(const LifeEvent& e, const QDate& dob)
{
    // A missing date is no problem here; the event is then stored without one.
    if (!e.eventDate.isValid())
        return {};
    const QDate today = QDate::currentDate();
    if (e.eventDate > today)
        return QStringLiteral("%1 (%2) is after today (%3). An event is recorded once it has happened.")
            .arg(WhatDate(e), DayText(e.eventDate), DayText(today));
    // An event on the day of birth itself is accepted, and without a known date of birth this
    // check is skipped.
    if (dob.isValid() && e.eventDate < dob)
        return QStringLiteral("%1 (%2) is before the member's date of birth (%3). Check both dates.")
            .arg(WhatDate(e), DayText(e.eventDate), DayText(dob));
    return {};
}

} // namespace

// RecordLifeEvent accepts these codes only, in exactly this spelling. A new type that affects
// members also needs its branch after the insert there.
QStringList EventTypes()
{
    return {QStringLiteral("BIRTH"), QStringLiteral("DEATH"), QStringLiteral("MARRIAGE"), QStringLiteral("DIVORCE"),
            QStringLiteral("MIGRATION")};
}

// The new id is written only after a successful commit, so on failure the caller's variable keeps
// its value. The results of the insert and the member updates are not tested one by one; the
// commit at the end decides.
bool RecordLifeEvent(const LifeEvent& event, int* newID, QString* message)
{
    if (!mdlPermission::CheckAction(QStringLiteral("VCLIFEEVENT_RECORD"),
                                    QStringLiteral("Access Denied - You don't have permission to record life events."),
                                    message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("cmdSave_Click"), message);
    // Blank texts are stored empty, never NULL.
    const auto text = [](const QString& typed) { return typed.trimmed().isEmpty() ? QStringLiteral("") : typed.trimmed(); };
    // Checks and writes use this trimmed copy, and the caller's event stays as it was typed.
    LifeEvent e = event;
    e.place = text(e.place);
    e.cause = text(e.cause);
    e.witnesses = text(e.witnesses);
    e.notes = text(e.notes);
    if (!EventTypes().contains(e.eventType))
        return op.Refuse(QStringLiteral("Please pick event type."));
    if (e.memberID <= 0)
        return op.Refuse(QStringLiteral("Please pick a member."));
    if (e.eventType == QLatin1String("MARRIAGE") && e.relatedMemberID == e.memberID)
        return op.Refuse(QStringLiteral("A member cannot be married to itself."));
    // These names stand in the same order as the values passed with them below, and the two lists
    // have to be changed together.
    const QStringList columns{QStringLiteral("EventPlace"), QStringLiteral("Cause"), QStringLiteral("WitnessNames")};
    if (const QString overlong = db::OverlongText(EventTableDef(), columns, {e.place, e.cause, e.witnesses});
        !overlong.isEmpty())
        return op.Fail(overlong);

    // Read before any change, so the spouse and head flag used for a death further down show the
    // state before it.
    auto member = op.Query(QStringLiteral("SELECT FamilyID, SpouseMemberID, DOB, IsHead FROM tbl_VC_Member WHERE MemberID = ? AND ") +
                               kMemberOfTenant,
                           {e.memberID, gTenantID});
    if (!member)
        return false;
    if (member->Eof())
        return op.Refuse(kNoMember);
    // The related member is optional, but a given one must belong to the same tenant.
    if (e.relatedMemberID > 0
        && op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Member WHERE MemberID = ? AND ") + kMemberOfTenant,
                     {e.relatedMemberID, gTenantID}, 0)
                   .toInt()
               == 0)
        return op.Refuse(QStringLiteral("Related member not found."));
    if (const QString refusal = DateProblem(e, member->Date(QStringLiteral("DOB"))); !refusal.isEmpty())
        return op.Refuse(refusal);

    // The family is taken from the member's own row, not from the caller. UndoDeath later uses
    // this stored family to decide about the head. A missing related member is stored as 0.
    const int id = op.Insert(
        QStringLiteral("INSERT INTO tbl_VC_LifeEvent (TenantID, MemberID, FamilyID, EventType, EventDate, EventPlace, Cause, "
                       "RelatedMemberID, WitnessNames, Notes, IsPrivate, CreatedBy, CreatedDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gTenantID, e.memberID, member->Int(QStringLiteral("FamilyID")), e.eventType, mdlVCWrite::DateOrNull(e.eventDate),
         e.place, e.cause, std::max(e.relatedMemberID, 0), e.witnesses, e.notes, e.isPrivate ? 1 : 0, gUserID,
         db::NowText()},
        QStringLiteral("EventID"));
    if (e.eventType == QLatin1String("DEATH"))
        ApplyDeath(op, e, member->Int(QStringLiteral("SpouseMemberID")), member->Int(QStringLiteral("IsHead")) != 0);
    else if (e.eventType == QLatin1String("MARRIAGE"))
        ApplyMarriage(op, e);
    else if (e.eventType == QLatin1String("DIVORCE"))
        ApplyDivorce(op, e);
    else if (e.eventType == QLatin1String("MIGRATION"))
        ApplyMigration(op, e);
    if (!op.Commit())
        return false;
    *newID = id;
    return true;
}

namespace {

// A death taken back: the member is active again, the head again when it was the head and the
// family has none meanwhile, and a spouse it widowed is married again. What it restored, for the audit row.
QString UndoDeath(mdlVCWrite::Operation& op, int memberID, int familyID)
{
    auto rs = op.Query(QStringLiteral("SELECT RemoveReason, SpouseMemberID, IsActive FROM tbl_VC_Member WHERE MemberID = ? AND ") +
                           kMemberOfTenant,
                       {memberID, gTenantID});
    // A member who is active again by other means needs no restoring; the empty text then leaves
    // the audit description without an addition.
    if (!rs || rs->Eof() || rs->Int(QStringLiteral("IsActive")) != 0)
        return {};
    QStringList restored{QStringLiteral("member active again")};
    // Two things must hold: the member was removed as head, and the family has neither a
    // HeadMemberID nor an active member flagged as head. If a successor was chosen meanwhile, the
    // member comes back as an ordinary one.
    const bool head = rs->Text(QStringLiteral("RemoveReason")) == kDeceasedHead
                      && op.Scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family f WHERE f.FamilyID = ? AND f.TenantID = ? "
                                                  "AND f.HeadMemberID IS NULL AND NOT EXISTS (SELECT 1 FROM tbl_VC_Member m "
                                                  "WHERE m.FamilyID = f.FamilyID AND m.IsHead = 1 AND m.IsActive = 1)"),
                                   {familyID, gTenantID}, 0)
                                 .toInt()
                             > 0;
    // IsHead is written in both cases, so an old flag cannot survive beside a new head.
    OnMember(op, QStringLiteral("IsActive = 1, IsHead = ?, RemoveReason = NULL, DeceasedDate = NULL, UpdatedBy = ?, UpdatedDate = ?"),
             {head ? 1 : 0, gUserID, db::NowText()}, memberID);
    if (head) {
        op.Exec(QStringLiteral("UPDATE tbl_VC_Family SET HeadMemberID = ? WHERE FamilyID = ? AND TenantID = ?"),
                {memberID, familyID, gTenantID});
        restored << QStringLiteral("head of the family again");
    }
    if (const int spouse = rs->Int(QStringLiteral("SpouseMemberID")); spouse > 0) {
        int changed = 0;
        // The survivor must still point to this member and still be marked widowed. One who has
        // since married another registered member points elsewhere and is left alone.
        op.Exec(QStringLiteral("UPDATE tbl_VC_Member SET IsWidow = 0, IsWidower = 0, MaritalStatus = 'MARRIED' "
                               "WHERE MemberID = ? AND SpouseMemberID = ? AND (IsWidow = 1 OR IsWidower = 1) AND ") +
                    kMemberOfTenant,
                {spouse, memberID, gTenantID}, &changed);
        // No matching survivor is not an error; the audit text just does not mention one.
        if (changed > 0)
            restored << QStringLiteral("spouse married again");
    }
    return restored.join(QStringLiteral(", "));
}

} // namespace

bool RemoveLifeEvent(int eventID, const QString& reason, QString* message)
{
    if (!mdlVCWrite::Allowed(kCorrectKey, message))
        return false;
    if (reason.trimmed().isEmpty()) {
        *message = QStringLiteral("A reason is required to remove a life event.");
        return false;
    }
    mdlVCWrite::Operation op(QStringLiteral("RemoveLifeEvent"), message);
    auto rs = op.Query(QStringLiteral("SELECT EventType, MemberID, FamilyID, EventDate FROM tbl_VC_LifeEvent "
                                      "WHERE EventID = ? AND TenantID = ?"),
                       {eventID, gTenantID});
    if (!rs)
        return false;
    if (rs->Eof())
        return op.Refuse(QStringLiteral("Life event not found."));
    // MIN picks one serial to name when there are several, and gives an empty text when there is
    // none. A certificate without a status counts as issued; only a cancelled one does not stand
    // in the way.
    const QString serial = op.Scalar(QStringLiteral("SELECT MIN(SerialNo) FROM tbl_VC_Certificate WHERE LifeEventID = ? "
                                                    "AND TenantID = ? AND COALESCE(Status, '') <> 'CANCELLED'"),
                                     {eventID, gTenantID}, QString())
                               .toString();
    if (!serial.isEmpty())
        return op.Refuse(QStringLiteral("Certificate %1 was issued for this event. Cancel the certificate first.").arg(serial));
    const QString type = rs->Text(QStringLiteral("EventType"));
    const int memberID = rs->Int(QStringLiteral("MemberID"));
    QString restored;
    // Only a death is taken back on the members. For the other types the event row is deleted,
    // while marital status, spouse links and notes stay as they are.
    if (type == QLatin1String("DEATH"))
        restored = UndoDeath(op, memberID, rs->Int(QStringLiteral("FamilyID")));
    op.ExecExisting(QStringLiteral("DELETE FROM tbl_VC_LifeEvent WHERE EventID = ? AND TenantID = ?"), {eventID, gTenantID},
                    QStringLiteral("Life event not found."));
    // The last two texts are filled in by one call, so a reason that itself contains something
    // like %3 is kept as typed and not replaced.
    QString description = QStringLiteral("Removed %1 of member %2 dated %3 | Reason: %4")
                              .arg(type)
                              .arg(memberID)
                              .arg(DayText(rs->Date(QStringLiteral("EventDate"))), reason.trimmed());
    if (!restored.isEmpty())
        description += QStringLiteral(" | ") + restored;
    return op.Commit(kEventTable, QStringLiteral("REMOVE"), eventID, eventID, description);
}

bool LoadRecentEvents(QList<RecentEvent>* rows, QString* error)
{
    rows->clear();
    // Sorting by id gives the events entered last, which need not be those that happened last. The
    // left join keeps an event whose member row is gone, with an empty name.
    auto rs = gConn.Query(QStringLiteral("SELECT e.EventID, e.EventType, m.FullName, e.EventDate, e.EventPlace, e.Cause, "
                                         "e.IsPrivate FROM tbl_VC_LifeEvent e LEFT JOIN tbl_VC_Member m ON m.MemberID = "
                                         "e.MemberID WHERE e.TenantID = ? ORDER BY e.EventID DESC LIMIT %1")
                              .arg(kRecentEvents),
                          {gTenantID}, error);
    if (!rs)
        return false;
    // Only this login scope sees the cause of a private event. Others get a fixed word in its
    // place, while the remaining columns are filled as stored.
    const bool showPrivate = gLoginScope == QLatin1String("SUPER");
    for (; !rs->Eof(); rs->MoveNext()) {
        const bool isPrivate = rs->Int(QStringLiteral("IsPrivate")) != 0;
        rows->append({.eventID = rs->Int(QStringLiteral("EventID")),
                      .eventType = rs->Text(QStringLiteral("EventType")),
                      .memberName = rs->Text(QStringLiteral("FullName")),
                      .eventDate = rs->Date(QStringLiteral("EventDate")),
                      .place = rs->Text(QStringLiteral("EventPlace")),
                      .detail = isPrivate && !showPrivate ? QStringLiteral("(Private)") : rs->Text(QStringLiteral("Cause")),
                      .isPrivate = isPrivate});
    }
    return true;
}

} // namespace mdlVCLifeEvent
