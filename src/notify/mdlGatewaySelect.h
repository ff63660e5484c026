#pragma once
// The gateway a message leaves through: one tbl_NotificationGateway row, handed to the
// transports as a record built afresh for each send.
#include <QString>
#include <optional>

namespace mdlGatewaySelect {

struct GatewayRecord {
    int gatewayId = 0;
    QString gatewayType;
    QString providerName;
    QString apiUrl;
    QString apiKey;    // credential
    QString apiSecret; // credential
    QString senderId;
    QString smtpHost;
    int smtpPort = 587;
    QString smtpUser;
    QString smtpPass; // credential
    bool smtpSsl = false;
};

// The current tenant's active gateway of the type; nothing when none qualifies.
std::optional<GatewayRecord> GetTenantGateway(const QString& gatewayType);

// `text` with every credential of the gateway masked, for a provider's answer that
// echoes the request back.
QString WithoutSecrets(const GatewayRecord& gateway, const QString& text);

} // namespace mdlGatewaySelect
