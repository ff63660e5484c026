#pragma once
// " Pay ADM (Airline Penalty)": the open ADMs of the suppliers, ticked and paid their
// whole outstanding balance through one method, date and reference, oldest first, one
// memo at a time; the memos the engine refuses are listed.
#include "widgets/GuardedForm.h"
#include <QHash>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmTicketADMPayment : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketADMPayment(QWidget* parent = nullptr);

private:
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildPayment(QWidget* parent);
    void LoadOutstanding();
    void UpdateSelection();
    void ProcessPayment();
    bool OnPreviewKey(QKeyEvent* event);

    QHash<int, QString> m_methodTypes;
    QComboBox* cmbSupplier = nullptr;
    QLabel* lblOutstanding = nullptr;
    QTreeWidget* lvwADMs = nullptr;
    QLabel* lblSelectedCount = nullptr;
    QLabel* lblSelectedAmount = nullptr;
    QComboBox* cmbMethod = nullptr;
    QDateEdit* dtpPayDate = nullptr;
    QLineEdit* txtReference = nullptr;
    QPushButton* cmdPay = nullptr;
};
