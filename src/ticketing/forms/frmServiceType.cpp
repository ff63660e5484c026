#include "frmServiceType.h"
#include "ticketing/mdlServiceType.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmServiceType);

} // namespace

frmServiceType::frmServiceType(QWidget* parent)
    : frmMasterRegister(
          QStringLiteral("frmServiceType"), QStringLiteral(" Service Type Master"),
          {.view = QStringLiteral("SERVICETYPE_VIEW"), .add = QStringLiteral("SERVICETYPE_CREATE"),
           .edit = QStringLiteral("SERVICETYPE_EDIT"), .del = mdlServiceType::kDeleteKey},
          {.title = QStringLiteral("SERVICE TYPE MASTER"),
           .subtitle = QStringLiteral("Service types (Visa, Insurance, Tour Package, Airport Transfer, etc.)"),
           .panel = QStringLiteral("  SERVICE TYPE DETAILS  "),
           .searchLabel = QStringLiteral("Service Name:"),
           .listName = QStringLiteral("lvwTypes"),
           .customKey = QStringLiteral("frmServiceType"),
           .listError = QStringLiteral("Load error: "),
           .recordError = QStringLiteral("Load record error: "),
           .nameRequired = QStringLiteral("Service type name required"),
           .saved = QStringLiteral("Service type saved."),
           .deleteWhat = QStringLiteral("service type"),
           .deleted = QStringLiteral("Deleted."),
           .saveFirst = QStringLiteral("Save the record first.")},
          parent)
{
    txtCode = AddTextBox("txtCode", QStringLiteral("Code:"));
    txtName = AddTextBox("txtName", QStringLiteral("Name: *"));
    cmbCategory = AddComboBox("cmbCategory", QStringLiteral("Category:"));
    cmbCategory->setEditable(true);
    txtDesc = AddTextBox("txtDesc", QStringLiteral("Description:"));
    txtPrice = AddTextBox("txtPrice", QStringLiteral("Default Price:"));
    UpperCaseOnChange(txtCode);
    UpperCaseOnChange(cmbCategory->lineEdit());
    InputHelpers::InstallKeyRule(txtPrice, [](int key, const QString&) { return InputHelpers::FilterDigitKey(key); });
    FinishShape({{QStringLiteral("ID"), 0},
                 {QStringLiteral("Code"), 900},
                 {QStringLiteral("Service Name"), 2500},
                 {QStringLiteral("Category"), 1500},
                 {QStringLiteral("Default Price"), 1500}});
    List()->headerItem()->setTextAlignment(4, Qt::AlignRight);
}

void frmServiceType::FillChoices()
{
    cmbCategory->clear();
    cmbCategory->addItems(mdlServiceType::SuggestedCategories());
    cmbCategory->setCurrentIndex(-1);
}

void frmServiceType::LoadList()
{
    QList<mdlServiceType::ServiceType> types;
    QString error;
    const bool ok = mdlServiceType::ListServiceTypes(SearchText(), ShowInactive(), &types, &error);
    QList<Row> rows;
    for (const mdlServiceType::ServiceType& t : types)
        rows << Row{QString::number(t.serviceTypeId), t.code, t.name, t.category, t.defaultPrice.Format()};
    FillList(rows);
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
        List()->topLevelItem(i)->setTextAlignment(4, Qt::AlignRight);
    if (!ok)
        ReportListError(error);
}

bool frmServiceType::ShowRow(int id, QString* error)
{
    mdlServiceType::ServiceType t;
    if (!mdlServiceType::LoadServiceType(id, &t, error))
        return false;
    txtCode->setText(t.code);
    txtName->setText(t.name);
    cmbCategory->setCurrentIndex(-1);
    cmbCategory->setEditText(t.category);
    txtDesc->setText(t.description);
    txtPrice->setText(t.defaultPrice.ToString(2));
    SetActive(t.active);
    return true;
}

void frmServiceType::ClearPanel()
{
    for (QLineEdit* box : {txtCode, txtName, txtDesc})
        box->clear();
    cmbCategory->setCurrentIndex(-1);
    cmbCategory->setEditText(QString());
    txtPrice->setText(QStringLiteral("0.00"));
}

bool frmServiceType::CheckEntry()
{
    return RequireNumber(txtPrice, QStringLiteral("Price must be numeric"));
}

bool frmServiceType::SavePanel(int id, int* newId, QString* error)
{
    const mdlServiceType::ServiceType t{.serviceTypeId = id,
                                        .code = txtCode->text(),
                                        .name = txtName->text(),
                                        .category = cmbCategory->currentText(),
                                        .description = txtDesc->text(),
                                        .defaultPrice = ReadNumber(txtPrice->text()),
                                        .active = ActiveTicked()};
    return mdlServiceType::SaveServiceType(t, newId, error);
}

bool frmServiceType::DeleteRow(int id, QString* error)
{
    return mdlServiceType::DeleteServiceType(id, error);
}
