/*
 * Moves the heads of all tenants in a single UPDATE, whose subqueries are tied to the TenantID of
 * the head being written. A moved head no longer stands in the receivable group, so a repeated run
 * does not pick it up again.
 */
#include "mdlAgentHeads.h"
#include "core/db/mdlDB.h"

namespace mdlAgentHeads {

int MoveAgentHeadsToPayables()
{
    // Of several PARTY PAYABLE groups the lowest id wins. A tenant without one yields NULL, and
    // the IS NOT NULL test below then leaves its heads in place.
    const QString payable = QStringLiteral("(SELECT g.AccountGroupID FROM tbl_AccountGroup g "
                                           "WHERE g.TenantID = tbl_AccountHead.TenantID AND g.GroupName = 'PARTY PAYABLE' "
                                           "ORDER BY g.AccountGroupID LIMIT 1)");
    int moved = 0;
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_AccountHead SET AccountGroupID = %1 WHERE %1 IS NOT NULL "
                       "AND AccountHeadID IN (SELECT p.AccountHeadID FROM tbl_Party p WHERE p.TenantID = "
                       "tbl_AccountHead.TenantID AND COALESCE(p.IsAgent, 0) = 1 AND COALESCE(p.IsCustomer, 0) = 0 "
                       "AND COALESCE(p.IsSupplier, 0) = 0) "
                       "AND AccountGroupID IN (SELECT r.AccountGroupID FROM tbl_AccountGroup r "
                       "WHERE r.TenantID = tbl_AccountHead.TenantID AND r.GroupName = 'PARTY RECEIVABLE')")
            .arg(payable),
        {}, nullptr, &moved);
    return ok ? moved : -1;
}

} // namespace mdlAgentHeads
