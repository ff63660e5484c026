/*
 * Pays outstanding airline debit memos from a ticked list, for one supplier or for all of them.
 * LoadOutstanding fills the list with a memo id and an open amount per row, and UpdateSelection
 * turns the ticks into the count, the sum and the state of the pay button. ProcessPayment hands
 * the ticked memos to PayADMs as separate payments that share method, date and reference, so some
 * can succeed while others fail. It then reports both outcomes and reads the list again if at
 * least one was paid.
 */
#include "frmTicketADMPayment.h"
#include "frmTicketFormParts.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlTicketADMList.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "widgets/CheckList.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "core/base/MsgBox.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketADMPayment);

// Zero-based positions of Amount, Paid and Outstanding in lvwADMs. They have to match the headings
// in the constructor and the cells built in LoadOutstanding.
const QList<int> kADMAmountColumns{5, 6, 7};

} // namespace

// The list stays empty on opening until Load or F5 is used. The right checked here is the one for
// viewing; paying has its own, checked in ProcessPayment.
frmTicketADMPayment::frmTicketADMPayment(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketADMPayment"), QStringLiteral(" Pay ADM (Airline Penalty)"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* lblTitle = MakeLabel(fraMain, "lblTitle", QStringLiteral("Pay ADM (Airline Penalty)"), 14, true);
    auto* lblSub = MakeLabel(fraMain, "lblSub", QStringLiteral("Settle outstanding ADM debit memos to suppliers"));
    lvwADMs = MakeReportList(fraMain, "lvwADMs",
                             {{QStringLiteral("Ref No"), 1500},
                              {QStringLiteral("Date"), 1100},
                              {QStringLiteral("Supplier"), 2800},
                              {QStringLiteral("Airline"), 1700},
                              {QStringLiteral("Ticket"), 1300},
                              {QStringLiteral("Amount"), 1300},
                              {QStringLiteral("Paid"), 1300},
                              {QStringLiteral("Outstanding"), 1400},
                              {QStringLiteral("Reason"), 3000}});
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(lblTitle);
    page->addWidget(lblSub);
    page->addWidget(BuildFilter(fraMain));
    page->addWidget(lvwADMs, 1);
    page->addWidget(BuildPayment(fraMain));
    // Connected after BuildPayment, which creates the labels and the button that UpdateSelection
    // writes to.
    connect(lvwADMs, &QTreeWidget::itemChanged, this, &frmTicketADMPayment::UpdateSelection);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    if (!Admit(QStringLiteral("TICKET_ADM_VIEW")))
        return;
    // The extra entry stands for no restriction, which is why the list has a Supplier column: its
    // memos can belong to different suppliers.
    TicketFormParts::FillItems(cmbSupplier, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Supplier),
                               QStringLiteral("-- All Suppliers --"));
    TicketFormParts::FillPaymentMethods(cmbMethod, &m_methodTypes);
    dtpPayDate->setDate(QDate::currentDate());
    UpdateSelection();
}

QWidget* frmTicketADMPayment::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTER OUTSTANDING ADMs  "));
    cmbSupplier = MakeNamed<QComboBox>(fraFilter, "cmbSupplier");
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("Load Outstanding ADMs"), true);
    lblOutstanding = MakeLabel(fraFilter, "lblOutstanding", QStringLiteral("Outstanding: 0.00"), 0, true);
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblSupplier", QStringLiteral("Supplier:"), cmbSupplier, 2);
    row->addWidget(cmdLoad);
    row->addStretch(1);
    row->addWidget(lblOutstanding);
    // Choosing another supplier leaves the list as it is; the choice takes effect when this button
    // or F5 reads again.
    connect(cmdLoad, &QPushButton::clicked, this, &frmTicketADMPayment::LoadOutstanding);
    return fraFilter;
}

// The summary line with the totals and buttons sits in the outer frame, below the group box that
// holds the payment fields.
QWidget* frmTicketADMPayment::BuildPayment(QWidget* parent)
{
    auto* fraBottom = MakeNamed<QFrame>(parent, "fraBottom");
    lblSelectedCount = MakeLabel(fraBottom, "lblSelectedCount", QStringLiteral("Selected: 0 ADM(s)"), 0, true);
    lblSelectedAmount = MakeLabel(fraBottom, "lblSelectedAmount", QStringLiteral("Amount to Pay: 0.00"), 0, true);
    auto* fraPayment = MakeNamed<QGroupBox>(fraBottom, "fraPayment", QStringLiteral("  PAYMENT DETAILS  "));
    cmbMethod = MakeNamed<QComboBox>(fraPayment, "cmbMethod");
    dtpPayDate = MakeDatePicker(fraPayment, "dtpPayDate");
    txtReference = MakeTextBox(fraPayment, "txtReference");
    auto* fields = new QHBoxLayout(fraPayment);
    AddLabelledField(fields, fraPayment, "lblMethod", QStringLiteral("Method:"), cmbMethod, 1);
    AddLabelledField(fields, fraPayment, "lblDate", QStringLiteral("Date:"), dtpPayDate);
    AddLabelledField(fields, fraPayment, "lblReference", QStringLiteral("Reference:"), txtReference, 1);
    cmdPay = MakeButton(fraBottom, "cmdPay", QStringLiteral("PROCESS PAYMENT"), true);
    auto* cmdCancel = MakeButton(fraBottom, "cmdCancel", QStringLiteral("Close"));
    auto* summary = new QHBoxLayout;
    summary->addWidget(lblSelectedCount);
    summary->addSpacing(24);
    summary->addWidget(lblSelectedAmount);
    summary->addStretch(1);
    summary->addWidget(cmdPay);
    summary->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(fraBottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraPayment);
    layout->addLayout(summary);
    // textChanged also covers pasted text, which a key filter would miss.
    connect(txtReference, &QLineEdit::textChanged, txtReference, [this] { InputHelpers::UpperCaseTextBox(txtReference); });
    connect(cmdPay, &QPushButton::clicked, this, &frmTicketADMPayment::ProcessPayment);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    return fraBottom;
}

void frmTicketADMPayment::LoadOutstanding()
{
    // Stays in force until the method returns, so neither clearing nor filling runs
    // UpdateSelection for a half-built list. That is why UpdateSelection is called by hand further
    // down.
    const QSignalBlocker quiet(lvwADMs);
    lvwADMs->clear();
    QList<mdlTicketADMList::OpenADM> rows;
    QString error;
    const bool read = mdlTicketADMList::LoadOutstanding(cmbSupplier->currentData().toInt(), &rows, &error);
    Currency total;
    for (const mdlTicketADMList::OpenADM& adm : rows) {
        // The memo id and its outstanding amount are stored with the row and come back from
        // TickedAmounts, so a ticked memo is put forward with its full open amount.
        CheckList::AddAmountRow(lvwADMs,
                          {adm.refNumber, adm.date.toString(QStringLiteral("dd/MM/yyyy")), adm.supplier, adm.airline, adm.ticketNo,
                           adm.amount.Format(), adm.paid.Format(), adm.Outstanding().Format(), adm.reason},
                          adm.admID, adm.Outstanding(), kADMAmountColumns);
        // Two memos with 150.00 and 80.00 open show 230.00 as outstanding. Ticking the first alone
        // makes the amount to pay 150.00 and leaves this total unchanged.
        total += adm.Outstanding();
    }
    lblOutstanding->setText(QStringLiteral("Outstanding: ") + total.Format());
    UpdateSelection();
    // An error takes precedence over the empty-list message, so a failed read does not look like a
    // supplier without open memos.
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error);
    else if (rows.isEmpty())
        FormPrompts::Inform(QStringLiteral("No outstanding ADMs."));
}

// Counts the ticks afresh on each call, so it gives the right result after a single tick as well
// as after a reload.
void frmTicketADMPayment::UpdateSelection()
{
    const CheckList::Ticked ticked = CheckList::TickedAmounts(lvwADMs);
    lblSelectedCount->setText(QStringLiteral("Selected: %1 ADM(s)").arg(ticked.Count()));
    lblSelectedAmount->setText(QStringLiteral("Amount to Pay: ") + ticked.sum.Format());
    cmdPay->setEnabled(ticked.Count() > 0);
}

// Goes through the right, the method, the date and the ticks before asking for confirmation; each
// refusal returns with the list and boxes unchanged.
void frmTicketADMPayment::ProcessPayment()
{
    // Being admitted to the form takes the viewing right, so a role that may look at memos but not
    // pay them is stopped here.
    if (const QString key = QStringLiteral("TICKET_ADM_PAY"); !mdlPermission::IsActionAllowed(key)) {
        FormPrompts::Warn(mdlPermission::DeniedRight(key));
        return;
    }
    if (cmbMethod->currentData().toInt() <= 0) {
        FormPrompts::Warn(QStringLiteral("Select payment method"));
        cmbMethod->setFocus();
        return;
    }
    if (!dtpPayDate->date().isValid()) {
        FormPrompts::Warn(QStringLiteral("Invalid date"));
        dtpPayDate->setFocus();
        return;
    }
    // The confirmation text and the payments below are built from this one copy of the ticks.
    const CheckList::Ticked ticked = CheckList::TickedAmounts(lvwADMs);
    if (ticked.Count() == 0) {
        FormPrompts::Warn(QStringLiteral("Select at least one ADM"));
        return;
    }
    if (MsgBox(QStringLiteral("Pay %1 for %2 ADM(s)?").arg(ticked.sum.Format()).arg(ticked.Count()), MsgButtons::YesNo,
               MsgIcon::Question, QStringLiteral("Confirm"))
        != MsgResult::Yes)
        return;
    QList<mdlTicketADMList::ADMPayment> payments;
    // Makes one entry per ticked memo; ids and amounts are parallel lists read with the same
    // index.
    for (int i = 0; i < ticked.Count(); ++i)
        payments.append({.admID = ticked.ids[i], .amount = ticked.amounts[i]});
    const mdlTicketADMList::PayRun run =
        mdlTicketADMList::PayADMs(payments, cmbMethod->currentData().toInt(), dtpPayDate->date(), txtReference->text());
    // Failure text and success count can both be present. With three memos ticked and one refused,
    // the message starts with "2 succeeded" and goes on with the failure text.
    if (!run.failures.isEmpty())
        FormPrompts::Warn(QStringLiteral("%1 succeeded. Failures:\r\n").arg(run.succeeded) + run.failures);
    else
        FormPrompts::Inform(QStringLiteral("%1 ADM(s) paid successfully.").arg(run.succeeded));
    if (run.succeeded == 0) // nothing paid: the ticks and the reference stay, to try again
        return;
    // Needed after a partial success too: without a fresh read the paid memos would remain ticked
    // with their old amounts and go into the next run. The ticks of failed memos are lost with it
    // and have to be set again.
    LoadOutstanding();
    txtReference->clear();
}

// Handles its keys by the focused field and returns false for the rest, which then act as usual.
bool frmTicketADMPayment::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        LoadOutstanding();
        return true;
    }
    // Takes F4 away from the combo, which would otherwise drop down its list, and opens the party
    // search.
    if (focusWidget() == cmbSupplier && event->key() == Qt::Key_F4) {
        SearchPickers::PickPartyIntoCombo(cmbSupplier, QStringLiteral("SUPPLIER"));
        return true;
    }
    if (focusWidget() == cmbSupplier || focusWidget() == txtReference)
        return InputHelpers::MoveNextOnEnter(this, event);
    return false;
}
