/*
 * Shows the sales policy as four check boxes and two scope lists and writes it back as a whole.
 * The constructor builds three tinted groups, for invoice, POS and commission, and calls
 * LoadPolicy once Admit has passed. From then on the widgets hold the working values; changes stay
 * on screen until SavePolicy, run by the button or F5, sends all six values to
 * mdlSalesPolicySettings. Loading and saving cover the same six widgets, so a new setting has to
 * be added to both.
 */
#include "frmSalesPolicySettings.h"
#include "sales/mdlSalesPolicySettings.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SansSerifFont.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmSalesPolicySettings);

// One place for the tint, so the three groups look alike.
QGroupBox* MakePolicyFrame(QWidget* parent, const char* name, const QString& caption)
{
    auto* frame = NamedControls::MakeNamed<QGroupBox>(parent, name, caption);
    HeaderBand::Fill(frame, QColor(230, 251, 255));
    return frame;
}

} // namespace

frmSalesPolicySettings::frmSalesPolicySettings(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSalesPolicySettings"), QStringLiteral("Sales Policy Settings"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* band = HeaderBand::Make(fraMain, QStringLiteral("SALES POLICY SETTINGS"),
                                    QStringLiteral("Global toggles for invoice mandatories + commission/salesman scope"),
                                    {QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)});
    // The title label is found by its object name and used without a null test, so
    // HeaderBand::Make must go on creating one named lblTitle.
    band->findChild<QLabel*>(QStringLiteral("lblTitle"))->setFont(SansSerifFont(15, true));
    layout->addWidget(band);

    QGroupBox* fraSales = MakePolicyFrame(fraMain, "fraSales", QStringLiteral("Sales Invoice"));
    chkCustomerMandatory = MakeNamed<QCheckBox>(
        fraSales, "chkCustomerMandatory", QStringLiteral("Customer is MANDATORY on Sales Invoice (block save if missing)"));
    chkSalesmanMandatory = MakeNamed<QCheckBox>(
        fraSales, "chkSalesmanMandatory", QStringLiteral("Salesman is MANDATORY on Sales Invoice (block save if missing)"));
    // Both scope lists take their entries from Scopes(), as does cboCommScope below. The chosen
    // text itself is what gets loaded and saved, so a change to those texts also affects values
    // already stored.
    cboSalesmanScope = MakeChoice(fraSales, "cboSalesmanScope", mdlSalesPolicySettings::Scopes());
    auto* salesLayout = new QVBoxLayout(fraSales);
    salesLayout->addWidget(chkCustomerMandatory);
    salesLayout->addWidget(chkSalesmanMandatory);
    auto* salesmanRow = new QHBoxLayout;
    AddLabelledField(salesmanRow, fraSales, "lblSalesmanScopeLbl", QStringLiteral("Salesman scope:"), cboSalesmanScope);
    salesmanRow->addStretch(1);
    salesLayout->addLayout(salesmanRow);

    QGroupBox* fraPOS = MakePolicyFrame(fraMain, "fraPOS", QStringLiteral("POS Terminal"));
    chkPOSCustomerMandatory = MakeNamed<QCheckBox>(
        fraPOS, "chkPOSCustomerMandatory", QStringLiteral("Customer is MANDATORY on POS (block sale if Walk-in)"));
    chkPOSSalesmanMandatory = MakeNamed<QCheckBox>(
        fraPOS, "chkPOSSalesmanMandatory", QStringLiteral("Salesman is MANDATORY on POS (require salesman tag)"));
    auto* posLayout = new QVBoxLayout(fraPOS);
    posLayout->addWidget(chkPOSCustomerMandatory);
    posLayout->addWidget(chkPOSSalesmanMandatory);

    QGroupBox* fraComm = MakePolicyFrame(fraMain, "fraComm", QStringLiteral("Commission"));
    cboCommScope = MakeChoice(fraComm, "cboCommScope", mdlSalesPolicySettings::Scopes());
    auto* commLayout = new QVBoxLayout(fraComm);
    auto* commRow = new QHBoxLayout;
    AddLabelledField(commRow, fraComm, "lblCommScopeLbl", QStringLiteral("Commission applied at:"), cboCommScope);
    commRow->addStretch(1);
    commLayout->addLayout(commRow);
    commLayout->addWidget(MakeLabel(fraComm, "lblCommHelp",
                                    QStringLiteral("INVOICE = one rate for whole invoice total. LINE = each line gets its "
                                                   "own rate.")));

    // The order of these calls sets the order on screen, whatever the order in which the groups
    // were built; the stretch after them keeps the groups together at the top.
    layout->addWidget(fraSales);
    layout->addWidget(fraPOS);
    layout->addWidget(fraComm);
    layout->addStretch(1);
    auto* cmdSave = MakeButton(fraMain, "cmdSave", QStringLiteral("SAVE SETTINGS (F5)"), true);
    HeaderBand::Fill(cmdSave, QColor(51, 102, 0));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSave);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    connect(cmdSave, &QPushButton::clicked, this, &frmSalesPolicySettings::SavePolicy);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });

    // A refusal leaves the form built but the stored policy unread, so the widgets keep their
    // initial state. LoadPolicy has to come after the widgets exist, because it writes straight
    // into them.
    if (!Admit({}))
        return;
    LoadPolicy();
}

// F5 saves on this screen, where on the list screens it loads again; the caption of the save
// button says so. A key not named here is reported as unused.
bool frmSalesPolicySettings::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("SALES_POLICY_SETTINGS"));
        return true;
    case Qt::Key_F5:
        SavePolicy();
        return true;
    default:
        return false;
    }
}

void frmSalesPolicySettings::LoadPolicy()
{
    // The policy is read in one call, so the six widgets show values from the same read.
    const mdlSalesPolicySettings::Policy policy = mdlSalesPolicySettings::Load();
    chkCustomerMandatory->setChecked(policy.customerMandatory);
    chkSalesmanMandatory->setChecked(policy.salesmanMandatory);
    chkPOSCustomerMandatory->setChecked(policy.posCustomerMandatory);
    chkPOSSalesmanMandatory->setChecked(policy.posSalesmanMandatory);
    // In a list that can't be typed in, setCurrentText selects the entry with exactly this text
    // and changes nothing if there is none. A stored scope missing from Scopes() would thus leave
    // the earlier selection showing.
    cboCommScope->setCurrentText(policy.commissionScope);
    cboSalesmanScope->setCurrentText(policy.salesmanScope);
}

void frmSalesPolicySettings::SavePolicy()
{
    QString message;
    // The values go by position, not by name. Four booleans in a row mean that a swapped pair
    // would still compile and store the wrong setting. The commission scope comes before the
    // salesman scope, the reverse of their order on screen.
    if (!mdlSalesPolicySettings::Save({chkCustomerMandatory->isChecked(), chkSalesmanMandatory->isChecked(),
                                       chkPOSCustomerMandatory->isChecked(), chkPOSSalesmanMandatory->isChecked(),
                                       cboCommScope->currentText(), cboSalesmanScope->currentText()},
                                      &message)) {
        FormPrompts::Tell(message);
        // After a failed save the widgets are left alone, so the user can correct the entry or try
        // again without setting everything anew.
        return;
    }
    FormPrompts::Inform(QStringLiteral("Sales policy saved."));
}
