#pragma once
// The ticket engine's trigger in front of the notification dispatch: an action whose
// channels are all off for the tenant is not raised at all.
#include <QString>

namespace mdlTicketNotify {

// Raises `actionKey` for the record when SMS, e-mail or WhatsApp is on for it; call it
// after the commit. A blank key or an id of 0 or less does nothing. Never fails its
// caller: a channel test that cannot be read counts as off.
void RaiseTicketNotification(const QString& actionKey, int refID);
// For a caller that reads the channels within a statement of its own: 1 when some channel
// is on for the action (binds the tenant and the key), and the raise with what it read.
const QString& AnyChannelOnSql();
void RaiseReadNotification(const QString& actionKey, int refID, bool channelOn);

// A settings row of the current tenant, in any branch, has the channel on for the key.
bool IsEmailEnabledForAction(const QString& actionKey);
bool IsWhatsappEnabledForAction(const QString& actionKey);

} // namespace mdlTicketNotify
