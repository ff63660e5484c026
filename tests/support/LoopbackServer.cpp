/*
 * Accepts local TCP connections on a background thread and passes each socket to the session
 * callback. The constructor sets up the socket and starts Serve; the destructor raises m_stop,
 * waits for the thread, then closes the socket. Sessions run one after another, so a slow one
 * holds up the next client and the destructor.
 */
#include "LoopbackServer.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer(std::function<void(int client)> session)
    : m_session(std::move(session))
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below. If a step fails,
    // Port() stays 0 and no thread starts.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

void LoopbackServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        // Wakes after 50 ms without a client so that m_stop gets noticed.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        const timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        m_session(client);
        ::close(client);
    }
}
