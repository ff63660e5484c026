#pragma once
// One connection straight through the engine's C interface (sqlite3 or libpq) that replays
// traced statements, each distinct statement prepared once.
#include "core/db/mdlDB.h"
#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>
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
// A unit that writes draws ids of its own each run (the key of the document it inserts, of
// its first line): the replay takes the ones it draws, not the recorded ones. A step's first
// row may hold such an id (`draws`: an integer column named as an id, its value changed from
// one recorded run to the next), and a later step's value may carry it (`carries`: a value
// that was that id in both runs); each drawn id has a slot of its own.
struct Plan {
    struct Drawn {
        int column;
        int slot;
    };
    struct Carried {
        int value; // into the step's values
        int slot;
    };
    struct Step {
        int statement;
        bool plannedEachRun; // as VORN's session sends it: planned for its values on every run
        std::vector<Value> values;
        std::vector<Drawn> draws;
        std::vector<Carried> carries;
    };
    QStringList statements;
    std::vector<Step> steps;
    int drawnIds = 0;
};
// `twin`: the unit recorded one run earlier, whose differences from `trace` tell the ids
// drawn; empty when there is none (a unit that only reads, units on inputs of their own).
Plan MakePlan(const Trace& trace, const Trace& twin, db::Backend backend);

// The ids one replay of a unit drew, by slot: none at its start.
class DrawnIds {
public:
    explicit DrawnIds(int count) : m_ids(static_cast<std::size_t>(count)) {}
    void Clear() { std::fill(m_ids.begin(), m_ids.end(), std::nullopt); }
    void Keep(const Plan::Drawn& drawn, qint64 id) { m_ids[static_cast<std::size_t>(drawn.slot)] = id; }
    const std::optional<qint64>& Of(const Plan::Carried& carried) const
    {
        return m_ids[static_cast<std::size_t>(carried.slot)];
    }

private:
    std::vector<std::optional<qint64>> m_ids;
};

class Session {
public:
    virtual ~Session() = default;
    // Runs the steps from `first` up to `last` once, in order; false (and `error`) at the first failure.
    virtual bool Replay(std::size_t first, std::size_t last, QString* error) = 0;
};

// Opens a connection with the session settings VORN's own connections use and prepares
// the statements of `trace`; nullptr (and `error`) on failure.
std::unique_ptr<Session> Open(const db::ConnectionSettings& settings, const Trace& trace, const Trace& twin,
                              QString* error);

std::unique_ptr<Session> OpenSqlite(const db::ConnectionSettings& settings, Plan plan, QString* error);
std::unique_ptr<Session> OpenLibpq(const db::ConnectionSettings& settings, Plan plan, QString* error);

} // namespace RawEngine
