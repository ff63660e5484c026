/*
 * Renames the heads in one UPDATE over all tenants, comparing names without regard to case and
 * only within the same tenant.
 */
#include "mdlAssetCashHeads.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"

namespace mdlAssetCashHeads {

int NameAssetCashHeadsApart()
{
    // Without this column no head can be coded CASH, and the UPDATE would fail on it; 0 reports
    // nothing to rename.
    if (!db::ColumnExists(QStringLiteral("tbl_AccountHead"), QStringLiteral("AccountCode")))
        return 0;
    int changed = 0;
    const bool ok = gConn.Execute(
        QStringLiteral("UPDATE tbl_AccountHead SET AccountName = ? WHERE AccountCode = 'CASH' "
                       "AND EXISTS (SELECT 1 FROM tbl_AccountHead o WHERE o.TenantID = tbl_AccountHead.TenantID "
                       "AND o.AccountHeadID <> tbl_AccountHead.AccountHeadID "
                       "AND UPPER(o.AccountName) = UPPER(tbl_AccountHead.AccountName))"),
        {kApartName}, nullptr, &changed);
    return ok ? changed : -1;
}

} // namespace mdlAssetCashHeads
