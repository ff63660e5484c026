/*
 * Gives the shared rule editor its wording, colours, data functions and fields for editing charge
 * rules. The constructor builds the fields, ShowEditor fills them from a record, and ReadEditor
 * collects them into one again. The listing, loading and saving functions come from
 * mdlChargeRuleAdmin through the module table.
 */
#include "frmChargeRules.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmChargeRules);

// The functions are matched by position, so they must stay in the order SalesRuleModule declares
// them.
const SalesRuleModule<mdlChargeRuleAdmin::ChargeRule> kChargeRulesModule{
    mdlChargeRuleAdmin::Columns, mdlChargeRuleAdmin::List, mdlChargeRuleAdmin::Load,
    mdlChargeRuleAdmin::Add, mdlChargeRuleAdmin::Update, mdlChargeRuleAdmin::Delete};

} // namespace

frmChargeRules::frmChargeRules(QWidget* parent)
    : SalesRuleEditor({QStringLiteral("frmChargeRules"), QStringLiteral("Charge Rules"),
                          QStringLiteral("CHARGE RULES (SERVICE / TRANSPORT)"),
                          QStringLiteral("Service / transport / fixed charges. Automatic charges apply when invoice "
                                         "subtotal meets the minimum."),
                          {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}, QStringLiteral("Add / Edit Charge"),
                          QColor(255, 247, 240), true, QStringLiteral("Select a rule first."), true,
                          QStringLiteral("Delete this charge rule?"), QStringLiteral("SALES")},
                         kChargeRulesModule, parent)
{
    using namespace NamedControls;
    QGroupBox* frame = EditFrame();
    txtName = MakeTextBox(frame, "txtName");
    cboType = MakeChoice(frame, "cboType", mdlChargeRuleAdmin::ChargeTypes());
    txtValue = MakeTextBox(frame, "txtValue");
    cboApplies = MakeChoice(frame, "cboApplies", mdlSalesRuleStore::Channels());
    txtMinTotal = MakeTextBox(frame, "txtMinTotal");
    chkAuto = MakeNamed<QCheckBox>(frame, "chkAuto", QStringLiteral("Apply automatically"));
    const int rows = LayOutFieldColumns(
        {{"lblN", "Name:", txtName}, {"lblT", "Type:", cboType}, {"lblV", "Value:", txtValue}},
        {{"lblA", "Applies To:", cboApplies}, {"lblM", "Min Total:", txtMinTotal}});
    // The left column has three fields and the right one two, which leaves the right half of the
    // last row free for the tick box.
    FieldGrid()->addWidget(chkAuto, rows - 1, 4);
    // ReadEditor and ShowEditor use the controls without a null check, so a new control has to be
    // made above this call.
    Finish();
}

// Hands over the texts as typed and does not refuse: no number is parsed here and the message is
// left untouched.
std::optional<mdlChargeRuleAdmin::ChargeRule> frmChargeRules::ReadEditor(QString*) const
{
    // Filled by position, so the order must follow the fields of ChargeRule.
    return mdlChargeRuleAdmin::ChargeRule{txtName->text(),    cboType->currentText(), txtValue->text(), cboApplies->currentText(),
            txtMinTotal->text(), chkAuto->isChecked()};
}

void frmChargeRules::ShowEditor(const mdlChargeRuleAdmin::ChargeRule& record)
{
    txtName->setText(record.name);
    // The type and channel are selected by their text, the same text that ReadEditor takes back
    // from the boxes.
    SetComboByText(cboType, record.chargeType);
    txtValue->setText(record.value);
    SetComboByText(cboApplies, record.appliesTo);
    txtMinTotal->setText(record.minTotal);
    chkAuto->setChecked(record.automatic);
}
