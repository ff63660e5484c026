#pragma once
// The gateway a message leaves through: one tbl_NotificationGateway row, handed to the
// transports as a record built afresh for each send. The credentials come out of their
// protected form only here, into the record, for that one send; no record is kept and
// none of them is ever logged or shown.
#include <QString>
#include <functional>
#include <optional>

namespace mdlGatewaySelect {

struct GatewayRecord {
    int gatewayId = 0;
    QString gatewayType;
    QString providerName;
    QString apiUrl;
    QString apiKey; // credential
    QString apiSecret; // credential
    QString senderId;
    QString smtpHost;
    int smtpPort = 587;
    QString smtpUser;
    QString smtpPass; // credential
    bool smtpSsl = false;
};

// Each gives nothing when no gateway qualifies or on any error. A gateway whose credential
// cannot be read on this workstation is nothing too, and `unreadable` (when given) gets
// why in plain words, such as that the workstation lacks the installation key.

// The current tenant's gateway of the type (compared upper-cased) with IsActive 1, the
// highest branch first and rows of no branch last.
std::optional<GatewayRecord> GetTenantGateway(const QString& gatewayType, QString* unreadable = nullptr);
// The current tenant's active gateway of that id, whatever its type or branch; nothing
// when it is not the tenant's or is inactive.
std::optional<GatewayRecord> GetTenantGatewayByID(int gatewayId, QString* unreadable = nullptr);
// The given tenant's gateway of the type, else a system-wide one (TenantID NULL or 0);
// IsActive 1 or NULL; own tenant first, then the highest branch, then the newest row.
std::optional<GatewayRecord> GetNotificationGateway(const QString& gatewayType, int tenantId,
                                                    QString* unreadable = nullptr);

// `text` with every credential of the gateway (as sent, and URL-encoded) masked, for a
// provider's answer that echoes the request back.
QString WithoutSecrets(const GatewayRecord& gateway, const QString& text);

// The scheme and host of a provider's fixed endpoint: the system-wide setting `key`
// without trailing slashes, else `fallback`.
QString ProviderAddress(const QString& key, const QString& fallback = {});

using GatewaySender = std::function<bool(const GatewayRecord& gateway, QString& resultText)>;

// Sends through `gateway` when there is one. `resultText` ends empty after a success,
// else as the reason to log and show: `noGatewayText`, or the sender's own with the
// gateway's credentials masked.
bool SendThrough(const std::optional<GatewayRecord>& gateway, const QString& noGatewayText, const GatewaySender& send,
                 QString& resultText);
// "SENT" or "FAILED", the log's words for an outcome.
QString LogStatus(bool sent);

// How the channel senders of the dispatch send one message: through the current
// tenant's gateway of `gatewayType`, one log row of the outcome (SENT, or FAILED with
// `noGatewayText`, why its credentials cannot be read, or the sender's reason). Never
// fails towards the caller.
struct ChannelMessage {
    QString gatewayType;
    QString noGatewayText;
    QString actionKey;
    int refId = 0;
    QString recipientName;
    QString address; // logged as received
    QString message;
};
void SendThroughTenantGateway(const ChannelMessage& message, const GatewaySender& send);

} // namespace mdlGatewaySelect
