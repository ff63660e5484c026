/*
 * Checks the request SendNotificationWhatsApp makes and the log row it leaves, with a local
 * HttpStub in place of the service. The tests cover a gateway with its own address, one that falls
 * back to the default address, and none of the right type.
 */
#include "HttpStub.h"
#include "TransportFixture.h"
#include "notify/mdlWhatsAppTransport.h"
#include <QJsonDocument>
#include <QJsonObject>

using mdlWhatsAppTransport::SendNotificationWhatsApp;

namespace {

class WhatsAppTransportTest : public TransportTest {
protected:
    HttpStub stub;
};

} // namespace

TEST_F(WhatsAppTransportTest, TheMessageGoesAsEscapedJsonWithABearerToken)
{
    // The address ends in a slash and the sender id becomes part of the path; the target expected
    // below has single slashes throughout.
    AddGateway({.type = "WHATSAPP",
                .provider = "OFFICIAL",
                .apiUrl = stub.BaseUrl() + "/v18.0/",
                .apiKey = "tok",
                .senderId = "1098"});
    const QString message = QStringLiteral("Dear \"Jo\",\r\npath C:\\dir ✓ 网");
    SendNotificationWhatsApp("+1 555-\"12\" 网", message, "PAYMENT_CREATE", 3, "Jo");
    ASSERT_EQ(stub.Requests().size(), 1);
    const HttpStub::Request sent = stub.Requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v18.0/1098/messages");
    EXPECT_EQ(sent.headers.value("authorization"), "Bearer tok");
    EXPECT_EQ(sent.headers.value("content-type"), "application/json");
    QJsonParseError error;
    const QJsonObject body = QJsonDocument::fromJson(sent.body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << sent.body.toStdString();
    // The number is cleaned for the request, while the log row below keeps it as it was passed.
    EXPECT_EQ(body,
              (QJsonObject{{"messaging_product", "whatsapp"},
                           {"to", "1555\"12\"网"},
                           {"type", "text"},
                           {"text", QJsonObject{{"body", message}}}}));
    const LogRow row = OnlyLogRow();
    EXPECT_EQ(row.channel, "WHATSAPP");
    EXPECT_EQ(row.address, "+1 555-\"12\" 网");
    EXPECT_EQ(row.message, message);
    EXPECT_EQ(row.status, "SENT");
    EXPECT_EQ(row.actionKey, "PAYMENT_CREATE");
    EXPECT_EQ(row.refId, 3);
}

TEST_F(WhatsAppTransportTest, WithoutAnAddressTheDefaultGraphApiIsUsed)
{
    // The gateway below has no address, so the global one is used and the version is added to it:
    // the path again starts with /v18.0.
    SetGlobal(mdlWhatsAppTransport::kGraphUrlKey, stub.BaseUrl());
    AddGateway({.type = "WHATSAPP", .senderId = "1098"});
    stub.Answer(401, "{\"error\":\"no token\"}");
    SendNotificationWhatsApp("94771234567", "Hi", "PAYMENT_CREATE", 3, "Jo");
    const HttpStub::Request sent = stub.Requests().value(0);
    EXPECT_EQ(sent.target, "/v18.0/1098/messages");
    EXPECT_TRUE(sent.HasHeader("Authorization")); // "Bearer " even with no token
    EXPECT_EQ(OnlyLogRow().status, "FAILED");
    EXPECT_EQ(OnlyLogRow().error, "HTTP 401: {\"error\":\"no token\"}");
}

TEST_F(WhatsAppTransportTest, NoGatewayIsLoggedAsAFailure)
{
    // The only gateway is for SMS. It must not be used for WhatsApp, so no request reaches the
    // stub, but the failure is still logged.
    AddGateway({.type = "SMS", .apiUrl = stub.BaseUrl()});
    SendNotificationWhatsApp("94771234567", "Hi", "PAYMENT_CREATE", 3, "Jo");
    EXPECT_TRUE(stub.Requests().isEmpty());
    EXPECT_EQ(OnlyLogRow().status, "FAILED");
    EXPECT_EQ(OnlyLogRow().error, "No WhatsApp gateway");
}
