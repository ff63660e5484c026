#include "RawEngine.h"
#include "RawSession.h"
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

// Seconds for `times` replays of `trace`. A shared connection is opened and, when `warm`, warmed
// by one replay before the clock starts, as VORN's was by the recorded unit. A connection opened
// each time is the database's only one, as VORN's was: the last to close an SQLite database
// also writes its log back and removes it, which the next one to open then makes anew.
bool TimeReplays(const Trace& trace, const db::ConnectionSettings& settings, Connect connect,
                 benchmark::IterationCount times, bool warm, double* seconds, QString* error)
{
    if (connect == Connect::EachTime && gConn.IsOpen()) {
        const db::ConnectionSettings own = gConn.Settings();
        gConn.Close();
        const bool timed = TimeReplays(trace, settings, connect, times, warm, seconds, error);
        return gConn.Open(own, error) && timed;
    }
    std::unique_ptr<Session> shared;
    if (connect == Connect::Once && (!(shared = Open(settings, trace, error)) || (warm && !shared->Replay(error))))
        return false;
    const Clock::time_point start = Clock::now();
    for (benchmark::IterationCount i = 0; i < times; ++i) {
        std::unique_ptr<Session> own;
        if (!shared && !(own = Open(settings, trace, error)))
            return false;
        if (!(shared ? shared : own)->Replay(error))
            return false;
    }
    *seconds = SecondsSince(start);
    return true;
}

} // namespace

namespace {

enum class Inputs { Same, Wander };

// Runs the benchmark loop and the replays; false when either failed (the state then says why).
// With `statementSeconds`, the loop also adds up the time its statements took.
bool TimeBoth(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
              const db::ConnectionSettings& settings, Inputs inputs, double* vornSeconds, double* rawSeconds,
              double* statementSeconds = nullptr)
{
    // The first run may take a path of its own (the series a first draw creates): the second is recorded.
    Trace trace;
    if (!unit() || !Record(unit, &trace)) {
        BenchSupport::Fail(state, failure);
        return false;
    }
    gConn.SetStatementClock(statementSeconds);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if (!unit()) {
            gConn.SetStatementClock(nullptr);
            BenchSupport::Fail(state, failure);
            return false;
        }
    }
    *vornSeconds = SecondsSince(start);
    gConn.SetStatementClock(nullptr);
    benchmark::IterationCount replays = state.iterations();
    if (inputs == Inputs::Wander) {
        // As many units as the loop ran, recorded after it on inputs of their own, replayed once
        // each: the same unit over and over would find its rows in the caches every time.
        trace.clear();
        for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
            if (!Record(unit, &trace)) {
                BenchSupport::Fail(state, failure);
                return false;
            }
        replays = 1;
    }
    QString error;
    if (!TimeReplays(trace, settings, connect, replays, inputs == Inputs::Same, rawSeconds, &error)) {
        state.SkipWithError(qPrintable(QStringLiteral("raw replay: ") + error));
        return false;
    }
    return true;
}

// The loop, the replays and the ratio of their times.
void CompareInputs(benchmark::State& state, const char* failure, const std::function<bool()>& unit, Connect connect,
                   const db::ConnectionSettings& settings, Inputs inputs)
{
    double vornSeconds = 0;
    double rawSeconds = 0;
    if (!TimeBoth(state, failure, unit, connect, settings, inputs, &vornSeconds, &rawSeconds))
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

void CompareOwnWork(benchmark::State& state, const char* failure, const std::function<bool()>& unit)
{
    double vornSeconds = 0;
    double rawSeconds = 0;
    double statementSeconds = 0;
    if (!TimeBoth(state, failure, unit, Connect::Once, BenchSupport::Database(), Inputs::Same, &vornSeconds,
                  &rawSeconds, &statementSeconds))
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
