#pragma once
// What every benchmark program shares: a throw-away database on the backend the
// tests use, and a main() that sets up Qt quietly and drops the database at the end.
#include "core/base/RowsOnDemand.h"
#include "core/db/mdlDB.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace BenchSupport {

enum class Start { Empty, Initialised };

// Creates a new database once (empty, or a copy of the fully initialised template),
// opens it on gConn, signs in as user 1 of tenant 1 (a user of the tenant in its administrator
// role), branch 1, and runs `setUp`.
// Later calls return the first call's result. A failure is fatal.
void PrepareDatabase(Start start, const std::function<bool()>& setUp = {});

// A second database made as PrepareDatabase made the first (the same start and set-up), for a
// benchmark that compares the two; gConn is on the first again afterwards. Both are dropped at the end.
const db::ConnectionSettings& PrepareSecondDatabase(Start start, const std::function<bool()>& setUp);

// Opens gConn anew on `settings`, signed in as PrepareDatabase signs in. A failure is fatal.
void Reopen(const db::ConnectionSettings& settings);

// Tenant 1 and its branches 1 to `branches`, which the signed-in session names; made on an
// initialised database before its set-up, and by the set-up of an empty one that needs them.
bool MakeSignedInTenantRows(int branches = 1);

// Signs in as user 1 of tenant 1, branch 1, in the tenant's administrator role and `scope`.
void SignIn(const QString& scope);

// The database PrepareDatabase made.
const db::ConnectionSettings& Database();

// Runs the registered benchmarks under an offscreen QApplication (widgets allowed)
// with message boxes answered, then runs `cleanUp` and drops what PrepareDatabase made.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {});

// Ends the benchmark with `failure` and the last message the program showed, which says why.
void Fail(benchmark::State& state, const char* failure);

// Says the row times a write the user watches under its progress (with Stop where the screen has
// one), not a screen the user waits for: the table lists it apart among the rows over half a second.
void MarkUnderProgress(benchmark::State& state);
// Says the row times a read the screen makes behind its first rows under a note of what it reads.
void MarkUnderNote(benchmark::State& state);

// Runs a statement on gConn; a failure is printed and gives false.
bool Exec(const QString& sql, const QVariantList& params = {});
// "WITH RECURSIVE n(i) ...": the numbers 1 to the statement's first parameter, to fill tables in one statement.
QString NumbersUpTo();
// The day `i % days` after 2023-01-01 (at 10:00 when `timed`) of the numbers NumbersUpTo
// counts, as each engine writes it.
QString DayAfter2023(int days, bool timed);
// A cash payment method of tenant 1 on a head of its own ("BENCH CASH"); 0 on failure.
int AddCashMethod();
// The fill's ledger rows on their business day, as the ledger's writers date them (the
// upgrade pass's own dating of stored rows); false when a statement failed.
bool DateLedgerRows();
// Refreshes the planner's statistics after a fill, of every table or of `tables`, and on
// PostgreSQL writes the fill's pages out before a benchmark's clock starts.
bool Analyze();
bool AnalyzeTables(std::initializer_list<const char*> tables);
// On SQLite copies the write-ahead log into the database and empties it (no-op elsewhere); the next
// commit writes it from its start.
bool EmptyWriteAheadLog();

// Reads the first `count` rows (all when fewer), as a screen shows them when its list is filled.
template <class Row>
void ReadShownRows(const RowsOnDemand<Row>& rows, qsizetype count)
{
    for (qsizetype i = 0; i < std::min(count, rows.size()); ++i) {
        Row row = rows.at(i);
        benchmark::DoNotOptimize(row);
    }
}

// The middle of `values` (the upper of the two middle ones for an even count).
double Median(std::vector<double> values);

// Runs `post(i)` `count` times in a row and sets the counters first_ms_per_post and
// last_ms_per_post (the median of the first and last `sample` runs: a checkpoint or a busy
// neighbour moves a mean, not the typical post) and last_over_first, with the program's own
// processor time of those posts beside them (first_cpu_ms_per_post, last_cpu_ms_per_post), the
// PostgreSQL server's when it runs on this machine (first_server_cpu_ms_per_post,
// last_server_cpu_ms_per_post), and the wait of their outermost commit, which is the wait for the
// server's disk, apart (first_commit_ms_per_post, last_commit_ms_per_post, and
// apart_from_commit_last_over_first for the rest of the post); and the engine's own counts of
// those posts' work, the mean per post, which a busy machine does not move (EngineWork::Report:
// first_work_per_post, last_work_per_post, work_last_over_first). `prepare(i)`, when given, runs
// before each post, neither timed nor counted. A run that returns false ends the benchmark with
// `failure`.
void TimeFirstAndLast(benchmark::State& state, int count, int sample, const char* failure,
                      const std::function<bool(int i)>& post, const std::function<bool(int i)>& prepare = {});

// As TimeFirstAndLast for a long run, over which this machine's speed drifts by a third: `post(i)`
// runs `count` times untimed on gConn's database, then the next `sample` posts there (the last)
// take turns, in rounds, with the first `sample` on `fresh`, a database set up alike, so the
// drift falls on both; both are analysed first.
void TimeFirstAndLastInTurns(benchmark::State& state, int count, int sample, const db::ConnectionSettings& fresh,
                             const char* failure, const std::function<bool(int i)>& post);

} // namespace BenchSupport
