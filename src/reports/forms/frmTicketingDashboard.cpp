/*
 * Builds a screen of figure tiles, two lists and a daily bar chart, and fills them from
 * mdlTicketingDashboard. The constructor creates the controls first, then asks Admit for the view
 * right, and loads only when it is granted. RefreshTicketingDashboard is the one path that loads
 * data, whether called by the constructor, the button or F5; it sets the tiles and then calls the
 * three loaders, which turn records into text rows or bars for their control.
 */
#include "frmTicketingDashboard.h"
#include "core/base/MsgBox.h"
#include "reports/mdlTicketingDashboard.h"
#include "widgets/DailyBarChart.h"
#include "widgets/FigureTiles.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/ReportRows.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmTicketingDashboard);

using namespace NamedControls;

const QColor kBand(0, 102, 153);
const QColor kCountColour(102, 51, 0);
const QColor kMoneyColour(0, 102, 51);

// The order here is a contract with RefreshTicketingDashboard, which pairs tiles and values by
// position. A tile moved, added or taken out needs the same change in its values list, or figures
// land under the wrong title.
QList<FigureTiles::Tile> Tiles()
{
    const auto count = [](const char* title, const char* sub) {
        return FigureTiles::Tile{QString::fromLatin1(title), QString::fromLatin1(sub), QStringLiteral("0"), kCountColour};
    };
    const auto money = [](const char* title, const char* sub) {
        return FigureTiles::Tile{QString::fromLatin1(title), QString::fromLatin1(sub), QStringLiteral("0.00"),
                                 kMoneyColour};
    };
    return {count("TODAY'S BOOKINGS", "Tickets booked today"),  money("TODAY'S REVENUE", "Selling amount today"),
            money("TODAY'S PROFIT", "Margin today"),             count("PENDING SETTLEMENTS", "Invoices not fully paid"),
            count("MTD BOOKINGS", "Month to date"),              money("MTD REVENUE", "Month to date"),
            money("MTD PROFIT", "Month to date"),                money("CUSTOMER OUTSTANDING", "Customers owe us"),
            money("SUPPLIER DUES", "We owe suppliers"),          count("OPEN ADMs", "Awaiting resolution"),
            count("REFUNDS PENDING", "Awaiting processing"),     money("CREDIT NOTES OUT", "Unapplied credit notes")};
}

QString CountText(int count)
{
    // The locale is fixed to English, so the workstation's settings do not change the grouping:
    // 12345 becomes 12,345.
    return QLocale(QLocale::English).toString(count);
}

} // namespace

frmTicketingDashboard::frmTicketingDashboard(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketingDashboard"), QStringLiteral(" Ticketing Dashboard"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    HeaderBand::Fill(fraMain, Qt::white);
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* header = HeaderBand::Make(fraMain, QStringLiteral("TICKETING DASHBOARD"), {}, {kBand, Qt::white, Qt::white});
    auto* cmdRefresh = MakeButton(header, "cmdRefresh", QStringLiteral("REFRESH"), true);
    // The cast is not checked at run time, so it depends on HeaderBand::Make giving the header a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(header->layout())->addWidget(cmdRefresh, 0, Qt::AlignRight);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { RefreshTicketingDashboard(); });
    layout->addWidget(header);
    auto* grid = new QGridLayout;
    m_tiles = FigureTiles::Build(fraMain, grid, Tiles(), 6);
    layout->addLayout(grid);
    BuildLists(fraMain, layout);

    // The handler returns true for F5 alone, after refreshing, and false for other keys, which it
    // leaves untouched.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        RefreshTicketingDashboard();
        return true;
    });
    // A refusal ends the constructor before anything is read; the controls exist by then, but hold
    // no loaded figures.
    if (!Admit(QStringLiteral("TICKETING_DASHBOARD_VIEW")))
        return;
    RefreshTicketingDashboard();
}

// Sets m_topCustomers, m_recent and m_chart, so it has to run before the first refresh, which uses
// them without a null test.
void frmTicketingDashboard::BuildLists(QWidget* parent, QBoxLayout* layout)
{
    auto* fraTop = MakeNamed<QGroupBox>(parent, "fraTopCustomers", QStringLiteral("  TOP 10 CUSTOMERS (MTD)  "));
    m_topCustomers = ReportRows::MakeList(fraTop, "lvwTopCustomers",
                                          {{QStringLiteral("Customer"), 3000},
                                           {QStringLiteral("Tickets"), 900, true},
                                           {QStringLiteral("Revenue"), 1700, true},
                                           {QStringLiteral("Profit"), 1500, true}});
    (new QVBoxLayout(fraTop))->addWidget(m_topCustomers);
    auto* fraRecent = MakeNamed<QGroupBox>(parent, "fraRecentTickets", QStringLiteral("  RECENT TICKETS  "));
    m_recent = ReportRows::MakeList(fraRecent, "lvwRecentTickets",
                                    {{QStringLiteral("Doc No"), 1500},
                                     {QStringLiteral("Date"), 1100},
                                     {QStringLiteral("Customer"), 2400},
                                     {QStringLiteral("Amount"), 1300, true},
                                     {QStringLiteral("Status"), 900}});
    (new QVBoxLayout(fraRecent))->addWidget(m_recent);
    auto* fraChart = MakeNamed<QGroupBox>(parent, "fraChart", QStringLiteral("  DAILY SALES (LAST 30 DAYS)  "));
    m_chart = new DailyBarChart(fraChart, "picChart", QStringLiteral("(No sales data in last 30 days)"));
    (new QVBoxLayout(fraChart))->addWidget(m_chart);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fraTop, 1);
    lists->addWidget(fraRecent, 1);
    layout->addLayout(lists, 1);
    layout->addWidget(fraChart, 1);
}

void frmTicketingDashboard::RefreshTicketingDashboard()
{
    const QDate today = QDate::currentDate();
    const mdlTicketingDashboard::Figures f = mdlTicketingDashboard::LoadFigures(today);
    // Same order as Tiles(): the fourth value, unsettledSold, lands on PENDING SETTLEMENTS, and
    // the last, creditNoteBalance, on CREDIT NOTES OUT.
    const QStringList values{CountText(f.todayCount),    f.todaySales.Format(),    f.todayProfit.Format(),
                             CountText(f.unsettledSold), CountText(f.monthCount),  f.monthSales.Format(),
                             f.monthProfit.Format(),     f.receivables.Format(),   f.payables.Format(),
                             CountText(f.openADMs),      CountText(f.refundRequests), f.creditNoteBalance.Format()};
    // The tile count bounds the loop, so values must hold at least that many entries; at(i) does
    // not tolerate an index past the end.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setText(values.at(i));
    LoadTopCustomers(today);
    LoadRecentTickets();
    DrawDailySalesChart(today);
}

void frmTicketingDashboard::LoadTopCustomers(const QDate& today)
{
    QList<QStringList> rows;
    // The range runs from the first of the month to today: on 17 May that is 1 May to 17 May, and
    // on the 1st a single day.
    for (const auto& c : mdlTicketingDashboard::LoadTopTicketCustomers(QDate(today.year(), today.month(), 1), today))
        rows.append({c.partyName, QString::number(c.invoiceCount), c.revenue.Format(), c.profit.Format()});
    ReportRows::Fill(m_topCustomers, rows);
}

void frmTicketingDashboard::LoadRecentTickets()
{
    QList<QStringList> rows;
    for (const auto& r : mdlTicketingDashboard::LoadRecentTicketInvoices())
        rows.append({r.documentNo, ReportRows::ShownDate(r.documentDate.date()), r.customerName,
                     r.totalSelling.Format(), r.status});
    ReportRows::Fill(m_recent, rows);
}

void frmTicketingDashboard::DrawDailySalesChart(const QDate& today)
{
    QList<DailyBarChart::Bar> bars;
    // A day becomes a two-digit label, 3 May giving 03, and a record without a valid date borrows
    // today's day number. Revenue goes to double for the bars only; the tiles and lists format the
    // amount itself.
    for (const auto& day : mdlTicketingDashboard::LoadDailyTicketSales(30, today))
        bars.append({(day.saleDate.isValid() ? day.saleDate : today).toString(QStringLiteral("dd")),
                     day.revenue.ToDouble()});
    m_chart->SetBars(bars);
}
