#include "mdlTicketNotify.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"

namespace mdlTicketNotify {

namespace {

bool ChannelOn(const char* column, const QString& actionKey)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS n FROM tbl_NotificationSettings WHERE TenantID = ? "
                                         "AND ActionKey = ? AND COALESCE(%1, 0) = 1")
                              .arg(QLatin1String(column)),
                          {gTenantID, actionKey});
    return rs && !rs->Eof() && rs->Int(QStringLiteral("n")) > 0;
}

} // namespace

bool IsEmailEnabledForAction(const QString& actionKey)
{
    return ChannelOn("EmailEnabled", actionKey);
}

bool IsWhatsappEnabledForAction(const QString& actionKey)
{
    return ChannelOn("WhatsappEnabled", actionKey);
}

void RaiseTicketNotification(const QString& actionKey, int refID)
{
    if (actionKey.trimmed().isEmpty() || refID <= 0)
        return;
    // Some channel is on for the action exactly when one of its rows has SMS, e-mail or
    // WhatsApp on (the SMS rule's own choice of row is among those): one read tells.
    auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_NotificationSettings WHERE TenantID = ? AND ActionKey = ? "
                                         "AND (SmsEnabled = 1 OR WhatsappEnabled = 1 OR EmailEnabled = 1) LIMIT 1"),
                          {gTenantID, actionKey});
    if (rs && !rs->Eof())
        mdlNotification::HandleNotification(actionKey, refID);
}

} // namespace mdlTicketNotify
