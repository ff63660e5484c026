#include "mdlEmailTransport.h"
#include "core/mdlSystemKeys.h"
#include "mdlHttp.h"
#include "mdlMailBody.h"
#include "mdlOffThread.h"
#include "mdlSmtp.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mdlEmailTransport {

namespace {

QJsonObject SendGridMailbox(const QString& address)
{
    return QJsonObject{{QStringLiteral("email"), address}};
}

// The plain text first, as the service asks, then the HTML when the body is HTML.
QJsonArray SendGridContent(const QString& body)
{
    const mdlMailBody::MailBody parts = mdlMailBody::MailBodyOf(body);
    QJsonArray content{
        QJsonObject{{QStringLiteral("type"), QStringLiteral("text/plain")}, {QStringLiteral("value"), parts.text}}};
    if (!parts.html.isEmpty())
        content.append(
            QJsonObject{{QStringLiteral("type"), QStringLiteral("text/html")}, {QStringLiteral("value"), parts.html}});
    return content;
}

} // namespace

void SendNotificationEmail(const QString& address, const QString& subject, const QString& body,
                           const QString& actionKey, int refId, const QString& recipientName)
{
    mdlGatewaySelect::SendThroughTenantGateway(
        {QStringLiteral("EMAIL"), QStringLiteral("No Email gateway"), actionKey, refId, recipientName, address, body},
        [&](const mdlGatewaySelect::GatewayRecord& gateway, QString& resultText) {
            return SendEmailThroughGateway(gateway, address, subject, body, resultText);
        });
}

bool SendEmailThroughGateway(const mdlGatewaySelect::GatewayRecord& gateway, const QString& address,
                             const QString& subject, const QString& body, QString& resultText)
{
    if (gateway.providerName.toUpper() == QLatin1String("SENDGRID"))
        return SendSendGridEmail(gateway.apiKey, gateway.senderId, address, subject, body, resultText);
    return SendSmtpEmail(gateway.smtpHost, gateway.smtpPort, gateway.smtpUser, gateway.smtpPass, gateway.smtpSsl,
                         gateway.senderId, address, subject, body, resultText);
}

bool SendSendGridEmail(const QString& apiKey, const QString& senderAddress, const QString& recipientAddress,
                       const QString& subject, const QString& body, QString& resultText)
{
    const QString url = mdlGatewaySelect::ProviderAddress(kSendGridUrlKey, QStringLiteral("https://api.sendgrid.com"))
        + QStringLiteral("/v3/mail/send");
    const QJsonObject request{
        {QStringLiteral("personalizations"),
         QJsonArray{QJsonObject{{QStringLiteral("to"), QJsonArray{SendGridMailbox(recipientAddress)}}}}},
        {QStringLiteral("from"), SendGridMailbox(senderAddress)},
        {QStringLiteral("subject"), subject},
        {QStringLiteral("content"), SendGridContent(body)}};
    const QString json = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
    return mdlOffThread::Call(
        [&] { return mdlHttp::HttpPostJson(url, json, QStringLiteral("Bearer ") + apiKey, resultText); });
}

bool SendSmtpEmail(const QString& smtpHost, int smtpPort, const QString& smtpUser, const QString& smtpPassword,
                   bool useSsl, const QString& senderAddress, const QString& recipientAddress, const QString& subject,
                   const QString& body, QString& resultText)
{
    if (senderAddress.trimmed().isEmpty()) {
        resultText = QStringLiteral("Sender ID (From email) not configured");
        return false;
    }
    if (smtpHost.trimmed().isEmpty()) {
        resultText = QStringLiteral("SMTP Host not configured");
        return false;
    }
    return mdlSmtp::Send(
        {smtpHost, smtpPort, smtpUser, smtpPassword, useSsl, mdlSystemKeys::ReadSystemKey(kSmtpCaFileKey).trimmed()},
        {senderAddress, recipientAddress, subject, body}, resultText);
}

} // namespace mdlEmailTransport
