#pragma once
// The fixed asset register: adds an asset bought for cash, lists every asset with its
// net book value, runs the month's depreciation, disposes of the chosen asset and shows
// its depreciation schedule.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmFixedAsset : public GuardedForm {
    Q_OBJECT
public:
    explicit frmFixedAsset(QWidget* parent = nullptr);

private:
    QWidget* MakeEntryFrame(QWidget* parent);
    QWidget* MakeRegisterFrame(QWidget* parent);
    bool OnPreviewKey(QKeyEvent* event);
    void LoadAssetList();
    void AddAsset();
    void PostDepreciation();
    void Dispose();
    void ViewSchedule();
    // The chosen row; nullptr after "Select an asset".
    QTreeWidgetItem* SelectedAsset() const;
    void ClearEntry();

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtCategory = nullptr;
    QDateEdit* dtpPurchase = nullptr;
    QLineEdit* txtCost = nullptr;
    QLineEdit* txtSalvage = nullptr;
    QLineEdit* txtLife = nullptr;
    QComboBox* cmbMethod = nullptr;
    QLineEdit* txtDepRate = nullptr;
    QTreeWidget* lvwAssets = nullptr;
};
