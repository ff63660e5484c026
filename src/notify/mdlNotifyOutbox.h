#pragma once
// Messages of the notification dispatch waiting to leave. The dispatch hands them over
// and returns, so the save that raised the action never waits on a gateway; they go out
// one by one from the event loop once the caller is done (each network wait on a worker
// thread while the window keeps painting), and each leaves its log row, sent or failed.
#include "mdlGatewaySelect.h"
#include "mdlNotificationLog.h"
#include <QList>

namespace mdlNotifyOutbox {

struct OutgoingMessage {
    // Tenant, branch, key, reference, channel, recipient, address and message as made;
    // the status and error text are those of the send.
    mdlNotificationLog::LogEntry entry;
    QString subject; // e-mail only
    mdlGatewaySelect::GatewayRecord gateway;
};

// Queues the messages behind those already waiting. Without an event loop to send them
// from (no application object, or another thread) they are sent at once.
void Post(const QList<OutgoingMessage>& messages);

// Sends and logs every message still waiting, now. Run when the program quits, and by tests.
void Flush();

// Messages waiting.
int Pending();

} // namespace mdlNotifyOutbox
