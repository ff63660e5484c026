/*
 * Plays an HTTP server for tests: Handle reads one request from a connected socket, records it and
 * sends back a prepared answer. An answer set for the request's path wins over the general one
 * from Answer. The mutex guards the answers and the recorded requests, so tests can set and read
 * them while a request is handled.
 */
#include "HttpStub.h"
#include <QUrl>
#include <QUrlQuery>
#include <poll.h>
#include <sys/socket.h>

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

QString HttpStub::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void HttpStub::Answer(int status, const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = body;
}

void HttpStub::AnswerPath(const QString& path, int status, const QByteArray& body)
{
    std::lock_guard lock(m_mutex);
    m_paths.insert(path, {status, body});
}

QList<HttpStub::Request> HttpStub::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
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
        // The 4 is the blank line's own bytes: with headers ending at 100 and a length of 20,
        // reading stops at 124 bytes. Without a Content-Length the body counts as empty.
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd readable{client, POLLIN, 0};
        // Two seconds of silence end the exchange with nothing recorded and no answer.
        if (::poll(&readable, 1, 2000) <= 0)
            return;
        const ssize_t n = ::recv(client, chunk, sizeof(chunk), 0);
        if (n <= 0)
            return;
        data.append(chunk, n);
    }

    Request request;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    // Splitting at \n leaves a \r on each line, which trimmed() removes. value() gives an empty
    // array for a missing part, so a malformed start line does not index out of range.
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
        const auto [status, body] = m_paths.value(request.Path(), {m_status, m_body});
        answer = "HTTP/1.1 " + QByteArray::number(status) + " Stub\r\nContent-Type: text/plain; charset=utf-8"
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    // send may take only part of the answer, so it goes on from where it stopped. MSG_NOSIGNAL
    // turns a closed connection into an error instead of a signal that would end the test program.
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(client, answer.constData() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}
