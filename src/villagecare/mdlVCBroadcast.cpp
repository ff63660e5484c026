/*
 * Stores broadcasts as drafts, works out which families a target and channel reach, and sends to
 * them one by one. TargetCondition holds the rules of who is reached; both the list and the count
 * use it, so the number shown and the families sent to follow the same rules. The draft keeps only
 * the target and its filter, and SendBroadcast looks the families up again when it runs. Status
 * moves from DRAFT to SENDING and then to DONE or FAILED.
 */
#include "mdlVCBroadcast.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include "villagecare/mdlVCNotification.h"
#include "villagecare/mdlVCUtils.h"
#include "villagecare/mdlVCWrite.h"
#include <QLocale>

namespace mdlVCBroadcast {

namespace {

const QString kTable = QStringLiteral("tbl_VC_Broadcast");
const QString kEmail = QStringLiteral("EMAIL");
// Handed to both senders with the broadcast's id, which ties each logged message to its broadcast.
const QString kLogActionKey = QStringLiteral("BROADCAST");

// The address an e-mail reaches a family at: its first active portal login's.
const char* const kFamilyEmail =
    "(SELECT l.Email FROM tbl_VC_FamilyLogin l WHERE l.TenantID = f.TenantID AND l.FamilyID = f.FamilyID "
    "AND l.IsActive = 1 AND COALESCE(l.Email, '') <> '' ORDER BY l.LoginID LIMIT 1)";

// A WHERE fragment with its values in placeholder order. It refers to tbl_VC_Family as `f`, so a
// query that uses it must give the table that alias.
struct Condition {
    QString sql;
    QVariantList params;
};

// Whole-number ids of a comma list; other items are left out.
QVariantList FamilyIds(const QString& list)
{
    // "12, x, 15" gives 12 and 15; an empty item between two commas fails toInt and is dropped as
    // well.
    QVariantList ids;
    for (const QString& item : list.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = item.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

// Starts from the families the channel can reach and narrows them by target. An unknown target
// adds nothing and so leaves them all.
Condition TargetCondition(const QString& targetType, const QString& filter, const QString& channel)
{
    // COALESCE counts a family whose IsCancelled was never set as not cancelled.
    Condition c{QStringLiteral("f.TenantID = ? AND COALESCE(f.IsCancelled, 0) = 0"), {gTenantID}};
    // Only EMAIL asks for an address; any other channel is treated as SMS and asks for a contact
    // number.
    c.sql += channel.toUpper() == kEmail ? QStringLiteral(" AND %1 IS NOT NULL").arg(QLatin1String(kFamilyEmail))
                                         : QStringLiteral(" AND COALESCE(f.ContactNo, '') <> ''");
    const QString target = targetType.trimmed().toUpper();
    if (target == kByArea || target == kByStreet) {
        c.sql += target == kByArea ? QStringLiteral(" AND f.AreaID = ?") : QStringLiteral(" AND f.StreetID = ?");
        // A filter that is not a number becomes 0, so the condition then looks for area or street
        // 0 instead of being dropped.
        c.params << filter.trimmed().toInt();
    } else if (target == kPendingCollection) {
        // One open charge is enough: due 500 with 200 paid matches, while a waived or PAID one
        // does not. EXISTS keeps a family with several open charges to a single row, so it gets
        // one message.
        c.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tbl_VC_ChargeSchedule s WHERE s.TenantID = f.TenantID "
                                "AND s.FamilyID = f.FamilyID AND s.Status <> 'PAID' AND COALESCE(s.IsWaived, 0) = 0 "
                                "AND COALESCE(s.AmountPaid, 0) < COALESCE(s.AmountDue, 0))");
    } else if (target == kWelfareNeedy) {
        // One active member with one of these flags brings in the whole family, once.
        c.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM tbl_VC_Member m WHERE m.FamilyID = f.FamilyID "
                                "AND m.IsActive = 1 AND (m.IsWidow = 1 OR m.IsWidower = 1 OR m.IsOrphan = 1 "
                                "OR m.IsDisabled = 1 OR m.IsElderly = 1 OR m.IsChronicallyIll = 1 "
                                "OR m.IsSoleEarner = 1 OR m.IsBelowPoverty = 1))");
    } else if (target == kCustomList && !filter.trimmed().isEmpty()) {
        // One placeholder is made for each id, so "12, 15" becomes IN (?,?) with both ids bound.
        const QVariantList ids = FamilyIds(filter);
        // A list of nothing usable reaches nobody, never everybody.
        c.sql += ids.isEmpty() ? QStringLiteral(" AND 1 = 0")
                               : QStringLiteral(" AND f.FamilyID IN (%1)")
                                     .arg(QStringList(ids.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        c.params += ids;
    }
    return c;
}

// The result of the update is not reported, so callers cannot tell from here whether the status
// was stored.
void SetStatus(int broadcastID, const QString& status)
{
    gConn.Execute(QStringLiteral("UPDATE tbl_VC_Broadcast SET Status = ? WHERE BroadcastID = ? AND TenantID = ?"),
                  {status, broadcastID, gTenantID});
}

} // namespace

QString DraftProblem(const Draft& draft)
{
    if (draft.title.trimmed().isEmpty())
        return QStringLiteral("Enter a title.");
    if (draft.body.trimmed().isEmpty())
        return QStringLiteral("Enter a message body.");
    return {};
}

// Returns the new id only after the commit. Title and body are checked before the Operation is
// opened, so a refused draft starts no transaction.
int SaveBroadcast(const Draft& draft, QString* message)
{
    if (!mdlVCWrite::Allowed(kSendKey, message))
        return 0;
    *message = DraftProblem(draft);
    if (!message->isEmpty())
        return 0;
    mdlVCWrite::Operation op(QStringLiteral("SaveBroadcast"), message);
    // Channel and target are stored in upper case, the form of the codes they are compared with
    // later.
    const int id = op.Insert(QStringLiteral("INSERT INTO tbl_VC_Broadcast (TenantID, BranchID, Title, Channel, "
                                            "TargetType, TargetFilter, Subject, MessageBody, Status, CreatedBy, "
                                            "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'DRAFT', ?, ?)"),
                             {gTenantID, gBranchID, draft.title, draft.channel.toUpper(), draft.targetType.toUpper(),
                              draft.targetFilter, draft.subject, draft.body, gUserID, db::NowText()},
                             QStringLiteral("BroadcastID"));
    return op.Commit(kTable, QStringLiteral("INSERT"), id, id, QStringLiteral("[VC Broadcast] Draft saved: ") + draft.title)
        ? id
        : 0;
}

// A failed query gives an empty list, which differs from the single entry of a target that needs
// no filter.
QList<FilterChoice> TargetFilterChoices(const QString& targetType)
{
    const QString target = targetType.toUpper();
    if (target != kByArea && target != kByStreet)
        return {{0, QStringLiteral("(no filter needed)")}};
    // Both queries name their columns ID and Name so that one loop can read either. IsActive is
    // not tested, so deactivated areas and streets are offered too.
    auto rs = gConn.Query(
        target == kByArea
            ? QStringLiteral("SELECT AreaID AS ID, COALESCE(AreaName, '') AS Name FROM tbl_VC_Area WHERE TenantID = ? "
                             "ORDER BY AreaName")
            : QStringLiteral("SELECT s.StreetID AS ID, a.AreaName || ' - ' || s.StreetName AS Name FROM tbl_VC_Street s "
                             "JOIN tbl_VC_Area a ON a.AreaID = s.AreaID AND a.TenantID = s.TenantID "
                             "WHERE s.TenantID = ? ORDER BY a.AreaName, s.StreetName"),
        {gTenantID});
    QList<FilterChoice> choices;
    for (; rs && !rs->Eof(); rs->MoveNext())
        choices.append({rs->Int("ID"), rs->Text("Name")});
    return choices;
}

// `recipients` is cleared only once the query has succeeded; on false it still holds what the
// caller passed in.
bool GetBroadcastRecipients(const QString& targetType, const QString& targetFilter, const QString& channel,
                            QList<Recipient>* recipients, QString* error)
{
    const Condition c = TargetCondition(targetType, targetFilter, channel);
    // The address is selected for SMS as well, so a recipient's email may be filled or empty
    // there. FamilyID settles the order of families with the same name.
    auto rs = gConn.Query(QStringLiteral("SELECT f.FamilyID, f.FamilyName, f.ContactNo, f.AltContactNo, %1 AS Email "
                                         "FROM tbl_VC_Family f WHERE %2 ORDER BY f.FamilyName, f.FamilyID")
                              .arg(QLatin1String(kFamilyEmail), c.sql),
                          c.params, error);
    if (!rs)
        return false;
    recipients->clear();
    for (; !rs->Eof(); rs->MoveNext())
        recipients->append({rs->Int("FamilyID"), rs->Text("FamilyName"), rs->Text("ContactNo"),
                            rs->Text("AltContactNo"), rs->Text("Email")});
    return true;
}

// Zero can mean an empty group or a failed query; a caller that must tell them apart needs
// GetBroadcastRecipients.
int CountBroadcastRecipients(const QString& targetType, const QString& targetFilter, const QString& channel)
{
    const Condition c = TargetCondition(targetType, targetFilter, channel);
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS N FROM tbl_VC_Family f WHERE ") + c.sql, c.params);
    return rs && !rs->Eof() ? rs->Int("N") : 0;
}

// Runs without an Operation around it: each status change is a statement of its own, and messages
// already sent can't be taken back by a later failure.
std::optional<Outcome> SendBroadcast(int broadcastID, const Progress& progress, QString* message)
{
    if (!mdlVCWrite::Allowed(kSendKey, message))
        return std::nullopt;
    auto row = gConn.Query(QStringLiteral("SELECT Title, Channel, TargetType, TargetFilter, Subject, MessageBody "
                                          "FROM tbl_VC_Broadcast WHERE BroadcastID = ? AND TenantID = ?"),
                           {broadcastID, gTenantID}, message);
    // A null result has already put its error into `message`; only an empty one needs the text set
    // here.
    if (!row || row->Eof()) {
        if (row)
            *message = QStringLiteral("Broadcast not found.");
        return std::nullopt;
    }
    const QString title = row->Text("Title");
    // A NULL channel is sent as SMS, and further down a NULL target as all families.
    const QString channel = row->IsNull("Channel") ? QStringLiteral("SMS") : row->Text("Channel").toUpper();
    const QString subject = row->Text("Subject");
    const QString body = row->Text("MessageBody");
    SetStatus(broadcastID, QStringLiteral("SENDING"));
    QList<Recipient> recipients;
    if (!GetBroadcastRecipients(row->IsNull("TargetType") ? kAllFamilies : row->Text("TargetType"),
                                row->Text("TargetFilter"), channel, &recipients, message)) {
        SetStatus(broadcastID, QStringLiteral("FAILED"));
        return std::nullopt;
    }
    // The English locale is fixed so that month names in messages don't change with the
    // workstation's language.
    const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    const bool email = channel == kEmail;
    Outcome outcome;
    outcome.total = static_cast<int>(recipients.size());
    for (int i = 0; i < outcome.total; ++i) {
        const Recipient& r = recipients.at(i);
        // The callback may be empty, and calling an empty std::function throws. It gets the number
        // done so far: for three families 0, 1 and 2 here, then 3 after the loop.
        if (progress)
            progress(i, outcome.total);
        // Works on a copy because replace changes the string in place; without it the first
        // family's name would stay in the text for all the others.
        const QString text =
            QString(body).replace(QStringLiteral("{PartyName}"), r.familyName).replace(QStringLiteral("{Date}"), today);
        QString reason;
        // The subject only has {PartyName} filled in; {Date} is replaced in the body alone. SMS
        // numbers are normalized just before sending.
        const bool ok = email ? mdlVCNotification::SendVCEmail(
                                    r.email, QString(subject).replace(QStringLiteral("{PartyName}"), r.familyName),
                                    text, kLogActionKey, r.familyName, broadcastID, &reason)
                              : mdlVCNotification::SendVCSms(mdlVCUtils::NormalizeVCPhone(r.contactNo), text,
                                                             kLogActionKey, r.familyName, broadcastID, &reason);
        // A failed message doesn't stop the loop. Its reason is kept once, so fifty families
        // failing alike add one line to the outcome.
        if (ok)
            ++outcome.sent;
        else if (!outcome.reasons.contains(reason))
            outcome.reasons << reason;
    }
    if (progress)
        progress(outcome.total, outcome.total);
    QString error;
    // With five families, 0 sent ends as FAILED, and 1 sent ends as DONE with a FailedCount of 4.
    // An empty group has nothing to fail and ends as DONE.
    const bool reachedNobody = outcome.total > 0 && outcome.sent == 0;
    // The messages have gone out by now, so a nullopt from this branch means that the totals were
    // not stored, not that nothing was sent.
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_VC_Broadcast SET Status = ?, TotalRecipients = ?, "
                                      "SuccessCount = ?, FailedCount = ?, SentAt = ? WHERE BroadcastID = ? "
                                      "AND TenantID = ?"),
                       {reachedNobody ? QStringLiteral("FAILED") : QStringLiteral("DONE"), outcome.total, outcome.sent,
                        outcome.NotSent(), db::NowText(), broadcastID, gTenantID},
                       &error)) {
        SetStatus(broadcastID, QStringLiteral("FAILED"));
        *message = QStringLiteral("Send Error: ") + error;
        return std::nullopt;
    }
    mdlAuditLog::WriteAuditLog(kTable, QStringLiteral("SEND"), broadcastID, broadcastID,
                               QStringLiteral("[VC Broadcast] Sent: %1 | Total: %2 | Sent: %3 | Failed: %4")
                                   .arg(title)
                                   .arg(outcome.total)
                                   .arg(outcome.sent)
                                   .arg(outcome.NotSent()));
    return outcome;
}

QString NoRecipientsText(const QString& channel)
{
    return channel.toUpper() == kEmail
               ? QStringLiteral("No family of this group has an e-mail address (a family's address is that of its active "
                                "portal login). Nothing was sent.")
               : QStringLiteral("No family of this group has a contact number. Nothing was sent.");
}

// Five families with three sent gives "Broadcast: 3 sent, 2 not sent." and the reasons below it.
// An empty group takes the first branch and reads as sent to 0 families.
QString OutcomeText(const Outcome& outcome)
{
    if (outcome.NotSent() == 0)
        return QStringLiteral("Broadcast sent to %1 families.").arg(outcome.sent);
    QString text = QStringLiteral("Broadcast: %1 sent, %2 not sent.").arg(outcome.sent).arg(outcome.NotSent());
    for (const QString& reason : outcome.reasons)
        text += QLatin1Char('\n') + reason;
    return text;
}

// Newest is judged by BroadcastID, not by CreatedDate. On failure `rows` keeps its old content,
// since it is cleared only after the query succeeds.
bool LoadBroadcastHistory(QList<HistoryRow>* rows, QString* message)
{
    auto rs = gConn.Query(QStringLiteral("SELECT BroadcastID, CreatedDate, Title, Channel, SuccessCount, FailedCount, "
                                         "Status FROM tbl_VC_Broadcast WHERE TenantID = ? ORDER BY BroadcastID DESC "
                                         "LIMIT 50"),
                          {gTenantID}, message);
    if (!rs)
        return false;
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int("BroadcastID"), rs->DateTime("CreatedDate"), rs->Text("Title"), rs->Text("Channel"),
                      rs->Int("SuccessCount"), rs->Int("FailedCount"), rs->Text("Status")});
    return true;
}

} // namespace mdlVCBroadcast
