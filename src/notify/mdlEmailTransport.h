#pragma once
// One plain-text e-mail through a gateway: SendGrid or SMTP, by the gateway's provider.
#include "mdlGatewaySelect.h"
#include <QString>

namespace mdlEmailTransport {

// True when the provider accepted the message; otherwise false with the reason in
// `resultText`, which is left alone on success.
bool SendEmailThroughGateway(const mdlGatewaySelect::GatewayRecord& gateway, const QString& address,
                             const QString& subject, const QString& body, QString& resultText);

} // namespace mdlEmailTransport
