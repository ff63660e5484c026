#pragma once
// Hands the relief of a campaign to a registered family, as cash (a payment posted to the
// ledger) or as goods (only recorded); shows the campaign's figures and distributions,
// offers the printed slip after posting and cancels a distribution.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mdlVCReliefDistribution {
struct Recipient;
}
namespace mdlVillageCarePrintData {
enum class ReliefSlipSource;
}

class frmVCReliefDistribution : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCReliefDistribution(QWidget* parent = nullptr);

    // Chooses the campaign when the list has it (else keeps the choice) and shows the choice.
    Q_INVOKABLE void PreselectCampaign(int campaignId);
    // Opens this screen in the workspace (closing the one there) with the campaign preselected.
    static void OpenForCampaign(int campaignId);

private:
    QWidget* BuildCampaign(QWidget* parent);
    QWidget* BuildFamily(QWidget* parent);
    QWidget* BuildDistribution(QWidget* parent);
    QWidget* BuildHistory(QWidget* parent);
    void InstallKeys();
    void ShowCampaign();
    void LoadFamily();
    void ResetFamily();
    // The checks both postings share up to the amount; false after the warning.
    bool ReadPosting(const QString& amountText, mdlVCReliefDistribution::Recipient* to, Currency* amount);
    bool ReadReceiver(mdlVCReliefDistribution::Recipient* to);
    void PostCash();
    void PostGoods();
    void AfterPosting(const QString& postedText, int slipId, mdlVillageCarePrintData::ReliefSlipSource source);
    void CancelSelected();

    // The campaign shown and the family loaded; 0 while none is.
    int mCampaignID = 0;
    int mFamilyID = 0;

    QComboBox* cmbCampaign = nullptr;
    QLabel* lblCampaignStats = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLabel* lblFamilyInfo = nullptr;
    QDateEdit* dtpDate = nullptr;
    QComboBox* cmbPaymentMethod = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cmbReceivedByMember = nullptr;
    QLineEdit* txtReceivedByName = nullptr;
    QLineEdit* txtGoodsDescription = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QTableWidget* grdHistory = nullptr;
};
