#include "notify/mdlNotification.h"

namespace mdlNotification {

// Nothing is configured to send yet.
void HandleNotification(const QString& /*actionKey*/, int /*refId*/) {}

} // namespace mdlNotification
