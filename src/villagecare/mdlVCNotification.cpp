#include "mdlVCNotification.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlDirectSend.h"
#include "notify/mdlNotificationLog.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCUtils.h"
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace mdlVCNotification {

namespace {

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
        UserPrefs& p = prefs[rs->Int("UserID")];
        const Flags flags{rs->Value("EmailEnabled"), rs->Value("SMSEnabled"), rs->Value("InAppEnabled")};
        // The ALL row holds the defaults and the quiet hours.
        if (rs->Text("ActionKey").compare(kAllActions, Qt::CaseInsensitive) == 0) {
            p.defaults = flags;
            p.quietStart = rs->Text("QuietHoursStart").trimmed();
            p.quietEnd = rs->Text("QuietHoursEnd").trimmed();
        } else {
            p.forAction = flags;
        }
    }
    return prefs;
}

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
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d*\\.?\\d+)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

// Quiet-hour texts are kept as typed; an empty one stays empty, never NULL.
QString NotNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

bool SendVCEmail(const QString& toAddress, const QString& subject, const QString& body, const QString& logActionKey,
                 const QString& recipientName)
{
    return mdlDirectSend::SendTenantEmail(gTenantID, toAddress, subject, body, logActionKey, recipientName, nullptr);
}

bool SendVCSms(const QString& phone, const QString& message, const QString& logActionKey,
               const QString& recipientName)
{
    return mdlDirectSend::SendTenantSms(gTenantID, phone, message, logActionKey, recipientName, nullptr);
}

int QuietTimeToMinutes(const QString& value)
{
    const QString text = value.trimmed();
    for (const char* format : {"H:m", "H:m:s", "h:m AP", "h:m:s AP", "h:mAP"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time.hour() * 60 + time.minute();
    }
    const QDateTime stamp = QDateTime::fromString(text, Qt::ISODate);
    if (stamp.isValid())
        return stamp.time().hour() * 60 + stamp.time().minute();
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return 0;
    return static_cast<int>(std::lround(LeadingNumber(parts.at(0)) * 60 + LeadingNumber(parts.at(1))));
}

bool IsQuietAt(const QString& start, const QString& end, QTime now)
{
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty())
        return false;
    const int from = QuietTimeToMinutes(start);
    const int to = QuietTimeToMinutes(end);
    const int at = now.hour() * 60 + now.minute();
    if (from == to)
        return false;
    return from < to ? (at >= from && at < to) : (at >= from || at < to);
}

void DispatchNotification(const Event& e, QTime now)
{
    QString error;
    auto users = gConn.Query(QStringLiteral("SELECT UserID, Username, Email, Phone FROM tbl_User WHERE TenantID = ? "
                                            "AND IsActive = 1 AND (TRIM(COALESCE(Email, '')) <> '' "
                                            "OR TRIM(COALESCE(Phone, '')) <> '') ORDER BY UserID"),
                             {gTenantID}, &error);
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
        const UserPrefs p = prefs.value(userId);
        const bool quiet = IsQuietAt(p.quietStart, p.quietEnd, now);
        if (!email.isEmpty()) {
            if (!Enabled(p, &Flags::email))
                WriteLog(userId, e, kEmail, email, kSkipped, QStringLiteral("User opted out"));
            else if (quiet)
                WriteLog(userId, e, kEmail, email, kSkipped, QStringLiteral("Quiet hours"));
            else
                WriteLog(userId, e, kEmail, email,
                         SendVCEmail(email, e.title, e.message, e.actionKey, users->Text("Username")) ? kSent : kFailed,
                         {});
        }
        if (!phone.isEmpty() && Enabled(p, &Flags::sms)) {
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
        if (Enabled(p, &Flags::inApp))
            WriteLog(userId, e, kInApp, users->Text("Username"), kSent, {});
    }
}

bool SaveNotificationPreference(const Preference& pref, QString* message)
{
    const auto fail = [message](const QString& text) {
        if (message)
            *message = text;
        return false;
    };
    if (pref.userID != gUserID && !mdlPermission::IsActionAllowed(kPrefEditKey))
        return fail(QStringLiteral("Access Denied."));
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

bool LoadNotificationLog(const LogFilter& filter, QList<LogRow>* rows, QString* message)
{
    QString where = QStringLiteral("l.TenantID = ?");
    QVariantList params{gTenantID};
    const auto narrow = [&](const QString& column, const QString& value) {
        if (value.isEmpty() || value.toUpper() == kAllActions)
            return;
        where += QStringLiteral(" AND l.%1 = ?").arg(column);
        params << value;
    };
    narrow(QStringLiteral("ActionKey"), filter.actionKey);
    narrow(QStringLiteral("Status"), filter.status.toUpper());
    narrow(QStringLiteral("ChannelType"), filter.channel.toUpper());
    params << filter.topN;
    QString error;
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
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int("NotificationLogID"), rs->DateTime("CreatedDate"), rs->Text("ActionKey"),
                      rs->Text("ChannelType"),
                      rs->Text("UserName") + QStringLiteral(" <") + rs->Text("RecipientAddress") + QStringLiteral(">"),
                      rs->Text("AlertTitle"), rs->Text("Status"), rs->Text("ErrorMessage")});
    return true;
}

} // namespace mdlVCNotification
