/*
 * Shows village care at a glance: ten headline tiles, a strip of overdue balances by age, and
 * lists of top campaigns and recent activity. The constructor builds these parts once and calls
 * Open last, when everything Refresh writes to exists. Refresh then reads the figures from
 * mdlVCDashboard, and the alert count from mdlVCAlert, and writes them into the existing controls.
 * Tiles and aging labels are matched by position alone, so the order in which they are built must
 * agree with the order in which Refresh supplies the values.
 */
#include "frmVCDashboard.h"
#include "core/base/MsgBox.h"
#include "villagecare/mdlVCAlert.h"
#include "villagecare/mdlVCDashboard.h"
#include "villagecare/mdlVCUtils.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCDashboard);

namespace {

const QColor kDashboardBand(0, 102, 102);

} // namespace

frmVCDashboard::frmVCDashboard(QWidget* parent)
    : frmVCDashboardBase(QStringLiteral("frmVCDashboard"), QStringLiteral(" VILLAGE CARE - DASHBOARD"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* header = HeaderBand::Make(
        fraMain, QStringLiteral("VILLAGE CARE - DASHBOARD"),
        QStringLiteral("Real-time family management, donation tracking, community support coordination"),
        {kDashboardBand, Qt::white, Qt::white});
    // The cast is unchecked and relies on HeaderBand::Make giving the header a vertical box
    // layout. It is needed because the plain QLayout interface has no addWidget that takes a
    // stretch and an alignment.
    static_cast<QVBoxLayout*>(header->layout())->addWidget(MakeRefreshButton(header), 0, Qt::AlignRight);
    layout->addWidget(header);
    // The order of these captions is a contract with the list in Refresh. Pending Charges, for
    // example, is at index 4, where Refresh supplies GetVCPendingChargeBalance; swapping captions
    // alone would put figures under the wrong heading.
    layout->addWidget(BuildTiles(fraMain, QStringLiteral(" Headline Numbers "),
                                 {QStringLiteral("Active Families"), QStringLiteral("Active Donation Campaigns"),
                                  QStringLiteral("Donations MTD"), QStringLiteral("Relief MTD"),
                                  QStringLiteral("Pending Charges"), QStringLiteral("Suspended Families"),
                                  QStringLiteral("Active Relief Campaigns"), QStringLiteral("Donations YTD"),
                                  QStringLiteral("Open Pledges"), QStringLiteral("Open Alerts")},
                                 5));
    layout->addWidget(BuildAging(fraMain));
    auto* lists = new QHBoxLayout;
    // The columns marked true are the ones holding figures. Their order has to match the texts
    // that Shown() returns for each campaign, since Refresh passes those on unchanged.
    lists->addWidget(FramedList(fraMain, "fraTopCampaigns", QStringLiteral(" Top Donation Campaigns "),
                                "lvwTopCampaigns",
                                {{QStringLiteral("Campaign"), 2200},
                                 {QStringLiteral("Target"), 1200, true},
                                 {QStringLiteral("Received"), 1200, true},
                                 {QStringLiteral("%"), 700, true},
                                 {QStringLiteral("Status"), 900},
                                 {QStringLiteral("End"), 1000}},
                                &lvwTopCampaigns),
                     2);
    lists->addWidget(FramedList(fraMain, "fraRecent", QStringLiteral(" Recent Activity "), "lvwRecent",
                                {{QStringLiteral("Date"), 1300},
                                 {QStringLiteral("Kind"), 1300},
                                 {QStringLiteral("Family / Donor"), 4500},
                                 {QStringLiteral("Amount"), 1500, true},
                                 {QStringLiteral("Detail"), 5300}},
                                &lvwRecent),
                     3);
    layout->addLayout(lists, 1);
    Open(mdlVCDashboard::kViewKey, QStringLiteral("VILLAGE CARE - DASHBOARD"));
}

// Each bucket gets a value with its caption underneath, and the value label is appended to m_aging
// for Refresh to fill. This must run only once per form: a second call would make ten labels, and
// the five would no longer match the size Refresh compares.
QWidget* frmVCDashboard::BuildAging(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraAging", QStringLiteral(" Collection Aging "));
    auto* grid = new QGridLayout(frame);
    const struct {
        const char* name;
        const char* captionName;
        const char* caption;
    } buckets[] = {{"lblAgingCurrent", "lblAgingCurrentCap", "Current"},
                   {"lblAging30", "lblAging30Cap", "1-30"},
                   {"lblAging60", "lblAging60Cap", "31-60"},
                   {"lblAging90", "lblAging90Cap", "61-90"},
                   {"lblAgingOver", "lblAgingOverCap", "90+"}};
    int column = 0;
    for (const auto& b : buckets) {
        QLabel* value = MakeLabel(frame, b.name, QStringLiteral("0"), 12, true);
        grid->addWidget(value, 0, column);
        // Value and caption share a column, which is why the number moves on only here. After five
        // buckets it stands at 5, the span the note below needs to run under all of them.
        grid->addWidget(MakeLabel(frame, b.captionName, QString::fromLatin1(b.caption)), 1, column++);
        m_aging.append(value);
    }
    grid->addWidget(MakeLabel(frame, "lblAgingNote", QStringLiteral("Outstanding charge balance by days past due.")), 2,
                    0, 1, column);
    return frame;
}

void frmVCDashboard::Refresh()
{
    namespace dash = mdlVCDashboard;
    using mdlVCUtils::WholeUnitsText;
    // The date is taken once, so the month, year and aging figures all refer to the same day even
    // if midnight passes during the refresh.
    const QDate today = QDate::currentDate();
    // Ten values in the order of the tile captions. Counts go through CountText and money through
    // WholeUnitsText, so a new tile needs the formatter that suits its value as well as the right
    // place in both lists.
    const QStringList tiles{CountText(dash::GetVCActiveFamilyCount()),
                            CountText(dash::GetVCActiveDonationCampaignCount()),
                            WholeUnitsText(dash::GetVCDonationsThisMonth(today)),
                            WholeUnitsText(dash::GetVCReliefThisMonth(today)),
                            WholeUnitsText(dash::GetVCPendingChargeBalance()),
                            CountText(dash::GetVCSuspendedFamilyCount()),
                            CountText(dash::GetVCActiveReliefCampaignCount()),
                            WholeUnitsText(dash::GetVCDonationsThisYear(today)),
                            WholeUnitsText(dash::GetVCOpenPledgeBalance()),
                            CountText(mdlVCAlert::CountOpenAlerts(QStringLiteral("ALL")))};
    for (int i = 0; i < tiles.size(); ++i)
        SetTile(i, tiles.at(i));
    QString error;
    const QList<Currency> aging = dash::GetVCChargeAging(today, &error);
    // A list of any other length than the labels is treated as a failed read, which also keeps the
    // loop below within m_aging. Returning here leaves the tiles already updated, while the aging
    // strip and both lists keep their earlier contents.
    if (aging.size() != m_aging.size()) {
        MsgBox(QStringLiteral("Refresh Error: ") + error);
        return;
    }
    for (int i = 0; i < aging.size(); ++i)
        m_aging.at(i)->setText(WholeUnitsText(aging.at(i)));
    QList<QStringList> campaigns;
    // Shown() turns each record into its row of display texts, so the columns' content and
    // formatting are settled there and not in this form.
    for (const auto& c : dash::LoadVCTopCampaigns())
        campaigns.append(c.Shown());
    ReportRows::Fill(lvwTopCampaigns, campaigns);
    QList<QStringList> recent;
    for (const auto& a : dash::LoadVCRecentActivity())
        recent.append(a.Shown());
    ReportRows::Fill(lvwRecent, recent);
}
