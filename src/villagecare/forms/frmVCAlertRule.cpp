/*
 * Lists the alert rules below an editor for one rule, and adds, changes or switches them through
 * mdlVCAlert. A click on a row reads that rule again by its id into the editor. mRuleID ties the
 * steps together: 0 means that SAVE adds a rule, another value names the rule that SAVE and TOGGLE
 * ACTIVE work on. The constructor builds the widgets first and fills them only after the view
 * right is granted, the combos before NewRecord picks their defaults.
 */
#include "frmVCAlertRule.h"
#include "services/mdlPermission.h"
#include "core/db/TypedAmount.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCAlert.h"
#include "villagecare/mdlVCAlertChecks.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/NumericBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCAlertRule);

using namespace NamedControls;

namespace {

// Used both to fill the severity box and to pick its default, so the exact match in NewRecord
// finds it.
const QString kDefaultSeverity = QStringLiteral("WARNING");

// "0.##": 30 shows as 30, 12.5 as 12.5.
QString ThresholdText(Currency value)
{
    QString text = value.Round(2, Currency::Rounding::HalfAwayFromZero).ToString(2);
    // Works on text with two decimals: 30.00 becomes "30." and then 30, 12.50 becomes 12.5. The
    // point stops the loop, so zeros of the whole part stay.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

void SelectText(QComboBox* combo, const QString& text)
{
    // findText gives -1 for a text that is not listed, and setting that index would leave the box
    // with no choice at all.
    if (const int index = combo->findText(text, Qt::MatchExactly); index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

frmVCAlertRule::frmVCAlertRule(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCAlertRule"), QStringLiteral(" VILLAGE CARE - ALERT RULES"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* fraRules = MakeNamed<QGroupBox>(fraMain, "fraRules", QStringLiteral(" Rules "));
    lvwData = MakeReportList(fraRules, "lvwData");
    (new QVBoxLayout(fraRules))->addWidget(lvwData);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildEditor(fraMain));
    layout->addWidget(fraRules, 1);
    // Masking the keypad flag lets Ctrl with a keypad key count as plain Ctrl; Ctrl+Shift and
    // Ctrl+Alt are not passed on to HandleFormShortcuts here.
    PreviewKeysWithReload([this] { LoadRules(); }, [this](QKeyEvent* e) {
        return (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && InputHelpers::HandleFormShortcuts(this, e);
    });

    // A refused user is left with the empty frame: the boxes stay unfilled and no rule is read.
    if (!Admit(mdlVCAlert::kRuleViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    // Width 0 keeps the id out of sight, yet LoadRule and ToggleActive read it back from column 0.
    // The order must match the texts LoadRules adds to a row.
    SetReportColumns(lvwData, {{QStringLiteral("ID"), 0},
                               {QStringLiteral("Code"), 2600},
                               {QStringLiteral("Name"), 3000},
                               {QStringLiteral("Type"), 2600},
                               {QStringLiteral("Threshold"), 1100},
                               {QStringLiteral("Severity"), 1100},
                               {QStringLiteral("Active"), 800}});
    // Column 4, counting from 0, is Threshold; LoadRules names the same column for its rows.
    lvwData->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    cmbType->addItems(mdlVCAlertChecks::CheckCodes());
    cmbSeverity->addItems({QStringLiteral("INFO"), kDefaultSeverity, QStringLiteral("CRITICAL")});
    // activated fires only on a user's pick, so NewRecord and LoadRule can set the type without
    // the code being filled in.
    connect(cmbType, &QComboBox::activated, this, &frmVCAlertRule::FillCodeFromType);
    connect(lvwData, &QTreeWidget::itemClicked, this, &frmVCAlertRule::LoadRule);
    NewRecord();
    LoadRules();
}

QWidget* frmVCAlertRule::BuildEditor(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDefinition", QStringLiteral(" Rule Definition "));
    txtCode = MakeEntryBox(frame, "txtCode");
    txtName = MakeEntryBox(frame, "txtName");
    cmbType = MakeNamed<QComboBox>(frame, "cmbType");
    txtThreshold = MakeTextBox(frame, "txtThreshold");
    txtThreshold->setAlignment(Qt::AlignRight);
    // Looks at keys as they are typed; SaveRecord still has to parse the whole text.
    InputHelpers::InstallKeyRule(txtThreshold, InputHelpers::FilterNumericKey);
    cmbSeverity = MakeNamed<QComboBox>(frame, "cmbSeverity");
    chkActive = MakeNamed<QCheckBox>(frame, "chkActive", QStringLiteral("Active"));
    txtDescription = MakeEntryBox(frame, "txtDescription");
    for (QWidget* box : {txtCode, txtName, txtDescription})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    for (QComboBox* combo : {cmbType, cmbSeverity})
        InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });

    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE"), true);
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("NEW"));
    auto* cmdToggle = MakeButton(frame, "cmdToggle", QStringLiteral("TOGGLE ACTIVE"));
    connect(cmdSave, &QPushButton::clicked, this, &frmVCAlertRule::SaveRecord);
    connect(cmdNew, &QPushButton::clicked, this, &frmVCAlertRule::NewRecord);
    connect(cmdToggle, &QPushButton::clicked, this, &frmVCAlertRule::ToggleActive);
    // A clerk who reads the rules is offered no command that would only be refused.
    const bool writes = mdlPermission::IsActionAllowed(mdlVCAlert::kRuleAddKey)
                     || mdlPermission::IsActionAllowed(mdlVCAlert::kRuleEditKey);
    // Either right shows both buttons, and SaveRecord then asks for the one that fits: with the
    // edit right alone, saving a new rule is still refused.
    cmdSave->setVisible(writes);
    cmdNew->setVisible(writes);
    cmdToggle->setVisible(mdlPermission::IsActionAllowed(mdlVCAlert::kRuleManageKey));

    auto* grid = new QGridLayout(frame);
    // A field takes two grid columns, label then control: field(1, 1) puts Threshold's label in
    // column 2 and its box in column 3.
    const auto field = [&](int row, int column, const char* name, const char* caption, QWidget* control) {
        grid->addWidget(MakeLabel(frame, name, QString::fromLatin1(caption)), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    field(0, 0, "lblCode", "Code", txtCode);
    field(0, 1, "lblName", "Name", txtName);
    field(1, 0, "lblType", "Type", cmbType);
    field(1, 1, "lblThreshold", "Threshold", txtThreshold);
    field(2, 0, "lblSeverity", "Severity", cmbSeverity);
    // The box carries its own caption, so it goes straight into the control column without a
    // label.
    grid->addWidget(chkActive, 2, 3);
    grid->addWidget(MakeLabel(frame, "lblDescription", QStringLiteral("Description")), 3, 0);
    grid->addWidget(txtDescription, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QWidget* button : {cmdSave, cmdNew, cmdToggle})
        buttons->addWidget(button);
    grid->addLayout(buttons, 4, 0, 1, 4);
    return frame;
}

void frmVCAlertRule::NewRecord()
{
    // From here SAVE adds a rule and asks for the add right, and FillCodeFromType may fill the
    // code again.
    mRuleID = 0;
    txtCode->clear();
    txtName->clear();
    txtDescription->clear();
    txtThreshold->setText(QStringLiteral("0"));
    chkActive->setChecked(true);
    cmbType->setCurrentIndex(0);
    SelectText(cmbSeverity, kDefaultSeverity);
}

void frmVCAlertRule::LoadRules()
{
    QList<mdlVCAlert::AlertRule> rules;
    QString message;
    // The old rows are cleared only after a successful read, so a failure leaves the list as it
    // was.
    if (!mdlVCAlert::LoadAlertRules(&rules, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    lvwData->clear();
    for (const auto& rule : rules)
        CollectionScreens::AddListRow(lvwData,
                                      {QString::number(rule.id), rule.code, rule.name, rule.type,
                                       ThresholdText(rule.threshold), rule.severity,
                                       rule.active ? QStringLiteral("Yes") : QStringLiteral("No")},
                                      {4});
}

void frmVCAlertRule::LoadRule(QTreeWidgetItem* item)
{
    // A missing item counts as id 0, which is also the mark of a new rule.
    mRuleID = item ? item->text(0).toInt() : 0;
    if (mRuleID == 0)
        return;
    mdlVCAlert::AlertRule rule;
    QString message;
    // The row alone is not enough to fill the editor, as the list has no column for the
    // description.
    if (!mdlVCAlert::LoadAlertRule(mRuleID, &rule, &message)) {
        FormPrompts::Warn(QStringLiteral("Select Row Error: ") + message);
        return;
    }
    txtCode->setText(rule.code);
    txtName->setText(rule.name);
    txtDescription->setText(rule.description);
    txtThreshold->setText(ThresholdText(rule.threshold));
    chkActive->setChecked(rule.active);
    SelectText(cmbType, rule.type);
    SelectText(cmbSeverity, rule.severity);
}

void frmVCAlertRule::FillCodeFromType()
{
    // A stored rule's code and a code already typed are left alone; only a blank code on a new
    // rule takes the type's text.
    if (mRuleID == 0 && txtCode->text().trimmed().isEmpty())
        txtCode->setText(cmbType->currentText());
}

void frmVCAlertRule::SaveRecord()
{
    if (!FormPrompts::Allowed(mRuleID == 0 ? mdlVCAlert::kRuleAddKey : mdlVCAlert::kRuleEditKey))
        return;
    // An empty optional means the text could not be taken as a threshold, and nothing is saved.
    const std::optional<Currency> threshold = TypedAmount::Whole(txtThreshold->text());
    if (!threshold) {
        NumericBox::Refuse(txtThreshold);
        return;
    }
    // Filled by position, so these values must follow the member order of AlertRule.
    const mdlVCAlert::AlertRule rule{mRuleID,
                                     txtCode->text().trimmed().toUpper(),
                                     txtName->text().trimmed(),
                                     cmbType->currentText(),
                                     *threshold,
                                     cmbSeverity->currentText(),
                                     txtDescription->text().trimmed(),
                                     chkActive->isChecked()};
    int savedID = 0;
    QString message;
    if (!mdlVCAlert::SaveAlertRule(rule, &savedID, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Rule saved."));
    // Keeping the returned id makes a second SAVE edit the rule just added instead of adding
    // another.
    mRuleID = savedID;
    LoadRules();
}

void frmVCAlertRule::ToggleActive()
{
    if (mRuleID == 0) {
        FormPrompts::Warn(QStringLiteral("Select a rule first."));
        return;
    }
    if (!FormPrompts::Allowed(mdlVCAlert::kRuleManageKey))
        return;
    QString message;
    // Only the id is passed on, so unsaved changes in the editor play no part; the LoadRule call
    // below replaces them with the stored values.
    if (!mdlVCAlert::ToggleAlertRule(mRuleID, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    LoadRules();
    // LoadRules has deleted the old items, so the row is looked up again by id. The exact match
    // keeps id 1 from finding 10.
    const QList<QTreeWidgetItem*> found = lvwData->findItems(QString::number(mRuleID), Qt::MatchExactly, 0);
    if (found.isEmpty())
        return;
    lvwData->setCurrentItem(found.first());
    // Called directly because setCurrentItem does not emit itemClicked.
    LoadRule(found.first());
}
