#pragma once
// SALES INVOICE: the one entry screen of tax and pro-forma invoices, quotations and sales
// orders. The lines and totals live in the document model (mdlSalesDocument); the list and
// the total labels only show them. Saving, posting, approving, voiding and payments go
// through mdlSales.
#include "sales/mdlLinePick.h"
#include "sales/mdlOwnSalesman.h"
#include "sales/mdlSalesDocument.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmSalesInvoice : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSalesInvoice(QWidget* parent = nullptr);

    Q_INVOKABLE void PresetInvoiceType(const QString& type);
    // Shows a stored document of the tenant (its type, status, salesman and lines with their
    // options) so that it can be reviewed, saved again, posted, printed or e-mailed.
    Q_INVOKABLE void LoadInvoice(int invoiceId);
    // Shows the screen in the workspace (closing the form there) with `presetType` chosen
    // (empty: the screen's own) and, when `invoiceId` is above 0, that stored document.
    static void OpenInWorkspace(int invoiceId, const QString& presetType = {});
    void UpdateHeaderForDocType();

    // The document on screen, as saving hands it over.
    mdlSalesDocument::SalesDocument Document() const;
    const QList<mdlSalesDocument::SalesLine>& Lines() const { return mLines; }

protected:
    // Lines added to a document never saved are work: closing asks first.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildLineEntry(QWidget* parent);
    QWidget* BuildTotals(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    void SetupLineColumns();
    void LoadDocumentTypes();
    void LoadSalesmen();
    // Selects the document's salesman; one no longer offered is shown for it alone ("(inactive)").
    void ShowSalesman(int salesmanId, const QString& name, bool active);
    void ResetDocument();
    void ResetDocumentKeepingType();
    void ShowStatus(const QString& status);
    void ShowStoredStatus(const QString& status);
    // The customer picker; `typed` (the customer box's own text) naming one customer picks her at once.
    void SelectCustomer(const QString& typed = {});
    void FillLines();
    void RecalcTotals();

    // Line entry.
    void PickLineProduct();
    void LookupProductByCode(const QString& code);
    void ShowProductHints(const mdlLinePick::Pick& pick, const Currency& price);
    void OpenLineOptions();
    void ResetLineOptions();
    void ResetLineEntry();
    void AddLine();
    void RemoveLine();
    void RepriceLinesForCustomer();
    void ApplyQuantityBreak();
    void SetLineSalesman();
    void ShowCustomerInfo();

    // Keys: they call the commands, never the other way.
    void InstallKeys();
    bool HandleKey(QKeyEvent* event);
    bool HandleEnter(QWidget* box);

    // Stored document.
    void SaveDocument();
    void PostDocument();
    void ApproveDocument(const QString& type);
    void CollectPayment();
    void VoidDocument();
    void PrintDocument();
    void EmailDocument();
    void RedeemLoyalty();

    int mInvoiceID = 0;
    int mCustomerID = 0;
    int mLineProductID = 0;
    QString mLineUOMCode;
    double mLineUOMQty = 0;
    double mLineUOMFactor = 1;
    int mLineVariantID = 0;
    QString mLineSerialNumber;
    Currency mLineListPrice;
    Currency mLineResolvedPrice; // what the line's pricing rules gave; a new quantity resolves it again
    std::optional<Currency> mLinePricedFor; // the quantity they gave it for; none for a code's list price
    double mLineTaxRate = 0;
    Currency mRedeemed;
    // What the product picked for the line was read with; none for a code typed in.
    std::optional<mdlSalesDocument::LineFacts> mLineFacts;
    QString mLineExpiryWarning; // told as the line is added
    QList<mdlSalesDocument::SalesLine> mLines;
    mdlSalesDocument::Totals mTotals;
    mdlDocumentRules::Kept mRules; // read with the document's first line, kept while it is entered
    mdlOwnSalesman::Own mOwn;      // read at opening: a user who may not assign others sells as himself

    QLabel* lblTitle = nullptr;
    QLineEdit* txtInvoiceNo = nullptr;
    QDateEdit* dtpInvoiceDate = nullptr;
    QDateEdit* dtpDueDate = nullptr;
    QComboBox* cboInvoiceType = nullptr;
    QLineEdit* txtCustomerName = nullptr;
    QLineEdit* txtPONumber = nullptr;
    QComboBox* cboSalesman = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblStatus = nullptr;
    QLineEdit* txtLineProduct = nullptr;
    QLineEdit* txtLineQty = nullptr;
    QLineEdit* txtLinePrice = nullptr;
    QLineEdit* txtLineDisc = nullptr;
    QLineEdit* txtLineTax = nullptr;
    QLabel* lblRuleInfo = nullptr;
    QLabel* lblMarginInfo = nullptr;
    QLabel* lblLastSale = nullptr;
    QLabel* lblProductStrip = nullptr;
    QLabel* lblCustomerInfo = nullptr;
    QLabel* lblEngineNote = nullptr;
    QTreeWidget* lvLines = nullptr;
    QLabel* lblSubTotalValue = nullptr;
    QLabel* lblDiscValue = nullptr;
    QLabel* lblTaxValue = nullptr;
    QLabel* lblTotalValue = nullptr;
    QPushButton* cmdPost = nullptr;
    QPushButton* cmdVoid = nullptr;
};
