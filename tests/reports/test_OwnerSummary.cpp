/*
 * Checks the short report notice that goes to a shop's owner by SMS or e-mail, by sending it for
 * real to local stub servers and reading back what arrived. The fixture stores the owner's
 * contacts, the company name and the gateway address; each test then adds the gateway rows it
 * needs before it sends. The outcome's text and icon are compared with the request or mail the
 * stub recorded, so a reported success has to match a delivery. Cases that must send nothing also
 * look at the stubs' lists.
 */
#include "HttpStub.h"
#include "SmtpStub.h"
#include "notify/TransportFixture.h"
#include "notify/mdlEmailTransport.h"
#include "notify/mdlSmsTransport.h"
#include "reports/mdlOwnerSummary.h"
#include "services/mdlSettings.h"
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

// "dd-MMM-yyyy hh:mm AM/PM", the moment a summary names.
const QString kMomentPattern = QStringLiteral("\\d\\d-[A-Z][a-z]{2}-\\d{4} (0\\d|1[0-2]):[0-5]\\d (AM|PM)");

// GoogleTest builds a new fixture for each test, so the stub's request list starts empty and the
// tests can compare exact counts.
class OwnerSummaryTest : public TransportTest {
protected:
    using Outcome = mdlOwnerSummary::Outcome;

    void SetUp() override
    {
        TransportTest::SetUp();
        Grant(QStringLiteral("SETTINGS_EDIT"));
        SetGlobal(mdlSmsTransport::kOzonedeskUrlKey, stub.BaseUrl());
        // A fatal failure here keeps the test body from running, so a missing certificate shows as
        // this message and not as a failed e-mail.
        ASSERT_FALSE(SmtpStub::CertificateFile().isEmpty()) << "the test certificate could not be made";
        SetGlobal(mdlEmailTransport::kSmtpCaFileKey, SmtpStub::CertificateFile());
        SetTenant("OWNER_PHONE", "+94 (77) 123-4567");
        SetTenant("OWNER_EMAIL", "owner@vorn.test");
        // The ampersand is there for the SMS address, where it has to arrive as %26 or it would
        // end the message parameter.
        SetTenant("COMPANY_NAME", "A & B Traders");
        stub.Answer(200, R"({"status":"success","id":1})");
    }
    // ASSERT_TRUE leaves only this helper when saving fails; the calling test is marked failed but
    // runs on with the old value.
    static void SetTenant(const QString& key, const QString& value)
    {
        QString error;
        ASSERT_TRUE(mdlSettings::SaveSettingValue(key, value, 0, &error)) << error.toStdString();
    }
    // The user id and secret hold an ampersand and a space, so the SMS test can see them escaped.
    // The provider is in lower case, and the send must still recognise it.
    static int OzonedeskGateway(const QVariant& tenant = kTenant, const QString& provider = QStringLiteral("ozonedesk"))
    {
        return AddGateway(
            {.provider = provider, .apiKey = "user&1", .apiSecret = "s3cret key", .senderId = "VORN", .tenant = tenant});
    }
    // The port is a QVariant so that a test can store none at all, which is different from storing
    // a number.
    static int SmtpGateway(const QVariant& port, const QString& sender = QStringLiteral("desk@vorn.test"),
                           const QString& host = QStringLiteral("127.0.0.1"))
    {
        return AddGateway({.type = "EMAIL",
                           .provider = "SENDGRID", // not looked at: every e-mail gateway is an SMTP server
                           .senderId = sender,
                           .smtpHost = host,
                           .smtpPort = port,
                           .smtpUser = "mailer",
                           .smtpPass = "mail s3cret"});
    }
    static Outcome Sms(const QString& reportName = QStringLiteral("TRIAL_BALANCE"))
    {
        return mdlOwnerSummary::SendOwnerSms(reportName);
    }
    static Outcome Email(const QString& reportName = QStringLiteral("TRIAL_BALANCE"))
    {
        return mdlOwnerSummary::SendOwnerEmail(reportName);
    }
    static void ExpectOutcome(const Outcome& outcome, const QString& text, MsgIcon icon)
    {
        EXPECT_EQ(outcome.text, text);
        EXPECT_EQ(outcome.icon, icon) << text.toStdString();
    }
    // Finds the pattern anywhere in the text, so callers wrap theirs in ^ and $ to compare the
    // whole of it.
    static bool Matches(const QString& pattern, const QString& text)
    {
        return QRegularExpression(pattern).match(text).hasMatch();
    }
    HttpStub stub;
};

// Either side of midnight, so the test never depends on when it runs.
bool IsTodayText(const QString& text, const QDate& before)
{
    // The month name is compared in English, whatever the locale of the machine running the test.
    const QLocale english(QLocale::English);
    return text == english.toString(before, "dd-MMM-yyyy")
        || text == english.toString(QDate::currentDate(), "dd-MMM-yyyy");
}

} // namespace

// Case is ignored but spaces are not trimmed: "trial_balance" gets its title, while "
// TRIAL_BALANCE" comes back as it went in.
TEST(OwnerSummaryTitle, KnownReportNamesInAnyCaseOthersUnchanged)
{
    const struct {
        const char* name;
        const char* title;
    } cases[] = {{"TRIAL_BALANCE", "Trial Balance"},
                 {"trial_balance", "Trial Balance"},
                 {"Ledger_Statement", "Ledger Statement"},
                 {"cash_Flow", "cash_Flow"},
                 {" TRIAL_BALANCE", " TRIAL_BALANCE"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(mdlOwnerSummary::ReportTitle(c.name), c.title) << c.name;
}

TEST_F(OwnerSummaryTest, OzonedeskGetsTheSummaryAndTheNationalPhone)
{
    OzonedeskGateway();
    // Spaces, brackets and hyphens are dropped, then a leading 94, with or without its plus,
    // becomes 0: "+94 (77) 123-4567" gives 0771234567. Other country codes keep their digits. The
    // last case shows that the setting is treated as one number: only its first prefix is
    // rewritten, and the comma and second plus stay.
    const struct {
        const char* stored;
        const char* sent;
    } phones[] = {{"+94 (77) 123-4567", "0771234567"},
                  {"94771234567", "0771234567"},
                  {"0094 77 1234567", "0094771234567"}, // only a leading "+" goes
                  {"+44 20-7946", "44207946"},
                  {"+94 77 111, +94 77 222", "077111,+9477222"}};
    for (const auto& p : phones) {
        SetTenant("OWNER_PHONE", p.stored);
        // The owner's phone is reported as stored, not in the form that was sent.
        ExpectOutcome(Sms("ledger_statement"), QStringLiteral("SMS sent to owner: ") + p.stored, MsgIcon::Information);
        ASSERT_FALSE(stub.Requests().isEmpty()) << p.stored;
        EXPECT_EQ(stub.Requests().last().Query("to"), p.sent) << p.stored;
    }

    const HttpStub::Request sent = stub.Requests().last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.Path(), "/api/v2/send.php");
    // The raw target is compared here because Query() gives the values back decoded and would hide
    // a missing escape.
    EXPECT_TRUE(sent.target.startsWith("/api/v2/send.php?user_id=user%261&api_key=s3cret%20key&sender_id=VORN&to="))
        << sent.target.toStdString();
    EXPECT_TRUE(sent.target.contains("%20by%20Tester%20-%20A%20%26%20B%20Traders")) << sent.target.toStdString();
    EXPECT_TRUE(Matches("^Ledger Statement generated: " + kMomentPattern + " by Tester - A & B Traders$",
                        sent.Query("message")))
        << sent.Query("message").toStdString();
}

TEST_F(OwnerSummaryTest, OnlyAMessageTheGatewayTookCountsAsSent)
{
    OzonedeskGateway();
    // Both failures count, by status and by body: a 500 is refused whatever it says, and a 200 is
    // refused when its JSON reports an error.
    stub.Answer(500, "server down");
    ExpectOutcome(Sms(), "SMS failed: HTTP 500", MsgIcon::Exclamation);

    stub.Answer(200, R"({"status":"error","message":"bad key s3cret key"})");
    const Outcome refused = Sms();
    EXPECT_TRUE(refused.text.startsWith("SMS failed: ")) << refused.text.toStdString();
    // The stub's answer repeats the API secret, which must not reach the text shown to the user.
    EXPECT_FALSE(refused.text.contains("s3cret")) << refused.text.toStdString();
    EXPECT_EQ(refused.icon, MsgIcon::Exclamation);
    EXPECT_EQ(stub.Requests().size(), 2);

    // Keys travel in the address: an unset or plain remote address sends nothing.
    SetGlobal(mdlSmsTransport::kOzonedeskUrlKey, "");
    ExpectOutcome(Sms(), "Send SMS Error: The SMS gateway address (OZONEDESK_BASE_URL) is not set.", MsgIcon::None);
    SetGlobal(mdlSmsTransport::kOzonedeskUrlKey, "http://sms.example.org");
    const Outcome unsafe = Sms();
    EXPECT_TRUE(unsafe.text.startsWith("Send SMS Error: ")) << unsafe.text.toStdString();
    // Still the two requests answered above, the 500 and the refusal.
    EXPECT_EQ(stub.Requests().size(), 2);
}

TEST_F(OwnerSummaryTest, OtherProvidersSendNothingAndShowTheSummary)
{
    for (const QString provider : {"TWILIO", ""}) {
        // Leaves one gateway per round, so the second round cannot pick up the TWILIO row of the
        // first.
        Exec("DELETE FROM tbl_NotificationGateway");
        OzonedeskGateway(kTenant, provider);
        const Outcome outcome = Sms("Cash_Flow");
        EXPECT_TRUE(Matches("^SMS not sent: the owner's summary goes only through an OZONEDESK SMS gateway\\.\n"
                            "Cash_Flow generated: " + kMomentPattern + " by Tester - A & B Traders$",
                            outcome.text))
            << outcome.text.toStdString();
        EXPECT_EQ(outcome.icon, MsgIcon::Exclamation);
    }
    EXPECT_TRUE(stub.Requests().isEmpty());
}

TEST_F(OwnerSummaryTest, WithoutOwnerOrOwnGatewayNothingIsSent)
{
    SmtpStub server;
    // Complete, working gateways of another tenant, of no tenant and of tenant 0: none may stand
    // in for the shop's own. The owner's contacts are still set here, so only the gateway is
    // lacking.
    for (const QVariant& tenant : {QVariant(kOtherTenant), QVariant(), QVariant(0)}) {
        OzonedeskGateway(tenant);
        AddGateway({.type = "EMAIL",
                    .senderId = "desk@vorn.test",
                    .tenant = tenant,
                    .smtpHost = "127.0.0.1",
                    .smtpPort = server.Port()});
    }
    AddGateway({.provider = "OZONEDESK", .active = 0});
    ExpectOutcome(Sms(), "No SMS gateway configured.", MsgIcon::Exclamation);
    ExpectOutcome(Email(), "No Email gateway configured.", MsgIcon::Exclamation);

    // Now the reverse: usable gateways of the shop's own, with only the owner's contacts blank.
    OzonedeskGateway();
    SmtpGateway(server.Port());
    SetTenant("OWNER_PHONE", "");
    SetTenant("OWNER_EMAIL", "");
    ExpectOutcome(Sms(), "Owner phone not set. Go to System -> Settings -> OWNER_PHONE.", MsgIcon::Exclamation);
    ExpectOutcome(Email(), "Owner email not set. Go to System -> Settings -> OWNER_EMAIL.", MsgIcon::Exclamation);
    EXPECT_TRUE(stub.Requests().isEmpty());
    EXPECT_TRUE(server.Messages().isEmpty());
}

TEST_F(OwnerSummaryTest, TheEmailReachesEveryOwnerAddressOverSmtp)
{
    SmtpStub server;
    SmtpGateway(server.Port());
    const QString owners = QStringLiteral("owner@vorn.test, partner@vorn.test");
    SetTenant("OWNER_EMAIL", owners);
    // Taken before the send, so a run that passes midnight can match either date.
    const QDate today = QDate::currentDate();

    ExpectOutcome(Email("trial_balance"), "Email sent to owner: " + owners, MsgIcon::Information);
    ASSERT_EQ(server.Messages().size(), 1);
    const SmtpStub::Message mail = server.Messages().first();
    // One mail with two envelope recipients, while the To header keeps the setting's text as
    // typed.
    EXPECT_EQ(mail.recipients, (QList<QByteArray>{"owner@vorn.test", "partner@vorn.test"}));
    EXPECT_EQ(mail.Header("To"), owners);
    EXPECT_EQ(mail.Header("From"), "desk@vorn.test");
    EXPECT_TRUE(mail.overTls); // a login travels only encrypted
    EXPECT_EQ(mail.user, "mailer");
    EXPECT_EQ(mail.password, "mail s3cret");

    // The date's own hyphens have no spaces around them, so the split gives exactly title, day and
    // company.
    const QStringList subject = mail.Header("Subject").split(" - ");
    ASSERT_EQ(subject.size(), 3) << mail.Header("Subject").toStdString();
    EXPECT_EQ(subject[0], "Trial Balance");
    EXPECT_TRUE(IsTodayText(subject[1], today)) << subject[1].toStdString();
    EXPECT_EQ(subject[2], "A & B Traders");
    EXPECT_TRUE(Matches("^Dear Owner,\r\n\r\nTrial Balance report generated on " + kMomentPattern
                            + "\\.\r\nGenerated by: Tester\r\nA & B Traders$",
                        mail.Body()))
        << mail.Body().toStdString();
}

TEST_F(OwnerSummaryTest, IncompleteOrUnreachableSmtpGateways)
{
    SmtpGateway(25, "");
    ExpectOutcome(Email(), "SMTP gateway not fully configured.", MsgIcon::Exclamation);
    Exec("DELETE FROM tbl_NotificationGateway");
    // A host of one space counts as missing, just as the empty sender does above.
    SmtpGateway(25, "desk@vorn.test", " ");
    ExpectOutcome(Email(), "SMTP gateway not fully configured.", MsgIcon::Exclamation);

    // No port stored: 587, where nothing listens on this machine.
    Exec("DELETE FROM tbl_NotificationGateway");
    SmtpGateway(QVariant());
    const Outcome outcome = Email();
    EXPECT_TRUE(outcome.text.startsWith("Send Email Error: ")) << outcome.text.toStdString();
    EXPECT_TRUE(outcome.text.contains("port 587")) << outcome.text.toStdString();
    // The connection error is shown to the user, so the stored SMTP password must not appear in
    // it.
    EXPECT_FALSE(outcome.text.contains("s3cret"));
    EXPECT_EQ(outcome.icon, MsgIcon::None);
}
