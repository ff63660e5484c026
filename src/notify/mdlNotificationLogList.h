#pragma once
// The notification log as the log viewer lists it: the current tenant's attempts of a
// period, newest first.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace mdlNotificationLogList {

inline constexpr int kLogListLimit = 500;

struct LogFilter {
    QDate from; // both days included, whole days
    QDate to;
    QString channel; // empty: any
    QString status;  // empty: any
};

struct LogLine {
    QString sentAt; // "yyyy-MM-dd hh:mm"
    QString actionKey;
    QString channel;
    QString recipientName;
    QString recipientAddress;
    QString status;
    QString errorText;
};

// The newest kLogListLimit rows that pass the filter; a From after To gives none. False
// with `error` filled when the query failed.
bool LoadNotificationLog(const LogFilter& filter, QList<LogLine>* lines, QString* error);

// The tenant's messages that failed on or after `since` and were not sent since: each message
// (action, reference, channel and address) once. Nothing when the read failed.
std::optional<int> CountUnsent(const QDate& since);
// That count as a scalar subquery, its values appended to `params`, for a read that gives it beside others.
QString UnsentCountSql(const QDate& since, QVariantList* params);

} // namespace mdlNotificationLogList
