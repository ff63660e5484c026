#pragma once
// Staff notices of Village Care events by each user's channel choices and quiet hours,
// their log, and the two channel senders every Village Care message goes out through.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace mdlVCNotification {

inline const QString kAllActions = QStringLiteral("ALL");
inline const QString kPrefViewKey = QStringLiteral("VCNOTIFPREF_VIEW");
inline const QString kPrefEditKey = QStringLiteral("VCNOTIFPREF_EDIT");
inline const QString kLogViewKey = QStringLiteral("VCNOTIFLOG_VIEW");

// One e-mail / SMS through the tenant's gateway; true only when the gateway accepted it,
// else false with the reason in `result` (when given). The transport's own log row, the
// only one, carries `logActionKey`, `recipientName`, the document `refId` and the reason.
bool SendVCEmail(const QString& toAddress, const QString& subject, const QString& body, const QString& logActionKey,
                 const QString& recipientName, int refId = 0, QString* result = nullptr);
bool SendVCSms(const QString& phone, const QString& message, const QString& logActionKey,
               const QString& recipientName, int refId = 0, QString* result = nullptr);

// A quiet-hour text as minutes after midnight: a time ("22:00", "10:30 PM") by its hour
// and minute, else the leading numbers before and after the first colon ("25:99" is
// 1599), else 0.
int QuietTimeToMinutes(const QString& value);
// Whether `now` lies in quiet hours from `start` to `end` (texts as typed); equal
// bounds or a missing one mean none, and a start after the end runs past midnight.
bool IsQuietAt(const QString& start, const QString& end, QTime now);

struct Event {
    QString actionKey;
    QString refType;
    int refID = 0;
    QString title;
    QString message;
};
// Tells every active user of the tenant with an e-mail or phone, by the channels each
// wants outside their quiet hours (judged at `now`), and logs every attempt.
void DispatchNotification(const Event& event, QTime now = QTime::currentTime());

// Creates or updates the user's row for the action (`kAllActions`: defaults and quiet
// hours, both empty or both 24-hour "hh:mm"). Another user's preferences need
// kPrefEditKey. False with `message` otherwise.
struct Preference {
    int userID = 0;
    QString actionKey;
    bool email = true;
    bool sms = true;
    bool inApp = true;
    QString quietStart;
    QString quietEnd;
};
bool SaveNotificationPreference(const Preference& pref, QString* message);
// The signed-in login may change `userID`'s preferences: its own, or any with
// kPrefEditKey; else false with "You can only edit your own preferences.".
bool MayEditPreferencesOf(int userID, QString* message);
// Why the quiet-hour texts cannot be kept, naming the box; empty when they can.
QString QuietHoursProblem(const QString& start, const QString& end);
// Deletes the user's override for `actionKey` with its audit row, under the rights of
// saving; false with `message` when there is none (nothing written) or on failure.
bool ClearNotificationPreference(int userID, const QString& actionKey, QString* message);

struct StaffUser {
    int id = 0;
    QString username;
    QString displayName; // the full name, else the user name
    QString email;
    QString phone;
};
// The tenant's active users by display name: all of them for the system administrator
// and holders of kPrefEditKey, else only the signed-in user.
QList<StaffUser> PreferenceUsers();
// The user's stored rows by action key in upper case; a NULL flag reads as on.
QHash<QString, Preference> LoadUserPreferences(int userID);

struct ActionEntry {
    QString key;
    QString name;
};
// The notification actions of the Village Care module, by key.
QList<ActionEntry> VillageCareActions();
// The action keys of the tenant's log in order, or the Village Care actions' keys while
// the log is empty.
QStringList LogActionKeys();

struct LogFilter {
    QString actionKey; // empty or ALL: any
    QString status;
    QString channel;
    int topN = 200;
};
struct LogRow {
    int id = 0;
    QDateTime created;
    QString actionKey;
    QString channel;
    QString recipient; // "name <address>"
    QString title;
    QString status;
    QString error;
};
// The newest matching rows of the tenant's log, newest first; false with `message`.
bool LoadNotificationLog(const LogFilter& filter, QList<LogRow>* rows, QString* message);

} // namespace mdlVCNotification
