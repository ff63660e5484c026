/*
 * Edits one return of goods to a supplier and drives it from draft through posting to voiding. The
 * document lives in mReturn: supplier and lines go into it as they are picked or added, while
 * number, date, reason and bill number stay in their boxes until SaveReturn copies them over. A
 * line is put together in the entry row and moves into mReturn.lines through AddLine. FillLines
 * then redraws the list and total from those lines, so the list is never the source of data.
 * Storing, posting and voiding are done by the purchasing modules, and ShowStatus turns the
 * resulting status into which buttons are enabled.
 */
#include "frmPurchaseReturn.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "inventory/mdlStockMovement.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlPurchaseReturnVoid.h"
#include "purchasing/mdlRecentDocumentPickers.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPurchaseReturn);

using namespace NamedControls;
namespace pr = mdlPurchaseReturn;

} // namespace

// The Build functions create the widgets that NewReturn, FillLines and ShowStatus write to, so all
// of them have to run before NewReturn does.
frmPurchaseReturn::frmPurchaseReturn(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPurchaseReturn"), QStringLiteral("Purchase Return"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("Purchase Return (Goods Sent Back to Supplier)"),
                                       QStringLiteral("F3 New | Ctrl+S Save | F2 Add Line | F4 Pick Supplier | "
                                                      "F12 Pick Product | Esc Close | F1 Help"),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildInfo(fraMain));
    layout->addWidget(BuildLineEntry(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("#"), 600},
                              {QStringLiteral("Product Code"), 1500},
                              {QStringLiteral("Product Name"), 4500},
                              {QStringLiteral("Batch"), 1400},
                              {QStringLiteral("Quantity"), 1500},
                              {QStringLiteral("Unit Cost"), 1700},
                              {QStringLiteral("Line Total"), 1900}});
    connect(lvLines, &QTreeWidget::itemDoubleClicked, this, &frmPurchaseReturn::EditLine);
    // Returning false leaves a key to the list's own handling; only Delete is taken here, so the
    // arrows still move through the rows.
    InputHelpers::InstallKeyHandler(lvLines, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Delete)
            return false;
        RemoveLine();
        return true;
    });
    layout->addWidget(lvLines, 1);
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    // A refused user leaves here with the widgets built but no return started; anything that must
    // run only for an admitted user belongs below this test.
    if (!Admit(QStringLiteral("PURCHASERETURN_VIEW")))
        return;
    NewReturn();
}

// Builds the header boxes of the return. Of these, the supplier name is for display only: the
// document keeps the id set by PickSupplier, and SaveReturn does not read the name box.
QWidget* frmPurchaseReturn::BuildInfo(QWidget* parent)
{
    auto* fraInfo = MakeNamed<QFrame>(parent, "fraInfo");
    HeaderBand::Fill(fraInfo, QColor(255, 247, 240));
    txtReturnNo = MakeEntryBox(fraInfo, "txtReturnNo");
    txtReturnNo->setMaxLength(50);
    dtpReturnDate = MakeDatePicker(fraInfo, "dtpReturnDate");
    auto* cmdPickSupplier = MakeButton(fraInfo, "cmdPickSupplier", QStringLiteral("Pick Supplier (F4)"));
    txtSupplierName = MakeEntryBox(fraInfo, "txtSupplierName");
    txtReason = MakeEntryBox(fraInfo, "txtReason");
    // The limit comes from the return module, so the box and the module share one figure.
    txtReason->setMaxLength(pr::kReasonLength);
    txtBillNo = MakeEntryBox(fraInfo, "txtBillNo");
    txtBillNo->setMaxLength(50);
    auto* grid = new QGridLayout(fraInfo);
    grid->addWidget(MakeLabel(fraInfo, "lblReturnNo", QStringLiteral("Return No:")), 0, 0);
    grid->addWidget(txtReturnNo, 0, 1);
    grid->addWidget(MakeLabel(fraInfo, "lblDate", QStringLiteral("Date:")), 0, 2);
    grid->addWidget(dtpReturnDate, 0, 3);
    grid->addWidget(cmdPickSupplier, 1, 0);
    grid->addWidget(txtSupplierName, 1, 1, 1, 3);
    grid->addWidget(MakeLabel(fraInfo, "lblReason", QStringLiteral("Reason:")), 2, 0);
    grid->addWidget(txtReason, 2, 1, 1, 3);
    grid->addWidget(MakeLabel(fraInfo, "lblBillNo", QStringLiteral("Bill #:")), 3, 0);
    grid->addWidget(txtBillNo, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(cmdPickSupplier, &QPushButton::clicked, this, &frmPurchaseReturn::PickSupplier);
    for (QLineEdit* box : {txtSupplierName, txtReason, txtBillNo})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    // A typed number of a stored return opens it; any other is the number of this one.
    InputHelpers::InstallKeyHandler(txtReturnNo, [this](QKeyEvent* e) {
        // Enter on the number of the return already open does not load it again, which would throw
        // away what has been changed on screen since. A result of 0 or less counts as no stored
        // return, and Enter then just moves on to the next field.
        if (InputHelpers::IsEnter(e)) {
            const int stored = pr::FindReturn(txtReturnNo->text());
            if (stored > 0 && stored != mReturn.returnID) {
                LoadReturn(stored);
                return true;
            }
        }
        return InputHelpers::MoveNextOnEnter(this, e);
    });
    return fraInfo;
}

// Builds the row in which one line is prepared. Enter leads from product to quantity to cost and
// then adds the line; the batch box is outside that path because it may stay empty.
QWidget* frmPurchaseReturn::BuildLineEntry(QWidget* parent)
{
    auto* fraLineEntry = MakeNamed<QFrame>(parent, "fraLineEntry");
    HeaderBand::Fill(fraLineEntry, QColor(235, 255, 255));
    txtLineProduct = MakeEntryBox(fraLineEntry, "txtLineProduct");
    cmdPickProduct = MakeButton(fraLineEntry, "cmdPickProduct", QStringLiteral("..."));
    txtLineBatch = MakeEntryBox(fraLineEntry, "txtLineBatch");
    txtLineBatch->setMaxLength(50);
    txtLineBatch->setPlaceholderText(QStringLiteral("earliest")); // empty: first expiry first
    txtLineQty = MakeEntryBox(fraLineEntry, "txtLineQty", QStringLiteral("1"));
    txtLineUnitCost = MakeEntryBox(fraLineEntry, "txtLineUnitCost", QStringLiteral("0.00"));
    auto* cmdAddLine = MakeButton(fraLineEntry, "cmdAddLine", QStringLiteral("Add Line (Enter)"));
    auto* cmdRemoveLine = MakeButton(fraLineEntry, "cmdRemoveLine", QStringLiteral("Remove Line"));
    auto* row = new QHBoxLayout(fraLineEntry);
    AddLabelledField(row, fraLineEntry, "lblLineProduct", QStringLiteral("Product:"), txtLineProduct, 4);
    row->addWidget(cmdPickProduct);
    AddLabelledField(row, fraLineEntry, "lblLineBatch", QStringLiteral("Batch:"), txtLineBatch, 1);
    AddLabelledField(row, fraLineEntry, "lblLineQty", QStringLiteral("Qty:"), txtLineQty, 1);
    AddLabelledField(row, fraLineEntry, "lblLineUnitCost", QStringLiteral("Cost:"), txtLineUnitCost, 1);
    row->addWidget(cmdAddLine);
    row->addWidget(cmdRemoveLine);
    // This rule filters single keys only; the finished text is still read and checked as an amount
    // in AddLine.
    for (QLineEdit* box : {txtLineQty, txtLineUnitCost})
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    // Enter opens the picker instead of accepting the text, because typed text sets no
    // mLineProductID and AddLine refuses a line without one.
    InputHelpers::InstallKeyHandler(txtLineProduct, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        PickProduct();
        return true;
    });
    InputHelpers::InstallKeyHandler(txtLineQty, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        // The cost is selected as a whole so that typing replaces the suggested value instead of
        // adding digits to it.
        txtLineUnitCost->setFocus();
        txtLineUnitCost->selectAll();
        return true;
    });
    InputHelpers::InstallKeyHandler(txtLineUnitCost, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        AddLine();
        return true;
    });
    connect(cmdPickProduct, &QPushButton::clicked, this, &frmPurchaseReturn::PickProduct);
    connect(cmdAddLine, &QPushButton::clicked, this, &frmPurchaseReturn::AddLine);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmPurchaseReturn::RemoveLine);
    return fraLineEntry;
}

// Builds the total and the command buttons. Save, Post and Void are kept as members because
// ShowStatus switches them; the others stay enabled and are local.
QWidget* frmPurchaseReturn::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QFrame>(parent, "fraButtons");
    auto* cmdNew = MakeButton(fraButtons, "cmdNew", QStringLiteral("New (F3)"));
    auto* cmdOpenSaved = MakeButton(fraButtons, "cmdOpenSaved", QStringLiteral("Open Saved (F5)"));
    cmdSave = MakeButton(fraButtons, "cmdSave", QStringLiteral("Save Draft (Ctrl+S)"), true);
    cmdPost = MakeButton(fraButtons, "cmdPost", QStringLiteral("Post Return"), true);
    cmdVoid = MakeButton(fraButtons, "cmdVoid", QStringLiteral("Void Return"));
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close (Esc)"));
    lblTotalDisp = MakeLabel(fraButtons, "lblTotalDisp", QStringLiteral("Total: 0.00"), 0, true);
    auto* page = new QVBoxLayout(fraButtons);
    auto* row = new QHBoxLayout;
    row->addWidget(lblTotalDisp, 1);
    for (QPushButton* b : {cmdNew, cmdOpenSaved, cmdSave, cmdPost, cmdVoid, cmdClose})
        row->addWidget(b);
    // The row was made without a parent; adding it to the page layout hands over its ownership.
    page->addLayout(row);
    page->addWidget(MakeLabel(fraButtons, "lblFooter",
                              QStringLiteral("Pick supplier, add product lines (Enter advances field-by-field, Enter "
                                             "on Cost adds line), Save Draft, then Post.")));
    connect(cmdNew, &QPushButton::clicked, this, &frmPurchaseReturn::NewReturn);
    connect(cmdOpenSaved, &QPushButton::clicked, this, &frmPurchaseReturn::OpenSavedReturn);
    connect(cmdSave, &QPushButton::clicked, this, &frmPurchaseReturn::SaveReturn);
    connect(cmdPost, &QPushButton::clicked, this, &frmPurchaseReturn::PostReturn);
    connect(cmdVoid, &QPushButton::clicked, this, &frmPurchaseReturn::VoidReturn);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraButtons;
}

// Returns true for a key it has acted on and false for the rest, so that typing and Enter still
// reach the fields. The function keys are matched whatever modifiers are held; only S needs Ctrl.
bool frmPurchaseReturn::HandleKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && e->key() == Qt::Key_S)
        SaveReturn();
    else if (e->key() == Qt::Key_F1)
        frmHelp::ShowHelpTopic(QStringLiteral("PURCHASE"));
    else if (e->key() == Qt::Key_F3)
        NewReturn();
    else if (e->key() == Qt::Key_F2)
        AddLine();
    else if (e->key() == Qt::Key_F4)
        PickSupplier();
    else if (e->key() == Qt::Key_F5)
        OpenSavedReturn();
    else if (e->key() == Qt::Key_F12)
        PickProduct();
    else
        return false;
    return true;
}

// Brings the form back to an empty, unsaved return. LoadReturn uses it as well, to clear out the
// previous document before filling in the stored one.
void frmPurchaseReturn::NewReturn()
{
    // Replacing the whole document also drops its id and lines. PostReturn and VoidReturn take a
    // returnID of 0 to mean that nothing has been saved yet.
    mReturn = {};
    mLineProductID = 0;
    for (QLineEdit* box : {txtReturnNo, txtSupplierName, txtReason, txtBillNo, txtLineProduct, txtLineBatch})
        box->clear();
    dtpReturnDate->setDate(QDate::currentDate());
    txtLineQty->setText(QStringLiteral("1"));
    txtLineUnitCost->setText(QStringLiteral("0.00"));
    FillLines();
    // An empty status stands for a return not yet saved: Save is enabled, Post and Void are not.
    ShowStatus({});
}

void frmPurchaseReturn::OpenSavedReturn()
{
    QString returnNo;
    const int returnID = mdlRecentDocumentPickers::PickSavedReturn(0, &returnNo);
    // An id of 0 or less means nothing was chosen, and the return on screen stays. The number
    // filled in by the picker is not needed, since LoadReturn sets the box from the stored
    // document.
    if (returnID > 0)
        LoadReturn(returnID);
}

void frmPurchaseReturn::LoadReturn(int returnID)
{
    QString message;
    // The stored return is read before anything is cleared, so a failed load shows its message and
    // leaves the current entry as it was.
    const std::optional<pr::StoredReturn> stored = pr::LoadReturn(returnID, &message);
    if (!stored) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // This must come before mReturn is assigned, because it resets mReturn. It also empties the
    // entry row, so a half-prepared line does not carry over into the loaded return.
    NewReturn();
    mReturn = stored->document;
    txtReturnNo->setText(mReturn.returnNo);
    // A stored return without a valid date shows today's, and the next save takes that date from
    // the box.
    dtpReturnDate->setDate(mReturn.returnDate.isValid() ? mReturn.returnDate : QDate::currentDate());
    txtSupplierName->setText(stored->supplierName);
    txtReason->setText(mReturn.reason);
    txtBillNo->setText(mReturn.billNo);
    FillLines();
    // The status is not kept in a member; after this call it lives on only in the enabled state of
    // the three buttons.
    ShowStatus(stored->status);
}

void frmPurchaseReturn::PickSupplier()
{
    QString name;
    const int supplier = SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
    // A cancelled pick keeps the supplier chosen earlier, both id and name.
    if (supplier <= 0)
        return;
    mReturn.supplierID = supplier;
    txtSupplierName->setText(name);
    txtReason->setFocus();
}

// Fills the entry row from the picked product. The picker's price and tax rate are not used: the
// cost suggested comes from DefaultUnitCost and can be overtyped before the line is added.
void frmPurchaseReturn::PickProduct()
{
    QString code;
    QString name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    if (product <= 0)
        return;
    mLineProductID = product;
    // AddLine takes this text apart again at the first " - ", so the separator must be the same in
    // both places and in EditLine.
    txtLineProduct->setText(code + QStringLiteral(" - ") + name);
    txtLineUnitCost->setText(pr::DefaultUnitCost(product).ToString(2));
    txtLineQty->setFocus();
    txtLineQty->selectAll();
}

// Checks the entry row, appends it to the document as a new line and resets the row for the next
// one. It does not look for the same product in earlier lines, so one product can stand on several
// lines, for example with different batches.
void frmPurchaseReturn::AddLine()
{
    if (mLineProductID == 0) {
        MsgBox(QStringLiteral("Please pick a product first (F12 or ... button)."), MsgButtons::OK,
               MsgIcon::Exclamation);
        cmdPickProduct->setFocus();
        return;
    }
    // One reader takes both boxes, so a single Refused test covers quantity and cost. The document
    // has not been touched at that point, and the typed values stay in the row.
    BoxAmounts typed(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    const Currency quantity = typed(txtLineQty);
    const Currency cost = typed(txtLineUnitCost);
    if (typed.Refused())
        return;
    // Quantity needs its own test because it must be above zero, while a cost of 0 is not stopped
    // here.
    if (quantity <= Currency()) {
        MsgBox(QStringLiteral("Quantity must be > 0"), MsgButtons::OK, MsgIcon::Exclamation);
        txtLineQty->setFocus();
        return;
    }
    const QString product = txtLineProduct->text();
    // For "P100 - Steel Bolt" the separator is at 4, giving code "P100" and, from position 7, name
    // "Steel Bolt". A line without a code reads " - Steel Bolt": position 0 still counts as found,
    // so the code is empty and the name right. With no separator the whole text becomes the name.
    const qsizetype split = product.indexOf(QStringLiteral(" - "));
    mReturn.lines << pr::ReturnLine{mLineProductID, split >= 0 ? product.left(split) : QString(),
                                    split >= 0 ? product.mid(split + 3) : product, quantity, cost,
                                    txtLineBatch->text().trimmed()};
    txtLineProduct->clear();
    txtLineBatch->clear();
    txtLineQty->setText(QStringLiteral("1"));
    txtLineUnitCost->setText(QStringLiteral("0.00"));
    // Clearing the id makes the next line start with a new pick; otherwise AddLine would accept
    // the emptied row under the previous product.
    mLineProductID = 0;
    FillLines();
    cmdPickProduct->setFocus();
}

void frmPurchaseReturn::RemoveLine()
{
    QTreeWidgetItem* item = lvLines->currentItem();
    // In a tree widget the current item need not be selected, so both are tested and the user
    // removes only a line that is shown as marked.
    if (!item || !item->isSelected()) {
        MsgBox(QStringLiteral("Select a line to remove."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (MsgBox(QStringLiteral("Remove this line?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    // The row index is used as the index into mReturn.lines. That holds because FillLines adds one
    // top-level item per line in the same order; sorting the list on its own would break it.
    mReturn.lines.removeAt(lvLines->indexOfTopLevelItem(item));
    FillLines();
}

// Moves a line back into the entry row for changing. It leaves the document at once and returns
// through AddLine, at the end: with three lines, opening number 2 and adding it again makes it
// number 3.
void frmPurchaseReturn::EditLine()
{
    QTreeWidgetItem* item = lvLines->currentItem();
    if (!item)
        return;
    // The line is taken out by value, so it is still valid below after the list has been rebuilt.
    const pr::ReturnLine line = mReturn.lines.takeAt(lvLines->indexOfTopLevelItem(item));
    mLineProductID = line.productID;
    txtLineProduct->setText(line.code + QStringLiteral(" - ") + line.name);
    txtLineBatch->setText(line.batchCode);
    txtLineQty->setText(mdlStockMovement::QuantityText(line.quantity));
    txtLineUnitCost->setText(line.unitCost.ToString(2));
    // Redrawing deletes the tree items, so item must not be used after this call; the total now
    // leaves the taken line out.
    FillLines();
    txtLineQty->setFocus();
}

// Redraws the list and total from mReturn.lines. Every method that changes the lines has to call
// it afterwards, since row positions are used as line indexes. Numbers are given afresh from 1, so
// removing a line leaves no gap.
void frmPurchaseReturn::FillLines()
{
    using PurchaseFormParts::MoneyText;
    lvLines->clear();
    int number = 0;
    for (const pr::ReturnLine& line : mReturn.lines) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(++number), line.code, line.name, line.batchCode,
                                                     PurchaseFormParts::QuantityText(line.quantity),
                                                     MoneyText(line.unitCost), MoneyText(line.LineTotal())});
        item->setData(0, Qt::UserRole, line.productID);
        // Quantity, cost and line total are right-aligned so that their digits line up.
        for (int column : {4, 5, 6})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvLines->addTopLevelItem(item);
    }
    // The total is summed from the lines themselves and not from the formatted texts in the list.
    lblTotalDisp->setText(QStringLiteral("Total: ") + MoneyText(pr::SumLines(mReturn.lines)));
}

// Gathers the boxes into mReturn and stores it as a draft. Supplier and lines are not gathered, as
// they were put into mReturn when picked or added.
void frmPurchaseReturn::SaveReturn()
{
    mReturn.returnNo = txtReturnNo->text();
    mReturn.returnDate = dtpReturnDate->date();
    mReturn.reason = txtReason->text();
    mReturn.billNo = txtBillNo->text();
    QString message;
    // The document is passed by pointer and its number and id are read back below. On refusal the
    // form stays open with its entries, so they can be corrected and saved again.
    if (!pr::SaveReturn(&mReturn, &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    txtReturnNo->setText(mReturn.returnNo);
    ShowStatus(pr::kDraft);
    MsgBox(QStringLiteral("Saved as DRAFT (ID %1).").arg(mReturn.returnID), MsgButtons::OK, MsgIcon::Information);
}

// Posts by id alone, without handing over the document on screen, which is why a return must have
// been saved first.
void frmPurchaseReturn::PostReturn()
{
    if (mReturn.returnID == 0) {
        MsgBox(QStringLiteral("Save first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (MsgBox(QStringLiteral("Post return? This will deduct stock and create supplier credit."), MsgButtons::YesNo,
               MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString message;
    if (!pr::PostReturn(mReturn.returnID, &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The buttons change only after the module reports success: a posted return can no longer be
    // saved or posted, but it can be voided.
    ShowStatus(pr::kPosted);
    MsgBox(QStringLiteral("Purchase Return posted. Stock deducted, GL updated."), MsgButtons::OK,
           MsgIcon::Information);
}

void frmPurchaseReturn::VoidReturn()
{
    if (mReturn.returnID == 0) {
        MsgBox(QStringLiteral("Save a return first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    const QString reason = InputBox(QStringLiteral("Reason for voiding:"), QStringLiteral("Void Purchase Return"))
                               .trimmed();
    // A blank reason ends the void without a message, and the question is then not asked, because
    // the left test already decides.
    if (reason.isEmpty()
        || MsgBox(QStringLiteral("Void this purchase return?\r\nStock + ledger will be reversed."), MsgButtons::YesNo,
                  MsgIcon::Exclamation)
               != MsgResult::Yes)
        return;
    QString message;
    if (!mdlPurchaseReturnVoid::VoidPurchaseReturn(mReturn.returnID, reason, &message)) {
        MsgBox(QStringLiteral("Void failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    ShowStatus(pr::kVoid);
    MsgBox(QStringLiteral("Return voided."), MsgButtons::OK, MsgIcon::Information);
}

// An empty status allows Save only; a draft allows Save, Post and Void; a posted return allows
// Void only; a void one allows none of the three. A status not known here would leave just Void
// enabled.
void frmPurchaseReturn::ShowStatus(const QString& status)
{
    cmdSave->setEnabled(status.isEmpty() || status == pr::kDraft);
    cmdPost->setEnabled(status == pr::kDraft);
    cmdVoid->setEnabled(!status.isEmpty() && status != pr::kVoid);
}
