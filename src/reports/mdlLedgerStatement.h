#pragma once
// The ledger statement: the ledger rows of one party's own account head, or of every
// party's head together, over a period of whole days, brought forward from the balance
// before the period (the heads' own openings and every earlier row, openings included),
// with the period's totals and the closing balance the ledger holds at its end. All
// branches of the current tenant. It only reads. Years of rows are read a window at a time as
// they are shown; the totals are the server's.
#include "core/base/RowsOnDemand.h"
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QStringList>

namespace mdlLedgerStatement {

struct Line {
    qint64 ledgerId = 0;
    QDate entryDate; // its business day
    QString narration;
    QString refType;
    int refId = 0;
    QString refNo; // the document's number, as its row carries it; empty when none
    Currency debit;
    Currency credit;
    Currency balance; // running debit minus credit, from the balance brought forward
};

struct Statement {
    QDate from;
    QDate to;
    int partyId = 0; // 0: every party
    Currency opening; // debit minus credit before `from`
    RowsOnDemand<Line> lines;
    Currency totalDebit;
    Currency totalCredit;
};

// The party types the window offers, "ALL" first.
QStringList PartyTypes();

// The rows of the party's head (`partyId` above 0, a party of the current tenant) or of the
// heads of every party of the tenant, of any type, active or not (`partyId` 0), by date and
// time, then ledger id; each with the running balance. A query for the balance brought
// forward (reports/mdlBroughtForward), then the first window with the count and totals beside it,
// then one a window of rows. False with `error` filled.
bool LoadLedgerStatement(int partyId, const QDate& from, const QDate& to, Statement* statement, QString* error);

// The balance brought forward plus the listed rows' debits less their credits.
Currency Closing(const Statement& statement);
// The text of the balance brought forward ("Balance brought forward"), shown as the first row.
QString BroughtForwardText();
// "Cr" below 0, else "Dr".
QString ClosingSide(const Statement& statement);

// Previews the party's ledger statement of the loaded period, brought forward from its
// opening (the printed statement reads the ledger itself).
void PrintLedgerStatement(const Statement& statement);

} // namespace mdlLedgerStatement
