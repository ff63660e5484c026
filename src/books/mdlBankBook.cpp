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
// the days' condition. The order names the columns, so a window's look-ups can be ordered alike.
const QString kEntryColumns = QStringLiteral(
    "l.LedgerID, %1 AS BusinessDay, l.EntryDate, l.TenantID, l.AccountHeadID, h.AccountName, l.RefType, l.RefID, "
    "COALESCE(NULLIF(l.RefNo, ''), c.ChequeNo) AS OwnRefNo, "
    "COALESCE(l.Narration, l.Description) AS Description, COALESCE(l.Debit, 0) AS Debit, "
    "COALESCE(l.Credit, 0) AS Credit, COALESCE(l.IsReconciled, 0) AS IsReconciled");
const QString kEntriesFrom = QStringLiteral(
    "FROM tbl_Ledger l LEFT JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
    "LEFT JOIN tbl_Cheque c ON c.ChequeID = l.RefID AND c.TenantID = l.TenantID "
    "AND l.RefType IN ('CHQ_CLEAR', 'CHQ_RETURN') "
    "WHERE l.TenantID = ? AND l.AccountHeadID IN (%1) AND %2");
// The count and totals read the rows alone: each join above finds one row at most, by its key.
const QString kEntriesCounted = QStringLiteral("FROM tbl_Ledger l WHERE l.TenantID = ? AND l.AccountHeadID IN (%1) AND %2");
const QString kEntriesOrder = QStringLiteral("BusinessDay, EntryDate, LedgerID");
// What a row shows, over the rows read (w): a cheque's clearing or return names its cheque by its
// number, and so does a receipt's or payment's row of a cheque it carried, as the bank's statement
// reads it. Looked up for the rows shown alone, not for every row of the years before them.
const QString kShownColumns = QStringLiteral(
    "LedgerID, BusinessDay, AccountHeadID, AccountName, RefType, "
    "COALESCE((SELECT MIN(d.ChequeNo) FROM tbl_Cheque d WHERE w.RefType IN ('RECEIPT', 'PAYMENT') "
    "AND d.TenantID = w.TenantID AND d.SourceType = w.RefType AND d.SourceID = w.RefID "
    "AND d.Amount = w.Debit + w.Credit), w.OwnRefNo) AS RefNo, "
    "Description, Debit, Credit, IsReconciled");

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
    query.countFrom = kEntriesCounted.arg(marks, days.arg(day));
    query.params = QVariantList{gTenantID} + accounts + dayParams;
    query.order = kEntriesOrder;
    query.shown = kShownColumns;
    query.totals = QStringLiteral("SUM(COALESCE(l.Debit, 0)) AS TotalIn, SUM(COALESCE(l.Credit, 0)) AS TotalOut");
    return query;
}

bool ReadEntries(int accountHeadId, const QString& days, const QVariantList& dayParams, Book* book, QString* error)
{
    const std::optional<db::WindowedQuery> query = EntriesQuery(accountHeadId, days, dayParams);
    if (!query)
        return true;
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM (SELECT %2 %3) w ORDER BY %4")
                              .arg(query->shown, query->columns, query->from, query->order),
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
