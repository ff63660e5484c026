#include "frmServiceTypeQuickAdd.h"
#include "core/db/TypedAmount.h"
#include "ticketing/mdlServiceType.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmServiceTypeQuickAdd);

} // namespace

frmServiceTypeQuickAdd::frmServiceTypeQuickAdd(QWidget* parent)
    : frmQuickAddBase(QStringLiteral("frmServiceTypeQuickAdd"),
                      {.caption = QStringLiteral(" Quick Add Service Type"),
                       .title = QStringLiteral("Quick Add Service Type"),
                       .subtitle = QStringLiteral("Add new service type without leaving the ticket"),
                       .hint = QStringLiteral("Tip: Use the full Service Type master to add description and custom "
                                              "fields."),
                       .rightKey = QStringLiteral("SERVICETYPE_CREATE"),
                       .nameRequired = QStringLiteral("Service name required")},
                      QStringLiteral("Service Name: *"), &ResultTypeID, parent)
{
    cmbCategory = NamedControls::MakeNamed<QComboBox>(this, "cmbCategory");
    cmbCategory->setEditable(true);
    connect(cmbCategory, &QComboBox::editTextChanged, this,
            [this] { InputHelpers::UpperCaseTextBox(cmbCategory->lineEdit()); });
    AddField(QStringLiteral("Category:"), cmbCategory);
    txtPrice = AddAmountBox("txtPrice", QStringLiteral("Default Price:"));
}

void frmServiceTypeQuickAdd::LoadLists()
{
    cmbCategory->clear();
    cmbCategory->addItems(mdlServiceType::SuggestedCategories());
    cmbCategory->setCurrentIndex(-1);
    cmbCategory->setEditText({});
}

int frmServiceTypeQuickAdd::SaveEntry()
{
    const auto price = txtPrice->text().trimmed().isEmpty() ? std::nullopt : TypedAmount::Whole(txtPrice->text());
    if (!price) {
        Refuse(QStringLiteral("Price must be numeric"), txtPrice);
        return 0;
    }
    int id = 0;
    QString error;
    return mdlServiceType::SaveServiceType(
               {.name = txtName->text(), .category = cmbCategory->currentText(), .defaultPrice = *price}, &id, &error)
        ? id
        : Failed(error);
}
