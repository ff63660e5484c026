#pragma once
// What every benchmark program shares: a throw-away database on the backend the
// tests use, and a main() that sets up Qt quietly and drops the database at the end.
#include "core/db/mdlDB.h"
#include <functional>

namespace BenchSupport {

enum class Start { Empty, Initialised };

// Creates a new database once (empty, or a copy of the fully initialised template),
// opens it on gConn, runs `setUp` and signs in as user 1 of tenant 1, branch 1.
// Later calls return the first call's result. A failure is fatal.
void PrepareDatabase(Start start, const std::function<bool()>& setUp = {});

// The database PrepareDatabase made.
const db::ConnectionSettings& Database();

// Runs the registered benchmarks under an offscreen QApplication (widgets allowed)
// with message boxes answered, then runs `cleanUp` and drops what PrepareDatabase made.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {});

} // namespace BenchSupport
