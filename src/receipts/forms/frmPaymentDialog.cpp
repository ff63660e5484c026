/*
 * Collects payment lines of different methods for one document and records them together on
 * confirmation. The caller sets the document, party and amounts before showing the dialog, and the
 * first show event loads the methods and the summary from them. AddLine checks an entry, asks for
 * card or cheque details where the method needs them, and puts the line into the list, where it is
 * still only pending. Confirm records the lines one by one, moves their amounts into
 * `mPaidThisSession` and keeps those that failed for another try. OpenAmount is the one place
 * where the balance is worked out, and the summary, the balance button and the overpayment
 * question all use it.
 */
#include "frmPaymentDialog.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "fraPaymentGrid.h"
#include "frmDetailDialog.h"
#include "receipts/mdlPaymentRecording.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmPaymentDialog);

} // namespace

frmPaymentDialog::frmPaymentDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPaymentDialog"));
    setWindowTitle(QStringLiteral("Payment"));
    // The layout must exist before the two build steps, which add their parts through layout().
    new QVBoxLayout(this);
    BuildHeader();
    BuildEntry();
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

void frmPaymentDialog::BuildHeader()
{
    auto* fraHeader = new QFrame(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    // The rules name their objects, so the background colour stays on the band and does not spread
    // to its child widgets.
    fraHeader->setStyleSheet(QStringLiteral("#fraHeader { background: rgb(153,102,0); } #lblTitle { color: white; } "
                                            "#lblSub { color: rgb(255,224,176); }"));
    lblTitle = MakeLabel(fraHeader, "lblTitle");
    lblTitle->setFont(FormLook::UiFont(14, true));
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(lblTitle);
    header->addWidget(MakeLabel(
        fraHeader, "lblSub",
        QStringLiteral("Select payment method, enter amount and details, click Add. Multiple methods supported.")));

    auto* fraSummary = new QFrame(this);
    fraSummary->setObjectName(QStringLiteral("fraSummary"));
    fraSummary->setStyleSheet(QStringLiteral("#fraSummary { background: rgb(255,247,240); }"));
    lblTotalDue = MakeLabel(fraSummary, "lblTotalDue", QStringLiteral("0.00"));
    lblPaid = MakeLabel(fraSummary, "lblPaid", QStringLiteral("0.00"));
    lblBalance = MakeLabel(fraSummary, "lblBalance", QStringLiteral("0.00"));
    dtPayDate = MakeDatePicker(fraSummary, "dtPayDate", QDate::currentDate());
    auto* summary = new QHBoxLayout(fraSummary);
    // The pair type is spelled out because the values are of different widget classes and the list
    // needs one common type.
    for (const auto& [caption, value] : {std::pair<const char*, QWidget*>{"DATE:", dtPayDate},
                                         std::pair<const char*, QWidget*>{"TOTAL DUE:", lblTotalDue},
                                         std::pair<const char*, QWidget*>{"PAID:", lblPaid},
                                         std::pair<const char*, QWidget*>{"BALANCE:", lblBalance}}) {
        summary->addWidget(new QLabel(QString::fromLatin1(caption), fraSummary));
        summary->addWidget(value);
    }
    layout()->addWidget(fraHeader);
    layout()->addWidget(fraSummary);
}

// Builds the entry fields, the list of lines and the buttons below it, and connects them. It runs
// after BuildHeader, so these parts stand under the summary.
void frmPaymentDialog::BuildEntry()
{
    auto* fraAdd = new QGroupBox(QStringLiteral("Add Payment Line"), this);
    fraAdd->setObjectName(QStringLiteral("fraAdd"));
    cboMethod = new QComboBox(fraAdd);
    cboMethod->setObjectName(QStringLiteral("cboMethod"));
    txtAmount = new QLineEdit(fraAdd);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    lblRef = MakeLabel(fraAdd, "lblRef", QStringLiteral("Reference:"));
    txtRefNumber = new QLineEdit(fraAdd);
    txtRefNumber->setObjectName(QStringLiteral("txtRefNumber"));
    txtRemarks = new QLineEdit(fraAdd);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    auto* cmdAddLine = MakeButton(fraAdd, "cmdAddLine", QStringLiteral("Add Line (F2)"));
    auto* cmdClearLine = MakeButton(fraAdd, "cmdClearLine", QStringLiteral("Clear"));
    auto* cmdFillBalance = MakeButton(fraAdd, "cmdFillBalance", QStringLiteral("Use Balance"));
    auto* fields = new QFormLayout(fraAdd);
    fields->addRow(QStringLiteral("Method *:"), cboMethod);
    fields->addRow(QStringLiteral("Amount *:"), txtAmount);
    fields->addRow(lblRef, txtRefNumber);
    fields->addRow(QStringLiteral("Remarks:"), txtRemarks);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addWidget(cmdAddLine);
    entryButtons->addWidget(cmdClearLine);
    entryButtons->addWidget(cmdFillBalance);
    fields->addRow(entryButtons);

    using Column = fraPaymentGrid::Column;
    lvLines = new fraPaymentGrid("lvLines",
                                 {{Column::Number, QStringLiteral("#"), 500},
                                  {Column::Method, QStringLiteral("Method"), 1800},
                                  {Column::AmountShown, QStringLiteral("Amount"), 1500},
                                  {Column::ChequeNo, QStringLiteral("Cheque No"), 1500},
                                  {Column::ChequeDate, QStringLiteral("Cheque Date"), 1300},
                                  {Column::Bank, QStringLiteral("Bank"), 2000},
                                  {Column::Reference, QStringLiteral("Reference"), 1800},
                                  {Column::Remarks, QStringLiteral("Remarks"), 2500}},
                                 false, this);
    auto* cmdRemoveLine = MakeButton(this, "cmdRemoveLine", QStringLiteral("Remove Selected Line"));
    auto* cmdConfirm = MakeButton(this, "cmdConfirm", QStringLiteral("&Confirm Payment (Ctrl+S)"));
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel (Esc)"));
    lblHint = MakeLabel(this, "lblHint");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRemoveLine);
    buttons->addStretch(1);
    buttons->addWidget(cmdConfirm);
    buttons->addWidget(cmdCancel);
    layout()->addWidget(fraAdd);
    layout()->addWidget(lvLines);
    // layout() returns a plain QLayout, which has no addLayout. The cast holds because the
    // constructor installs a QVBoxLayout; another layout class there would break it.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    layout()->addWidget(lblHint);

    // `activated` is not sent when code sets the index, which is why Load calls ApplyMethodLayout
    // itself after filling the box.
    connect(cboMethod, &QComboBox::activated, this, &frmPaymentDialog::ApplyMethodLayout);
    connect(cmdAddLine, &QPushButton::clicked, this, &frmPaymentDialog::AddLine);
    // Empties the typed fields but leaves the chosen method and the lines already added.
    connect(cmdClearLine, &QPushButton::clicked, this, [this] {
        txtAmount->clear();
        txtRefNumber->clear();
        txtRemarks->clear();
    });
    connect(cmdFillBalance, &QPushButton::clicked, this, &frmPaymentDialog::UseBalance);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmPaymentDialog::RemoveLine);
    connect(cmdConfirm, &QPushButton::clicked, this, &frmPaymentDialog::Confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(cboMethod), static_cast<QWidget*>(txtAmount),
                       static_cast<QWidget*>(txtRefNumber), static_cast<QWidget*>(txtRemarks)})
        FormLook::InstallFocusHighlight(w);
}

void frmPaymentDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The caller sets the inputs between creating the dialog and showing it.
    if (!m_loaded) {
        // A dialog can receive further show events, for instance when it is restored. Loading
        // again would throw away the lines entered so far, so it happens once.
        m_loaded = true;
        Load();
    }
}

// Starts from an empty state. The lines and the session sum are cleared before RefreshSummary,
// which calculates with both, and the methods are loaded before ApplyMethodLayout, which reads the
// selected one.
void frmPaymentDialog::Load()
{
    FormLook::ApplyFormStyle(this);
    mConfirmed = false;
    mPaidThisSession = {};
    lvLines->Clear();
    lblTitle->setText(mdlPaymentRecording::Classify(mDocType).title);
    // A caller that sets no valid date gets today's.
    dtPayDate->setDate(mDocDate.isValid() ? mDocDate : QDate::currentDate());
    LoadMethodList();
    RefreshSummary();
    ApplyMethodLayout();
}

// Fills the box and the map from id to type together; SelectedMethodType relies on both holding
// the same ids.
void frmPaymentDialog::LoadMethodList()
{
    cboMethod->clear();
    m_methodTypes.clear();
    QList<mdlPaymentLine::MethodOption> methods;
    QString error;
    mdlPaymentRecording::DialogMethods(&methods, &error);
    for (const mdlPaymentLine::MethodOption& m : methods) {
        // A method named Cheque of type CHEQUE appears as "Cheque  [CHEQUE]". AddLine takes this
        // whole text as the method name of the line.
        cboMethod->addItem(m.name + QStringLiteral("  [") + m.type + QLatin1Char(']'), m.id);
        m_methodTypes.insert(m.id, m.type);
    }
    // With no methods the index is -1, and AddLine then refuses to go on.
    cboMethod->setCurrentIndex(cboMethod->count() > 0 ? 0 : -1);
}

QString frmPaymentDialog::SelectedMethodType() const
{
    const QString type = cboMethod->currentIndex() < 0 ? QString() : m_methodTypes.value(cboMethod->currentData().toInt());
    // No selection, an id missing from the map and an empty type all count as CASH, so the callers
    // never get an empty type.
    return type.isEmpty() ? QStringLiteral("CASH") : type;
}

// Changes only the reference label and the hint; the same fields stay in use for all methods. A
// type other than CARD, CHEQUE or BANK gets the general hint.
void frmPaymentDialog::ApplyMethodLayout()
{
    const QString type = SelectedMethodType();
    lblRef->setText(type == QLatin1String("BANK") ? QStringLiteral("Txn Ref:") : QStringLiteral("Reference:"));
    if (type == QLatin1String("CARD"))
        lblHint->setText(QStringLiteral("Card payment will prompt for Card Type/No/Approval No when you click Add Line."));
    else if (type == QLatin1String("CHEQUE"))
        lblHint->setText(QStringLiteral("Cheque payment will prompt for Cheque No/Date/Bank when you click Add Line."));
    else if (type == QLatin1String("BANK"))
        lblHint->setText(QStringLiteral("Bank Transfer: enter the transaction reference number in the Reference field."));
    else
        lblHint->setText(QStringLiteral("If balance > 0, the invoice will remain partially paid."));
}

// Nothing enters the list until all checks and the detail dialog have passed. Each early return
// leaves the line out, so the user can correct the entry and try again.
void frmPaymentDialog::AddLine()
{
    if (cboMethod->currentIndex() < 0) {
        MsgBox(QStringLiteral("Pick a payment method"), MsgButtons::OK, MsgIcon::Exclamation);
        cboMethod->setFocus();
        return;
    }
    const std::optional<Currency> amount = TypedAmount::Whole(txtAmount->text(), TypedAmount::Sign::AboveZero);
    if (!amount) {
        // The parser's own reason is shown when it has one, otherwise a general text.
        const QString why = TypedAmount::RefusalText(txtAmount->text());
        MsgBox(why.isEmpty() ? QStringLiteral("Enter a valid amount") : why, MsgButtons::OK, MsgIcon::Exclamation);
        txtAmount->setFocus();
        return;
    }
    // Money is kept to the cent: what is stored is what every page shows.
    BoxAmounts cents(TypedAmount::Separators::Kept, TypedAmount::Sign::AboveZero);
    cents.Money(txtAmount);
    if (cents.Refused())
        return;
    // Reference and remarks are taken as typed, without outer spaces. The card and cheque branch
    // below may fill them in where they are empty.
    mdlPaymentLine::PaymentLine line{.methodId = cboMethod->currentData().toInt(),
                                     .methodName = cboMethod->currentText(),
                                     .methodType = SelectedMethodType(),
                                     .amount = *amount,
                                     .reference = txtRefNumber->text().trimmed(),
                                     .remarks = txtRemarks->text().trimmed()};
    // This is a reference to the shared buffer, not a copy, so the reads after AskDetails see what
    // the detail dialog has just put there.
    const mdlPaymentDetail::PaymentDetailBuffer& buffer = mdlPaymentDetail::gPaymentDetail;
    const bool cheque = line.methodType == QLatin1String("CHEQUE");
    if (cheque || line.methodType == QLatin1String("CARD")) {
        // Cancelling the details cancels the whole line; the amount and texts stay in the boxes.
        if (!PaymentDetailPrompt::AskDetails(line.methodType, this))
            return;
        if (cheque && buffer.cheque.chequeNo.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Cheque number is required"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        // A typed reference wins. Otherwise card number 1234 with approval number 5678 gives
        // "Card:1234 Apv:5678". A cheque's reference stays as typed, even if empty.
        if (!cheque && line.reference.isEmpty())
            line.reference = QStringLiteral("Card:") + buffer.card.cardNo + QStringLiteral(" Apv:") + buffer.card.approvalNo;
        if (line.remarks.isEmpty())
            line.remarks = cheque ? buffer.cheque.remarks : buffer.card.remarks;
    }
    // Must come after the steps above, since it takes the completed reference and remarks, and
    // before the next AskDetails clears the buffer.
    line.details = mdlPaymentRecording::LineDetails(line.methodType, buffer, line.reference, line.remarks);
    lvLines->AddLine(line);
    RefreshSummary();
    txtAmount->clear();
    txtRefNumber->clear();
    txtRemarks->clear();
    cboMethod->setFocus();
}

// What is still to pay once the pending lines are counted. With 100 due, 30 paid earlier, 20
// recorded in this dialog and 25 in the list, 25 is left; with 60 in the list the result is -10,
// an overpayment.
Currency frmPaymentDialog::OpenAmount() const
{
    return mTotalDue - mAlreadyPaid - mPaidThisSession - mdlPaymentLine::Total(lvLines->Lines());
}

void frmPaymentDialog::UseBalance()
{
    // With nothing open, or an overpayment, the box keeps its text, as a line needs an amount
    // above zero.
    if (OpenAmount() > Currency())
        txtAmount->setText(mdlPaymentLine::AmountText(OpenAmount()));
    txtAmount->setFocus();
}

void frmPaymentDialog::RemoveLine()
{
    const int index = lvLines->SelectedLine();
    // A negative index means that no line is selected.
    if (index < 0) {
        MsgBox(QStringLiteral("Select a line to remove."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    lvLines->RemoveLine(index);
    RefreshSummary();
}

// May run more than once for the same dialog: after a partial failure it starts again with only
// the lines that are left.
void frmPaymentDialog::Confirm()
{
    const mdlPaymentLine::PaymentLines lines = lvLines->Lines();
    if (lines.isEmpty()) {
        MsgBox(QStringLiteral("Add at least one payment line, or click Cancel."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Overpaying is allowed after a question. The open amount is negative here, so it is negated
    // for the message: -10 is shown as 10.
    if (OpenAmount() < Currency()
        && MsgBox(QStringLiteral("Total paid exceeds amount due by ") + (-OpenAmount()).Format()
                      + QStringLiteral(".\r\nContinue (creates customer credit)?"),
                  MsgButtons::YesNo, MsgIcon::Exclamation)
            != MsgResult::Yes)
        return;
    const mdlPaymentRecording::DocumentClass document = mdlPaymentRecording::Classify(mDocType);
    mdlPaymentLine::PaymentLines failed;
    // Each line is recorded by its own call, and a failure does not stop those after it. A result
    // above 0 means recorded.
    for (const mdlPaymentLine::PaymentLine& line : lines)
        if (mdlPaymentRecording::RecordPaymentLine(line, document, mDocID, mPartyID, dtPayDate->date()) > 0)
            mPaidThisSession += line.amount; // only what was recorded counts as paid
        else
            failed.append(line);
    const int recordedLines = static_cast<int>(lines.size() - failed.size());
    // Once true it stays true, so if one line was recorded and the dialog is then cancelled, the
    // caller can still see that something was paid.
    mConfirmed = mConfirmed || recordedLines > 0;
    QString text = QString::number(recordedLines) + QStringLiteral(" payment line(s) recorded.");
    if (!failed.isEmpty())
        text += QStringLiteral("\r\n") + QString::number(failed.size()) + QStringLiteral(" payment line(s) failed.");
    MsgBox(text, MsgButtons::OK, failed.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
    // The dialog closes as accepted only when no line has failed.
    if (failed.isEmpty()) {
        accept();
        return;
    }
    // The lines that failed stay as typed, to mend and confirm again or to cancel.
    lvLines->SetLines(failed);
    // Runs after the list was cut down to the failed lines, because a recorded line still in it
    // would be counted twice. With 100 due and lines of 60 and 40, of which 40 fails, the balance
    // is 100 - 60 - 40 = 0, as before.
    RefreshSummary();
}

// Has to be called after each change to the lines or the session sum. PAID is the amount due less
// the balance, so it includes lines not yet recorded: with 100 due, 30 paid earlier and 25 in the
// list it shows 55, and the balance 45.
void frmPaymentDialog::RefreshSummary()
{
    const Currency balance = OpenAmount();
    lblTotalDue->setText(mTotalDue.Format());
    lblPaid->setText((mTotalDue - balance).Format());
    lblBalance->setText(balance.Format());
    // One colour marks an amount still open, the other a balance of zero or below.
    lblBalance->setStyleSheet(balance > Currency() ? QStringLiteral("color: rgb(34,34,178);")
                                                   : QStringLiteral("color: rgb(51,102,0);"));
}

// Capitals are handled first, then the dialog's own keys; a key not named here goes on to the
// focused control.
bool frmPaymentDialog::OnPreviewKey(QKeyEvent* event)
{
    if (InputHelpers::UpperCaseKeyPress(this, event))
        return true;
    if (event->key() == Qt::Key_F1) {
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("PAYMENT"));
        return true;
    }
    if (event->key() == Qt::Key_F2) {
        AddLine();
        return true;
    }
    // Only Ctrl is tested, so S with Ctrl and a further modifier confirms too.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_S) {
        Confirm();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Enter moves to the next control. Left to QDialog, it could press a default button and so act
    // before the entry is complete.
    if (InputHelpers::IsEnter(event)) {
        InputHelpers::FocusNextControl(this);
        return true;
    }
    return false;
}
