/*
 * Declares a form that works on one loaded assessment at a time. Its controls are built in three
 * parts (selector, detail and summary), and three ids hold what the form is working on between
 * actions. TypedWealth and ShowWealth carry a whole Wealth value between the entry boxes and the
 * module, so loading and saving a line share one type.
 */
#pragma once
// The zakat worksheet: a family and Hijri year load (or create) the family's assessment,
// each adult member's wealth is entered as a line, the summary shows nisab, total, due
// and status, and payments are recorded against the due.
#include "villagecare/mdlVCZakat.h"
#include "widgets/GuardedForm.h"

// The names alone suffice here because the class holds these only by pointer or reference; code
// that uses their members must include the full headers.
class BoxAmounts;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmVCZakat : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCZakat(QWidget* parent = nullptr);

private:
    QWidget* BuildSelector(QWidget* parent);
    QWidget* BuildDetail(QWidget* parent);
    QWidget* BuildSummary(QWidget* parent);
    QLineEdit* AmountBox(QWidget* parent, const char* name, const QString& text);
    void InstallKeys();
    void Load();
    void SaveMember();
    void EditLine(QTreeWidgetItem* item);
    void Recompute();
    void MarkPaid();
    void SetRates();
    void LoadDetailsGrid();
    void UpdateSummary();
    void ClearMemberEntry();
    // The reader belongs to the caller, who can still ask it about refused boxes once the Wealth
    // has been returned.
    mdlVCZakat::Wealth TypedWealth(BoxAmounts& read) const;
    void ShowWealth(const mdlVCZakat::Wealth& wealth);

    // The three ids start at 0, so 0 has to keep meaning that nothing is loaded or being edited.
    int mZakatID = 0;
    int mLoadedFamilyID = 0;
    int mEditDetailID = 0;

    QLineEdit* txtFamilySearch = nullptr;
    QComboBox* cmbFamily = nullptr;
    QLineEdit* txtHijriYear = nullptr;
    QPushButton* cmdLoad = nullptr;
    QComboBox* cmbMember = nullptr;
    QLineEdit* txtCashOnHand = nullptr;
    QLineEdit* txtCashInBank = nullptr;
    QLineEdit* txtGoldGrams = nullptr;
    QLineEdit* txtGoldValue = nullptr;
    QLineEdit* txtSilverGrams = nullptr;
    QLineEdit* txtSilverValue = nullptr;
    QLineEdit* txtBusInventory = nullptr;
    QLineEdit* txtBusCash = nullptr;
    QLineEdit* txtInvestments = nullptr;
    QLineEdit* txtLivestock = nullptr;
    QLineEdit* txtDebtsTo = nullptr;
    QLineEdit* txtDebtsBy = nullptr;
    QLineEdit* txtPersonalUse = nullptr;
    QPushButton* cmdSaveDetail = nullptr;
    QPushButton* cmdNewDetail = nullptr;
    QTreeWidget* lvwDetails = nullptr;
    QLabel* lblNisab = nullptr;
    QLabel* lblTotalZakatable = nullptr;
    QLabel* lblZakatDue = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdMarkPaid = nullptr;
    QPushButton* cmdRates = nullptr;
};
