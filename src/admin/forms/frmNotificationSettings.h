#pragma once
// NOTIFICATION SETTINGS: the tenant's notification rules for one branch as YES/NO cells,
// one row per active action for the branch's own rule and one for the tenant-wide rule.
#include "widgets/RegisterForm.h"

class frmNotificationSettings : public RegisterForm {
public:
    explicit frmNotificationSettings(QWidget* parent = nullptr);

    void SaveRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override; // the chosen branch's rules; unsaved toggles are dropped
    bool OnFormKey(QKeyEvent* event) override;

private:
    QComboBox* cmbBranch = nullptr;
};
