#pragma once
// PARTY: the tenant's customers, agents, suppliers and staff, their opening balances,
// price groups and custom fields.
#include "frmChartRegister.h"

class QDateEdit;

class frmParty : public frmChartRegister {
    Q_OBJECT
public:
    explicit frmParty(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

    // Shows the party and makes it the one SAVE and DELETE act on; nothing changes
    // when the tenant has no such party.
    Q_INVOKABLE void LoadPartyIntoForm(int partyId);

protected:
    void FillChoices() override;
    void LoadRows(const QString& search, const QString& statusFilter) override;
    void ShowRecord(int id) override { LoadPartyIntoForm(id); }
    void ClearEntry() override;
    bool OnFormKey(QKeyEvent* event) override;

private:
    void ShowCustomFields();
    void AssignPriceGroup();
    void ShowPriceGroup(int priceGroupId);

    QLineEdit* txtParty = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtAddress = nullptr;
    QLineEdit* txtNIC = nullptr;
    QLineEdit* txtPassport = nullptr;
    QLineEdit* txtCreditLimit = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLineEdit* txtCommission = nullptr;
    QCheckBox* chkCustomer = nullptr;
    QCheckBox* chkAgent = nullptr;
    QCheckBox* chkSupplier = nullptr;
    QCheckBox* chkStaff = nullptr;
    QCheckBox* chkWholesale = nullptr;
    QCheckBox* chkActive = nullptr;
    QLineEdit* txtOpening = nullptr;
    QComboBox* cmbOpeningType = nullptr;
    QDateEdit* dtOpening = nullptr;
    QComboBox* cmbPriceGroup = nullptr;
};
