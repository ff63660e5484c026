#pragma once
// The frame the customer and supplier statements share: a party picked in its search
// dialog and a range of typed days above, the statement's rows in the middle, the
// balances brought forward and carried, CSV export and a plain text printout below,
// previewed, exported to PDF or printed.
// Nothing loads until asked (Load, F5). Esc closes the form and F1 opens its help.
#include "reports/mdlPartyStatement.h"
#include "widgets/GuardedForm.h"

class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QTreeWidget;

class frmPartyStatement : public GuardedForm {
    Q_OBJECT
public:
    // Prints the loaded statement on `printer` and tells how it went; every page is printed.
    void PrintTo(QPrinter& printer);

protected:
    struct Traits {
        mdlPartyStatement::Kind kind;
        QString formName;
        QString caption;
        QString title;
        QString subtitle;
        const char* partyLabelName; // "lblCustLbl"
        QString partyLabel;         // "Customer:"
        const char* partyBoxName;   // "txtCustomer"
        const char* pickButtonName; // "cmdPickCustomer"
        QString viewKey;            // the action key of the form's menu row
        QString helpTopic;
    };
    frmPartyStatement(const Traits& traits, QWidget* parent);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildFilter(QWidget* parent);
    QLayout* BuildFooter(QWidget* parent);
    void PickParty();
    void LoadStatement();
    void ShowStatement();
    void ExportCsv();
    // "Nothing to print. Click Load first." unless a statement is loaded; true when it is.
    bool HasStatement();
    void Preview();
    void ExportPdf();
    void Print();
    bool OnPreviewKey(QKeyEvent* event);

    Traits t;
    int mPartyID = 0;
    QString mPartyName;
    mdlPartyStatement::Statement m_statement; // the one on screen
    QLineEdit* txtParty = nullptr;
    QDateEdit* txtFromDate = nullptr;
    QDateEdit* txtToDate = nullptr;
    QTreeWidget* lvStatement = nullptr;
    QLabel* lblOpeningInfo = nullptr;
    QLabel* lblClosingInfo = nullptr;
};
