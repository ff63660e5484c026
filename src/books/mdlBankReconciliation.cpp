/*
 * Loads one cash or bank account's ledger rows for a date range, works out the reconciliation from
 * a set of ticks, prints it, and stores changed marks. LoadStatement fills a Statement, on which
 * Reconcile does plain arithmetic without touching the database; PrintReconciliation calls
 * Reconcile too, so paper and caller get the same figures. SaveReconciliation takes ledger ids
 * rather than a Statement and compares them with the rows as stored at that moment. A Statement is
 * a snapshot: after a save its marks and sums are those of the load until LoadStatement runs
 * again.
 */
#include "mdlBankReconciliation.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "ledger/mdlLedgerLookup.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlPrintValues.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"

namespace mdlBankReconciliation {

namespace {

// Ids per statement, well below what either database binds at once.
constexpr qsizetype kIdsPerStatement = 500;

QString ServerNow()
{
    // This text is spliced into the UPDATE rather than bound, so the database evaluates it. Both
    // forms give the local time in whole seconds.
    return gConn.GetBackend() == db::Backend::PostgreSQL ? QStringLiteral("LOCALTIMESTAMP(0)")
                                                         : QStringLiteral("datetime('now', 'localtime')");
}

// Sets the mark on those of the account's rows that do not carry it yet; adds the count
// of changed rows to `updated`.
bool ApplyMark(int accountHeadId, bool reconciled, const QList<qint64>& ids, int* updated, QString* error)
{
    // Marking has one placeholder more than clearing, for ReconciledBy; the parameter list below
    // must follow the same case.
    const QString set = reconciled ? QStringLiteral("IsReconciled = 1, ReconciledDate = %1, ReconciledBy = ?").arg(ServerNow())
                                   : QStringLiteral("IsReconciled = 0, ReconciledDate = NULL, ReconciledBy = NULL");
    // Rows already in the wanted state are left out, so they keep their first ReconciledDate and
    // ReconciledBy and do not count as changed. A NULL mark counts as not reconciled: marking
    // picks it up, clearing passes it by.
    const QString differs = reconciled ? QStringLiteral("COALESCE(IsReconciled, 0) = 0") : QStringLiteral("IsReconciled = 1");
    // 1,200 ids go out as 500, 500 and 200; an empty list runs no statement and succeeds. An id
    // repeated in a later chunk no longer matches the condition, so it is counted once.
    for (qsizetype first = 0; first < ids.size(); first += kIdsPerStatement) {
        const QList<qint64> chunk = ids.mid(first, kIdsPerStatement);
        QVariantList params;
        if (reconciled)
            params.append(gUserID);
        // Values are bound in the order of the question marks: user (when marking), tenant,
        // account, then the ids.
        params << gTenantID << accountHeadId;
        for (const qint64 id : chunk)
            params.append(id);
        const QString sql = QStringLiteral("UPDATE tbl_Ledger SET %1 WHERE TenantID = ? AND AccountHeadID = ? AND %2 "
                                           "AND LedgerID IN (%3)")
                                .arg(set, differs, QStringList(chunk.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        int rows = 0;
        // Earlier chunks may already be written when a later one fails; the caller's transaction
        // has to undo them.
        if (!gConn.Execute(sql, params, error, &rows))
            return false;
        *updated += rows;
    }
    return true;
}

// Debit minus credit of the account's rows reconciled before `day`.
bool ReadClearedBefore(int accountHeadId, const QDate& day, Currency* cleared, QString* error)
{
    // The comparison is strict, so rows dated on `day` belong to the range and are not counted
    // twice. Cleared rows with debits of 500 and credits of 120 give 380; no rows give 0.
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)), 0) AS Cleared "
                                         "FROM tbl_Ledger l WHERE l.TenantID = ? AND l.AccountHeadID = ? "
                                         "AND l.IsReconciled = 1 AND %1 < ?")
                              .arg(mdlLedger::BusinessDaySql()),
                          {gTenantID, accountHeadId, db::DateText(day)}, error);
    if (!rs)
        return false;
    *cleared = rs->Eof() ? Currency() : rs->Money(QStringLiteral("Cleared"));
    return true;
}

QString AccountNameOf(int accountHeadId)
{
    for (const mdlLedgerLookup::AccountChoice& account : mdlLedgerLookup::GetCashBankAccounts())
        if (account.id == accountHeadId)
            return account.name;
    // An account that is not in the list gives an empty name, which affects the heading alone.
    return {};
}

QString Figure(const QString& label, const Currency& amount)
{
    return mdlPrintValues::TableRow({{QStringLiteral("<td>"), label}, {QStringLiteral("<td class='r'>"), amount.Format()}});
}

} // namespace

bool LoadStatement(int accountHeadId, const QDate& from, const QDate& to, Statement* statement, QString* error)
{
    *statement = {};
    if (accountHeadId <= 0 || !mdlLedgerLookup::IsCashBankAccount(accountHeadId)) {
        *error = kSelectAccountText;
        return false;
    }
    mdlBankBook::Book range;
    // The first failing read ends the chain and its error text stands. The statement may be partly
    // filled by then, so it is usable only after true.
    if (!mdlBankBook::LoadUnreconciledBefore(accountHeadId, from, &statement->book, error)
        || !mdlBankBook::LoadBook(accountHeadId, from, to, &range, error)
        || !ReadClearedBefore(accountHeadId, from, &statement->clearedBefore, error))
        return false;
    statement->accountName = AccountNameOf(accountHeadId);
    statement->from = from;
    statement->to = to;
    // Counted before the range's rows are appended: with 3 older rows and 10 in the range,
    // `carried` is 3 of 13 entries.
    statement->carried = static_cast<int>(statement->book.entries.size());
    statement->book.entries += range.entries;
    statement->book.totalIn += range.totalIn;
    statement->book.totalOut += range.totalOut;
    // Splits by the stored marks; Reconcile splits the same rows by the caller's ticks.
    for (const mdlBankBook::Entry& e : statement->book.entries)
        (e.reconciled ? statement->reconciled : statement->unreconciled) += e.debit - e.credit;
    // Read after both books are merged, so that it covers the carried rows as well.
    statement->total = statement->book.Net();
    return true;
}

Figures Reconcile(const Statement& statement, const QSet<qint64>& ticked, const Currency& statementBalance)
{
    // Example: 1,000 cleared before, a ticked debit of 300 and an unticked credit of 50 give
    // cleared 1,300, outstanding -50 and book 1,250. A bank balance of 1,300 then leaves a
    // difference of 0.
    Figures f{.cleared = statement.clearedBefore, .outstanding = {}, .book = {}, .difference = {}};
    // The ticks decide here, not `e.reconciled`, so unsaved changes count. A ticked id that is not
    // among the entries adds nothing.
    for (const mdlBankBook::Entry& e : statement.book.entries)
        (ticked.contains(e.ledgerId) ? f.cleared : f.outstanding) += e.debit - e.credit;
    f.book = f.cleared + f.outstanding;
    f.difference = statementBalance - f.cleared;
    return f;
}

bool PrintReconciliation(const Statement& statement, const QSet<qint64>& ticked, const Currency& statementBalance,
                         QString* error)
{
    const Figures f = Reconcile(statement, ticked, statementBalance);
    QString outstanding;
    // Lists the same unticked rows that make up `f.outstanding`. A zero debit or credit prints as
    // an empty cell.
    for (const mdlBankBook::Entry& e : statement.book.entries)
        if (!ticked.contains(e.ledgerId))
            outstanding += mdlPrintValues::TableRow(
                {{QStringLiteral("<td>"), mdlPrintValues::FormatDate(e.entryDate.date())},
                 {QStringLiteral("<td>"), e.refNo},
                 {QStringLiteral("<td>"), e.description},
                 {QStringLiteral("<td class='r'>"), e.debit.IsZero() ? QString() : e.debit.Format()},
                 {QStringLiteral("<td class='r'>"), e.credit.IsZero() ? QString() : e.credit.Format()}});
    const QString page =
        QStringLiteral("<html><head><meta charset='utf-8'><style>body{font-family:Arial,sans-serif;font-size:10pt;}"
                       "table{border-collapse:collapse;width:100%;margin:8px 0;}td,th{padding:4px;"
                       "border-bottom:1px solid #ddd;text-align:left;}.r{text-align:right;}</style></head><body>"
                       "<h2>BANK RECONCILIATION</h2><p>")
        + mdlPrintValues::EscapeHtml(statement.accountName) + QStringLiteral(" | ")
        + mdlPrintValues::FormatDate(statement.from) + QStringLiteral(" to ") + mdlPrintValues::FormatDate(statement.to)
        + QStringLiteral("</p><table>") + Figure(QStringLiteral("Balance as per bank statement"), statementBalance)
        + Figure(QStringLiteral("Cleared balance"), f.cleared) + Figure(QStringLiteral("Outstanding items"), f.outstanding)
        + Figure(QStringLiteral("Balance as per books"), f.book) + Figure(QStringLiteral("Difference"), f.difference)
        + QStringLiteral("</table><h3>Outstanding items</h3><table><tr><th>Date</th><th>Ref No</th><th>Description</th>"
                         "<th class='r'>Debit</th><th class='r'>Credit</th></tr>")
        + outstanding + QStringLiteral("</table></body></html>");
    return mdlPrintEngine::PreviewPage(QStringLiteral("BANK_RECONCILIATION"), QStringLiteral("A4"), page, error);
}

bool SaveReconciliation(int accountHeadId, const QList<Mark>& marks, int* updated, QString* error)
{
    *updated = 0;
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBankReconSave)) {
        *error = QStringLiteral("Access Denied");
        return false;
    }
    if (accountHeadId <= 0 || !mdlLedgerLookup::IsCashBankAccount(accountHeadId)) {
        *error = kSelectAccountText;
        return false;
    }
    QList<qint64> marked;
    QList<qint64> cleared;
    // An id given with both marks lands in both lists; as marking runs first, it ends up cleared.
    for (const Mark& m : marks)
        (m.reconciled ? marked : cleared).append(m.ledgerId);

    // Both updates and the audit row depend on this transaction; every return before Commit leaves
    // them unsaved.
    db::Transaction tx(gConn);
    int reconciled = 0;
    int unreconciled = 0;
    if (!tx.Active() || !ApplyMark(accountHeadId, true, marked, &reconciled, error)
        || !ApplyMark(accountHeadId, false, cleared, &unreconciled, error)) {
        // A transaction that did not start has filled no text, so the connection's last error
        // stands in.
        if (error->isEmpty())
            *error = gConn.LastError();
        return false;
    }
    // A save that changes no row leaves no audit entry.
    if (reconciled + unreconciled > 0)
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_AccountHead"), QStringLiteral("RECONCILE"), accountHeadId,
                                   accountHeadId,
                                   QStringLiteral("Bank reconciliation: %1 entries reconciled, %2 unreconciled")
                                       .arg(reconciled)
                                       .arg(unreconciled));
    // `updated` is set after the commit, so it stays 0 when the save fails.
    if (!tx.Commit()) {
        *error = gConn.LastError();
        return false;
    }
    *updated = reconciled + unreconciled;
    return true;
}

} // namespace mdlBankReconciliation
