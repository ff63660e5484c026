#pragma once
// One SMS through a gateway, by the gateway's provider.
#include "mdlGatewaySelect.h"
#include <QString>

namespace mdlSmsTransport {

// True when the provider accepted the message; otherwise false with the reason in
// `resultText`, which is left alone on success.
bool SendSmsThroughGateway(const mdlGatewaySelect::GatewayRecord& gateway, const QString& phone,
                           const QString& message, QString& resultText);

} // namespace mdlSmsTransport
