#pragma once
// The audit trail of a tenant's data: one row per save, status change or deletion,
// written next to the change it describes.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace mdlAuditLog {

// Records one event for the signed-in login (tenant, branch, user), dated by the
// database's clock. Ids: 0 and the new id for a new row, the row's id twice for a
// change or status change, the id and 0 for a deletion, 0 and 0 for an event without
// a row. The action is stored upper-cased. Never disturbs the caller: nothing is shown
// or returned, and a failure inside the caller's transaction does not abort it.
void WriteAuditLog(const QString& tableName, const QString& action, int oldRefId, int newRefId,
                   const QString& description);

// Who an event is recorded for; the signed-in login unless another workstation's.
struct Author {
    int tenantId = 0;
    int branchId = 0;
    int userId = 0;
};
Author SessionAuthor();
// The same on a given connection for a given author.
void WriteAuditLog(db::Connection& conn, const Author& author, const QString& tableName, const QString& action,
                   int oldRefId, int newRefId, const QString& description);
// The same row as part of the caller's work (on the server, sent with its next statement): a
// failure is the caller's (false with `error`), so the row commits with the change it describes
// or neither does.
bool WriteAuditRow(db::Connection& conn, const Author& author, const QString& tableName, const QString& action,
                   int oldRefId, int newRefId, const QString& description, QString* error);

inline constexpr int kAuditListLimit = 500;

struct AuditFilter {
    QDate from;        // invalid: the first day of the current month
    QDate to;          // invalid: today
    QString tableName; // empty or "ALL": any table
    QString action;    // empty or "ALL": any action
    int userId = 0;    // 0: any user
    int limit = kAuditListLimit; // the newest rows kept
};

struct AuditRow {
    qint64 logId = 0;
    QString logDate; // "yyyy-MM-dd hh:mm"
    QDateTime logTime; // to the second; invalid when not stored
    QString username;
    QString tableName;
    QString action;
    int oldRefId = 0;
    int newRefId = 0;
    QString description;
};

// The current tenant's rows of the period (both days included) that pass the filter,
// newest first, at most the filter's limit. False with `error` filled when the query failed.
bool LoadAuditLog(const AuditFilter& filter, QList<AuditRow>* rows, QString* error);

} // namespace mdlAuditLog
