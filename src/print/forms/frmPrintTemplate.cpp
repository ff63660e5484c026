/*
 * Edits print template records through the list and entry frame of RegisterForm. The constructor
 * builds the fields, buttons and columns, connects the signals and ends with Load(). LoadList
 * turns the stored rows into text cells, and ShowRecord turns the same cells back into field
 * values, so both rely on one column order. Saving, deleting and setting the default check the
 * right first, then hand the work to mdlPrintTemplate, show its message and reload the list.
 * CurrentId() names the record worked on, and 0 means that no stored one is selected.
 */
#include "frmPrintTemplate.h"
#include "frmTemplateDesigner.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintTemplate.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NumericBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPrintTemplate);

// The order must match the headings given to SetColumns and the cells built in LoadList.
// ColPrinter is 4, for example, so ShowRecord takes the fifth cell as the printer; a column added
// in one place alone would shift the values.
enum TemplateColumn { ColId, ColName, ColDocType, ColSize, ColPrinter, ColCopies, ColDefault, ColStatus };

const QString kManageKey = QStringLiteral("PRINTTEMPLATE_MANAGE");

// An index of -1 means that nothing is picked, and the result is then an empty string whatever
// text the box may show.
QString Chosen(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

frmPrintTemplate::frmPrintTemplate(QWidget* parent)
    : RegisterForm(QStringLiteral("frmPrintTemplate"), QStringLiteral(" PRINT TEMPLATES"),
                   {.view = QStringLiteral("PRINTTEMPLATE_VIEW"), .add = kManageKey, .edit = kManageKey,
                    .del = kManageKey},
                   {.entry = QStringLiteral("fraFields"), .list = QStringLiteral("fraList")}, parent)
{
    EntryFrame()->setTitle(QStringLiteral("Template Details"));
    // The group box is looked up by the list name handed to the base above, so the two strings
    // have to stay equal.
    findChild<QGroupBox*>(QStringLiteral("fraList"))->setTitle(QStringLiteral("Templates"));
    List()->setObjectName(QStringLiteral("lvwTemplates"));

    txtTemplateName = AddTextBox("txtTemplateName", QStringLiteral("Name"));
    cmbDocType = AddComboBox("cmbDocType", QStringLiteral("Doc Type"));
    cmbPrintSize = AddComboBox("cmbPrintSize", QStringLiteral("Paper Size"));
    // Made before its text box because AddTextBox takes the button as an argument.
    cmdPickPrinter = new QPushButton(QStringLiteral("..."));
    cmdPickPrinter->setObjectName(QStringLiteral("cmdPickPrinter"));
    // Otherwise Enter could press this button when the form sits inside a dialog.
    cmdPickPrinter->setAutoDefault(false);
    txtPrinterName = AddTextBox("txtPrinterName", QStringLiteral("Printer"), cmdPickPrinter);
    cmdPickPrinter->setVisible(mdlPermission::IsActionAllowed(kManageKey)); // a printer picked is a change to save
    txtCopies = AddTextBox("txtCopies", QStringLiteral("Copies"));
    chkIsDefault = AddCheckBox("chkIsDefault", QStringLiteral("Default for this Doc+Size"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    lblPaperInfo = new QLabel;
    lblPaperInfo->setObjectName(QStringLiteral("lblPaperInfo"));
    AddField(lblPaperInfo, {});
    AddButtons(Save | New | Delete);
    // SetAsDefault and DesignTemplate also test Right::Edit themselves when they run.
    auto* cmdSetDefault = AddButton("cmdSetDefault", QStringLiteral("SET AS DEFAULT"), Right::Edit);
    auto* cmdDesign = AddButton("cmdDesign", QStringLiteral("DESIGN TEMPLATE"), Right::Edit);
    SetColumns({{QStringLiteral("ID"), 600},
                {QStringLiteral("Template Name"), 3500},
                {QStringLiteral("Doc Type"), 2000},
                {QStringLiteral("Paper Size"), 1500},
                {QStringLiteral("Printer"), 3500},
                {QStringLiteral("Copies"), 1000},
                {QStringLiteral("Default"), 1200},
                {QStringLiteral("Status"), 1200}});

    // A maximum length also cuts text set by code, so a longer printer name coming from
    // PickPrinter or from a listed row would be shortened in the field.
    txtTemplateName->setMaxLength(mdlPrintTemplate::kNameLength);
    txtPrinterName->setMaxLength(mdlPrintTemplate::kPrinterLength);
    txtCopies->setMaxLength(10);
    FormLook::InstallFocusHighlight(txtTemplateName);
    FormLook::InstallFocusHighlight(txtPrinterName);
    NumericBox::Install(this, txtCopies);
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(cmbDocType), static_cast<QWidget*>(cmbPrintSize),
                       static_cast<QWidget*>(List())})
        InputHelpers::InstallKeyRule(w, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });

    // The signal comes only when the index really changes. ClearEntry and ShowRecord therefore
    // call ShowPaperInfo themselves, which covers the case where the same size stays selected.
    connect(cmbPrintSize, &QComboBox::currentIndexChanged, this, &frmPrintTemplate::ShowPaperInfo);
    connect(cmdPickPrinter, &QPushButton::clicked, this, &frmPrintTemplate::PickPrinter);
    connect(cmdSetDefault, &QPushButton::clicked, this, &frmPrintTemplate::SetAsDefault);
    connect(cmdDesign, &QPushButton::clicked, this, &frmPrintTemplate::DesignTemplate);

    // Runs last because FillChoices, ClearEntry and LoadList use the widgets made above. A virtual
    // call from the base constructor would not reach these overrides yet.
    Load();
}

// addItems appends, so a second call would double the entries unless the boxes were emptied
// before.
void frmPrintTemplate::FillChoices()
{
    cmbDocType->addItems(mdlPrintTemplate::RegisterDocTypes());
    cmbPrintSize->addItems(mdlPrintTemplate::PaperSizes());
}

// Sets the starting values of a new record: first type and size, one copy, active, not the
// default. On an empty combo box index 0 selects nothing, and Chosen then yields an empty string.
void frmPrintTemplate::ClearEntry()
{
    txtTemplateName->clear();
    txtPrinterName->clear();
    cmbDocType->setCurrentIndex(0);
    cmbPrintSize->setCurrentIndex(0);
    txtCopies->setText(QStringLiteral("1"));
    chkIsDefault->setChecked(false);
    chkActive->setChecked(true);
    ShowPaperInfo();
}

void frmPrintTemplate::ShowPaperInfo()
{
    lblPaperInfo->setText(mdlPrintTemplate::PaperInfo(Chosen(cmbPrintSize)));
}

// A failed load is reported but does not end the method: FillList still receives the rows read so
// far, or none.
void frmPrintTemplate::LoadList()
{
    QList<mdlPrintTemplate::TemplateRow> rows;
    QString error;
    if (!mdlPrintTemplate::LoadTemplateList(&rows, &error))
        MsgBox(QStringLiteral("LoadTemplateList Error: ") + error);
    // The flag words are read back as data: ShowRecord compares them exactly, so a word changed
    // here alone would leave its box unchecked. A default but inactive template with 2 copies ends
    // in the cells 2, DEFAULT, INACTIVE.
    QList<Row> list;
    list.reserve(rows.size());
    for (const mdlPrintTemplate::TemplateRow& t : rows)
        list << Row{QString::number(t.templateId),
                    t.name,
                    t.docType,
                    t.printSize,
                    t.printerName,
                    QString::number(t.copies),
                    t.isDefault ? QStringLiteral("DEFAULT") : QString(),
                    t.isActive ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")};
    FillList(list);
}

// The row as listed; the stored record is not read again.
void frmPrintTemplate::ShowRecord(int, const Row& row)
{
    // The fields are thus only as fresh as the last LoadList.
    txtTemplateName->setText(row.value(ColName));
    txtPrinterName->setText(row.value(ColPrinter));
    txtCopies->setText(row.value(ColCopies));
    ComboHelpers::SelectComboByText(cmbDocType, row.value(ColDocType));
    ComboHelpers::SelectComboByText(cmbPrintSize, row.value(ColSize));
    chkIsDefault->setChecked(row.value(ColDefault) == QLatin1String("DEFAULT"));
    chkActive->setChecked(row.value(ColStatus) == QLatin1String("ACTIVE"));
    ShowPaperInfo();
}

// One path serves adding and editing: id 0 asks for the add right, any other id for the edit
// right, and the same id goes to SaveTemplate. The copies travel as typed text, so turning them
// into a number is left to that call.
void frmPrintTemplate::SaveRecord()
{
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit))
        return;
    QString message;
    const bool saved = mdlPrintTemplate::SaveTemplate({.templateId = CurrentId(),
                                                       .name = txtTemplateName->text(),
                                                       .docType = Chosen(cmbDocType),
                                                       .printSize = Chosen(cmbPrintSize),
                                                       .printerName = txtPrinterName->text(),
                                                       .copiesText = txtCopies->text(),
                                                       .isDefault = chkIsDefault->isChecked(),
                                                       .isActive = chkActive->isChecked()},
                                                      &message);
    MsgBox(message);
    // After a failure the entry stays as typed, so the user can correct it and save again.
    if (!saved)
        return;
    LoadList();
    NewRecord();
    FocusFirstInput();
}

// The right is tested before the selection and the question, so a user without it is not asked to
// confirm anything.
void frmPrintTemplate::DeleteRecord()
{
    if (!Permits(Right::Delete))
        return;
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a template to delete"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this template?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    const bool deleted = mdlPrintTemplate::DeleteTemplate(CurrentId(), &message);
    MsgBox(message);
    if (!deleted)
        return;
    // The entry still shows the deleted record at this point; NewRecord moves the form off it.
    LoadList();
    NewRecord();
}

// Works on the stored record by its id and ignores unsaved changes in the fields. The list is
// reloaded whether or not the call succeeded, so the Default column follows what is stored.
void frmPrintTemplate::SetAsDefault()
{
    if (!Permits(Right::Edit))
        return;
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a template first"));
        return;
    }
    QString message;
    mdlPrintTemplate::SetAsDefault(CurrentId(), &message);
    MsgBox(message);
    LoadList();
}

// The designer saves its HTML under a template id, so the record has to exist first. Type and size
// are taken from the combo boxes as they stand, not from the listed row.
void frmPrintTemplate::DesignTemplate()
{
    if (!Permits(Right::Edit))
        return;
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Save the template record first, then click Design."), MsgButtons::OK,
               MsgIcon::Information);
        return;
    }
    const int id = CurrentId();
    const QString docType = Chosen(cmbDocType);
    const QString size = Chosen(cmbPrintSize);
    // The callback borrows id, docType and size by reference, so it has to run before ShowDialog
    // returns. It must also run before the window is shown, because the designer reads these
    // values on its first show event.
    const bool shown = FormRegistry::ShowDialog(QStringLiteral("frmTemplateDesigner"), this, [&](QWidget* dialog) {
        if (auto* designer = qobject_cast<frmTemplateDesigner*>(dialog))
            designer->OpenTemplate(id, docType, size);
    });
    if (!shown)
        MsgBox(QStringLiteral("Design Error: The template designer is not available"));
}

// Changes only the text field; the printer is stored with the next SaveRecord.
void frmPrintTemplate::PickPrinter()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        MsgBox(QStringLiteral("No printers installed"));
        return;
    }
    // Prompt and answer use the same list, so the answer still fits if printers are added or
    // removed meanwhile. An empty result keeps the present name.
    const QString answer = InputBox(mdlPrintTemplate::PrinterPrompt(printers), QStringLiteral("Select Printer"));
    const QString printer = mdlPrintTemplate::PrinterByAnswer(printers, answer);
    if (!printer.isEmpty())
        txtPrinterName->setText(printer);
}
