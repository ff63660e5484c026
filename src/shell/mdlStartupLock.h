#pragma once
// Held around the full start-up pass so two workstations never create or seed
// one database at the same time.
#include <QLockFile>
#include <memory>

namespace mdlStartupLock {

class StartupLock {
public:
    StartupLock();  // waits for a workstation that holds it
    ~StartupLock();
    StartupLock(const StartupLock&) = delete;
    StartupLock& operator=(const StartupLock&) = delete;
    bool Acquired() const { return m_acquired; }

private:
    bool m_acquired = false;
    std::unique_ptr<QLockFile> m_file;
};

} // namespace mdlStartupLock
