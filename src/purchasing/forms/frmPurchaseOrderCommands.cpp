// The document commands of the purchase order form: save, load, submit, approve,
// receive and print the stored order.
#include "frmGRN.h"
#include "frmPurchaseOrder.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPurchasePrintData.h"
#include "print/mdlSalesPrintData.h"
#include "purchasing/mdlOrderApproval.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"
#include "widgets/FormPrompts.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

// Checks the form, copies it into a PurchaseOrder and has mdlPurchase store it. Each refusal
// returns before mPOID changes, so the user can correct the entry and save again.
void frmPurchaseOrder::SaveOrder()
{
    if (mSupplierID == 0) {
        FormPrompts::Warn(QStringLiteral("Supplier required"));
        return;
    }
    if (mLines.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Add at least one line"));
        return;
    }
    // Stays without a value unless numbering is manual, which lets the called code tell "no number
    // given" from a typed one.
    std::optional<QString> manualNumber;
    if (mdlNumbering::GetNumberingMode(QStringLiteral("PO_NO")).toUpper() == QLatin1String("MANUAL")) {
        manualNumber = txtPONo->text().trimmed();
        // ClearOrder writes AUTO into this box, so the word counts as no number, in any mix of
        // upper and lower case.
        if (manualNumber->isEmpty() || manualNumber->toUpper() == QLatin1String("AUTO")) {
            FormPrompts::Warn(QStringLiteral("PO Number is required (numbering is set to MANUAL)."));
            txtPONo->setFocus();
            return;
        }
    }
    mdlPurchase::PurchaseOrder order;
    order.purchaseOrderID = mPOID;
    order.supplierID = mSupplierID;
    order.poDate = dtpPODate->date();
    order.requiredDate = dtpRequiredDate->date();
    order.deliveryTerms = txtDeliveryTerms->text().trimmed();
    order.paymentTerms = txtPaymentTerms->text().trimmed();
    order.notes = txtNotes->text().trimmed();
    order.lines = mLines;
    QString message;
    const int id = mdlPurchase::SaveOrder(order, manualNumber, &message);
    if (id <= 0) {
        FormPrompts::Warn(message);
        return;
    }
    // Keeping the id makes the next save pass it on instead of 0, and lets submit, approve,
    // receipt and print work on this order.
    mPOID = id;
    mdlPurchase::PurchaseOrder stored;
    // Reads the order back to show the number it was stored under. If this read fails the save
    // still stands, and the box keeps its text.
    if (mdlPurchase::LoadPO(id, &stored, &message))
        txtPONo->setText(stored.poNo);
    FormPrompts::Inform(QStringLiteral("PO saved as DRAFT"));
}

void frmPurchaseOrder::LoadPO(int purchaseOrderID)
{
    if (purchaseOrderID < 1)
        return;
    // Has to run before anything is filled in: it sets mPOID to 0 and empties mLineNumbers, to
    // which the loop below appends.
    ClearOrder();
    mPOID = purchaseOrderID;
    mdlPurchase::PurchaseOrder order;
    QString message;
    if (!mdlPurchase::LoadPO(purchaseOrderID, &order, &message)) {
        if (!message.isEmpty())
            FormPrompts::Warn(message);
        return;
    }
    txtPONo->setText(order.poNo);
    // An order stored without a valid date leaves the default from ClearOrder in the box: today,
    // or a week from today for the required date.
    if (order.poDate.isValid())
        dtpPODate->setDate(order.poDate);
    if (order.requiredDate.isValid())
        dtpRequiredDate->setDate(order.requiredDate);
    mSupplierID = order.supplierID;
    txtSupplierName->setText(order.supplierName);
    txtPaymentTerms->setText(order.paymentTerms);
    txtDeliveryTerms->setText(order.deliveryTerms);
    txtNotes->setText(order.notes);
    ShowStatus(order.status);
    mLines = order.lines;
    // Numbers a loaded order from 1 without gaps: three lines become 1, 2, 3.
    for (int i = 1; i <= mLines.size(); ++i)
        mLineNumbers << i;
    FillLines();
}

void frmPurchaseOrder::SubmitApproval()
{
    if (mPOID == 0) {
        FormPrompts::Warn(QStringLiteral("Save PO first."));
        return;
    }
    if (MsgBox(QStringLiteral("Submit this PO for approval?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString errorText;
    if (!mdlOrderApproval::SubmitPOForApproval(mPOID, &errorText)) {
        MsgBox(QStringLiteral("Submit failed: ") + errorText, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Shown from the constant once the call has succeeded; the order is not read again.
    ShowStatus(mdlPurchase::kPendingApproval);
    FormPrompts::Inform(QStringLiteral("PO submitted for approval."));
}

void frmPurchaseOrder::ApproveOrder()
{
    if (mPOID == 0) {
        FormPrompts::Warn(QStringLiteral("Save PO first"));
        return;
    }
    // The right is tested before the question, so a user without it is not asked to confirm.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PURCHASEORDER_APPROVE"))) {
        FormPrompts::Warn(
            mdlPermission::RefusedWithRight(QStringLiteral("No permission to approve"), QStringLiteral("PURCHASEORDER_APPROVE")));
        return;
    }
    if (MsgBox(QStringLiteral("Approve this PO?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    if (!mdlPurchase::ApprovePurchaseOrder(mPOID, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    ShowStatus(mdlPurchase::kApproved);
    FormPrompts::Inform(QStringLiteral("PO approved"));
}

void frmPurchaseOrder::CreateGRN()
{
    if (mPOID == 0)
        return;
    // Asks mdlPurchase for the status by id instead of reading the label, which shows what this
    // form last displayed.
    if (!mdlPurchase::TakesReceipts(mdlPurchase::OrderStatus(mPOID))) {
        FormPrompts::Warn(QStringLiteral("PO must be approved before creating GRN"));
        return;
    }
    const int purchaseOrderID = mPOID; // opening the receipt form closes this one
    // qobject_cast gives null if no form or one of another type comes back, and QPointer turns
    // null if the form is deleted, so one test covers these cases.
    QPointer<frmGRN> grn = qobject_cast<frmGRN*>(OpenWorkspaceForm(QStringLiteral("frmGRN")));
    if (grn)
        grn->LoadFromPO(purchaseOrderID);
}

// Only the id is handed over, so edits on screen that have not been saved are not part of the
// printout.
void frmPurchaseOrder::PrintOrder()
{
    if (mPOID == 0)
        return;
    mdlPrintEngine::PrintDocument(QStringLiteral("PURCHASEORDER"),
                                  mdlSalesPrintData::GetPrintSize(QStringLiteral("PURCHASEORDER")),
                                  mdlPurchasePrintData::BuildPurchaseOrderPrintData(mPOID));
}
