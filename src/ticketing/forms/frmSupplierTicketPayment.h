#pragma once
// " Supplier Payment - Tickets": one payment to a supplier for the ticked lines it is
// still owed, each paid its whole outstanding amount, through a method (with its card or
// cheque details), a date, a reference and notes; the last payment can be printed. The
// list always belongs to the supplier chosen: choosing another one empties it.
#include "widgets/GuardedForm.h"
#include <QHash>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmSupplierTicketPayment : public GuardedForm {
    Q_OBJECT
public:
    explicit frmSupplierTicketPayment(QWidget* parent = nullptr);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildPayment(QWidget* parent);
    void ClearLines();
    void LoadLines();
    void UpdateSelectionTotals();
    void ProcessPayment();
    void PrintLastPayment();
    bool OnPreviewKey(QKeyEvent* event);

    int LastPaymentID = 0;
    QHash<int, QString> m_methodTypes;
    QComboBox* cmbSupplier = nullptr;
    QTreeWidget* lvwTickets = nullptr;
    QLabel* lblOutstanding = nullptr;
    QLabel* lblSelectedCount = nullptr;
    QLabel* lblSelectedAmount = nullptr;
    QComboBox* cmbMethod = nullptr;
    QDateEdit* dtpPayDate = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtNotes = nullptr;
    QPushButton* cmdPay = nullptr;
};
