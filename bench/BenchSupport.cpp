#include "BenchSupport.h"
#include "MsgBoxRecorder.h"
#include "TestDatabases.h"
#include "core/base/LocalTimeZone.h"
#include "core/base/MemoryTuning.h"
#include "core/base/Session.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

void PrepareDatabase(Start start, const std::function<bool()>& setUp)
{
    if (g_db)
        return;
    g_db = TestDatabases::NewDatabaseSettings();
    g_fromTemplate = start == Start::Initialised;
    QString error;
    const bool created = g_fromTemplate ? TestDatabases::CreateFromTemplate(*g_db, &error)
                                        : TestDatabases::CreateEmpty(*g_db, &error);
    if (!created)
        qFatal("%s", qPrintable(error));
    TestDatabases::Use(*g_db);
    if (!gConn.Open(*g_db, &error))
        qFatal("%s", qPrintable(error));
    if (g_fromTemplate && !MakeSignedInTenantRows())
        qFatal("the signed-in tenant's rows were not made: %s", qPrintable(gConn.LastError()));
    if (setUp && !setUp())
        qFatal("benchmark set-up failed: %s", qPrintable(gConn.LastError()));
    // The program's session starts after the fill, as a user's does and as the raw replay's does,
    // rather than on the page cache and prepared statements the fill left behind.
    gConn.Close();
    if (!gConn.Open(*g_db, &error))
        qFatal("%s", qPrintable(error));
    SignIn(QStringLiteral("TENANT"));
}

void SignIn(const QString& scope)
{
    gLoginScope = scope;
    gTenantID = 1;
    gBranchID = 1;
    gUserID = 1;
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
    if (g_db) {
        gConn.Close();
        TestDatabases::Drop(*g_db);
    }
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
    return gConn.GetBackend() != db::Backend::SQLite || Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void TimeFirstAndLast(benchmark::State& state, int count, int sample, const char* failure,
                      const std::function<bool(int i)>& post)
{
    // Milliseconds of each post: wall, the program's and the server's processor time, and the
    // outermost commit.
    struct Posts {
        std::vector<double> wall, cpu, serverCpu, commit;
    };
    const auto apartFromCommit = [](const Posts& posts) {
        std::vector<double> ms(posts.wall.size());
        std::transform(posts.wall.begin(), posts.wall.end(), posts.commit.begin(), ms.begin(), std::minus<>());
        return ms;
    };
    for (auto _ : state) {
        Posts first, last;
        const ServerCpu server;
        double commitSeconds = 0;
        gConn.SetCommitClock(&commitSeconds);
        for (int i = 0; i < count; ++i) {
            QElapsedTimer timer;
            timer.start();
            const double cpuBefore = ProcessCpuMs();
            const double commitBefore = commitSeconds;
            const double serverBefore = server.Known() ? server.Ms() : 0;
            if (!post(i)) {
                gConn.SetCommitClock(nullptr);
                Fail(state, failure);
                return;
            }
            Posts* kept = i < sample ? &first : i >= count - sample ? &last : nullptr;
            if (kept) {
                kept->wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                kept->cpu.push_back(ProcessCpuMs() - cpuBefore);
                if (server.Known())
                    kept->serverCpu.push_back(server.Ms() - serverBefore);
                kept->commit.push_back((commitSeconds - commitBefore) * 1e3);
            }
        }
        gConn.SetCommitClock(nullptr);
        const double firstMs = Median(first.wall);
        const double lastMs = Median(last.wall);
        state.counters["first_ms_per_post"] = firstMs;
        state.counters["last_ms_per_post"] = lastMs;
        state.counters["last_over_first"] = lastMs / firstMs;
        state.counters["first_cpu_ms_per_post"] = Median(first.cpu);
        state.counters["last_cpu_ms_per_post"] = Median(last.cpu);
        if (server.Known()) {
            state.counters["first_server_cpu_ms_per_post"] = Median(first.serverCpu);
            state.counters["last_server_cpu_ms_per_post"] = Median(last.serverCpu);
        }
        state.counters["first_commit_ms_per_post"] = Median(first.commit);
        state.counters["last_commit_ms_per_post"] = Median(last.commit);
        state.counters["apart_from_commit_last_over_first"] = Median(apartFromCommit(last)) / Median(apartFromCommit(first));
    }
}

} // namespace BenchSupport
