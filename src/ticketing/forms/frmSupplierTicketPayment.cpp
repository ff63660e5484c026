/*
 * Pays a supplier's open ticket costs from a ticked list, as one payment with a line per ticket.
 * LoadLines fills the list with an item id and an outstanding amount per row;
 * UpdateSelectionTotals reads the ticks back and switches the pay button. ProcessPayment reads the
 * same ticks, confirms, asks for the method's details, saves, and keeps the payment ID for
 * PrintLastPayment before it loads the list again. The list widget is the shared state: code that
 * changes it with its signals blocked has to call UpdateSelectionTotals afterwards.
 */
#include "frmSupplierTicketPayment.h"
#include "core/base/MsgBox.h"
#include "frmTicketFormParts.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlSupplierTicketPaymentPrintData.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlSupplierTicketLines.h"
#include "ticketing/mdlSupplierTicketPayment.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "ticketing/mdlTicketOperation.h"
#include "widgets/CheckList.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmSupplierTicketPayment);

// Zero-based positions of Supplier Amt, Paid and Outstanding in lvwTickets, passed to AddAmountRow
// as its amount columns. Adding or moving a column in the constructor means changing these numbers
// and the cell order in LoadLines with it.
const QList<int> kLineAmountColumns{5, 6, 7};

} // namespace

// Builds and connects all widgets first and reads the lookups last, so a user whom Admit turns
// away leaves the constructor before a supplier or payment method is listed.
frmSupplierTicketPayment::frmSupplierTicketPayment(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSupplierTicketPayment"), QStringLiteral(" Supplier Payment - Tickets"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    lvwTickets = MakeReportList(fraMain, "lvwTickets",
                                {{QStringLiteral("Invoice No"), 1500},
                                 {QStringLiteral("Date"), 1100},
                                 {QStringLiteral("Ticket No"), 1500},
                                 {QStringLiteral("Passenger"), 2400},
                                 {QStringLiteral("Sector"), 1300},
                                 {QStringLiteral("Supplier Amt"), 1400},
                                 {QStringLiteral("Paid"), 1300},
                                 {QStringLiteral("Outstanding"), 1400},
                                 {QStringLiteral("Status"), 1000}});
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(BuildHeader(fraMain));
    page->addWidget(lvwTickets, 1);
    page->addWidget(BuildPayment(fraMain));
    // A tick changes its row's item, so this signal keeps the count, the sum and the pay button in
    // step with the ticks.
    connect(lvwTickets, &QTreeWidget::itemChanged, this, &frmSupplierTicketPayment::UpdateSelectionTotals);
    // ClearLines writes to the list, to labels of both boxes and to the pay button, so this
    // connection comes after BuildHeader and BuildPayment: filling the combo further down can
    // already change its index and run it.
    connect(cmbSupplier, &QComboBox::currentIndexChanged, this, &frmSupplierTicketPayment::ClearLines);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    if (!Admit(QStringLiteral("SUPP_TICKET_PAY")))
        return;
    TicketFormParts::FillItems(cmbSupplier, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Supplier));
    // The map is filled together with the combo; ProcessPayment looks up the chosen method's type
    // in it to decide which details to ask for.
    TicketFormParts::FillPaymentMethods(cmbMethod, &m_methodTypes);
    dtpPayDate->setDate(QDate::currentDate());
    UpdateSelectionTotals();
}

QWidget* frmSupplierTicketPayment::BuildHeader(QWidget* parent)
{
    auto* fraHeader = MakeNamed<QFrame>(parent, "fraHeader");
    auto* lblTitle = MakeLabel(fraHeader, "lblTitle", QStringLiteral("PAY SUPPLIER  - TICKET COST"), 14, true);
    auto* lblSub = MakeLabel(fraHeader, "lblSub", QStringLiteral("Select outstanding ticket costs and pay the supplier in bulk"));
    cmbSupplier = MakeNamed<QComboBox>(fraHeader, "cmbSupplier");
    auto* cmdLoad = MakeButton(fraHeader, "cmdLoad", QStringLiteral("Load Outstanding Tickets"), true);
    auto* cmdSelectAll = MakeButton(fraHeader, "cmdSelectAll", QStringLiteral("Select All"));
    auto* cmdDeselectAll = MakeButton(fraHeader, "cmdDeselectAll", QStringLiteral("Deselect All"));
    lblOutstanding = MakeLabel(fraHeader, "lblOutstanding", QStringLiteral("Outstanding: 0.00"), 0, true);
    auto* row = new QHBoxLayout;
    AddLabelledField(row, fraHeader, "lblSupplier", QStringLiteral("Supplier:"), cmbSupplier, 2);
    row->addWidget(cmdLoad);
    row->addWidget(cmdSelectAll);
    row->addWidget(cmdDeselectAll);
    row->addStretch(1);
    row->addWidget(lblOutstanding);
    auto* layout = new QVBoxLayout(fraHeader);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSub);
    layout->addLayout(row);
    connect(cmdLoad, &QPushButton::clicked, this, &frmSupplierTicketPayment::LoadLines);
    // The lambda reads lvwTickets when the button is clicked, not when it is built. SetAll takes
    // the list and the tick state, so both buttons share it.
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { CheckList::SetAll(lvwTickets, true); });
    connect(cmdDeselectAll, &QPushButton::clicked, this, [this] { CheckList::SetAll(lvwTickets, false); });
    return fraHeader;
}

QWidget* frmSupplierTicketPayment::BuildPayment(QWidget* parent)
{
    auto* fraPayment = MakeNamed<QGroupBox>(parent, "fraPayment", QStringLiteral("  PAYMENT DETAILS  "));
    lblSelectedCount = MakeLabel(fraPayment, "lblSelectedCount", QStringLiteral("Selected: 0 tickets"), 0, true);
    lblSelectedAmount = MakeLabel(fraPayment, "lblSelectedAmount", QStringLiteral("Amount to Pay: 0.00"), 0, true);
    cmbMethod = MakeNamed<QComboBox>(fraPayment, "cmbMethod");
    dtpPayDate = MakeDatePicker(fraPayment, "dtpPayDate");
    txtReference = MakeTextBox(fraPayment, "txtReference");
    txtNotes = MakeTextBox(fraPayment, "txtNotes");
    cmdPay = MakeButton(fraPayment, "cmdPay", QStringLiteral("PROCESS PAYMENT"), true);
    auto* cmdPrint = MakeButton(fraPayment, "cmdPrint", QStringLiteral("Print"));
    auto* cmdCancel = MakeButton(fraPayment, "cmdCancel", QStringLiteral("Cancel"));
    auto* fields = new QHBoxLayout;
    AddLabelledField(fields, fraPayment, "lblMethod", QStringLiteral("Method:"), cmbMethod, 1);
    AddLabelledField(fields, fraPayment, "lblDate", QStringLiteral("Date:"), dtpPayDate);
    AddLabelledField(fields, fraPayment, "lblReference", QStringLiteral("Reference:"), txtReference, 1);
    AddLabelledField(fields, fraPayment, "lblNotes", QStringLiteral("Notes:"), txtNotes, 2);
    auto* actions = new QHBoxLayout;
    actions->addWidget(lblSelectedCount);
    actions->addSpacing(24);
    actions->addWidget(lblSelectedAmount);
    actions->addStretch(1);
    actions->addWidget(cmdPay);
    actions->addWidget(cmdPrint);
    actions->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(fraPayment);
    layout->addLayout(fields);
    layout->addLayout(actions);
    // Tied to textChanged and not to key presses, so pasted text is upper-cased as well. The box
    // is also the context object, which ends the connection when the box is destroyed.
    connect(txtReference, &QLineEdit::textChanged, txtReference, [this] { InputHelpers::UpperCaseTextBox(txtReference); });
    connect(cmdPay, &QPushButton::clicked, this, &frmSupplierTicketPayment::ProcessPayment);
    connect(cmdPrint, &QPushButton::clicked, this, &frmSupplierTicketPayment::PrintLastPayment);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    return fraPayment;
}

// Runs when the supplier changes and at the start of each load. LastPaymentID is left alone, so
// the last payment can still be printed after another supplier is chosen.
void frmSupplierTicketPayment::ClearLines()
{
    {
        // The inner block ends the signal blocking right after the clear. UpdateSelectionTotals is
        // then called once by hand, because a blocked list does not report its changes.
        const QSignalBlocker quiet(lvwTickets);
        lvwTickets->clear();
    }
    lblOutstanding->setText(QStringLiteral("Outstanding: 0.00"));
    UpdateSelectionTotals();
}

void frmSupplierTicketPayment::LoadLines()
{
    // An empty combo has no current data, which toInt turns into 0, so the test below also catches
    // a combo without entries.
    const int supplier = cmbSupplier->currentData().toInt();
    if (supplier <= 0) {
        FormPrompts::Warn(QStringLiteral("Select a supplier first"));
        cmbSupplier->setFocus();
        return;
    }
    // Emptied before the read, so that loading twice or pressing F5 does not list the same tickets
    // a second time.
    ClearLines();
    QList<mdlSupplierTicketLines::OpenLine> lines;
    QString error;
    const bool read = mdlSupplierTicketLines::LoadOutstandingLines(supplier, &lines, &error);
    Currency total;
    {
        // Adding rows would otherwise raise itemChanged while the list is half filled, and each
        // signal would walk all the ticks again.
        const QSignalBlocker quiet(lvwTickets);
        for (const mdlSupplierTicketLines::OpenLine& line : lines) {
            // The item id and the outstanding amount travel with the row; TickedAmounts hands them
            // back as the ids and amounts that ProcessPayment turns into payment lines. The cells
            // must follow the order of the headings.
            CheckList::AddAmountRow(lvwTickets,
                              {line.invoiceNo, line.invoiceDate.toString(QStringLiteral("dd/MM/yyyy")), line.ticketNo, line.paxName,
                               line.sector, line.supplierAmount.Format(), line.paid.Format(), line.Outstanding().Format(),
                               line.status},
                              line.itemID, line.Outstanding(), kLineAmountColumns);
            // Sums the whole list, ticked or not: lines of 100.00 and 50.00 make 150.00 here,
            // while ticking the first alone makes the amount to pay 100.00.
            total += line.Outstanding();
        }
    }
    lblOutstanding->setText(QStringLiteral("Outstanding: ") + total.Format());
    UpdateSelectionTotals();
    // A failed read is told apart from an empty result, so an error is not reported as nothing
    // being owed. Rows handed back before a failure are already listed and totalled at this point.
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error);
    else if (lines.isEmpty())
        FormPrompts::Inform(QStringLiteral("No outstanding ticket costs for this supplier."));
}

// Works out count and sum afresh from the ticks instead of adding and subtracting, so it can be
// called at any time and has no running total to drift.
void frmSupplierTicketPayment::UpdateSelectionTotals()
{
    const CheckList::Ticked ticked = CheckList::TickedAmounts(lvwTickets);
    lblSelectedCount->setText(QStringLiteral("Selected: %1 ticket(s)").arg(ticked.Count()));
    lblSelectedAmount->setText(QStringLiteral("Amount to Pay: ") + ticked.sum.Format());
    cmdPay->setEnabled(ticked.Count() > 0);
}

// Checks run from cheap to costly: the fields, the ticks, the user's confirmation, the ledger
// heads, the card or cheque details, then the save. Each early return leaves ticks and boxes as
// they are, so the user can correct one thing and press the button again.
void frmSupplierTicketPayment::ProcessPayment()
{
    const int supplier = cmbSupplier->currentData().toInt();
    const int method = cmbMethod->currentData().toInt();
    if (supplier <= 0) {
        FormPrompts::Warn(QStringLiteral("Select supplier"));
        return;
    }
    if (method <= 0) {
        FormPrompts::Warn(QStringLiteral("Select payment method"));
        cmbMethod->setFocus();
        return;
    }
    if (!dtpPayDate->date().isValid()) {
        FormPrompts::Warn(QStringLiteral("Invalid payment date"));
        dtpPayDate->setFocus();
        return;
    }
    // Taken once: the sum the user confirms and the lines that are saved come from this same copy.
    const CheckList::Ticked ticked = CheckList::TickedAmounts(lvwTickets);
    if (ticked.Count() == 0) {
        FormPrompts::Warn(QStringLiteral("Select at least one ticket"));
        return;
    }
    if (MsgBox(QStringLiteral("Pay %1 to %2 for %3 ticket(s)?\r\n\r\nThis will post ledger entries and mark tickets as paid.")
                   .arg(ticked.sum.Format(), cmbSupplier->currentText())
                   .arg(ticked.Count()),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Payment"))
        != MsgResult::Yes)
        return;
    // Refused before the card or cheque details are asked, as the payment would be.
    const QString missingHead = mdlTicketOperation::MissingHeads(supplier, QStringLiteral("Supplier"), method);
    if (!missingHead.isEmpty()) {
        MsgBox(QStringLiteral("Payment failed: ") + missingHead, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // An id missing from m_methodTypes yields an empty type here, since QHash::value returns a
    // default string. The type is put in upper case before AskPaymentDetails gets it.
    mdlSupplierTicketPayment::SupplierPayment payment{
        .supplierPartyID = supplier,
        .paymentDate = dtpPayDate->date(),
        .notes = txtNotes->text(),
        .method = {.methodId = method, .methodType = m_methodTypes.value(method).toUpper(), .reference = txtReference->text()}};
    // A false result gives up the payment before anything is saved.
    if (!TicketFormParts::AskPaymentDetails(payment.method.methodType, this, &payment.method.details))
        return;
    // ids and amounts are parallel lists, so index i has to address the same ticket in both.
    for (int i = 0; i < ticked.Count(); ++i)
        payment.lines.append({.ticketItemID = ticked.ids[i], .amount = ticked.amounts[i]});
    int paymentID = 0;
    QString message;
    if (!mdlSupplierTicketPayment::SaveSupplierTicketPayment(payment, paymentID, message)) {
        MsgBox(QStringLiteral("Payment failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Payment processed successfully.\r\nPayment ID: %1").arg(paymentID));
    // Kept for the Print button; a failed save returns earlier and leaves the ID of the previous
    // payment in place.
    LastPaymentID = paymentID;
    // Reads the list again so the lines just paid do not stay ticked with their old amounts. When
    // the supplier has nothing left open, LoadLines adds its own message after the success
    // message.
    LoadLines();
    txtReference->clear();
    txtNotes->clear();
}

void frmSupplierTicketPayment::PrintLastPayment()
{
    // LastPaymentID starts at 0 and is set by a successful save in this form instance, so payments
    // made earlier or elsewhere cannot be printed from here.
    if (LastPaymentID <= 0) {
        FormPrompts::Inform(QStringLiteral("No payment to print. Process a payment first, then click Print."));
        return;
    }
    mdlPrintEngine::PrintDocument(QStringLiteral("SUPPLIER_PAYMENT"), QString(),
                                  mdlSupplierTicketPaymentPrintData::BuildSupplierTicketPaymentPrintData(LastPaymentID));
}

// Returns true for a key it has dealt with and false to let the key take its normal course.
bool frmSupplierTicketPayment::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        LoadLines();
        return true;
    }
    // F4 would normally drop down a combo's list; on the supplier it opens the party search
    // instead. If the pick changes the combo's index, the list is emptied through the connection
    // made in the constructor.
    if (focusWidget() == cmbSupplier && event->key() == Qt::Key_F4) {
        SearchPickers::PickPartyIntoCombo(cmbSupplier, QStringLiteral("SUPPLIER"));
        return true;
    }
    if (focusWidget() == cmbSupplier || focusWidget() == cmbMethod || focusWidget() == txtReference || focusWidget() == txtNotes)
        return InputHelpers::MoveNextOnEnter(this, event);
    return false;
}
