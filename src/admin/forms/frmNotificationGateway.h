#pragma once
// NOTIFICATION GATEWAY: the current tenant's SMS, WhatsApp and e-mail gateways, with a
// test send through the chosen one. Stored credentials are never shown.
#include "widgets/RegisterForm.h"

class frmNotificationGateway : public RegisterForm {
public:
    explicit frmNotificationGateway(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    void FillProviders();
    void TestRecord();
    // False after `refusal` while no saved gateway is chosen.
    bool GatewayChosen(const QString& refusal) const;
    // Shows the gateway's own branch; one the list lacks (or none) stays the gateway's.
    void ShowBranch(int branchId, const QString& branchName);
    int BranchToSave() const;
    int PortToSave() const;

    QComboBox* cmbBranch = nullptr;
    QComboBox* cmbGatewayType = nullptr;
    QComboBox* cmbProvider = nullptr;
    QLineEdit* txtSenderID = nullptr;
    QLineEdit* txtApiUrl = nullptr;
    QLineEdit* txtApiKey = nullptr;
    QLineEdit* txtApiSecret = nullptr;
    QLineEdit* txtSmtpHost = nullptr;
    QLineEdit* txtSmtpPort = nullptr;
    QLineEdit* txtSmtpUser = nullptr;
    QLineEdit* txtSmtpPass = nullptr;
    QCheckBox* chkSmtpSSL = nullptr;
    QCheckBox* chkActive = nullptr;
    // The branch of the loaded gateway, kept while no listed branch is chosen.
    int m_keptBranchId = 0;
};
