/*
 * Maintains alert rules, runs the checks on demand and shows the log of past alerts. The base form
 * supplies the entry area and the rule list; the constructor adds a second list for the log under
 * them. Choosing a rule fills the boxes from the texts of its row, and SaveRecord gathers the
 * boxes into one rule for the service. CurrentId decides what an action applies to: with 0,
 * deleting is refused and RUN NOW checks all alerts.
 */
#include "frmAlertRules.h"
#include "core/base/MsgBox.h"
#include "notify/mdlTextEncode.h"
#include "services/mdlAlert.h"
#include "services/mdlAlertChecks.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmAlertRules);

// A notice with empty text means there is nothing to tell, so no box opens. Callers can therefore
// pass on every result without testing it.
void Show(const mdlAlertChecks::Notice& notice)
{
    if (!notice.text.isEmpty())
        MsgBox(notice.text, MsgButtons::OK, notice.icon, notice.title);
}

} // namespace

frmAlertRules::frmAlertRules(QWidget* parent)
    : RegisterForm(QStringLiteral("frmAlertRules"), QStringLiteral(" ALERT RULES"),
                   // Changing rules and running them are the settings' editor's (the service checks it).
                   {.view = QStringLiteral("SETTINGS_VIEW"), .add = QStringLiteral("SETTINGS_EDIT"),
                    .edit = QStringLiteral("SETTINGS_EDIT"), .del = QStringLiteral("SETTINGS_EDIT")},
                   {.entry = QStringLiteral("fraRule"), .list = QStringLiteral("fraRules")}, parent)
{
    EntryFrame()->setTitle(QStringLiteral("Alert Rule"));
    // The base form must already have built the frames under these names, because the pointers
    // found are used straight away.
    auto* main = findChild<QGroupBox*>(QStringLiteral("fraMain"));
    main->findChild<QGroupBox*>(QStringLiteral("fraRules"))->setTitle(QStringLiteral("Configured Rules"));
    cmbAlertType = AddComboBox("cmbAlertType", QStringLiteral("Alert Type"));
    txtAlertName = AddTextBox("txtAlertName", QStringLiteral("Name"));
    txtThreshold = AddTextBox("txtThreshold", QStringLiteral("Threshold (days)"));
    cmbFrequency = AddComboBox("cmbFrequency", QStringLiteral("Frequency"));
    chkSMS = AddCheckBox("chkSMS", QStringLiteral("SMS"));
    chkEmail = AddCheckBox("chkEmail", QStringLiteral("Email"));
    chkNotifyOwner = AddCheckBox("chkNotifyOwner", QStringLiteral("Notify Owner"));
    chkNotifyStaff = AddCheckBox("chkNotifyStaff", QStringLiteral("Notify Staff"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    AddButtons(Save | New | Delete);
    connect(AddButton("cmdRunNow", QStringLiteral("RUN NOW"), Right::Edit), &QPushButton::clicked, this, &frmAlertRules::RunNow);
    SetColumns({{"ID", 700},
                {"Type", 2500},
                {"Name", 3000},
                {"Days", 1000},
                {"Frequency", 2000},
                {"SMS", 1000},
                {"Owner", 1000},
                {"Status", 1500},
                {"Last Run", 2500}});
    // Gives the base form's list a name of its own, so it can be told apart from lvwLog.
    List()->setObjectName(QStringLiteral("lvwRules"));

    auto* fraLog = new QGroupBox(QStringLiteral("Alert Log (Last 200)"), main);
    fraLog->setObjectName(QStringLiteral("fraLog"));
    lvwLog = new QTreeWidget(fraLog);
    lvwLog->setObjectName(QStringLiteral("lvwLog"));
    lvwLog->setRootIsDecorated(false);
    lvwLog->setHeaderLabels({"Date/Time", "Type", "Ref Type", "Ref ID", "Message", "Status"});
    // One width per header label above, in the same order. A new log column needs a label, a width
    // and a higher loop limit together.
    const int widths[] = {2500, 2500, 1500, 1000, 6000, 1500};
    for (int i = 0; i < 6; ++i)
        lvwLog->setColumnWidth(i, Twips::ToPx(widths[i]));
    (new QVBoxLayout(fraLog))->addWidget(lvwLog);
    // The cast relies on the main frame having a box layout, since only that kind takes a stretch
    // factor. The factor of 1 lets the log take a share of spare height.
    static_cast<QBoxLayout*>(main->layout())->addWidget(fraLog, 1);

    InputHelpers::InstallKeyRule(cmbAlertType,
                                 [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    InputHelpers::InstallKeyRule(txtThreshold, &InputHelpers::FilterNumericKey);
    for (QWidget* control : {static_cast<QWidget*>(cmbAlertType), static_cast<QWidget*>(txtAlertName),
                             static_cast<QWidget*>(txtThreshold)})
        FormLook::InstallFocusHighlight(control);

    // The log is read only once the form itself has loaded.
    if (Load())
        LoadLog();
}

void frmAlertRules::FillChoices()
{
    // Items are appended to what the combos hold, so a second call without clearing them would
    // list every choice twice.
    cmbAlertType->addItems(mdlAlert::AlertTypes());
    cmbFrequency->addItems(mdlAlert::Frequencies());
}

void frmAlertRules::LoadList()
{
    QList<Row> rows;
    QString message;
    const bool ok = mdlAlert::LoadAlertRuleList(&rows, &message);
    // The list is filled before the result is tested, so after a failure it shows whatever rows
    // were returned and no old ones remain behind the message.
    FillList(rows);
    if (!ok)
        MsgBox(message);
}

void frmAlertRules::LoadLog()
{
    QList<QStringList> rows;
    QString message;
    const bool ok = mdlAlert::LoadAlertLog(&rows, &message);
    // Old entries go even when reading failed, so the log never mixes two readings.
    lvwLog->clear();
    for (const QStringList& row : rows)
        lvwLog->addTopLevelItem(new QTreeWidgetItem(row));
    if (!ok)
        MsgBox(message);
}

void frmAlertRules::ShowRecord(int, const Row& row)
{
    // Email and staff flags are not in the list: they keep what the form shows.
    ComboHelpers::SelectComboByText(cmbAlertType, row.value(1));
    // The numbers follow the column order set in the constructor: 2 is Name, 3 is Days and 7 is
    // Status. Column 0 holds the id and 8 the last run, which have no box. Flags come back by
    // comparing the cell with the word shown there, so changing that wording would untick the
    // boxes.
    txtAlertName->setText(row.value(2));
    txtThreshold->setText(row.value(3));
    ComboHelpers::SelectComboByText(cmbFrequency, row.value(4));
    chkSMS->setChecked(row.value(5) == QLatin1String("YES"));
    chkNotifyOwner->setChecked(row.value(6) == QLatin1String("YES"));
    chkActive->setChecked(row.value(7) == QLatin1String("ACTIVE"));
}

void frmAlertRules::ClearEntry()
{
    // A new rule starts from the first type and frequency, a threshold of 3 days, and SMS and
    // owner notice switched on.
    cmbAlertType->setCurrentIndex(0);
    txtAlertName->clear();
    txtThreshold->setText(QStringLiteral("3"));
    cmbFrequency->setCurrentIndex(0);
    chkSMS->setChecked(true);
    chkEmail->setChecked(false);
    chkNotifyOwner->setChecked(true);
    chkNotifyStaff->setChecked(false);
    chkActive->setChecked(true);
}

void frmAlertRules::SaveRecord()
{
    int threshold = 0;
    // The threshold is a free text box, so it is checked before a rule is built. For example, 3 is
    // accepted, while 40000 or an empty box stops here with the typed entry kept.
    if (!mdlTextEncode::WholeNumberFromText(txtThreshold->text(), 0, 32767, &threshold)) {
        MsgBox(QStringLiteral("Threshold must be a number of days from 0 to 32767."), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    mdlAlert::AlertRule rule;
    // The id goes along with the values, so the service can tell which rule the boxes belong to.
    rule.ruleId = CurrentId();
    rule.alertType = cmbAlertType->currentText();
    rule.alertName = txtAlertName->text();
    rule.thresholdValue = threshold;
    rule.checkFrequency = cmbFrequency->currentText();
    rule.smsEnabled = chkSMS->isChecked();
    rule.emailEnabled = chkEmail->isChecked();
    rule.notifyOwner = chkNotifyOwner->isChecked();
    rule.notifyStaff = chkNotifyStaff->isChecked();
    rule.isActive = chkActive->isChecked();
    QString message;
    const bool saved = mdlAlert::SaveAlertRule(rule, &message);
    // The service words the outcome for success and failure alike, so its message is shown before
    // the result is tested.
    MsgBox(message);
    if (!saved) // the boxes stay as typed
        return;
    // The list is read again first, then the entry is reset, so the form ends ready for another
    // rule.
    LoadList();
    NewRecord();
    FocusFirstInput();
}

void frmAlertRules::DeleteRecord()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a rule"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this alert rule?"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
        QString message;
        mdlAlert::DeleteAlertRule(CurrentId(), &message);
        MsgBox(message);
    }
    // Reached after a No as well: declining keeps the rule but still refreshes the list and resets
    // the entry.
    LoadList();
    NewRecord();
}

void frmAlertRules::RunNow()
{
    if (CurrentId() != 0) {
        // The check goes by the type shown in the combo, not by the rule's id, so a type changed
        // there without saving is the one that runs.
        Show(mdlAlertChecks::RunAlertNow(cmbAlertType->currentText()));
    } else {
        // Each notice gets its own box, one after another, and the closing message appears even
        // when none had anything to tell.
        for (const mdlAlertChecks::Notice& notice : mdlAlertChecks::RunAllAlerts())
            Show(notice);
        MsgBox(QStringLiteral("All alerts checked."));
    }
    // Both ways of running end here, so entries added by the checks show at once.
    LoadLog();
}
