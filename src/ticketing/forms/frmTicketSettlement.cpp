/*
 * Runs the modal dialog that settles one ticket invoice with one or more payment lines. The first
 * showEvent checks the permission, loads the invoice and queues the offer of earlier receipts, so
 * invoiceID must be set before the dialog is shown. AddLine and RemoveLine change only
 * mMethodLines in memory, then redraw the list and totals from it; Settle hands over all lines in
 * one call once they add up to mAmountDue. Applying receipts is separate from that: it happens as
 * soon as the user agrees, and the invoice is then read again.
 */
#include "frmTicketSettlement.h"
#include "frmTicketFormParts.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlSettlementPrintData.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "ticketing/mdlTicketReceiptApply.h"
#include "ticketing/mdlTicketSettlement.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/GuardedForm.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <algorithm>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketSettlement);

} // namespace

// Only builds and connects the controls. The invoice ID is still 0 at this point, so all loading
// waits for showEvent.
frmTicketSettlement::frmTicketSettlement(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTicketSettlement"));
    setWindowTitle(QStringLiteral(" Settlement - Split Payment"));
    auto* fraMain = MakeNamed<QGroupBox>(this, "fraMain");
    (new QVBoxLayout(this))->addWidget(fraMain);
    auto* page = new QVBoxLayout(fraMain);

    auto* fraHeader = MakeNamed<QFrame>(fraMain, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("SETTLEMENT"), 14, true));
    header->addWidget(
        MakeLabel(fraHeader, "lblSubtitle", QStringLiteral("Apply multiple payment methods to settle this invoice")));
    page->addWidget(fraHeader);

    auto* fraInvoice = MakeNamed<QGroupBox>(fraMain, "fraInvoice", QStringLiteral("  INVOICE  "));
    lblInvNo = MakeLabel(fraInvoice, "lblInvNo", QStringLiteral("-"), 0, true);
    lblCustomer = MakeLabel(fraInvoice, "lblCustomer", QStringLiteral("-"), 0, true);
    // A long name wraps rather than widening the dialog past the screen.
    lblCustomer->setWordWrap(true);
    lblTotalDue = MakeLabel(fraInvoice, "lblTotalDue", QStringLiteral("0.00"), 0, true);
    auto* invoiceRow = new QHBoxLayout(fraInvoice);
    AddLabelledField(invoiceRow, fraInvoice, "lblInvNoCaption", QStringLiteral("Invoice No:"), lblInvNo, 1);
    AddLabelledField(invoiceRow, fraInvoice, "lblCustomerCaption", QStringLiteral("Customer:"), lblCustomer, 2);
    AddLabelledField(invoiceRow, fraInvoice, "lblTotalDueCaption", QStringLiteral("Total Due:"), lblTotalDue, 1);
    page->addWidget(fraInvoice);

    fraAdd = MakeNamed<QGroupBox>(fraMain, "fraAdd", QStringLiteral("  ADD PAYMENT  "));
    cmbMethod = MakeNamed<QComboBox>(fraAdd, "cmbMethod");
    txtReference = MakeTextBox(fraAdd, "txtReference");
    txtAmount = MakeTextBox(fraAdd, "txtAmount");
    txtAmount->setText(QStringLiteral("0.00"));
    // Room for the largest amount the books hold.
    txtAmount->setMinimumWidth(txtAmount->fontMetrics().horizontalAdvance(QStringLiteral("99999999999999.99"))
                               + 2 * txtAmount->fontMetrics().averageCharWidth());
    auto* cmdAddLine = MakeButton(fraAdd, "cmdAddLine", QStringLiteral("+ Add Line"), true);
    auto* addRow = new QHBoxLayout(fraAdd);
    AddLabelledField(addRow, fraAdd, "lblMethod", QStringLiteral("Method:"), cmbMethod, 2);
    AddLabelledField(addRow, fraAdd, "lblReference", QStringLiteral("Reference:"), txtReference, 2);
    AddLabelledField(addRow, fraAdd, "lblAmount", QStringLiteral("Amount:"), txtAmount, 1);
    addRow->addWidget(cmdAddLine);
    page->addWidget(fraAdd);

    lvwLines = GuardedForm::MakeReportList(fraMain, "lvwLines",
                                           {{QStringLiteral("#"), 400},
                                            {QStringLiteral("Method"), 1800},
                                            {QStringLiteral("Reference"), 3500},
                                            {QStringLiteral("Amount"), 1500}});
    page->addWidget(lvwLines, 1);

    auto* fraTotals = MakeNamed<QFrame>(fraMain, "fraTotals");
    lblTotalSettled = MakeLabel(fraTotals, "lblTotalSettled", QStringLiteral("0.00"), 0, true);
    lblBalance = MakeLabel(fraTotals, "lblBalance", QStringLiteral("Diff: 0.00"), 0, true);
    auto* totalsRow = new QHBoxLayout(fraTotals);
    AddLabelledField(totalsRow, fraTotals, "lblSettledCaption", QStringLiteral("Settled:"), lblTotalSettled);
    totalsRow->addStretch(1);
    totalsRow->addWidget(lblBalance);
    page->addWidget(fraTotals);

    auto* cmdRemove = MakeButton(fraMain, "cmdRemove", QStringLiteral("Remove Selected"));
    cmdSettle = MakeButton(fraMain, "cmdSettle", QStringLiteral("SETTLE INVOICE"), true);
    auto* cmdPrint = MakeButton(fraMain, "cmdPrint", QStringLiteral("Print Receipt"));
    auto* cmdCancel = MakeButton(fraMain, "cmdCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRemove);
    buttons->addStretch(1);
    for (QPushButton* button : {cmdSettle, cmdPrint, cmdCancel})
        buttons->addWidget(button);
    page->addLayout(buttons);
    resize(760, 520);

    connect(cmdAddLine, &QPushButton::clicked, this, &frmTicketSettlement::AddLine);
    connect(cmdRemove, &QPushButton::clicked, this, &frmTicketSettlement::RemoveLine);
    connect(cmdSettle, &QPushButton::clicked, this, &frmTicketSettlement::Settle);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTicketSettlement::PrintReceipt);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtReference, &QLineEdit::textChanged, this, [this] { InputHelpers::UpperCaseTextBox(txtReference); });
    // This class derives from QDialog, not GuardedForm, so it installs its own key preview, just
    // as it checks its own permission in showEvent.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

// The lambda sets the ID on the dialog that the registry creates by name. The static_cast relies
// on that name being registered for this class.
void frmTicketSettlement::ShowFor(int invoiceID, QWidget* owner)
{
    FormRegistry::ShowDialog(QStringLiteral("frmTicketSettlement"), owner,
                             [invoiceID](QWidget* dialog) { static_cast<frmTicketSettlement*>(dialog)->invoiceID = invoiceID; });
}

// Qt can send a show event more than once, for example after hiding. m_started limits loading to
// the first, because Load clears the payment lines entered so far.
void frmTicketSettlement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    // Set before the permission check, so a refusal is also given only once.
    m_started = true;
    if (!mdlPermission::IsActionAllowed(QStringLiteral("TICKET_SETTLEMENT"))) {
        FormPrompts::Warn(mdlPermission::DeniedRight(QStringLiteral("TICKET_SETTLEMENT")));
        // Once the dialog's own loop runs, so the caller goes on as after a close.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // Must come before the queued offer, which does nothing without a loaded invoice.
    Load();
    // Once the dialog's own loop runs, so settling from receipts can close it.
    QMetaObject::invokeMethod(this, &frmTicketSettlement::OfferReceipts, Qt::QueuedConnection);
}

// UpdateTotals comes last because it reads the invoice, the amount due and the lines that the
// earlier steps set up.
void frmTicketSettlement::Load()
{
    FormLook::ApplyFormStyle(this);
    mMethodLines.clear();
    LoadInvoiceInfo();
    TicketFormParts::FillPaymentMethods(cmbMethod, &m_methodTypes);
    RefreshLineList();
    UpdateTotals();
}

// Used at the start and again after receipts were applied. The amount due is cleared first, so an
// invoice that cannot be found leaves zero and not an older figure.
void frmTicketSettlement::LoadInvoiceInfo()
{
    mAmountDue = {};
    m_invoice = invoiceID > 0 ? mdlTicketInvoiceRead::FindInvoice(invoiceID) : std::nullopt;
    if (!m_invoice)
        return;
    lblInvNo->setText(m_invoice->documentNo);
    // A customer name of "-" is shown as blank.
    lblCustomer->setText(m_invoice->customerName == QLatin1String("-") ? QString() : m_invoice->customerName);
    // A settled invoice asks for nothing more.
    const bool settled = m_invoice->Settled();
    mAmountDue = settled ? Currency() : m_invoice->Due();
    lblTotalDue->setText(mAmountDue.Format());
    // Offers the whole amount due, so paying by a single method needs no typing of the amount.
    // Whatever was in the box is replaced.
    txtAmount->setText(mdlPaymentLine::AmountText(mAmountDue));
    // A settled invoice can take no more lines and cannot be settled again, while the print button
    // stays usable.
    fraAdd->setEnabled(!settled);
    cmdSettle->setEnabled(!settled);
}

// Runs from the event queue, so the dialog may have been closed in the meantime; the visibility
// test covers that.
void frmTicketSettlement::OfferReceipts()
{
    if (!isVisible() || !m_invoice || m_invoice->Settled())
        return;
    const Currency unapplied = mdlTicketReceiptApply::UnappliedTotal(m_invoice->customerPartyID);
    // The question is put only when more than zero is unapplied. Declining changes nothing, and
    // the dialog goes on with payment lines.
    if (unapplied <= Currency()
        || !FormPrompts::Ask(windowTitle(), QStringLiteral("The customer holds receipts of %1 not yet applied to an "
                                                           "invoice.\r\nApply them to this invoice?")
                                                .arg(unapplied.Format())))
        return;
    Currency applied;
    QString message;
    if (!mdlTicketReceiptApply::ApplyOpenReceipts(invoiceID, &applied, message)) {
        FormPrompts::Tell(message);
        return;
    }
    // Applied receipts lower the amount due, so the invoice is read again before the totals. With
    // 1000 due and 400 applied, 600 is left and is offered in the amount box.
    LoadInvoiceInfo();
    UpdateTotals();
    // Tests the freshly read invoice. If the receipts covered only part of it, the dialog stays
    // open for the rest.
    if (m_invoice && m_invoice->Settled()) {
        FormPrompts::Inform(QStringLiteral("Invoice settled from the customer's receipts."));
        accept();
    }
}

// The line is added only after every check and the details prompt have passed; until then the
// typed values stay in their boxes.
void frmTicketSettlement::AddLine()
{
    if (cmbMethod->currentIndex() < 0) {
        FormPrompts::Warn(QStringLiteral("Select a payment method"));
        return;
    }
    // The box has to be read through Money before Refused can tell whether its text was turned
    // down.
    BoxAmounts typed(TypedAmount::Separators::Dropped);
    const Currency amount = typed.Money(txtAmount);
    if (typed.Refused())
        return;
    // Negative amounts are turned down as well as zero, so a line can only add to the settled
    // total.
    if (amount <= Currency()) {
        FormPrompts::Warn(QStringLiteral("Enter amount greater than zero"));
        txtAmount->setFocus();
        return;
    }
    const int methodID = cmbMethod->currentData().toInt();
    mdlPaymentLine::PaymentLine line{.methodId = methodID,
                                     .methodName = cmbMethod->currentText(),
                                     .methodType = m_methodTypes.value(methodID),
                                     .amount = amount,
                                     .reference = txtReference->text()};
    // A false result drops the new line and leaves the existing ones untouched.
    if (!TicketFormParts::AskPaymentDetails(line.methodType, this, &line.details))
        return;
    mMethodLines.append(line);
    RefreshLineList();
    UpdateTotals();
    txtReference->clear();
    // Suggests what is still missing, so it must follow the append. With 1000 due and 300 entered
    // it offers 700; with 1200 entered the difference is -200 and it offers zero.
    txtAmount->setText(mdlPaymentLine::AmountText(std::max(Currency(), Difference())));
    cmbMethod->setFocus();
}

// The row's position is used as the index into mMethodLines, so the list must keep the order in
// which RefreshLineList adds its rows. Without a current row the index is -1 and nothing happens.
void frmTicketSettlement::RemoveLine()
{
    const int index = lvwLines->indexOfTopLevelItem(lvwLines->currentItem());
    if (index < 0)
        return;
    mMethodLines.removeAt(index);
    RefreshLineList();
    UpdateTotals();
}

// Rebuilds all rows, so the numbers run from 1 without gaps after a removal. Each row is created
// with the list as its parent, which adds it and makes the list its owner; clear deletes the old
// ones.
void frmTicketSettlement::RefreshLineList()
{
    lvwLines->clear();
    int number = 0;
    for (const mdlPaymentLine::PaymentLine& line : mMethodLines) {
        auto* row = new QTreeWidgetItem(lvwLines, {QString::number(++number), line.methodName, line.reference,
                                                   line.amount.Format()});
        // Column 3 is the amount, counted from 0; a column put in before it would shift this
        // index.
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Above zero is still to be paid, below zero is too much: 1000 due with lines of 1200 gives -200.
Currency frmTicketSettlement::Difference() const
{
    return mAmountDue - mdlPaymentLine::Total(mMethodLines);
}

void frmTicketSettlement::UpdateTotals()
{
    // Shows what was paid on the invoice, since the lines in this dialog may be empty, as when
    // receipts settled it.
    if (m_invoice && m_invoice->Settled()) {
        lblTotalSettled->setText(m_invoice->Paid().Format());
        lblBalance->setText(QStringLiteral("SETTLED"));
        lblBalance->setStyleSheet(QStringLiteral("color: rgb(0,102,51);"));
        return;
    }
    lblTotalSettled->setText(mdlPaymentLine::Total(mMethodLines).Format());
    // Rounded to two places so that a remainder such as 0.004 counts as matched. Settle uses the
    // same test, so MATCHED and its acceptance agree.
    const Currency difference = Difference().Round(2);
    if (difference.IsZero()) {
        lblBalance->setText(QStringLiteral("MATCHED"));
        lblBalance->setStyleSheet(QStringLiteral("color: rgb(0,102,51);"));
        return;
    }
    lblBalance->setText(QStringLiteral("Diff: ") + Difference().Format());
    // Orange while the lines fall short of the amount due, red when they exceed it.
    lblBalance->setStyleSheet(difference > Currency() ? QStringLiteral("color: rgb(192,64,0);")
                                                      : QStringLiteral("color: rgb(192,0,0);"));
}

// The checks run before anything is handed over, and each one leaves the dialog open with its
// lines.
void frmTicketSettlement::Settle()
{
    if (m_invoice && m_invoice->Settled()) {
        FormPrompts::Warn(QStringLiteral("Invoice %1 is already settled").arg(m_invoice->documentNo));
        return;
    }
    if (mMethodLines.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Add at least one payment line"));
        return;
    }
    // Refuses too little as well as too much, so a part payment cannot be settled through this
    // button.
    if (!Difference().Round(2).IsZero()) {
        FormPrompts::Warn(QStringLiteral("Settlement total must match invoice total.\r\nDifference: ")
                          + Difference().Format());
        return;
    }
    QString message;
    // All lines go in one call. If it fails they remain in the dialog, where they can be changed
    // and tried again.
    if (!mdlTicketSettlement::SettleTicketInvoice(invoiceID, mMethodLines, message)) {
        MsgBox(QStringLiteral("Settlement failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Invoice settled successfully."));
    accept();
}

// Needs only the invoice ID. Lines that have not been settled are not passed to the print data.
void frmTicketSettlement::PrintReceipt()
{
    if (invoiceID <= 0) {
        FormPrompts::Inform(QStringLiteral("Load an invoice first."));
        return;
    }
    mdlPrintEngine::PrintDocument(QStringLiteral("SETTLEMENT"), {},
                                  mdlSettlementPrintData::BuildSettlementPrintData(invoiceID));
}

// True means the key has been dealt with. Escape closes the dialog as Cancel does.
bool frmTicketSettlement::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Enter in the amount box adds the line, so several payments can be keyed in without the
    // mouse. Left unhandled, Enter could press one of the dialog's default buttons.
    if (InputHelpers::IsEnter(event) && focusWidget() == txtAmount) {
        AddLine();
        return true;
    }
    if (InputHelpers::IsEnter(event) && focusWidget() == txtReference)
        return InputHelpers::MoveNextOnEnter(this, event);
    // Every key not returned on above ends here, including Enter outside the amount and reference
    // boxes.
    return InputHelpers::UpperCaseKeyPress(this, event);
}
