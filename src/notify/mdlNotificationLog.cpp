#include "mdlNotificationLog.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlNotificationLog {

namespace {

// The first `width` characters, without a half of a character outside the basic plane
// at the end (the data layer refuses a lone surrogate).
QString CutToColumn(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

// Every text is cut to its column, so an over-long address or reason still leaves its row.
void InsertLogRow(int tenantId, int branchId, const QString& actionKey, int refId, const QString& channel,
                  const QString& recipientName, const QString& recipientAddress, const QString& message,
                  const QString& status, const QString& errorText)
{
    ExecuteIsolated(QStringLiteral("INSERT INTO tbl_NotificationLog (TenantID, BranchID, ActionKey, RefID, Channel, "
                                   "RecipientName, RecipientAddress, MessageSent, SentAt, Status, ErrorMsg) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {tenantId, branchId, CutToColumn(actionKey, 100), refId, CutToColumn(channel, 20),
                     CutToColumn(recipientName, 200), CutToColumn(recipientAddress, 200), CutToColumn(message, 500),
                     db::NowText(), CutToColumn(status, 20), CutToColumn(errorText, 500)});
}

} // namespace

void WriteNotificationLog(const QString& actionKey, int refId, const QString& channel, const QString& recipientName,
                          const QString& recipientAddress, const QString& message, const QString& status,
                          const QString& errorText)
{
    InsertLogRow(gTenantID, gBranchID, actionKey, refId, channel, recipientName, recipientAddress, message, status,
                 errorText);
}

void WriteTenantNotificationLog(int tenantId, const QString& actionKey, int refId, const QString& channel,
                                const QString& recipientName, const QString& recipientAddress, const QString& message,
                                const QString& status, const QString& errorText)
{
    InsertLogRow(tenantId, 0, actionKey, refId, channel, recipientName, recipientAddress, message, status, errorText);
}

} // namespace mdlNotificationLog
