#pragma once
// The counter screen of collections: find a family, see its open charges and the
// payments applied to them, post a payment (an excess after a question, as an
// advance), print its receipt, and waive one open charge with a reason.
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

class frmVCCollection : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCCollection(QWidget* parent = nullptr);

private:
    QWidget* BuildFamily(QWidget* parent);
    QWidget* BuildOutstanding(QWidget* parent);
    QWidget* BuildPayment(QWidget* parent);
    void InstallKeys();
    void LoadFamiliesCombo(const QString& search);
    void LoadChosenFamily();
    void LoadFamilyData(int familyId);
    void PostPayment();
    void WaiveSelected();
    void Reset();

    // The family shown; 0 while none is loaded. Every action works on it, never on the list's entry.
    int mLoadedFamilyID = 0;

    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLabel* lblFamilyInfo = nullptr;
    QTableWidget* grdOutstanding = nullptr;
    QLabel* lblOutstandingSummary = nullptr;
    QDateEdit* dtpPaymentDate = nullptr;
    QComboBox* cmbPaymentMethod = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QTableWidget* grdHistory = nullptr;
};
