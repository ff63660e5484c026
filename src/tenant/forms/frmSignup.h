#pragma once
// A new business creates its own tenant from the login screen, and its owner is
// signed in at once. The login form opens the main frame when the session is set.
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
    QLineEdit* txtPassword = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QCheckBox* chkTerms = nullptr;
    QPushButton* cmdSignup = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBackToLogin = nullptr;
    QLabel* lblStatus = nullptr;
};
