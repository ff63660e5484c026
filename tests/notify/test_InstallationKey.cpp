// Gateway credentials live in the shared database under the installation key: any
// workstation holding that key file sends with them, one without it says so and sends nothing.
#include "HttpStub.h"
#include "TransportFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/InstallationKey.h"
#include "notify/mdlSmsTransport.h"
#include "schema/mdlSecretRenewal.h"
#include "services/mdlNotificationGateway.h"
#include "services/mdlSettings.h"
#include "tenant/mdlTenant.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Plays two workstations on one database within one process. On() switches HOME, the configuration
// folder follows it, and so the key file in use changes too. HOME belongs to the whole process, so
// TearDown has to put it back.
class InstallationKeyTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        // With the right granted, the refused save on the second workstation can be put down to
        // the missing key and not to permissions.
        Grant(mdlNotificationGateway::kSaveKey);
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        TransportTest::TearDown();
    }

    // Each workstation is a home folder of its own, so a configuration folder of its own.
    void On(const QTemporaryDir& workstation) { qputenv("HOME", workstation.path().toLocal8Bit()); }
    static QString KeyFile() { return QDir(AppPaths::ConfigDir()).filePath(InstallationKey::kFileName); }
    void CopyKey(const QTemporaryDir& from, const QTemporaryDir& to)
    {
        // The source path must be taken while HOME still points at `from`, because KeyFile()
        // follows the current workstation. HOME is left at `to`, and the sends and saves after a
        // copy rely on that.
        On(from);
        const QString source = KeyFile();
        On(to);
        // QFile::copy does not overwrite, and the first test leaves a foreign key file in this
        // place.
        QFile::remove(KeyFile());
        ASSERT_TRUE(QFile::copy(source, KeyFile()));
    }

    void Send() { mdlSmsTransport::SendNotificationSms("0771234567", "Hello", "RECEIPT_CREATE", 1, "Acme"); }
    // Reads the column as stored, still encrypted. There is no WHERE clause, so it counts on a
    // single gateway in the table.
    QString StoredKey() const { return Scalar("SELECT ApiKey FROM tbl_NotificationGateway").toString(); }

    // Read while the fixture is being built, before On() can change HOME.
    const QByteArray m_home = qgetenv("HOME");
    QTemporaryDir first;
    QTemporaryDir second;
    HttpStub stub;
};

} // namespace

TEST_F(InstallationKeyTest, AGatewayKeySavedOnOneWorkstationIsSentByAnotherHoldingTheInstallationKey)
{
    On(first);
    ASSERT_TRUE(mdlNotificationGateway::SaveGateway(
        {.gatewayType = "SMS", .providerName = "CUSTOM", .apiUrl = stub.BaseUrl() + "/send", .apiKey = "K-7731"}));
    const QString stored = StoredKey();
    EXPECT_TRUE(stored.startsWith("enc:v2:"));
    EXPECT_FALSE(stored.contains("K-7731"));
    EXPECT_TRUE(QFileInfo(KeyFile()).permissions().testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(QFileInfo(KeyFile()).permissions().testFlag(QFileDevice::ReadOther));

    // Without the key: the reason in plain words, nothing sent, nothing saved, no key of its own made.
    On(second);
    // The text ends with the current workstation's configuration folder, so it has to be built
    // after On(second).
    const QString missing = InstallationKey::MissingMessage();
    EXPECT_EQ(missing, "This workstation lacks the installation key: copy installation.key from the configuration "
                       "folder of a workstation that has it into "
                           + QDir::toNativeSeparators(AppPaths::ConfigDir()) + " on this one.");
    Send();
    EXPECT_TRUE(stub.Requests().isEmpty());
    EXPECT_EQ(OnlyLogRow().status, "FAILED");
    EXPECT_EQ(OnlyLogRow().error, missing);
    msgs.Clear();
    // The ID makes this an edit of the shared row. If it were accepted, K-OTHER would replace the
    // key that the first workstation still sends with.
    EXPECT_FALSE(mdlNotificationGateway::SaveGateway({.id = Scalar("SELECT GatewayID FROM tbl_NotificationGateway").toInt(),
                                                      .gatewayType = "SMS", .providerName = "CUSTOM",
                                                      .apiUrl = stub.BaseUrl() + "/send", .apiKey = "K-OTHER"}));
    EXPECT_TRUE(msgs.Contains(missing)) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(StoredKey(), stored);
    // A key file made here would differ from the first workstation's, and secrets saved under it
    // could not be read there.
    EXPECT_FALSE(QFile::exists(KeyFile()));

    // A key file of another installation is no better.
    ASSERT_TRUE(QDir().mkpath(AppPaths::ConfigDir()));
    QFile foreign(KeyFile());
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(64, 'a'));
    // Closing writes the buffered bytes to disk, so the send below finds a complete file with the
    // wrong content.
    foreign.close();
    Send();
    EXPECT_TRUE(stub.Requests().isEmpty());
    EXPECT_EQ(Log().last().error, missing);

    CopyKey(first, second);
    Send();
    ASSERT_EQ(stub.Requests().size(), 1);
    EXPECT_EQ(stub.Requests().first().Query("api_key"), "K-7731");
    EXPECT_EQ(Log().last().status, "SENT");
}

TEST_F(InstallationKeyTest, AKeySavedUnderAWorkstationsOwnKeyIsRenewedThereAndThenReadEverywhere)
{
    On(first);
    AddGateway({.provider = "CUSTOM", .apiUrl = stub.BaseUrl() + "/send"});
    // Written with a plain UPDATE, because SaveGateway would store the key in the enc:v2 form at
    // once and leave nothing to renew.
    const QString old = SecretBox::ProtectForAccount("K-OLD");
    Exec("UPDATE tbl_NotificationGateway SET ApiKey = ?", {old});

    // Another account cannot read it, so leaves it as it is.
    On(second);
    EXPECT_EQ(mdlSecretRenewal::RenewAccountSecrets(), 0);
    EXPECT_EQ(StoredKey(), old);

    On(first);
    EXPECT_EQ(mdlSecretRenewal::RenewAccountSecrets(), 1);
    EXPECT_TRUE(StoredKey().startsWith("enc:v2:"));
    // The return value counts the renewed secrets: 0 where the value cannot be read, 1 where it
    // can, and 0 again once it has the enc:v2 form. Running it twice does no harm to the stored
    // key.
    EXPECT_EQ(mdlSecretRenewal::RenewAccountSecrets(), 0);

    CopyKey(first, second);
    Send();
    ASSERT_EQ(stub.Requests().size(), 1);
    EXPECT_EQ(stub.Requests().first().Query("api_key"), "K-OLD");
}

TEST_F(InstallationKeyTest, ANewTenantIsRefusedWhereTheInstallationsAdministratorPasswordCannotBeRead)
{
    gLoginScope = QStringLiteral("SUPER");
    On(first);
    ASSERT_TRUE(mdlSettings::SaveGlobalSettingValue("DEFAULT_ADMIN_PASSWORD", "Start#2024", nullptr));
    EXPECT_TRUE(Scalar("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = 'DEFAULT_ADMIN_PASSWORD'")
                    .toString()
                    .startsWith("enc:v2:"));
    On(second);
    msgs.Clear();
    EXPECT_FALSE(mdlTenant::SaveTenant({.name = "NEW TENANT", .code = "NEWT"}));
    EXPECT_TRUE(msgs.Contains(InstallationKey::MissingMessage())) << msgs.texts.join(" | ").toStdString();
    // The refusal must leave no half-made tenant behind. The same call with the same code succeeds
    // below once the key file is there.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_Tenant WHERE TenantCode = 'NEWT'").toInt(), 0);

    CopyKey(first, second);
    EXPECT_TRUE(mdlTenant::SaveTenant({.name = "NEW TENANT", .code = "NEWT"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tbl_Tenant WHERE TenantCode = 'NEWT'").toInt(), 1);
}
