/*
 * Takes a batch of opening stock lines from DRAFT through APPROVED to POSTED. The batch on screen
 * lives in mBatch: AddLine and RemoveLine change its lines, FillLines redraws the list from them,
 * and ShowBatchState sets labels and buttons from its status. PickProduct must come before
 * AddLine, because it fills mPicked, from which the new line is made. The mdlOpeningStock
 * functions do the storing; the local status moves on only after they report success. Batches
 * still waiting are listed above the lines and replace mBatch when reopened.
 */
#include "frmOpeningStockEntry.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlBatchBalances.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "inventory/mdlProductHints.h"
#include "ledger/mdlLedgerLookup.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/StoppableProgress.h"
#include "widgets/TextRowsModel.h"
#include <QDateEdit>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmOpeningStockEntry);

using namespace NamedControls;
namespace os = mdlOpeningStock;

const QColor kFrameColour(230, 251, 255);

// Any status other than APPROVED and POSTED, DRAFT included, is shown in grey.
QColor StatusColour(const QString& status)
{
    if (status == os::kApproved)
        return {118, 82, 26};
    if (status == os::kPosted)
        return {51, 102, 0};
    return {128, 128, 128};
}

} // namespace

frmOpeningStockEntry::frmOpeningStockEntry(QWidget* parent)
    : GuardedForm(QStringLiteral("frmOpeningStockEntry"), QStringLiteral("Opening Stock Entry"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("OPENING STOCK ENTRY"),
                                       QStringLiteral("Opening qty + unit cost. Save -> Approve -> Post writes the stock and "
                                                      "journals its value against opening equity: do not enter it "
                                                      "again on Opening Balances."),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildTop(fraMain));
    auto* fraOpen = MakeNamed<QGroupBox>(fraMain, "fraOpenBatches",
                                         QStringLiteral("Waiting Batches: DRAFT to approve, APPROVED to post "
                                                        "(double-click to open)"));
    lvOpenBatches = TextRows::MakeView(fraOpen, "lvOpenBatches", {});
    // About seven text lines high at most, so the space gained by enlarging the window goes to the
    // batch's own lines below.
    lvOpenBatches->setMaximumHeight(lvOpenBatches->fontMetrics().height() * 7);
    (new QVBoxLayout(fraOpen))->addWidget(lvOpenBatches);
    layout->addWidget(fraOpen);
    connect(lvOpenBatches, &QTreeView::doubleClicked, this, &frmOpeningStockEntry::ReopenBatch);
    layout->addWidget(BuildAddLine(fraMain));
    // FillLines fills these columns by position and right-aligns the last three, so both places
    // change together.
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("#"), 600},
                              {QStringLiteral("Product Code"), 1500},
                              {QStringLiteral("Product Name"), 4000},
                              {QStringLiteral("Quantity"), 1500},
                              {QStringLiteral("Unit Cost"), 1500},
                              {QStringLiteral("Line Value"), 1500}});
    layout->addWidget(lvLines, 1);
    auto* fraSummary = MakeNamed<QGroupBox>(fraMain, "fraSummary", QStringLiteral("Summary"));
    HeaderBand::Fill(fraSummary, kFrameColour);
    lblSummary = MakeLabel(fraSummary, "lblSummary", {}, 0, true);
    (new QHBoxLayout(fraSummary))->addWidget(lblSummary);
    layout->addWidget(fraSummary);
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_S && e->modifiers().testFlag(Qt::ControlModifier)) {
            SaveDraft();
            return true;
        }
        // F2 works only while the product box has the focus; elsewhere the key is passed on.
        if (e->key() == Qt::Key_F2 && txtProduct->hasFocus()) {
            PickProduct();
            return true;
        }
        // Enter adds a line from any place except a button. With the focus on Approve, for
        // example, it must stay with that button.
        if (InputHelpers::IsEnter(e) && !qobject_cast<QPushButton*>(focusWidget())) {
            AddLine();
            return true;
        }
        return false;
    });

    // The form is complete by now, but a user who is refused gets no branches, lines or waiting
    // batches loaded.
    if (!Admit(QStringLiteral("STOCK_EDIT")))
        return;
    QString error;
    ComboHelpers::FillCombo(cboBranch, mdlComboData::Branches(), {}, &error);
    // The branch can be selected only once the combo holds its items, hence after FillCombo.
    ComboHelpers::SelectComboByID(cboBranch, gBranchID);
    FillLines();
    ShowBatchState();
    LoadOpenBatches();
}

QWidget* frmOpeningStockEntry::BuildTop(QWidget* parent)
{
    auto* fraTop = MakeNamed<QFrame>(parent, "fraTop");
    HeaderBand::Fill(fraTop, QColor(255, 247, 240));
    cboBranch = MakeNamed<QComboBox>(fraTop, "cboBranch");
    lblBatchID = MakeLabel(fraTop, "lblBatchID", QStringLiteral("Batch ID: NEW"), 0, true);
    lblStatusLbl = MakeLabel(fraTop, "lblStatusLbl", QStringLiteral("Status: DRAFT"), 0, true);
    dtOpening = MakeDatePicker(fraTop, "dtOpening", mdlLedgerLookup::CutOverDay());
    auto* row = new QHBoxLayout(fraTop);
    AddLabelledField(row, fraTop, "lblBranch", QStringLiteral("Branch:"), cboBranch, 1);
    AddLabelledField(row, fraTop, "lblOpeningDate", QStringLiteral("Date:"), dtOpening);
    row->addWidget(lblBatchID, 1);
    row->addWidget(lblStatusLbl, 1);
    return fraTop;
}

QWidget* frmOpeningStockEntry::BuildAddLine(QWidget* parent)
{
    auto* fraAdd = MakeNamed<QGroupBox>(parent, "fraAdd", QStringLiteral("Add line"));
    HeaderBand::Fill(fraAdd, kFrameColour);
    txtProduct = MakeTextBox(fraAdd, "txtProduct");
    // The box cannot be typed in, so its text comes from PickProduct alone and stays in step with
    // mPicked.
    txtProduct->setReadOnly(true);
    auto* cmdPickProduct = MakeButton(fraAdd, "cmdPickProduct", QStringLiteral("Pick... (F2)"));
    txtQty = MakeTextBox(fraAdd, "txtQty");
    txtQty->setText(QStringLiteral("0"));
    txtCost = MakeTextBox(fraAdd, "txtCost");
    txtCost->setText(QStringLiteral("0.00"));
    // Room for a cost in the millions, whatever the product box leaves over.
    txtCost->setMinimumWidth(txtCost->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.99")) + 16);
    txtBatch = MakeTextBox(fraAdd, "txtBatch");
    txtExpiry = MakeTextBox(fraAdd, "txtExpiry");
    txtExpiry->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    // Kept as a member because ShowBatchState switches it with the batch status; the pick button
    // stays usable in every status and is a local.
    cmdAddLine = MakeButton(fraAdd, "cmdAddLine", QStringLiteral("Add (Enter)"), true);
    auto* row = new QHBoxLayout(fraAdd);
    AddLabelledField(row, fraAdd, "lblProduct", QStringLiteral("Product:"), txtProduct, 3);
    row->addWidget(cmdPickProduct);
    AddLabelledField(row, fraAdd, "lblQty", QStringLiteral("Qty:"), txtQty, 1);
    AddLabelledField(row, fraAdd, "lblCost", QStringLiteral("Unit Cost:"), txtCost, 1);
    AddLabelledField(row, fraAdd, "lblBatch", QStringLiteral("Batch:"), txtBatch, 1);
    AddLabelledField(row, fraAdd, "lblExpiry", QStringLiteral("Expiry:"), txtExpiry, 1);
    row->addWidget(cmdAddLine);
    for (QWidget* box : {static_cast<QWidget*>(txtProduct), static_cast<QWidget*>(txtQty), static_cast<QWidget*>(txtCost)})
        FormLook::InstallFocusHighlight(box);
    connect(cmdPickProduct, &QPushButton::clicked, this, &frmOpeningStockEntry::PickProduct);
    connect(cmdAddLine, &QPushButton::clicked, this, &frmOpeningStockEntry::AddLine);
    return fraAdd;
}

QWidget* frmOpeningStockEntry::BuildButtons(QWidget* parent)
{
    auto* strip = new QWidget(parent);
    // The four buttons kept as members depend on the batch status. New Batch and Close work in
    // every status, so nothing needs to find them later.
    cmdRemoveLine = MakeButton(strip, "cmdRemoveLine", QStringLiteral("Remove Selected"));
    cmdSave = MakeButton(strip, "cmdSave", QStringLiteral("Save Draft (Ctrl+S)"), true);
    cmdApprove = MakeButton(strip, "cmdApprove", QStringLiteral("Approve"));
    cmdPost = MakeButton(strip, "cmdPost", QStringLiteral("Post to Stock"), true);
    auto* cmdNew = MakeButton(strip, "cmdNew", QStringLiteral("New Batch"));
    auto* cmdClose = MakeButton(strip, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(strip);
    row->addWidget(cmdRemoveLine);
    row->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdApprove, cmdPost, cmdNew, cmdClose})
        row->addWidget(b);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmOpeningStockEntry::RemoveLine);
    connect(cmdSave, &QPushButton::clicked, this, &frmOpeningStockEntry::SaveDraft);
    connect(cmdApprove, &QPushButton::clicked, this, &frmOpeningStockEntry::Approve);
    connect(cmdPost, &QPushButton::clicked, this, &frmOpeningStockEntry::Post);
    connect(cmdNew, &QPushButton::clicked, this, &frmOpeningStockEntry::NewBatch);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return strip;
}

// Call this after every change of mBatch.status or mBatch.batchID, as the labels and buttons do
// not follow by themselves. DRAFT allows saving, approving, changing lines and the date; APPROVED
// allows only posting; POSTED allows none of these.
void frmOpeningStockEntry::ShowBatchState()
{
    // An id of 0 or less means the batch has not been stored yet.
    lblBatchID->setText(mBatch.batchID <= 0 ? QStringLiteral("Batch ID: NEW")
                                            : QStringLiteral("Batch ID: %1").arg(mBatch.batchID));
    lblStatusLbl->setText(QStringLiteral("Status: ") + mBatch.status);
    HeaderBand::Colour(lblStatusLbl, StatusColour(mBatch.status));
    const bool draft = mBatch.status == os::kDraft;
    for (QPushButton* b : {cmdSave, cmdApprove, cmdAddLine, cmdRemoveLine})
        b->setEnabled(draft);
    dtOpening->setEnabled(draft);
    cmdPost->setEnabled(mBatch.status == os::kApproved);
}

// The list is always rebuilt whole, in the order of mBatch.lines, so row n shows line n.
// RemoveLine relies on this.
void frmOpeningStockEntry::FillLines()
{
    lvLines->clear();
    Currency totalQuantity;
    Currency totalValue;
    int number = 0;
    for (const os::Line& line : mBatch.lines) {
        // The line value is the unit cost times the quantity's Raw() divided by 10000: a Raw() of
        // 25000 at a cost of 4.00 gives 10.00.
        const Currency value = line.unitCost.MulDiv(line.quantity.Raw(), 10000);
        // A batch code is shown behind the name in this list only, as in "Soap [B7]"; line.name
        // itself is not changed.
        const QString name = line.batchCode.isEmpty() ? line.name
                                                       : line.name + QStringLiteral(" [") + line.batchCode + QLatin1Char(']');
        auto* item = new QTreeWidgetItem(QStringList{QString::number(++number), line.code, name,
                                                     mdlInventoryPolicy::QuantityText(line.quantity),
                                                     line.unitCost.Format(), value.Format()});
        for (int column = 3; column < 6; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvLines->addTopLevelItem(item);
        totalQuantity += line.quantity;
        // The total adds up the line values: 2 at 3.00 and 5 at 1.00 give a quantity of 7 and a
        // value of 11.00.
        totalValue += value;
    }
    lblSummary->setText(QStringLiteral("Lines: %1 | Total Qty: %2 | Total Value: %3")
                            .arg(mBatch.lines.size())
                            .arg(mdlInventoryPolicy::QuantityText(totalQuantity), totalValue.Format()));
}

// Price and tax rate are received because the picker hands them out; only id, code and name are
// used here.
void frmOpeningStockEntry::PickProduct()
{
    QString code;
    QString name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    // If nothing is picked, an earlier pick and its text stay in place.
    if (product <= 0)
        return;
    // Quantity and cost stay empty in mPicked; AddLine puts them into its own copy.
    mPicked = {product, code, name, {}, {}};
    txtProduct->setText(code + QStringLiteral(" - ") + name);
    const Currency last = mdlProductHints::GetLastPurchasePrice(product);
    // The last purchase price is only a suggestion, which the user may overtype. Without one, the
    // cost box keeps what it already shows.
    if (last > Currency())
        txtCost->setText(last.ToString(2));
    txtQty->setFocus();
}

void frmOpeningStockEntry::AddLine()
{
    // Disabling the Add button is not enough, as the Enter key calls this method directly.
    if (mBatch.status != os::kDraft)
        return;
    // All work is done on a copy, so after a refusal the pick is still there and the user can
    // correct one box and add again.
    os::Line line = mPicked;
    const std::optional<Currency> quantity = TypedAmount::Whole(txtQty->text());
    const std::optional<Currency> cost = TypedAmount::Whole(txtCost->text());
    // Blank boxes are refused here too, so a zero has to be typed or left standing. Without a
    // product these checks are skipped, and LineRefusal gets the line with product id 0.
    if (line.productID > 0 && (!quantity || !cost || txtQty->text().trimmed().isEmpty()
                               || txtCost->text().trimmed().isEmpty())) {
        // A number written otherwise is told why, and what to type instead.
        const QString why = TypedAmount::RefusalText(quantity ? txtCost->text() : txtQty->text());
        // The quantity is looked at first; the cost's text is explained only when the quantity
        // could be read. The general wording serves when RefusalText has nothing to say.
        FormPrompts::Warn(why.isEmpty() ? QStringLiteral("Please enter a valid number.") : why);
        return;
    }
    // The fallback to zero matters only for a line without a product, since the check above has
    // already stopped the others.
    line.quantity = quantity.value_or(Currency());
    line.unitCost = cost.value_or(Currency());
    const std::optional<QDate> expiry = mdlBatchBalances::ParseExpiry(txtExpiry->text());
    if (!expiry) {
        FormPrompts::Warn(QStringLiteral("Expiry '%1' is not a date (use dd/mm/yyyy or yyyy-mm-dd).")
                              .arg(txtExpiry->text().trimmed()));
        return;
    }
    line.batchCode = txtBatch->text().trimmed();
    line.expiry = *expiry;
    // The new line is judged together with those already in the batch, before it is appended to
    // them.
    const QString refusal = os::LineRefusal(mBatch.lines, line);
    if (!refusal.isEmpty()) {
        FormPrompts::Warn(refusal);
        return;
    }
    // This is a warning only; the line is added all the same.
    if (const QString expired = mdlOpeningStockJournal::PastExpiryNotice(line.batchCode, line.expiry); !expired.isEmpty())
        FormPrompts::Warn(expired);
    mBatch.lines.append(line);
    // Emptying the pick sets its product id back to 0, so pressing Enter again cannot add the same
    // product a second time.
    mPicked = {};
    txtProduct->clear();
    txtQty->setText(QStringLiteral("0"));
    txtCost->setText(QStringLiteral("0.00"));
    // Room for a cost in the millions, whatever the product box leaves over.
    txtCost->setMinimumWidth(txtCost->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.99")) + 16);
    txtBatch->clear();
    txtExpiry->clear();
    txtProduct->setFocus();
    FillLines();
}

void frmOpeningStockEntry::RemoveLine()
{
    QTreeWidgetItem* item = lvLines->currentItem();
    // A tree can have a current item that is not selected, so both are checked before a line is
    // taken out.
    if (!item || !item->isSelected() || mBatch.status != os::kDraft)
        return;
    // The row's position is also the line's index. The numbers in the first column are given anew
    // by FillLines.
    mBatch.lines.removeAt(lvLines->indexOfTopLevelItem(item));
    FillLines();
}

// Branch and date are copied into mBatch only here; until then they exist just in their controls.
void frmOpeningStockEntry::SaveDraft()
{
    // Ctrl+S arrives here without passing the disabled button, so the status is checked again.
    if (mBatch.status != os::kDraft)
        return;
    mBatch.branchID = ComboHelpers::GetComboID(cboBranch);
    mBatch.openingDate = dtOpening->date();
    QString message;
    // The batch is passed by pointer, so what SaveDraft changes in it is shown by ShowBatchState
    // afterwards.
    const bool saved = os::SaveDraft(&mBatch, &message);
    if (saved)
        FormPrompts::Inform(message);
    else
        FormPrompts::Tell(message);
    ShowBatchState();
    LoadOpenBatches();
}

void frmOpeningStockEntry::Approve()
{
    // Approval works by the stored batch's id, which a batch that was never saved does not have.
    if (mBatch.batchID <= 0) {
        FormPrompts::Inform(QStringLiteral("Save first."));
        return;
    }
    if (MsgBox(QStringLiteral("Approve this opening stock batch? (Still won't change stock until Post.)"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString message;
    if (!os::Approve(mBatch.batchID, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    // Set only after success, and without reading the batch again; a refused approval leaves the
    // screen in DRAFT.
    mBatch.status = os::kApproved;
    ShowBatchState();
    LoadOpenBatches();
    FormPrompts::Inform(message);
}

void frmOpeningStockEntry::Post()
{
    if (mBatch.status != os::kApproved || mBatch.batchID <= 0) {
        FormPrompts::Inform(QStringLiteral("Batch must be APPROVED before posting."));
        return;
    }
    // The prompt's rule in numbers: a product opened with 10, of which 4 were sold, stands at 6.
    // Posting a new count of 12 moves it by 2, to 8, not to 12.
    if (MsgBox(QStringLiteral("Post opening stock to inventory?\n\nThis will REPLACE current stock for each "
                              "product/branch combination on the lines; a product opened before moves only by the "
                              "difference of the two counts, so what was sold since stays sold.\nThis action cannot "
                              "be undone."),
               MsgButtons::YesNo, MsgIcon::Exclamation)
        != MsgResult::Yes)
        return;
    int posted = 0;
    QString message;
    // Declared outside the inner block because the result is needed after the progress window has
    // gone.
    bool done = false;
    {
        // Closed with the work, before its result is told.
        StoppableProgress progress(this, QStringLiteral("Posting opening stock..."));
        // The lambda returns the answer of progress.Step to os::Post, which is how a stop asked
        // for in the window reaches the running work.
        done = os::Post(mBatch.batchID, &posted, &message,
                        [&progress](int step, int total) { return progress.Step(step, total); });
    }
    // After a failure or a stop the status stays APPROVED, so the Post button remains available
    // for another try.
    if (!done) {
        FormPrompts::Tell(message);
        return;
    }
    mBatch.status = os::kPosted;
    ShowBatchState();
    LoadOpenBatches();
    FormPrompts::Inform(message);
}

void frmOpeningStockEntry::NewBatch()
{
    // Only a DRAFT with lines is worth a question; an empty, approved or posted batch leaves the
    // screen at once.
    if (mBatch.status == os::kDraft && !mBatch.lines.isEmpty()
        && !FormPrompts::Ask({}, QStringLiteral("Discard current DRAFT and start a new batch?")))
        return;
    // This clears id, status and lines together. The date has its own control and is reset
    // separately, while the chosen branch is kept for the next batch.
    mBatch = {};
    dtOpening->setDate(mdlLedgerLookup::CutOverDay());
    FillLines();
    ShowBatchState();
}

// Runs at the start and after each save, approval and posting, because these can change which
// batches are waiting.
void frmOpeningStockEntry::LoadOpenBatches()
{
    ProductListView::Load(lvOpenBatches, [](QString* error) { return os::ListOpen(error); });
}

void frmOpeningStockEntry::ReopenBatch()
{
    const int batchID = ProductListView::CurrentProductID(lvOpenBatches);
    // A double-click on the batch already open is ignored, so its lines are not replaced by the
    // stored ones.
    if (batchID <= 0 || batchID == mBatch.batchID)
        return;
    if (mBatch.status == os::kDraft && !mBatch.lines.isEmpty()
        && !FormPrompts::Ask({}, QStringLiteral("Discard current DRAFT and open batch #%1?").arg(batchID)))
        return;
    QString error;
    const std::optional<os::Batch> batch = os::Load(batchID, &error);
    // An empty result has two meanings: with error text the read failed, without it the batch is
    // no longer waiting. Either way the list is read again.
    if (!batch) {
        // Posted or gone since the list was read.
        FormPrompts::Tell(error.isEmpty() ? QStringLiteral("Batch #%1 is no longer waiting.").arg(batchID) : error);
        LoadOpenBatches();
        return;
    }
    // Replaced only now that loading has succeeded; until here the batch on screen is untouched.
    mBatch = *batch;
    ComboHelpers::SelectComboByID(cboBranch, mBatch.branchID);
    // A batch without a valid date gets the cut-over day, the same start as a new batch.
    dtOpening->setDate(mBatch.openingDate.isValid() ? mBatch.openingDate : mdlLedgerLookup::CutOverDay());
    FillLines();
    // The reopened batch may be DRAFT or APPROVED, so the buttons have to be set from its status.
    ShowBatchState();
}
