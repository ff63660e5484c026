#pragma once
// The printed ledger statement of a party's account, or of every party's, over a period of whole
// days, as its statement reads them afresh (reports/mdlLedgerStatement): the balance brought
// forward, one row per entry with the running balance, the period's totals and the closing
// balance, each balance with its side. All branches; the branch named is the login's.
#include "core/base/RowsOnDemand.h"
#include "print/mdlDocumentData.h"

namespace mdlLedgerStatementPrintData {

struct Entry {
    QDate day; // its business day
    QString refType;
    QString refNo; // the document's number; empty when none
    QString narration;
    Currency debit;
    Currency credit;
};

struct StatementPrint {
    int partyId = 0; // below 1: every party
    QDate from;
    QDate to;
    Currency broughtForward; // debits less credits before `from`, the heads' openings included
    RowsOnDemand<Entry> entries;
};

// Document type LEDGER_STATEMENT, titled "All Parties" for every party. A party of the tenant
// without a ledger account prints an empty statement with a note row; a party that is not the
// tenant's prints nothing (empty data).
mdlPrintEngine::PrintData BuildLedgerStatementPrintData(const StatementPrint& statement);

// The note row of a party without a ledger account.
QString NoAccountNote();

} // namespace mdlLedgerStatementPrintData
