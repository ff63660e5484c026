/*
 * Builds SQL that works out which party a ledger row belongs to, and applies it to stored rows.
 * The three SQL builders take the row's alias, so the same rule can serve any statement that has
 * such a row. The two updates pass tbl_Ledger itself as the alias and touch only rows for which a
 * party is found.
 */
#include "mdlLedgerParties.h"
#include "mdlStartupStep.h"

namespace mdlLedgerParties {

QString HeadPartySql(const QString& row)
{
    // MIN makes the answer a single value: where parties 12 and 40 share a head, the row gets 12.
    return QStringLiteral("(SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = %1.TenantID "
                          "AND p.AccountHeadID = %1.AccountHeadID)")
        .arg(row);
}

QString TillCustomerSql(const QString& row)
{
    return QStringLiteral("(SELECT t.CustomerID FROM tbl_POSTransaction t WHERE %1.RefType = 'POSSALE' "
                          "AND COALESCE(%1.PartyID, 0) = 0 AND COALESCE(%1.Debit, 0) > 0 AND t.TransactionID = %1.RefID "
                          "AND t.TenantID = %1.TenantID AND t.CustomerID > 0 AND EXISTS (SELECT 1 FROM tbl_PaymentMethod m "
                          "WHERE m.TenantID = t.TenantID AND m.AccountHeadID = %1.AccountHeadID "
                          "AND UPPER(m.MethodType) = 'CREDIT'))")
        .arg(row);
}

QString TillCustomerHeadSql(const QString& row)
{
    // When no customer is found, the inner comparison is with NULL, so COALESCE falls back to the
    // row's own head.
    return QStringLiteral("COALESCE((SELECT c.AccountHeadID FROM tbl_Party c WHERE c.PartyID = %1 "
                          "AND c.TenantID = %2.TenantID AND c.AccountHeadID > 0), %2.AccountHeadID)")
        .arg(TillCustomerSql(row), row);
}

void NameTillCustomers(const QString& rows)
{
    const QString ledger = QStringLiteral("tbl_Ledger");
    const QString customer = TillCustomerSql(ledger);
    // The receivables heads first, one set read once, so a cash row costs no lookup.
    const QString needing = QStringLiteral("%1 AND RefType = 'POSSALE' AND COALESCE(PartyID, 0) = 0 AND AccountHeadID IN "
                                           "(SELECT m.AccountHeadID FROM tbl_PaymentMethod m WHERE UPPER(m.MethodType) = 'CREDIT') "
                                           "AND %2 IS NOT NULL")
                                .arg(rows, customer);
    // SQL reads the right-hand sides from the row as it was, so the head is still looked up with
    // PartyID empty and the CREDIT head in place.
    mdlStartupStep::UpdateWhereNeeded(
        ledger, QStringLiteral("PartyID = %1, AccountHeadID = %2").arg(customer, TillCustomerHeadSql(ledger)), needing);
}

void NamePartiesOnTheirHeads(const QString& rows)
{
    const QString party = HeadPartySql(QStringLiteral("tbl_Ledger"));
    mdlStartupStep::UpdateWhereNeeded(QStringLiteral("tbl_Ledger"), QStringLiteral("PartyID = ") + party,
                                      QStringLiteral("%1 AND COALESCE(PartyID, 0) = 0 AND %2 IS NOT NULL").arg(rows, party));
}

} // namespace mdlLedgerParties
