#pragma once
// Workspace form: the tenant's budgets (new budget, annual amounts per line) and the
// chosen budget against the ledger up to an as-at date, with income, expense and net
// profit totals.
#include "core/db/Currency.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace mdlBudget {
struct EntryLine;
}
namespace mdlBudgetActual {
struct Line;
}

class frmBudgetActual : public GuardedForm {
    Q_OBJECT
public:
    explicit frmBudgetActual(QWidget* parent = nullptr);

private:
    void BuildBudgetFrame();
    void Load();
    void LoadBudgetCombo();
    void NewBudget();
    void EditLines();
    // One line's entry box, asked again after a reply that is no number. False when a
    // refusal or failure ends the walk.
    bool AskAnnualAmount(int budgetId, const mdlBudget::EntryLine& line, int position);
    void SetupVarianceColumns();
    void LoadVariance();
    void AddVarianceRow(const mdlBudgetActual::Line& line);
    QTreeWidgetItem* AddAmountRow(const QString& account, const QString& type, const Currency& budget,
                                  const Currency& actual, const QString& percent);
    void AddBlankRow();
    void AddTotalRow(const QString& account, const QString& type, const Currency& budget, const Currency& actual);

    QGroupBox* fraMain = nullptr;
    QGroupBox* fraBudgetMgmt = nullptr;
    QGroupBox* fraReport = nullptr;
    QComboBox* cmbBudget = nullptr;
    QPushButton* cmdNewBudget = nullptr;
    QPushButton* cmdEditLines = nullptr;
    QDateEdit* dtpAsAtMonth = nullptr;
    QPushButton* cmdShowVariance = nullptr;
    QTreeWidget* lvwReport = nullptr;
};
