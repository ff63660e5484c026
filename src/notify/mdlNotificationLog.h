#pragma once
// The notification log: one tbl_NotificationLog row for every message sent, failed or
// skipped. Writing a row never disturbs the caller, and no row is lost to a value too
// long for its column: every text is cut to fit.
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

// A row whose tenant and branch were taken when its message was made (a message sent
// later, after the session may have moved on).
struct LogEntry {
    int tenantId = 0;
    int branchId = 0;
    QString actionKey;
    int refId = 0;
    QString channel; // SMS, WHATSAPP, EMAIL, or SYSTEM for a dispatch as a whole
    QString recipientName;
    QString recipientAddress;
    QString message;
    QString status; // SENT, FAILED or SKIPPED
    QString errorText;
};
// True when the row went in.
bool WriteLogEntry(const LogEntry& entry);

// `text` fit for a column of `width` characters: NUL characters dropped, a broken half of
// a character replaced, cut without splitting a character.
QString FitColumn(const QString& text, int width);

} // namespace mdlNotificationLog
