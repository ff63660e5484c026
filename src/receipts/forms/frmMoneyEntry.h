#pragma once
// The entry form shared by receipts and payments: the header of the document (number,
// party, date, reference type and number, remarks), its payment lines in the shared grid,
// the total and SAVE, NEW, CANCEL (no action) and PRINT. The form writes no SQL: it hands
// the header and the lines to mdlMoneyDoc in one call, which saves and posts them whole.
//
// The form holds a new document (current id 0: SAVE creates one under the add right) or
// a stored one opened from its list with LoadDocument (SAVE updates it under the edit
// right, PRINT prints it). After a successful save it starts a new document, keeping
// party, date and reference type. A receipt of a reference type another area registers
// (TICKET_INVOICE) names that area's documents it pays by their numbers and is saved
// through that area, which applies it to them in the same transaction.
#include "print/mdlPrintEngine.h"
#include "receipts/mdlMoneyDoc.h"
#include "widgets/GuardedForm.h"
#include "widgets/RecordCommands.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class fraPaymentGrid;
namespace mdlReceiptReferenceTypes {
struct Handler;
}

class frmMoneyEntry : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    void SaveRecord() override;
    void NewRecord() override;

    // Shows a stored document of the tenant and makes it the current one; false (and the
    // form unchanged) when there is none.
    bool LoadDocument(int id);
    int CurrentId() const { return m_id; }

protected:
    struct Traits {
        mdlMoneyDoc::Kind kind;
        QString formName;
        QString caption;
        const char* numberBox;      // txtReceiptNo
        QString numberLabel;        // "Receipt Number"
        QString viewKey, addKey, editKey;
        QString noTotalText;        // "Invalid Total Amount"
        QString savedText;          // "Receipt Saved Successfully"
        QString saveErrorLabel;     // "SaveRecord Error : "
        QString printDocType;       // "RECEIPT"
        mdlPrintEngine::PrintData (*printData)(int id);
        bool receiptStyle;          // numeric reference, upper-case remarks, focus highlight, shared shortcuts
    };
    frmMoneyEntry(const Traits& traits, QWidget* parent);

private:
    // A new document for the same party, date and reference type.
    void StartNextDocument();
    void OfferSave();
    void BuildHeader();
    void BuildList();
    void InstallFieldHooks();
    bool OnPreviewKey(QKeyEvent* event);
    void Print();
    // For a receipt whose reference names the documents it pays by their numbers (ticket
    // invoices), the handler of the area that saves it; nullptr for any other reference.
    const mdlReceiptReferenceTypes::Handler* ReferenceHandler() const;
    // The reference number as a whole number, halves to even; false when it is beyond range.
    bool ReferenceId(int* id) const;

    Traits t;
    int m_id = 0;
    QWidget* fraTop = nullptr;
    QWidget* fraList = nullptr;
    QLineEdit* txtNumber = nullptr;
    QComboBox* cmbParty = nullptr;
    QDateEdit* dtpDate = nullptr;
    QComboBox* cmbReferenceType = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtRemarks = nullptr;
    fraPaymentGrid* grdPayment = nullptr;
    QLineEdit* txtTotal = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrint = nullptr;
};
