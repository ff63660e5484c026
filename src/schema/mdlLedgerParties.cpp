#include "mdlLedgerParties.h"
#include "mdlStartupStep.h"

namespace mdlLedgerParties {

QString HeadPartySql(const QString& row)
{
    return QStringLiteral("(SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = %1.TenantID "
                          "AND p.AccountHeadID = %1.AccountHeadID)")
        .arg(row);
}

void NamePartiesOnTheirHeads()
{
    const QString party = HeadPartySql(QStringLiteral("tbl_Ledger"));
    mdlStartupStep::UpdateWhereNeeded(QStringLiteral("tbl_Ledger"), QStringLiteral("PartyID = ") + party,
                                      QStringLiteral("COALESCE(PartyID, 0) = 0 AND %1 IS NOT NULL").arg(party));
}

} // namespace mdlLedgerParties
