/*
 * Sends notification e-mails to an SMTP stub and to an HTTP stub standing in for SendGrid, and
 * checks the bytes that arrive, the security of the link and the logged outcome. Send returns
 * nothing, so a test learns of success or failure from the stub's messages and from the log. Which
 * way a mail travels depends on the gateway row alone, so tests that change the route delete the
 * old row first. SetUp makes the stub's certificate trusted; one test takes that trust away again.
 */
#include "HttpStub.h"
#include "SmtpStub.h"
#include "TransportFixture.h"
#include "notify/mdlEmailTransport.h"
#include "notify/mdlMailBody.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using mdlEmailTransport::SendNotificationEmail;

namespace {

class EmailTransportTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing certificate is
        // reported as such and not as a string of failed sends.
        ASSERT_FALSE(SmtpStub::CertificateFile().isEmpty()) << "the test certificate could not be made";
        SetGlobal(mdlEmailTransport::kSmtpCaFileKey, SmtpStub::CertificateFile());
    }
    // The defaults describe a gateway with a login over TLS. An empty user means no login, and the
    // space in the password shows that it arrives unchanged.
    static int SmtpGateway(const SmtpStub& server, const QString& user = QStringLiteral("mailer"), int ssl = 1)
    {
        return AddGateway({.type = "EMAIL",
                           .provider = "SMTP",
                           .senderId = "desk@vorn.test",
                           .smtpHost = "127.0.0.1",
                           .smtpPort = server.Port(),
                           .smtpUser = user,
                           .smtpPass = "s3cret pass",
                           .smtpSsl = ssl});
    }
    // Calls the transport with a fixed action, reference and recipient name, so a test gives only
    // the parts it is about.
    static void Send(const QString& address = QStringLiteral("client@vorn.test"),
                     const QString& subject = QStringLiteral("Receipt"), const QString& body = QStringLiteral("Paid"))
    {
        SendNotificationEmail(address, subject, body, "RECEIPT_CREATE", 4, "Client");
    }
};

// What a careless client would do: log in right after EHLO on the plain link.
QByteArray PlainLinkAuthAnswer(int port)
{
    // Talks over a raw socket because the client under test refuses to behave this way. Returns
    // the greeting and all replies joined together, or nothing if the connection fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    QByteArray answers;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        // Sends without reading replies, with 50 ms between commands so that they tend to arrive
        // one by one. MSG_NOSIGNAL keeps a server that has already hung up from ending the test
        // process with SIGPIPE.
        for (const char* command : {"EHLO careless\r\n", "AUTH PLAIN AG1haWxlcgBzM2NyZXQ=\r\n", "QUIT\r\n"}) {
            ::send(fd, command, strlen(command), MSG_NOSIGNAL);
            ::usleep(50000);
        }
        char chunk[4096];
        ssize_t n;
        // Reads until the server closes the connection, which QUIT asks it to do; recv then gives
        // 0. An error gives a negative number and ends the loop too.
        while ((n = ::recv(fd, chunk, sizeof(chunk), 0)) > 0)
            answers.append(chunk, n);
    }
    ::close(fd);
    return answers;
}

} // namespace

TEST_F(EmailTransportTest, SmtpLogsInOnlyAfterStartTlsAndDeliversTheTextIntact)
{
    SmtpStub server;
    SmtpGateway(server);
    // Characters outside ASCII have to be encoded in a header, and one encoded word may hold only
    // 75 characters, so this subject must be split and joined again without loss.
    const QString subject = QStringLiteral("Receipt \"R-1\" ✓ für Jörg, a long subject that needs more than one word");
    // SMTP ends a message with a lone dot, so a leading dot is doubled on the wire and must come
    // back single. A bold tag alone does not make the body HTML, as the Content-Type below shows.
    const QString body = QStringLiteral("Line 1\r\n<b>markup stays visible</b>\r\n.a line with a dot\r\nΩ 网");
    Send("client@vorn.test", subject, body);

    ASSERT_EQ(server.Messages().size(), 1) << Log().value(0).error.toStdString();
    const SmtpStub::Message mail = server.Messages().first();
    EXPECT_TRUE(mail.overTls);
    EXPECT_EQ(mail.user, "mailer");
    EXPECT_EQ(mail.password, "s3cret pass");
    EXPECT_EQ(mail.mailFrom, "desk@vorn.test");
    EXPECT_EQ(mail.recipients, (QList<QByteArray>{"client@vorn.test"}));
    EXPECT_EQ(mail.Header("From"), "desk@vorn.test");
    EXPECT_EQ(mail.Header("To"), "client@vorn.test");
    EXPECT_EQ(mail.Header("Subject"), subject);
    EXPECT_EQ(mail.Header("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(mail.Body(), body);
    EXPECT_EQ(server.PlainAuthAttempts(), 0);

    const LogRow row = OnlyLogRow();
    EXPECT_EQ(row.channel, "EMAIL");
    EXPECT_EQ(row.address, "client@vorn.test");
    EXPECT_EQ(row.message, body); // the subject is not logged
    EXPECT_EQ(row.status, "SENT");
    EXPECT_EQ(row.error, "");
}

TEST_F(EmailTransportTest, AnHtmlBodyGoesAsHtmlWithAPlainTextPart)
{
    SmtpStub server;
    SmtpGateway(server);
    const QString html = QStringLiteral("Dear A &lt;B&gt; &amp; Co,<br><br>Your invoice:<br><b>Invoice No:</b> INV-1"
                                        "<BR/><b>Total:</b>&nbsp;1,234.50<br><br>Regards");
    Send("client@vorn.test", "Invoice INV-1", html);

    ASSERT_EQ(server.Messages().size(), 1) << Log().value(0).error.toStdString();
    const SmtpStub::Message mail = server.Messages().first();
    EXPECT_TRUE(mail.Header("Content-Type").startsWith("multipart/alternative; boundary=")) << mail.Header("Content-Type").toStdString();
    EXPECT_EQ(mail.Part("text/html"), html);
    // Each break tag, in either spelling, turns into CRLF. The escaped B in the name comes out as
    // text in angle brackets, so entities must be decoded only after the tags are gone.
    EXPECT_EQ(mail.Part("text/plain"),
              "Dear A <B> & Co,\r\n\r\nYour invoice:\r\nInvoice No: INV-1\r\nTotal: 1,234.50\r\n\r\nRegards");
    EXPECT_EQ(OnlyLogRow().message, html);
}

TEST_F(EmailTransportTest, APlainTextOfAnHtmlBodyReadsAsItsReaderSeesIt)
{
    // The html flag tells whether an HTML part is expected beside the text. Style content is
    // dropped, line breaks inside a paragraph fold into one space, table cells are parted by a tab
    // and rows by CRLF, and list items get a dash. Entities work in decimal and hex: 8364 gives
    // the euro sign, x41 gives A.
    const struct {
        const char* body;
        bool html;
        const char* text;
    } cases[] = {
        {"Paid\r\nThanks", false, "Paid\r\nThanks"},
        {"Line 1\r\n<b>markup stays visible</b>", false, "Line 1\r\n<b>markup stays visible</b>"},
        {"<html><head><style>p { color: red }</style></head><body>\n  <p>First\n  line</p><p>Second</p></body></html>",
         true, "First line\r\nSecond"},
        {"<table><tr><td>Item</td><td>Qty</td></tr><tr><td>Soap</td><td>3</td></tr></table>", true,
         "Item\tQty\r\nSoap\t3"},
        {"<ul><li>one</li><li>two &#8364; &#x41;</li></ul><div>end</div>", true, "- one\r\n- two \u20ac A\r\nend"},
    };
    for (const auto& c : cases) {
        const auto parts = mdlMailBody::MailBodyOf(QString::fromUtf8(c.body));
        EXPECT_EQ(parts.html.isEmpty(), !c.html) << c.body;
        EXPECT_EQ(parts.text, QString::fromUtf8(c.text)) << c.body;
    }
}

TEST_F(EmailTransportTest, ALoginAlwaysGoesOverTlsWhateverTheSslFlag)
{
    // With a user, TLS is used even at flag 0. Without one the flag decides, so only the last case
    // travels in the clear.
    const struct {
        const char* user;
        int ssl;
        bool overTls;
    } cases[] = {{"mailer", 0, true}, {"mailer", 1, true}, {"", 1, true}, {"", 0, false}};
    for (const auto& c : cases) {
        // A new server for each case, so that one message means this case's message; its port is
        // new too, which is why the gateway row is replaced.
        SmtpStub server;
        Exec("DELETE FROM tbl_NotificationGateway");
        SmtpGateway(server, c.user, c.ssl);
        Send();
        ASSERT_EQ(server.Messages().size(), 1) << c.user << c.ssl;
        EXPECT_EQ(server.Messages().first().overTls, c.overTls) << c.user << c.ssl;
        EXPECT_EQ(server.Messages().first().user, c.user);
        EXPECT_EQ(server.PlainAuthAttempts(), 0);
    }
}

TEST_F(EmailTransportTest, NoCredentialsCrossAPlainOrUntrustedLink)
{
    SmtpStub plainOnly(false);
    // A check of the stub itself: it answers a login on the plain link with 530 and counts it.
    // Only because the counter is seen to move does its staying at 1 below prove that the client
    // sent no login.
    const QByteArray refusal = PlainLinkAuthAnswer(plainOnly.Port());
    EXPECT_TRUE(refusal.contains("\r\n530 ")) << refusal.toStdString(); // the stub refuses what a real server would
    EXPECT_EQ(plainOnly.PlainAuthAttempts(), 1);

    // Flag 0 together with a user: the login needs TLS, which this server does not give, so the
    // send must fail and not fall back to the plain link.
    SmtpGateway(plainOnly, "mailer", 0);
    Send();
    EXPECT_TRUE(plainOnly.Messages().isEmpty());
    EXPECT_EQ(plainOnly.PlainAuthAttempts(), 1); // none from the client
    EXPECT_EQ(Log().value(0).status, "FAILED");
    EXPECT_FALSE(Log().value(0).error.isEmpty());

    // A server whose certificate is not trusted gets neither the login nor the message.
    SmtpStub untrusted;
    Exec("DELETE FROM tbl_NotificationGateway");
    SmtpGateway(untrusted);
    // Overwrites the file named in SetUp, so nothing vouches for the stub's certificate any more.
    // The gateway is otherwise the one that delivers in the other tests.
    SetGlobal(mdlEmailTransport::kSmtpCaFileKey, "");
    Send();
    EXPECT_TRUE(untrusted.Messages().isEmpty());
    // Row 0 is the failure on the plain link, row 1 this one.
    EXPECT_EQ(Log().value(1).status, "FAILED");
    // The error text is stored and shown to people, so no part of the password may get into it.
    EXPECT_FALSE(Log().last().error.contains("s3cret"));
}

TEST_F(EmailTransportTest, HostileAddressesTravelIntact)
{
    SmtpStub server;
    SmtpGateway(server);
    // First a quoted local part with a space, escaped quotes and an apostrophe, then a Cyrillic
    // one, which SMTP carries only with its UTF-8 extension.
    for (const QString& address :
         {QStringLiteral("\"Jo \\\"Q\\\" O'Neil\"@vorn.test"), QStringLiteral("пользователь@vorn.test")}) {
        Send(address);
        ASSERT_FALSE(server.Messages().isEmpty()) << Log().last().error.toStdString();
        EXPECT_EQ(server.Messages().last().recipients, (QList<QByteArray>{address.toUtf8()}));
        EXPECT_EQ(server.Messages().last().Header("To"), address);
        EXPECT_EQ(Log().last().address, address);
    }

    // A line break would start a command or header of its own: refused, nothing sent.
    Send("victim@vorn.test\r\nRCPT TO:<other@vorn.test>");
    // Still the two messages from the loop: the address with the line break added none.
    EXPECT_EQ(server.Messages().size(), 2);
    EXPECT_EQ(Log().last().status, "FAILED");
    EXPECT_EQ(Log().last().error, "Invalid e-mail address");
}

TEST_F(EmailTransportTest, SmtpGatewaysWithoutSenderOrHostFailBeforeConnecting)
{
    // A setting made of spaces counts as missing: two spaces for the sender in one case, a single
    // space for the host in the other.
    const struct {
        const char* sender;
        const char* host;
        const char* error;
    } cases[]
        = {{"  ", "", "Sender ID (From email) not configured"}, {"desk@vorn.test", " ", "SMTP Host not configured"}};
    for (const auto& c : cases) {
        Exec("DELETE FROM tbl_NotificationGateway");
        // No provider is named, yet the row is handled as SMTP, as the message about the host
        // shows.
        AddGateway({.type = "EMAIL", .senderId = c.sender, .smtpHost = c.host});
        Send();
        EXPECT_EQ(Log().last().status, "FAILED");
        EXPECT_EQ(Log().last().error, c.error);
    }
    Exec("DELETE FROM tbl_NotificationGateway");
    Send();
    // This wording differs from the one the direct senders give when they find no gateway.
    EXPECT_EQ(Log().last().error, "No Email gateway");
}

TEST_F(EmailTransportTest, SendGridGetsEscapedJson)
{
    HttpStub stub;
    // Sends the API call to the stub, so the test never reaches the real service.
    SetGlobal(mdlEmailTransport::kSendGridUrlKey, stub.BaseUrl());
    // Written in lower case here and in capitals in the next test; both must reach SendGrid.
    AddGateway({.type = "EMAIL", .provider = "sendgrid", .apiKey = "SG.key", .senderId = "desk@vorn.test"});
    stub.Answer(202, "");
    // Quotes and backslashes in the address and subject would break the JSON if they were pasted
    // in unescaped; the parse check below would then fail.
    const QString address = QStringLiteral("\"o'neil \\\"x\\\"\"@例え.jp");
    Send(address, "Subject \"1\"\\", "Body\r\n<b>as text</b> ✓");

    const HttpStub::Request sent = stub.Requests().value(0);
    EXPECT_EQ(sent.target, "/v3/mail/send");
    EXPECT_EQ(sent.headers.value("authorization"), "Bearer SG.key");
    QJsonParseError error;
    const QJsonObject body = QJsonDocument::fromJson(sent.body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << sent.body.toStdString();
    const QJsonObject expected{
        {"personalizations", QJsonArray{QJsonObject{{"to", QJsonArray{QJsonObject{{"email", address}}}}}}},
        {"from", QJsonObject{{"email", "desk@vorn.test"}}},
        {"subject", "Subject \"1\"\\"},
        {"content", QJsonArray{QJsonObject{{"type", "text/plain"}, {"value", "Body\r\n<b>as text</b> ✓"}}}}};
    // Compared as parsed objects, so the order of keys and the spacing do not matter, but an extra
    // or missing field does.
    EXPECT_EQ(body, expected);
    EXPECT_EQ(OnlyLogRow().status, "SENT");
}

TEST_F(EmailTransportTest, SendGridGetsAnHtmlBodyWithItsPlainText)
{
    HttpStub stub;
    SetGlobal(mdlEmailTransport::kSendGridUrlKey, stub.BaseUrl());
    AddGateway({.type = "EMAIL", .provider = "SENDGRID", .apiKey = "SG.key", .senderId = "desk@vorn.test"});
    stub.Answer(202, "");
    Send("client@vorn.test", "Invoice", "Dear Ann,<br><br><b>Total:</b> 5");

    const QJsonObject body = QJsonDocument::fromJson(stub.Requests().value(0).body).object();
    // Arrays compare in order, so the plain text has to come before the HTML, as SendGrid asks.
    EXPECT_EQ(body.value("content").toArray(),
              (QJsonArray{QJsonObject{{"type", "text/plain"}, {"value", "Dear Ann,\r\n\r\nTotal: 5"}},
                          QJsonObject{{"type", "text/html"}, {"value", "Dear Ann,<br><br><b>Total:</b> 5"}}}));
}

// A failure tells the one who keeps the gateway what the server did, in words, with the library's text.
TEST_F(EmailTransportTest, AFailedSendSaysInWordsWhatTheServerDid)
{
    // A server that turns every session away at its greeting.
    LoopbackServer web([](int client) {
        // One byte less than the array, to leave out the closing NUL. The pause after sending
        // holds the connection for 0.2 s, so the client can read the greeting before the handler
        // ends.
        const char answer[] = "554 5.3.2 Service not available\r\n";
        ::send(client, answer, sizeof(answer) - 1, MSG_NOSIGNAL);
        ::usleep(200000);
    });
    AddGateway({.type = "EMAIL", .provider = "SMTP", .senderId = "desk@vorn.test", .smtpHost = "127.0.0.1",
                .smtpPort = web.Port(), .smtpSsl = 0});
    Send();
    const QString server = QStringLiteral("127.0.0.1:%1").arg(web.Port());
    EXPECT_EQ(Log().last().status, "FAILED");
    EXPECT_TRUE(Log().last().error.startsWith("The mail server at " + server + " turned the connection away ("))
        << Log().last().error.toStdString();
    // Only the start and end are fixed. What stands between them is the library's own text, which
    // can change with its version.
    EXPECT_TRUE(Log().last().error.endsWith(", reply 554)")) << Log().last().error.toStdString();

    // The stub is started only to get a port and is gone at the end of the block, so the number
    // belongs to a port where nothing listens any more.
    int closed = 0;
    {
        SmtpStub gone;
        closed = gone.Port();
    }
    Exec("DELETE FROM tbl_NotificationGateway");
    AddGateway({.type = "EMAIL", .provider = "SMTP", .senderId = "desk@vorn.test", .smtpHost = "127.0.0.1",
                .smtpPort = closed, .smtpSsl = 0});
    Send();
    EXPECT_TRUE(Log().last().error.startsWith(QStringLiteral("No mail server answered at 127.0.0.1:%1 (").arg(closed)))
        << Log().last().error.toStdString();
}
