#include "frmCreditNote.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "frmTicketFormParts.h"
#include "help/forms/frmHelp.h"
#include "print/mdlCreditNotePrintData.h"
#include "print/mdlPrintEngine.h"
#include "ticketing/mdlCreditNoteApply.h"
#include "ticketing/mdlCreditNoteRegister.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmCreditNote);

const QString kNoSelection = QStringLiteral("Selected: (none)");
constexpr int kReasonShown = 80;

QString ShortReason(const QString& reason)
{
    return reason.size() > kReasonShown ? reason.left(kReasonShown - 3) + QStringLiteral("...") : reason;
}

} // namespace

frmCreditNote::frmCreditNote(QWidget* parent) : GuardedForm(QStringLiteral("frmCreditNote"), QStringLiteral(" Credit Notes"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    QFrame* fraHeader = HeaderBand::Make(fraMain, QStringLiteral("CREDIT NOTE"),
                                         QStringLiteral("Issue customer credit notes against posted sales invoices"),
                                         {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)});

    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", QStringLiteral("  FILTER  "));
    cmbStatus = MakeChoice(fraFilter, "cmbStatus",
                           {QStringLiteral("ALL"), QStringLiteral("ACTIVE"), QStringLiteral("USED"), QStringLiteral("EXPIRED"),
                            QStringLiteral("ISSUED")});
    cmbStatus->setCurrentIndex(1);
    cmbCustomer = MakeNamed<QComboBox>(fraFilter, "cmbCustomer");
    auto* cmdRefresh = MakeButton(fraFilter, "cmdRefresh", QStringLiteral("Refresh"));
    lblTotalBalance = MakeLabel(fraFilter, "lblTotalBalance", QStringLiteral("Active Balance: 0.00"), 0, true);
    auto* filterRow = new QHBoxLayout(fraFilter);
    AddLabelledField(filterRow, fraFilter, "lblStatusLbl", QStringLiteral("Status:"), cmbStatus);
    AddLabelledField(filterRow, fraFilter, "lblCustomerLbl", QStringLiteral("Customer:"), cmbCustomer, 2);
    filterRow->addWidget(cmdRefresh);
    filterRow->addStretch(1);
    filterRow->addWidget(lblTotalBalance);

    lvwCN = MakeReportList(fraMain, "lvwCN",
                           {{QStringLiteral("CNID"), 0},
                            {QStringLiteral("CN No"), 1700},
                            {QStringLiteral("Issue Date"), 1100},
                            {QStringLiteral("Customer"), 2800},
                            {QStringLiteral("Orig Invoice"), 1500},
                            {QStringLiteral("Amount"), 1300},
                            {QStringLiteral("Used"), 1300},
                            {QStringLiteral("Balance"), 1300},
                            {QStringLiteral("Status"), 1000},
                            {QStringLiteral("Reason"), 2500}});

    auto* fraApply = MakeNamed<QGroupBox>(fraMain, "fraApply", QStringLiteral("  APPLY CREDIT NOTE TO INVOICE  "));
    lblSelectedCN = MakeLabel(fraApply, "lblSelectedCN", kNoSelection, 0, true);
    txtApplyInvNo = MakeTextBox(fraApply, "txtApplyInvNo");
    txtApplyAmount = MakeTextBox(fraApply, "txtApplyAmount");
    cmdApply = MakeButton(fraApply, "cmdApply", QStringLiteral("APPLY"), true);
    cmdViewUsage = MakeButton(fraApply, "cmdViewUsage", QStringLiteral("View Usage History"));
    cmdApply->setEnabled(false);
    cmdViewUsage->setEnabled(false);
    auto* applyBox = new QVBoxLayout(fraApply);
    applyBox->addWidget(lblSelectedCN);
    auto* applyRow = new QHBoxLayout;
    AddLabelledField(applyRow, fraApply, "lblInvNoLbl", QStringLiteral("Invoice No:"), txtApplyInvNo, 1);
    AddLabelledField(applyRow, fraApply, "lblAmountLbl", QStringLiteral("Amount:"), txtApplyAmount, 1);
    applyRow->addWidget(cmdApply);
    applyRow->addWidget(cmdViewUsage);
    applyBox->addLayout(applyRow);

    auto* cmdPrint = MakeButton(fraMain, "cmdPrint", QStringLiteral("Print Voucher"));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);

    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(fraHeader);
    page->addWidget(fraFilter);
    page->addWidget(lvwCN, 1);
    page->addWidget(fraApply);
    page->addLayout(bottom);

    for (QWidget* control : {static_cast<QWidget*>(cmbStatus), static_cast<QWidget*>(cmbCustomer),
                             static_cast<QWidget*>(txtApplyInvNo), static_cast<QWidget*>(txtApplyAmount)})
        FormLook::InstallFocusHighlight(control);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmCreditNote::LoadCreditNoteList);
    connect(cmbStatus, &QComboBox::activated, this, &frmCreditNote::LoadCreditNoteList);
    connect(lvwCN, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* row) { SelectCreditNote(row); });
    connect(txtApplyInvNo, &QLineEdit::textEdited, this, [this] { InputHelpers::UpperCaseTextBox(txtApplyInvNo); });
    connect(cmdApply, &QPushButton::clicked, this, &frmCreditNote::ApplyCreditNote);
    connect(cmdViewUsage, &QPushButton::clicked, this, &frmCreditNote::ViewUsage);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCreditNote::PrintVoucher);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    if (!Admit(QStringLiteral("CREDIT_NOTE_VIEW")))
        return;
    TicketFormParts::FillItems(cmbCustomer, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Customer),
                               QStringLiteral("-- All Customers --"));
    LoadCreditNoteList();
}

void frmCreditNote::LoadCreditNoteList()
{
    lvwCN->clear();
    QList<mdlCreditNoteRegister::Row> rows;
    QString error;
    if (!mdlCreditNoteRegister::ListCreditNotes({cmbStatus->currentText(), cmbCustomer->currentData().toInt()}, &rows,
                                                &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    const QDate today = QDate::currentDate();
    for (const mdlCreditNoteRegister::Row& row : rows) {
        auto* item = new QTreeWidgetItem(
            lvwCN, {QString::number(row.creditNoteID), row.creditNoteNo,
                    (row.issueDate.isValid() ? row.issueDate : today).toString(QStringLiteral("dd/MM/yyyy")),
                    row.customerName, row.originalInvoiceNo, row.amount.Format(), row.used.Format(), row.balance.Format(),
                    row.status, ShortReason(row.reason)});
        for (int column : {5, 6, 7})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    lblTotalBalance->setText(QStringLiteral("Active Balance: ") + mdlCreditNoteRegister::ActiveBalance(rows).Format());
}

void frmCreditNote::SelectCreditNote(QTreeWidgetItem* row)
{
    SelectedCreditNoteID = row ? row->text(0).toInt() : 0;
    SelectedCreditNoteBalance = {};
    const auto note = mdlCreditNoteRegister::ReadCreditNote(SelectedCreditNoteID);
    if (!note)
        return;
    SelectedCreditNoteBalance = note->balance;
    lblSelectedCN->setText(QStringLiteral("Selected: ") + note->creditNoteNo + QStringLiteral("   |   Balance: ")
                           + note->balance.Format() + QStringLiteral("   |   Status: ") + note->status);
    cmdApply->setEnabled(note->Spendable());
    cmdViewUsage->setEnabled(true);
    if (note->Spendable())
        txtApplyAmount->setText(note->balance.ToString(2));
}

void frmCreditNote::ClearSelection()
{
    txtApplyInvNo->clear();
    txtApplyAmount->clear();
    SelectedCreditNoteID = 0;
    SelectedCreditNoteBalance = {};
    lblSelectedCN->setText(kNoSelection);
    cmdApply->setEnabled(false);
    cmdViewUsage->setEnabled(false);
}

void frmCreditNote::ApplyCreditNote()
{
    if (SelectedCreditNoteID <= 0) {
        FormPrompts::Warn(QStringLiteral("Select a credit note first"));
        return;
    }
    const QString typedNo = txtApplyInvNo->text();
    if (typedNo.trimmed().isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Enter invoice number"));
        txtApplyInvNo->setFocus();
        return;
    }
    QString refusal;
    const std::optional<Currency> amount = TypedAmount::Money(txtApplyAmount->text(), TypedAmount::Sign::Any, &refusal);
    if (!amount || txtApplyAmount->text().trimmed().isEmpty()) {
        FormPrompts::Warn(refusal.isEmpty() ? QStringLiteral("Invalid amount") : refusal);
        txtApplyAmount->setFocus();
        return;
    }
    if (*amount <= Currency() || *amount > SelectedCreditNoteBalance) {
        FormPrompts::Warn(QStringLiteral("Amount must be between 0 and ") + SelectedCreditNoteBalance.Format());
        return;
    }
    const auto invoice = mdlTicketInvoiceRead::FindInvoiceByNo(typedNo);
    if (!invoice) {
        FormPrompts::Warn(QStringLiteral("Invoice not found"));
        txtApplyInvNo->setFocus();
        return;
    }
    if (!FormPrompts::Ask(QStringLiteral("Confirm"),
                          QStringLiteral("Apply ") + amount->Format() + QStringLiteral(" credit to invoice ") + typedNo
                              + QStringLiteral("?")))
        return;
    QString message;
    if (!mdlCreditNoteApply::ApplyCreditNote(SelectedCreditNoteID, invoice->invoiceID, *amount, message)) {
        MsgBox(QStringLiteral("Apply failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Credit note applied successfully."));
    ClearSelection();
    LoadCreditNoteList();
}

void frmCreditNote::ViewUsage()
{
    if (SelectedCreditNoteID <= 0)
        return;
    QList<mdlCreditNoteRegister::Usage> rows;
    QString error;
    if (!mdlCreditNoteRegister::ListUsage(SelectedCreditNoteID, &rows, &error)) {
        MsgBox(QStringLiteral("View usage error: ") + error);
        return;
    }
    MsgBox(mdlCreditNoteRegister::UsageText(rows), MsgButtons::OK, MsgIcon::Information, QStringLiteral("Credit Note Usage"));
}

void frmCreditNote::PrintVoucher()
{
    if (SelectedCreditNoteID <= 0) {
        FormPrompts::Inform(QStringLiteral("Please select a credit note from the list first."));
        return;
    }
    mdlPrintEngine::PrintDocument(QStringLiteral("CREDIT_NOTE"), {},
                                  mdlCreditNotePrintData::BuildCreditNotePrintData(SelectedCreditNoteID));
}

bool frmCreditNote::OnPreviewKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        LoadCreditNoteList();
        return true;
    case Qt::Key_F1:
        frmHelp::ShowHelpTopic(QStringLiteral("SALES"));
        return true;
    case Qt::Key_F4:
        if (focusWidget() != cmbCustomer)
            return false;
        SearchPickers::PickPartyIntoCombo(cmbCustomer, QStringLiteral("CUSTOMER"));
        return true;
    default:
        return InputHelpers::HandleEnterAsTab(this, event);
    }
}
