#include "mdlLedgerParties.h"
#include "core/db/mdlDB.h"

namespace mdlLedgerParties {

void NamePartiesOnTheirHeads()
{
    gConn.Execute(QStringLiteral("UPDATE tbl_Ledger SET PartyID = (SELECT MIN(p.PartyID) FROM tbl_Party p "
                                 "WHERE p.TenantID = tbl_Ledger.TenantID AND p.AccountHeadID = tbl_Ledger.AccountHeadID) "
                                 "WHERE COALESCE(PartyID, 0) = 0 AND EXISTS (SELECT 1 FROM tbl_Party p "
                                 "WHERE p.TenantID = tbl_Ledger.TenantID AND p.AccountHeadID = tbl_Ledger.AccountHeadID)"));
}

} // namespace mdlLedgerParties
