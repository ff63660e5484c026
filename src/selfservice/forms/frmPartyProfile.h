/*
 * Declares the form and the control pointers that its load, save and password methods share; they
 * are null until the constructor creates the controls.
 */
#pragma once
// MY PROFILE: the signed-in party's contact details and the party user's password.
#include "frmPortalForm.h"

class QLabel;
class QPlainTextEdit;

class frmPartyProfile : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyProfile(QWidget* parent = nullptr);

private:
    void LoadProfile();
    void SaveProfile();
    void ChangePassword();

    // Filled by LoadProfile; SaveProfile does not send it.
    QLabel* lblPartyCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtPhone = nullptr;
    QPlainTextEdit* txtAddress = nullptr;
    QLineEdit* txtNIC = nullptr;
    QLineEdit* txtOldPwd = nullptr;
    QLineEdit* txtNewPwd = nullptr;
    QLineEdit* txtConfirmPwd = nullptr;
};
