/*
 * Lists the alerts that pass a severity and state filter, and lets the user run the rules,
 * acknowledge an alert or resolve one. The actions that change alerts check their permission when
 * used and then call RefreshAlerts, so the list is read again from the store and not patched in
 * place. The chosen alert is known by the id kept in the list's first column.
 */
#include "frmVCAlertList.h"
#include "services/mdlPermission.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCAlert.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmVCAlertList);

using namespace NamedControls;

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm");

} // namespace

frmVCAlertList::frmVCAlertList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCAlertList"), QStringLiteral(" VILLAGE CARE - ALERTS"), parent)
{
    auto* fraMain = MakeMainFrame();
    // Creates the filter controls, the list and the status label. RefreshAlerts uses all of them,
    // so this must come before the first refresh.
    CollectionScreens::LayOutReport(fraMain, BuildFilter(fraMain), {}, &lvwData, &lblStatus, "lblStatus");
    PreviewKeysWithReload([this] { RefreshAlerts(); });

    // A refused user's form stops here, with no columns set, no alerts read and the filter signals
    // unconnected.
    if (!Admit(mdlVCAlert::kViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    // The ID column has width 0, so it is out of sight but still readable by PickedAlert. The
    // order must match the row texts in RefreshAlerts.
    SetReportColumns(lvwData, {{QStringLiteral("ID"), 0},
                               {QStringLiteral("Severity"), 1100},
                               {QStringLiteral("Rule"), 2200},
                               {QStringLiteral("Ref"), 1500},
                               {QStringLiteral("Title"), 3800},
                               {QStringLiteral("First Seen"), 1700},
                               {QStringLiteral("Last Seen"), 1700},
                               {QStringLiteral("Status"), 1800}});
    RefreshAlerts();
    // activated and clicked fire on user action and not when code sets a value, so a choice made
    // in code does not reload the list.
    connect(cmbSeverity, &QComboBox::activated, this, &frmVCAlertList::RefreshAlerts);
    for (QCheckBox* box : {chkIncludeResolved, chkIncludeAcked})
        connect(box, &QCheckBox::clicked, this, &frmVCAlertList::RefreshAlerts);
}

QWidget* frmVCAlertList::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter");
    cmbSeverity = MakeChoice(frame, "cmbSeverity",
                             {QStringLiteral("ALL"), QStringLiteral("CRITICAL"), QStringLiteral("WARNING"),
                              QStringLiteral("INFO")});
    chkIncludeResolved = MakeNamed<QCheckBox>(frame, "chkIncludeResolved", QStringLiteral("Include resolved"));
    chkIncludeAcked = MakeNamed<QCheckBox>(frame, "chkIncludeAcked", QStringLiteral("Include acknowledged"));
    // Set before the first load, so the form opens with acknowledged alerts listed and resolved
    // ones left out.
    chkIncludeAcked->setChecked(true);
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"));
    cmdRun = MakeButton(frame, "cmdRun", QStringLiteral("RUN NOW"), true);
    auto* cmdAck = MakeButton(frame, "cmdAck", QStringLiteral("ACKNOWLEDGE"));
    auto* cmdResolve = MakeButton(frame, "cmdResolve", QStringLiteral("RESOLVE"));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCAlertList::RefreshAlerts);
    connect(cmdRun, &QPushButton::clicked, this, &frmVCAlertList::RunRules);
    connect(cmdAck, &QPushButton::clicked, this, &frmVCAlertList::Acknowledge);
    connect(cmdResolve, &QPushButton::clicked, this, &frmVCAlertList::Resolve);
    // Each command is offered to whoever may do it.
    cmdRun->setVisible(mdlPermission::IsActionAllowed(mdlVCAlert::kRunKey));
    cmdAck->setVisible(mdlPermission::IsActionAllowed(mdlVCAlert::kAcknowledgeKey));
    cmdResolve->setVisible(mdlPermission::IsActionAllowed(mdlVCAlert::kResolveKey));

    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblSeverity", QStringLiteral("Severity"), cmbSeverity);
    row->addWidget(chkIncludeResolved);
    row->addWidget(chkIncludeAcked);
    row->addStretch(1);
    for (QPushButton* button : {cmdRefresh, cmdRun, cmdAck, cmdResolve})
        row->addWidget(button);
    return frame;
}

// Loads into a local list first; on failure the rows and the status line from the last good load
// stay on screen.
void frmVCAlertList::RefreshAlerts()
{
    QList<mdlVCAlert::AlertRow> rows;
    QString message;
    if (!mdlVCAlert::LoadAlerts({cmbSeverity->currentText(), chkIncludeResolved->isChecked(),
                                 chkIncludeAcked->isChecked()},
                                &rows, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    // Removes the rows but keeps the column headers set in the constructor.
    lvwData->clear();
    for (const auto& alert : rows)
        CollectionScreens::AddListRow(lvwData,
                                      {QString::number(alert.id), alert.severity, alert.ruleName, alert.reference,
                                       alert.title, alert.firstSeen.toString(kStampFormat),
                                       alert.lastSeen.toString(kStampFormat), alert.state},
                                      {});
    lblStatus->setText(QStringLiteral("%1 alert(s) loaded at %2")
                           .arg(rows.size())
                           .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

// Checks the permission again, although the button is hidden from users without it. The list is
// refreshed whatever the outcome, so it also shows what a run did before it failed.
void frmVCAlertList::RunRules()
{
    if (!FormPrompts::Allowed(mdlVCAlert::kRunKey))
        return;
    int count = 0;
    QString message;
    cmdRun->setEnabled(false);
    // Override cursors are stacked, so this call needs its matching restore. A return added
    // between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paints between rules; typed input waits for the run.
    mdlVCAlert::EvaluateAllRules(&count, &message, QDateTime::currentDateTime(), [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Restored before the messages, so the user answers them with a normal cursor.
    QApplication::restoreOverrideCursor();
    cmdRun->setEnabled(true);
    FormPrompts::Tell(message); // a failed run says why and counts no rule
    FormPrompts::Inform(QStringLiteral("Evaluated %1 rule(s).").arg(count));
    RefreshAlerts();
}

// Gives the selected alert's id, or 0 when nothing is selected or the action is not allowed.
// Callers need no message of their own for a missing selection, as it is shown here.
int frmVCAlertList::PickedAlert(const QString& actionKey)
{
    QTreeWidgetItem* item = lvwData->currentItem();
    if (!item) {
        FormPrompts::Warn(QStringLiteral("Pick an alert first."));
        return 0;
    }
    if (!FormPrompts::Allowed(actionKey))
        return 0;
    // Reads the hidden ID column: "42" gives 42, and text that is no number gives 0, which callers
    // also take as nothing picked.
    return item->text(0).toInt();
}

void frmVCAlertList::Acknowledge()
{
    const int alertID = PickedAlert(mdlVCAlert::kAcknowledgeKey);
    if (alertID == 0)
        return;
    // A cancelled prompt acknowledges with an empty note.
    const QString notes = InputBox(QStringLiteral("Notes (optional):"), QStringLiteral("Acknowledge Alert"));
    QString message;
    // A refusal returns without a refresh, so the list and its selection stay as they were.
    if (!mdlVCAlert::AcknowledgeAlert(alertID, notes, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Acknowledged."));
    RefreshAlerts();
}

// Unlike acknowledging, this asks for confirmation first. The id test comes first in the
// condition, so the question does not appear when no alert was picked.
void frmVCAlertList::Resolve()
{
    const int alertID = PickedAlert(mdlVCAlert::kResolveKey);
    if (alertID == 0
        || MsgBox(QStringLiteral("Mark this alert resolved?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    if (!mdlVCAlert::ResolveAlert(alertID, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Resolved."));
    // Read again so the row shows its new state, or drops out if the filter no longer admits it.
    // The old selection is lost with the cleared rows.
    RefreshAlerts();
}
