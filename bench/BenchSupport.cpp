#include "BenchSupport.h"
#include "EngineWork.h"
#include "MsgBoxRecorder.h"
#include "TestDatabases.h"
#include "core/base/LocalTimeZone.h"
#include "core/base/MemoryTuning.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "schema/mdlDefaultRoles.h"
#include "schema/mdlLedgerDays.h"
#include "schema/mdlSeedActionKeys.h"
#include "schema/mdlTravelInvoiceTables.h"
#include "schema/mdlVoucherTables.h"
#include "services/mdlPermission.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

namespace BenchSupport {

namespace {

std::optional<db::ConnectionSettings> g_db;

// The program's own processor time: a post's wall time less this is the wait for the server and its disk.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
bool g_fromTemplate = false;

// The processor time of the PostgreSQL server process that serves gConn, when it runs on this
// machine (as the benchmarks' servers do): nothing on SQLite or for a server elsewhere.
class ServerCpu {
public:
    ServerCpu()
    {
        if (gConn.GetBackend() == db::Backend::PostgreSQL)
            m_path = QStringLiteral("/proc/%1/schedstat")
                         .arg(ExecScalar(QStringLiteral("SELECT pg_backend_pid()")).toInt());
        if (!QFile::exists(m_path))
            m_path.clear();
    }
    bool Known() const { return !m_path.isEmpty(); }
    // Milliseconds on the processor so far (the first figure of schedstat, in nanoseconds).
    double Ms() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return file.readLine().split(' ').value(0).toDouble() / 1e6;
    }

private:
    QString m_path;
};

} // namespace

bool MakeSignedInTenantRows(int branches)
{
    // The services check every id they are handed against the signed-in tenant, so tenant 1 and
    // its branches 1 to `branches` must be rows of their own.
    const bool made =
        Exec(QStringLiteral("INSERT INTO tbl_Tenant (TenantName, TenantCode, IsActive) SELECT 'Bench', 'BENCH', 1 "
                            "WHERE NOT EXISTS (SELECT 1 FROM tbl_Tenant)"))
        && Exec(NumbersUpTo()
                    + QStringLiteral("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) SELECT 1, 'BENCH ' || i, 1 "
                                     "FROM n WHERE i > (SELECT COUNT(*) FROM tbl_Branch)"),
                {branches});
    return made
        && ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Branch WHERE TenantID = 1 AND BranchID BETWEEN 1 AND ?"),
                      {branches})
               .toInt()
        == branches
        && ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Tenant WHERE TenantID = 1")).toInt() == 1;
}

namespace {

std::optional<db::ConnectionSettings> g_second;
// The tenant's administrator role, which the signed-in user holds (0 on an empty database).
int g_adminRole = 0;

// Creates the database `settings` names (empty, or a copy of the initialised template), opens gConn
// on it and runs `setUp`. A failure is fatal.
void Make(const db::ConnectionSettings& settings, Start start, const std::function<bool()>& setUp)
{
    QString error;
    const bool created = start == Start::Initialised ? TestDatabases::CreateFromTemplate(settings, &error)
                                                     : TestDatabases::CreateEmpty(settings, &error);
    if (!created)
        qFatal("%s", qPrintable(error));
    TestDatabases::Use(settings);
    if (!gConn.Open(settings, &error))
        qFatal("%s", qPrintable(error));
    if (start == Start::Initialised) {
        if (!MakeSignedInTenantRows() || !mdlDefaultRoles::EnsureTenantDefaultRoles(1))
            qFatal("the signed-in tenant's rows were not made: %s", qPrintable(gConn.LastError()));
        g_adminRole = mdlSeedActionKeys::FindTenantAdminRole(1);
        // The signed-in user is a user of the tenant: services check an approver or owner they are handed.
        if (!Exec(QStringLiteral("INSERT INTO tbl_User (TenantID, Username, IsAllBranchAccess, RoleID, IsActive) "
                                 "SELECT 1, 'BENCH', 1, ?, 1 WHERE NOT EXISTS (SELECT 1 FROM tbl_User)"),
                  {g_adminRole})
            || ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_User WHERE UserID = 1 AND TenantID = 1")).toInt() != 1)
            qFatal("the signed-in user's row was not made: %s", qPrintable(gConn.LastError()));
    }
    // The set-up posts through services that check the signed-in user's rights.
    SignIn(QStringLiteral("TENANT"));
    if (setUp && !setUp())
        qFatal("benchmark set-up failed: %s", qPrintable(gConn.LastError()));
}

} // namespace

void PrepareDatabase(Start start, const std::function<bool()>& setUp)
{
    if (g_db)
        return;
    g_db = TestDatabases::NewDatabaseSettings();
    g_fromTemplate = start == Start::Initialised;
    Make(*g_db, start, setUp);
    // The program's session starts after the fill, as a user's does and as the raw replay's does,
    // rather than on the page cache and prepared statements the fill left behind.
    Reopen(*g_db);
}

const db::ConnectionSettings& PrepareSecondDatabase(Start start, const std::function<bool()>& setUp)
{
    if (!g_second) {
        g_second = TestDatabases::NewDatabaseSettings();
        g_fromTemplate = g_fromTemplate || start == Start::Initialised;
        Make(*g_second, start, setUp);
    }
    Reopen(*g_db);
    return *g_second;
}

void Reopen(const db::ConnectionSettings& settings)
{
    TestDatabases::Use(settings);
    QString error;
    if (!gConn.Open(settings, &error))
        qFatal("%s", qPrintable(error));
    SignIn(QStringLiteral("TENANT"));
}

void SignIn(const QString& scope)
{
    gLoginScope = scope;
    gTenantID = 1;
    gBranchID = 1;
    gUserID = 1;
    gRoleID = g_adminRole;
    mdlPermission::LoadActionPermissions(gRoleID);
}

const db::ConnectionSettings& Database()
{
    return *g_db;
}

namespace {

// What the program showed while the benchmarks ran, answered without a window.
MsgBoxRecorder* g_shown = nullptr;

} // namespace

void Fail(benchmark::State& state, const char* failure)
{
    const QString shown = g_shown && !g_shown->texts.isEmpty() ? g_shown->texts.last() : QString();
    state.SkipWithError(shown.isEmpty() ? failure : qPrintable(QString::fromUtf8(failure) + QStringLiteral(": ") + shown));
}

void MarkUnderProgress(benchmark::State& state)
{
    state.counters["under_progress"] = 1;
}

void MarkUnderNote(benchmark::State& state)
{
    state.counters["under_note"] = 1;
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp)
{
    KeepFreedMemoryForReuse();
    KeepLocalTimeZoneLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    MsgBoxRecorder quiet;
    g_shown = &quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_shown = nullptr;
    if (cleanUp)
        cleanUp();
    for (const std::optional<db::ConnectionSettings>& made : {g_db, g_second})
        if (made)
            TestDatabases::Drop(*made);
    if (g_fromTemplate)
        TestDatabases::DropTemplate();
    return 0;
}

bool Exec(const QString& sql, const QVariantList& params)
{
    QString error;
    if (gConn.Execute(sql, params, &error))
        return true;
    qWarning("benchmark: %s", qPrintable(error));
    return false;
}

QString NumbersUpTo()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
}

QString DayAfter2023(int days, bool timed)
{
    if (gConn.GetBackend() == db::Backend::PostgreSQL)
        return timed ? QStringLiteral("DATE '2023-01-01' + (i % %1) + TIME '10:00'").arg(days)
                     : QStringLiteral("DATE '2023-01-01' + (i % %1)").arg(days);
    return timed ? QStringLiteral("datetime('2023-01-01', '+' || (i % %1) || ' days', '+10 hours')").arg(days)
                 : QStringLiteral("date('2023-01-01', '+' || (i % %1) || ' days')").arg(days);
}

int AddCashMethod()
{
    const int head = static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (1, 'BENCH CASH', 1)"), {},
        QStringLiteral("AccountHeadID")));
    return head <= 0 ? 0
                     : static_cast<int>(gConn.InsertReturningId(
                           QStringLiteral("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, "
                                          "IsActive) VALUES (1, 'BENCH CASH', 'CASH', ?, 1)"),
                           {head}, QStringLiteral("PaymentMethodID")));
}

namespace {

// The fill's pages are written now rather than by the server's checkpointer while a benchmark
// runs beside it on the same disk and processor.
bool Checkpoint()
{
    return gConn.GetBackend() != db::Backend::PostgreSQL || Exec(QStringLiteral("CHECKPOINT"));
}

} // namespace

bool DateLedgerRows()
{
    // The step reads the settlements and the period lock, as in any full database.
    if (!db::EnsureTables(mdlTravelInvoiceTables::Tables()) || !db::EnsureTables(mdlVoucherTables::Tables()))
        return false;
    const int errors = gConn.ErrorCount();
    mdlLedgerDays::DateRowsByTheirDocuments();
    return gConn.ErrorCount() == errors;
}

bool Analyze()
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return Exec(QStringLiteral("ANALYZE"));
    return Exec(QStringLiteral("VACUUM ANALYZE")) && Checkpoint();
}

bool AnalyzeTables(std::initializer_list<const char*> tables)
{
    for (const char* table : tables)
        if (!Exec(QStringLiteral("ANALYZE %1").arg(QLatin1String(table))))
            return false;
    return Checkpoint();
}

bool EmptyWriteAheadLog()
{
    // Not cut to nothing: the side that writes next would grow the file again, and under other
    // writers each sync of a growing file waits for the disk's journal, which overwriting does not.
    return gConn.GetBackend() != db::Backend::SQLite || Exec(QStringLiteral("PRAGMA wal_checkpoint(RESTART)"));
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

namespace {

// Milliseconds of each post: wall, the program's and the server's processor time, and the
// outermost commit; and the engine's counts of the posts' work.
struct Posts {
    std::vector<double> wall, cpu, serverCpu, commit;
    EngineWork::Counts work;
};

struct Steps {
    std::function<bool(int i)> prepare, post;
};

// Runs `prepare(i)` (when given, untimed and uncounted) and `post(i)` for i from `from` up to `to`
// on gConn, adding each post's figures to `kept` when given. False when a post failed.
bool TimePosts(int from, int to, Posts* kept, const Steps& steps)
{
    const ServerCpu server;
    double commitSeconds = 0;
    gConn.SetCommitClock(&commitSeconds);
    const auto unclock = qScopeGuard([] { gConn.SetCommitClock(nullptr); });
    std::optional<EngineWork::Meter> work;
    if (kept)
        work.emplace(&kept->work);
    for (int i = from; i < to; ++i) {
        if (steps.prepare) {
            if (work)
                work->Pause();
            if (!steps.prepare(i))
                return false;
            if (work)
                work->Resume();
        }
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = ProcessCpuMs();
        const double commitBefore = commitSeconds;
        const double serverBefore = server.Known() ? server.Ms() : 0;
        if (!steps.post(i))
            return false;
        if (!kept)
            continue;
        work->CountPost();
        kept->wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        kept->cpu.push_back(ProcessCpuMs() - cpuBefore);
        if (server.Known())
            kept->serverCpu.push_back(server.Ms() - serverBefore);
        kept->commit.push_back((commitSeconds - commitBefore) * 1e3);
    }
    return true;
}

void ReportFirstAndLast(benchmark::State& state, const Posts& first, const Posts& last)
{
    const auto apartFromCommit = [](const Posts& posts) {
        std::vector<double> ms(posts.wall.size());
        std::transform(posts.wall.begin(), posts.wall.end(), posts.commit.begin(), ms.begin(), std::minus<>());
        return ms;
    };
    const double firstMs = Median(first.wall);
    const double lastMs = Median(last.wall);
    state.counters["first_ms_per_post"] = firstMs;
    state.counters["last_ms_per_post"] = lastMs;
    state.counters["last_over_first"] = lastMs / firstMs;
    state.counters["first_cpu_ms_per_post"] = Median(first.cpu);
    state.counters["last_cpu_ms_per_post"] = Median(last.cpu);
    if (!first.serverCpu.empty() && !last.serverCpu.empty()) {
        state.counters["first_server_cpu_ms_per_post"] = Median(first.serverCpu);
        state.counters["last_server_cpu_ms_per_post"] = Median(last.serverCpu);
    }
    state.counters["first_commit_ms_per_post"] = Median(first.commit);
    state.counters["last_commit_ms_per_post"] = Median(last.commit);
    state.counters["apart_from_commit_last_over_first"] = Median(apartFromCommit(last)) / Median(apartFromCommit(first));
    EngineWork::Report(state, first.work, last.work);
}

// Rounds in which the first posts on a fresh database and the last on the full one take turns.
constexpr int kGrowthRounds = 10;

} // namespace

void TimeFirstAndLast(benchmark::State& state, int count, int sample, const char* failure,
                      const std::function<bool(int i)>& post, const std::function<bool(int i)>& prepare)
{
    const Steps steps{prepare, post};
    for (auto _ : state) {
        Posts first, last;
        const int lastFrom = std::max(sample, count - sample);
        // Each sample starts as a live database stands under its autovacuum: statistics current and
        // the dead row versions of the posts before cleared. Left to the server's own timing, the
        // counts would follow when it last cleaned up (a stock row rewritten on every post leaves a
        // version behind each time), not how large the tables have grown.
        if (!Analyze() || !TimePosts(0, sample, &first, steps) || !TimePosts(sample, lastFrom, nullptr, steps)
            || !Analyze() || !TimePosts(lastFrom, count, &last, steps)) {
            Fail(state, failure);
            return;
        }
        ReportFirstAndLast(state, first, last);
    }
}

void TimeFirstAndLastInTurns(benchmark::State& state, int count, int sample, const db::ConnectionSettings& fresh,
                             const char* failure, const std::function<bool(int i)>& post)
{
    const Steps steps{{}, post};
    for (auto _ : state) {
        Posts first, last;
        const db::ConnectionSettings full = gConn.Settings();
        bool done = TimePosts(0, count, nullptr, steps);
        // Both databases take their samples with current statistics, as a live database has them:
        // the fresh one was never analysed, so its small tables would be planned as if unknown and
        // its first posts counted on other plans than the last.
        Reopen(fresh);
        done = done && Exec(QStringLiteral("ANALYZE"));
        Reopen(full);
        done = done && Exec(QStringLiteral("ANALYZE"));
        const int perRound = std::max(1, sample / kGrowthRounds);
        for (int from = 0; done && from < sample; from += perRound) {
            const int to = std::min(sample, from + perRound);
            Reopen(fresh);
            done = TimePosts(from, to, &first, steps);
            Reopen(full);
            done = done && TimePosts(count + from, count + to, &last, steps);
        }
        if (!done) {
            Fail(state, failure);
            return;
        }
        ReportFirstAndLast(state, first, last);
    }
}

} // namespace BenchSupport
