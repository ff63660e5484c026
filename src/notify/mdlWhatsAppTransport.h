#pragma once
// One WhatsApp text message through the messages call of the Graph API (version 18.0).
#include "mdlGatewaySelect.h"
#include <QString>

namespace mdlWhatsAppTransport {

// System-wide setting: the scheme and host of the Graph API used when a gateway has no
// address of its own (https://graph.facebook.com); "/v18.0/" follows it.
inline const QString kGraphUrlKey = QStringLiteral("WHATSAPP_BASE_URL");

// The WhatsApp channel of the dispatch: the current tenant's WHATSAPP gateway, one log
// row with the phone as received. Never fails towards the caller.
void SendNotificationWhatsApp(const QString& phone, const QString& message, const QString& actionKey, int refId,
                              const QString& recipientName);

// POSTs the message to the gateway's address (else the default one) followed by its
// phone-number id and "/messages", with its access token as a bearer token. True for a
// status from 200 to 299; otherwise false with the reason in `resultText`.
bool SendWhatsAppMessage(const mdlGatewaySelect::GatewayRecord& gateway, const QString& phone, const QString& message,
                         QString& resultText);

} // namespace mdlWhatsAppTransport
