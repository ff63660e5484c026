#include "mdlNotificationRules.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <optional>

namespace mdlNotificationRules {

bool IsSmsEnabledForAction(const QString& actionKey)
{
    // A failed read must not spoil the caller's open transaction.
    std::optional<db::Transaction> readOnly;
    if (gConn.TransactionDepth() > 0)
        readOnly.emplace(gConn);
    const auto rs = gConn.Query(
        QStringLiteral("SELECT SmsEnabled FROM tbl_NotificationSettings WHERE TenantID = ? AND ActionKey = ? "
                       "AND (SmsEnabled = 1 OR WhatsappEnabled = 1 OR EmailEnabled = 1) "
                       "ORDER BY CASE WHEN BranchID = ? THEN 0 WHEN BranchID IS NULL THEN 1 ELSE 2 END, "
                       "NotificationID LIMIT 1"),
        {gTenantID, actionKey, gBranchID});
    return rs && !rs->Eof() && rs->Int(QStringLiteral("SmsEnabled")) == 1;
}

QString GetNotificationActionKey(int actionId, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT ActionKey FROM tbl_NotificationAction WHERE ActionID = ?"),
                                {actionId}, error);
    return rs && !rs->Eof() ? rs->Text(QStringLiteral("ActionKey")) : QString();
}

} // namespace mdlNotificationRules
