/*
 * Checks how a recorded donation is announced by SMS and email. Each test sets the two dispatch
 * modes or the templates, calls DispatchVCNotification through the fixture's Dispatch helper, and
 * compares the questions asked, the messages handed over and the rows in the notification log. The
 * returned text names what could not be sent and is empty when there is nothing to report.
 * Placeholder filling is also tested on its own.
 */
#include "VCMessagingFixture.h"
#include "core/base/Session.h"
#include "services/mdlSettings.h"
#include "villagecare/mdlVCDispatch.h"
#include <QLocale>

namespace vc_dispatch_test {

using namespace mdlVCDispatch;

namespace {

const QString kDispatchKey = QStringLiteral("VCDONATION_RECORD");

class VCDispatchTest : public VCMessagingTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the rows below use its tenant and branch.
        VCMessagingTest::SetUp();
        // Existing templates of the tenant would compete with the two added here, as only one per
        // channel is sent.
        Exec("DELETE FROM tbl_NotificationTemplate WHERE TenantID = ?", {tenant});
        Template("SMS", "", "Thanks {PartyName}: {Amount} ({ReceiptNo})");
        Template("EMAIL", "Receipt {ReceiptNo}", "Dear {PartyName}");
        receipt = Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, TotalAmount) VALUES (?, ?, 'RCP-0007', 10)",
                         {tenant, branch}, "ReceiptID");
    }
    void Template(const char* type, const char* subject, const char* body, int active = 1)
    {
        Exec("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, Subject, MessageBody, IsActive) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {tenant, kDispatchKey, type, subject, body, active});
    }
    // The ASSERT macros return from the function they stand in, so this helper must be void, and a
    // failed save ends the helper but not the calling test.
    static void Modes(const QString& sms, const QString& email)
    {
        ASSERT_TRUE(mdlSettings::SaveSettingValue(QStringLiteral("VC_SMS_DISPATCH_MODE"), sms, 0));
        ASSERT_TRUE(mdlSettings::SaveSettingValue(QStringLiteral("VC_EMAIL_DISPATCH_MODE"), email, 0));
    }
    // What could not be sent, as the screen is told it.
    QString Dispatch(const mdlVCFamily::AskYesNo& ask, const QString& phone = QStringLiteral("0771234567"),
                     const QString& email = QStringLiteral("ali@vorn.test"))
    {
        // ReceiptNo is passed as the receipt's row id, yet the texts expected below show RCP-0007:
        // the dispatch looks up the printed number from the id.
        PlaceholderList values{{QStringLiteral("PartyName"), QStringLiteral("ALI")},
                               {QStringLiteral("Amount"), QStringLiteral("1,000.00")},
                               {QStringLiteral("ReceiptNo"), QString::number(receipt)}};
        return DispatchVCNotification(kDispatchKey, receipt, QStringLiteral("ALI"), phone, email, values, ask);
    }

    int receipt = 0;
};

} // namespace

// Modes are read without regard to case. AUTO sends unasked, NEVER neither asks nor sends, and ASK
// sends only after a yes. A blank SMS mode asks as well, while the unknown email mode LATER sends
// nothing.
TEST_F(VCDispatchTest, EachChannelFollowsItsDispatchMode)
{
    const struct {
        const char* sms;
        const char* email;
        bool answer;
        QStringList asked;
        QStringList logged;
    } cases[] = {
        {"NEVER", "AUTO", true, {}, {"EMAIL ALI ali@vorn.test SENT"}},
        {"ask", "ASK", false,
         {"Send SMS Notification: Send SMS to ALI (0771234567)?",
          "Send Email Notification: Send Email to ALI (ali@vorn.test)?"},
         {}},
        {"", "LATER", true, {"Send SMS Notification: Send SMS to ALI (0771234567)?"}, {"SMS ALI +94771234567 SENT"}},
        {"auto", "never", true, {}, {"SMS ALI +94771234567 SENT"}},
    };
    for (const auto& c : cases) {
        // The log and the questions are reset for each case, but the sent messages pile up over
        // the loop. That is why two SMS, from the last two cases, and one email are expected at
        // the end.
        Exec("DELETE FROM tbl_NotificationLog");
        asked.clear();
        Modes(QLatin1String(c.sms), QLatin1String(c.email));
        // A declined or switched-off message is not a failure, so nothing is reported as unsent.
        EXPECT_EQ(Dispatch(Answer(c.answer)), QString());
        EXPECT_EQ(asked, c.asked) << c.sms << "/" << c.email;
        EXPECT_EQ(MessageLog(kDispatchKey), c.logged) << c.sms << "/" << c.email;
    }
    EXPECT_EQ(SmsSent(), (QStringList(2, "94771234567: Thanks ALI: 1,000.00 (RCP-0007)")));
    EXPECT_EQ(MailSent(), QStringList{"ali@vorn.test: Receipt RCP-0007"});
}

// Filling is a single pass: {A} becomes the text {Date}, which is not filled again. {a} and the
// unknown {Nobody} stay as written. BranchName and Date are supplied by the function itself, but a
// value from the caller takes precedence.
TEST_F(VCDispatchTest, PlaceholdersAreFilledOnceAndCaseSensitively)
{
    // The English locale keeps the month name independent of the machine's regional settings.
    const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    EXPECT_EQ(ApplyVCPlaceholders(QStringLiteral("{A} {A} {a} {BranchName} {Date} {Nobody}"),
                                  {{QStringLiteral("A"), QStringLiteral("{Date}")}}),
              QStringLiteral("{Date} {Date} {a} MAIN BRANCH %1 {Nobody}").arg(today));
    EXPECT_EQ(ApplyVCPlaceholders(QStringLiteral("{Date}"), {{QStringLiteral("Date"), QStringLiteral("mine")}}),
              QStringLiteral("mine"));
}

TEST_F(VCDispatchTest, OnlyTheFirstActiveTemplateWithABodyIsSent)
{
    Modes(QStringLiteral("AUTO"), QStringLiteral("AUTO"));
    Exec("DELETE FROM tbl_NotificationTemplate WHERE TenantID = ?", {tenant});
    Template("EMAIL", "Old", "old body", 0);
    Template("EMAIL", "First", "first body");
    Template("EMAIL", "Second", "second body");
    // An active template with an empty body counts as none, so no SMS goes out and none is logged,
    // even in AUTO mode.
    Template("SMS", "", "");

    Dispatch(Answer(true));
    Dispatch(Answer(true), QString(), QString()); // nobody to reach: nothing at all

    EXPECT_EQ(MailSent(), QStringList{"ali@vorn.test: First"});
    EXPECT_TRUE(SmsSent().isEmpty());
    EXPECT_EQ(MessageLog(kDispatchKey), QStringList{"EMAIL ALI ali@vorn.test SENT"});
}

TEST_F(VCDispatchTest, AMessageThatCouldNotBeSentIsToldAndLoggedOnceWithItsReason)
{
    Modes(QStringLiteral("AUTO"), QStringLiteral("AUTO"));
    // Only the SMS gateway is removed, which shows that a failure on one channel does not hold
    // back the other.
    Exec("DELETE FROM tbl_NotificationGateway WHERE GatewayType = 'SMS'");
    Exec("DELETE FROM tbl_NotificationLog");
    const QString reason = QStringLiteral("No SMS gateway configured for this tenant");
    // The number appears in its international form, 0771234567 as +94771234567, the same as in the
    // log.
    EXPECT_EQ(Dispatch(Answer(true)), QStringLiteral("SMS to ALI (+94771234567) was not sent: ") + reason);
    // One row per message, each against the receipt; the failure with its reason.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog"), 2);
    EXPECT_EQ(MessageLog(kDispatchKey), (QStringList{"SMS ALI +94771234567 FAILED", "EMAIL ALI ali@vorn.test SENT"}));
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT ErrorMsg FROM tbl_NotificationLog WHERE Channel = 'SMS' AND RefID = ?"),
                         {receipt})
                  .toString(),
              reason);
    // With nothing unsent, the success message comes back unchanged.
    EXPECT_EQ(WithUnsent(QStringLiteral("Donation recorded."), {}), QStringLiteral("Donation recorded."));
}

} // namespace vc_dispatch_test
