#pragma once
// The general ledger: one row per side of an entry, written and removed by the
// documents that move money. Every call runs inside the caller's transaction, so a
// caller that rolls back takes its rows back with it. Each row counts on its business
// day, the date of its own document; the writers and the removal below hold every row
// to the period lock (mdlLedgerLock), whoever calls them.
#include "core/db/Currency.h"
#include "services/mdlLedgerDay.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlLedger {

// The business day of a row, as every reader takes it (mdlLedgerDay, kept below the
// printouts and alerts that read it too).
using mdlLedgerDay::BusinessDaySql;
using mdlLedgerDay::OpeningRefTypes;

// Writes one row for the current tenant, branch and user, on the business day of
// `entryDate` (PostLedgerRows of one row). False after showing "PostLedger Error: ..." or
// the period lock's refusal (then the caller rolls its document back).
bool PostLedger(const QDateTime& entryDate, int accountHeadId, const Currency& debit, const Currency& credit,
                const QString& refType, int refId, const QString& narration);

// One row of a document's posting as its reader finds it: the business date, the party
// of a party's own account (0: none), the document's number and id, and one narration
// written to Description and Narration alike.
struct DocumentRow {
    QDate ledgerDate;
    int accountHeadId = 0;
    int partyId = 0;
    Currency debit;
    Currency credit;
    QString refType;
    QString refNo;
    int refId = 0;
    QString narration;
};

// Every row, of either writer, that names no party names the party whose head it is
// posted to (the party's aging and dashboard count it as the party's). Writers of their
// own rows put this subquery in the PartyID column; it binds the tenant and the head.
const QString& HeadPartySql();

// Writes a document's rows in one statement for the current tenant, branch and user, each
// on its ledgerDate (today when it has none), their EntryDate the moment of posting. All or
// none: every head must be the tenant's ("Account head not found") and the period lock is
// judged once, for the earliest day of the set. Shows nothing but the override question:
// false with `error` filled, the period lock's refusal among them (then the caller rolls
// its document back). A narration longer than its column is cut.
bool PostDocumentRows(const QList<DocumentRow>& rows, QString* error);
// The same for one row.
bool PostDocumentRow(const DocumentRow& row, QString* error);
// PostDocumentRows in place of the document's rows of `refType` and `refId`, removed first
// (as DeleteLedgerEntries does, the lock judged on their earliest day too); the checks of
// both read together.
bool ReplaceDocumentRows(const QString& refType, int refId, const QList<DocumentRow>& rows, QString* error);

// The debit and credit of a row that takes a balance of `net` (debits less credits) back to 0;
// its counter row takes TakingBack(-net).
struct Sides {
    Currency debit;
    Currency credit;
};
Sides TakingBack(const Currency& net);

// PostLedger's set form: the rows of one document entered at `entryDate`, each on its
// ledgerDate (the day of `entryDate` when it has none), without a Description; all or
// none, shown as PostLedger shows its failures.
bool PostLedgerRows(const QDateTime& entryDate, const QList<DocumentRow>& rows);

// For a caller whose own read, early in its transaction, meets the heads it will post to:
// a column that is the head (an SQL expression, its parameters bound after the tenant's)
// when it is the tenant's, else NULL. The heads such a read found the tenant's are kept for
// the transaction, and its sets guard only the others.
QString OwnHeadSql(const QString& head);
void KeepTenantHeads(const QList<int>& heads);

// Debits minus credits of the head within the current tenant, all branches and dates;
// 0 when it has no rows or after showing "GetAccountBalance Error: ...".
Currency GetAccountBalance(int accountHeadId);

// Removes every row of one source document in the current tenant, refused when its
// earliest business day is locked. False after showing "DeleteLedgerEntries Error : ..."
// or the lock's refusal, or, when `error` is given, with it filled and nothing shown.
bool DeleteLedgerEntries(const QString& refType, int refId, QString* error = nullptr);

} // namespace mdlLedger
