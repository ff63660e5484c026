/*
 * Lets the user receive goods against a purchase order, correct the accepted and rejected
 * quantities, save the note and post it to stock. The note in work lives in mReceipt: loading an
 * order or a saved note fills it, ShowReceipt copies it to the controls, UpdateLine writes one
 * edited line back, and SaveGRN collects the header fields before storing it. Posting and printing
 * hand on only the stored note's id, so the note must be saved first. After a successful post the
 * form offers to record the supplier's payment.
 */
#include "frmGRN.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPurchasePrintData.h"
#include "print/mdlSalesPrintData.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "purchasing/mdlRecentDocumentPickers.h"
#include "receipts/forms/frmPaymentDialog.h"
#include "services/mdlPermission.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmGRN);

using namespace NamedControls;
namespace gr = mdlGoodsReceipt;

// The order must match the headings of lvLines and the texts FillLines puts in a row, as
// RowClicked reads the cells by these numbers. The bare kReceived is a column here; the status of
// that name is written gr::kReceived.
enum GrnColumn { kNumber, kCode, kProduct, kOrdered, kReceived, kAccepted, kRejected, kReason, kBatch, kExpiry };

// Orange for a received note, green for a posted one; everything else, such as the DRAFT shown for
// an unsaved note, is grey.
QColor GrnStatusColour(const QString& status)
{
    if (status == gr::kReceived)
        return {255, 128, 0};
    if (status == gr::kPosted)
        return {0, 128, 0};
    return {128, 128, 128};
}

// A typed whole number; an empty box is 0, a number beyond 32 bits nothing.
std::optional<int> WholeNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    // toInt takes the whole text or fails, so "2.5" and "12 pcs" give nothing instead of being cut
    // to a number.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

frmGRN::frmGRN(QWidget* parent)
    : GuardedForm(QStringLiteral("frmGRN"), QStringLiteral(" GOODS RECEIPT NOTE"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("GOODS RECEIPT NOTE"),
                                       QStringLiteral("Receive items against purchase orders with QC check, batch & expiry"),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildLineEditor(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("#"), 500},
                              {QStringLiteral("Code"), 1200},
                              {QStringLiteral("Product"), 4000},
                              {QStringLiteral("Ordered"), 900},
                              {QStringLiteral("Received"), 900},
                              {QStringLiteral("Accepted"), 900},
                              {QStringLiteral("Rejected"), 900},
                              {QStringLiteral("Reason"), 2000},
                              {QStringLiteral("Batch"), 1100},
                              {QStringLiteral("Expiry"), 1100}});
    connect(lvLines, &QTreeWidget::itemClicked, this, &frmGRN::RowClicked);
    // Only the list has a stretch factor, so it takes up the height left over when the form grows.
    layout->addWidget(lvLines, 1);
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    // If GRN_VIEW is refused, the constructor ends before the form gets its first empty note.
    if (!Admit(QStringLiteral("GRN_VIEW")))
        return;
    // Has to follow all the Build calls, because it writes to the entry boxes, the list, the
    // status label and the Save and Post buttons.
    ClearGRNForm();
}

QWidget* frmGRN::BuildHeader(QWidget* parent)
{
    auto* fraEntryHdr = MakeNamed<QFrame>(parent, "fraEntryHdr");
    txtPONo = MakeEntryBox(fraEntryHdr, "txtPONo");
    auto* cmdPickPO = MakeButton(fraEntryHdr, "cmdPickPO", QStringLiteral("Pick PO"));
    dtpReceiptDate = MakeDatePicker(fraEntryHdr, "dtpReceiptDate");
    txtGRNNo = MakeEntryBox(fraEntryHdr, "txtGRNNo");
    txtSupplierName = MakeEntryBox(fraEntryHdr, "txtSupplierName");
    chkQCApproved = MakeNamed<QCheckBox>(fraEntryHdr, "chkQCApproved", QStringLiteral("QC Approved"));
    txtNotes = MakeEntryBox(fraEntryHdr, "txtNotes");
    lblStatus = MakeLabel(fraEntryHdr, "lblStatus", {}, 0, true);
    auto* grid = new QGridLayout(fraEntryHdr);
    // Puts the caption in the given cell and the control in the one to its right, so each call
    // takes up two columns.
    const auto place = [&](int row, int column, const char* name, const QString& caption, QWidget* control) {
        grid->addWidget(MakeLabel(fraEntryHdr, name, caption), row, column);
        grid->addWidget(control, row, column + 1);
    };
    place(0, 0, "lblPONo", QStringLiteral("PO #:"), txtPONo);
    grid->addWidget(cmdPickPO, 0, 2);
    place(0, 3, "lblReceiptDate", QStringLiteral("Receipt Date:"), dtpReceiptDate);
    place(0, 5, "lblGRNNo", QStringLiteral("GRN #:"), txtGRNNo);
    grid->addWidget(lblStatus, 0, 7);
    place(1, 0, "lblSupplier", QStringLiteral("Supplier:"), txtSupplierName);
    grid->addWidget(chkQCApproved, 1, 2);
    place(1, 3, "lblNotes", QStringLiteral("QC Notes:"), txtNotes);
    // The helper gave the notes a single cell; they are taken out and put back to span columns 4
    // to 7, under the date, the number and the status.
    grid->removeWidget(txtNotes);
    grid->addWidget(txtNotes, 1, 4, 1, 4);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);
    connect(cmdPickPO, &QPushButton::clicked, this, &frmGRN::PickPO);
    return fraEntryHdr;
}

QWidget* frmGRN::BuildLineEditor(QWidget* parent)
{
    auto* fraEditLine = MakeNamed<QFrame>(parent, "fraEditLine");
    txtAccepted = MakeEntryBox(fraEditLine, "txtAccepted");
    txtRejected = MakeEntryBox(fraEditLine, "txtRejected");
    // A fraction or a sign typed reaches the line's check, which refuses it.
    for (QLineEdit* box : {txtAccepted, txtRejected})
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    txtRejectReason = MakeEntryBox(fraEditLine, "txtRejectReason");
    txtBatch = MakeEntryBox(fraEditLine, "txtBatch");
    txtExpiry = MakeEntryBox(fraEditLine, "txtExpiry");
    txtExpiry->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    auto* cmdUpdateLine = MakeButton(fraEditLine, "cmdUpdateLine", QStringLiteral("Update Line"));
    auto* page = new QVBoxLayout(fraEditLine);
    page->addWidget(MakeLabel(fraEditLine, "lblEditProduct",
                              QStringLiteral("Edit Selected Line: Click a row -> adjust Accepted/Rejected qty + reason "
                                             "-> Update")));
    auto* row = new QHBoxLayout;
    AddLabelledField(row, fraEditLine, "lblAccepted", QStringLiteral("Accept:"), txtAccepted, 1);
    AddLabelledField(row, fraEditLine, "lblRejected", QStringLiteral("Reject:"), txtRejected, 1);
    AddLabelledField(row, fraEditLine, "lblReason", QStringLiteral("Reason:"), txtRejectReason, 3);
    AddLabelledField(row, fraEditLine, "lblBatch", QStringLiteral("Batch:"), txtBatch, 2);
    AddLabelledField(row, fraEditLine, "lblExpiry", QStringLiteral("Expiry:"), txtExpiry, 2);
    row->addWidget(cmdUpdateLine);
    page->addLayout(row);
    connect(cmdUpdateLine, &QPushButton::clicked, this, &frmGRN::UpdateLine);
    return fraEditLine;
}

QWidget* frmGRN::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QFrame>(parent, "fraButtons");
    // Save and Post are kept as members because ShowGRNStatus switches them on and off; the other
    // buttons stay usable in every status.
    cmdSave = MakeButton(fraButtons, "cmdSave", QStringLiteral("&Save GRN"), true);
    cmdPost = MakeButton(fraButtons, "cmdPost", QStringLiteral("&Post GRN (Add to Stock)"), true);
    auto* cmdPrint = MakeButton(fraButtons, "cmdPrint", QStringLiteral("&Print"));
    auto* cmdOpenSaved = MakeButton(fraButtons, "cmdOpenSaved", QStringLiteral("&Open Saved GRN"));
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("&Close (Esc)"));
    auto* row = new QHBoxLayout(fraButtons);
    row->addWidget(cmdOpenSaved);
    row->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdPost, cmdPrint, cmdClose})
        row->addWidget(b);
    connect(cmdOpenSaved, &QPushButton::clicked, this, &frmGRN::OpenSavedGRN);
    connect(cmdSave, &QPushButton::clicked, this, &frmGRN::SaveGRN);
    connect(cmdPost, &QPushButton::clicked, this, &frmGRN::PostGRN);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGRN::PrintGRN);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraButtons;
}

// Gives true for a key that has been dealt with here and false for one the focused control should
// handle itself. Enter moves from field to field, except on a button or in the list.
bool frmGRN::HandleKey(QKeyEvent* e)
{
    // The keypad flag is masked out and the rest compared exactly, so Ctrl+Shift+S does not save.
    if (e->key() == Qt::Key_S && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // The shortcut obeys the button, so a posted note cannot be saved by key; the key is used
        // up either way.
        if (cmdSave->isEnabled())
            SaveGRN();
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        frmHelp::ShowHelpTopic(QStringLiteral("PURCHASE"));
        return true;
    }
    QWidget* focused = focusWidget();
    if (!InputHelpers::IsEnter(e) || !focused || qobject_cast<QAbstractButton*>(focused)
        || qobject_cast<QTreeWidget*>(focused))
        return false;
    // A typed number of a stored note opens it; any other is a manual number for this one.
    if (focused == txtGRNNo) {
        const int stored = gr::FindGRN(txtGRNNo->text());
        // The open note's own number is passed over: loading it again would throw away what was
        // typed since it was last saved.
        if (stored > 0 && stored != mReceipt.grnID) {
            LoadGRN(stored);
            return true;
        }
    }
    InputHelpers::FocusNextControl(this);
    return true;
}

// Starts an empty note. Replacing mReceipt as a whole drops the old ids and lines too, so a later
// save cannot write into the note shown before. The line editor's boxes are reset here because
// ShowReceipt does not touch them.
void frmGRN::ClearGRNForm()
{
    mReceipt = {};
    mReceipt.receiptDate = QDate::currentDate();
    chkQCApproved->setChecked(false);
    for (QLineEdit* box : {txtRejectReason, txtBatch, txtExpiry})
        box->clear();
    txtAccepted->setText(QStringLiteral("0"));
    txtRejected->setText(QStringLiteral("0"));
    ShowReceipt();
}

// Copies one way, from mReceipt to the controls, so header text that SaveGRN has not yet collected
// is overwritten. Call it after mReceipt was replaced, not after a small change.
void frmGRN::ShowReceipt()
{
    txtPONo->setText(mReceipt.poNo);
    txtSupplierName->setText(mReceipt.supplierName);
    // An unsaved note shows "AUTO" in place of a number. With manual numbering the user must type
    // over it, and SaveGRN turns the word down.
    txtGRNNo->setText(mReceipt.grnID > 0 ? mReceipt.grnNo : QStringLiteral("AUTO"));
    dtpReceiptDate->setDate(mReceipt.receiptDate.isValid() ? mReceipt.receiptDate : QDate::currentDate());
    txtNotes->setText(mReceipt.notes);
    chkQCApproved->setChecked(mReceipt.qcApproved);
    // DRAFT is only a word for the label and is not written to mReceipt.status.
    ShowGRNStatus(mReceipt.grnID > 0 ? mReceipt.status : QStringLiteral("DRAFT"));
    FillLines();
}

// The one place that ties the buttons to the status: a posted note can be neither saved nor posted
// again from this form.
void frmGRN::ShowGRNStatus(const QString& status)
{
    PurchaseFormParts::ShowStatus(lblStatus, status, GrnStatusColour(status));
    const bool posted = status == gr::kPosted;
    cmdPost->setEnabled(!posted);
    cmdSave->setEnabled(!posted);
}

// Rebuilds the list in the order of mReceipt.lines, so a row's index is also its line's index,
// which UpdateLine depends on. Clearing deletes the old items: a pointer to a row must not be used
// after this call, and the selection is lost.
void frmGRN::FillLines()
{
    lvLines->clear();
    int number = 0;
    for (const gr::ReceiptLine& line : mReceipt.lines) {
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(++number), line.code, line.name, QString::number(line.ordered),
            QString::number(line.Received()), QString::number(line.accepted), QString::number(line.rejected),
            line.reason, line.batch, line.expiry});
        // Relies on the four quantity columns standing next to each other in GrnColumn.
        for (int column = kOrdered; column <= kRejected; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvLines->addTopLevelItem(item);
    }
}

// The form is emptied before the order is read, so after a refused order no earlier note is left
// on screen. LoadGRN goes the other way round and keeps the present note when the read fails.
void frmGRN::LoadFromPO(int purchaseOrderID)
{
    ClearGRNForm();
    gr::GoodsReceipt receipt;
    QString message;
    if (!gr::LoadFromPO(purchaseOrderID, &receipt, &message)) {
        // A load that fails without a message ends quietly.
        if (!message.isEmpty())
            MsgBox(message);
        return;
    }
    mReceipt = receipt;
    ShowReceipt();
}

void frmGRN::LoadGRN(int grnID)
{
    // Read into a local first, so that mReceipt is replaced only by a note that loaded in full.
    gr::GoodsReceipt receipt;
    QString message;
    if (!gr::LoadGRN(grnID, &receipt, &message)) {
        if (!message.isEmpty())
            MsgBox(message);
        return;
    }
    ClearGRNForm();
    mReceipt = receipt;
    ShowReceipt();
}

void frmGRN::OpenSavedGRN()
{
    QString grnNo;
    const int grnID = mdlRecentDocumentPickers::PickSavedGrn(0, &grnNo);
    if (grnID > 0)
        LoadGRN(grnID);
}

void frmGRN::PickPO()
{
    QString poNo;
    const int purchaseOrderID = mdlRecentDocumentPickers::PickPendingPurchaseOrder(mReceipt.supplierID, &poNo);
    // An id of 0 or below means nothing was picked, and the note on screen stays as it is.
    if (purchaseOrderID > 0)
        LoadFromPO(purchaseOrderID);
}

// Fills the line editor from the texts of the current row. Nothing goes back to mReceipt until
// UpdateLine is called, so clicking another row drops edits that were not applied.
void frmGRN::RowClicked()
{
    QTreeWidgetItem* item = lvLines->currentItem();
    if (!item)
        return;
    txtAccepted->setText(item->text(kAccepted));
    txtRejected->setText(item->text(kRejected));
    txtRejectReason->setText(item->text(kReason));
    txtBatch->setText(item->text(kBatch));
    txtExpiry->setText(item->text(kExpiry));
}

void frmGRN::UpdateLine()
{
    QTreeWidgetItem* item = lvLines->currentItem();
    // A row can be current without being selected, for instance after Ctrl+click has taken the
    // selection off, so both are asked for.
    if (!item || !item->isSelected()) {
        FormPrompts::Warn(QStringLiteral("Select a line first"));
        return;
    }
    const std::optional<int> accepted = WholeNumber(txtAccepted->text());
    const std::optional<int> rejected = WholeNumber(txtRejected->text());
    if (!accepted || !rejected) {
        FormPrompts::Warn(QStringLiteral("Quantities must be whole numbers"));
        return;
    }
    // Works on a copy: when the quantities are refused, the note keeps the line as it was.
    gr::ReceiptLine line = mReceipt.lines.at(lvLines->indexOfTopLevelItem(item));
    line.accepted = *accepted;
    line.rejected = *rejected;
    const QString refusal = gr::LineRefusal(line);
    if (!refusal.isEmpty()) {
        FormPrompts::Warn(refusal);
        return;
    }
    line.reason = txtRejectReason->text().trimmed();
    line.batch = txtBatch->text().trimmed();
    line.expiry = txtExpiry->text().trimmed();
    // The index is taken before FillLines, which deletes `item`; afterwards it serves to select
    // the same row again.
    const int index = lvLines->indexOfTopLevelItem(item);
    mReceipt.lines[index] = line;
    // Only the list is redrawn. ShowReceipt would also reset the date, notes and QC tick that the
    // user may have changed but not yet saved.
    FillLines();
    lvLines->setCurrentItem(lvLines->topLevelItem(index));
}

void frmGRN::SaveGRN()
{
    // The order's id arrives only with a loaded order or note, so a form that was merely cleared
    // stops here.
    if (mReceipt.purchaseOrderID == 0) {
        FormPrompts::Warn(QStringLiteral("GRN must be created from a PO"));
        return;
    }
    // Keeps no value unless the note has manual numbering, so "AUTO" in the box is never passed on
    // as a number.
    std::optional<QString> manualNumber;
    if (mReceipt.manualNumbering) {
        manualNumber = txtGRNNo->text().trimmed();
        // Catches a box left as ShowReceipt filled it; the comparison ignores case, so "auto" is
        // refused as well.
        if (manualNumber->isEmpty() || manualNumber->toUpper() == QLatin1String("AUTO")) {
            FormPrompts::Warn(QStringLiteral("GRN Number is required (numbering is set to MANUAL)."));
            txtGRNNo->setFocus();
            return;
        }
    }
    // The header is collected only now, whereas the lines are already in mReceipt through
    // UpdateLine. Text still waiting in the line editor is not part of the save.
    mReceipt.receiptDate = dtpReceiptDate->date();
    mReceipt.notes = txtNotes->text().trimmed();
    mReceipt.qcApproved = chkQCApproved->isChecked();
    QString message;
    const int id = gr::SaveGRN(mReceipt, manualNumber, &message);
    if (id <= 0) {
        FormPrompts::Warn(message);
        return;
    }
    // Loading the note back brings in its id, number and status as stored, which PostGRN and
    // PrintGRN need.
    LoadGRN(id);
    FormPrompts::Inform(QStringLiteral("GRN saved. Click 'Post GRN' to add to stock."));
}

// Runs its checks in order: a saved note, the right to post, the QC tick, then the user's consent.
// Each one that fails ends the method before stock is touched.
void frmGRN::PostGRN()
{
    if (mReceipt.grnID == 0) {
        FormPrompts::Warn(QStringLiteral("Save GRN first"));
        return;
    }
    QString message;
    if (!mdlPermission::CheckRight(QStringLiteral("GRN_POST"), QStringLiteral("Posting a goods receipt"), &message)) {
        FormPrompts::Warn(message);
        return;
    }
    // The tick may be newer than the last save, and posting receives only the note's id, so it has
    // to be stored beforehand. An unticked box writes nothing.
    if (chkQCApproved->isChecked() && !gr::SetQCApproved(mReceipt.grnID, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    if (MsgBox(QStringLiteral("Post GRN? This will add accepted items to stock."), MsgButtons::YesNo,
               MsgIcon::Question)
        != MsgResult::Yes)
        return;
    if (!mdlGoodsReceiptPost::PostGRN(mReceipt.grnID, &message)) {
        // The refusal's own reason alone; the general words only where none was given.
        FormPrompts::Warn(message.isEmpty() ? QStringLiteral("GRN post failed. Check stock and try again.") : message);
        return;
    }
    // The status changes in memory and the buttons go off before the payment question, so the note
    // cannot be posted a second time from here, whatever the answer.
    mReceipt.status = gr::kPosted;
    ShowGRNStatus(gr::kPosted);
    if (MsgBox(QStringLiteral("GRN posted: stock updated, prices refreshed.\r\n\r\nRecord supplier payment now?"),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Supplier Payment"))
        == MsgResult::Yes)
        OpenSupplierPayment();
}

// Opens the payment dialog for the note just posted, then has the supplier bill restated. The
// posting is already done by now, so a failure here gives a warning and takes nothing back.
void frmGRN::OpenSupplierPayment()
{
    const int grnID = mReceipt.grnID;
    const int supplierID = mReceipt.supplierID;
    const bool shown = FormRegistry::ShowDialog(QStringLiteral("frmPaymentDialog"), this, [&](QWidget* w) {
        // The cast is unchecked: the form registered under this name must be a frmPaymentDialog.
        auto* dialog = static_cast<frmPaymentDialog*>(w);
        dialog->mDocType = QStringLiteral("PURCHASE_ORDER");
        dialog->mDocID = grnID;
        dialog->mPartyID = supplierID;
        dialog->mTotalDue = mdlGoodsReceiptPost::PaymentDue(grnID);
        dialog->mAlreadyPaid = mdlGoodsReceiptPost::AlreadyPaid(grnID);
        dialog->mDocDate = mReceipt.receiptDate;
        dialog->mConfirmed = false;
        dialog->mPaidThisSession = Currency();
    });
    if (!shown) {
        FormPrompts::Warn(QStringLiteral("Payment dialog error: frmPaymentDialog is not available\r\n\r\n"
                                         "You can record payment manually from Accounts > Payment."));
        return;
    }
    QString error;
    // Runs whatever the user did in the dialog, as neither mConfirmed nor mPaidThisSession is read
    // back here.
    if (!mdlSupplierBillPaid::RestateNote(grnID, &error))
        FormPrompts::Warn(QStringLiteral("The supplier bill was not updated: ") + error);
}

void frmGRN::PrintGRN()
{
    // An unsaved note has no id to print from, and the button then does nothing. The page is built
    // from the id alone, so edits made since the last save do not appear on it.
    if (mReceipt.grnID == 0)
        return;
    mdlPrintEngine::PrintDocument(QStringLiteral("GRN"), mdlSalesPrintData::GetPrintSize(QStringLiteral("GRN")),
                                  mdlPurchasePrintData::BuildGRNPrintData(mReceipt.grnID));
}
