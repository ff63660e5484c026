#include "frmVCNotificationLog.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCNotification.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmVCNotificationLog);

using namespace NamedControls;

namespace {

constexpr int kRowLimit = 200;
const QString kAll = QStringLiteral("ALL");

// The chosen entry; empty while the first ("ALL") is chosen.
QString FilterValue(const QComboBox* combo)
{
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}

} // namespace

frmVCNotificationLog::frmVCNotificationLog(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCNotificationLog"), QStringLiteral(" VILLAGE CARE - NOTIFICATION LOG"), parent)
{
    auto* fraMain = MakeMainFrame();
    CollectionScreens::LayOutReport(fraMain, BuildFilter(fraMain), {}, &lvwData, &lblFooter, "lblFooter");
    PreviewKeysWithReload([this] { RefreshLog(); });

    if (!Admit(mdlVCNotification::kLogViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    SetReportColumns(lvwData, {{QStringLiteral("ID"), 0},
                               {QStringLiteral("Date"), 1700},
                               {QStringLiteral("Action"), 2200},
                               {QStringLiteral("Channel"), 900},
                               {QStringLiteral("Recipient"), 3400},
                               {QStringLiteral("Title"), 3000},
                               {QStringLiteral("Status"), 1000},
                               {QStringLiteral("Error"), 1800}});
    cmbAction->addItem(kAll);
    cmbAction->addItems(mdlVCNotification::LogActionKeys());
    cmbStatus->addItems({kAll, QStringLiteral("SENT"), QStringLiteral("FAILED"), QStringLiteral("SKIPPED"),
                         QStringLiteral("PENDING")});
    cmbChannel->addItems({kAll, QStringLiteral("EMAIL"), QStringLiteral("SMS"), QStringLiteral("INAPP")});
    RefreshLog();
    for (QComboBox* combo : {cmbAction, cmbStatus, cmbChannel})
        connect(combo, &QComboBox::activated, this, &frmVCNotificationLog::RefreshLog);
}

QWidget* frmVCNotificationLog::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter");
    cmbAction = MakeNamed<QComboBox>(frame, "cmbAction");
    cmbStatus = MakeNamed<QComboBox>(frame, "cmbStatus");
    cmbChannel = MakeNamed<QComboBox>(frame, "cmbChannel");
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"), true);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCNotificationLog::RefreshLog);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblAction", QStringLiteral("Action"), cmbAction, 2);
    AddLabelledField(row, frame, "lblStatus", QStringLiteral("Status"), cmbStatus, 1);
    AddLabelledField(row, frame, "lblChannel", QStringLiteral("Channel"), cmbChannel, 1);
    row->addStretch(1);
    row->addWidget(cmdRefresh);
    return frame;
}

void frmVCNotificationLog::RefreshLog()
{
    QList<mdlVCNotification::LogRow> rows;
    QString message;
    if (!mdlVCNotification::LoadNotificationLog(
            {FilterValue(cmbAction), FilterValue(cmbStatus), FilterValue(cmbChannel), kRowLimit}, &rows, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    lvwData->clear();
    for (const auto& r : rows)
        CollectionScreens::AddListRow(lvwData,
                                      {QString::number(r.id), r.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                       r.actionKey, r.channel, r.recipient, r.title, r.status, r.error},
                                      {});
    lblFooter->setText(QStringLiteral("%1 log row(s) shown (latest %2 max). Refreshed at %3")
                           .arg(rows.size())
                           .arg(kRowLimit)
                           .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}
