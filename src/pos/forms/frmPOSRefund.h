#pragma once
// Takes goods back at the counter: lines of a sale's receipt (what is left of each, or a
// part of it) or, without a receipt, products picked with a quantity and price; a manager
// approves what needs it, and the refund's slip is printed. The caller sets
// mTerminalID and execs the dialog; the refund goes to that terminal's open shift.
#include "frmPOSDialog.h"
#include "pos/mdlPOSApproval.h"
#include "pos/mdlPOSRefund.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class frmPOSRefund : public frmPOSDialog {
    Q_OBJECT
public:
    explicit frmPOSRefund(QWidget* parent = nullptr);

    int mTerminalID = 0;

private:
    void ApplyMode();
    void LoadReceipt();
    void AddBlindLine();
    void RemoveLine();
    void ChangeQuantity();
    void ProcessRefund();
    void AddRow(const mdlPOSRefund::RefundLine& line, const QString& code, const QString& name,
                const Currency& unitPrice, const Currency& total, const QString& source,
                const mdlPOSRefund::ReceiptLine& sold = {});
    void RefreshTotal();

    int m_receiptID = 0;
    QList<mdlPOSRefund::RefundLine> m_lines; // one per row, in list order
    QList<Currency> m_totals;
    QList<mdlPOSRefund::ReceiptLine> m_sold; // a linked row's line of the sale; empty for a blind one
    mdlPOSApproval::Attempts m_attempts;
    QRadioButton* optLinked = nullptr;
    QRadioButton* optBlind = nullptr;
    QLineEdit* txtReceiptNo = nullptr;
    QPushButton* cmdLoadReceipt = nullptr;
    QPushButton* cmdAddBlindLine = nullptr;
    QTreeWidget* lvRefundLines = nullptr;
    QLabel* lblTotalVal = nullptr;
    QLineEdit* txtReason = nullptr;
    QCheckBox* chkCashBack = nullptr;
};
