/*
 * Builds the filters and the entry list, then fills the list from mdlAuditLog::LoadAuditLog. The
 * constructor lays out the widgets and ends with Load, which tests the right, fills the filters
 * with their starting values and loads once. After that the button, F9 and the two combos all lead
 * to LoadList, which reads the filters afresh each time. The colour of an entry comes from its
 * action through mdlAuditTrail::ToneOf and TrailToneColour.
 */
#include "frmAuditTrail.h"
#include "books/mdlAuditTrail.h"
#include "core/base/MsgBox.h"
#include "services/mdlAuditLog.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;
using mdlAuditTrail::ActionTone;

VORN_REGISTER_FORM(frmAuditTrail);

// First item of both combos; for the table filter its position, not its text, is what LoadList
// tests.
const QString kTrailAll = QStringLiteral("-- ALL --");

// Positions in the list. The order has to follow both the headings in the constructor and the
// cells built in LoadList; a column added to one needs the others changed too.
enum TrailColumn { TrailColId, TrailColDate, TrailColUser, TrailColTable, TrailColAction, TrailColRef, TrailColText };

// The text colour of an entry; invalid: the list's own.
QColor TrailToneColour(ActionTone tone)
{
    // Removals are red, creations green and changes brown. Normal falls through to an invalid
    // QColor, which LoadList takes as "leave the colour alone".
    switch (tone) {
    case ActionTone::Removal: return {204, 0, 0};
    case ActionTone::Creation: return {51, 102, 0};
    case ActionTone::Change: return {102, 51, 0};
    case ActionTone::Normal: break;
    }
    return {};
}

} // namespace

frmAuditTrail::frmAuditTrail(QWidget* parent)
    : GuardedForm(QStringLiteral("frmAuditTrail"), QStringLiteral(" AUDIT TRAIL"), parent)
{
    fraMain = MakeMainFrame();
    BuildFilterFrame();
    fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  AUDIT ENTRIES"));
    lvwAudit = MakeReportList(fraList, "lvwAudit",
                              {{QStringLiteral("ID"), 0},
                               {QStringLiteral("Date/Time"), 2000},
                               {QStringLiteral("User"), 1800},
                               {QStringLiteral("Table"), 2000},
                               {QStringLiteral("Action"), 1200},
                               {QStringLiteral("Ref ID"), 900},
                               {QStringLiteral("Description"), 4500}});
    // The log id stays in the row as text but is not shown.
    lvwAudit->setColumnHidden(TrailColId, true);
    (new QVBoxLayout(fraList))->addWidget(lvwAudit);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraFilters);
    main->addWidget(fraList, 1);

    connect(cmdLoad, &QPushButton::clicked, this, &frmAuditTrail::LoadList);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F9)
            return false;
        LoadList();
        return true;
    });

    // Comes last because it fills the widgets made above.
    Load();
}

void frmAuditTrail::BuildFilterFrame()
{
    fraFilters = MakeNamed<QGroupBox>(fraMain, "fraFilters", QStringLiteral("  FILTERS"));
    dtpFrom = MakeDatePicker(fraFilters, "dtpFrom");
    dtpTo = MakeDatePicker(fraFilters, "dtpTo");
    cmbUser = MakeNamed<QComboBox>(fraFilters, "cmbUser");
    cmbTable = MakeNamed<QComboBox>(fraFilters, "cmbTable");
    cmdLoad = MakeButton(fraFilters, "cmdLoad", QStringLiteral("LOAD (F9)"), true);

    auto* row = new QHBoxLayout(fraFilters);
    AddLabelledField(row, fraFilters, "lblFrom", QStringLiteral("From:"), dtpFrom, 1);
    AddLabelledField(row, fraFilters, "lblTo", QStringLiteral("To:"), dtpTo, 1);
    AddLabelledField(row, fraFilters, "lblUser", QStringLiteral("User:"), cmbUser, 2);
    AddLabelledField(row, fraFilters, "lblTable", QStringLiteral("Table:"), cmbTable, 2);
    row->addWidget(cmdLoad);
    row->addStretch(1);
}

void frmAuditTrail::Load()
{
    // Without the right the filters stay empty, nothing is read and the combos are never
    // connected.
    if (!Admit(QStringLiteral("AUDIT_TRAIL_VIEW")))
        return;
    Caption()->setText(QStringLiteral("AUDIT TRAIL"));
    QString ignored; // a list that cannot be read keeps "-- ALL --" alone
    ComboHelpers::FillCombo(cmbUser, mdlAuditTrail::TenantUsers(), kTrailAll, &ignored);
    cmbTable->addItems(QStringList{kTrailAll} + mdlAuditTrail::TableChoices());
    cmbTable->setCurrentIndex(0);
    // The range starts at the first of the current month: opened on 17 May, it runs from 01 May to
    // 17 May.
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(QDate(today.year(), today.month(), 1));
    dtpTo->setDate(today);
    // Called before the combos are connected: filling them changes their index, and each change
    // would otherwise start a load of its own with the filters half set.
    LoadList();
    // Choosing a user or a table reloads at once; a date alone does not.
    for (QComboBox* combo : {cmbUser, cmbTable})
        connect(combo, &QComboBox::currentIndexChanged, this, &frmAuditTrail::LoadList);
}

void frmAuditTrail::LoadList()
{
    // Emptied before the read, so after a failure the list is blank instead of showing entries
    // that no longer fit the filters.
    lvwAudit->clear();
    mdlAuditLog::AuditFilter filter;
    filter.from = dtpFrom->date();
    filter.to = dtpTo->date();
    filter.userId = ComboHelpers::GetComboID(cmbUser);
    // Index 0 is "-- ALL --"; the table name then stays unset and does not narrow the search.
    if (cmbTable->currentIndex() > 0)
        filter.tableName = cmbTable->currentText();
    // Caps the number of entries, so a wide date range may not show everything it holds.
    filter.limit = mdlAuditTrail::kTrailLimit;
    QList<mdlAuditLog::AuditRow> rows;
    QString error;
    if (!mdlAuditLog::LoadAuditLog(filter, &rows, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    // Taken once, so entries without a valid time all show the same moment, that of this load.
    const QDateTime now = QDateTime::currentDateTime();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const mdlAuditLog::AuditRow& r : rows) {
        // The record's id: writers pass it as the new reference.
        auto* item = new QTreeWidgetItem(QStringList{
            QString::number(r.logId), (r.logTime.isValid() ? r.logTime : now).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            r.username, r.tableName, r.action, QString::number(r.newRefId), r.description});
        item->setTextAlignment(TrailColRef, Qt::AlignRight | Qt::AlignVCenter);
        // Colours the visible columns only, from the date to the description; the hidden id is
        // skipped.
        if (const QColor colour = TrailToneColour(mdlAuditTrail::ToneOf(r.action)); colour.isValid())
            for (int c = TrailColDate; c <= TrailColText; ++c)
                item->setForeground(c, colour);
        items << item;
    }
    // The items are handed over in one call, and the tree owns them from then on.
    lvwAudit->addTopLevelItems(items);
}
