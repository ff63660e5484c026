#pragma once
// Records, corrects and cancels pledges to donation campaigns and goes on to the donation
// screen for a pledge's campaign. A workspace form from the menu; the pledge register
// shows a new one inside a modal dialog.
#include "widgets/GuardedForm.h"
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

class frmVCPledge : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCPledge(QWidget* parent = nullptr);

    // What RECORD DONATION FOR THIS PLEDGE does with the pledge; by default it opens the
    // donation screen in the workspace on it.
    void SetDonationHandoff(std::function<void(int campaignId, int pledgeId)> handoff);

signals:
    // The screen closed (Esc): a dialog holding it closes too.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildInput(QWidget* parent);
    void InstallKeys();
    void LoadGrid();
    void SelectRow(int row);
    void NewPledge();
    void SavePledge();
    void CancelPledge();
    void GoDonation();

    // The pledge loaded for editing; 0 for a new one.
    int mPledgeID = 0;
    // Its campaign, whatever the campaign box shows.
    int mPledgeCampaignID = 0;
    std::function<void(int campaignId, int pledgeId)> m_donationHandoff;

    QComboBox* cmbCampaign = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtDonorName = nullptr;
    QLineEdit* txtDonorPhone = nullptr;
    QLineEdit* txtDonorEmail = nullptr;
    QLineEdit* txtPledgeAmount = nullptr;
    QDateEdit* dtpPledgeDate = nullptr;
    QDateEdit* dtpExpectedDate = nullptr;
    QLineEdit* txtNotes = nullptr;
    QTableWidget* grdPledges = nullptr;
};
