/*
 * Collects payment lines until they cover the amount due, then lets the cashier confirm them.
 * SetAmountDue starts a fresh round and must come before exec. After that, AddPayment and
 * RemovePayment change m_lines and the list together, and Refresh derives the figures and the
 * Confirm button from m_lines. Row i of the list stands for m_lines[i], which RemovePayment relies
 * on. Confirm puts the lines through mdlPOSPayment::Settle before it accepts.
 */
#include "frmPOSMixedPayment.h"
#include "pos/mdlPOSPayment.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSMixedPayment);

using namespace NamedControls;

} // namespace

// Builds the controls first and binds keys and signals last, as the bindings need the finished
// widgets.
frmPOSMixedPayment::frmPOSMixedPayment(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSMixedPayment"), QStringLiteral("Mixed Payment"), QStringLiteral("POS"), parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("MIXED PAYMENT"), {});
    auto* fraMain = MakeNamed<QGroupBox>(this, "fraMain");
    auto* body = new QVBoxLayout(fraMain);
    auto* fraAddPayment = MakeNamed<QGroupBox>(fraMain, "fraAddPayment", QStringLiteral(" Add Payment "));
    auto* add = new QGridLayout(fraAddPayment);
    cboPaymentMethod = MakeChoice(fraAddPayment, "cboPaymentMethod", mdlPOSPayment::Methods());
    txtAmount = MakeEntryBox(fraAddPayment, "txtAmount", QStringLiteral("0.00"));
    txtAmount->setAlignment(Qt::AlignRight);
    txtReference = MakeEntryBox(fraAddPayment, "txtReference");
    txtReference->setMaxLength(100);
    FormLook::InstallFocusHighlight(cboPaymentMethod);
    QPushButton* cmdAddPayment = MakeButton(fraAddPayment, "cmdAddPayment", QStringLiteral("Add (Enter)"));
    add->addWidget(MakeLabel(fraAddPayment, "lblMethod", QStringLiteral("Method:")), 0, 0);
    add->addWidget(cboPaymentMethod, 0, 1);
    add->addWidget(MakeLabel(fraAddPayment, "lblAmount", QStringLiteral("Amount:")), 0, 2);
    add->addWidget(txtAmount, 0, 3);
    add->addWidget(MakeLabel(fraAddPayment, "lblReference", QStringLiteral("Ref/Auth:")), 1, 0);
    add->addWidget(txtReference, 1, 1, 1, 3);
    add->addWidget(cmdAddPayment, 1, 4);
    body->addWidget(fraAddPayment);
    // Follows the order of entry: method, amount, reference, then the Add button. Enter in the
    // method box moves on the same way.
    setTabOrder(cboPaymentMethod, txtAmount);
    setTabOrder(txtAmount, txtReference);
    setTabOrder(txtReference, cmdAddPayment);

    lvPayments = MakeReportList(fraMain, "lvPayments", {{"#", 500}, {"Method", 1500}, {"Amount", 1500}, {"Reference", 2800}},
                                {2});
    body->addWidget(lvPayments, 1);
    QPushButton* cmdRemovePayment = MakeButton(fraMain, "cmdRemovePayment", QStringLiteral("Remove (Del)"));
    lblTotalDue = MakeLabel(fraMain, "lblTotalDue", QStringLiteral("Total Due: 0.00"), 0, true);
    lblPaidValue = MakeLabel(fraMain, "lblPaidValue", QStringLiteral("0.00"));
    lblBalanceValue = MakeLabel(fraMain, "lblBalanceValue", QStringLiteral("0.00"), 0, true);
    auto* figures = new QHBoxLayout;
    figures->addWidget(cmdRemovePayment);
    figures->addStretch(1);
    figures->addWidget(lblTotalDue);
    figures->addWidget(MakeLabel(fraMain, "lblPaid", QStringLiteral("Paid:")));
    figures->addWidget(lblPaidValue);
    figures->addWidget(MakeLabel(fraMain, "lblBalance", QStringLiteral("Balance:")));
    figures->addWidget(lblBalanceValue);
    body->addLayout(figures);
    page->addWidget(fraMain, 1);

    cmdConfirm = MakeButton(this, "cmdConfirm", QStringLiteral("&Confirm Sale (F12)"), true);
    // Disabled until SetAmountDue supplies a due amount and Refresh compares it with what was
    // paid.
    cmdConfirm->setEnabled(false);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    AddButtons(page, {cmdConfirm, cmdCancel});
    resize(620, 460);

    BindKey(Qt::Key_F12, cmdConfirm);
    BindKey(Qt::Key_Delete, cmdRemovePayment);
    InputHelpers::InstallKeyRule(txtAmount, InputHelpers::FilterNumericKey);
    // Enter in the amount box adds the line straight away, so a reference has to be typed before
    // returning to the amount. True marks the key as handled; other keys go on.
    InputHelpers::InstallKeyHandler(txtAmount, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        AddPayment();
        return true;
    });
    InputHelpers::InstallKeyHandler(cboPaymentMethod,
                                    [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    // Enter is tried first, and upper-casing is attempted only for a key that did not move the
    // focus.
    InputHelpers::InstallKeyHandler(txtReference, [this](QKeyEvent* e) {
        return InputHelpers::MoveNextOnEnter(this, e) || InputHelpers::UpperCaseKeyPress(this, e);
    });
    connect(cmdAddPayment, &QPushButton::clicked, this, [this] { AddPayment(); });
    connect(cmdRemovePayment, &QPushButton::clicked, this, [this] { RemovePayment(); });
    connect(cmdConfirm, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Covers the Cancel button and other ways of rejecting the dialog, so IsConfirmed cannot be
    // left true by an earlier round.
    connect(this, &QDialog::rejected, this, [this] { m_confirmed = false; });
}

// Clears lines, list and confirmation together, so one dialog can serve another sale. The amount
// box is prefilled with the whole due: a single tender then needs just the method and Enter.
void frmPOSMixedPayment::SetAmountDue(const Currency& amountDue)
{
    m_due = amountDue;
    m_confirmed = false;
    m_lines.clear();
    lvPayments->clear();
    cboPaymentMethod->setCurrentIndex(0);
    lblTotalDue->setText(QStringLiteral("Total Due: ") + m_due.Format());
    txtAmount->setText(m_due.ToString(2));
    Refresh();
}

// Does not look at m_confirmed, so the caller has to ask IsConfirmed first, as the Mixed tender
// does.
void frmPOSMixedPayment::GetPayments(QList<POSPaymentLine>* lines) const
{
    if (!m_lines.isEmpty())
        *lines = m_lines;
}

// Reads the amount box, adds a line and its row, and offers what is still open as the next amount.
// An amount over the balance is let in here; Confirm decides whether the lines may stand.
void frmPOSMixedPayment::AddPayment()
{
    BoxAmounts typed;
    const Currency amount = typed.Money(txtAmount);
    if (typed.Refused())
        return;
    if (amount <= Currency()) {
        Warn(QStringLiteral("Enter a positive amount"));
        return;
    }
    POSPaymentLine line;
    line.PaymentMethod = cboPaymentMethod->currentText();
    line.AmountPaid = amount;
    line.ReferenceNumber = txtReference->text().trimmed();
    // Appended before the row is built, because the row's number is the new size: the first line
    // gets 1.
    m_lines.append(line);
    auto* row = new QTreeWidgetItem(lvPayments, {QString::number(m_lines.size()), line.PaymentMethod,
                                                 amount.Format(), line.ReferenceNumber});
    row->setTextAlignment(2, Qt::AlignRight);
    txtReference->clear();
    Refresh();
    const Currency balance = m_due - mdlPOSPayment::Paid(m_lines);
    // With 50.00 due, a line of 30.00 leaves 20.00 in the box. A further 25.00 makes the balance
    // -5.00, and the box then shows 0.00, which AddPayment refuses if it is entered as it stands.
    txtAmount->setText(balance > Currency() ? balance.ToString(2) : QStringLiteral("0.00"));
    cboPaymentMethod->setFocus();
}

void frmPOSMixedPayment::RemovePayment()
{
    QTreeWidgetItem* row = lvPayments->currentItem();
    if (!row)
        return;
    // The row's position is its index in m_lines, so it must be read before the row is deleted.
    const int index = lvPayments->indexOfTopLevelItem(row);
    m_lines.removeAt(index);
    delete row;
    // Closes the gap in the numbers: after removing 2 of 1, 2, 3 the rows read 1, 2.
    for (int i = 0; i < lvPayments->topLevelItemCount(); ++i)
        lvPayments->topLevelItem(i)->setText(0, QString::number(i + 1));
    Refresh();
}

// Only the verdict of Settle is used; the settlement it fills is dropped. On refusal its error
// text is shown and the dialog stays open with the lines intact, so they can be corrected.
void frmPOSMixedPayment::Confirm()
{
    // The sale keeps only what it needs; card and other tenders beyond the due are refused here.
    mdlPOSPayment::Settlement settlement;
    QString error;
    if (!mdlPOSPayment::Settle(m_due, m_lines, &settlement, &error)) {
        Warn(error);
        return;
    }
    m_confirmed = true;
    accept();
}

// Recomputes from m_lines, so it has to run after a change to the lines or the due. A positive
// balance is red and blocks Confirm. With 50.00 due and 60.00 paid the balance is -10.00, shown
// green, and Confirm is enabled: the button tests coverage, while Settle judges the excess.
void frmPOSMixedPayment::Refresh()
{
    const Currency paid = mdlPOSPayment::Paid(m_lines);
    const Currency balance = m_due - paid;
    lblPaidValue->setText(paid.Format());
    lblBalanceValue->setText(balance.Format());
    HeaderBand::Colour(lblBalanceValue, balance > Currency() ? QColor(192, 0, 0) : QColor(0, 128, 0));
    cmdConfirm->setEnabled(balance <= Currency());
}
