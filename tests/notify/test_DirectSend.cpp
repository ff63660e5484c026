/*
 * Sends tenant messages and password reset codes through local SMTP and HTTP stubs, then compares
 * what the stub received with what the log holds. A test starts its stub first, because the
 * gateway row needs the stub's port or URL, then sets gTenantID or clears the session and calls
 * the sender. The sender finds the gateway by itself from the rows, so the choice of row is under
 * test as well as the delivery.
 */
#include "HttpStub.h"
#include "SmtpStub.h"
#include "TransportFixture.h"
#include "notify/mdlDirectSend.h"
#include "notify/mdlEmailTransport.h"
#include "tenant/mdlPasswordReset.h"
#include <QRegularExpression>

using mdlDirectSend::SendTenantEmail;
using mdlDirectSend::SendTenantSms;

namespace {

class DirectSendTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        // The stub presents a test certificate, so the client has to be pointed at it; a login
        // goes over TLS and would fail on a certificate it cannot verify.
        SetGlobal(mdlEmailTransport::kSmtpCaFileKey, SmtpStub::CertificateFile());
    }
    // Tenant and active are passed as QVariant so that a test can store NULL in either.
    static int SmtpGateway(const SmtpStub& server, const QVariant& tenant, const QVariant& active = 1)
    {
        return AddGateway({.type = "EMAIL",
                           .provider = "SMTP",
                           .senderId = "desk@vorn.test",
                           .tenant = tenant,
                           .active = active,
                           .smtpHost = "127.0.0.1",
                           .smtpPort = server.Port(),
                           .smtpUser = "mailer",
                           .smtpPass = "pw-123",
                           .smtpSsl = 1});
    }
};

} // namespace

TEST_F(DirectSendTest, ATenantWithoutItsOwnGatewaySendsThroughASystemWideOne)
{
    SmtpStub server;
    SmtpGateway(server, QVariant(), QVariant()); // system-wide, IsActive NULL
    // The session moves to a tenant that has no gateway row, which leaves the system-wide row as
    // the only candidate.
    gTenantID = kOtherTenant;
    // A branch other than 0, so that the 0 expected in the log row shows that the session's branch
    // is not written there.
    gBranchID = 4;
    // Filled beforehand to show that a successful send clears the text instead of leaving it
    // alone.
    QString result = "stale";
    EXPECT_TRUE(SendTenantEmail("buyer@vorn.test", "Invoice INV-7", "<p>Total: 10.00</p>",
                                "TICKET_INVOICE", "Buyer", &result));
    EXPECT_EQ(result, "");
    ASSERT_EQ(server.Messages().size(), 1);
    // An HTML body goes as HTML with its plain text beside it.
    EXPECT_EQ(server.Messages().first().Part("text/html"), "<p>Total: 10.00</p>");
    EXPECT_EQ(server.Messages().first().Part("text/plain"), "Total: 10.00");
    const LogRow row = OnlyLogRow();
    EXPECT_EQ(row.tenant, kOtherTenant);
    EXPECT_EQ(row.branch, 0);
    EXPECT_EQ(row.refId, 0);
    EXPECT_EQ(row.actionKey, "TICKET_INVOICE");
    EXPECT_EQ(row.channel, "EMAIL");
    EXPECT_EQ(row.address, "buyer@vorn.test");
    EXPECT_EQ(row.message, "<p>Total: 10.00</p>");
    EXPECT_EQ(row.status, "SENT");
}

TEST_F(DirectSendTest, EveryFailureGivesItsReasonAndOneFailedRow)
{
    HttpStub stub;
    stub.Answer(500, "nope");
    // Each case sets up its own gateway through a function; std::function is needed because one of
    // them captures the stub. The reason is expected word for word both in the caller's result and
    // in the log row.
    const struct {
        const char* what;
        std::function<void()> gateway;
        bool sms;
        const char* reason;
    } cases[] = {
        {"no e-mail gateway", [] {}, false, "No EMAIL gateway configured for this tenant"},
        {"no SMS gateway", [] {}, true, "No SMS gateway configured for this tenant"},
        {"the provider refuses",
         [&] { AddGateway({.provider = "CUSTOM", .apiUrl = stub.BaseUrl() + "/sms", .tenant = kOtherTenant}); }, true,
         "HTTP 500: nope"},
        {"no sender address", [] { AddGateway({.type = "EMAIL", .senderId = "", .tenant = kOtherTenant}); }, false,
         "Sender ID (From email) not configured"},
    };
    gTenantID = kOtherTenant;
    for (const auto& c : cases) {
        // SetUp runs once per test, not once per case. Without this, an earlier case's gateway
        // could be chosen and OnlyLogRow would count its row too.
        Exec("DELETE FROM tbl_NotificationGateway");
        Exec("DELETE FROM tbl_NotificationLog");
        c.gateway();
        QString result;
        const bool sent = c.sms
            ? SendTenantSms("0771234567", "Hi", "SALESINVOICE_CREATE", "Buyer", &result)
            : SendTenantEmail("b@vorn.test", "S", "Hi", "SALESINVOICE_CREATE", "Buyer", &result);
        EXPECT_FALSE(sent) << c.what;
        EXPECT_EQ(result, c.reason) << c.what;
        const LogRow row = OnlyLogRow();
        EXPECT_EQ(row.status, "FAILED") << c.what;
        EXPECT_EQ(row.error, c.reason) << c.what;
        EXPECT_EQ(row.tenant, kOtherTenant);
        EXPECT_EQ(row.actionKey, "SALESINVOICE_CREATE");
        EXPECT_EQ(row.message, "Hi");
    }
}

// The signed-in tenant's own gateway and sender, whichever other tenant has one too.
TEST_F(DirectSendTest, AMessageGoesOutOnlyInTheSignedInTenantsName)
{
    SmtpStub ours;
    SmtpStub theirs;
    // The other tenant's row goes in first, so a lookup that ignored the tenant and took the first
    // row would deliver to the wrong stub.
    SmtpGateway(theirs, kOtherTenant);
    SmtpGateway(ours, kTenant);
    gTenantID = kTenant;
    QString result;
    EXPECT_TRUE(SendTenantEmail("buyer@vorn.test", "Offer", "Half price", "TICKET_INVOICE", "Buyer", &result));
    EXPECT_EQ(ours.Messages().size(), 1);
    EXPECT_TRUE(theirs.Messages().isEmpty());
    EXPECT_EQ(OnlyLogRow().tenant, kTenant);
}

TEST_F(DirectSendTest, APasswordResetCodeArrivesAndIsNeverLogged)
{
    // The reset finds its tenant by code, so the test makes a tenant and user of its own instead
    // of using the session's.
    const int tenant = Insert("INSERT INTO tbl_Tenant (TenantCode, TenantName, IsActive) VALUES ('SHOP9', 'Shop', 1)",
                              {}, "TenantID");
    Insert("INSERT INTO tbl_User (TenantID, Username, FullName, Email, Phone, IsActive) VALUES (?, 'jo', 'Jo Doe', "
           "'jo@vorn.test', '0771234567', 1)",
           {tenant}, "UserID");
    SmtpStub server;
    SmtpGateway(server, tenant);
    HttpStub stub;
    AddGateway({.provider = "CUSTOM", .apiUrl = stub.BaseUrl() + "/sms", .tenant = tenant});
    // Comes after the rows are in place. From here on the tenant can be known only from the code
    // SHOP9, and the log rows must still carry its id.
    ClearSession(); // nobody is signed in at the login screen

    QString message;
    ASSERT_TRUE(mdlPasswordReset::RequestPasswordReset("SHOP9", "jo", "TENANT", "EMAIL", &message));
    EXPECT_EQ(message, "Reset code sent to jo***@vorn.test");
    ASSERT_EQ(server.Messages().size(), 1);
    EXPECT_EQ(server.Messages().first().Header("Subject"), "Your VORN Password Reset Code");
    // With no match captured(1) is empty, so the size check fails and prints the mail's text.
    const QString code = QRegularExpression("code is: (\\d{6})").match(server.Messages().first().Body()).captured(1);
    ASSERT_EQ(code.size(), 6) << server.Messages().first().Body().toStdString();

    ASSERT_TRUE(mdlPasswordReset::RequestPasswordReset("SHOP9", "jo", "TENANT", "SMS", &message));
    // The caller sees only the last four digits of 0771234567, while the log row checked below
    // keeps the whole number.
    EXPECT_EQ(message, "Reset code sent to ***4567");
    // The words before the code, with their last space, take 17 characters, so mid(17, 6) cuts out
    // the six digits.
    const QString smsCode = stub.Requests().value(0).Query("message").mid(17, 6); // "VORN Reset Code: 123456. ..."
    EXPECT_TRUE(mdlPasswordReset::CompletePasswordReset("SHOP9", "jo", "TENANT", smsCode, "new-pass-1", &message))
        << message.toStdString();

    const QList<LogRow> rows = Log();
    // One row for each request; completing the reset adds none.
    ASSERT_EQ(rows.size(), 2);
    for (const LogRow& row : rows) {
        EXPECT_EQ(row.tenant, tenant);
        EXPECT_EQ(row.actionKey, "PASSWORD_RESET");
        EXPECT_EQ(row.name, "Jo Doe");
        EXPECT_EQ(row.status, "SENT");
        // The text holds the code, and whoever could read it in the log could set a new password,
        // so the row keeps everything but the message.
        EXPECT_EQ(row.message, "");
    }
    EXPECT_EQ(rows.at(0).address, "jo@vorn.test");
    EXPECT_EQ(rows.at(1).address, "0771234567");
}
