#pragma once
// The tenant's donation campaigns: the list of one status (or all) with target, pledged
// and received totals, and the panel that creates, edits, closes or cancels a campaign
// and opens the donation screen for it.
#include "frmVCCampaignBase.h"

class QCheckBox;

class frmVCDonationCampaign : public frmVCCampaignBase {
    Q_OBJECT
public:
    explicit frmVCDonationCampaign(QWidget* parent = nullptr);

private:
    bool ListRows(const QString& statusFilter, QList<QStringList>* rows, QString* message) override;
    void ShowCampaign(int campaignId) override;
    void ClearOwnFields() override;
    bool SaveCampaign(const QDate& end, mdlVCCampaignStore::SaveResult* result, QString* message) override;
    QString SavedText(bool anchorsMade) const override;
    void OpenRecordScreen(int campaignId) override;

    QLineEdit* txtTarget = nullptr;
    QCheckBox* chkAnonymous = nullptr;
};
