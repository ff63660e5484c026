#pragma once
// Splits one sale's payment over several tenders. The caller sets the amount due, execs
// the dialog and, when confirmed, takes the lines to the sale; the dialog writes nothing.
#include "frmPOSDialog.h"
#include "pos/mdlPOSTypes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmPOSMixedPayment : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSMixedPayment(QWidget* parent = nullptr);

    void SetAmountDue(const Currency& amountDue);
    bool IsConfirmed() const { return m_confirmed; }
    // The lines in the order added; `lines` stays as it was when there are none.
    void GetPayments(QList<POSPaymentLine>* lines) const;

private:
    void AddPayment();
    void RemovePayment();
    void Confirm();
    void Refresh();

    Currency m_due;
    bool m_confirmed = false;
    QList<POSPaymentLine> m_lines;
    QComboBox* cboPaymentMethod = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtReference = nullptr;
    QTreeWidget* lvPayments = nullptr;
    QLabel* lblTotalDue = nullptr;
    QLabel* lblPaidValue = nullptr;
    QLabel* lblBalanceValue = nullptr;
    QPushButton* cmdConfirm = nullptr;
};
