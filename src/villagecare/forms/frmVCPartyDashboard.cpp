/*
 * Shows donor and beneficiary figures in tiles, a breakdown line and three lists. The constructor
 * lays out the widgets and calls Open last; Refresh then works out nothing itself but asks
 * mdlVCPartyDashboard for figures and ready-made rows. Tiles and list cells are matched to their
 * titles by position alone, so the constructor and Refresh must be changed together.
 */
#include "frmVCPartyDashboard.h"
#include "villagecare/mdlVCPartyDashboard.h"
#include "villagecare/mdlVCUtils.h"
#include "widgets/FormRegistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCPartyDashboard);

frmVCPartyDashboard::frmVCPartyDashboard(QWidget* parent)
    : frmVCDashboardBase(QStringLiteral("frmVCPartyDashboard"), QStringLiteral(" VILLAGE CARE - PARTY DASHBOARD"),
                         parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    // The order of these titles fixes the tile numbers that Refresh writes to, from 0 for "Unique
    // Donors" to 5 for "Anonymous Total".
    QGroupBox* numbers = BuildTiles(fraMain, QStringLiteral(" Donor & Beneficiary Numbers "),
                                    {QStringLiteral("Unique Donors"), QStringLiteral("Active This Year"),
                                     QStringLiteral("Unique Beneficiaries"), QStringLiteral("Donor & Beneficiary"),
                                     QStringLiteral("Avg Donation"), QStringLiteral("Anonymous Total")},
                                    6);
    lblBreakdown = AddLineUnderTiles(numbers, "lblBreakdown");
    layout->addWidget(numbers);
    auto* tops = new QHBoxLayout;
    // Returns the frame for the layout and hands the list itself back through the last argument,
    // which Refresh needs later. The columns must keep the cell order of LoadTopDonorsGrid.
    tops->addWidget(FramedList(fraMain, "fraDonors", QStringLiteral(" Top Donors (lifetime) "), "lvwDonors",
                               {{QStringLiteral("Donor"), 2400},
                                {QStringLiteral("Phone"), 1400},
                                {QStringLiteral("#"), 500, true},
                                {QStringLiteral("Total"), 1400, true},
                                {QStringLiteral("Last"), 1100}},
                               &lvwDonors));
    tops->addWidget(FramedList(fraMain, "fraBeneficiaries", QStringLiteral(" Top Beneficiaries (lifetime) "),
                               "lvwBeneficiaries",
                               {{QStringLiteral("Token"), 1100},
                                {QStringLiteral("Family"), 2400},
                                {QStringLiteral("#"), 500, true},
                                {QStringLiteral("Total"), 1400, true},
                                {QStringLiteral("Last"), 1100}},
                               &lvwBeneficiaries));
    layout->addLayout(tops, 1);
    // Here a family's two totals stand side by side, in the cell order that LoadOverlapGrid
    // delivers.
    layout->addWidget(FramedList(fraMain, "fraOverlap", QStringLiteral(" Families who Donate AND Receive "),
                                 "lvwOverlap",
                                 {{QStringLiteral("Token"), 1100},
                                  {QStringLiteral("Family"), 3000},
                                  {QStringLiteral("Donated"), 1700, true},
                                  {QStringLiteral("Received"), 1700, true}},
                                 &lvwOverlap),
                      1);
    // Stays last, because Refresh writes to the label and the lists created above.
    Open(mdlVCPartyDashboard::kViewKey, QStringLiteral("VILLAGE CARE - PARTY DASHBOARD"));
}

void frmVCPartyDashboard::Refresh()
{
    namespace dash = mdlVCPartyDashboard;
    using mdlVCUtils::WholeUnitsText;
    // Both totals are read once and kept. The anonymous one is used in a tile and in the breakdown
    // line, so the two places show the same amount; the identified one has no tile of its own.
    const Currency identified = dash::GetVCIdentifiedDonationTotal();
    const Currency anonymous = dash::GetVCAnonymousDonationTotal();
    // Same order as the titles in the constructor: index 3, for example, is the count of families
    // under "Donor & Beneficiary". The date is passed in, so "Active This Year" follows the
    // computer's clock.
    const QStringList tiles{CountText(dash::GetVCDistinctDonorCount()),
                            CountText(dash::GetVCDonorsThisYearCount(QDate::currentDate())),
                            CountText(dash::GetVCBeneficiaryFamilyCount()),
                            CountText(dash::GetVCDonorBeneficiaryFamilyCount()),
                            WholeUnitsText(dash::GetVCAverageDonation()), WholeUnitsText(anonymous)};
    // Runs over the values, so there must be no more of them than the six tiles built.
    for (int i = 0; i < tiles.size(); ++i)
        SetTile(i, tiles.at(i));
    lblBreakdown->setText(dash::BreakdownLine(identified, anonymous));
    ReportRows::Fill(lvwDonors, dash::LoadTopDonorsGrid(10));
    ReportRows::Fill(lvwBeneficiaries, dash::LoadTopBeneficiariesGrid(10));
    ReportRows::Fill(lvwOverlap, dash::LoadOverlapGrid(20));
}
