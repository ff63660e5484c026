#pragma once
// Interest-free loans: issue a loan to or from a family or party, or open one to see its
// repayments, record a repayment or write it off.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmVCLoan : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCLoan(QWidget* parent = nullptr);

    // Shows the tenant's loan; the list opens loans through it.
    Q_INVOKABLE void OpenLoanForEdit(int loanId);

private:
    QWidget* BuildEntry(QWidget* parent);
    QWidget* BuildStatus(QWidget* parent);
    void InstallKeys();
    void FamilyChosen(int index);
    void Issue();
    void LoadLoanData();
    void RecordRepay();
    void WriteOff();
    void Reset();
    void SetEntryLocked(bool locked);

    int mLoanID = 0;

    QComboBox* cmbDirection = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbMember = nullptr;
    QLineEdit* txtPartyName = nullptr;
    QLineEdit* txtPartyPhone = nullptr;
    QLineEdit* txtPrincipal = nullptr;
    QComboBox* cmbPaymentMethod = nullptr; // the issue's and the repayments' cash or bank
    QDateEdit* dtIssueDate = nullptr;
    QDateEdit* dtDueDate = nullptr;
    QLineEdit* txtPurpose = nullptr;
    QLineEdit* txtNotes = nullptr;
    QLabel* lblLoanNo = nullptr;
    QLabel* lblPrincipalInfo = nullptr;
    QLabel* lblPaidInfo = nullptr;
    QLabel* lblRemainingInfo = nullptr;
    QLabel* lblStatusInfo = nullptr;
    QTreeWidget* lvwRepayments = nullptr;
    QPushButton* cmdIssue = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdRecordRepay = nullptr;
    QPushButton* cmdWriteOff = nullptr;
    QPushButton* cmdOpenList = nullptr;
};
