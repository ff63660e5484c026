#pragma once
// Notification actions of the inventory areas and their default message templates.
namespace mdlSeedInventoryNotify {

bool SeedV523NotificationActions();
// The default templates for tenant 0 and for every active tenant.
bool SeedV523NotificationTemplates();
// The default templates for one tenant (a tenant created after the seeding pass).
bool SeedInventoryNotificationTemplates(int tenantID);

} // namespace mdlSeedInventoryNotify
