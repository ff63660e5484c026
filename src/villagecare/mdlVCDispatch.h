#pragma once
// The SMS and e-mail notices of saved Village Care transactions to families and donors:
// each channel by the tenant's dispatch mode (AUTO, ASK or NEVER), filled from the
// tenant's message template and logged in the notification log.
#include "notify/mdlNotifyPlaceholders.h"
#include "villagecare/mdlVCFamily.h"
#include <QString>

namespace mdlVCDispatch {

using mdlNotifyPlaceholders::PlaceholderList;

// Sends `actionKey`'s notice for `refID` by SMS (when `phone` is given) and then by e-mail
// (when `email` is given); a mode of ASK asks through `ask` first. Called after the
// caller's commit. What could not be sent, a line per message with its reason ("SMS to
// ALI (+94771234567) was not sent: ..."), for the screen to tell; empty when all went.
QString DispatchVCNotification(const QString& actionKey, int refID, const QString& recipientName, const QString& phone,
                            const QString& email, const PlaceholderList& placeholders,
                            const mdlVCFamily::AskYesNo& ask);

// `done` ("Collection posted. ...") followed by what could not be sent, when anything.
QString WithUnsent(const QString& done, const QString& unsent);

// Fills the first active template of the action and channel ("SMS" or "EMAIL") and sends
// it; the attempt is logged once against `refID` with its reason. A missing or empty
// template sends and logs nothing. The line that tells why it was not sent; empty when it
// was (or nothing was to send).
QString SendVCTemplateMessage(const QString& actionKey, int refID, const QString& channel, const QString& recipientName,
                              const QString& address, const PlaceholderList& placeholders);

// Every "{Name}" the list names (its first entry of a name), then {BranchName} and {Date}
// (today, "05-Mar-2025"); names are case-sensitive, values are not searched again, and a
// marker nothing fills stays as it is.
QString ApplyVCPlaceholders(const QString& text, const PlaceholderList& placeholders);

} // namespace mdlVCDispatch
