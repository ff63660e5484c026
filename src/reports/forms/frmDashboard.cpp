/*
 * Puts together the landing dashboard from the parts of frmDashboardBase plus a navigation row and
 * a quick info box. The constructor builds the controls first, then tests the view right, and
 * loads figures only when admitted. Opening, REFRESH, F5 and OVERVIEW all end in LoadCardFigures,
 * which makes one load for today and picks the tile layout by whether business figures came back.
 * The quick info text is made from that same result.
 */
#include "frmDashboard.h"
#include "core/base/Session.h"
#include "reports/mdlDashboard.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include "widgets/Workspace.h"
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmDashboard);

using namespace NamedControls;

} // namespace

frmDashboard::frmDashboard(QWidget* parent)
    : frmDashboardBase(QStringLiteral("frmDashboard"), QStringLiteral("DASHBOARD"), parent)
{
    BuildHeader("lblWelcome", QStringLiteral("Welcome, ") + gUsername, 1080);
    BuildNav();
    BuildTiles(BusinessTiles());
    BuildQuickInfo();
    // Has to follow the Build calls, since it styles the header and tile labels they create. On a
    // refusal no figures are loaded.
    if (!AdmitDashboard(QStringLiteral("DASHBOARD_VIEW")))
        return;
    SetTextColor(findChild<QGroupBox*>(QStringLiteral("fraQuickInfo")), kCountBrown);
    lblQuickInfo->setFont(Font(9, false));
    LoadCardFigures();
}

void frmDashboard::BuildNav()
{
    auto* fraNav = MakeNamed<QGroupBox>(Container(), "fraNav");
    fraNav->setFixedHeight(Twips::ToPx(690));
    auto* row = new QHBoxLayout(fraNav);
    row->setContentsMargins(Twips::ToPx(120), Twips::ToPx(90), Twips::ToPx(120), Twips::ToPx(90));
    // The lambdas capture nothing, so they convert to the plain function pointer in the table; the
    // form is passed in at the click.
    const struct {
        const char* name;
        const char* caption;
        void (*click)(frmDashboard* form);
    } buttons[] = {
        {"cmdNavOverview", "OVERVIEW", [](frmDashboard* form) { form->LoadCardFigures(); }},
        {"cmdNavAccounts", "ACCOUNTS",
         [](frmDashboard*) { OpenWorkspaceForm(QStringLiteral("frmAccountsDashboard")); }},
    };
    for (const auto& b : buttons) {
        auto* button = MakeButton(fraNav, b.name, QString::fromLatin1(b.caption), true);
        button->setMinimumSize(Twips::ToPx(1700), Twips::ToPx(375));
        // `click` is copied into the connection because `b` refers to a local table that is gone
        // by the time the button is pressed.
        connect(button, &QPushButton::clicked, this, [this, click = b.click] { click(this); });
        row->addWidget(button);
    }
    row->addStretch(1);
    Body()->addWidget(fraNav);
}

void frmDashboard::BuildQuickInfo()
{
    auto* fraQuickInfo = MakeNamed<QGroupBox>(Container(), "fraQuickInfo", QStringLiteral("  QUICK INFO"));
    lblQuickInfo = MakeLabel(fraQuickInfo, "lblQuickInfo", QStringLiteral("Loading dashboard info..."));
    lblQuickInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblQuickInfo->setWordWrap(true);
    (new QVBoxLayout(fraQuickInfo))->addWidget(lblQuickInfo);
    Body()->addWidget(fraQuickInfo, 1);
}

// Fills the three places CashTiles leaves blank. Indexes run one below the tile numbers: tiles[6]
// is tile 7, the one LoadCardFigures reaches as TileValue(7).
frmDashboardBase::Tiles frmDashboard::BusinessTiles()
{
    Tiles tiles = CashTiles(QStringLiteral("Awaiting clear"));
    tiles[2] = ActiveTile(QStringLiteral("TOTAL PARTIES"), kCountBrown);
    tiles[6] = ActiveTile(QStringLiteral("TOTAL USERS"), kCountBrown);
    tiles[7] = ActiveTile(QStringLiteral("TOTAL BRANCHES"), kPurple);
    return tiles;
}

// Three work counts fill tiles 1 to 3 and leave five titles empty, which SetTiles hides; counts
// beyond the eighth are not shown.
frmDashboardBase::Tiles frmDashboard::WorkTiles(const QList<mdlDashboardWork::WorkCount>& work)
{
    Tiles tiles;
    for (int i = 0; i < kTiles && i < work.size(); ++i)
        tiles[i] = {work[i].title, kCountBrown, QString::number(work[i].today), mdlDashboardWork::SubText(work[i])};
    return tiles;
}

void frmDashboard::Refresh()
{
    LoadCardFigures();
}

void frmDashboard::LoadCardFigures()
{
    const QDate today = QDate::currentDate();
    const mdlDashboard::LandingFigures f = mdlDashboard::LoadLandingFigures(today);
    // The accounts dashboard shows the money this role may not see.
    findChild<QPushButton*>(QStringLiteral("cmdNavAccounts"))->setVisible(f.business.has_value());
    if (f.business) {
        // Must come before the figures are written, because SetTiles puts the starting texts back
        // into the tiles.
        SetTiles(BusinessTiles());
        ShowCashTiles(f.business->cash);
        TileValue(3)->setText(QString::number(f.business->activeParties));
        TileValue(7)->setText(QString::number(f.business->activeUsers));
        TileValue(8)->setText(QString::number(f.business->activeBranches));
    } else {
        SetTiles(WorkTiles(f.ownWork));
    }
    lblQuickInfo->setText(
        mdlDashboard::QuickInfoText(f, today, f.branchName, QTime::currentTime()));
}
