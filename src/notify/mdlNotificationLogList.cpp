/*
 * Reads the notification log back for the current tenant, as a filtered list and as a count of
 * messages still unsent. The list query grows by one condition per filter in use. The count is
 * built as a subquery by UnsentCountSql, which CountUnsent wraps in a statement of its own and
 * other reads can embed.
 */
#include "mdlNotificationLogList.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlNotificationLogList {

namespace {

constexpr int kMinuteLength = 16; // "yyyy-MM-dd hh:mm"

} // namespace

bool LoadNotificationLog(const LogFilter& filter, QList<LogLine>* lines, QString* error)
{
    // Whole days: from the first day's midnight up to the midnight after the last day.
    QString sql = QStringLiteral("SELECT SentAt, ActionKey, Channel, RecipientName, RecipientAddress, Status, ErrorMsg "
                                 "FROM tbl_NotificationLog WHERE TenantID = ? AND SentAt >= ? AND SentAt < ?");
    // From and To both on 5 March take everything from 5 March 00:00 up to, but not including, 6
    // March 00:00.
    QVariantList params{gTenantID, db::DateText(filter.from), db::DateText(filter.to.addDays(1))};
    // Each optional condition appends its text and its value together, which keeps the
    // placeholders and the parameters in the same order.
    if (!filter.channel.isEmpty()) {
        sql += QStringLiteral(" AND Channel = ?");
        params << filter.channel;
    }
    if (!filter.status.isEmpty()) {
        sql += QStringLiteral(" AND Status = ?");
        params << filter.status;
    }
    // LogID orders rows that share the same SentAt.
    sql += QStringLiteral(" ORDER BY SentAt DESC, LogID DESC LIMIT %1").arg(kLogListLimit);
    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // Cleared only after the query succeeded, so a failure leaves the caller's list as it was.
    lines->clear();
    for (; !rs->Eof(); rs->MoveNext())
        lines->append({rs->Text(QStringLiteral("SentAt")).left(kMinuteLength), rs->Text(QStringLiteral("ActionKey")),
                       rs->Text(QStringLiteral("Channel")), rs->Text(QStringLiteral("RecipientName")),
                       rs->Text(QStringLiteral("RecipientAddress")), rs->Text(QStringLiteral("Status")),
                       rs->Text(QStringLiteral("ErrorMsg"))});
    return true;
}

// Appends the tenant and then the date, so the subquery must stand in the caller's statement where
// these are the next two placeholders.
QString UnsentCountSql(const QDate& since, QVariantList* params)
{
    *params << gTenantID << db::DateText(since);
    // A failure counts only if no SENT row with a higher LogID matches it. Failures 10 and 12
    // followed by a success 15 count nothing; with the success at 11 instead, row 12 still counts,
    // once. COALESCE lets two missing RefIDs match, which a plain comparison of NULLs would not.
    return QStringLiteral(
        "(SELECT COUNT(*) FROM (SELECT DISTINCT f.ActionKey, f.RefID, f.Channel, f.RecipientAddress "
        "FROM tbl_NotificationLog f WHERE f.TenantID = ? AND f.Status = 'FAILED' AND f.SentAt >= ? "
        "AND NOT EXISTS (SELECT 1 FROM tbl_NotificationLog s WHERE s.TenantID = f.TenantID "
        "AND s.Status = 'SENT' AND s.ActionKey = f.ActionKey AND COALESCE(s.RefID, 0) = COALESCE(f.RefID, 0) "
        "AND s.Channel = f.Channel AND s.RecipientAddress = f.RecipientAddress AND s.LogID > f.LogID)) u)");
}

std::optional<int> CountUnsent(const QDate& since)
{
    QVariantList params;
    const QString count = UnsentCountSql(since, &params);
    auto rs = gConn.Query(QStringLiteral("SELECT %1 AS n").arg(count), params);
    // An empty optional means the count is unknown, which is not the same as zero.
    if (!rs || rs->Eof())
        return std::nullopt;
    return rs->Int(QStringLiteral("n"));
}

} // namespace mdlNotificationLogList
