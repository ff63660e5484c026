#include "mdlNotificationLog.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlNotificationLog {

namespace {

// The first `width` characters, without a half of a character outside the basic plane
// at the end (the data layer refuses a lone surrogate).
QString Cut(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

// Every text is cut to its column, so an over-long address or reason still leaves its row.
void Insert(int tenantId, int branchId, const QString& actionKey, int refId, const QString& channel,
            const QString& recipientName, const QString& recipientAddress, const QString& message,
            const QString& status, const QString& errorText)
{
    ExecuteIsolated(QStringLiteral("INSERT INTO tbl_NotificationLog (TenantID, BranchID, ActionKey, RefID, Channel, "
                                   "RecipientName, RecipientAddress, MessageSent, SentAt, Status, ErrorMsg) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {tenantId, branchId, Cut(actionKey, 100), refId, Cut(channel, 20), Cut(recipientName, 200),
                     Cut(recipientAddress, 200), Cut(message, 500), db::NowText(), Cut(status, 20),
                     Cut(errorText, 500)});
}

} // namespace

void WriteNotificationLog(const QString& actionKey, int refId, const QString& channel, const QString& recipientName,
                          const QString& recipientAddress, const QString& message, const QString& status,
                          const QString& errorText)
{
    Insert(gTenantID, gBranchID, actionKey, refId, channel, recipientName, recipientAddress, message, status,
           errorText);
}

void WriteTenantNotificationLog(int tenantId, const QString& actionKey, int refId, const QString& channel,
                                const QString& recipientName, const QString& recipientAddress, const QString& message,
                                const QString& status, const QString& errorText)
{
    Insert(tenantId, 0, actionKey, refId, channel, recipientName, recipientAddress, message, status, errorText);
}

} // namespace mdlNotificationLog
