#include "frmSystemAuditLog.h"
#include "core/base/MsgBox.h"
#include "services/mdlSystemAuditLog.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmSystemAuditLog);

} // namespace

frmSystemAuditLog::frmSystemAuditLog(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSystemAuditLog"), QStringLiteral(" SYSTEM AUDIT LOG"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraTop = MakeNamed<QGroupBox>(fraMain, "fraTop", QString());
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QString());
    dtpFrom = MakeDatePicker(fraTop, "dtpFrom");
    dtpTo = MakeDatePicker(fraTop, "dtpTo");
    QPushButton* cmdLoad = MakeButton(fraTop, "cmdLoad", QStringLiteral("LOAD"));
    lvwData = MakeReportList(fraList, "lvwData",
                             {{QStringLiteral("Date/Time"), 1900}, {QStringLiteral("Action"), 2300},
                              {QStringLiteral("Target"), 2600}, {QStringLiteral("By"), 1800},
                              {QStringLiteral("Description"), 6000}, {QStringLiteral("Rows"), 800}});

    QHBoxLayout* filters = PeriodFilterRow(fraTop, dtpFrom, dtpTo);
    filters->addWidget(cmdLoad);
    filters->addStretch(1);
    StackOverList(fraMain, fraTop, fraList, lvwData);

    connect(cmdLoad, &QPushButton::clicked, this, &frmSystemAuditLog::LoadList);
    CloseOnEscape();

    if (!Admit({}, {}, true))
        return;
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(today.addMonths(-1));
    dtpTo->setDate(today);
    LoadList();
}

void frmSystemAuditLog::LoadList()
{
    QList<mdlSystemAuditLog::SystemAuditRow> rows;
    QString error;
    if (!mdlSystemAuditLog::LoadSystemAuditLog(dtpFrom->date(), dtpTo->date(), &rows, &error)) {
        MsgBox(QStringLiteral("The system audit log could not be read: ") + error);
        return;
    }
    lvwData->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const mdlSystemAuditLog::SystemAuditRow& r : rows)
        items << new QTreeWidgetItem(
            QStringList{r.logDate, r.action, r.target, r.actor, r.description, QString::number(r.affectedRows)});
    lvwData->addTopLevelItems(items);
}
