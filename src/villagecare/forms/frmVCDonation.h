#pragma once
// Records one donation at a time toward a campaign: from a family, an outside donor or
// anonymously, optionally paying an open pledge of the campaign; shows the campaign's
// progress and donations, and offers the printed receipt after posting.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

class frmVCDonation : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCDonation(QWidget* parent = nullptr);

    // Chooses the campaign when the list has it (else keeps the choice) and loads the choice.
    Q_INVOKABLE void PreselectCampaign(int campaignId);
    // Opens this screen in the workspace (closing the one there) with the campaign preselected.
    static void OpenForCampaign(int campaignId);
    // The same, then the pledge (an open one of the campaign) with its donor chosen, so the
    // money posted pays it.
    static void OpenForPledge(int campaignId, int pledgeId);
    void PreselectPledge(int pledgeId);

private:
    QWidget* BuildCampaign(QWidget* parent);
    QWidget* BuildDonor(QWidget* parent);
    QWidget* BuildPayment(QWidget* parent);
    QWidget* BuildExtra(QWidget* parent);
    void InstallKeys();
    void CampaignChanged();
    void RebuildPledges();
    void ApplyDonorMode();
    void PostDonation();
    void ClearEntry();
    void Reset();

    // The campaign loaded; 0 while none is.
    int mCampaignID = 0;

    QComboBox* cmbCampaign = nullptr;
    QLabel* lblCampaignStats = nullptr;
    QRadioButton* optFamily = nullptr;
    QRadioButton* optExternal = nullptr;
    QRadioButton* optAnonymous = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtDonorName = nullptr;
    QLineEdit* txtDonorPhone = nullptr;
    QDateEdit* dtpDate = nullptr;
    QComboBox* cmbPaymentMethod = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cmbLinkedPledge = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QTableWidget* grdHistory = nullptr;
};
