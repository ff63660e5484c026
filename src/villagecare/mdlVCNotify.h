#pragma once
// The Village Care notices to families and donors after a posting, through the
// tenant's SMS and e-mail dispatch modes. The dispatch itself belongs to the Village
// Care messaging; until it is built this sends nothing and reports success.
#include "notify/mdlNotifyPlaceholders.h"
#include "villagecare/mdlVCFamily.h"
#include <QString>

namespace mdlVCNotify {

// Raises `actionKey` for `refId` to the recipient by SMS (when `phone` is given) and
// e-mail (when `email` is given); a mode of ASK asks through `ask`. False on an error.
bool DispatchVCNotification(const QString& actionKey, int refId, const QString& recipientName, const QString& phone,
                            const QString& email, const mdlNotifyPlaceholders::PlaceholderList& placeholders,
                            const mdlVCFamily::AskYesNo& ask);

} // namespace mdlVCNotify
