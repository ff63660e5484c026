/*
 * Manages user accounts: creating and changing them, linking them to a role, a salesman and
 * branches, resetting passwords, switching them on or off and deleting them. The list gives id,
 * name and status; ShowRecord reads contact, salesman and branch links separately through mdlUser.
 * Actions work on the id held by RegisterForm, where 0 means no user is chosen, and each one tests
 * its right first. The caption of cmdSwitch doubles as the record of the chosen user's state.
 * Save, switch and delete end by reloading the list and starting a new record.
 */
#include "frmUser.h"
#include "admin/mdlBranch.h"
#include "admin/mdlRole.h"
#include "admin/mdlUser.h"
#include "core/mdlComboData.h"
#include "core/base/MsgBox.h"
#include "core/base/PasswordHash.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmUser);

const QString kSwitchOff = QStringLiteral("SWITCH OFF");
const QString kSwitchOn = QStringLiteral("SWITCH ON");
const QString kActive = QStringLiteral("Active");
const QString kSwitchedOff = QStringLiteral("Switched off");
// Sits at row 0 of the salesman box, and both ShowRecord and ClearEntry choose it by that index.
const QString kNoSalesman = QStringLiteral("-- None --");
// Marks the one salesman row added for a switched-off party. Qt::UserRole already holds the party
// id, hence the next number.
constexpr int kInactiveRole = Qt::UserRole + 1;

void Warn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

} // namespace

frmUser::frmUser(QWidget* parent)
    : RegisterForm(QStringLiteral("frmUser"), QStringLiteral("USER MANAGEMENT"),
                   {.view = QStringLiteral("USER_VIEW"), .add = QStringLiteral("USER_ADD"),
                    .edit = QStringLiteral("USER_EDIT"), .del = QStringLiteral("USER_DELETE")},
                   {.entry = QStringLiteral("fraList"), .list = {}}, parent)
{
    txtUsername = AddTextBox("txtUsername", QStringLiteral("User Name *"));
    txtPassword = AddTextBox("txtPassword", QStringLiteral("Password  *"));
    txtConfirmPassword = AddTextBox("txtConfirmPassword", QStringLiteral("Confirm Password  *"));
    // Typed passwords are never shown, and never read back from the database.
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirmPassword->setEchoMode(QLineEdit::Password);
    // Where the user's reset codes go.
    txtEmail = AddTextBox("txtEmail", QStringLiteral("E-mail"));
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone"));
    cmbRole = AddComboBox("cmbRole", QStringLiteral("Role *"));
    // The staff party whose name the user's sales documents carry.
    cmbStaff = AddComboBox("cmbStaff", QStringLiteral("Salesman"));
    chkAllBranch = AddCheckBox("chkAllBranch", QStringLiteral("All Branches"));
    lstBranch = new QListWidget;
    lstBranch->setObjectName(QStringLiteral("lstBranch"));
    lstBranch->setSelectionMode(QAbstractItemView::MultiSelection);
    AddField(lstBranch, {});
    InputHelpers::InstallKeyRule(cmbRole, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    // The list box is the context object, so the connection ends with it and the lambda cannot run
    // on a destroyed list. Disabling keeps the marks, so MarkedBranches still returns them while
    // all branches are ticked.
    connect(chkAllBranch, &QCheckBox::toggled, lstBranch, [this](bool all) { lstBranch->setEnabled(!all); });

    AddButtons(Save);
    connect(AddButton("cmdResetPwd", QStringLiteral("RESET PWD"), Right::Edit), &QPushButton::clicked, this,
            [this] { ResetPassword(); });
    cmdSwitch = AddButton("cmdSwitch", kSwitchOff, Right::Edit);
    connect(cmdSwitch, &QPushButton::clicked, this, [this] { SwitchActive(); });
    AddButtons(Delete);
    SetColumns({{QStringLiteral("ID"), 1000}, {QStringLiteral("Username"), 2500}, {QStringLiteral("Status"), 1500}});
    // Comes after all fields, buttons and columns, since the overrides it leads to use them.
    Load();
}

void frmUser::FillChoices()
{
    ComboHelpers::LoadCombo(cmbRole, mdlRole::RoleComboSource(), false);
    QString error;
    ComboHelpers::FillCombo(cmbStaff, mdlComboData::Parties(QStringLiteral("STAFF")), kNoSalesman, &error);
    // Emptied first, so that filling the choices again does not list each branch twice.
    lstBranch->clear();
    for (const mdlBranch::BranchEntry& b : mdlBranch::ListBranches()) {
        auto* item = new QListWidgetItem(b.name, lstBranch);
        item->setData(Qt::UserRole, b.id);
    }
}

void frmUser::LoadList()
{
    QList<Row> rows;
    // The status text is more than display: ShowRecord compares it with kSwitchedOff to choose the
    // button's caption, so both must use the same constants.
    for (const mdlUser::UserRow& u : mdlUser::ListUsers())
        rows.append({QString::number(u.id), u.username, u.active ? kActive : kSwitchedOff});
    FillList(rows);
}

// Role, passwords and the all-branch box keep what was last chosen or typed.
void frmUser::ShowRecord(int id, const Row& row)
{
    txtUsername->setText(row.value(1));
    cmdSwitch->setText(row.value(2) == kSwitchedOff ? kSwitchOn : kSwitchOff);
    const mdlUser::UserContact contact = mdlUser::ContactOf(id);
    txtEmail->setText(contact.email);
    txtPhone->setText(contact.phone);
    // A staff party switched off since stays linked until another is chosen, offered for this user alone.
    if (const int kept = cmbStaff->findData(true, kInactiveRole); kept > 0)
        cmbStaff->removeItem(kept);
    // Selection by id is tried first, and only a party absent from the box gets an extra row. For
    // a user linked to party 7, now switched off, a row with id 7 is added and chosen, so saving
    // passes 7 on again instead of dropping the link.
    if (contact.staffPartyId > 0 && !ComboHelpers::SelectComboByID(cmbStaff, contact.staffPartyId)) {
        cmbStaff->addItem(contact.staffName + QStringLiteral(" (inactive)"), contact.staffPartyId);
        cmbStaff->setItemData(cmbStaff->count() - 1, true, kInactiveRole);
        cmbStaff->setCurrentIndex(cmbStaff->count() - 1);
    } else if (contact.staffPartyId == 0) {
        cmbStaff->setCurrentIndex(0);
    }
    const QList<int> linked = mdlUser::LoadUserBranches(id);
    for (int i = 0; i < lstBranch->count(); ++i) {
        QListWidgetItem* item = lstBranch->item(i);
        // Sets every row, marked or not, so marks of the user shown before do not carry over.
        item->setSelected(linked.contains(item->data(Qt::UserRole).toInt()));
    }
}

// The branch marks stay for the next user.
void frmUser::ClearEntry()
{
    txtUsername->clear();
    txtPassword->clear();
    txtConfirmPassword->clear();
    txtEmail->clear();
    txtPhone->clear();
    // No role is chosen at -1, which is what SaveRecord tests for; a new user therefore needs a
    // deliberate choice.
    cmbRole->setCurrentIndex(-1);
    cmbStaff->setCurrentIndex(0);
    // When the box was ticked, this also fires the toggled signal and so enables the branch list
    // again.
    chkAllBranch->setChecked(false);
    cmdSwitch->setText(kSwitchOff);
}

void frmUser::NewRecord()
{
    RegisterForm::NewRecord();
    txtUsername->setFocus();
}

QList<int> frmUser::MarkedBranches() const
{
    QList<int> ids;
    for (int i = 0; i < lstBranch->count(); ++i)
        if (lstBranch->item(i)->isSelected())
            ids.append(lstBranch->item(i)->data(Qt::UserRole).toInt());
    return ids;
}

// A password is asked for on changes as well as on new users, because ShowRecord never fills one
// in. The first condition that fails ends the save with its own message.
void frmUser::SaveRecord()
{
    // The texts are taken as typed: a name of blanks passes.
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit)
        || !Require(!txtUsername->text().isEmpty(), QStringLiteral("Enter Username"))
        || !Require(!txtPassword->text().isEmpty(), QStringLiteral("Enter Password"))
        || !Require(txtConfirmPassword->text() == txtPassword->text(), QStringLiteral("Password mismatch"))
        || !Require(cmbRole->currentIndex() >= 0, QStringLiteral("Select Role")))
        return;
    const int id = mdlUser::SaveUser({CurrentId(), txtUsername->text(), txtPassword->text(),
                                      ComboHelpers::GetComboID(cmbRole), chkAllBranch->isChecked(), MarkedBranches(),
                                      txtEmail->text(), txtPhone->text(), cmbStaff->currentData().toInt()});
    // An id of 0 means that nothing was saved; the entry then stays as typed for another try.
    if (id == 0)
        return;
    LoadList();
    NewRecord();
}

void frmUser::ResetPassword()
{
    if (!Permits(Right::Edit))
        return;
    if (CurrentId() == 0) {
        Warn(QStringLiteral("Select a user first"));
        return;
    }
    // Taken by id and not from the text box, whose text may have been changed since the user was
    // chosen.
    const QString username = mdlUser::UsernameOf(CurrentId());
    bool accepted = false;
    QString password = InputBox(QStringLiteral("New password for '") + username
                                    + QStringLiteral("':\n\nLeave blank to auto-generate a random password."),
                                QStringLiteral("Reset Password"), {}, &accepted);
    // Cancel and an empty answer both give an empty text, so only this flag tells them apart: OK
    // on an empty box generates a password, Cancel changes nothing.
    if (!accepted)
        return;
    const bool generated = password.isEmpty();
    if (generated)
        password = GenerateRandomPassword();
    // Applies to typed and generated passwords alike, before anything is written.
    if (password.size() < mdlUser::kMinPasswordLength) {
        Warn(QStringLiteral("Password must be at least 6 characters"));
        return;
    }
    QString error;
    if (!mdlUser::ResetUserPassword(CurrentId(), password, &error)) {
        if (!error.isEmpty())
            Warn(QStringLiteral("Error: ") + error);
        return;
    }
    // A typed password is not echoed back; a generated one is shown once, to be handed over.
    QString text = QStringLiteral("Password reset successfully.\n\nUsername: ") + username;
    if (generated)
        text += QStringLiteral("\nNew Password: ") + password;
    MsgBox(text + QStringLiteral("\n\nPlease share this securely with the user. They should change it on next login."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Password Reset"));
}

// A switched-off user cannot sign in, and a session of hers still open saves nothing more.
void frmUser::SwitchActive()
{
    if (!Permits(Right::Edit))
        return;
    if (CurrentId() == 0) {
        Warn(QStringLiteral("Select a user first"));
        return;
    }
    // The caption states the action on offer, so "SWITCH ON" means the user is off now and is to
    // become active. Changing the caption elsewhere would change what this button does.
    const bool on = cmdSwitch->text() == kSwitchOn;
    const QString question = on ? QStringLiteral("Switch this user on again?")
                                : QStringLiteral("Switch this user off? The user cannot sign in, and saves nothing "
                                                 "more where still signed in.");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString error;
    if (!mdlUser::SetUserActive(CurrentId(), on, &error)) {
        Warn(error);
        return;
    }
    LoadList();
    NewRecord();
}

void frmUser::DeleteRecord()
{
    if (!Permits(Right::Delete))
        return;
    // A highlighted row wins over the id held so far: with id 3 held and the row of user 5
    // highlighted, user 5 is the one deleted. The current item can stay current after losing its
    // highlight, so isSelected is tested too.
    if (const QTreeWidgetItem* selected = List()->currentItem(); selected && selected->isSelected())
        SetCurrentId(selected->text(0).toInt());
    if (CurrentId() == 0) {
        Warn(QStringLiteral("Select user to delete"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this user?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    mdlUser::DeleteUser(CurrentId());
    LoadList();
    NewRecord();
    FocusFirstInput();
}
