#include "mdlDirectSend.h"
#include "mdlEmailTransport.h"
#include "mdlGatewaySelect.h"
#include "mdlNotificationLog.h"
#include "mdlSmsTransport.h"
#include "core/base/Session.h"

namespace mdlDirectSend {

namespace {

using mdlGatewaySelect::GatewayRecord;

struct DirectMessage {
    QString channel;
    QString logActionKey;
    QString recipientName;
    QString address;
    QString message;
    int refId = 0;
};

bool SendDirectAndLog(const DirectMessage& m, const mdlGatewaySelect::GatewaySender& send, QString* result)
{
    QString resultText;
    QString unreadable;
    const auto gateway = mdlGatewaySelect::GetNotificationGateway(m.channel, gTenantID, &unreadable);
    const bool sent = mdlGatewaySelect::SendThrough(
        gateway, unreadable.isEmpty() ? QStringLiteral("No %1 gateway configured for this tenant").arg(m.channel) : unreadable,
        send, resultText);
    mdlNotificationLog::WriteTenantNotificationLog(gTenantID, m.logActionKey, m.refId, m.channel, m.recipientName, m.address,
                                                   m.logActionKey == kPasswordResetKey ? QString() : m.message,
                                                   mdlGatewaySelect::LogStatus(sent), resultText);
    if (result)
        *result = resultText;
    return sent;
}

} // namespace

bool SendTenantEmail(const QString& address, const QString& subject, const QString& body,
                     const QString& logActionKey, const QString& recipientName, QString* result, int refId)
{
    return SendDirectAndLog(
        {QStringLiteral("EMAIL"), logActionKey, recipientName, address, body, refId},
        [&](const GatewayRecord& gateway, QString& resultText) {
            return mdlEmailTransport::SendEmailThroughGateway(gateway, address, subject, body, resultText);
        },
        result);
}

bool SendTenantSms(const QString& phone, const QString& message, const QString& logActionKey,
                   const QString& recipientName, QString* result, int refId)
{
    return SendDirectAndLog(
        {QStringLiteral("SMS"), logActionKey, recipientName, phone, message, refId},
        [&](const GatewayRecord& gateway, QString& resultText) {
            return mdlSmsTransport::SendSmsThroughGateway(gateway, phone, message, resultText);
        },
        result);
}

} // namespace mdlDirectSend
