#include "mdlPasswordReset.h"
#include "ScopedTenant.h"
#include "core/base/PasswordHash.h"
#include "core/db/mdlDB.h"
#include "notify/mdlDirectSend.h"
#include "portal/mdlPartyAuth.h"
#include "services/mdlAuditLog.h"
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
const QString kInvalidCode = QStringLiteral("Invalid or expired code. Please request a new code.");
const QString kAdminFallback = QStringLiteral("Use ADMIN_CODE channel or ask your admin to read code from "
                                              "tbl_PasswordResetToken.");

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

// The tenant of the typed code, active or not (the code is compared in upper case,
// untrimmed); "SUPER" needs none and gets tenant 0.
std::optional<Tenant> FindTenant(const QString& tenantCode, const QString& userType, QString* error)
{
    if (userType == kSuperType)
        return Tenant{};
    auto rs = gConn.Query(QStringLiteral("SELECT TenantID, Email FROM tbl_Tenant WHERE UPPER(TenantCode) = UPPER(?) "
                                         "ORDER BY TenantID LIMIT 1"),
                          {tenantCode}, error);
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

// Voids the user's open codes and stores the new one, hashed, in one transaction.
bool IssueCode(int tenantId, const QString& userType, int userId, const QString& typedName, const QString& channel,
               const QString& code, QString* error)
{
    const QString expires = db::DateTimeText(QDateTime::currentDateTime().addSecs(kValidMinutes * 60));
    db::Transaction tx(gConn);
    return tx.Active()
        && gConn.Execute(QStringLiteral(
                             "UPDATE tbl_PasswordResetToken SET IsUsed = 1 WHERE TenantID = ? AND UserType = ? "
                             "AND UserID = ? AND COALESCE(IsUsed, 0) = 0"),
                         {tenantId, userType, userId}, error)
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_PasswordResetToken (TenantID, UserType, UserID, Username, "
                                        "ResetCode, DeliveryChannel, ExpiresAt, IsUsed, FailedAttempts) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                         {tenantId, userType, userId, typedName, HashPassword(code), channel, expires}, error)
        && tx.Commit();
}

// The audit row belongs to the request's tenant, whoever is current.
void Audit(int tenantId, const QString& action, int userId, const QString& description)
{
    const ScopedTenant scope(tenantId);
    mdlAuditLog::WriteAuditLog(kTokenTable, action, userId, 0, description);
}

// The code goes only to the stored address of the user it names, in the request's
// tenant's name (the caller holds that tenant current).
bool SendResetCodeEmail(const QString& address, const QString& recipientName, const QString& code)
{
    const QString body = QStringLiteral("Dear %1,\r\n\r\nYour password reset code is: %2\r\n\r\nThis code is valid for "
                                        "30 minutes.\r\nIf you did not request a password reset, please ignore this "
                                        "message.\r\n\r\nRegards,\r\nVORN Support")
                             .arg(recipientName, code);
    QString result;
    return mdlDirectSend::SendTenantEmail(address, QStringLiteral("Your VORN Password Reset Code"), body,
                                          kLogAction, recipientName, &result);
}

bool SendResetCodeSms(const QString& phone, const QString& recipientName, const QString& code)
{
    QString result;
    return mdlDirectSend::SendTenantSms(phone, QStringLiteral("VORN Reset Code: %1. Valid 30 min.").arg(code),
                                        kLogAction, recipientName, &result);
}

// The administrator gets the code by mail at the tenant's contact address; nobody
// can read it from the table, which keeps only its hash.
void SendCodeToAdministrator(const Tenant& tenant, const QString& userName, const QString& code)
{
    QString result;
    mdlDirectSend::SendTenantEmail(tenant.email, QStringLiteral("VORN Password Reset Code for ") + userName,
                                   QStringLiteral("The password reset code for %1 is: %2\r\n\r\nThis code is valid for "
                                                  "30 minutes. Please pass it on to the user.")
                                       .arg(userName, code),
                                   kLogAction, QStringLiteral("Administrator"), &result);
}

// The outcome of a delivery; nothing when the request fails.
std::optional<QString> Deliver(const Tenant& tenant, const ResetUser& user, const QString& channel,
                               const QString& typedName, const QString& code, QString* refusal)
{
    const ScopedTenant scope(tenant.id);
    if (channel == QLatin1String("EMAIL")) {
        if (user.email.isEmpty()) {
            *refusal
                = QStringLiteral("This user has no email address on file.\r\nUse SMS channel or Admin Code instead.");
            return std::nullopt;
        }
        if (SendResetCodeEmail(user.email, user.name, code))
            return QStringLiteral("Reset code sent to ") + MaskEmail(user.email);
        return QStringLiteral("Email delivery failed - SMTP gateway may not be configured.\r\n") + kAdminFallback;
    }
    if (channel == QLatin1String("SMS")) {
        if (user.phone.isEmpty()) {
            *refusal
                = QStringLiteral("This user has no phone number on file.\r\nUse Email channel or Admin Code instead.");
            return std::nullopt;
        }
        if (SendResetCodeSms(user.phone, user.name, code))
            return QStringLiteral("Reset code sent to ") + MaskPhone(user.phone);
        return QStringLiteral("SMS delivery failed - SMS gateway may not be configured.\r\n") + kAdminFallback;
    }
    SendCodeToAdministrator(tenant, typedName, code);
    return QStringLiteral("Code generated. Admin must share this code with user.");
}

// Expiry times are kept to the second: a code is still good during its last second.
QDateTime NowToTheSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

// Stores the new password and spends the code, together.
bool StorePassword(const QString& userType, int userId, int tenantId, int token, const QString& password,
                   QString* error)
{
    const QString update = userType == kTenantType
        ? QStringLiteral("UPDATE tbl_User SET Password = ? WHERE UserID = ? AND TenantID = ?")
        : QStringLiteral("UPDATE tbl_PartyUser SET PasswordHash = ? WHERE PartyUserID = ? AND TenantID = ?");
    db::Transaction tx(gConn);
    int changed = 0;
    if (!tx.Active() || !gConn.Execute(update, {HashPassword(password), userId, tenantId}, error, &changed))
        return false;
    if (changed != 1) {
        *error = QStringLiteral("The user no longer exists.");
        return false;
    }
    return gConn.Execute(QStringLiteral("UPDATE tbl_PasswordResetToken SET IsUsed = 1, UsedAt = ? WHERE TokenID = ?"),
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
    const auto tenant = FindTenant(tenantCode, type, &error);
    if (!error.isEmpty())
        return Fail(message, QStringLiteral("Reset request error: ") + error);
    if (!tenant)
        return Fail(message, QStringLiteral("Tenant code not found"));
    if (type != kTenantType && type != kPartyType)
        return Fail(message, QStringLiteral("Invalid user type"));
    const auto user = FindUser(tenant->id, type, userNameOrEmail.trimmed().toLower(), &error);
    if (!error.isEmpty())
        return Fail(message, QStringLiteral("Reset request error: ") + error);
    if (!user)
        return Fail(message,
                    QStringLiteral("No active user with that username/email in tenant '") + tenantCode
                        + QStringLiteral("'.\r\nCheck: (1) correct tenant code, (2) user is active, "
                                         "(3) typed username/email correctly."));
    if (!IsChannel(upperChannel))
        return Fail(message, QStringLiteral("Invalid delivery channel"));

    const QString code = GenerateResetCode();
    if (!IssueCode(tenant->id, type, user->id, userNameOrEmail.trimmed(), upperChannel, code, &error))
        return Fail(message, QStringLiteral("Reset request error: ") + (error.isEmpty() ? gConn.LastError() : error));
    const auto outcome = Deliver(*tenant, *user, upperChannel, userNameOrEmail.trimmed(), code, message);
    if (!outcome)
        return false;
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
        return Fail(message, QStringLiteral("Tenant code not found"));

    auto rs = gConn.Query(QStringLiteral(
                              "SELECT TokenID, UserID, ResetCode, ExpiresAt, COALESCE(FailedAttempts, 0) AS "
                              "Tries FROM tbl_PasswordResetToken WHERE TenantID = ? AND UserType = ? "
                              "AND LOWER(Username) = ? AND COALESCE(IsUsed, 0) = 0 ORDER BY TokenID DESC LIMIT 1"),
                          {tenant->id, type, userNameOrEmail.trimmed().toLower()}, &error);
    if (!rs)
        return Fail(message, QStringLiteral("Reset error: ") + error);
    if (rs->Eof())
        return Fail(message, kInvalidCode);
    const int token = rs->Int(QStringLiteral("TokenID"));
    const int userId = rs->Int(QStringLiteral("UserID"));

    if (!VerifyPassword(resetCode.trimmed(), rs->Text(QStringLiteral("ResetCode")))) {
        const int tries = rs->Int(QStringLiteral("Tries")) + 1;
        gConn.Execute(QStringLiteral(
                          "UPDATE tbl_PasswordResetToken SET FailedAttempts = ?, IsUsed = ? WHERE TokenID = ?"),
                      {tries, tries >= kMaxWrongTries ? 1 : 0, token});
        return Fail(message, kInvalidCode);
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
