/*
 * Adds rows to tbl_AuditLog and reads them back for the signed-in tenant. The writers share one
 * INSERT but differ in who bears a failure: WriteAuditLog swallows it, WriteAuditRow hands it to
 * the caller. The short form of WriteAuditLog fills in gConn and SessionAuthor() and calls the
 * general one.
 */
#include "mdlAuditLog.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <algorithm>

namespace mdlAuditLog {

namespace {

// Column widths: a longer text is not stored, on every backend alike.
constexpr int kTableNameWidth = 100;
constexpr int kActionWidth = 20;
constexpr int kDateTimeLength = 16; // "yyyy-MM-dd hh:mm"

// LogDate is left to the column default: the database's clock, not the workstation's.
const QString kInsertSql = QStringLiteral(
    "INSERT INTO tbl_AuditLog (TenantID, BranchID, UserID, TableName, Action, OldRefID, NewRefID, Description) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// "all" in any case counts as no filter, so a table or action of that name cannot be picked out.
bool IsAny(const QString& filter)
{
    return filter.isEmpty() || filter.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

} // namespace

void WriteAuditLog(const QString& tableName, const QString& action, int oldRefId, int newRefId,
                   const QString& description)
{
    WriteAuditLog(gConn, SessionAuthor(), tableName, action, oldRefId, newRefId, description);
}

Author SessionAuthor()
{
    return {gTenantID, gBranchID, gUserID};
}

void WriteAuditLog(db::Connection& conn, const Author& author, const QString& tableName, const QString& action,
                   int oldRefId, int newRefId, const QString& description)
{
    // Upper-casing comes before the length test because it can lengthen a text: "ß" becomes "SS".
    // A text over the width drops the whole event without a sign.
    const QString upperAction = action.toUpper();
    if (upperAction.size() > kActionWidth || tableName.size() > kTableNameWidth)
        return;
    const QVariantList params{author.tenantId, author.branchId, author.userId, tableName, upperAction, oldRefId,
                              newRefId, description};
    // Inside the caller's transaction a failed row must not abort it.
    if (conn.TransactionDepth() == 0) {
        conn.Execute(kInsertSql, params);
        return;
    }
    // Commit is reached only when the savepoint opened and the insert worked; otherwise the
    // function just returns, and the caller is not told.
    db::Transaction savepoint(conn);
    if (savepoint.Active() && conn.Execute(kInsertSql, params))
        savepoint.Commit();
}

bool WriteAuditRow(db::Connection& conn, const Author& author, const QString& tableName, const QString& action,
                   int oldRefId, int newRefId, const QString& description, QString* error)
{
    // Unlike WriteAuditLog, this has no length test and no savepoint: an overlong text is passed
    // on as it is.
    return conn.ExecuteDeferred(kInsertSql,
                                {author.tenantId, author.branchId, author.userId, tableName, action.toUpper(),
                                 oldRefId, newRefId, description},
                                error);
}

// The LEFT JOIN keeps events whose user is no longer found; their username is empty.
bool LoadAuditLog(const AuditFilter& filter, QList<AuditRow>* rows, QString* error)
{
    // Each end gets its default separately, so an end date in an earlier month without a start
    // date gives an empty period.
    const QDate today = QDate::currentDate();
    const QDate from = filter.from.isValid() ? filter.from : QDate(today.year(), today.month(), 1);
    const QDate to = filter.to.isValid() ? filter.to : today;

    // Whole days: from the first day's midnight up to the midnight after the last day.
    QString sql = QStringLiteral(
        "SELECT a.LogID, a.LogDate, u.Username, a.TableName, a.Action, a.OldRefID, a.NewRefID, a.Description "
        "FROM tbl_AuditLog a LEFT JOIN tbl_User u ON u.UserID = a.UserID AND u.TenantID = a.TenantID "
        "WHERE a.TenantID = ? AND a.LogDate >= ? AND a.LogDate < ?");
    // Values are bound by position: a further condition must add its placeholder and its value
    // together, in the same order.
    QVariantList params{gTenantID, db::DateText(from), db::DateText(to.addDays(1))};
    if (!IsAny(filter.tableName)) {
        sql += QStringLiteral(" AND a.TableName = ?");
        params << filter.tableName;
    }
    if (!IsAny(filter.action)) {
        sql += QStringLiteral(" AND a.Action = ?");
        params << filter.action;
    }
    if (filter.userId > 0) {
        sql += QStringLiteral(" AND a.UserID = ?");
        params << filter.userId;
    }
    // Newest means last inserted, by LogID rather than by date. A negative limit becomes 0 and
    // yields no rows.
    sql += QStringLiteral(" ORDER BY a.LogID DESC LIMIT %1").arg(std::max(filter.limit, 0));

    auto rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // Cleared only once the query has worked, so after a failure the caller's list still holds its
    // earlier rows.
    rows->clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        // LogDate is read twice: as text cut to 16 characters, which drops the seconds, and as a
        // date and time that keeps them.
        rows->append({.logId = rs->Int64(QStringLiteral("LogID")),
                      .logDate = rs->Text(QStringLiteral("LogDate")).left(kDateTimeLength),
                      .logTime = rs->DateTime(QStringLiteral("LogDate")),
                      .username = rs->Text(QStringLiteral("Username")),
                      .tableName = rs->Text(QStringLiteral("TableName")),
                      .action = rs->Text(QStringLiteral("Action")),
                      .oldRefId = rs->Int(QStringLiteral("OldRefID")),
                      .newRefId = rs->Int(QStringLiteral("NewRefID")),
                      .description = rs->Text(QStringLiteral("Description"))});
    }
    return true;
}

} // namespace mdlAuditLog
