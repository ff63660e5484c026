#pragma once
// The printed ledger statement of a party's account over a period of whole days: the
// balance brought forward (the account's opening and every earlier row), one row per entry
// with the running balance, the period's totals and the closing balance, each balance with
// its side. All branches; the branch named is the login's.
#include "print/mdlDocumentData.h"

namespace mdlLedgerStatementPrintData {

// Document type LEDGER_STATEMENT. `partyId` below 1: the whole ledger of the tenant under
// "All Parties". A party of the tenant without a ledger account prints an empty statement
// with a note row; a party that is not the tenant's prints nothing (empty data).
mdlPrintEngine::PrintData BuildLedgerStatementPrintData(int partyId, const QDate& from, const QDate& to);

// The note row of a party without a ledger account.
QString NoAccountNote();

} // namespace mdlLedgerStatementPrintData
