/*
 * Points the signed-in tenant's SMS and e-mail gateways at local stub servers, so messages go
 * through the real transports without leaving the machine. A test sends something, then compares
 * what the stubs received, through SmsSent and MailSent, with what the log tables recorded,
 * through StaffLog and MessageLog.
 */
#include "VCMessagingFixture.h"
#include "core/base/SecretBox.h"
#include "core/db/mdlDB.h"
#include "core/mdlSystemKeys.h"
#include "notify/mdlEmailTransport.h"

void VCMessagingTest::SetUp()
{
    VCRegisterTest::SetUp();
    Grant({"SETTINGS_EDIT"});
    // Clearing both tables leaves the two stub gateways below as the only ones to choose from and
    // lets the log start empty.
    Exec("DELETE FROM tbl_NotificationGateway");
    Exec("DELETE FROM tbl_NotificationLog");
    // The mail gateway is set to use SSL, so the transport is given the stub's own certificate
    // file. If the key can't be written, the assertion ends SetUp before the gateways exist and
    // the test body doesn't run.
    ASSERT_TRUE(mdlSystemKeys::WriteSystemKey(mdlEmailTransport::kSmtpCaFileKey, SmtpStub::CertificateFile()));
    Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiUrl, ApiKey, SenderID, IsActive) "
         "VALUES (?, 'SMS', 'CUSTOM', ?, ?, 'VORN', 1)",
         {tenant, smsGateway.BaseUrl() + QStringLiteral("/sms"), SecretBox::Protect(QStringLiteral("key"))});
    // The port is read from the running stub and not fixed. The password goes through
    // SecretBox::Protect, as the SMS key does.
    Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, SenderID, SmtpHost, SmtpPort, "
         "SmtpUser, SmtpPass, SmtpSSL, IsActive) VALUES (?, 'EMAIL', 'SMTP', 'desk@vorn.test', '127.0.0.1', ?, "
         "'mailer', ?, 1, 1)",
         {tenant, mailServer.Port(), SecretBox::Protect(QStringLiteral("pw-123"))});
}

int VCMessagingTest::AddStaff(const QString& name, const QString& email, const QString& phone, bool active,
                              int tenantId)
{
    // The full name differs from the username, ALI against "ALI Full", so a test can tell which of
    // them was used.
    return Insert("INSERT INTO tbl_User (TenantID, Username, FullName, Email, Phone, IsActive) VALUES (?, ?, ?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, name, name + QStringLiteral(" Full"), email, phone, active ? 1 : 0},
                  "UserID");
}

QStringList VCMessagingTest::SmsSent() const
{
    QStringList sent;
    for (const auto& r : smsGateway.Requests())
        sent << r.Query(QStringLiteral("to")) + QStringLiteral(": ") + r.Query(QStringLiteral("message"));
    return sent;
}

QStringList VCMessagingTest::MailSent() const
{
    QStringList sent;
    // Only the first recipient of each mail is listed; one without recipients would show an empty
    // address before the colon.
    for (const auto& m : mailServer.Messages())
        sent << QString::fromUtf8(m.recipients.value(0)) + QStringLiteral(": ") + m.Header("Subject");
    return sent;
}

QStringList VCMessagingTest::StaffLog()
{
    QStringList rows;
    auto rs = gConn.Query(QStringLiteral("SELECT ChannelType, RecipientAddress, Status, ErrorMessage "
                                         "FROM tbl_VC_NotificationLog ORDER BY NotificationLogID"));
    // A failed query gives an empty list, just as an empty log does. Trimming drops the space that
    // the join leaves when the error text is empty.
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text("ChannelType"), rs->Text("RecipientAddress"), rs->Text("Status"),
                            rs->Text("ErrorMessage")}
                    .join(QLatin1Char(' '))
                    .trimmed();
    return rows;
}

QStringList VCMessagingTest::MessageLog(const QString& actionKey)
{
    QStringList rows;
    // The RefID condition leaves out rows with 0 and also those with NULL, since a comparison with
    // NULL is not true in SQL.
    auto rs = gConn.Query(QStringLiteral("SELECT Channel, RecipientName, RecipientAddress, Status FROM "
                                         "tbl_NotificationLog WHERE ActionKey = ? AND RefID <> 0 ORDER BY LogID"),
                          {actionKey});
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->Text("Channel"), rs->Text("RecipientName"), rs->Text("RecipientAddress"),
                            rs->Text("Status")}
                    .join(QLatin1Char(' '));
    return rows;
}
