#pragma once
// Find Anything: one search box over the tenant's products, customers, suppliers,
// categories, sub-categories, units and price groups, listed together by kind; a type
// filter narrows it to one kind. A chosen hit opens in the screen that keeps its kind.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmFindAnything : public GuardedForm {
    Q_OBJECT
public:
    explicit frmFindAnything(QWidget* parent = nullptr);

private:
    void TextChanged();
    void RunSearch();
    void OpenSelectedResult();
    bool OnKey(QKeyEvent* event);

    QLineEdit* txtSearch = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblResultCount = nullptr;
    QTreeWidget* lvResults = nullptr;
};
