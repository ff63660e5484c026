#include "mdlPasswordReset.h"
#include "ScopedTenant.h"
#include "core/base/PasswordHash.h"
#include "core/base/TenantCodeForm.h"
#include "core/db/mdlDB.h"
#include "notify/mdlDirectSend.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlAuditLog.h"
#include "services/mdlSignInLock.h"
#include <QDateTime>
#include <QRandomGenerator>
#include <optional>

namespace mdlPasswordReset {

namespace {

const QString kTenantType = QStringLiteral("TENANT");
const QString kPartyType = QStringLiteral("PARTY");
const QString kSuperType = QStringLiteral("SUPER");
const QString kTokenTable = QStringLiteral("tbl_PasswordResetToken");
// The direct senders log messages of this key without their text, so no code is stored.
const QString& kLogAction = mdlDirectSend::kPasswordResetKey;
// One answer whether the tenant code, the name or the code was wrong, so that the
// screen before sign-in tells nobody which tenants and users exist.
const QString kNoMatch = QStringLiteral("No reset code was sent: the tenant code and the username/email do not "
                                        "match an active user.\r\nCheck both, or ask your administrator.");
const QString kWrongCode = QStringLiteral("The code does not match the tenant code and username/email.\r\nCheck "
                                          "them and the code, or request a new code.");

struct Tenant {
    int id = 0;
    QString email; // the tenant's contact address: where administrator codes go
};

struct ResetUser {
    int id = 0;
    QString email;
    QString phone;
    QString name;
};

// The tenant of the typed code, active or not, compared as sign-in compares it; "SUPER"
// needs none and gets tenant 0.
std::optional<Tenant> FindTenant(const QString& tenantCode, const QString& userType, QString* error)
{
    if (userType == kSuperType)
        return Tenant{};
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID, Email FROM tbl_Tenant WHERE %1 = ?").arg(kTenantCodeFormSql),
                          {TenantCodeForm(tenantCode)}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    return Tenant{rs->Int(QStringLiteral("TenantID")), rs->Text(QStringLiteral("Email"))};
}

std::optional<ResetUser> FindUser(int tenantId, const QString& userType, const QString& identifier, QString* error)
{
    const bool tenantUser = userType == kTenantType;
    const QString sql = tenantUser
        ? QStringLiteral("SELECT UserID AS ID, Username, FullName AS Name, Email, Phone FROM tbl_User "
                         "WHERE TenantID = ? AND (LOWER(Username) = ? OR LOWER(COALESCE(Email, '')) = ?) "
                         "AND COALESCE(IsActive, 1) = 1 ORDER BY UserID LIMIT 1")
        : QStringLiteral(
            "SELECT pu.PartyUserID AS ID, pu.Username, p.PartyName AS Name, p.Email, p.Phone "
            "FROM tbl_PartyUser pu JOIN tbl_Party p ON p.PartyID = pu.PartyID AND p.TenantID = pu.TenantID "
            "WHERE pu.TenantID = ? AND (LOWER(pu.Username) = ? OR LOWER(COALESCE(p.Email, '')) = ?) "
            "AND COALESCE(pu.IsActive, 1) = 1 ORDER BY pu.PartyUserID LIMIT 1");
    auto rs = gConn.Query(sql, {tenantId, identifier, identifier}, error);
    if (!rs || rs->Eof())
        return std::nullopt;
    const QString name = rs->Text(QStringLiteral("Name"));
    return ResetUser{rs->Int(QStringLiteral("ID")), rs->Text(QStringLiteral("Email")),
                     rs->Text(QStringLiteral("Phone")), name.isEmpty() ? rs->Text(QStringLiteral("Username")) : name};
}

// Stores the new code, hashed; returns its record's id, 0 on failure.
int IssueCode(int tenantId, const QString& userType, int userId, const QString& typedName, const QString& channel,
              const QString& code, QString* error)
{
    const QString expires = db::DateTimeText(QDateTime::currentDateTime().addSecs(kValidMinutes * 60));
    return static_cast<int>(gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_PasswordResetToken (TenantID, UserType, UserID, Username, ResetCode, "
                       "DeliveryChannel, ExpiresAt, IsUsed, FailedAttempts) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {tenantId, userType, userId, typedName, HashPassword(code), channel, expires}, QStringLiteral("TokenID"),
        error));
}

// Once the new code went out it is the user's only one; one that never went out is void, and
// an earlier code the user holds stays good.
void Settle(int tenantId, const QString& userType, int userId, int token, bool sent)
{
    if (sent)
        gConn.Execute(QStringLiteral("UPDATE tbl_PasswordResetToken SET IsUsed = 1 WHERE TenantID = ? AND UserType = ? "
                                     "AND UserID = ? AND COALESCE(IsUsed, 0) = 0 AND TokenID <> ?"),
                      {tenantId, userType, userId, token});
    else
        gConn.Execute(QStringLiteral("UPDATE tbl_PasswordResetToken SET IsUsed = 1 WHERE TokenID = ?"), {token});
}

// The audit row belongs to the request's tenant, whoever is current.
void Audit(int tenantId, const QString& action, int userId, const QString& description)
{
    const ScopedTenant scope(tenantId);
    mdlAuditLog::WriteAuditLog(kTokenTable, action, userId, 0, description);
}

// The code goes only to the stored address of the user it names, in the request's
// tenant's name (the caller holds that tenant current).
bool SendResetCodeEmail(const QString& address, const QString& recipientName, const QString& code, QString* reason)
{
    const QString body = QStringLiteral("Dear %1,\r\n\r\nYour password reset code is: %2\r\n\r\nThis code is valid for "
                                        "30 minutes.\r\nIf you did not request a password reset, please ignore this "
                                        "message.\r\n\r\nRegards,\r\nVORN Support")
                             .arg(recipientName, code);
    return mdlDirectSend::SendTenantEmail(address, QStringLiteral("Your VORN Password Reset Code"), body,
                                          kLogAction, recipientName, reason);
}

bool SendResetCodeSms(const QString& phone, const QString& recipientName, const QString& code, QString* reason)
{
    return mdlDirectSend::SendTenantSms(phone, QStringLiteral("VORN Reset Code: %1. Valid 30 min.").arg(code),
                                        kLogAction, recipientName, reason);
}

// The administrator gets the code by mail at the tenant's contact address; nobody
// can read it from the table, which keeps only its hash.
bool SendCodeToAdministrator(const Tenant& tenant, const QString& userName, const QString& code, QString* reason)
{
    return mdlDirectSend::SendTenantEmail(tenant.email, QStringLiteral("VORN Password Reset Code for ") + userName,
                                          QStringLiteral("The password reset code for %1 is: %2\r\n\r\nThis code is "
                                                         "valid for 30 minutes. Please pass it on to the user.")
                                              .arg(userName, code),
                                          kLogAction, QStringLiteral("Administrator"), reason);
}

// Where a channel sends the code; empty when there is no such address on file.
QString AddressFor(const Tenant& tenant, const ResetUser& user, const QString& channel)
{
    if (channel == QLatin1String("EMAIL"))
        return user.email;
    return channel == QLatin1String("SMS") ? user.phone : tenant.email;
}

// Why a channel cannot be used: nothing to send to.
QString NoAddressText(const QString& channel)
{
    if (channel == QLatin1String("EMAIL"))
        return QStringLiteral("This user has no email address on file.\r\nUse SMS channel or Admin Code instead.");
    if (channel == QLatin1String("SMS"))
        return QStringLiteral("This user has no phone number on file.\r\nUse Email channel or Admin Code instead.");
    return QStringLiteral("The business has no email address on file for its administrator.\r\nUse Email or SMS "
                          "channel instead.");
}

// Sends the code; on success the outcome to show, else nothing with the reason in `reason`.
std::optional<QString> Deliver(const Tenant& tenant, const ResetUser& user, const QString& channel,
                               const QString& typedName, const QString& code, QString* reason)
{
    const ScopedTenant scope(tenant.id);
    if (channel == QLatin1String("EMAIL")) {
        if (SendResetCodeEmail(user.email, user.name, code, reason))
            return QStringLiteral("Reset code sent to ") + MaskEmail(user.email);
    } else if (channel == QLatin1String("SMS")) {
        if (SendResetCodeSms(user.phone, user.name, code, reason))
            return QStringLiteral("Reset code sent to ") + MaskPhone(user.phone);
    } else if (SendCodeToAdministrator(tenant, typedName, code, reason)) {
        return QStringLiteral("Code generated. Admin must share this code with user.");
    }
    return std::nullopt;
}

QString NotSentText(const QString& channel, const QString& reason)
{
    const QString to = channel == QLatin1String("ADMIN_CODE") ? QStringLiteral(" to your administrator")
                                                              : QString();
    return QStringLiteral("The reset code could not be sent%1: %2\r\nNo code is waiting for you. Try another "
                          "channel, or ask your administrator to reset your password.")
        .arg(to, reason);
}

// Expiry times are kept to the second: a code is still good during its last second.
QDateTime NowToTheSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

// The names the user signs in with: the user name and the e-mail address.
QStringList SignInNames(const QString& userType, int userId, int tenantId, QString* error)
{
    const QString sql = userType == kTenantType
        ? QStringLiteral("SELECT Username, Email FROM tbl_User WHERE UserID = ? AND TenantID = ?")
        : QStringLiteral("SELECT pu.Username, p.Email FROM tbl_PartyUser pu LEFT JOIN tbl_Party p "
                         "ON p.PartyID = pu.PartyID AND p.TenantID = pu.TenantID "
                         "WHERE pu.PartyUserID = ? AND pu.TenantID = ?");
    auto rs = gConn.Query(sql, {userId, tenantId}, error);
    if (!rs || rs->Eof())
        return {};
    return {rs->Text(QStringLiteral("Username")), rs->Text(QStringLiteral("Email"))};
}

// Stores the new password, spends the code and lets a locked-out user in again, together.
bool StorePassword(const QString& userType, int userId, int tenantId, int token, const QString& password,
                   QString* error)
{
    const QString update = userType == kTenantType
        ? QStringLiteral("UPDATE tbl_User SET Password = ? WHERE UserID = ? AND TenantID = ?")
        : QStringLiteral("UPDATE tbl_PartyUser SET PasswordHash = ? WHERE PartyUserID = ? AND TenantID = ?");
    const ScopedTenant scope(tenantId);
    db::Transaction tx(gConn);
    int changed = 0;
    if (!tx.Active() || !gConn.Execute(update, {HashPassword(password), userId, tenantId}, error, &changed))
        return false;
    if (changed != 1) {
        *error = QStringLiteral("The user no longer exists.");
        return false;
    }
    const QStringList names = SignInNames(userType, userId, tenantId, error);
    return !names.isEmpty() && mdlSignInLock::ClearUserLock(userType, userId, names, error)
        && gConn.Execute(QStringLiteral("UPDATE tbl_PasswordResetToken SET IsUsed = 1, UsedAt = ? WHERE TokenID = ?"),
                         {db::NowText(), token}, error)
        && tx.Commit();
}

bool IsChannel(const QString& channel)
{
    return channel == QLatin1String("EMAIL") || channel == QLatin1String("SMS")
        || channel == QLatin1String("ADMIN_CODE");
}

bool Fail(QString* message, const QString& text)
{
    *message = text;
    return false;
}

} // namespace

bool RequestPasswordReset(const QString& tenantCode, const QString& userNameOrEmail, const QString& userType,
                          const QString& channel, QString* message)
{
    message->clear();
    const QString type = userType.toUpper();
    const QString upperChannel = channel.toUpper();
    QString error;
    if (type != kTenantType && type != kPartyType)
        return Fail(message, QStringLiteral("Invalid user type"));
    if (!IsChannel(upperChannel))
        return Fail(message, QStringLiteral("Invalid delivery channel"));
    const auto tenant = FindTenant(tenantCode, type, &error);
    if (!error.isEmpty())
        return Fail(message, QStringLiteral("Reset request error: ") + error);
    const auto user = tenant ? FindUser(tenant->id, type, userNameOrEmail.trimmed().toLower(), &error) : std::nullopt;
    if (!error.isEmpty())
        return Fail(message, QStringLiteral("Reset request error: ") + error);
    if (!user)
        return Fail(message, kNoMatch);
    // Nothing is issued for a code that has nowhere to go.
    if (AddressFor(*tenant, *user, upperChannel).trimmed().isEmpty())
        return Fail(message, NoAddressText(upperChannel));

    const QString code = GenerateResetCode();
    const int token = IssueCode(tenant->id, type, user->id, userNameOrEmail.trimmed(), upperChannel, code, &error);
    if (token == 0)
        return Fail(message, QStringLiteral("Reset request error: ") + (error.isEmpty() ? gConn.LastError() : error));
    QString reason;
    const auto outcome = Deliver(*tenant, *user, upperChannel, userNameOrEmail.trimmed(), code, &reason);
    Settle(tenant->id, type, user->id, token, outcome.has_value());
    if (!outcome)
        return Fail(message, NotSentText(upperChannel, reason));
    *message = *outcome;
    Audit(tenant->id, QStringLiteral("REQUEST"), user->id,
          QStringLiteral("Password reset requested for %1 via %2").arg(userNameOrEmail, channel));
    return true;
}

bool CompletePasswordReset(const QString& tenantCode, const QString& userNameOrEmail, const QString& userType,
                           const QString& resetCode, const QString& newPassword, QString* message)
{
    message->clear();
    const QString type = userType.toUpper();
    if (type == kPartyType) {
        if (const QString problem = mdlPartyAuth::PasswordProblem(newPassword); !problem.isEmpty())
            return Fail(message, problem);
    } else if (newPassword.size() < 6) {
        return Fail(message, QStringLiteral("New password must be at least 6 characters"));
    }
    QString error;
    const auto tenant = FindTenant(tenantCode, type, &error);
    if (!error.isEmpty())
        return Fail(message, QStringLiteral("Reset error: ") + error);
    if (!tenant)
        return Fail(message, kWrongCode);

    auto rs = gConn.Query(QStringLiteral(
                              "SELECT TokenID, UserID, ResetCode, ExpiresAt, COALESCE(FailedAttempts, 0) AS "
                              "Tries FROM tbl_PasswordResetToken WHERE TenantID = ? AND UserType = ? "
                              "AND LOWER(Username) = ? AND COALESCE(IsUsed, 0) = 0 ORDER BY TokenID DESC LIMIT 1"),
                          {tenant->id, type, userNameOrEmail.trimmed().toLower()}, &error);
    if (!rs)
        return Fail(message, QStringLiteral("Reset error: ") + error);
    if (rs->Eof())
        return Fail(message, kWrongCode);
    const int token = rs->Int(QStringLiteral("TokenID"));
    const int userId = rs->Int(QStringLiteral("UserID"));

    if (!VerifyPassword(resetCode.trimmed(), rs->Text(QStringLiteral("ResetCode")))) {
        const int tries = rs->Int(QStringLiteral("Tries")) + 1;
        gConn.Execute(QStringLiteral(
                          "UPDATE tbl_PasswordResetToken SET FailedAttempts = ?, IsUsed = ? WHERE TokenID = ?"),
                      {tries, tries >= kMaxWrongTries ? 1 : 0, token});
        return Fail(message, kWrongCode);
    }
    if (rs->DateTime(QStringLiteral("ExpiresAt")) < NowToTheSecond()) {
        gConn.Execute(QStringLiteral("UPDATE tbl_PasswordResetToken SET IsUsed = 1 WHERE TokenID = ?"), {token});
        return Fail(message, QStringLiteral("Code has expired. Please request a new code."));
    }

    if (!StorePassword(type, userId, tenant->id, token, newPassword, &error))
        return Fail(message, QStringLiteral("Reset error: ") + (error.isEmpty() ? gConn.LastError() : error));
    Audit(tenant->id, QStringLiteral("RESET_COMPLETE"), userId,
          QStringLiteral("Password reset successful for ") + userNameOrEmail);
    return true;
}

QString GenerateResetCode()
{
    QString code;
    for (int i = 0; i < 6; ++i)
        code += QChar(u'0' + static_cast<char16_t>(QRandomGenerator::system()->bounded(10)));
    return code;
}

QString MaskEmail(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return QStringLiteral("***");
    return (at > 1 ? address.left(2) : QString()) + QStringLiteral("***") + address.mid(at);
}

QString MaskPhone(const QString& phone)
{
    return phone.size() > 4 ? QStringLiteral("***") + phone.right(4) : QStringLiteral("****");
}

} // namespace mdlPasswordReset
