/*
 * Reads the opening rows of the ledger for a screen's list and for its totals. LoadRows and
 * SumRows both build on RowsSql, so with the same types and condition they cover the same rows.
 * Its aliases l, h and g are what a caller's condition refers to, and its parameters come first,
 * so values for later placeholders must be appended after it.
 */
#include "books/mdlOpeningEntry.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlLedger.h"
#include "schema/mdlOpeningHeads.h"

namespace mdlOpeningEntry {

namespace {

// The FROM of the rows of the reference types; the tenant and the types appended to `params`.
QString RowsSql(const QStringList& refTypes, QVariantList* params)
{
    *params << gTenantID;
    // One placeholder for each type, so two types give "IN (?, ?)". The list must not be empty, as
    // standard SQL has no empty IN.
    QStringList marks;
    for (const QString& type : refTypes) {
        *params << type;
        marks << QStringLiteral("?");
    }
    // The inner join leaves out rows whose head is not the tenant's, while the left join keeps a
    // head without a group, whose group type is then missing.
    return QStringLiteral(
               " FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = l.AccountHeadID AND h.TenantID = l.TenantID "
               "LEFT JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID AND g.TenantID = h.TenantID "
               "WHERE l.TenantID = ? AND l.RefType IN (%1)")
        .arg(marks.join(QStringLiteral(", ")));
}

} // namespace

int EquityHead(QString* message)
{
    const int head = mdlLedgerLookup::GetOpeningEquityHead();
    if (head <= 0)
        *message = QStringLiteral("Could not create Opening Balance Equity account. "
                                  "Create one manually under Capital/Equity group.");
    return head;
}

bool LoadRows(const QStringList& refTypes, const QString& condition, QList<LedgerRow>* rows, QString* error)
{
    // Emptied before the query, so after a failed read the list is empty and holds no earlier
    // rows.
    rows->clear();
    QVariantList params;
    auto rs = gConn.Query(QStringLiteral("SELECT l.LedgerID, %1 AS BusinessDay, h.AccountName, g.GroupType, l.RefNo, "
                                         "l.Debit, l.Credit, l.Narration").arg(mdlLedger::BusinessDaySql())
                              + RowsSql(refTypes, &params) + condition + QStringLiteral(" ORDER BY l.LedgerID DESC"),
                          params, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("LedgerID")), rs->Date(QStringLiteral("BusinessDay")),
                      rs->Text(QStringLiteral("AccountName")), rs->Text(QStringLiteral("GroupType")),
                      rs->Text(QStringLiteral("RefNo")), rs->Money(QStringLiteral("Debit")),
                      rs->Money(QStringLiteral("Credit")), rs->Text(QStringLiteral("Narration"))});
    return true;
}

// Say one head has debit 100, its reversal credit 100 and the corrected debit 80, and another head
// has credit 50. They net to 80 and -50, so 130 is returned on both sides.
SideTotals SumRows(const QStringList& refTypes, const QString& condition)
{
    // A correction's reversal takes its opening back: what stands is each head's rows netted.
    QVariantList params;
    // Built ahead of the query so that the tenant and types are already in `params` when the
    // equity parameters follow, in the order of the placeholders.
    const QString heads = RowsSql(refTypes, &params) + condition;
    params << mdlOpeningHeads::EquityHeadParams(gTenantID);
    // Without the outer COALESCE a tenant with no equity head would compare against NULL and lose
    // every row; 0 leaves them all in. The arg applies to the last literal alone, so a percent
    // sign in `condition` is left untouched.
    auto rs = gConn.Query(QStringLiteral("SELECT SUM(ABS(s.Net)) AS Standing FROM "
                                         "(SELECT SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) AS Net")
                              + heads
                              + QStringLiteral(" AND l.AccountHeadID <> COALESCE((SELECT e.AccountHeadID FROM (%1) e), 0) "
                                               "GROUP BY l.AccountHeadID) s")
                                    .arg(mdlOpeningHeads::EquityHeadSql()),
                          params);
    if (!rs || rs->Eof())
        return {};
    const Currency standing = rs->Money(QStringLiteral("Standing"));
    return {standing, standing};
}

} // namespace mdlOpeningEntry
