/*
 * Lets a user compose an SMS or e-mail, choose which families get it, and store or send it, with
 * past broadcasts listed below. The channel, target type and target filter combos are the shared
 * state: the recipient label, a saved draft and a send all read them. A change of target type
 * reloads the filter choices before recounting. SendNow stores the typed draft first and then
 * sends by the id it got back, and the history is reloaded after a successful save and after a
 * send attempt.
 */
#include "frmVCBroadcast.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCBroadcast.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>

VORN_REGISTER_FORM(frmVCBroadcast);

using namespace NamedControls;

namespace {

// The target list's entries and their codes, by position.
const struct {
    const char* caption;
    // A reference to the constant in mdlVCBroadcast, not a copy. An entry's position is its index
    // in cmbTargetType, so the combo must be filled in table order.
    const QString& code;
} kBroadcastTargets[] = {
    {"All Families", mdlVCBroadcast::kAllFamilies},
    {"By Area", mdlVCBroadcast::kByArea},
    {"By Street", mdlVCBroadcast::kByStreet},
    {"Pending Collection", mdlVCBroadcast::kPendingCollection},
    {"Welfare Needy", mdlVCBroadcast::kWelfareNeedy},
};

} // namespace

frmVCBroadcast::frmVCBroadcast(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCBroadcast"), QStringLiteral("Mass SMS / Email Broadcast"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* fraHistory = MakeNamed<QGroupBox>(fraMain, "fraHistory", QStringLiteral(" Broadcast History "));
    lvwHistory = MakeReportList(fraHistory, "lvwHistory");
    (new QVBoxLayout(fraHistory))->addWidget(lvwHistory);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildCompose(fraMain));
    main->addWidget(fraHistory, 1);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        LoadBroadcastHistory();
        return true;
    });

    // The widgets exist by now, but the combos are still empty and their change handlers
    // unconnected. A refusal leaves them that way.
    if (!Admit(mdlVCBroadcast::kViewKey))
        return;
    SetReportColumns(lvwHistory, {{QStringLiteral("Date"), 1300},
                                  {QStringLiteral("Title"), 2200},
                                  {QStringLiteral("Channel"), 800},
                                  {QStringLiteral("Sent"), 700},
                                  {QStringLiteral("Failed"), 700},
                                  {QStringLiteral("Status"), 1100}});
    // Columns 3 and 4 are Sent and Failed. LoadBroadcastHistory passes the same two indexes for
    // its cells, so a moved column must be changed in both places.
    for (const int column : {3, 4})
        lvwHistory->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    cmbChannel->addItems({QStringLiteral("SMS"), QStringLiteral("EMAIL")});
    for (const auto& target : kBroadcastTargets)
        cmbTargetType->addItem(QString::fromLatin1(target.caption));
    // Connected after the items are added, because adding the first item to an empty combo already
    // changes its index. The count is asked for explicitly here since LoadTargetFilter blocks the
    // filter combo's own signal.
    connect(cmbTargetType, &QComboBox::currentIndexChanged, this, [this] {
        LoadTargetFilter();
        RefreshRecipientCount();
    });
    connect(cmbTargetFilter, &QComboBox::currentIndexChanged, this, &frmVCBroadcast::RefreshRecipientCount);
    // An e-mail reaches only families with a portal login's address, so the channel counts too.
    connect(cmbChannel, &QComboBox::currentIndexChanged, this, &frmVCBroadcast::RefreshRecipientCount);
    // Filling the combos above ran no handler, so the first state is loaded by hand. The filter
    // comes before the count, which reads it.
    LoadTargetFilter();
    RefreshRecipientCount();
    LoadBroadcastHistory();
}

QWidget* frmVCBroadcast::BuildCompose(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraCompose", QStringLiteral(" Compose Broadcast "));
    txtTitle = MakeTextBox(frame, "txtTitle");
    cmbChannel = MakeNamed<QComboBox>(frame, "cmbChannel");
    cmbTargetType = MakeNamed<QComboBox>(frame, "cmbTargetType");
    cmbTargetFilter = MakeNamed<QComboBox>(frame, "cmbTargetFilter");
    txtSubject = MakeTextBox(frame, "txtSubject");
    txtBody = MakeNamed<QPlainTextEdit>(frame, "txtBody");
    txtBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblRecipients = MakeLabel(frame, "lblRecipients", QStringLiteral("Recipients: 0"), 0, true);
    cmdSaveDraft = MakeButton(frame, "cmdSaveDraft", QStringLiteral("Save Draft"), true);
    cmdSendNow = MakeButton(frame, "cmdSendNow", QStringLiteral("Send Now"), true);
    // A draft and a send are for whoever may send; the others see the recipients only.
    for (QPushButton* button : {cmdSaveDraft, cmdSendNow})
        button->setVisible(mdlPermission::IsActionAllowed(mdlVCBroadcast::kSendKey));
    prgSend = MakeNamed<QProgressBar>(frame, "prgSend");
    prgSend->setVisible(false);

    auto* grid = new QGridLayout(frame);
    // The column argument counts caption and control pairs, not grid columns: pair 0 uses grid
    // columns 0 and 1, pair 1 uses 2 and 3.
    const auto field = [&](int row, int column, const char* name, const char* caption, QWidget* control) {
        grid->addWidget(MakeLabel(frame, name, QString::fromLatin1(caption)), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    field(0, 0, "lblTitle", "Title:", txtTitle);
    field(0, 1, "lblChannel", "Channel:", cmbChannel);
    field(1, 0, "lblTarget", "Target:", cmbTargetType);
    field(1, 1, "lblFilter", "Filter:", cmbTargetFilter);
    field(2, 0, "lblSubject", "Subject:", txtSubject);
    grid->addWidget(MakeLabel(frame, "lblMessage", QStringLiteral("Message:")), 3, 0, Qt::AlignTop);
    grid->addWidget(txtBody, 3, 1, 1, 3);
    grid->addWidget(MakeLabel(frame, "lblHint", QStringLiteral("Variables: {PartyName}, {Date}")), 4, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(lblRecipients);
    actions->addWidget(prgSend, 1);
    actions->addStretch(1);
    actions->addWidget(cmdSaveDraft);
    actions->addWidget(cmdSendNow);
    grid->addLayout(actions, 5, 0, 1, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    connect(cmdSaveDraft, &QPushButton::clicked, this, &frmVCBroadcast::SaveDraft);
    connect(cmdSendNow, &QPushButton::clicked, this, &frmVCBroadcast::SendNow);
    return frame;
}

// Turns the selected position into its code, for example index 2 into kByStreet. With nothing
// selected the index is -1 and the code falls back to kAllFamilies.
QString frmVCBroadcast::TargetTypeCode() const
{
    const int index = cmbTargetType->currentIndex();
    return index >= 0 && index < static_cast<int>(std::size(kBroadcastTargets)) ? kBroadcastTargets[index].code
                                                                       : mdlVCBroadcast::kAllFamilies;
}

void frmVCBroadcast::LoadTargetFilter()
{
    // Clearing and refilling move the current index, and each move would otherwise run a recipient
    // count against a half-filled list. The block lasts until the method returns, so callers must
    // refresh the count themselves.
    const QSignalBlocker quiet(cmbTargetFilter);
    cmbTargetFilter->clear();
    for (const auto& choice : mdlVCBroadcast::TargetFilterChoices(TargetTypeCode()))
        cmbTargetFilter->addItem(choice.text, choice.id);
    // A target type without choices leaves the index at -1, which TypedDraft turns into an empty
    // filter.
    cmbTargetFilter->setCurrentIndex(cmbTargetFilter->count() > 0 ? 0 : -1);
}

// Takes the filter from TypedDraft, so the number shown follows the same rule for an unselected
// filter as the draft that is stored.
void frmVCBroadcast::RefreshRecipientCount()
{
    lblRecipients->setText(QStringLiteral("Recipients: %1")
                               .arg(mdlVCBroadcast::CountBroadcastRecipients(TargetTypeCode(), TypedDraft().targetFilter,
                                                                             cmbChannel->currentText())));
}

// The list is cleared only once the rows have been loaded, so a failed load keeps the rows already
// on screen.
void frmVCBroadcast::LoadBroadcastHistory()
{
    QList<mdlVCBroadcast::HistoryRow> rows;
    QString message;
    if (!mdlVCBroadcast::LoadBroadcastHistory(&rows, &message))
        return;
    lvwHistory->clear();
    // Fixes the month names to English whatever the system locale, giving for example 05-Mar
    // 14:07.
    const QLocale english(QLocale::English);
    for (const auto& r : rows) {
        auto* item = CollectionScreens::AddListRow(lvwHistory,
                                                   {english.toString(r.created, QStringLiteral("dd-MMM HH:mm")), r.title,
                                                    r.channel, QString::number(r.sent), QString::number(r.failed),
                                                    r.status},
                                                   {3, 4});
        item->setData(0, Qt::UserRole, r.id);
    }
}

mdlVCBroadcast::Draft frmVCBroadcast::TypedDraft() const
{
    // The values are matched to the draft by position, so their order matters. Title and subject
    // are trimmed, while the body keeps its spaces and line breaks as typed.
    return {txtTitle->text().trimmed(),
            cmbChannel->currentText(),
            TargetTypeCode(),
            cmbTargetFilter->currentIndex() >= 0 ? cmbTargetFilter->currentData().toString() : QString(),
            txtSubject->text().trimmed(),
            txtBody->toPlainText()};
}

void frmVCBroadcast::SaveDraft()
{
    QString message;
    // A positive result is the id of the stored broadcast; zero or less means failure, with the
    // reason in message. The typed texts stay in place either way.
    if (mdlVCBroadcast::SaveBroadcast(TypedDraft(), &message) <= 0) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Draft saved."));
    LoadBroadcastHistory();
}

// Runs the checks that need no answer from the user first: the send right, the draft's contents,
// then the recipient count. Nothing is stored until the user has confirmed, so answering No leaves
// no draft behind.
void frmVCBroadcast::SendNow()
{
    // Taken once at the start, so the draft that was checked is also the one that is stored.
    const mdlVCBroadcast::Draft draft = TypedDraft();
    if (!mdlPermission::IsActionAllowed(mdlVCBroadcast::kSendKey)) {
        CollectionScreens::Warn(mdlPermission::DeniedRight(mdlVCBroadcast::kSendKey));
        return;
    }
    if (const QString problem = mdlVCBroadcast::DraftProblem(draft); !problem.isEmpty()) {
        CollectionScreens::Warn(problem);
        return;
    }
    if (mdlVCBroadcast::CountBroadcastRecipients(TargetTypeCode(), draft.targetFilter, cmbChannel->currentText()) == 0) {
        CollectionScreens::Warn(mdlVCBroadcast::NoRecipientsText(cmbChannel->currentText()));
        return;
    }
    if (MsgBox(QStringLiteral("Send broadcast to %1?\nThis cannot be undone.").arg(lblRecipients->text()),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Send"))
        != MsgResult::Yes)
        return;
    QString message;
    // SendBroadcast works from a stored id, so the draft must be saved before it. If saving fails,
    // nothing is sent.
    const int id = mdlVCBroadcast::SaveBroadcast(draft, &message);
    if (id <= 0) {
        CollectionScreens::Warn(message);
        return;
    }
    // The progress callback runs the event loop during the send, so both buttons are disabled to
    // keep a second save or send from starting inside this one. They are enabled again before the
    // outcome is examined, which covers the failure and success paths alike.
    cmdSaveDraft->setEnabled(false);
    cmdSendNow->setEnabled(false);
    prgSend->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<mdlVCBroadcast::Outcome> outcome = mdlVCBroadcast::SendBroadcast(
        id,
        [this](int done, int total) {
            prgSend->setRange(0, total);
            prgSend->setValue(done);
            // Lets the progress bar repaint while the send holds this thread. User input is not
            // handled here; it stays queued until events are processed normally again.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        &message);
    QApplication::restoreOverrideCursor();
    prgSend->setVisible(false);
    cmdSaveDraft->setEnabled(true);
    cmdSendNow->setEnabled(true);
    // An empty outcome is explained by message, while an outcome with nothing sent has its own
    // text. Testing outcome first keeps the dereference valid.
    if (!outcome || outcome->sent == 0) {
        // A send refused, cut off or reaching nobody keeps the texts, to send again.
        CollectionScreens::Warn(outcome ? mdlVCBroadcast::OutcomeText(*outcome) : message);
        LoadBroadcastHistory();
        return;
    }
    // A partial send counts as done: with 8 sent and 2 not sent the user gets a warning instead of
    // a notice, but the texts below are still cleared.
    if (outcome->NotSent() > 0)
        CollectionScreens::Warn(mdlVCBroadcast::OutcomeText(*outcome));
    else
        CollectionScreens::Inform(mdlVCBroadcast::OutcomeText(*outcome));
    txtTitle->clear();
    txtSubject->clear();
    txtBody->clear();
    LoadBroadcastHistory();
}
