#pragma once
// The listening side of the tests' stub servers: a socket on 127.0.0.1 at a free port,
// accepting on a thread of its own and handing each connection to `session`, one at a
// time; the connection is closed when the session returns. A client that stays silent
// for five seconds fails its reads, so no test waits on it.
#include <atomic>
#include <functional>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(std::function<void(int client)> session);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }

private:
    void Serve();

    std::function<void(int client)> m_session;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
