#pragma once
// The work gConn's statements make the engine do, counted by the engine itself rather than timed:
// a count does not move with a busy neighbour, so a count that grows from the first posts to the
// last is a statement whose work grows with its table.
// SQLite: virtual machine steps (the work figure), full-scan steps and pages read, from each
// statement's own status. PostgreSQL: rows read (table rows scanned and index entries read) and rows
// written, together the work figure, from the statistics views; and shared buffers hit and read, per
// statement from pg_stat_statements when the server has it loaded (scripts/bench loads it); nothing
// without it. Buffers count every level of an index a seek passes, so they step up by one a seek when
// an index gains a level; rows do not.
#include <benchmark/benchmark.h>
#include <QString>
#include <map>
#include <memory>

namespace EngineWork {

struct SqliteCounting;

// Counts summed over a number of posts: per counter, and per statement (its text, or on PostgreSQL
// its id, whose text `texts` holds) the statement's work figure.
struct Counts {
    std::map<QString, double> totals;
    std::map<QString, double> perStatement;
    std::map<QString, QString> texts;
    // PostgreSQL: rows read from and written to each table ("read <table>", "written <table>").
    std::map<QString, double> perTable;
    int posts = 0;
    bool Known() const { return !totals.empty(); }
};

// Counts the work of gConn's statements (and of any other connection to its PostgreSQL database)
// from its making to its end, adding it to `into`. Counting happens outside the statements' own
// time only on PostgreSQL, where it is read once at each end.
class Meter {
public:
    explicit Meter(Counts* into);
    ~Meter();
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;
    // The posts made while counting, to give the counts per post.
    void CountPost() { ++m_posts; }
    // Work between a pause and the next resume is not counted (a post's untimed preparation).
    void Pause();
    void Resume();

private:
    Counts* m_into;
    int m_posts = 0;
    std::unique_ptr<SqliteCounting> m_sqlite;
    bool m_postgres = false;
    std::map<QString, double> m_rowsAtStart;
};

// Sets, for counts of the first and the last posts, each counter per post (first_<name>_per_post,
// last_<name>_per_post), the work figure per post (first_work_per_post, last_work_per_post) and
// work_last_over_first; prints the statements (and on PostgreSQL the tables) whose work per post grew
// most. Nothing when the engine's counts are unknown.
void Report(benchmark::State& state, const Counts& first, const Counts& last);

} // namespace EngineWork
