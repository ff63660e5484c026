#include "reports/mdlLedgerStatement.h"
#include "core/base/Session.h"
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
    params.append(gTenantID);
    sql += QStringLiteral("COALESCE((SELECT SUM(l.Debit) - SUM(l.Credit) FROM tbl_Ledger l WHERE l.TenantID = ? AND ");
    sql += mdlReportQuery::RangeSql(mdlLedger::BusinessDaySql(), mdlReportQuery::Range::AsAt(from.addDays(-1)), &params);
    sql += QStringLiteral(" AND l.AccountHeadID IN (%1)), 0) AS Earlier").arg(PartyHeadsSql(partyId, &params));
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
    QVariantList params{gTenantID};
    QString sql = QStringLiteral(
        "SELECT l.LedgerID, %1 AS BusinessDay, l.Narration, l.RefType, l.RefID, l.Debit, l.Credit FROM tbl_Ledger l "
        "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
        "WHERE l.TenantID = ? AND ").arg(mdlLedger::BusinessDaySql());
    sql += mdlReportQuery::RangeSql(mdlLedger::BusinessDaySql(), mdlReportQuery::Range::Period(from, to), &params);
    sql += QStringLiteral(" AND l.AccountHeadID IN (%1) ORDER BY %2, l.EntryDate, l.LedgerID")
               .arg(PartyHeadsSql(partyId, &params), mdlLedger::BusinessDaySql());

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    statement->lines.reserve(rs->RecordCount());
    // Typed reads: a statement can run to many thousands of rows, and a value made into a
    // QVariant first cost more than the engine's own read of it.
    Currency balance = statement->opening;
    for (; !rs->Eof(); rs->MoveNext()) {
        Line line{.ledgerId = rs->Int64(QStringLiteral("LedgerID")),
                  .entryDate = rs->Date(QStringLiteral("BusinessDay")),
                  .narration = rs->Text(QStringLiteral("Narration")),
                  .refType = rs->Text(QStringLiteral("RefType")),
                  .refId = rs->Int(QStringLiteral("RefID")),
                  .debit = rs->Money(QStringLiteral("Debit")),
                  .credit = rs->Money(QStringLiteral("Credit")),
                  .balance = {}};
        balance += line.debit - line.credit;
        line.balance = balance;
        statement->totalDebit += line.debit;
        statement->totalCredit += line.credit;
        statement->lines.append(std::move(line));
    }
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
