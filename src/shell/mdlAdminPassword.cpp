#include "mdlAdminPassword.h"
#include "admin/mdlUser.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlOffThread.h"
#include "services/mdlPermission.h"
#include "shell/mdlAuth.h"
#include "services/mdlSystemAuditLog.h"

namespace mdlAdminPassword {

namespace {

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

} // namespace

bool ChangePassword(const QString& current, const QString& next, const QString& confirm, QString* message)
{
    message->clear();
    if (!mdlPermission::IsSuperScope())
        return Refuse(QStringLiteral("Access Denied"), message);
    if (const QString problem = mdlUser::NewPasswordProblem(next, confirm, kMinimumLength); !problem.isEmpty())
        return Refuse(problem, message);
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT AdminID, Password, MustChangePassword FROM tbl_SuperAdmin WHERE Username = ? "
                                         "AND COALESCE(IsActive, 1) = 1 ORDER BY AdminID"),
                          {gUsername}, &error);
    if (!rs)
        return Refuse(error, message);
    QStringList hashes;
    for (; !rs->Eof(); rs->MoveNext())
        hashes << rs->Text(QStringLiteral("Password"));
    const int match = mdlAuth::FirstMatchingHash(current, hashes);
    if (match < 0)
        return Refuse(QStringLiteral("The current password is not correct"), message);
    rs->MoveTo(match);
    if (rs->Int(QStringLiteral("MustChangePassword")) == 1 && next == current)
        return Refuse(QStringLiteral("Choose a password other than the default one"), message);
    const QString hash = mdlOffThread::Call([&] { return HashPassword(next); });
    int changed = 0;
    // Only while the row still holds the password just checked: a change made meanwhile
    // on another workstation is not overwritten.
    if (hash.isEmpty()
        || !gConn.Execute(QStringLiteral("UPDATE tbl_SuperAdmin SET Password = ?, MustChangePassword = 0 "
                                         "WHERE AdminID = ? AND Password = ?"),
                          {hash, rs->Int(QStringLiteral("AdminID")), hashes.at(match)}, &error, &changed))
        return Refuse(error.isEmpty() ? QStringLiteral("The password could not be changed") : error, message);
    if (changed != 1)
        return Refuse(QStringLiteral("The current password is not correct"), message);
    mdlSystemAuditLog::WriteSystemAuditLog(QStringLiteral("ADMIN_PASSWORD_CHANGED"), QStringLiteral("SUPER_ADMIN"),
                                        rs->Int(QStringLiteral("AdminID")), gUsername,
                                        QStringLiteral("System administrator password changed: ") + gUsername, 1);
    return true;
}

} // namespace mdlAdminPassword
