#pragma once
// The family register's list: the tenant's families by area, street, status and a
// searched text; a family opens in the family form.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCFamilyList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCFamilyList(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void RefreshFamilyList();
    void Reset();
    void OpenSelected();

    QComboBox* cmbArea = nullptr;
    QComboBox* cmbStreet = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwData = nullptr;
    QLabel* lblCount = nullptr;
};
