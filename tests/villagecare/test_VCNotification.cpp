/*
 * Exercises the sending of one event to a tenant's staff by e-mail, SMS and in-app entry.
 * DispatchNotification receives the time of day as an argument, so quiet hours are tested without
 * waiting for the clock. Preferences and staff are seeded first, then the outcome is read from the
 * notification log (StaffLog) and from what the test transports received (SmsSent, MailSent). The
 * remaining tests cover saving preferences and listing the log.
 */
#include "VCMessagingFixture.h"
#include "core/base/Session.h"
#include "villagecare/mdlVCNotification.h"

namespace vc_notification_test {

using namespace mdlVCNotification;

namespace {

class VCNotificationTest : public VCMessagingTest {
protected:
    // Shared by most tests. The SMS text joins title and message with " - ", while the mail check
    // sees the title.
    const Event alarm{QStringLiteral("VC_ALERT_CRITICAL"), QStringLiteral("PLEDGE"), 12, QStringLiteral("Pledge overdue"),
                      QStringLiteral("Donor X - Balance 10.00")};

    // Inserts the row directly, without the rights check of SaveNotificationPreference. The flags
    // are QVariant so that a null, meaning no choice made, can be stored as well as 0 and 1.
    void Prefer(int userId, const QString& actionKey, QVariant email, QVariant sms, QVariant inApp,
                const QString& quietStart = {}, const QString& quietEnd = {})
    {
        Exec("INSERT INTO tbl_VC_NotificationPreference (TenantID, UserID, ActionKey, EmailEnabled, SMSEnabled, "
             "InAppEnabled, QuietHoursStart, QuietHoursEnd) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, userId, actionKey, email, sms, inApp, quietStart, quietEnd});
    }
};

} // namespace

TEST_F(VCNotificationTest, QuietHoursHoldTheirBoundsAndReadLooseTexts)
{
    // The start belongs to the quiet time and the end does not. A start later than the end runs
    // over midnight, so 22:00 to 06:00 covers 05:59 but not 06:00; equal bounds or a missing end
    // give no quiet time.
    const struct {
        const char* start;
        const char* end;
        const char* now;
        bool quiet;
    } cases[] = {
        {"22:00", "06:00", "22:00", true},  {"22:00", "06:00", "23:30", true},  {"22:00", "06:00", "05:59", true},
        {"22:00", "06:00", "06:00", false}, {"22:00", "06:00", "21:59", false}, {"09:00", "17:00", "09:00", true},
        {"09:00", "17:00", "17:00", false}, {"10:00", "10:00", "10:00", false}, {"22:00", "", "23:00", false},
        {"10:00 PM", "6:00 AM", "23:00", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsQuietAt(c.start, c.end, QTime::fromString(QLatin1String(c.now), QStringLiteral("HH:mm"))), c.quiet)
            << c.start << "-" << c.end << " at " << c.now;

    // Reading is lenient and never fails. "25:99" gives 25 * 60 + 99 = 1599, beyond the 1440
    // minutes of a day; "7.5:30" gives 450 + 30 = 480; a part that is no number counts as 0.
    const struct {
        const char* text;
        int minutes;
    } texts[] = {{"8:5", 485}, {"25:99", 1599}, {"abc", 0}, {"10:30 PM", 1350}, {"2026-01-01T07:15:00", 435},
                 {"7.5:30", 480}, {"x:15", 15}};
    for (const auto& t : texts)
        EXPECT_EQ(QuietTimeToMinutes(QLatin1String(t.text)), t.minutes) << t.text;
}

TEST_F(VCNotificationTest, EachUserIsToldOnTheChannelsTheyWantOutsideTheirQuietHours)
{
    AddStaff("ann", "ann@vorn.test", "0771234567");
    const int quiet = AddStaff("bob", "bob@vorn.test", "0779999999");
    Prefer(quiet, kAllActions, 0, 1, 1, "22:00", "06:00"); // no e-mail at all, quiet at night
    AddStaff("cid", "cid@vorn.test", "0771111111", false);
    AddStaff("dan", "dan@vorn.test", "0772222222", true, otherTenant);
    // With neither address nor phone, eve gets no log line at all, not even for the in-app
    // channel.
    AddStaff("eve", "", "");

    DispatchNotification(alarm, QTime(23, 0));

    // At 23:00 bob's SMS is held back but his in-app entry is not: quiet hours do not touch that
    // channel. His e-mail is logged as opted out, which takes precedence over the quiet hours.
    EXPECT_EQ(StaffLog(), (QStringList{"EMAIL ann@vorn.test SENT", "SMS +94771234567 SENT", "INAPP ann SENT",
                                       "EMAIL bob@vorn.test SKIPPED User opted out",
                                       "SMS +94779999999 SKIPPED Quiet hours", "INAPP bob SENT"}));
    EXPECT_EQ(SmsSent(), QStringList{"94771234567: Pledge overdue - Donor X - Balance 10.00"});
    EXPECT_EQ(MailSent(), QStringList{"ann@vorn.test: Pledge overdue"});
    // The transports' own rows name the action and the user.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationLog WHERE ActionKey = 'VC_ALERT_CRITICAL' "
                    "AND RecipientName = 'ann' AND Status = 'SENT'"),
              2);

    // Emptied so that StaffLog shows the second dispatch alone.
    Exec("DELETE FROM tbl_VC_NotificationLog");
    DispatchNotification(alarm, QTime(12, 0)); // bob's quiet hours are over
    EXPECT_TRUE(StaffLog().contains("SMS +94779999999 SENT"));
}

TEST_F(VCNotificationTest, AnOverrideWinsChannelByChannelAndANullFlagFollowsTheDefaults)
{
    const int user = AddStaff("ann", "", "0771234567");
    Prefer(user, kAllActions, 1, 0, 0);
    // For this action the SMS flag overrides the general 0, while the null in-app flag falls back
    // to the general 0. E-mail is wanted but there is no address.
    Prefer(user, alarm.actionKey, QVariant(), 1, QVariant());

    DispatchNotification(alarm, QTime(12, 0));
    DispatchNotification({QStringLiteral("OTHER_EVENT"), QStringLiteral("FAMILY"), 3, QStringLiteral("T"),
                          QStringLiteral("M")},
                         QTime(12, 0));

    EXPECT_EQ(StaffLog(), QStringList{"SMS +94771234567 SENT"}); // no in-app entry, no SMS for the other event
}

TEST_F(VCNotificationTest, AGatewayRefusalIsLoggedFailedAndALongMessageIsLoggedCut)
{
    smsGateway.Answer(500, "down");
    AddStaff("ann", "", "+94771234567");
    const Event event{alarm.actionKey, alarm.refType, 1, QStringLiteral("T"), QString(600, QLatin1Char('x'))};

    // The refused SMS must not stop the in-app entry. Both log rows keep 500 of the 600
    // characters, while the gateway receives the full text.
    DispatchNotification(event, QTime(12, 0));

    EXPECT_EQ(StaffLog(), (QStringList{"SMS +94771234567 FAILED", "INAPP ann SENT"}));
    EXPECT_EQ(SmsSent().value(0).size(), QStringLiteral("94771234567: T - ").size() + 600); // sent whole
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_NotificationLog WHERE LENGTH(AlertMessage) = 500"), 2);
}

TEST_F(VCNotificationTest, PreferencesAreSavedOncePerUserAndActionAndOthersNeedTheEditRight)
{
    const int colleague = AddStaff("ann", "", "");
    const int stranger = AddStaff("zed", "", "", true, otherTenant);
    QString message;
    ASSERT_TRUE(SaveNotificationPreference({user, kAllActions, true, false, true, "22:00", "06:00"}, &message))
        << message.toStdString();
    // Same user and action as before, so the existing row is changed; the counts below expect the
    // new values in a single row.
    ASSERT_TRUE(SaveNotificationPreference({user, kAllActions, false, true, true, "", ""}, &message));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_NotificationPreference WHERE UserID = ? AND EmailEnabled = 0 "
                    "AND SMSEnabled = 1 AND QuietHoursStart = ''",
                    {user}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_NotificationPreference"), 1);

    EXPECT_FALSE(SaveNotificationPreference({colleague, kAllActions}, &message));
    EXPECT_EQ(message, "You can only edit your own preferences.");
    Grant({kPrefEditKey});
    EXPECT_TRUE(SaveNotificationPreference({colleague, kAllActions}, &message)) << message.toStdString();
    // The edit right reaches only users of the same tenant; a stranger is reported as not found.
    EXPECT_FALSE(SaveNotificationPreference({stranger, kAllActions}, &message));
    EXPECT_EQ(message, "User not found.");
}

TEST_F(VCNotificationTest, TheLogListsTheNewestMatchingRowsOfTheTenant)
{
    AddStaff("ann", "ann@vorn.test", "");
    for (int i = 0; i < 3; ++i)
        DispatchNotification(alarm, QTime(12, 0));
    Exec("INSERT INTO tbl_VC_NotificationLog (TenantID, ActionKey, ChannelType, Status) VALUES (?, 'X', 'SMS', 'SENT')",
         {otherTenant});
    QList<LogRow> rows;
    QString message;
    // Three e-mail rows match and the limit is 2, so the oldest drops out. The filter words are
    // given in lower case although the log holds upper case.
    ASSERT_TRUE(LoadNotificationLog({QStringLiteral("all"), QStringLiteral("sent"), QStringLiteral("email"), 2}, &rows,
                                    &message))
        << message.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_GT(rows.at(0).id, rows.at(1).id);
    EXPECT_EQ(rows.at(0).recipient, "ann Full <ann@vorn.test>");
    // Only the other tenant has a row for X, so nothing may be listed, and the two rows of the
    // earlier load must be gone.
    ASSERT_TRUE(LoadNotificationLog({QStringLiteral("X"), {}, {}, 200}, &rows, &message));
    EXPECT_TRUE(rows.isEmpty());
}

} // namespace vc_notification_test
