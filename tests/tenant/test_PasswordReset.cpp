#include "TenantFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "shell/mdlAuth.h"
#include "tenant/mdlPasswordReset.h"
#include <QDateTime>

using mdlPasswordReset::CompletePasswordReset;
using mdlPasswordReset::RequestPasswordReset;

namespace {

const QString kCode = QStringLiteral("042917");
const QString kInvalid = QStringLiteral("Invalid or expired code. Please request a new code.");

class PasswordResetTest : public TenantTest {
protected:
    void SetUp() override
    {
        TenantTest::SetUp();
        Exec("UPDATE tbl_Tenant SET TenantCode = 'SHOP1' WHERE TenantID = ?", {tenant});
        Exec("UPDATE tbl_User SET Email = 'Boss@Shop.test', Phone = '0771234567', FullName = 'THE BOSS', "
             "Password = ? WHERE UserID = ?",
             {HashPassword(QStringLiteral("old-pass")), user});
        ClearSession(); // nobody is signed in at the login screen
    }
    bool Request(const QString& name, const QString& channel = QStringLiteral("EMAIL"),
                 const QString& type = QStringLiteral("TENANT"), const QString& code = QStringLiteral("shop1"))
    {
        message.clear();
        return RequestPasswordReset(code, name, type, channel, &message);
    }
    bool Complete(const QString& name, const QString& code, const QString& password = QStringLiteral("new-pass"),
                  const QString& type = QStringLiteral("TENANT"))
    {
        message.clear();
        return CompletePasswordReset(QStringLiteral("SHOP1"), name, type, code, password, &message);
    }
    // The code went out by mail; the test knows it by giving the newest open token a known one.
    int KnowNewestCode()
    {
        const int token
            = ExecScalar("SELECT MAX(TokenID) FROM tbl_PasswordResetToken WHERE COALESCE(IsUsed, 0) = 0").toInt();
        Exec("UPDATE tbl_PasswordResetToken SET ResetCode = ? WHERE TokenID = ?", {HashPassword(kCode), token});
        return token;
    }
    int OpenTokens() const
    {
        return Count("SELECT COUNT(*) FROM tbl_PasswordResetToken WHERE COALESCE(IsUsed, 0) = 0");
    }
    bool SignsIn(const QString& password)
    {
        const bool ok = mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "SHOP1", "BOSS", password, 0}).ok;
        ClearSession();
        return ok;
    }
    QString message;
};

} // namespace

TEST_F(PasswordResetTest, RequestIssuesOneHashedCodeAndVoidsTheOlderOne)
{
    EXPECT_TRUE(Request(QStringLiteral("  boss@SHOP.test ")));
    EXPECT_EQ(message,
              "Email delivery failed - SMTP gateway may not be configured.\r\n"
              "Use ADMIN_CODE channel or ask your admin to read code from tbl_PasswordResetToken.");
    auto rs = OpenRS("SELECT * FROM tbl_PasswordResetToken");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Text("UserType"), "TENANT");
    EXPECT_EQ(rs->Int("UserID"), user);
    EXPECT_EQ(rs->Text("Username"), "boss@SHOP.test");
    EXPECT_EQ(rs->Text("DeliveryChannel"), "EMAIL");
    EXPECT_TRUE(rs->Text("ResetCode").startsWith(QLatin1String("pbkdf2-sha256$")));
    const qint64 minutes = QDateTime::currentDateTime().secsTo(rs->DateTime("ExpiresAt")) / 60;
    EXPECT_GE(minutes, 29);
    EXPECT_LE(minutes, 30);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'REQUEST' AND OldRefID = ? AND "
                    "Description = 'Password reset requested for   boss@SHOP.test  via EMAIL'",
                    {tenant, user}),
              1);
    EXPECT_EQ(gTenantID, 0);

    EXPECT_TRUE(Request(QStringLiteral("BOSS"), QStringLiteral("sms")));
    EXPECT_EQ(message,
              "SMS delivery failed - SMS gateway may not be configured.\r\n"
              "Use ADMIN_CODE channel or ask your admin to read code from tbl_PasswordResetToken.");
    EXPECT_TRUE(Request(QStringLiteral("BOSS"), QStringLiteral("ADMIN_CODE")));
    EXPECT_EQ(message, "Code generated. Admin must share this code with user.");
    EXPECT_EQ(OpenTokens(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PasswordResetToken"), 3);

    const QString code = mdlPasswordReset::GenerateResetCode();
    EXPECT_EQ(code.size(), 6);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }));
}

TEST_F(PasswordResetTest, RequestRefusals)
{
    const int party = AddParty(QStringLiteral("NO MAIL LTD"), tenant);
    AddPartyUser(QStringLiteral("nomail"), party, tenant);
    Exec("UPDATE tbl_User SET Email = NULL, Phone = NULL WHERE UserID = ?", {AddUser(QStringLiteral("BARE"), role)});
    Exec("UPDATE tbl_User SET IsActive = 0 WHERE UserID = ?", {AddUser(QStringLiteral("SLEEPER"), role)});
    const QString noUser
        = QStringLiteral("No active user with that username/email in tenant 'shop1'.\r\nCheck: (1) correct "
                         "tenant code, (2) user is active, (3) typed username/email correctly.");
    const struct {
        const char* name;
        const char* channel;
        const char* type;
        const char* tenantCode;
        QString message;
        int tokens; // rows written
    } cases[] = {
        {"BOSS", "EMAIL", "TENANT", "NOPE", "Tenant code not found", 0},
        {"BOSS", "EMAIL", "SUPER", "NOPE", "Invalid user type", 0},
        {"BOSS", "EMAIL", "ROBOT", "shop1", "Invalid user type", 0},
        {"SLEEPER", "EMAIL", "TENANT", "shop1", noUser, 0},
        {"BOSS", "PIGEON", "TENANT", "shop1", "Invalid delivery channel", 0},
        {"BARE", "EMAIL", "TENANT", "shop1",
         "This user has no email address on file.\r\nUse SMS channel or Admin Code instead.", 1},
        {"BARE", "SMS", "TENANT", "shop1",
         "This user has no phone number on file.\r\nUse Email channel or Admin Code instead.", 1},
        {"nomail", "EMAIL", "PARTY", "shop1",
         "This user has no email address on file.\r\nUse SMS channel or Admin Code instead.", 1},
    };
    for (const auto& c : cases) {
        const int before = Count("SELECT COUNT(*) FROM tbl_PasswordResetToken");
        EXPECT_FALSE(Request(QString::fromLatin1(c.name), QString::fromLatin1(c.channel), QString::fromLatin1(c.type),
                             QString::fromLatin1(c.tenantCode)))
            << c.name << " " << c.channel;
        EXPECT_EQ(message, c.message) << c.name << " " << c.channel;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PasswordResetToken") - before, c.tokens)
            << c.name << " " << c.channel;
    }
    // A refused delivery still voids the code before it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PasswordResetToken WHERE COALESCE(IsUsed, 0) = 0 AND Username = 'BARE'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'REQUEST'"), 0);
}

TEST_F(PasswordResetTest, TheNewestCodeResetsThePasswordForSignIn)
{
    ASSERT_TRUE(Request(QStringLiteral("boss@shop.test")));
    const int first = KnowNewestCode();
    ASSERT_TRUE(Request(QStringLiteral("boss@shop.test")));
    // The first code is void once the second is issued.
    EXPECT_EQ(ExecScalar("SELECT IsUsed FROM tbl_PasswordResetToken WHERE TokenID = ?", {first}).toInt(), 1);
    EXPECT_FALSE(Complete(QStringLiteral("boss@shop.test"), kCode));
    EXPECT_EQ(message, kInvalid);

    const int second = KnowNewestCode();
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode)); // issued to the address, not the user name
    EXPECT_EQ(message, kInvalid);
    EXPECT_FALSE(Complete(QStringLiteral("boss@shop.test"), kCode, QStringLiteral("short")));
    EXPECT_EQ(message, "New password must be at least 6 characters");
    EXPECT_TRUE(Complete(QStringLiteral(" BOSS@shop.test "), QStringLiteral("  ") + kCode + QStringLiteral(" ")))
        << message.toStdString();
    EXPECT_EQ(message, "");
    auto token = OpenRS("SELECT IsUsed, UsedAt FROM tbl_PasswordResetToken WHERE TokenID = ?", {second});
    EXPECT_EQ(token->Int("IsUsed"), 1);
    EXPECT_FALSE(token->IsNull("UsedAt"));
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'RESET_COMPLETE' AND OldRefID = ?",
              {tenant, user}),
        1);
    EXPECT_FALSE(Complete(QStringLiteral("boss@shop.test"), kCode)); // spent
    EXPECT_EQ(message, kInvalid);

    EXPECT_TRUE(SignsIn(QStringLiteral("new-pass")));
    EXPECT_FALSE(SignsIn(QStringLiteral("old-pass")));
}

TEST_F(PasswordResetTest, ExpiredAndGuessedCodesDie)
{
    ASSERT_TRUE(Request(QStringLiteral("BOSS")));
    int token = KnowNewestCode();
    Exec("UPDATE tbl_PasswordResetToken SET ExpiresAt = ? WHERE TokenID = ?",
         {db::DateTimeText(QDateTime::currentDateTime().addSecs(-60)), token});
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode));
    EXPECT_EQ(message, "Code has expired. Please request a new code.");
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode));
    EXPECT_EQ(message, kInvalid);

    ASSERT_TRUE(Request(QStringLiteral("BOSS")));
    token = KnowNewestCode();
    for (int attempt = 1; attempt < mdlPasswordReset::kMaxWrongTries; ++attempt) {
        EXPECT_FALSE(Complete(QStringLiteral("BOSS"), QStringLiteral("999999")));
        EXPECT_EQ(message, kInvalid);
    }
    EXPECT_EQ(ExecScalar("SELECT IsUsed FROM tbl_PasswordResetToken WHERE TokenID = ?", {token}).toInt(), 0);
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), QStringLiteral("999999")));
    EXPECT_EQ(ExecScalar("SELECT IsUsed FROM tbl_PasswordResetToken WHERE TokenID = ?", {token}).toInt(), 1);
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode)); // the right code comes too late
    EXPECT_EQ(message, kInvalid);
    EXPECT_TRUE(SignsIn(QStringLiteral("old-pass")));

    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode, QStringLiteral("new-pass"), QStringLiteral("SUPER")));
    EXPECT_EQ(message, kInvalid);
}

TEST_F(PasswordResetTest, PartyUsersResetTheirPortalPassword)
{
    const int party = AddParty(QStringLiteral("ACME LTD"), tenant, QStringLiteral("acme@parties.test"),
                               QStringLiteral("0112223334"));
    const int login = AddPartyUser(QStringLiteral("acme"), party, tenant);
    EXPECT_TRUE(Request(QStringLiteral("ACME@parties.test"), QStringLiteral("SMS"), QStringLiteral("party")));
    KnowNewestCode();
    EXPECT_FALSE(Complete(QStringLiteral("acme@parties.test"), kCode, QStringLiteral("       "), QStringLiteral("PARTY")));
    EXPECT_EQ(message, "Password must be at least 6 characters");
    EXPECT_TRUE(
        Complete(QStringLiteral("acme@parties.test"), kCode, QStringLiteral("portal-pass"), QStringLiteral("PARTY")))
        << message.toStdString();
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("portal-pass"),
                       ExecScalar("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ?", {login}).toString()));
}

TEST_F(PasswordResetTest, MaskedAddresses)
{
    using mdlPasswordReset::MaskEmail;
    using mdlPasswordReset::MaskPhone;
    EXPECT_EQ(MaskEmail(QStringLiteral("john@mail.test")), "jo***@mail.test");
    EXPECT_EQ(MaskEmail(QStringLiteral("jo@mail.test")), "jo***@mail.test");
    EXPECT_EQ(MaskEmail(QStringLiteral("j@mail.test")), "***@mail.test");
    EXPECT_EQ(MaskPhone(QStringLiteral("0771234567")), "***4567");
    EXPECT_EQ(MaskPhone(QStringLiteral("4567")), "****");
}
