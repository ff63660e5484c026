/*
 * Leaves the first group to the calling thread and gives each further one a thread with its own
 * SideRun, looking at the sides only once all threads are joined.
 */
#include "ReadsTogether.h"
#include <memory>
#include <thread>

namespace db {

namespace {

// A group's own connection and what it ran, for a caller that traces statements.
struct SideRun {
    Connection conn;
    std::vector<TracedStatement> trace;
    bool opened = false;
};

} // namespace

void RunReadsTogether(Connection& conn, const std::vector<Reads>& groups)
{
    // With two or more groups, size() - 1 and front() below are valid; an empty list takes the
    // plain loop and runs nothing.
    const bool together = groups.size() > 1 && conn.GetBackend() == Backend::PostgreSQL && conn.IsOpen()
        && conn.TransactionDepth() == 0;
    if (!together) {
        for (const Reads& reads : groups)
            reads(conn);
        return;
    }
    std::vector<TracedStatement>* sink = conn.TraceSink();
    std::vector<std::unique_ptr<SideRun>> sides;
    std::vector<std::thread> threads;
    sides.reserve(groups.size() - 1);
    threads.reserve(groups.size() - 1);
    for (size_t i = 1; i < groups.size(); ++i) {
        SideRun* side = sides.emplace_back(std::make_unique<SideRun>()).get();
        threads.emplace_back([side, &reads = groups[i], &settings = conn.Settings(), sink] {
            side->opened = side->conn.Open(settings);
            if (!side->opened)
                return;
            if (sink)
                side->conn.SetTrace(&side->trace);
            reads(side->conn);
        });
    }
    groups.front()(conn);
    // Until its join, a side's `opened` and `trace` belong to its thread.
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < sides.size(); ++i) {
        SideRun& side = *sides[i];
        if (!side.opened) {
            // sides[0] stands for groups[1], hence the + 1; its thread returned before reading, so
            // the group runs just once.
            groups[i + 1](conn);
            continue;
        }
        if (sink)
            sink->insert(sink->end(), side.trace.begin(), side.trace.end());
    }
}

} // namespace db
