#pragma once
// The tenant's loans with direction, status and search filters, four tiles over all of
// them, CSV export, and the loan form opened for a new loan or the loan double-clicked.
#include "villagecare/mdlVCLoanList.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCLoanList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCLoanList(QWidget* parent = nullptr);

private:
    QWidget* BuildTiles(QWidget* parent);
    QWidget* BuildFilters(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void LoadLoans();
    void LoadSummary();
    void Refresh();
    void NewLoan();
    void OpenSelected();
    void ExportCsv();

    QList<mdlVCLoanList::Row> m_rows;

    QLabel* lblTile1Value = nullptr;
    QLabel* lblTile2Value = nullptr;
    QLabel* lblTile3Value = nullptr;
    QLabel* lblTile4Value = nullptr;
    QComboBox* cmbDirection = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwLoans = nullptr;
};
