#include "mdlLedgerParties.h"
#include "core/db/mdlDB.h"

namespace mdlLedgerParties {

QString HeadPartySql(const QString& row)
{
    return QStringLiteral("(SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = %1.TenantID "
                          "AND p.AccountHeadID = %1.AccountHeadID)")
        .arg(row);
}

void NamePartiesOnTheirHeads()
{
    gConn.Execute(QStringLiteral("UPDATE tbl_Ledger SET PartyID = %1 WHERE COALESCE(PartyID, 0) = 0 AND %1 IS NOT NULL")
                      .arg(HeadPartySql(QStringLiteral("tbl_Ledger"))));
}

} // namespace mdlLedgerParties
