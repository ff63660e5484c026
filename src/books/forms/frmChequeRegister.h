#pragma once
// The cheque register: the tenant's cheques by type, status and cheque date with their
// totals by status, and the moves of one cheque at a time (deposit, clearing, return,
// cancellation) and the import of the cheques of older receipts and payments. Each move
// needs its own right; the list reloads after each one that went through.
#include "ledger/mdlLedgerLookup.h"
#include "widgets/GuardedForm.h"
#include <QDate>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QTreeWidget;

class frmChequeRegister : public GuardedForm {
    Q_OBJECT
public:
    explicit frmChequeRegister(QWidget* parent = nullptr);

    // The filter's first day: the first of the month before `today`'s.
    static QDate DefaultFromDate(const QDate& today);

private:
    struct Selection {
        int id = 0;
        QString type;
        QString number;
        QString status; // as shown
    };

    void BuildFilter(QWidget* parent);
    void BuildActions(QWidget* parent);
    bool OnPreviewKey(QKeyEvent* event);
    void LoadCheques();
    void Deposit();
    void MarkCleared();
    void MarkReturned();
    void CancelCheque();
    void Import();
    // A move that failed is told with its error; one that went through, and the list reloads.
    void Report(bool moved, const QString& failure, const QString& done);
    // The write right; false after "Access Denied".
    static bool Allowed(const QString& actionKey);
    // The selected row; false after "Select a cheque", or silently for a row without id.
    bool Selected(Selection* selection) const;
    // Asks for one of the cash and bank accounts by its number; id 0 when none was chosen.
    static mdlLedgerLookup::AccountChoice PickBankAccount();

    QComboBox* cmbType = nullptr;
    QComboBox* cmbStatus = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QLabel* lblStats = nullptr;
    QTreeWidget* lvwCheques = nullptr;
};
