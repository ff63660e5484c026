#pragma once
// Held around the full start-up pass so two workstations never create, upgrade or seed
// one database at the same time.
#include <QLockFile>
#include <functional>
#include <memory>

namespace mdlStartupLock {

class StartupLock {
public:
    // Takes the lock at once when it is free; otherwise calls `waiting` once and waits, for
    // a bounded time, for the workstation that holds it.
    explicit StartupLock(const std::function<void()>& waiting = {});
    ~StartupLock();
    StartupLock(const StartupLock&) = delete;
    StartupLock& operator=(const StartupLock&) = delete;
    bool Acquired() const { return m_acquired; }

private:
    bool m_acquired = false;
    std::unique_ptr<QLockFile> m_file;
};

} // namespace mdlStartupLock
