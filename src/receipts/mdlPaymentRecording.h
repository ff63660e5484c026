#pragma once
// The payments of one document (a sales invoice, a goods receipt, a sale at the point of
// sale) split over several methods: each confirmed line becomes a receipt or payment of
// its own, referring to the paid document.
#include "receipts/mdlPaymentDetail.h"
#include "receipts/mdlPaymentLine.h"

namespace mdlPaymentRecording {

struct DocumentClass {
    bool isSale = false; // money comes in: the lines become receipts
    QString docType;     // "SALES_INVOICE", "POS" or "PURCHASE_ORDER"
    QString title;       // the dialog's title
};

// By the paid document's type, compared without regard to case: SALES_INVOICE and POS
// are sales; PURCHASE_ORDER and anything else are purchases recorded as PURCHASE_ORDER.
DocumentClass Classify(const QString& docType);

// The current tenant's active methods by name. A tenant without any first gets the four
// default ones ("Cash", "Cheque", "Card", "Bank Transfer"). False with `error` filled.
bool DialogMethods(QList<mdlPaymentLine::MethodOption>* methods, QString* error);

// The details a dialog line stores, non-blank values only: a cheque's number, date, bank
// and the line's remarks; a card's type, approval number, bank and remarks; a bank
// transfer's reference.
mdlPaymentLine::Attributes LineDetails(const QString& methodType, const mdlPaymentDetail::PaymentDetailBuffer& buffer,
                                       const QString& reference, const QString& remarks);

// Records one line on its business day `day` (invalid: today; the time of day is now's), held
// by the period lock, as a receipt (sale) or payment numbered from its series,
// posted to the line's method account and the party's (a receipt's narration "Receipt " +
// number), its cheque registered against the paid document, and for a sales invoice the
// invoice's paid amount raised by it: all in one transaction, so the customer is never asked
// again for what a receipt holds. Returns the new id; 0 after showing why nothing was recorded.
int RecordPaymentLine(const mdlPaymentLine::PaymentLine& line, const DocumentClass& document, int docId, int partyId,
                      const QDate& day = {});

// Made only by the writers that pay a sales invoice, each under its own right: a payment
// line here, a credit note and a returned cheque. Nothing else raises a paid amount.
class PaymentLineWriter;
class CreditNoteWriter;
class ChequeReturnWriter;
class InvoicePayer {
    InvoicePayer() = default;
    friend class PaymentLineWriter;
    friend class CreditNoteWriter;
    friend class ChequeReturnWriter;
};

// Adds `paid` to a sales invoice of the tenant (a credit note's credit too; below 0 it takes a
// returned cheque's payment back): the paid amount (both columns), the balance of the stored
// total and the payment state move together, joining the caller's transaction.
// `touched` receives the rows changed (1, or 0 for no such invoice).
bool RaiseInvoicePaid(InvoicePayer payer, int invoiceId, const Currency& paid, int* touched, QString* error);

} // namespace mdlPaymentRecording
