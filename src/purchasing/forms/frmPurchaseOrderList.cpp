/*
 * Lists the purchase orders that match a date range, a status and a supplier, and opens, receives
 * or prints the selected one. LoadPOList rebuilds the grid, the count and the total from the
 * filter fields; clearing the filter or picking a supplier runs it at once, while typed dates and
 * a changed status wait for Refresh or F5. Each row carries its order id, which SelectedOrder
 * reads back for the commands. The forms opened from here are given just that id and load the
 * order themselves.
 */
#include "frmPurchaseOrderList.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPurchasePrintData.h"
#include "purchasing/forms/PurchaseFormParts.h"
#include "purchasing/forms/frmGRN.h"
#include "purchasing/forms/frmPurchaseOrder.h"
#include "purchasing/mdlPurchaseOrderList.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/SummaryStrip.h"
#include "widgets/Workspace.h"
#include <QKeyEvent>
#include <QPointer>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPurchaseOrderList);

using namespace NamedControls;
namespace pol = mdlPurchaseOrderList;

// The colours are separate from those on the order form: DRAFT is brown here and green there, so a
// change to one does not carry over. Any status not named here gives an invalid colour, which
// LoadPOList tests for.
QColor OrderListColour(const QString& status)
{
    const QString s = status.toUpper();
    if (s == QLatin1String("CANCELLED"))
        return {160, 160, 160};
    if (s == QLatin1String("RECEIVED") || s == QLatin1String("CLOSED"))
        return {0, 128, 0};
    if (s == QLatin1String("DRAFT"))
        return {128, 64, 0};
    return {};
}

// A missing date becomes an empty cell. ClearFilter uses the same format to fill the two date
// boxes.
QString OrderListDay(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

frmPurchaseOrderList::frmPurchaseOrderList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPurchaseOrderList"), QStringLiteral("Purchase Order List"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("PURCHASE ORDER LIST"),
                                       QStringLiteral("Browse, filter & manage all purchase orders"),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    layout->addWidget(BuildFilters(fraMain));
    const SummaryStrip::Labels summary = SummaryStrip::Make(fraMain, QStringLiteral("Showing: 0 POs"));
    // The strip's frame goes into the layout, while its two labels are kept because LoadPOList
    // writes to them after each load.
    lblCount = summary.count;
    lblTotalAmount = summary.total;
    layout->addWidget(summary.frame);
    lvPOs = MakeReportList(fraMain, "lvPOs",
                           {{QStringLiteral("PO #"), 1400},
                            {QStringLiteral("PO Date"), 1200},
                            {QStringLiteral("Required"), 1200},
                            {QStringLiteral("Supplier"), 3000},
                            {QStringLiteral("Subtotal"), 1300},
                            {QStringLiteral("Tax"), 1100},
                            {QStringLiteral("Total"), 1500},
                            {QStringLiteral("Received %"), 1200},
                            {QStringLiteral("Status"), 1200},
                            {QStringLiteral("Payment Terms"), 1700}});
    // Qt drops the item and column that the signal carries. ViewOrder reads the selected row
    // instead, which the first click of the double-click has set.
    connect(lvPOs, &QTreeWidget::itemDoubleClicked, this, &frmPurchaseOrderList::ViewOrder);
    layout->addWidget(lvPOs, 1);
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    // Without the view right the constructor ends before ClearFilter, whose closing LoadPOList
    // call is the first load of the list.
    if (!Admit(QStringLiteral("PURCHASEORDER_VIEW")))
        return;
    ClearFilter();
}

QWidget* frmPurchaseOrderList::BuildFilters(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTERS  "));
    // The dates are plain text and are passed on as typed; LoadPOList shows a message if the load
    // is refused.
    txtFromDate = MakeEntryBox(fraFilter, "txtFromDate");
    txtToDate = MakeEntryBox(fraFilter, "txtToDate");
    // The first entry of kStatusFilters is the one ClearFilter goes back to, so its place in that
    // list matters.
    cboStatus = MakeChoice(fraFilter, "cboStatus", pol::kStatusFilters);
    txtSupplierFilter = MakeEntryBox(fraFilter, "txtSupplierFilter");
    auto* cmdSelectSupplier = MakeButton(fraFilter, "cmdSelectSupplier", QStringLiteral("..."));
    auto* cmdRefresh = MakeButton(fraFilter, "cmdRefresh", QStringLiteral("&Refresh (F5)"));
    auto* cmdClearFilter = MakeButton(fraFilter, "cmdClearFilter", QStringLiteral("Clear"));
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblFrom", QStringLiteral("From:"), txtFromDate, 1);
    AddLabelledField(row, fraFilter, "lblTo", QStringLiteral("To:"), txtToDate, 1);
    AddLabelledField(row, fraFilter, "lblStatus", QStringLiteral("Status:"), cboStatus, 1);
    AddLabelledField(row, fraFilter, "lblSupplier", QStringLiteral("Supplier:"), txtSupplierFilter, 2);
    row->addWidget(cmdSelectSupplier);
    row->addWidget(cmdRefresh);
    row->addWidget(cmdClearFilter);
    connect(cmdSelectSupplier, &QPushButton::clicked, this, &frmPurchaseOrderList::SelectSupplier);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPurchaseOrderList::LoadPOList);
    connect(cmdClearFilter, &QPushButton::clicked, this, &frmPurchaseOrderList::ClearFilter);
    return fraFilter;
}

QWidget* frmPurchaseOrderList::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QFrame>(parent, "fraButtons");
    auto* cmdNew = MakeButton(fraButtons, "cmdNew", QStringLiteral("&New PO (Ctrl+N)"));
    auto* cmdView = MakeButton(fraButtons, "cmdView", QStringLiteral("&Open / Edit (Enter)"));
    auto* cmdCreateGRN = MakeButton(fraButtons, "cmdCreateGRN", QStringLiteral("Create &GRN"));
    auto* cmdPrint = MakeButton(fraButtons, "cmdPrint", QStringLiteral("&Print"));
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(fraButtons);
    for (QPushButton* b : {cmdNew, cmdView, cmdCreateGRN, cmdPrint})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(cmdClose);
    // Opens the order form without calling LoadPO, so the form is not told to show any order from
    // this list.
    connect(cmdNew, &QPushButton::clicked, this, [] { OpenWorkspaceForm(QStringLiteral("frmPurchaseOrder")); });
    connect(cmdView, &QPushButton::clicked, this, &frmPurchaseOrderList::ViewOrder);
    connect(cmdCreateGRN, &QPushButton::clicked, this, &frmPurchaseOrderList::CreateGRN);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPurchaseOrderList::PrintOrder);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraButtons;
}

// The order of the tests matters. F2 in the supplier box has to be caught before the general F2,
// and Enter on the grid before HandleEnterAsTab, which would otherwise get it. Keys that match no
// branch return whatever that helper answers.
bool frmPurchaseOrderList::HandleKey(QKeyEvent* e)
{
    QWidget* focused = focusWidget();
    if (e->key() == Qt::Key_F1)
        frmHelp::ShowHelpTopic(QStringLiteral("PURCHASE"));
    else if (e->key() == Qt::Key_F5)
        LoadPOList();
    else if (e->key() == Qt::Key_F2 && focused == txtSupplierFilter)
        SelectSupplier();
    else if (e->key() == Qt::Key_F2) {
        // On an empty list F2 does nothing, where ViewOrder would ask the user to select an order.
        // The key still counts as handled.
        if (lvPOs->topLevelItemCount() > 0)
            ViewOrder();
    } else if (e->key() == Qt::Key_N && (e->modifiers() & Qt::ControlModifier))
        OpenWorkspaceForm(QStringLiteral("frmPurchaseOrder"));
    else if (InputHelpers::IsEnter(e) && focused == lvPOs)
        ViewOrder();
    else
        return InputHelpers::HandleEnterAsTab(this, e);
    return true;
}

void frmPurchaseOrderList::LoadPOList()
{
    QList<pol::OrderRow> rows;
    QString message;
    // The rows are cleared before the load, so after a failure the grid is empty and does not show
    // orders from an earlier filter.
    lvPOs->clear();
    FigureBoxes::ClearFigures(this, {lblTotalAmount});
    if (!pol::LoadPOList({txtFromDate->text(), txtToDate->text(), cboStatus->currentText(), mFilterSupplierID}, &rows,
                         &message)) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    using PurchaseFormParts::MoneyText;
    // Sums the rows as they are listed, so the figure follows the filters: two orders of 100.00
    // and 250.50 add up to 350.50.
    Currency total;
    for (const pol::OrderRow& row : rows) {
        // The texts must be in the order of the column headings set in the constructor. The
        // received share is rounded to one decimal, so 66.666 shows as "66.7%".
        auto* item = new QTreeWidgetItem(QStringList{
            row.poNo, OrderListDay(row.poDate), OrderListDay(row.requiredDate), row.supplierName,
            MoneyText(row.subTotal), MoneyText(row.tax), MoneyText(row.total),
            QString::number(row.receivedPercent, 'f', 1) + QStringLiteral("%"), row.status, row.paymentTerms});
        // SelectedOrder reads the id from this same column and role, so the two places have to
        // change together.
        item->setData(0, Qt::UserRole, row.purchaseOrderID);
        // Subtotal, Tax, Total and Received % are the columns aligned right.
        for (int column : {4, 5, 6, 7})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Only the PO number cell is coloured; a status without a colour of its own keeps the
        // normal text colour.
        if (const QColor colour = OrderListColour(row.status); colour.isValid())
            item->setForeground(0, colour);
        lvPOs->addTopLevelItem(item);
        total += row.total;
    }
    lblCount->setText(QStringLiteral("Showing: %1 PO(s)").arg(rows.size()));
    lblTotalAmount->setText(QStringLiteral("Total: ") + total.Format());
}

// Sets the range from the first of the current month to today: on the 17th it covers the 1st to
// the 17th, and on the 1st a single day.
void frmPurchaseOrderList::ClearFilter()
{
    const QDate today = QDate::currentDate();
    txtFromDate->setText(OrderListDay(QDate(today.year(), today.month(), 1)));
    txtToDate->setText(OrderListDay(today));
    // Nothing is connected to the status box, so this does not start a load; the one call at the
    // end runs with all the fields reset.
    cboStatus->setCurrentIndex(0);
    txtSupplierFilter->clear();
    mFilterSupplierID = 0;
    LoadPOList();
}

void frmPurchaseOrderList::SelectSupplier()
{
    QString name;
    const int supplier = SearchPickers::PickParty(QStringLiteral("SUPPLIER"), &name);
    // A result of zero or less leaves the filter and the list as they were.
    if (supplier <= 0)
        return;
    // LoadPOList filters by this id; the name in the box is there for the user to see.
    mFilterSupplierID = supplier;
    txtSupplierFilter->setText(name);
    LoadPOList();
}

// Returns the id of the selected order, or 0 after showing the given message, so callers have only
// to stop on 0 and need no message of their own.
int frmPurchaseOrderList::SelectedOrder(const QString& noSelection)
{
    QTreeWidgetItem* item = lvPOs->currentItem();
    // The current item can be unselected, and an order should be acted on only if the user sees it
    // highlighted.
    if (!item || !item->isSelected()) {
        MsgBox(noSelection, MsgButtons::OK, MsgIcon::Information);
        return 0;
    }
    return item->data(0, Qt::UserRole).toInt();
}

void frmPurchaseOrderList::ViewOrder()
{
    const int id = SelectedOrder(QStringLiteral("Please select a PO first."));
    if (id == 0)
        return;
    // After this call only the local id and the pointer are used, nothing of this form, since
    // opening a workspace form may close the one it was opened from. The pointer is null if the
    // form did not open or is of another type.
    QPointer<frmPurchaseOrder> order =
        qobject_cast<frmPurchaseOrder*>(OpenWorkspaceForm(QStringLiteral("frmPurchaseOrder")));
    if (order)
        order->LoadPO(id);
}

void frmPurchaseOrderList::CreateGRN()
{
    const int id = SelectedOrder(QStringLiteral("Select a PO first."));
    if (id == 0)
        return;
    // As in ViewOrder, the id was read before the form is opened, and LoadFromPO is skipped if
    // there is no receipt form to call.
    QPointer<frmGRN> grn = qobject_cast<frmGRN*>(OpenWorkspaceForm(QStringLiteral("frmGRN")));
    if (grn)
        grn->LoadFromPO(id);
}

void frmPurchaseOrderList::PrintOrder()
{
    const int id = SelectedOrder(QStringLiteral("Select a PO first."));
    if (id == 0)
        return;
    const auto data = mdlPurchasePrintData::BuildPurchaseOrderDocData(id);
    // Without data the user gets a message, and nothing goes to the print engine.
    if (data.IsEmpty()) {
        MsgBox(QStringLiteral("Cannot build print data."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The size is always A4 here, whereas the order form's own print command asks GetPrintSize.
    mdlPrintEngine::PrintDocument(QStringLiteral("PURCHASEORDER"), QStringLiteral("A4"), data);
}
