#pragma once
// Workspace form: the balance sheet as at a day, assets on the left, liabilities and equity
// on the right, and the test that they agree. It loads on opening and on LOAD (F9); PRINT
// previews what was loaded.
#include "frmStatementForm.h"
#include "reports/mdlBalanceSheet.h"
#include <optional>

class QDateEdit;
class QLabel;
class QTreeWidget;

class frmBalanceSheet : public frmStatementForm {
    Q_OBJECT
public:
    explicit frmBalanceSheet(QWidget* parent = nullptr);

private:
    void LoadBalanceSheet();
    void Print();

    QDateEdit* dtpAsAt = nullptr;
    QLabel* lblBalanceCheck = nullptr;
    QTreeWidget* lvwAssets = nullptr;
    QTreeWidget* lvwLiabEq = nullptr;
    std::optional<mdlBalanceSheet::BalanceSheet> loaded;
};
