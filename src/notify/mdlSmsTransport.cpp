#include "mdlSmsTransport.h"
#include "core/mdlSystemKeys.h"
#include "mdlHttp.h"
#include "mdlOffThread.h"
#include "mdlTextEncode.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace mdlSmsTransport {

using mdlTextEncode::UrlEncode;

namespace {

const QString kKeysNeedHttps = QStringLiteral("The gateway address must begin with https:// (keys travel in it)");

mdlHttp::Response FetchOffThread(const QByteArray& method, const QString& url, const QByteArray& body,
                                 const mdlHttp::Headers& headers, const mdlHttp::Timeouts& timeouts)
{
    return mdlOffThread::Call([&] { return mdlHttp::Send(method, url, body, headers, timeouts); });
}

// The reason of an answer that did not arrive or came with another status;
// `bodyLength` < 0 keeps the whole answer.
QString HttpFailureText(const mdlHttp::Response& response, int bodyLength = -1)
{
    if (!response.completed)
        return response.error;
    return QStringLiteral("HTTP %1: ").arg(response.status) + response.body.left(bodyLength);
}

// The answer lists one entry per message part; each must carry status "0".
bool NexmoAccepted(const QString& body, QString& resultText)
{
    const QJsonArray parts = QJsonDocument::fromJson(body.toUtf8()).object().value(QLatin1String("messages")).toArray();
    if (parts.isEmpty()) {
        resultText = QStringLiteral("Unreadable answer: ") + body.left(300);
        return false;
    }
    for (const QJsonValue& part : parts) {
        const QJsonObject entry = part.toObject();
        const QString status = entry.value(QLatin1String("status")).toString();
        if (status != QLatin1String("0")) {
            resultText = QStringLiteral("Status %1: ").arg(status)
                + entry.value(QLatin1String("error-text")).toString().left(300);
            return false;
        }
    }
    return true;
}

} // namespace

void SendNotificationSms(const QString& phone, const QString& message, const QString& actionKey, int refId,
                         const QString& recipientName)
{
    mdlGatewaySelect::SendThroughTenantGateway(
        {QStringLiteral("SMS"), QStringLiteral("No SMS gateway configured"), actionKey, refId, recipientName, phone,
         message},
        [&](const mdlGatewaySelect::GatewayRecord& gateway, QString& resultText) {
            return SendSmsThroughGateway(gateway, phone, message, resultText);
        });
}

bool SendSmsThroughGateway(const mdlGatewaySelect::GatewayRecord& gateway, const QString& phone, const QString& message,
                           QString& resultText)
{
    const QString provider = gateway.providerName.toUpper();
    if (provider == QLatin1String("TWILIO"))
        return SendTwilioSms(gateway.apiKey, gateway.apiSecret, gateway.senderId, phone, message, resultText);
    if (provider == QLatin1String("NEXMO") || provider == QLatin1String("VONAGE"))
        return SendNexmoSms(gateway.apiKey, gateway.apiSecret, gateway.senderId, phone, message, resultText);
    if (provider == QLatin1String("OZONEDESK"))
        return SendOzonedeskSms(gateway.apiKey, gateway.apiSecret, gateway.senderId, phone, message, resultText);
    return SendHttpGetSms(gateway.apiUrl, gateway.apiKey, gateway.senderId, phone, message, resultText);
}

bool SendTwilioSms(const QString& accountSid, const QString& authToken, const QString& sender, const QString& phone,
                   const QString& message, QString& resultText)
{
    const QString url = mdlGatewaySelect::ProviderAddress(kTwilioUrlKey, QStringLiteral("https://api.twilio.com"))
        + QStringLiteral("/2010-04-01/Accounts/") + UrlEncode(accountSid) + QStringLiteral("/Messages.json");
    const QString body = QStringLiteral("From=") + UrlEncode(sender) + QStringLiteral("&To=")
        + UrlEncode(CleanPhoneNumber(phone)) + QStringLiteral("&Body=") + UrlEncode(message);
    const QString authorization
        = QStringLiteral("Basic ") + mdlTextEncode::Base64Encode(accountSid + QLatin1Char(':') + authToken);
    return mdlOffThread::Call([&] { return mdlHttp::HttpPostForm(url, body, authorization, resultText); });
}

bool SendNexmoSms(const QString& apiKey, const QString& apiSecret, const QString& sender, const QString& phone,
                  const QString& message, QString& resultText)
{
    const QString url = mdlGatewaySelect::ProviderAddress(kNexmoUrlKey, QStringLiteral("https://rest.nexmo.com"))
        + QStringLiteral("/sms/json");
    const QJsonObject request{{QStringLiteral("api_key"), apiKey},
                              {QStringLiteral("api_secret"), apiSecret},
                              {QStringLiteral("from"), sender},
                              {QStringLiteral("to"), CleanPhoneNumber(phone)},
                              {QStringLiteral("text"), message}};
    const mdlHttp::Response response = FetchOffThread(
        "POST", url, QJsonDocument(request).toJson(QJsonDocument::Compact), {{"Content-Type", "application/json"}}, {});
    if (!response.completed || response.status < 200 || response.status > 299) {
        resultText = HttpFailureText(response, 300);
        return false;
    }
    return NexmoAccepted(response.body, resultText);
}

bool SendOzonedeskSms(const QString& userId, const QString& apiKey, const QString& senderId, const QString& phone,
                      const QString& message, QString& resultText)
{
    const mdlHttp::Response response = RequestOzonedeskSms(userId, apiKey, senderId, phone, message);
    if (OzonedeskAccepted(response))
        return true;
    resultText = response.completed && response.status == 200 ? response.body : HttpFailureText(response);
    return false;
}

mdlHttp::Response RequestOzonedeskSms(const QString& userId, const QString& apiKey, const QString& senderId,
                                      const QString& phone, const QString& message)
{
    mdlHttp::Response refused;
    const QString base = mdlGatewaySelect::ProviderAddress(kOzonedeskUrlKey);
    if (base.isEmpty()) {
        refused.error = QStringLiteral("The SMS gateway address (%1) is not set.").arg(kOzonedeskUrlKey);
        return refused;
    }
    if (!MayCarryKeys(base)) {
        refused.error = kKeysNeedHttps;
        return refused;
    }
    const QString sender
        = senderId.trimmed().isEmpty() ? mdlSystemKeys::ReadSystemKey(kOzonedeskSenderKey).trimmed() : senderId;
    const QString url = base + QStringLiteral("/api/v2/send.php?user_id=") + UrlEncode(userId)
        + QStringLiteral("&api_key=") + UrlEncode(apiKey) + QStringLiteral("&sender_id=") + UrlEncode(sender)
        + QStringLiteral("&to=")
        + UrlEncode(mdlTextEncode::ToNationalPhone(phone, QStringLiteral("94"), QStringLiteral("0")))
        + QStringLiteral("&message=") + UrlEncode(message);
    return FetchOffThread("GET", url, {}, {}, {5000, 5000, 15000, 15000});
}

bool OzonedeskAccepted(const mdlHttp::Response& response)
{
    return response.completed && response.status == 200
        && response.body.toLower().contains(QLatin1String("\"status\":\"success\""));
}

bool SendHttpGetSms(const QString& baseAddress, const QString& apiKey, const QString& sender, const QString& phone,
                    const QString& message, QString& resultText)
{
    if (!MayCarryKeys(baseAddress)) {
        resultText = kKeysNeedHttps;
        return false;
    }
    const QString url = baseAddress + QStringLiteral("?api_key=") + UrlEncode(apiKey) + QStringLiteral("&sender=")
        + UrlEncode(sender) + QStringLiteral("&to=") + UrlEncode(CleanPhoneNumber(phone)) + QStringLiteral("&message=")
        + UrlEncode(message);
    const mdlHttp::Response response = FetchOffThread("GET", url, {}, {}, {5000, 5000, 10000, 10000});
    if (response.completed && response.status == 200)
        return true;
    resultText = HttpFailureText(response);
    return false;
}

QString CleanPhoneNumber(const QString& phone)
{
    QString clean = phone;
    for (const QChar c : {QChar(' '), QChar('-'), QChar('('), QChar(')'), QChar('+')})
        clean.remove(c);
    return clean;
}

bool MayCarryKeys(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty();
    static const QRegularExpression loopbackV4(QStringLiteral("^127(\\.\\d{1,3}){3}$"));
    const QString host = url.host().toLower();
    return scheme == QLatin1String("http")
        && (host == QLatin1String("localhost") || host == QLatin1String("::1") || loopbackV4.match(host).hasMatch());
}

} // namespace mdlSmsTransport
