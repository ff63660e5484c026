#pragma once
// Landed Cost Allocation: one cost of a pending purchase order, spread over its lines.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLineEdit;

class frmLandedCost : public GuardedForm {
    Q_OBJECT
public:
    explicit frmLandedCost(QWidget* parent = nullptr);

private:
    void PickPO();
    void Allocate();

    int mPurchaseOrderID = 0;
    QLineEdit* txtPONo = nullptr;
    QComboBox* cboCostType = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cboMethod = nullptr;
    QLineEdit* txtNotes = nullptr;
};
