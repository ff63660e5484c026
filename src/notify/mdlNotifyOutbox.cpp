#include "mdlNotifyOutbox.h"
#include "core/db/mdlDB.h"
#include "mdlEmailTransport.h"
#include "mdlSmsTransport.h"
#include "mdlWhatsAppTransport.h"
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace mdlNotifyOutbox {

namespace {

// A log row must not join a transaction that may still roll back: while one is open,
// the queue waits this long and looks again.
constexpr int kRetryMs = 200;

QList<OutgoingMessage> g_waiting;
bool g_sending = false;
bool g_scheduled = false;

void Deliver(OutgoingMessage message)
{
    mdlNotificationLog::LogEntry& e = message.entry;
    QString resultText;
    bool sent = false;
    if (e.channel == QLatin1String("SMS"))
        sent = mdlSmsTransport::SendSmsThroughGateway(message.gateway, e.recipientAddress, e.message, resultText);
    else if (e.channel == QLatin1String("WHATSAPP"))
        sent = mdlWhatsAppTransport::SendWhatsAppMessage(message.gateway, e.recipientAddress, e.message, resultText);
    else
        sent = mdlEmailTransport::SendEmailThroughGateway(message.gateway, e.recipientAddress, message.subject,
                                                           e.message, resultText);
    e.status = sent ? QStringLiteral("SENT") : QStringLiteral("FAILED");
    e.errorText = mdlGatewaySelect::WithoutSecrets(message.gateway, resultText);
    mdlNotificationLog::WriteLogEntry(e);
}

// One message at a time, oldest first; messages queued meanwhile (a send lets the event
// loop run) join the same pass.
void SendWaiting()
{
    if (g_sending)
        return;
    g_sending = true;
    while (!g_waiting.isEmpty())
        Deliver(g_waiting.takeFirst());
    g_sending = false;
}

void Schedule(int delayMs)
{
    if (g_scheduled)
        return;
    g_scheduled = true;
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [] {
        g_scheduled = false;
        if (gConn.TransactionDepth() > 0)
            Schedule(kRetryMs);
        else
            SendWaiting();
    });
}

bool HasEventLoop()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void Post(const QList<OutgoingMessage>& messages)
{
    if (messages.isEmpty())
        return;
    if (!HasEventLoop()) {
        for (const OutgoingMessage& message : messages)
            Deliver(message);
        return;
    }
    g_waiting += messages;
    static const QMetaObject::Connection flushOnQuit =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &Flush);
    Q_UNUSED(flushOnQuit);
    Schedule(0);
}

void Flush()
{
    SendWaiting();
}

int Pending()
{
    return static_cast<int>(g_waiting.size());
}

} // namespace mdlNotifyOutbox
