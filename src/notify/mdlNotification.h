#pragma once
// Raising a notification for an action that just happened: the tenant's rule for the
// action key picks the channels and recipients, the tenant's templates are filled with
// the values of the record the reference id names, and each message leaves through the
// tenant's gateway. Every message sent, failed or skipped leaves a log row.
#include "mdlNotifyPlaceholders.h"
#include <QString>

namespace mdlNotification {

// Raise it once the record is saved and committed. Returns before any message leaves
// (they wait in mdlNotifyOutbox); shows nothing and never fails the caller.
void HandleNotification(const QString& actionKey, int refId);
// The same where the action's reference id names a record of another kind than the key's
// own (a portal payment awaiting verification, beside the receipt the key names).
void HandleNotification(const QString& actionKey, int refId, mdlNotifyReference::RefKind kind);
// For a caller that reads within a statement of its own whether the tenant has a rule on
// for the action (1 or 0; binds the tenant and the key): the same raise with what it read,
// a rule off logged as skipped without reading it again.
const QString& RuleOnSql();
void HandleReadNotification(const QString& actionKey, int refId, bool ruleOn);

// The current tenant's active template of the key and type, filled: the body (empty
// without a template or when it cannot be read) and the subject (the action key without
// a template; empty when it cannot be read).
QString GetNotificationTemplateBody(const QString& actionKey, const QString& templateType,
                                    const mdlNotifyPlaceholders::PlaceholderList& placeholders);
QString GetNotificationTemplateSubject(const QString& actionKey, const QString& templateType,
                                       const mdlNotifyPlaceholders::PlaceholderList& placeholders);

// Each marker, a name between single curly braces ("{PartyName}"), replaced by the value
// of the first entry of that name (case-sensitive); a marker no entry names becomes
// empty. Values go in as they are and are not searched for markers themselves.
QString ReplaceNotificationPlaceholders(const QString& text, const mdlNotifyPlaceholders::PlaceholderList& placeholders);

} // namespace mdlNotification
