#pragma once
// The bank book: the ledger movements of the tenant's cash and bank accounts over whole
// days, with the totals in, out and net. Only the rows of the range count: nothing is
// brought forward. Which heads count is the one rule of mdlLedgerLookup. It only reads.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlBankBook {

struct Entry {
    qint64 ledgerId = 0;
    QDateTime entryDate; // the row's business day
    int accountHeadId = 0;
    QString accountName;
    QString refType;
    QString refNo;       // a cheque's clearing or return: the cheque's number
    QString description; // the narration, else the row's description
    Currency debit;      // money in
    Currency credit;     // money out
    bool reconciled = false;
};

struct Book {
    QList<Entry> entries; // by date, then by ledger id
    Currency totalIn;
    Currency totalOut;
    Currency Net() const { return totalIn - totalOut; }
};

// The movements from the start of `from` up to the end of `to` of one cash or bank
// account, or of all of them together when `accountHeadId` is 0. A head outside the
// rule gives an empty book. False with `error` filled when a query failed.
bool LoadBook(int accountHeadId, const QDate& from, const QDate& to, Book* book, QString* error);

// The same rule for the rows before `day` that are not reconciled yet.
bool LoadUnreconciledBefore(int accountHeadId, const QDate& day, Book* book, QString* error);

// The book's rows as its screen shows them: read a window at a time as they are shown, the
// totals the server's (years of a bank's rows open at their first page).
struct ShownBook {
    RowsOnDemand<Entry> entries;
    Currency totalIn;
    Currency totalOut;
    Currency Net() const { return totalIn - totalOut; }
};
bool LoadShownBook(int accountHeadId, const QDate& from, const QDate& to, ShownBook* book, QString* error);

} // namespace mdlBankBook
