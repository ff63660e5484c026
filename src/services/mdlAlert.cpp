/*
 * Stores and lists a tenant's alert rules, keeps the alert log and sends alert texts over an HTTP
 * gateway. SendAlertSMS picks the gateway and unlocks its credentials, SendAlertSmsHttp makes the
 * request, and a failure ends up in the log through LogAlert. The same log answers
 * WasAlertedToday, so a caller that wants one alert per item and day must ask before it writes.
 * Saving and deleting test the right first, then write the rule, and add an audit row only after
 * the write has succeeded. The statements here bind gTenantID from the session, so a tenant must
 * be signed in before any of this is used.
 */
#include "mdlAlert.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/base/YesNo.h"
#include "core/db/mdlDB.h"
#include "notify/mdlHttp.h"
#include "notify/mdlTextEncode.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include <QLocale>

namespace mdlAlert {

namespace {

// Names the table in the audit rows only; the SQL below spells the table out itself.
const QString kRuleTable = QStringLiteral("tbl_AlertRule");

// A value of nothing but spaces counts as unset, so clearing a setting brings its default back.
QString TenantSetting(const QString& key, const QString& fallback)
{
    const QString value = mdlSettings::GetSetting(key, 0).trimmed();
    return value.isEmpty() ? fallback : value;
}

// Tail of each audit text; the name is read at the moment of the call, so it is the user then
// signed in.
QString ByUser()
{
    return QStringLiteral(" | By: ") + gUsername;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const QStringList& AlertTypes()
{
    static const QStringList types{"CHEQUE_DUE", "PAYMENT_OVERDUE", "BIRTHDAY", "BOOKING_REMINDER"};
    return types;
}

const QStringList& Frequencies()
{
    static const QStringList frequencies{"ON_LOGIN", "DAILY"};
    return frequencies;
}

// The day is a half-open range, from today up to but not including tomorrow, so a row stamped
// 23:59 still counts as today. A read that fails answers false, the same as no row.
bool WasAlertedToday(int ruleId, int refId, const QString& refType)
{
    const QDate today = QDate::currentDate();
    const auto rs
        = gConn.Query(QStringLiteral("SELECT LogID FROM tbl_AlertLog WHERE TenantID = ? AND RuleID = ? "
                                     "AND RefID = ? AND RefType = ? AND SentAt >= ? AND SentAt < ? LIMIT 1"),
                      {gTenantID, ruleId, refId, refType, db::DateText(today), db::DateText(today.addDays(1))});
    return rs && !rs->Eof();
}

// SentAt takes the current time, which is what WasAlertedToday compares, so writing this row is
// what marks an item as done for the day.
void LogAlert(int ruleId, const QString& alertType, int refId, const QString& refType, const QString& message,
              const QString& status)
{
    gConn.Execute(QStringLiteral("INSERT INTO tbl_AlertLog (TenantID, BranchID, RuleID, AlertType, RefID, RefType, "
                                 "Message, SentAt, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {gTenantID, gBranchID, ruleId, alertType, refId, refType, message.left(500), db::NowText(), status});
}

void SendAlertSMS(const QString& phone, const QString& message, int ruleId)
{
    // With several active SMS gateways the one with the lowest GatewayID is used, the same one on
    // each call.
    const auto gateway = gConn.Query(QStringLiteral("SELECT ProviderName, ApiKey, ApiSecret, SenderID "
                                                    "FROM tbl_NotificationGateway WHERE TenantID = ? "
                                                    "AND GatewayType = ? AND IsActive = ? ORDER BY GatewayID LIMIT 1"),
                                     {gTenantID, QStringLiteral("SMS"), 1});
    if (!gateway || gateway->Eof())
        return;
    const QString provider = gateway->Text(QStringLiteral("ProviderName")).toUpper();
    QString error;
    bool sent = false;
    // The column names differ from the request's: the gateway's user id is stored under ApiKey,
    // and the key sent as api_key is stored under ApiSecret.
    QString userId;
    QString apiKey;
    if (provider != QLatin1String("OZONEDESK"))
        error = QStringLiteral("Provider not supported for alerts: ") + provider;
    // Nothing is sent with a credential that cannot be read here.
    else if (SecretBox::Unprotect(gateway->Text(QStringLiteral("ApiKey")), &userId, &error)
             && SecretBox::Unprotect(gateway->Text(QStringLiteral("ApiSecret")), &apiKey, &error))
        sent = SendAlertSmsHttp(userId, apiKey, gateway->Text(QStringLiteral("SenderID")), phone, message, error);
    // Reference 0 and type SYSTEM keep this row apart from the alerted item's own row, so a failed
    // SMS never makes WasAlertedToday true for a cheque or a party.
    if (!sent)
        LogAlert(ruleId, QStringLiteral("ALERT_SMS"), 0, QStringLiteral("SYSTEM"),
                 QStringLiteral("SMS Failed: ") + error, QStringLiteral("FAILED"));
}

// Both settings are read on each call, so a change applies from the next SMS on.
QString GatewayPhone(const QString& phone)
{
    return mdlTextEncode::ToNationalPhone(phone, TenantSetting(kCountryCodeKey, QStringLiteral("94")),
                                          TenantSetting(kTrunkPrefixKey, QStringLiteral("0")));
}

// Success needs three things in turn: the request completed, the status is 200 and the body
// reports success. Each failure leaves its own text in errorText, which SendAlertSMS puts in the
// log.
bool SendAlertSmsHttp(const QString& userId, const QString& apiKey, const QString& senderId, const QString& phone,
                      const QString& message, QString& errorText)
{
    using mdlTextEncode::UrlEncode;
    QString base = mdlSettings::GetGlobalSetting(kGatewayUrlKey).trimmed();
    if (base.isEmpty()) {
        errorText = QStringLiteral("The SMS gateway address (%1) is not set.").arg(kGatewayUrlKey);
        return false;
    }
    // kSendPath begins with a slash, so those at the end of the base are dropped; a base typed
    // with two trailing slashes still gives a single one before the path.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Each value is encoded on its own, otherwise an ampersand or a space in the message would end
    // the parameter early and cut the text.
    const QString url = base + kSendPath + QStringLiteral("?user_id=") + UrlEncode(userId) + QStringLiteral("&api_key=")
        + UrlEncode(apiKey) + QStringLiteral("&sender_id=") + UrlEncode(senderId) + QStringLiteral("&to=")
        + UrlEncode(GatewayPhone(phone)) + QStringLiteral("&message=") + UrlEncode(message);
    const mdlHttp::Response response = mdlHttp::Get(url);
    if (!response.completed) {
        errorText = response.error;
        return false;
    }
    if (response.status != 200) {
        errorText = QStringLiteral("HTTP %1").arg(response.status);
        return false;
    }
    // A plain text match on the lower-cased body, not a JSON parse: letter case does not matter,
    // but the quotes and the colon must stand together exactly as here.
    if (response.body.toLower().contains(QLatin1String("\"status\":\"success\"")))
        return true;
    // The start of the reply is kept as the reason, short enough to fit the log message with its
    // prefix.
    errorText = response.body.left(200);
    return false;
}

bool SaveAlertRule(const AlertRule& rule, QString* message)
{
    using mdlPermission::Right;
    if (!mdlPermission::IsActionAllowed(kActionKey)) {
        *message = mdlPermission::DeniedText(rule.ruleId != 0 ? Right::Edit : Right::Add, kActionKey);
        return false;
    }
    if (rule.alertType.isEmpty()) {
        *message = QStringLiteral("Select Alert Type");
        return false;
    }
    // The order must match the first eight columns of both statements below. The update then
    // appends the rule id and tenant for its WHERE, the insert the tenant, branch and type.
    const QVariantList values{rule.alertName,           rule.thresholdValue,       rule.checkFrequency,
                              rule.smsEnabled ? 1 : 0,  rule.emailEnabled ? 1 : 0, rule.notifyOwner ? 1 : 0,
                              rule.notifyStaff ? 1 : 0, rule.isActive ? 1 : 0};
    QString error;
    if (rule.ruleId != 0) {
        // AlertType is not among the updated columns, so an existing rule keeps the type it was
        // created with. The tenant in the WHERE keeps a rule id of another tenant out of reach.
        if (!gConn.Execute(
                QStringLiteral("UPDATE tbl_AlertRule SET AlertName = ?, ThresholdValue = ?, CheckFrequency = ?, "
                               "SmsEnabled = ?, EmailEnabled = ?, NotifyOwner = ?, NotifyStaff = ?, "
                               "IsActive = ? WHERE RuleID = ? AND TenantID = ?"),
                values + QVariantList{rule.ruleId, gTenantID}, &error)) {
            *message = QStringLiteral("SaveAlertRule Error: ") + error;
            return false;
        }
        *message = QStringLiteral("Alert Rule Updated");
        mdlAuditLog::WriteAuditLog(kRuleTable, QStringLiteral("UPDATE"), rule.ruleId, rule.ruleId,
                                   QStringLiteral("Alert Rule updated: ") + rule.alertType + ByUser());
        return true;
    }
    // The branch is bound as null. The type is stored in upper case because the checks look their
    // rule up by upper-case codes.
    if (!gConn.Execute(
            QStringLiteral("INSERT INTO tbl_AlertRule (AlertName, ThresholdValue, CheckFrequency, SmsEnabled, "
                           "EmailEnabled, NotifyOwner, NotifyStaff, IsActive, TenantID, BranchID, AlertType) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{gTenantID, QVariant(), rule.alertType.toUpper()}, &error)) {
        *message = QStringLiteral("SaveAlertRule Error: ") + error;
        return false;
    }
    *message = QStringLiteral("Alert Rule Saved");
    // The new rule's id is not read back, so the audit row carries 0 and the text names the type
    // instead.
    mdlAuditLog::WriteAuditLog(kRuleTable, QStringLiteral("INSERT"), 0, 0,
                               QStringLiteral("Alert Rule created: ") + rule.alertType + ByUser());
    return true;
}

bool DeleteAlertRule(int ruleId, QString* message)
{
    if (!mdlPermission::IsActionAllowed(kActionKey)) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Delete, kActionKey);
        return false;
    }
    QString error;
    // Both deletes and the commit form one chain: the first failure stops the rest, so the log
    // rows do not go without their rule.
    db::Transaction transaction(gConn);
    const bool ok = gConn.Execute(QStringLiteral("DELETE FROM tbl_AlertLog WHERE TenantID = ? AND RuleID = ?"),
                                  {gTenantID, ruleId}, &error)
        && gConn.Execute(QStringLiteral("DELETE FROM tbl_AlertRule WHERE RuleID = ? AND TenantID = ?"),
                         {ruleId, gTenantID}, &error)
        && transaction.Commit();
    // A failing delete fills error; when it is empty the commit failed, and the connection's last
    // error is shown.
    if (!ok) {
        *message = QStringLiteral("DeleteAlertRule Error: ") + (error.isEmpty() ? gConn.LastError() : error);
        return false;
    }
    *message = QStringLiteral("Deleted");
    mdlAuditLog::WriteAuditLog(kRuleTable, QStringLiteral("DELETE"), ruleId, 0,
                               QStringLiteral("Alert Rule deleted") + ByUser());
    return true;
}

// The cells are plain texts in the order the list shows them. The rows are cleared first, so after
// a failed read the caller holds an empty list and not the old one.
bool LoadAlertRuleList(QList<QStringList>* rows, QString* message)
{
    rows->clear();
    QString error;
    auto rs
        = gConn.Query(QStringLiteral("SELECT RuleID, AlertType, AlertName, ThresholdValue, CheckFrequency, SmsEnabled, "
                                     "NotifyOwner, IsActive, LastRunAt FROM tbl_AlertRule WHERE TenantID = ? "
                                     "ORDER BY AlertType, RuleID"),
                      {gTenantID}, &error);
    if (!rs) {
        *message = QStringLiteral("LoadAlertRuleList Error: ") + error;
        return false;
    }
    // Fixes the month names to English whatever the machine's locale, as in 05-Mar-2024 14:07.
    const QLocale english(QLocale::English);
    for (; !rs->Eof(); rs->MoveNext()) {
        // Invalid until a check has stamped the rule, and then listed as Never.
        const QDateTime lastRun = rs->DateTime(QStringLiteral("LastRunAt"));
        rows->append({rs->Text(QStringLiteral("RuleID")), rs->Text(QStringLiteral("AlertType")),
                      rs->Text(QStringLiteral("AlertName")), QString::number(rs->Int(QStringLiteral("ThresholdValue"))),
                      rs->Text(QStringLiteral("CheckFrequency")), YesNo(rs->Bool(QStringLiteral("SmsEnabled"))),
                      YesNo(rs->Bool(QStringLiteral("NotifyOwner"))),
                      rs->Bool(QStringLiteral("IsActive")) ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"),
                      lastRun.isValid() ? english.toString(lastRun, QStringLiteral("dd-MMM-yyyy HH:mm"))
                                        : QStringLiteral("Never")});
    }
    return true;
}

// Newest first and at most 200 rows; LogID settles the order of rows written within the same
// second.
bool LoadAlertLog(QList<QStringList>* rows, QString* message)
{
    rows->clear();
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT SentAt, AlertType, RefType, RefID, Message, Status FROM tbl_AlertLog "
                                         "WHERE TenantID = ? ORDER BY SentAt DESC, LogID DESC LIMIT ?"),
                          {gTenantID, 200}, &error);
    if (!rs) {
        *message = QStringLiteral("LoadAlertLog Error: ") + error;
        return false;
    }
    // Time and message are shortened for display only: a time stored as 2024-03-05 14:07:09 is
    // listed as 2024-03-05 14:07, and the stored row keeps its full text.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Text(QStringLiteral("SentAt")).left(16), rs->Text(QStringLiteral("AlertType")),
                      rs->Text(QStringLiteral("RefType")), QString::number(rs->Int(QStringLiteral("RefID"))),
                      rs->Text(QStringLiteral("Message")).left(100), rs->Text(QStringLiteral("Status"))});
    return true;
}

} // namespace mdlAlert
