#pragma once
// Workspace form: the tenant's print templates, with their paper, printer, copies and
// default flag; DESIGN TEMPLATE opens the designer on the chosen template.
#include "widgets/RegisterForm.h"

class frmPrintTemplate : public RegisterForm {
    Q_OBJECT
public:
    explicit frmPrintTemplate(QWidget* parent = nullptr);

    void SaveRecord() override;
    using RegisterForm::NewRecord;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void FillChoices() override;
    void ShowRecord(int id, const Row& row) override;
    void ClearEntry() override;

private:
    void SetAsDefault();
    void DesignTemplate();
    void PickPrinter();
    void ShowPaperInfo();

    QLineEdit* txtTemplateName = nullptr;
    QComboBox* cmbDocType = nullptr;
    QComboBox* cmbPrintSize = nullptr;
    QLineEdit* txtPrinterName = nullptr;
    QPushButton* cmdPickPrinter = nullptr;
    QLineEdit* txtCopies = nullptr;
    QCheckBox* chkIsDefault = nullptr;
    QCheckBox* chkActive = nullptr;
    QLabel* lblPaperInfo = nullptr;
};
