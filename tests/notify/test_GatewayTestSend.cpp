/*
 * Drives the TEST button of the gateway register and checks what leaves the program, with local
 * HTTP and SMTP stubs playing the providers. A test writes gateway rows aimed at the stubs, opens
 * the register, queues the answer to the prompt and lets TestRow choose a row and press TEST. The
 * message texts then show what the user sees, and the stubs show what was sent. The last two tests
 * leave the button aside and cover a password reset mail and the action keys.
 */
#include "NotifyScreenFixture.h"
#include "HttpStub.h"
#include "SmtpStub.h"
#include "core/base/Session.h"
#include "notify/mdlEmailTransport.h"
#include "tenant/mdlPasswordReset.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

class GatewayTestSendTest : public GatewayScreenTest {
protected:
    void SetUp() override
    {
        GatewayScreenTest::SetUp();
        // SmtpGateway gives a SENDGRID row no web address of its own. The address comes from this
        // system key, so it must point at the stub before a SendGrid row is tested.
        ASSERT_TRUE(mdlSystemKeys::WriteSystemKey(mdlEmailTransport::kSendGridUrlKey, stub.BaseUrl()));
    }
    // The register, listing the gateways added so far.
    void OpenRegister() { ASSERT_TRUE(OpenMenuRow("NOTIFICATION_GATEWAY")); }
    // Chooses the gateway in the list and presses TEST.
    void TestRow(int id)
    {
        // Finds the row by its gateway ID in column 0. Messages are cleared after that click, so
        // msgs holds just what TEST shows; the recorded prompts and titles are not cleared here
        // and add up over several calls.
        ClickRow(QString::number(id), 0);
        msgs.Clear();
        Click("cmdTest");
    }
    // Rows made here share one stub, so each gets a path of its own and the path of a request
    // tells which row was used.
    int SmsGateway(const QString& path, const QVariant& branchId = {}, const QVariant& active = 1) const
    {
        return AddGateway({.apiUrl = stub.BaseUrl() + path, .apiKey = "sms-key-77", .branch = branchId,
                           .active = active});
    }
    int SmtpGateway(const QString& provider = QStringLiteral("SMTP")) const
    {
        return AddGateway({.type = "EMAIL",
                           .provider = provider,
                           .apiKey = "sg-key-1",
                           .senderId = "desk@vorn.test",
                           .smtpHost = "127.0.0.1",
                           .smtpPort = smtp.Port(),
                           .smtpUser = "mailer",
                           .smtpPass = "pw-123"});
    }
    HttpStub stub;
    SmtpStub smtp;
};

// The time of sending differs from run to run, so the shape is matched: digits in the places of
// date and time, with fixed text before them.
const QRegularExpression kTestText("^Test notification from VORN at \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$");

} // namespace

TEST_F(GatewayTestSendTest, TheChosenSmsRowIsTestedThroughItsOwnAddressAndNothingIsLogged)
{
    const int lower = SmsGateway("/low");
    SmsGateway("/high", branch); // the dispatch would take this one
    OpenRegister();

    inputs.answers = {"+94 77 123 4567"};
    TestRow(lower);
    EXPECT_EQ(inputs.prompts, QStringList{"Enter test phone number (e.g. 94771234567):"});
    EXPECT_EQ(inputs.titles, QStringList{"Test SMS"});
    EXPECT_EQ(msgs.texts, QStringList{"Test sent successfully!"});
    // An ASSERT, since QList::first() below may not be called on an empty list and an EXPECT would
    // carry on into it.
    ASSERT_EQ(stub.Requests().size(), 1);
    const HttpStub::Request sent = stub.Requests().first();
    EXPECT_EQ(sent.Path(), "/low");
    // The plus sign and the blanks typed at the prompt are gone: "+94 77 123 4567" is sent as
    // 94771234567.
    EXPECT_EQ(sent.Query("to"), "94771234567");
    EXPECT_TRUE(kTestText.match(sent.Query("message")).hasMatch()) << sent.Query("message").toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog"), 0);

    // A refusal is shown with the provider's answer, the gateway's key masked.
    stub.Answer(500, "bad key sms-key-77");
    inputs.answers = {"0771234567"};
    TestRow(lower);
    EXPECT_EQ(msgs.texts, QStringList{"Test FAILED:\r\nHTTP 500: bad key ***"});

    // An empty answer or Cancel ends the test silently.
    for (const std::deque<QString>& answer : {std::deque<QString>{"   "}, std::deque<QString>{}}) {
        inputs.answers = answer;
        TestRow(lower);
        EXPECT_TRUE(msgs.texts.isEmpty());
    }
    // The accepted send and the refused one make two; the two silent rounds added nothing.
    EXPECT_EQ(stub.Requests().size(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog"), 0);
}

TEST_F(GatewayTestSendTest, AnInactiveRowIsRefusedEvenWhenAnotherRowOfItsTypeIsActive)
{
    const int inactive = SmsGateway("/off", {}, 0);
    SmsGateway("/on");
    OpenRegister();
    inputs.answers = {"0771234567"};
    TestRow(inactive);
    EXPECT_EQ(msgs.texts, QStringList{"Could not load gateway. Make sure it is Active."});
    // The row is checked before the number is asked for, so the queued answer is not needed. The
    // active row gets no request either: TEST does not fall back to another gateway of the type.
    EXPECT_TRUE(inputs.prompts.isEmpty());
    EXPECT_TRUE(stub.Requests().isEmpty());

    // A row gone since it was chosen is not found.
    Exec("DELETE FROM tbl_NotificationGateway WHERE GatewayID = ?", {inactive});
    // The register is not reloaded, so the deleted row is still listed and can be clicked. TEST
    // looks the row up again, misses it and gives another text than for an inactive row.
    TestRow(inactive);
    EXPECT_EQ(msgs.texts, QStringList{"Gateway not found."});
}

TEST_F(GatewayTestSendTest, EmailTestsReachTheSmtpServerAndSendGridWithTheirSubjects)
{
    const int smtpRow = SmtpGateway();
    const int sendGridRow = SmtpGateway("SENDGRID");
    const int whatsAppRow = AddGateway({.type = "WHATSAPP", .provider = "OFFICIAL", .apiUrl = stub.BaseUrl() + "/wa/",
                                        .apiKey = "wa-token", .senderId = "12345"});
    OpenRegister();

    inputs.answers = {"client@vorn.test"};
    TestRow(smtpRow);
    EXPECT_EQ(inputs.prompts.value(0), "Enter test email address:");
    EXPECT_EQ(inputs.titles.value(0), "Test EMAIL");
    EXPECT_EQ(msgs.texts, QStringList{"Test sent successfully!"}) << msgs.texts.join(" | ").toStdString();
    ASSERT_EQ(smtp.Messages().size(), 1);
    const SmtpStub::Message mail = smtp.Messages().first();
    EXPECT_EQ(mail.Header("Subject"), "Test Email from VORN");
    EXPECT_EQ(mail.Header("To"), "client@vorn.test");
    EXPECT_TRUE(kTestText.match(mail.Body()).hasMatch()) << mail.Body().toStdString();
    EXPECT_EQ(mail.user, "mailer");
    EXPECT_EQ(mail.password, "pw-123");
    EXPECT_TRUE(mail.overTls);

    inputs.answers = {"client@vorn.test"};
    TestRow(sendGridRow);
    EXPECT_EQ(msgs.texts, QStringList{"Test sent successfully!"});
    // SMTP mail does not pass through the HTTP stub, so the SendGrid call is its first request and
    // the WhatsApp call further down its second.
    ASSERT_EQ(stub.Requests().size(), 1);
    const HttpStub::Request sendGrid = stub.Requests().first();
    EXPECT_EQ(sendGrid.Path(), "/v3/mail/send");
    EXPECT_EQ(sendGrid.headers.value("authorization"), "Bearer sg-key-1");
    EXPECT_EQ(QJsonDocument::fromJson(sendGrid.body).object().value("subject").toString(), "Test Email");

    inputs.answers = {"94771234567"};
    TestRow(whatsAppRow);
    EXPECT_EQ(inputs.titles.last(), "Test WHATSAPP");
    EXPECT_EQ(msgs.texts, QStringList{"Test sent successfully!"});
    ASSERT_EQ(stub.Requests().size(), 2);
    // The sender ID becomes part of the path: the address "/wa/" and the sender 12345 give
    // /wa/12345/messages, without a doubled slash.
    EXPECT_EQ(stub.Requests().last().Path(), "/wa/12345/messages");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog"), 0);
}

// A gateway entered on the register carries the tenant's password-reset code.
TEST_F(GatewayTestSendTest, AGatewaySavedOnTheRegisterCarriesAPasswordResetCode)
{
    Insert("INSERT INTO tbl_User (TenantID, Username, FullName, Email, IsActive) VALUES (?, 'jo', 'Jo Doe', "
           "'jo@vorn.test', 1)",
           {tenant}, "UserID");
    OpenRegister();
    Choose("cmbGatewayType", "EMAIL");
    Type("txtSenderID", "desk@vorn.test");
    Type("txtSmtpHost", "127.0.0.1");
    Type("txtSmtpPort", QString::number(smtp.Port()));
    Type("txtSmtpUser", "mailer");
    Type("txtSmtpPass", "Pw-Secret-9");
    Click("cmdSave");
    ASSERT_EQ(msgs.texts, QStringList{"Saved Successfully"});

    ClearSession(); // nobody is signed in at the login screen
    QString message;
    // The user is named by the arguments and not by the session, so the gateway has to be found
    // with nobody signed in.
    ASSERT_TRUE(mdlPasswordReset::RequestPasswordReset("ADMIN1", "jo", "TENANT", "EMAIL", &message))
        << message.toStdString();
    ASSERT_EQ(smtp.Messages().size(), 1);
    const SmtpStub::Message mail = smtp.Messages().first();
    EXPECT_EQ(mail.mailFrom, "desk@vorn.test"); // the sender as typed
    EXPECT_EQ(mail.recipients, QList<QByteArray>{"jo@vorn.test"});
    EXPECT_EQ(mail.user, "mailer");
    // The password typed on the form must come back unchanged for the SMTP login, in whatever form
    // the table keeps it.
    EXPECT_EQ(mail.password, "Pw-Secret-9");
    EXPECT_TRUE(QRegularExpression("code is: \\d{6}").match(mail.Body()).hasMatch()) << mail.Body().toStdString();
}

TEST_F(GatewayTestSendTest, TheRegistersWriteKeysAreInTheCatalogue)
{
    // The keys are read from the module's own constants. A count of 0 means a constant the
    // catalogue lacks, 2 a key entered twice.
    for (const QString& key :
         {mdlNotificationGateway::kSaveKey, mdlNotificationGateway::kDeleteKey, mdlNotificationGateway::kTestKey})
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = ?", {key}), 1) << key.toStdString();
}
