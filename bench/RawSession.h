#pragma once
// One connection straight through the engine's C interface (sqlite3 or libpq) that replays
// traced statements, each distinct statement prepared once.
#include "core/db/mdlDB.h"
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace RawEngine {

using Trace = std::vector<db::TracedStatement>;

// A traced value the way the engine takes it, bound as VORN's own session binds it. On SQLite
// `text` holds a text or blob; on PostgreSQL it holds what VORN's session sends, with its type
// OID (0 leaves the type to the server) and format (1 for bytes).
struct Value {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    std::string text;
    unsigned int type = 0;
    int format = 0;
};

// The trace as distinct statements and the steps that run them, values converted once.
struct Plan {
    struct Step {
        int statement;
        std::vector<Value> values;
    };
    QStringList statements;
    std::vector<Step> steps;
};
Plan MakePlan(const Trace& trace, db::Backend backend);

class Session {
public:
    virtual ~Session() = default;
    // Runs the steps from `first` up to `last` once, in order; false (and `error`) at the first failure.
    virtual bool Replay(std::size_t first, std::size_t last, QString* error) = 0;
};

// Opens a connection with the session settings VORN's own connections use and prepares
// the statements of `trace`; nullptr (and `error`) on failure.
std::unique_ptr<Session> Open(const db::ConnectionSettings& settings, const Trace& trace, QString* error);

std::unique_ptr<Session> OpenSqlite(const db::ConnectionSettings& settings, Plan plan, QString* error);
std::unique_ptr<Session> OpenLibpq(const db::ConnectionSettings& settings, Plan plan, QString* error);

} // namespace RawEngine
