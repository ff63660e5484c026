#pragma once
// One product's customer-specific prices and quantity breaks: listed, added and removed at
// once. The caller sets mProductID and mProductName before showing it; F9 switches product.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmProductPricing : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mProductID MEMBER mProductID)
    Q_PROPERTY(QString mProductName MEMBER mProductName)
public:
    explicit frmProductPricing(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildCustomerFrame();
    QWidget* BuildQuantityFrame();
    bool HandleKey(QKeyEvent* event);
    void LoadCustomerCombo();
    void LoadCustomerPrices();
    void LoadQuantityBreaks();
    void AddCustomerPrice();
    void AddQuantityBreak();
    void RemoveSelected(QTreeWidget* list, const QString& question, bool customerPrice);
    void ChangeProduct();

    int mProductID = 0;
    QString mProductName;
    bool m_loaded = false;
    QLabel* lblProductInfo = nullptr;
    QComboBox* cboCustomer = nullptr;
    QLineEdit* txtCustPrice = nullptr;
    QLineEdit* txtCustDisc = nullptr;
    QTreeWidget* lvCust = nullptr;
    QLineEdit* txtQtyMin = nullptr;
    QLineEdit* txtQtyPrice = nullptr;
    QLineEdit* txtQtyDisc = nullptr;
    QTreeWidget* lvQty = nullptr;
};
