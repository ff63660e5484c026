#include "RawEngine.h"
#include "RawSession.h"
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

namespace RawEngine {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool Record(const std::function<bool()>& unit, Trace* trace)
{
    gConn.SetTrace(trace);
    const bool done = unit();
    gConn.SetTrace(nullptr);
    return done;
}

enum class Inputs { Same, Wander };

// Whether a unit that writes takes turns with its replays: only one that does the same work every run.
enum class Turns { UnlessWriting, Always };

// The raw side: the recording replayed through sqlite3 or libpq, a round at a time. A shared
// connection opens at the first round and, for the one unit replayed over and over, is warmed by
// one replay before the clock starts, as VORN's was by the recorded unit. A connection opened each
// time is the database's only one, as VORN's was: the last to close an SQLite database also writes
// its log back and removes it, which the next one to open then makes anew.
class Replays {
public:
    // `unitEnds`: where each recorded unit's statements end in `trace`.
    Replays(const Trace& trace, std::vector<std::size_t> unitEnds, Inputs inputs,
            const db::ConnectionSettings& settings, Connect connect)
        : m_trace(trace), m_unitEnds(std::move(unitEnds)), m_inputs(inputs), m_settings(settings), m_connect(connect)
    {
    }

    // Adds the seconds of `units` replays: of the one recorded unit, or of the next wandering units once each.
    bool Time(benchmark::IterationCount units, double* seconds, QString* error)
    {
        if (m_connect == Connect::EachTime && gConn.IsOpen()) {
            const db::ConnectionSettings own = gConn.Settings();
            gConn.Close();
            const bool timed = Time(units, seconds, error);
            return gConn.Open(own, error) && timed;
        }
        if (m_connect == Connect::Once && !m_shared
            && (!(m_shared = Open(m_settings, m_trace, error))
                || (m_inputs == Inputs::Same && !m_shared->Replay(0, m_trace.size(), error))))
            return false;
        const Clock::time_point start = Clock::now();
        for (benchmark::IterationCount i = 0; i < units; ++i) {
            std::size_t first = 0;
            std::size_t last = m_trace.size();
            if (m_inputs == Inputs::Wander) {
                first = m_next == 0 ? 0 : m_unitEnds[m_next - 1];
                last = m_unitEnds[m_next++];
            }
            std::unique_ptr<Session> own;
            if (!m_shared && !(own = Open(m_settings, m_trace, error)))
                return false;
            if (!(m_shared ? m_shared : own)->Replay(first, last, error))
                return false;
        }
        *seconds += SecondsSince(start);
        return true;
    }

private:
    const Trace& m_trace;
    const std::vector<std::size_t> m_unitEnds;
    const Inputs m_inputs;
    const db::ConnectionSettings& m_settings;
    const Connect m_connect;
    std::unique_ptr<Session> m_shared;
    std::size_t m_next = 0;
};

// A unit that only reads and its replays take turns in this many rounds, so that whatever else the
// machine does while a benchmark runs (the disk's other writers, the host's share of the processors)
// falls on both alike rather than on whichever ran first. A unit that writes could take up what the
// replays leave behind (a batch they add and do not post, a number they set back), so its replays
// wait for the end of the loop, unless it does the same work every run.
constexpr benchmark::IterationCount kRounds = 16;

bool Writes(const db::TracedStatement& statement)
{
    static const QRegularExpression reads(QStringLiteral("^\\s*(SELECT|BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression changes(QStringLiteral("\\b(INSERT|UPDATE|DELETE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString& sql = statement.sql;
    if (sql.trimmed().startsWith(QStringLiteral("WITH"), Qt::CaseInsensitive))
        return changes.match(sql).hasMatch();
    return !reads.match(sql).hasMatch();
}

// Runs the benchmark loop and the replays; false when either failed (the state then says why).
// With `statementSeconds`, the loop also adds up the time its statements took.
bool TimeBoth(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
              const db::ConnectionSettings& settings, Inputs inputs, Turns turns, double* vornSeconds,
              double* rawSeconds, double* statementSeconds = nullptr)
{
    // The first run may take a path of its own (the series a first draw creates): the second is
    // recorded. Units that wander over their inputs are recorded as many as the loop will run, on
    // inputs of their own, and replayed once each: the same unit over and over would find its rows
    // in the caches every time.
    Trace trace;
    std::vector<std::size_t> unitEnds;
    const benchmark::IterationCount recorded = inputs == Inputs::Same ? 1 : state.max_iterations;
    bool recordedAll = unit();
    for (benchmark::IterationCount i = 0; recordedAll && i < recorded; ++i) {
        recordedAll = Record(unit, &trace);
        unitEnds.push_back(trace.size());
    }
    if (!recordedAll) {
        BenchSupport::Fail(state, failure);
        return false;
    }
    Replays replays(trace, std::move(unitEnds), inputs, settings, connect);
    const auto replayRound = [&](benchmark::IterationCount units) {
        QString error;
        if (replays.Time(units, rawSeconds, &error))
            return true;
        state.SkipWithError(qPrintable(QStringLiteral("raw replay: ") + error));
        return false;
    };
    const benchmark::IterationCount rounds =
        turns == Turns::Always || std::none_of(trace.begin(), trace.end(), Writes) ? kRounds : 1;
    const benchmark::IterationCount perRound = std::max<benchmark::IterationCount>(1, state.max_iterations / rounds);
    benchmark::IterationCount inRound = 0;
    gConn.SetStatementClock(statementSeconds);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if (!unit()) {
            gConn.SetStatementClock(nullptr);
            BenchSupport::Fail(state, failure);
            return false;
        }
        if (++inRound < perRound)
            continue;
        *vornSeconds += SecondsSince(start);
        state.PauseTiming();
        const bool replayed = replayRound(inRound);
        state.ResumeTiming();
        if (!replayed) {
            gConn.SetStatementClock(nullptr);
            return false;
        }
        inRound = 0;
        start = Clock::now();
    }
    *vornSeconds += SecondsSince(start);
    gConn.SetStatementClock(nullptr);
    return inRound == 0 || replayRound(inRound);
}

// The loop, the replays and the ratio of their times.
void CompareInputs(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
                   const db::ConnectionSettings& settings, Inputs inputs, Turns turns = Turns::UnlessWriting)
{
    double vornSeconds = 0;
    double rawSeconds = 0;
    if (!TimeBoth(state, failure, unit, connect, settings, inputs, turns, &vornSeconds, &rawSeconds))
        return;
    state.counters["raw_time"] = rawSeconds / static_cast<double>(state.iterations());
    state.counters["x_raw"] = vornSeconds / rawSeconds;
}

} // namespace

void Compare(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
             const db::ConnectionSettings& settings)
{
    CompareInputs(state, failure, unit, connect, settings, Inputs::Same);
}

void CompareWandering(benchmark::State& state, const char* failure, const std::function<bool()>& unit)
{
    CompareInputs(state, failure, unit, Connect::Once, BenchSupport::Database(), Inputs::Wander);
}

void CompareRepeatable(benchmark::State& state, const char* failure, const std::function<bool()>& unit)
{
    CompareInputs(state, failure, unit, Connect::Once, BenchSupport::Database(), Inputs::Same, Turns::Always);
}

void CompareOwnWork(benchmark::State& state, const char* failure, const std::function<bool()>& unit)
{
    double vornSeconds = 0;
    double rawSeconds = 0;
    double statementSeconds = 0;
    if (!TimeBoth(state, failure, unit, Connect::Once, BenchSupport::Database(), Inputs::Same, Turns::UnlessWriting,
                  &vornSeconds, &rawSeconds, &statementSeconds))
        return;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["raw_time"] = rawSeconds / iterations;
    state.counters["x_raw"] = statementSeconds / rawSeconds;
    state.counters["own_time"] = (vornSeconds - statementSeconds) / iterations;
}

bool RanClean(const std::function<void()>& work)
{
    const int before = gConn.ErrorCount();
    work();
    return gConn.ErrorCount() == before;
}

} // namespace RawEngine
