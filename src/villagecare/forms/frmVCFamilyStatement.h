#pragma once
// One family's statement: its charges, loans and shares against its collections,
// repayments and share payments between two days, brought forward and running; PREVIEW
// shows it as a page to print or save as PDF.
#include "villagecare/mdlVCFamilyStatement.h"
#include "widgets/GuardedForm.h"
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCFamilyStatement : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCFamilyStatement(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    void ShowStatement();
    void PreviewStatement();

    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblTotals = nullptr;
    std::optional<mdlVCFamilyStatement::Statement> m_shown;
};
