#pragma once
// What the reference id of a notification action names, and the party it belongs to.
// Every lookup keeps to the current tenant, so another tenant's id finds nothing.
#include <QString>
#include <optional>

namespace mdlNotifyReference {

enum class RefKind {
    None,
    Receipt,       // RECEIPT_*, and PARTY_PAYMENT_RECEIVED (the portal's receipt made at once)
    PortalPayment, // PARTY_PAYMENT_RECEIVED of a portal payment awaiting verification (raised by kind)
    Payment,       // PAYMENT_*
    Party,         // PARTY_CREATE and the other PARTY_* keys
    PartyRequest,  // PARTY_REQUEST_*
    PartyUser,     // PARTY_REGISTERED (the portal login)
    Booking,       // BOOKING_*: a number only, nothing is read
    User,          // USER_*
    TicketInvoice, // TICKET_*
    TicketRefund,  // TICKET_REFUNDED: the same invoice, its refunded amount
    Memo,          // ADM_*: an airline debit or credit memo
    Commission,    // COMMISSION_*
    Product,       // STOCK_LOW, raised by kind: a product, of no party
    SalesInvoice,  // OUTSTANDING_REMINDER, raised by kind: an invoice past its due date
};

// The part of the key before its first underscore, upper-cased; empty without one.
QString ActionFamily(const QString& actionKey);
RefKind ReferenceKind(const QString& actionKey);

struct PartyContact {
    QString name;
    QString phone; // may hold several numbers separated by commas
    QString email;
    int accountHeadId = 0;
};

// The party of the record; nothing when the record or its party is missing, of another
// tenant, or cannot be read.
std::optional<PartyContact> ReferencedParty(RefKind kind, int refId);

} // namespace mdlNotifyReference
