/*
 * Pins down which gateway row each of two lookups chooses, what the chosen record carries and how
 * its credentials are masked in a text. GetTenantGateway takes the tenant from the session, while
 * GetNotificationGateway is given it and also accepts system-wide rows and a NULL active flag.
 * Tests write rows through the shared fixture and tell them apart by sender id, so an expected
 * result is simply a name.
 */
#include "TransportFixture.h"
#include "notify/mdlGatewaySelect.h"

using mdlGatewaySelect::GetNotificationGateway;
using mdlGatewaySelect::GetTenantGateway;

namespace {

class GatewaySelectTest : public TransportTest {
protected:
    // The sender id names a row of a case; "-" stands for no row.
    static QString Chosen(const std::optional<mdlGatewaySelect::GatewayRecord>& gateway)
    {
        return gateway ? gateway->senderId : QStringLiteral("-");
    }
};

} // namespace

TEST_F(GatewaySelectTest, EachLookupKeepsItsOwnScopeActiveTestAndOrder)
{
    // Filled by position: a row that stops after the branch is an active SMS gateway.
    struct Row {
        const char* name;
        QVariant tenant;
        QVariant branch;
        QVariant active = 1;
        QString type = QStringLiteral("SMS");
    };
    // A null QVariant, stored as NULL; it stands for no tenant, no branch or no active flag,
    // depending on its place in the row.
    const QVariant none;
    // Tenant 0 counts as system-wide just as NULL does. Ownership outranks the branch: in the
    // fifth case the own row without a branch beats a system-wide row of branch 9.
    const struct {
        const char* what;
        QList<Row> rows; // inserted in this order, so later rows have higher ids
        const char* tenantLookup; // nullptr: either of two equal rows
        const char* notificationLookup;
    } cases[] = {
        {"highest branch first, no branch last",
         {{"plain", kTenant, none}, {"b2", kTenant, 2}, {"b1", kTenant, 1}},
         "b2",
         "b2"},
        {"NULL active counts only for the direct senders", {{"unset", kTenant, none, none}}, "-", "unset"},
        {"inactive never", {{"off", kTenant, none, 0}}, "-", "-"},
        {"system-wide rows serve only the direct senders",
         {{"sys-null", none, none}, {"sys-zero", 0, none}, {"other", kOtherTenant, none}},
         "-",
         "sys-zero"},
        {"own rows before system-wide ones of a higher branch", {{"sys", 0, 9}, {"own", kTenant, none}}, "own", "own"},
        {"the newer of two equal rows", {{"older", kTenant, 4}, {"newer", kTenant, 4}}, nullptr, "newer"},
        {"another type is no match", {{"mail", kTenant, none, 1, QStringLiteral("EMAIL")}}, "-", "-"},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM tbl_NotificationGateway");
        for (const Row& row : c.rows)
            AddGateway({.type = row.type,
                        .senderId = row.name,
                        .tenant = row.tenant,
                        .branch = row.branch,
                        .active = row.active});
        // In the first case this matches row b1, yet b2 is expected, because the highest branch
        // wins and not the user's.
        gBranchID = 1; // the user's branch plays no part
        if (c.tenantLookup) {
            EXPECT_EQ(Chosen(GetTenantGateway("sms")), c.tenantLookup) << c.what;
        }
        // The type is given as Sms here and as sms above, while the rows hold SMS, so letter case
        // must not matter.
        EXPECT_EQ(Chosen(GetNotificationGateway("Sms", kTenant)), c.notificationLookup) << c.what;
    }
}

TEST_F(GatewaySelectTest, TheRecordCarriesDefaultsAndCredentialsInClear)
{
    // Port, SSL flag and sender are left NULL to bring out the defaults: 587, false and an empty
    // text.
    const int id = AddGateway({.type = "EMAIL",
                               .provider = "SMTP",
                               .apiKey = "key-1",
                               .apiSecret = "secret 2",
                               .senderId = QVariant(),
                               .smtpHost = "mail.test",
                               .smtpUser = "mailer",
                               .smtpPass = "p@ss"});
    const auto gateway = GetTenantGateway("EMAIL");
    ASSERT_TRUE(gateway);
    EXPECT_EQ(gateway->gatewayId, id);
    EXPECT_EQ(gateway->gatewayType, "EMAIL");
    EXPECT_EQ(gateway->providerName, "SMTP");
    EXPECT_EQ(gateway->senderId, "");
    EXPECT_EQ(gateway->smtpHost, "mail.test");
    EXPECT_EQ(gateway->smtpPort, 587);
    EXPECT_FALSE(gateway->smtpSsl);
    EXPECT_EQ(gateway->smtpUser, "mailer");
    EXPECT_EQ(gateway->apiKey, "key-1");
    EXPECT_EQ(gateway->apiSecret, "secret 2");
    EXPECT_EQ(gateway->smtpPass, "p@ss");
    // The record above holds clear text, so this reads the column itself to show that the table
    // keeps only the protected form.
    EXPECT_TRUE(SecretBox::IsProtected(Scalar("SELECT SmtpPass FROM tbl_NotificationGateway").toString()));

    Exec("UPDATE tbl_NotificationGateway SET SmtpPort = 2525, SmtpSSL = 1");
    EXPECT_EQ(GetTenantGateway("EMAIL")->smtpPort, 2525);
    EXPECT_TRUE(GetTenantGateway("EMAIL")->smtpSsl);

    // A credential that cannot be decrypted (another installation's key) gives no gateway.
    Exec("UPDATE tbl_NotificationGateway SET ApiKey = ?", {QString(SecretBox::Protect("x")).chopped(4) + "AAAA"});
    // Replacing the last four characters spoils the stored key. The secret and the SMTP password
    // can still be read, but one unreadable credential is enough for both lookups to give nothing.
    EXPECT_FALSE(GetTenantGateway("EMAIL"));
    EXPECT_FALSE(GetNotificationGateway("EMAIL", kTenant));
}

TEST_F(GatewaySelectTest, EchoedCredentialsAreMasked)
{
    mdlGatewaySelect::GatewayRecord gateway;
    gateway.apiKey = "k&y=1";
    gateway.apiSecret = "abc"; // too short to look for
    gateway.smtpPass = "pass word";
    // A provider may echo a credential as sent or percent-encoded, so both forms must be found:
    // k&y=1 also as k%26y%3D1, and the password with its space as %20. The short abc stays
    // readable.
    EXPECT_EQ(mdlGatewaySelect::WithoutSecrets(gateway, "bad k&y=1 (api_key=k%26y%3D1) abc pass%20word"),
              "bad *** (api_key=***) abc ***");
}
