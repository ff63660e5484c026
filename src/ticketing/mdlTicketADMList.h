#pragma once
// What the memo screens show and run: the tenant's memos by date and type with their
// totals, one memo as stored, the ticket line a typed number names, the ADMs still open
// with a supplier, and a payment run over chosen ADMs.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mdlTicketADMList {

struct Entry {
    int admID = 0;
    QString type;
    QDate date; // today when the memo has none
    QString refNumber;
    QString airline;
    QString supplier;
    QString ticketNo;
    Currency amount;
    QString reason;
    QString status; // OPEN when none
};

enum class TypeFilter { All, AdmOnly, AcmOnly };

struct Register {
    QList<Entry> entries; // newest first
    Currency admTotal;
    Currency acmTotal; // every entry that is not an ADM
};

// The memos dated from `from` through the whole of `to` (an invalid date sets no bound).
bool LoadEntries(const QDate& from, const QDate& to, TypeFilter type, Register* out, QString* error);
// "Total ADM: 0.00   |   Total ACM: 0.00"
QString TotalsText(const Register& reg);

struct Stored {
    QString type; // ADM when none
    QString refNumber;
    QDate date; // today when none
    Currency amount;
    QString reason;
    int airlineID = 0;
    int supplierPartyID = 0;
    QString ticketNo;
};
// Nothing when the tenant has no memo of that id.
std::optional<Stored> ReadMemo(int admID);

// A line of the tenant carrying the ticket number however typed; 0 when none does.
int FindTicketItem(const QString& ticketNo);

struct OpenADM {
    int admID = 0;
    QString refNumber;
    QDate date; // today when none
    QString supplier; // "-" when the party is gone
    QString airline;  // "-" when none
    QString ticketNo;
    Currency amount;
    Currency paid;
    QString reason;
    Currency Outstanding() const { return amount - paid; }
};
// The tenant's ADMs not PAID, with a supplier (this one when above 0) and something
// left to pay, oldest first.
bool LoadOutstanding(int supplierPartyID, QList<OpenADM>* rows, QString* error);

struct ADMPayment {
    int admID = 0;
    Currency amount;
};
struct PayRun {
    int succeeded = 0;
    QString failures; // "ADM <id>: <why>" and a line break per refusal
};
// Pays each ADM in turn, each on its own; a refusal is listed and the run goes on.
PayRun PayADMs(const QList<ADMPayment>& payments, int paymentMethodID, const QDate& payDate, const QString& reference);

} // namespace mdlTicketADMList
