/*
 * Loads a party's statement as one windowed query whose running sum is made by the server, and
 * adds the balance brought forward to each line as it is read. A line's balance therefore does not
 * depend on the window it arrives in. Closing and ClosingSide work from the opening and totals
 * that the load leaves in the Statement, while printing passes on only the party and the dates.
 */
#include "reports/mdlLedgerStatement.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "print/mdlLedgerStatementPrintData.h"
#include "reports/mdlBroughtForward.h"
#include "reports/mdlReportQuery.h"
#include "ledger/mdlLedger.h"

namespace mdlLedgerStatement {

QStringList PartyTypes()
{
    return {QStringLiteral("ALL"), QStringLiteral("CUSTOMER"), QStringLiteral("SUPPLIER"), QStringLiteral("AGENT"),
            QStringLiteral("STAFF")};
}

bool LoadLedgerStatement(int partyId, const QDate& from, const QDate& to, Statement* statement, QString* error)
{
    *statement = {.from = from, .to = to, .partyId = partyId, .opening = {}, .lines = {}, .totalDebit = {},
                  .totalCredit = {}};
    // Asked before the rows because every line's balance starts from it. On failure the statement
    // keeps its period and party, with no lines.
    const std::optional<Currency> opening = mdlBroughtForward::BroughtForward(partyId, from, error);
    if (!opening)
        return false;
    statement->opening = *opening;
    const QString day = mdlLedger::BusinessDaySql();
    db::WindowedQuery query;
    // The ledger id makes the order total: rows of the same day and time cannot change places
    // between two windows. The running sum uses this same text, so the balances follow the order
    // shown.
    query.order = QStringLiteral("%1, l.EntryDate, l.LedgerID").arg(day);
    // The running balance is the window function's, over every row of the period before the row.
    query.columns = QStringLiteral("l.LedgerID, %1 AS BusinessDay, l.Narration, l.RefType, l.RefID, l.RefNo, l.Debit, l.Credit, "
                                   "SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) OVER (ORDER BY %2 "
                                   "ROWS UNBOUNDED PRECEDING) AS MovedSoFar")
                        .arg(day, query.order);
    query.params = {gTenantID};
    // One statement at a time: the values go in the order their marks stand.
    query.from = QStringLiteral("FROM tbl_Ledger l WHERE l.TenantID = ? AND ");
    query.from += mdlReportQuery::RangeSql(day, mdlReportQuery::Range::Period(from, to), &query.params);
    query.from += QStringLiteral(" AND ")
                  + mdlBroughtForward::OfPartyHeadsSql(QStringLiteral("l.AccountHeadID"), partyId, &query.params);
    // No index gives the order, so the first window reads and sorts every row of the period: the
    // count and totals are read beside it rather than by a second pass over the heads' rows.
    query.totals = QStringLiteral("SUM(l.Debit) OVER () AS TotalDebit, SUM(l.Credit) OVER () AS TotalCredit");
    query.countedInFirstWindow = true;
    db::Recordset counted;
    // Copied into the lambda by value, since later windows build their lines after this function
    // has returned. With 500 brought forward, a debit of 200 and then a credit of 50 give balances
    // of 700 and 650.
    const Currency broughtForward = statement->opening;
    const auto make = [broughtForward](const db::Recordset& rs) {
        return Line{.ledgerId = rs.Int64(QStringLiteral("LedgerID")),
                    .entryDate = rs.Date(QStringLiteral("BusinessDay")),
                    .narration = rs.Text(QStringLiteral("Narration")),
                    .refType = rs.Text(QStringLiteral("RefType")),
                    .refId = rs.Int(QStringLiteral("RefID")),
                    .refNo = rs.Text(QStringLiteral("RefNo")),
                    .debit = rs.Money(QStringLiteral("Debit")),
                    .credit = rs.Money(QStringLiteral("Credit")),
                    .balance = broughtForward + rs.Money(QStringLiteral("MovedSoFar"))};
    };
    if (!db::WindowedRowsOf<Line>(std::move(query), make, &statement->lines, error, &counted))
        return false;
    // OVER () repeats the whole period's totals on each row, so the first window carries them
    // however few of the lines it holds.
    statement->totalDebit = counted.Money(QStringLiteral("TotalDebit"));
    statement->totalCredit = counted.Money(QStringLiteral("TotalCredit"));
    return true;
}

Currency Closing(const Statement& statement)
{
    // Uses the totals, not the last line, so no further window is read: 500 + 200 - 50 gives 650,
    // the last line's balance.
    return statement.opening + statement.totalDebit - statement.totalCredit;
}

QString BroughtForwardText()
{
    return QStringLiteral("Balance brought forward");
}

QString ClosingSide(const Statement& statement)
{
    // Gives the side only; Closing keeps its sign, so -150 comes with "Cr".
    return Closing(statement) < Currency() ? QStringLiteral("Cr") : QStringLiteral("Dr");
}

void PrintLedgerStatement(const Statement& statement)
{
    // The loaded lines are not passed on, so a posting made since the load can appear in print and
    // not on the screen.
    mdlPrintEngine::PrintDocument(QStringLiteral("LEDGER_STATEMENT"), {},
                                  mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(statement.partyId, statement.from,
                                                                                            statement.to));
}

} // namespace mdlLedgerStatement
