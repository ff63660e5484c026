#pragma once
// Alert rules of a tenant, the alert log and the alert SMS. The checks that use them
// are in mdlAlertChecks. Rules are changed and run only with kActionKey.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlAlert {

// The right that saves, deletes and runs alert rules.
inline const QString kActionKey = QStringLiteral("SETTINGS_EDIT");

// Settings read by the alert SMS, with their defaults when unset.
inline const QString kCountryCodeKey = QStringLiteral("SMS_COUNTRY_CODE"); // tenant; "94"
inline const QString kTrunkPrefixKey = QStringLiteral("SMS_TRUNK_PREFIX"); // tenant; "0"
inline const QString kGatewayUrlKey = QStringLiteral("OZONEDESK_BASE_URL"); // global; scheme and host, no default
inline const QString kSendPath = QStringLiteral("/api/v2/send.php");

// The codes the rules form offers, in order.
const QStringList& AlertTypes();
const QStringList& Frequencies();

struct AlertRule {
    int ruleId = 0; // 0: a new rule
    QString alertType;
    QString alertName;
    int thresholdValue = 0;
    QString checkFrequency;
    bool smsEnabled = true;
    bool emailEnabled = false;
    bool notifyOwner = true;
    bool notifyStaff = false;
    bool isActive = true;
};

// True when the log holds a row of this rule, item and reference type dated today.
bool WasAlertedToday(int ruleId, int refId, const QString& refType);
// Appends a log row (message cut at 500 characters); errors are ignored.
void LogAlert(int ruleId, const QString& alertType, int refId, const QString& refType, const QString& message,
              const QString& status = QStringLiteral("SENT"));

// Sends one SMS through the tenant's active SMS gateway; a failure is logged as an
// ALERT_SMS row with status FAILED. Nothing happens without a gateway; never fails
// towards the caller.
void SendAlertSMS(const QString& phone, const QString& message, int ruleId);
// The gateway request; false with `errorText` set when the gateway did not accept it.
bool SendAlertSmsHttp(const QString& userId, const QString& apiKey, const QString& senderId, const QString& phone,
                      const QString& message, QString& errorText);
// The phone in the form the gateway takes, by the tenant's country code and trunk prefix.
QString GatewayPhone(const QString& phone);

// Insert (rule id 0) or update, with its audit row; `message` is what to show either way.
bool SaveAlertRule(const AlertRule& rule, QString* message);
// Deletes the rule and its log rows; the caller has asked first.
bool DeleteAlertRule(int ruleId, QString* message);

// The rows of the rules list (id, type, name, days, frequency, SMS, owner, status,
// last run) and of the log list (date/time, type, ref type, ref id, message, status).
bool LoadAlertRuleList(QList<QStringList>* rows, QString* message);
bool LoadAlertLog(QList<QStringList>* rows, QString* message);

} // namespace mdlAlert
