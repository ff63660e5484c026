#include "mdlGatewaySelect.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"
#include "mdlNotificationLog.h"
#include "mdlTextEncode.h"

namespace mdlGatewaySelect {

namespace {

const QString kGatewayColumns
    = QStringLiteral("GatewayID, GatewayType, ProviderName, ApiUrl, ApiKey, ApiSecret, SenderID, "
                     "SmtpHost, SmtpPort, SmtpUser, SmtpPass, SmtpSSL");

// Secrets shorter than this are not looked for in answers: they would mask ordinary words.
constexpr int kShortestMaskedSecret = 4;

bool RevealSecret(const db::Recordset& rs, const QString& field, QString* plain, QString* unreadable)
{
    return SecretBox::Unprotect(rs.Text(field), plain, unreadable);
}

std::optional<GatewayRecord> FirstGateway(const QString& sql, const QVariantList& params, QString* unreadable)
{
    const auto rs = gConn.Query(sql, params);
    if (!rs || rs->Eof())
        return std::nullopt;
    GatewayRecord gateway;
    gateway.gatewayId = rs->Int(QStringLiteral("GatewayID"));
    gateway.gatewayType = rs->Text(QStringLiteral("GatewayType"));
    gateway.providerName = rs->Text(QStringLiteral("ProviderName"));
    gateway.apiUrl = rs->Text(QStringLiteral("ApiUrl"));
    gateway.senderId = rs->Text(QStringLiteral("SenderID"));
    gateway.smtpHost = rs->Text(QStringLiteral("SmtpHost"));
    gateway.smtpPort = rs->Int(QStringLiteral("SmtpPort"), 587);
    gateway.smtpUser = rs->Text(QStringLiteral("SmtpUser"));
    gateway.smtpSsl = rs->Bool(QStringLiteral("SmtpSSL"));
    if (!RevealSecret(*rs, QStringLiteral("ApiKey"), &gateway.apiKey, unreadable)
        || !RevealSecret(*rs, QStringLiteral("ApiSecret"), &gateway.apiSecret, unreadable)
        || !RevealSecret(*rs, QStringLiteral("SmtpPass"), &gateway.smtpPass, unreadable))
        return std::nullopt;
    return gateway;
}

} // namespace

std::optional<GatewayRecord> GetTenantGateway(const QString& gatewayType, QString* unreadable)
{
    return FirstGateway(QStringLiteral("SELECT ") + kGatewayColumns
                            + QStringLiteral(" FROM tbl_NotificationGateway WHERE TenantID = ? AND GatewayType = ? "
                                             "AND IsActive = 1 ORDER BY BranchID DESC NULLS LAST LIMIT 1"),
                        {gTenantID, gatewayType.toUpper()}, unreadable);
}

std::optional<GatewayRecord> GetTenantGatewayByID(int gatewayId, QString* unreadable)
{
    return FirstGateway(QStringLiteral("SELECT ") + kGatewayColumns
                            + QStringLiteral(" FROM tbl_NotificationGateway WHERE GatewayID = ? AND TenantID = ? "
                                             "AND IsActive = 1"),
                        {gatewayId, gTenantID}, unreadable);
}

std::optional<GatewayRecord> GetNotificationGateway(const QString& gatewayType, int tenantId, QString* unreadable)
{
    return FirstGateway(
        QStringLiteral("SELECT ") + kGatewayColumns
            + QStringLiteral(" FROM tbl_NotificationGateway WHERE GatewayType = ? AND COALESCE(IsActive, 1) = 1 "
                             "AND (TenantID = ? OR TenantID IS NULL OR TenantID = 0) "
                             "ORDER BY CASE WHEN TenantID = ? THEN 0 ELSE 1 END, BranchID DESC NULLS LAST, "
                             "GatewayID DESC LIMIT 1"),
        {gatewayType.toUpper(), tenantId, tenantId}, unreadable);
}

QString WithoutSecrets(const GatewayRecord& gateway, const QString& text)
{
    QString masked = text;
    for (const QString& secret : {gateway.apiKey, gateway.apiSecret, gateway.smtpPass}) {
        if (secret.size() < kShortestMaskedSecret)
            continue;
        masked.replace(secret, QStringLiteral("***"));
        masked.replace(mdlTextEncode::UrlEncode(secret), QStringLiteral("***"));
    }
    return masked;
}

QString ProviderAddress(const QString& key, const QString& fallback)
{
    QString address = mdlSystemKeys::ReadSystemKey(key).trimmed();
    if (address.isEmpty())
        address = fallback;
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

bool SendThrough(const std::optional<GatewayRecord>& gateway, const QString& noGatewayText, const GatewaySender& send,
                 QString& resultText)
{
    resultText.clear();
    if (!gateway) {
        resultText = noGatewayText;
        return false;
    }
    const bool sent = send(*gateway, resultText);
    resultText = WithoutSecrets(*gateway, resultText);
    return sent;
}

QString LogStatus(bool sent)
{
    return sent ? QStringLiteral("SENT") : QStringLiteral("FAILED");
}

void SendThroughTenantGateway(const ChannelMessage& message, const GatewaySender& send)
{
    QString resultText;
    QString unreadable;
    const auto gateway = GetTenantGateway(message.gatewayType, &unreadable);
    const bool sent = SendThrough(gateway, unreadable.isEmpty() ? message.noGatewayText : unreadable, send, resultText);
    mdlNotificationLog::WriteNotificationLog(message.actionKey, message.refId, message.gatewayType,
                                             message.recipientName, message.address, message.message, LogStatus(sent),
                                             resultText);
}

} // namespace mdlGatewaySelect
