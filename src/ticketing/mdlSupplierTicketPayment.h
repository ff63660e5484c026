#pragma once
// One payment to a ticket supplier settling chosen ticket lines, each by its own amount:
// a SUPP_PAY number, the header and one row per line, each line's paid total and status,
// the SUPP_PAY pair (the supplier's head debited, the method's credited) and the card or
// cheque details of the payment.
#include "core/db/Currency.h"
#include "receipts/mdlPaymentLine.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlSupplierTicketPayment {

struct PaidLine {
    int ticketItemID = 0;
    Currency amount;
};

struct SupplierPayment {
    int supplierPartyID = 0;
    QDate paymentDate;
    QString notes;
    // The method (`methodId`, `methodType`), the reference and the card or cheque details;
    // its amount is ignored: the payment is the sum of the lines.
    mdlPaymentLine::PaymentLine method;
    QList<PaidLine> lines;
};

// Saves the payment; `paymentID` receives its id. Each line must be a live line of the
// supplier on a tenant invoice that is not DRAFT, VOIDED or REFUNDED, paid between 0 and
// its open amount (SupplierAmount less what was paid), and unchanged by anyone else
// meanwhile. Refused besides: "Supplier is required", "Payment method is required",
// "Select at least one ticket to pay", "Total amount must be greater than zero", a
// supplier or method without an account head. Needs SUPP_TICKET_PAY. One transaction,
// the number draw included: false with `errorMessage` set leaves nothing written.
bool SaveSupplierTicketPayment(const SupplierPayment& payment, int& paymentID, QString& errorMessage);

} // namespace mdlSupplierTicketPayment
