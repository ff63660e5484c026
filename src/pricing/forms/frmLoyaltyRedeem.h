#pragma once
// Chooses how many of a customer's points to redeem against the document being entered, in
// FIXED or PERCENT mode, with the value previewed as the engine would redeem it. The caller
// sets mCustomerID and mInvoiceSubtotal, execs it and reads the results when confirmed.
#include "core/db/Currency.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

class frmLoyaltyRedeem : public QDialog {
    Q_OBJECT
public:
    explicit frmLoyaltyRedeem(QWidget* parent = nullptr);

    int mCustomerID = 0;
    Currency mInvoiceSubtotal;
    bool mResultConfirmed = false;
    int mResultPoints = 0;
    QString mResultMode;
    Currency mResultValue;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshRedeemPreview();
    void Redeem();

    QRadioButton* optFixed = nullptr;
    QRadioButton* optPercent = nullptr;
    QLineEdit* txtPoints = nullptr;
    QLabel* lblPoints = nullptr;
    QLabel* lblBalance = nullptr;
    QLabel* lblSubtotal = nullptr;
    QLabel* lblPreview = nullptr;
};
