#include "EngineWork.h"
#include "core/db/mdlDB.h"
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace EngineWork {

// Each statement's counts are taken, and set back to nothing, as it ends: the session finalises
// its statements when it has kept too many, so counts left on them would be lost.
struct SqliteCounting {
    sqlite3* db = nullptr;
    bool paused = false;
    double pages = 0;
    double steps = 0;
    double fullScanSteps = 0;
    std::unordered_map<std::string, double> stepsPerStatement;
};

namespace {

constexpr const char* kSqliteWork = "vm_steps";
constexpr const char* kPostgresWork = "rows";
constexpr std::size_t kShownStatements = 8;

int OnStatementEnd(unsigned, void* context, void* statement, void*)
{
    auto* counting = static_cast<SqliteCounting*>(context);
    auto* s = static_cast<sqlite3_stmt*>(statement);
    const int steps = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
    const int fullScanSteps = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    if (counting->paused)
        return 0;
    counting->steps += steps;
    counting->fullScanSteps += fullScanSteps;
    counting->stepsPerStatement[sqlite3_sql(s)] += steps;
    return 0;
}

// Pages the connection asked its page cache for since the last call (found there or read in).
double PagesAsked(sqlite3* db)
{
    double pages = 0;
    for (const int op : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
        int current = 0;
        int highest = 0;
        sqlite3_db_status(db, op, &current, &highest, 1);
        pages += current;
    }
    return pages;
}

// The databases whose server keeps pg_stat_statements, and those found without it.
QSet<QString> g_counted;
QSet<QString> g_uncounted;

bool PostgresCounts()
{
    const QString database = gConn.Settings().database;
    if (g_counted.contains(database))
        return true;
    if (g_uncounted.contains(database))
        return false;
    QString error;
    const bool counts = gConn.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_stat_statements"), {}, &error)
                     && gConn.Query(QStringLiteral("SELECT 1 FROM pg_stat_statements LIMIT 1"), {}, &error);
    (counts ? g_counted : g_uncounted).insert(database);
    if (!counts)
        std::printf("-- no statement counts on this server: %s --\n", qPrintable(error));
    return counts;
}

// Rows each table (with its indexes) gave and took so far, as the statistics views count them once this
// connection's own counts are written there: a seek counts the entries it reads, not the index's levels
// above them. Keyed "read <table>" and "written <table>".
std::map<QString, double> RowsSoFar()
{
    std::map<QString, double> rows;
    if (!gConn.Execute(QStringLiteral("SELECT pg_stat_force_next_flush()")))
        return rows;
    auto rs = gConn.Query(QStringLiteral(
        "SELECT t.relname AS name, t.seq_tup_read + COALESCE((SELECT SUM(i.idx_tup_read) FROM pg_stat_user_indexes i "
        "WHERE i.relid = t.relid), 0) AS rd, t.n_tup_ins + t.n_tup_upd + t.n_tup_del AS written "
        "FROM pg_stat_user_tables t"));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QString table = rs->Text(QStringLiteral("name"));
        rows[QStringLiteral("read ") + table] = rs->Value(QStringLiteral("rd")).toDouble();
        rows[QStringLiteral("written ") + table] = rs->Value(QStringLiteral("written")).toDouble();
    }
    return rows;
}

// Starts counting: the rows so far, and pg_stat_statements emptied.
std::map<QString, double> StartPostgres()
{
    std::map<QString, double> rows = RowsSoFar();
    gConn.Execute(QStringLiteral("SELECT pg_stat_statements_reset()"));
    return rows;
}

void AddPostgresCounts(const std::map<QString, double>& rowsAtStart, Counts* into)
{
    for (const auto& [name, now] : RowsSoFar()) {
        const auto start = rowsAtStart.find(name);
        const double rows = now - (start == rowsAtStart.end() ? 0 : start->second);
        into->totals[name.startsWith(QLatin1String("read")) ? QStringLiteral("rows_read") : QStringLiteral("rows_written")] +=
            rows;
        into->totals[QString::fromLatin1(kPostgresWork)] += rows;
        into->perTable[name] += rows;
    }
    // A statement is known by its id: the text kept for it differs as it was first parsed before
    // the counts were emptied or after. The counting statements themselves are left out.
    auto rs = gConn.Query(QStringLiteral(
        "SELECT queryid, query, shared_blks_hit AS hit, shared_blks_read AS rd FROM pg_stat_statements "
        "WHERE dbid = (SELECT oid FROM pg_database WHERE datname = current_database()) "
        "AND query NOT LIKE '%pg_stat%'"));
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const double hit = rs->Value(QStringLiteral("hit")).toDouble();
        const double read = rs->Value(QStringLiteral("rd")).toDouble();
        into->totals[QStringLiteral("buffers_hit")] += hit;
        into->totals[QStringLiteral("buffers_read")] += read;
        into->totals[QStringLiteral("buffers")] += hit + read;
        const QString id = rs->Text(QStringLiteral("queryid"));
        into->perStatement[id] += hit + read;
        into->texts.try_emplace(id, rs->Text(QStringLiteral("query")));
    }
}

double PerPost(const Counts& counts, const QString& name)
{
    const auto it = counts.totals.find(name);
    return counts.posts > 0 && it != counts.totals.end() ? it->second / counts.posts : 0;
}

double PerPost(const std::map<QString, double>& perStatement, const QString& sql, int posts)
{
    const auto it = perStatement.find(sql);
    return posts > 0 && it != perStatement.end() ? it->second / posts : 0;
}

// A statement's text: on PostgreSQL the key is the statement's id.
QString TextOf(const Counts& first, const Counts& last, const QString& key)
{
    for (const Counts* counts : {&last, &first})
        if (const auto it = counts->texts.find(key); it != counts->texts.end())
            return it->second;
    return key;
}

// What of `first` and `last` (statements, or tables) changed most per post from the first posts to the last:
// a plan that differs between them shows as much by what shrank as by what grew.
void PrintGrowth(const char* title, const std::map<QString, double>& first, int firstPosts,
                 const std::map<QString, double>& last, int lastPosts, const std::function<QString(const QString&)>& name)
{
    struct Grown {
        QString key;
        double first, last;
    };
    std::vector<Grown> grown;
    for (const auto& [key, work] : last)
        grown.push_back({key, PerPost(first, key, firstPosts), work / lastPosts});
    for (const auto& [key, work] : first)
        if (!last.contains(key))
            grown.push_back({key, work / firstPosts, 0});
    std::sort(grown.begin(), grown.end(),
              [](const Grown& a, const Grown& b) { return std::abs(a.last - a.first) > std::abs(b.last - b.first); });
    std::printf("-- %s that changed most per post, first -> last --\n", title);
    for (std::size_t i = 0; i < std::min<std::size_t>(grown.size(), kShownStatements); ++i)
        std::printf("  %.1f -> %.1f  %s\n", grown[i].first, grown[i].last,
                    qPrintable(name(grown[i].key).simplified().left(400)));
}

} // namespace

Meter::Meter(Counts* into) : m_into(into)
{
    if (sqlite3* db = gConn.SqliteHandle()) {
        m_sqlite = std::make_unique<SqliteCounting>();
        m_sqlite->db = db;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        }
        PagesAsked(db);
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, OnStatementEnd, m_sqlite.get());
    } else if (gConn.GetBackend() == db::Backend::PostgreSQL && PostgresCounts()) {
        m_rowsAtStart = StartPostgres();
        m_postgres = !m_rowsAtStart.empty();
    }
}

void Meter::Pause()
{
    if (m_sqlite) {
        m_sqlite->pages += PagesAsked(m_sqlite->db);
        m_sqlite->paused = true;
    } else if (m_postgres) {
        AddPostgresCounts(m_rowsAtStart, m_into);
    }
}

void Meter::Resume()
{
    if (m_sqlite) {
        PagesAsked(m_sqlite->db);
        m_sqlite->paused = false;
    } else if (m_postgres) {
        m_rowsAtStart = StartPostgres();
    }
}

Meter::~Meter()
{
    if (m_sqlite) {
        sqlite3_trace_v2(m_sqlite->db, 0, nullptr, nullptr);
        m_into->totals[QString::fromLatin1(kSqliteWork)] += m_sqlite->steps;
        m_into->totals[QStringLiteral("full_scan_steps")] += m_sqlite->fullScanSteps;
        m_into->totals[QStringLiteral("pages")] += m_sqlite->pages + PagesAsked(m_sqlite->db);
        for (const auto& [sql, steps] : m_sqlite->stepsPerStatement)
            m_into->perStatement[QString::fromStdString(sql)] += steps;
    } else if (m_postgres) {
        AddPostgresCounts(m_rowsAtStart, m_into);
    } else {
        return;
    }
    m_into->posts += m_posts;
}

void Report(benchmark::State& state, const Counts& first, const Counts& last)
{
    if (!first.Known() || !last.Known())
        return;
    for (const auto& [name, total] : last.totals) {
        state.counters[("first_" + name + "_per_post").toStdString()] = PerPost(first, name);
        state.counters[("last_" + name + "_per_post").toStdString()] = PerPost(last, name);
    }
    const QString work = QString::fromLatin1(last.totals.contains(QString::fromLatin1(kSqliteWork)) ? kSqliteWork
                                                                                                   : kPostgresWork);
    const double firstWork = PerPost(first, work);
    const double lastWork = PerPost(last, work);
    state.counters["first_work_per_post"] = firstWork;
    state.counters["last_work_per_post"] = lastWork;
    state.counters["work_last_over_first"] = firstWork > 0 ? lastWork / firstWork : 0;
    PrintGrowth(work == QLatin1String(kSqliteWork) ? "virtual machine steps of statements" : "buffers of statements",
                first.perStatement, first.posts, last.perStatement, last.posts,
                [&](const QString& key) { return TextOf(first, last, key); });
    if (!last.perTable.empty())
        PrintGrowth("rows of tables", first.perTable, first.posts, last.perTable, last.posts,
                    [](const QString& key) { return key; });
}

} // namespace EngineWork
