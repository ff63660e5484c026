#pragma once
// Notification actions, the default message templates of a tenant and its
// switched-off notification settings rows. Every function only adds what is
// missing and returns false when a statement failed (the error is on gConn).
#include <QString>

namespace mdlSeedNotifications {

// The global action catalogue; each action's module is looked up by module key.
bool SeedNotificationActions();

// The default SMS and e-mail templates of `tenantID` (0 is the system tenant).
bool SeedNotificationTemplates(int tenantID);

// Adds one template unless the tenant has one for the action and type.
bool AddNotificationTemplate(int tenantID, const QString& actionKey, const QString& templateType,
                             const QString& subject, const QString& body);

// One tenant-level row per event with every channel off; 0 means the current
// tenant, and nothing is written when that is 0 too.
bool SeedNotificationSettingsRows(int tenantID);

// The six ticketing actions of the global catalogue.
bool SeedTicketNotificationActions();

// Adds one template unless `tenantID` or the whole installation (TenantID NULL)
// already has one for the action and type.
bool EnsureNotificationTemplate(int tenantID, const QString& actionKey, const QString& templateType,
                                const QString& subject, const QString& body);

// The 18 ticketing templates (SMS, e-mail, WhatsApp per action) of `tenantID`.
bool SeedTicketNotificationTemplates(int tenantID);

} // namespace mdlSeedNotifications
