/*
 * Edits one staff user's notification channels at a time, with a defaults row and a grid of
 * per-action overrides. LoadUser turns the combo's choice into mUserID, then refills the defaults
 * and the grid from the stored preferences. A click on a grid row puts its key in mActionKey and
 * loads the row's check boxes. The write slots act on these two members, not on what the combo or
 * grid currently highlights. A successful write of any kind reloads the grid, which forgets the
 * picked row, so the next override needs a new pick.
 */
#include "frmVCNotificationPreference.h"
#include "core/base/Session.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCNotificationPreference);

using namespace NamedControls;
using mdlVCNotification::Preference;

namespace {

// Set whenever LoadActionGrid drops the pick; a row's action key replaces it on the next click.
const QString kPickPrompt = QStringLiteral("(pick a row to override)");

QString YesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Serves both the defaults boxes and the row boxes. It only changes what is shown; nothing is
// stored until one of the save buttons is clicked.
void SetChannels(QCheckBox* email, QCheckBox* sms, QCheckBox* inApp, bool emailOn, bool smsOn, bool inAppOn)
{
    email->setChecked(emailOn);
    sms->setChecked(smsOn);
    inApp->setChecked(inAppOn);
}

} // namespace

frmVCNotificationPreference::frmVCNotificationPreference(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCNotificationPreference"),
                  QStringLiteral(" VILLAGE CARE - NOTIFICATION PREFERENCES"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildUser(fraMain));
    layout->addWidget(BuildDefaults(fraMain));
    layout->addWidget(BuildOverrides(fraMain), 1);
    // A reload goes through LoadUser, so it overwrites unsaved defaults and drops the picked row.
    // While the user combo is empty its index is -1 and the reload does nothing.
    PreviewKeysWithReload([this] { LoadUser(); });

    // All widgets exist by now, so no member pointer is left null when a login is refused.
    // Returning here keeps the user list and the preferences from being read.
    if (!Admit(mdlVCNotification::kPrefViewKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    // The order matters: LoadUser reads the combo index that LoadUserList sets. The explicit call
    // is needed because setting the index from code does not raise activated.
    LoadUserList();
    LoadUser();
}

QWidget* frmVCNotificationPreference::BuildUser(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraUser", QStringLiteral(" User "));
    cmbUser = MakeNamed<QComboBox>(frame, "cmbUser");
    auto* cmdLoadUser = MakeButton(frame, "cmdLoadUser", QStringLiteral("LOAD"), true);
    lblUserNote = MakeLabel(frame, "lblUserNote");
    // activated fires only when a person chooses an entry, so filling the combo does not trigger a
    // load. LOAD runs the same slot and rereads the current user.
    connect(cmbUser, &QComboBox::activated, this, &frmVCNotificationPreference::LoadUser);
    connect(cmdLoadUser, &QPushButton::clicked, this, &frmVCNotificationPreference::LoadUser);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(cmbUser, 2);
    row->addWidget(cmdLoadUser);
    row->addWidget(lblUserNote, 3);
    return frame;
}

QWidget* frmVCNotificationPreference::BuildDefaults(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDefaults",
                                       QStringLiteral(" Defaults for All Actions  (ActionKey = 'ALL') "));
    chkGlobalEmail = MakeNamed<QCheckBox>(frame, "chkGlobalEmail", QStringLiteral("Email"));
    chkGlobalSMS = MakeNamed<QCheckBox>(frame, "chkGlobalSMS", QStringLiteral("SMS"));
    chkGlobalInApp = MakeNamed<QCheckBox>(frame, "chkGlobalInApp", QStringLiteral("In-App"));
    txtQuietStart = MakeEntryBox(frame, "txtQuietStart");
    txtQuietEnd = MakeEntryBox(frame, "txtQuietEnd");
    // The cap applies to text set from code as well as to typing, so LoadDefaults shows at most
    // ten characters of a stored value.
    txtQuietStart->setMaxLength(10);
    txtQuietEnd->setMaxLength(10);
    auto* cmdSaveGlobal = MakeButton(frame, "cmdSaveGlobal", QStringLiteral("SAVE DEFAULTS"), true);
    connect(cmdSaveGlobal, &QPushButton::clicked, this, &frmVCNotificationPreference::SaveDefaults);
    auto* grid = new QGridLayout(frame);
    auto* row = new QHBoxLayout;
    for (QCheckBox* box : {chkGlobalEmail, chkGlobalSMS, chkGlobalInApp})
        row->addWidget(box);
    row->addSpacing(20);
    AddLabelledField(row, frame, "lblQuietStart", QStringLiteral("Quiet From"), txtQuietStart);
    AddLabelledField(row, frame, "lblQuietEnd", QStringLiteral("To"), txtQuietEnd);
    row->addStretch(1);
    row->addWidget(cmdSaveGlobal);
    grid->addLayout(row, 0, 0);
    grid->addWidget(MakeLabel(frame, "lblDefaultsHelp",
                              QStringLiteral("Apply to all VC notification actions. Per-action overrides below take "
                                             "priority.")),
                    1, 0);
    return frame;
}

QWidget* frmVCNotificationPreference::BuildOverrides(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraOverrides", QStringLiteral(" Per-Action Overrides "));
    lvwData = MakeReportList(frame, "lvwData",
                             {{QStringLiteral("Action Key"), 2800},
                              {QStringLiteral("Description"), 3600},
                              {QStringLiteral("Email"), 1000},
                              {QStringLiteral("SMS"), 1000},
                              {QStringLiteral("InApp"), 1000},
                              {QStringLiteral("Override?"), 1200}});
    // Email, SMS and InApp by position. LoadActionGrid centres the same three indexes and
    // PickAction reads the key from column 0, so a moved column must be changed in all these
    // places.
    for (const int column : {2, 3, 4})
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    // Only a mouse click picks an action. Moving through the list with the arrow keys leaves
    // mActionKey as it was, and lblRowAction shows which action the buttons will act on.
    connect(lvwData, &QTreeWidget::itemClicked, this, &frmVCNotificationPreference::PickAction);
    lblRowAction = MakeLabel(frame, "lblRowAction", QStringLiteral("(pick a row)"), 0, true);
    chkRowEmail = MakeNamed<QCheckBox>(frame, "chkRowEmail", QStringLiteral("Email"));
    chkRowSMS = MakeNamed<QCheckBox>(frame, "chkRowSMS", QStringLiteral("SMS"));
    chkRowInApp = MakeNamed<QCheckBox>(frame, "chkRowInApp", QStringLiteral("In-App"));
    auto* cmdSaveRow = MakeButton(frame, "cmdSaveRow", QStringLiteral("SAVE OVERRIDE"), true);
    auto* cmdClearRow = MakeButton(frame, "cmdClearRow", QStringLiteral("CLEAR OVERRIDE"));
    connect(cmdSaveRow, &QPushButton::clicked, this, &frmVCNotificationPreference::SaveOverride);
    connect(cmdClearRow, &QPushButton::clicked, this, &frmVCNotificationPreference::ClearOverride);
    auto* editor = new QHBoxLayout;
    editor->addWidget(lblRowAction, 1);
    for (QCheckBox* box : {chkRowEmail, chkRowSMS, chkRowInApp})
        editor->addWidget(box);
    editor->addWidget(cmdSaveRow);
    editor->addWidget(cmdClearRow);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvwData, 1);
    layout->addLayout(editor);
    return frame;
}

void frmVCNotificationPreference::LoadUserList()
{
    cmbUser->clear();
    // Combo entries are added in the order of mUsers, and LoadUser uses the combo index to look up
    // mUsers. Sorting or filtering one without the other would load the wrong person.
    mUsers = mdlVCNotification::PreferenceUsers();
    for (const auto& user : mUsers)
        cmbUser->addItem(user.displayName + QStringLiteral("   [") + user.username + QLatin1Char(']'), user.id);
    // The signed-in user first of all, else the first entry.
    const int own = cmbUser->findData(gUserID);
    // findData returns -1 when the signed-in user is not listed. With three users and no match the
    // index becomes 0; with no users it is -1, LoadUser returns and mUserID stays 0.
    cmbUser->setCurrentIndex(own >= 0 ? own : (cmbUser->count() > 0 ? 0 : -1));
}

void frmVCNotificationPreference::LoadUser()
{
    const int index = cmbUser->currentIndex();
    if (index < 0)
        return;
    const auto& user = mUsers.at(index);
    // Must be set before the two loads below, since both query by mUserID.
    mUserID = user.id;
    lblUserNote->setText(user.email + QStringLiteral("  |  ") + user.phone);
    LoadDefaults();
    LoadActionGrid();
}

void frmVCNotificationPreference::LoadDefaults()
{
    // With no stored defaults entry, value() yields a default-constructed Preference, so the boxes
    // then show that type's initial values.
    const Preference defaults = mdlVCNotification::LoadUserPreferences(mUserID).value(mdlVCNotification::kAllActions);
    SetChannels(chkGlobalEmail, chkGlobalSMS, chkGlobalInApp, defaults.email, defaults.sms, defaults.inApp);
    txtQuietStart->setText(defaults.quietStart);
    txtQuietEnd->setText(defaults.quietEnd);
}

void frmVCNotificationPreference::LoadActionGrid()
{
    lvwData->clear();
    const auto prefs = mdlVCNotification::LoadUserPreferences(mUserID);
    const QString byDefault = QStringLiteral("(default)");
    for (const auto& action : mdlVCNotification::VillageCareActions()) {
        // The lookup uses the upper-case key, as PickAction does, while column 0 keeps the
        // action's own spelling, and that spelling is what gets saved.
        const auto found = prefs.constFind(action.key.toUpper());
        // Having an entry is what counts, not its values: an override with all three channels off
        // shows "No" three times, while an action without one shows "(default)".
        const bool overridden = found != prefs.constEnd();
        auto* item = new QTreeWidgetItem(
            lvwData, {action.key, action.name, overridden ? YesNo(found->email) : byDefault,
                      overridden ? YesNo(found->sms) : byDefault, overridden ? YesNo(found->inApp) : byDefault,
                      overridden ? QStringLiteral("Override") : QString()});
        for (const int column : {2, 3, 4})
            item->setTextAlignment(column, Qt::AlignCenter);
    }
    // The rows were rebuilt, so the earlier pick no longer stands. With mActionKey empty,
    // SaveOverride and ClearOverride refuse until a row is clicked again; the row check boxes keep
    // their last state.
    lblRowAction->setText(kPickPrompt);
    mActionKey.clear();
}

void frmVCNotificationPreference::PickAction(QTreeWidgetItem* item)
{
    mActionKey = item->text(0);
    lblRowAction->setText(mActionKey);
    // Read again from storage rather than from the grid's text, where "(default)" would not tell
    // which channels are on.
    const auto prefs = mdlVCNotification::LoadUserPreferences(mUserID);
    if (const auto found = prefs.constFind(mActionKey.toUpper()); found != prefs.constEnd())
        SetChannels(chkRowEmail, chkRowSMS, chkRowInApp, found->email, found->sms, found->inApp);
    else // unsaved changes to the defaults count
        SetChannels(chkRowEmail, chkRowSMS, chkRowInApp, chkGlobalEmail->isChecked(), chkGlobalSMS->isChecked(),
                    chkGlobalInApp->isChecked());
}

bool frmVCNotificationPreference::MayChangeLoadedUser()
{
    // 0 means that no user has been loaded yet.
    if (mUserID == 0) {
        FormPrompts::Warn(QStringLiteral("Load a user first."));
        return false;
    }
    QString message;
    // The permission depends on whose preferences are loaded, and the refusal text comes from the
    // module.
    if (mdlVCNotification::MayEditPreferencesOf(mUserID, &message))
        return true;
    FormPrompts::Warn(message);
    return false;
}

void frmVCNotificationPreference::Save(const Preference& pref, const QString& success)
{
    QString message;
    // On failure the entries and the pick stay as they are, so the user can correct them and try
    // again. Only a success reaches the grid reload.
    if (!mdlVCNotification::SaveNotificationPreference(pref, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(success);
    LoadActionGrid();
}

void frmVCNotificationPreference::SaveDefaults()
{
    if (!MayChangeLoadedUser())
        return;
    // The quiet hours are trimmed and passed on as text. Saving the defaults also reloads the
    // grid, so a row picked before must be picked again.
    Save({mUserID, mdlVCNotification::kAllActions, chkGlobalEmail->isChecked(), chkGlobalSMS->isChecked(),
          chkGlobalInApp->isChecked(), txtQuietStart->text().trimmed(), txtQuietEnd->text().trimmed()},
         QStringLiteral("Defaults saved."));
}

void frmVCNotificationPreference::SaveOverride()
{
    // The checks run from user to row to permission, so the warning names the first missing step.
    // MayChangeLoadedUser repeats the user test because SaveDefaults relies on it too.
    if (mUserID == 0) {
        FormPrompts::Warn(QStringLiteral("Load a user first."));
        return;
    }
    if (mActionKey.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Pick an action row first."));
        return;
    }
    if (!MayChangeLoadedUser())
        return;
    // The two empty values are the quiet hours, which this form edits only in the defaults. The
    // success text is put together here, before the reload inside Save clears mActionKey.
    Save({mUserID, mActionKey, chkRowEmail->isChecked(), chkRowSMS->isChecked(), chkRowInApp->isChecked(), {}, {}},
         QStringLiteral("Override saved for ") + mActionKey);
}

void frmVCNotificationPreference::ClearOverride()
{
    if (mActionKey.isEmpty() || mUserID == 0) {
        FormPrompts::Warn(QStringLiteral("Pick a row first."));
        return;
    }
    // Asked only once there is a row and a user to act on. Declining returns before anything
    // changes, and the picked row stays picked.
    if (!FormPrompts::Ask({}, QStringLiteral("Remove the per-action override for %1?\nIt will inherit the defaults "
                                             "instead.")
                                  .arg(mActionKey)))
        return;
    QString message;
    // A refusal leaves the grid and the pick alone; a success reloads the grid, so the row shows
    // its current state.
    if (!mdlVCNotification::ClearNotificationPreference(mUserID, mActionKey, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Override cleared."));
    LoadActionGrid();
}
