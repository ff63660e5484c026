#pragma once
// New Batch: a batch of a product registered by hand, with its dates, supplier, cost,
// notes and an opening quantity on the batch balance of the login branch. Callers may
// preset the product with LoadForProduct before showing it.
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;

class frmBatchEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmBatchEntry(QWidget* parent = nullptr);

    Q_INVOKABLE void LoadForProduct(int productID, const QString& display);

private:
    void PickProduct();
    void PickSupplier();
    void Save();

    int mProductID = 0;
    int mSupplierID = 0;
    QLineEdit* txtProduct = nullptr;
    QLineEdit* txtBatchCode = nullptr;
    QCheckBox* chkExpiryDate = nullptr;
    QDateEdit* dtpExpiryDate = nullptr;
    QCheckBox* chkMfgDate = nullptr;
    QDateEdit* dtpMfgDate = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtInitialQty = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtNotes = nullptr;
};
