#include "RawEngine.h"
#include "RawSession.h"
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <utility>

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

// The raw side: the recording replayed through sqlite3 or libpq, a round at a time. A shared
// connection opens at the first round and, for the one unit replayed over and over, is warmed by
// one replay before the clock starts, as VORN's was by the recorded unit. A connection opened each
// time is the database's only one, as VORN's was: the last to close an SQLite database also writes
// its log back and removes it, which the next one to open then makes anew.
class Replays {
public:
    // `unitEnds`: where each recorded unit's statements end in `trace`; `twin`: the one unit
    // recorded a run earlier, when it writes.
    Replays(const Trace& trace, const Trace& twin, std::vector<std::size_t> unitEnds, Inputs inputs,
            const db::ConnectionSettings& settings, Connect connect)
        : m_trace(trace), m_twin(twin), m_unitEnds(std::move(unitEnds)), m_inputs(inputs), m_settings(settings),
          m_connect(connect)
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
            && (!(m_shared = Open(m_settings, m_trace, m_twin, error))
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
            if (!m_shared && !(own = Open(m_settings, m_trace, m_twin, error)))
                return false;
            if (!(m_shared ? m_shared : own)->Replay(first, last, error))
                return false;
        }
        *seconds += SecondsSince(start);
        return true;
    }

private:
    const Trace& m_trace;
    const Trace& m_twin;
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
// A slow unit runs only a few times in the loop (once at half a second or more), each run its own
// turn; it takes at least this many turns with its replays, the rest after the loop, and the ratio
// is the median of the turns' own. This machine's speed wanders by a third over seconds, so a few
// slow moments of it must not set the ratio.
constexpr std::size_t kFewestTurns = 15;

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

// Seconds of one turn: VORN's units, the time they spent in statements (when clocked) and their replays.
struct Turn {
    double vorn = 0;
    double statements = 0;
    double raw = 0;
};

struct Timing {
    std::vector<Turn> turns;
    benchmark::IterationCount units = 0;

    double PerUnit(double Turn::*part) const
    {
        double seconds = 0;
        for (const Turn& turn : turns)
            seconds += turn.*part;
        return seconds / static_cast<double>(units);
    }

    // The median over the turns of `part` over the raw time.
    double Ratio(double Turn::*part) const
    {
        std::vector<double> ratios;
        for (const Turn& turn : turns)
            ratios.push_back(turn.*part / turn.raw);
        return BenchSupport::Median(std::move(ratios));
    }
};

// Runs the benchmark loop and the replays, in turns; false when either failed (the state then says why).
// With `clockStatements`, each turn also adds up the time VORN's statements took.
bool TimeBoth(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
              const db::ConnectionSettings& settings, Inputs inputs, Turns turns, bool clockStatements, Timing* timing)
{
    // The first run may take a path of its own (the series a first draw creates): the second is
    // recorded. Units that wander over their inputs are recorded as many as the loop and the turns
    // after it will run, on inputs of their own, and replayed once each: the same unit over and over
    // would find its rows in the caches every time. The one unit that writes is recorded once more,
    // the earlier run its twin, which tells the ids each run draws.
    Trace trace;
    Trace twin;
    std::vector<std::size_t> unitEnds;
    const auto record = [&](benchmark::IterationCount units) {
        for (benchmark::IterationCount i = 0; i < units; ++i) {
            if (!Record(unit, &trace))
                return false;
            unitEnds.push_back(trace.size());
        }
        return true;
    };
    const auto failed = [&] {
        BenchSupport::Fail(state, failure);
        return false;
    };
    if (!unit() || !record(inputs == Inputs::Same ? 1 : state.max_iterations))
        return failed();
    const bool writes = std::any_of(trace.begin(), trace.end(), Writes);
    if (inputs == Inputs::Same && writes) {
        twin = std::exchange(trace, {});
        unitEnds.clear();
        if (!record(1))
            return failed();
    }
    const bool takesTurns = turns == Turns::Always || !writes;
    const benchmark::IterationCount perRound =
        std::max<benchmark::IterationCount>(1, state.max_iterations / (takesTurns ? kRounds : 1));
    const auto turnsInLoop = static_cast<std::size_t>((state.max_iterations + perRound - 1) / perRound);
    const std::size_t turnsAfter = takesTurns && turnsInLoop < kFewestTurns ? kFewestTurns - turnsInLoop : 0;
    if (inputs == Inputs::Wander && !record(static_cast<benchmark::IterationCount>(turnsAfter)))
        return failed();
    Replays replays(trace, twin, std::move(unitEnds), inputs, settings, connect);
    double statementSeconds = 0;
    Turn turn;
    Clock::time_point start;
    const auto startTurn = [&] {
        turn = {};
        turn.statements = -statementSeconds;
        start = Clock::now();
    };
    // Ends the turn of `units` units with as many replays.
    const auto endTurn = [&](benchmark::IterationCount units) {
        turn.vorn = SecondsSince(start);
        turn.statements += statementSeconds;
        QString error;
        if (!replays.Time(units, &turn.raw, &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("raw replay: ") + error));
            return false;
        }
        // On SQLite the commit that fills the write-ahead log copies it into the database, whichever
        // side made the log: every turn starts with it empty, so neither takes up the other's.
        if (!BenchSupport::EmptyWriteAheadLog()) {
            state.SkipWithError("the write-ahead log was not emptied");
            return false;
        }
        timing->turns.push_back(turn);
        timing->units += units;
        return true;
    };
    gConn.SetStatementClock(clockStatements ? &statementSeconds : nullptr);
    const auto unclock = qScopeGuard([] { gConn.SetStatementClock(nullptr); });
    benchmark::IterationCount inRound = 0;
    startTurn();
    for (auto _ : state) {
        if (!unit())
            return failed();
        if (++inRound < perRound)
            continue;
        state.PauseTiming();
        // A failed turn has ended the benchmark with its error: the clock stays stopped.
        if (!endTurn(inRound))
            return false;
        state.ResumeTiming();
        inRound = 0;
        startTurn();
    }
    if (inRound > 0 && !endTurn(inRound))
        return false;
    for (std::size_t i = 0; i < turnsAfter; ++i) {
        startTurn();
        if (!unit())
            return failed();
        if (!endTurn(1))
            return false;
    }
    return true;
}

// The loop, the replays and the ratio of their times.
void CompareInputs(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
                   const db::ConnectionSettings& settings, Inputs inputs, Turns turns = Turns::UnlessWriting)
{
    Timing timing;
    if (!TimeBoth(state, failure, unit, connect, settings, inputs, turns, false, &timing))
        return;
    state.counters["raw_time"] = timing.PerUnit(&Turn::raw);
    state.counters["x_raw"] = timing.Ratio(&Turn::vorn);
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

void CompareOwnWork(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Turns turns)
{
    Timing timing;
    if (!TimeBoth(state, failure, unit, Connect::Once, BenchSupport::Database(), Inputs::Same, turns, true, &timing))
        return;
    state.counters["raw_time"] = timing.PerUnit(&Turn::raw);
    state.counters["x_raw"] = timing.Ratio(&Turn::statements);
    state.counters["own_time"] = timing.PerUnit(&Turn::vorn) - timing.PerUnit(&Turn::statements);
}

bool RanClean(const std::function<void()>& work)
{
    const int before = gConn.ErrorCount();
    work();
    return gConn.ErrorCount() == before;
}

} // namespace RawEngine
