#include "mdlInitDB.h"
#include "mdlDatabaseUpgrade.h"
#include "mdlDatabaseAdmin.h"
#include "mdlKeptSumsUpgrade.h"
#include "mdlStartFaults.h"
#include "mdlStartupLock.h"
#include "core/base/AppPaths.h"
#include "core/base/InstallSettings.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/PgSession.h"
#include "core/db/SchemaBuilder.h"
#include "core/mdlSystemKeys.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlCatalogueReseed.h"
#include "schema/mdlTwinColumnRepair.h"
#include "schema/mdlTwinColumns.h"
#include "schema/mdlDocumentServiceTables.h"
#include "schema/mdlInitDBMasters.h"
#include "schema/mdlInventoryTables.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlOlderWriterRows.h"
#include "schema/mdlRunOnce.h"
#include "schema/mdlSchemaUpgrade.h"
#include "schema/mdlSecurityTables.h"
#include "schema/mdlSeed.h"
#include "schema/mdlInventoryMenuRestore.h"
#include "schema/mdlSecretRenewal.h"
#include "schema/mdlStartupStep.h"
#include "schema/mdlTenantCodes.h"
#include <QDir>
#include <functional>
#include <utility>
#include <vector>
#include "core/base/Versions.h"
#include "inventory/mdlWriteOffRows.h"
#include "schema/mdlExistingTenantSeeds.h"

namespace mdlInitDB {

using mdlStartupStep::kLogFile;

namespace {

ProgressReporter& Reporter()
{
    static ProgressReporter r;
    return r;
}

TaskReporter& Tasks()
{
    static TaskReporter r;
    return r;
}

// They work on the tables and catalogues the full pass makes, so on a new database
// they can only follow it. Rows an older workstation wrote are completed at every start.
// The splash names each step between `from` and `to` percent as it begins.
void RunOnceOperations(int from, int to)
{
    const std::vector<std::pair<QString, std::function<void()>>> steps{
        {QStringLiteral("Running run-once operations..."), [] { mdlRunOnce::RunV524Operations(); }},
        {QStringLiteral("Giving businesses this release's heads and settings..."),
         [] { mdlExistingTenantSeeds::GiveSeedsToExistingTenants(); }},
        {QStringLiteral("Completing rows of older workstations..."), [] { mdlOlderWriterRows::CompleteStoredRows(); }},
        {QStringLiteral("Moving write-offs to the profit and loss..."), [] { mdlWriteOffRows::MoveToProfitAndLoss(); }},
        {QStringLiteral("Restoring the inventory menus..."), [] { mdlInventoryMenuRestore::SeedMenusV524(); }},
        {QStringLiteral("Renewing account secrets..."), [] { mdlSecretRenewal::RenewAccountSecrets(); }},
    };
    const int count = static_cast<int>(steps.size());
    for (int i = 0; i < count; ++i) {
        ReportStartupProgress(from + (to - from) * i / count, steps[i].first);
        steps[i].second();
    }
}

// The steps of the full pass, in their order; the upgrade runs them in one transaction.
std::vector<mdlDatabaseUpgrade::Step> FullPass()
{
    return {
        {30, QStringLiteral("Verifying tables..."), QStringLiteral("Verifying tables"), VerifyTables},
        {50, QStringLiteral("Updating schema..."), QStringLiteral("Updating schema"),
         [] {
             mdlSchemaUpgrade::UpgradeSchema();
             // Its changes go to the system audit log, which the upgrade makes.
             mdlTenantCodes::EnsureUniqueTenantCodes();
         }},
        {70, QStringLiteral("Seeding data..."), QStringLiteral("Seeding data"), RunSeedingIfNeeded},
        {78, QStringLiteral("Setting up master tables..."), QStringLiteral("Setting up master tables"),
         [] {
             mdlInitDBMasters::MigrateProductCategories();
             mdlInitDBMasters::SeedCategoryDefaults();
         }},
        {82, QStringLiteral("V5.24 schema reconciliation..."), QStringLiteral("Schema reconciliation"),
         [] {
             mdlTwinColumns::ReconcileV524Schema();
             mdlTwinColumnRepair::RunSchemaRepair();
         }},
        {85, QStringLiteral("Running V5.23 integration audit..."), QStringLiteral("Integration audit"),
         [] { mdlCatalogueReseed::RunV523IntegrationAudit(); }},
        {90, QStringLiteral("V5.24 fingerprint check..."), QStringLiteral("Run-once operations"),
         [] { RunOnceOperations(91, 99); }},
        {99, QStringLiteral("Keeping the reports' sums..."), QStringLiteral("Keeping the reports' sums"),
         mdlKeptSumsUpgrade::KeepTheReportsSums},
    };
}

} // namespace

void SetProgressReporter(ProgressReporter reporter)
{
    Reporter() = std::move(reporter);
}

void ReportStartupProgress(int percent, const QString& text)
{
    if (Reporter())
        Reporter()(percent, text);
}

void SetTaskReporter(TaskReporter reporter)
{
    Tasks() = std::move(reporter);
}

void ReportStartupTask(const QString& task)
{
    if (Tasks())
        Tasks()(task);
}

bool DatabaseExists()
{
    return mdlDatabaseAdmin::DatabaseExists(CurrentInstall().connection);
}

namespace {

// A server's database is there at every start but the first, and opening it says so at once:
// asking the server's maintenance database first would cost every start a second connection.
// A file is looked for first, since opening one that is not there would make it.
bool OpenedAtOnce()
{
    const InstallSettings& install = CurrentInstall();
    return install.error.isEmpty() && install.connection.backend == db::Backend::PostgreSQL
        && gConn.Open(install.connection);
}

// Neither creating the database nor signing in can go on without the login: the user is
// told where it is set.
void ShowLoginRefusal(const QString& serverMessage)
{
    AppPaths::AppendLog(kLogFile, QStringLiteral("The server refused the login: ") + serverMessage);
    const InstallSettings& install = CurrentInstall();
    MsgBox(QStringLiteral("The database server refused the login \"%1\": %2\r\n\r\nCorrect the Login and Password "
                          "under [Database] in %3, then start VORN again.")
               .arg(install.connection.login, serverMessage, QDir::toNativeSeparators(install.path)),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Database Login Refused"));
}

// The start stops here: nothing below, nor a sign-in, can work without the database.
void TellStartFault(const QString& serverError)
{
    AppPaths::AppendLog(kLogFile, QStringLiteral("The database could not be opened or made: ") + serverError);
    MsgBox(mdlStartFaults::FaultText(CurrentInstall(), serverError), MsgButtons::OK, MsgIcon::Critical,
           QStringLiteral("Database Not Available"));
}

} // namespace

bool CreateDatabase()
{
    QString error;
    if (mdlDatabaseAdmin::CreateDatabase(CurrentInstall().connection, &error))
        return true;
    TellStartFault(error);
    return false;
}

void VerifyTables()
{
    db::PrepareSchema();
    mdlSecurityTables::EnsureSecurityTables();
    mdlMenuSettingsTables::EnsureMenuSettingsTables();
    mdlAccountsTravelTables::EnsureAccountsTravelTables();
    mdlDocumentServiceTables::EnsureDocumentServiceTables();
    mdlInventoryTables::CreateInventoryTables();
    mdlInitDBMasters::CreateCategoryTables();
    mdlInitDBMasters::CreateStockTransferTables();
}

QString GetSchemaVersion()
{
    return mdlSystemKeys::ReadSystemKey(QStringLiteral("SCHEMA_VERSION"));
}

void SetSchemaVersion(const QString& version)
{
    mdlSystemKeys::WriteSystemKey(QStringLiteral("SCHEMA_VERSION"), version);
}

void RunSeedingIfNeeded()
{
    if (mdlSystemKeys::ReadSystemKey(QStringLiteral("APP_SEED_VERSION")) == kSeedVersion)
        return;
    const int before = gConn.ErrorCount();
    mdlSeed::SeedAll();
    // A seeding that failed part-way runs again at the next start.
    if (gConn.ErrorCount() == before)
        mdlSystemKeys::WriteSystemKey(QStringLiteral("APP_SEED_VERSION"), kSeedVersion);
}

bool InitDatabase()
{
    ReportStartupProgress(5, QStringLiteral("Checking database..."));
    // Settings that cannot be read (a protected password of another computer) are told alone and first.
    if (const QString unread = CurrentInstall().error; !unread.isEmpty()) {
        AppPaths::AppendLog(kLogFile, QStringLiteral("The settings could not be read: ") + unread);
        MsgBox(unread, MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Database Settings"));
        return false;
    }
    const bool opened = OpenedAtOnce();
    if (!opened && db::IsLoginRefusal(gConn.LastError())) {
        ShowLoginRefusal(gConn.LastError());
        return false;
    }
    if (!opened && !DatabaseExists()) {
        ReportStartupProgress(10, QStringLiteral("Creating database..."));
        if (!CreateDatabase())
            return false;
    }
    ReportStartupProgress(15, QStringLiteral("Opening connection..."));
    QString openError;
    if (!opened && !gConn.Open(CurrentInstall().connection, &openError)) {
        if (db::IsLoginRefusal(openError))
            ShowLoginRefusal(openError);
        else
            TellStartFault(openError);
        return false;
    }
    const QString stored = GetSchemaVersion();
    if (mdlDatabaseUpgrade::IsNewerSchema(stored)) {
        mdlDatabaseUpgrade::RefuseNewerSchema(stored);
        return false;
    }
    if (stored != kSchemaVersion) {
        ReportStartupTask(mdlDatabaseUpgrade::UpgradeHeadline(stored));
        // Two workstations starting on one old database: the second waits, then finds it current.
        mdlStartupLock::StartupLock lock([] {
            ReportStartupProgress(20, QStringLiteral("Waiting for another workstation that is upgrading the database..."));
        });
        if (!lock.Acquired() || GetSchemaVersion() != kSchemaVersion) {
            if (!mdlDatabaseUpgrade::Upgrade(GetSchemaVersion(), FullPass()))
                return false;
            mdlKeptSumsUpgrade::KeepMissingMonths();
            ReportStartupProgress(100, QStringLiteral("Ready."));
            return true;
        }
    }
    RunOnceOperations(18, 95);
    mdlKeptSumsUpgrade::KeepMissingMonths();
    ReportStartupProgress(95, QStringLiteral("Ready..."));
    return true;
}

} // namespace mdlInitDB
