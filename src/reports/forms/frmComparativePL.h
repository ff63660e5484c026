#pragma once
// Workspace form: the income and expense accounts of two periods side by side with
// their variance. It only reads; COMPARE (not F9) reloads, Esc closes.
#include "reports/forms/frmStatementListForm.h"
#include "reports/mdlComparativePL.h"

class QDateEdit;
class QPushButton;

class frmComparativePL : public frmStatementListForm {
    Q_OBJECT
public:
    explicit frmComparativePL(QWidget* parent = nullptr);

private:
    void BuildFilter();
    void LoadComparison();
    void AddSection(const QString& caption, const QString& totalCaption, const mdlComparativePL::Section& section);
    void AddFigures(const QString& label, const mdlComparativePL::Pair& amounts, const RowLook& look);

    QDateEdit* dtpP1From = nullptr;
    QDateEdit* dtpP1To = nullptr;
    QDateEdit* dtpP2From = nullptr;
    QDateEdit* dtpP2To = nullptr;
    QPushButton* cmdLoad = nullptr;
};
