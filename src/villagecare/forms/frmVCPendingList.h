#pragma once
// Every open monthly charge of the tenant, narrowed by area, year, month and overdue
// state, with the totals of what is listed; COLLECT >> takes the chosen family's token
// to the record collection screen.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTreeWidget;

class frmVCPendingList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCPendingList(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    void DoLoad();
    void GoCollect();

    QComboBox* cmbArea = nullptr;
    QComboBox* cmbYear = nullptr;
    QComboBox* cmbMonth = nullptr;
    QCheckBox* chkOverdueOnly = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblTotals = nullptr;
};
