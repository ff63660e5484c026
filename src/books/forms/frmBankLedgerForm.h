#pragma once
// The shared frame of the bank book and the bank reconciliation: a cash or bank account
// and a date range above, the account's ledger rows in the middle, a summary below.
// The list loads when the form opens (when there is an account to choose), on LOAD (F9)
// and when an account is picked; a changed date alone does not reload. Esc closes the form.
#include "core/db/Currency.h"
#include "ledger/mdlLedgerLookup.h"
#include "widgets/GuardedForm.h"
#include <QDate>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QTreeView;
class QTreeWidgetItem;

class frmBankLedgerForm : public GuardedForm {
    Q_OBJECT
protected:
    struct Traits {
        QString formName;
        QString title;         // the window's; the caption band shows it trimmed
        QString viewKey;
        QString filterTitle;   // the frame above
        QString listTitle;     // the frame of the list
        QString allAccounts;   // a first entry for every account together (id 0); empty: none
        QList<Column> columns; // one of width 0 is hidden (a row's key)
        int firstAmountColumn; // from it on the columns are amounts, right-aligned
        // The list is read as it is shown (rows made on demand into lvwRows) rather than a tree of
        // items in lvwLedger: a book of years opens at its first page.
        bool readAsShown = false;
    };
    frmBankLedgerForm(const Traits& traits, QWidget* parent);

    // The view test, the caption, the accounts, the range (first of the month to today)
    // and the first load. The derived form calls it once its own controls are in place.
    void Start();
    virtual void Load() = 0;

    // The id of the chosen account; 0 for all accounts or when there is none.
    int SelectedAccount() const;
    QDate From() const;
    QDate To() const;

    // A row of the list, one cell per column.
    QTreeWidgetItem* AddRow(const QStringList& cells);
    // "dd/mm/yyyy"; today for a row without a date.
    static QString DateCell(const QDateTime& date);
    // An amount when it is above zero, else nothing.
    static QString AmountCell(const Currency& amount);

    QTreeWidget* lvwLedger = nullptr;
    QTreeView* lvwRows = nullptr;
    QLabel* lblSummary = nullptr;
    QHBoxLayout* summaryLayout = nullptr; // lblSummary first; the form's own controls after it

private:
    void FillAccounts();
    bool OnPreviewKey(QKeyEvent* event);

    Traits t;
    QComboBox* cmbAccount = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
};
