/*
 * Fills the sums the reports read, in two passes: one for a database upgraded from an older
 * schema, one for ledger months found missing at a start. The upgrade pass picks its tenants by
 * the schema version stored in the database, so it has to run before the new version is written.
 * The second pass ignores that version and asks mdlMonthBalances which tenants lack months. Each
 * pass changes only the text in the start-up window while its percentage stands still.
 */
#include "mdlKeptSumsUpgrade.h"
#include "mdlInitDB.h"
#include "core/base/VersionOrder.h"
#include "core/db/mdlDB.h"
#include "reports/mdlMonthBalances.h"
#include "reports/mdlPartyBalances.h"
#include "reports/mdlTicketMonths.h"
#include "schema/mdlKeptSumTriggers.h"

namespace mdlKeptSumsUpgrade {

namespace {

// Every tenant, when the database comes from before `firstSchema` (the triggers then made); none else.
QList<int> TenantsToKeep(const QString& firstSchema)
{
    const QString from = mdlInitDB::GetSchemaVersion();
    // Coming from 5.24.26, the ledger's sums are skipped (same version) but the ticket lines' are
    // made, as 5.24.26 is before 5.24.27. An empty version marks a new database.
    if (from.isEmpty() || CompareVersions(from, firstSchema) >= 0)
        return {};
    // Reached twice when the database is older than 5.24.26, once for each kind of sums, so it
    // must bear being repeated.
    mdlKeptSumTriggers::EnsureTriggers();
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant ORDER BY TenantID"));
    QList<int> tenants;
    for (; rs && !rs->Eof(); rs->MoveNext())
        tenants << rs->Int(QStringLiteral("TenantID"));
    return tenants;
}

void KeepTheLedgersSums()
{
    const QList<int> tenants = TenantsToKeep(kKeptSumsSchema);
    if (tenants.isEmpty())
        return;
    mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the ledger's months..."));
    mdlMonthBalances::KeepTenants(tenants, [](const QDate& reached) {
        mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the ledger's months: %1...").arg(reached.year()));
    });
    mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the parties' balances..."));
    mdlPartyBalances::KeepTenants(tenants);
}

void KeepTheTicketLinesSums()
{
    const QList<int> tenants = TenantsToKeep(kTicketSumsSchema);
    if (tenants.isEmpty())
        return;
    mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the ticket lines' months..."));
    mdlTicketMonths::KeepTenants(tenants, [](int year) {
        mdlInitDB::ReportStartupProgress(99, QStringLiteral("Summing the ticket lines' months: %1...").arg(year));
    });
}

} // namespace

void KeepTheReportsSums()
{
    KeepTheLedgersSums();
    KeepTheTicketLinesSums();
}

void KeepMissingMonths()
{
    const QList<int> tenants = mdlMonthBalances::TenantsMissingMonths();
    if (tenants.isEmpty())
        return;
    mdlInitDB::ReportStartupProgress(95, QStringLiteral("Summing the ledger's months..."));
    for (int tenant : tenants)
        mdlMonthBalances::KeepMissingMonths(tenant, [](const QDate& reached) {
            mdlInitDB::ReportStartupProgress(95, QStringLiteral("Summing the ledger's months: %1...").arg(reached.year()));
        });
}

} // namespace mdlKeptSumsUpgrade
