/*
 * Shows the tenant-wide product policies in a list and edits one of them at a time in the panel
 * below it. A click on a row puts its key in mPolicyKey and reads that policy afresh into the
 * editor; Save writes the editor's contents under that key and refills the list. mPolicyKey is
 * what ties the editor to a policy, and it stays empty until the first click. The controls are all
 * built before the permission check, while policy data is read only after it.
 */
#include "frmGlobalPolicy.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlGlobalPolicySettings.h"
#include "inventory/mdlProductEditing.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmGlobalPolicy);

using namespace NamedControls;

// Column 0 of each row carries the policy key under this role, so SelectRow does not have to trust
// the displayed text.
constexpr int kPolicyKeyRole = Qt::UserRole;
// Used both for undecided rows and for the "Use default" button, so that grey means the same in
// the list and in the editor.
const QColor kPolicyGrey(96, 96, 96);

// Gives green for allowed, red for blocked and grey for no global decision. The null test has to
// come first: a null QVariant turns into false, so a policy left to the product would otherwise be
// painted red as blocked.
QColor GlobalPolicyColour(const mdlGlobalPolicySettings::Policy& policy)
{
    if (!policy.stored || policy.allowed.isNull())
        return kPolicyGrey;
    return policy.allowed.toBool() ? QColor(51, 102, 0) : QColor(178, 26, 26);
}

void ShowHelpAtGlobalPolicy()
{
    FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("GLOBAL_POLICY"));
}

} // namespace

frmGlobalPolicy::frmGlobalPolicy(QWidget* parent) : GuardedForm(QStringLiteral("frmGlobalPolicy"), {}, parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("GLOBAL PRODUCT POLICIES"),
                                       QStringLiteral("Tenant-wide policies. Global setting OVERRIDES individual product "
                                                      "setting. Leave blank to allow per-product control."),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* fraInfo = MakeNamed<QFrame>(fraMain, "fraInfo");
    HeaderBand::Fill(fraInfo, QColor(230, 251, 255));
    auto* lblInfo = MakeLabel(fraInfo, "lblInfo",
                              QStringLiteral("Resolution order: GLOBAL wins. If global ALLOWED/BLOCKED, that applies. If "
                                             "blank, per-product setting applies. If neither set, smart default. "
                                             "Violations need POLICY_OVERRIDE permission + reason."));
    lblInfo->setWordWrap(true);
    (new QVBoxLayout(fraInfo))->addWidget(lblInfo);
    layout->addWidget(fraInfo);
    lvPolicies = MakeReportList(fraMain, "lvPolicies",
                                {{QStringLiteral("Policy"), 1500}, {QStringLiteral("What it controls"), 4500},
                                 {QStringLiteral("Status"), 1500}, {QStringLiteral("Valid From"), 1500},
                                 {QStringLiteral("Valid To"), 1500}, {QStringLiteral("Notes"), 2500}});
    layout->addWidget(lvPolicies, 1);
    layout->addWidget(BuildEditor(fraMain));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose);
    layout->addLayout(closeRow);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvPolicies, &QTreeWidget::itemClicked, this, &frmGlobalPolicy::SelectRow);
    PreviewKeys([](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1)
            return false;
        ShowHelpAtGlobalPolicy();
        return true;
    });

    // A refused user is left with a built form and an empty list, so anything that reads data
    // belongs after this check.
    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    LoadPolicies();
}

frmGlobalPolicy::~frmGlobalPolicy() = default;

QWidget* frmGlobalPolicy::BuildEditor(QWidget* parent)
{
    auto* fraEdit = MakeNamed<QFrame>(parent, "fraEdit");
    HeaderBand::Fill(fraEdit, QColor(255, 247, 240));
    // The three buttons share one parent, which makes Qt treat them as a single exclusive group.
    // SavePolicy relies on this when it tests two of them and takes the third for granted.
    optAllow = MakeNamed<QRadioButton>(fraEdit, "optAllow", QStringLiteral("ALLOW"));
    optBlock = MakeNamed<QRadioButton>(fraEdit, "optBlock", QStringLiteral("BLOCK"));
    optDefault = MakeNamed<QRadioButton>(fraEdit, "optDefault", QStringLiteral("Use default (clear)"));
    HeaderBand::Colour(optDefault, kPolicyGrey);
    optDefault->setChecked(true);
    // Each CheckedDate supplies a tick box and a date picker, placed in neighbouring cells of the
    // grid below. The form owns the two helper objects through its unique_ptr members.
    m_validFrom = std::make_unique<CheckedDate>(fraEdit, "chkFrom", QStringLiteral("From"), "dtpValidFrom");
    m_validTo = std::make_unique<CheckedDate>(fraEdit, "chkTo", QStringLiteral("To"), "dtpValidTo");
    // The end date starts one year from today; on a leap day addYears falls back to 28 February.
    m_validTo->Reset(QDate::currentDate().addYears(1));
    txtNotes = MakeTextBox(fraEdit, "txtNotes");
    FormLook::InstallFocusHighlight(txtNotes);
    auto* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save"), true);
    auto* cmdHelp = MakeButton(fraEdit, "cmdHelp", QStringLiteral("Help (F1)"));
    auto* grid = new QGridLayout(fraEdit);
    grid->addWidget(MakeLabel(fraEdit, "lblSetTo", QStringLiteral("Set to:")), 0, 0);
    grid->addWidget(optAllow, 0, 1);
    grid->addWidget(optBlock, 0, 2);
    grid->addWidget(optDefault, 0, 3, 1, 2);
    grid->addWidget(MakeLabel(fraEdit, "lblValidLbl", QStringLiteral("Validity:")), 1, 0);
    grid->addWidget(m_validFrom->Check(), 1, 1);
    grid->addWidget(m_validFrom->Picker(), 1, 2);
    grid->addWidget(m_validTo->Check(), 1, 3);
    grid->addWidget(m_validTo->Picker(), 1, 4);
    grid->addWidget(MakeLabel(fraEdit, "lblNotesLbl", QStringLiteral("Notes:")), 2, 0);
    grid->addWidget(txtNotes, 2, 1, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdHelp);
    grid->addLayout(buttons, 3, 0, 1, 6);
    // Column 5 takes the spare width. Only the notes box and the button row reach into it, so the
    // radio buttons and dates stay close together.
    grid->setColumnStretch(5, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmGlobalPolicy::SavePolicy);
    connect(cmdHelp, &QPushButton::clicked, this, &ShowHelpAtGlobalPolicy);
    return fraEdit;
}

// Clearing the list drops its current row but leaves mPolicyKey and the editor alone, so after a
// save a further Save still goes to the same policy.
void frmGlobalPolicy::LoadPolicies()
{
    lvPolicies->clear();
    for (const mdlGlobalPolicySettings::Policy& p : mdlGlobalPolicySettings::LoadPolicies()) {
        const bool stored = p.stored;
        // The texts follow the order of the column headings set in the constructor. A policy that
        // is not stored shows "-" for both dates.
        auto* item = new QTreeWidgetItem(QStringList{
            p.key, p.controls, mdlGlobalPolicySettings::StatusText(p),
            stored ? mdlProductEditing::DayOrDash(p.validFrom) : QStringLiteral("-"),
            stored ? mdlProductEditing::DayOrDash(p.validTo) : QStringLiteral("-"), p.notes});
        item->setForeground(0, GlobalPolicyColour(p));
        item->setData(0, kPolicyKeyRole, p.key);
        lvPolicies->addTopLevelItem(item);
    }
}

void frmGlobalPolicy::SelectRow()
{
    const QTreeWidgetItem* item = lvPolicies->currentItem();
    if (!item)
        return;
    // Only the key comes from the row. The rest is read again, since the list holds display texts
    // and not the real dates or the three-way allowed value.
    mPolicyKey = item->data(0, kPolicyKeyRole).toString();
    const mdlGlobalPolicySettings::Policy p = mdlGlobalPolicySettings::LoadPolicy(mPolicyKey);
    // The same test as in GlobalPolicyColour, so a policy shown grey comes up as "Use default".
    if (!p.stored || p.allowed.isNull())
        optDefault->setChecked(true);
    else
        (p.allowed.toBool() ? optAllow : optBlock)->setChecked(true);
    m_validFrom->Show(p.validFrom);
    m_validTo->Show(p.validTo);
    txtNotes->setText(p.notes);
}

void frmGlobalPolicy::SavePolicy()
{
    if (mPolicyKey.isEmpty()) {
        FormPrompts::Inform(QStringLiteral("Select a policy from the list first."));
        return;
    }
    // Three states go into one QVariant: true for ALLOW, false for BLOCK and null for the default.
    // Null must stay distinct from false, because SelectRow and the row colour read it as "left to
    // the product".
    const QVariant allowed = optAllow->isChecked() ? QVariant(true) : optBlock->isChecked() ? QVariant(false) : QVariant();
    QString message;
    // On a refusal the message is shown and the method ends without reloading, so what the user
    // typed stays in the editor to be corrected.
    if (!mdlGlobalPolicySettings::SavePolicy(mPolicyKey, allowed, m_validFrom->Value(), m_validTo->Value(),
                                             txtNotes->text(), &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Saved."));
    LoadPolicies();
}
