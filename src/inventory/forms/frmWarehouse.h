#pragma once
// Warehouses: every warehouse of the tenant in all branches, found by name or code,
// added, edited and marked inactive (never deleted) by a role that manages them.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeView;

class frmWarehouse : public GuardedForm {
    Q_OBJECT
public:
    explicit frmWarehouse(QWidget* parent = nullptr);

private:
    QWidget* BuildEditor(QWidget* parent);
    bool HandleKey(QKeyEvent* event);
    void LoadWarehouses();
    void EditRow();
    void ClearEntry();
    void SaveWarehouse();
    void MarkInactive();

    const bool m_manages; // WAREHOUSE_MANAGE: otherwise a look only
    int mWarehouseID = 0;
    QLineEdit* txtSearch = nullptr;
    QTreeView* lvWarehouses = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QComboBox* cboBranch = nullptr;
    QComboBox* cboType = nullptr;
    QLineEdit* txtAddress = nullptr;
    QCheckBox* chkActive = nullptr;
};
