#pragma once
// The list shared by receipts and payments: the tenant's documents of a date range,
// filtered by status (and, for receipts, reference type) and a search text in the number
// or party name; from it a document is opened in its entry form, a new one started, one
// cancelled or printed again. The last row clicked stays the chosen one until another is
// clicked, whatever the reloads show.
#include "print/mdlPrintEngine.h"
#include "receipts/mdlMoneyDoc.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QTreeWidget;

class frmMoneyList : public GuardedForm {
    Q_OBJECT
protected:
    struct Traits {
        mdlMoneyDoc::Kind kind;
        QString formName;
        QString caption;
        QString viewKey;
        QString entryForm;      // "frmReceipt"
        bool referenceFilter;   // the reference-type choice (receipts)
        bool fromMonthStart;    // "Date  From" opens on the first of the month, else 30 days back
        QList<Column> columns;
        QString printCaption;   // "PRINT" or "REPRINT"
        QString selectFirstText; // "Select a receipt first"
        QString printDocType;
        mdlPrintEngine::PrintData (*printData)(int id);
    };
    frmMoneyList(const Traits& traits, QWidget* parent);

private:
    void LoadList();
    void Open();
    void New();
    void CancelSelected();
    void Reprint();
    bool OnPreviewKey(QKeyEvent* event);

    Traits t;
    int m_selectedId = 0;
    QDateEdit* dtpFrom = nullptr;
    QDateEdit* dtpTo = nullptr;
    QComboBox* cmbReferenceType = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwData = nullptr;
};
