/*
 * Records a supplier's bill against a goods receipt and compares order, receipt and bill line by
 * line. The document is held in mInvoice and its stored status in mStatus; the header texts are
 * copied into mInvoice only on saving. Picking a receipt sets its id, and a separate step loads
 * the lines, whose prices can then be changed to the supplier's own. Each change of lines goes
 * through FillLines, which also refreshes totals and match result. ShowSavedState locks the form
 * in two stages, first when the invoice has an id and then when it is no longer a draft.
 */
#include "frmSupplierInvoice.h"
#include "core/base/MsgBox.h"
#include "core/base/TypedDate.h"
#include "help/forms/frmHelp.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/mdlPurchase.h"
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

VORN_REGISTER_FORM(frmSupplierInvoice);

using namespace NamedControls;
namespace si = mdlSupplierInvoice;

const QColor kInvoiceGrey(100, 100, 100); // reads at 5:1 on the form
const QColor kInvoiceGreen(0, 128, 0);
const QColor kInvoiceRed(192, 0, 0);

// Days from invoice to due date, used both for a newly opened form and when an invoice date is
// typed.
constexpr int kDueDays = 30;

// Today plus the given number of days, as text, since the form's date fields are plain text boxes.
// With 30 days, 1 March gives 31 March.
QString InvoiceDay(int days = 0)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// The header, list, totals and buttons must all exist before ClearInvoice, which writes to each of
// them through FillLines and ShowSavedState.
frmSupplierInvoice::frmSupplierInvoice(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSupplierInvoice"), QStringLiteral("Supplier Invoice"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("SUPPLIER INVOICE"),
                                       QStringLiteral("Record supplier bills with three-way match against PO & GRN"),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    layout->addWidget(BuildHeader(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines",
                             {{QStringLiteral("Product"), 4000},
                              {QStringLiteral("PO Qty"), 1100},
                              {QStringLiteral("GRN Qty"), 1100},
                              {QStringLiteral("Inv Qty"), 1100},
                              {QStringLiteral("Unit"), 800},
                              {QStringLiteral("Price"), 1300},
                              {QStringLiteral("Tax %"), 900},
                              {QStringLiteral("Tax Amt"), 1300},
                              {QStringLiteral("Line Total"), 1500},
                              {QStringLiteral("Match"), 1100}});
    connect(lvLines, &QTreeWidget::itemDoubleClicked, this, &frmSupplierInvoice::EnterSupplierPrice);
    layout->addWidget(lvLines, 1);
    layout->addWidget(BuildTotals(fraMain));
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    // Without the right to view, the constructor stops here and the fields are left without
    // starting values.
    if (!Admit(QStringLiteral("SUPPLIERINVOICE_VIEW")))
        return;
    // ClearInvoice leaves the two date boxes alone, so they are filled separately afterwards.
    ClearInvoice();
    txtInvoiceDate->setText(InvoiceDay());
    txtDueDate->setText(InvoiceDay(kDueDays));
}

// Builds the header fields with the supplier and receipt pickers and the match label.
QWidget* frmSupplierInvoice::BuildHeader(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraInvHdr", QStringLiteral("  INVOICE HEADER  "));
    // The frame is kept because ShowSavedState finds the picker buttons through it by object name.
    fraInvHdr = frame;
    txtInvoiceNo = MakeEntryBox(frame, "txtInvoiceNo");
    txtSupplierBillNo = MakeEntryBox(frame, "txtSupplierBillNo");
    txtSupplierBillNo->setMaxLength(50);
    txtInvoiceDate = MakeEntryBox(frame, "txtInvoiceDate");
    txtDueDate = MakeEntryBox(frame, "txtDueDate");
    txtSupplierName = MakeEntryBox(frame, "txtSupplierName");
    txtGRNRef = MakeEntryBox(frame, "txtGRNRef");
    txtNotes = MakeEntryBox(frame, "txtNotes");
    txtNotes->setMaxLength(500);
    // These three buttons have no members of their own; ShowSavedState looks them up by these
    // names, so a renamed button has to be renamed there too.
    auto* cmdSelectSupplier = MakeButton(frame, "cmdSelectSupplier", QStringLiteral("..."));
    auto* cmdSelectGRN = MakeButton(frame, "cmdSelectGRN", QStringLiteral("..."));
    auto* cmdLoadFromGRN = MakeButton(frame, "cmdLoadFromGRN", QStringLiteral("&Load lines from GRN"));
    lblMatchStatus = MakeLabel(frame, "lblMatchStatus", QStringLiteral("Match: -"), 0, true);
    auto* grid = new QGridLayout(frame);
    // Puts a caption in the given column and its control in the next one, so each call uses two
    // columns: place(0, 3, ...) fills columns 3 and 4.
    const auto place = [&](int row, int column, const char* name, const QString& caption, QWidget* control) {
        grid->addWidget(MakeLabel(frame, name, caption), row, column);
        grid->addWidget(control, row, column + 1);
    };
    place(0, 0, "lblInvoiceNo", QStringLiteral("Invoice #:"), txtInvoiceNo);
    place(0, 3, "lblSupplierBillNo", QStringLiteral("Supplier Bill #:"), txtSupplierBillNo);
    place(0, 5, "lblInvoiceDate", QStringLiteral("Inv Date:"), txtInvoiceDate);
    place(0, 7, "lblDueDate", QStringLiteral("Due Date:"), txtDueDate);
    place(1, 0, "lblSupplier", QStringLiteral("Supplier:"), txtSupplierName);
    grid->addWidget(cmdSelectSupplier, 1, 2);
    place(1, 3, "lblGRNRef", QStringLiteral("GRN Ref:"), txtGRNRef);
    grid->addWidget(cmdSelectGRN, 1, 5);
    grid->addWidget(cmdLoadFromGRN, 1, 6, 1, 3);
    place(2, 0, "lblNotes", QStringLiteral("Notes:"), txtNotes);
    // The helper has placed the notes box in a single cell. It is taken out of the grid and added
    // again across columns 1 to 5; removing it from the layout does not delete the widget.
    grid->removeWidget(txtNotes);
    grid->addWidget(txtNotes, 2, 1, 1, 5);
    grid->addWidget(lblMatchStatus, 2, 6, 1, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(4, 1);
    connect(cmdSelectSupplier, &QPushButton::clicked, this, &frmSupplierInvoice::SelectSupplier);
    connect(cmdSelectGRN, &QPushButton::clicked, this, &frmSupplierInvoice::SelectGRN);
    connect(cmdLoadFromGRN, &QPushButton::clicked, this, &frmSupplierInvoice::LoadFromGRN);
    // A typed invoice day moves the due day with it, 30 days on as the receipt's own bill.
    connect(txtInvoiceDate, &QLineEdit::editingFinished, this, [this] {
        // setText clears the modified flag, so dates set by the program do not come past this test
        // and a loaded invoice keeps its stored due date.
        if (!txtInvoiceDate->isModified())
            return;
        // editingFinished can come again when the box loses focus. Resetting the flag makes one
        // typed change count once, so a due date corrected by hand afterwards is not overwritten.
        txtInvoiceDate->setModified(false);
        const QDate day = TypedDate::ReadDate(txtInvoiceDate->text());
        // A text that is not a valid date leaves the due date as it is.
        if (day.isValid())
            txtDueDate->setText(day.addDays(kDueDays).toString(QStringLiteral("yyyy-MM-dd")));
    });
    // F2 opens the same picker as the button beside the box; other keys pass through for normal
    // typing.
    InputHelpers::InstallKeyHandler(txtSupplierName, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F2)
            return false;
        SelectSupplier();
        return true;
    });
    InputHelpers::InstallKeyHandler(txtGRNRef, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F2)
            return false;
        SelectGRN();
        return true;
    });
    return frame;
}

// Builds the three total labels; the zero amounts are only starting texts, which RecalcTotals
// replaces.
QWidget* frmSupplierInvoice::BuildTotals(QWidget* parent)
{
    auto* fraTotals = MakeNamed<QGroupBox>(parent, "fraTotals", QStringLiteral("  TOTALS  "));
    lblSubtotal = MakeLabel(fraTotals, "lblSubtotal", QStringLiteral("Subtotal: 0.00"));
    lblTaxTotal = MakeLabel(fraTotals, "lblTaxTotal", QStringLiteral("Tax: 0.00"));
    lblGrandTotal = MakeLabel(fraTotals, "lblGrandTotal", QStringLiteral("GRAND TOTAL: 0.00"), 0, true);
    auto* row = new QHBoxLayout(fraTotals);
    row->addWidget(lblSubtotal);
    row->addWidget(lblTaxTotal);
    row->addStretch(1);
    row->addWidget(lblGrandTotal);
    return fraTotals;
}

// Builds the command row. Save and Post are members because ShowSavedState switches them with the
// status.
QWidget* frmSupplierInvoice::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QFrame>(parent, "fraButtons");
    auto* cmdNew = MakeButton(fraButtons, "cmdNew", QStringLiteral("&New (Ctrl+N)"));
    cmdSave = MakeButton(fraButtons, "cmdSave", QStringLiteral("&Save (F4)"), true);
    cmdPost = MakeButton(fraButtons, "cmdPost", QStringLiteral("&Post Invoice (F5)"), true);
    auto* cmdOpenSaved = MakeButton(fraButtons, "cmdOpenSaved", QStringLiteral("&Open Saved (F6)"));
    auto* cmdPrint = MakeButton(fraButtons, "cmdPrint", QStringLiteral("&Print"));
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(fraButtons);
    row->addStretch(1);
    for (QPushButton* b : {cmdNew, cmdOpenSaved, cmdSave, cmdPost, cmdPrint, cmdClose})
        row->addWidget(b);
    connect(cmdNew, &QPushButton::clicked, this, [this] {
        ClearInvoice();
        // Clearing does not touch the dates, so a new invoice has its invoice date set to today
        // here, as it is for Ctrl+N.
        txtInvoiceDate->setText(InvoiceDay());
    });
    connect(cmdOpenSaved, &QPushButton::clicked, this, &frmSupplierInvoice::OpenSavedInvoice);
    connect(cmdSave, &QPushButton::clicked, this, &frmSupplierInvoice::SaveInvoice);
    connect(cmdPost, &QPushButton::clicked, this, &frmSupplierInvoice::PostInvoice);
    connect(cmdPrint, &QPushButton::clicked, this, [] {
        MsgBox(QStringLiteral("Print supplier invoice - HTML template needed."), MsgButtons::OK,
               MsgIcon::Information);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraButtons;
}

// Returns true when a key has been dealt with. The shortcuts come first and Enter last, because
// the final call treats Enter as Tab and would otherwise move on before a typed invoice number
// could be looked up.
bool frmSupplierInvoice::HandleKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if ((ctrl && e->key() == Qt::Key_S) || e->key() == Qt::Key_F4) {
        SaveInvoice();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        PostInvoice();
        return true;
    }
    if (e->key() == Qt::Key_F6) {
        OpenSavedInvoice();
        return true;
    }
    if (e->key() == Qt::Key_F1) {
        frmHelp::ShowHelpTopic(QStringLiteral("PURCHASE"));
        return true;
    }
    if (ctrl && e->key() == Qt::Key_N) {
        ClearInvoice();
        txtInvoiceDate->setText(InvoiceDay());
        return true;
    }
    // A typed number of a stored invoice opens it; any other is the number of this one.
    if (InputHelpers::IsEnter(e) && focusWidget() == txtInvoiceNo && !txtInvoiceNo->isReadOnly()) {
        // This is reached only while the number box can be edited, that is before the invoice is
        // saved. If no stored invoice has the number, Enter falls through and moves to the next
        // field.
        const int stored = si::FindInvoice(txtInvoiceNo->text());
        if (stored > 0) {
            LoadInvoice(stored);
            return true;
        }
    }
    return InputHelpers::HandleEnterAsTab(this, e);
}

// Empties the document, the status and the header boxes except the two dates. The members are
// reset first because the redraw and the locking below read them.
void frmSupplierInvoice::ClearInvoice()
{
    mInvoice = {};
    mStatus.clear();
    for (QLineEdit* box : {txtInvoiceNo, txtSupplierBillNo, txtSupplierName, txtGRNRef, txtNotes})
        box->clear();
    FillLines();
    // FillLines has just set the match label from the empty lines; the dash replaces that text, so
    // this call has to stay after it.
    ShowMatchStatus(QStringLiteral("-"), kInvoiceGrey);
    ShowSavedState();
}

void frmSupplierInvoice::SelectSupplier()
{
    QString name;
    const int supplier = SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
    if (supplier <= 0)
        return;
    // The id is what gets saved; the name in the box is only shown and is not read back on saving.
    mInvoice.supplierID = supplier;
    txtSupplierName->setText(name);
    txtGRNRef->setFocus();
}

// Picks a pending receipt, with the chosen supplier passed to the picker, or 0 if there is none
// yet. Only the reference is set here; the lines come when the user loads them.
void frmSupplierInvoice::SelectGRN()
{
    QString grnNo;
    const int grn = mdlRecentDocumentPickers::PickPendingGrn(mInvoice.supplierID, &grnNo);
    if (grn <= 0)
        return;
    mInvoice.grnID = grn;
    txtGRNRef->setText(grnNo);
    // A supplier already chosen is kept. Otherwise the supplier is taken from the receipt, so the
    // user can start from either one.
    if (mInvoice.supplierID > 0)
        return;
    QString name;
    mInvoice.supplierID = si::SupplierOfGRN(grn, &name);
    if (!name.isEmpty())
        txtSupplierName->setText(name);
}

void frmSupplierInvoice::OpenSavedInvoice()
{
    QString invoiceNo;
    const int invoiceID = mdlRecentDocumentPickers::PickSavedBill(0, &invoiceNo);
    if (invoiceID > 0)
        LoadInvoice(invoiceID);
}

// Replaces the form's content with a stored invoice.
void frmSupplierInvoice::LoadInvoice(int invoiceID)
{
    QString message;
    // Reading comes before clearing: if it fails, the message is shown and the invoice on screen
    // is untouched.
    const std::optional<si::StoredInvoice> stored = si::LoadInvoice(invoiceID, &message);
    if (!stored) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    ClearInvoice();
    // Document and status must be set after ClearInvoice, which resets both, and before
    // ShowSavedState, which derives the locks from them.
    mInvoice = stored->invoice;
    mStatus = stored->status;
    txtInvoiceNo->setText(mInvoice.invoiceNo);
    txtSupplierBillNo->setText(mInvoice.supplierBillNo);
    txtInvoiceDate->setText(mInvoice.invoiceDate);
    txtDueDate->setText(mInvoice.dueDate);
    txtSupplierName->setText(stored->supplierName);
    txtGRNRef->setText(stored->grnNo);
    txtNotes->setText(mInvoice.notes);
    FillLines();
    ShowSavedState();
}

// Takes the lines of the chosen receipt into the invoice, together with the id of the purchase
// order behind them. Both are written straight into mInvoice.
void frmSupplierInvoice::LoadFromGRN()
{
    if (mInvoice.grnID == 0) {
        MsgBox(QStringLiteral("Select a GRN first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QString message;
    if (!si::LoadGRNLines(mInvoice.grnID, &mInvoice.purchaseOrderID, &mInvoice.lines, &message))
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    // The list is redrawn after a failure too, so it shows whatever mInvoice.lines holds after the
    // call.
    FillLines();
}

// Redraws the list from the invoice lines, one row per line in the same order, which
// EnterSupplierPrice relies on to get from a row to its line.
void frmSupplierInvoice::FillLines()
{
    using PurchaseFormParts::MoneyText;
    lvLines->clear();
    for (const si::InvoiceLine& line : mInvoice.lines) {
        // The received quantity is shown both as receipt and as invoice quantity, as a line holds
        // no separate billed quantity here. Prices have four decimals, quantities and tax rates
        // two.
        auto* item = new QTreeWidgetItem(QStringList{
            line.productName, line.poQuantity.ToString(2), line.grnQuantity.ToString(2), line.grnQuantity.ToString(2),
            line.unit, line.unitPrice.ToString(4), line.taxRate.ToString(2), MoneyText(line.taxAmount),
            MoneyText(line.lineTotal), line.Matches() ? QStringLiteral("OK") : QStringLiteral("VAR")});
        item->setData(0, Qt::UserRole, line.productID);
        for (int column : {1, 2, 3, 5, 6, 7, 8})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // The text colour of a tree item is set per column, so the whole row needs a loop to turn
        // green for a match or red for a variance.
        for (int column = 0; column < item->columnCount(); ++column)
            item->setForeground(column, line.Matches() ? kInvoiceGreen : kInvoiceRed);
        lvLines->addTopLevelItem(item);
    }
    // Totals and match result follow from the lines, so refreshing them here means that callers
    // changing lines need only call FillLines.
    RecalcTotals();
    UpdateMatchStatus();
}

// Lets the user replace a line's unit price with the one on the supplier's bill. The box offers
// the current price, and the order price is quoted for comparison.
void frmSupplierInvoice::EnterSupplierPrice()
{
    const int index = lvLines->indexOfTopLevelItem(lvLines->currentItem());
    // With no current row the index is -1. A posted invoice keeps its prices, and the double-click
    // that leads here is not switched off by the button states, so the status is tested as well.
    if (index < 0 || index >= mInvoice.lines.size() || mStatus == si::kPosted)
        return;
    const si::InvoiceLine& line = mInvoice.lines.at(index);
    const QString typed = InputBox(QStringLiteral("The supplier's unit price for %1 (order price %2):")
                                       .arg(line.productName, line.orderPrice.ToString(4)),
                                   QStringLiteral("Supplier's Price"), line.unitPrice.ToString(4));
    // An empty answer leaves the price unchanged; it is not read as zero.
    if (typed.trimmed().isEmpty())
        return;
    BoxAmounts price(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    const Currency supplierPrice = price(typed);
    if (price.Refused())
        return;
    // The line is replaced by the one AtSupplierPrice returns instead of having its price field
    // set, because tax, line total and match are shown from the line as well.
    mInvoice.lines[index] = si::AtSupplierPrice(line, supplierPrice);
    FillLines();
}

// Sums the lines anew each time instead of adjusting the old totals, so repeated price changes
// cannot make them drift.
void frmSupplierInvoice::RecalcTotals()
{
    using PurchaseFormParts::MoneyText;
    const si::Totals totals = si::SumLines(mInvoice.lines);
    lblSubtotal->setText(QStringLiteral("Subtotal: ") + MoneyText(totals.subTotal));
    lblTaxTotal->setText(QStringLiteral("Tax: ") + MoneyText(totals.tax));
    lblGrandTotal->setText(QStringLiteral("GRAND TOTAL: ") + MoneyText(totals.total));
}

void frmSupplierInvoice::ShowMatchStatus(const QString& text, const QColor& colour)
{
    lblMatchStatus->setText(QStringLiteral("Match: ") + text);
    HeaderBand::Colour(lblMatchStatus, colour);
}

// The result is recognised by its wording: a summary ending in "variance" turns red, any other
// green. Changing that ending in MatchSummary would therefore change the colour here. Without
// lines the label is grey whatever the text says.
void frmSupplierInvoice::UpdateMatchStatus()
{
    const QString summary = si::MatchSummary(mInvoice.lines);
    const bool variance = summary.endsWith(QStringLiteral("variance"));
    ShowMatchStatus(summary, mInvoice.lines.isEmpty() ? kInvoiceGrey : (variance ? kInvoiceRed : kInvoiceGreen));
}

// Stores the invoice as a draft. Supplier, receipt, order and lines are already in mInvoice, so
// only the header boxes are copied over; both dates go along as typed text.
void frmSupplierInvoice::SaveInvoice()
{
    // F4 and Ctrl+S call this directly without going through the button, so its disabled state
    // alone would not hold back a posted invoice.
    if (mStatus == si::kPosted)
        return;
    mInvoice.invoiceNo = txtInvoiceNo->text();
    mInvoice.supplierBillNo = txtSupplierBillNo->text();
    mInvoice.invoiceDate = txtInvoiceDate->text();
    mInvoice.dueDate = txtDueDate->text();
    mInvoice.notes = txtNotes->text();
    QString message;
    if (!si::SaveInvoice(&mInvoice, &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Set only after a successful save. ShowSavedState then sees an invoice with an id and locks
    // number, supplier and receipt, while the remaining header boxes stay open.
    mStatus = si::kDraft;
    txtInvoiceNo->setText(mInvoice.invoiceNo);
    ShowSavedState();
    MsgBox(QStringLiteral("Supplier invoice saved as DRAFT."), MsgButtons::OK, MsgIcon::Information);
}

void frmSupplierInvoice::PostInvoice()
{
    if (mStatus == si::kPosted)
        return;
    // An invoice never saved is saved first, since posting needs an id. SaveInvoice returns
    // nothing, so an id that is still 0 is the sign that it failed; it has already shown the
    // reason.
    if (mInvoice.invoiceID == 0) {
        SaveInvoice();
        if (mInvoice.invoiceID == 0)
            return;
    }
    // Answering No after that first save leaves the invoice stored as a draft.
    if (MsgBox(QStringLiteral("Post this supplier invoice? This creates A/P liability."), MsgButtons::YesNo,
               MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString message;
    if (!si::PostInvoice(mInvoice.invoiceID, &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The status changes only once the module has posted; a failure leaves the invoice editable.
    mStatus = si::kPosted;
    ShowSavedState();
    MsgBox(QStringLiteral("Supplier invoice posted."), MsgButtons::OK, MsgIcon::Information);
}

// Derives the locks from the id and the status together, so it has to be called after every change
// of either.
void frmSupplierInvoice::ShowSavedState()
{
    // An empty status means not yet saved. Anything other than that or a draft counts as posted,
    // so a void invoice is locked in the same way.
    const bool posted = !mStatus.isEmpty() && mStatus != si::kDraft;
    // A saved invoice keeps its number, supplier and receipt; a posted (or void) one keeps everything.
    for (QLineEdit* box : {txtInvoiceNo, txtSupplierName, txtGRNRef})
        box->setReadOnly(mInvoice.invoiceID > 0);
    for (QLineEdit* box : {txtSupplierBillNo, txtInvoiceDate, txtDueDate, txtNotes})
        box->setReadOnly(posted);
    // The names must match those given in BuildHeader, because the button found is used directly.
    // The pickers work only until the first save, in step with the read-only boxes above.
    for (const char* name : {"cmdSelectSupplier", "cmdSelectGRN", "cmdLoadFromGRN"})
        fraInvHdr->findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(mInvoice.invoiceID == 0);
    cmdSave->setEnabled(!posted);
    cmdPost->setEnabled(!posted);
}
