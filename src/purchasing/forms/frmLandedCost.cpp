#include "frmLandedCost.h"
#include "core/base/MsgBox.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlLandedCost.h"
#include "purchasing/mdlRecentDocumentPickers.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"

namespace {

VORN_REGISTER_FORM(frmLandedCost);

using namespace NamedControls;

} // namespace

frmLandedCost::frmLandedCost(QWidget* parent)
    : GuardedForm(QStringLiteral("frmLandedCost"), QStringLiteral("Landed Cost Allocation"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("LANDED COST ALLOCATION"),
                                       QStringLiteral("Allocate freight/duty/insurance across PO lines. Prorated by "
                                                      "qty or value."),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    txtPONo = MakeEntryBox(fraMain, "txtPONo");
    txtPONo->setReadOnly(true);
    auto* cmdPickPO = MakeButton(fraMain, "cmdPickPO", QStringLiteral("Pick PO"));
    cboCostType = MakeChoice(fraMain, "cboCostType", mdlLandedCost::kCostTypes);
    txtAmount = MakeEntryBox(fraMain, "txtAmount");
    cboMethod = MakeChoice(fraMain, "cboMethod", mdlLandedCost::kMethods);
    txtNotes = MakeEntryBox(fraMain, "txtNotes");
    txtNotes->setMaxLength(500);
    auto* grid = new QGridLayout;
    const auto place = [&](int row, const char* name, const QString& caption, QWidget* control) {
        grid->addWidget(MakeLabel(fraMain, name, caption), row, 0);
        grid->addWidget(control, row, 1);
    };
    place(0, "lblPOLbl", QStringLiteral("PO Number:"), txtPONo);
    grid->addWidget(cmdPickPO, 0, 2);
    place(1, "lblTypeLbl", QStringLiteral("Cost Type:"), cboCostType);
    place(2, "lblAmtLbl", QStringLiteral("Amount:"), txtAmount);
    place(3, "lblMethodLbl", QStringLiteral("Method:"), cboMethod);
    place(4, "lblNotesLbl", QStringLiteral("Notes:"), txtNotes);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* cmdAllocate = MakeButton(fraMain, "cmdAllocate", QStringLiteral("Allocate"), true);
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    buttons->addWidget(cmdAllocate);
    buttons->addWidget(cmdClose);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(MakeLabel(fraMain, "lblHelp",
                                QStringLiteral("BYVALUE: prorate by line value (qty x price). BYQTY: prorate by qty "
                                               "only.")));
    layout->addStretch(1);
    connect(cmdPickPO, &QPushButton::clicked, this, &frmLandedCost::PickPO);
    connect(cmdAllocate, &QPushButton::clicked, this, &frmLandedCost::Allocate);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape();
    Admit(QStringLiteral("PURCHASEORDER_EDIT"));
}

void frmLandedCost::PickPO()
{
    QString poNo;
    const int purchaseOrderID = mdlRecentDocumentPickers::PickPendingPurchaseOrder(0, &poNo);
    if (purchaseOrderID <= 0)
        return;
    mPurchaseOrderID = purchaseOrderID;
    txtPONo->setText(poNo);
}

void frmLandedCost::Allocate()
{
    if (mPurchaseOrderID == 0) {
        MsgBox(QStringLiteral("Pick a PO first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Currency amount;
    QString reason;
    if (!Currency::Parse(txtAmount->text(), amount, &reason)) {
        MsgBox(reason, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (amount <= Currency()) {
        MsgBox(QStringLiteral("Amount must be positive."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString costType = cboCostType->currentText();
    const QString method = cboMethod->currentText();
    if (MsgBox(QStringLiteral("Allocate ") + PurchaseFormParts::MoneyText(amount) + QStringLiteral(" ") + costType
                   + QStringLiteral(" across PO lines using ") + method + QStringLiteral("?"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString message;
    switch (mdlLandedCost::AllocateLandedCost(mPurchaseOrderID, amount, method, costType, txtNotes->text(), &message)) {
    case mdlLandedCost::Allocation::Refused:
        MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        return;
    case mdlLandedCost::Allocation::Recorded:
        MsgBox(QStringLiteral("Cost recorded. The PO has no line value to spread it over."), MsgButtons::OK,
               MsgIcon::Exclamation);
        break;
    case mdlLandedCost::Allocation::Spread:
        MsgBox(QStringLiteral("Allocated. Each line of the PO carries its share of the cost."), MsgButtons::OK,
               MsgIcon::Information);
        break;
    }
    txtAmount->clear();
    txtNotes->clear();
}
