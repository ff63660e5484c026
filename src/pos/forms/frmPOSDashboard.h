#pragma once
// The tenant's POS sales of a range of days: the figures (for one terminal and cashier
// when chosen) and a breakdown by cashier, terminal or shift, exported as CSV. Without the
// books' view the cashier is the signed-in one, fixed.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QDateEdit;
class QRadioButton;
class QTreeWidget;

class frmPOSDashboard : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPOSDashboard(QWidget* parent = nullptr);

private:
    void SetColumns();
    void Run();
    void ExportCsv();

    QDateEdit* txtFrom = nullptr;
    QDateEdit* txtTo = nullptr;
    QComboBox* cboTerminal = nullptr;
    QComboBox* cboUser = nullptr;
    QRadioButton* optByUser = nullptr;
    QRadioButton* optByTerminal = nullptr;
    QRadioButton* optByShift = nullptr;
    QLabel* lblSaleCount = nullptr;
    QLabel* lblTotalSales = nullptr;
    QLabel* lblTotalRefunds = nullptr;
    QLabel* lblNetSales = nullptr;
    QLabel* lblTaxTotal = nullptr;
    QTreeWidget* lvBreakdown = nullptr;
};
