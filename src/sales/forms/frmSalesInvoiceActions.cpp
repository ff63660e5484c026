// What frmSalesInvoice does with the stored document: save, post or approve, collect
// payment, void, print, e-mail and redeem loyalty points.
#include "core/base/MsgBox.h"
#include "frmPolicyOverridePrompt.h"
#include "core/base/Session.h"
#include "frmSalesInvoice.h"
#include "pricing/forms/frmLoyaltyRedeem.h"
#include "pricing/mdlLoyalty.h"
#include "notify/mdlDirectSend.h"
#include "print/mdlSalesPrintData.h"
#include "receipts/forms/frmPaymentDialog.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesCommission.h"
#include "sales/mdlSalesMail.h"
#include "services/mdlPermission.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Anything but Yes counts as a refusal, so a caller that returns on false leaves the document as
// it was.
bool ConfirmStep(const QString& text)
{
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
}

// Only answers whether the right is held and shows nothing; each caller words its own refusal.
bool SalesRight(const char* key)
{
    return mdlPermission::IsActionAllowed(QString::fromLatin1(key));
}

} // namespace

// Hands over what is on screen as Document() builds it. An id below 1 means nothing was saved, and
// the screen then keeps the id it had before.
void frmSalesInvoice::SaveDocument()
{
    // The override prompt goes in as a callback, so the saving code can ask its question without
    // knowing this form.
    const int id = mdlSales::SaveSalesDocument(Document(), &frmPolicyOverridePrompt::AskOverride);
    if (id < 1)
        return;
    // Taken over before the read-back, because posting, voiding, printing and the rest all test
    // mInvoiceID. If the read then finds nothing, the document still counts as saved, with an
    // empty number box and the shorter message.
    mInvoiceID = id;
    const auto stored = mdlSales::ReadDocument(id);
    txtInvoiceNo->setText(stored ? stored->number : QString());
    FormPrompts::Inform(stored ? QStringLiteral("%1 %2 saved as DRAFT").arg(mdlSalesDocument::KindName(stored->type),
                                                                            stored->number)
                               : QStringLiteral("Saved as DRAFT"));
}

// Works on the stored document: only the id is passed on, so a line changed on screen since the
// last save is not part of what posts. The checks run from saved, to permitted, to found, before
// the user is asked anything.
void frmSalesInvoice::PostDocument()
{
    if (mInvoiceID == 0) {
        FormPrompts::Warn(QStringLiteral("Save invoice first"));
        return;
    }
    if (!SalesRight("SALESINVOICE_POST")) {
        FormPrompts::Warn(mdlPermission::RefusedPostingText(QStringLiteral("SALESINVOICE_POST")));
        return;
    }
    // What was saved decides whether the document posts or is approved.
    const auto stored = mdlSales::ReadDocument(mInvoiceID);
    if (!stored) {
        FormPrompts::Warn(QStringLiteral("Invoice not found"));
        return;
    }
    // This comes after the right is checked, so approving needs SALESINVOICE_POST as well. The
    // upper-case type is used for the message texts alone.
    if (mdlSalesDocument::IsApprovalType(stored->type)) {
        ApproveDocument(stored->type.toUpper());
        return;
    }
    if (!ConfirmStep(QStringLiteral("Post invoice? This will deduct stock and post to GL.")))
        return;
    // On failure the status and the buttons stay as they were, so the user can try again.
    if (!mdlSales::PostSalesInvoice(mInvoiceID))
        return;
    // The screen is brought to the posted state before payment is offered: posting is already done
    // and stands even if the payment dialog is closed or cannot open.
    ShowStatus(mdlSales::kPosted);
    cmdPost->setEnabled(false);
    cmdVoid->setEnabled(true);
    ShowCustomerInfo();
    if (ConfirmStep(QStringLiteral("Invoice posted.\n\nCollect payment now?")))
        CollectPayment();
    else
        FormPrompts::Inform(QStringLiteral("Invoice posted successfully"));
}

// Relies on PostDocument, its caller, for the right, the saved id and the stored type. Unlike
// posting it leaves cmdVoid as it is and offers no payment.
void frmSalesInvoice::ApproveDocument(const QString& type)
{
    if (!ConfirmStep(type + QStringLiteral(" does not post to stock. Confirm as approved?")))
        return;
    if (!mdlSales::ApproveSalesDocument(mInvoiceID))
        return;
    ShowStatus(mdlSales::kApproved);
    cmdPost->setEnabled(false);
    FormPrompts::Inform(type + QStringLiteral(" approved."));
}

// Reads the document afresh, so the total and the amount already paid are the stored ones;
// customer and date come from the screen. A document that cannot be read and a dialog that cannot
// be opened end in the same warning.
void frmSalesInvoice::CollectPayment()
{
    const auto stored = mdlSales::ReadDocument(mInvoiceID);
    // Each receipt the dialog records raises the invoice's paid amount in the receipt's transaction.
    const bool shown = stored
        && FormRegistry::ShowDialog(QStringLiteral("frmPaymentDialog"), this, [&](QWidget* w) {
               // The cast is unchecked: the registered name must go on producing a
               // frmPaymentDialog. The fields are filled here, before the user can work in the
               // dialog.
               auto* dialog = static_cast<frmPaymentDialog*>(w);
               dialog->mDocType = mdlSales::kDocKind;
               dialog->mDocID = mInvoiceID;
               dialog->mPartyID = mCustomerID;
               dialog->mTotalDue = stored->total;
               dialog->mAlreadyPaid = stored->paid;
               dialog->mDocDate = dtpInvoiceDate->date();
               dialog->mConfirmed = false;
               dialog->mPaidThisSession = Currency();
           });
    if (!shown)
        FormPrompts::Warn(QStringLiteral("Payment dialog error: the payment dialog could not be opened.\n\n"
                            "You can record payment manually from Accounts > Receipt."));
    ShowCustomerInfo();
}

// Every question comes before the one call that changes anything, so leaving at any of them keeps
// the invoice as it stands.
void frmSalesInvoice::VoidDocument()
{
    if (mInvoiceID == 0)
        return;
    if (!SalesRight("SALESINVOICE_VOID")) {
        FormPrompts::Warn(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("SALESINVOICE_VOID")));
        return;
    }
    // No figure counts as zero, and the extra commission question is then skipped.
    const Currency paid = mdlSalesCommission::PaidStanding(mInvoiceID).value_or(Currency());
    if (paid > Currency()
        && !ConfirmStep(QStringLiteral("A commission of %1 was paid on this invoice. Voiding it takes that back from "
                                       "the salesman's next commission payment.\n\nVoid the invoice?")
                            .arg(paid.Format())))
        return;
    bool accepted = false;
    const QString reason = InputBox(QStringLiteral("Reason for voiding:"), QStringLiteral("Void Invoice"), {}, &accepted);
    // Cancelling and confirming an empty box both stop the voiding, since a reason has to go with
    // it.
    if (!accepted || reason.isEmpty())
        return;
    Currency takenBack;
    // The void itself reports what it took back, and the closing message uses that figure rather
    // than the one read before the questions.
    if (!mdlSales::VoidSalesInvoice(mInvoiceID, reason, &takenBack))
        return;
    ShowStatus(mdlSales::kVoid);
    cmdPost->setEnabled(false);
    cmdVoid->setEnabled(false);
    ShowCustomerInfo();
    FormPrompts::Inform(takenBack > Currency()
                            ? QStringLiteral("Invoice voided. The paid commission of %1 is taken back from the "
                                             "salesman's next commission payment.")
                                  .arg(takenBack.Format())
                            : QStringLiteral("Invoice voided"));
}

// Prints the stored document by its id and does nothing, without a message, while none has been
// saved.
void frmSalesInvoice::PrintDocument()
{
    if (mInvoiceID == 0)
        return;
    if (!SalesRight("SALESINVOICE_PRINT")) {
        FormPrompts::Warn(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("SALESINVOICE_PRINT")));
        return;
    }
    // One series key selects both the paper size and the engine's settings, so the two must stay
    // the same.
    mdlPrintEngine::PrintDocument(mdlSales::kSeries, mdlSalesPrintData::GetPrintSize(mdlSales::kSeries),
                                  mdlSalesPrintData::BuildSalesInvoicePrintData(mInvoiceID));
}

// Composing and sending are separate steps: the first yields address, subject and body from the
// stored document, the second only delivers them.
void frmSalesInvoice::EmailDocument()
{
    if (mInvoiceID == 0)
        return;
    if (!SalesRight("SALESINVOICE_EMAIL")) {
        FormPrompts::Warn(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("SALESINVOICE_EMAIL")));
        return;
    }
    QString error;
    const auto mail = mdlSalesMail::ComposeInvoiceMail(mInvoiceID, &error);
    if (!mail) {
        // A mail that could not be composed may come without a text; the command then ends
        // silently.
        if (!error.isEmpty())
            MsgBox(QStringLiteral("Email error: ") + error);
        return;
    }
    // Trimmed for the test, so an address of blanks alone counts as none.
    if (mail->address.trimmed().isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Customer has no email address on file"));
        return;
    }
    QString result;
    if (mdlDirectSend::SendTenantEmail(mail->address, mail->subject, mail->body,
                                       QStringLiteral("SALESINVOICE_CREATE"), mail->name, &result))
        FormPrompts::Inform(QStringLiteral("%1 %2 emailed to %3").arg(mail->kind, mail->number, mail->address));
    else
        FormPrompts::Warn(QStringLiteral("%1 %2 was not emailed: %3.\n\nCheck the e-mail gateway's settings "
                                         "(System > Notification Gateway) and try again.")
                              .arg(mail->kind, mail->number, result));
}

// The redemption is written against the stored invoice, which is why both a customer and a saved
// id are required first.
void frmSalesInvoice::RedeemLoyalty()
{
    if (!mdlLoyalty::IsLoyaltyEnabled()) {
        FormPrompts::Inform(QStringLiteral("Loyalty program is disabled."));
        return;
    }
    if (mCustomerID <= 0) {
        FormPrompts::Inform(QStringLiteral("Pick a customer first."));
        return;
    }
    if (mInvoiceID == 0) {
        FormPrompts::Inform(QStringLiteral("Save the invoice first (so the redemption can be linked to it)."));
        return;
    }
    if (!SalesRight("SALESINVOICE_EDIT")) {
        FormPrompts::Warn(mdlPermission::RefusedWithRight(QStringLiteral("No permission"), QStringLiteral("SALESINVOICE_EDIT")));
        return;
    }
    // Valued on what the invoice comes to without it, as at the till.
    const Currency subtotal = mTotals.total + mTotals.redeemed;
    // A total of 90.00 with 10.00 already redeemed is valued at 100.00, so an earlier redemption
    // does not shrink the base of the next.
    if (subtotal <= Currency()) {
        FormPrompts::Inform(QStringLiteral("No subtotal yet."));
        return;
    }
    bool confirmed = false;
    int points = 0;
    QString mode;
    FormRegistry::ShowDialog(QStringLiteral("frmLoyaltyRedeem"), this, [&](QWidget* w) {
        auto* dialog = static_cast<frmLoyaltyRedeem*>(w);
        dialog->mCustomerID = mCustomerID;
        dialog->mInvoiceSubtotal = subtotal;
        dialog->mResultConfirmed = false;
        // The results are copied as the dialog finishes. The locals are captured by reference, so
        // this holds only while ShowDialog returns after the dialog has closed.
        connect(dialog, &QDialog::finished, this, [dialog, &confirmed, &points, &mode] {
            confirmed = dialog->mResultConfirmed;
            points = dialog->mResultPoints;
            mode = dialog->mResultMode;
        });
    });
    if (!confirmed)
        return;
    QString message;
    const Currency value = mdlSales::RedeemOnDocument(mInvoiceID, points, mode, subtotal, &message);
    // Zero or less means nothing was redeemed; the screen keeps its totals and shows the reason if
    // one was given.
    if (value <= Currency()) {
        if (!message.isEmpty())
            FormPrompts::Warn(message);
        return;
    }
    // The new value replaces the former one instead of adding to it, and must be in place before
    // the totals are worked out.
    mRedeemed = value;
    RecalcTotals();
    ShowCustomerInfo(); // the balance beside the customer, after the points left it
    FormPrompts::Inform(QStringLiteral("Redeemed %1 points = ").arg(points) + value.Format() + QStringLiteral(" off."));
}
