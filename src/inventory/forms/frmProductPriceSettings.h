#pragma once
// One product's price update rules for a later goods receipt: copy the cost, recompute the
// average cost, bump the selling price by a margin. Shows the current figures; the caller
// sets mProductID and mProductName before showing it.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

class frmProductPriceSettings : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mProductID MEMBER mProductID)
    Q_PROPERTY(QString mProductName MEMBER mProductName)
public:
    explicit frmProductPriceSettings(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadCurrentValues();
    void Save();

    int mProductID = 0;
    QString mProductName;
    bool m_loaded = false;
    QLabel* lblProductInfo = nullptr;
    QLabel* lblCurPurch = nullptr;
    QLabel* lblCurSale = nullptr;
    QLabel* lblCurAvg = nullptr;
    QLabel* lblCurMargin = nullptr;
    QLabel* lblCurLastPurch = nullptr;
    QCheckBox* chkAutoCost = nullptr;
    QCheckBox* chkAutoAvg = nullptr;
    QCheckBox* chkAutoSell = nullptr;
    QLineEdit* txtMargin = nullptr;
};
