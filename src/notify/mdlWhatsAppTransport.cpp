#include "mdlWhatsAppTransport.h"
#include "mdlHttp.h"
#include "mdlOffThread.h"
#include "mdlSmsTransport.h"
#include "mdlTextEncode.h"
#include <QJsonDocument>
#include <QJsonObject>

namespace mdlWhatsAppTransport {

void SendNotificationWhatsApp(const QString& phone, const QString& message, const QString& actionKey, int refId,
                              const QString& recipientName)
{
    mdlGatewaySelect::SendThroughTenantGateway(
        {QStringLiteral("WHATSAPP"), QStringLiteral("No WhatsApp gateway"), actionKey, refId, recipientName, phone,
         message},
        [&](const mdlGatewaySelect::GatewayRecord& gateway, QString& resultText) {
            return SendWhatsAppMessage(gateway, phone, message, resultText);
        });
}

bool SendWhatsAppMessage(const mdlGatewaySelect::GatewayRecord& gateway, const QString& phone, const QString& message,
                         QString& resultText)
{
    // A configured address is used as it stands, so it must end with "/".
    const QString base = gateway.apiUrl.isEmpty()
        ? mdlGatewaySelect::ProviderAddress(kGraphUrlKey, QStringLiteral("https://graph.facebook.com"))
            + QStringLiteral("/v18.0/")
        : gateway.apiUrl;
    const QString url = base + mdlTextEncode::UrlEncode(gateway.senderId) + QStringLiteral("/messages");
    const QJsonObject request{{QStringLiteral("messaging_product"), QStringLiteral("whatsapp")},
                              {QStringLiteral("to"), mdlSmsTransport::CleanPhoneNumber(phone)},
                              {QStringLiteral("type"), QStringLiteral("text")},
                              {QStringLiteral("text"), QJsonObject{{QStringLiteral("body"), message}}}};
    const QString body = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
    return mdlOffThread::Call(
        [&] { return mdlHttp::HttpPostJson(url, body, QStringLiteral("Bearer ") + gateway.apiKey, resultText); });
}

} // namespace mdlWhatsAppTransport
