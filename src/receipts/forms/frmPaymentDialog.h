#pragma once
// "Payment": the payments of one document split over several methods. The caller sets
// the inputs, shows the dialog modally and reads the outputs:
//   FormRegistry::ShowDialog("frmPaymentDialog", this, [&](QWidget* w) {
//       auto* d = static_cast<frmPaymentDialog*>(w);
//       d->mDocType = "SALES_INVOICE"; d->mDocID = id; d->mPartyID = party; ...
//   });
// Nothing but the default payment methods of a tenant without any is written before
// Confirm; Confirm records every line as a receipt (sales) or payment of its own, on the
// business day the dialog asks (the document's date offered), held by the period lock; the
// lines that fail stay on the grid, to mend and confirm again or to cancel.
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include <QDate>
#include <QDialog>
#include <QHash>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class fraPaymentGrid;

class frmPaymentDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmPaymentDialog(QWidget* parent = nullptr);

    // In.
    QString mDocType; // "SALES_INVOICE", "PURCHASE_ORDER" or "POS", any case
    int mDocID = 0;
    int mPartyID = 0;
    Currency mTotalDue;
    Currency mAlreadyPaid;
    QDate mDocDate; // the day offered for the payments; invalid: today
    // Out: whether lines were recorded, and the sum of the recorded lines.
    bool mConfirmed = false;
    Currency mPaidThisSession;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildHeader();
    void BuildEntry();
    void Load();
    void LoadMethodList();
    QString SelectedMethodType() const;
    void ApplyMethodLayout();
    void AddLine();
    void UseBalance();
    void RemoveLine();
    void Confirm();
    void RefreshSummary();
    Currency OpenAmount() const;
    bool OnPreviewKey(QKeyEvent* event);

    bool m_loaded = false;
    QHash<int, QString> m_methodTypes;
    QLabel* lblTitle = nullptr;
    QLabel* lblTotalDue = nullptr;
    QLabel* lblPaid = nullptr;
    QLabel* lblBalance = nullptr;
    QDateEdit* dtPayDate = nullptr;
    QComboBox* cboMethod = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLabel* lblRef = nullptr;
    QLineEdit* txtRefNumber = nullptr;
    QLineEdit* txtRemarks = nullptr;
    fraPaymentGrid* lvLines = nullptr;
    QLabel* lblHint = nullptr;
};
