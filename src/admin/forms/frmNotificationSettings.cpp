/*
 * Shows notification rules as a grid of YES/NO cells and writes the whole grid back in one save.
 * LoadList turns each rule into cell texts and attaches its branch id to the row; SaveRecord
 * rebuilds the rules from those same texts and ids. The list widget is thus the only place that
 * holds unsaved changes, and choosing a branch, REFRESH and F5 all discard them by running
 * LoadList.
 */
#include "frmNotificationSettings.h"
#include "core/base/MsgBox.h"
#include "services/mdlNotificationSettings.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmNotificationSettings);

// Columns: ID, Action Name, then the switches in their own order.
constexpr int kRuleFirstSwitchColumn = 2;
constexpr int kRuleBranchRole = Qt::UserRole; // the row's rule: its branch, 0 for tenant-wide

// These texts are also what SaveRecord reads back: it compares each cell with "YES", so the
// wording must change in both places together.
QString RuleCellText(bool on)
{
    return on ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace

frmNotificationSettings::frmNotificationSettings(QWidget* parent)
    : RegisterForm(QStringLiteral("frmNotificationSettings"), QStringLiteral("NOTIFICATION SETTINGS"),
                   {.view = QStringLiteral("NOTIFICATIONSETTINGS_VIEW"), .edit = mdlNotificationSettings::kRuleSaveKey},
                   {}, parent)
{
    cmbBranch = AddComboBox("cmbBranch", QStringLiteral("Branch"));
    // A new choice throws away toggled cells without a question.
    connect(cmbBranch, &QComboBox::activated, this, [this] { LoadList(); });
    connect(AddButton("cmdReload", QStringLiteral("REFRESH")), &QPushButton::clicked, this, [this] { LoadList(); });
    AddButtons(Save);
    // The headings after Action Name must stand in the order of the switch indexes, because
    // loading, toggling and saving all place switch s in column 2 + s.
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Action Name"), 5000}, // room for the rule's label
                {QStringLiteral("SMS"), 1000},
                {QStringLiteral("WhatsApp"), 1200},
                {QStringLiteral("Email"), 1000},
                {QStringLiteral("Owner"), 1000},
                {QStringLiteral("Party"), 1000},
                {QStringLiteral("Staff"), 1000},
                {QStringLiteral("Agent"), 1000}});
    QList<int> toggles;
    for (int s = 0; s < mdlNotificationSettings::SwitchCount; ++s)
        toggles << kRuleFirstSwitchColumn + s;
    SetToggleColumns(toggles);
    Load();
}

void frmNotificationSettings::FillChoices()
{
    ComboHelpers::LoadBranchCombo(cmbBranch);
    // Setting the index from code does not emit activated, so this choice starts no extra
    // LoadList.
    if (cmbBranch->count() > 0)
        cmbBranch->setCurrentIndex(0);
}

void frmNotificationSettings::LoadList()
{
    const int branchId = ComboHelpers::GetComboID(cmbBranch);
    QList<mdlNotificationSettings::RuleRow> rules;
    QString error;
    // After an error the list is still refilled with whatever rows came back, so rules of the
    // former branch don't linger under the new choice.
    if (!mdlNotificationSettings::LoadNotificationRuleList(branchId, &rules, &error))
        MsgBox(QStringLiteral("LoadNotificationRuleList Error: ") + error);
    // Each row names the rule it stands for, so a branch's and the tenant-wide rule of
    // one action are never taken for each other.
    const QString branchLabel = QStringLiteral(" (") + cmbBranch->currentText() + QLatin1Char(')');
    const QString tenantLabel = QStringLiteral(" (All Branches)");
    QList<Row> rows;
    for (const mdlNotificationSettings::RuleRow& rule : rules) {
        // With branch "North" chosen, an action can appear as "Welcome (North)" and as "Welcome
        // (All Branches)".
        Row row{QString::number(rule.actionId), rule.actionName + (rule.branchId > 0 ? branchLabel : tenantLabel)};
        for (bool on : rule.on)
            row << RuleCellText(on);
        rows << row;
    }
    FillList(rows);
    // FillList takes only texts, so the branch id is attached afterwards by position. This needs
    // the list to hold the rows in the same order as `rules`.
    for (int i = 0; i < rules.size(); ++i)
        List()->topLevelItem(i)->setData(0, kRuleBranchRole, rules.at(i).branchId);
}

bool frmNotificationSettings::OnFormKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F5)
        return false;
    LoadList();
    return true;
}

void frmNotificationSettings::SaveRecord()
{
    if (!Permits(Right::Edit))
        return;
    QList<mdlNotificationSettings::RuleRow> rules;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = List()->topLevelItem(i);
        // The id comes from the text of column 0 and the branch from the hidden data; together
        // they identify the rule, since one action may fill two rows.
        mdlNotificationSettings::RuleRow rule{.actionId = item->text(0).toInt(), .branchId = item->data(0, kRuleBranchRole).toInt()};
        for (int s = 0; s < mdlNotificationSettings::SwitchCount; ++s)
            rule.on[s] = item->text(kRuleFirstSwitchColumn + s) == QLatin1StringView("YES");
        rules << rule;
    }
    // Every row is sent, changed or not. If the save fails, the toggled cells stay as they are for
    // another attempt.
    if (!mdlNotificationSettings::SaveNotificationRules(rules))
        return;
    MsgBox(QStringLiteral("Notification Rules Saved Successfully"));
    FocusFirstInput();
}
