#pragma once
// VORN against the engine floor. A benchmark's unit of work runs once to warm up, once with
// its statements recorded (a unit that writes twice, to tell the ids each run draws), then as the
// timed loop; the recording is replayed through sqlite3 or libpq on the same database as many
// times as the loop ran, taking turns with the loop when the unit only reads (or does the same
// work every run) and after it when the unit writes. A replay binds the ids it drew itself (the
// key of the document it inserted) where the recording bound the recorded ones. Adds the
// counters raw_time (seconds per iteration) and x_raw (VORN's time over the raw time, the median
// over the turns).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include <functional>

namespace RawEngine {

// Whether each raw iteration opens its own connection (a start-up) or all share one.
enum class Connect { Once, EachTime };

// Whether a unit that writes takes turns with its replays: only one that does the same work every
// run whatever the replays left (see CompareRepeatable).
enum class Turns { UnlessWriting, Always };

// The benchmark loop over `unit`; a failed unit ends the run with `failure`.
void Compare(benchmark::State& state, const char* failure, const std::function<bool()>& unit,
             Connect connect = Connect::Once, const db::ConnectionSettings& settings = BenchSupport::Database());

// For units that wander over their inputs (a product, a party, an account a call): the replay
// runs as many recorded units as the loop ran, each on inputs of its own, rather than repeating one.
void CompareWandering(benchmark::State& state, const char* failure, const std::function<bool()>& unit);

// For units that write but do the same work every run whatever the replays left: having first set
// back what the last one wrote (the alert run deletes its alerts, the reorder run its open
// suggestions, the shift close opens its shift again), writing the same rows again (stock in and
// out of one product, a receipt of the same lines, a sale of the same cart), raising a counter (a
// document number drawn), or only adding rows (a batch of ledger rows, an audit row, a new
// document under the ids its replay draws).
// The replays take turns with the loop, as for units that only read.
void CompareRepeatable(benchmark::State& state, const char* failure, const std::function<bool()>& unit);

// For units whose extra over their statements is work the replay cannot do (a parse, a calculation,
// the texts a list shows): x_raw compares the time VORN spends in its statements (results
// included) with the raw time, and own_time is VORN's time apart from its statements (seconds
// per iteration).
void CompareOwnWork(benchmark::State& state, const char* failure, const std::function<bool()>& unit,
                    Turns turns = Turns::UnlessWriting);

// For units whose routine reports failures only on gConn: true when `work` ran without a failed statement.
bool RanClean(const std::function<void()>& work);

} // namespace RawEngine
