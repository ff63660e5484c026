/*
 * Creates portal logins for parties or families and manages the existing ones. The upper frame
 * feeds CreateLogin, which accepts either a party or a family; the list feeds the other actions
 * through m_selectedId, the id of the row clicked last. Reset, toggle and delete first pass
 * through HasSelection, then call their module and report its message on failure. Creating,
 * toggling and deleting reload the list afterwards.
 */
#include "frmPartyUser.h"
#include "admin/mdlPartyRole.h"
#include "admin/mdlPartyUser.h"
#include "core/base/MsgBox.h"
#include "core/base/YesNo.h"
#include "tenant/mdlTenantDelete.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace NamedControls;
VORN_REGISTER_FORM(frmPartyUser);

void PartyUserWarning(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void PartyUserNotice(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}
} // namespace

frmPartyUser::frmPartyUser(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPartyUser"), QStringLiteral(" PARTY USER MANAGEMENT"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    // Must come first, because the layout and the connections below use the frame and buttons it
    // creates.
    BuildCreateFrame(fraMain);
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  EXISTING PARTY USERS"));
    lvwUsers = MakeReportList(fraList, "lvwUsers",
                              {{QStringLiteral("ID"), 800}, {QStringLiteral("Party"), 3000},
                               {QStringLiteral("Username"), 3000}, {QStringLiteral("Role"), 1800},
                               {QStringLiteral("Auto-Rcpt"), 1200}, {QStringLiteral("Active"), 900},
                               {QStringLiteral("Last Login"), 1500}});
    (new QVBoxLayout(fraList))->addWidget(lvwUsers);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraCreate);
    main->addWidget(fraList, 1);

    // Keeps the id and not the row pointer, since LoadUserList deletes the rows. The selection
    // therefore outlives a reload.
    connect(lvwUsers, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row) { m_selectedId = row->text(0).toInt(); });
    connect(cmdGenerate, &QPushButton::clicked, this, &frmPartyUser::GeneratePassword);
    connect(cmdSave, &QPushButton::clicked, this, &frmPartyUser::CreateLogin);
    connect(cmdResetPwd, &QPushButton::clicked, this, &frmPartyUser::ResetPassword);
    connect(cmdToggleActive, &QPushButton::clicked, this, &frmPartyUser::ToggleActive);
    connect(cmdPermDelete, &QPushButton::clicked, this, &frmPartyUser::DeleteLogin);
    // F4 opens the party search only while the party combo has the focus; for other keys the
    // handler returns false.
    PreviewKeys([this](QKeyEvent* e) {
        if (focusWidget() != cmbParty || e->key() != Qt::Key_F4)
            return false;
        SearchPickers::PickPartyIntoCombo(cmbParty, {});
        return true;
    });

    if (!Admit(QStringLiteral("PARTYUSER_MANAGE")))
        return;
    LoadCombos();
    LoadUserList();
    // Connected after LoadCombos so that filling the party combo does not look up the flag of a
    // party nobody chose.
    connect(cmbParty, &QComboBox::currentIndexChanged, this, &frmPartyUser::ShowPartyFlag);
}

void frmPartyUser::BuildCreateFrame(QWidget* parent)
{
    fraCreate = MakeNamed<QGroupBox>(parent, "fraCreate", QStringLiteral("  CREATE PARTY LOGIN"));
    cmbParty = MakeNamed<QComboBox>(fraCreate, "cmbParty");
    cmbFamily = MakeNamed<QComboBox>(fraCreate, "cmbFamily");
    cmbRole = MakeNamed<QComboBox>(fraCreate, "cmbRole");
    txtUsername = MakeTextBox(fraCreate, "txtUsername");
    txtPassword = MakeTextBox(fraCreate, "txtPassword");
    chkAutoReceipt = MakeNamed<QCheckBox>(fraCreate, "chkAutoReceipt",
                                          QStringLiteral("Allow direct receipt (no admin verification)"));
    cmdGenerate = MakeButton(fraCreate, "cmdGenerate", QStringLiteral("GENERATE"));
    cmdSave = MakeButton(fraCreate, "cmdSave", QStringLiteral("CREATE LOGIN"), true);
    cmdResetPwd = MakeButton(fraCreate, "cmdResetPwd", QStringLiteral("RESET PWD"));
    cmdToggleActive = MakeButton(fraCreate, "cmdToggleActive", QStringLiteral("TOGGLE ACTIVE"));
    cmdPermDelete = MakeButton(fraCreate, "cmdPermDelete", QStringLiteral("PERM DELETE"));
    LayOutFieldGrid(fraCreate,
                    {{"Select Party:", cmbParty}, {"Or Family:", cmbFamily}, {"Party Role:", cmbRole}, {"Username (Email):", txtUsername},
                     {"Password:", txtPassword}, {"Auto-Receipt:", chkAutoReceipt}},
                    {cmdGenerate, cmdSave, cmdResetPwd, cmdToggleActive, cmdPermDelete}, 1, 1);
}

// Each combo gets its own resting state, which CreateLogin relies on: no item for the party,
// "(none)" with id 0 for the family, and the first entry for the role.
void frmPartyUser::LoadCombos()
{
    cmbParty->clear();
    for (const auto& [id, text] : mdlPartyUser::ActiveParties())
        cmbParty->addItem(text, id);
    // Adding the first item to an empty combo selects it, so the selection is taken back to make
    // the user choose a party.
    cmbParty->setCurrentIndex(-1);
    cmbFamily->clear();
    cmbFamily->addItem(QStringLiteral("(none)"), 0);
    for (const auto& [id, text] : mdlPartyUser::ActiveFamilies())
        cmbFamily->addItem(text, id);
    cmbRole->clear();
    for (const mdlPartyRole::PartyRole& role : mdlPartyRole::ActiveRoles())
        cmbRole->addItem(role.name, role.id);
    // With no active role the combo still holds one entry, whose id 0 is what CreateLogin then
    // passes as the role.
    if (cmbRole->count() == 0)
        cmbRole->addItem(QStringLiteral("(No Role)"), 0);
    cmbRole->setCurrentIndex(0);
}

// The C locale keeps the month names English whatever the system language. A login on 5 March at
// 14:07 reads "05-Mar 14:07", without the year, and an invalid time reads "Never".
void frmPartyUser::LoadUserList()
{
    lvwUsers->clear();
    for (const mdlPartyUser::PartyLoginRow& login : mdlPartyUser::ListLogins())
        new QTreeWidgetItem(lvwUsers, QStringList{QString::number(login.id), login.partyName, login.username, login.roleName,
                                       YesNo(login.autoReceipt), YesNo(login.active),
                                       login.lastLogin.isValid()
                                           ? QLocale::c().toString(login.lastLogin, QStringLiteral("dd-MMM HH:mm"))
                                           : QStringLiteral("Never")});
}

// The flag belongs to the party, so a further login keeps it unless it is changed here.
void frmPartyUser::ShowPartyFlag()
{
    chkAutoReceipt->setChecked(mdlPartyUser::PartyAutoReceipt(ComboHelpers::GetComboID(cmbParty)));
}

// Only fills the box; the password is used when CreateLogin runs. ResetPassword asks for its own
// and does not read this box.
void frmPartyUser::GeneratePassword()
{
    txtPassword->setText(mdlPartyUser::GeneratePassword());
    PartyUserNotice(QStringLiteral("A password was generated into the Password box.\r\n\r\n"
                        "IMPORTANT: Copy this and share securely with the party."));
}

// The party is tested by index and the family by id, because the family combo normally rests on
// "(none)" with id 0. With family 7 and a party chosen the entry is refused; with family 7 and no
// party a family login is made; with family 0 and no party the user is told to select one.
void frmPartyUser::CreateLogin()
{
    const int familyId = ComboHelpers::GetComboID(cmbFamily);
    if (familyId > 0 && cmbParty->currentIndex() >= 0) {
        PartyUserWarning(QStringLiteral("Choose a party or a family, not both"));
        cmbFamily->setFocus();
        return;
    }
    if (familyId == 0 && cmbParty->currentIndex() < 0) {
        PartyUserWarning(QStringLiteral("Select party"));
        cmbParty->setFocus();
        return;
    }
    if (txtUsername->text().trimmed().isEmpty()) {
        PartyUserWarning(QStringLiteral("Enter username (email)"));
        txtUsername->setFocus();
        return;
    }
    QString message;
    const QString username = txtUsername->text();
    // The role and the auto-receipt tick go only with a party login; for a family they are
    // ignored.
    const int id = familyId > 0
        ? mdlPartyUser::CreateFamilyLogin(familyId, username, txtPassword->text(), &message)
        : mdlPartyUser::CreateLogin(ComboHelpers::GetComboID(cmbParty), username, txtPassword->text(),
                                    ComboHelpers::GetComboID(cmbRole), chkAutoReceipt->isChecked(), &message);
    // An id of 0 means that no login was made. The entry is left as typed so it can be corrected.
    if (id == 0) {
        PartyUserWarning(message);
        return;
    }
    PartyUserNotice(QStringLiteral("Party user created successfully!\r\n\r\nUsername: %1\r\n\r\n"
                        "Share these credentials securely with the party.")
             .arg(username));
    // The next login starts afresh, so it never lands on this party or its flag unasked.
    txtUsername->clear();
    txtPassword->clear();
    cmbParty->setCurrentIndex(-1);
    cmbFamily->setCurrentIndex(0);
    // Has to follow the change of party above: moving the combo to -1 runs ShowPartyFlag, which
    // sets this tick itself.
    chkAutoReceipt->setChecked(false);
    LoadUserList();
}

// Guards the actions that need a login from the list and shows the caller's own wording when none
// has been clicked or the last one was deleted.
bool frmPartyUser::HasSelection(const QString& refusal) const
{
    if (m_selectedId > 0)
        return true;
    PartyUserWarning(refusal);
    return false;
}

// Asks twice and goes on only if both entries match exactly. The accepted flag tells a cancelled
// prompt from an empty entry; cancelling either one ends the reset without a message.
void frmPartyUser::ResetPassword()
{
    if (!HasSelection(QStringLiteral("Select a user first")))
        return;
    bool accepted = false;
    const QString password = PasswordBox(QStringLiteral("Enter new password:"), QStringLiteral("Reset Password"), &accepted);
    if (!accepted)
        return;
    const QString again = PasswordBox(QStringLiteral("Enter the new password again:"), QStringLiteral("Reset Password"),
                                      &accepted);
    if (!accepted)
        return;
    if (again != password) {
        PartyUserWarning(QStringLiteral("Passwords do not match"));
        return;
    }
    QString message;
    if (!mdlPartyUser::ResetPassword(m_selectedId, password, &message)) {
        PartyUserWarning(message);
        return;
    }
    PartyUserNotice(QStringLiteral("Password reset.\r\n\r\nShare securely with the party."));
}

// Reloads the list so the Active column shows the new state. m_selectedId is kept, so a further
// action applies to the same login without another click.
void frmPartyUser::ToggleActive()
{
    if (!HasSelection(QStringLiteral("Select a user first")))
        return;
    QString message;
    if (!mdlPartyUser::ToggleActive(m_selectedId, &message)) {
        PartyUserWarning(message);
        return;
    }
    LoadUserList();
    PartyUserNotice(QStringLiteral("Status toggled"));
}

void frmPartyUser::DeleteLogin()
{
    if (!HasSelection(QStringLiteral("Select a party user from the list first")))
        return;
    // Read before the delete because the name is needed twice: in the question, and in the closing
    // notice when the login is gone. No value means the listed login no longer exists.
    const std::optional<QString> username = mdlPartyUser::LoginName(m_selectedId);
    if (!username) {
        PartyUserWarning(QStringLiteral("Party user not found"));
        return;
    }
    // Anything but an explicit Yes leaves the login alone.
    if (MsgBox(QStringLiteral("Permanently delete party login for:\r\n\r\n  %1\r\n\r\n"
                              "The party business record and all transactions will be KEPT.\r\n"
                              "Only the login credentials will be removed.\r\n\r\nAre you sure?")
                   .arg(*username),
               MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Confirm Permanent Delete"))
        != MsgResult::Yes)
        return;
    QString message;
    if (!mdlTenantDelete::DeletePartyLogin(m_selectedId, &message)) {
        // Avoids a doubled prefix: "Delete failed: in use" is shown as it is, while "in use"
        // becomes "Delete failed: in use".
        const QString prefix = QStringLiteral("Delete failed: ");
        MsgBox(message.startsWith(prefix) ? message : prefix + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    PartyUserNotice(QStringLiteral("Party login deleted successfully.\r\nUsername: %1\r\n\r\n"
                        "Note: The party business record is preserved.")
             .arg(*username));
    // Forgets the deleted id, so that the next reset, toggle or delete is refused until another
    // row is clicked.
    m_selectedId = 0;
    LoadUserList();
}
