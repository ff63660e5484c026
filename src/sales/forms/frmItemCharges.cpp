#include "frmItemCharges.h"
#include "core/base/MsgBox.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include "widgets/SearchPickers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmItemCharges);

const SalesRuleModule<mdlItemChargeAdmin::Charge> kItemChargesModule{
    mdlItemChargeAdmin::Columns, mdlItemChargeAdmin::List, mdlItemChargeAdmin::Load,
    mdlItemChargeAdmin::Add, mdlItemChargeAdmin::Update, mdlItemChargeAdmin::Delete};

} // namespace

frmItemCharges::frmItemCharges(QWidget* parent)
    : SalesRuleEditor({QStringLiteral("frmItemCharges"), QStringLiteral("Item Charges"), QStringLiteral("ITEM CHARGES"),
                          QStringLiteral("Per-item add-on charges (bag fees, packaging, service). Scope by product / "
                                         "category / all."),
                          {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)},
                          QStringLiteral("Add / Edit Charge Rule"), QColor(230, 251, 255), false,
                          QStringLiteral("Select a rule first."), true, QStringLiteral("Delete this charge rule?"), {}},
                         kItemChargesModule, parent),
      m_validity(EditFrame())
{
    using namespace NamedControls;
    QGroupBox* frame = EditFrame();
    txtName = MakeEntryBox(frame, "txtName");
    cboScopeType = MakeChoice(frame, "cboScopeType", mdlItemChargeAdmin::ScopeTypes());
    txtScopeValue = MakeEntryBox(frame, "txtScopeValue");
    auto* cmdPickScope = MakeButton(frame, "cmdPickScope", QStringLiteral("Pick..."));
    cboChargeType = MakeChoice(frame, "cboChargeType", mdlItemChargeAdmin::ChargeTypes());
    txtChargeValue = MakeEntryBox(frame, "txtChargeValue");
    cboAppliesTo = MakeChoice(frame, "cboAppliesTo", mdlSalesRuleStore::Channels());
    txtPriority = MakeEntryBox(frame, "txtPriority");
    chkExemptWholesale = MakeNamed<QCheckBox>(frame, "chkExemptWholesale", QStringLiteral("Exempt wholesale customers"));
    for (QWidget* box : {static_cast<QWidget*>(m_validity.From()), static_cast<QWidget*>(m_validity.To())})
        FormLook::InstallFocusHighlight(box);

    QGridLayout* grid = FieldGrid();
    const auto label = [frame](const char* caption) { return new QLabel(QString::fromLatin1(caption), frame); };
    grid->addWidget(label("Charge Name:"), 0, 0);
    grid->addWidget(txtName, 0, 1, 1, 4);
    grid->addWidget(label("Scope:"), 1, 0);
    grid->addWidget(cboScopeType, 1, 1);
    grid->addWidget(txtScopeValue, 1, 2, 1, 2);
    grid->addWidget(cmdPickScope, 1, 4);
    grid->addWidget(label("Charge Type:"), 2, 0);
    grid->addWidget(cboChargeType, 2, 1);
    grid->addWidget(label("Value:"), 2, 2);
    grid->addWidget(txtChargeValue, 2, 3, 1, 2);
    grid->addWidget(label("Applies To:"), 3, 0);
    grid->addWidget(cboAppliesTo, 3, 1);
    grid->addWidget(label("Priority:"), 3, 2);
    grid->addWidget(txtPriority, 3, 3, 1, 2);
    grid->addWidget(label("Valid From:"), 4, 0);
    grid->addWidget(m_validity.From(), 4, 1);
    grid->addWidget(label("Valid To:"), 4, 2);
    grid->addWidget(m_validity.To(), 4, 3);
    grid->addWidget(m_validity.NoExpiry(), 4, 4);
    grid->addWidget(chkExemptWholesale, 5, 0, 1, 5);
    QLabel* lblHelp = MakeLabel(frame, "lblHelp",
                                QStringLiteral("Use yyyy-mm-dd date format. Tip: bag fee with PRODUCT scope + qty multiplier."));
    HeaderBand::Colour(lblHelp, QColor(128, 128, 128));
    grid->addWidget(lblHelp, 6, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(cmdPickScope, &QPushButton::clicked, this, &frmItemCharges::PickScope);
    Finish();
}

std::optional<mdlItemChargeAdmin::Charge> frmItemCharges::ReadEditor(QString* message) const
{
    mdlItemChargeAdmin::Charge charge{txtName->text(),           cboScopeType->currentText(),
                                      txtScopeValue->text(),     cboChargeType->currentText(),
                                      txtChargeValue->text(),    cboAppliesTo->currentText(),
                                      txtPriority->text(),       {},
                                      {},                        chkExemptWholesale->isChecked()};
    if (!m_validity.Read(&charge.validFrom, &charge.validTo, message))
        return std::nullopt;
    return charge;
}

void frmItemCharges::ShowEditor(const mdlItemChargeAdmin::Charge& record)
{
    txtName->setText(record.name);
    SetComboByText(cboScopeType, record.scopeType);
    txtScopeValue->setText(record.scopeValue);
    SetComboByText(cboChargeType, record.chargeType);
    txtChargeValue->setText(record.chargeValue);
    SetComboByText(cboAppliesTo, record.appliesTo);
    txtPriority->setText(record.priority);
    m_validity.Show(record.validFrom, record.validTo);
    chkExemptWholesale->setChecked(record.exemptWholesale);
}

void frmItemCharges::PickScope()
{
    const QString scope = cboScopeType->currentText().trimmed().toUpper();
    if (scope == QLatin1String("PRODUCT")) {
        QString code, name;
        Currency price;
        double taxRate = 0;
        const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
        if (product > 0)
            txtScopeValue->setText(QString::number(product));
    } else if (scope == QLatin1String("CATEGORY")) {
        const QString answer = InputBox(QStringLiteral("Type category name exactly as in Product Master:"),
                                        QStringLiteral("Pick Category"), txtScopeValue->text())
                                   .trimmed();
        if (!answer.isEmpty())
            txtScopeValue->setText(answer);
    } else {
        FormPrompts::Inform(QStringLiteral("Scope ALL applies to every product. No value needed."));
        txtScopeValue->clear();
    }
}
