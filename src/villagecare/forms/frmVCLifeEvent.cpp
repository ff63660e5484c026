/*
 * Builds an entry for life events above a list of recent ones, and passes saving and removal on to
 * mdlVCLifeEvent. The constructor creates the controls first and then asks for admission, so a
 * refused user is left with empty boxes and no rows. Save checks the two required boxes, hands
 * over a LifeEvent, then empties the entry and reloads the list. RemoveSelected reads the event
 * number back out of the list's first column, so it and LoadRecentEvents must agree on the column
 * order.
 */
#include "frmVCLifeEvent.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCChoices.h"
#include "villagecare/mdlVCLifeEvent.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCLifeEvent);

namespace {

using namespace NamedControls;

} // namespace

frmVCLifeEvent::frmVCLifeEvent(QWidget* parent) : GuardedForm(QStringLiteral("frmVCLifeEvent"), QStringLiteral(" LIFE EVENTS"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvEvents = MakeReportList(fraMain, "lvEvents",
                              {{QStringLiteral("ID"), 600},
                               {QStringLiteral("Type"), 1300},
                               {QStringLiteral("Member"), 3000},
                               {QStringLiteral("Date"), 1300},
                               {QStringLiteral("Place"), 2000},
                               {QStringLiteral("Detail"), 3000},
                               {QStringLiteral("Private"), 900}});
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(MakeLabel(fraMain, "lblHint",
                                QStringLiteral("Record births, deaths, marriages, divorces, migrations. Some events "
                                               "auto-update member status.")));
    layout->addWidget(BuildEntry(fraMain));
    layout->addWidget(lvEvents, 1);
    auto* cmdRemove = MakeButton(fraMain, "cmdRemove", QStringLiteral("REMOVE SELECTED EVENT"));
    cmdRemove->setToolTip(QStringLiteral("Takes back an event recorded by mistake; record it again to correct it"));
    connect(cmdRemove, &QPushButton::clicked, this, &frmVCLifeEvent::RemoveSelected);
    auto* below = new QHBoxLayout;
    below->addStretch(1);
    below->addWidget(cmdRemove);
    layout->addLayout(below);
    PreviewKeys();

    // Admission is asked after the controls exist but before any data is loaded; the steps below
    // are skipped when it is refused.
    if (!Admit(QStringLiteral("VCLIFEEVENT_RECORD"),
               QStringLiteral("Access Denied - You don't have permission to record life events.")))
        return;
    Caption()->setText(QStringLiteral("LIFE EVENTS"));
    cmbEventType->addItems(mdlVCLifeEvent::EventTypes());
    // Adding items to an empty combo box selects the first one, so the selection is taken away
    // again. Save reads an index below 0 as "nothing picked".
    cmbEventType->setCurrentIndex(-1);
    // The member boxes must be filled before ClearEntry, which selects starting rows in them.
    FillMembers();
    LoadRecentEvents();
    ClearEntry();
}

QWidget* frmVCLifeEvent::BuildEntry(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraEntry", QStringLiteral("  RECORD LIFE EVENT"));
    cmbEventType = MakeNamed<QComboBox>(frame, "cmbEventType");
    cmbMember = MakeNamed<QComboBox>(frame, "cmbMember");
    dtEventDate = MakeDatePicker(frame, "dtEventDate", QDate::currentDate());
    txtPlace = MakeTextBox(frame, "txtPlace");
    txtCause = MakeTextBox(frame, "txtCause");
    cmbRelatedMember = MakeNamed<QComboBox>(frame, "cmbRelatedMember");
    txtWitnesses = MakeTextBox(frame, "txtWitnesses");
    txtNotes = MakeTextBox(frame, "txtNotes");
    chkPrivate = MakeNamed<QCheckBox>(frame, "chkPrivate", QStringLiteral("Mark as Private (admin-only)"));
    // Enter in these text boxes moves on to the next field. The casts give the braced list one
    // element type, which the loop needs.
    for (QWidget* box : {static_cast<QWidget*>(txtPlace), static_cast<QWidget*>(txtCause),
                         static_cast<QWidget*>(txtWitnesses), static_cast<QWidget*>(txtNotes)})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    // The member box is left out here because it gets its own key handling from
    // InstallMemberListKeys below.
    for (QComboBox* list : {cmbEventType, cmbRelatedMember})
        InputHelpers::InstallKeyRule(list, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    VCFamilyChoice::InstallMemberListKeys(this, cmbMember);
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("RECORD EVENT"), true);
    auto* cmdClear = MakeButton(frame, "cmdClear", QStringLiteral("Clear"));
    connect(cmdSave, &QPushButton::clicked, this, &frmVCLifeEvent::Save);
    connect(cmdClear, &QPushButton::clicked, this, &frmVCLifeEvent::ClearEntry);
    LayOutFieldGrid(frame,
                    {{"Event Type:", cmbEventType},
                     {"Member:", cmbMember},
                     {"Date:", dtEventDate},
                     {"Place:", txtPlace},
                     {"Cause/Detail:", txtCause},
                     {"Related:", cmbRelatedMember},
                     {"Witnesses:", txtWitnesses},
                     {"Notes:", txtNotes},
                     {"", chkPrivate}},
                    {cmdSave, cmdClear}, 1, 2);
    return frame;
}

// Fills the two member boxes from two separate loads that differ in the flag passed. The related
// box gets a "(None)" row on top, while the member box gets no such caption because a member is
// required.
void frmVCLifeEvent::FillMembers()
{
    mdlComboData::Items members;
    mdlVCChoices::LoadTenantMembers(true, &members);
    VCFamilyChoice::FillItems(cmbMember, {}, members);
    mdlVCChoices::LoadTenantMembers(false, &members);
    VCFamilyChoice::FillItems(cmbRelatedMember, QStringLiteral("(None)"), members);
}

void frmVCLifeEvent::RemoveSelected()
{
    // There is no current item while the list is empty, so this must be tested before the texts
    // are read.
    const QTreeWidgetItem* item = lvEvents->currentItem();
    if (!item) {
        FormPrompts::Warn(QStringLiteral("Select an event in the list first."));
        return;
    }
    // Removal is checked against its own key at the moment of the click, apart from the admission
    // made when the form opened.
    if (!FormPrompts::Allowed(mdlVCLifeEvent::kCorrectKey))
        return;
    // Columns 1 and 2 hold the type and the member. Passing both to one arg call fills the two
    // places in a single pass, so a percent sign in the first text is not taken for a placeholder.
    const QString reason = InputBox(QStringLiteral("Why is this %1 of %2 removed?").arg(item->text(1), item->text(2)),
                                    QStringLiteral("Remove Life Event"));
    // A blank reason, or one of spaces alone, ends the removal before anything is changed.
    if (reason.trimmed().isEmpty())
        return;
    QString message;
    // Column 0 carries the event number as text, so it has to stay a plain number for toInt to
    // find the right event.
    if (!mdlVCLifeEvent::RemoveLifeEvent(item->text(0).toInt(), reason, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Life event removed."));
    // Events can change a member's status, so the member boxes are loaded again along with the
    // list.
    FillMembers();
    LoadRecentEvents();
}

void frmVCLifeEvent::LoadRecentEvents()
{
    QList<mdlVCLifeEvent::RecentEvent> rows;
    QString error;
    // The old rows go first, so a failed load does not leave outdated events on screen beside the
    // error.
    lvEvents->clear();
    if (!mdlVCLifeEvent::LoadRecentEvents(&rows, &error))
        MsgBox(QStringLiteral("LoadRecentEvents Error: ") + error);
    // The value order follows the headings set in the constructor. An invalid date turns into an
    // empty text, and a public event leaves the last column blank.
    for (const mdlVCLifeEvent::RecentEvent& e : rows)
        lvEvents->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(e.eventID), e.eventType, e.memberName, e.eventDate.toString(QStringLiteral("yyyy-MM-dd")),
             e.place, e.detail, e.isPrivate ? QStringLiteral("Yes") : QString()}));
}

void frmVCLifeEvent::Save()
{
    if (cmbEventType->currentIndex() < 0) {
        FormPrompts::Warn(QStringLiteral("Please pick event type."));
        cmbEventType->setFocus();
        return;
    }
    if (cmbMember->currentIndex() < 0) {
        FormPrompts::Warn(QStringLiteral("Please pick a member."));
        cmbMember->setFocus();
        return;
    }
    const mdlVCLifeEvent::LifeEvent event{.eventType = cmbEventType->currentText(),
                                          .memberID = ComboHelpers::GetComboID(cmbMember),
                                          .eventDate = dtEventDate->date(),
                                          .place = txtPlace->text(),
                                          .cause = txtCause->text(),
                                          .relatedMemberID = ComboHelpers::GetComboID(cmbRelatedMember),
                                          .witnesses = txtWitnesses->text(),
                                          .notes = txtNotes->text(),
                                          .isPrivate = chkPrivate->isChecked()};
    int eventID = 0;
    QString message;
    // On refusal the entry keeps what was typed, so the user can change it and save again.
    if (!mdlVCLifeEvent::RecordLifeEvent(event, &eventID, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Life event recorded successfully."));
    ClearEntry();
    LoadRecentEvents();
}

// Serves the constructor, the Clear button and a successful Save. The event type is left as chosen
// and receives the focus.
void frmVCLifeEvent::ClearEntry()
{
    for (QLineEdit* box : {txtPlace, txtCause, txtWitnesses, txtNotes})
        box->clear();
    chkPrivate->setChecked(false);
    // The member goes back to no selection, which Save refuses, while the related box goes to row
    // 0, its "(None)" entry.
    cmbMember->setCurrentIndex(-1);
    cmbRelatedMember->setCurrentIndex(0);
    dtEventDate->setDate(QDate::currentDate());
    cmbEventType->setFocus();
}
