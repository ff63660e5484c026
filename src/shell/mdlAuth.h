#pragma once
// Opening the process-wide connection, and signing in: the credential check, the
// branch lists of the sign-in and the session it fills.
#include <QList>
#include <QString>
#include <optional>

namespace mdlAuth {

// The items of the login type list, in this order.
enum class LoginType { Tenant = 0, SuperAdmin = 1, Party = 2 };

struct Branch {
    int id = 0;
    QString name;
};
using BranchList = QList<Branch>;

struct LoginRequest {
    LoginType type = LoginType::Tenant;
    QString tenantCode;
    QString username;
    QString password;  // used exactly as typed
    int branchId = 0;  // picked from the user's own branches; another is refused
    // Without a branch picked, a user of several branches is refused with them to pick
    // from (the sign-in screen's way) rather than taken to the first.
    bool askBranch = false;
};

enum class LoginField { None, TenantCode, Username, Password, Branch };

struct SignInResult {
    bool ok = false;
    QString status;                     // the refusal shown in the status line
    LoginField focus = LoginField::None; // where the user goes on
    bool clearPassword = false;
    std::optional<BranchList> branches; // set when the branch list changed
    bool locked = false;                // the refusal is the name's lock after wrong passwords
    bool mustChangePassword = false;    // the password is still the one the login was given at first
};

// Index of the first stored hash that `password` matches, -1 for none; without hashes a
// decoy is checked, so the answer takes as long. The checks run on a worker thread while
// the windows keep painting; user input waits meanwhile.
int FirstMatchingHash(const QString& password, const QStringList& hashes);

// Forgets the signed-in login: the session and the permission caches.
void ClearSignIn();

// Tenant codes are compared trimmed and upper-cased everywhere.
QString NormaliseTenantCode(const QString& code);

// Branches of gTenantID that the signed-in user may use, by name.
BranchList LoadAllBranches(QString* error = nullptr);
// Shows "No branch assigned to this user!" when there is none.
BranchList LoadUserBranches(QString* error = nullptr);

// Credential check of the tenant and administrator types. On success fills the
// session (and, for a tenant user, gPermissions and the permitted `branches`);
// `mustChangePassword` tells whether the row still holds the password it was first given.
bool ValidateLogin(const LoginRequest& request, BranchList* branches, bool* mustChangePassword = nullptr);

// The sign-in up to opening the main frame. A refusal leaves no tenant, user,
// role or permissions in the session. Wrong passwords slow the name down and then
// lock it (mdlSignInThrottle), in all three types alike.
SignInResult SignIn(const LoginRequest& request);
// The lock the request's name is under ("Too many wrong passwords..."); empty once lifted.
QString LockRefusal(const LoginRequest& request);

} // namespace mdlAuth
