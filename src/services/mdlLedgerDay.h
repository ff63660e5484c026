#pragma once
// When a ledger row counts: on its business day, the date of its own document (an
// invoice's date, the day money was taken or paid, an opening's cut-over day), kept in
// LedgerDate by the ledger's writers (mdlLedger). The moment of posting stays in EntryDate
// and AddedDate for audit. Here, below every reader of the ledger, so that the statements,
// the printouts and the alerts all read the one rule.
#include <QString>
#include <QStringList>

namespace mdlLedgerDay {

// The business day as SQL over a row alias (`l` gives l.LedgerDate; empty, the bare column):
// every reader selects, orders, buckets and opens a balance by it, and the ledger's date
// indexes lead with it. Compared with whole-day bounds only (>= a day, < the day after).
QString BusinessDaySql(const QString& alias = QStringLiteral("l"));

// The calendar day of a date-and-time column as SQL both engines compare with a date text.
QString DaySql(const QString& dateTime);

// The reference types of opening rows, what was carried in at the cut-over: account,
// party, cheque and stock openings and the party master's opening balance.
const QStringList& OpeningRefTypes();

} // namespace mdlLedgerDay
