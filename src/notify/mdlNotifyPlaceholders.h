#pragma once
// The values that fill a notification's templates: five about the moment and the sender,
// then those of the record the action's reference id names. Values are finished texts.
#include "mdlNotifyReference.h"
#include <QList>
#include <QString>

namespace mdlNotifyPlaceholders {

struct NotificationPlaceholder {
    QString name;
    QString value;
};
// In order: the first entry of a name gives that marker its value.
using PlaceholderList = QList<NotificationPlaceholder>;

constexpr int kMaxPlaceholders = 19;

// Appends one entry; does nothing once the list holds kMaxPlaceholders.
void AddNotificationPlaceholder(PlaceholderList& list, const QString& name, const QString& value);

// Date, Time, UserName, BranchName and TenantName, then the entries of the record of the
// key's family (read within the current tenant). A value that cannot be read is left out
// or empty; nothing is shown.
PlaceholderList BuildNotificationPlaceholders(const QString& actionKey, int refId);
// The same for a record named by its kind rather than by the action key.
PlaceholderList BuildNotificationPlaceholders(mdlNotifyReference::RefKind kind, int refId);

} // namespace mdlNotifyPlaceholders
