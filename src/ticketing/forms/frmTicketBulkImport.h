#pragma once
// " Bulk Ticket Import": saves the import template, previews a ticket import file row by
// row and imports its valid rows as one committed invoice per customer.
#include "ticketing/mdlTicketImport.h"
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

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
    // Progress of long work; the window keeps painting, typing waits.
    void ShowProgress(int done, int total);
    void SetBusy(bool busy);

    QLineEdit* txtFilePath = nullptr;
    QTreeWidget* lvwPreview = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* prgProgress = nullptr;
    QPushButton* cmdImport = nullptr;
    QList<QPushButton*> mCommands;
    QList<mdlTicketImport::TicketRow> mValidRows;
};
