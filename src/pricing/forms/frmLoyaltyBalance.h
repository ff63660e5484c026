#pragma once
// Loyalty Balance: one customer's points, tier and money value, the newest history rows,
// and the manual adjustment. The chosen customer outlives the window, so the screen
// reopens on it.
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

class frmLoyaltyBalance : public GuardedForm {
    Q_OBJECT
public:
    explicit frmLoyaltyBalance(QWidget* parent = nullptr);

private:
    QWidget* BuildSearchRow(QWidget* parent);
    QWidget* BuildBalanceFrame(QWidget* parent);
    int HeldCustomer() const;
    void PickCustomer();
    void Refresh();
    void ShowLoyaltyBalance();
    void LoadLoyaltyHistory();
    void AdjustPoints();

    QLineEdit* txtCustomer = nullptr;
    QLabel* lblPoints = nullptr;
    QLabel* lblTier = nullptr;
    QLabel* lblValue = nullptr;
    QTreeWidget* lvHistory = nullptr;
};
