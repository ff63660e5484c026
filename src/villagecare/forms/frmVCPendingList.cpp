/*
 * Lists outstanding charges by area, year and month, or only the overdue ones, and leads from a
 * row to the collection form. Each filter change, REFRESH and F5 runs DoLoad, which refills the
 * list and then adds up the totals from the rows on screen. GoCollect opens the other form and
 * puts the row's token in its search box. Column positions tie these steps together: 1 is the
 * token, and 6 to 8 are the amounts.
 */
#include "frmVCPendingList.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCCollectionLists.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCPendingList);

using namespace NamedControls;

frmVCPendingList::frmVCPendingList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCPendingList"), QStringLiteral(" VILLAGE CARE - PENDING COLLECTIONS"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwData = MakeReportList(fraMain, "lvwData");
    // Same wording as the line DoLoad builds, so the form reads properly before the first load.
    lblTotals = MakeLabel(fraMain, "lblTotals",
                          QStringLiteral("0 rows  -  Total due 0.00  -  Total paid 0.00  -  Outstanding 0.00"), 0, true);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildFilter(fraMain));
    main->addWidget(lvwData, 1);
    main->addWidget(lblTotals);
    // A double click does the same as COLLECT; GoCollect takes the current row itself and needs no
    // argument.
    connect(lvwData, &QTreeWidget::itemDoubleClicked, this, &frmVCPendingList::GoCollect);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        DoLoad();
        return true;
    });

    // A refused login gets no columns, no filter entries and no rows, as all of these are set up
    // below.
    if (!Admit(mdlVCCollectionLists::kPendingViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    // The family id has width 0 and so takes up no visible room. DoLoad adds its cells in this
    // order, and the totals and GoCollect use fixed indexes, so a column inserted or moved here
    // changes those numbers too.
    SetReportColumns(lvwData, {{QStringLiteral("FamilyID"), 0},
                               {QStringLiteral("Token"), 1400},
                               {QStringLiteral("Family"), 2800},
                               {QStringLiteral("Area"), 1800},
                               {QStringLiteral("Period"), 1100},
                               {QStringLiteral("Due Date"), 1200},
                               {QStringLiteral("Due"), 1200},
                               {QStringLiteral("Paid"), 1200},
                               {QStringLiteral("Balance"), 1200},
                               {QStringLiteral("Status"), 1100}});
    // Puts the headings of Due, Paid and Balance at the right, over their amounts.
    for (const int column : {6, 7, 8})
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    const int year = QDate::currentDate().year();
    VCAreaCombos::LoadAreasCombo(cmbArea, true, 0);
    // In 2025 the bounds passed are 2022 and 2026, so charges of the coming year can be chosen as
    // well.
    CollectionScreens::FillYears(cmbYear, year - 3, year + 1, QStringLiteral("All"));
    CollectionScreens::FillMonths(cmbMonth, QStringLiteral("All"));
    cmbYear->setCurrentIndex(0);
    cmbMonth->setCurrentIndex(0);
    // activated answers only to a person's choice. The values set above therefore start no load,
    // and the first one is the DoLoad call at the end.
    for (QComboBox* filter : {cmbArea, cmbYear, cmbMonth})
        connect(filter, &QComboBox::activated, this, &frmVCPendingList::DoLoad);
    connect(chkOverdueOnly, &QCheckBox::clicked, this, &frmVCPendingList::DoLoad);
    DoLoad();
}

QWidget* frmVCPendingList::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter", QString());
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    cmbYear = MakeNamed<QComboBox>(frame, "cmbYear");
    cmbMonth = MakeNamed<QComboBox>(frame, "cmbMonth");
    chkOverdueOnly = MakeNamed<QCheckBox>(frame, "chkOverdueOnly", QStringLiteral("Overdue only"));
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"), true);
    auto* cmdGoCollect = MakeButton(frame, "cmdGoCollect", QStringLiteral("COLLECT >>"), true);
    cmdGoCollect->setToolTip(QStringLiteral("Open the Collection form for the selected family"));
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblArea", QStringLiteral("Area"), cmbArea, 2);
    AddLabelledField(row, frame, "lblYear", QStringLiteral("Year"), cmbYear, 1);
    AddLabelledField(row, frame, "lblMonth", QStringLiteral("Month"), cmbMonth, 1);
    row->addWidget(chkOverdueOnly);
    row->addWidget(cmdRefresh);
    row->addWidget(cmdGoCollect);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCPendingList::DoLoad);
    connect(cmdGoCollect, &QPushButton::clicked, this, &frmVCPendingList::GoCollect);
    return frame;
}

void frmVCPendingList::DoLoad()
{
    QList<mdlVCCollectionLists::ChargeRow> rows;
    QString message;
    // All four filters are read afresh from the controls at each load, so no copy of them can go
    // stale.
    if (mdlVCCollectionLists::LoadPendingList({.areaId = CollectionScreens::ComboValue(cmbArea),
                                               .year = CollectionScreens::ComboValue(cmbYear),
                                               .month = CollectionScreens::ComboValue(cmbMonth),
                                               .overdueOnly = chkOverdueOnly->isChecked()},
                                              &rows, &message)) {
        // Cleared only after a successful load. If the load fails, the earlier rows stay on screen
        // beneath the message.
        lvwData->clear();
        for (const auto& r : rows)
            CollectionScreens::AddListRow(lvwData,
                       {QString::number(r.familyId), r.token, r.familyName, r.areaName,
                        mdlVCCollectionLists::PeriodText(r.year, r.month), r.dueDate.toString(Qt::ISODate),
                        r.due.Format(), r.paid.Format(), r.balance.Format(), r.status},
                       {6, 7, 8});
    } else {
        MsgBox(message);
    }
    // Counted and summed from the list, so the line agrees with the rows shown even after a failed
    // load. Rows of 500.00 due with 200.00 paid and 300.00 due with nothing paid give 2 rows,
    // 800.00, 200.00 and, if the balances are 300.00 each, 600.00. Outstanding is the sum of the
    // Balance column, not a subtraction made here.
    lblTotals->setText(QStringLiteral("%1 rows  -  Total due %2  -  Total paid %3  -  Outstanding %4")
                           .arg(lvwData->topLevelItemCount())
                           .arg(CollectionScreens::SumColumn(lvwData, 6).Format(), CollectionScreens::SumColumn(lvwData, 7).Format(),
                                CollectionScreens::SumColumn(lvwData, 8).Format()));
}

void frmVCPendingList::GoCollect()
{
    QTreeWidgetItem* row = lvwData->currentItem();
    // The button can be clicked with no row chosen, and a current row need not be selected, so
    // both are checked.
    if (!row || !row->isSelected()) {
        CollectionScreens::Warn(QStringLiteral("Select a row first."));
        return;
    }
    // Copied before the other form opens, so the rest no longer depends on this list's row.
    const QString token = row->text(1);
    QWidget* collection = OpenWorkspaceForm(QStringLiteral("frmVCCollection"));
    // The box is found by its object name, so renaming it in the collection form would break the
    // handover without a build error. If no form comes back, or it has no such box, the token is
    // simply not passed on.
    if (auto* search = collection ? collection->findChild<QLineEdit*>(QStringLiteral("txtFamilySearch")) : nullptr)
        search->setText(token);
}
