#pragma once
// Raising a notification for an action that just happened.
#include <QString>

namespace mdlNotification {

// Sends the notifications configured for the action key about one record.
void HandleNotification(const QString& actionKey, int refId);

} // namespace mdlNotification
