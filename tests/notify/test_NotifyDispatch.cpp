/*
 * Raises notification events and checks what the dispatch writes to the log for them: which rule
 * applies, who is told on which channel, and why a message was skipped or failed.
 * HandleNotification finds the rule, recipients and templates, and messages that have a gateway
 * wait in the outbox until Flush or the event loop sends them. Most tests set up no gateway, so
 * their messages end at once as FAILED rows and nothing goes over the network. The last tests use
 * a local HTTP stub to show that sending is separate from the caller's save and that the gateway
 * key stays out of the log.
 */
#include "HttpStub.h"
#include "NotifyDispatchFixture.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "notify/mdlNotifyOutbox.h"
#include "receipts/mdlMoneyDoc.h"
#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

using mdlNotification::HandleNotification;
using mdlNotifyPlaceholders::PlaceholderList;

// The last two fields of a log row, status and reason. LogRows gives
// "channel|recipient|address|status|reason", so the tests put the first three in front of this.
const QString kNoSmsGateway = QStringLiteral("FAILED|No SMS gateway configured");

class NotifyFlowTest : public NotifyDispatchTest {
protected:
    // A CUSTOM SMS gateway of the tenant at the stub, its key stored protected.
    void AddStubGateway(const HttpStub& stub)
    {
        Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiUrl, ApiKey, SenderID, "
             "IsActive) VALUES (?, 'SMS', 'CUSTOM', ?, ?, 'VORN', 1)",
             {tenant, stub.BaseUrl() + QStringLiteral("/send"), SecretBox::Protect(QStringLiteral("KEY-7731-SECRET"))});
    }
    // Inserts the bare row. Unlike mdlMoneyDoc::Save it raises no event, so a test decides itself
    // when the receipt is announced.
    int AddReceipt(const char* number, int partyId)
    {
        return Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, PartyID, TotalAmount) "
                      "VALUES (?, ?, ?, ?, 100)",
                      {tenant, branch, QString::fromLatin1(number), partyId}, "ReceiptID");
    }
};

} // namespace

TEST_F(NotifyFlowTest, WithoutAnEnabledRuleOneSkippedRowIsAllThatHappens)
{
    const int other = AddTenant("OTHER");
    // Owner contacts and a template are in place, so the missing rule is the only reason why
    // nothing goes out.
    SetOwner(QStringLiteral("0771234567"), QStringLiteral("boss@example.com"));
    AddTemplate("RECEIPT_CANCEL", "SMS", {}, QStringLiteral("Cancelled"));
    // A null branch makes a rule tenant-wide. Of the two flags the first tells the owner and the
    // second the party.
    AddRule("RECEIPT_CANCEL", QVariant(), {}, true, true);       // every channel off
    AddRule("PAYMENT_CREATE", QVariant(), "SMS", true, true, other); // another tenant's rule
    for (const char* key : {"RECEIPT_CREATE", "RECEIPT_CANCEL", "PAYMENT_CREATE"})
        HandleNotification(QString::fromLatin1(key), 1);
    EXPECT_EQ(LogRows(), (QStringList{"SYSTEM|||SKIPPED|No active notification settings for: RECEIPT_CREATE",
                                      "SYSTEM|||SKIPPED|No active notification settings for: RECEIPT_CANCEL",
                                      "SYSTEM|||SKIPPED|No active notification settings for: PAYMENT_CREATE"}));
    // LogRows leaves out the ids, so this checks that the three rows carry the tenant, the branch
    // and the reference 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE TenantID = ? AND BranchID = ? AND RefID = 1",
                    {tenant, branch}),
              3);
    EXPECT_EQ(mdlNotifyOutbox::Pending(), 0);
}

TEST_F(NotifyFlowTest, TheBranchsOwnEnabledRuleWinsAndOneSwitchedOffHidesNothing)
{
    SetOwner(QStringLiteral("0770000001"), {});
    SetPartyContacts(party, QStringLiteral("0770000002"), {});
    AddTemplate("RECEIPT_CREATE", "SMS", {}, QStringLiteral("Hi {PartyName}"));
    const int receipt = AddReceipt("R-1", party);
    const int otherBranch = AddBranch(QStringLiteral("CITY"));
    // A rule of another branch would tell both owner and party, so its wrong use would show up as
    // extra rows.
    AddRule("RECEIPT_CREATE", otherBranch, "SMS", true, true);
    // Has no channel on and names the owner only, while the tenant-wide rule names the party only.
    // The recipient in the log therefore tells which of the two was used.
    AddRule("RECEIPT_CREATE", branch, {}, true, false);
    AddRule("RECEIPT_CREATE", QVariant(), "SMS", false, true);

    HandleNotification(QStringLiteral("RECEIPT_CREATE"), receipt); // the tenant-wide rule: the party
    // Switching on one channel is enough for the branch's rule to take over. It replaces the
    // tenant-wide rule and is not added to it, so the second call logs a single row.
    Exec("UPDATE tbl_NotificationSettings SET SmsEnabled = 1 WHERE TenantID = ? AND BranchID = ?", {tenant, branch});
    HandleNotification(QStringLiteral("RECEIPT_CREATE"), receipt); // the branch's rule: the owner
    EXPECT_EQ(LogRows(), (QStringList{"SMS|ACME TRADERS|0770000002|" + kNoSmsGateway,
                                      "SMS|Owner|0770000001|" + kNoSmsGateway}));
    // Reads the first row only, the party's message, to show that the text was filled even though
    // it could not be sent.
    EXPECT_EQ(ExecScalar("SELECT MessageSent FROM tbl_NotificationLog WHERE TenantID = ? ORDER BY LogID", {tenant})
                  .toString(),
              "Hi ACME TRADERS");
}

TEST_F(NotifyFlowTest, EachRecipientGetsEachChannelOrASkippedRowSayingWhy)
{
    // Two phones but one e-mail address: they are paired by position, so the second owner entry
    // has a phone and no address.
    SetOwner(QStringLiteral("0771111111, 0772222222"), QStringLiteral("boss@example.com"));
    AddRule("PARTY_CREATE", QVariant(), "SMS|WHATSAPP|EMAIL", true, false);
    AddTemplate("PARTY_CREATE", "SMS", {}, QStringLiteral("Welcome {PartyName}"));
    HandleNotification(QStringLiteral("PARTY_CREATE"), party);
    // Two recipients times three channels give six rows, grouped by recipient. The second one
    // lacks both an address and an EMAIL template, and the address is what gets reported, so it is
    // checked first.
    EXPECT_EQ(LogRows(), (QStringList{"SMS|Owner|0771111111|" + kNoSmsGateway,
                                      "WHATSAPP|Owner|0771111111|FAILED|No WhatsApp gateway",
                                      "EMAIL|Owner|boss@example.com|SKIPPED|No EMAIL template",
                                      "SMS|Owner|0772222222|" + kNoSmsGateway,
                                      "WHATSAPP|Owner|0772222222|FAILED|No WhatsApp gateway",
                                      "EMAIL|Owner||SKIPPED|No email: Owner"}));
    // WhatsApp without a template of its own carries the SMS text.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE TenantID = ? AND MessageSent = ?",
                    {tenant, QStringLiteral("Welcome ACME TRADERS")}),
              4);
}

TEST_F(NotifyFlowTest, MissingTemplatesAddressesAndRecipientsAreSkipped)
{
    AddRule("RECEIPT_CREATE", QVariant(), "SMS|EMAIL", false, true);
    // Only the party is to be told, and without a receipt there is no party, so one SYSTEM row
    // stands for the whole event.
    HandleNotification(QStringLiteral("RECEIPT_CREATE"), 999999); // no such receipt: nobody to tell
    // Now the addresses exist and the templates do not. WhatsApp says "No template" because it
    // would have taken the SMS text too.
    SetPartyContacts(party, QStringLiteral("0773"), QStringLiteral("acme@example.com"));
    AddRule("PARTY_CREATE", QVariant(), "SMS|WHATSAPP|EMAIL", false, true);
    HandleNotification(QStringLiteral("PARTY_CREATE"), party);
    // The owner keeps an e-mail address, but the rule uses only the two phone channels, so both
    // are skipped for want of a number.
    SetOwner({}, QStringLiteral("boss@example.com"));
    AddRule("PAYMENT_CREATE", QVariant(), "SMS|WHATSAPP", true, false);
    HandleNotification(QStringLiteral("PAYMENT_CREATE"), 1);
    EXPECT_EQ(LogRows(),
              (QStringList{"SYSTEM|||SKIPPED|No recipients. Check party has phone/email and Notify Party is YES in "
                           "settings.",
                           "SMS|ACME TRADERS|0773|SKIPPED|No SMS template",
                           "WHATSAPP|ACME TRADERS|0773|SKIPPED|No template",
                           "EMAIL|ACME TRADERS|acme@example.com|SKIPPED|No EMAIL template",
                           "SMS|Owner||SKIPPED|No phone: Owner", "WHATSAPP|Owner||SKIPPED|No phone: Owner"}));
}

TEST_F(NotifyFlowTest, TemplatesAreTheTenantsActiveOnesFilled)
{
    const PlaceholderList values{{QStringLiteral("PartyName"), QStringLiteral("Ann")}};
    AddTemplate("RECEIPT_CREATE", "EMAIL", QVariant(), QStringLiteral("Dear {PartyName}"));
    // Belongs to another tenant, so for this one PAYMENT_CREATE has no template: the subject falls
    // back to the action key and the body stays empty.
    AddTemplate("PAYMENT_CREATE", "EMAIL", QStringLiteral("Paid {PartyName}"), QStringLiteral("x"),
                AddTenant("OTHER"));
    AddTemplate("PARTY_CREATE", "EMAIL", QStringLiteral("Old"), QStringLiteral("old"));
    // Has to run before the next insert, as it switches off every PARTY_CREATE template present at
    // that moment. The lookup must then pass over the old row and take the new one.
    Exec("UPDATE tbl_NotificationTemplate SET IsActive = 0 WHERE ActionKey = 'PARTY_CREATE'");
    AddTemplate("PARTY_CREATE", "EMAIL", QStringLiteral("Hello {PartyName}"), QStringLiteral("new"));
    using mdlNotification::GetNotificationTemplateBody;
    using mdlNotification::GetNotificationTemplateSubject;
    const QString email = QStringLiteral("EMAIL");
    EXPECT_EQ(GetNotificationTemplateSubject(QStringLiteral("RECEIPT_CREATE"), email, values), ""); // NULL subject
    EXPECT_EQ(GetNotificationTemplateBody(QStringLiteral("RECEIPT_CREATE"), email, values), "Dear Ann");
    EXPECT_EQ(GetNotificationTemplateSubject(QStringLiteral("PAYMENT_CREATE"), email, values), "PAYMENT_CREATE");
    EXPECT_EQ(GetNotificationTemplateBody(QStringLiteral("PAYMENT_CREATE"), email, values), "");
    EXPECT_EQ(GetNotificationTemplateSubject(QStringLiteral("PARTY_CREATE"), email, values), "Hello Ann");
}

TEST(NotifyReplace, MarkersTakeTheFirstValueOfTheirNameAndUnknownOnesVanish)
{
    // PartyName appears twice and the first value wins. That value itself contains {Balance},
    // which shows whether inserted text is scanned again.
    const PlaceholderList values{{"PartyName", "Ann {Balance}"}, {"Amount", "1234.50"}, {"PartyName", "Bob"},
                                 {"Balance", "9.00"}};
    // A well-formed marker without a value disappears, as {Reason} does, while braces around a
    // blank, a space, a leading digit or a colon are ordinary text and stay. In "{{Amount}}" only
    // the inner pair is the marker, so the outer braces remain around 1234.50.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Dear {PartyName}, {Balance}", "Dear Ann {Balance}, 9.00"}, // a value is never searched for markers
        {"{partyname}|{PARTYNAME}", "|"},                            // names are case-sensitive
        {"{{Amount}}", "{1234.50}"},
        {"Reason: {Reason}.", "Reason: ."},
        {"{Amount}{Amount}", "1234.501234.50"},
        {"{ Amount } {} {Amount {1x} body{color:red}", "{ Amount } {} {Amount {1x} body{color:red}"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mdlNotification::ReplaceNotificationPlaceholders(QString::fromUtf8(c.text), values),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST_F(NotifyFlowTest, AFailedRuleReadIsLoggedAsAFailure)
{
    AddRule("RECEIPT_CREATE", QVariant(), "SMS", true, false);
    // Makes the first statement of the dispatch fail. Only that one fails, so the log row about it
    // can still be written.
    gConn.FailNthStatement(1);
    HandleNotification(QStringLiteral("RECEIPT_CREATE"), 1);
    const QStringList rows = LogRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith("SYSTEM|||FAILED|HandleNotification Error: ")) << rows.first().toStdString();
}

// Raised inside a caller's open transaction, a failing read of the dispatch must not
// spoil it: on PostgreSQL one failed statement would refuse every later one.
TEST_F(NotifyFlowTest, AFailedReadInsideTheCallersTransactionLeavesItWhole)
{
    SetOwner(QStringLiteral("0771"), {});
    SetPartyContacts(party, QStringLiteral("0772"), {});
    // Two channels, both kinds of recipient and a balance in the text make the dispatch run more
    // statements, giving the loop more places to fail.
    AddRule("PARTY_CREATE", QVariant(), "SMS|EMAIL", true, true);
    AddTemplate("PARTY_CREATE", "SMS", {}, QStringLiteral("Welcome {PartyName} ({Balance})"));
    // Each round moves the failure one statement further into the dispatch. A round that counts
    // past its last statement fails nothing and must commit just the same.
    for (int n = 1; n <= 12; ++n) {
        db::Transaction tx(gConn);
        ASSERT_TRUE(tx.Active());
        // Stands for the caller's own work. It runs before the failure is armed, so counting
        // starts with the dispatch, and n in the text lets each round find its own row.
        Exec("INSERT INTO tbl_AuditLog (TenantID, TableName, Action, Description) VALUES (?, 'T', 'X', ?)",
             {tenant, QString::number(n)});
        gConn.FailNthStatement(n);
        HandleNotification(QStringLiteral("PARTY_CREATE"), party);
        // Disarms the failure. If the dispatch ran fewer than n statements, it would otherwise
        // still be waiting and could hit the commit or the count below.
        gConn.FailNthStatement(0);
        EXPECT_TRUE(tx.Commit()) << n;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Description = ?",
                        {tenant, QString::number(n)}),
                  1)
            << n;
    }
}

TEST_F(NotifyFlowTest, ASaveNeitherWaitsForNorFailsWithItsMessages)
{
    Grant({"RECEIPT_ADD"});
    HttpStub stub;
    // The error answer repeats the key, so copying the gateway's reply into the log unchanged
    // would expose it.
    stub.Answer(500, "refused: KEY-7731-SECRET");
    AddStubGateway(stub);
    SetPartyContacts(party, QStringLiteral("+94 77 123 4567"), {});
    AddRule("RECEIPT_CREATE", QVariant(), "SMS", false, true);
    AddTemplate("RECEIPT_CREATE", "SMS", {}, QStringLiteral("Receipt {ReceiptNo} for {Amount}"));
    const int id = mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Receipt,
                                     {.date = QDateTime(QDate(2025, 3, 14), QTime(0, 0)), .partyId = party},
                                     {Line(cash, 100)});
    ASSERT_GT(id, 0) << msgs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(stub.Requests().isEmpty()); // the save came back before anything was sent

    // Sends what is waiting now, so the outcome can be read without running the event loop.
    mdlNotifyOutbox::Flush();
    const QStringList rows = LogRows();
    ASSERT_EQ(rows.size(), 1);
    // The log keeps the number as it was entered, with its plus sign and spaces.
    EXPECT_TRUE(rows.first().startsWith("SMS|ACME TRADERS|+94 77 123 4567|FAILED|")) << rows.first().toStdString();
    EXPECT_FALSE(AllLogText().contains(QStringLiteral("KEY-7731-SECRET")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Receipt WHERE ReceiptID = ? AND TenantID = ?", {id, tenant}), 1);
    // The receipt and both of its ledger rows stand although the gateway refused the message.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'RECEIPT' AND RefID = ?", {id}), 2);
}

TEST_F(NotifyFlowTest, AQueuedMessageLeavesFromTheEventLoopForTheTenantItWasMadeFor)
{
    HttpStub stub;
    stub.Answer(503, "busy");
    // Built by hand and handed straight to the outbox, so no rule, template or stored gateway
    // plays a part in this test.
    mdlGatewaySelect::GatewayRecord gateway;
    gateway.gatewayType = QStringLiteral("SMS");
    gateway.providerName = QStringLiteral("CUSTOM");
    gateway.apiUrl = stub.BaseUrl();
    gateway.apiKey = QStringLiteral("KEY-7731-SECRET");
    // Tenant and branch travel inside the entry, which lets the log row be written correctly after
    // the session is gone.
    mdlNotificationLog::LogEntry entry{tenant,         branch,           QStringLiteral("RECEIPT_CREATE"), 7,
                                       QStringLiteral("SMS"), QStringLiteral("Ann"), QStringLiteral("0771"),
                                       QStringLiteral("hello"), {}, {}};
    // Post only queues: one message is pending and nothing has been logged yet.
    mdlNotifyOutbox::Post({{entry, {}, gateway}});
    EXPECT_EQ(mdlNotifyOutbox::Pending(), 1);
    EXPECT_TRUE(LogRows().isEmpty());

    ClearSession(); // signed out before it leaves
    // Ten seconds at most, so a message that never leaves fails the check on Pending below instead
    // of hanging the run.
    const QDeadlineTimer deadline(10000);
    // Flush is deliberately not called: the event loop alone has to get the message out.
    while (mdlNotifyOutbox::Pending() > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(mdlNotifyOutbox::Pending(), 0);
    // The wording of the error is left open and only has to be non-empty; every other field must
    // match the entry that was posted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE TenantID = ? AND BranchID = ? AND RefID = 7 "
                    "AND Channel = 'SMS' AND RecipientAddress = '0771' AND MessageSent = 'hello' "
                    "AND Status = 'FAILED' AND ErrorMsg <> ''",
                    {tenant, branch}),
              1);
    EXPECT_FALSE(AllLogText().contains(QStringLiteral("KEY-7731-SECRET")));
}
