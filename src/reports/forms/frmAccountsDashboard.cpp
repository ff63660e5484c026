/*
 * Builds a grid of figure tiles above two side-by-side lists, then fills both parts from
 * mdlDashboard. The constructor creates every widget first and loads data only once AdmitDashboard
 * has agreed. Refresh runs the same load again: the tile figures first, then one LoadRecent for
 * each list. The branches of the load are independent, so lists are filled even when the tile
 * figures cannot be read.
 */
#include "frmAccountsDashboard.h"
#include "services/mdlBooksView.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmAccountsDashboard);

using namespace NamedControls;

// Passed with each LoadRecent call, so receipts and payments have the same limit.
constexpr int kRecentRows = 20;
const QColor kNetGain(51, 153, 102);
const QColor kNetLoss(204, 51, 0);

} // namespace

frmAccountsDashboard::frmAccountsDashboard(QWidget* parent)
    : frmDashboardBase(QStringLiteral("frmAccountsDashboard"), QStringLiteral(" ACCOUNTS DASHBOARD"), parent)
{
    BuildHeader("lblSubTitle", QStringLiteral("Accounting Overview"), 720);
    Tiles tiles = CashTiles(QStringLiteral("0.00 total"));
    // This array counts from 0, while TileValue and TileSub count from 1: tiles[2] is filled
    // through TileValue(3), tiles[6] and tiles[7] through TileValue(7) and TileValue(8). Moving a
    // tile means changing both places.
    tiles[2] = {QStringLiteral("NET CASH FLOW"), kCountBrown, QStringLiteral("0.00"), QStringLiteral("Receipts - Payments")};
    tiles[6] = ActiveTile(QStringLiteral("TOTAL CUSTOMERS"), kCountBrown);
    tiles[7] = ActiveTile(QStringLiteral("TOTAL SUPPLIERS"), kPurple);
    BuildTiles(tiles);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(Twips::ToPx(200));
    lvwReceipts = BuildRecentList(Container(), "fraRecentReceipts", QStringLiteral("  RECENT RECEIPTS"),
                                  "lvwReceipts",
                                  {{QStringLiteral("Date"), 1300},
                                   {QStringLiteral("Receipt#"), 1500},
                                   {QStringLiteral("Party"), 2400},
                                   {QStringLiteral("Amount"), 1500}});
    lvwPayments = BuildRecentList(Container(), "fraRecentPayments", QStringLiteral("  RECENT PAYMENTS"),
                                  "lvwPayments",
                                  {{QStringLiteral("Date"), 1500},
                                   {QStringLiteral("Payment#"), 1500},
                                   {QStringLiteral("Party"), 2300},
                                   {QStringLiteral("Amount"), 1500}});
    lists->addWidget(lvwReceipts->parentWidget());
    lists->addWidget(lvwPayments->parentWidget());
    Body()->addLayout(lists, 1);
    // A refusal leaves the form built but without figures or rows.
    if (!AdmitDashboard(mdlBooksView::kRightKey))
        return;
    for (auto* frame : {lvwReceipts->parentWidget(), lvwPayments->parentWidget()})
        SetTextColor(frame, kCountBrown);
    // The lists must exist by now, because Refresh clears and fills them without a null check.
    Refresh();
}

QTreeWidget* frmAccountsDashboard::BuildRecentList(QWidget* parent, const char* frameName, const QString& title,
                                                   const char* listName, const QList<Column>& columns)
{
    // The list ends up as a direct child of this group box. The constructor relies on that when it
    // reaches the frames through parentWidget().
    auto* frame = MakeNamed<QGroupBox>(parent, frameName, title);
    QTreeWidget* list = MakeReportList(frame, listName, columns);
    list->setMinimumHeight(Twips::ToPx(2400));
    (new QVBoxLayout(frame))->addWidget(list);
    return list;
}

void frmAccountsDashboard::Refresh()
{
    LoadCardFigures();
    LoadRecent(lvwReceipts, mdlDashboard::DocKind::Receipt);
    LoadRecent(lvwPayments, mdlDashboard::DocKind::Payment);
}

void frmAccountsDashboard::LoadCardFigures()
{
    const std::optional<mdlDashboard::AccountsFigures> f = mdlDashboard::LoadAccountsFigures(QDate::currentDate());
    // A failed read leaves the tiles with the texts they already had.
    if (!f)
        return;
    ShowCashTiles(f->cash);
    const Currency net = f->cash.NetCashFlow();
    TileValue(3)->setText(net.Format());
    // A net of exactly zero takes the gain colour.
    SetTextColor(TileValue(3), net >= Currency() ? kNetGain : kNetLoss);
    TileSub(4)->setText(f->cash.pendingCheques.amount.Format() + QStringLiteral(" total"));
    TileValue(7)->setText(QString::number(f->activeCustomers));
    TileValue(8)->setText(QString::number(f->activeSuppliers));
}

void frmAccountsDashboard::LoadRecent(QTreeWidget* list, mdlDashboard::DocKind kind)
{
    // Month names stay English whatever the system locale is.
    const QLocale english(QLocale::English);
    const QDate today = QDate::currentDate();
    list->clear();
    for (const mdlDashboard::RecentDoc& doc : mdlDashboard::LoadRecent(kind, kRecentRows)) {
        // A document without a valid date is shown under today's date, not with an empty cell.
        const QDate shown = doc.date.isValid() ? doc.date : today;
        auto* row = new QTreeWidgetItem(list, {english.toString(shown, QStringLiteral("dd-MMM-yyyy")), doc.number,
                                               doc.partyName, doc.amount.Format()});
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}
