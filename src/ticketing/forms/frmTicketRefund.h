#pragma once
// " Ticket Refund / Void": one ticket invoice, found by its number, refunded or voided
// with the customer paid back in cash or bank, by a credit note or not at all. The
// refund itself, with the card or cheque details of its payout, is the ticket engine's.
#include "core/db/Currency.h"
#include "widgets/GuardedForm.h"
#include <QHash>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmTicketRefund : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketRefund(QWidget* parent = nullptr);

private:
    QWidget* BuildDetails(QWidget* parent);
    void ApplyRefundMode();
    void OfferModesThatApply(const QString& payoutRefusal);
    QString GetRefundModeCode() const;
    void UpdatePostingPreview();
    void Lookup();
    void ClearSelection();
    void Process();
    void PrintVoucher();
    bool OnPreviewKey(QKeyEvent* event);

    int mSelectedInvoiceID = 0;
    Currency mPayout; // what the customer paid on the selected invoice
    QString mPayoutRefusal; // why only VOID_NO_PAY applies to it; empty when every mode does
    QHash<int, QString> m_methodTypes;
    QLineEdit* txtInvNo = nullptr;
    QLabel* lblCustomer = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblCurrentStatus = nullptr;
    QComboBox* cmbRefundType = nullptr;
    QComboBox* cmbRefundMode = nullptr;
    QComboBox* cmbPaymentMethod = nullptr;
    QLineEdit* txtRefundRef = nullptr;
    QPlainTextEdit* txtReason = nullptr;
    QDateEdit* dtRefundDate = nullptr; // the refund's business day
    QLabel* lblPreview = nullptr;
    QPushButton* cmdProcess = nullptr;
};
