#pragma once
// "Sales Line Options": the unit (with a quantity in it), variant and serial number of the
// sales line being entered. The caller sets mProductID, mProductDisplay and mQuantityText, shows it
// modally and, when mConfirmed, reads the choices. Nothing is written.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

class frmSalesLineOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmSalesLineOptions(QWidget* parent = nullptr);

    // In.
    int mProductID = 0;
    QString mProductDisplay;
    QString mQuantityText = QStringLiteral("1"); // the line's quantity, shown in the Qty box
    // Out.
    bool mConfirmed = false;
    QString mUOMCode;
    double mUOMQuantity = 0;
    double mUOMConversionFactor = 1;
    int mVariantID = 0;
    QString mVariantDescription;
    QString mSerialNumber;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void LoadUOMs();
    void LoadVariants();
    void LoadSerials();
    void ShowConversion();
    void Confirm();
    void ClearOptions();

    bool m_loaded = false;
    QLabel* lblProduct = nullptr;
    QComboBox* cboUOM = nullptr;
    QLineEdit* txtUOMQty = nullptr;
    QLabel* lblConversion = nullptr;
    QComboBox* cboVariant = nullptr;
    QLabel* lblVariantInfo = nullptr;
    QComboBox* cboSerial = nullptr;
    QLabel* lblSerialInfo = nullptr;
};
