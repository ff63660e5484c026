#pragma once
// MAKE PAYMENT: the signed-in party pays towards its account, as a receipt at once or as
// a request the tenant verifies, and sees its ten newest receipts.
#include "frmPortalForm.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmPartyPayment : public frmPortalForm {
    Q_OBJECT
public:
    explicit frmPartyPayment(QWidget* parent = nullptr);

private:
    void LoadBalance();
    void LoadPaymentMode();
    void LoadHistory();
    void Submit();

    QLabel* lblOutstanding = nullptr;
    QLabel* lblBalInfo = nullptr;
    QLabel* lblModeInfo = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cmbMethod = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtPaymentDate = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdSubmit = nullptr;
    QTreeWidget* lvwHistory = nullptr;
    bool autoReceipt = false;
};
