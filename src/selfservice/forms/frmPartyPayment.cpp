/*
 * Takes a payment from the signed-in party and hands it to mdlPortalPayment, either as an instant
 * receipt or as a request to be verified. The constructor builds the controls, asks AdmitParty,
 * then loads the balance, the payment mode and the history. The mode is read once into
 * autoReceipt, which settles both the wording on the form and the route Submit takes. Submit
 * checks the entry, asks for confirmation, sends it, and on success reloads the figures and
 * empties the boxes.
 */
#include "frmPartyPayment.h"
#include "core/db/TypedAmount.h"
#include "selfservice/mdlPartyLedger.h"
#include "selfservice/mdlPortalPayment.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {
VORN_REGISTER_FORM(frmPartyPayment);

// Replaces the label's whole style sheet, so a call without a back colour also removes one set
// earlier. The default QColor is invalid, and that is how "no background" is told apart from
// black.
void Paint(QLabel* label, const QColor& text, const QColor& back = {})
{
    QString style = QStringLiteral("color: %1;").arg(text.name());
    if (back.isValid())
        style += QStringLiteral(" background-color: %1;").arg(back.name());
    label->setStyleSheet(style);
}
} // namespace

frmPartyPayment::frmPartyPayment(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyPayment"), QStringLiteral(" MAKE PAYMENT"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraBalance = MakeNamed<QGroupBox>(fraMain, "fraBalance", QStringLiteral("  YOUR BALANCE"));
    lblOutstanding = MakeLabel(fraBalance, "lblOutstanding", QStringLiteral("0.00"), 18, true);
    lblBalInfo = MakeLabel(fraBalance, "lblBalInfo", QStringLiteral("Pay outstanding amount or partial"));
    auto* balanceRow = new QHBoxLayout(fraBalance);
    balanceRow->addWidget(MakeLabel(fraBalance, "lblBalLbl", QStringLiteral("Outstanding Balance:")));
    balanceRow->addWidget(lblOutstanding);
    balanceRow->addWidget(lblBalInfo, 1);

    auto* fraPayment = MakeNamed<QGroupBox>(fraMain, "fraPayment", QStringLiteral("  PAYMENT DETAILS"));
    txtAmount = MakeEntryBox(fraPayment, "txtAmount");
    cmbMethod = MakeChoice(fraPayment, "cmbMethod", mdlPortalPayment::MethodCodes());
    txtReference = MakeEntryBox(fraPayment, "txtReference");
    txtPaymentDate = MakeEntryBox(fraPayment, "txtPaymentDate", TypedDateText(QDate::currentDate()));
    txtNotes = MakeNamed<QPlainTextEdit>(fraPayment, "txtNotes");
    // Tab moves on to the next control instead of typing a tab into the notes.
    txtNotes->setTabChangesFocus(true);
    lblModeInfo = MakeLabel(fraPayment, "lblModeInfo");
    cmdSubmit = MakeButton(fraPayment, "cmdSubmit", QStringLiteral("SUBMIT PAYMENT"), true);
    auto* cmdCancel = MakeButton(fraPayment, "cmdCancel", QStringLiteral("CANCEL"));
    auto* fields = new QGridLayout(fraPayment);
    AddCaptionedRows(fields, fraPayment,
                     {{"lblAmtLbl", "Amount to Pay:", txtAmount},
                      {"lblMethodLbl", "Payment Method:", cmbMethod},
                      {"lblRefLbl", "Reference No:", txtReference},
                      {"lblDateLbl", "Payment Date:", txtPaymentDate},
                      {"lblNotesLbl", "Notes:", txtNotes}});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblModeInfo, 1);
    buttons->addWidget(cmdSubmit);
    buttons->addWidget(cmdCancel);
    // Row 5 lies just below the five captioned rows, 0 to 4. Another field above means moving this
    // row down as well.
    fields->addLayout(buttons, 5, 0, 1, 2);

    auto* fraHistory = MakeNamed<QGroupBox>(fraMain, "fraHistory", QStringLiteral("  RECENT PAYMENTS"));
    lvwHistory = MakeReportList(fraHistory, "lvwHistory",
                                {{QStringLiteral("Date"), 1500}, {QStringLiteral("Ref No"), 1500},
                                 {QStringLiteral("Method"), 1500}, {QStringLiteral("Amount"), 1500},
                                 {QStringLiteral("Status"), 1500}, {QStringLiteral("Notes"), 3500}});
    (new QVBoxLayout(fraHistory))->addWidget(lvwHistory);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(fraBalance);
    layout->addWidget(fraPayment);
    layout->addWidget(fraHistory, 1);

    // Works on single key presses only; the text as a whole is parsed again in Submit.
    InputHelpers::InstallKeyRule(txtAmount, InputHelpers::FilterDecimalKey);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmPartyPayment::Submit);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // The tests run left to right, so RequireNumericOnEnter is reached only for Enter pressed in
    // the amount box. For any other key the handler returns false.
    PreviewKeys([this](QKeyEvent* e) {
        return InputHelpers::IsEnter(e) && focusWidget() == txtAmount
            && InputHelpers::RequireNumericOnEnter(this, txtAmount, e);
    });
    // On refusal the constructor ends before the three loads, leaving the balance at its initial
    // 0.00 and the history empty.
    if (!AdmitParty(QStringLiteral("PARTY_PAYMENT_MAKE"), QStringLiteral("For Party Portal users only")))
        return;
    LoadBalance();
    LoadPaymentMode();
    LoadHistory();
}

// A balance above zero is a debt: it is painted red and offered as the amount to pay. Zero or a
// credit is painted green and leaves the amount box untouched, so this method never empties that
// box.
void frmPartyPayment::LoadBalance()
{
    const Currency balance = mdlPartyLedger::Balance();
    lblOutstanding->setText(balance.Format());
    if (balance > Currency()) {
        Paint(lblOutstanding, QColor(204, 51, 0));
        lblBalInfo->setText(QStringLiteral("Pay outstanding amount or partial"));
        txtAmount->setText(balance.ToColumn2().ToString(2));
    } else {
        Paint(lblOutstanding, QColor(51, 153, 102));
        lblBalInfo->setText(QStringLiteral("No outstanding balance"));
    }
}

// Called only from the constructor. A change of the tenant's setting while the form is open does
// not alter the mode here until the form is opened again.
void frmPartyPayment::LoadPaymentMode()
{
    autoReceipt = mdlPortalPayment::IsAutoReceipt();
    if (autoReceipt) {
        lblModeInfo->setText(QStringLiteral("AUTO-RECEIPT MODE: Your payment will create a Receipt instantly."));
        Paint(lblModeInfo, QColor(0, 102, 51), QColor(204, 240, 200));
        cmdSubmit->setText(QStringLiteral("PAY NOW (Auto-Receipt)"));
    } else {
        lblModeInfo->setText(
            QStringLiteral("REQUEST MODE: Your payment will be submitted for tenant admin verification."));
        Paint(lblModeInfo, QColor(204, 102, 0), QColor(255, 235, 153));
        cmdSubmit->setText(QStringLiteral("SUBMIT PAYMENT REQUEST"));
    }
}

void frmPartyPayment::LoadHistory()
{
    lvwHistory->clear();
    for (const mdlPortalPayment::HistoryRow& r : mdlPortalPayment::History())
        AddRow(lvwHistory,
               {ShownDate(r.date), r.number, r.method, r.amount.Format(), r.status, r.remarks},
               {3});
}

void frmPartyPayment::Submit()
{
    QString refusal;
    // Sign::Any means the sign is not judged while parsing; only text that gives no amount stops
    // here, with the parser's own refusal shown at the box.
    const std::optional<Currency> amount = TypedAmount::Money(txtAmount->text(), TypedAmount::Sign::Any, &refusal);
    if (!amount) {
        Warn(txtAmount, refusal);
        return;
    }
    // The date is still unset at this point and is filled in further down, so Problem cannot be
    // relied on to check it.
    mdlPortalPayment::Payment payment{.amount = *amount,
                                      .method = cmbMethod->currentText(),
                                      .reference = txtReference->text(),
                                      .notes = txtNotes->toPlainText()};
    // Holds no value until Problem sets it, and is read only when a problem text came back.
    // Problem must therefore set it whenever it returns text.
    mdlPortalPayment::Field field;
    if (const QString problem = mdlPortalPayment::Problem(payment, &field); !problem.isEmpty()) {
        // Any field other than Amount sends the warning to the reference box, so a new kind of
        // field needs its own case here.
        Warn(field == mdlPortalPayment::Field::Amount ? static_cast<QWidget*>(txtAmount) : txtReference, problem);
        return;
    }
    // Without a date the submit ends here, before the question is asked and with the entries kept.
    const std::optional<QDate> date = TypedDate(txtPaymentDate);
    if (!date)
        return;
    payment.date = *date;
    // All five values go into a single arg() call, which replaces the markers in one pass. With
    // chained calls, a reference typed as "%4" would itself be taken for a marker and filled with
    // the date.
    const QString question =
        QStringLiteral("Confirm payment?\r\n\r\nAmount:    %1\r\nMethod:    %2\r\nReference: %3\r\nDate:      %4\r\n\r\n%5")
            .arg(payment.amount.ToColumn2().Format(), payment.method, payment.reference, ShownDate(payment.date),
                 autoReceipt ? QStringLiteral("This will create a Receipt instantly.")
                             : QStringLiteral("This will be sent for verification."));
    // Nothing has been sent up to here, so any answer but Yes leaves the form as it was.
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Payment")) != MsgResult::Yes)
        return;
    QString message;
    QString number;
    // Starts as Request so that a successful SubmitRequest needs no assignment; a failed one turns
    // it to Refused. PayNow reports its own outcome, and the switch below handles all three
    // whichever route was taken.
    mdlPortalPayment::Paid paid = mdlPortalPayment::Paid::Request;
    if (autoReceipt)
        paid = mdlPortalPayment::PayNow(payment, &number, &message);
    else if (!mdlPortalPayment::SubmitRequest(payment, &message))
        paid = mdlPortalPayment::Paid::Refused;
    switch (paid) {
    case mdlPortalPayment::Paid::Refused:
        // A refusal without a message closes quietly. The return skips the clearing below, so the
        // party can correct the entry and send it again.
        if (!message.isEmpty())
            MsgBox(QStringLiteral("Payment Error: ") + message);
        return;
    case mdlPortalPayment::Paid::Receipt:
        MsgBox(QStringLiteral("Receipt created!\r\nReceipt No: ") + number, MsgButtons::OK, MsgIcon::Information);
        break;
    case mdlPortalPayment::Paid::Request:
        MsgBox(QStringLiteral("Payment request submitted!\r\n\r\nTenant admin will verify and create a receipt."),
               MsgButtons::OK, MsgIcon::Information);
        break;
    }
    // The balance is reloaded before the boxes are cleared because LoadBalance fills in the amount
    // while something is owed. If 200 of 500 was just receipted, the other order would leave 300
    // in the box, ready to be sent by a second click.
    LoadBalance();
    LoadHistory();
    txtAmount->clear();
    txtReference->clear();
    txtNotes->clear();
}
