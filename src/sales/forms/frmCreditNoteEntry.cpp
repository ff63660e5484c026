/*
 * Issues credit notes in two modes: against the open lines of an invoice, or as a free amount for
 * a customer. In linked mode LoadInvoice fills mLines and the list, RemoveLine thins both out, and
 * Issue sends what is left. In goodwill mode PickCustomer and the amount box supply the values.
 * The mode button decides which controls are enabled and which path Issue takes, and a change of
 * mode drops the loaded lines. Database work is left to mdlSalesCreditNote.
 */
#include "frmCreditNoteEntry.h"
#include "inventory/mdlListRows.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmCreditNoteEntry);

using namespace NamedControls;

const QColor kCreditBand(153, 102, 0);

} // namespace

frmCreditNoteEntry::frmCreditNoteEntry(QWidget* parent)
    : GuardedForm(QStringLiteral("frmCreditNoteEntry"), QStringLiteral("Credit Note Entry"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(
        fraMain, QStringLiteral("CREDIT NOTE ENTRY"),
        QStringLiteral("Issue a credit note linked to an invoice (returns stock), or a goodwill credit memo."),
        {kCreditBand, Qt::white, QColor(255, 224, 176)}));
    // The mode box is built before the list and the total label exist, so nothing in BuildMode may
    // call ClearLines directly; its handlers do so later.
    layout->addWidget(BuildMode(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("Code"), 1300},
                              {QStringLiteral("Product Name"), 4500},
                              {QStringLiteral("Qty"), 1000},
                              {QStringLiteral("Unit Price"), 1500},
                              {QStringLiteral("Line Total"), 1700}});
    // Quantity, price and line total are the number columns 2 to 4; LoadInvoice aligns its rows
    // the same way.
    for (int column = 2; column <= 4; ++column)
        lvLines->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lvLines, 1);
    auto* cmdRemoveLine = MakeButton(fraMain, "cmdRemoveLine", QStringLiteral("Remove Selected Line"));
    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(cmdRemoveLine);
    removeRow->addStretch(1);
    layout->addLayout(removeRow);
    layout->addWidget(BuildFooter(fraMain));
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmCreditNoteEntry::RemoveLine);
    // Returning true marks the key as handled; other keys are passed on with false.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            Issue();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("SALES_CREDIT_NOTE_ENTRY"));
            return true;
        }
        return false;
    });
    // Without the right to edit sales invoices the constructor stops here, before the schema step
    // and before the controls are set for the mode.
    if (!Admit(QStringLiteral("SALESINVOICE_EDIT")))
        return;
    // Runs before the user can load or issue anything, so that the service's tables are prepared
    // first.
    mdlSalesCreditNote::EnsureV557SalesSchema();
    ApplyMode();
}

QWidget* frmCreditNoteEntry::BuildMode(QWidget* parent)
{
    auto* fraMode = MakeNamed<QGroupBox>(parent, "fraMode", QStringLiteral("Mode"));
    optLinked = MakeNamed<QRadioButton>(fraMode, "optLinked", QStringLiteral("Linked: against original invoice (returns stock)"));
    optGoodwill = MakeNamed<QRadioButton>(fraMode, "optGoodwill", QStringLiteral("Goodwill: standalone credit memo (no stock)"));
    // Checked before the toggled handler is connected below, because that handler writes to the
    // list and the total label, which are not made yet.
    optLinked->setChecked(true);
    txtInvoiceNo = MakeEntryBox(fraMode, "txtInvoiceNo");
    cmdLoadInvoice = MakeButton(fraMode, "cmdLoadInvoice", QStringLiteral("Load Invoice"));
    txtGoodwillCustomer = MakeEntryBox(fraMode, "txtGoodwillCustomer");
    // Filled by PickCustomer alone, so the name shown belongs to the id in mCustomerID.
    txtGoodwillCustomer->setReadOnly(true);
    cmdPickCustomer = MakeButton(fraMode, "cmdPickCustomer", QStringLiteral("Pick Customer"));
    txtGoodwillAmount = MakeEntryBox(fraMode, "txtGoodwillAmount", QStringLiteral("0.00"));
    chkReturnToStock = MakeNamed<QCheckBox>(fraMode, "chkReturnToStock", QStringLiteral("Return stock"));
    chkReturnToStock->setChecked(true);
    auto* grid = new QGridLayout(fraMode);
    grid->addWidget(optLinked, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Invoice No:"), fraMode), 0, 2);
    grid->addWidget(txtInvoiceNo, 0, 3);
    grid->addWidget(cmdLoadInvoice, 0, 4);
    grid->addWidget(chkReturnToStock, 0, 5);
    grid->addWidget(optGoodwill, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Customer:"), fraMode), 1, 2);
    grid->addWidget(txtGoodwillCustomer, 1, 3);
    grid->addWidget(cmdPickCustomer, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Amount:"), fraMode), 1, 5);
    grid->addWidget(txtGoodwillAmount, 1, 6);
    grid->setColumnStretch(3, 1);
    // The two buttons exclude each other, so this one signal reports a change in either direction.
    connect(optLinked, &QRadioButton::toggled, this, [this](bool linked) {
        ApplyMode();
        ClearLines();
        // The lines are gone, so the invoice id goes too. Back in linked mode, IssueLinked then
        // asks for an invoice to be loaded.
        if (!linked)
            mInvoiceID = 0;
    });
    connect(cmdLoadInvoice, &QPushButton::clicked, this, &frmCreditNoteEntry::LoadInvoice);
    connect(cmdPickCustomer, &QPushButton::clicked, this, &frmCreditNoteEntry::PickCustomer);
    connect(txtGoodwillAmount, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto amount = TypedAmount::Money(text);
        // The total follows the amount only in goodwill mode, as in linked mode it belongs to the
        // lines. Text that cannot be read as money leaves the last total standing.
        if (optGoodwill->isChecked() && amount)
            lblTotalVal->setText(amount->Format());
    });
    return fraMode;
}

// Builds the fields both modes share. The total label made here is written by the mode box's
// handlers, so it must exist before the user can reach them.
QWidget* frmCreditNoteEntry::BuildFooter(QWidget* parent)
{
    auto* fraFooter = MakeNamed<QGroupBox>(parent, "fraFooter", QStringLiteral("Credit Note Details"));
    txtReason = MakeEntryBox(fraFooter, "txtReason");
    dtpDate = MakeDatePicker(fraFooter, "dtpDate", QDate::currentDate());
    lblTotalVal = MakeLabel(fraFooter, "lblTotalVal", QStringLiteral("0.00"), 12, true);
    auto* cmdIssue = MakeButton(fraFooter, "cmdIssue", QStringLiteral("ISSUE CREDIT NOTE (F5)"), true);
    auto* cmdClear = MakeButton(fraFooter, "cmdClear", QStringLiteral("Clear"));
    auto* cmdClose = MakeButton(fraFooter, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(fraFooter);
    AddLabelledField(row, fraFooter, "lblDateLbl", QStringLiteral("Date:"), dtpDate);
    AddLabelledField(row, fraFooter, "lblReasonLbl", QStringLiteral("Reason:"), txtReason, 1);
    AddLabelledField(row, fraFooter, "lblTotalLbl", QStringLiteral("Total:"), lblTotalVal);
    for (QPushButton* button : {cmdIssue, cmdClear, cmdClose})
        row->addWidget(button);
    connect(cmdIssue, &QPushButton::clicked, this, &frmCreditNoteEntry::Issue);
    connect(cmdClear, &QPushButton::clicked, this, &frmCreditNoteEntry::Clear);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraFooter;
}

// Sets what can be used from the selected button. It leaves lines, ids and texts alone, so it can
// be called repeatedly.
void frmCreditNoteEntry::ApplyMode()
{
    const bool linked = optLinked->isChecked();
    // The list type is spelled out because the pointers are of different classes and a bare braced
    // list would have no common type.
    for (QWidget* control : QList<QWidget*>{txtInvoiceNo, cmdLoadInvoice, chkReturnToStock})
        control->setEnabled(linked);
    for (QWidget* control : QList<QWidget*>{txtGoodwillCustomer, cmdPickCustomer, txtGoodwillAmount})
        control->setEnabled(!linked);
    // A goodwill memo moves no stock, so the tick is taken off as well as greyed out.
    if (!linked)
        chkReturnToStock->setChecked(false);
}

// The stored lines, the visible rows and the total are emptied together, since RemoveLine relies
// on equal positions in both lists.
void frmCreditNoteEntry::ClearLines()
{
    mLines.clear();
    lvLines->clear();
    lblTotalVal->setText(QStringLiteral("0.00"));
}

// What the service will credit: what is left of every line still listed, as it was paid.
void frmCreditNoteEntry::RecalcTotal()
{
    Currency total;
    for (const auto& line : mLines)
        total += line.value;
    lblTotalVal->setText(total.Format());
}

// Looks up the invoice, then reads its creditable lines, and touches the form's state only when
// both have worked. After a failed attempt the invoice loaded before is still there and can be
// issued.
void frmCreditNoteEntry::LoadInvoice()
{
    const QString number = txtInvoiceNo->text().trimmed();
    if (number.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Enter invoice number."));
        return;
    }
    QString message;
    // An id of 0 or less means there is nothing to credit, and the reason comes back in the
    // message.
    const int invoiceId = mdlSalesCreditNote::FindCreditableInvoice(number, &message);
    if (invoiceId <= 0) {
        FormPrompts::Warn(message);
        return;
    }
    QString error;
    const auto lines = mdlSalesCreditNote::CreditableLines(invoiceId, &error);
    if (!lines) {
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The id and the lines change together from here on, so IssueLinked cannot send one invoice's
    // lines under another's id.
    mInvoiceID = invoiceId;
    ClearLines();
    mLines = *lines;
    // Rows are added in the order of mLines, which gives each row the index of its line.
    for (const auto& line : mLines) {
        auto* item = new QTreeWidgetItem(lvLines, {line.code, line.name, mdlListRows::GroupedUpToTwo(line.remaining),
                                                   line.unitPaid.Format(), line.value.Format()});
        for (int column = 2; column <= 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    RecalcTotal();
    FormPrompts::Inform(QString::number(mLines.size()) + QStringLiteral(" lines loaded. Remove any not being credited."));
}

void frmCreditNoteEntry::RemoveLine()
{
    // With no row selected the index is -1 and nothing happens. The upper check keeps removeAt
    // within the list.
    const int row = lvLines->indexOfTopLevelItem(lvLines->currentItem());
    if (row < 0 || row >= mLines.size())
        return;
    mLines.removeAt(row);
    // Taking the item out of the tree passes its ownership to the caller, so it has to be deleted
    // here.
    delete lvLines->takeTopLevelItem(row);
    RecalcTotal();
}

void frmCreditNoteEntry::PickCustomer()
{
    QString name;
    const int id = SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name);
    // Without a choice the previous customer stays, both id and name.
    if (id <= 0)
        return;
    mCustomerID = id;
    txtGoodwillCustomer->setText(name);
    txtGoodwillAmount->setFocus();
}

// Reached from the button and from F5. It checks the reason, lets the current mode's method do its
// own checks and ask for confirmation, and then acts on the id returned.
void frmCreditNoteEntry::Issue()
{
    const QString reason = txtReason->text().trimmed();
    if (reason.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Reason required."));
        txtReason->setFocus();
        return;
    }
    QString message;
    const int id = optLinked->isChecked() ? IssueLinked(reason, &message) : IssueGoodwill(reason, &message);
    // Below 0 the user has already seen a warning or answered no, so a further message would only
    // repeat it.
    if (id < 0)
        return;
    // Here the service was called and refused, so its message is shown. The entries stay in place
    // for another try.
    if (id == 0) {
        MsgBox(QStringLiteral("Issue failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Credit note %1 issued.").arg(mdlSalesCreditNote::CreditNoteNumber(id)));
    // Emptying the form after success keeps a second F5 from issuing the same note again: the
    // reason is blank and Issue stops at its first check.
    Clear();
}

// The new id, 0 when the service issued none, -1 when stopped here.
int frmCreditNoteEntry::IssueLinked(const QString& reason, QString* message)
{
    if (mInvoiceID == 0) {
        FormPrompts::Warn(QStringLiteral("Load an invoice first."));
        return -1;
    }
    // An invoice can be loaded and still have no lines, for instance after each one was removed by
    // hand.
    if (mLines.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("No lines to credit."));
        return -1;
    }
    QStringList items;
    for (const auto& line : mLines)
        items << QStringLiteral("%1|%2").arg(line.invoiceLineId).arg(line.remaining.ToString());
    // The question states the total and what happens to the stock, the two things that cannot be
    // seen from the list alone.
    const QString question = QStringLiteral("Issue credit note of ") + lblTotalVal->text() + QStringLiteral("?\n")
        + (chkReturnToStock->isChecked() ? QStringLiteral("Stock will be returned to inventory.")
                                         : QStringLiteral("Stock NOT returned (customer keeps goods)."));
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
        return -1;
    // The tick box is read again for the call. The dialog has closed by then, so it holds what the
    // question described.
    return mdlSalesCreditNote::CreateLinkedCreditNote(mInvoiceID, items.join(QLatin1Char(',')), reason,
                                                chkReturnToStock->isChecked(), message, dtpDate->date());
}

// Returns as IssueLinked does: -1 when stopped by a check or by the user, otherwise the service's
// result.
int frmCreditNoteEntry::IssueGoodwill(const QString& reason, QString* message)
{
    if (mCustomerID == 0) {
        FormPrompts::Warn(QStringLiteral("Pick customer."));
        return -1;
    }
    QString refusal;
    // Any sign is accepted at this point so that a negative amount reaches the clearer message
    // about positive amounts below.
    const auto amount = TypedAmount::Money(txtGoodwillAmount->text(), TypedAmount::Sign::Any, &refusal);
    // Blank text is tested apart from the parsed value, so an empty box asks for an amount
    // whatever the parser makes of it. A refusal from the parser is shown in its own words.
    if (!amount || txtGoodwillAmount->text().trimmed().isEmpty()) {
        FormPrompts::Warn(refusal.isEmpty() ? QStringLiteral("Enter amount.") : refusal);
        return -1;
    }
    // The box starts at 0.00, so issuing without typing an amount ends here.
    if (*amount <= Currency()) {
        FormPrompts::Warn(QStringLiteral("Amount must be positive."));
        return -1;
    }
    if (MsgBox(QStringLiteral("Issue goodwill credit memo of ") + amount->Format() + QLatin1Char('?'),
               MsgButtons::YesNo, MsgIcon::Exclamation)
        != MsgResult::Yes)
        return -1;
    return mdlSalesCreditNote::CreateGoodwillCreditNote(mCustomerID, *amount, reason, message, dtpDate->date());
}

// Returns the form to an empty linked note. The date is left as picked.
void frmCreditNoteEntry::Clear()
{
    for (QLineEdit* box : {txtInvoiceNo, txtGoodwillCustomer, txtReason})
        box->clear();
    // In goodwill mode this also sets the total label through the textChanged handler.
    txtGoodwillAmount->setText(QStringLiteral("0.00"));
    mInvoiceID = 0;
    mCustomerID = 0;
    // When goodwill was selected this fires the toggled handler, which clears the lines. When
    // linked was already selected no signal comes, so the two calls at the end do the work in that
    // case.
    optLinked->setChecked(true);
    chkReturnToStock->setChecked(true);
    ClearLines();
    ApplyMode();
}
