#pragma once
// How the customer paid a ticket invoice: one settlement row per payment (a payment
// method and its amount), its card or cheque details, its cheque in the register and its
// TICKET_SETTLE pair in the ledger (the method's account debited, the customer's credited).
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include <QString>

namespace mdlTicketSettlement {

// Settles the invoice by the payments given, in their order (rows, attributes, cheques and
// ledger rows), and marks it PAID. The payments must add up, to the cent, to the total net
// of the credit and the receipts applied to it ("Settlement total 1,249.99 does not match
// invoice total 1,250.00"). Refused: no payment ("Invalid settlement data"), a DRAFT,
// VOIDED or REFUNDED invoice, one already settled ("Invoice TKT-1 is already settled":
// what was posted stays), a negative amount, a customer or a paying method without an
// account head. Needs TICKET_SETTLEMENT. One transaction: false with `errorMessage` set leaves
// nothing written.
bool SettleTicketInvoice(int invoiceID, const mdlPaymentLine::PaymentLines& payments, QString& errorMessage);

// The TICKET_SETTLE pair of one payment, dated with the invoice, inside the caller's
// transaction: `accountHeadID` debited, the customer's head credited. An amount of 0 or
// less posts nothing. False with `error` set when the invoice or the customer's head is
// missing, `accountHeadID` is not the tenant's ("Account head not found") or a row could
// not be written.
bool PostTicketSettlementLedger(int invoiceID, int accountHeadID, Currency amount, const QString& referenceNo,
                                QString* error);

} // namespace mdlTicketSettlement
