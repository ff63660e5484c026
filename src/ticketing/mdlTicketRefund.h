#pragma once
// The refund of a whole ticket invoice: its sale and cost rows (TICKET_INV) reversed, the
// customer paid back what they paid on it by the payout mode, its agent commissions
// cancelled or reversed, the invoice and its lines REFUNDED (or VOIDED) and cancelled.
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include <QDate>
#include <QString>

namespace mdlTicketRefund {

inline const QString kCashBank = QStringLiteral("CASH_BANK");     // paid back through a payment method
inline const QString kCreditNote = QStringLiteral("CREDIT_NOTE"); // kept as a credit note of the customer
inline const QString kVoidNoPay = QStringLiteral("VOID_NO_PAY");  // nothing paid back

struct RefundRequest {
    int invoiceID = 0;
    QString newStatus;  // REFUNDED or VOIDED
    QString reason;
    QString payoutMode; // one of the modes, any case
    QDate date;         // the refund's business day; invalid: today
    // CASH_BANK: the method (`methodId`, `methodType`), the reference and the card or
    // cheque details of the payout; its amount is ignored.
    mdlPaymentLine::PaymentLine payout;
};

// The payout is what the customer paid on the invoice (its settlements and the credit
// applied to it): CASH_BANK posts it as a TICKET_REFUND_PAY pair (customer debited,
// method credited) and keeps the method, reference and details (a cheque is registered
// PAYABLE); CREDIT_NOTE issues an ACTIVE credit note "CN-<yyyymmdd>-<invoice id>" of it
// and returns its id in `creditNoteID`; VOID_NO_PAY stamps the refund date only. An
// unpaid or DRAFT invoice takes only VOID_NO_PAY. Refused besides: "Invoice not found",
// "Invoice already " and the status, an unknown mode or status, "Payment method required
// for cash/bank refund", a customer or method without an account head. Needs
// TICKET_REFUND. One transaction: false with `errorMessage` set leaves nothing written;
// TICKET_REFUNDED is raised after the commit. The reversal and payout rows, the refund date
// and the credit note stand on the request's date, held to the period lock as any row.
bool RefundTicketInvoice(const RefundRequest& request, int& creditNoteID, QString& errorMessage);

// The refusal of REFUNDED for an invoice that can pay nothing back.
inline const QString kOnlyVoided = QStringLiteral("Nothing was paid on this invoice: it can only be VOIDED");

// Why only VOID_NO_PAY applies to an invoice of that status on which the customer paid
// `paid` (a DRAFT one, or nothing paid); empty when every mode applies.
QString PayoutRefusal(const QString& status, Currency paid);

} // namespace mdlTicketRefund
