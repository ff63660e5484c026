/*
 * Sums the ledger's months and then the parties' balances for the tenants of a database upgraded
 * from before 5.24.26. It must run while the stored schema version is still the old one, since
 * that version decides whether there is work.
 */
#include "mdlLedgerSumsUpgrade.h"
#include "mdlInitDB.h"
#include "core/base/VersionOrder.h"
#include "core/db/mdlDB.h"
#include "reports/mdlMonthBalances.h"
#include "reports/mdlPartyBalances.h"
#include "schema/mdlKeptSumTriggers.h"

namespace mdlLedgerSumsUpgrade {

void KeepTheLedgersSums()
{
    const QString from = mdlInitDB::GetSchemaVersion();
    // 5.24.25 goes on; 5.24.26 and later return, and so does a new database, whose version is
    // empty.
    if (from.isEmpty() || CompareVersions(from, kKeptSumsSchema) >= 0)
        return;
    mdlKeptSumTriggers::EnsureTriggers();
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant ORDER BY TenantID"));
    QList<int> tenants;
    for (; rs && !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the ledger's months..."));
    mdlMonthBalances::KeepTenants(tenants, [](const QDate& reached) {
        mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the ledger's months: %1...").arg(reached.year()));
    });
    mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the parties' balances..."));
    mdlPartyBalances::KeepTenants(tenants);
}

} // namespace mdlLedgerSumsUpgrade
