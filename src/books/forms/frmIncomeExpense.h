#pragma once
// " INCOME / EXPENSE ENTRY": one income (money into a cash or bank account) or one
// expense (money out of one) against an income or expense account at a time, saved and
// posted by the voucher service, beside the tenant's newest income and expense vouchers.
// F6 saves, F2 starts a new entry, Esc closes.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmIncomeExpense : public GuardedForm {
    Q_OBJECT
public:
    explicit frmIncomeExpense(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildEntry(QWidget* parent);
    QWidget* BuildRecent(QWidget* parent);
    void InstallKeys();
    bool OnPreviewKey(QKeyEvent* event);

    QString VoucherType() const;
    void OnTypeChosen();
    void LoadAccounts();
    void LoadRecent();
    void Save();
    void New();
    void ShowAmount();

    QLabel* lblTitle = nullptr;
    QRadioButton* optExpense = nullptr;
    QRadioButton* optIncome = nullptr;
    QLineEdit* txtVoucherNo = nullptr;
    QDateEdit* dtpDate = nullptr;
    QComboBox* cmbCategory = nullptr;
    QComboBox* cmbPaymentAccount = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtNarration = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTreeWidget* lvwRecent = nullptr;
};
