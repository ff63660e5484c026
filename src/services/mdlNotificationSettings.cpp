/*
 * Loads and saves the switches that say, for each notification action and branch, which channels
 * are used and who is notified. LoadNotificationRuleList joins the active actions with the stored
 * rules in memory, through a hash keyed by RuleIdOf. Saving goes through SaveRuleRow, which checks
 * the branch and then updates the stored rule or inserts one. Throughout, branch 0 stands for the
 * tenant-wide rule, which the table holds with a NULL BranchID.
 */
#include "mdlNotificationSettings.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TenantRows.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotificationRules.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlNotificationSettings {

namespace {

// Rule rows are told apart by key (case ignored, as the database compares) and branch.
QString RuleIdOf(const QString& actionKey, int branchId)
{
    // Key "sale" with branch 3 gives "SALE|3"; the tenant-wide rule of the same key gives
    // "SALE|0".
    return actionKey.toUpper() + QLatin1Char('|') + QString::number(branchId);
}

// The switch columns in the order of Switch.
const char* const kRuleSwitchColumns[SwitchCount] = {"SmsEnabled",  "WhatsappEnabled", "EmailEnabled", "NotifyOwner",
                                                 "NotifyParty", "NotifyStaff",     "NotifyAgent"};

Switches RuleSwitchesOf(const db::Recordset& rs)
{
    // Starts with every switch off; a column turns its switch on only when it holds exactly 1, so
    // NULL stays off.
    Switches on{};
    for (int s = 0; s < SwitchCount; ++s)
        on[s] = rs.Int(QString::fromLatin1(kRuleSwitchColumns[s])) == 1;
    return on;
}

// The first stored rule of each key for the branch and tenant-wide.
bool ReadStoredRules(int branchId, QHash<QString, Switches>* rules, QString* error)
{
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey, BranchID, SmsEnabled, WhatsappEnabled, EmailEnabled, "
                                         "NotifyOwner, NotifyParty, NotifyStaff, NotifyAgent "
                                         "FROM tbl_NotificationSettings WHERE TenantID = ? "
                                         "AND (BranchID = ? OR BranchID IS NULL) ORDER BY NotificationID"),
                          {gTenantID, branchId}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString id = RuleIdOf(rs->Text(QStringLiteral("ActionKey")), rs->Int(QStringLiteral("BranchID")));
        // Rows arrive by NotificationID, so the lowest id wins where a key and branch occur twice.
        // WriteNotificationRule picks its row by the same order, so the rule shown is the rule
        // that gets updated.
        if (!rules->contains(id))
            rules->insert(id, RuleSwitchesOf(*rs));
    }
    return true;
}

QVariant RuleBranchValue(int branchId)
{
    return branchId > 0 ? QVariant(branchId) : QVariant();
}

bool WriteNotificationRule(const QString& actionKey, int branchId, const Switches& on, QString* error)
{
    // The values keep the order of Switch, and both statements below list their switch columns in
    // that order; a new switch has to be added at the same position in each.
    QVariantList values;
    for (bool value : on)
        values << (value ? 1 : 0);
    // In SQL nothing equals NULL, so the tenant-wide rule needs IS NULL in place of a comparison.
    // That form has one placeholder fewer, hence the two parameter lists.
    const auto rs = gConn.Query(QStringLiteral("SELECT NotificationID FROM tbl_NotificationSettings WHERE TenantID = ? "
                                               "AND ActionKey = ? AND ") +
                                    (branchId > 0 ? QStringLiteral("BranchID = ?") : QStringLiteral("BranchID IS NULL")) +
                                    QStringLiteral(" ORDER BY NotificationID LIMIT 1"),
                                branchId > 0 ? QVariantList{gTenantID, actionKey, branchId}
                                             : QVariantList{gTenantID, actionKey},
                                error);
    if (!rs)
        return false;
    if (rs->Eof())
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_NotificationSettings (TenantID, BranchID, ActionKey, "
                                            "SmsEnabled, WhatsappEnabled, EmailEnabled, NotifyOwner, NotifyParty, "
                                            "NotifyStaff, NotifyAgent) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{gTenantID, RuleBranchValue(branchId), actionKey} + values, error);
    // Added after the switches, because the WHERE placeholders come last in the UPDATE.
    values << rs->Int(QStringLiteral("NotificationID")) << gTenantID;
    return gConn.Execute(QStringLiteral("UPDATE tbl_NotificationSettings SET SmsEnabled = ?, WhatsappEnabled = ?, "
                                        "EmailEnabled = ?, NotifyOwner = ?, NotifyParty = ?, NotifyStaff = ?, "
                                        "NotifyAgent = ? WHERE NotificationID = ? AND TenantID = ?"),
                         values, error);
}

bool SaveRuleRow(const QString& actionKey, int branchId, const Switches& on)
{
    // The branch is checked before the write, and any refusal is shown with nothing written.
    // Failures are reported here, so the callers add no message for them.
    if (const QString refusal = db::ForeignRowRefusal({db::OptionalRow(db::TenantRow::Branch, branchId)});
        !refusal.isEmpty()) {
        MsgBox(refusal);
        return false;
    }
    QString error;
    if (WriteNotificationRule(actionKey, branchId, on, &error))
        return true;
    MsgBox(QStringLiteral("SaveNotificationSetting Error: ") + error);
    return false;
}

} // namespace

bool LoadNotificationRuleList(int branchId, QList<RuleRow>* rows, QString* error)
{
    rows->clear();
    auto actions = gConn.Query(QStringLiteral("SELECT ActionID, ActionKey, ActionName FROM tbl_NotificationAction "
                                              "WHERE IsActive = 1 ORDER BY ActionName NULLS FIRST, ActionID"),
                               {}, error);
    QHash<QString, Switches> rules;
    // The rules are not read once the actions have failed, so the first error is the one returned.
    if (!actions || !ReadStoredRules(branchId, &rules, error))
        return false;
    // Each action gives one row per branch in this list. For branch 5 and ten actions that is
    // twenty rows, the branch's own rule ahead of the tenant-wide one; for branch 0 it is ten.
    QList<int> branches{0};
    if (branchId > 0)
        branches.prepend(branchId);
    for (; !actions->Eof(); actions->MoveNext()) {
        const QString key = actions->Text(QStringLiteral("ActionKey"));
        // An action without a stored rule still gets its row, with every switch off, so the list
        // always covers the active catalogue.
        for (int branch : branches)
            rows->append({actions->Int(QStringLiteral("ActionID")), actions->Text(QStringLiteral("ActionName")), branch,
                          rules.value(RuleIdOf(key, branch))});
    }
    return true;
}

bool SaveNotificationSetting(const QString& actionKey, int branchId, const Switches& on)
{
    return mdlPermission::CheckAction(kRuleSaveKey) && SaveRuleRow(actionKey, branchId, on);
}

bool SaveNotificationRules(const QList<RuleRow>& rows)
{
    // The right is checked once for the whole list; the loop calls SaveRuleRow directly, so a
    // denied user is not told again for each row.
    if (!mdlPermission::CheckAction(kRuleSaveKey))
        return false;
    bool allSaved = true;
    for (const RuleRow& row : rows) {
        QString error;
        // A row carries the action's id and not its key, so the key under which the rule is stored
        // is looked up at the time of saving.
        const QString key = mdlNotificationRules::GetNotificationActionKey(row.actionId, &error);
        if (!error.isEmpty()) {
            MsgBox(QStringLiteral("SaveNotificationRules Error: ") + error);
            return false;
        }
        if (key.isEmpty())
            continue; // the action left the catalogue after the list was read
        // The call stands first so that && cannot skip it: after one row is refused, the later
        // rows are still saved, and the result stays false.
        allSaved = SaveRuleRow(key, row.branchId, row.on) && allSaved;
    }
    if (allSaved)
        MsgBox(QStringLiteral("Settings saved successfully."));
    return allSaved;
}

} // namespace mdlNotificationSettings
