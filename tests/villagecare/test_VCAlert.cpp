/*
 * Runs the alert rules against rows written straight into the database and compares the alerts
 * they leave with expected texts. A test sets up rules and overdue pledges, charges or campaigns,
 * calls the evaluation for a chosen moment, then reads the unresolved alerts back as strings.
 * Later tests cover what spans several runs: refreshing, resolving, messages to staff, and a
 * failure at any one statement. The last one goes through rule editing, the alert list, tenant
 * separation and access rights. The base fixture must be set up first, because the helpers here
 * use its tenant and its granted rights.
 */
#include "FaultSweep.h"
#include "VCMessagingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAlert.h"

namespace vc_alert_test {

using namespace mdlVCAlert;

namespace {

// Overdue days are counted back from this fixed day instead of the clock, so a text such as
// "overdue 31 day(s)" holds whenever the tests run.
const QDate kAlertRunDay(2026, 3, 10);

class VCAlertTest : public VCMessagingTest {
protected:
    void SetUp() override
    {
        // The base comes first: the inserts below need the tenant it sets up.
        VCMessagingTest::SetUp();
        // Evaluating, acknowledging and saving rules are refused without their rights, so all of
        // them are granted here and the access checks at the end of the last test start by
        // revoking them.
        Grant({kRunKey, kAcknowledgeKey, kResolveKey, kRuleAddKey, kRuleEditKey, kRuleManageKey});
        family = AddFamily("T1", 0);
        // AddPledge books on this campaign, which is why the pledge texts end in 'MOSQUE'. Its
        // null end date keeps it out of the past-end rule.
        campaign = AddCampaign("MOSQUE", 1000, QVariant());
    }

    // Writes an active rule directly, without SaveAlertRule and its checks, so a test can also
    // plant a code the evaluation does not know.
    int Rule(const QString& code, int threshold, const QString& severity = QStringLiteral("WARNING"))
    {
        return Insert("INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode, RuleName, ThresholdValue, Severity, IsActive) "
                      "VALUES (?, ?, ?, ?, ?, 1)",
                      {tenant, code, code.toLower(), threshold, severity}, "AlertRuleID");
    }
    int AddCampaign(const QString& name, int target, const QVariant& endDate)
    {
        return Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, EndDate, Status) "
                      "VALUES (?, ?, ?, ?, 'ACTIVE')",
                      {tenant, name, target, endDate}, "CampaignID");
    }
    // Amounts are fixed at 500 pledged and 100 received, which gives the balance of 400.00 in the
    // expected texts.
    int AddPledge(const QDate& expected, const QString& status = QStringLiteral("OUTSTANDING"))
    {
        return Insert("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount, AmountReceived, "
                      "ExpectedDate, Status) VALUES (?, ?, 'ALI', 500, 100, ?, ?)",
                      {tenant, campaign, db::DateText(expected), status}, "PledgeID");
    }
    // The due date is text so that a test can add a time of day to it. Nothing is paid, so the
    // balance equals the amount.
    int AddDue(int familyId, const QString& due, int amount, int waived = 0)
    {
        // The year moves on with each call (2001, 2002 and so on) while the month stays 1, so two
        // charges of one family never share a period. The year has no bearing on lateness, which
        // comes from DueDate.
        return Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, "
                      "AmountDue, AmountPaid, Status, IsWaived) VALUES (?, ?, ?, 1, ?, ?, 0, 'PENDING', ?)",
                      {tenant, familyId, 2000 + ++periods, due, amount, waived}, "ScheduleID");
    }
    static QString DaysAgo(int days) { return db::DateText(kAlertRunDay.addDays(-days)); }

    // Evaluates at the given time on the fixed day and returns the number of rules handled, not
    // the number of alerts raised.
    int Run(const QTime& at = QTime(10, 5, 30))
    {
        // Starts at -1 so that a run which never sets the count cannot pass for one that found no
        // rules.
        int rules = -1;
        QString message;
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function returning int.
        EXPECT_TRUE(EvaluateAllRules(&rules, &message, QDateTime(kAlertRunDay, at))) << message.toStdString();
        return rules;
    }
    // Unresolved alerts as "REF #id: title | message".
    static QStringList Open()
    {
        QStringList rows;
        auto rs = gConn.Query(QStringLiteral("SELECT RefType, RefID, AlertTitle, AlertMessage FROM tbl_VC_Alert "
                                             "WHERE IsResolved = 0 ORDER BY AlertID"));
        // Title and message go into one arg call, which fills both places at once. In chained
        // calls, a percent sign followed by a digit in the title would be taken for a place to
        // fill.
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 #%2: %3 | %4")
                        .arg(rs->Text("RefType"))
                        .arg(rs->Int("RefID"))
                        .arg(rs->Text("AlertTitle"), rs->Text("AlertMessage"));
        return rows;
    }

    int family = 0;
    int campaign = 0;
    int periods = 0; // one charge per family and period
};

} // namespace

TEST_F(VCAlertTest, DayRulesFireOnlyPastTheirThreshold)
{
    // With threshold 0 a pledge due yesterday is 1 day late and fires, while one due today is 0
    // days late and does not. The fulfilled pledge is 9 days late but is left out by its status.
    Rule("OVERDUE_PLEDGE", 0);
    Rule("OVERDUE_COLLECTION", 30);
    const int yesterday = AddPledge(kAlertRunDay.addDays(-1));
    AddPledge(kAlertRunDay);
    AddPledge(kAlertRunDay.addDays(-9), QStringLiteral("FULFILLED"));
    // Only the date part counts: due 31 days ago at 23:59 is still 31 days late at 10:05, although
    // fewer than 31 full days have passed. The next charge, at exactly 30 days, stays below the
    // alert.
    const int late = AddDue(family, DaysAgo(31) + QStringLiteral(" 23:59:00"), 100);
    AddDue(family, DaysAgo(30), 100);
    AddDue(family, DaysAgo(90), 100, 1); // waived
    // A cancelled family's unpaid charge is still reported by this rule, unlike in the family rule
    // of the next test.
    const int cancelled = AddFamily("T2", 0, 0, true);
    const int cancelledLate = AddDue(cancelled, DaysAgo(40), 70);

    EXPECT_EQ(Run(), 2);

    // The collection alerts come first although the pledge rule was inserted first, so the
    // expected order follows the rule codes and not the order of insertion.
    EXPECT_EQ(Open(), (QStringList{
                          QStringLiteral("SCHEDULE #%1: Collection overdue 31 day(s) | T1 FAMILY T1 - Balance 100.00").arg(late),
                          QStringLiteral("SCHEDULE #%1: Collection overdue 40 day(s) | T2 FAMILY T2 - Balance 70.00")
                              .arg(cancelledLate),
                          QStringLiteral("PLEDGE #%1: Pledge overdue 1 day(s) | Donor ALI - Balance 400.00 on 'MOSQUE'")
                              .arg(yesterday),
                      }));
}

TEST_F(VCAlertTest, FamilyAndShareRulesFireAtTheirThreshold)
{
    Rule("FAMILY_LONG_OVERDUE", 90);
    Rule("CAMPAIGN_NEAR_TARGET", 100);
    Rule("CAMPAIGN_BUDGET_NEAR_FULL", 80);
    Rule("CAMPAIGN_PAST_END", 0);
    // A code the evaluation does not know raises no alert and no error, but it is counted among
    // the 5 rules handled.
    Rule("SOMETHING_ELSE", 0);
    AddDue(family, DaysAgo(120), 100);
    // This charge is 30 days late, under the 90 of the rule, so the alert must speak of 1 charge
    // and 100.00 outstanding, not of 2 charges and 150.00.
    AddDue(family, DaysAgo(30), 50);
    AddDue(AddFamily("T2", 0, 0, true), DaysAgo(200), 70); // a cancelled family
    // The cancelled donation must not count: 1200 of 1000 gives 120.0%, with it the share would be
    // 170.0%.
    Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonationAmount, IsCancelled) VALUES (?, ?, 1200, 0), "
         "(?, ?, 500, 1)",
         {tenant, campaign, tenant, campaign});
    // 999.99 of 1000 is 99.999%, which prints as 100.0% when rounded to one decimal. No alert may
    // come of it, so the comparison has to use the unrounded share.
    const int short_ = AddCampaign("SCHOOL", 1000, QVariant());
    Exec("INSERT INTO tbl_VC_Donation (TenantID, CampaignID, DonationAmount, IsCancelled) VALUES (?, ?, 999.99, 0)",
         {tenant, short_});
    // A target of 0 has no share to work out; the campaign must be passed over without an alert or
    // a failed run.
    AddCampaign("OPEN END", 0, QVariant());
    // One relief campaign meets two rules: 800 of 1000 is exactly the 80% threshold, and it ended
    // yesterday while still ACTIVE. The cancelled distribution of 500 would otherwise lift the
    // share to 130%.
    const int relief = Insert("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, BudgetAmount, EndDate, Status) "
                              "VALUES (?, 'FLOOD', 1000, ?, 'ACTIVE')",
                              {tenant, DaysAgo(1)}, "ReliefCampaignID");
    Exec("INSERT INTO tbl_VC_ReliefDistribution (TenantID, ReliefCampaignID, FamilyID, AmountOrUnits, Status) "
         "VALUES (?, ?, ?, 800, 'DISBURSED'), (?, ?, ?, 500, 'CANCELLED')",
         {tenant, relief, family, tenant, relief, family});

    EXPECT_EQ(Run(), 5);

    EXPECT_EQ(Open(),
              (QStringList{
                  QStringLiteral("RELIEFCAMP #%1: Relief budget at 80.0% | FLOOD distributed 800 of 1,000").arg(relief),
                  QStringLiteral("CAMPAIGN #%1: Campaign at 120.0% of target | MOSQUE - 1,200 of 1,000").arg(campaign),
                  QStringLiteral("RELIEFCAMP #%1: Relief campaign past end date | FLOOD ended %2 but is still ACTIVE")
                      .arg(relief)
                      .arg(DaysAgo(1)),
                  QStringLiteral("FAMILY #%1: Family overdue 120+ days (1 charges) | T1 FAMILY T1 - Outstanding 100.00")
                      .arg(family),
              }));
}

TEST_F(VCAlertTest, ARunRefreshesOpenAlertsAndResolvesTheStaleOnesAtMinuteBoundaries)
{
    AddStaff("ann", "", "0771234567");
    Rule("OVERDUE_PLEDGE", 0, QStringLiteral("CRITICAL"));
    const int pledge = AddPledge(kAlertRunDay.addDays(-3));
    Run(QTime(10, 5, 30));
    ASSERT_EQ(Open().size(), 1);
    EXPECT_EQ(SmsSent().size(), 1); // the staff hear of a new critical alert once
    const int alert = Count("SELECT MIN(AlertID) FROM tbl_VC_Alert");
    QString message;
    ASSERT_TRUE(AcknowledgeAlert(alert, QStringLiteral("on it"), &message)) << message.toStdString();

    // The alert was last seen in the same minute. The refresh must keep the acknowledgement and
    // send no second message.
    Run(QTime(10, 5, 50)); // refreshed, still acknowledged, not told again
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Alert WHERE IsResolved = 0 AND IsAcknowledged = 1"), 1);
    EXPECT_EQ(SmsSent().size(), 1);

    Exec("UPDATE tbl_VC_Pledge SET Status = 'FULFILLED' WHERE PledgeID = ?", {pledge});
    // The pledge no longer qualifies, so the alert is not refreshed. From 10:05:50 to 10:06:59 is
    // 69 seconds but only one change of minute, and the alert stays open.
    Run(QTime(10, 6, 59)); // last seen one minute boundary ago
    EXPECT_EQ(Open().size(), 1);
    // One second later the minute has changed twice since 10:05, and the alert is resolved.
    // Elapsed seconds would hardly tell the two runs apart.
    Run(QTime(10, 7, 0)); // two boundaries
    EXPECT_TRUE(Open().isEmpty());

    // PARTIAL counts as unpaid again. The finding opens a second alert beside the resolved one and
    // is announced as new.
    Exec("UPDATE tbl_VC_Pledge SET Status = 'PARTIAL' WHERE PledgeID = ?", {pledge});
    Run(QTime(10, 7, 0));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Alert"), 2); // resolved alerts are never reopened
    EXPECT_EQ(SmsSent().size(), 2);
    // One audit row for each of the five runs, including those that opened nothing.
    EXPECT_EQ(AuditRows("tbl_VC_Alert", "EVAL"), 5);
}

TEST_F(VCAlertTest, ManyFindingsOpenOneAlertEachWithTheirOwnTexts)
{
    Rule("OVERDUE_PLEDGE", 0);
    QStringList expected; // more than one statement's worth, the last one part full
    for (int days = 1; days <= 250; ++days)
        expected << QStringLiteral("PLEDGE #%1: Pledge overdue %2 day(s) | Donor ALI - Balance 400.00 on 'MOSQUE'")
                        .arg(AddPledge(kAlertRunDay.addDays(-days)))
                        .arg(days);
    // Both sides are sorted as text, so the test does not depend on the order in which one rule's
    // findings are written.
    expected.sort();
    const auto opened = [] {
        QStringList rows = Open();
        rows.sort();
        return rows;
    };

    Run(QTime(10, 0));
    EXPECT_EQ(opened(), expected);
    Run(QTime(10, 0, 30)); // refreshed, not opened again
    EXPECT_EQ(opened(), expected);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Alert"), 250);
}

TEST_F(VCAlertTest, AFaultAnywhereInARunLeavesNoHalfWrittenAlerts)
{
    AddStaff("ann", "", "0771234567");
    Rule("OVERDUE_PLEDGE", 0, QStringLiteral("CRITICAL"));
    Rule("OVERDUE_COLLECTION", 0);
    AddPledge(kAlertRunDay.addDays(-3));
    AddPledge(kAlertRunDay.addDays(-4));
    AddDue(family, DaysAgo(5), 10);
    Run(QTime(9, 0)); // one alert will be refreshed, the others new
    Exec("DELETE FROM tbl_VC_Alert WHERE RefType = 'SCHEDULE'");
    // A changed title makes a refresh visible in the snapshot, since the run puts the proper text
    // back.
    Exec("UPDATE tbl_VC_Alert SET AlertTitle = 'old' WHERE RefID = (SELECT MIN(RefID) FROM tbl_VC_Alert)");
    // This pledge is new and CRITICAL, so the next complete run has something to announce and a
    // message sent too early would raise the count.
    AddPledge(kAlertRunDay.addDays(-5));
    const auto told = SmsSent().size();

    // The first function is the run to be broken at each statement, the second captures what must
    // stay unchanged after a failure. LastSeenDate is part of it, so a refresh that was only half
    // done shows up too.
    const int statements = FailEachStatementInTurn(
        [&] {
            int rules = 0;
            QString message;
            const bool ok = EvaluateAllRules(&rules, &message, QDateTime(kAlertRunDay, QTime(10, 0)));
            if (!ok) {
                EXPECT_TRUE(message.startsWith("EvaluateAllRules Error: ")) << message.toStdString();
                EXPECT_EQ(SmsSent().size(), told); // a run that failed tells nobody
            }
            return ok;
        },
        [] {
            return SnapshotOf({"SELECT AlertID, AlertTitle, LastSeenDate, IsResolved FROM tbl_VC_Alert ORDER BY AlertID",
                               "SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'EVAL'"});
        });
    EXPECT_GT(statements, 5);
    // Three pledges and the charge: the run that finally succeeded restored the deleted alert and
    // added the new pledge without doubling the others.
    EXPECT_EQ(Open().size(), 4);
}

TEST_F(VCAlertTest, RulesAreKeptByCodeAndTheListShowsWhoAcknowledged)
{
    int id = 0;
    QString message;
    const AlertRule rule{0, "OVERDUE_PLEDGE", "Late pledges", "OVERDUE_PLEDGE", Currency::FromUnits(7), "CRITICAL", "",
                         false};
    ASSERT_TRUE(SaveAlertRule(rule, &id, &message)) << message.toStdString();
    // The refused save must leave id as it was, because the edit below takes its id from it.
    EXPECT_FALSE(SaveAlertRule(rule, &id, &message)); // the inactive rule holds the code
    EXPECT_EQ(message, "A rule with that code already exists.");
    AlertRule edit = rule;
    edit.id = id;
    // An edit cannot change the code: the stored one stays OVERDUE_PLEDGE, though the audit text
    // carries the code that was passed in.
    edit.code = "RENAMED";
    edit.name = "Pledges";
    ASSERT_TRUE(SaveAlertRule(edit, &id, &message)) << message.toStdString();
    // The rule was saved inactive and the edit kept it so; the toggle makes it active, without
    // which the run below would raise nothing.
    ASSERT_TRUE(ToggleAlertRule(id, &message));
    EXPECT_EQ(Field("tbl_VC_AlertRule", "AlertRuleID", id, "RuleCode"), "OVERDUE_PLEDGE");
    EXPECT_EQ(Field("tbl_VC_AlertRule", "AlertRuleID", id, "IsActive"), "1");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = 'Alert rule updated | RENAMED'"), 1);

    AddPledge(kAlertRunDay.addDays(-8)); // past the rule's 7 days
    Run();
    const int alert = Count("SELECT MIN(AlertID) FROM tbl_VC_Alert");
    const int gone = AddUser(QStringLiteral("GONE"), role);
    // Written by SQL because the acknowledging user must be someone other than the signed-in one,
    // and is deleted further down.
    Exec("UPDATE tbl_VC_Alert SET IsAcknowledged = 1, AcknowledgedBy = ? WHERE AlertID = ?", {gone, alert});
    QList<AlertRow> rows;
    ASSERT_TRUE(LoadAlerts({QStringLiteral("critical"), false, false}, &rows, &message));
    EXPECT_TRUE(rows.isEmpty()); // acknowledged
    ASSERT_TRUE(LoadAlerts({QStringLiteral("critical"), false, true}, &rows, &message));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).state, "ACK (GONE)");
    EXPECT_EQ(rows.at(0).ruleName, "Pledges");
    // With the user gone the alert must still be listed, with an empty name, so the list cannot
    // depend on finding the user row.
    Exec("DELETE FROM tbl_User WHERE UserID = ?", {gone});
    ASSERT_TRUE(LoadAlerts({QStringLiteral("ALL"), false, true}, &rows, &message));
    EXPECT_EQ(rows.value(0).state, "ACK ()");
    // An acknowledged alert still counts as open until it is resolved.
    EXPECT_EQ(CountOpenAlerts(QStringLiteral("")), 1);
    EXPECT_EQ(CountOpenAlerts(QStringLiteral("warning")), 0);

    // The same code is free for another tenant, and that rule is reported as not found instead of
    // as forbidden.
    const int elsewhere = Insert("INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode, RuleName, IsActive) "
                                 "VALUES (?, 'OVERDUE_PLEDGE', 'theirs', 1)",
                                 {otherTenant}, "AlertRuleID");
    AlertRule read;
    EXPECT_FALSE(LoadAlertRule(elsewhere, &read, &message));
    EXPECT_FALSE(ToggleAlertRule(elsewhere, &message));
    EXPECT_EQ(message, "Alert rule not found.");
    ASSERT_TRUE(LoadAlertRule(id, &read, &message));
    EXPECT_EQ(read.name, "Pledges");

    RevokeAll();
    EXPECT_FALSE(ResolveAlert(alert, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"VC Alert Resolve\" (VCALERT_RESOLVE). "
                       "No role holds it yet.");
    EXPECT_FALSE(EvaluateAllRules(&id, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"VC Alert Evaluate Now\" (VCALERT_RUN). "
                       "No role holds it yet.");
    Grant({kRuleAddKey}); // a new rule, but no edit
    // The rule has an id, so saving it is an edit and the right to add does not cover it. With id
    // 0 the save below passes on that same right.
    EXPECT_FALSE(SaveAlertRule(edit, &id, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"VC Alert Rule Edit\" (VCALERTRULE_EDIT). "
                       "No role holds it yet.");
    // The code is trimmed and put in capitals before it is stored.
    EXPECT_TRUE(SaveAlertRule({0, " family_long_overdue ", "Families", {}, {}, "INFO", {}, true}, &id, &message))
        << message.toStdString();
    EXPECT_EQ(Field("tbl_VC_AlertRule", "AlertRuleID", id, "RuleCode"), "FAMILY_LONG_OVERDUE");
}

} // namespace vc_alert_test
