#include "frmVCFamilyPortalAdmin.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCChoices.h"
#include "villagecare/mdlVCFamilyPortal.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>

VORN_REGISTER_FORM(frmVCFamilyPortalAdmin);

frmVCFamilyPortalAdmin::frmVCFamilyPortalAdmin(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCFamilyPortalAdmin"), QStringLiteral("Family Portal Administration"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildCreate(fraMain));
    layout->addWidget(BuildLogins(fraMain), 1);
    layout->addWidget(BuildLastCreated(fraMain));

    connect(cmdCreate, &QPushButton::clicked, this, &frmVCFamilyPortalAdmin::CreateLogin);
    connect(cmdResetPwd, &QPushButton::clicked, this, &frmVCFamilyPortalAdmin::ResetPassword);
    connect(cmdToggleActive, &QPushButton::clicked, this, &frmVCFamilyPortalAdmin::ToggleActive);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCFamilyPortalAdmin::LoadFamilyLogins);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        LoadFamilyLogins();
        return true;
    });
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily);

    if (!Admit(mdlVCFamilyPortal::kAdminKey))
        return;
    // Every family that is not cancelled, none chosen yet.
    VCFamilyChoice::FillFamilies(cmbFamily, {}, {}, std::numeric_limits<int>::max());
    LoadFamilyLogins();
}

QWidget* frmVCFamilyPortalAdmin::BuildCreate(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraCreate", QStringLiteral(" Create Family Login "));
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtUsername = MakeTextBox(frame, "txtUsername");
    txtEmail = MakeTextBox(frame, "txtEmail");
    cmdCreate = MakeButton(frame, "cmdCreate", QStringLiteral("Create Login (generates password)"), true);
    LayOutFieldGrid(frame, {{"Family:", cmbFamily}, {"Username:", txtUsername}, {"Email:", txtEmail}}, {cmdCreate},
                    1, 1);
    return frame;
}

QWidget* frmVCFamilyPortalAdmin::BuildLogins(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraLogins", QStringLiteral(" Existing Family Logins "));
    lvwLogins = MakeReportList(frame, "lvwLogins",
                               {{QStringLiteral("Login ID"), 800},
                                {QStringLiteral("Family Token"), 1200},
                                {QStringLiteral("Family Name"), 2500},
                                {QStringLiteral("Username"), 1800},
                                {QStringLiteral("Email"), 2500},
                                {QStringLiteral("Active"), 800},
                                {QStringLiteral("Failed"), 700},
                                {QStringLiteral("Last Login"), 1600}});
    lvwLogins->headerItem()->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    cmdResetPwd = MakeButton(frame, "cmdResetPwd", QStringLiteral("Reset Password"));
    cmdToggleActive = MakeButton(frame, "cmdToggleActive", QStringLiteral("Enable / Disable"));
    cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("Refresh"));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvwLogins, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdResetPwd, cmdToggleActive, cmdRefresh})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    return frame;
}

QWidget* frmVCFamilyPortalAdmin::BuildLastCreated(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraLastCreated", QStringLiteral(" Last Created Login "));
    lblNewLogin = MakeLabel(frame, "lblNewLogin", QStringLiteral("(No login yet created)"), 0, true);
    lblNewLogin->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* lblWarning = MakeLabel(frame, "lblWarning",
                                 QStringLiteral("Note: Password shown only once - copy now and share with family."));
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lblNewLogin);
    layout->addWidget(lblWarning);
    return frame;
}

void frmVCFamilyPortalAdmin::LoadFamilyLogins()
{
    lvwLogins->clear();
    QList<mdlVCFamilyPortal::LoginRow> rows;
    QString error;
    mdlVCFamilyPortal::LoadFamilyLogins(&rows, &error);
    const QLocale english(QLocale::English);
    for (const mdlVCFamilyPortal::LoginRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            lvwLogins, {QString::number(row.loginId), row.familyToken, row.familyName, row.username, row.email,
                        row.active ? QStringLiteral("Yes") : QStringLiteral("No"), QString::number(row.failedAttempts),
                        row.lastLogin.isValid() ? english.toString(row.lastLogin, QStringLiteral("dd-MMM hh:mm"))
                                                : QString()});
        item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, row.loginId);
    }
}

int frmVCFamilyPortalAdmin::SelectedLogin()
{
    QTreeWidgetItem* item = lvwLogins->currentItem();
    if (!item) {
        FormPrompts::Warn(QStringLiteral("Select a login first."));
        return 0;
    }
    return item->data(0, Qt::UserRole).toInt();
}

void frmVCFamilyPortalAdmin::CreateLogin()
{
    if (cmbFamily->currentIndex() < 0) {
        FormPrompts::Warn(QStringLiteral("Pick a family."));
        return;
    }
    const QString username = txtUsername->text().trimmed();
    if (username.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Enter username."));
        txtUsername->setFocus();
        return;
    }
    QString message;
    const QString password = mdlVCFamilyPortal::CreateFamilyLogin(ComboHelpers::GetComboID(cmbFamily), username,
                                                                  txtEmail->text().trimmed(), &message);
    if (password.isEmpty()) {
        FormPrompts::Tell(message);
        return;
    }
    lblNewLogin->setText(QStringLiteral("Login created:\n\nUsername: ") + username + QStringLiteral("\nPassword: ")
                         + password + QStringLiteral("\n\nShare these credentials with the family."));
    txtUsername->clear();
    txtEmail->clear();
    LoadFamilyLogins();
}

void frmVCFamilyPortalAdmin::ResetPassword()
{
    const int loginId = SelectedLogin();
    if (loginId <= 0 || !FormPrompts::Ask(QStringLiteral("Reset Password"), QStringLiteral("Reset password for this login?")))
        return;
    QString message;
    const QString password = mdlVCFamilyPortal::ResetFamilyLoginPassword(loginId, &message);
    if (password.isEmpty()) {
        FormPrompts::Tell(message);
        return;
    }
    lblNewLogin->setText(QStringLiteral("Password reset:\n\nNew Password: ") + password
                         + QStringLiteral("\n\nShare with family. They must use this for next login."));
    LoadFamilyLogins();
}

void frmVCFamilyPortalAdmin::ToggleActive()
{
    const int loginId = SelectedLogin();
    if (loginId <= 0)
        return;
    QString message;
    if (!mdlVCFamilyPortal::ToggleFamilyLogin(loginId, &message))
        FormPrompts::Tell(message);
    LoadFamilyLogins();
}
