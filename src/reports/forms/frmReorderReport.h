#pragma once
// Open reorder suggestions: regenerate them from stock, export them, and turn chosen rows
// into draft purchase orders.
#include "reports/mdlReorderOrders.h"
#include "widgets/GuardedForm.h"

class QLabel;
class QTreeWidget;

class frmReorderReport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmReorderReport(QWidget* parent = nullptr);

    void LoadSuggestions();
    void Generate();
    void CreateOrders();
    void Export();

private:
    QTreeWidget* lvSuggestions = nullptr;
    QLabel* lblCount = nullptr;
    QList<mdlReorderOrders::Suggestion> m_rows;
};
