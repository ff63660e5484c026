/*
 * Computes the values of a ledger statement for one party, or for the tenant's whole ledger. The
 * party is resolved to its account first, then the balance before the period is summed, and then
 * the period's entries are walked once to build the table rows, the running balance and the
 * totals. Both ledger queries share one WHERE builder, so they agree on tenant, account and
 * business day. A failed party or ledger query gives empty data instead of a partial statement.
 */
#include "print/mdlLedgerStatementPrintData.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlPrintValues.h"
#include <optional>
#include "services/mdlLedgerDay.h"

namespace mdlLedgerStatementPrintData {

namespace {

struct Account {
    QString name;
    QString address;
    int headId = 0; // 0: every row of the tenant's ledger
};

// Rows of the account (any when 0) of the current tenant, with `condition` on the date.
QString LedgerWhere(int headId, const QString& condition, const QDate& day, QVariantList* params)
{
    *params = {gTenantID, db::DateText(day)};
    // The condition follows the day expression directly, as in " < ?", and must hold exactly one
    // placeholder, because one day is bound for it.
    QString where = QStringLiteral(" WHERE l.TenantID = ? AND ") + mdlLedgerDay::BusinessDaySql() + condition;
    if (headId > 0) {
        where += QStringLiteral(" AND l.AccountHeadID = ?");
        // Values are bound by position: tenant, day, then account. Further placeholders must come
        // after this text, and their values after this one.
        params->append(headId);
    }
    return where;
}

// Debits less credits before the first day, with the account's own opening on its side.
std::optional<Currency> Opening(int headId, const QDate& from)
{
    QVariantList params;
    QString sql = QStringLiteral("SELECT SUM(l.Debit) - SUM(l.Credit) AS Net FROM tbl_Ledger l")
                  + LedgerWhere(headId, QStringLiteral(" < ?"), from, &params);
    auto rs = gConn.Query(sql, params);
    // An aggregate without GROUP BY answers one row even when no entry matches, with a null Net; a
    // missing result therefore means the query failed.
    if (!rs)
        return std::nullopt;
    Currency opening = rs->Eof() ? Currency() : rs->Money(QStringLiteral("Net"));
    // For the whole ledger the openings stored on the single accounts are not added: its balance
    // comes from entries alone.
    if (headId <= 0)
        return opening;
    auto head = gConn.Query(QStringLiteral("SELECT OpeningBalance, OpeningType FROM tbl_AccountHead "
                                           "WHERE AccountHeadID = ? AND TenantID = ?"),
                            {headId, gTenantID});
    if (!head)
        return std::nullopt;
    // A missing account row adds nothing, whereas the failed read above ends the statement.
    if (!head->Eof()) {
        const Currency own = head->Money(QStringLiteral("OpeningBalance"));
        // Any type other than DR, in whatever case, counts as credit. With entries netting 200 and
        // an own opening of 500 CR, the result is 200 - 500 = -300, a credit balance.
        const bool debit = head->Text(QStringLiteral("OpeningType"), QStringLiteral("DR")).toUpper()
                           == QLatin1String("DR");
        opening += debit ? own : -own;
    }
    return opening;
}

// The document's number as its row carries it, else the kind of document: never the
// row's internal id.
QString Reference(const QString& refType, const QString& refNo)
{
    // A number of blanks counts as none, so the type is printed instead.
    return refNo.trimmed().isEmpty() ? refType : refNo;
}

} // namespace

QString NoAccountNote()
{
    return QStringLiteral("This party has no ledger account: there are no entries to list.");
}

mdlPrintEngine::PrintData BuildLedgerStatementPrintData(int partyId, const QDate& from, const QDate& to)
{
    Account account;
    bool noAccount = false;
    // An id below 1 skips the lookup and leaves headId at 0, which LedgerWhere reads as no account
    // filter.
    if (partyId >= 1) {
        auto party = gConn.Query(QStringLiteral("SELECT PartyName, Address, AccountHeadID FROM tbl_Party "
                                                "WHERE PartyID = ? AND TenantID = ?"),
                                 {partyId, gTenantID});
        // An unknown party, another tenant's party and a failed read all give empty data, which
        // PrintDocument reports as not found.
        if (!party || party->Eof())
            return {};
        account = {party->Text(QStringLiteral("PartyName")), party->Text(QStringLiteral("Address")),
                   party->Int(QStringLiteral("AccountHeadID"))};
        // Never the whole ledger under one party's name.
        noAccount = account.headId <= 0;
    }

    Currency opening;
    Currency totalDebit;
    Currency totalCredit;
    QString rows;
    if (noAccount) {
        // The span of 6 equals the number of cells in an entry row below; a change to the columns
        // must be made in both. No ledger query runs on this path, so opening and totals keep
        // their initial values.
        rows = QStringLiteral("<tr><td colspan='6'>") + mdlPrintValues::EscapeHtml(NoAccountNote())
               + QStringLiteral("</td></tr>");
    } else {
        const std::optional<Currency> broughtForward = Opening(account.headId, from);
        if (!broughtForward)
            return {};
        opening = *broughtForward;
        QVariantList params;
        // The business day expression is selected, bounded and sorted on, so the printed day, the
        // period and the order rest on the same value. EntryDate and LedgerID settle ties within a
        // day, which keeps the running balance repeatable.
        const QString sql = QStringLiteral("SELECT %1 AS BusinessDay, l.RefType, l.RefNo, l.Narration, l.Debit, l.Credit "
                                           "FROM tbl_Ledger l").arg(mdlLedgerDay::BusinessDaySql())
                            + LedgerWhere(account.headId, QStringLiteral(" >= ?"), from, &params)
                            + QStringLiteral(" AND %1 < ? ORDER BY %1, l.EntryDate, l.LedgerID").arg(mdlLedgerDay::BusinessDaySql());
        // The bound is the day after the last one, excluded: for a period ending 31 March, rows
        // before 1 April count, so the last day is in it whole. It is appended last because its
        // placeholder follows those of LedgerWhere.
        params.append(db::DateText(to.addDays(1)));
        auto rs = gConn.Query(sql, params);
        if (!rs)
            return {};
        const QString cell = QStringLiteral("<td>");
        const QString amountCell = QStringLiteral("<td class='r'>");
        Currency running = opening;
        // By position, in the order of the SELECT: a ledger may run to many thousands of rows.
        for (; !rs->Eof(); rs->MoveNext()) {
            // Positions 4 and 5 are Debit and Credit in the SELECT above; a column put before them
            // shifts these numbers.
            const Currency debit = Currency::FromVariant(rs->Value(4));
            const Currency credit = Currency::FromVariant(rs->Value(5));
            // Added before the row is written, so each row shows the balance after its own entry.
            running += debit - credit;
            totalDebit += debit;
            totalCredit += credit;
            rows += mdlPrintValues::TableRow(
                {{cell, mdlPrintValues::FormatDate(db::ToDate(rs->Value(0)))},
                 {cell, Reference(rs->Value(1).toString(), rs->Value(2).toString())},
                 {cell, rs->Value(3).toString()},
                 {amountCell, mdlDocumentData::AmountIfPositive(debit)},
                 {amountCell, mdlDocumentData::AmountIfPositive(credit)},
                 {amountCell, mdlDocumentData::AbsoluteAmount(running) + QLatin1Char(' ')
                                  + mdlDocumentData::Side(running)}});
        }
    }
    // Equals the last running balance. Opening 100, then a debit of 50 and a credit of 30: running
    // goes 150, 120, and 100 + 50 - 30 is 120 too.
    const Currency closing = opening + totalDebit - totalCredit;
    return mdlDocumentData::InKeyOrder(
        QStringLiteral("LEDGER_STATEMENT"),
        {{QStringLiteral("FROM_DATE"), mdlPrintValues::FormatDate(from)},
         {QStringLiteral("TO_DATE"), mdlPrintValues::FormatDate(to)},
         {QStringLiteral("PRINT_DATE"), mdlDocumentData::PrintMoment()},
         {QStringLiteral("PARTY_NAME"), account.name.isEmpty() ? QStringLiteral("All Parties") : account.name},
         {QStringLiteral("PARTY_ADDRESS"), account.address},
         {QStringLiteral("BRANCH_NAME"), mdlDocumentData::BranchName(gBranchID)},
         {QStringLiteral("COMPANY_NAME"), mdlPrintEngine::StandardTokenValue(QStringLiteral("COMPANY_NAME"))},
         {QStringLiteral("OPENING_BALANCE"), mdlDocumentData::AbsoluteAmount(opening)},
         {QStringLiteral("OPENING_TYPE"), mdlDocumentData::Side(opening)},
         {QStringLiteral("ROWS"), rows},
         {QStringLiteral("PERIOD_DR"), totalDebit.Format()},
         {QStringLiteral("PERIOD_CR"), totalCredit.Format()},
         {QStringLiteral("CLOSING_BALANCE"), mdlDocumentData::AbsoluteAmount(closing)},
         {QStringLiteral("CLOSING_TYPE"), mdlDocumentData::Side(closing)}});
}

} // namespace mdlLedgerStatementPrintData
