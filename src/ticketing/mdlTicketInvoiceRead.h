#pragma once
// What the ticket invoice screens show: the current tenant's invoices, their lines, the
// parties and airlines they choose from, and the invoices still waiting for payment.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlTicketInvoiceRead {

struct Header {
    QString documentNo;
    QDate documentDate; // invalid when none
    int customerPartyID = 0;
    QString referenceNo;
    QString narration;
    QString footnote;
    bool prePrinted = false;
    QString status; // as stored; DRAFT when null
};
// Nothing when the invoice is not the tenant's or could not be read.
std::optional<Header> LoadHeader(int invoiceID);

struct Line {
    int itemID = 0;
    QString itemType; // upper case; TICKET when null
    QString ticketNo;
    QString paxName;
    QString sector;
    QString remarks;
    Currency cost;
    Currency profit;
    Currency selling;
    QString status; // SOLD when null
};
// The invoice's live lines in line order. False with `error` set when they could not be read.
bool LoadLines(int invoiceID, QList<Line>* lines, QString* error);

// The tenant's line with all its columns; an empty result when there is none.
std::optional<db::Recordset> LoadLine(int itemID, QString* error);

// The parties a ticket line names, active ones of the tenant by name.
enum class PartyRole { Customer, Supplier, Agent };
mdlComboData::Items ListParties(PartyRole role);
// Active airlines of the tenant and those kept for every tenant, as "CODE - Name" by name.
mdlComboData::Items ListAirlines();

struct Contact {
    QString name;
    QString email;
};
// Nothing when the tenant has no such party.
std::optional<Contact> PartyContact(int partyID);

// An invoice with its customer and what was paid on it.
struct Summary {
    int invoiceID = 0;
    QString documentNo;
    QString customerName; // "-" without a customer
    int customerPartyID = 0;
    QString status;       // upper case; DRAFT when blank
    Currency total;
    Currency settled;
    Currency applied;  // credit notes applied to it
    Currency received; // receipts applied to it
    // What a settlement must cover, as the settlement counts it: the total net of the applied credit and receipts.
    Currency Due() const { return total - applied - received; }
    // What a refund pays back: what the customer paid on it.
    Currency Paid() const { return settled + applied + received; }
    // Settled by payments, or paid whole by credit or receipts: nothing is asked any more.
    bool Settled() const { return status == QLatin1String("PAID") || settled > Currency(); }
};
// By id or by document number (trimmed, ignoring case). Nothing when not found; `error`
// set when it could not be read.
std::optional<Summary> FindInvoice(int invoiceID, QString* error = nullptr);
std::optional<Summary> FindInvoiceByNo(const QString& documentNo, QString* error = nullptr);

// The credit note's number; empty when the tenant has none of that id.
QString CreditNoteNo(int creditNoteID);

struct Outstanding {
    int invoiceID = 0;
    QString documentNo;
    QDate documentDate;
    QString customerName; // "-" without a customer
    int items = 0;
    Currency total;
    Currency settled;
    Currency applied;
    Currency received;
    QString status;
    Currency Paid() const { return settled + applied + received; }
    Currency Balance() const { return total - Paid(); }
};
// SOLD or PARTIAL invoices of the tenant, not cancelled, dated from `from` through the
// whole of `to`, of the customer (0: any), newest first, that still have a balance after
// rounding to the cent. False with `error` set when they could not be read.
bool ListOutstanding(const QDate& from, const QDate& to, int customerID, QList<Outstanding>* rows, QString* error);

} // namespace mdlTicketInvoiceRead
