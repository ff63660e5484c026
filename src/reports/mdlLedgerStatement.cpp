#include "reports/mdlLedgerStatement.h"
#include "core/base/Session.h"
#include "core/db/RecordsetRows.h"
#include "core/db/mdlDB.h"
#include "print/mdlLedgerStatementPrintData.h"
#include "reports/mdlReportQuery.h"
#include "ledger/mdlLedger.h"
#include <optional>

namespace mdlLedgerStatement {

QStringList PartyTypes()
{
    return {QStringLiteral("ALL"), QStringLiteral("CUSTOMER"), QStringLiteral("SUPPLIER"), QStringLiteral("AGENT"),
            QStringLiteral("STAFF")};
}

namespace {

// The heads of the party (every party of the tenant when 0) as a subquery of AccountHeadID.
QString PartyHeadsSql(int partyId, QVariantList* params)
{
    params->append(gTenantID);
    if (partyId <= 0)
        return QStringLiteral("SELECT p.AccountHeadID FROM tbl_Party p WHERE p.TenantID = ?");
    params->append(partyId);
    return QStringLiteral("SELECT p.AccountHeadID FROM tbl_Party p WHERE p.TenantID = ? AND p.PartyID = ?");
}

// The heads' own openings on their side and every row before the first day, as the printed
// statement brings them forward.
std::optional<Currency> BroughtForward(int partyId, const QDate& from, QString* error)
{
    QVariantList params{gTenantID};
    QString sql = QStringLiteral("SELECT COALESCE((SELECT SUM(CASE WHEN UPPER(COALESCE(h.OpeningType, 'DR')) = 'DR' "
                                 "THEN h.OpeningBalance ELSE -h.OpeningBalance END) FROM tbl_AccountHead h "
                                 "WHERE h.TenantID = ? AND h.AccountHeadID IN (%1)), 0) AS Own, ")
                      .arg(PartyHeadsSql(partyId, &params));
    // Every row less those of the period on and of no day: the years before it pass once through
    // the index of amounts alone, and only the rows since its first day are read by their day.
    const QString sum = QStringLiteral("COALESCE((SELECT SUM(l.Debit) - SUM(l.Credit) FROM tbl_Ledger l "
                                       "WHERE l.TenantID = ? AND l.AccountHeadID IN (%1)%2), 0)");
    params.append(gTenantID);
    sql += sum.arg(PartyHeadsSql(partyId, &params), QString());
    params.append(gTenantID);
    const QString heads = PartyHeadsSql(partyId, &params);
    params.append(db::DateText(from));
    sql += QStringLiteral(" - ")
        + sum.arg(heads, QStringLiteral(" AND (NOT (%1 < ?) OR %1 IS NULL)").arg(mdlLedger::BusinessDaySql()))
        + QStringLiteral(" AS Earlier");
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    return rs->Eof() ? Currency() : rs->Money(QStringLiteral("Own")) + rs->Money(QStringLiteral("Earlier"));
}

} // namespace

bool LoadLedgerStatement(int partyId, const QDate& from, const QDate& to, Statement* statement, QString* error)
{
    *statement = {.from = from, .to = to, .partyId = partyId, .opening = {}, .lines = {}, .totalDebit = {},
                  .totalCredit = {}};
    const std::optional<Currency> opening = BroughtForward(partyId, from, error);
    if (!opening)
        return false;
    statement->opening = *opening;
    const QString day = mdlLedger::BusinessDaySql();
    db::WindowedQuery query;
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
    query.from += QStringLiteral(" AND l.AccountHeadID IN (%1)").arg(PartyHeadsSql(partyId, &query.params));
    query.totals = QStringLiteral("SUM(l.Debit) AS TotalDebit, SUM(l.Credit) AS TotalCredit");
    db::Recordset counted;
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
    statement->totalDebit = counted.Money(QStringLiteral("TotalDebit"));
    statement->totalCredit = counted.Money(QStringLiteral("TotalCredit"));
    return true;
}

Currency Closing(const Statement& statement)
{
    return statement.opening + statement.totalDebit - statement.totalCredit;
}

QString BroughtForwardText()
{
    return QStringLiteral("Balance brought forward");
}

QString ClosingSide(const Statement& statement)
{
    return Closing(statement) < Currency() ? QStringLiteral("Cr") : QStringLiteral("Dr");
}

void PrintLedgerStatement(const Statement& statement)
{
    mdlPrintEngine::PrintDocument(QStringLiteral("LEDGER_STATEMENT"), {},
                                  mdlLedgerStatementPrintData::BuildLedgerStatementPrintData(statement.partyId, statement.from,
                                                                                            statement.to));
}

} // namespace mdlLedgerStatement
