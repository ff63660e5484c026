#pragma once
// The staff logins of the current tenant (tbl_User) and their branch links
// (tbl_UserBranch). Passwords are stored only in their hashed form.
#include <QList>
#include <QString>

namespace mdlUser {

struct UserRow {
    int id = 0;
    QString username;
    bool active = true; // false once switched off: the user cannot sign in, nor save
};

struct UserEntry {
    int id = 0; // 0: a new user
    QString username;
    QString password; // as typed; stored through HashPassword
    int roleId = 0;
    bool allBranchAccess = false;
    QList<int> branchIds; // the linked branches; used only without all-branch access
    QString email; // where a reset code can go; optional
    QString phone;
    int staffPartyId = 0; // the user's own staff party, the salesman of his documents; 0: none
};

struct UserContact {
    QString email;
    QString phone;
    int staffPartyId = 0;
    QString staffName;
};

// Every user of the current tenant, active or not, in the order the database returns them.
QList<UserRow> ListUsers();
// The user name of a user of the current tenant, empty when there is none.
QString UsernameOf(int userId);
// The e-mail address, phone and staff party of a user of the current tenant.
UserContact ContactOf(int userId);

// True when another user of the current tenant (not `userId`) has exactly this name.
// A read error answers false and fills `error`.
bool UsernameExists(const QString& username, int userId, QString* error = nullptr);

// Creates (USER_ADD) or changes (USER_EDIT) a user of the current tenant in one
// transaction; without all-branch access its branch links become entry.branchIds,
// with it they stay as they are; a user with neither is refused, as are an e-mail address
// that is none, a contact longer than its column and a staff party that is not one of the
// tenant's staff ("Staff party not found"). Refusals and errors are shown
// ("Username already exists", "Choose the user's branch, or give access to all branches.",
// "SaveUser Error: ..."). Returns the user's id, 0 when nothing was saved.
int SaveUser(const UserEntry& entry);

// Replaces the user's branch links by the given branches of the current tenant (USER_EDIT,
// refused with "Edit Permission Denied" in `*error`).
bool SaveUserBranches(int userId, const QList<int>& branchIds, QString* error);
// The branches linked to a user of the current tenant.
QList<int> LoadUserBranches(int userId);

// Deletes a user of the current tenant and its branch links (USER_DELETE); every
// outcome is told in a message box. True when deleted.
bool DeleteUser(int userId);

// Switches a user of the current tenant off (no sign-in, and a session still open saves nothing
// more) or on again (USER_EDIT); the signed-in user cannot switch herself off. Writes the audit
// row. False with the refusal or error in `*error`.
bool SetUserActive(int userId, bool active, QString* error);

// Stores a new password for a user of the current tenant (USER_EDIT; a refusal is
// shown) and writes the audit row. False on failure, with `error` filled on a
// database error.
bool ResetUserPassword(int userId, const QString& password, QString* error);

// Shortest password a staff user may be given or choose.
inline constexpr int kMinPasswordLength = 6;

// What is wrong with a new password as typed twice; empty when nothing.
QString NewPasswordProblem(const QString& next, const QString& confirm, int minimumLength);

// The signed-in staff user replaces its own password: `current` must be it, `next` typed
// alike in `confirm` and at least kMinPasswordLength characters. Clears the user's
// wrong-password lock and writes the audit row. False with the refusal in `message`.
bool ChangeOwnPassword(const QString& current, const QString& next, const QString& confirm, QString* message);

} // namespace mdlUser
