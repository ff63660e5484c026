/*
 * Decides for each user of the tenant which channels an event may use, sends it and records the
 * outcome in tbl_VC_NotificationLog. DispatchNotification drives this: it reads the users, loads
 * their preferences in one go through LoadPrefs, and asks Enabled and IsQuietAt before calling a
 * sender and WriteLog. A preference row for the action wins over the user's ALL row flag by flag,
 * while quiet hours come from the ALL row alone. The other functions edit those preference rows,
 * under the check in MayEditPreferencesOf, and read preferences, actions and log back for display.
 */
#include "mdlVCNotification.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlDirectSend.h"
#include "notify/mdlNotificationLog.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCUtils.h"
#include "villagecare/mdlVCWrite.h"
#include <QHash>
#include <QRegularExpression>
#include <utility>
#include <cmath>

namespace mdlVCNotification {

namespace {

// Channel and status values as stored in the log. LoadNotificationLog upper-cases its status and
// channel filters to match them, so they must stay in upper case.
const QString kEmail = QStringLiteral("EMAIL");
const QString kSms = QStringLiteral("SMS");
const QString kInApp = QStringLiteral("INAPP");
const QString kSent = QStringLiteral("SENT");
const QString kFailed = QStringLiteral("FAILED");
const QString kSkipped = QStringLiteral("SKIPPED");

// A user's stored flags for one row: NULL (invalid) passes to the next level.
struct Flags {
    QVariant email;
    QVariant sms;
    QVariant inApp;
};

struct UserPrefs {
    Flags forAction;
    Flags defaults;
    QString quietStart;
    QString quietEnd;
};

// The member pointer picks the channel, and the first flag that is not NULL decides. An SMS flag
// of NULL for the action and 0 in the defaults gives off; NULL in both, or no rows at all, gives
// on.
bool Enabled(const UserPrefs& p, QVariant Flags::*channel)
{
    for (const QVariant& flag : {p.forAction.*channel, p.defaults.*channel})
        if (!flag.isNull())
            return flag.toInt() != 0;
    return true;
}

// The tenant's preference rows for `actionKey` and the defaults, by user, in one read.
QHash<int, UserPrefs> LoadPrefs(const QString& actionKey)
{
    QHash<int, UserPrefs> prefs;
    auto rs = gConn.Query(QStringLiteral("SELECT UserID, ActionKey, EmailEnabled, SMSEnabled, InAppEnabled, "
                                         "QuietHoursStart, QuietHoursEnd FROM tbl_VC_NotificationPreference "
                                         "WHERE TenantID = ? AND (ActionKey = ? OR ActionKey = ?)"),
                          {gTenantID, actionKey, kAllActions});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        // Creates the user's entry at the first row seen, so the action row and the ALL row fill
        // the same entry in whichever order they arrive.
        UserPrefs& p = prefs[rs->Int("UserID")];
        // Value is used and not Int, because Enabled has to tell a stored NULL from a 0.
        const Flags flags{rs->Value("EmailEnabled"), rs->Value("SMSEnabled"), rs->Value("InAppEnabled")};
        // The ALL row holds the defaults and the quiet hours.
        if (rs->Text("ActionKey").compare(kAllActions, Qt::CaseInsensitive) == 0) {
            p.defaults = flags;
            p.quietStart = rs->Text("QuietHoursStart").trimmed();
            p.quietEnd = rs->Text("QuietHoursEnd").trimmed();
        } else {
            // Quiet hours stored on an action's own row are not read here and have no effect on
            // sending.
            p.forAction = flags;
        }
    }
    return prefs;
}

// Adds one log row for one user and one channel. SentDate is filled only for SENT, so FAILED and
// SKIPPED rows have a creation date but no sending date.
void WriteLog(int userId, const Event& e, const QString& channel, const QString& address, const QString& status,
              const QString& error)
{
    using mdlNotificationLog::FitColumn;
    const QString now = db::NowText();
    ExecuteIsolated(QStringLiteral("INSERT INTO tbl_VC_NotificationLog (TenantID, ActionKey, RefType, RefID, "
                                   "RecipientUserID, RecipientAddress, ChannelType, AlertTitle, AlertMessage, Status, "
                                   "ErrorMessage, RetryCount, CreatedDate, SentDate) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                    {gTenantID, FitColumn(e.actionKey, 50), FitColumn(e.refType, 30), e.refID, userId,
                     FitColumn(address, 250), channel, FitColumn(e.title, 500), FitColumn(e.message, 500), status,
                     FitColumn(error, 500), now, status == kSent ? QVariant(now) : QVariant()});
}

// The leading number of a text ("12abc" 12, "8.5" 8.5); 0 without one.
double LeadingNumber(const QString& text)
{
    // The pattern is anchored at the start, so "abc12" has no leading number and gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d*\\.?\\d+)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Quiet-hour texts are kept as typed; an empty one stays empty, never NULL.
QString NotNull(const QString& text)
{
    // A null QString would be bound as SQL NULL; the literal is empty but not null.
    return text.isNull() ? QStringLiteral("") : text;
}

// Stricter than QuietTimeToMinutes, which reads stored texts leniently: "09:30" passes, while
// "9:30" and "24:00" are refused.
bool IsClockTime(const QString& text)
{
    static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return clock.match(text).hasMatch();
}

// Both VillageCareActions and, through it, the fallback of LogActionKeys rest on this query.
const QString kVillageCareActions = QStringLiteral(
    "SELECT a.ActionKey, a.ActionName FROM tbl_NotificationAction a JOIN tbl_SystemModule m "
    "ON m.ModuleID = a.ModuleID WHERE m.ModuleKey = 'VILLAGECARE' ORDER BY a.ActionKey");

} // namespace

bool SendVCEmail(const QString& toAddress, const QString& subject, const QString& body, const QString& logActionKey,
                 const QString& recipientName, int refId, QString* result)
{
    // The transport takes result before refId, the reverse of the order here; mind this when
    // adding an argument.
    return mdlDirectSend::SendTenantEmail(toAddress, subject, body, logActionKey, recipientName, result, refId);
}

bool SendVCSms(const QString& phone, const QString& message, const QString& logActionKey,
               const QString& recipientName, int refId, QString* result)
{
    return mdlDirectSend::SendTenantSms(phone, message, logActionKey, recipientName, result, refId);
}

// Tries strict readings first and the loose one last, and never reports failure: a text that
// cannot be read counts as midnight.
int QuietTimeToMinutes(const QString& value)
{
    const QString text = value.trimmed();
    // The first format that fits the whole text wins. "10:30 PM" fails both 24-hour formats and is
    // read by the third as 22:30, giving 1350. Seconds are accepted but dropped.
    for (const char* format : {"H:m", "H:m:s", "h:m AP", "h:m:s AP", "h:mAP"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time.hour() * 60 + time.minute();
    }
    // Covers a full date and time, of which only the time counts: "2024-05-01T22:15:00" gives
    // 1335.
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (stamp.isValid())
        return stamp.time().hour() * 60 + stamp.time().minute();
    const QStringList parts = text.split(QLatin1Char(':'));
    // Without a colon there is no minute part, so even a plain "22" gives 0.
    if (parts.size() < 2)
        return 0;
    // Nothing is limited to a day here. Hours may carry a fraction: "8.5:15" gives 510 + 15 = 525.
    return static_cast<int>(std::lround(LeadingNumber(parts.at(0)) * 60 + LeadingNumber(parts.at(1))));
}

// The start minute is quiet and the end minute is not.
bool IsQuietAt(const QString& start, const QString& end, QTime now)
{
    // Must come before the conversion, which would turn an empty text into 0 and so into midnight.
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty())
        return false;
    const int from = QuietTimeToMinutes(start);
    const int to = QuietTimeToMinutes(end);
    const int at = now.hour() * 60 + now.minute();
    if (from == to)
        return false;
    // From 22:00 to 06:00 is 1320 to 360, so the second form applies: 23:30 (1410) is quiet by the
    // first test, 05:59 (359) by the second, and 06:00 matches neither.
    return from < to ? (at >= from && at < to) : (at >= from || at < to);
}

// The same `now` judges every user, however long the sending takes.
void DispatchNotification(const Event& e, QTime now)
{
    QString error;
    // NULL and blank contacts count as missing. A user with neither e-mail nor phone is not
    // selected at all and so gets no in-app row either.
    auto users = gConn.Query(QStringLiteral("SELECT UserID, Username, Email, Phone FROM tbl_User WHERE TenantID = ? "
                                            "AND IsActive = 1 AND (TRIM(COALESCE(Email, '')) <> '' "
                                            "OR TRIM(COALESCE(Phone, '')) <> '') ORDER BY UserID"),
                             {gTenantID}, &error);
    // The function returns nothing, so the audit log is the only place where this failure shows.
    if (!users) {
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_VC_NotificationLog"), QStringLiteral("ERROR"), 0, 0,
                                   QStringLiteral("DispatchNotification failed: ") + error);
        return;
    }
    const QHash<int, UserPrefs> prefs = LoadPrefs(e.actionKey);
    for (; !users->Eof(); users->MoveNext()) {
        const int userId = users->Int("UserID");
        const QString email = users->Text("Email").trimmed();
        const QString phone = users->Text("Phone").trimmed();
        // A user without stored rows gets an empty UserPrefs, which means all channels on and no
        // quiet hours.
        const UserPrefs p = prefs.value(userId);
        const bool quiet = IsQuietAt(p.quietStart, p.quietEnd, now);
        if (!email.isEmpty()) {
            // The opt-out is tested before the quiet hours, so a user to whom both apply is logged
            // as opted out. The e-mail is sent while the arguments of WriteLog are worked out, so
            // the row always carries the outcome. The sender's reason is not asked for here, and a
            // FAILED row has no error text.
            if (!Enabled(p, &Flags::email))
                WriteLog(userId, e, kEmail, email, kSkipped, QStringLiteral("User opted out"));
            else if (quiet)
                WriteLog(userId, e, kEmail, email, kSkipped, QStringLiteral("Quiet hours"));
            else
                WriteLog(userId, e, kEmail, email,
                         SendVCEmail(email, e.title, e.message, e.actionKey, users->Text("Username")) ? kSent : kFailed,
                         {});
        }
        // A user who has turned SMS off gets no SMS row, whereas an e-mail opt-out is logged as
        // SKIPPED.
        if (!phone.isEmpty() && Enabled(p, &Flags::sms)) {
            // The normalised number is both dialled and logged, so the log shows what was handed
            // to the gateway.
            const QString number = mdlVCUtils::NormalizeVCPhone(phone);
            if (quiet)
                WriteLog(userId, e, kSms, number, kSkipped, QStringLiteral("Quiet hours"));
            else
                WriteLog(userId, e, kSms, number,
                         SendVCSms(number, e.title + QStringLiteral(" - ") + e.message, e.actionKey,
                                   users->Text("Username"))
                             ? kSent
                             : kFailed,
                         {});
        }
        // Nothing is sent for this channel: the log row is the whole action, with the user name as
        // address. Quiet hours do not hold it back.
        if (Enabled(p, &Flags::inApp))
            WriteLog(userId, e, kInApp, users->Text("Username"), kSent, {});
    }
}

bool SaveNotificationPreference(const Preference& pref, QString* message)
{
    // Lets the caller pass a null `message`; the result is false all the same.
    const auto fail = [message](const QString& text) {
        if (message)
            *message = text;
        return false;
    };
    // MayEditPreferencesOf writes to its message without a null check, hence the local text. The
    // right is checked first, so a caller without it learns nothing about the other user.
    QString refusal;
    if (!MayEditPreferencesOf(pref.userID, &refusal))
        return fail(refusal);
    if (const QString problem = QuietHoursProblem(pref.quietStart, pref.quietEnd); !problem.isEmpty())
        return fail(problem);
    // Confines the row to users of the own tenant, which the right to edit alone does not ensure.
    if (ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_User WHERE UserID = ? AND TenantID = ?"),
                   {pref.userID, gTenantID})
            .toInt()
        == 0)
        return fail(QStringLiteral("User not found."));
    const QString now = db::NowText();
    QString error;
    // One statement, so two workstations saving the first row of a user never collide.
    if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_VC_NotificationPreference (TenantID, UserID, ActionKey, "
                                      "EmailEnabled, SMSEnabled, InAppEnabled, QuietHoursStart, QuietHoursEnd, "
                                      "CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                      "ON CONFLICT (TenantID, UserID, ActionKey) DO UPDATE SET "
                                      "EmailEnabled = excluded.EmailEnabled, SMSEnabled = excluded.SMSEnabled, "
                                      "InAppEnabled = excluded.InAppEnabled, QuietHoursStart = excluded.QuietHoursStart, "
                                      "QuietHoursEnd = excluded.QuietHoursEnd, UpdatedBy = ?, UpdatedDate = ?"),
                       {gTenantID, pref.userID, pref.actionKey, pref.email ? 1 : 0, pref.sms ? 1 : 0,
                        pref.inApp ? 1 : 0, NotNull(pref.quietStart), NotNull(pref.quietEnd), gUserID, now, gUserID,
                        now},
                       &error))
        return fail(QStringLiteral("SaveNotificationPreference Error: ") + error);
    return true;
}

// `message` must not be null when the answer can be no; it is left untouched when the answer is
// yes.
bool MayEditPreferencesOf(int userID, QString* message)
{
    if (userID == gUserID || mdlPermission::IsActionAllowed(kPrefEditKey)) // the system administrator has it
        return true;
    *message = QStringLiteral("You can only edit your own preferences.");
    return false;
}

// Texts are judged untrimmed, so a single blank is neither empty nor a time and is refused.
QString QuietHoursProblem(const QString& start, const QString& end)
{
    if (start.isEmpty() && end.isEmpty())
        return {};
    if (start.isEmpty() || end.isEmpty())
        return QStringLiteral("Enter both Quiet From and To, or neither.");
    // Stops at the first box that fails, so with two bad times only "Quiet From" is named.
    for (const auto& [text, box] : {std::pair{start, "Quiet From"}, std::pair{end, "To"}})
        if (!IsClockTime(text))
            return QStringLiteral("%1: enter a 24-hour time as hh:mm, from 00:00 to 23:59.").arg(QLatin1String(box));
    return {};
}

bool ClearNotificationPreference(int userID, const QString& actionKey, QString* message)
{
    if (!MayEditPreferencesOf(userID, message))
        return false;
    const QString none = QStringLiteral("There is no override for %1.").arg(actionKey);
    // Refused before any database work, and with the same words as a missing override. Losing the
    // ALL row would also lose the user's quiet hours.
    if (actionKey.compare(kAllActions, Qt::CaseInsensitive) == 0) { // the defaults are never deleted
        *message = none;
        return false;
    }
    mdlVCWrite::Operation op(QStringLiteral("ClearNotificationPreference"), message);
    // Commit runs only if the delete succeeded, so a missing override leaves no audit entry. With
    // the row gone, dispatch falls back to the user's ALL row for this action.
    return op.ExecExisting(QStringLiteral("DELETE FROM tbl_VC_NotificationPreference WHERE TenantID = ? AND UserID = ? "
                                          "AND ActionKey = ?"),
                           {gTenantID, userID, actionKey}, none)
        && op.Commit(QStringLiteral("tbl_VC_NotificationPreference"), QStringLiteral("DELETE"), 0, userID,
                     QStringLiteral("Cleared override | User %1 | Action %2").arg(QString::number(userID), actionKey));
}

QList<StaffUser> PreferenceUsers()
{
    QString sql = QStringLiteral("SELECT UserID, Username, COALESCE(FullName, Username) AS DisplayName, Email, Phone "
                                 "FROM tbl_User WHERE TenantID = ? AND IsActive = 1");
    QVariantList params{gTenantID};
    // The same right as in MayEditPreferencesOf, so the list offers no user whose preferences the
    // caller could not save. A failed query gives an empty list.
    if (!mdlPermission::IsActionAllowed(kPrefEditKey)) {
        sql += QStringLiteral(" AND UserID = ?");
        params << gUserID;
    }
    QList<StaffUser> users;
    auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY DisplayName, UserID"), params);
    for (; rs && !rs->Eof(); rs->MoveNext())
        users.append({rs->Int("UserID"), rs->Text("Username"), rs->Text("DisplayName"), rs->Text("Email"),
                      rs->Text("Phone")});
    return users;
}

QHash<QString, Preference> LoadUserPreferences(int userID)
{
    QHash<QString, Preference> prefs;
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey, EmailEnabled, SMSEnabled, InAppEnabled, QuietHoursStart, "
                                         "QuietHoursEnd FROM tbl_VC_NotificationPreference "
                                         "WHERE TenantID = ? AND UserID = ?"),
                          {gTenantID, userID});
    // Looks at the one row alone: a NULL flag is shown as on without consulting the ALL row,
    // unlike Enabled. The lambda reads the current record through the reference, so call it only
    // inside the loop.
    const auto on = [&rs](const char* column) { return rs->IsNull(column) || rs->Int(column) == 1; };
    for (; rs && !rs->Eof(); rs->MoveNext())
        prefs.insert(rs->Text("ActionKey").toUpper(),
                     {userID, rs->Text("ActionKey"), on("EmailEnabled"), on("SMSEnabled"), on("InAppEnabled"),
                      rs->Text("QuietHoursStart"), rs->Text("QuietHoursEnd")});
    return prefs;
}

QList<ActionEntry> VillageCareActions()
{
    QList<ActionEntry> actions;
    auto rs = gConn.Query(kVillageCareActions);
    for (; rs && !rs->Eof(); rs->MoveNext())
        actions.append({rs->Text("ActionKey"), rs->Text("ActionName")});
    return actions;
}

QStringList LogActionKeys()
{
    QStringList keys;
    auto rs = gConn.Query(QStringLiteral("SELECT DISTINCT ActionKey FROM tbl_VC_NotificationLog WHERE TenantID = ? "
                                         "ORDER BY ActionKey NULLS FIRST"),
                          {gTenantID});
    for (; rs && !rs->Eof(); rs->MoveNext())
        keys << rs->Text("ActionKey");
    // A failed read also ends up here, since it yields no keys either.
    if (keys.isEmpty())
        for (const ActionEntry& action : VillageCareActions())
            keys << action.key;
    return keys;
}

bool LoadNotificationLog(const LogFilter& filter, QList<LogRow>* rows, QString* message)
{
    QString where = QStringLiteral("l.TenantID = ?");
    QVariantList params{gTenantID};
    // Adds the condition and its value together. The column name goes into the SQL as text and
    // must therefore be a fixed name from the code; the filter value is always bound.
    const auto narrow = [&](const QString& column, const QString& value) {
        if (value.isEmpty() || value.toUpper() == kAllActions)
            return;
        where += QStringLiteral(" AND l.%1 = ?").arg(column);
        params << value;
    };
    // The action key is compared as given, while status and channel are upper-cased first.
    narrow(QStringLiteral("ActionKey"), filter.actionKey);
    narrow(QStringLiteral("Status"), filter.status.toUpper());
    narrow(QStringLiteral("ChannelType"), filter.channel.toUpper());
    // Must follow the filters, because LIMIT holds the last question mark of the statement.
    params << filter.topN;
    QString error;
    // The left join keeps log rows whose user no longer exists. The ID as second sort key settles
    // the order of rows written at the same moment, as one dispatch may well do.
    auto rs = gConn.Query(QStringLiteral("SELECT l.NotificationLogID, l.CreatedDate, l.ActionKey, l.ChannelType, "
                                         "COALESCE(u.FullName, u.Username) AS UserName, l.RecipientAddress, "
                                         "l.AlertTitle, l.Status, l.ErrorMessage FROM tbl_VC_NotificationLog l "
                                         "LEFT JOIN tbl_User u ON u.UserID = l.RecipientUserID AND u.TenantID = l.TenantID "
                                         "WHERE %1 ORDER BY l.CreatedDate DESC, l.NotificationLogID DESC LIMIT ?")
                              .arg(where),
                          params, &error);
    if (!rs) {
        if (message)
            *message = QStringLiteral("LoadNotificationLog Error: ") + error;
        return false;
    }
    // Cleared only after the query succeeded, so on failure the caller keeps the rows it had.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int("NotificationLogID"), rs->DateTime("CreatedDate"), rs->Text("ActionKey"),
                      rs->Text("ChannelType"),
                      rs->Text("UserName") + QStringLiteral(" <") + rs->Text("RecipientAddress") + QStringLiteral(">"),
                      rs->Text("AlertTitle"), rs->Text("Status"), rs->Text("ErrorMessage")});
    return true;
}

} // namespace mdlVCNotification
