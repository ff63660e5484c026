#pragma once
// The custom field definitions of one form key at a time: a list of them and an entry
// area that edits the one picked or a new one.
#include "widgets/RegisterForm.h"

class frmCustomFieldDef : public RegisterForm {
    Q_OBJECT
public:
    explicit frmCustomFieldDef(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override { RegisterForm::NewRecord(); }
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id, const Row& row) override;
    void ClearEntry() override;

private:
    void OnTypeChanged();

    QComboBox* cmbForm = nullptr;
    QLineEdit* txtFieldKey = nullptr;
    QLineEdit* txtFieldLabel = nullptr;
    QComboBox* cmbFieldType = nullptr;
    QLineEdit* txtComboOptions = nullptr;
    QCheckBox* chkRequired = nullptr;
    QLineEdit* txtSortOrder = nullptr;
};
