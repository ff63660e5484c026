#pragma once
// PRODUCT MASTER: creates, edits and deletes the tenant's products, adds barcodes and
// opens the per-product editors. Saves and deletes go through mdlProductMaster. A role is
// shown the commands it may do; one that may change no product sees it as a look only.
#include "inventory/mdlProductMaster.h"
#include "widgets/GuardedForm.h"
#include "widgets/RecordCommands.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class fraProductList;
class fraProductPanels;

class frmProduct : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    explicit frmProduct(QWidget* parent = nullptr);

    Q_INVOKABLE void LoadProduct(int productID);

    void SaveRecord() override { SaveProduct(); }
    void NewRecord() override { ClearProductForm(); }
    void DeleteRecord() override { DeleteProduct(); }

private:
    QWidget* BuildRecordFrame(QWidget* parent);
    QWidget* BuildButtonFrame(QWidget* parent);
    void OfferCommands(QWidget* fraButtons, QGridLayout* grid);
    void Press(const char* button);
    void LoadCategoryCombo();
    void LoadUnitCombo();
    void ClearProductForm();
    void ShowProductSummary();
    mdlProductMaster::TypedProduct ReadTyped() const;
    void KeepAsUnchanged() { m_snapshot = ReadTyped(); }
    void SaveProduct();
    void CheckExistingProductCode();
    void ChooseListedProduct(int productID);
    void DeleteProduct();
    void AddBarcode();
    void PickCategoryIntoCombo();
    void PickSubCategoryIntoField();
    void PickUnitIntoCombo();
    bool OnKey(QKeyEvent* event);
    bool OnLookupKey(QKeyEvent* event);

    // Launchers of the per-product editors; each needs a saved product.
    bool RequireSavedProduct(const QString& notSavedText);
    void OpenProductDialog(const char* formName, const QString& notSavedText);
    void OpenProductBatches();
    void OpenProductInfo();
    void OpenCustomFields();
    QString ProductName() const;

    void SetCurrentProduct(int productID);

    int mCurrentProductID = 0;
    mdlProductMaster::Commands m_commands; // what the role is offered
    fraProductPanels* m_panels = nullptr;
    fraProductList* m_list = nullptr;
    mdlProductMaster::TypedProduct m_snapshot; // as loaded or saved, to tell unsaved edits

    QLabel* lblSub = nullptr;
    QLineEdit* txtProductCode = nullptr;
    QLineEdit* txtProductName = nullptr;
    QComboBox* cboCategory = nullptr;
    QLineEdit* txtSubCategory = nullptr;
    QLineEdit* txtManufacturer = nullptr;
    QComboBox* cboUOM = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QLineEdit* txtPurchasePrice = nullptr;
    QLineEdit* txtSalesPrice = nullptr;
    QLineEdit* txtReorderLevel = nullptr;
    QLineEdit* txtMinStock = nullptr;
    QLineEdit* txtMaxStock = nullptr;
    QLineEdit* txtTaxRate = nullptr;
    QCheckBox* chkBatchEnabled = nullptr;
    QCheckBox* chkSerialEnabled = nullptr;
    QCheckBox* chkHasExpiry = nullptr;
    QCheckBox* chkActive = nullptr;
};
