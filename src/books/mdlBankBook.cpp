#include "mdlBankBook.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/SqlText.h"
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

// A row's own columns (%1 the rows' business day), and FROM ... WHERE with %1 the accounts' marks and
// %2 the days' condition. The order names the columns, so a window's parts can be ordered alike.
const QString kEntryColumns = QStringLiteral(
    "l.LedgerID, %1 AS BusinessDay, l.EntryDate, l.TenantID, l.AccountHeadID, l.RefType, l.RefID, l.RefNo, "
    "COALESCE(l.Narration, l.Description) AS Description, COALESCE(l.Debit, 0) AS Debit, "
    "COALESCE(l.Credit, 0) AS Credit, COALESCE(l.IsReconciled, 0) AS IsReconciled");
const QString kEntriesFrom = QStringLiteral("FROM tbl_Ledger l WHERE l.TenantID = ? AND l.AccountHeadID IN (%1) AND %2");
const QString kEntriesOrder = QStringLiteral("BusinessDay, EntryDate, LedgerID");
const QString kEntriesOrderLastFirst = QStringLiteral("BusinessDay DESC, EntryDate DESC, LedgerID DESC");
// What a row shows, over the rows read (w), looked up for the rows shown alone: its head's name,
// and a cheque's number where the row has none of its own: a cheque's clearing or return names
// its cheque, and so does a receipt's or payment's row of a cheque it carried, as the bank's
// statement reads it.
const QString kShownColumns = QStringLiteral(
    "LedgerID, BusinessDay, AccountHeadID, (SELECT h.AccountName FROM tbl_AccountHead h "
    "WHERE h.AccountHeadID = w.AccountHeadID AND h.TenantID = w.TenantID) AS AccountName, RefType, "
    "COALESCE((SELECT MIN(d.ChequeNo) FROM tbl_Cheque d WHERE w.RefType IN ('RECEIPT', 'PAYMENT') "
    "AND d.TenantID = w.TenantID AND d.SourceType = w.RefType AND d.SourceID = w.RefID "
    "AND d.Amount = w.Debit + w.Credit), NULLIF(w.RefNo, ''), (SELECT c.ChequeNo FROM tbl_Cheque c "
    "WHERE c.ChequeID = w.RefID AND c.TenantID = w.TenantID AND w.RefType IN ('CHQ_CLEAR', 'CHQ_RETURN'))) AS RefNo, "
    "Description, Debit, Credit, IsReconciled");
// Past this many accounts the window's rows are read in one part, sorted whole.
constexpr qsizetype kMergedAccounts = 64;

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

// The rows of the accounts and days as "FROM ... WHERE", its values appended to `params`.
QString EntriesFrom(const QVariantList& accounts, const QString& days, const QVariantList& dayParams, QVariantList* params)
{
    *params << gTenantID << accounts << dayParams;
    return kEntriesFrom.arg(db::ValueMarks(accounts.size()), days.arg(mdlLedger::BusinessDaySql()));
}

QString EntriesSql(const QVariantList& accounts, const QString& days, const QVariantList& dayParams, QVariantList* params)
{
    return QStringLiteral("SELECT %1 %2")
        .arg(kEntryColumns.arg(mdlLedger::BusinessDaySql()), EntriesFrom(accounts, days, dayParams, params));
}

// The book's window over the accounts and days; nothing when no account is in the rule. Each
// account's rows are read in the order of its day index up to the window's end and merged: a
// window then reads its rows and those before it of each account, not every row of the years sorted.
std::optional<db::WindowedQuery> WindowedEntries(int accountHeadId, const QString& days, const QVariantList& dayParams)
{
    const QVariantList accounts = BookAccounts(accountHeadId);
    if (accounts.isEmpty())
        return std::nullopt;
    QList<QVariantList> parts;
    if (accounts.size() > kMergedAccounts)
        parts.append(accounts);
    else
        for (const QVariant& account : accounts)
            parts.append({account});
    db::WindowedQuery query;
    const auto merged = [&](const QString& order, QVariantList* params) {
        QStringList sql;
        for (const QVariantList& part : parts)
            sql << QStringLiteral("SELECT * FROM (%1 ORDER BY %2 LIMIT %3) p%4")
                       .arg(EntriesSql(part, days, dayParams, params), order, db::kRowsThrough)
                       .arg(sql.size());
        return QStringLiteral("FROM (%1) m").arg(sql.join(QStringLiteral(" UNION ALL ")));
    };
    query.columns = QStringLiteral("*");
    query.from = merged(kEntriesOrder, &query.params);
    query.order = kEntriesOrder;
    QVariantList sameValues; // the last-first text takes the values of `from` in the same places
    query.fromLastFirst = merged(kEntriesOrderLastFirst, &sameValues);
    query.orderLastFirst = kEntriesOrderLastFirst;
    query.shown = kShownColumns;
    // The count and totals read the rows alone, from the accounts' day index.
    query.countFrom = EntriesFrom(accounts, days, dayParams, &query.countParams);
    query.totals = QStringLiteral("SUM(COALESCE(l.Debit, 0)) AS TotalIn, SUM(COALESCE(l.Credit, 0)) AS TotalOut");
    return query;
}

bool ReadEntries(int accountHeadId, const QString& days, const QVariantList& dayParams, Book* book, QString* error)
{
    const QVariantList accounts = BookAccounts(accountHeadId);
    if (accounts.isEmpty())
        return true;
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM (%2) w ORDER BY %3")
                              .arg(kShownColumns, EntriesSql(accounts, days, dayParams, &params), kEntriesOrder),
                          params, error);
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
        WindowedEntries(accountHeadId, kDaysOfRange, {db::DateText(from), db::DateText(to.addDays(1))});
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
