/*
 * Checks the requests SendNotificationSms makes to each kind of gateway and the log row it leaves.
 * A local HttpStub stands in for the gateways: it records each request and returns the answer a
 * test has set. A test stores a gateway, calls Send, then compares the recorded request and the
 * log. Success depends on the provider, since some report a refusal inside an HTTP 200 answer.
 */
#include "HttpStub.h"
#include "TransportFixture.h"
#include "notify/mdlSmsTransport.h"
#include <QJsonDocument>
#include <QJsonObject>

using mdlSmsTransport::SendNotificationSms;

namespace {

class SmsTransportTest : public TransportTest {
protected:
    void SetUp() override
    {
        // The base must be set up before SetGlobal writes the addresses below.
        TransportTest::SetUp();
        // Points the providers' built-in addresses at the stub, so no test reaches a real service.
        // The added slash must not show up doubled in the paths the tests expect.
        for (const QString& key :
             {mdlSmsTransport::kTwilioUrlKey, mdlSmsTransport::kNexmoUrlKey, mdlSmsTransport::kOzonedeskUrlKey})
            SetGlobal(key, stub.BaseUrl() + "/");
    }
    void Send(const QString& phone = QStringLiteral("+94 (77) 123-4567"),
              const QString& message = QStringLiteral("Hello"))
    {
        SendNotificationSms(phone, message, "RECEIPT_CREATE", 12, "Acme");
    }
    HttpStub::Request LastRequest() const
    {
        const QList<HttpStub::Request> requests = stub.Requests();
        EXPECT_FALSE(requests.isEmpty());
        // value() gives an empty Request when the index is out of range, so a test with no request
        // fails on the check above instead of crashing here.
        return requests.value(requests.size() - 1);
    }
    HttpStub stub;
};

} // namespace

TEST_F(SmsTransportTest, TheGenericGatewayGetsItsExactAddressAndTheOutcomeIsLogged)
{
    AddGateway({.provider = "CUSTOM", .apiUrl = stub.BaseUrl() + "/send", .apiKey = "k&y=1"});
    Send("+94 (77) 123-4567", "Hi & bye = 1+1 ok");
    const HttpStub::Request sent = LastRequest();
    EXPECT_EQ(sent.method, "GET");
    // The number loses its plus, brackets, spaces and dash. Key and message are percent-encoded,
    // so the "&" and "=" in them can't start a new parameter, and a space becomes %20, not "+".
    EXPECT_EQ(sent.target,
              "/send?api_key=k%26y%3D1&sender=VORN&to=94771234567&message=Hi%20%26%20bye%20%3D%201%2B1%20ok");
    EXPECT_FALSE(sent.HasHeader("Authorization"));
    const LogRow row = OnlyLogRow();
    EXPECT_EQ(row.tenant, kTenant);
    EXPECT_EQ(row.branch, kBranch);
    EXPECT_EQ(row.actionKey, "RECEIPT_CREATE");
    EXPECT_EQ(row.refId, 12);
    EXPECT_EQ(row.channel, "SMS");
    EXPECT_EQ(row.name, "Acme");
    EXPECT_EQ(row.address, "+94 (77) 123-4567"); // as passed, not cleaned
    EXPECT_EQ(row.message, "Hi & bye = 1+1 ok");
    EXPECT_EQ(row.status, "SENT");
    EXPECT_EQ(row.error, "");

    // For this gateway even a 201 counts as a failure; the error is the status followed by the
    // body.
    stub.Answer(201, "created");
    Send();
    EXPECT_EQ(Log().last().status, "FAILED");
    EXPECT_EQ(Log().last().error, "HTTP 201: created");
}

TEST_F(SmsTransportTest, TheProviderNameChoosesTheRequest)
{
    // Letter case is ignored but spaces are not: "Twilio " with a trailing space matches no known
    // provider and goes to the gateway's own address, as an empty name does.
    const struct {
        const char* provider;
        const char* path;
    } cases[] = {{"Twilio", "/2010-04-01/Accounts/AC1/Messages.json"},
                 {"vonage", "/sms/json"},
                 {"NEXMO", "/sms/json"},
                 {"ozonedesk", "/api/v2/send.php"},
                 {"Twilio ", "/custom"},
                 {"", "/custom"},
                 {"CUSTOM", "/custom"}};
    for (const auto& c : cases) {
        Exec("DELETE FROM tbl_NotificationGateway");
        // The own address is set in every case, to show that the known providers ignore it. The
        // key AC1 turns up in the Twilio path as the account.
        AddGateway({.provider = c.provider, .apiUrl = stub.BaseUrl() + "/custom", .apiKey = "AC1"});
        Send();
        EXPECT_EQ(LastRequest().Path(), c.path) << c.provider;
    }
}

TEST_F(SmsTransportTest, TwilioGetsAFormWithBasicAuthorization)
{
    AddGateway({.provider = "TWILIO", .apiKey = "AC1", .apiSecret = "tok", .senderId = "+1 555"});
    Send("+94 77 123", "Ünï \"q\" & ✓");
    const HttpStub::Request sent = LastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers.value("content-type"), "application/x-www-form-urlencoded");
    // Basic authorization is the key and the secret joined by a colon, in base64.
    EXPECT_EQ(sent.headers.value("authorization"), "Basic " + QByteArray("AC1:tok").toBase64());
    // Only the recipient is reduced to 9477123; the sender keeps its plus and space in escaped
    // form. Other letters are escaped as UTF-8 bytes.
    EXPECT_EQ(sent.body, "From=%2B1%20555&To=9477123&Body=%C3%9Cn%C3%AF%20%22q%22%20%26%20%E2%9C%93");
    EXPECT_EQ(OnlyLogRow().status, "SENT");

    // The answer has 400 characters, of which the log keeps the first 300 after the status.
    stub.Answer(400, QByteArray(400, 'x'));
    Send();
    EXPECT_EQ(Log().last().error, "HTTP 400: " + QString(300, 'x'));
}

TEST_F(SmsTransportTest, NexmoGetsEscapedJsonAndItsPerMessageStatusCounts)
{
    // Quotes and a backslash in each credential break the JSON unless they are escaped.
    AddGateway({.provider = "NEXMO", .apiKey = "k\"ey\\", .apiSecret = "s\"c", .senderId = "Shop \"1\""});
    stub.Answer(200, R"({"message-count":"1","messages":[{"status":"0"}]})");
    Send("+1 (555) \"12\" 网", "Line \"1\"\r\nback\\slash é");
    const HttpStub::Request sent = LastRequest();
    EXPECT_EQ(sent.headers.value("content-type"), "application/json");
    EXPECT_FALSE(sent.HasHeader("Authorization"));
    QJsonParseError error;
    const QJsonObject body = QJsonDocument::fromJson(sent.body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << sent.body.toStdString();
    // Comparing parsed objects leaves key order and escaping style free. The number keeps its
    // quotes and the foreign letter: cleaning removes only the plus, spaces and brackets here.
    EXPECT_EQ(body,
              (QJsonObject{{"api_key", "k\"ey\\"},
                           {"api_secret", "s\"c"},
                           {"from", "Shop \"1\""},
                           {"to", "1555\"12\"网"},
                           {"text", "Line \"1\"\r\nback\\slash é"}}));
    EXPECT_EQ(OnlyLogRow().status, "SENT");

    // Both answers come with HTTP 200. One refused part fails the whole message even when the
    // first part was accepted, and a body that isn't JSON fails too.
    const struct {
        const char* answer;
        const char* error;
    } refusals[] = {
        {R"({"messages":[{"status":"0"},{"status":"9","error-text":"Partner quota exceeded"}]})",
         "Status 9: Partner quota exceeded"},
        {"ok", "Unreadable answer: ok"},
    };
    for (const auto& r : refusals) {
        stub.Answer(200, r.answer);
        Send();
        EXPECT_EQ(Log().last().status, "FAILED") << r.answer;
        EXPECT_EQ(Log().last().error, r.error);
    }
}

TEST_F(SmsTransportTest, OzonedeskSendsTheNationalNumberAndJudgesTheAnswer)
{
    SetGlobal(mdlSmsTransport::kOzonedeskSenderKey, "DEFAULT");
    // The sender is only spaces, which counts as none, so the request carries the global DEFAULT
    // instead.
    AddGateway({.provider = "OZONEDESK", .apiKey = "u 1", .apiSecret = "key", .senderId = "  "});
    const struct {
        int status;
        const char* answer;
        const char* logged; // nullptr: sent
    } cases[] = {{200, R"({"Status":"SUCCESS"})", nullptr},
                 {200, R"({"status":"failed"})", R"({"status":"failed"})"},
                 {500, "down", "HTTP 500: down"}};
    for (const auto& c : cases) {
        stub.Answer(c.status, c.answer);
        Send("+94 77-123 4567", "a b");
        // +94 77-123 4567 is cleaned to 94771234567, then the country code 94 gives way to a
        // leading 0: 0771234567.
        EXPECT_EQ(LastRequest().target,
                  "/api/v2/send.php?user_id=u%201&api_key=key&sender_id=DEFAULT&to=0771234567&message=a%20b");
        EXPECT_EQ(Log().last().status, c.logged ? "FAILED" : "SENT") << c.answer;
        EXPECT_EQ(Log().last().error, c.logged ? c.logged : "");
    }
}

TEST_F(SmsTransportTest, KeysInTheAddressTravelOnlyOverHttps)
{
    AddGateway({.provider = "CUSTOM", .apiUrl = "http://gateway.example/send", .apiKey = "key"});
    Send();
    // The refusal comes before anything is sent, and is still logged as a failed message.
    EXPECT_TRUE(stub.Requests().isEmpty());
    EXPECT_EQ(OnlyLogRow().status, "FAILED");
    EXPECT_EQ(OnlyLogRow().error, "The gateway address must begin with https:// (keys travel in it)");

    // Plain http passes only for the machine itself. 127.evil.example starts like a loopback
    // address but is an ordinary host name, so a test of the prefix alone would be wrong.
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {{"https://sms.example/send", true}, {"HTTPS://sms.example", true},
                 {"http://127.0.0.1:8080/x", true},  {"http://localhost/x", true},
                 {"http://[::1]:80/x", true},        {"http://127.evil.example/x", false},
                 {"http://10.0.0.1/x", false},       {"", false},
                 {"ftp://sms.example", false}};
    for (const auto& c : cases)
        EXPECT_EQ(mdlSmsTransport::MayCarryKeys(c.address), c.allowed) << c.address;
}

TEST_F(SmsTransportTest, FailuresAreLoggedAsFailuresWithoutCredentials)
{
    Send();
    EXPECT_EQ(OnlyLogRow().error, "No SMS gateway configured");
    // An inactive gateway counts as none, so the error is the same as with no gateway at all.
    AddGateway({.provider = "CUSTOM", .apiUrl = stub.BaseUrl(), .apiKey = "k&y=1", .active = 0});
    Send();
    EXPECT_EQ(Log().last().error, "No SMS gateway configured");

    Exec("UPDATE tbl_NotificationGateway SET IsActive = 1");
    // The answer repeats the key both as it is and percent-encoded; each form must become *** in
    // the log.
    stub.Answer(401, "bad key k&y=1 in /?api_key=k%26y%3D1");
    Send();
    EXPECT_EQ(Log().last().status, "FAILED");
    EXPECT_EQ(Log().last().error, "HTTP 401: bad key *** in /?api_key=***");

    // Texts longer than their columns are cut, never lost; no half of a character stays.
    const QString phone = QString(199, '1') + QStringLiteral("😀") + "99";
    // An emoji takes two UTF-16 units. In the phone they are units 200 and 201, in the message 500
    // and 501, so a plain cut at 200 or 500 would keep half of it; the whole emoji goes and 199
    // and 499 characters remain.
    Send(phone, QString(499, 'm') + QStringLiteral("😀"));
    const LogRow row = Log().last();
    EXPECT_EQ(row.address, QString(199, '1'));
    EXPECT_EQ(row.message, QString(499, 'm'));
}
