#pragma once
// PARTY USER MANAGEMENT: portal logins of the tenant's parties (or of its Village Care
// families), created, their password reset, switched on and off, or deleted for good.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPartyUser : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPartyUser(QWidget* parent = nullptr);

private:
    void BuildCreateFrame(QWidget* parent);
    void LoadCombos();
    void LoadUserList();
    void ShowPartyFlag();
    void GeneratePassword();
    void CreateLogin();
    void ResetPassword();
    void ToggleActive();
    void DeleteLogin();
    bool HasSelection(const QString& refusal) const;

    int m_selectedId = 0; // the last clicked login; 0 after a delete
    QGroupBox* fraCreate = nullptr;
    QComboBox* cmbParty = nullptr;
    QComboBox* cmbFamily = nullptr; // a Village Care family's own login instead of a party's
    QComboBox* cmbRole = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkAutoReceipt = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdResetPwd = nullptr;
    QPushButton* cmdToggleActive = nullptr;
    QPushButton* cmdPermDelete = nullptr;
    QTreeWidget* lvwUsers = nullptr;
};
