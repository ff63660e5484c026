#pragma once
// The tenant's notification rules (tbl_NotificationSettings): per action key and
// branch, or tenant-wide, the channels a notification uses and whom it reaches.
// Saving needs the write key; every statement keeps to the current tenant.
#include <QList>
#include <array>
#include <QString>

namespace mdlNotificationSettings {

// Saving rules (granted once to the roles that could open the screen).
inline const QString kRuleSaveKey = QStringLiteral("NOTIFICATION_RULE_SAVE");

// A rule's switches, in the screen's column order.
enum Switch { Sms, WhatsApp, Email, Owner, Party, Staff, Agent, SwitchCount };
using Switches = std::array<bool, SwitchCount>;

// One rule as the screen shows it: an action of the catalogue and the rule of one branch,
// or the tenant-wide rule (branchId 0). A rule not stored yet has every switch off.
struct RuleRow {
    int actionId = 0;
    QString actionName;
    int branchId = 0;
    Switches on{};
};

// Every active action by name, each with the branch's own rule and then the tenant-wide
// one; with branch 0 only the tenant-wide one. Each stored rule appears once (the first
// one stored counts). False with `error` set when the rows cannot be read.
bool LoadNotificationRuleList(int branchId, QList<RuleRow>* rows, QString* error);

// Inserts or updates the tenant's rule of the key and branch (0: tenant-wide). Refusal
// ("Branch not found" for another tenant's) and failure ("SaveNotificationSetting
// Error: ") are shown. True when written.
bool SaveNotificationSetting(const QString& actionKey, int branchId, const Switches& on);

// Saves each row into its own rule, under the action's current key; a row whose action
// was deleted meanwhile is skipped. A row that fails is shown and the rest go on. Shows
// "Settings saved successfully." and answers true only when every row was saved.
bool SaveNotificationRules(const QList<RuleRow>& rows);

} // namespace mdlNotificationSettings
