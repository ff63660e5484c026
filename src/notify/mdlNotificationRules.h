#pragma once
// Small questions about the notification rules and the action catalogue, asked by
// posting code and by the rules screen. They never fail their caller: a read that
// fails answers false or an empty text.
#include <QString>

namespace mdlNotificationRules {

// Does the rule the dispatch would use for this key, in the current tenant and branch,
// send SMS? The rule is the first enabled one: the branch's own, else the tenant-wide
// one, else another branch's. False without such a rule or when it cannot be read.
// Safe inside the caller's transaction: the read runs under a savepoint of its own.
bool IsSmsEnabledForAction(const QString& actionKey);

// The action key of a catalogue entry; empty when there is none, its key is NULL or the
// read failed (then `error`, when given, says why).
QString GetNotificationActionKey(int actionId, QString* error = nullptr);

} // namespace mdlNotificationRules
