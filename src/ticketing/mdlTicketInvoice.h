#pragma once
// Ticket invoices of the current tenant (tbl_TicketInvoice) and the totals they carry
// from their lines (tbl_TicketItem).
#include "core/db/Currency.h"
#include <QDate>
#include <QString>
#include <optional>

namespace mdlTicketInvoice {

// Invoice status words.
inline const QString kDraft = QStringLiteral("DRAFT");
inline const QString kSold = QStringLiteral("SOLD");
inline const QString kPaid = QStringLiteral("PAID");
inline const QString kVoided = QStringLiteral("VOIDED");
inline const QString kRefunded = QStringLiteral("REFUNDED");

struct TicketInvoiceHeader {
    int customerPartyID = 0;
    QDate documentDate;
    QString referenceNo;
    QString narration;
    QString footnote;
    bool prePrinted = false;
};

// Creates an invoice (`invoiceID` 0 or less) or rewrites the header of one of the current
// tenant. A new invoice gets the next TICKET_INV number, status DRAFT and no lines, and
// `invoiceID` receives its id. Needs TICKET_INVOICE_CREATE, or TICKET_INVOICE_EDIT for an
// update. The row and its audit row are one transaction, the number draw included: false
// with `message` set leaves nothing written and no number consumed. An update never
// touches the number, branch, status, totals or lines.
bool SaveTicketInvoiceHeader(int& invoiceID, const TicketInvoiceHeader& header, QString& message);

// Recounts TotalCost, TotalSelling and TotalProfit of the invoice from its live lines
// (not deleted, whatever their status or type); 0 when none. Joins the caller's
// transaction. False with `error` set when the totals could not be written.
bool RecalcTicketInvoiceTotals(int invoiceID, QString* error = nullptr);
// The commit's status and approver, set with the recount.
struct Approval {
    QString status;
    int userId = 0;
    QString at;
};
// The same recount, with `approval` when given, in one statement; the recounted selling
// total, or nullopt with `error` set.
std::optional<Currency> RecountTotals(int invoiceID, const Approval* approval, QString* error);

// Locks the invoice row of the current tenant for the caller's transaction when the
// invoice may take line changes (DRAFT or SOLD), so lines saved at once are numbered in
// turn. Empty when it may; otherwise the refusal ("Invoice not found" ...), or the
// database error with `failed` set.
QString LockForLineChange(int invoiceID, bool* failed);
// The same refusal read without a lock, for a screen to tell before it saves.
QString LineChangeRefusal(int invoiceID);

// After a line change inside the caller's transaction: a SOLD invoice's commissions,
// totals and TICKET_INV rows follow its lines (a DRAFT one has none yet). False with
// `error` set when they could not.
bool RepostSoldInvoiceLedger(int invoiceID, QString* error);

} // namespace mdlTicketInvoice
