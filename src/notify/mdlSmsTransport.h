#pragma once
// One SMS through a gateway: Twilio, Nexmo (Vonage), the OZONEDESK gateway or a generic
// HTTP GET gateway at the gateway's own address, chosen by the provider name.
#include "mdlGatewaySelect.h"
#include "mdlHttp.h"
#include <QString>

namespace mdlSmsTransport {

// System-wide settings: the scheme and host of each fixed endpoint, and the sender id
// OZONEDESK gets when a gateway names none (no built-in value).
inline const QString kTwilioUrlKey = QStringLiteral("TWILIO_BASE_URL"); // https://api.twilio.com
inline const QString kNexmoUrlKey = QStringLiteral("NEXMO_BASE_URL"); // https://rest.nexmo.com
inline const QString kOzonedeskUrlKey = QStringLiteral("OZONEDESK_BASE_URL"); // no default
inline const QString kOzonedeskSenderKey = QStringLiteral("OZONEDESK_DEFAULT_SENDER_ID");

// The SMS channel of the dispatch: the current tenant's SMS gateway, one log row with
// the phone as received. Never fails towards the caller.
void SendNotificationSms(const QString& phone, const QString& message, const QString& actionKey, int refId,
                         const QString& recipientName);

// Sends through the sender of the gateway's provider. The senders below return true when
// the provider accepted the message; otherwise false with the reason in `resultText`,
// which they leave alone on success.
bool SendSmsThroughGateway(const mdlGatewaySelect::GatewayRecord& gateway, const QString& phone, const QString& message,
                           QString& resultText);
bool SendTwilioSms(const QString& accountSid, const QString& authToken, const QString& sender, const QString& phone,
                   const QString& message, QString& resultText);
// Also false when the answer reports a message the provider did not take.
bool SendNexmoSms(const QString& apiKey, const QString& apiSecret, const QString& sender, const QString& phone,
                  const QString& message, QString& resultText);
bool SendOzonedeskSms(const QString& userId, const QString& apiKey, const QString& senderId, const QString& phone,
                      const QString& message, QString& resultText);
// The OZONEDESK request alone, for callers that tell its failures apart. An unset or
// unsafe gateway address comes back as an answer that never arrived, with the reason.
mdlHttp::Response RequestOzonedeskSms(const QString& userId, const QString& apiKey, const QString& senderId,
                                      const QString& phone, const QString& message);
// Status 200 alone is not enough: the gateway reports a refused message in its body.
bool OzonedeskAccepted(const mdlHttp::Response& response);
bool SendHttpGetSms(const QString& baseAddress, const QString& apiKey, const QString& sender, const QString& phone,
                    const QString& message, QString& resultText);

// Drops blanks, "-", "(", ")" and "+"; everything else stays where it is.
QString CleanPhoneNumber(const QString& phone);

// True for an https address, or http to this machine: keys in a query travel only so.
bool MayCarryKeys(const QString& address);

} // namespace mdlSmsTransport
