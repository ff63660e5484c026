/*
 * Reads the signed-in party's commissions from tbl_Commission; tenant and party come from the
 * session and are bound in each query, so callers pass neither.
 */
#include "mdlPartyCommission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPartyCommission {

bool IsAgent()
{
    // A missing row or a NULL flag converts to 0, so only a stored 1 counts as an agent.
    return ExecScalar(QStringLiteral("SELECT IsAgent FROM tbl_Party WHERE PartyID = ? AND TenantID = ?"),
                      {gPartyID, gTenantID})
               .toInt()
        == 1;
}

Currency Sum(const QStringList& statuses)
{
    QVariantList params{gTenantID, gPartyID};
    for (const QString& s : statuses)
        params << s;
    // One mark per status, so two statuses give IN (?, ?). Their values follow tenant and party in
    // `params` because these marks stand last in the text.
    const QString marks = QStringList(statuses.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return Currency::FromVariant(ExecScalar(QStringLiteral("SELECT SUM(CommissionAmount) FROM tbl_Commission "
                                                           "WHERE TenantID = ? AND PartyID = ? AND Status IN (%1)")
                                                .arg(marks),
                                            params));
}

bool LoadRows(const QDate& from, const QDate& to, QList<CommissionRow>* rows, QString* error)
{
    // The upper bound is the day after To and exclusive: with To 31 March the test is < 1 April,
    // which keeps a row stamped late on the 31st.
    auto rs = gConn.Query(QStringLiteral("SELECT EarnedDate, SourceType, BaseAmount, CommissionPercent, "
                                         "CommissionAmount, Status, PaidDate FROM tbl_Commission "
                                         "WHERE TenantID = ? AND PartyID = ? "
                                         "AND (EarnedDate IS NULL OR (EarnedDate >= ? AND EarnedDate < ?)) "
                                         "ORDER BY CommissionID DESC"),
                          {gTenantID, gPartyID, db::DateText(from), db::DateText(to.addDays(1))}, error);
    if (!rs)
        return false;
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Date(QStringLiteral("EarnedDate")), rs->Text(QStringLiteral("SourceType")),
                      rs->Money(QStringLiteral("BaseAmount")), rs->Money(QStringLiteral("CommissionPercent")),
                      rs->Money(QStringLiteral("CommissionAmount")), rs->Text(QStringLiteral("Status")),
                      rs->Date(QStringLiteral("PaidDate"))});
    return true;
}

} // namespace mdlPartyCommission
