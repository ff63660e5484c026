#include "mdlGatewaySelect.h"

namespace mdlGatewaySelect {

// No gateway is configured until the gateway register comes.
std::optional<GatewayRecord> GetTenantGateway(const QString& /*gatewayType*/)
{
    return std::nullopt;
}

QString WithoutSecrets(const GatewayRecord& /*gateway*/, const QString& text)
{
    return text;
}

} // namespace mdlGatewaySelect
