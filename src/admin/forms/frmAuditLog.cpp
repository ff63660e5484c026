#include "frmAuditLog.h"
#include "core/base/MsgBox.h"
#include "services/mdlAuditLog.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmAuditLog);

const QString kAllActions = QStringLiteral("ALL");

} // namespace

frmAuditLog::frmAuditLog(QWidget* parent) : GuardedForm(QStringLiteral("frmAuditLog"), QStringLiteral(" AUDIT LOG"), parent)
{
    fraMain = MakeMainFrame();
    fraTop = new QGroupBox(fraMain);
    fraTop->setObjectName(QStringLiteral("fraTop"));
    fraList = new QGroupBox(fraMain);
    fraList->setObjectName(QStringLiteral("fraList"));

    dtpFrom = MakeDatePicker(fraTop, "dtpFrom");
    dtpTo = MakeDatePicker(fraTop, "dtpTo");
    cmbAction = new QComboBox(fraTop);
    cmbAction->setObjectName(QStringLiteral("cmbAction"));
    cmdLoad = new QPushButton(QStringLiteral("LOAD"), fraTop);
    cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    cmdLoad->setAutoDefault(false);
    lvwData = MakeReportList(fraList, "lvwData",
                             {{QStringLiteral("ID"), 700}, {QStringLiteral("Date/Time"), 1800}, {QStringLiteral("User"), 1500},
                              {QStringLiteral("Table"), 2500}, {QStringLiteral("Action"), 1200},
                              {QStringLiteral("Old ID"), 1000}, {QStringLiteral("New ID"), 1000},
                              {QStringLiteral("Description"), 5000}});

    QHBoxLayout* filters = PeriodFilterRow(fraTop, dtpFrom, dtpTo);
    filters->addWidget(new QLabel(QStringLiteral("Action"), fraTop));
    filters->addWidget(cmbAction);
    filters->addWidget(cmdLoad);
    filters->addStretch(1);
    StackOverList(fraMain, fraTop, fraList, lvwData);

    connect(cmdLoad, &QPushButton::clicked, this, &frmAuditLog::LoadList);
    InputHelpers::InstallKeyRule(cmbAction, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    FormLook::InstallFocusHighlight(cmbAction);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });

    Load();
}

void frmAuditLog::Load()
{
    if (!Admit(QStringLiteral("AUDITLOG_VIEW")))
        return;
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(QDate(today.year(), today.month(), 1));
    dtpTo->setDate(today);
    cmbAction->addItems({kAllActions, QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                         QStringLiteral("CANCEL")});
    cmbAction->setCurrentIndex(0);
}

void frmAuditLog::LoadList()
{
    mdlAuditLog::AuditFilter filter;
    filter.from = dtpFrom->date();
    filter.to = dtpTo->date();
    if (cmbAction->currentIndex() > 0)
        filter.action = cmbAction->currentText();
    QList<mdlAuditLog::AuditRow> rows;
    QString error;
    if (!mdlAuditLog::LoadAuditLog(filter, &rows, &error)) {
        MsgBox(QStringLiteral("LoadAuditLog Error : ") + error);
        return;
    }
    lvwData->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const mdlAuditLog::AuditRow& r : rows)
        items << new QTreeWidgetItem(QStringList{QString::number(r.logId), r.logDate, r.username, r.tableName, r.action,
                                                 QString::number(r.oldRefId), QString::number(r.newRefId),
                                                 r.description});
    lvwData->addTopLevelItems(items);
}

bool frmAuditLog::OnPreviewKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_L && modifiers == Qt::ControlModifier) {
        LoadList();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return InputHelpers::UpperCaseKeyPress(this, event);
}
