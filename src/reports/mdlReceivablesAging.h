#pragma once
// Receivables aging: per customer of the current tenant, the open balances of its tax
// invoices (every branch) by age at a cutoff day, in the buckets 0-30, 31-60, 61-90,
// 91-120 and over 120 days, with column totals and a CSV file. An invoice's age is the
// number of days from its date to the cutoff; one dated after the cutoff is left out, and
// so are draft, void and cancelled invoices. What is open is what was open at the end of
// the cutoff day: the invoice's BalanceAmount with its live receipts dated after the cutoff
// added back. It never reads the ledger and writes nothing to the database.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace mdlReceivablesAging {

constexpr int kBuckets = 5;
using Buckets = std::array<Currency, kBuckets>;

struct CustomerAging {
    int partyId = 0;
    QString partyName;
    Buckets buckets;
    Currency total;
    bool HasOver120() const { return buckets[kBuckets - 1] > Currency(); }
};

struct Aging {
    QDate cutoff;
    QList<CustomerAging> customers; // by name
    Buckets totals;
    Currency grandTotal;
};

// The cutoff typed as "yyyy-mm-dd"; an invalid date when the text is no such day.
QDate ReadCutoff(const QString& text);

// The customers with an open balance at the end of the cutoff day. False with `error`
// filled when the query failed; `out` is then empty.
bool Load(const QDate& cutoff, Aging* out, QString* error);

// "3 customer(s) with outstanding"
QString CountText(const Aging& aging);
// "Totals:  0-30: ...   |  Grand: ..."
QString TotalsText(const Aging& aging);

// The CSV lines, and the file "SalesAging_<stamp>.csv" written into the export folder:
// its full path, or empty with `error` filled.
QStringList CsvLines(const Aging& aging);
QString ExportCsv(const Aging& aging, QString* error);

} // namespace mdlReceivablesAging
