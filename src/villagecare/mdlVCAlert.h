#pragma once
// The Village Care alert engine: a run evaluates the tenant's active rules, opens an
// alert per record a check finds (or refreshes the open one) and resolves the alerts no
// longer seen; staff acknowledge and resolve alerts and keep the rules.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace mdlVCAlert {

inline const QString kViewKey = QStringLiteral("VCALERT_VIEW");
inline const QString kRunKey = QStringLiteral("VCALERT_RUN");
inline const QString kAcknowledgeKey = QStringLiteral("VCALERT_ACKNOWLEDGE");
inline const QString kResolveKey = QStringLiteral("VCALERT_RESOLVE");
inline const QString kRuleViewKey = QStringLiteral("VCALERTRULE_VIEW");
inline const QString kRuleAddKey = QStringLiteral("VCALERTRULE_ADD");
inline const QString kRuleEditKey = QStringLiteral("VCALERTRULE_EDIT");
inline const QString kRuleManageKey = QStringLiteral("VCALERTRULE_MANAGE"); // the active switch
// Raised to the staff for every new alert of severity CRITICAL.
inline const QString kCriticalActionKey = QStringLiteral("VC_ALERT_CRITICAL");

// One run at `now`: every active rule in code order, then the alerts last seen two or
// more minute boundaries before `now` resolved, as one transaction with its audit row;
// the staff notices of new CRITICAL alerts follow the commit. Runs of one tenant take
// turns. `ruleCount` gets the number of active rules read. False with `message`
// ("Access Denied." or "EvaluateAllRules Error: ...") and nothing written. `progress`
// runs after each rule, so a screen can paint.
using Progress = std::function<void()>;
bool EvaluateAllRules(int* ruleCount, QString* message, const QDateTime& now = QDateTime::currentDateTime(),
                      const Progress& progress = {});

bool AcknowledgeAlert(int alertID, const QString& notes, QString* message);
bool ResolveAlert(int alertID, QString* message);

struct AlertFilter {
    QString severity; // empty or ALL: any
    bool includeResolved = false;
    bool includeAcknowledged = false;
};
struct AlertRow {
    int id = 0;
    QString severity;
    QString ruleName;
    QString reference; // "PLEDGE #12"
    QString title;
    QDateTime firstSeen;
    QDateTime lastSeen;
    QString state; // "Resolved", "ACK (name)" or "Open"
};
// CRITICAL first, then WARNING, then the rest; newest first within each.
bool LoadAlerts(const AlertFilter& filter, QList<AlertRow>* rows, QString* message);
// The tenant's unresolved alerts of `severity` (empty or ALL: any); 0 on failure.
int CountOpenAlerts(const QString& severity);

struct AlertRule {
    int id = 0; // 0: a new rule
    QString code;
    QString name;
    QString type;
    Currency threshold;
    QString severity;
    QString description;
    bool active = true;
};
// Every rule of the tenant by severity text, then code.
bool LoadAlertRules(QList<AlertRule>* rules, QString* message);
// One rule of the tenant; false with `message` when it is not there.
bool LoadAlertRule(int ruleID, AlertRule* rule, QString* message);
// A new rule (VCALERTRULE_ADD; its code trimmed, upper-cased and unique in the tenant,
// even against a rule saved at the same moment elsewhere) or an existing rule's fields
// but its code (VCALERTRULE_EDIT); `ruleID` gets the rule's id.
bool SaveAlertRule(const AlertRule& rule, int* ruleID, QString* message);
bool ToggleAlertRule(int ruleID, QString* message);

} // namespace mdlVCAlert
