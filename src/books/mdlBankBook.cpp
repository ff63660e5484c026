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

// %1: the accounts' marks; %2: the rows' business day.
const QString kEntriesSql = QStringLiteral(
    "SELECT l.LedgerID, %2 AS BusinessDay, l.AccountHeadID, h.AccountName, l.RefType, l.RefNo, "
    "COALESCE(l.Narration, l.Description) AS Description, COALESCE(l.Debit, 0) AS Debit, "
    "COALESCE(l.Credit, 0) AS Credit, COALESCE(l.IsReconciled, 0) AS IsReconciled "
    "FROM tbl_Ledger l LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
    "WHERE l.TenantID = ? AND l.AccountHeadID IN (%1) AND %2 >= ? AND %2 < ? "
    "ORDER BY %2, l.EntryDate, l.LedgerID");

} // namespace

bool LoadBook(int accountHeadId, const QDate& from, const QDate& to, Book* book, QString* error)
{
    *book = {};
    const QVariantList accounts = BookAccounts(accountHeadId);
    if (accounts.isEmpty())
        return true;
    const QString marks = QStringList(accounts.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    // Whole days: from the first day up to the day after the last.
    const QString start = db::DateText(from);
    const QString end = db::DateText(to.addDays(1));

    auto rs = gConn.Query(kEntriesSql.arg(marks, mdlLedger::BusinessDaySql()), QVariantList{gTenantID} + accounts + QVariantList{start, end}, error);
    if (!rs)
        return false;
    book->entries.reserve(rs->RecordCount());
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

} // namespace mdlBankBook
