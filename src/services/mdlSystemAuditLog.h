#pragma once
// The installation's own audit trail (tbl_SystemAuditLog): what is done to whole tenants and to
// the installation's settings. Its rows carry no tenant, so they outlive the tenants they name.
#include <QDate>
#include <QList>
#include <QString>

namespace mdlSystemAuditLog {

// One entry by the signed-in login: the system administrator by its own row, a tenant's user by
// its user id (actor type "UNKNOWN" when no scope is set). A failure is swallowed and never
// reaches the caller.
void WriteSystemAuditLog(const QString& actionType, const QString& targetType, int targetId, const QString& targetName,
                         const QString& description, int affectedRows);

struct SystemAuditRow {
    QString logDate; // "yyyy-MM-dd hh:mm:ss"
    QString action;
    QString target;  // its type and name
    QString actor;   // who, and in which scope
    QString description;
    int affectedRows = 0;
};

inline constexpr int kSystemAuditListLimit = 1000;

// The entries of the days `from` to `to`, the newest first, at most kSystemAuditListLimit;
// the system administrator's only. False with the refusal or the error in `error`.
bool LoadSystemAuditLog(const QDate& from, const QDate& to, QList<SystemAuditRow>* rows, QString* error);

} // namespace mdlSystemAuditLog
