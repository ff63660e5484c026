#pragma once
// Loyalty Setup: the tenant's loyalty configuration, its tiers, and the expiry of old
// points run by hand.
#include "pricing/mdlLoyaltyAdmin.h"
#include "widgets/GuardedForm.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;

class frmLoyaltyAdmin : public GuardedForm {
    Q_OBJECT
public:
    explicit frmLoyaltyAdmin(QWidget* parent = nullptr);

private:
    QWidget* BuildConfigPanel(QWidget* parent);
    QWidget* BuildTierPanel(QWidget* parent);
    void LoadLoyaltyConfig();
    void LoadLoyaltyTiers();
    void PickTier();
    void SaveConfig();
    mdlLoyaltyAdmin::TierTexts TypedTier() const;
    void AddTier();
    void UpdateTier();
    void DeactivateTier();
    void RunExpiry();
    void ClearTierEditor();
    // Reloads the tiers and clears the editor after a write; shows the refusal otherwise.
    void AfterTierWrite(bool written, const QString& message);

    int mTierID = 0;
    QCheckBox* chkEnabled = nullptr;
    QLineEdit* txtSpendPerPoint = nullptr;
    QLineEdit* txtPointValue = nullptr;
    QLineEdit* txtMinInvoice = nullptr;
    QLineEdit* txtMinRedeem = nullptr;
    QLineEdit* txtMaxRedeemPct = nullptr;
    QLineEdit* txtTierName = nullptr;
    QLineEdit* txtTierLevel = nullptr;
    QLineEdit* txtMinSpend = nullptr;
    QLineEdit* txtMultiplier = nullptr;
    QLineEdit* txtExpiry = nullptr;
    QLineEdit* txtGrace = nullptr;
    QTreeWidget* lvTiers = nullptr;
};
