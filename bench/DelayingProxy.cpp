/*
 * Relays bytes between clients on a loopback port and a server, holding each chunk in a queue
 * until its delay has passed. The constructor binds the listener and starts one thread, which runs
 * Serve and alone owns the links. Other threads steer it only through two atomics, the delay and
 * the stop flag. Each pass waits, reads, accepts a client, then writes what is due. The destructor
 * joins the thread before closing the listener, which the thread still polls until then.
 */
#include "DelayingProxy.h"
#include <QtGlobal>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Bytes read from one side, to be written to the other once due.
struct Held {
    // Fixed when the bytes are read, so a later change of the delay leaves them alone.
    Clock::time_point due;
    std::string bytes;
};

// A client's connection and the server's for it, with what each direction holds back.
struct Link {
    int client = -1;
    int server = -1;
    std::deque<Held> toServer, toClient;
};

// Turns off Nagle's algorithm, which can keep a small write back until earlier data is
// acknowledged and so add a wait beyond the chosen one.
void NoDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int ConnectToServer(const QString& server, int port)
{
    if (server.startsWith(QLatin1Char('/'))) {
        // For the folder /tmp and port 5432 this gives /tmp/.s.PGSQL.5432.
        const QByteArray path = (server + QStringLiteral("/.s.PGSQL.%1").arg(port)).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path that fills sun_path would leave no room for its closing zero, so it is refused
        // rather than cut.
        if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
            return -1;
        std::memcpy(address.sun_path, path.constData(), path.size());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0)
            close(fd);
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(server.toLocal8Bit().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            // Back to -1 after a failed connect, because the loop tries the next address only
            // while fd is negative.
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd >= 0)
        NoDelay(fd);
    return fd;
}

bool WriteAll(int fd, const std::string& bytes)
{
    // One write may take only part of the bytes, so each turn goes on from what was sent.
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads what `from` has into `into`, due after `half`; false when `from` closed.
bool ReadInto(int from, std::deque<Held>& into, std::chrono::microseconds half)
{
    char buffer[65536];
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    // A round trip of 5 ms is stored as 2500 microseconds, added once here for each direction.
    into.push_back({Clock::now() + half, std::string(buffer, static_cast<size_t>(n))});
    return true;
}

// Writes what is due; false when the other side is gone.
bool SendDue(int to, std::deque<Held>& held, Clock::time_point now)
{
    // Stops at the first chunk not yet due, even if a shorter delay has made a later one due
    // sooner, so the bytes keep their order.
    while (!held.empty() && held.front().due <= now) {
        if (!WriteAll(to, held.front().bytes))
            return false;
        held.pop_front();
    }
    return true;
}

void Close(Link& link)
{
    close(link.client);
    close(link.server);
    // The -1 marks the link as dead; it stays in the vector until the end of the pass, so the
    // indexes into the poll list still match.
    link.client = link.server = -1;
}

} // namespace

DelayingProxy::DelayingProxy(const QString& server, int port) : m_server(server), m_serverPort(port)
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in address is zero, so the system picks a free one and getsockname reads it back.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_listener, 16) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        qFatal("the delaying proxy cannot listen: %s", std::strerror(errno));
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

DelayingProxy::~DelayingProxy()
{
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

void DelayingProxy::Serve()
{
    std::vector<Link> links;
    while (!m_stop) {
        const auto now = Clock::now();
        // Wake for the next bytes due (to the microsecond: a shop's link is a millisecond), and at
        // least every 20 ms to see a stop.
        std::chrono::microseconds wait = std::chrono::milliseconds(20);
        for (const Link& link : links)
            for (const std::deque<Held>* held : {&link.toServer, &link.toClient})
                if (!held->empty())
                    wait = std::min(wait, std::chrono::ceil<std::chrono::microseconds>(held->front().due - now));
        // Overdue bytes make the wait negative, which ppoll rejects; zero makes it return at once.
        wait = std::max(wait, std::chrono::microseconds(0));
        const timespec timeout{static_cast<time_t>(wait.count() / 1000000), static_cast<long>(wait.count() % 1000000 * 1000)};
        // The listener is entry 0 and link i has its client at 1 + 2i and its server at 2 + 2i,
        // which the read loop relies on.
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        for (const Link& link : links) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        ppoll(fds.data(), fds.size(), &timeout, nullptr);
        const std::chrono::microseconds half(m_halfMicros.load());
        for (size_t i = 0; i < links.size(); ++i) {
            Link& link = links.at(i);
            const bool open = (!(fds.at(1 + 2 * i).revents & (POLLIN | POLLHUP)) || ReadInto(link.client, link.toServer, half))
                && (!(fds.at(2 + 2 * i).revents & (POLLIN | POLLHUP)) || ReadInto(link.server, link.toClient, half));
            if (!open)
                Close(link);
        }
        // Accepting comes after the read loop because a new link has no entry in this pass's poll
        // list.
        if (fds.front().revents & POLLIN) {
            const int client = accept(m_listener, nullptr, nullptr);
            const int server = client >= 0 ? ConnectToServer(m_server, m_serverPort) : -1;
            if (server >= 0) {
                NoDelay(client);
                links.push_back({client, server, {}, {}});
            } else if (client >= 0) {
                close(client);
            }
        }
        // The clock is read again so that, with no delay set, bytes read in this pass are already
        // due.
        const auto sendTime = Clock::now();
        for (Link& link : links)
            if (link.client >= 0
                && (!SendDue(link.server, link.toServer, sendTime) || !SendDue(link.client, link.toClient, sendTime)))
                Close(link);
        std::erase_if(links, [](const Link& link) { return link.client < 0; });
    }
    for (Link& link : links)
        Close(link);
}
