/*
 * Lets a permitted user view, save and remove print settings for a pair of branch and document
 * type, and lists the stored overrides. The two scope combos are the key: loading, saving and
 * resetting read them at the moment of the click, and double-clicking a listed override sets them
 * and then loads. Storage and its messages belong to mdlBranchPrintSettings, while this form
 * translates between stored values and controls. After a successful save or reset the list is read
 * again. The first entry of the printer combo stands for an empty printer name, and both
 * directions of the translation rely on that position.
 */
#include "frmPrintSettings.h"
#include "core/base/MsgBox.h"
#include "print/mdlBranchPrintSettings.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmPrintSettings);

// These positions must follow the headings given to MakeReportList and the order of the strings in
// LoadOverrideList. PickOverride reads the document type back from its column's text.
enum OverrideColumn { OvBranch, OvDocument, OvSize, OvPrinter, OvCopies, OvBehavior };
// The branch cell carries two numbers, the override's id under Qt::UserRole and the branch's id
// under this role, so the two must stay distinct.
constexpr int kBranchIdRole = Qt::UserRole + 1;

const QString kSystemPrinterEntry = QStringLiteral("<System Default Printer>");

// Gives the entry's index, or -1 when there is none. Names that differ only in upper and lower
// case do not match, so a similar printer is not selected by mistake.
int FindExact(const QComboBox* combo, const QString& text)
{
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

frmPrintSettings::frmPrintSettings(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPrintSettings"), QStringLiteral(" Print Settings"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    lblTitle = MakeLabel(fraMain, "lblTitle", QStringLiteral("PRINT SETTINGS"), 14, true);
    lblSub = MakeLabel(fraMain, "lblSub",
                       QStringLiteral("Configure printer, template, copies, behavior per document - tenant and branch level"));
    // Both builders must run before the layouts and connections below, which use fraScope,
    // fraConfig and cmdLoadSettings.
    BuildScopeFrame(fraMain);
    BuildConfigFrame(fraMain);

    fraButtons = MakeNamed<QGroupBox>(fraMain, "fraButtons");
    cmdSave = MakeButton(fraButtons, "cmdSave", QStringLiteral("Save Settings"), true);
    cmdReset = MakeButton(fraButtons, "cmdReset", QStringLiteral("Reset (Remove Override)"));
    cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout(fraButtons);
    for (QPushButton* button : {cmdSave, cmdReset, cmdClose})
        buttons->addWidget(button);
    buttons->addStretch(1);

    fraOverrides = MakeNamed<QGroupBox>(fraMain, "fraOverrides", QStringLiteral("  EXISTING OVERRIDES  "));
    lvwOverrides = MakeReportList(fraOverrides, "lvwOverrides",
                                  {{QStringLiteral("Branch"), 2500},
                                   {QStringLiteral("Document"), 2500},
                                   {QStringLiteral("Size"), 800},
                                   {QStringLiteral("Printer"), 3500},
                                   {QStringLiteral("Copies"), 800},
                                   {QStringLiteral("Behavior"), 1700}});
    (new QVBoxLayout(fraOverrides))->addWidget(lvwOverrides);

    auto* scopeAndConfig = new QHBoxLayout;
    scopeAndConfig->addWidget(fraScope, 1);
    scopeAndConfig->addWidget(fraConfig, 1);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblTitle);
    main->addWidget(lblSub);
    main->addLayout(scopeAndConfig);
    main->addWidget(fraButtons);
    main->addWidget(fraOverrides, 1);

    connect(cmdLoadSettings, &QPushButton::clicked, this, &frmPrintSettings::LoadSettings);
    connect(cmdSave, &QPushButton::clicked, this, &frmPrintSettings::SaveSettings);
    connect(cmdReset, &QPushButton::clicked, this, &frmPrintSettings::ResetSettings);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvwOverrides, &QTreeWidget::itemDoubleClicked, this, &frmPrintSettings::PickOverride);
    PreviewKeys();

    // Comes last because it fills the combos and the list created above.
    Load();
}

void frmPrintSettings::BuildScopeFrame(QWidget* parent)
{
    fraScope = MakeNamed<QGroupBox>(parent, "fraScope", QStringLiteral("  SCOPE  "));
    cmbBranch = MakeNamed<QComboBox>(fraScope, "cmbBranch");
    cmbDocType = MakeChoice(fraScope, "cmbDocType", mdlBranchPrintSettings::DocTypes());
    cmdLoadSettings = MakeButton(fraScope, "cmdLoadSettings", QStringLiteral("Load"));
    lblInfo = MakeLabel(fraScope, "lblInfo", QStringLiteral("Branch '<All Branches>' = tenant-wide default"));
    auto* grid = new QGridLayout(fraScope);
    grid->addWidget(MakeLabel(fraScope, "lblBranch", QStringLiteral("Branch:")), 0, 0);
    grid->addWidget(cmbBranch, 0, 1);
    grid->addWidget(MakeLabel(fraScope, "lblDocType", QStringLiteral("Document:")), 1, 0);
    grid->addWidget(cmbDocType, 1, 1);
    grid->addWidget(cmdLoadSettings, 1, 2);
    grid->addWidget(lblInfo, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
}

void frmPrintSettings::BuildConfigFrame(QWidget* parent)
{
    fraConfig = MakeNamed<QGroupBox>(parent, "fraConfig", QStringLiteral("  CONFIGURATION  "));
    cmbPrintSize = MakeChoice(fraConfig, "cmbPrintSize", mdlBranchPrintSettings::PaperSizes());
    cmbPrinter = MakeNamed<QComboBox>(fraConfig, "cmbPrinter");
    txtCopies = MakeTextBox(fraConfig, "txtCopies");
    // Matches the state LoadSettings restores when a scope has no override: one copy, with preview
    // chosen.
    txtCopies->setText(QStringLiteral("1"));
    txtCopies->setMaxLength(10);
    optPreview = MakeNamed<QRadioButton>(fraConfig, "optPreview", QStringLiteral("Preview first (open in browser to review)"));
    optAutoPrint = MakeNamed<QRadioButton>(fraConfig, "optAutoPrint", QStringLiteral("Auto-print (send directly to printer)"));
    // Both radio buttons sit in the same group box, so checking one clears the other. LoadSettings
    // depends on this and checks just the one it needs.
    optPreview->setChecked(true);
    auto* grid = new QGridLayout(fraConfig);
    grid->addWidget(MakeLabel(fraConfig, "lblPrintSize", QStringLiteral("Paper Size:")), 0, 0);
    grid->addWidget(cmbPrintSize, 0, 1);
    grid->addWidget(MakeLabel(fraConfig, "lblPrinter", QStringLiteral("Printer:")), 1, 0);
    grid->addWidget(cmbPrinter, 1, 1);
    grid->addWidget(MakeLabel(fraConfig, "lblPrinterNote", QStringLiteral("(empty = use system default printer)")), 1, 2);
    grid->addWidget(MakeLabel(fraConfig, "lblCopies", QStringLiteral("Copies:")), 2, 0);
    grid->addWidget(txtCopies, 2, 1);
    grid->addWidget(MakeLabel(fraConfig, "lblBehavior", QStringLiteral("Behavior:")), 3, 0);
    grid->addWidget(optPreview, 3, 1, 1, 2);
    grid->addWidget(optAutoPrint, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
}

void frmPrintSettings::Load()
{
    // Without the right the method ends before Admit, and neither the branches, the printers nor
    // the stored overrides are read.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRINT_SETTINGS_MANAGE"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Admit({});
    FillChoices();
    LoadOverrideList();
}

// Each list is filled on its own: one that cannot be read stays short.
void frmPrintSettings::FillChoices()
{
    QString error;
    ComboHelpers::FillCombo(cmbBranch, mdlBranchPrintSettings::Branches(),
                            QStringLiteral("<All Branches - Tenant Default>"), &error);
    cmbDocType->setCurrentIndex(0);
    cmbPrintSize->setCurrentIndex(0);
    cmbPrinter->clear();
    // Must stay the first entry: LoadSettings selects index 0 for an empty printer name, and
    // SaveSettings stores an empty name for index 0.
    cmbPrinter->addItem(kSystemPrinterEntry);
    cmbPrinter->addItems(QPrinterInfo::availablePrinterNames());
    // Adding entries does not settle which one is current in a way the reader can see, so the
    // default printer is selected outright.
    cmbPrinter->setCurrentIndex(0);
}

void frmPrintSettings::LoadOverrideList()
{
    // The list is rebuilt from nothing, so an override that was just removed disappears and a
    // changed one is not shown twice.
    lvwOverrides->clear();
    QList<mdlBranchPrintSettings::OverrideRow> rows;
    QString error;
    mdlBranchPrintSettings::LoadOverrideList(&rows, &error); // a list that cannot be read stays empty
    for (const mdlBranchPrintSettings::OverrideRow& r : rows) {
        auto* item = new QTreeWidgetItem(QStringList{
            r.branchName, r.docType, r.values.printSize,
            r.values.printerName.isEmpty() ? QStringLiteral("<Default>") : r.values.printerName,
            QString::number(r.values.copies),
            r.values.autoPrint ? QStringLiteral("Auto-Print") : QStringLiteral("Preview")});
        // The ids travel with the row because its texts cannot identify it: two branches may bear
        // the same name, and PickOverride needs the branch's id.
        item->setData(OvBranch, Qt::UserRole, r.overrideId);
        item->setData(OvBranch, kBranchIdRole, r.branchId);
        item->setTextAlignment(OvCopies, Qt::AlignRight | Qt::AlignVCenter);
        lvwOverrides->addTopLevelItem(item);
    }
}

void frmPrintSettings::LoadSettings()
{
    mdlBranchPrintSettings::Override values;
    bool found = false;
    QString error;
    // A failed read is kept apart from a missing override. On failure the controls stay as they
    // were, so defaults are not mistaken for stored settings.
    if (!mdlBranchPrintSettings::LoadOverride(ComboHelpers::GetComboID(cmbBranch), cmbDocType->currentText(), &values,
                                              &found, &error)) {
        MsgBox(QStringLiteral("Load settings error: ") + error);
        return;
    }
    // No override for this scope is a normal answer. The controls go back to the first paper size,
    // the system printer, one copy and preview, so values from a scope loaded earlier do not
    // linger.
    if (!found) {
        cmbPrintSize->setCurrentIndex(0);
        cmbPrinter->setCurrentIndex(0);
        txtCopies->setText(QStringLiteral("1"));
        optPreview->setChecked(true);
        return;
    }
    // A stored size or printer the lists lack leaves that choice as it was.
    const int size = FindExact(cmbPrintSize, values.printSize.isEmpty() ? QStringLiteral("A4") : values.printSize);
    // An empty stored size was replaced by A4 before the search. A size the combo lacks gives -1,
    // and setting that index would clear the selection.
    if (size >= 0)
        cmbPrintSize->setCurrentIndex(size);
    // An empty name means the first entry without any search. A stored name such as "Counter 2"
    // that is not installed on this computer gives -1, and the combo keeps its entry.
    const int printer = values.printerName.isEmpty() ? 0 : FindExact(cmbPrinter, values.printerName);
    if (printer >= 0)
        cmbPrinter->setCurrentIndex(printer);
    txtCopies->setText(QString::number(values.copies));
    (values.autoPrint ? optAutoPrint : optPreview)->setChecked(true);
}

void frmPrintSettings::SaveSettings()
{
    QString message;
    // The copies go over as typed, without a check here, and whatever is wrong comes back in
    // `message`. A printer index of 0 or -1 becomes an empty name, so the caption of the default
    // entry is never stored as a printer; a document combo without a selection gives an empty
    // type.
    const bool saved = mdlBranchPrintSettings::SaveOverride(
        {.branchId = ComboHelpers::GetComboID(cmbBranch),
         .docType = cmbDocType->currentIndex() >= 0 ? cmbDocType->currentText() : QString(),
         .printSize = cmbPrintSize->currentText(),
         .printerName = cmbPrinter->currentIndex() > 0 ? cmbPrinter->currentText() : QString(),
         .copiesText = txtCopies->text(),
         .autoPrint = optAutoPrint->isChecked()},
        &message);
    // The same box reports success and refusal, told apart by the icon.
    MsgBox(message, MsgButtons::OK, saved ? MsgIcon::Information : MsgIcon::Exclamation);
    if (saved)
        LoadOverrideList();
}

void frmPrintSettings::ResetSettings()
{
    // Read once before the question, so the type named in the prompt is the one removed.
    const QString docType = cmbDocType->currentText();
    if (MsgBox(QStringLiteral("Remove print override for %1 in this branch?\r\n\r\n"
                              "Print will fall back to tenant default or system default.")
                   .arg(docType),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString message;
    // Removes the override of the chosen scope, whatever the configuration controls show. They are
    // not refreshed afterwards and keep their values until the next load.
    const bool removed = mdlBranchPrintSettings::ResetOverride(ComboHelpers::GetComboID(cmbBranch), docType, &message);
    MsgBox(message, MsgButtons::OK, removed ? MsgIcon::Information : MsgIcon::Exclamation);
    if (removed)
        LoadOverrideList();
}

// Shows the row's own branch and type, or nothing: a branch the list lacks (inactive or
// gone) never shows another branch's settings in its place.
void frmPrintSettings::PickOverride(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Both lookups are done before either combo is touched, so a miss in one leaves the whole
    // scope unchanged instead of half switched.
    const int docType = FindExact(cmbDocType, item->text(OvDocument));
    // findData searches the data of the branch entries, so the match is by id and does not depend
    // on the branch's name.
    const int branch = cmbBranch->findData(item->data(OvBranch, kBranchIdRole));
    if (docType < 0 || branch < 0)
        return;
    cmbBranch->setCurrentIndex(branch);
    cmbDocType->setCurrentIndex(docType);
    // Runs after both combos are set, because it takes its branch and document type from them. The
    // settings are read from storage again, not copied from the row, which may be out of date.
    LoadSettings();
}
