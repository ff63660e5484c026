/*
 * Shows the general party ledger: headline tiles, a data-quality line, the largest balances on
 * both sides and recent activity. The constructor builds the widgets and calls Open last; Refresh
 * reads the figures from mdlPartyDashboard and turns its records into text cells. Receivables and
 * payables share one fill helper, so their lists need the same column layout. Tiles are matched to
 * their titles by position.
 */
#include "frmVCPartyDashboardGeneral.h"
#include "books/mdlPartyDashboard.h"
#include "schema/mdlSeedMenuRepair.h"
#include "villagecare/mdlVCUtils.h"
#include "widgets/FormRegistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCPartyDashboardGeneral);

namespace {

// Party, Phone, Balance; the party id is the row's key.
void FillPartyBalances(QTreeWidget* list, const QList<mdlPartyDashboard::BalanceRow>& balances)
{
    // Two parallel lists: the key at index i belongs to the row at index i, so both must be
    // appended in the same pass. A party with id 42 gets the key "42", which is not among the
    // visible cells.
    QList<QStringList> rows;
    QStringList keys;
    for (const auto& b : balances) {
        rows.append({b.partyName, b.phone, b.balance.Format()});
        keys.append(QString::number(b.partyId));
    }
    ReportRows::Fill(list, rows, keys);
}

} // namespace

frmVCPartyDashboardGeneral::frmVCPartyDashboardGeneral(QWidget* parent)
    : frmVCDashboardBase(QStringLiteral("frmVCPartyDashboardGeneral"), QStringLiteral(" PARTY DASHBOARD"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    // Refresh fills these by index, 0 for "Total Parties" to 4 for "Total Payable"; a new title
    // needs a value at the same place there.
    QGroupBox* numbers = BuildTiles(fraMain, QStringLiteral(" Headline Numbers "),
                                    {QStringLiteral("Total Parties"), QStringLiteral("Customers"),
                                     QStringLiteral("Suppliers"), QStringLiteral("Total Receivable"),
                                     QStringLiteral("Total Payable")},
                                    5);
    lblQuality = AddLineUnderTiles(numbers, "lblQuality");
    layout->addWidget(numbers);
    auto* balances = new QHBoxLayout;
    // FillPartyBalances writes party, phone and balance to this list and to the payables list, so
    // a column added to one must be added to the other and to the helper.
    balances->addWidget(FramedList(fraMain, "fraReceivables", QStringLiteral(" Top Receivables "), "lvwReceivables",
                                   {{QStringLiteral("Customer"), 2500},
                                    {QStringLiteral("Phone"), 1500},
                                    {QStringLiteral("Balance"), 1700, true}},
                                   &lvwReceivables));
    balances->addWidget(FramedList(fraMain, "fraPayables", QStringLiteral(" Top Payables "), "lvwPayables",
                                   {{QStringLiteral("Supplier"), 2500},
                                    {QStringLiteral("Phone"), 1500},
                                    {QStringLiteral("Balance"), 1700, true}},
                                   &lvwPayables));
    layout->addLayout(balances, 1);
    // Five columns in the order in which Refresh builds each activity row.
    layout->addWidget(FramedList(fraMain, "fraActivity", QStringLiteral(" Recent Activity (all parties) "),
                                 "lvwActivity",
                                 {{QStringLiteral("Date"), 1500},
                                  {QStringLiteral("Kind"), 1300},
                                  {QStringLiteral("Party"), 4500},
                                  {QStringLiteral("Amount"), 1500, true},
                                  {QStringLiteral("Ref #"), 2000}},
                                 &lvwActivity),
                      1);
    // Comes after every widget that Refresh fills. The view key is the one declared in
    // mdlSeedMenuRepair, not one of the dashboard module's own.
    Open(mdlSeedMenuRepair::kPartyDashboardViewKey, QStringLiteral("PARTY DASHBOARD"));
}

void frmVCPartyDashboardGeneral::Refresh()
{
    namespace dash = mdlPartyDashboard;
    using mdlVCUtils::WholeUnitsText;
    // "Total Parties" is a count of its own, not the sum of customers and suppliers, so the three
    // figures need not add up.
    const QStringList tiles{CountText(dash::CountActiveParties()),
                            CountText(dash::CountPartiesByType(QStringLiteral("CUSTOMER"))),
                            CountText(dash::CountPartiesByType(QStringLiteral("SUPPLIER"))),
                            WholeUnitsText(dash::GetTotalReceivables()), WholeUnitsText(dash::GetTotalPayables())};
    for (int i = 0; i < tiles.size(); ++i)
        SetTile(i, tiles.at(i));
    // Counts of 3 and 12 read "Data quality: 3 party(ies) missing contact info | 12 inactive (no
    // activity in 90 days)". The 90 stands both in the call and in the text, so change both
    // together.
    lblQuality->setText(QStringLiteral("Data quality: ") + CountText(dash::CountPartiesWithoutContact())
                        + QStringLiteral(" party(ies) missing contact info | ") + CountText(dash::CountDormantParties(90))
                        + QStringLiteral(" inactive (no activity in 90 days)"));
    FillPartyBalances(lvwReceivables, dash::LoadTopReceivablesGrid(10));
    FillPartyBalances(lvwPayables, dash::LoadTopPayablesGrid(10));
    // Activity arrives as records, so date and amount are turned into text here. The record's
    // number goes last, under "Ref #".
    QList<QStringList> activity;
    for (const auto& a : dash::LoadPartyActivityGrid(30))
        activity.append({mdlVCUtils::IsoDay(a.date), a.kind, a.partyName, a.amount.Format(), a.number});
    // No keys are passed, unlike for the two balance lists, so these rows carry no party id from
    // here.
    ReportRows::Fill(lvwActivity, activity);
}
