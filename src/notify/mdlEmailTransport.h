#pragma once
// One e-mail through a gateway (an HTML body as HTML with a plain-text part, any other as
// text: mdlMailBody): SendGrid's mail-send API (version 3) when
// the provider is SENDGRID, SMTP for any other provider.
#include "mdlGatewaySelect.h"
#include <QString>

namespace mdlEmailTransport {

// System-wide settings: the scheme and host of SendGrid (https://api.sendgrid.com), and
// a PEM file of the certificates trusted for SMTP servers (empty: the system's).
inline const QString kSendGridUrlKey = QStringLiteral("SENDGRID_BASE_URL");
inline const QString kSmtpCaFileKey = QStringLiteral("SMTP_CA_FILE");

// The e-mail channel of the dispatch: the current tenant's EMAIL gateway, one log row
// with the body as the message. Never fails towards the caller.
void SendNotificationEmail(const QString& address, const QString& subject, const QString& body,
                           const QString& actionKey, int refId, const QString& recipientName);

// The senders below return true when the provider accepted the message; otherwise
// false with the reason in `resultText`, which they leave alone on success.
bool SendEmailThroughGateway(const mdlGatewaySelect::GatewayRecord& gateway, const QString& address,
                             const QString& subject, const QString& body, QString& resultText);
bool SendSendGridEmail(const QString& apiKey, const QString& senderAddress, const QString& recipientAddress,
                       const QString& subject, const QString& body, QString& resultText);
bool SendSmtpEmail(const QString& smtpHost, int smtpPort, const QString& smtpUser, const QString& smtpPassword,
                   bool useSsl, const QString& senderAddress, const QString& recipientAddress, const QString& subject,
                   const QString& body, QString& resultText);

} // namespace mdlEmailTransport
