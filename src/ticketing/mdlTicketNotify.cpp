/*
 * Decides whether a ticket event is passed on to the notification dispatch.
 * RaiseTicketNotification reads the channel state itself and hands it to RaiseReadNotification,
 * which a caller that already knows the state can use directly.
 */
#include "mdlTicketNotify.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"

namespace mdlTicketNotify {

namespace {

bool ChannelOn(const char* column, const QString& actionKey)
{
    // The column name is put into the statement as text, so it must be a fixed name from the code.
    // One matching row is enough.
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

const QString& AnyChannelOnSql()
{
    return mdlNotification::RuleOnSql();
}

void RaiseReadNotification(const QString& actionKey, int refID, bool channelOn)
{
    // Key and id are tested here too, because callers may come without passing through
    // RaiseTicketNotification.
    if (channelOn && !actionKey.trimmed().isEmpty() && refID > 0)
        mdlNotification::HandleNotification(actionKey, refID);
}

void RaiseTicketNotification(const QString& actionKey, int refID)
{
    if (actionKey.trimmed().isEmpty() || refID <= 0)
        return;
    // Tenant first, then key: the order in which the shared SQL piece binds them.
    auto rs = gConn.Query(QStringLiteral("SELECT ") + AnyChannelOnSql() + QStringLiteral(" AS ChannelOn"),
                          {gTenantID, actionKey});
    RaiseReadNotification(actionKey, refID, rs && !rs->Eof() && rs->Int(QStringLiteral("ChannelOn")) == 1);
}

} // namespace mdlTicketNotify
