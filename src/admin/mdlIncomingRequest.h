#pragma once
// Requests the current tenant's parties sent from the portal, as staff see and decide them.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mdlIncomingRequest {

struct RequestRow {
    int id = 0;
    QDateTime created; // invalid when not stored
    QString partyName;
    QString moduleKey;
    QString requestType;
    QString subject;
    QString priority;
    QString status;
};

// The tenant's requests whose party exists, newest first; "ALL" (or empty) drops a filter.
// Empty when they cannot be read.
QList<RequestRow> ListRequests(const QString& status, const QString& moduleKey);

// APPROVED, REJECTED and RESOLVED end a request; any other status is open.
bool IsOpenStatus(const QString& status);

// The text of the "Request Details" box; nothing when the request cannot be read.
std::optional<QString> RequestDetails(int requestId);

// Decides an open request ("APPROVED" or "REJECTED") with the notes as typed: the row and
// its audit row together, then the notification. Refusals in `message`: "Access Denied"
// without the decision's key, "Rejection notes required", "Request is no longer open".
bool Decide(int requestId, const QString& decision, const QString& notes, QString* message);

} // namespace mdlIncomingRequest
