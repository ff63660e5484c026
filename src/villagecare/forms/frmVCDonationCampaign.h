#pragma once
// The tenant's donation campaigns: the list of one status (or all) with target, pledged
// and received totals, and the panel that creates, edits, closes or cancels a campaign
// and opens the donation screen for it.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeWidget;

class frmVCDonationCampaign : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCDonationCampaign(QWidget* parent = nullptr);

private:
    QWidget* BuildInput(QWidget* parent);
    QWidget* BuildList(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void LoadList();
    void SelectRow();
    void NewCampaign();
    void SaveCampaign();
    void CloseCampaign();
    void ViewDonations();

    // The campaign in the panel; 0 while a new one is entered.
    int mCampaignID = 0;

    QLineEdit* txtName = nullptr;
    QLineEdit* txtCode = nullptr;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtTarget = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkAnonymous = nullptr;
    QLineEdit* txtNotes = nullptr;
    QComboBox* cmbStatusFilter = nullptr;
    QTreeWidget* lvwData = nullptr;
};
