/*
 * Builds a filter page over the ticket invoices of a period, shows the matches with their count
 * and sums, and hands the chosen one to the ticket invoice form. Every reload goes through
 * LoadInvoiceList, which first refreshes the warning about repeated tickets and then reads the
 * rows from the filter boxes as they stand. A link in that warning leads to ShowRepeatedTicket,
 * which rewrites the filters and reloads. The two share m_repeated, which is replaced on each
 * reload, so a link is looked up in the result of the latest read.
 */
#include "frmTicketList.h"
#include "core/base/MsgBox.h"
#include "frmTicketFormParts.h"
#include "frmTicketInvoice.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "ticketing/mdlTicketList.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Workspace.h"
#include <QColor>
#include <QLabel>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketList);

// Typed qsizetype so that std::min can take it together with m_repeated.size(); an int here would
// not compile there.
constexpr qsizetype kRepeatedShown = 10;

// ALL has to stay first, because ShowRepeatedTicket lifts the status filter by choosing index 0.
// The chosen text itself is passed to the query as the status.
const QStringList kStatuses{QStringLiteral("ALL"), QStringLiteral("DRAFT"), QStringLiteral("SOLD"),
                            QStringLiteral("PAID"), QStringLiteral("REFUNDED"), QStringLiteral("VOIDED")};

} // namespace

frmTicketList::frmTicketList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketList"), QStringLiteral(" Ticket Invoice List"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraHeader = MakeNamed<QFrame>(fraMain, "fraHeader");
    auto* cmdRefresh = MakeButton(fraHeader, "cmdRefresh", QStringLiteral("Refresh"));
    auto* headerRow = new QHBoxLayout(fraHeader);
    auto* titles = new QVBoxLayout;
    titles->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("TICKET INVOICE LIST"), 14, true));
    titles->addWidget(MakeLabel(fraHeader, "lblSub", QStringLiteral("Search, filter and open ticket invoices")));
    headerRow->addLayout(titles, 1);
    headerRow->addWidget(cmdRefresh);

    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", QStringLiteral("  FILTERS  "));
    dtpFromDate = MakeDatePicker(fraFilter, "dtpFromDate");
    dtpToDate = MakeDatePicker(fraFilter, "dtpToDate");
    cmbCustomer = MakeNamed<QComboBox>(fraFilter, "cmbCustomer");
    cmbStatus = MakeChoice(fraFilter, "cmbStatus", kStatuses);
    txtSearch = MakeTextBox(fraFilter, "txtSearch");
    auto* cmdApply = MakeButton(fraFilter, "cmdApply", QStringLiteral("Apply Filters"), true);
    auto* filterRows = new QVBoxLayout(fraFilter);
    auto* firstRow = new QHBoxLayout;
    AddLabelledField(firstRow, fraFilter, "lblFromDate", QStringLiteral("From Date:"), dtpFromDate);
    AddLabelledField(firstRow, fraFilter, "lblToDate", QStringLiteral("To Date:"), dtpToDate);
    AddLabelledField(firstRow, fraFilter, "lblCustomer", QStringLiteral("Customer:"), cmbCustomer, 2);
    AddLabelledField(firstRow, fraFilter, "lblStatus", QStringLiteral("Status:"), cmbStatus);
    auto* secondRow = new QHBoxLayout;
    AddLabelledField(secondRow, fraFilter, "lblSearch", QStringLiteral("Search (Inv#, Ticket#, Pax, PNR):"), txtSearch, 1);
    secondRow->addWidget(cmdApply);
    filterRows->addLayout(firstRow);
    filterRows->addLayout(secondRow);

    // LoadInvoiceList fills the cells by position, so a change of column order must be made there
    // too, including the right-aligned columns 4 to 7. Column 0 has no width but carries the id
    // that OpenSelectedInvoice reads back.
    lvwInvoices = MakeReportList(fraMain, "lvwInvoices",
                                 {{QStringLiteral("InvID"), 0},
                                  {QStringLiteral("Invoice No"), 1500},
                                  {QStringLiteral("Date"), 1100},
                                  {QStringLiteral("Customer"), 3000},
                                  {QStringLiteral("Items"), 700},
                                  {QStringLiteral("Selling"), 1400},
                                  {QStringLiteral("Cost"), 1400},
                                  {QStringLiteral("Profit"), 1400},
                                  {QStringLiteral("Status"), 1000},
                                  {QStringLiteral("Ref"), 2000}});

    lblRepeated = MakeLabel(fraMain, "lblRepeated", {}, 0, true);
    lblRepeated->setWordWrap(true);
    // Rich text makes the ticket numbers clickable, and it is why LoadRepeatedTickets escapes
    // whatever it puts in this label.
    lblRepeated->setTextFormat(Qt::RichText);
    lblRepeated->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblRepeated->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    lblRepeated->hide();

    auto* fraSummary = MakeNamed<QFrame>(fraMain, "fraSummary");
    lblCount = MakeLabel(fraSummary, "lblCount", QStringLiteral("Records: 0"), 0, true);
    lblTotalSelling = MakeLabel(fraSummary, "lblTotalSelling", QStringLiteral("Selling: 0.00"), 0, true);
    lblTotalCost = MakeLabel(fraSummary, "lblTotalCost", QStringLiteral("Cost: 0.00"), 0, true);
    lblTotalProfit = MakeLabel(fraSummary, "lblTotalProfit", QStringLiteral("Profit: 0.00"), 0, true);
    auto* cmdOpenSelected = MakeButton(fraSummary, "cmdOpenSelected", QStringLiteral("Open Selected (Enter)"), true);
    auto* summaryRow = new QHBoxLayout(fraSummary);
    for (QLabel* label : {lblCount, lblTotalSelling, lblTotalCost, lblTotalProfit})
        summaryRow->addWidget(label);
    summaryRow->addStretch(1);
    summaryRow->addWidget(cmdOpenSelected);

    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(fraHeader);
    page->addWidget(fraFilter);
    page->addWidget(lblRepeated);
    page->addWidget(lvwInvoices, 1);
    page->addWidget(fraSummary);

    // No filter box is connected to a reload, so a changed date, customer or status takes effect
    // at the next Refresh, Apply, F5 or Enter in the search box.
    connect(cmdRefresh, &QPushButton::clicked, this, &frmTicketList::LoadInvoiceList);
    connect(lblRepeated, &QLabel::linkActivated, this, &frmTicketList::ShowRepeatedTicket);
    connect(cmdApply, &QPushButton::clicked, this, &frmTicketList::LoadInvoiceList);
    connect(cmdOpenSelected, &QPushButton::clicked, this, &frmTicketList::OpenSelectedInvoice);
    connect(lvwInvoices, &QTreeWidget::itemDoubleClicked, this, &frmTicketList::OpenSelectedInvoice);
    // textEdited fires for typing but not for setText, so the ticket number that
    // ShowRepeatedTicket puts in the box does not pass through this handler.
    connect(txtSearch, &QLineEdit::textEdited, this, [this] { InputHelpers::UpperCaseTextBox(txtSearch); });
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    // The constructor reads no data before this check. After it the order counts: LoadInvoiceList
    // takes its period and customer from the boxes, so both are filled first. On 17 March the
    // period starts as 1 March to 17 March.
    if (!Admit(QStringLiteral("TICKET_LIST_VIEW")))
        return;
    const QDate today = QDate::currentDate();
    dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
    dtpToDate->setDate(today);
    LoadCustomerFilter();
    LoadInvoiceList();
}

// The period's tickets on more than one line (an older program compared them as typed) are
// told, each a link that lists its invoices.
void frmTicketList::LoadRepeatedTickets()
{
    QString error;
    const std::optional<QList<mdlTicketList::RepeatedTicket>> repeated =
        mdlTicketList::ListRepeatedTickets(dtpFromDate->date(), dtpToDate->date(), &error);
    // A failed read empties the list as well, so no tickets of an earlier period remain behind the
    // error text.
    m_repeated = repeated.value_or(QList<mdlTicketList::RepeatedTicket>{});
    if (!repeated) {
        lblRepeated->setText(QStringLiteral("Tickets on more than one invoice could not be read: ") + error.toHtmlEscaped());
        lblRepeated->show();
        return;
    }
    QStringList shown;
    // first() must not be asked for more entries than the list holds, hence the minimum. With 13
    // repeated tickets, 10 become links and the text ends in "and 3 more".
    for (const mdlTicketList::RepeatedTicket& ticket : m_repeated.first(std::min(m_repeated.size(), kRepeatedShown)))
        shown << QStringLiteral("<a href=\"%1\">%1</a> (%2)")
                     .arg(ticket.ticketNo.toHtmlEscaped(), ticket.invoices.join(QStringLiteral(", ")).toHtmlEscaped());
    QString text = QStringLiteral("Tickets on more than one invoice line: ") + shown.join(QStringLiteral("; "));
    if (m_repeated.size() > kRepeatedShown)
        text += QStringLiteral(" and %1 more").arg(m_repeated.size() - kRepeatedShown);
    lblRepeated->setText(text);
    lblRepeated->setVisible(!m_repeated.isEmpty());
}

// Lists every invoice of the ticket, whatever the filters held.
void frmTicketList::ShowRepeatedTicket(const QString& ticketNo)
{
    for (const mdlTicketList::RepeatedTicket& ticket : m_repeated) {
        if (ticket.ticketNo != ticketNo)
            continue;
        // The period is only ever widened: with 1 to 31 March in the boxes and a ticket running
        // from 20 February to 10 March, it becomes 20 February to 31 March. An invalid QDate sorts
        // below every valid one, so without this check std::min would choose it.
        if (ticket.first.isValid()) {
            dtpFromDate->setDate(std::min(ticket.first, dtpFromDate->date()));
            dtpToDate->setDate(std::max(ticket.last, dtpToDate->date()));
        }
        cmbCustomer->setCurrentIndex(0);
        cmbStatus->setCurrentIndex(0);
        txtSearch->setText(ticketNo);
        // The reload assigns m_repeated anew, which ends the life of `ticket` and of the list
        // being looped over. The return must follow at once.
        LoadInvoiceList();
        return;
    }
}

// Runs once, from the constructor; a reload does not read the customers again. The "all" entry is
// expected at index 0, where ShowRepeatedTicket goes to drop the customer filter.
void frmTicketList::LoadCustomerFilter()
{
    TicketFormParts::FillItems(cmbCustomer, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Customer),
                               QStringLiteral("-- All Customers --"));
}

void frmTicketList::LoadInvoiceList()
{
    // Uses the two dates alone, so the warning covers the whole period even when customer, status
    // or search text narrow the list below.
    LoadRepeatedTickets();
    // Rows and figures are cleared before the read, so after a failure no old invoices stand under
    // the new filters.
    lvwInvoices->clear();
    FigureBoxes::ClearFigures(this, {lblCount, lblTotalSelling, lblTotalCost, lblTotalProfit});
    QList<mdlTicketList::Row> rows;
    QString error;
    const bool read = mdlTicketList::ListTicketInvoices({.from = dtpFromDate->date(),
                                                         .to = dtpToDate->date(),
                                                         .customerID = cmbCustomer->currentData().toInt(),
                                                         .status = cmbStatus->currentText(),
                                                         .search = txtSearch->text()},
                                                        &rows, &error);
    if (!read) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    Currency selling, cost, profit;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    const QDate today = QDate::currentDate();
    for (const mdlTicketList::Row& row : rows) {
        auto* item = new QTreeWidgetItem(
            {QString::number(row.invoiceID), row.documentNo,
             (row.documentDate.isValid() ? row.documentDate : today).toString(QStringLiteral("dd/MM/yyyy")),
             row.customerName, QString::number(row.items), row.selling.Format(), row.cost.Format(), row.profit.Format(),
             row.status, row.referenceNo});
        for (int column : {4, 5, 6, 7})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
        // Rows that do not count are greyed and left out of the three sums, yet they stay listed
        // and are included in Records. Three invoices selling at 100, 200 and 50, the last not
        // counting, give 3 records and a selling total of 300.
        if (!row.Counts()) {
            for (int column = 0; column < item->columnCount(); ++column)
                item->setForeground(column, QColor(96, 96, 96));
            continue;
        }
        selling += row.selling;
        cost += row.cost;
        profit += row.profit;
    }
    // The items were made without a parent; the tree takes ownership of them here, in one
    // insertion rather than one for each row.
    lvwInvoices->addTopLevelItems(items);
    lblCount->setText(QStringLiteral("Records: ") + QString::number(rows.size()));
    lblTotalSelling->setText(QStringLiteral("Selling: ") + selling.Format());
    lblTotalCost->setText(QStringLiteral("Cost: ") + cost.Format());
    lblTotalProfit->setText(QStringLiteral("Profit: ") + profit.Format());
}

void frmTicketList::OpenSelectedInvoice()
{
    const QTreeWidgetItem* row = lvwInvoices->currentItem();
    // The id is copied out before the other form opens, since the row may be gone afterwards. No
    // current row gives 0, which ends the method quietly.
    const int invoiceID = row ? row->text(0).toInt() : 0;
    if (invoiceID <= 0)
        return;
    // The invoice form takes the workspace and the list goes.
    if (auto* invoice = qobject_cast<frmTicketInvoice*>(OpenWorkspaceForm(QStringLiteral("frmTicketInvoice"))))
        invoice->LoadInvoice(invoiceID);
}

// True means the key was dealt with here. F4 is taken before the customer box sees it, as a combo
// box would otherwise drop down its own list.
bool frmTicketList::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        LoadInvoiceList();
        return true;
    }
    QWidget* focused = focusWidget();
    if (focused == cmbCustomer && event->key() == Qt::Key_F4) {
        SearchPickers::PickPartyIntoCombo(cmbCustomer, QStringLiteral("CUSTOMER"));
        return true;
    }
    if (!InputHelpers::IsEnter(event))
        return false;
    // Enter depends on the focus: it runs the search from the search box, moves on from the
    // customer box, and from anywhere else, the list included, opens the current invoice.
    if (focused == txtSearch)
        LoadInvoiceList();
    else if (focused == cmbCustomer)
        return InputHelpers::MoveNextOnEnter(this, event);
    else
        OpenSelectedInvoice();
    return true;
}
