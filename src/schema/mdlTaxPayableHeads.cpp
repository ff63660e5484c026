/*
 * Renames earlier tax heads in one UPDATE that checks the tenant's other heads first.
 */
#include "mdlTaxPayableHeads.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlTaxPayableHeads {

int NameTaxPayableHeadsApart()
{
    if (!db::TableExists(QStringLiteral("tbl_AccountHead")))
        return 0;
    int changed = 0;
    // A NULL IsActive counts as active. The last test has no such condition, so even an inactive
    // head with the new name blocks the renaming, and a repeated run changes nothing.
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_AccountHead SET AccountName = ? WHERE UPPER(AccountName) = 'TAX PAYABLE' "
                       "AND COALESCE(IsActive, 1) = 1 AND EXISTS (SELECT 1 FROM tbl_AccountHead o "
                       "WHERE o.TenantID = tbl_AccountHead.TenantID AND COALESCE(o.IsActive, 1) = 1 "
                       "AND UPPER(o.AccountName) = 'TAX PAYABLE - SALES') AND NOT EXISTS (SELECT 1 FROM tbl_AccountHead o "
                       "WHERE o.TenantID = tbl_AccountHead.TenantID AND UPPER(o.AccountName) = UPPER(?))"),
        {kApartName, kApartName}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlTaxPayableHeads
