#pragma once
// The program's one HTTP client: synchronous requests over libcurl, each bounded by
// its time-outs. Nothing here logs: addresses and bodies may carry credentials.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QIODevice;

namespace mdlHttp {

// Milliseconds per phase. The client knows two limits: resolve + connect for the
// connection, and the sum of all four for the whole request.
struct Timeouts {
    int resolveMs = 5000;
    int connectMs = 5000;
    int sendMs = 15000;
    int receiveMs = 15000;
};

struct Response {
    bool completed = false; // an answer arrived (whatever its status)
    int status = 0;
    QString body; // the answer as UTF-8 text
    QByteArray bytes; // the answer as received (empty for a download)
    QString error; // why no answer arrived; empty when one did
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

// One request to an http or https address; no redirects are followed and no header
// is sent but the given ones.
Response Send(const QByteArray& method, const QString& url, const QByteArray& body = {}, const Headers& headers = {},
              const Timeouts& timeouts = {});
Response Get(const QString& url, const Timeouts& timeouts = {});

// Bytes received so far and the announced total (0 while unknown). Called on the
// thread that runs the request.
using Progress = std::function<void(qint64 received, qint64 total)>;

// A GET whose answer goes into `sink` as it arrives, whatever its status; the sink
// refusing a write ends the transfer with an error. The response carries no body.
Response Download(const QString& url, QIODevice& sink, const Headers& headers, const Timeouts& timeouts,
                  const Progress& progress = {});

// POSTs the body as given, with the Authorization header when `authorization` is not
// empty. True for a status from 200 to 299; otherwise false with `resultText` set to
// "HTTP <status>: " and the first 300 characters of the answer, or to the error's
// description when no answer arrived. `resultText` is left alone on success.
bool HttpPostJson(const QString& url, const QString& body, const QString& authorization, QString& resultText);
bool HttpPostForm(const QString& url, const QString& body, const QString& authorization, QString& resultText);

} // namespace mdlHttp
