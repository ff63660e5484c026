#include "frmCustomFieldDef.h"
#include "core/base/MsgBox.h"
#include "notify/mdlTextEncode.h"
#include "services/mdlCustomField.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmCustomFieldDef);

} // namespace

frmCustomFieldDef::frmCustomFieldDef(QWidget* parent)
    : RegisterForm(QStringLiteral("frmCustomFieldDef"), QStringLiteral(" CUSTOM FIELD DEFINITIONS"),
                   {.view = mdlCustomField::kManageKey}, {.entry = QStringLiteral("fraForm")}, parent)
{
    EntryFrame()->setTitle(QStringLiteral("Field Definition"));
    findChild<QGroupBox*>(QStringLiteral("fraList"))->setTitle(QStringLiteral("Defined Fields"));
    cmbForm = AddComboBox("cmbForm", QStringLiteral("Form"));
    txtFieldKey = AddTextBox("txtFieldKey", QStringLiteral("Field Key"));
    txtFieldLabel = AddTextBox("txtFieldLabel", QStringLiteral("Label"));
    cmbFieldType = AddComboBox("cmbFieldType", QStringLiteral("Type"));
    txtComboOptions = AddTextBox("txtComboOptions", QStringLiteral("Options (| separated)"));
    chkRequired = AddCheckBox("chkRequired", QStringLiteral("Required"));
    txtSortOrder = AddTextBox("txtSortOrder", QStringLiteral("Order"));
    AddButtons(Save | New | Delete);
    SetColumns({{"ID", 700},
                {"Field Key", 2500},
                {"Label", 3000},
                {"Type", 1500},
                {"Options", 3000},
                {"Required", 1200},
                {"Status", 1500}});
    List()->setObjectName(QStringLiteral("lvwFields"));

    UpperCaseOnChange(txtFieldKey);
    InputHelpers::InstallKeyRule(cmbForm, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    InputHelpers::InstallKeyRule(cmbFieldType,
                                 [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    InputHelpers::InstallKeyRule(txtSortOrder, &InputHelpers::FilterNumericKey);
    for (QWidget* control : {static_cast<QWidget*>(cmbForm), static_cast<QWidget*>(txtFieldKey),
                             static_cast<QWidget*>(txtFieldLabel), static_cast<QWidget*>(txtComboOptions)})
        FormLook::InstallFocusHighlight(control);

    if (!Load())
        return;
    connect(cmbForm, &QComboBox::currentIndexChanged, this, [this] {
        LoadList();
        NewRecord();
    });
    connect(cmbFieldType, &QComboBox::currentIndexChanged, this, &frmCustomFieldDef::OnTypeChanged);
}

void frmCustomFieldDef::FillChoices()
{
    cmbForm->addItems(mdlCustomField::FormKeys());
    cmbFieldType->addItems(mdlCustomField::FieldTypes());
}

void frmCustomFieldDef::LoadList()
{
    QList<mdlCustomField::FieldDef> defs;
    QString message;
    const bool ok = mdlCustomField::LoadCustomFieldList(cmbForm->currentText(), &defs, &message);
    QList<Row> rows;
    for (const auto& def : defs)
        rows << def.Cells();
    FillList(rows);
    if (!ok)
        MsgBox(message);
}

void frmCustomFieldDef::OnTypeChanged()
{
    if (cmbFieldType->currentText() == QLatin1String("COMBO"))
        txtComboOptions->setToolTip(QStringLiteral("Enter options separated by | e.g. RETAIL|WHOLESALE|VIP"));
    else
        txtComboOptions->clear();
}

void frmCustomFieldDef::ShowRecord(int, const Row& row)
{
    txtFieldKey->setText(row.value(1));
    txtFieldLabel->setText(row.value(2));
    ComboHelpers::SelectComboByText(cmbFieldType, row.value(3));
    OnTypeChanged(); // also when the selection did not change
    txtComboOptions->setText(row.value(4));
    chkRequired->setChecked(row.value(5) == QLatin1String("YES"));
}

void frmCustomFieldDef::ClearEntry()
{
    txtFieldKey->clear();
    txtFieldLabel->clear();
    txtComboOptions->clear();
    chkRequired->setChecked(false);
    txtSortOrder->setText(QStringLiteral("0"));
}

void frmCustomFieldDef::SaveRecord()
{
    int order = 0;
    if (!mdlTextEncode::WholeNumberFromText(txtSortOrder->text(), 0, 32767, &order)) {
        MsgBox(QStringLiteral("Order must be a number from 0 to 32767."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    mdlCustomField::FieldDef def;
    def.fieldId = CurrentId();
    def.formName = cmbForm->currentText();
    def.fieldKey = txtFieldKey->text();
    def.fieldLabel = txtFieldLabel->text();
    def.fieldType = cmbFieldType->currentText();
    def.comboOptions = txtComboOptions->text();
    def.isRequired = chkRequired->isChecked();
    def.sortOrder = order;
    QString message;
    const bool saved = mdlCustomField::SaveCustomFieldDef(def, &message);
    MsgBox(message);
    if (!saved) // the boxes stay as typed
        return;
    LoadList();
    NewRecord();
    FocusFirstInput();
}

void frmCustomFieldDef::DeleteRecord()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select a field"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this field and ALL its saved data?"), MsgButtons::YesNo, MsgIcon::Question)
        == MsgResult::Yes) {
        QString message;
        mdlCustomField::DeleteCustomFieldDef(CurrentId(), &message);
        MsgBox(message);
    }
    LoadList();
    NewRecord();
}
