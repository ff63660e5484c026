#pragma once
// Who receives the messages of one notification: the tenant's owner (phones and e-mail
// addresses from the tenant settings) and the party of the action's record.
#include "mdlNotifyReference.h"
#include <QList>
#include <QString>

namespace mdlNotifyRecipients {

struct NotificationRecipient {
    QString name;
    QString phone; // either may be empty, never both
    QString email;
};
using RecipientList = QList<NotificationRecipient>;

constexpr int kMaxRecipients = 10;

// The owner first ("Owner"), then the party. Phone and e-mail lists are split at commas
// and paired in order: the first number with the first address, and so on. Staff have no
// addresses of their own here, so `notifyStaff` adds nobody. Never fails: what cannot be
// read adds no one.
RecipientList BuildNotificationRecipients(const QString& actionKey, int refId, bool notifyOwner, bool notifyParty,
                                          bool notifyStaff);
// The same for a record named by its kind rather than by the action key.
RecipientList BuildNotificationRecipients(mdlNotifyReference::RefKind kind, int refId, bool notifyOwner,
                                          bool notifyParty, bool notifyStaff);

} // namespace mdlNotifyRecipients
