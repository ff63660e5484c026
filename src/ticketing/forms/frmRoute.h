#pragma once
// Workspace form: the tenant's routes, each an origin and a destination airport with a name.
#include "widgets/RegisterForm.h"

class frmRoute : public RegisterForm {
    Q_OBJECT
public:
    explicit frmRoute(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    QComboBox* cmbOrigin = nullptr;
    QComboBox* cmbDest = nullptr;
    QLineEdit* txtRouteName = nullptr;
};
