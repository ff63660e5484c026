/*
 * Sums the current tenant's ledger per income or expense head over a period, and tests apart from
 * that whether ticket invoice rows exist. The database adds up; signs and order are settled here
 * afterwards.
 */
#include "reports/mdlHeadTotals.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlLedger.h"
#include "reports/mdlTicketingPL.h"
#include <algorithm>

namespace mdlHeadTotals {

bool ReadHeadTotals(const QDate& from, const QDate& to, QList<HeadTotal>* rows, QString* error)
{
    // Emptied before the query, so a failed read leaves no rows of an earlier call.
    rows->clear();
    // The inner select brings the ledger down to one row per head before the joins. The upper
    // bound is exclusive: a last day of 31 March binds 1 April.
    auto rs = gConn.Query(
        QStringLiteral("SELECT UPPER(g.GroupType) AS GroupType, h.AccountName, SUM(x.Net) AS Net "
                       "FROM (SELECT l.AccountHeadID, SUM(l.Credit) - SUM(l.Debit) AS Net FROM tbl_Ledger l "
                       "WHERE l.TenantID = ? AND %1 >= ? AND %1 < ? GROUP BY l.AccountHeadID) x "
                       "JOIN tbl_AccountHead h ON h.AccountHeadID = x.AccountHeadID AND h.TenantID = ? "
                       "JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
                       "WHERE UPPER(g.GroupType) IN ('INCOME', 'EXPENSE') "
                       "GROUP BY UPPER(g.GroupType), h.AccountHeadID, h.AccountName")
            .arg(mdlLedger::BusinessDaySql()),
        {gTenantID, db::DateText(from), db::DateText(to.addDays(1)), gTenantID}, error);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        const bool income = rs->Text(QStringLiteral("GroupType")) == QLatin1String("INCOME");
        const Currency net = rs->Money(QStringLiteral("Net"));
        // An expense head debited 500 and credited 20 arrives as -480 and is listed as 480.
        rows->append({income, rs->Text(QStringLiteral("AccountName")), income ? net : -net});
    }
    std::sort(rows->begin(), rows->end(), [](const HeadTotal& a, const HeadTotal& b) {
        if (a.income != b.income)
            return a.income;
        return a.amount != b.amount ? a.amount > b.amount : a.head < b.head;
    });
    return true;
}

bool HasTravelPostings()
{
    auto rs = gConn.Query(QStringLiteral("SELECT 1 AS Found FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? LIMIT 1"),
                          {gTenantID, mdlTicketingPL::kTicketInvoiceRef});
    // Unreadable, the agency's statement stands as it always was.
    return !rs || !rs->Eof();
}

} // namespace mdlHeadTotals
