#pragma once
// ACTION PERMISSION: a role's rights per action key, as YES/NO cells.
#include "widgets/RegisterForm.h"

class frmActionPermission : public RegisterForm {
public:
    explicit frmActionPermission(QWidget* parent = nullptr);

    void SaveRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override; // the chosen role's rights, of the chosen module when there is one
    bool OnFormKey(QKeyEvent* event) override;

private:
    QComboBox* cmbRole = nullptr;
    QComboBox* cmbModule = nullptr;
};
