/*
 * Tests the logins that families use for the portal: issuing passwords, storing verifiers, and
 * creating, resetting and toggling logins. Creating and resetting return the plain password, while
 * the table keeps a salted verifier that also depends on a secret file in the configuration
 * folder. An empty return value means that no password was issued, usually with a message giving
 * the reason. Logins belong to a tenant, and several tests plant rows in another tenant to show
 * that they stay out of reach.
 */
#include "VCRegisterFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/PasswordHash.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCFamilyPortal.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace family_portal_test {

namespace portal = mdlVCFamilyPortal;

// Grants the portal's administration right and prepares one family, which the logins belong to
// unless a test names another.
class FamilyPortalTest : public VCRegisterTest {
public:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({portal::kAdminKey});
        family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
    }
    // A family ID of 0 stands for the fixture's own family. The result is the plain password, or
    // an empty string when the login was refused.
    QString Create(const QString& username, QString* message, int familyId = 0)
    {
        return portal::CreateFamilyLogin(familyId ? familyId : family, username, QStringLiteral("a@b.example"),
                                         message);
    }
    // Reads the ID through Count, so a user name without a login gives 0. A tenant ID of 0 means
    // the fixture's tenant.
    int LoginOf(const QString& username, int tenantId = 0) const
    {
        return Count("SELECT LoginID FROM tbl_VC_FamilyLogin WHERE Username = ? AND TenantID = ?",
                     {username, tenantId ? tenantId : tenant});
    }
    // Joins the active flag and the failed attempts into one text: "1 0" is an active login
    // without failures, "0 3" an inactive one with three.
    static QString State(int loginId)
    {
        return Field("tbl_VC_FamilyLogin", "LoginID", loginId, "IsActive") + QLatin1Char(' ')
               + Field("tbl_VC_FamilyLogin", "LoginID", loginId, "FailedAttempts");
    }
    static QString SecretPath() { return QDir(AppPaths::ConfigDir()).filePath(portal::kSecretFileName); }
    int family = 0;
};

TEST_F(FamilyPortalTest, PasswordsAndTheirSaltedVerifiersUnderTheInstallationSecret)
{
    const QRegularExpression shape(QStringLiteral("^[ABCDEFGHJKLMNPQRSTUVWXYZ2-9]{8}$"));
    // The passwords are random, so a single sample could fit the pattern by chance.
    for (int i = 0; i < 200; ++i) {
        const QString password = portal::GeneratePortalPassword();
        ASSERT_TRUE(shape.match(password).hasMatch()) << password.toStdString();
    }
    const QString password = portal::GeneratePortalPassword();
    const QString first = portal::HashPortalPassword(password);
    const QString second = portal::HashPortalPassword(password);
    // The same password gives two different texts because each has its own salt, and both must
    // still verify.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QLatin1String("pbkdf2-sha256$")));
    EXPECT_LE(first.size(), 200);
    EXPECT_TRUE(portal::VerifyPortalPassword(password, first));
    EXPECT_TRUE(portal::VerifyPortalPassword(password, second));
    EXPECT_FALSE(portal::VerifyPortalPassword(password.toLower(), first));
    EXPECT_FALSE(portal::VerifyPortalPassword(password, {}));
    // The secret frames the password: the bare password does not match.
    EXPECT_FALSE(VerifyPassword(password, first));

    // Read after the hashing above, which needs the secret and makes the file if there is none.
    QFile secret(SecretPath());
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromLatin1(secret.readAll())).hasMatch());
    // The mask picks out the read and write bits of group and others, and none of them may be set:
    // only the owner has access to the secret.
    EXPECT_EQ(secret.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(FamilyPortalTest, ALoginIsCreatedWithAVerifierOfTheReturnedPassword)
{
    QString message;
    const QString password = Create(QStringLiteral("Ahmed"), &message);
    ASSERT_FALSE(password.isEmpty()) << message.toStdString();
    const int id = LoginOf(QStringLiteral("Ahmed"));
    EXPECT_TRUE(portal::VerifyPortalPassword(password, Field("tbl_VC_FamilyLogin", "LoginID", id, "PasswordHash")));
    EXPECT_EQ(State(id), "1 0");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_FamilyLogin' AND Action = 'INSERT' "
                    "AND Description = ?",
                    {QStringLiteral("[VC Portal] Login created for family ") + QString::number(family)
                     + QStringLiteral(" | User: Ahmed")}),
              1);
    QList<portal::LoginRow> rows;
    QString error;
    ASSERT_TRUE(portal::LoadFamilyLogins(&rows, &error));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].familyToken, "T001");
    EXPECT_TRUE(rows[0].active);
}

TEST_F(FamilyPortalTest, UserNamesAreUniqueWithinATenantWhateverTheirCase)
{
    // The name is taken in another tenant first, so the creation that follows shows that
    // uniqueness ends at the tenant.
    Exec("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username) VALUES (?, ?, 'SHARED')",
         {otherTenant, AddFamily(QStringLiteral("X1"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant)});
    QString message;
    EXPECT_FALSE(Create(QStringLiteral("shared"), &message).isEmpty()) << message.toStdString();
    struct Case {
        QString username;
        const char* message;
    };
    // Case is ignored when names are compared, but the message repeats the name as it was typed. A
    // name of blanks counts as missing.
    const Case cases[] = {{QStringLiteral("Shared"), "Username 'Shared' already taken."},
                          {QStringLiteral("SHARED"), "Username 'SHARED' already taken."},
                          {QStringLiteral("   "), "Username required."}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Create(c.username, &message).isEmpty());
        EXPECT_EQ(message, c.message);
    }
    // Another tenant's family gets no login, without a message.
    EXPECT_TRUE(Create(QStringLiteral("NEW"), &message, AddFamily(QStringLiteral("X2"), 0, otherTenant)).isEmpty());
    // The loop above left its last refusal in this variable, so the empty text shows that the call
    // resets it.
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_FamilyLogin WHERE TenantID = ?", {tenant}), 1);
}

TEST_F(FamilyPortalTest, ResetAndToggleActOnTheTenantsOwnLoginsOnly)
{
    const int own = Insert("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, PasswordHash, IsActive, "
                           "FailedAttempts) VALUES (?, ?, 'OWN', NULL, 0, 3)",
                           {tenant, family}, "LoginID");
    // The login is tied to this tenant's family but carries the other tenant's ID, so it is the
    // login's own TenantID that has to keep it out of reach.
    const int foreign = Insert("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, IsActive, "
                               "FailedAttempts) VALUES (?, ?, 'THEIRS', 0, 3)",
                               {otherTenant, family}, "LoginID");
    // A login without a verifier matches nothing until its reset.
    EXPECT_FALSE(portal::VerifyPortalPassword({}, Field("tbl_VC_FamilyLogin", "LoginID", own, "PasswordHash")));
    QString message;
    const QString password = portal::ResetFamilyLoginPassword(own, &message);
    ASSERT_FALSE(password.isEmpty()) << message.toStdString();
    // A reset does more than replace the password: it turns "0 3" into "1 0", activating the login
    // and clearing its failures.
    EXPECT_EQ(State(own), "1 0");
    EXPECT_TRUE(portal::VerifyPortalPassword(password, Field("tbl_VC_FamilyLogin", "LoginID", own, "PasswordHash")));
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_FamilyLogin"), QStringLiteral("RESET_PWD")), 1);

    // Two failures are planted so that the toggle has something to clear. It switches the login
    // off and sets the count to 0 in the same step.
    Exec("UPDATE tbl_VC_FamilyLogin SET FailedAttempts = 2 WHERE LoginID = ?", {own});
    EXPECT_TRUE(portal::ToggleFamilyLogin(own, &message));
    EXPECT_EQ(State(own), "0 0");
    EXPECT_TRUE(portal::ToggleFamilyLogin(own, &message));
    EXPECT_EQ(State(own), "1 0");
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_FamilyLogin"), QStringLiteral("TOGGLE")), 2);

    EXPECT_TRUE(portal::ResetFamilyLoginPassword(foreign, &message).isEmpty());
    EXPECT_EQ(message, "Select a login first.");
    EXPECT_FALSE(portal::ToggleFamilyLogin(foreign, &message));
    EXPECT_EQ(message, "Select a login first.");
    EXPECT_EQ(State(foreign), "0 3");
    EXPECT_EQ(Field("tbl_VC_FamilyLogin", "LoginID", foreign, "PasswordHash"), "<null>");
}

TEST_F(FamilyPortalTest, WithoutTheSecretNoPasswordIsIssued)
{
    // The file has to go first, since a folder cannot be created under a name that is in use. If
    // it stayed, the assertion on mkpath would stop the test.
    QFile::remove(SecretPath());
    // A folder in the file's place: the secret can be neither read nor made.
    ASSERT_TRUE(QDir().mkpath(SecretPath()));
    const int login = Insert("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, IsActive) "
                             "VALUES (?, ?, 'OLD', 0)",
                             {tenant, family}, "LoginID");
    QString created, reset;
    const QString createdPassword = Create(QStringLiteral("NEW"), &created);
    const QString resetPassword = portal::ResetFamilyLoginPassword(login, &reset);
    // The folder is removed before the results are checked, so that it does not stay behind and
    // block the secret for later tests.
    QDir(SecretPath()).removeRecursively();
    EXPECT_TRUE(createdPassword.isEmpty());
    EXPECT_TRUE(resetPassword.isEmpty());
    for (const QString& message : {created, reset})
        EXPECT_TRUE(message.contains(QLatin1String("portal secret"))) << message.toStdString();
    // The failure has to come before any write: no login row was added, and the old login is still
    // inactive, where a completed reset would have shown "1 0".
    EXPECT_EQ(LoginOf(QStringLiteral("NEW")), 0);
    EXPECT_EQ(State(login), "0 0");
}

} // namespace family_portal_test
