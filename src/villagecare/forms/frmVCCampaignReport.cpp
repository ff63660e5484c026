/*
 * Shows donation or relief campaign figures in one list whose columns depend on the chosen report
 * type. The constructor builds the filter and list first and fills the combos only once the user
 * is admitted. ApplyLayout sets the columns when the type changes, and Run, reached by the button
 * or F5, reads the filter and hands it to the query for that type. Both query methods write into
 * the same list and totals label, so the columns must already match the type when they add rows.
 */
#include "frmVCCampaignReport.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCCampaignReport.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmVCCampaignReport);

using namespace NamedControls;

namespace {

// Serves both as the combo's item text and as the value ApplyLayout and Run compare with, so the
// caption and the branch cannot drift apart. Any other text is handled as relief.
const QString kDonations = QStringLiteral("Donations");

// An invalid date becomes an empty cell; 5 March 2024 becomes 2024-03-05.
QString IsoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace

frmVCCampaignReport::frmVCCampaignReport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCCampaignReport"), QStringLiteral(" VILLAGE CARE - CAMPAIGN REPORT"), parent)
{
    auto* fraMain = MakeMainFrame();
    // BuildFilter runs first because its frame is an argument here. The list and the totals label
    // come back through the two pointers, and ApplyLayout uses both.
    CollectionScreens::LayOutReport(fraMain, BuildFilter(fraMain), QStringLiteral("Pick options and click RUN."), &lvwData, &lblTotals);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        Run();
        return true;
    });

    // On refusal the combos stay empty with index -1, so the button and F5, which are already
    // connected, end at the first check in Run.
    if (!Admit(mdlVCCampaignReport::kViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    // Adding to an empty combo selects its first item, so the ApplyLayout call that follows lays
    // out the donation columns.
    cmbReportType->addItems({kDonations, QStringLiteral("Relief")});
    ApplyLayout();
    const int year = QDate::currentDate().year();
    // In 2025 the bounds passed are 2020 and 2026, and the range selected below is 2024 to 2025.
    for (QComboBox* box : {cmbYearFrom, cmbYearTo})
        CollectionScreens::FillYears(box, year - 5, year + 1);
    ComboHelpers::SelectComboByID(cmbYearFrom, year - 1);
    ComboHelpers::SelectComboByID(cmbYearTo, year);
    cmbStatusFilter->addItems({QStringLiteral("ACTIVE"), QStringLiteral("DRAFT"), QStringLiteral("CLOSED"),
                               QStringLiteral("CANCELLED"), QStringLiteral("ALL")});
    cmbStatusFilter->setCurrentText(QStringLiteral("ALL"));
    // The activated signal comes only from a user's choice, not from filling the combo, which is
    // why the constructor calls ApplyLayout itself.
    connect(cmbReportType, &QComboBox::activated, this, &frmVCCampaignReport::ApplyLayout);
}

// Creates the filter controls without items. The constructor fills them after admission, so
// nothing here may depend on a selected value.
QWidget* frmVCCampaignReport::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter", QString());
    cmbReportType = MakeNamed<QComboBox>(frame, "cmbReportType");
    cmbYearFrom = MakeNamed<QComboBox>(frame, "cmbYearFrom");
    cmbYearTo = MakeNamed<QComboBox>(frame, "cmbYearTo");
    cmbStatusFilter = MakeNamed<QComboBox>(frame, "cmbStatusFilter");
    auto* cmdRun = MakeButton(frame, "cmdRun", QStringLiteral("RUN"), true);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblReportType", QStringLiteral("Show"), cmbReportType, 1);
    AddLabelledField(row, frame, "lblYearFrom", QStringLiteral("Year From"), cmbYearFrom, 1);
    AddLabelledField(row, frame, "lblYearTo", QStringLiteral("To"), cmbYearTo, 1);
    AddLabelledField(row, frame, "lblStatusFilter", QStringLiteral("Status"), cmbStatusFilter, 1);
    row->addWidget(cmdRun);
    connect(cmdRun, &QPushButton::clicked, this, &frmVCCampaignReport::Run);
    return frame;
}

void frmVCCampaignReport::ApplyLayout()
{
    // Rows of the previous type would not fit the new columns, so they go before the headers
    // change. The new type shows no figures until Run is called.
    lvwData->clear();
    if (cmbReportType->currentText() == kDonations)
        SetReportColumns(lvwData, {{QStringLiteral("Campaign"), 3200},
                                   {QStringLiteral("Type"), 1300},
                                   {QStringLiteral("Target"), 1500},
                                   {QStringLiteral("Pledged"), 1500},
                                   {QStringLiteral("Received"), 1500},
                                   {QStringLiteral("% Target"), 1000},
                                   {QStringLiteral("Status"), 1200},
                                   {QStringLiteral("Start"), 1100},
                                   {QStringLiteral("End"), 1100}});
    else
        SetReportColumns(lvwData, {{QStringLiteral("Campaign"), 3200},
                                   {QStringLiteral("Type"), 1300},
                                   {QStringLiteral("Dist"), 1000},
                                   {QStringLiteral("Budget"), 1500},
                                   {QStringLiteral("Distributed"), 1500},
                                   {QStringLiteral("% Spent"), 1000},
                                   {QStringLiteral("Families"), 1000},
                                   {QStringLiteral("Status"), 1200},
                                   {QStringLiteral("Start"), 1100}});
    // Column 2 is the right-aligned Target for donations but the left-aligned Dist for relief.
    // Setting every header left first means a switch does not depend on the alignment used before.
    for (int column = 0; column < lvwData->columnCount(); ++column)
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    // Zero-based columns of the numbers: Target to % Target for donations, Budget to Families for
    // relief. The row calls in RunDonations and RunRelief pass the same lists, so a moved column
    // must be changed in both places.
    const QList<int> right = cmbReportType->currentText() == kDonations ? QList<int>{2, 3, 4, 5} : QList<int>{3, 4, 5, 6};
    for (const int column : right)
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    lblTotals->setText(QStringLiteral("Click RUN."));
}

// Passes the filter on as chosen, with ALL handed over as a status text like the others.
void frmVCCampaignReport::Run()
{
    for (QComboBox* box : {cmbReportType, cmbYearFrom, cmbYearTo, cmbStatusFilter})
        if (box->currentIndex() < 0)
            return;
    const int firstYear = CollectionScreens::ComboValue(cmbYearFrom);
    const int lastYear = CollectionScreens::ComboValue(cmbYearTo);
    if (cmbReportType->currentText() == kDonations)
        RunDonations(firstYear, lastYear, cmbStatusFilter->currentText());
    else
        RunRelief(firstYear, lastYear, cmbStatusFilter->currentText());
}

void frmVCCampaignReport::RunDonations(int firstYear, int lastYear, const QString& status)
{
    QList<mdlVCCampaignReport::DonationRow> rows;
    QString message;
    // A failed query returns before the list is cleared, so the earlier result stays on screen
    // with its totals.
    if (!mdlVCCampaignReport::RunDonationCampaignReport({firstYear, lastYear, status}, &rows, &message)) {
        MsgBox(message);
        return;
    }
    lvwData->clear();
    // The cells must follow the column order of ApplyLayout. A campaign without a valid end date
    // shows "open" instead of an empty cell.
    for (const auto& r : rows)
        CollectionScreens::AddListRow(lvwData,
                                      {r.name, r.type, r.target.Format(), r.pledged.Format(), r.received.Format(),
                                       mdlVCCampaignReport::PercentText(r.received, r.target), r.status,
                                       IsoDate(r.startDate),
                                       r.endDate.isValid() ? IsoDate(r.endDate) : QStringLiteral("open")},
                                      {2, 3, 4, 5});
    lblTotals->setText(mdlVCCampaignReport::DonationTotalsLine(rows));
}

void frmVCCampaignReport::RunRelief(int firstYear, int lastYear, const QString& status)
{
    QList<mdlVCCampaignReport::ReliefRow> rows;
    QString message;
    if (!mdlVCCampaignReport::RunReliefCampaignReport({firstYear, lastYear, status}, &rows, &message)) {
        MsgBox(message);
        return;
    }
    lvwData->clear();
    // The percentage sets only the cash part of what was distributed against the budget, while the
    // Distributed column formats the whole total. Relief rows show no end date, matching their
    // columns.
    for (const auto& r : rows)
        CollectionScreens::AddListRow(lvwData,
                                      {r.name, r.type, r.distributionType, r.budget.Format(),
                                       mdlVCRelief::FormatTotal(r.distributed),
                                       mdlVCCampaignReport::PercentText(r.distributed.cash, r.budget),
                                       QString::number(r.families), r.status, IsoDate(r.startDate)},
                                      {3, 4, 5, 6});
    lblTotals->setText(mdlVCCampaignReport::ReliefTotalsLine(rows));
}
