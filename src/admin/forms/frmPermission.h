#pragma once
// PERMISSIONS: a role's module rights as a grid of YES/NO cells.
#include "widgets/RegisterForm.h"

class frmPermission : public RegisterForm {
public:
    explicit frmPermission(QWidget* parent = nullptr);

    void SaveRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override; // every module, every right "NO"

private:
    void ShowGrid(const QList<mdlPermission::ModuleRight>& grid);
    QList<mdlPermission::ModuleRight> Grid() const;
    void SetAll(bool allowed);

    QComboBox* cmbRole = nullptr;
};
