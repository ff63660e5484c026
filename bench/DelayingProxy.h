#pragma once
// A loopback TCP proxy in front of a PostgreSQL server that holds back what passes in each
// direction by half a chosen round trip, so a benchmark meets the server as over a slow link.
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class DelayingProxy {
public:
    // Listens on a free loopback port; each connection made to it is passed on to `server` (a host
    // name, or the folder of the server's socket) at `port`. A failure to listen is fatal.
    DelayingProxy(const QString& server, int port);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    int Port() const { return m_port; }
    // From now on each direction waits half of `ms`.
    void SetRoundTripMs(int ms) { m_halfMicros = ms * 500; }

private:
    void Serve();

    QString m_server;
    int m_serverPort = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_halfMicros{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
