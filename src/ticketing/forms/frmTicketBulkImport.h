#pragma once
// " Bulk Ticket Import": saves the import template, previews a ticket import file row by
// row and imports its valid rows as one committed invoice per customer.
#include "ticketing/mdlTicketImport.h"
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class frmTicketBulkImport : public GuardedForm {
    Q_OBJECT
public:
    explicit frmTicketBulkImport(QWidget* parent = nullptr);

private:
    void SaveTemplate();
    void Browse();
    void PreviewFile();
    void ImportNow();
    void ShowRows(const QList<mdlTicketImport::PreviewRow>& rows);
    void SetBusy(bool busy);

    QLineEdit* txtFilePath = nullptr;
    QTreeView* lvwPreview = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdImport = nullptr;
    QList<QPushButton*> mCommands;
    QList<mdlTicketImport::TicketRow> mValidRows;
};
