/*
 * Drives the alert rule editor and the alert list as a user would, opening each from its menu row
 * and clicking, typing and choosing by control name. Results are read back from three places: the
 * messages gathered in msgs, the columns of the list, and the stored rows with their audit log.
 * SetUp grants the full set of rights before a test, and the tests of refusals take one away again
 * through AllowAllBut. Stored rules and alerts that a screen must list are inserted before it
 * opens. Many checks compare the whole message list, so msgs is cleared between steps.
 */
#include "ScreenChecks.h"
#include "VCRegisterFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCAlert.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace vc_alert_screens_test {

using namespace mdlVCAlert;

namespace {

// AllowAllBut subtracts from this same list, so a right left out here would be missing in every
// test and not just in the one that denies it.
QStringList AllAlertKeys()
{
    return {kViewKey, kRunKey, kAcknowledgeKey, kResolveKey, kRuleViewKey, kRuleAddKey, kRuleEditKey, kRuleManageKey};
}

class VCAlertScreenTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant(AllAlertKeys());
    }
    // Drops all rights and then grants the full list less the denied key, so a refusal that
    // follows can be put down to that one key. It may be called while a screen is open.
    void AllowAllBut(const QString& denied)
    {
        RevokeAll();
        QStringList keys = AllAlertKeys();
        keys.removeAll(denied);
        Grant(keys);
    }
    void TypeRule(const QString& code, const QString& name, const QString& threshold) const
    {
        Type("txtCode", code);
        Type("txtName", name);
        Type("txtThreshold", threshold);
    }
    // Inserts straight into the table, past the editor, so no audit row is written. The code
    // serves as the rule type too, and the name is the code in lower case: OVERDUE_PLEDGE gets the
    // name overdue_pledge. The threshold is 7.
    int AddRule(const QString& code, bool active = true)
    {
        return Insert("INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode, RuleName, RuleType, ThresholdValue, Severity, "
                      "IsActive) VALUES (?, ?, ?, ?, 7, 'WARNING', ?)",
                      {tenant, code, code.toLower(), code, active ? 1 : 0}, "AlertRuleID");
    }
    // A pledge a month past its expected date.
    int AddLatePledge()
    {
        // The campaign comes first because the pledge row stores its ID.
        const int campaign = Insert("INSERT INTO tbl_VC_DonationCampaign (TenantID, CampaignName, TargetAmount, Status) "
                                    "VALUES (?, 'MOSQUE', 1000, 'ACTIVE')",
                                    {tenant}, "CampaignID");
        // The expected date is counted back from today, so the pledge stays 30 days late whenever
        // the test runs, well past the threshold of 7 the rules here use.
        return Insert("INSERT INTO tbl_VC_Pledge (TenantID, CampaignID, DonorName, PledgeAmount, AmountReceived, "
                      "ExpectedDate, Status) VALUES (?, ?, 'ALI', 500, 0, ?, 'OUTSTANDING')",
                      {tenant, campaign, db::DateText(QDate::currentDate().addDays(-30))}, "PledgeID");
    }
    // Returns the new AlertID. RefID is set to the length of the title, so the title "critical
    // new" gives an alert on PLEDGE #12. One date fills both the first detected and last seen
    // columns, and a tenantId of 0 means the fixture's own tenant.
    int AddAlert(int ruleId, const QString& severity, const QString& title, const QString& detected, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_VC_Alert (TenantID, AlertRuleID, RefType, RefID, AlertTitle, Severity, "
                      "FirstDetectedDate, LastSeenDate, IsAcknowledged, IsResolved) "
                      "VALUES (?, ?, 'PLEDGE', ?, ?, ?, ?, ?, 0, 0)",
                      {tenantId ? tenantId : tenant, ruleId, title.size(), title, severity, detected, detected},
                      "AlertID");
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
};

} // namespace

TEST_F(VCAlertScreenTest, TheRuleEditorOpensFromItsMenuRowAndATypeFillsOnlyABlankCode)
{
    ASSERT_TRUE(OpenMenuRow("VC_ALERT_RULE"));
    ExpectTidyLayout(form);
    EXPECT_EQ(form->windowTitle(), " VILLAGE CARE - ALERT RULES");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VILLAGE CARE - ALERT RULES");
    EXPECT_EQ(Control<QComboBox>("cmbType")->currentText(), "OVERDUE_PLEDGE");
    EXPECT_EQ(Control<QComboBox>("cmbSeverity")->currentText(), "WARNING");
    EXPECT_EQ(Text("txtThreshold"), "0");
    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());

    // The code box is blank at the first choice and takes the type. At the second it already holds
    // CAMPAIGN_PAST_END, which must survive.
    Choose("cmbType", QStringLiteral("CAMPAIGN_PAST_END"));
    EXPECT_EQ(Text("txtCode"), "CAMPAIGN_PAST_END");
    Choose("cmbType", QStringLiteral("FAMILY_LONG_OVERDUE"));
    EXPECT_EQ(Text("txtCode"), "CAMPAIGN_PAST_END");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCAlertScreenTest, ALooselyTypedRuleIsSavedAndRunByTheEngine)
{
    ASSERT_TRUE(OpenMenuRow("VC_ALERT_RULE"));
    // Each case gives the typed threshold and the text expected in column 4. An empty box counts
    // as 0, and "1,250.00" loses its comma and its trailing zeros. A word is refused.
    const struct {
        const char* code;
        const char* threshold;
        const char* shown; // empty: refused
    } cases[] = {{"A_EMPTY", "", "0"},
                 {"A_HALF", "12.5", "12.5"},
                 {"A_THOUSANDS", "1,250.00", "1250"},
                 {"A_WORD", "ten", ""}};
    for (const auto& c : cases) {
        msgs.Clear();
        // New makes each save an addition. With a row picked, the save would edit that rule and
        // leave its code as it was.
        Click("cmdNew");
        TypeRule(QString::fromLatin1(c.code), QStringLiteral("Rule"), QString::fromLatin1(c.threshold));
        Click("cmdSave");
        const bool refused = *c.shown == '\0';
        EXPECT_EQ(msgs.texts.value(0), refused ? "Please enter a valid number." : "Rule saved.") << c.code;
        const QTreeWidgetItem* row = Row(QString::fromLatin1(c.code), 1);
        EXPECT_EQ(row ? row->text(4) : QString(), QString::fromLatin1(c.shown)) << c.code; // a refusal adds no row
    }

    msgs.Clear();
    Click("cmdNew");
    // The typed code has outer spaces and small letters, and the name has outer spaces. The lookup
    // below finds the rule only if the code was trimmed and put in upper case.
    TypeRule(QStringLiteral("  overdue_pledge "), QStringLiteral(" Late pledges "), QStringLiteral("7"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Rule saved."});
    const int rule = Count("SELECT AlertRuleID FROM tbl_VC_AlertRule WHERE RuleCode = 'OVERDUE_PLEDGE'");
    EXPECT_EQ(Field("tbl_VC_AlertRule", "AlertRuleID", rule, "RuleName"), "Late pledges");
    // Three accepted cases and this last rule make four inserts. The refused "ten" must leave no
    // audit row.
    EXPECT_EQ(AuditRows("tbl_VC_AlertRule", "INSERT"), 4);

    const int pledge = AddLatePledge();
    int ran = 0;
    QString message;
    // The engine is called directly here, without the alert list, to show that rules saved through
    // the editor are usable as stored.
    ASSERT_TRUE(EvaluateAllRules(&ran, &message)) << message.toStdString();
    // This counts rules run, not alerts raised. All four saved rules took part because the active
    // box starts ticked.
    EXPECT_EQ(ran, 4);
    // The pledge is 30 days late against a threshold of 7. The query names the rule because three
    // others ran in the same pass.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Alert WHERE AlertRuleID = ? AND RefType = 'PLEDGE' AND RefID = ? "
                    "AND Severity = 'WARNING'",
                    {rule, pledge}),
              1);
}

TEST_F(VCAlertScreenTest, ACodeIsTakenOnceAndNeverChangedByAnEdit)
{
    // The stored rule is inactive, yet its code still counts as taken, and the lower case typed
    // below matches it.
    AddRule(QStringLiteral("OVERDUE_PLEDGE"), false);
    ASSERT_TRUE(OpenMenuRow("VC_ALERT_RULE"));
    TypeRule(QStringLiteral("overdue_pledge"), QStringLiteral("Again"), QStringLiteral("3"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"A rule with that code already exists."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_AlertRule"), 1);

    msgs.Clear();
    // A new code gets past the duplicate test, so the refusal comes from the name, where blanks
    // alone count as empty.
    TypeRule(QStringLiteral("NEW_CODE"), QStringLiteral("  "), QStringLiteral("3"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Code and name required."});

    msgs.Clear();
    ClickRow(QStringLiteral("OVERDUE_PLEDGE"));
    EXPECT_EQ(Text("txtName"), "overdue_pledge");
    EXPECT_EQ(Text("txtThreshold"), "7");
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isChecked());
    // With a row picked, the save is an edit: name, threshold and severity may change, but the
    // typed code is not stored.
    TypeRule(QStringLiteral("renamed"), QStringLiteral("Pledges"), QStringLiteral("9"));
    Choose("cmbSeverity", QStringLiteral("CRITICAL"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Rule saved."});
    EXPECT_EQ(ColumnTexts(1), QStringList{"OVERDUE_PLEDGE"});
    EXPECT_EQ(ColumnTexts(2), QStringList{"Pledges"});
    EXPECT_EQ(ColumnTexts(5), QStringList{"CRITICAL"});
    // The audit text carries the code as typed, in upper case, while the rule itself keeps
    // OVERDUE_PLEDGE.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = 'Alert rule updated | RENAMED'"), 1);
}

TEST_F(VCAlertScreenTest, ToggleActiveFlipsTheStoredFlagEachTimeWithAnAuditRow)
{
    const int rule = AddRule(QStringLiteral("CAMPAIGN_PAST_END"));
    ASSERT_TRUE(OpenMenuRow("VC_ALERT_RULE"));
    Click("cmdToggle");
    EXPECT_EQ(msgs.texts, QStringList{"Select a rule first."});

    msgs.Clear();
    ClickRow(QStringLiteral("CAMPAIGN_PAST_END"));
    Click("cmdToggle");
    EXPECT_EQ(ColumnTexts(6), QStringList{"No"});
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isChecked());
    Control<QCheckBox>("chkActive")->setChecked(true); // the stored flag counts, not the box
    // No row is clicked again before this second toggle, so it works only if the reloaded list
    // keeps the rule picked. Column 0 holds the rule's ID, which the check below compares.
    Click("cmdToggle");
    EXPECT_EQ(ColumnTexts(6), QStringList{"Yes"});
    ASSERT_NE(List()->currentItem(), nullptr);
    EXPECT_EQ(List()->currentItem()->text(0), QString::number(rule));
    // Two toggles give two rows; the first click, with no rule picked, must add none.
    EXPECT_EQ(AuditRows("tbl_VC_AlertRule", "TOGGLE"), 2);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCAlertScreenTest, EachRuleCommandNeedsItsRight)
{
    AddRule(QStringLiteral("OVERDUE_PLEDGE"));
    // The existing flag decides what Save means: with a row picked it tests the edit right, with a
    // freshly typed rule the add right.
    const struct {
        const QString& denied;
        bool existing;
        const char* button;
    } cases[] = {{kRuleAddKey, false, "cmdSave"}, {kRuleEditKey, true, "cmdSave"}, {kRuleManageKey, true, "cmdToggle"}};
    for (const auto& c : cases) {
        AllowAllBut(c.denied);
        ASSERT_TRUE(OpenMenuRow("VC_ALERT_RULE"));
        if (c.existing)
            ClickRow(QStringLiteral("OVERDUE_PLEDGE"));
        else
            TypeRule(QStringLiteral("OVERDUE_COLLECTION"), QStringLiteral("Dues"), QStringLiteral("5"));
        msgs.Clear();
        Click(c.button);
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString() << c.denied.toStdString();
        // Deleting the form lets the next pass open a fresh screen, with no row picked or text
        // typed by the pass before.
        delete form.data();
    }
    // AddRule writes no audit row, so a count of zero proves that none of the refused clicks got
    // as far as the table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_AlertRule'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_AlertRule"), 1);
}

TEST_F(VCAlertScreenTest, TheAlertListPutsCriticalFirstAndFiltersByStateAndSeverity)
{
    const int rule = AddRule(QStringLiteral("OVERDUE_PLEDGE"));
    // The rows are inserted out of the expected order. "info old" is an hour newer than "critical
    // old", so sorting by date alone would fail; within one severity the newer alert comes first.
    AddAlert(rule, "INFO", "info old", "2026-03-01 10:00:00");
    AddAlert(rule, "CRITICAL", "critical old", "2026-03-01 09:00:00");
    const int acked = AddAlert(rule, "WARNING", "warning acked", "2026-03-02 08:00:00");
    AddAlert(rule, "CRITICAL", "critical new", "2026-03-02 08:30:00");
    const int resolved = AddAlert(rule, "WARNING", "warning resolved", "2026-03-03 08:00:00");
    // An alert of another tenant, which must stay out of the list although it is critical and
    // among the newest.
    AddAlert(0, "CRITICAL", "elsewhere", "2026-03-03 08:00:00", otherTenant);
    Exec("UPDATE tbl_VC_Alert SET IsAcknowledged = 1, AcknowledgedBy = ? WHERE AlertID = ?", {user, acked});
    Exec("UPDATE tbl_VC_Alert SET IsResolved = 1 WHERE AlertID = ?", {resolved});

    ASSERT_TRUE(OpenMenuRow("VC_ALERT_LIST"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VILLAGE CARE - ALERTS");
    // Acknowledged alerts are shown from the start, resolved ones are not, so four of the five
    // alerts of this tenant appear.
    EXPECT_EQ(ColumnTexts(4), (QStringList{"critical new", "critical old", "warning acked", "info old"}));
    EXPECT_EQ(ColumnTexts(7), (QStringList{"Open", "Open", "ACK (BOSS)", "Open"}));
    EXPECT_EQ(ColumnTexts(2).value(0), "overdue_pledge");
    EXPECT_EQ(ColumnTexts(3).value(0), "PLEDGE #12");
    EXPECT_EQ(ColumnTexts(5).value(0), "2026-03-02 08:30");
    EXPECT_TRUE(Control<QLabel>("lblStatus")->text().startsWith("4 alert(s) loaded at "));

    Choose("cmbSeverity", QStringLiteral("WARNING"));
    EXPECT_EQ(ColumnTexts(4), QStringList{"warning acked"});
    Control<QCheckBox>("chkIncludeResolved")->click();
    EXPECT_EQ(ColumnTexts(7), (QStringList{"Resolved", "ACK (BOSS)"}));
    // This box starts ticked, so the click hides acknowledged alerts. The resolved one stays
    // because it was never acknowledged.
    Control<QCheckBox>("chkIncludeAcked")->click();
    EXPECT_EQ(ColumnTexts(4), QStringList{"warning resolved"});
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCAlertScreenTest, AcknowledgeAndResolveActOnThePickedAlertWithAuditRows)
{
    const int alert = AddAlert(AddRule(QStringLiteral("OVERDUE_PLEDGE")), "WARNING", "late", "2026-03-01 10:00:00");
    ASSERT_TRUE(OpenMenuRow("VC_ALERT_LIST"));
    Click("cmdAck");
    Click("cmdResolve");
    EXPECT_EQ(msgs.texts, (QStringList{"Pick an alert first.", "Pick an alert first."}));

    msgs.Clear();
    // Queues the text for the note prompt. The first acknowledgement uses it up, so the second
    // finds none and counts as cancelled.
    msgs.inputs = {QStringLiteral("called the donor")};
    ClickRow(QStringLiteral("late"), 4);
    Click("cmdAck");
    EXPECT_EQ(msgs.texts, QStringList{"Acknowledged."});
    EXPECT_EQ(ColumnTexts(7), QStringList{"ACK (BOSS)"});
    EXPECT_EQ(Field("tbl_VC_Alert", "AlertID", alert, "AckNotes"), "called the donor");
    ClickRow(QStringLiteral("late"), 4);
    Click("cmdAck"); // a cancelled note acknowledges again with none
    EXPECT_EQ(Field("tbl_VC_Alert", "AlertID", alert, "AckNotes"), "");
    EXPECT_EQ(AuditRows("tbl_VC_Alert", "ACK"), 2);

    msgs.Clear();
    msgs.answers = {MsgResult::No};
    ClickRow(QStringLiteral("late"), 4);
    Click("cmdResolve");
    EXPECT_EQ(msgs.texts, QStringList{"Mark this alert resolved?"});
    EXPECT_EQ(Field("tbl_VC_Alert", "AlertID", alert, "IsResolved"), "0");
    // The No left the alert picked and unresolved, so it can be resolved without a new click on
    // the row. The question is asked again, hence the check of the last message only.
    Click("cmdResolve");
    EXPECT_EQ(msgs.texts.last(), "Resolved.");
    EXPECT_EQ(Field("tbl_VC_Alert", "AlertID", alert, "IsResolved"), "1");
    EXPECT_EQ(AuditRows("tbl_VC_Alert", "RESOLVE"), 1);
    EXPECT_TRUE(ColumnTexts(4).isEmpty());

    // Resolved alerts are hidden by default and must be shown before the row can be picked again.
    Control<QCheckBox>("chkIncludeResolved")->click();
    for (const QString& denied : {kAcknowledgeKey, kResolveKey}) {
        AllowAllBut(denied);
        ClickRow(QStringLiteral("late"), 4);
        msgs.Clear();
        Click(denied == kAcknowledgeKey ? "cmdAck" : "cmdResolve");
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString() << denied.toStdString();
    }
    // Two acknowledgements and one resolution from above; the two refused clicks must add nothing.
    EXPECT_EQ(AuditRows("tbl_VC_Alert", "ACK") + AuditRows("tbl_VC_Alert", "RESOLVE"), 3);
}

TEST_F(VCAlertScreenTest, RunNowEvaluatesTheActiveRulesAndShowsWhatTheyRaised)
{
    AddRule(QStringLiteral("OVERDUE_PLEDGE"));
    AddRule(QStringLiteral("CAMPAIGN_PAST_END"), false);
    AddRule(QStringLiteral("NO_SUCH_CHECK"));
    const int pledge = AddLatePledge();
    ASSERT_TRUE(OpenMenuRow("VC_ALERT_LIST"));
    Click("cmdRun");
    // Of three rules the inactive one is skipped. NO_SUCH_CHECK is counted as evaluated though it
    // raises nothing, so two rules run and one alert appears.
    EXPECT_EQ(msgs.texts, QStringList{"Evaluated 2 rule(s)."});
    EXPECT_EQ(ColumnTexts(3), QStringList{QStringLiteral("PLEDGE #%1").arg(pledge)});
    // After the run, the wait cursor must be gone and the button usable again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Control<QPushButton>("cmdRun")->isEnabled());

    // The right is taken away with the screen still open, so it has to be tested at the click and
    // not just on opening.
    AllowAllBut(kRunKey);
    msgs.Clear();
    Click("cmdRun");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"VC Alert Evaluate Now\" (VCALERT_RUN). No role holds it yet."});
    EXPECT_EQ(AuditRows("tbl_VC_Alert", "EVAL"), 1);
}

} // namespace vc_alert_screens_test
