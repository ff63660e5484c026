/*
 * Builds a stock transfer in memory and takes it through its stored steps. mLines holds the lines
 * and lvLines shows them in the same order, so a row number is also an index into mLines.
 * SaveTransfer stores header and lines and brings back the id in mTransferID, where 0 means
 * unsaved. Approve, Ship, Receive, CancelTransfer and PostDirect go through RunStep, which
 * confirms, advances and rereads the status. ReceiveShort takes its own path, because it has to
 * collect quantities first.
 */
#include "frmStockTransfer.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/forms/ProductPick.h"
#include "inventory/mdlStockMovement.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmStockTransfer);

using namespace NamedControls;
using mdlStockTransfer::Step;

// Gives the fixed two decimals of the line list and the available box; the messages use
// mdlStockMovement::QuantityText instead.
QString Two(Currency value)
{
    return value.ToString(2);
}

} // namespace

frmStockTransfer::frmStockTransfer(QWidget* parent)
    : GuardedForm(QStringLiteral("frmStockTransfer"), QStringLiteral("Stock Transfer"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("STOCK TRANSFER"),
                                       QStringLiteral("Move stock between branches/warehouses with approval workflow"),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    auto* top = new QHBoxLayout;
    top->addWidget(BuildHeader(fraMain), 3);
    auto* fraOpen = MakeNamed<QGroupBox>(fraMain, "fraOpenTransfers", QStringLiteral("Open Transfers (double-click to reopen)"));
    lvOpenTransfers = TextRows::MakeView(fraOpen, "lvOpenTransfers", {});
    (new QVBoxLayout(fraOpen))->addWidget(lvOpenTransfers);
    top->addWidget(fraOpen, 2);
    layout->addLayout(top);
    layout->addWidget(BuildLineEntry(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("Product"), 5000}, {QStringLiteral("Code"), 1500},
                              {QStringLiteral("Quantity"), 1500}, {QStringLiteral("Unit"), 1000},
                              {QStringLiteral("Source Stock"), 1500}, {QStringLiteral("Notes"), 4500}});
    layout->addWidget(lvLines, 1);
    layout->addLayout(BuildButtons(fraMain));
    connect(lvOpenTransfers, &QTreeView::doubleClicked, this, &frmStockTransfer::ReopenTransfer);
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });

    if (!Admit(QStringLiteral("STOCK_TRANSFER")))
        return;
    // The statuses must be in the combo before NewTransfer runs, because ShowStatus looks them up
    // by text and would find nothing in an empty combo.
    for (const QString& status : {mdlStockTransfer::kDraft, mdlStockTransfer::kApproved, mdlStockTransfer::kInTransit,
                                  mdlStockTransfer::kReceived, mdlStockTransfer::kPosted, mdlStockTransfer::kCancelled})
        cboStatus->addItem(status);
    mdlComboData::Items sources;
    QString error;
    mdlStockTransfer::SourceBranches(&sources, &error);
    for (const mdlComboData::Item& item : sources)
        cboFromBranch->addItem(item.text, item.id);
    // The login branch is proposed as the sender.
    ComboHelpers::SetComboByID(cboFromBranch, gBranchID);
    ComboHelpers::FillCombo(cboToBranch, mdlStockTransfer::DestinationBranches(), {}, &error);
    // No destination is proposed, so that goods do not go to whichever branch happens to be first
    // in the list.
    cboToBranch->setCurrentIndex(-1);
    // NewTransfer leaves both branch combos alone, so the choices made above stay in place after
    // it.
    NewTransfer();
    LoadOpenTransfers();
}

QWidget* frmStockTransfer::BuildHeader(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraTransferHeader", QStringLiteral("  TRANSFER HEADER  "));
    txtTransferNo = MakeEntryBox(frame, "txtTransferNo");
    // The number is filled in from a save or a reopened transfer, not typed.
    txtTransferNo->setReadOnly(true);
    txtTransferDate = MakeDatePicker(frame, "txtTransferDate");
    cboStatus = MakeChoice(frame, "cboStatus", {});
    // The status follows from the steps taken. A disabled combo can still be set from code, which
    // is how ShowStatus changes it.
    cboStatus->setEnabled(false);
    cboFromBranch = MakeChoice(frame, "cboFromBranch", {});
    cboToBranch = MakeChoice(frame, "cboToBranch", {});
    txtReason = MakeEntryBox(frame, "txtReason");
    LayOutFieldGrid(frame,
                    {{"Transfer #:", txtTransferNo}, {"Date:", txtTransferDate}, {"Status:", cboStatus},
                     {"From:", cboFromBranch}, {"To:", cboToBranch}, {"Reason:", txtReason}},
                    {}, 1, 1);
    return frame;
}

QWidget* frmStockTransfer::BuildLineEntry(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraAddLine", QStringLiteral("  ADD LINE  "));
    txtLineProduct = MakeEntryBox(frame, "txtLineProduct");
    auto* cmdSelectProduct = MakeButton(frame, "cmdSelectProduct", QStringLiteral("..."));
    txtLineQty = MakeEntryBox(frame, "txtLineQty");
    txtAvailStock = MakeEntryBox(frame, "txtAvailStock");
    txtAvailStock->setReadOnly(true);
    txtLineBatch = MakeEntryBox(frame, "txtLineBatch");
    auto* cmdAddLine = MakeButton(frame, "cmdAddLine", QStringLiteral("Add Line (F3)"), true);
    auto* cmdRemoveLine = MakeButton(frame, "cmdRemoveLine", QStringLiteral("Remove Selected"));
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblLineProduct", QStringLiteral("Product:"), txtLineProduct, 3);
    row->addWidget(cmdSelectProduct);
    AddLabelledField(row, frame, "lblLineQty", QStringLiteral("Qty:"), txtLineQty, 1);
    AddLabelledField(row, frame, "lblAvailStock", QStringLiteral("Available:"), txtAvailStock, 1);
    AddLabelledField(row, frame, "lblLineBatch", QStringLiteral("Batch:"), txtLineBatch, 1);
    row->addWidget(cmdAddLine);
    row->addWidget(cmdRemoveLine);
    // The rule filters keys as they are typed; AddLine still checks the text as a whole.
    InputHelpers::InstallKeyRule(txtLineQty, InputHelpers::FilterNumericKey);
    connect(cmdSelectProduct, &QPushButton::clicked, this, &frmStockTransfer::PickProduct);
    connect(cmdAddLine, &QPushButton::clicked, this, &frmStockTransfer::AddLine);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmStockTransfer::RemoveLine);
    return frame;
}

QLayout* frmStockTransfer::BuildButtons(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        void (frmStockTransfer::*slot)();
    } buttons[] = {{"cmdNew", "&New (Ctrl+N)", &frmStockTransfer::NewTransfer},
                   {"cmdSave", "&Save (F4)", nullptr},
                   {"cmdApprove", "&Approve", &frmStockTransfer::Approve},
                   {"cmdPost", "&Post Direct (F5)", &frmStockTransfer::PostDirect},
                   {"cmdShip", "Ship (In-Transit)", &frmStockTransfer::Ship},
                   {"cmdReceiveTransfer", "Receive at Dest", &frmStockTransfer::Receive},
                   {"cmdReceiveShort", "Receive Short...", &frmStockTransfer::ReceiveShort},
                   {"cmdCancelTransfer", "Cancel Transfer", &frmStockTransfer::CancelTransfer}};
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(parent, b.name, QString::fromLatin1(b.caption));
        // Save has no entry in the slot column because SaveTransfer returns a bool and does not
        // fit a pointer to a void method. The lambda calls it and drops the result.
        if (b.slot)
            connect(button, &QPushButton::clicked, this, b.slot);
        else
            connect(button, &QPushButton::clicked, this, [this] { SaveTransfer(); });
        row->addWidget(button);
    }
    row->addStretch(1);
    QPushButton* cmdClose = MakeButton(parent, "cmdClose", QStringLiteral("Close (Esc)"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdClose);
    return row;
}

bool frmStockTransfer::HandleKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
        // F2 opens the product picker from the product box; elsewhere the key is passed on.
        if (QApplication::focusWidget() != txtLineProduct)
            return false;
        PickProduct();
        return true;
    case Qt::Key_F3:
        AddLine();
        return true;
    case Qt::Key_F4:
        SaveTransfer();
        return true;
    case Qt::Key_F5:
        PostDirect();
        return true;
    case Qt::Key_S:
    case Qt::Key_N:
        // S and N without Ctrl are ordinary letters and are left to the box that has the focus.
        if (!ctrl)
            return false;
        if (e->key() == Qt::Key_S)
            SaveTransfer();
        else
            NewTransfer();
        return true;
    default:
        // Enter on a button presses it.
        if (qobject_cast<QPushButton*>(QApplication::focusWidget()))
            return false;
        return InputHelpers::MoveNextOnEnter(this, e);
    }
}

void frmStockTransfer::NewTransfer()
{
    // ReopenTransfer also starts from this reset, so any state added to the form has to be cleared
    // here, or it carries over from one transfer to the next.
    mTransferID = 0;
    mProductID = 0;
    mLines.clear();
    txtTransferNo->clear();
    txtTransferDate->setDate(QDate::currentDate());
    ShowStatus(mdlStockTransfer::kDraft);
    for (QLineEdit* box : {txtReason, txtLineProduct, txtLineQty, txtAvailStock, txtLineBatch})
        box->clear();
    // This removes the rows and keeps the column headings. It goes with the emptying of mLines
    // above, as the two must hold the same lines.
    lvLines->clear();
    txtLineProduct->setFocus();
}

void frmStockTransfer::PickProduct()
{
    QString display;
    const int product = ProductPick::PickProductForLauncher(&display);
    // Nothing was picked, so the product chosen before, if there is one, stays in force.
    if (product <= 0)
        return;
    // This id, not the text in the box, decides which product AddLine takes.
    mProductID = product;
    txtLineProduct->setText(display);
    // Stock is held per branch, so the figure is asked for when a sender is chosen.
    if (const int source = ComboHelpers::GetComboID(cboFromBranch); source > 0)
        txtAvailStock->setText(Two(mdlStockTransfer::Available(product, source)));
    txtLineQty->setFocus();
}

void frmStockTransfer::AddLine()
{
    if (mProductID <= 0) {
        FormPrompts::Warn(QStringLiteral("Select a product first."));
        return;
    }
    BoxAmounts typed;
    const Currency quantity = typed(txtLineQty);
    // The box has been read by now, but text that is not a number shows up here, so this test has
    // to come before the quantity is used.
    if (typed.Refused(QStringLiteral("Please enter a valid quantity.")))
        return;
    // Zero and negative amounts do parse as numbers, so they need this test of their own.
    if (quantity <= Currency()) {
        FormPrompts::Warn(QStringLiteral("Enter a quantity greater than zero."));
        txtLineQty->setFocus();
        return;
    }
    // A line naming a batch sends from that batch alone: its stock is what is available.
    const QString batch = txtLineBatch->text().trimmed();
    // Without a batch this is the figure shown when the product was picked, and a blank box counts
    // as zero. With a batch the stock of that batch at the sender is looked up now.
    const Currency available = batch.isEmpty()
        ? TypedAmount::Leading(txtAvailStock->text()).value_or(Currency())
        : mdlStockTransfer::Available(mProductID, ComboHelpers::GetComboID(cboFromBranch), batch);
    // Too large a quantity is questioned, not barred. With 5 available, 8 brings up the question
    // and No leaves the entry as typed, while exactly 5 goes through without it.
    if (quantity > available
        && MsgBox(QStringLiteral("Quantity (%1) exceeds available stock (%2). Continue?")
                      .arg(mdlStockMovement::QuantityText(quantity), mdlStockMovement::QuantityText(available)),
                  MsgButtons::YesNo, MsgIcon::Exclamation)
               != MsgResult::Yes)
        return;
    // ProductLine supplies the product's own part of the line; the quantity, stock and batch
    // checked above are added to it below.
    std::optional<mdlStockTransfer::Line> line = mdlStockTransfer::ProductLine(mProductID);
    if (!line)
        return;
    line->quantity = quantity;
    // The stock is kept as it stood when the line was added, and the list goes on showing that
    // figure.
    line->sourceStock = available;
    line->batchCode = batch;
    mLines.append(*line);
    ShowLines(mLines);
    for (QLineEdit* box : {txtLineProduct, txtLineQty, txtAvailStock, txtLineBatch})
        box->clear();
    // Forgetting the product along with the boxes means that a second F3 meets the first check
    // above and does not add the same line again.
    mProductID = 0;
    txtLineProduct->setFocus();
}

void frmStockTransfer::RemoveLine()
{
    // The index is -1 when no row is current. Otherwise it can be used on mLines directly, since
    // ShowLines adds one row per line in order: the third row is mLines[2].
    const int row = lvLines->indexOfTopLevelItem(lvLines->currentItem());
    if (row < 0)
        return;
    mLines.removeAt(row);
    ShowLines(mLines);
}

void frmStockTransfer::ShowLines(const QList<mdlStockTransfer::Line>& lines)
{
    // The list is rebuilt from scratch on each change, which keeps the row numbers equal to the
    // positions in the lines.
    lvLines->clear();
    for (const mdlStockTransfer::Line& line : lines) {
        auto* item = new QTreeWidgetItem(QStringList{line.name, line.code, Two(line.quantity), line.unit,
                                                     Two(line.sourceStock),
                                                     line.batchCode.isEmpty() ? QString()
                                                                              : QStringLiteral("Batch ") + line.batchCode});
        item->setData(0, Qt::UserRole, line.productID);
        // Columns 2 and 4 are the quantity and the source stock, the two numeric ones.
        for (int column : {2, 4})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvLines->addTopLevelItem(item);
    }
}

// The result tells PostDirect whether there is a stored transfer to go on with. A failure has
// already been reported to the user by then.
bool frmStockTransfer::SaveTransfer()
{
    mdlStockTransfer::Transfer t;
    t.transferID = mTransferID;
    t.number = txtTransferNo->text();
    // ReopenTransfer parses the date with this same pattern, so the two must change together.
    t.date = txtTransferDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    t.fromBranchID = ComboHelpers::GetComboID(cboFromBranch);
    t.toBranchID = ComboHelpers::GetComboID(cboToBranch);
    t.reason = txtReason->text();
    t.lines = mLines;
    QString message;
    if (!mdlStockTransfer::Save(&t, &message)) {
        FormPrompts::Tell(message);
        return false;
    }
    // The save leaves the id and number in t. Keeping the id makes a later save and the steps
    // refer to this same transfer.
    mTransferID = t.transferID;
    txtTransferNo->setText(t.number);
    LoadOpenTransfers();
    FormPrompts::Inform(QStringLiteral("Stock transfer saved as DRAFT."));
    return true;
}

void frmStockTransfer::LoadOpenTransfers()
{
    ProductListView::Load(lvOpenTransfers, [](QString* error) { return mdlStockTransfer::ListOpen(error); });
}

void frmStockTransfer::ReopenTransfer()
{
    QString error;
    const std::optional<mdlStockTransfer::Transfer> t =
        mdlStockTransfer::Load(ProductListView::CurrentProductID(lvOpenTransfers), &error);
    if (!t) {
        FormPrompts::Tell(error);
        return;
    }
    // Clearing waits until the load has succeeded, so a failed one leaves the current entry alone.
    // It must also come before the assignments below, because it empties the boxes and sets the id
    // to 0.
    NewTransfer();
    mTransferID = t->transferID;
    txtTransferNo->setText(t->number);
    txtTransferDate->setDate(QDate::fromString(t->date, QStringLiteral("yyyy-MM-dd")));
    txtReason->setText(t->reason);
    // A sender missing from the list is shown as no choice, so that the branch selected before is
    // not taken for this transfer's.
    if (!ComboHelpers::SelectComboByID(cboFromBranch, t->fromBranchID))
        cboFromBranch->setCurrentIndex(-1);
    ComboHelpers::SelectComboByID(cboToBranch, t->toBranchID);
    ShowStatus(t->status);
    mLines = t->lines;
    ShowLines(mLines);
}

void frmStockTransfer::Approve()
{
    if (mTransferID == 0) {
        FormPrompts::Warn(QStringLiteral("Save first."));
        return;
    }
    // The empty question makes RunStep go ahead without asking for confirmation.
    RunStep(Step::Approve, {}, QStringLiteral("Transfer approved."));
}

void frmStockTransfer::Ship()
{
    if (mTransferID == 0) {
        FormPrompts::Warn(QStringLiteral("Save and approve first."));
        return;
    }
    // This looks at the status on the screen, as of the last load or step, to give a clear message
    // early. Advance works on the stored transfer and can still refuse.
    if (cboStatus->currentText().compare(mdlStockTransfer::kApproved, Qt::CaseInsensitive) != 0) {
        FormPrompts::Warn(QStringLiteral("Transfer must be APPROVED before shipping."));
        return;
    }
    RunStep(Step::Ship, QStringLiteral("Mark this transfer as IN-TRANSIT and decrement source stock?"),
            QStringLiteral("Transfer shipped. Stock removed from source. Click Receive at destination when goods arrive."));
}

void frmStockTransfer::Receive()
{
    if (mTransferID == 0)
        return;
    // A direct receipt needs the same status as a short one; both test it before anything is
    // asked.
    if (cboStatus->currentText().compare(mdlStockTransfer::kInTransit, Qt::CaseInsensitive) != 0) {
        FormPrompts::Warn(QStringLiteral("Transfer must be IN_TRANSIT before receiving."));
        return;
    }
    RunStep(Step::Receive, QStringLiteral("Confirm receipt at destination and increment destination stock?"),
            QStringLiteral("Transfer received. Destination stock updated."));
}

// What arrived of each shipped line, then what becomes of the rest: back at the sender, or
// written off with its reason.
void frmStockTransfer::ReceiveShort()
{
    if (mTransferID == 0)
        return;
    if (cboStatus->currentText().compare(mdlStockTransfer::kInTransit, Qt::CaseInsensitive) != 0) {
        FormPrompts::Warn(QStringLiteral("Transfer must be IN_TRANSIT before receiving."));
        return;
    }
    QString error;
    // The lines come from the stored shipment and not from mLines, which may have been changed on
    // the screen. Their line ids are what ties an arrival to what was shipped.
    const std::optional<QList<mdlStockTransfer::ShippedLine>> lines = mdlStockTransfer::ShippedLines(mTransferID, &error);
    if (!lines) {
        FormPrompts::Tell(error);
        return;
    }
    // Arrivals are gathered here and stored by one call at the end, so cancelling any of the
    // prompts drops them and leaves the transfer in transit.
    QList<mdlStockTransfer::Arrival> arrivals;
    Currency missing;
    for (const mdlStockTransfer::ShippedLine& line : *lines) {
        const QString shipped = mdlStockMovement::QuantityText(line.quantity);
        bool accepted = false;
        // The shipped quantity is offered as the answer, so a line that arrived in full needs
        // nothing but OK.
        const QString typed =
            InputBox(QStringLiteral("Quantity received of %1%2 (shipped %3):")
                         .arg(line.product, line.batchCode.isEmpty() ? QString() : QStringLiteral(", batch ") + line.batchCode,
                              shipped),
                     QStringLiteral("Receive Short"), shipped, &accepted);
        // The flag tells a cancelled prompt from one that was confirmed with an empty box.
        if (!accepted)
            return;
        // Zero is a proper answer here and means that nothing of the line arrived.
        const std::optional<Currency> arrived = TypedAmount::Whole(typed, TypedAmount::Sign::ZeroOrAbove);
        if (!arrived) {
            FormPrompts::Warn(QStringLiteral("Enter a quantity of 0 or more."));
            return;
        }
        arrivals.append({line.lineID, *arrived});
        // Differences are summed over the lines: 10 shipped with 7 arrived, and 5 shipped with 5
        // arrived, leave 3 missing.
        missing += line.quantity - *arrived;
    }
    // This is the starting value, and it is passed on unchanged with an empty reason when nothing
    // is missing, in which case the question below is skipped.
    auto shortfall = mdlStockTransfer::Shortfall::BackToSender;
    QString reason;
    if (missing > Currency()) {
        const MsgResult answer = MsgBox(QStringLiteral("%1 did not arrive.\nYes puts it back in stock at the sender; No "
                                                       "writes it off.")
                                            .arg(mdlStockMovement::QuantityText(missing)),
                                        MsgButtons::YesNoCancel, MsgIcon::Question);
        // Cancel gives up the whole receipt. Yes needs no code of its own, as going back to the
        // sender is already set, and No goes on to ask for a reason.
        if (answer == MsgResult::Cancel)
            return;
        if (answer == MsgResult::No) {
            shortfall = mdlStockTransfer::Shortfall::WriteOff;
            bool accepted = false;
            reason = InputBox(QStringLiteral("Reason the missing goods are written off:"), QStringLiteral("Receive Short"), {},
                              &accepted);
            if (!accepted)
                return;
        }
    }
    QString message;
    if (!mdlStockTransfer::ReceiveShort(mTransferID, arrivals, shortfall, reason, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    // The status is set directly here, since this path does not pass through RunStep and its
    // reread.
    ShowStatus(mdlStockTransfer::kReceived);
    LoadOpenTransfers();
    FormPrompts::Inform(QStringLiteral("Transfer received. Destination stock updated."));
}

void frmStockTransfer::CancelTransfer()
{
    if (mTransferID == 0)
        return;
    // The status is not tested here. Whether the transfer can still be cancelled is up to Advance,
    // and RunStep shows its message when it refuses.
    RunStep(Step::Cancel, QStringLiteral("Cancel this approved transfer? Nothing has been shipped."),
            QStringLiteral("Transfer cancelled."));
}

void frmStockTransfer::PostDirect()
{
    // Advance needs a stored id, so an unsaved transfer is saved first. One that already has an id
    // is posted as it was last saved.
    if (mTransferID == 0 && !SaveTransfer())
        return;
    // The question comes after the save, so answering No leaves a new transfer stored as a draft.
    RunStep(Step::PostDirect,
            QStringLiteral("Post transfer? This decreases source stock and increases destination stock."),
            QStringLiteral("Stock transfer posted successfully."));
}

// Callers must have made sure that mTransferID is not 0, because it is passed on unchecked. An
// empty question means no confirmation, and done is shown after success.
void frmStockTransfer::RunStep(Step step, const QString& question, const QString& done)
{
    if (!question.isEmpty() && MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    if (!mdlStockTransfer::Advance(mTransferID, step, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    QString error;
    // The status is read back from the store and not worked out from the step. If this read fails
    // the old status stays on show, but the step itself has gone through, so success is still
    // reported.
    if (const auto stored = mdlStockTransfer::Load(mTransferID, &error))
        ShowStatus(stored->status);
    LoadOpenTransfers();
    FormPrompts::Inform(done);
}

void frmStockTransfer::ShowStatus(const QString& status)
{
    // findText compares exactly, with case, and gives -1 for a status that is not listed, which
    // leaves the combo blank. Stored statuses therefore have to be spelled like the constants
    // added in the constructor.
    cboStatus->setCurrentIndex(cboStatus->findText(status));
}
