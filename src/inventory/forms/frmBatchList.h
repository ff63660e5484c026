#pragma once
// Batches & Expiry: the tenant's batches by expiry, filtered by status, expiry window
// and search text, expired ones red and those close to expiry orange.
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;

class frmBatchList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmBatchList(QWidget* parent = nullptr);

private:
    void LoadBatches();
    void NewBatch();

    bool mReady = false;
    QLineEdit* txtSearch = nullptr;
    QComboBox* cboStatus = nullptr;
    QComboBox* cboExpiryFilter = nullptr;
    QTreeView* lvBatches = nullptr;
    QLabel* lblDifferences = nullptr;
};
