/*
 * Collects the current, new and repeated password and hands them to one of two back ends:
 * mdlUser::ChangeOwnPassword when the login scope is TENANT, mdlAdminPassword::ChangePassword
 * otherwise. The constructor builds the boxes with the notice hidden; ReplaceSeededPassword,
 * called between construction and exec, fills and hides the current-password box and shows the
 * notice. Change accepts the dialog only after the back end reports success, so Accepted from exec
 * means the password was changed.
 */
#include "frmAdminPassword.h"
#include "admin/mdlUser.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "services/mdlPermission.h"
#include "shell/mdlAdminPassword.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmAdminPassword);

using namespace NamedControls;

// A staff user changes its own password here too (its menu row under System).
bool IsStaff()
{
    // Read from the session at each call and not stored, so the login scope has to be set before
    // the dialog is built.
    return gLoginScope == QLatin1String("TENANT");
}

} // namespace

frmAdminPassword::frmAdminPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdminPassword"));
    setWindowTitle(QStringLiteral(" Change Password"));
    auto* layout = new QVBoxLayout(this);
    lblInfo = MakeLabel(this, "lblInfo",
                        QStringLiteral("The administrator password is still the default one. Choose a new "
                                       "password to go on."));
    lblInfo->setWordWrap(true);
    // Takes no room in the layout until ReplaceSeededPassword shows it.
    lblInfo->hide();
    layout->addWidget(lblInfo);

    auto* fraPwd = MakeNamed<QGroupBox>(this, "fraPwd", QStringLiteral("  CHANGE PASSWORD"));
    auto* fields = new QFormLayout(fraPwd);
    lblCurrent = MakeLabel(fraPwd, "lblCurrent", QStringLiteral("Current Password:"));
    txtCurrent = MakeTextBox(fraPwd, "txtCurrent", true);
    txtNew = MakeTextBox(fraPwd, "txtNew", true);
    txtConfirm = MakeTextBox(fraPwd, "txtConfirm", true);
    fields->addRow(lblCurrent, txtCurrent);
    fields->addRow(MakeLabel(fraPwd, "lblNew", QStringLiteral("New Password:")), txtNew);
    fields->addRow(MakeLabel(fraPwd, "lblConfirm", QStringLiteral("Confirm Password:")), txtConfirm);
    layout->addWidget(fraPwd);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The object name is cmdChangePwd while the member is cmdChange; a lookup by name needs the
    // former.
    cmdChange = MakeButton(this, "cmdChangePwd", QStringLiteral("CHANGE PASSWORD"), true);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("CANCEL"));
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdChange, &QPushButton::clicked, this, &frmAdminPassword::Change);
    // Enter walks the boxes and, in the last, changes the password.
    connect(txtCurrent, &QLineEdit::returnPressed, txtNew, qOverload<>(&QWidget::setFocus));
    connect(txtNew, &QLineEdit::returnPressed, txtConfirm, qOverload<>(&QWidget::setFocus));
    connect(txtConfirm, &QLineEdit::returnPressed, this, &frmAdminPassword::Change);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The check comes last, so even a refused dialog has all its controls and a caller may go on
    // using it until the queued reject runs.
    if (!mdlPermission::IsSuperScope() && !IsStaff()) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        // Closed once its event loop runs: closing while it is being opened would leave it waiting.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

// The password is put in the hidden box because Change reads txtCurrent in both uses of the
// dialog; without it the back end would get an empty current password. The constructor's notice
// speaks to the administrator, so staff get their own wording.
void frmAdminPassword::ReplaceSeededPassword(const QString& seeded)
{
    txtCurrent->setText(seeded);
    lblCurrent->hide();
    txtCurrent->hide();
    if (IsStaff())
        lblInfo->setText(QStringLiteral("Your password is still the first one your business was given. Choose a new "
                                        "password to go on."));
    lblInfo->show();
    txtNew->setFocus();
}

void frmAdminPassword::Change()
{
    QString message;
    const bool changed = IsStaff()
        ? mdlUser::ChangeOwnPassword(txtCurrent->text(), txtNew->text(), txtConfirm->text(), &message)
        : mdlAdminPassword::ChangePassword(txtCurrent->text(), txtNew->text(), txtConfirm->text(), &message);
    // A refusal leaves the dialog open with the typed text in place, so the user can correct it
    // and try again; the reason shown is the one the back end wrote to message.
    if (!changed) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    MsgBox(QStringLiteral("Password changed"), MsgButtons::OK, MsgIcon::Information);
    accept();
}
