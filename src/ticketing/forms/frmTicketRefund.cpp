/*
 * Builds the refund and void form and takes it from an invoice number to a posted reversal. Lookup
 * finds the invoice, keeps its ID and what the customer paid, and passes any payout refusal to
 * OfferModesThatApply, which sets the combo entries that can be chosen and refreshes the preview.
 * Process relies on that state: it reads the controls into one request, asks for confirmation with
 * the preview text and hands the request to mdlTicketRefund. The combos are read by position, so
 * the entry lists, the entry constants and GetRefundModeCode must change together.
 */
#include "frmTicketRefund.h"
#include "frmTicketFormParts.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlTicketRefundPrintData.h"
#include "ticketing/mdlTicketInvoice.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "ticketing/mdlTicketRefund.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStandardItemModel>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketRefund);

// Process looks only at the position: entry 0 gives kRefunded, any other gives kVoided. The
// wording can change, the order cannot.
const QStringList kRefundTypes{QStringLiteral("REFUNDED (refund customer)"), QStringLiteral("VOIDED (cancel before flight)")};
// GetRefundModeCode turns positions 0, 1 and 2 into the engine's codes; the code written in the
// text is for display only.
const QStringList kRefundModes{QStringLiteral("CASH_BANK - Pay back via cash/bank"),
                               QStringLiteral("CREDIT_NOTE - Issue credit note"),
                               QStringLiteral("VOID_NO_PAY - Just reverse (no payment)")};
using TicketFormParts::kCrLf;
// This is also the loop bound in OfferModesThatApply, which switches every entry before it, here 0
// and 1. An entry placed after it would stay enabled for an invoice that can pay nothing back.
constexpr int kVoidNoPayEntry = 2;
constexpr int kRefundedEntry = 0;
constexpr int kVoidedEntry = 1;

} // namespace

frmTicketRefund::frmTicketRefund(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketRefund"), QStringLiteral(" Ticket Refund / Void"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraHeader = MakeNamed<QFrame>(fraMain, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("Refund / Void Ticket Invoice"), 14, true));
    header->addWidget(
        MakeLabel(fraHeader, "lblSubtitle", QStringLiteral("Reverses ledger entries and tracks how refund was paid")));

    auto* fraInvoice = MakeNamed<QGroupBox>(fraMain, "fraInvoice", QStringLiteral("  SELECT INVOICE  "));
    txtInvNo = MakeTextBox(fraInvoice, "txtInvNo");
    auto* cmdLookup = MakeButton(fraInvoice, "cmdLookup", QStringLiteral("Lookup"), true);
    lblCustomer = MakeLabel(fraInvoice, "lblCustomer", QStringLiteral("-"), 0, true);
    lblTotal = MakeLabel(fraInvoice, "lblTotal", QStringLiteral("0.00"), 0, true);
    lblCurrentStatus = MakeLabel(fraInvoice, "lblCurrentStatus", QStringLiteral("-"), 0, true);
    lblCurrentStatus->setMinimumWidth(Twips::ToPx(1400));
    auto* invoiceRow = new QHBoxLayout(fraInvoice);
    AddLabelledField(invoiceRow, fraInvoice, "lblInvNoCaption", QStringLiteral("Invoice No:"), txtInvNo, 1);
    invoiceRow->addWidget(cmdLookup);
    AddLabelledField(invoiceRow, fraInvoice, "lblCustomerCaption", QStringLiteral("Customer:"), lblCustomer, 2);
    AddLabelledField(invoiceRow, fraInvoice, "lblTotalCaption", QStringLiteral("Total Selling:"), lblTotal);
    AddLabelledField(invoiceRow, fraInvoice, "lblStatusCaption", QStringLiteral("Current Status:"), lblCurrentStatus);

    cmdProcess = MakeButton(fraMain, "cmdProcess", QStringLiteral("PROCESS REFUND/VOID"), true);
    auto* cmdPrint = MakeButton(fraMain, "cmdPrint", QStringLiteral("Print Voucher"));
    auto* cmdCancel = MakeButton(fraMain, "cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdProcess, cmdPrint, cmdCancel})
        buttons->addWidget(button);

    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(fraHeader);
    page->addWidget(fraInvoice);
    page->addWidget(BuildDetails(fraMain), 1);
    page->addLayout(buttons);

    connect(cmdLookup, &QPushButton::clicked, this, &frmTicketRefund::Lookup);
    connect(cmdProcess, &QPushButton::clicked, this, &frmTicketRefund::Process);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTicketRefund::PrintVoucher);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // QComboBox emits activated only when the user chooses, not on setCurrentIndex, so code that
    // changes the mode has to call ApplyRefundMode itself.
    connect(cmbRefundMode, &QComboBox::activated, this, &frmTicketRefund::ApplyRefundMode);
    for (QLineEdit* box : {txtInvNo, txtRefundRef})
        connect(box, &QLineEdit::textChanged, box, [box] { InputHelpers::UpperCaseTextBox(box); });
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    // When Admit returns false the payment methods are not loaded and no invoice is selected, so
    // Process returns at once on the ID of 0.
    if (!Admit(QStringLiteral("TICKET_REFUND")))
        return;
    // Fills the combo and the ID-to-type map together; Process later looks up the chosen method's
    // type in that map. The combo must exist by now, so this follows BuildDetails.
    TicketFormParts::FillPaymentMethods(cmbPaymentMethod, &m_methodTypes);
    // Starts in the same state as after a failed lookup: processing disabled, all modes on offer
    // and the preview's placeholder replaced.
    ClearSelection();
}

// Creates the input controls and returns their frame for the caller to lay out. The members are
// null until this has run, so it comes before the connections and the loading of payment methods.
QWidget* frmTicketRefund::BuildDetails(QWidget* parent)
{
    auto* fraAction = MakeNamed<QGroupBox>(parent, "fraAction", QStringLiteral("  REFUND DETAILS  "));
    cmbRefundType = MakeChoice(fraAction, "cmbRefundType", kRefundTypes);
    cmbRefundMode = MakeChoice(fraAction, "cmbRefundMode", kRefundModes);
    cmbPaymentMethod = MakeNamed<QComboBox>(fraAction, "cmbPaymentMethod");
    txtRefundRef = MakeTextBox(fraAction, "txtRefundRef");
    dtRefundDate = MakeDatePicker(fraAction, "dtRefundDate", QDate::currentDate());
    txtReason = MakeNamed<QPlainTextEdit>(fraAction, "txtReason");
    txtReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of being typed into the reason.
    txtReason->setTabChangesFocus(true);
    lblPreview = MakeLabel(fraAction, "lblPreview", QStringLiteral("Select invoice and mode to preview"), 0, true);
    lblPreview->setWordWrap(true);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(cmbRefundMode, 1);
    modeRow->addWidget(
        MakeLabel(fraAction, "lblModeHint", QStringLiteral("(Cash: pay back. CreditNote: future use. Void: no payment)")));
    auto* grid = new QGridLayout(fraAction);
    const auto addRow = [&](int row, const char* caption) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), fraAction), row, 0, Qt::AlignTop);
    };
    addRow(0, "Refund Type:");
    grid->addWidget(cmbRefundType, 0, 1);
    addRow(1, "Refund Mode:");
    grid->addLayout(modeRow, 1, 1);
    addRow(2, "Payment Method:");
    grid->addWidget(cmbPaymentMethod, 2, 1);
    addRow(3, "Reference No:");
    grid->addWidget(txtRefundRef, 3, 1);
    addRow(4, "Refund Date:");
    grid->addWidget(dtRefundDate, 4, 1, Qt::AlignLeft);
    addRow(5, "Reason:");
    grid->addWidget(txtReason, 5, 1);
    addRow(6, "Will Post:");
    grid->addWidget(lblPreview, 6, 1);
    grid->setColumnStretch(1, 1);
    // Only the reason row takes up spare height.
    grid->setRowStretch(5, 1);
    return fraAction;
}

// The one translation from combo position to payout code, shared by the preview, the enabling of
// controls and the request so that they agree. The default branch covers entry 0 and also -1, when
// nothing is chosen.
QString frmTicketRefund::GetRefundModeCode() const
{
    switch (cmbRefundMode->currentIndex()) {
    case 1:
        return mdlTicketRefund::kCreditNote;
    case 2:
        return mdlTicketRefund::kVoidNoPay;
    default:
        return mdlTicketRefund::kCashBank;
    }
}

// A payment method and reference count only for a cash or bank payout, the one case in which
// Process reads them. Text typed before a change of mode stays in the disabled box.
void frmTicketRefund::ApplyRefundMode()
{
    const bool cashBank = GetRefundModeCode() == mdlTicketRefund::kCashBank;
    cmbPaymentMethod->setEnabled(cashBank);
    txtRefundRef->setEnabled(cashBank);
    UpdatePostingPreview();
}

// Process repeats this text in its confirmation, so it must be refreshed whenever the mode or
// mPayout changes. For an invoice of 500 on which 200 was paid, the amount named is 200.
void frmTicketRefund::UpdatePostingPreview()
{
    // The refund pays back what the customer paid on the invoice, not its total.
    const QString paid = mPayout.Format() + QStringLiteral(" (what the customer paid)");
    const QString mode = GetRefundModeCode();
    if (mode == mdlTicketRefund::kCashBank)
        lblPreview->setText(QStringLiteral("1. Reverse all sale/cost ledger entries  |  2. DR Customer / CR Cash-Bank for ")
                            + paid);
    else if (mode == mdlTicketRefund::kCreditNote)
        lblPreview->setText(QStringLiteral("1. Reverse all sale/cost entries  |  2. Issue credit note ") + paid
                            + QStringLiteral(" for future use"));
    else
        lblPreview->setText(QStringLiteral("Reverse all sale/cost entries only (use when customer hadn't paid yet)"));
}

// An invoice that can pay nothing back offers only VOID_NO_PAY, chosen for the user, so the
// confirmation never leads to a refusal.
void frmTicketRefund::OfferModesThatApply(const QString& payoutRefusal)
{
    // Read before mPayoutRefusal is overwritten: it tells whether the previous invoice forced the
    // present choices.
    const bool wasForced = !mPayoutRefusal.isEmpty();
    mPayoutRefusal = payoutRefusal;
    // Single entries are disabled through QStandardItemModel, which a QComboBox uses by default.
    // With another kind of model this cast would give null.
    auto* entries = qobject_cast<QStandardItemModel*>(cmbRefundMode->model());
    for (int entry = 0; entry < kVoidNoPayEntry; ++entry)
        entries->item(entry)->setEnabled(payoutRefusal.isEmpty());
    // Nothing to pay back is nothing refunded: the invoice is voided.
    qobject_cast<QStandardItemModel*>(cmbRefundType->model())->item(kRefundedEntry)->setEnabled(payoutRefusal.isEmpty());
    cmbRefundMode->setToolTip(payoutRefusal);
    cmbRefundType->setToolTip(payoutRefusal.isEmpty() ? QString() : mdlTicketRefund::kOnlyVoided);
    if (!payoutRefusal.isEmpty()) {
        // Disabling an entry does not move the selection away from it, so the remaining choice is
        // set here.
        cmbRefundMode->setCurrentIndex(kVoidNoPayEntry);
        cmbRefundType->setCurrentIndex(kVoidedEntry);
    } else if (wasForced) {
        // Only a forced choice is undone. If the user picked the credit note and then looks up
        // another invoice that can pay back, wasForced is false and the pick stays.
        cmbRefundMode->setCurrentIndex(0);
        cmbRefundType->setCurrentIndex(kRefundedEntry);
    }
    // Needed even when no index changed, because the payout amount in the preview may be new.
    ApplyRefundMode();
}

// The ID and payout are reset before OfferModesThatApply runs, since the preview it refreshes
// reads mPayout. The typed number, reason and reference are left as they are.
void frmTicketRefund::ClearSelection()
{
    mSelectedInvoiceID = 0;
    mPayout = {};
    lblCustomer->setText(QStringLiteral("-"));
    lblTotal->setText(QStringLiteral("0.00"));
    lblCurrentStatus->setText(QStringLiteral("-"));
    lblCurrentStatus->setStyleSheet({});
    cmdProcess->setEnabled(false);
    OfferModesThatApply({});
}

// Runs from the button and from Enter in the number box.
void frmTicketRefund::Lookup()
{
    const QString number = txtInvNo->text().trimmed();
    if (number.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Enter invoice number"));
        txtInvNo->setFocus();
        return;
    }
    QString error;
    const std::optional<mdlTicketInvoiceRead::Summary> invoice = mdlTicketInvoiceRead::FindInvoiceByNo(number, &error);
    if (!invoice) {
        // Never leave an earlier invoice selected behind a number that was not found.
        ClearSelection();
        // A missing invoice and a failed search both return no value; only the error text tells
        // them apart.
        if (error.isEmpty())
            FormPrompts::Warn(QStringLiteral("Invoice not found."));
        else
            MsgBox(QStringLiteral("Lookup error: ") + error);
        return;
    }
    mSelectedInvoiceID = invoice->invoiceID;
    mPayout = invoice->Paid();
    lblCustomer->setText(invoice->customerName);
    lblTotal->setText(invoice->total.Format());
    TicketFormParts::ShowStatus(lblCurrentStatus, invoice->status);
    // An empty refusal leaves every mode open. mPayout must already be set, both for this
    // judgement and for the preview.
    OfferModesThatApply(mdlTicketRefund::PayoutRefusal(invoice->status, mPayout));
    // A voided or refunded invoice stays selected and shown, so its voucher can still be printed,
    // but it cannot be processed again from here.
    const bool cancelled = invoice->status == mdlTicketInvoice::kVoided || invoice->status == mdlTicketInvoice::kRefunded;
    cmdProcess->setEnabled(!cancelled);
    if (cancelled)
        FormPrompts::Warn(QStringLiteral("Invoice is already ") + invoice->status + QStringLiteral("."));
}

// All checks and prompts come before the engine is called, so leaving at any of them posts nothing
// and keeps the form open with its input.
void frmTicketRefund::Process()
{
    if (mSelectedInvoiceID <= 0)
        return;
    if (txtReason->toPlainText().trimmed().isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Please enter a reason"));
        txtReason->setFocus();
        return;
    }
    const QString status =
        cmbRefundType->currentIndex() == kRefundedEntry ? mdlTicketInvoice::kRefunded : mdlTicketInvoice::kVoided;
    // The reason is tested trimmed but sent as typed. The payout part keeps its defaults unless
    // the mode is cash or bank.
    mdlTicketRefund::RefundRequest request{.invoiceID = mSelectedInvoiceID,
                                           .newStatus = status,
                                           .reason = txtReason->toPlainText(),
                                           .payoutMode = GetRefundModeCode(),
                                           .date = dtRefundDate->date()};
    // Backs up the disabled combo entries: a paying mode is turned down here too while a refusal
    // stands.
    if (request.payoutMode != mdlTicketRefund::kVoidNoPay && !mPayoutRefusal.isEmpty()) {
        FormPrompts::Warn(mPayoutRefusal);
        cmbRefundMode->setFocus();
        return;
    }
    if (request.payoutMode == mdlTicketRefund::kCashBank) {
        if (cmbPaymentMethod->currentIndex() < 0) {
            FormPrompts::Warn(QStringLiteral("Select payment method for cash/bank refund"));
            cmbPaymentMethod->setFocus();
            return;
        }
        const int methodID = cmbPaymentMethod->currentData().toInt();
        // The type comes from the map filled with the combo; an ID missing there gives an empty
        // type.
        request.payout = {.methodId = methodID,
                          .methodName = cmbPaymentMethod->currentText(),
                          .methodType = m_methodTypes.value(methodID),
                          .reference = txtRefundRef->text()};
        // The method's type decides what is asked for. A false result abandons the processing
        // before the confirmation.
        if (!TicketFormParts::AskPaymentDetails(request.payout.methodType, this, &request.payout.details))
            return;
    }
    // Shows the status, the payout code and the posting preview; any answer but Yes stops here.
    if (MsgBox(QStringLiteral("Process ") + status + QStringLiteral(" (") + request.payoutMode + QStringLiteral(")?") + kCrLf
                   + kCrLf + lblPreview->text() + kCrLf + kCrLf + QStringLiteral("This cannot be undone."),
               MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Confirm"))
        != MsgResult::Yes)
        return;
    // Stays 0 unless the engine sets it, and the credit note line is added to the closing message
    // only for an ID above 0.
    int creditNoteID = 0;
    QString message;
    if (!mdlTicketRefund::RefundTicketInvoice(request, creditNoteID, message)) {
        MsgBox(status + QStringLiteral(" failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    QString done = QStringLiteral("Invoice ") + status + QStringLiteral(" successfully.");
    if (creditNoteID > 0)
        done += kCrLf + QStringLiteral("Credit Note issued: ") + mdlTicketInvoiceRead::CreditNoteNo(creditNoteID);
    FormPrompts::Inform(done);
    close();
}

// Needs only a selected invoice and does not depend on the process button being enabled.
void frmTicketRefund::PrintVoucher()
{
    if (mSelectedInvoiceID <= 0) {
        FormPrompts::Inform(QStringLiteral("Look up an invoice first."));
        return;
    }
    mdlPrintEngine::PrintDocument(QStringLiteral("REFUND"), {},
                                  mdlTicketRefundPrintData::BuildTicketRefundPrintData(mSelectedInvoiceID));
}

// True means the key has been dealt with. Enter looks up from the number box and may move on from
// the reference box; elsewhere it returns false, so Enter in the reason is left to that box.
bool frmTicketRefund::OnPreviewKey(QKeyEvent* event)
{
    if (!InputHelpers::IsEnter(event))
        return false;
    if (focusWidget() == txtInvNo) {
        Lookup();
        return true;
    }
    return focusWidget() == txtRefundRef && InputHelpers::MoveNextOnEnter(this, event);
}
