#include "mdlBankBook.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlLedger.h"

namespace mdlBankBook {

namespace {

QVariantList BookAccounts(int accountHeadId)
{
    if (accountHeadId > 0)
        return mdlLedgerLookup::IsCashBankAccount(accountHeadId) ? QVariantList{accountHeadId} : QVariantList{};
    QVariantList ids;
    for (const mdlLedgerLookup::AccountChoice& account : mdlLedgerLookup::GetCashBankAccounts())
        ids.append(account.id);
    return ids;
}

// %1: the accounts' marks; %2: the rows' business day; %3: the days' condition. A cheque's
// clearing or return names its cheque by its number.
const QString kEntriesSql = QStringLiteral(
    "SELECT l.LedgerID, %2 AS BusinessDay, l.AccountHeadID, h.AccountName, l.RefType, "
    "COALESCE(NULLIF(l.RefNo, ''), c.ChequeNo) AS RefNo, "
    "COALESCE(l.Narration, l.Description) AS Description, COALESCE(l.Debit, 0) AS Debit, "
    "COALESCE(l.Credit, 0) AS Credit, COALESCE(l.IsReconciled, 0) AS IsReconciled "
    "FROM tbl_Ledger l LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
    "LEFT JOIN tbl_Cheque c ON c.ChequeID = l.RefID AND c.TenantID = l.TenantID "
    "AND l.RefType IN ('CHQ_CLEAR', 'CHQ_RETURN') "
    "WHERE l.TenantID = ? AND l.AccountHeadID IN (%1) AND %3 "
    "ORDER BY %2, l.EntryDate, l.LedgerID");

bool ReadEntries(int accountHeadId, const QString& days, const QVariantList& dayParams, Book* book, QString* error)
{
    const QVariantList accounts = BookAccounts(accountHeadId);
    if (accounts.isEmpty())
        return true;
    const QString marks = QStringList(accounts.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString day = mdlLedger::BusinessDaySql();
    auto rs = gConn.Query(kEntriesSql.arg(marks, day, days.arg(day)), QVariantList{gTenantID} + accounts + dayParams,
                          error);
    if (!rs)
        return false;
    book->entries.reserve(book->entries.size() + rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        Entry e{.ledgerId = rs->Int64(QStringLiteral("LedgerID")),
                .entryDate = rs->DateTime(QStringLiteral("BusinessDay")),
                .accountHeadId = rs->Int(QStringLiteral("AccountHeadID")),
                .accountName = rs->Text(QStringLiteral("AccountName")),
                .refType = rs->Text(QStringLiteral("RefType")),
                .refNo = rs->Text(QStringLiteral("RefNo")),
                .description = rs->Text(QStringLiteral("Description")),
                .debit = rs->Money(QStringLiteral("Debit")),
                .credit = rs->Money(QStringLiteral("Credit")),
                .reconciled = rs->Int(QStringLiteral("IsReconciled")) == 1};
        book->totalIn += e.debit;
        book->totalOut += e.credit;
        book->entries.append(std::move(e));
    }
    return true;
}

} // namespace

bool LoadBook(int accountHeadId, const QDate& from, const QDate& to, Book* book, QString* error)
{
    *book = {};
    // Whole days: from the first day up to the day after the last.
    return ReadEntries(accountHeadId, QStringLiteral("%1 >= ? AND %1 < ?"),
                       {db::DateText(from), db::DateText(to.addDays(1))}, book, error);
}

bool LoadUnreconciledBefore(int accountHeadId, const QDate& day, Book* book, QString* error)
{
    *book = {};
    return ReadEntries(accountHeadId, QStringLiteral("%1 < ? AND COALESCE(l.IsReconciled, 0) = 0"),
                       {db::DateText(day)}, book, error);
}

} // namespace mdlBankBook
