/*
 * Tests the password reset by code, from the request on the login screen to the sign-in with the
 * new password. Requests go through the real mail path to an SMTP stub, and the tests look at the
 * reply, the mails, the token rows and the audit log. A test gets a usable code in one of two
 * ways: it reads the code from the mail, or it overwrites the hash of the newest open token with
 * that of a known code. Either way a request must have succeeded before a code can be completed.
 */
#include "SmtpStub.h"
#include "TenantFixture.h"
#include "core/base/PasswordHash.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "shell/mdlAuth.h"
#include "shell/mdlSignInThrottle.h"
#include "tenant/mdlPasswordReset.h"
#include <QDateTime>
#include <QRegularExpression>

using mdlPasswordReset::CompletePasswordReset;
using mdlPasswordReset::RequestPasswordReset;

namespace {

// The leading zero matters: code handling that went through a number would turn 042917 into 42917
// and no longer match.
const QString kCode = QStringLiteral("042917");
// One reply covers an unknown tenant, an unknown user, a wrong code and a spent or voided one, so
// the screen does not tell which part was wrong.
const QString kWrongCode = QStringLiteral("The code does not match the tenant code and username/email.\r\nCheck "
                                          "them and the code, or request a new code.");
const QString kNoMatch = QStringLiteral("No reset code was sent: the tenant code and the username/email do not "
                                        "match an active user.\r\nCheck both, or ask your administrator.");

// Sets up tenant SHOP1 with the active user BOSS, a mail gateway that leads to the stub, and no
// session. The helpers fill in the usual arguments, so a test names just what differs.
class PasswordResetTest : public TenantTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the tenant and user that the statements
        // below change.
        TenantTest::SetUp();
        Exec("UPDATE tbl_Tenant SET TenantCode = 'SHOP1', Email = 'owner@shop.test' WHERE TenantID = ?", {tenant});
        AddMailGateway(tenant, mail.Port());
        // The address is stored in mixed case so that the tests can tell a match that ignores case
        // from an exact one, and the stored spelling from the typed one.
        Exec("UPDATE tbl_User SET Email = 'Boss@Shop.test', Phone = '0771234567', FullName = 'THE BOSS', "
             "Password = ? WHERE UserID = ?",
             {HashPassword(QStringLiteral("old-pass")), user});
        ClearSession(); // nobody is signed in at the login screen
    }
    bool Request(const QString& name, const QString& channel = QStringLiteral("EMAIL"),
                 const QString& type = QStringLiteral("TENANT"), const QString& code = QStringLiteral("shop1"))
    {
        // Cleared first, so that text from an earlier call cannot satisfy the next check of the
        // message.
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
        // The highest TokenID among the open rows is the newest; a NULL IsUsed counts as open.
        // With no open token MAX gives NULL, the id becomes 0 and the update below matches no row.
        const int token
            = ExecScalar("SELECT MAX(TokenID) FROM tbl_PasswordResetToken WHERE COALESCE(IsUsed, 0) = 0").toInt();
        // The table holds a hash and not the code, so the known code has to be hashed in the same
        // way before it is put in place.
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
        // A successful sign-in fills the session, which is emptied again so that the next step
        // starts as on the login screen.
        ClearSession();
        return ok;
    }
    // The code in the newest mail.
    QString MailedCode() const
    {
        const QString body = mail.Messages().isEmpty() ? QString() : mail.Messages().last().Body();
        // Accepts both wordings, "code is: 123456" and "code for NAME is: 123456". Without a mail
        // or a match the result is an empty string, which the size checks of the callers catch.
        return QRegularExpression(QStringLiteral("code (?:is|for \\S+ is): ([0-9]{6})")).match(body).captured(1);
    }
    // Built with the fixture, so its port is known by the time SetUp writes the gateway row.
    SmtpStub mail;
    QString message;
};

} // namespace

// Follows two requests for the same user, first by address and then by user name, and checks what
// each one writes and sends.
TEST_F(PasswordResetTest, RequestIssuesOneHashedCodeAndVoidsTheOlderOne)
{
    EXPECT_TRUE(Request(QStringLiteral("  boss@SHOP.test ")));
    EXPECT_EQ(message, "Reset code sent to Bo***@Shop.test");
    ASSERT_EQ(mail.Messages().size(), 1);
    EXPECT_EQ(mail.Messages().first().recipients, (QList<QByteArray>{"Boss@Shop.test"}));
    EXPECT_EQ(MailedCode().size(), 6);
    auto rs = OpenRS("SELECT * FROM tbl_PasswordResetToken");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Text("UserType"), "TENANT");
    EXPECT_EQ(rs->Int("UserID"), user);
    // The token keeps the name as typed, without the outer blanks but in the typed case.
    EXPECT_EQ(rs->Text("Username"), "boss@SHOP.test");
    EXPECT_EQ(rs->Text("DeliveryChannel"), "EMAIL");
    EXPECT_TRUE(rs->Text("ResetCode").startsWith(QLatin1String("pbkdf2-sha256$")));
    // A code lives for 30 minutes. Whole minutes are cut off, so a few seconds of running time
    // give 1795 / 60 = 29, and 30 appears if no full second has passed.
    const qint64 minutes = QDateTime::currentDateTime().secsTo(rs->DateTime("ExpiresAt")) / 60;
    EXPECT_GE(minutes, 29);
    EXPECT_LE(minutes, 30);
    // The audit text keeps the untrimmed name: its two leading blanks and one trailing blank join
    // those of the sentence, which gives three blanks before it and two after.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'REQUEST' AND OldRefID = ? AND "
                    "Description = 'Password reset requested for   boss@SHOP.test  via EMAIL'",
                    {tenant, user}),
              1);
    EXPECT_EQ(gTenantID, 0);

    // With ADMIN_CODE the mail goes to the tenant's own address, not to the user's.
    EXPECT_TRUE(Request(QStringLiteral("BOSS"), QStringLiteral("ADMIN_CODE")));
    EXPECT_EQ(message, "Code generated. Admin must share this code with user.");
    ASSERT_EQ(mail.Messages().size(), 2);
    EXPECT_EQ(mail.Messages().last().recipients, (QList<QByteArray>{"owner@shop.test"}));
    // Two rows exist but one is open: the older token is voided by its user, although it was
    // requested under the address and this one under the user name.
    EXPECT_EQ(OpenTokens(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PasswordResetToken"), 2);

    const QString code = mdlPasswordReset::GenerateResetCode();
    EXPECT_EQ(code.size(), 6);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }));
}

// Refused requests must leave no trace: no token row, no REQUEST entry in the audit log and no
// mail.
TEST_F(PasswordResetTest, RequestRefusals)
{
    const int party = AddParty(QStringLiteral("NO MAIL LTD"), tenant);
    AddPartyUser(QStringLiteral("nomail"), party, tenant);
    // BARE is active but has neither address nor phone, while SLEEPER below is found by name but
    // inactive, so each meets a different refusal.
    Exec("UPDATE tbl_User SET Email = NULL, Phone = NULL WHERE UserID = ?", {AddUser(QStringLiteral("BARE"), role)});
    Exec("UPDATE tbl_User SET IsActive = 0 WHERE UserID = ?", {AddUser(QStringLiteral("SLEEPER"), role)});
    const struct {
        const char* name;
        const char* channel;
        const char* type;
        const char* tenantCode;
        QString message;
        int tokens; // rows written
    } cases[] = {
        // An unknown tenant code and an unknown user are told alike.
        {"BOSS", "EMAIL", "TENANT", "NOPE", kNoMatch, 0},
        {"NOBODY", "EMAIL", "TENANT", "shop1", kNoMatch, 0},
        {"SLEEPER", "EMAIL", "TENANT", "shop1", kNoMatch, 0},
        {"BOSS", "EMAIL", "SUPER", "NOPE", "Invalid user type", 0},
        {"BOSS", "EMAIL", "ROBOT", "shop1", "Invalid user type", 0},
        {"BOSS", "PIGEON", "TENANT", "shop1", "Invalid delivery channel", 0},
        // A code with nowhere to go is not issued.
        {"BARE", "EMAIL", "TENANT", "shop1",
         "This user has no email address on file.\r\nUse SMS channel or Admin Code instead.", 0},
        {"BARE", "SMS", "TENANT", "shop1",
         "This user has no phone number on file.\r\nUse Email channel or Admin Code instead.", 0},
        {"nomail", "EMAIL", "PARTY", "shop1",
         "This user has no email address on file.\r\nUse SMS channel or Admin Code instead.", 0},
    };
    // The case with type SUPER also has an unknown tenant code and still expects the user type
    // message, so the type is judged before the tenant is looked up.
    for (const auto& c : cases) {
        const int before = Count("SELECT COUNT(*) FROM tbl_PasswordResetToken");
        EXPECT_FALSE(Request(QString::fromLatin1(c.name), QString::fromLatin1(c.channel), QString::fromLatin1(c.type),
                             QString::fromLatin1(c.tenantCode)))
            << c.name << " " << c.channel;
        EXPECT_EQ(message, c.message) << c.name << " " << c.channel;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PasswordResetToken") - before, c.tokens)
            << c.name << " " << c.channel;
    }
    // BOSS still has an address of his own here, so the refusal shows that an administrator code
    // does not fall back to the user's address.
    Exec("UPDATE tbl_Tenant SET Email = NULL WHERE TenantID = ?", {tenant});
    EXPECT_FALSE(Request(QStringLiteral("BOSS"), QStringLiteral("ADMIN_CODE")));
    EXPECT_EQ(message, "The business has no email address on file for its administrator.\r\nUse Email or SMS "
                       "channel instead.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PasswordResetToken"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'REQUEST'"), 0);
    EXPECT_TRUE(mail.Messages().isEmpty());
}

// A failed delivery must not cost the user a code that was delivered before.
TEST_F(PasswordResetTest, ACodeThatCouldNotBeSentIsToldWithItsReasonAndIsNeverUsable)
{
    ASSERT_TRUE(Request(QStringLiteral("BOSS")));
    const int earlier = KnowNewestCode(); // a code the user still holds
    // Without a gateway each of the three channels fails at sending, after the user and the
    // address have been found.
    Exec("DELETE FROM tbl_NotificationGateway");
    const struct {
        const char* channel;
        QString message;
    } cases[] = {
        {"EMAIL", "The reset code could not be sent: No EMAIL gateway configured for this tenant\r\nNo code is "
                  "waiting for you. Try another channel, or ask your administrator to reset your password."},
        {"SMS", "The reset code could not be sent: No SMS gateway configured for this tenant\r\nNo code is "
                "waiting for you. Try another channel, or ask your administrator to reset your password."},
        {"ADMIN_CODE", "The reset code could not be sent to your administrator: No EMAIL gateway configured for "
                       "this tenant\r\nNo code is waiting for you. Try another channel, or ask your administrator "
                       "to reset your password."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Request(QStringLiteral("BOSS"), QString::fromLatin1(c.channel))) << c.channel;
        EXPECT_EQ(message, c.message) << c.channel;
        // The reason is shown to someone who is not signed in, so it must not carry table names.
        EXPECT_FALSE(message.contains(QLatin1String("tbl_"))) << c.channel;
    }
    // Only the earlier code is open: none of the unsent ones, and it still works.
    EXPECT_EQ(OpenTokens(), 1);
    EXPECT_EQ(ExecScalar("SELECT COALESCE(IsUsed, 0) FROM tbl_PasswordResetToken WHERE TokenID = ?", {earlier}).toInt(),
              0);
    // The one entry belongs to the first request; the three failed ones add none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'REQUEST'"), 1);
    EXPECT_TRUE(Complete(QStringLiteral("BOSS"), kCode)) << message.toStdString();
}

// Goes through the ways a code can be refused before and after the one successful use.
TEST_F(PasswordResetTest, TheNewestCodeResetsThePasswordForSignIn)
{
    ASSERT_TRUE(Request(QStringLiteral("boss@shop.test")));
    const int first = KnowNewestCode();
    ASSERT_TRUE(Request(QStringLiteral("boss@shop.test")));
    // The first code is void once the second is issued.
    EXPECT_EQ(ExecScalar("SELECT IsUsed FROM tbl_PasswordResetToken WHERE TokenID = ?", {first}).toInt(), 1);
    // kCode was planted in the first token, so this try fails because that token is void.
    EXPECT_FALSE(Complete(QStringLiteral("boss@shop.test"), kCode));
    EXPECT_EQ(message, kWrongCode);

    // Plants the same known code in the second token, so the refusals that follow are not due to a
    // wrong code.
    const int second = KnowNewestCode();
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode)); // issued to the address, not the user name
    EXPECT_EQ(message, kWrongCode);
    // The short password is refused without spending the code, as the next call succeeds with it.
    EXPECT_FALSE(Complete(QStringLiteral("boss@shop.test"), kCode, QStringLiteral("short")));
    EXPECT_EQ(message, "New password must be at least 6 characters");
    // Blanks around the name and the code are ignored, and so is the case of the address.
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
    EXPECT_EQ(message, kWrongCode);

    EXPECT_TRUE(SignsIn(QStringLiteral("new-pass")));
    EXPECT_FALSE(SignsIn(QStringLiteral("old-pass")));
}

// A token can end in two ways without being used: its time runs out, or too many wrong codes are
// tried against it.
TEST_F(PasswordResetTest, ExpiredAndGuessedCodesDie)
{
    ASSERT_TRUE(Request(QStringLiteral("BOSS")));
    int token = KnowNewestCode();
    // Moves the expiry one minute into the past instead of waiting for it.
    Exec("UPDATE tbl_PasswordResetToken SET ExpiresAt = ? WHERE TokenID = ?",
         {db::DateTimeText(QDateTime::currentDateTime().addSecs(-60)), token});
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode));
    EXPECT_EQ(message, "Code has expired. Please request a new code.");
    // The first late try closes the token, so a second one finds no open token and gets the
    // general reply.
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode));
    EXPECT_EQ(message, kWrongCode);

    ASSERT_TRUE(Request(QStringLiteral("BOSS")));
    token = KnowNewestCode();
    // Stops one try short of the limit, so the token must still be open after the loop; the next
    // wrong try reaches the limit and closes it.
    for (int attempt = 1; attempt < mdlPasswordReset::kMaxWrongTries; ++attempt) {
        EXPECT_FALSE(Complete(QStringLiteral("BOSS"), QStringLiteral("999999")));
        EXPECT_EQ(message, kWrongCode);
    }
    EXPECT_EQ(ExecScalar("SELECT IsUsed FROM tbl_PasswordResetToken WHERE TokenID = ?", {token}).toInt(), 0);
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), QStringLiteral("999999")));
    EXPECT_EQ(ExecScalar("SELECT IsUsed FROM tbl_PasswordResetToken WHERE TokenID = ?", {token}).toInt(), 1);
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode)); // the right code comes too late
    EXPECT_EQ(message, kWrongCode);
    EXPECT_TRUE(SignsIn(QStringLiteral("old-pass")));

    // A request with type SUPER names the invalid type, but completing a reset with it gives just
    // the general reply.
    EXPECT_FALSE(Complete(QStringLiteral("BOSS"), kCode, QStringLiteral("new-pass"), QStringLiteral("SUPER")));
    EXPECT_EQ(message, kWrongCode);
}

// Uses the code from the mail rather than a planted one, so the mailed text and the stored hash
// are checked against each other.
TEST_F(PasswordResetTest, AWrongCodeIsToldAlikeAndTheGoodCodeStillWorks)
{
    ASSERT_TRUE(Request(QStringLiteral("BOSS")));
    const QString code = MailedCode();
    ASSERT_EQ(code.size(), 6);
    // The mailed code is random and could be 000000 itself; in that case 111111 serves as the
    // wrong one.
    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    for (const QString& tenantCode : {QStringLiteral("NOPE"), QStringLiteral("SHOP1")}) {
        EXPECT_FALSE(CompletePasswordReset(tenantCode, QStringLiteral("BOSS"), QStringLiteral("TENANT"), wrong,
                                           QStringLiteral("new-pass"), &message));
        EXPECT_EQ(message, kWrongCode) << tenantCode.toStdString();
    }
    EXPECT_FALSE(Complete(QStringLiteral("NOBODY"), code));
    EXPECT_EQ(message, kWrongCode);
    // One wrong try was made for the real tenant and user, and the token stays open after it.
    EXPECT_TRUE(Complete(QStringLiteral("boss"), code)) << message.toStdString();
}

// A completed reset must also lift the sign-in lock, or the user would have a new password and
// still be kept out.
TEST_F(PasswordResetTest, ANewPasswordByCodeLetsALockedOutUserIn)
{
    // The failures are recorded under "shop1 " and "Boss", while the sign-in uses SHOP1 and BOSS,
    // so the lock has to ignore case and outer blanks.
    for (int i = 0; i < mdlSignInThrottle::kLockingTry; ++i)
        mdlSignInThrottle::RecordFailure({QStringLiteral("TENANT"), QStringLiteral("shop1 "), QStringLiteral("Boss")});
    // The password given here is the right one, so the refusal comes from the lock alone.
    EXPECT_EQ(mdlAuth::SignIn({mdlAuth::LoginType::Tenant, "SHOP1", "BOSS", "old-pass", 0}).status,
              "Too many wrong passwords. Try again in 15 minutes.");
    ClearSession();
    ASSERT_TRUE(Request(QStringLiteral("boss@shop.test")));
    ASSERT_TRUE(Complete(QStringLiteral("boss@shop.test"), MailedCode())) << message.toStdString();
    EXPECT_TRUE(SignsIn(QStringLiteral("new-pass")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND TableName = 'tbl_SignInThrottle' AND "
                    "Action = 'UNLOCK' AND OldRefID = ?",
                    {tenant, user}),
              1);
    EXPECT_EQ(gTenantID, 0);
}

// Party users have their own type and password column; the address given to the party is the one
// the request finds.
TEST_F(PasswordResetTest, PartyUsersResetTheirPortalPassword)
{
    const int party = AddParty(QStringLiteral("ACME LTD"), tenant, QStringLiteral("acme@parties.test"),
                               QStringLiteral("0112223334"));
    const int login = AddPartyUser(QStringLiteral("acme"), party, tenant);
    // The type is given in lower case here and in upper case when completing, and both must mean
    // the same.
    EXPECT_TRUE(Request(QStringLiteral("ACME@parties.test"), QStringLiteral("EMAIL"), QStringLiteral("party")));
    EXPECT_EQ(message, "Reset code sent to ac***@parties.test");
    KnowNewestCode();
    // Seven blanks would pass a plain count of six characters, so this shows that blanks alone are
    // not accepted. The code remains usable for the next call.
    EXPECT_FALSE(Complete(QStringLiteral("acme@parties.test"), kCode, QStringLiteral("       "), QStringLiteral("PARTY")));
    EXPECT_EQ(message, "Password must be at least 6 characters");
    EXPECT_TRUE(
        Complete(QStringLiteral("acme@parties.test"), kCode, QStringLiteral("portal-pass"), QStringLiteral("PARTY")))
        << message.toStdString();
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("portal-pass"),
                       ExecScalar("SELECT PasswordHash FROM tbl_PartyUser WHERE PartyUserID = ?", {login}).toString()));
}

// An address shows its first two letters, or none if there is just one before the @ sign. A phone
// number shows its last four digits, but 4567 is hidden entirely because those four would be the
// whole number.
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
