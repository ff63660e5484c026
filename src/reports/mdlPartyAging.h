#pragma once
// Customer and supplier aging over the ledger rows that carry a party: per active party
// of the role, what it owes at the as-of day by the age of the charges it still owes, in
// Current, 1-30, 31-60, 61-90 and over 90 days. Its credits (receipts, credit notes, payments
// not yet allocated) settle its oldest charges first, so a settled charge is in no bucket and
// only a party in credit overall shows a negative (Current) bucket. With the total, the day of
// its oldest charge still owed, column sums and a CSV file. It reads the parties, their balances
// (from the sums kept of them, reports/mdlPartyBalances) and only the newest charges that make up
// what each owes; it writes nothing to the books.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace mdlPartyAging {

// Customers: debit less credit, and a charge is a row whose debit exceeds its credit (any
// other row a credit). Suppliers: the other way round.
enum class Side { Customer, Supplier };

constexpr int kBuckets = 5;
using Buckets = std::array<Currency, kBuckets>;

struct PartyAging {
    int partyID = 0;
    QString partyName;
    Buckets buckets;
    Currency total;
    QDate oldest; // the oldest charge still owed; invalid when none
    bool Overdue() const { return buckets[kBuckets - 1] > Currency(); }
};

struct Aging {
    QList<PartyAging> parties; // by name
    Buckets sums; // read once every party is aged
    Currency total;
    // What ListFirst left to AgeRest: the places in `parties` of those not yet aged (their buckets
    // empty), and what they are aged by.
    QList<qsizetype> unaged;
    Side side = Side::Customer;
    QDate asOf;
    int only = 0;
    bool Whole() const { return unaged.isEmpty(); }
};

// The as-of day typed as dd/mm/yyyy; invalid when the text is no such day.
QDate ReadAsOf(const QString& text);

// The parties of the side (only `partyID` when above 0) with rows up to `asOf`; with
// `onlyOutstanding` only those whose total is above 0.01.
bool Run(Side side, const QDate& asOf, int partyID, bool onlyOutstanding, Aging* out, QString* error);

// Run in two steps, for a screen that shows its first rows while the rest are read: every party
// listed with its total (and `total`), the first `firstRows` of them aged (`out` left as it was on
// failure); then the rest aged and the column sums made.
constexpr int kFirstRows = 100; // a tall window's first page, and some
bool ListFirst(Side side, const QDate& asOf, int partyID, bool onlyOutstanding, int firstRows, Aging* out,
               QString* error);
bool AgeRest(Aging* aging, QString* error);

// The CSV lines, and the file "CustomerAging_<stamp>.csv" / "SupplierAging_<stamp>.csv"
// in the export folder: its full path, or empty with `error` filled.
QStringList CsvLines(Side side, const Aging& aging);
QString ExportCsv(Side side, const Aging& aging, QString* error);

} // namespace mdlPartyAging
