#pragma once
// Workspace form: the cash flow statement of a period by operating, investing and
// financing activity, with the cash at its beginning and end. LOAD (F9) reloads, PRINT
// (F7) prints the statement on screen, Esc closes.
#include "reports/forms/frmStatementListForm.h"
#include "reports/mdlCashFlow.h"
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;

class frmCashFlow : public frmStatementListForm {
    Q_OBJECT
public:
    explicit frmCashFlow(QWidget* parent = nullptr);

private:
    void BuildFilter();
    void LoadCashFlow();
    void PrintCashFlow();
    void AddSectionRow(const QString& caption);
    void AddLineRow(const QString& caption, const QString& description, const Currency& inflow,
                    const Currency& outflow);
    void AddTotalRow(const QString& caption, const Currency& value);

    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdPrint = nullptr;
    QLabel* lblSummary = nullptr;
    // The statement on screen, printed as shown; none until a load succeeds.
    std::optional<mdlCashFlow::Statement> shown;
};
