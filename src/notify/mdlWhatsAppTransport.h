#pragma once
// One WhatsApp text message through the messages call of the Graph API.
#include "mdlGatewaySelect.h"
#include <QString>

namespace mdlWhatsAppTransport {

// True for a status from 200 to 299; otherwise false with the reason in `resultText`.
bool SendWhatsAppMessage(const mdlGatewaySelect::GatewayRecord& gateway, const QString& phone, const QString& message,
                         QString& resultText);

} // namespace mdlWhatsAppTransport
