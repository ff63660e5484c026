/*
 * Shows logged notification attempts for a range of dates, narrowed by channel and status. The
 * constructor builds the controls and connects them, then sets the starting filters once Admit has
 * let the user in. Opening the form does not query anything: rows appear only after the LOAD
 * button or Ctrl+L, which both run LoadNotificationLog. That method passes the four filter values
 * to mdlNotificationLogList and replaces the rows when the query succeeds.
 */
#include "frmNotificationLog.h"
#include "core/base/MsgBox.h"
#include "notify/mdlNotificationLogList.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmNotificationLog);

// The first entry of each filter list stands for any value.
const QStringList kChannels
    = {QStringLiteral("ALL"), QStringLiteral("SMS"), QStringLiteral("WHATSAPP"), QStringLiteral("EMAIL")};
// The statuses the dispatcher writes.
const QStringList kStatuses
    = {QStringLiteral("ALL"), QStringLiteral("SENT"), QStringLiteral("FAILED"), QStringLiteral("SKIPPED")};

// Index 0 ("ALL") and -1 (nothing chosen) both give a null string, meaning no filter. Index 2 of
// the channels gives "WHATSAPP". The texts themselves are the filter values, so "ALL" must stay
// first in both lists.
QString ChosenFilter(const QComboBox* combo)
{
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}

} // namespace

frmNotificationLog::frmNotificationLog(QWidget* parent)
    : GuardedForm(QStringLiteral("frmNotificationLog"), QStringLiteral(" NOTIFICATION LOG"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraTop = MakeNamed<QGroupBox>(fraMain, "fraTop");
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList");
    dtpFrom = MakeDatePicker(fraTop, "dtpFrom");
    dtpTo = MakeDatePicker(fraTop, "dtpTo");
    cmbChannel = MakeChoice(fraTop, "cmbChannel", kChannels);
    cmbStatus = MakeChoice(fraTop, "cmbStatus", kStatuses);
    QPushButton* cmdLoad = MakeButton(fraTop, "cmdLoad", QStringLiteral("LOAD"));
    lvwData = MakeReportList(fraList, "lvwData",
                             {{QStringLiteral("#"), 400},
                              {QStringLiteral("Date/Time"), 1800},
                              {QStringLiteral("Action"), 2500},
                              {QStringLiteral("Channel"), 1200},
                              {QStringLiteral("Recipient"), 2500},
                              {QStringLiteral("Address"), 2500},
                              {QStringLiteral("Status"), 1200},
                              {QStringLiteral("Error"), 3000}});

    auto* filterRow = new QHBoxLayout(fraTop);
    AddLabelledField(filterRow, fraTop, "lblFrom", QStringLiteral("Date From"), dtpFrom);
    AddLabelledField(filterRow, fraTop, "lblTo", QStringLiteral("Date To"), dtpTo);
    AddLabelledField(filterRow, fraTop, "lblChannel", QStringLiteral("Channel"), cmbChannel);
    AddLabelledField(filterRow, fraTop, "lblStatus", QStringLiteral("Status"), cmbStatus);
    filterRow->addWidget(cmdLoad);
    // The stretch takes the spare width and keeps the filters together on the left; below, the
    // factor 1 gives the spare height to the list.
    filterRow->addStretch(1);
    (new QVBoxLayout(fraList))->addWidget(lvwData);
    auto* mainLayout = new QVBoxLayout(fraMain);
    mainLayout->addWidget(fraTop);
    mainLayout->addWidget(fraList, 1);

    for (QComboBox* combo : {cmbChannel, cmbStatus}) {
        InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
        FormLook::InstallFocusHighlight(combo);
    }
    connect(cmdLoad, &QPushButton::clicked, this, &frmNotificationLog::LoadNotificationLog);
    PreviewKeys([this](QKeyEvent* e) { return OnLoadKey(e); });

    // Without this right the constructor ends here, and the dates and filters keep the values
    // their controls were made with.
    if (!Admit(QStringLiteral("NOTIFICATIONLOG_VIEW")))
        return;
    // The date is read once, so both ends of the range come from the same day even around
    // midnight. Opened on 17 March, the form offers 1 March to 17 March.
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(QDate(today.year(), today.month(), 1));
    dtpTo->setDate(today);
    cmbChannel->setCurrentIndex(0);
    cmbStatus->setCurrentIndex(0);
}

void frmNotificationLog::LoadNotificationLog()
{
    QList<mdlNotificationLogList::LogLine> lines;
    QString error;
    // The old rows are cleared only after this succeeds, so a failed query leaves the former
    // result on show.
    if (!mdlNotificationLogList::LoadNotificationLog(
            {dtpFrom->date(), dtpTo->date(), ChosenFilter(cmbChannel), ChosenFilter(cmbStatus)}, &lines, &error)) {
        MsgBox(QStringLiteral("LoadNotificationLog Error : ") + error);
        return;
    }
    lvwData->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(lines.size());
    int number = 0;
    // Rows are numbered from 1 in the order they arrive. The values must follow the column order
    // given to MakeReportList in the constructor.
    for (const mdlNotificationLogList::LogLine& l : lines)
        items << new QTreeWidgetItem(QStringList{QString::number(++number), l.sentAt, l.actionKey, l.channel,
                                                 l.recipientName, l.recipientAddress, l.status, l.errorText});
    // Adding all the items in one call spares the tree an insertion per row; from here on the tree
    // owns them.
    lvwData->addTopLevelItems(items);
}

// Ctrl+L (Ctrl alone) loads; Esc closes (PreviewKeys).
bool frmNotificationLog::OnLoadKey(const QKeyEvent* event)
{
    // The keypad flag is masked out before the comparison, while Shift or Alt held with Ctrl still
    // makes it fail.
    if (event->key() != Qt::Key_L || (event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    LoadNotificationLog();
    return true;
}
