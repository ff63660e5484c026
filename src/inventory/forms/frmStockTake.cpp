/*
 * Drives a stock count from a new cycle to its approval. mStockTakeID links the screen to the
 * stored cycle, and 0 means it is not saved yet. SaveCycle and OpenCycle set the id, and
 * LoadStock, RefillLines and Approve work on it. A count is typed for the current line and passed
 * to mdlStockTake, then the list is read back, so the grid keeps no counts of its own. The working
 * order is save, load stock, apply counts, approve.
 */
#include "frmStockTake.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlStockTake.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmStockTake);

using namespace NamedControls;

// The right of an action, tested before anything else it does.
bool Permits(const char* key, const char* refusal)
{
    if (mdlPermission::IsActionAllowed(QString::fromLatin1(key)))
        return true;
    // The warning is given here, so a caller has nothing left to do on false but return.
    FormPrompts::Warn(QString::fromLatin1(refusal));
    return false;
}

} // namespace

frmStockTake::frmStockTake(QWidget* parent)
    : GuardedForm(QStringLiteral("frmStockTake"), QStringLiteral("Stock Take"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("STOCK TAKE - PHYSICAL COUNT VS SYSTEM"),
                                       QStringLiteral("F3 New Cycle | Ctrl+S Save | F5 Refresh | Esc Close | F1 Help"),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* top = new QHBoxLayout;
    top->addWidget(BuildCycle(fraMain), 3);
    auto* fraOpen = MakeNamed<QGroupBox>(fraMain, "fraOpenCycles", QStringLiteral("Open Cycles (double-click to open)"));
    lvCycles = TextRows::MakeView(fraOpen, "lvCycles", {});
    (new QVBoxLayout(fraOpen))->addWidget(lvCycles);
    top->addWidget(fraOpen, 2);
    layout->addLayout(top);
    lvLines = TextRows::MakeView(fraMain, "lvLines", {});
    layout->addWidget(lvLines, 1);
    layout->addWidget(BuildCount(fraMain));
    layout->addWidget(MakeLabel(fraMain, "lblFooter",
                                QStringLiteral("Create cycle, Load Stock to pull current system qty, count physical, "
                                               "Apply each line, then Approve.")));
    connect(lvLines, &QTreeView::clicked, this, &frmStockTake::PickLine);
    // The cycle list keeps the take's id where ProductListView looks for a product id, so the same
    // helper reads it. The empty number tells OpenCycle to go by id.
    connect(lvCycles, &QTreeView::doubleClicked, this,
            [this] { OpenCycle(ProductListView::CurrentProductID(lvCycles), {}); });
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });

    // The controls exist before admission is asked, but the warehouses and open cycles are not
    // read for a user who is refused.
    if (!Admit(QStringLiteral("STOCKTAKE_VIEW")))
        return;
    QString error;
    // The warehouses must be filled in before NewCycle runs, because it selects index 0, the entry
    // for all warehouses.
    ComboHelpers::FillCombo(cboWarehouse, mdlStockTake::Warehouses(), QStringLiteral("(All Warehouses)"), &error);
    NewCycle();
    RefillCycles();
}

QWidget* frmStockTake::BuildCycle(QWidget* parent)
{
    auto* fraCycle = MakeNamed<QGroupBox>(parent, "fraCycle", QStringLiteral("Stock Take Cycle"));
    HeaderBand::Fill(fraCycle, QColor(255, 247, 240));
    txtTakeNo = MakeEntryBox(fraCycle, "txtTakeNo");
    dtpTakeDate = MakeDatePicker(fraCycle, "dtpTakeDate", QDate::currentDate());
    cboWarehouse = MakeChoice(fraCycle, "cboWarehouse", {});
    cboStatus = MakeChoice(fraCycle, "cboStatus", mdlStockTake::Statuses());
    txtNotes = MakeEntryBox(fraCycle, "txtNotes");
    QList<QWidget*> buttons;
    const struct {
        const char* name;
        const char* caption;
        void (frmStockTake::*slot)();
    } commands[] = {{"cmdNewCycle", "New (F3)", &frmStockTake::NewCycle},
                    {"cmdSaveCycle", "Save (Ctrl+S)", &frmStockTake::SaveCycle},
                    {"cmdLoadStock", "Load Stock", &frmStockTake::LoadStock}};
    // The captions and slots come from the table above, so a further button needs one row there
    // and a void method without arguments.
    for (const auto& c : commands) {
        QPushButton* button = MakeButton(fraCycle, c.name, QString::fromLatin1(c.caption));
        connect(button, &QPushButton::clicked, this, c.slot);
        buttons << button;
    }
    LayOutFieldGrid(fraCycle,
                    {{"Take No:", txtTakeNo}, {"Date:", dtpTakeDate}, {"Warehouse:", cboWarehouse},
                     {"Status:", cboStatus}, {"Notes:", txtNotes}},
                    buttons, 1, 1);
    return fraCycle;
}

QWidget* frmStockTake::BuildCount(QWidget* parent)
{
    auto* frame = MakeNamed<QWidget>(parent, "fraCount");
    txtPhysQty = MakeEntryBox(frame, "txtPhysQty");
    InputHelpers::SelectAllOnFocus(txtPhysQty);
    auto* cmdApplyLine = MakeButton(frame, "cmdApplyLine", QStringLiteral("Apply to Selected Row"));
    auto* cmdApprove = MakeButton(frame, "cmdApprove", QStringLiteral("Approve + Adjust Stock"), true);
    auto* cmdClose = MakeButton(frame, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* lblHint = MakeLabel(frame, "lblHint",
                              QStringLiteral("Click a line, type physical qty, click Apply. A batch-kept product is "
                                             "counted batch by batch. When all counted, click Approve to write variance "
                                             "to stock."));
    lblHint->setWordWrap(true);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblPhysQty", QStringLiteral("Physical Qty:"), txtPhysQty);
    row->addWidget(cmdApplyLine);
    row->addWidget(lblHint, 1);
    row->addWidget(cmdApprove);
    row->addWidget(cmdClose);
    connect(cmdApplyLine, &QPushButton::clicked, this, &frmStockTake::ApplyLine);
    connect(cmdApprove, &QPushButton::clicked, this, &frmStockTake::Approve);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return frame;
}

bool frmStockTake::HandleKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    // F2 does the same as F3, and F4 the same as Ctrl+S, though the header band names one key of
    // each pair.
    case Qt::Key_F2:
    case Qt::Key_F3:
        NewCycle();
        return true;
    case Qt::Key_F4:
        SaveCycle();
        return true;
    case Qt::Key_F5:
        // The lines and open cycles are read again, but the header boxes are left alone, so notes
        // typed and not yet saved survive a refresh.
        RefillLines();
        RefillCycles();
        return true;
    case Qt::Key_S:
        // A plain S is reported as not handled, so that it can still be typed into the boxes.
        if (!(e->modifiers() & Qt::ControlModifier))
            return false;
        SaveCycle();
        return true;
    default:
        // The take's number typed over a new cycle opens that cycle.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && txtTakeNo->hasFocus() && mStockTakeID == 0
            && !txtTakeNo->text().trimmed().isEmpty()) {
            // Id 0 makes the typed number the search key.
            OpenCycle(0, txtTakeNo->text());
            return true;
        }
        // Enter in the number box also lands here when a cycle is already open or the box is
        // blank, and then moves on like in the other fields.
        return InputHelpers::MoveNextOnEnter(this, e);
    }
}

int frmStockTake::SelectedWarehouse() const
{
    return ComboHelpers::GetComboID(cboWarehouse);
}

void frmStockTake::NewCycle()
{
    // With the id at 0 the next SaveCycle creates a cycle, and LoadStock and Approve refuse until
    // it has. Nothing is stored by this method itself.
    mStockTakeID = 0;
    txtTakeNo->clear();
    txtNotes->clear();
    dtpTakeDate->setDate(QDate::currentDate());
    cboStatus->setCurrentIndex(0);
    cboWarehouse->setCurrentIndex(0);
    ProductListView::Clear(lvLines);
    txtTakeNo->setFocus();
}

void frmStockTake::SaveCycle()
{
    if (!Permits("STOCKTAKE_ADD", "No permission"))
        return;
    mdlStockTake::Cycle cycle;
    cycle.stockTakeID = mStockTakeID;
    cycle.number = txtTakeNo->text();
    cycle.date = dtpTakeDate->date();
    cycle.warehouseID = SelectedWarehouse();
    cycle.status = cboStatus->currentText();
    cycle.notes = txtNotes->text();
    // Noted before the save, because mStockTakeID is overwritten below and the closing message
    // differs for a new cycle.
    const bool isNew = mStockTakeID == 0;
    QString message;
    if (!mdlStockTake::SaveCycle(&cycle, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    // The save leaves the id and number in the cycle passed to it. For a new cycle this replaces
    // the 0 that LoadStock and Approve turn away.
    mStockTakeID = cycle.stockTakeID;
    txtTakeNo->setText(cycle.number);
    RefillCycles();
    FormPrompts::Inform(isNew ? QStringLiteral("New stock take cycle created (ID %1). Now click 'Load Stock' to "
                                               "populate lines.")
                                    .arg(mStockTakeID)
                              : QStringLiteral("Stock take cycle saved."));
}

void frmStockTake::LoadStock()
{
    if (!Permits("STOCKTAKE_ADD", "No permission"))
        return;
    if (mStockTakeID == 0) {
        FormPrompts::Warn(QStringLiteral("Save the cycle first (Ctrl+S)."));
        return;
    }
    // Asked first because loading replaces the lines, and counts already applied to them would go
    // too.
    if (MsgBox(QStringLiteral("This will pull current system stock into lines for counting.\n"
                              "Existing lines for this cycle will be cleared. Continue?"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString message;
    // The warehouse passed is the one showing in the combo, whether or not that choice has been
    // saved with the cycle.
    const bool loaded = mdlStockTake::LoadStock(mStockTakeID, SelectedWarehouse(), &message);
    // Restored before the result is looked at, so neither the refusal nor the success message
    // comes up under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        FormPrompts::Tell(message);
        return;
    }
    RefillLines();
    RefillCycles();
    FormPrompts::Inform(QStringLiteral("Lines loaded. Count the physical stock and apply each line."));
}

void frmStockTake::RefillLines()
{
    // An unsaved cycle has no stored lines, so the grid is emptied without a query.
    if (mStockTakeID == 0) {
        ProductListView::Clear(lvLines);
        return;
    }
    ProductListView::Load(lvLines, [this](QString* error) { return mdlStockTake::ListLines(mStockTakeID, error); });
}

void frmStockTake::PickLine()
{
    // The cell at index 5 becomes the starting value of the count box. This relies on the column
    // order of mdlStockTake::ListLines, so moving a column there needs a change here.
    if (const QStringList cells = ProductListView::CurrentTexts(lvLines); !cells.isEmpty())
        txtPhysQty->setText(cells.value(5));
    txtPhysQty->setFocus();
    // With the whole value selected, the first digit typed replaces it.
    txtPhysQty->selectAll();
}

void frmStockTake::ApplyLine()
{
    if (!Permits("STOCKTAKE_ADD", "No permission"))
        return;
    // The id behind a row of this list is that of the stock take line, not of a product, and it is
    // what ApplyCount expects.
    const int line = ProductListView::CurrentProductID(lvLines);
    if (line <= 0) {
        FormPrompts::Warn(QStringLiteral("Select a line first."));
        return;
    }
    QString message;
    // The text is handed over unparsed and ApplyCount judges it. After a refusal it stays in the
    // box to be corrected.
    if (!mdlStockTake::ApplyCount(line, txtPhysQty->text(), &message)) {
        FormPrompts::Tell(message);
        return;
    }
    RefillLines();
    txtPhysQty->clear();
}

void frmStockTake::Approve()
{
    // Approval has its own check in place of Permits. It comes first, so a refusal is told before
    // the cycle is looked at or the question is put.
    if (const QString refusal = mdlStockTake::ApprovalRefusal(); !refusal.isEmpty()) {
        FormPrompts::Tell(refusal);
        return;
    }
    if (mStockTakeID == 0) {
        FormPrompts::Warn(QStringLiteral("Save cycle first."));
        return;
    }
    if (MsgBox(QStringLiteral("Approve this stock take and apply variances to system stock?\n"
                              "The stock is set to the counted quantities and each variance is written to the "
                              "stock ledger."),
               MsgButtons::YesNo, MsgIcon::Exclamation)
        != MsgResult::Yes)
        return;
    // Receives the number of variances written, for the closing message.
    int applied = 0;
    QString message;
    if (!mdlStockTake::Approve(mStockTakeID, &applied, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    // Neither refill touches the header, so the new status has to be set here by hand.
    cboStatus->setCurrentText(mdlStockTake::kApproved);
    RefillLines();
    RefillCycles();
    FormPrompts::Inform(QStringLiteral("Stock take approved. %1 variance(s) applied to stock.").arg(applied));
}

void frmStockTake::RefillCycles()
{
    ProductListView::Load(lvCycles, [](QString* error) { return mdlStockTake::ListOpen(error); });
}

void frmStockTake::OpenCycle(int stockTakeID, const QString& number)
{
    QString error;
    // Two callers meet here: the list passes an id and no number, while the keyboard passes id 0
    // and the typed number.
    const std::optional<mdlStockTake::Cycle> cycle = mdlStockTake::Load(stockTakeID, number, &error);
    if (!cycle) {
        // No cycle and no error text means that nothing matched; an error text means that the
        // lookup itself failed.
        FormPrompts::Tell(error.isEmpty() ? QStringLiteral("No stock take numbered %1.").arg(number.trimmed()) : error);
        return;
    }
    // The screen changes from here on, after a successful load, so a mistyped number leaves what
    // was there as it was.
    mStockTakeID = cycle->stockTakeID;
    txtTakeNo->setText(cycle->number);
    // The date picker ignores an invalid date and would go on showing that of the previous cycle,
    // so today is used instead.
    dtpTakeDate->setDate(cycle->date.isValid() ? cycle->date : QDate::currentDate());
    // A warehouse that is not in the list falls back to the first entry instead of keeping the
    // previous cycle's choice.
    if (!ComboHelpers::SelectComboByID(cboWarehouse, cycle->warehouseID))
        cboWarehouse->setCurrentIndex(0);
    cboStatus->setCurrentText(cycle->status);
    txtNotes->setText(cycle->notes);
    RefillLines();
}
