#pragma once
// Open reorder suggestions: regenerate them from stock, export them, and turn chosen rows
// into draft purchase orders.
#include "reports/mdlReorderOrders.h"
#include "widgets/GuardedForm.h"

class QLabel;
class QTreeView;

class frmReorderReport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmReorderReport(QWidget* parent = nullptr);

    void LoadSuggestions();
    void Generate();
    void CreateOrders();
    void Export();

private:
    QTreeView* lvSuggestions = nullptr;
    QLabel* lblCount = nullptr;
    RowsOnDemand<mdlReorderOrders::Suggestion> m_rows;
};
