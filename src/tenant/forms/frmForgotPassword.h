#pragma once
// " Forgot Password - Reset": step 1 asks for a reset code for a tenant or party login,
// step 2 sets the new password with it. Opened over the login form.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmForgotPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmForgotPassword(QWidget* parent = nullptr);

private:
    QString UserType() const;
    QString Channel() const;
    bool OnPreviewKey(QKeyEvent* event);
    void RequestCode();
    void ResetPassword();
    void Refuse(const QString& text, QWidget* focus);

    QComboBox* cmbUserType = nullptr;
    QLineEdit* txtTenantCode = nullptr;
    QLineEdit* txtUsername = nullptr;
    QComboBox* cmbChannel = nullptr;
    QPushButton* cmdRequestCode = nullptr;
    QGroupBox* fraStep2 = nullptr;
    QLineEdit* txtResetCode = nullptr;
    QLineEdit* txtNewPassword = nullptr;
    QLineEdit* txtConfirmPwd = nullptr;
    QPushButton* cmdResetPwd = nullptr;
    QLabel* lblStatus = nullptr;
};
