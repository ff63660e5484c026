#include "frmInvoiceDiscountRules.h"
#include "sales/mdlItemOfferAdmin.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmInvoiceDiscountRules);

const SalesRuleModule<mdlInvoiceDiscountAdmin::DiscountRule> kInvoiceDiscountRulesModule{
    mdlInvoiceDiscountAdmin::Columns, mdlInvoiceDiscountAdmin::List, mdlInvoiceDiscountAdmin::Load,
    mdlInvoiceDiscountAdmin::Add, mdlInvoiceDiscountAdmin::Update, mdlInvoiceDiscountAdmin::Delete};

} // namespace

frmInvoiceDiscountRules::frmInvoiceDiscountRules(QWidget* parent)
    : SalesRuleEditor({QStringLiteral("frmInvoiceDiscountRules"), QStringLiteral("Invoice Discount Rules"),
                          QStringLiteral("INVOICE DISCOUNT RULES"),
                          QStringLiteral("Auto-apply invoice-total discount when min qty / items / total are met."),
                          {QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)}, QStringLiteral("Add / Edit Rule"),
                          QColor(255, 247, 240), true, QStringLiteral("Select a rule first."), true,
                          QStringLiteral("Delete this rule?"), QStringLiteral("SALES")},
                         kInvoiceDiscountRulesModule, parent),
      m_validity(EditFrame())
{
    using namespace NamedControls;
    QGroupBox* frame = EditFrame();
    txtName = MakeTextBox(frame, "txtName");
    txtMinQty = MakeTextBox(frame, "txtMinQty");
    txtMinItems = MakeTextBox(frame, "txtMinItems");
    txtMinTotal = MakeTextBox(frame, "txtMinTotal");
    cboDiscType = MakeChoice(frame, "cboDiscType", mdlItemOfferAdmin::DiscountTypes());
    txtDiscValue = MakeTextBox(frame, "txtDiscValue");
    cboApplies = MakeChoice(frame, "cboApplies", mdlSalesRuleStore::Channels());
    txtPriority = MakeTextBox(frame, "txtPriority");
    const int rows = LayOutFieldColumns({{"lblN", "Rule Name:", txtName},
                                         {"lblMQ", "Min Qty:", txtMinQty},
                                         {"lblMI", "Min # Items:", txtMinItems},
                                         {"lblMT", "Min Total:", txtMinTotal}},
                                        {{"lblDT", "Disc Type:", cboDiscType},
                                         {"lblDV", "Disc Value:", txtDiscValue},
                                         {"lblAp", "Applies To:", cboApplies},
                                         {"lblPr", "Priority:", txtPriority}});
    LayOutValidityRow(m_validity, rows);
    Finish();
}

std::optional<mdlInvoiceDiscountAdmin::DiscountRule> frmInvoiceDiscountRules::ReadEditor(QString* message) const
{
    mdlInvoiceDiscountAdmin::DiscountRule rule{txtName->text(),      txtMinQty->text(),        txtMinItems->text(),
                                               txtMinTotal->text(),  cboDiscType->currentText(), txtDiscValue->text(),
                                               cboApplies->currentText(), txtPriority->text()};
    if (!m_validity.Read(&rule.validFrom, &rule.validTo, message))
        return std::nullopt;
    return rule;
}

void frmInvoiceDiscountRules::ShowEditor(const mdlInvoiceDiscountAdmin::DiscountRule& record)
{
    txtName->setText(record.name);
    txtMinQty->setText(record.minQty);
    txtMinItems->setText(record.minItems);
    txtMinTotal->setText(record.minTotal);
    SetComboByText(cboDiscType, record.discountType);
    txtDiscValue->setText(record.discountValue);
    SetComboByText(cboApplies, record.appliesTo);
    txtPriority->setText(record.priority);
    m_validity.Show(record.validFrom, record.validTo);
}
