#pragma once
// " Card Details": card type, number (kept as its last four digits), approval number,
// bank, the deduction charged and remarks of a card line.
#include "frmDetailDialog.h"

class frmCardDetail : public frmDetailDialog {
    Q_OBJECT
public:
    explicit frmCardDetail(QWidget* parent = nullptr);

protected:
    void Confirm() override;

private:
    QComboBox* cmbCardType = nullptr;
    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtApprovalNo = nullptr;
    QComboBox* cmbBank = nullptr;
    QLineEdit* txtCharge = nullptr;
    QLineEdit* txtRemarks = nullptr;
};
