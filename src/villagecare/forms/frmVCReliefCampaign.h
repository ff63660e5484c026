#pragma once
// The tenant's relief campaigns: the list of one status (or all) with budget and what was
// distributed, and the panel that creates, edits, closes or cancels a campaign and opens
// the distribution screen for it.
#include "frmVCCampaignBase.h"

class QCheckBox;

class frmVCReliefCampaign : public frmVCCampaignBase {
    Q_OBJECT
public:
    explicit frmVCReliefCampaign(QWidget* parent = nullptr);

private:
    bool ListRows(const QString& statusFilter, QList<QStringList>* rows, QString* message) override;
    void ShowCampaign(int campaignId) override;
    void ClearOwnFields() override;
    bool SaveCampaign(const QDate& end, mdlVCCampaignStore::SaveResult* result, QString* message) override;
    QString SavedText(bool anchorsMade) const override;
    void OpenRecordScreen(int campaignId) override;

    QLineEdit* txtBudget = nullptr;
    QComboBox* cmbDistType = nullptr;
    QLineEdit* txtMaxPerFamily = nullptr;
    QCheckBox* chkRequireEligibility = nullptr;
};
