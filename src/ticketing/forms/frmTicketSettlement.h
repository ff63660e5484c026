#pragma once
// " Settlement - Split Payment": one ticket invoice settled over one or more payment
// methods. The caller sets `invoiceID`, shows the dialog modally and reloads its own view
// afterwards. The lines stay in the dialog until SETTLE INVOICE hands them all to the
// settlement. Receipts the customer paid before are offered first, and a settled invoice
// asks for nothing.
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include <QDialog>
#include <QHash>

class QComboBox;
class QGroupBox;
class QPushButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmTicketSettlement : public QDialog {
    Q_OBJECT
public:
    explicit frmTicketSettlement(QWidget* parent = nullptr);

    int invoiceID = 0;

    // Shows the dialog modally over `owner` for the invoice; returns when it has closed.
    static void ShowFor(int invoiceID, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void LoadInvoiceInfo();
    void OfferReceipts();
    void AddLine();
    void RemoveLine();
    void Settle();
    void PrintReceipt();
    void RefreshLineList();
    void UpdateTotals();
    Currency Difference() const;
    bool OnPreviewKey(QKeyEvent* event);

    bool m_started = false;
    mdlPaymentLine::PaymentLines mMethodLines;
    Currency mAmountDue; // the invoice's total net of the credit and receipts applied to it
    std::optional<mdlTicketInvoiceRead::Summary> m_invoice;
    QHash<int, QString> m_methodTypes;
    QLabel* lblInvNo = nullptr;
    QLabel* lblCustomer = nullptr;
    QLabel* lblTotalDue = nullptr;
    QGroupBox* fraAdd = nullptr;
    QPushButton* cmdSettle = nullptr;
    QComboBox* cmbMethod = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtAmount = nullptr;
    QTreeWidget* lvwLines = nullptr;
    QLabel* lblTotalSettled = nullptr;
    QLabel* lblBalance = nullptr;
};
