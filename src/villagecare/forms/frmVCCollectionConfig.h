#pragma once
// The tenant's collection settings: default monthly charge, due day, grace days, late
// fee and the partial flag, with the income account and system party they post through.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class frmVCCollectionConfig : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCCollectionConfig(QWidget* parent = nullptr);

private:
    QWidget* BuildFields(QWidget* parent);
    QWidget* BuildSystem(QWidget* parent);
    void LoadConfig();
    void Save();

    QLineEdit* txtDefaultCharge = nullptr;
    QLineEdit* txtDueDay = nullptr;
    QLineEdit* txtGracePeriod = nullptr;
    QLineEdit* txtLateFee = nullptr;
    QCheckBox* chkAllowPartial = nullptr;
    QLabel* lblIncomeAccount = nullptr;
    QLabel* lblSystemParty = nullptr;
};
