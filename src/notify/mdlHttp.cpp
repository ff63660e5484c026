#include "mdlHttp.h"
#include <QIODevice>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace mdlHttp {

namespace {

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool PostWithType(const QByteArray& contentType, const QString& url, const QString& body, const QString& authorization,
                  QString& resultText)
{
    Headers headers{{"Content-Type", contentType}};
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization.toUtf8()});
    const Response response = Send("POST", url, body.toUtf8(), headers);
    if (!response.completed) {
        resultText = response.error;
        return false;
    }
    if (response.status >= 200 && response.status <= 299)
        return true;
    resultText = QStringLiteral("HTTP %1: ").arg(response.status) + response.body.left(300);
    return false;
}

} // namespace

namespace {

// Where the answer's body goes, and who hears of its progress.
struct Receiver {
    std::function<bool(const char* data, qint64 size)> write;
    Progress progress;
};

size_t Deliver(char* data, size_t size, size_t count, void* target)
{
    const qint64 total = static_cast<qint64>(size * count);
    return static_cast<Receiver*>(target)->write(data, total) ? size * count : 0;
}

int Report(void* target, curl_off_t totalBytes, curl_off_t receivedBytes, curl_off_t, curl_off_t)
{
    static_cast<Receiver*>(target)->progress(static_cast<qint64>(receivedBytes), static_cast<qint64>(totalBytes));
    return 0;
}

Response Perform(const QByteArray& method, const QString& url, const QByteArray& body, const Headers& headers,
                 const Timeouts& timeouts, Receiver& receiver)
{
    GlobalInit();
    Response response;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = QStringLiteral("The HTTP client could not be started.");
        return response;
    }
    CURL* h = curl.get();
    const QByteArray address = url.toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};

    // Libcurl's own defaults would add "Accept" and "Expect"; an empty value removes them.
    curl_slist* raw = curl_slist_append(nullptr, "Accept:");
    raw = curl_slist_append(raw, "Expect:");
    for (const auto& [name, value] : headers)
        raw = curl_slist_append(raw, (name + ": " + value).constData());
    std::unique_ptr<curl_slist, ListDeleter> headerList(raw);

    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.resolveMs + timeouts.connectMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(timeouts.resolveMs + timeouts.connectMs + timeouts.sendMs + timeouts.receiveMs));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Deliver);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    if (receiver.progress) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Report);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &receiver);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
    if (method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        if (method != "POST")
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        response.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
        return response;
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    response.completed = true;
    response.status = static_cast<int>(status);
    return response;
}

} // namespace

Response Send(const QByteArray& method, const QString& url, const QByteArray& body, const Headers& headers,
              const Timeouts& timeouts)
{
    QByteArray received;
    Receiver receiver{[&received](const char* data, qint64 size) {
                          received.append(data, size);
                          return true;
                      },
                      {}};
    Response response = Perform(method, url, body, headers, timeouts, receiver);
    if (response.completed) {
        response.body = QString::fromUtf8(received);
        response.bytes = received;
    }
    return response;
}

Response Download(const QString& url, QIODevice& sink, const Headers& headers, const Timeouts& timeouts,
                  const Progress& progress)
{
    Receiver receiver{[&sink](const char* data, qint64 size) { return sink.write(data, size) == size; }, progress};
    return Perform("GET", url, {}, headers, timeouts, receiver);
}

Response Get(const QString& url, const Timeouts& timeouts)
{
    return Send("GET", url, {}, {}, timeouts);
}

bool HttpPostJson(const QString& url, const QString& body, const QString& authorization, QString& resultText)
{
    return PostWithType("application/json", url, body, authorization, resultText);
}

bool HttpPostForm(const QString& url, const QString& body, const QString& authorization, QString& resultText)
{
    return PostWithType("application/x-www-form-urlencoded", url, body, authorization, resultText);
}

} // namespace mdlHttp
