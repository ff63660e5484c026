/*
 * Runs the password reset in two steps on one dialog. RequestCode checks Step 1, asks for a code
 * and, on success, opens Step 2; ResetPassword checks Step 2, sends it with the account data of
 * Step 1 and closes the dialog when that succeeds. UserType and Channel turn the combo box
 * positions into the words passed to the reset functions. Both steps can be run by button or,
 * through OnPreviewKey, by Enter, and both report on the shared status line.
 */
#include "frmForgotPassword.h"
#include "frmTenantDialogParts.h"
#include "core/base/MsgBox.h"
#include "tenant/mdlPasswordReset.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace frmTenantDialogParts;

namespace {

VORN_REGISTER_FORM(frmForgotPassword);

} // namespace

frmForgotPassword::frmForgotPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmForgotPassword"));
    setWindowTitle(QStringLiteral(" Forgot Password - Reset"));
    QGroupBox* fraMain = MakeFrame(this, "fraMain");
    (new QVBoxLayout(this))->addWidget(fraMain);
    auto* layout = new QVBoxLayout(fraMain);

    QGroupBox* fraHeader = MakeFrame(fraMain, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("Reset Your Password"), 14, true));
    header->addWidget(
        MakeLabel(fraHeader, "lblSubtitle", QStringLiteral("Enter your account info to receive a reset code")));
    layout->addWidget(fraHeader);

    QGroupBox* fraStep1 = MakeFrame(fraMain, "fraStep1", QStringLiteral("  STEP 1 - REQUEST RESET CODE"));
    auto* step1 = new QFormLayout(fraStep1);
    cmbUserType = MakeNamed<QComboBox>(fraStep1, "cmbUserType");
    // UserType() goes by position, not by the numbers stored here, so a change of order changes
    // what is sent.
    cmbUserType->addItem(QStringLiteral("Tenant User"), 1);
    cmbUserType->addItem(QStringLiteral("Party (Customer/Supplier/Agent)"), 2);
    txtTenantCode = MakeTextBox(fraStep1, "txtTenantCode");
    txtUsername = MakeTextBox(fraStep1, "txtUsername");
    cmbChannel = MakeNamed<QComboBox>(fraStep1, "cmbChannel");
    // Channel() relies on this order: 0 is EMAIL, 1 is SMS and 2 is ADMIN_CODE.
    cmbChannel->addItems(
        {QStringLiteral("Email"), QStringLiteral("SMS"), QStringLiteral("Admin Code (contact your admin)")});
    cmdRequestCode = MakeButton(fraStep1, "cmdRequestCode", QStringLiteral("SEND CODE"), true);
    step1->addRow(QStringLiteral("I am a:"), cmbUserType);
    step1->addRow(QStringLiteral("Tenant Code:"), txtTenantCode);
    step1->addRow(QStringLiteral("Username/Email:"), txtUsername);
    step1->addRow(QStringLiteral("Send code via:"), cmbChannel);
    step1->addRow(cmdRequestCode);
    layout->addWidget(fraStep1);

    fraStep2 = MakeFrame(fraMain, "fraStep2", QStringLiteral("  STEP 2 - VERIFY CODE AND SET NEW PASSWORD"));
    auto* step2 = new QFormLayout(fraStep2);
    txtResetCode = MakeTextBox(fraStep2, "txtResetCode");
    txtNewPassword = MakeTextBox(fraStep2, "txtNewPassword", true);
    txtConfirmPwd = MakeTextBox(fraStep2, "txtConfirmPwd", true);
    cmdResetPwd = MakeButton(fraStep2, "cmdResetPwd", QStringLiteral("RESET PASSWORD"), true);
    step2->addRow(QStringLiteral("Reset Code:"), txtResetCode);
    step2->addRow(QStringLiteral("New Password:"), txtNewPassword);
    step2->addRow(QStringLiteral("Confirm Password:"), txtConfirmPwd);
    step2->addRow(cmdResetPwd);
    // Disabled widgets cannot hold the focus, so Enter cannot reach ResetPassword either before a
    // request has succeeded.
    fraStep2->setEnabled(false);
    cmdResetPwd->setEnabled(false);
    layout->addWidget(fraStep2);

    lblStatus = MakeLabel(fraMain, "lblStatus", {});
    // The colour of refusals made before the first request, because Refuse sets none.
    SetTextColor(lblStatus, kInfoBlue);
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cmdCancel = MakeButton(fraMain, "cmdCancel", QStringLiteral("Cancel"));
    QPushButton* cmdBackLogin = MakeButton(fraMain, "cmdBackLogin", QStringLiteral("Back to Login"));
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdBackLogin);
    layout->addLayout(buttons);

    // setText() moves the caret to the end and raises textChanged again. The caret is therefore
    // saved first, and the comparison ends the second pass: AbC with the caret at 2 becomes ABC,
    // the nested call finds nothing to change, and the caret goes back to 2.
    connect(txtTenantCode, &QLineEdit::textChanged, this, [this] {
        const int caret = txtTenantCode->cursorPosition();
        const QString upper = txtTenantCode->text().toUpper();
        if (upper != txtTenantCode->text()) {
            txtTenantCode->setText(upper);
            txtTenantCode->setCursorPosition(caret);
        }
        lblStatus->clear();
    });
    for (QLineEdit* box : {txtUsername, txtResetCode, txtNewPassword, txtConfirmPwd})
        connect(box, &QLineEdit::textChanged, lblStatus, &QLabel::clear);
    connect(cmdRequestCode, &QPushButton::clicked, this, &frmForgotPassword::RequestCode);
    connect(cmdResetPwd, &QPushButton::clicked, this, &frmForgotPassword::ResetPassword);
    // Both buttons end in reject(), so the caller sees the same result for either.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBackLogin, &QPushButton::clicked, this, &QDialog::reject);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
    FormLook::ApplyFormStyle(this);
}

QString frmForgotPassword::UserType() const
{
    return cmbUserType->currentIndex() == 0 ? QStringLiteral("TENANT") : QStringLiteral("PARTY");
}

QString frmForgotPassword::Channel() const
{
    switch (cmbChannel->currentIndex()) {
    case 1:
        return QStringLiteral("SMS");
    case 2:
        return QStringLiteral("ADMIN_CODE");
    default:
        return QStringLiteral("EMAIL");
    }
}

// Enter walks from box to box and, in the last box of each step, runs that step; other keys go to
// UpperCaseKeyPress. False for Enter means that the focus was elsewhere, such as on a combo box,
// and nothing was done here.
bool frmForgotPassword::OnPreviewKey(QKeyEvent* event)
{
    if (!InputHelpers::IsEnter(event))
        return InputHelpers::UpperCaseKeyPress(this, event);
    QWidget* focus = focusWidget();
    if (focus == txtTenantCode)
        txtUsername->setFocus();
    else if (focus == txtUsername)
        RequestCode(); // also once SEND CODE is disabled: a new code voids the old one
    else if (focus == txtResetCode)
        txtNewPassword->setFocus();
    else if (focus == txtNewPassword)
        txtConfirmPwd->setFocus();
    else if (focus == txtConfirmPwd)
        ResetPassword();
    else
        return false;
    return true;
}

// The message keeps the colour the status line has at that moment.
void frmForgotPassword::Refuse(const QString& text, QWidget* focus)
{
    lblStatus->setText(text);
    focus->setFocus();
}

// Can run again after a success. A later failure leaves Step 2 as it was, so it stays open if an
// earlier request opened it.
void frmForgotPassword::RequestCode()
{
    lblStatus->clear();
    // Trimming serves only the test for blanks; the request gets the text as it stands in the box.
    if (txtTenantCode->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Tenant code is required"), txtTenantCode);
    if (txtUsername->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Username/email is required"), txtUsername);
    ShowStatus(lblStatus, QStringLiteral("Requesting reset code..."), kWorkGreen);
    Repaint();
    QString message;
    if (!mdlPasswordReset::RequestPasswordReset(txtTenantCode->text(), txtUsername->text(), UserType(), Channel(),
                                                &message)) {
        ShowStatus(lblStatus, message, kFailRed);
        return;
    }
    ShowStatus(lblStatus, message, kWorkGreen);
    MsgBox(message + QStringLiteral("\r\n\r\nEnter the code in Step 2 below within 30 minutes."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Code Sent"));
    fraStep2->setEnabled(true);
    cmdResetPwd->setEnabled(true);
    cmdRequestCode->setEnabled(false);
    // Has to follow setEnabled(), as a disabled box does not take the focus.
    txtResetCode->setFocus();
}

void frmForgotPassword::ResetPassword()
{
    lblStatus->clear();
    if (txtResetCode->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Enter the reset code"), txtResetCode);
    // size() counts UTF-16 units, and blanks count too: 5 is refused, 6 passes.
    if (txtNewPassword->text().size() < 6)
        return Refuse(QStringLiteral("Password must be at least 6 characters"), txtNewPassword);
    if (txtConfirmPwd->text() != txtNewPassword->text())
        return Refuse(QStringLiteral("Passwords do not match"), txtConfirmPwd);
    QString message;
    // The account data is read from Step 1 again, where the boxes are still open for editing, so
    // it is what stands there now and not what the request was sent with.
    if (!mdlPasswordReset::CompletePasswordReset(txtTenantCode->text(), txtUsername->text(), UserType(),
                                                 txtResetCode->text(), txtNewPassword->text(), &message)) {
        // The dialog stays open with its input kept, so the code or password can be corrected and
        // sent again.
        ShowStatus(lblStatus, message, kFailRed);
        return;
    }
    MsgBox(QStringLiteral("Password reset successfully!\r\n\r\nYou can now log in with your new password."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Success"));
    // The only accept() in the dialog, so an accepted result means that CompletePasswordReset
    // reported success.
    accept();
}
