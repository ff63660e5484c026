#include "mdlDatabaseUpgrade.h"
#include "mdlInitDB.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include "core/base/VersionOrder.h"
#include "core/base/Versions.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/SqliteBackup.h"
#include "core/db/SqliteSession.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"
#include "schema/mdlDatabaseRelease.h"
#include "schema/mdlSchemaLayout.h"
#include "schema/mdlStartupStep.h"
#include "schema/mdlStoredDocumentRepair.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace mdlDatabaseUpgrade {

using mdlStartupStep::kLogFile;

namespace {

constexpr int kStandardWaitMs = 60000;
// A statement waits this long for another workstation's lock before the attempt is rolled
// back and made again, so the window can say that it waits.
constexpr int kLockTryMs = 1000;
constexpr int kPauseMs = 250;
const QString kTitle = QStringLiteral("Database Upgrade");
using mdlDatabaseRelease::kReleaseKey;

int& WaitLimit()
{
    static int ms = kStandardWaitMs;
    return ms;
}

struct Attempt {
    bool done = false;
    bool newer = false;
    QString from;
    QString step;          // where it stopped
    db::Failure failure = db::Failure::None;
    QString error;         // the database's words
    QStringList did;       // what it did, for the log
};

QString Seconds(qint64 ms)
{
    return QString::number(ms / 1000.0, 'f', 2) + QStringLiteral(" s");
}

// A lock held by another workstation ends the statement soon rather than after the
// connection's usual wait: the attempt is made again while the window says so.
bool BeginWithShortLockWaits()
{
    const bool sqlite = gConn.GetBackend() == db::Backend::SQLite;
    if (sqlite)
        gConn.Execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(kLockTryMs));
    const bool begun = gConn.BeginTrans();
    if (sqlite)
        gConn.Execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(db::kSqliteBusyTimeoutMs));
    return begun
        && (sqlite || gConn.Execute(QStringLiteral("SET LOCAL lock_timeout TO '%1ms'").arg(kLockTryMs)));
}

// SQLite's write lock, taken as the transaction begins, keeps every other writer out. The
// server locks table by table as statements reach them, so every table is locked first: a
// workstation in the middle of a save then stops the attempt before it has written
// anything, not half-way, after sequences that no rollback puts back have moved on.
bool LockEveryTable()
{
    if (gConn.GetBackend() == db::Backend::SQLite)
        return true;
    const mdlSchemaLayout::Layout layout = mdlSchemaLayout::ReadLayout();
    if (layout.tables.isEmpty())
        return true;
    QStringList tables(layout.tables.cbegin(), layout.tables.cend());
    return gConn.Execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(tables.join(QStringLiteral(", "))));
}

bool Stopped(Attempt* a, const QString& step, int errorsBefore)
{
    if (gConn.ErrorCount() == errorsBefore)
        return false;
    a->step = step;
    a->failure = gConn.FirstFailureInTransaction();
    a->error = gConn.FirstErrorInTransaction();
    return true;
}

// Everything the upgrade writes, inside its transaction; false where it stopped.
bool RunInside(Attempt* a, const std::vector<Step>& steps, int errorsBefore)
{
    if (!LockEveryTable() && Stopped(a, QStringLiteral("Waiting for other workstations"), errorsBefore))
        return false;
    const bool settings = db::TableExists(QStringLiteral("tbl_SystemSettings"));
    a->from = settings ? mdlSystemKeys::ReadSystemKey(QStringLiteral("SCHEMA_VERSION")) : QString();
    if (Stopped(a, QStringLiteral("Reading the schema version"), errorsBefore) || (a->newer = IsNewerSchema(a->from)))
        return false;
    mdlInitDB::ReportStartupTask(UpgradeHeadline(a->from));
    if (settings && gConn.GetBackend() == db::Backend::SQLite) {
        // Taken under the upgrade's own write lock, so it holds what the upgrade starts from.
        const QString copy = BackupPath(gConn.Settings().path, a->from);
        if (!db::BackupSqliteDatabase(gConn.Settings().path, copy, &a->error)) {
            a->step = QStringLiteral("Keeping a copy of the database");
            a->failure = db::Failure::Statement;
            return false;
        }
        a->did << QStringLiteral("copy of the database kept at ") + QDir::toNativeSeparators(copy);
    }
    const mdlSchemaLayout::Layout before = mdlSchemaLayout::ReadLayout();
    QStringList times;
    for (const Step& step : steps) {
        mdlInitDB::ReportStartupProgress(step.percent, step.text);
        QElapsedTimer clock;
        clock.start();
        step.run();
        if (Stopped(a, step.name, errorsBefore))
            return false;
        times << step.name + QStringLiteral(" ") + Seconds(clock.elapsed());
    }
    a->did << times.join(QStringLiteral(", "));
    a->did << mdlSchemaLayout::DescribeChanges(before, mdlSchemaLayout::ReadLayout(), !a->from.isEmpty());
    a->did << mdlStoredDocumentRepair::RepairStoredDocuments(a->from);
    mdlSystemKeys::WriteSystemKey(QStringLiteral("SCHEMA_VERSION"), kSchemaVersion);
    mdlSystemKeys::WriteSystemKey(kReleaseKey, kAppVersion);
    return !Stopped(a, QStringLiteral("Repairing stored documents"), errorsBefore);
}

// One try of the whole upgrade; whatever stops it is rolled back.
Attempt TryOnce(const QString& stored, const std::vector<Step>& steps)
{
    Attempt a;
    a.from = stored;
    const int errorsBefore = gConn.ErrorCount();
    if (!BeginWithShortLockWaits()) {
        a.step = QStringLiteral("Starting the upgrade");
        a.failure = gConn.LastFailure();
        a.error = gConn.LastError();
        if (gConn.TransactionDepth() > 0)
            gConn.RollbackTrans();
        return a;
    }
    if (!RunInside(&a, steps, errorsBefore)) {
        gConn.RollbackTrans();
        return a;
    }
    if (!gConn.CommitTrans()) {
        a.step = QStringLiteral("Saving the upgrade");
        a.failure = gConn.LastFailure();
        a.error = gConn.LastError();
        // SQLite keeps a transaction whose COMMIT failed open; the server has ended its own.
        if (gConn.GetBackend() == db::Backend::SQLite)
            gConn.Execute(QStringLiteral("ROLLBACK"));
        return a;
    }
    a.done = true;
    return a;
}

bool Waitable(db::Failure failure)
{
    return failure == db::Failure::LockWait || failure == db::Failure::Conflict;
}

QString FromTo(const QString& from)
{
    return from.isEmpty() ? QStringLiteral("to ") + kSchemaVersion
                          : QStringLiteral("from %1 to %2").arg(from, kSchemaVersion);
}

QString FailureText(const Attempt& a)
{
    const QString head = QStringLiteral("The database could not be upgraded %1: ").arg(FromTo(a.from));
    const QString tail = QStringLiteral("\r\n\r\nNothing was changed: the database is as it was. Retry starts the "
                                        "upgrade again; Cancel closes VORN.");
    if (Waitable(a.failure))
        return head + QStringLiteral("another workstation is saving: close VORN there and start again.") + tail;
    if (a.failure == db::Failure::Lost)
        return head + QStringLiteral("the database cannot be reached: check the network or the server, then "
                                     "start again.") + tail;
    return head + QStringLiteral("%1 failed (%2). The details are in %3; send that file to whoever looks after "
                                 "VORN here if it fails again.")
                      .arg(a.step, a.error, QDir::toNativeSeparators(AppPaths::LogFile(kLogFile)))
        + tail;
}

struct Workstations {
    int count = 0;
    QStringList programs; // "1 of VORN 5.25.5", "2 of an earlier VORN"
};

// Other workstations connected to the server's database, by their program: today's programs
// name themselves, an earlier release's connections name nothing and log in as this one does.
// Any other program (a monitoring tool, a console) is no workstation. SQLite cannot tell.
Workstations OtherWorkstations()
{
    Workstations others;
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return others;
    auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(application_name, '') AS Program, COUNT(*) AS N "
                                         "FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND pid <> pg_backend_pid() AND backend_type = 'client backend' "
                                         "AND (application_name LIKE 'VORN %' OR (COALESCE(application_name, '') = '' "
                                         "AND usename = current_user)) GROUP BY COALESCE(application_name, '') "
                                         "ORDER BY 1 DESC"));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const int n = rs->Int(QStringLiteral("N"));
        const QString program = rs->Text(QStringLiteral("Program"));
        others.count += n;
        others.programs << QStringLiteral("%1 of %2").arg(n).arg(program.isEmpty() ? QStringLiteral("an earlier VORN")
                                                                                   : program);
    }
    return others;
}

// The desk that upgraded is told that older programs are still at work on the database.
void TellOtherWorkstations()
{
    const Workstations others = OtherWorkstations();
    if (others.count <= 0)
        return;
    const QString text = QStringLiteral("%1 other workstation(s) are connected to this database (%2). They keep "
                                        "working with their own release until VORN is closed there; to open the "
                                        "database again each needs VORN %3.")
                             .arg(others.count)
                             .arg(others.programs.join(QStringLiteral(", ")), kAppVersion);
    AppPaths::AppendLog(kLogFile, QStringLiteral("  ") + text);
    MsgBox(QStringLiteral("The database was upgraded to schema %1.\r\n\r\n").arg(kSchemaVersion) + text,
           MsgButtons::OK, MsgIcon::Information, kTitle);
}

void Pause()
{
    QCoreApplication::processEvents();
    QThread::msleep(kPauseMs);
}

} // namespace

void SetWriterWaitLimit(int milliseconds)
{
    WaitLimit() = milliseconds > 0 ? milliseconds : kStandardWaitMs;
}

QString UpgradeHeadline(const QString& from)
{
    return from.isEmpty() ? QStringLiteral("Setting up the database at schema ") + kSchemaVersion
                          : QStringLiteral("Upgrading the database from %1 to %2").arg(from, kSchemaVersion);
}

bool IsNewerSchema(const QString& stored)
{
    return !stored.isEmpty() && CompareVersions(stored, kSchemaVersion) > 0;
}

void RefuseNewerSchema(const QString& stored)
{
    // Named when the upgrading program stored its release; a database of a program before that
    // names its schema alone.
    const QString release = mdlSystemKeys::ReadSystemKey(kReleaseKey);
    const QString by = !release.isEmpty() && CompareVersions(release, kAppVersion) > 0
        ? QStringLiteral("VORN %1 (schema %2)").arg(release, stored)
        : QStringLiteral("a newer VORN (schema %1)").arg(stored);
    const QString reason = QStringLiteral("this database was upgraded by %1; install that release here").arg(by);
    AppPaths::AppendLog(kLogFile, QStringLiteral("Not opened: %1. This program (App %2) knows schema %3 and wrote "
                                                 "nothing.")
                                      .arg(reason, kAppVersion, kSchemaVersion));
    MsgBox(QStringLiteral("VORN %1 cannot open the database: %2.\r\n\r\nThis program knows schema %3 and has changed "
                          "nothing in it.")
               .arg(kAppVersion, reason, kSchemaVersion),
           MsgButtons::OK, MsgIcon::Critical, kTitle);
}

QString BackupPath(const QString& databasePath, const QString& from)
{
    return databasePath + QStringLiteral(".schema-%1.bak").arg(from.isEmpty() ? QStringLiteral("unmarked") : from);
}

bool Upgrade(const QString& stored, const std::vector<Step>& steps)
{
    QElapsedTimer clock;
    clock.start();
    QDeadlineTimer deadline(WaitLimit());
    bool toldWaiting = false;
    for (;;) {
        const Attempt a = TryOnce(stored, steps);
        if (a.done) {
            AppPaths::AppendLog(kLogFile, (a.from.isEmpty() ? QStringLiteral("Set up the database at schema ") + kSchemaVersion
                                                            : QStringLiteral("Upgraded the database ") + FromTo(a.from))
                                              + QStringLiteral(" in ") + Seconds(clock.elapsed()));
            for (const QString& line : a.did)
                AppPaths::AppendLog(kLogFile, QStringLiteral("  ") + line);
            if (!a.from.isEmpty())
                TellOtherWorkstations();
            return true;
        }
        if (a.newer) {
            RefuseNewerSchema(a.from);
            return false;
        }
        if (Waitable(a.failure) && !deadline.hasExpired()) {
            if (!std::exchange(toldWaiting, true))
                mdlInitDB::ReportStartupProgress(20, QStringLiteral("Waiting for another workstation to finish saving..."));
            Pause();
            continue;
        }
        AppPaths::AppendLog(kLogFile, QStringLiteral("The upgrade of the database %1 stopped after %2 at %3: %4. It was "
                                                     "rolled back; nothing was changed.")
                                          .arg(FromTo(a.from), Seconds(clock.elapsed()), a.step, a.error));
        if (MsgBox(FailureText(a), MsgButtons::RetryCancel, MsgIcon::Critical, kTitle) != MsgResult::Retry)
            return false;
        deadline = QDeadlineTimer(WaitLimit());
        toldWaiting = false;
        clock.restart();
    }
}

} // namespace mdlDatabaseUpgrade
