#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of outside calls: it listens on a free
// port in a thread of its own, records every request and answers each with the
// canned status and body. One request per connection.
#include "LoopbackServer.h"
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <mutex>

class HttpStub {
public:
    struct Request {
        QByteArray method;
        QString target; // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QString Path() const;
        QString Query(const QString& key) const; // decoded value of a query key
        bool HasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
    };

    HttpStub() = default;

    int Port() const { return m_server.Port(); }
    QString BaseUrl() const; // "http://127.0.0.1:<port>"

    void Answer(int status, const QByteArray& body);
    // The answer to requests of one path (query left out); other paths get the one above.
    void AnswerPath(const QString& path, int status, const QByteArray& body);
    QList<Request> Requests() const;

private:
    void Handle(int client);

    mutable std::mutex m_mutex;
    int m_status = 200;
    QByteArray m_body;
    QMap<QString, std::pair<int, QByteArray>> m_paths;
    QList<Request> m_requests;
    LoopbackServer m_server{[this](int client) { Handle(client); }}; // last: stops first
};
