#include "books/mdlOpeningEntry.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlLedger.h"

namespace mdlOpeningEntry {

namespace {

const QString kRowsSql = QStringLiteral(
    " FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
    "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID AND g.TenantID = h.TenantID "
    "WHERE l.TenantID = ? AND l.RefType = ?");

} // namespace

int EquityHead(QString* message)
{
    const int head = mdlLedgerLookup::GetOpeningEquityHead();
    if (head <= 0)
        *message = QStringLiteral("Could not create Opening Balance Equity account. "
                                  "Create one manually under Capital/Equity group.");
    return head;
}

bool LoadRows(const QString& refType, const QString& condition, QList<LedgerRow>* rows, QString* error)
{
    rows->clear();
    auto rs = gConn.Query(QStringLiteral("SELECT l.LedgerID, %1 AS BusinessDay, h.AccountName, g.GroupType, l.RefNo, "
                                         "l.Debit, l.Credit, l.Narration").arg(mdlLedger::BusinessDaySql())
                              + kRowsSql + condition + QStringLiteral(" ORDER BY l.LedgerID DESC"),
                          {gTenantID, refType}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("LedgerID")), rs->Date(QStringLiteral("BusinessDay")),
                      rs->Text(QStringLiteral("AccountName")), rs->Text(QStringLiteral("GroupType")),
                      rs->Text(QStringLiteral("RefNo")), rs->Money(QStringLiteral("Debit")),
                      rs->Money(QStringLiteral("Credit")), rs->Text(QStringLiteral("Narration"))});
    return true;
}

SideTotals SumRows(const QString& refType, const QString& condition)
{
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(CASE WHEN l.Debit > 0 THEN l.Debit ELSE 0 END) AS DebitTotal, "
                                         "SUM(CASE WHEN l.Credit > 0 THEN l.Credit ELSE 0 END) AS CreditTotal")
                              + kRowsSql + condition,
                          {gTenantID, refType});
    if (!rs || rs->Eof())
        return {};
    return {rs->Money(QStringLiteral("DebitTotal")), rs->Money(QStringLiteral("CreditTotal"))};
}

} // namespace mdlOpeningEntry
