/*
 * Tests how a mass message picks its families, is saved as a draft, is sent and is accounted for.
 * SetUp builds a small set of families that differ in area, street, phone, charge, widow and
 * login, so that each target group and channel yields its own list. A test saves a draft, sends it
 * by id, and then compares what the fixture's gateways received with the notification log and the
 * totals on the broadcast row. Rights, refusals and failing gateways are covered by the same
 * route, with the row's status showing how far a broadcast got.
 */
#include "VCMessagingFixture.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCBroadcast.h"
#include <QLocale>

namespace vc_broadcast_test {

using namespace mdlVCBroadcast;

namespace {

class VCBroadcastTest : public VCMessagingTest {
protected:
    void SetUp() override
    {
        VCMessagingTest::SetUp();
        Grant({kViewKey, kSendKey});
        north = AddArea(QStringLiteral("NORTH"));
        south = AddArea(QStringLiteral("SOUTH"));
        lane = AddStreet(north, QStringLiteral("LANE"));
        // Two families share the name ALPHA, so in messages and logs they are told apart by their
        // phone numbers.
        needy = Family("ALPHA", north, "0771111111", lane);
        waived = Family("BETA", south, "0772222222");
        paid = Family("ALPHA", north, "0773333333");
        noPhone = Family("GAMMA", north, "");
        // The cancelled family has a phone and an active login, so nothing but IsCancelled keeps
        // it out of the lists. Its id is not kept, because no test expects to see it.
        const int gone = Family("DELTA", north, "0774444444");
        Exec("UPDATE tbl_VC_Family SET IsCancelled = 1 WHERE FamilyID = ?", {gone});
        // One open charge, one that is open but waived and one that is paid: of these families a
        // pending collection must reach needy alone.
        Charge(needy, "PENDING", 0);
        Charge(waived, "PENDING", 1);
        Charge(paid, "PAID", 0);
        // The active widow is in needy and the inactive one in waived, so the welfare group must
        // go by active members.
        Exec("INSERT INTO tbl_VC_Member (FamilyID, FullName, IsActive, IsWidow) VALUES (?, 'W', 1, 1), (?, 'X', 0, 1)",
             {needy, waived});
        // The login of needy is inactive, which takes that family out of e-mail broadcasts though
        // it can be reached by SMS. For noPhone it is the other way round.
        Login(needy, "alpha@vorn.test", 0);
        Login(waived, "beta@vorn.test", 1);
        Login(noPhone, "gamma@vorn.test", 1);
        Login(gone, "delta@vorn.test", 1);
    }
    // The running token number keeps TokenNo different for each family. A street of 0 stands for a
    // family without one, and an empty phone is stored as an empty string.
    int Family(const char* name, int area, const char* phone, int street = 0)
    {
        return Insert("INSERT INTO tbl_VC_Family (TenantID, TokenNo, FamilyName, AreaID, StreetID, ContactNo, IsCancelled) "
                      "VALUES (?, ?, ?, ?, ?, ?, 0)",
                      {tenant, QString::number(++tokens), name, area, street, phone}, "FamilyID");
    }
    // AmountPaid is 0 even for a PAID charge, so the rows differ by Status and IsWaived and not by
    // their amounts.
    void Charge(int familyId, const char* status, int waivedFlag)
    {
        Exec("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, AmountDue, AmountPaid, "
             "Status, IsWaived) VALUES (?, ?, 2026, 1, 100, 0, ?, ?)",
             {tenant, familyId, status, waivedFlag});
    }
    void Login(int familyId, const char* email, int active)
    {
        Exec("INSERT INTO tbl_VC_FamilyLogin (TenantID, FamilyID, Username, Email, IsActive) VALUES (?, ?, ?, ?, ?)",
             {tenant, familyId, QString::fromLatin1(email), email, active});
    }
    // Returns the family ids in the order the recipients come, and checks on the way that the
    // separate count agrees with the list. The two must apply the same rules, or the number shown
    // for a group would differ from the number of messages sent.
    QList<int> Reached(const QString& target, const QString& filter, const QString& channel = QStringLiteral("SMS"))
    {
        QList<Recipient> recipients;
        QString error;
        EXPECT_TRUE(GetBroadcastRecipients(target, filter, channel, &recipients, &error)) << error.toStdString();
        QList<int> ids;
        for (const auto& r : recipients)
            ids << r.familyID;
        EXPECT_EQ(CountBroadcastRecipients(target, filter, channel), ids.size()) << target.toStdString();
        return ids;
    }
    // A refused send gives -1, so that it cannot be mistaken for a send to an empty group, which
    // gives 0.
    static int Sent(const std::optional<Outcome>& outcome) { return outcome ? outcome->sent : -1; }
    int Save(const Draft& draft)
    {
        QString message;
        const int id = SaveBroadcast(draft, &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }
    // Joins status, recipients, successes and failures with spaces, as in "DONE 2 2 0", so one
    // comparison covers the whole result.
    QString Totals(int id)
    {
        return QStringList{Field("tbl_VC_Broadcast", "BroadcastID", id, "Status"),
                           Field("tbl_VC_Broadcast", "BroadcastID", id, "TotalRecipients"),
                           Field("tbl_VC_Broadcast", "BroadcastID", id, "SuccessCount"),
                           Field("tbl_VC_Broadcast", "BroadcastID", id, "FailedCount")}
            .join(QLatin1Char(' '));
    }

    int tokens = 0;
    int north = 0, south = 0, lane = 0;
    int needy = 0, waived = 0, paid = 0, noPhone = 0;
};

} // namespace

TEST_F(VCBroadcastTest, EachGroupReachesItsFamiliesByTheChannelsAddress)
{
    // Recipients come by family name: BETA in the south stands before GAMMA in the north, and the
    // custom list naming waived first still returns paid first. An area filter must be an id, so
    // "north" reaches nobody. In a custom list "x" is skipped; if no id is left nobody is reached,
    // but a blank filter reaches everybody. Pending collection by e-mail is empty because needy
    // has no active login.
    const struct {
        QString target;
        QString filter;
        QString channel;
        QList<int> families;
    } cases[] = {
        {kAllFamilies, {}, "SMS", {needy, paid, waived}},
        {kByArea, QString::number(north), "SMS", {needy, paid}},
        {kByArea, "north", "SMS", {}},
        {kByStreet, QString::number(lane), "sms", {needy}},
        {kPendingCollection, {}, "SMS", {needy}},
        {kWelfareNeedy, {}, "SMS", {needy}},
        {kCustomList, QStringLiteral("%1, x, %2").arg(waived).arg(paid), "SMS", {paid, waived}},
        {kCustomList, "x", "SMS", {}},
        {kCustomList, "  ", "SMS", {needy, paid, waived}},
        {kAllFamilies, {}, "EMAIL", {waived, noPhone}},
        {kPendingCollection, {}, "EMAIL", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reached(c.target, c.filter, c.channel), c.families)
            << c.target.toStdString() << " " << c.filter.toStdString() << " " << c.channel.toStdString();
}

TEST_F(VCBroadcastTest, ASendFillsEachMessageLogsItAndWritesTheTotals)
{
    // Channel and target are typed in small letters and must be stored in capitals.
    const int id = Save({"RAMADAN", "sms", "by_area", QString::number(north), "{Date}",
                         "Dear {PartyName}, {partyname} on {Date}"});
    EXPECT_EQ(Field("tbl_VC_Broadcast", "BroadcastID", id, "Channel"), "SMS");
    EXPECT_EQ(Field("tbl_VC_Broadcast", "BroadcastID", id, "TargetType"), "BY_AREA");
    QList<int> steps;
    QString message;

    // Each progress call is packed into one number, done * 10 + total. With two recipients the
    // steps are 0 of 2, 1 of 2 and 2 of 2, hence 2, 12 and 22: one call comes before the first
    // message and one after each.
    EXPECT_EQ(Sent(SendBroadcast(id, [&](int done, int total) { steps << done * 10 + total; }, &message)), 2);

    EXPECT_EQ(message, "");
    EXPECT_EQ(steps, (QList<int>{2, 12, 22}));
    // The English locale fixes the month's name, so the expected text does not follow the language
    // of the machine.
    const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    // Placeholders are case-sensitive, so {partyname} stays as typed. The leading 0 of the phone
    // gives way to 94: 0771111111 becomes 94771111111, and the log shows it with a plus sign.
    EXPECT_EQ(SmsSent(), (QStringList{"94771111111: Dear ALPHA, {partyname} on " + today,
                                      "94773333333: Dear ALPHA, {partyname} on " + today}));
    EXPECT_EQ(MessageLog("BROADCAST"), (QStringList{"SMS ALPHA +94771111111 SENT", "SMS ALPHA +94773333333 SENT"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'BROADCAST' AND RefID = ?", {id}), 2);
    // The same count without a condition shows that the send logged nothing besides one row per
    // recipient.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog"), 2);
    EXPECT_EQ(Totals(id), "DONE 2 2 0");
    EXPECT_EQ(AuditRows("tbl_VC_Broadcast", "SEND"), 1);
}

TEST_F(VCBroadcastTest, AnEmailBroadcastGoesToPortalAddressesAndAnEmptyGroupEndsDone)
{
    // In the subject the party's name is filled in while {Date} stays as typed.
    const int mail = Save({"NEWS", "EMAIL", kAllFamilies, {}, "Hello {PartyName} {Date}", "Body"});
    // No family is in area 0, so this broadcast has nobody to reach. It still ends as DONE, unlike
    // one that had recipients and failed for all of them.
    const int empty = Save({"NONE", "SMS", kByArea, "0", {}, "Body"});
    QString message;

    EXPECT_EQ(Sent(SendBroadcast(mail, {}, &message)), 2);
    EXPECT_EQ(Sent(SendBroadcast(empty, {}, &message)), 0);

    EXPECT_EQ(MailSent(), (QStringList{"beta@vorn.test: Hello BETA {Date}", "gamma@vorn.test: Hello GAMMA {Date}"}));
    EXPECT_TRUE(SmsSent().isEmpty());
    EXPECT_EQ(MessageLog("BROADCAST"), (QStringList{"EMAIL BETA beta@vorn.test SENT", "EMAIL GAMMA gamma@vorn.test SENT"}));
    EXPECT_EQ(Totals(mail), "DONE 2 2 0");
    EXPECT_EQ(Totals(empty), "DONE 0 0 0");
}

TEST_F(VCBroadcastTest, RefusalsStoreAndSendNothing)
{
    // Title and body made of spaces or line breaks count as empty, and a refused save returns 0 as
    // its id.
    QString message;
    EXPECT_EQ(SaveBroadcast({"  ", "SMS", kAllFamilies, {}, {}, "Body"}, &message), 0);
    EXPECT_EQ(message, "Enter a title.");
    EXPECT_EQ(SaveBroadcast({"T", "SMS", kAllFamilies, {}, {}, " \n "}, &message), 0);
    EXPECT_EQ(message, "Enter a message body.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Broadcast"), 0);
    EXPECT_FALSE(SendBroadcast(999, {}, &message));
    EXPECT_EQ(message, "Broadcast not found.");

    const int id = Save({"T", "SMS", kAllFamilies, {}, {}, "Body"});
    // The draft is saved while the rights are still held; then the right to view alone is given
    // back, so the refusal comes from the missing right to send.
    RevokeAll();
    Grant({kViewKey});
    EXPECT_FALSE(SendBroadcast(id, {}, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Send VC Mass Broadcast\" (VCBROADCAST_SEND). "
                       "No role holds it yet.");
    // A refused send leaves the row a draft with its totals at 0, not a failed broadcast.
    EXPECT_EQ(Totals(id), "DRAFT 0 0 0");
}

// Nothing reached anybody: the broadcast says so, counts what was not sent, and each
// family's failure is one log row against the broadcast with the reason.
TEST_F(VCBroadcastTest, ABroadcastThatReachedNobodySaysSoWithItsReasons)
{
    // The order matters: NONE deletes the SMS gateway for the rest of the test, so DOWN has to run
    // before it. A null reason means that the exact text is not compared in that case.
    const struct {
        const char* title;
        std::function<void()> gateway;
        const char* reason;
    } cases[] = {
        {"DOWN", [this] { smsGateway.Answer(500, "down"); }, nullptr},
        {"NONE", [] { Exec("DELETE FROM tbl_NotificationGateway WHERE GatewayType = 'SMS'"); },
         "No SMS gateway configured for this tenant"},
    };
    for (const auto& c : cases) {
        // Clears the first round's rows, as the count by ActionKey alone would otherwise be 6 in
        // the second.
        Exec("DELETE FROM tbl_NotificationLog");
        c.gateway();
        const int id = Save({c.title, "SMS", kAllFamilies, {}, {}, "Body"});
        QString message;
        const std::optional<Outcome> outcome = SendBroadcast(id, {}, &message);
        // Reaching nobody is still an outcome and not a refusal, so a value must come back even
        // with 0 sent.
        ASSERT_TRUE(outcome) << message.toStdString();
        EXPECT_EQ(outcome->sent, 0);
        EXPECT_EQ(outcome->NotSent(), 3);
        // Three families fail for the same cause, and the cause is listed once.
        EXPECT_EQ(outcome->reasons.size(), 1) << outcome->reasons.join(" | ").toStdString();
        EXPECT_EQ(Totals(id), "FAILED 3 0 3");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'BROADCAST'"), 3);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'BROADCAST' AND RefID = ? "
                        "AND Status = 'FAILED' AND COALESCE(ErrorMsg, '') <> ''",
                        {id}),
                  3);
        // With a known reason the whole text for the user can be compared: the counts on the first
        // line, the reason below.
        if (c.reason) {
            EXPECT_EQ(outcome->reasons, QStringList{QString::fromLatin1(c.reason)});
            EXPECT_EQ(OutcomeText(*outcome), QStringLiteral("Broadcast: 0 sent, 3 not sent.\n") + c.reason);
        }
    }
}

} // namespace vc_broadcast_test
