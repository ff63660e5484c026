#pragma once
// The logins families sign in to the family portal with. The portal shares the table and
// an installation secret (a file in the configuration folder) that frames each password
// before it is hashed; passwords exist in clear only as the result handed back once.
#include <QDateTime>
#include <QList>
#include <QString>

namespace mdlVCFamilyPortal {

inline const QString kAdminKey = QStringLiteral("VCPORTAL_ADMIN");
// The installation secret's file name in the configuration folder.
inline const QString kSecretFileName = QStringLiteral("portal.secret");

// 8 characters of "ABCDEFGHJKLMNPQRSTUVWXYZ23456789", from a secure random source.
QString GeneratePortalPassword();
// "pbkdf2-sha256$iterations$salt$digest" of secret + password + secret, a new salt each
// time; "" when the secret cannot be read or made.
QString HashPortalPassword(const QString& password);
// True when the password matches the verifier; an empty verifier matches nothing.
bool VerifyPortalPassword(const QString& password, const QString& verifier);

// The new login's password, or "" (with `message` when there is something to say).
QString CreateFamilyLogin(int familyId, const QString& username, const QString& email, QString* message);
// The tenant's login gets a new password and is enabled; "" and `message` on failure.
QString ResetFamilyLoginPassword(int loginId, QString* message);
// Switches the tenant's login on or off and clears its failed attempts.
bool ToggleFamilyLogin(int loginId, QString* message);

struct LoginRow {
    int loginId = 0;
    QString familyToken;
    QString familyName;
    QString username;
    QString email;
    bool active = false;
    int failedAttempts = 0;
    QDateTime lastLogin;
};
// The tenant's logins whose family exists, the newest first.
bool LoadFamilyLogins(QList<LoginRow>* rows, QString* error);

} // namespace mdlVCFamilyPortal
