#pragma once
// The notification log: one tbl_NotificationLog row for every message sent, failed or
// skipped. Writing a row never disturbs the caller: a failed insert is dropped.
#include <QString>

namespace mdlNotificationLog {

// A row of the current tenant and branch.
void WriteNotificationLog(const QString& actionKey, int refId, const QString& channel, const QString& recipientName,
                          const QString& recipientAddress, const QString& message, const QString& status,
                          const QString& errorText);
// A row of the given tenant, outside any branch (BranchID 0).
void WriteTenantNotificationLog(int tenantId, const QString& actionKey, int refId, const QString& channel,
                                const QString& recipientName, const QString& recipientAddress, const QString& message,
                                const QString& status, const QString& errorText);

} // namespace mdlNotificationLog
