/*
 * Shows a party login its tickets, refunds, credit notes and five summary figures. The constructor
 * builds the whole form first, then checks the login, and only after that sets the dates and reads
 * data. Apply, REFRESH and F5 all end in RefreshPortalTickets, which needs a party id and then
 * runs one loader for the tiles and one for each list. The date boxes narrow the tickets alone.
 * Tiles and columns are matched to their values by position, so the building code and the loaders
 * must keep the same order.
 */
#include "frmPartyTicketDashboard.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "reports/mdlPartyTicketDashboard.h"
#include "widgets/FigureTiles.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/ReportRows.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmPartyTicketDashboard);

using namespace NamedControls;

const QColor kBand(0, 102, 153);
const QColor kCountColour(102, 51, 0);
const QColor kMoneyColour(0, 102, 51);

QString CountText(int count)
{
    // The English locale is named so that the grouping does not depend on the machine's settings:
    // 12345 becomes "12,345".
    return QLocale(QLocale::English).toString(count);
}

} // namespace

frmPartyTicketDashboard::frmPartyTicketDashboard(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPartyTicketDashboard"), QStringLiteral(" My Tickets - Portal"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    HeaderBand::Fill(fraMain, Qt::white);
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* header = HeaderBand::Make(fraMain, QStringLiteral("MY TICKETS PORTAL"), {}, {kBand, Qt::white, Qt::white});
    auto* cmdRefresh = MakeButton(header, "cmdRefresh", QStringLiteral("REFRESH"), true);
    // The cast is unchecked and relies on HeaderBand::Make giving the band a QVBoxLayout. A change
    // of layout there needs a change here too.
    static_cast<QVBoxLayout*>(header->layout())->addWidget(cmdRefresh, 0, Qt::AlignRight);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { RefreshPortalTickets(); });
    layout->addWidget(header);
    auto* grid = new QGridLayout;
    // The order of these tiles is the order of the values in LoadPortalCards. The zeros are what
    // the tiles show until the first load replaces them.
    m_cards = FigureTiles::Build(fraMain, grid,
                                 {{QStringLiteral("TOTAL TICKETS"), QStringLiteral("All time bookings"),
                                   QStringLiteral("0"), kCountColour},
                                  {QStringLiteral("ACTIVE TICKETS"), QStringLiteral("Currently active"),
                                   QStringLiteral("0"), kCountColour},
                                  {QStringLiteral("PENDING REFUNDS"), QStringLiteral("Processing"), QStringLiteral("0"),
                                   kCountColour},
                                  {QStringLiteral("CREDIT NOTES"), QStringLiteral("Available balance"),
                                   QStringLiteral("0.00"), kMoneyColour},
                                  {QStringLiteral("OUTSTANDING"), QStringLiteral("You owe"), QStringLiteral("0.00"),
                                   kMoneyColour}},
                                 5);
    layout->addLayout(grid);
    BuildFilter(fraMain, layout);
    BuildLists(fraMain, layout);

    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        RefreshPortalTickets();
        return true;
    });
    // Comes before the dates and the first refresh, so the constructor reads no figures for a
    // login that is turned down.
    if (!AdmitParty())
        return;
    // Six months back by the calendar: 15 August gives 15 February, and 31 August falls back to
    // the last day of February. Both dates must be set before the refresh, because LoadMyTickets
    // reads them from the boxes.
    const QDate today = QDate::currentDate();
    m_from->setDate(today.addMonths(-6));
    m_to->setDate(today);
    RefreshPortalTickets();
}

// A party login only, and one whose role holds the portal row's right: a staff login
// must never see a party's figures.
bool frmPartyTicketDashboard::AdmitParty()
{
    // The scope is tested before the right, so a staff login gets the portal message and its
    // rights are not looked at.
    if (gLoginScope != QLatin1String("PARTY")) {
        MsgBox(QStringLiteral("This dashboard is for Party Portal users only."), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    return Admit(QStringLiteral("PARTY_DASHBOARD_VIEW"), QStringLiteral("You don't have permission to access this feature."));
}

void frmPartyTicketDashboard::BuildFilter(QWidget* parent, QBoxLayout* layout)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTER  "));
    m_from = MakeDatePicker(fraFilter, "dtpFromDate");
    m_to = MakeDatePicker(fraFilter, "dtpToDate");
    auto* cmdFilter = MakeButton(fraFilter, "cmdFilter", QStringLiteral("Apply"), true);
    auto* cmdMakePayment = MakeButton(fraFilter, "cmdMakePayment", QStringLiteral("Make Payment"), true);
    auto* cmdViewStatement = MakeButton(fraFilter, "cmdViewStatement", QStringLiteral("View Statement"), true);
    // Created without a parent because a widget carries one top-level layout, and in this frame
    // that is the column below, which takes the row in.
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(fraFilter, "lblFrom", QStringLiteral("From:")));
    row->addWidget(m_from);
    row->addWidget(MakeLabel(fraFilter, "lblTo", QStringLiteral("To:")));
    row->addWidget(m_to);
    row->addWidget(cmdFilter);
    row->addStretch(1);
    row->addWidget(cmdMakePayment);
    row->addWidget(cmdViewStatement);
    auto* column = new QVBoxLayout(fraFilter);
    column->addLayout(row);
    column->addWidget(MakeLabel(
        fraFilter, "lblTip",
        QStringLiteral("Tip: Filter dates to see specific period. Click 'Make Payment' to pay your outstanding.")));
    layout->addWidget(fraFilter);
    // Reads everything again and not just the tickets, so the tiles and the other two lists are
    // renewed along with them.
    connect(cmdFilter, &QPushButton::clicked, this, [this] { RefreshPortalTickets(); });
    // The portal's own screens take the workspace, as every portal screen does.
    connect(cmdMakePayment, &QPushButton::clicked, this, [] { OpenWorkspaceForm(QStringLiteral("frmPartyPayment")); });
    // The form is named by text, so the compiler does not notice when its name changes; this
    // string must then be changed by hand.
    connect(cmdViewStatement, &QPushButton::clicked, this,
            [] { OpenWorkspaceForm(QStringLiteral("frmPartyStatement")); });
}

void frmPartyTicketDashboard::BuildLists(QWidget* parent, QBoxLayout* layout)
{
    // Moves a list that was created directly under the parent into a titled frame, and returns the
    // frame so that it can be added to a layout in the same statement. The list is moved and not
    // copied, so the member pointers stay valid.
    const auto framed = [parent](const char* frameName, const QString& caption, QTreeWidget* list) {
        auto* frame = MakeNamed<QGroupBox>(parent, frameName, caption);
        list->setParent(frame);
        (new QVBoxLayout(frame))->addWidget(list);
        return frame;
    };
    // LoadMyTickets appends its cells in this column order. A column added here needs a cell at
    // the same place there.
    m_tickets = ReportRows::MakeList(parent, "lvwTickets",
                                     {{QStringLiteral("Doc No"), 1500},
                                      {QStringLiteral("Date"), 1200},
                                      {QStringLiteral("Description"), 4500},
                                      {QStringLiteral("Amount"), 1400, true},
                                      {QStringLiteral("Paid"), 1400, true},
                                      {QStringLiteral("Balance"), 1400, true},
                                      {QStringLiteral("Status"), 1500}});
    // Filled by position from LoadMyRefunds: invoice, date, amount, status.
    m_refunds = ReportRows::MakeList(parent, "lvwRefunds",
                                     {{QStringLiteral("Invoice"), 1500},
                                      {QStringLiteral("Date"), 1200},
                                      {QStringLiteral("Refund Amt"), 1500, true},
                                      {QStringLiteral("Status"), 2000}});
    m_creditNotes = ReportRows::MakeList(parent, "lvwCreditNotes",
                                         {{QStringLiteral("CN No"), 1500},
                                          {QStringLiteral("Date"), 1200},
                                          {QStringLiteral("Balance"), 1500, true},
                                          {QStringLiteral("Status"), 2000}});
    // The stretch factors 3 and 2 divide the spare height between the tickets and the lower pair:
    // of 500 spare pixels about 300 go to the tickets. The header, tiles and filter have no
    // stretch and take little more than they need.
    layout->addWidget(framed("fraTickets", QStringLiteral("  MY TICKETS  "), m_tickets), 3);
    auto* lower = new QHBoxLayout;
    lower->addWidget(framed("fraRefunds", QStringLiteral("  MY REFUNDS  "), m_refunds));
    lower->addWidget(framed("fraCreditNotes", QStringLiteral("  MY CREDIT NOTES  "), m_creditNotes));
    layout->addLayout(lower, 2);
}

void frmPartyTicketDashboard::RefreshPortalTickets()
{
    // An id of zero or less stands for no party. The refresh then ends before the first loader,
    // and the form keeps what it was showing.
    if (gPartyID <= 0) {
        MsgBox(QStringLiteral("No party context. Cannot load portal dashboard."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    LoadPortalCards();
    LoadMyTickets();
    LoadMyRefunds();
    LoadMyCreditNotes();
}

void frmPartyTicketDashboard::LoadPortalCards()
{
    const mdlPartyTicketDashboard::Cards c = mdlPartyTicketDashboard::LoadCards();
    // In the order of the tiles built in the constructor. The loop runs over the tiles, so a sixth
    // tile needs a sixth value here, or values.at() is asked for an index that does not exist.
    const QStringList values{CountText(c.totalTickets), CountText(c.activeTickets), CountText(c.pendingRefunds),
                             c.creditNotes.Format(), c.outstanding.Format()};
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setText(values.at(i));
}

void frmPartyTicketDashboard::LoadMyTickets()
{
    QList<QStringList> rows;
    // The balance is worked out here from the two amounts: 1,000.00 with 400.00 paid shows 600.00,
    // and a payment above the amount shows a negative balance. The narration is cut to its first
    // 80 characters, without any mark that something was left out.
    for (const auto& t : mdlPartyTicketDashboard::LoadTickets(m_from->date(), m_to->date()))
        rows.append({t.documentNo, ReportRows::ShownDate(t.documentDate), t.narration.left(80), t.amount.Format(),
                     t.paid.Format(), (t.amount - t.paid).Format(), t.status});
    ReportRows::Fill(m_tickets, rows);
}

void frmPartyTicketDashboard::LoadMyRefunds()
{
    QList<QStringList> rows;
    // Takes no dates, so a changed period leaves the choice of refunds as it was.
    for (const auto& r : mdlPartyTicketDashboard::LoadRefunds())
        rows.append({r.documentNo, ReportRows::ShownDate(r.documentDate), r.refunded.Format(), r.status});
    ReportRows::Fill(m_refunds, rows);
}

void frmPartyTicketDashboard::LoadMyCreditNotes()
{
    QList<QStringList> rows;
    // Like the refunds, read without the period. The balance comes ready from the record and is
    // only formatted here.
    for (const auto& n : mdlPartyTicketDashboard::LoadCreditNotes())
        rows.append({n.creditNoteNo, ReportRows::ShownDate(n.issueDate), n.balance.Format(), n.status});
    ReportRows::Fill(m_creditNotes, rows);
}
