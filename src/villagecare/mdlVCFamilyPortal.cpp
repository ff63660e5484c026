/*
 * Issues and manages the logins with which families enter the portal. Creating a login and
 * resetting one follow the same path: draw a random password, hash it together with a secret from
 * a file in the configuration folder, store the verifier, and return the plain password once the
 * commit has succeeded. Verification reads the same secret, so verifiers stop matching if that
 * file is replaced. Creating, resetting and toggling require the kAdminKey right and run through
 * an mdlVCWrite::Operation with an audit row.
 */
#include "mdlVCFamilyPortal.h"
#include "core/base/AppPaths.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlVCWrite.h"
#include <QDir>
#include <QFile>
#include <openssl/rand.h>

namespace mdlVCFamilyPortal {

namespace {

const QString kLoginTable = QStringLiteral("tbl_VC_FamilyLogin");
// Leaves out I, O, 0 and 1, which are easily misread when a password is copied by hand.
constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kPasswordLength = 8;
// The file holds the secret as hex text, so 32 bytes become 64 characters.
constexpr int kSecretBytes = 32;

QString ReadSecret(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll().trimmed();
    // Anything but exactly 64 characters counts as no secret. The hex text itself is used as the
    // secret and is not decoded; surrounding white space, such as a final newline, does no harm.
    return text.size() == 2 * kSecretBytes ? QString::fromLatin1(text) : QString();
}

// Made at first need, readable by its owner alone; a file another process made first wins.
QString PortalSecret()
{
    const QString path = QDir(AppPaths::ConfigDir()).filePath(kSecretFileName);
    // An existing file is never replaced, even if it is unreadable or has the wrong length,
    // because a new secret would invalidate every stored verifier.
    if (QFile::exists(path))
        return ReadSecret(path);
    QByteArray bytes(kSecretBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kSecretBytes) != 1)
        return {};
    QFile file(path);
    // NewOnly makes the open fail if the file has appeared since the test above, so another
    // process's secret is not overwritten.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const bool written = file.write(bytes.toHex()) == 2 * kSecretBytes && file.flush();
        file.close();
        if (!written) {
            // A partial file has to go: the next call would find it existing, reject its length
            // and never create a proper one.
            file.remove();
            return {};
        }
    }
    // Read back from the file in both cases, so the process that lost the race uses the winner's
    // secret and not its own bytes.
    return ReadSecret(path);
}

QString NoSecretMessage()
{
    return QStringLiteral("The family portal secret (") + kSecretFileName
           + QStringLiteral(") could not be read or created in the configuration folder. No password was issued.");
}

QString TakenMessage(const QString& username)
{
    return QStringLiteral("Username '") + username + QStringLiteral("' already taken.");
}

// Disabled logins count too, so their names stay reserved within the tenant.
bool UsernameTaken(const QString& username)
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_FamilyLogin WHERE TenantID = ? AND Username = ?"),
                      {gTenantID, username})
               .toInt()
           > 0;
}

bool OwnFamily(int familyId)
{
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_VC_Family WHERE FamilyID = ? AND TenantID = ?"),
                      {familyId, gTenantID})
               .toInt()
           > 0;
}

} // namespace

QString GeneratePortalPassword()
{
    unsigned char draws[kPasswordLength];
    // No weaker source is tried when the generator fails. The empty password makes
    // HashPortalPassword return an empty verifier, so callers need to test only that.
    if (RAND_bytes(draws, kPasswordLength) != 1)
        return {};
    // The size minus 1 leaves out the string's closing null. A drawn byte of 37 gives 37 % 32 = 5,
    // the letter F.
    QString password;
    // 256 is a multiple of the alphabet's 32 letters, so every letter is equally likely.
    for (unsigned char draw : draws)
        password += QLatin1Char(kAlphabet[draw % (sizeof(kAlphabet) - 1)]);
    return password;
}

QString HashPortalPassword(const QString& password)
{
    const QString secret = PortalSecret();
    if (secret.isEmpty() || password.isEmpty())
        return {};
    // The secret goes on both sides of the password. VerifyPortalPassword must build the same
    // string, so a change here needs the same change there.
    return HashPassword(secret + password + secret);
}

bool VerifyPortalPassword(const QString& password, const QString& verifier)
{
    const QString secret = PortalSecret();
    return !secret.isEmpty() && !verifier.isEmpty() && VerifyPassword(secret + password + secret, verifier);
}

// Returns the new plain password, or an empty text on failure. The table receives only the
// verifier, so the caller must pass the password on now; later it can only be reset.
QString CreateFamilyLogin(int familyId, const QString& username, const QString& email, QString* message)
{
    message->clear();
    // A family id that is not positive or not the tenant's ends here without adding a message of
    // its own.
    if (!mdlVCWrite::Allowed(kAdminKey, message) || familyId <= 0 || !OwnFamily(familyId))
        return {};
    if (username.trimmed().isEmpty()) {
        *message = QStringLiteral("Username required.");
        return {};
    }
    if (UsernameTaken(username)) {
        *message = TakenMessage(username);
        return {};
    }
    // Password and verifier are ready before the operation opens, so a missing secret stops the
    // call before any transaction starts.
    const QString password = GeneratePortalPassword();
    const QString verifier = HashPortalPassword(password);
    if (verifier.isEmpty()) {
        *message = NoSecretMessage();
        return {};
    }
    // The operation reports into its own text, because the message for the user is chosen only
    // after the username has been tested again.
    QString failure;
    {
        // The enclosing block ends the operation before that second test, so the test runs after
        // the failed transaction is over.
        mdlVCWrite::Operation op(QStringLiteral("CreateFamilyLogin"), &failure);
        const int id = op.Insert(
            QStringLiteral("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, PasswordHash, Email, "
                           "IsActive, FailedAttempts, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, 1, 0, ?, ?)"),
            {gTenantID, familyId, username, verifier, email, gUserID, db::NowText()}, QStringLiteral("LoginID"));
        // The audit text names the family and the username, never the password.
        op.Audit(kLoginTable, QStringLiteral("INSERT"), id, id,
                 QStringLiteral("[VC Portal] Login created for family ") + QString::number(familyId)
                     + QStringLiteral(" | User: ") + username);
        if (op.Commit())
            return password;
    }
    // Another workstation took the name between the test and the insert.
    *message = UsernameTaken(username) ? TakenMessage(username) : failure;
    return {};
}

QString ResetFamilyLoginPassword(int loginId, QString* message)
{
    message->clear();
    if (!mdlVCWrite::Allowed(kAdminKey, message))
        return {};
    const QString password = GeneratePortalPassword();
    const QString verifier = HashPortalPassword(password);
    if (verifier.isEmpty()) {
        *message = NoSecretMessage();
        return {};
    }
    mdlVCWrite::Operation op(QStringLiteral("ResetFamilyLoginPassword"), message);
    // A reset also clears the failed attempts and reactivates the login, so a disabled family can
    // sign in again with the new password.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_FamilyLogin SET PasswordHash = ?, FailedAttempts = 0, IsActive = 1 "
                                   "WHERE LoginID = ? AND TenantID = ?"),
                    {verifier, loginId, gTenantID}, QStringLiteral("Select a login first."));
    // The password is handed out only after the commit; after a failure the old one is still in
    // force.
    return op.Commit(kLoginTable, QStringLiteral("RESET_PWD"), loginId, loginId,
                     QStringLiteral("[VC Portal] Password reset"))
               ? password
               : QString();
}

bool ToggleFamilyLogin(int loginId, QString* message)
{
    message->clear();
    if (!mdlVCWrite::Allowed(kAdminKey, message))
        return false;
    mdlVCWrite::Operation op(QStringLiteral("Toggle"), message);
    // A login that does not exist reads as inactive here; the update below then matches no row and
    // is refused.
    const bool active = op.Scalar(QStringLiteral("SELECT COALESCE(IsActive, 0) FROM tbl_VC_FamilyLogin "
                                                 "WHERE LoginID = ? AND TenantID = ?"),
                                  {loginId, gTenantID}, 0)
                            .toInt()
                        == 1;
    // Failed attempts return to 0 in both directions, so a login that is enabled again starts with
    // a clean count.
    op.ExecExisting(QStringLiteral("UPDATE tbl_VC_FamilyLogin SET IsActive = ?, FailedAttempts = 0 "
                                   "WHERE LoginID = ? AND TenantID = ?"),
                    {active ? 0 : 1, loginId, gTenantID}, QStringLiteral("Select a login first."));
    // active holds the state before the update, hence "disabled" when it is true.
    return op.Commit(kLoginTable, QStringLiteral("TOGGLE"), loginId, loginId,
                     active ? QStringLiteral("[VC Portal] Login disabled") : QStringLiteral("[VC Portal] Login enabled"));
}

bool LoadFamilyLogins(QList<LoginRow>* rows, QString* error)
{
    rows->clear();
    // The newest logins come first, and disabled ones are listed too.
    auto rs = gConn.Query(QStringLiteral("SELECT l.LoginID, f.TokenNo, f.FamilyName, l.Username, l.Email, l.IsActive, "
                                         "l.FailedAttempts, l.LastLogin FROM tbl_VC_FamilyLogin l "
                                         "JOIN tbl_VC_Family f ON f.FamilyID = l.FamilyID "
                                         "WHERE l.TenantID = ? ORDER BY l.LoginID DESC"),
                          {gTenantID}, error);
    if (!rs)
        return false;
    // The values are given by position, so their order must follow the field order of LoginRow.
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({rs->Int(QStringLiteral("LoginID")), rs->Text(QStringLiteral("TokenNo")),
                      rs->Text(QStringLiteral("FamilyName")), rs->Text(QStringLiteral("Username")),
                      rs->Text(QStringLiteral("Email")), rs->Int(QStringLiteral("IsActive")) == 1,
                      rs->Int(QStringLiteral("FailedAttempts")),
                      rs->DateTime(QStringLiteral("LastLogin"))});
    return true;
}

} // namespace mdlVCFamilyPortal
