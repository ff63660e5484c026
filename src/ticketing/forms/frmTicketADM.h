#pragma once
// " ADM / ACM Register": airline debit and credit memos entered, reopened and listed
// with their totals. A new memo is posted at once; a reopened one is saved over its
// stored record (the engine decides what a memo with payments may still change).
#include "widgets/GuardedForm.h"

class QComboBox;
class QDate;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmTicketADM : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketADM(QWidget* parent = nullptr);

private:
    QWidget* BuildEntry(QWidget* parent);
    QWidget* BuildFilter(QWidget* parent);
    void LoadEntries();
    void NewEntry();
    void SaveEntry();
    void ShowInFilter(const QDate& day, int typeFilter);
    void SelectEntry(int admID);
    void ReopenEntry(QTreeWidgetItem* row);
    bool OnPreviewKey(QKeyEvent* event);

    int CurrentADMID = 0;
    QComboBox* cmbType = nullptr;
    QLineEdit* txtRefNumber = nullptr;
    QDateEdit* dtpADMDate = nullptr;
    QLineEdit* txtAmount = nullptr;
    QComboBox* cmbAirline = nullptr;
    QComboBox* cmbSupplier = nullptr;
    QLineEdit* txtTicketNo = nullptr;
    QLineEdit* txtReason = nullptr;
    QComboBox* cmbFilterType = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QLabel* lblTotals = nullptr;
    QTreeWidget* lvwEntries = nullptr;
};
