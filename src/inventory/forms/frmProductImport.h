#pragma once
// Products from a CSV file: the file chosen or typed, the import started, its log shown.
#include "widgets/GuardedForm.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

class frmProductImport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmProductImport(QWidget* parent = nullptr);

private:
    void Browse();
    void StartImport();

    QLineEdit* txtFilePath = nullptr;
    QPlainTextEdit* txtLog = nullptr;
    QProgressBar* prgImport = nullptr;
};
