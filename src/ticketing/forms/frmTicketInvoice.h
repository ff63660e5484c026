#pragma once
// " Ticket Invoice": one ticket invoice's header and lines. Air-ticket lines are typed on
// the Ticket tab; hotel, car and service lines come from their line dialogs. The header,
// lines, commit, void and line deletion are the ticket engine's; every saved line posts
// the invoice again. Lists and booking screens open an invoice through LoadInvoice.
#include "widgets/GuardedForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class fraTicketLine;

class frmTicketInvoice : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketInvoice(QWidget* parent = nullptr);

    Q_INVOKABLE void LoadInvoice(int invoiceID);

private:
    QWidget* BuildToolbar(QWidget* parent);
    QWidget* BuildMaster(QWidget* parent);
    void Load();
    void ShowInvoiceTab(const QString& tab);
    void LoadInvoiceHeader(int invoiceID);
    void LoadItems(int invoiceID);
    void SetInvoiceCommandsEnabled(bool enabled);
    bool OnPreviewKey(QKeyEvent* event);

    // Toolbar.
    void Save();
    void OpenSettlement();
    void Email();
    void Print();
    void NewInvoice();
    // Enter in the number box: the tenant's invoice of the typed number opens.
    bool OpenTypedInvoice();
    void DeleteInvoice();

    // Lines.
    void AddItem();
    void DeleteLine();
    void EditLine(QTreeWidgetItem* row);
    void AddBookingLine(bool hotelOrCar);
    // A new hotel, car or service line (`editItemID` 0) or the line of that id in its
    // dialog; a saved line posts the invoice.
    void RunLineDialog(const QString& formName, int editItemID);
    // False with the warning when the open invoice takes no new line.
    bool MayAddLine(const QString& noHeaderText);
    // The invoice posted again after a saved line; a failed posting is told.
    bool CommitAfterLine();

    int mInvoiceID = 0;
    int mEditItemID = 0;
    QString mCurrentTab;

    QLabel* lblTabMaster = nullptr;
    QLabel* lblTabTicket = nullptr;
    QLabel* lblFormTitle = nullptr;
    QPushButton* cmdSettlement = nullptr;
    QPushButton* cmdEmail = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdDelete = nullptr;
    QWidget* fraMaster = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QDateEdit* dtpDocDate = nullptr;
    QComboBox* cmbCustomer = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtNarration = nullptr;
    QLineEdit* txtFootnote = nullptr;
    QCheckBox* chkPrePrinted = nullptr;
    QLabel* lblStatusBadge = nullptr;
    fraTicketLine* fraTicketTab = nullptr;
    QTreeWidget* lvwItems = nullptr;
};
