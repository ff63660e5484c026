#pragma once
// The monthly charges of a range of years summed by period and area, with a totals line.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QTreeWidget;

class frmVCCollectionReport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCCollectionReport(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    void DoLoad();

    QComboBox* cmbYearFrom = nullptr;
    QComboBox* cmbYearTo = nullptr;
    QComboBox* cmbArea = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblTotals = nullptr;
};
