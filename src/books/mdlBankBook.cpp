#include "mdlBankBook.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlLedger.h"
#include <optional>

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

// The rows' columns (%1 the rows' business day), and FROM ... WHERE with %1 the accounts' marks and %2
// the days' condition. A cheque's clearing or return names its cheque by its number, and so does a
// receipt's or payment's row of a cheque it carried, as the bank's statement reads it.
const QString kEntryColumns = QStringLiteral(
    "l.LedgerID, %1 AS BusinessDay, l.AccountHeadID, h.AccountName, l.RefType, "
    "COALESCE((SELECT MIN(d.ChequeNo) FROM tbl_Cheque d WHERE l.RefType IN ('RECEIPT', 'PAYMENT') "
    "AND d.TenantID = l.TenantID AND d.SourceType = l.RefType AND d.SourceID = l.RefID "
    "AND d.Amount = COALESCE(l.Debit, 0) + COALESCE(l.Credit, 0)), NULLIF(l.RefNo, ''), c.ChequeNo) AS RefNo, "
    "COALESCE(l.Narration, l.Description) AS Description, COALESCE(l.Debit, 0) AS Debit, "
    "COALESCE(l.Credit, 0) AS Credit, COALESCE(l.IsReconciled, 0) AS IsReconciled");
const QString kEntriesFrom = QStringLiteral(
    "FROM tbl_Ledger l LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
    "LEFT JOIN tbl_Cheque c ON c.ChequeID = l.RefID AND c.TenantID = l.TenantID "
    "AND l.RefType IN ('CHQ_CLEAR', 'CHQ_RETURN') "
    "WHERE l.TenantID = ? AND l.AccountHeadID IN (%1) AND %2");
const QString kEntriesOrder = QStringLiteral("%1, l.EntryDate, l.LedgerID");

Entry EntryOf(const db::Recordset& rs)
{
    return {.ledgerId = rs.Int64(QStringLiteral("LedgerID")),
            .entryDate = rs.DateTime(QStringLiteral("BusinessDay")),
            .accountHeadId = rs.Int(QStringLiteral("AccountHeadID")),
            .accountName = rs.Text(QStringLiteral("AccountName")),
            .refType = rs.Text(QStringLiteral("RefType")),
            .refNo = rs.Text(QStringLiteral("RefNo")),
            .description = rs.Text(QStringLiteral("Description")),
            .debit = rs.Money(QStringLiteral("Debit")),
            .credit = rs.Money(QStringLiteral("Credit")),
            .reconciled = rs.Int(QStringLiteral("IsReconciled")) == 1};
}

// The statement's parts for the accounts and days; nothing when no account is in the rule.
std::optional<db::WindowedQuery> EntriesQuery(int accountHeadId, const QString& days, const QVariantList& dayParams)
{
    const QVariantList accounts = BookAccounts(accountHeadId);
    if (accounts.isEmpty())
        return std::nullopt;
    const QString marks = QStringList(accounts.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString day = mdlLedger::BusinessDaySql();
    db::WindowedQuery query;
    query.columns = kEntryColumns.arg(day);
    query.from = kEntriesFrom.arg(marks, days.arg(day));
    query.params = QVariantList{gTenantID} + accounts + dayParams;
    query.order = kEntriesOrder.arg(day);
    query.totals = QStringLiteral("SUM(COALESCE(l.Debit, 0)) AS TotalIn, SUM(COALESCE(l.Credit, 0)) AS TotalOut");
    return query;
}

bool ReadEntries(int accountHeadId, const QString& days, const QVariantList& dayParams, Book* book, QString* error)
{
    const std::optional<db::WindowedQuery> query = EntriesQuery(accountHeadId, days, dayParams);
    if (!query)
        return true;
    auto rs = gConn.Query(QStringLiteral("SELECT %1 %2 ORDER BY %3").arg(query->columns, query->from, query->order),
                          query->params, error);
    if (!rs)
        return false;
    book->entries.reserve(book->entries.size() + rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        Entry e = EntryOf(*rs);
        book->totalIn += e.debit;
        book->totalOut += e.credit;
        book->entries.append(std::move(e));
    }
    return true;
}

const QString kDaysOfRange = QStringLiteral("%1 >= ? AND %1 < ?");

} // namespace

bool LoadBook(int accountHeadId, const QDate& from, const QDate& to, Book* book, QString* error)
{
    *book = {};
    // Whole days: from the first day up to the day after the last.
    return ReadEntries(accountHeadId, kDaysOfRange, {db::DateText(from), db::DateText(to.addDays(1))}, book, error);
}

bool LoadShownBook(int accountHeadId, const QDate& from, const QDate& to, ShownBook* book, QString* error)
{
    *book = {};
    std::optional<db::WindowedQuery> query =
        EntriesQuery(accountHeadId, kDaysOfRange, {db::DateText(from), db::DateText(to.addDays(1))});
    if (!query)
        return true;
    db::Recordset counted;
    if (!db::WindowedRowsOf<Entry>(std::move(*query), EntryOf, &book->entries, error, &counted))
        return false;
    book->totalIn = counted.Money(QStringLiteral("TotalIn"));
    book->totalOut = counted.Money(QStringLiteral("TotalOut"));
    return true;
}

bool LoadUnreconciledBefore(int accountHeadId, const QDate& day, Book* book, QString* error)
{
    *book = {};
    return ReadEntries(accountHeadId, QStringLiteral("%1 < ? AND COALESCE(l.IsReconciled, 0) = 0"),
                       {db::DateText(day)}, book, error);
}

} // namespace mdlBankBook
