/*
 * Lists collection figures by period and area for a range of years and adds a totals line. The
 * constructor lays out the filter, list and label, then sets the columns and fills the combos once
 * the user is admitted, and runs the first load. RUN and F5 repeat that load through DoLoad, which
 * reads the filter, empties the old result and fills the list again. The totals are summed from
 * the list itself, so column positions tie the constructor and DoLoad together.
 */
#include "frmVCCollectionReport.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCCollectionLists.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmVCCollectionReport);

using namespace NamedControls;

frmVCCollectionReport::frmVCCollectionReport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCCollectionReport"), QStringLiteral(" VILLAGE CARE - COLLECTION REPORT"), parent)
{
    auto* fraMain = MakeMainFrame();
    // BuildFilter runs first, as an argument, and sets the three combos. The list and totals label
    // come back through the two pointers, so lvwData and lblTotals are null until this call is
    // done.
    CollectionScreens::LayOutReport(fraMain, BuildFilter(fraMain), QStringLiteral("Run the report to see totals."), &lvwData, &lblTotals);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        DoLoad();
        return true;
    });

    if (!Admit(mdlVCCollectionLists::kReportViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    SetReportColumns(lvwData, {{QStringLiteral("Period"), 1300},
                               {QStringLiteral("Area"), 2200},
                               {QStringLiteral("Families"), 1000},
                               {QStringLiteral("Paid"), 1000},
                               {QStringLiteral("Partial"), 1000},
                               {QStringLiteral("Pending"), 1000},
                               {QStringLiteral("Total Due"), 1500},
                               {QStringLiteral("Collected"), 1500},
                               {QStringLiteral("Outstanding"), 1700}});
    // Columns 2 to 8 hold the counts and amounts. The same numbers appear in DoLoad's AddListRow
    // call, so a column added or moved must be changed in both places.
    for (int column = 2; column <= 8; ++column)
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    const int year = QDate::currentDate().year();
    for (QComboBox* box : {cmbYearFrom, cmbYearTo}) {
        // If the current year is 2030, the range passed is 2025 to 2031, and both combos then
        // start at 2030, so the first load covers a single year.
        CollectionScreens::FillYears(box, year - 5, year + 1);
        ComboHelpers::SelectComboByID(box, year);
    }
    VCAreaCombos::LoadAreasCombo(cmbArea, true, 0);
    DoLoad();
}

QWidget* frmVCCollectionReport::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter", QString());
    cmbYearFrom = MakeNamed<QComboBox>(frame, "cmbYearFrom");
    cmbYearTo = MakeNamed<QComboBox>(frame, "cmbYearTo");
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    auto* cmdRun = MakeButton(frame, "cmdRun", QStringLiteral("RUN"), true);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblYearFrom", QStringLiteral("Year From"), cmbYearFrom, 1);
    AddLabelledField(row, frame, "lblYearTo", QStringLiteral("Year To"), cmbYearTo, 1);
    AddLabelledField(row, frame, "lblArea", QStringLiteral("Area"), cmbArea, 2);
    row->addWidget(cmdRun);
    connect(cmdRun, &QPushButton::clicked, this, &frmVCCollectionReport::DoLoad);
    return frame;
}

void frmVCCollectionReport::DoLoad()
{
    // An empty combo has index -1, so F5 does nothing on a form whose combos were not filled
    // because Admit refused.
    if (cmbYearFrom->currentIndex() < 0 || cmbYearTo->currentIndex() < 0)
        return;
    QList<mdlVCCollectionLists::ReportRow> rows;
    QString message;
    // The old rows and totals go before the query runs, so a failed load cannot leave earlier
    // figures standing under a newly chosen filter. Clearing a QTreeWidget removes its rows but
    // keeps the header.
    lvwData->clear();
    FigureBoxes::ClearFigures(this, {lblTotals});
    if (!mdlVCCollectionLists::LoadCollectionReport(CollectionScreens::ComboValue(cmbYearFrom), CollectionScreens::ComboValue(cmbYearTo), CollectionScreens::ComboValue(cmbArea),
                                                    &rows, &message)) {
        MsgBox(message);
        return;
    }
    for (const auto& r : rows)
        CollectionScreens::AddListRow(lvwData,
                   {r.advance ? mdlVCCollectionLists::kAdvanceText : mdlVCCollectionLists::PeriodText(r.year, r.month), r.areaName, QString::number(r.families),
                    QString::number(r.paidCount), QString::number(r.partialCount), QString::number(r.pendingCount),
                    r.totalDue.Format(), r.collected.Format(), r.outstanding.Format()},
                   {2, 3, 4, 5, 6, 7, 8});
    // Columns 6, 7 and 8 are Total Due, Collected and Outstanding, added up from the rows just
    // listed. The three-text arg() call fills %1 to %3 together, which leaves %4 as the lowest
    // marker for the row count.
    lblTotals->setText(QStringLiteral("Total due %1    Collected %2    Outstanding %3    (%4 rows)")
                           .arg(CollectionScreens::SumColumn(lvwData, 6).Format(), CollectionScreens::SumColumn(lvwData, 7).Format(),
                                CollectionScreens::SumColumn(lvwData, 8).Format())
                           .arg(lvwData->topLevelItemCount()));
}
