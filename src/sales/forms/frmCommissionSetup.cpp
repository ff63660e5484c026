/*
 * Sets up the shared rule editor for a commission rate held by one salesman or used as a default.
 * The salesman's name is shown read-only and his id kept in a member, which ShowEditor and
 * PickSalesman set and ReadEditor returns. Opening the form also asks the module to ensure a
 * default row.
 */
#include "frmCommissionSetup.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmCommissionSetup);

// The order is that of SalesRuleModule's members.
const SalesRuleModule<mdlCommissionSetup::Entry> kCommissionSetupModule{
    mdlCommissionSetup::Columns, mdlCommissionSetup::List, mdlCommissionSetup::Load,
    mdlCommissionSetup::Add, mdlCommissionSetup::Update, mdlCommissionSetup::Delete};

} // namespace

frmCommissionSetup::frmCommissionSetup(QWidget* parent)
    : SalesRuleEditor({QStringLiteral("frmCommissionSetup"), QStringLiteral("Commission Setup"),
                          QStringLiteral("COMMISSION SETUP"),
                          QStringLiteral("Set commission % per salesman, or a default that applies to anyone "
                                         "unconfigured."),
                          {kCommissionBand, Qt::white, QColor(192, 255, 192)},
                          QStringLiteral("Add / Edit Rule"), QColor(230, 251, 255), false, QStringLiteral("Select a row."),
                          false, QStringLiteral("Delete this rule?"), QStringLiteral("SALES_COMMISSION_SETUP")},
                         kCommissionSetupModule, parent)
{
    using namespace NamedControls;
    QGroupBox* frame = EditFrame();
    chkDefault = MakeNamed<QCheckBox>(frame, "chkDefault",
                                      QStringLiteral("Default (applies to anyone without specific rule)"));
    txtSalesman = MakeTextBox(frame, "txtSalesman");
    // The name comes from the picker or a loaded record, so that it keeps matching the id in
    // m_salesmanId.
    txtSalesman->setReadOnly(true);
    HeaderBand::Fill(txtSalesman, QColor(240, 240, 240));
    auto* cmdPickSalesman = MakeButton(frame, "cmdPickSalesman", QStringLiteral("Pick Salesman"));
    txtPercent = MakeEntryBox(frame, "txtPercent");
    txtPercent->setAlignment(Qt::AlignRight);
    QGridLayout* grid = FieldGrid();
    grid->addWidget(chkDefault, 0, 0, 1, 3);
    grid->addWidget(txtSalesman, 1, 0, 1, 2);
    grid->addWidget(cmdPickSalesman, 1, 2);
    grid->addWidget(MakeLabel(frame, "lblPctLbl", QStringLiteral("% Rate:")), 2, 0);
    grid->addWidget(txtPercent, 2, 1);
    // The middle column takes the spare width, so the name and rate boxes grow with the form while
    // the button keeps its size.
    grid->setColumnStretch(1, 1);
    connect(cmdPickSalesman, &QPushButton::clicked, this, &frmCommissionSetup::PickSalesman);

    // Called before Finish so that the default row is already dealt with when the shared editor
    // completes its setup.
    mdlCommissionSetup::EnsureDefaultRow();
    Finish();
}

// Ticking the default does not reset the salesman, so an entry can carry the mark and an id
// together. The rate is passed on as text.
std::optional<mdlCommissionSetup::Entry> frmCommissionSetup::ReadEditor(QString*) const
{
    return mdlCommissionSetup::Entry{chkDefault->isChecked(), m_salesmanId, txtSalesman->text(), txtPercent->text()};
}

void frmCommissionSetup::ShowEditor(const mdlCommissionSetup::Entry& record)
{
    // Set with the name for each record, so a later save does not carry the previous row's
    // salesman.
    m_salesmanId = record.salesmanId;
    chkDefault->setChecked(record.isDefault);
    txtSalesman->setText(record.salesmanName);
    txtPercent->setText(record.percent);
}

void frmCommissionSetup::PickSalesman()
{
    if (const int party = PickPartyInto(txtSalesman); party > 0) {
        m_salesmanId = party;
        // Picking a salesman makes the entry his own rate, so the default mark is taken off. A
        // picker left without a choice changes neither.
        chkDefault->setChecked(false);
    }
}
