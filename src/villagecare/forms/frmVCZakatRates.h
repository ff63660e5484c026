#pragma once
// " Zakat Rates": the gold and silver rates per gram and the manual nisab the zakat
// worksheet takes its nisab from, set by whoever holds the rates' right.
#include "receipts/forms/frmDetailDialog.h"

class frmVCZakatRates : public frmDetailDialog {
    Q_OBJECT
public:
    explicit frmVCZakatRates(QWidget* parent = nullptr);

protected:
    void Confirm() override;

private:
    QLineEdit* txtGoldRate = nullptr;
    QLineEdit* txtSilverRate = nullptr;
    QLineEdit* txtManualNisab = nullptr;
};
