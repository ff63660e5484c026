/*
 * Writes rows to tbl_NotificationLog, one insert per call. The two convenience functions build a
 * LogEntry, one from the session's tenant and branch and one from a given tenant, and pass it to
 * WriteLogEntry, which fits each text to its column and stamps the time.
 */
#include "mdlNotificationLog.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlNotificationLog {

namespace {

// Column widths of tbl_NotificationLog; the message keeps its first 500 characters.
constexpr int kKeyWidth = 100;
// These must follow the table's definition: a constant larger than its column would let through
// text the column cannot hold.
constexpr int kChannelWidth = 20;
constexpr int kRecipientWidth = 200;
constexpr int kMessageWidth = 500;
constexpr int kStatusWidth = 20;
constexpr int kErrorWidth = 500;

} // namespace

// Width is counted in UTF-16 units, so a surrogate pair takes two.
QString FitColumn(const QString& text, int width)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), width));
    for (qsizetype i = 0; i < text.size() && out.size() < width; ++i) {
        const QChar c = text.at(i);
        // A dropped NUL uses up none of the width.
        if (c.isNull())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // With width 5 and four units written, a pair no longer fits: the result ends at four
            // units, without half a character.
            if (out.size() + 2 > width)
                break;
            out += c;
            out += text.at(++i);
        } else {
            // A surrogate that reaches this point has no partner.
            out += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return out;
}

// SentAt is the time of this call, not of the message's making.
bool WriteLogEntry(const LogEntry& e)
{
    // Inside a caller's transaction the row gets a savepoint of its own, so a refusal
    // cannot spoil the caller's work.
    return ExecuteIsolated(
        QStringLiteral("INSERT INTO tbl_NotificationLog (TenantID, BranchID, ActionKey, RefID, Channel, RecipientName, "
                       "RecipientAddress, MessageSent, SentAt, Status, ErrorMsg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {e.tenantId, e.branchId, FitColumn(e.actionKey, kKeyWidth), e.refId, FitColumn(e.channel, kChannelWidth),
         FitColumn(e.recipientName, kRecipientWidth), FitColumn(e.recipientAddress, kRecipientWidth),
         FitColumn(e.message, kMessageWidth), db::NowText(), FitColumn(e.status, kStatusWidth),
         FitColumn(e.errorText, kErrorWidth)});
}

void WriteNotificationLog(const QString& actionKey, int refId, const QString& channel, const QString& recipientName,
                          const QString& recipientAddress, const QString& message, const QString& status,
                          const QString& errorText)
{
    // The result is dropped: a caller who must know whether the row went in calls WriteLogEntry.
    WriteLogEntry({gTenantID, gBranchID, actionKey, refId, channel, recipientName, recipientAddress, message, status,
                   errorText});
}

void WriteTenantNotificationLog(int tenantId, const QString& actionKey, int refId, const QString& channel,
                                const QString& recipientName, const QString& recipientAddress, const QString& message,
                                const QString& status, const QString& errorText)
{
    // Does not read the session, so it also serves when another tenant, or none, is current.
    WriteLogEntry({tenantId, 0, actionKey, refId, channel, recipientName, recipientAddress, message, status,
                   errorText});
}

} // namespace mdlNotificationLog
