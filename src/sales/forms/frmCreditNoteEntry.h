#pragma once
// CREDIT NOTE ENTRY: a credit note against the lines of a posted tax invoice (the goods
// optionally returned to stock), or a goodwill credit memo of an amount for a customer.
// Issuing is the credit note service's (mdlSalesCreditNote); the form lists, confirms and shows.
#include "sales/mdlSalesCreditNote.h"
#include "widgets/GuardedForm.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmCreditNoteEntry : public GuardedForm {
    Q_OBJECT
public:
    explicit frmCreditNoteEntry(QWidget* parent = nullptr);

private:
    QWidget* BuildMode(QWidget* parent);
    QWidget* BuildFooter(QWidget* parent);
    void ApplyMode();
    void ClearLines();
    void RecalcTotal();
    void LoadInvoice();
    void RemoveLine();
    void PickCustomer();
    void Issue();
    int IssueLinked(const QString& reason, QString* message);
    int IssueGoodwill(const QString& reason, QString* message);
    void Clear();

    int mInvoiceID = 0;
    int mCustomerID = 0;
    QList<mdlSalesCreditNote::CreditableLine> mLines;

    QRadioButton* optLinked = nullptr;
    QRadioButton* optGoodwill = nullptr;
    QLineEdit* txtInvoiceNo = nullptr;
    QPushButton* cmdLoadInvoice = nullptr;
    QLineEdit* txtGoodwillCustomer = nullptr;
    QPushButton* cmdPickCustomer = nullptr;
    QLineEdit* txtGoodwillAmount = nullptr;
    QCheckBox* chkReturnToStock = nullptr;
    QTreeWidget* lvLines = nullptr;
    QLineEdit* txtReason = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLabel* lblTotalVal = nullptr;
};
