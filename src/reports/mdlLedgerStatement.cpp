#include "reports/mdlLedgerStatement.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "print/mdlLedgerStatementPrintData.h"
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
    *statement = {.from = from, .to = to, .partyId = partyId, .lines = {}, .totalDebit = {}, .totalCredit = {}};
    QVariantList params{gTenantID};
    QString sql = QStringLiteral(
        "SELECT l.LedgerID, %1 AS BusinessDay, l.Narration, l.RefType, l.RefID, l.Debit, l.Credit FROM tbl_Ledger l "
        "JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
        "WHERE l.TenantID = ? AND ").arg(mdlLedger::BusinessDaySql());
    sql += mdlReportQuery::RangeSql(mdlLedger::BusinessDaySql(), mdlReportQuery::Range::Period(from, to), &params);
    sql += QStringLiteral(" AND l.AccountHeadID IN (SELECT p.AccountHeadID FROM tbl_Party p WHERE p.TenantID = ?");
    params.append(gTenantID);
    if (partyId > 0) {
        sql += QStringLiteral(" AND p.PartyID = ?");
        params.append(partyId);
    }
    sql += QStringLiteral(") ORDER BY %1, l.EntryDate, l.LedgerID").arg(mdlLedger::BusinessDaySql());

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    statement->lines.reserve(rs->RecordCount());
    // Typed reads: a statement can run to many thousands of rows, and a value made into a
    // QVariant first cost more than the engine's own read of it.
    Currency balance;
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
    return statement.totalDebit - statement.totalCredit;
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
