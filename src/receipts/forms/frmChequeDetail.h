#pragma once
// " Cheque Details": the number, date, bank and remarks of a cheque line.
#include "frmDetailDialog.h"

class QDateEdit;

class frmChequeDetail : public frmDetailDialog {
    Q_OBJECT
public:
    explicit frmChequeDetail(QWidget* parent = nullptr);

protected:
    void Confirm() override;

private:
    QLineEdit* txtChequeNo = nullptr;
    QDateEdit* dtpChequeDate = nullptr;
    QComboBox* cmbBank = nullptr;
    QLineEdit* txtRemarks = nullptr;
};
