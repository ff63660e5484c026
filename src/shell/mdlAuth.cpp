#include "mdlAuth.h"
#include "core/base/MsgBox.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/base/TenantCodeForm.h"
#include "core/db/TenantStanding.h"
#include "core/db/mdlDB.h"
#include "notify/mdlOffThread.h"
#include "portal/mdlPartyAuth.h"
#include "schema/mdlRunOnce.h"
#include "services/mdlAlertWatch.h"
#include "services/mdlPermission.h"
#include "shell/mdlSignInThrottle.h"
#include "villagecare/mdlVCLoan.h"
#include <algorithm>

namespace mdlAuth {

namespace {

int FindActiveTenant(const QString& tenantCode, QString* error)
{
    const auto rs = gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE TenantCode = ? AND IsActive = 1 "
                                               "ORDER BY TenantID LIMIT 1"),
                                {NormaliseTenantCode(tenantCode)}, error);
    return rs && !rs->Eof() ? rs->Int(QStringLiteral("TenantID")) : 0;
}

BranchList ReadBranches(const QString& sql, const QVariantList& params, QString* error)
{
    BranchList list;
    auto rs = gConn.Query(sql, params, error);
    for (; rs && !rs->Eof(); rs->MoveNext())
        list.append({rs->Int(QStringLiteral("BranchID")), rs->Text(QStringLiteral("BranchName"))});
    return list;
}

QStringList Column(db::Recordset& rs, const QString& field)
{
    QStringList values;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        values << rs.Text(field);
    rs.MoveFirst();
    return values;
}

bool LoginError(const QString& error)
{
    MsgBox(QStringLiteral("Login Error: ") + error);
    return false;
}

bool ValidateSuperAdmin(const LoginRequest& request, bool* mustChangePassword)
{
    QString error;
    auto rs = gConn.Query(QStringLiteral("SELECT Username, Password, MustChangePassword FROM tbl_SuperAdmin WHERE Username = ? "
                                         "AND COALESCE(IsActive, 1) = 1 ORDER BY AdminID"),
                          {request.username}, &error);
    if (!rs)
        return LoginError(error);
    const int match = FirstMatchingHash(request.password, Column(*rs, QStringLiteral("Password")));
    if (match < 0)
        return false;
    rs->MoveTo(match);
    gLoginScope = QStringLiteral("SUPER");
    // The administrator's own name, so a change of password reaches its row.
    gUsername = rs->Text(QStringLiteral("Username"));
    if (mustChangePassword)
        *mustChangePassword = rs->Int(QStringLiteral("MustChangePassword")) == 1;
    return true;
}

// A user row as the credential check reads it, and the active users of tenant `u.TenantID`
// that the name or e-mail names (text columns compare without regard to case, so the
// e-mail matches in any case); binds the name twice.
const QString kUserColumns = QStringLiteral("u.UserID, u.Username, u.RoleID, u.TenantID AS UserTenantID, "
                                            "u.IsAllBranchAccess, u.Password, u.MustChangePassword");
const QString kUserNamed = QStringLiteral("COALESCE(u.IsActive, 1) = 1 AND (u.Username = ? OR u.Email = ?)");

// A tenant user's sign-in before any password is looked at, in one read: the active tenant
// of the code, the name's wrong-password count and the users the name could be. No row:
// no such tenant.
std::optional<db::Recordset> ReadTenantSignIn(const LoginRequest& request, const QString& code,
                                              const mdlSignInThrottle::Name& name, QString* error)
{
    QVariantList params{code};
    const QString count = mdlSignInThrottle::CountJoin(name, params);
    params << request.username.trimmed() << request.username.trimmed();
    return gConn.Query(QStringLiteral("SELECT t.TenantID, th.FailedCount, th.LastFailed, %1 FROM (SELECT TenantID "
                                      "FROM tbl_Tenant WHERE TenantCode = ? AND IsActive = 1 ORDER BY TenantID LIMIT 1) t "
                                      "%2 LEFT JOIN tbl_User u ON u.TenantID = t.TenantID AND %3 ORDER BY u.UserID")
                           .arg(kUserColumns, count, kUserNamed),
                       params, error);
}

bool AcceptTenantUser(const LoginRequest& request, db::Recordset& rs, BranchList* branches, bool* mustChangePassword);

bool ValidateTenantUser(const LoginRequest& request, BranchList* branches, bool* mustChangePassword)
{
    QString error;
    const int tenantId = FindActiveTenant(request.tenantCode, &error);
    if (!error.isEmpty())
        return LoginError(error);
    if (tenantId == 0) {
        MsgBox(QStringLiteral("Invalid Tenant Code"));
        return false;
    }
    gTenantID = tenantId;
    const QString name = request.username.trimmed();
    auto rs = gConn.Query(QStringLiteral("SELECT %1 FROM tbl_User u WHERE u.TenantID = ? AND %2 ORDER BY u.UserID")
                              .arg(kUserColumns, kUserNamed),
                          {tenantId, name, name}, &error);
    if (!rs)
        return LoginError(error);
    return AcceptTenantUser(request, *rs, branches, mustChangePassword);
}

bool AcceptTenantUser(const LoginRequest& request, db::Recordset& rs, BranchList* branches, bool* mustChangePassword)
{
    QStringList hashes;
    for (rs.MoveFirst(); !rs.Eof() && rs.Int(QStringLiteral("UserID")) > 0; rs.MoveNext())
        hashes << rs.Text(QStringLiteral("Password"));
    const int match = FirstMatchingHash(request.password, hashes);
    if (match < 0)
        return false;
    rs.MoveTo(match);
    QString error;
    gUserID = rs.Int(QStringLiteral("UserID"));
    gUsername = rs.Text(QStringLiteral("Username"));
    gLoginScope = QStringLiteral("TENANT");
    gRoleID = rs.Int(QStringLiteral("RoleID"));
    gTenantID = rs.Int(QStringLiteral("UserTenantID"));
    if (mustChangePassword)
        *mustChangePassword = rs.Int(QStringLiteral("MustChangePassword")) == 1;
    mdlPermission::LoadRolePermissions(gRoleID);
    const BranchList permitted =
        rs.Bool(QStringLiteral("IsAllBranchAccess")) ? LoadAllBranches(&error) : LoadUserBranches(&error);
    if (branches)
        *branches = permitted;
    return error.isEmpty() || LoginError(error);
}

SignInResult Refuse(const QString& status, LoginField focus, bool clearPassword = false)
{
    ClearSignIn();
    SignInResult result;
    result.status = status;
    result.focus = focus;
    result.clearPassword = clearPassword;
    return result;
}

mdlSignInThrottle::Name ThrottleName(const LoginRequest& request, const QString& tenantCode)
{
    switch (request.type) {
    case LoginType::SuperAdmin:
        return {QStringLiteral("SUPER"), {}, request.username};
    case LoginType::Party:
        return {QStringLiteral("PARTY"), tenantCode, request.username};
    case LoginType::Tenant:
        break;
    }
    return {QStringLiteral("TENANT"), tenantCode, request.username};
}

// A wrong password counts towards the name's lock; the refusal tells the lock it brought.
// A name locked after wrong passwords is refused before its password is looked at.
SignInResult Locked(const QString& wait)
{
    SignInResult result = Refuse(wait, LoginField::Password, true);
    result.locked = true;
    return result;
}

SignInResult WrongPassword(const mdlSignInThrottle::Name& name, const QString& status)
{
    SignInResult result = Refuse(status, LoginField::Password, true);
    if (const QString locked = mdlSignInThrottle::RecordFailure(name); !locked.isEmpty()) {
        result.status = locked;
        result.locked = true;
    }
    return result;
}

// Each by itself, errors ignored: none of them may stop a sign-in that succeeded.
void AfterSignIn()
{
    if (gTenantID > 0) {
        db::TenantStanding::Watch(gTenantID, gUserID);
        mdlRunOnce::RunTenantOperations(gTenantID);
    }
    mdlPermission::LoadActionPermissions(gRoleID);
    if (gTenantID > 0) {
        mdlVCLoan::MarkOverdueVCLoans();
        mdlAlertWatch::Watch();
    }
}

} // namespace

int FirstMatchingHash(const QString& password, const QStringList& hashes)
{
    return mdlOffThread::Call([&] {
        // No row matched the name: the same check against a decoy, so the time taken
        // does not tell whether the name exists.
        if (hashes.isEmpty()) {
            VerifyPassword(password, DecoyHash());
            return -1;
        }
        for (int i = 0; i < hashes.size(); ++i)
            if (VerifyPassword(password, hashes.at(i)))
                return i;
        return -1;
    });
}

void ClearSignIn()
{
    db::TenantStanding::Stop();
    ClearSession();
    mdlPermission::ClearActionPermissions();
}

QString NormaliseTenantCode(const QString& code)
{
    return TenantCodeForm(code);
}

BranchList LoadAllBranches(QString* error)
{
    return ReadBranches(QStringLiteral("SELECT BranchID, BranchName FROM tbl_Branch "
                                       "WHERE TenantID = ? AND IsActive = 1 ORDER BY BranchName, BranchID"),
                        {gTenantID}, error);
}

BranchList LoadUserBranches(QString* error)
{
    QString err;
    const BranchList list = ReadBranches(QStringLiteral("SELECT DISTINCT b.BranchID, b.BranchName FROM tbl_UserBranch ub "
                                                        "JOIN tbl_Branch b ON b.BranchID = ub.BranchID "
                                                        "WHERE ub.UserID = ? AND b.TenantID = ? AND b.IsActive = 1 "
                                                        "ORDER BY b.BranchName, b.BranchID"),
                                         {gUserID, gTenantID}, &err);
    if (error)
        *error = err;
    if (list.isEmpty() && err.isEmpty())
        MsgBox(QStringLiteral("No branch assigned to this user!"));
    return list;
}

bool ValidateLogin(const LoginRequest& request, BranchList* branches, bool* mustChangePassword)
{
    switch (request.type) {
    case LoginType::SuperAdmin:
        return ValidateSuperAdmin(request, mustChangePassword);
    case LoginType::Tenant:
        return ValidateTenantUser(request, branches, mustChangePassword);
    default:
        return false;
    }
}

SignInResult SignIn(const LoginRequest& request)
{
    ClearSignIn();
    const QString code = NormaliseTenantCode(request.tenantCode);
    if (request.type != LoginType::SuperAdmin && code.isEmpty())
        return Refuse(QStringLiteral("Please enter tenant code"), LoginField::TenantCode);
    if (request.username.trimmed().isEmpty())
        return Refuse(QStringLiteral("Please enter username"), LoginField::Username);
    if (request.password.trimmed().isEmpty())
        return Refuse(QStringLiteral("Please enter password"), LoginField::Password);

    const mdlSignInThrottle::Name name = ThrottleName(request, code);
    if (request.type == LoginType::Party) {
        if (const QString wait = mdlSignInThrottle::Refusal(name); !wait.isEmpty())
            return Locked(wait);
        QString message;
        if (!mdlPartyAuth::PartyLogin(code, request.username.trimmed(), request.password, &message))
            return message == mdlPartyAuth::CredentialRefusal() ? WrongPassword(name, message)
                                                                : Refuse(message, LoginField::Password, true);
        mdlSignInThrottle::RecordSuccess(name);
        db::TenantStanding::Watch(gTenantID);
        return {.ok = true};
    }

    BranchList branches;
    bool mustChangePassword = false;
    if (request.type == LoginType::SuperAdmin) {
        gLoginScope = QStringLiteral("SUPER");
        // A locked name is refused before its password is looked at, even the right one.
        if (const QString wait = mdlSignInThrottle::Refusal(name); !wait.isEmpty())
            return Locked(wait);
        if (!ValidateLogin(request, &branches, &mustChangePassword))
            return WrongPassword(name, QStringLiteral("Invalid username or password"));
        mdlSignInThrottle::RecordSuccess(name);
    } else {
        gLoginScope = QStringLiteral("TENANT");
        QString error;
        std::optional<db::Recordset> rs = ReadTenantSignIn(request, code, name, &error);
        if (!rs)
            return Refuse(QStringLiteral("Login error: ") + error, LoginField::None);
        if (rs->Eof())
            return Refuse(QStringLiteral("Invalid tenant code"), LoginField::TenantCode);
        gTenantID = rs->Int(QStringLiteral("TenantID"));
        const mdlSignInThrottle::Count count = mdlSignInThrottle::CountOf(*rs);
        if (const QString wait = mdlSignInThrottle::RefusalOf(count); !wait.isEmpty())
            return Locked(wait);
        if (!AcceptTenantUser(request, *rs, &branches, &mustChangePassword))
            return WrongPassword(name, QStringLiteral("Invalid username or password"));
        // Only a name with wrong passwords counted has a count to clear.
        if (count.recorded)
            mdlSignInThrottle::RecordSuccess(name);
    }

    SignInResult result{.ok = true};
    if (request.type == LoginType::Tenant) {
        if (branches.isEmpty()) {
            result = Refuse(QStringLiteral("Please select a branch"), LoginField::Branch);
            result.branches = branches;
            return result;
        }
        // Only a branch the user holds: one picked outside them is refused, never swapped.
        const auto held = std::find_if(branches.cbegin(), branches.cend(),
                                       [&request](const Branch& b) { return b.id == request.branchId; });
        const bool unpicked = request.branchId == 0;
        if ((!unpicked && held == branches.cend()) || (unpicked && request.askBranch && branches.size() > 1)) {
            result = Refuse(unpicked ? QStringLiteral("Please select a branch")
                                     : QStringLiteral("This user does not work at the branch picked: please select one of "
                                                      "the user's branches"),
                            LoginField::Branch);
            result.branches = branches;
            return result;
        }
        gBranchID = unpicked ? branches.first().id : held->id;
        result.branches = branches;
    }
    result.mustChangePassword = mustChangePassword;
    AfterSignIn();
    return result;
}

QString LockRefusal(const LoginRequest& request)
{
    return mdlSignInThrottle::Refusal(ThrottleName(request, NormaliseTenantCode(request.tenantCode)));
}

} // namespace mdlAuth
