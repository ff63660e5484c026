#pragma once
// " Export My Data": the signed-in tenant's data as one spreadsheet workbook.
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmTenantDataExport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTenantDataExport(QWidget* parent = nullptr);

private:
    void Browse();
    void Export();
    void SetBusy(bool busy);

    QLineEdit* txtFolder = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QProgressBar* prgExport = nullptr;
    QLabel* lblStatus = nullptr;
};
