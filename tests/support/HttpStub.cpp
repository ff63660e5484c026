#include "HttpStub.h"
#include <QUrl>
#include <QUrlQuery>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

QString HttpStub::Request::Path() const
{
    return target.section(QLatin1Char('?'), 0, 0);
}

QString HttpStub::Request::Query(const QString& key) const
{
    // Keep "+" literal: the clients under test encode blanks as %20.
    QString query = target.section(QLatin1Char('?'), 1);
    query.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

HttpStub::HttpStub()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

HttpStub::~HttpStub()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

QString HttpStub::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void HttpStub::Answer(int status, const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = body;
}

QList<HttpStub::Request> HttpStub::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpStub::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        Handle(client);
        ::close(client);
    }
}

void HttpStub::Handle(int client)
{
    QByteArray data;
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    char chunk[4096];
    while (true) {
        if (headerEnd < 0 && (headerEnd = data.indexOf("\r\n\r\n")) >= 0) {
            for (const QByteArray& line : data.left(headerEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    contentLength = line.mid(15).trimmed().toLongLong();
        }
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0)
            return;
        const ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
        if (n <= 0)
            return;
        data.append(chunk, n);
    }

    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.target = QString::fromUtf8(start.value(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    request.body = data.mid(headerEnd + 4, contentLength);

    QByteArray answer;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        answer = "HTTP/1.1 " + QByteArray::number(m_status) + " Stub\r\nContent-Type: text/plain; charset=utf-8"
            + "\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
    }
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(client, answer.constData() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}
