#pragma once
// NOTIFICATION TEMPLATES: the current tenant's message wording per action and channel.
#include "widgets/RegisterForm.h"

class QPlainTextEdit;

class frmNotificationTemplate : public RegisterForm {
public:
    explicit frmNotificationTemplate(QWidget* parent = nullptr);

    void SaveRecord() override;
    void DeleteRecord() override;

protected:
    void FillChoices() override;
    void LoadList() override;
    void ShowRecord(int id) override;
    void ClearEntry() override;
    bool OnFormKey(QKeyEvent* event) override; // no delete shortcut here

private:
    // The list shows the tenant's templates for `search`; the search box keeps its text.
    void Reload(const QString& search);

    QComboBox* cmbAction = nullptr;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtSubject = nullptr;
    QPlainTextEdit* txtMessage = nullptr;
    QCheckBox* chkActive = nullptr;
};
