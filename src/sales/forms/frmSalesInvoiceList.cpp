/*
 * Builds a filterable table of sales invoices and sends the selected one to the invoice screen or
 * the print engine. The constructor makes the widgets, then fills them through ResetFilters and
 * LoadList if Admit passes. LoadList is where the rows come from: it turns the filter boxes into
 * an InvoiceFilter, asks mdlSalesLists for the matching rows and shows them through ShownRow.
 * Refresh, F5, Clear and a picked customer all end in LoadList. Customer filtering runs on
 * mFilterCustomerID, which PickCustomer sets and ResetFilters zeroes, while the box beside it
 * shows the name.
 */
#include "frmSalesInvoiceList.h"
#include "core/base/TypedDate.h"
#include "frmSalesInvoice.h"
#include "print/mdlSalesPrintData.h"
#include "sales/mdlSalesLists.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/SummaryStrip.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypedWork.h"
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmSalesInvoiceList);

using namespace NamedControls;

const QColor kInvoiceListBand(153, 102, 0);

// A typed bound: blank is none; else a date read whole as the date box reads it ("yyyy-mm-dd",
// "dd/mm/yyyy", a two-digit year). False for any other text.
bool ReadBound(const QString& typed, QDate* date)
{
    *date = QDate();
    // Spaces alone count as blank: the date stays null, as set above, and the answer is still
    // true, so LoadList goes on without a bound on that side.
    if (typed.trimmed().isEmpty())
        return true;
    // The reader's own wording is dropped here; LoadList tells the user which text was refused.
    QString refusal;
    *date = TypedDate::ReadDate(typed, &refusal);
    return date->isValid();
}

QString DayText(const QDate& date)
{
    // This is one of the forms ReadBound takes back, so the dates ResetFilters writes into the
    // boxes can be read by LoadList unchanged.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A row's first cell in the colour of its state: grey for a void document, brown for a draft,
// green for one paid in full.
TextRowsModel::Row ShownRow(const mdlSalesLists::Row& row)
{
    // The cells follow the column order given to lvInvoices in the constructor; change one and the
    // other must change with it. Balance is worked out here and not read: a total of 500.00 with
    // 200.00 paid shows 300.00.
    TextRowsModel::Row shown{row.invoiceId,
                             {row.number, row.date, row.customer, row.subTotal.Format(), row.tax.Format(),
                              row.total.Format(), row.paid.Format(), (row.total - row.paid).Format(), row.status,
                              row.poNumber}};
    const QString status = row.status.toUpper();
    // The order of the tests decides the colour: a void document that was also paid is grey, not
    // green, because payment is looked at last. A row that meets none of the three keeps the
    // default colours. Index 0 is the invoice number cell.
    if (status == QLatin1String("VOID"))
        shown.colours = {{0, QColor(160, 160, 160)}};
    else if (status == QLatin1String("DRAFT"))
        shown.colours = {{0, QColor(128, 64, 0)}};
    else if (row.paymentStatus.toUpper() == QLatin1String("PAID"))
        shown.colours = {{0, QColor(0, 128, 0)}};
    return shown;
}

} // namespace

frmSalesInvoiceList::frmSalesInvoiceList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSalesInvoiceList"), QStringLiteral("Sales Invoice List"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("SALES INVOICE LIST"),
                                       QStringLiteral("Browse, filter & manage all sales invoices"),
                                       {kInvoiceListBand, Qt::white, QColor(255, 224, 176)}));
    layout->addWidget(BuildFilter(fraMain));
    // The strip is made once; its two labels are kept so that LoadList can rewrite the count and
    // the total.
    const SummaryStrip::Labels summary = SummaryStrip::Make(fraMain, QStringLiteral("Showing: 0 invoices"));
    lblCount = summary.count;
    lblTotalAmount = summary.total;
    layout->addWidget(summary.frame);
    constexpr Qt::Alignment right = Qt::AlignRight;
    // Ten columns, in the order of the cells in ShownRow; the amounts are aligned right so that
    // their digits line up.
    lvInvoices = TextRows::MakeView(fraMain, "lvInvoices",
                                    {{QStringLiteral("Invoice #"), 1400},
                                     {QStringLiteral("Date"), 1200},
                                     {QStringLiteral("Customer"), 3000},
                                     {QStringLiteral("Subtotal"), 1300, right},
                                     {QStringLiteral("Tax"), 1100, right},
                                     {QStringLiteral("Total"), 1500, right},
                                     {QStringLiteral("Paid"), 1300, right},
                                     {QStringLiteral("Balance"), 1300, right},
                                     {QStringLiteral("Status"), 1100},
                                     {QStringLiteral("PO Number"), 1500}});
    layout->addWidget(lvInvoices, 1);
    layout->addWidget(BuildButtons(fraMain));
    connect(lvInvoices, &QTreeView::doubleClicked, this, &frmSalesInvoiceList::OpenSelected);
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    // A refusal leaves the widgets built but the table unfilled: no filter is set and no invoices
    // are read.
    if (!Admit(QStringLiteral("SALESINVOICE_VIEW")))
        return;
    // The filters come first because LoadList reads the boxes. With both still blank, the first
    // load would have no date range at all.
    ResetFilters();
    LoadList();
}

QWidget* frmSalesInvoiceList::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTERS  "));
    txtFromDate = MakeEntryBox(fraFilter, "txtFromDate");
    txtToDate = MakeEntryBox(fraFilter, "txtToDate");
    // "-- All --" has to stay at index 0, since LoadList takes that position to mean no status
    // filter. The other texts are passed to the filter just as they are written here.
    cboStatus = MakeChoice(fraFilter, "cboStatus",
                           {QStringLiteral("-- All --"), QStringLiteral("DRAFT"), QStringLiteral("POSTED"),
                            QStringLiteral("PAID"), QStringLiteral("PARTIAL"), QStringLiteral("VOID")});
    FormLook::InstallFocusHighlight(cboStatus);
    txtCustomerFilter = MakeEntryBox(fraFilter, "txtCustomerFilter");
    auto* cmdSelectCustomer = MakeButton(fraFilter, "cmdSelectCustomer", QStringLiteral("..."));
    auto* cmdRefresh = MakeButton(fraFilter, "cmdRefresh", QStringLiteral("&Refresh (F5)"), true);
    auto* cmdClearFilter = MakeButton(fraFilter, "cmdClearFilter", QStringLiteral("Clear"));
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblFromDate", QStringLiteral("From:"), txtFromDate, 1);
    AddLabelledField(row, fraFilter, "lblToDate", QStringLiteral("To:"), txtToDate, 1);
    AddLabelledField(row, fraFilter, "lblStatus", QStringLiteral("Status:"), cboStatus);
    AddLabelledField(row, fraFilter, "lblCustFilter", QStringLiteral("Customer:"), txtCustomerFilter, 2);
    for (QPushButton* button : {cmdSelectCustomer, cmdRefresh, cmdClearFilter})
        row->addWidget(button);
    connect(cmdSelectCustomer, &QPushButton::clicked, this, &frmSalesInvoiceList::PickCustomer);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmSalesInvoiceList::LoadList);
    // Clear loads again at once, so the rows on screen match the boxes that were just reset.
    connect(cmdClearFilter, &QPushButton::clicked, this, [this] {
        ResetFilters();
        LoadList();
    });
    return fraFilter;
}

QWidget* frmSalesInvoiceList::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QWidget>(parent, "fraButtons");
    auto* cmdNew = MakeButton(fraButtons, "cmdNew", QStringLiteral("&New Invoice (Ctrl+N)"));
    auto* cmdView = MakeButton(fraButtons, "cmdView", QStringLiteral("&Open / Edit (Enter)"), true);
    auto* cmdPrint = MakeButton(fraButtons, "cmdPrint", QStringLiteral("&Print"));
    auto* cmdExport = MakeButton(fraButtons, "cmdExport", QStringLiteral("&Export to spreadsheet"));
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* row = new QHBoxLayout(fraButtons);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {cmdNew, cmdView, cmdPrint, cmdExport})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(cmdClose);
    // Id 0 asks for a new invoice; OpenSelected passes the id of an existing one.
    connect(cmdNew, &QPushButton::clicked, this, [] { frmSalesInvoice::OpenInWorkspace(0); });
    connect(cmdView, &QPushButton::clicked, this, &frmSalesInvoiceList::OpenSelected);
    connect(cmdPrint, &QPushButton::clicked, this, &frmSalesInvoiceList::PrintSelected);
    connect(cmdExport, &QPushButton::clicked, this,
            [] { FormPrompts::Inform(QStringLiteral("Export to spreadsheet coming in the next turn.")); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraButtons;
}

// Returns true for a key that was dealt with here and false for one that others should get. F2 and
// Enter act by where the focus is, so the focused widget is looked up first.
bool frmSalesInvoiceList::HandleKey(QKeyEvent* event)
{
    QWidget* focused = focusWidget();
    switch (event->key()) {
    case Qt::Key_F1: FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("SALES")); return true;
    case Qt::Key_F5: LoadList(); return true;
    case Qt::Key_F2:
        // In the customer box F2 picks the customer; elsewhere it opens the selected document.
        if (focused == txtCustomerFilter)
            PickCustomer();
        else if (lvInvoices->model()->rowCount() > 0)
            OpenSelected();
        return true;
    case Qt::Key_N:
        // A plain N has to pass through, or the letter could not be typed into the customer box.
        if (!(event->modifiers() & Qt::ControlModifier))
            return false;
        frmSalesInvoice::OpenInWorkspace(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focused == lvInvoices) {
            OpenSelected();
            return true;
        }
        // In a filter box or the status list Enter moves to the next control and does not load; F5
        // or the Refresh button does that.
        if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QComboBox*>(focused)) {
            InputHelpers::FocusNextControl(this);
            return true;
        }
        // With the focus elsewhere, on a button for instance, Enter is not used here.
        return false;
    default: return false;
    }
}

void frmSalesInvoiceList::ResetFilters()
{
    // The default range runs from the first of the current month to today: on the 17th it covers
    // the 1st to the 17th. Both texts come from one reading of the clock, so they can't fall in
    // different months.
    const QDate today = QDate::currentDate();
    txtFromDate->setText(DayText(QDate(today.year(), today.month(), 1)));
    txtToDate->setText(DayText(today));
    cboStatus->setCurrentIndex(0);
    txtCustomerFilter->clear();
    // The id must go together with the name, or the list would stay narrowed to a customer the box
    // no longer shows.
    mFilterCustomerID = 0;
}

void frmSalesInvoiceList::LoadList()
{
    // Emptied before anything can fail, so a refused date or a failed read doesn't leave rows from
    // the previous filter beside the new one.
    TextRows::ModelOf(lvInvoices)->SetRows({});
    FigureBoxes::ClearFigures(this, {lblTotalAmount});
    mdlSalesLists::InvoiceFilter filter;
    for (QLineEdit* box : {txtFromDate, txtToDate}) {
        // The box being read decides which bound is filled: txtFromDate sets filter.from, the
        // other sets filter.to. The first text that is no date ends the load, before the database
        // is asked.
        if (!ReadBound(box->text(), box == txtFromDate ? &filter.from : &filter.to)) {
            FormPrompts::Warn(QStringLiteral("Load error: ") + box->text().trimmed() + QStringLiteral(" is not a date."));
            return;
        }
    }
    // Index 0, "-- All --", becomes an empty status; any later entry is sent by its text.
    filter.status = cboStatus->currentIndex() > 0 ? cboStatus->currentText() : QString();
    // The id narrows the list, not the text in the customer box; 0 stands for no picked customer.
    filter.customerId = mFilterCustomerID;
    QString error;
    // An empty result means the read failed and error holds the reason. A filter that matches
    // nothing is no failure: it gives a list without rows and a count of 0.
    const auto list = mdlSalesLists::InvoiceRows(filter, &error);
    if (!list) {
        FormPrompts::Warn(QStringLiteral("Load error: ") + error);
        return;
    }
    TextRows::ModelOf(lvInvoices)->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(list->rows, ShownRow));
    lblCount->setText(QStringLiteral("Showing: %1 invoice(s)").arg(list->rows.size()));
    // The total is the one delivered with the rows, not a sum over the cells, so it belongs to the
    // same read as the count.
    lblTotalAmount->setText(QStringLiteral("Total: ") + list->total.Format());
}

void frmSalesInvoiceList::PickCustomer()
{
    QString name;
    const int id = SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name);
    // Without a pick the filter, the name and the rows stay as they were.
    if (id <= 0)
        return;
    // Set before LoadList runs, because that reads the member to build its filter.
    mFilterCustomerID = id;
    txtCustomerFilter->setText(name);
    LoadList();
}

// The selected document's id; 0 (after telling) when no row is selected.
int frmSalesInvoiceList::SelectedID()
{
    const int id = TextRows::SelectedId(lvInvoices);
    if (id == 0)
        FormPrompts::Inform(QStringLiteral("Please select an invoice first."));
    return id;
}

void frmSalesInvoiceList::OpenSelected()
{
    // Double click, F2, Enter and the Open button all come here. SelectedID has already told the
    // user when nothing is selected, so an id of 0 simply ends the call.
    if (const int id = SelectedID(); id > 0)
        frmSalesInvoice::OpenInWorkspace(id);
}

void frmSalesInvoiceList::PrintSelected()
{
    // The print data is built from the id at this moment, not from the cells in the table, and
    // handed to the engine with the document kind and the paper size.
    if (const int id = SelectedID(); id > 0)
        mdlPrintEngine::PrintDocument(QStringLiteral("SALESINVOICE"), QStringLiteral("A4"),
                                      mdlSalesPrintData::BuildSalesInvoicePrintData(id));
}
