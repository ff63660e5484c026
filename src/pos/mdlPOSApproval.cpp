#include "pos/mdlPOSApproval.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace mdlPOSApproval {

namespace {

bool HasAuthority(int roleID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                                         "AND ActionKey IN ('POSTERMINAL_MANAGE', 'POSTERMINAL_CLOSE') AND IsAllowed = 1"),
                          {gTenantID, roleID});
    return rs && !rs->Eof() && rs->Value(0).toInt() > 0;
}

// The user of the row, when the password is theirs and their role may approve; the decoy
// hash keeps a missing user as slow as a wrong password.
int ApproverOf(const std::optional<db::Recordset>& user, const QString& password)
{
    const bool found = user && !user->Eof();
    const bool matches = VerifyPassword(password, found ? user->Text(QStringLiteral("Password")) : DecoyHash());
    if (!found || !matches || !HasAuthority(user->Int(QStringLiteral("RoleID"))))
        return 0;
    return user->Int(QStringLiteral("UserID"));
}

const QString kActiveApproverSql = QStringLiteral("SELECT UserID, RoleID, Password FROM tbl_User WHERE TenantID = ? AND %1 = ? "
                                           "AND COALESCE(IsActive, 1) = 1 ORDER BY UserID LIMIT 1");

} // namespace

int ValidateManagerApproval(const QString& userName, const QString& password)
{
    const QString name = userName.trimmed();
    std::optional<db::Recordset> user;
    if (!name.isEmpty() && !password.isEmpty())
        user = gConn.Query(kActiveApproverSql.arg(QStringLiteral("Username")), {gTenantID, name});
    return ApproverOf(user, password);
}

bool ConfirmsApproval(int userID, const QString& password)
{
    std::optional<db::Recordset> user;
    if (userID > 0 && !password.isEmpty())
        user = gConn.Query(kActiveApproverSql.arg(QStringLiteral("UserID")), {gTenantID, userID});
    return userID > 0 && ApproverOf(user, password) == userID;
}

int Attempts::Check(const QString& userName, const QString& password)
{
    if (Exhausted())
        return 0;
    const int approver = ValidateManagerApproval(userName, password);
    if (approver == 0)
        ++m_failures;
    return approver;
}

} // namespace mdlPOSApproval
