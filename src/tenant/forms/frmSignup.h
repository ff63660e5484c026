#pragma once
// A new business creates its own tenant from the login screen. The login form signs
// its owner in at once, as any other sign-in, with what `AccountCreated` hands it.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSignup : public QDialog {
    Q_OBJECT
public:
    explicit frmSignup(QWidget* parent = nullptr);

signals:
    void AccountCreated(const QString& tenantCode, const QString& email, const QString& password);

private:
    void LoadCountries();
    bool OnPreviewKey(QKeyEvent* event);
    void CreateAccount();
    void Refuse(const QString& text, QWidget* focus);

    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtOwner = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtPhone = nullptr;
    QComboBox* cmbCountry = nullptr;
    QComboBox* cmbBusiness = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QCheckBox* chkTerms = nullptr;
    QPushButton* cmdSignup = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBackToLogin = nullptr;
    QLabel* lblStatus = nullptr;
};
