/*
 * Sets the opening quantity and cost of one product in one branch at a time. The list shows the
 * branches for mProductID; picking a row stores its id in mBranchID, and Apply sends that id with
 * the typed values to mdlBranchOpening. An opening that already holds a quantity is replaced only
 * after a question. After a successful change the boxes are emptied and the list is read again, so
 * it shows the stored figures.
 */
#include "frmOpeningStock.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlBatchBalances.h"
#include "inventory/mdlBranchOpening.h"
#include "inventory/mdlOpeningStockJournal.h"
#include "ledger/mdlLedgerLookup.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Twips.h"
#include <QDateEdit>
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmOpeningStock);

using namespace NamedControls;

} // namespace

frmOpeningStock::frmOpeningStock(QWidget* parent)
    : frmProductEditor({"frmOpeningStock", QStringLiteral("Opening Stock"), QStringLiteral("Opening Stock Entry"), {},
                        QStringLiteral("INVENTORY"), true, true},
                       parent)
{
    resize(Twips::ToPx(9600), Twips::ToPx(7200));
    Page()->addWidget(MakeLabel(this, "lblWarning", QStringLiteral("Use only for initial setup. For ongoing receipts, use GRN.")));
    lvBranches = TextRows::MakeView(this, "lvBranches", {});
    Page()->addWidget(lvBranches, 1);
    auto* frame = MakeNamed<QGroupBox>(this, "fraSet", QStringLiteral("Set / Update opening for selected branch"));
    lblBranch = MakeLabel(frame, "lblBranch", QStringLiteral("Branch: -"), 0, true);
    txtQty = MakeEntryBox(frame, "txtQty");
    txtCost = MakeEntryBox(frame, "txtCost");
    // The date starts at the ledger's cut-over day, not at today.
    dtOpening = MakeDatePicker(frame, "dtOpening", mdlLedgerLookup::CutOverDay());
    txtBatch = MakeEntryBox(frame, "txtBatch");
    txtExpiry = MakeEntryBox(frame, "txtExpiry");
    txtExpiry->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    auto* cmdApply = MakeNamed<QPushButton>(frame, "cmdApply", QStringLiteral("Set Opening (Ctrl+S)"));
    // As the dialog's default button it also answers Enter pressed in one of the entry boxes.
    cmdApply->setDefault(true);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblBranch, 0, 0, 1, 2);
    grid->addWidget(MakeLabel(frame, "lblHint", QStringLiteral("Pick a branch (double-click row) -> set qty + unit cost -> Apply.")),
                    0, 2, 1, 3);
    grid->addWidget(MakeLabel(frame, "lblQty", QStringLiteral("Quantity:")), 1, 0);
    grid->addWidget(txtQty, 1, 1);
    grid->addWidget(MakeLabel(frame, "lblCost", QStringLiteral("Unit Cost:")), 1, 2);
    grid->addWidget(txtCost, 1, 3);
    grid->addWidget(MakeLabel(frame, "lblOpeningDate", QStringLiteral("Date:")), 2, 0);
    grid->addWidget(dtOpening, 2, 1);
    grid->addWidget(MakeLabel(frame, "lblBatch", QStringLiteral("Batch:")), 3, 0);
    grid->addWidget(txtBatch, 3, 1);
    grid->addWidget(MakeLabel(frame, "lblExpiry", QStringLiteral("Expiry:")), 3, 2);
    grid->addWidget(txtExpiry, 3, 3);
    grid->addWidget(cmdApply, 1, 4);
    Page()->addWidget(frame);
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose);
    Page()->addLayout(closeRow);
    for (QLineEdit* box : {txtQty, txtCost})
        InputHelpers::SelectAllOnFocus(box);
    // A double-click sends clicked first and doubleClicked after it, so ChooseBranch runs twice:
    // once to choose the branch, then again to fill the boxes.
    connect(lvBranches, &QTreeView::clicked, this, [this] { ChooseBranch(false); });
    connect(lvBranches, &QTreeView::doubleClicked, this, [this] { ChooseBranch(true); });
    connect(cmdApply, &QPushButton::clicked, this, &frmOpeningStock::Apply);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The query runs for the current mProductID, which therefore has to be set before the list is
// loaded.
void frmOpeningStock::LoadList()
{
    ProductListView::Load(lvBranches, [this](QString* error) { return mdlBranchOpening::ListBranches(mProductID, error); });
}

bool frmOpeningStock::HandleKey(QKeyEvent* e)
{
    // The modifiers are compared as a whole, so Ctrl+Shift+S does not count as Ctrl+S.
    const bool ctrlS = e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier;
    if (e->key() != Qt::Key_F4 && !ctrlS)
        return false;
    Apply();
    return true;
}

// With fillBoxes false the typed quantity and cost are kept, so the same figures can be applied to
// one branch after another.
void frmOpeningStock::ChooseBranch(bool fillBoxes)
{
    const QStringList cells = ProductListView::CurrentTexts(lvBranches);
    if (cells.isEmpty())
        return;
    // Despite its name the helper returns the id stored with the current row, which in this list
    // is a branch id.
    mBranchID = ProductListView::CurrentProductID(lvBranches);
    lblBranch->setText(QStringLiteral("Branch: ") + cells.value(0));
    if (fillBoxes) {
        // The cells are taken by position: 0 is the branch, 1 the quantity and 2 the unit cost, so
        // the column order of ListBranches matters here.
        txtQty->setText(cells.value(1));
        txtCost->setText(cells.value(2));
    }
    txtQty->setFocus();
}

void frmOpeningStock::Apply()
{
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    const Currency quantity = amounts(txtQty);
    const Currency cost = amounts(txtCost);
    // Both boxes are read before this single check, so a refusal of either one stops the whole
    // entry.
    if (amounts.Refused())
        return;
    const std::optional<QDate> expiry = mdlBatchBalances::ParseExpiry(txtExpiry->text());
    // An empty optional means the text could not be read as a date; the user is sent back to the
    // box with the other entries intact.
    if (!expiry) {
        FormPrompts::Tell(QStringLiteral("Expiry '%1' is not a date (use dd/mm/yyyy or yyyy-mm-dd).")
                              .arg(txtExpiry->text().trimmed()));
        txtExpiry->setFocus();
        return;
    }
    QString message;
    // Without a branch, or with a negative quantity, there is nothing to compare, so the question
    // is skipped and SetOpening is left to give its own answer.
    if (mBranchID > 0 && quantity >= Currency()) {
        QString error;
        const std::optional<Currency> existing = mdlBranchOpening::ExistingQuantity(mProductID, mBranchID, &error);
        // A failed read is not taken as zero, since that would skip the question below and replace
        // a quantity nobody was told about.
        if (!existing) {
            FormPrompts::Tell(QStringLiteral("Apply error: ") + error);
            return;
        }
        // An existing quantity of 0 is overwritten without asking; with 25 on record the user must
        // answer Yes first.
        if (*existing > Currency()
            && MsgBox(mdlBranchOpening::ReplaceQuestion(*existing), MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
            return;
    }
    if (!mdlBranchOpening::SetOpening({.productID = mProductID, .branchID = mBranchID, .quantity = quantity,
                                       .unitCost = cost, .day = dtOpening->date(), .batchCode = txtBatch->text(),
                                       .expiry = *expiry},
                                      &message)) {
        FormPrompts::Tell(message);
        // The focus depends on the exact wording of this message, so a change to the text in
        // mdlBranchOpening has to be repeated here.
        if (message == QStringLiteral("Quantity cannot be negative."))
            txtQty->setFocus();
        return;
    }
    // A past expiry does not stop the entry; by now the opening is set, and the notice is just
    // added to the confirmation.
    const QString expired = mdlOpeningStockJournal::PastExpiryNotice(txtBatch->text(), *expiry);
    FormPrompts::Inform(QStringLiteral("Opening stock set: %1 units @ %2")
                            .arg(mdlListRows::Money(quantity), mdlListRows::Money(cost))
                        + (expired.isEmpty() ? QString() : QStringLiteral("\r\n") + expired));
    // The date, the branch label and mBranchID are kept, so the next Apply goes to the same branch
    // unless another row is picked.
    for (QLineEdit* box : {txtQty, txtCost, txtBatch, txtExpiry})
        box->clear();
    LoadList();
}
