/*
 * Follows notification rules from the settings screen to the table and on to a sent message. The
 * screen tests open the form, toggle switch cells, save, and compare the grid and the stored rules
 * as strings of seven digits, so one notation serves both sides. Failing statements are injected
 * to see which errors stop a save and which cost a single row. The last two tests go past the
 * screen: one sends a message under a rule just saved, the other checks how the rule is picked
 * when several exist.
 */
#include "HttpStub.h"
#include "NotifyDispatchFixture.h"
#include "ScreenChecks.h"
#include "core/base/SecretBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "notify/mdlNotification.h"
#include "notify/mdlNotificationRules.h"
#include "notify/mdlNotifyOutbox.h"
#include "services/mdlNotificationSettings.h"
#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

namespace {

// An action shows the same ID on both its rows, so rows are found by these labels.
const QString kRuleBranchRow = QStringLiteral("Receipt Created (MAIN BRANCH)");
const QString kRuleTenantRow = QStringLiteral("Receipt Created (All Branches)");
const QStringList kRulesSaved{"Settings saved successfully.", "Notification Rules Saved Successfully"};

// Columns of the grid.
namespace RuleCol {
// The order is that of the grid. Sms to Agent must stay together and in the order of the columns
// read by Rule(), since Cells() walks this range and the digit strings rely on it.
enum { Id, Name, Sms, WhatsApp, Email, Owner, Party, Staff, Agent };
}

class RulesFormTest : public NotifyDispatchTest {
protected:
    void SetUp() override
    {
        NotifyDispatchTest::SetUp();
        Grant({"NOTIFICATIONSETTINGS_VIEW", mdlNotificationSettings::kRuleSaveKey});
    }
    // The switches of the tenant's first rule of the key and branch (null: tenant-wide),
    // "SMS WA EMAIL OWNER PARTY STAFF AGENT" as 0/1 digits; empty when there is none.
    QString Rule(const char* key, const QVariant& branchId) const
    {
        QString sql = QStringLiteral("SELECT SmsEnabled, WhatsappEnabled, EmailEnabled, NotifyOwner, NotifyParty, "
                                     "NotifyStaff, NotifyAgent FROM tbl_NotificationSettings "
                                     "WHERE TenantID = ? AND ActionKey = ? AND ");
        QVariantList params{tenant, QString::fromLatin1(key)};
        // In SQL, BranchID = NULL matches no row, so the tenant-wide rule needs a condition of its
        // own and binds one value less.
        if (branchId.isNull()) {
            sql += QStringLiteral("BranchID IS NULL");
        } else {
            sql += QStringLiteral("BranchID = ?");
            params << branchId;
        }
        // The lowest ID is the first rule. With duplicates this is the one the screen shows and
        // saves.
        const auto rs = gConn.Query(sql + QStringLiteral(" ORDER BY NotificationID LIMIT 1"), params);
        QString bits;
        // A failed query or no row leaves the text empty, which differs from "0000000", a rule
        // with everything off.
        for (int i = 0; rs && !rs->Eof() && i < rs->FieldCount(); ++i)
            bits += QString::number(rs->Value(i).toInt());
        return bits;
    }
    QStringList Cells(const QString& label) const
    {
        const QTreeWidgetItem* row = Row(label, RuleCol::Name);
        QStringList cells;
        // With no such row the loop does not start and the list stays empty, so a comparison fails
        // instead of crashing.
        for (int c = RuleCol::Sms; row && c <= RuleCol::Agent; ++c)
            cells << row->text(c);
        return cells;
    }
    int ActiveActions() const { return Count("SELECT COUNT(*) FROM tbl_NotificationAction WHERE IsActive = 1"); }
    // The tenant's rules that meet `branchCondition`, which binds this test's branch once.
    int Rules(const char* branchCondition) const
    {
        // Tenant and branch are both bound each time, so the condition must hold exactly one
        // question mark, even where the branch does not matter.
        return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = ? AND ") +
                              QString::fromLatin1(branchCondition),
                          {tenant, branch})
            .toInt();
    }
};

QStringList RuleBits(const char* bits)
{
    QStringList cells;
    // "1001000" becomes YES NO NO YES NO NO NO, as the grid shows it: SMS on and the owner told.
    for (const char* b = bits; *b; ++b)
        cells << (*b == '1' ? QStringLiteral("YES") : QStringLiteral("NO"));
    return cells;
}

} // namespace

TEST_F(RulesFormTest, EachRuleShowsOnceUnderItsLabelAndEachRowSavesToItsOwnRule)
{
    const int otherBranch = AddBranch(QStringLiteral("CITY"));
    AddRule("RECEIPT_CREATE", branch, "SMS", true, false);
    AddRule("RECEIPT_CREATE", QVariant(), "EMAIL", false, true);
    AddRule("RECEIPT_CREATE", branch, "WHATSAPP", false, false); // a second copy: the first counts
    AddRule("RECEIPT_CREATE", otherBranch, "SMS|WHATSAPP|EMAIL", true, true);

    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_SETTINGS"));
    EXPECT_EQ(form->objectName(), "frmNotificationSettings");
    EXPECT_EQ(form->windowTitle(), "NOTIFICATION SETTINGS");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->currentText(), "CITY") << "the first by name";
    Choose("cmbBranch", QStringLiteral("MAIN BRANCH"));
    // With a branch chosen, an active action has two rows: one for the branch and one for all
    // branches.
    EXPECT_EQ(List()->topLevelItemCount(), 2 * ActiveActions());
    const QString receiptId = Row(kRuleBranchRow, RuleCol::Name)->text(RuleCol::Id);
    EXPECT_EQ(ColumnTexts(RuleCol::Id).count(receiptId), 2);
    // The two flags after the channels are owner and party: the first AddRule set SMS and owner,
    // the tenant-wide one e-mail and party. The second copy, with WhatsApp, does not show.
    EXPECT_EQ(Cells(kRuleBranchRow), RuleBits("1001000"));
    EXPECT_EQ(Cells(kRuleTenantRow), RuleBits("0010100"));

    // Any button toggles a switch cell; the ID and name cells stay.
    ClickCell(Row(kRuleBranchRow, RuleCol::Name), RuleCol::WhatsApp);
    ClickCell(Row(kRuleBranchRow, RuleCol::Name), RuleCol::Sms, Qt::RightButton);
    ClickCell(Row(kRuleTenantRow, RuleCol::Name), RuleCol::Agent);
    ClickCell(Row(kRuleTenantRow, RuleCol::Name), RuleCol::Id);
    ClickCell(Row(kRuleTenantRow, RuleCol::Name), RuleCol::Name);
    // 1001000 with WhatsApp switched on and SMS off gives 0101000; on the tenant-wide row, Agent
    // is added to 0010100.
    EXPECT_EQ(Cells(kRuleBranchRow), RuleBits("0101000"));
    EXPECT_EQ(Cells(kRuleTenantRow), RuleBits("0010101"));
    EXPECT_EQ(Row(kRuleTenantRow, RuleCol::Name)->text(RuleCol::Id), receiptId);
    EXPECT_EQ(Rule("RECEIPT_CREATE", branch), "1001000") << "nothing is written before SAVE";

    msgs.Clear();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, kRulesSaved);
    EXPECT_EQ(QApplication::focusWidget(), Control<QComboBox>("cmbBranch"));
    EXPECT_EQ(Rule("RECEIPT_CREATE", branch), "0101000");
    EXPECT_EQ(Rule("RECEIPT_CREATE", QVariant()), "0010101");
    // The other branch was not on the screen, so its rule keeps its old switches.
    EXPECT_EQ(Rule("RECEIPT_CREATE", otherBranch), "1111100");
    // The two rows are the saved rule, now 0101000, and the untouched copy, which has had WhatsApp
    // without SMS from the start.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = ? AND BranchID = ? "
                    "AND WhatsappEnabled = 1 AND SmsEnabled = 0", {tenant, branch}),
              2) << "the second copy is left alone";
    // Every other action got its own rule for the branch and tenant-wide, all off.
    EXPECT_EQ(Rules("BranchID = ?"), ActiveActions() + 1);
    // `? > 0` is true for any branch ID and is there to use up the bound branch. The extra one in
    // the count above is the second copy of the receipt rule.
    EXPECT_EQ(Rules("BranchID IS NULL AND ? > 0"), ActiveActions());
    EXPECT_EQ(Rule("PARTY_CREATE", branch), "0000000");

    // Another branch shows its own rule; F5 drops unsaved toggles.
    Choose("cmbBranch", QStringLiteral("CITY"));
    EXPECT_EQ(Cells(QStringLiteral("Receipt Created (CITY)")), RuleBits("1111100"));
    ClickCell(Row(QStringLiteral("Receipt Created (CITY)"), RuleCol::Name), RuleCol::Staff);
    form->setFocus();
    QTest::keyClick(form, Qt::Key_F5);
    // Had the Staff toggle been kept, this would read 1111110.
    EXPECT_EQ(Cells(QStringLiteral("Receipt Created (CITY)")), RuleBits("1111100"));
}

TEST_F(RulesFormTest, WithoutActiveBranchesTheTenantWideRulesAreEdited)
{
    Exec("UPDATE tbl_Branch SET IsActive = 0 WHERE TenantID = ?", {tenant});
    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_SETTINGS"));
    EXPECT_EQ(Control<QComboBox>("cmbBranch")->count(), 0);
    // Without a branch there is one row for each action, the tenant-wide one.
    EXPECT_EQ(List()->topLevelItemCount(), ActiveActions());
    EXPECT_EQ(Row(kRuleBranchRow, RuleCol::Name), nullptr);
    ClickCell(Row(kRuleTenantRow, RuleCol::Name), RuleCol::Email);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, kRulesSaved);
    EXPECT_EQ(Rule("RECEIPT_CREATE", QVariant()), "0010000");
    EXPECT_EQ(Rules("BranchID IS NOT NULL AND ? > 0"), 0);
}

TEST_F(RulesFormTest, AnActionDeletedAfterLoadingIsSkippedAndAFailedRowStopsNothingElse)
{
    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_SETTINGS"));
    Exec("DELETE FROM tbl_NotificationAction WHERE ActionKey = 'RECEIPT_CREATE'");
    // The form still holds the rows of the deleted action. Its key can no longer be read, so the
    // save passes over them and still reports success.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, kRulesSaved);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE ActionKey = '' OR ActionKey IS NULL"), 0);
    EXPECT_EQ(Rule("RECEIPT_CREATE", branch), "");
    // ActiveActions() is counted after the delete, so the missing action is on neither side of the
    // comparison.
    EXPECT_EQ(Rules("BranchID = ?"), ActiveActions());

    // Per row: the action's key, the rule's lookup, its write. The first write fails.
    Exec("DELETE FROM tbl_NotificationSettings WHERE TenantID = ?", {tenant});
    msgs.Clear();
    // The count starts here, so statement 3 is the write of the first row.
    gConn.FailNthStatement(3);
    Click("cmdSave");
    ASSERT_EQ(msgs.texts.size(), 1) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(msgs.texts[0].startsWith("SaveNotificationSetting Error: ")) << msgs.texts[0].toStdString();
    // The table was emptied before this save, so a full one would give two rules for each active
    // action. One less means that the failed row alone is missing and the rows after it were still
    // written.
    EXPECT_EQ(Rules("(BranchID = ? OR BranchID IS NULL)"), 2 * ActiveActions() - 1);

    // Reading a key fails: the save ends there.
    msgs.Clear();
    gConn.FailNthStatement(1);
    Click("cmdSave");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("SaveNotificationRules Error: ")) << msgs.texts[0].toStdString();

    msgs.Clear();
    gConn.FailNthStatement(1);
    Click("cmdReload");
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("LoadNotificationRuleList Error: ")) << msgs.texts[0].toStdString();
}

TEST_F(RulesFormTest, TheViewAndTheSaveKeyAreEachNeeded)
{
    RevokeAll();
    EXPECT_EQ(OpenMenuRow("NOTIFICATION_SETTINGS"), nullptr);
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].text, "Access Denied: This needs the right \"Notification Settings View\" (NOTIFICATIONSETTINGS_VIEW). No role holds it yet.");
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Exclamation);

    Grant({"NOTIFICATIONSETTINGS_VIEW"});
    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_SETTINGS"));
    // Without the right to save, the cells can still be clicked; the refusal comes with SAVE.
    ClickCell(Row(kRuleBranchRow, RuleCol::Name), RuleCol::Sms);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Save Notification Rules\" (NOTIFICATION_RULE_SAVE). "
                                      "No role holds it yet."});
    msgs.Clear();
    // The service functions check the right themselves, so a caller that goes round the form gets
    // the same refusal.
    EXPECT_FALSE(mdlNotificationSettings::SaveNotificationSetting(QStringLiteral("RECEIPT_CREATE"), branch,
                                                                  {true, true, true, true, true, true, true}));
    EXPECT_FALSE(mdlNotificationSettings::SaveNotificationRules({{.actionId = 1}}));
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"Save Notification Rules\" (NOTIFICATION_RULE_SAVE). "
                                       "No role holds it yet.",
                                       "Access Denied: This needs the right \"Save Notification Rules\" (NOTIFICATION_RULE_SAVE). "
                                       "No role holds it yet."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = ?", {tenant}), 0);
}

TEST_F(RulesFormTest, ARuleSavedOnTheScreenSendsTheNextMessage)
{
    HttpStub stub;
    // The key is stored protected, as the transport expects to decrypt it. Gateway, phone number,
    // template and receipt are prepared here, so the rule is the one thing left for the screen to
    // supply.
    Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiUrl, ApiKey, SenderID, IsActive) "
         "VALUES (?, 'SMS', 'CUSTOM', ?, ?, 'VORN', 1)",
         {tenant, stub.BaseUrl() + QStringLiteral("/send"), SecretBox::Protect(QStringLiteral("KEY-1"))});
    SetPartyContacts(party, QStringLiteral("0771234567"), {});
    AddTemplate("RECEIPT_CREATE", "SMS", {}, QStringLiteral("Receipt {ReceiptNo}"));
    const int receipt = Insert("INSERT INTO tbl_Receipt (TenantID, BranchID, ReceiptNo, PartyID, TotalAmount) "
                               "VALUES (?, ?, 'R-9', ?, 100)",
                               {tenant, branch, party}, "ReceiptID");

    ASSERT_TRUE(OpenMenuRow("NOTIFICATION_SETTINGS"));
    ClickCell(Row(kRuleBranchRow, RuleCol::Name), RuleCol::Sms);
    // Two switches are needed: SMS picks the channel and Party the recipient.
    ClickCell(Row(kRuleBranchRow, RuleCol::Name), RuleCol::Party);
    Click("cmdSave");
    ASSERT_EQ(msgs.texts, kRulesSaved);
    EXPECT_TRUE(mdlNotificationRules::IsSmsEnabledForAction(QStringLiteral("RECEIPT_CREATE")));

    mdlNotification::HandleNotification(QStringLiteral("RECEIPT_CREATE"), receipt);
    // The flush has to come before the stub is read, so that the queued message has gone out by
    // then.
    mdlNotifyOutbox::Flush();
    const auto requests = stub.Requests();
    ASSERT_EQ(requests.size(), 1);
    // The first four parts of a log line are channel, name, address and status.
    EXPECT_EQ(LogRows().value(0).section(QLatin1Char('|'), 0, 3), "SMS|ACME TRADERS|0771234567|SENT");
}

TEST_F(RulesFormTest, SmsIsEnabledWhenTheRuleTheDispatchUsesSaysSoAndAFailureAnswersNo)
{
    const int otherBranch = AddBranch(QStringLiteral("CITY"));
    // The branch's own rule wins over the tenant-wide one, even if it has e-mail alone and the
    // answer becomes no. A branch rule without a channel is passed over. Another branch's rule
    // counts when nothing nearer exists, but another tenant's does not.
    const struct {
        const char* name;
        // Kept as functions, so that the rules are added inside the loop, after the table has been
        // emptied for the case.
        std::function<void(RulesFormTest&)> rules;
        bool expected;
    } cases[] = {
        {"no rule", [](RulesFormTest&) {}, false},
        {"tenant-wide SMS", [](RulesFormTest& t) { t.AddRule("TICKET_VOID", QVariant(), "SMS", true, false); }, true},
        {"the branch's e-mail rule comes first",
         [](RulesFormTest& t) {
             t.AddRule("TICKET_VOID", QVariant(), "SMS", true, false);
             t.AddRule("TICKET_VOID", t.branch, "EMAIL", true, false);
         },
         false},
        {"a switched-off branch rule hides nothing",
         [](RulesFormTest& t) {
             t.AddRule("TICKET_VOID", t.branch, {}, true, false);
             t.AddRule("TICKET_VOID", QVariant(), "SMS", true, false);
         },
         true},
        {"another branch's rule", [otherBranch](RulesFormTest& t) { t.AddRule("TICKET_VOID", otherBranch, "SMS", true, false); },
         true},
        {"another tenant's rule",
         [](RulesFormTest& t) { t.AddRule("TICKET_VOID", QVariant(), "SMS", true, false, t.AddTenant("OTHER")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM tbl_NotificationSettings");
        c.rules(*this);
        // The key is passed in small letters while the rules hold capitals, so the lookup must not
        // depend on case.
        EXPECT_EQ(mdlNotificationRules::IsSmsEnabledForAction(QStringLiteral("ticket_void")), c.expected);
    }

    // A failed read answers false and leaves the caller's transaction usable.
    Exec("DELETE FROM tbl_NotificationSettings");
    AddRule("TICKET_VOID", QVariant(), "SMS", true, false);
    {
        db::Transaction work(gConn);
        // Changed before the failing read, so that the commit further down shows whether the
        // failure has undone the caller's work.
        Exec("UPDATE tbl_Party SET Email = 'kept@example.com' WHERE PartyID = ?", {party});
        gConn.FailNthStatement(1);
        EXPECT_FALSE(mdlNotificationRules::IsSmsEnabledForAction(QStringLiteral("TICKET_VOID")));
        // The injected failure hits one statement, so the same question asked again in the same
        // transaction must get its true answer.
        EXPECT_TRUE(mdlNotificationRules::IsSmsEnabledForAction(QStringLiteral("TICKET_VOID")));
        EXPECT_TRUE(work.Commit());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party WHERE Email = 'kept@example.com'"), 1);

    const int id = Count("SELECT ActionID FROM tbl_NotificationAction WHERE ActionKey = 'TICKET_VOID'");
    QString error;
    EXPECT_EQ(mdlNotificationRules::GetNotificationActionKey(id, &error), "TICKET_VOID");
    // An unknown ID gives an empty key and no error, while a failed read gives an empty key with
    // an error text. A caller has to look at the error to tell them apart.
    EXPECT_EQ(mdlNotificationRules::GetNotificationActionKey(0, &error), "");
    EXPECT_TRUE(error.isEmpty());
    gConn.FailNthStatement(1);
    EXPECT_EQ(mdlNotificationRules::GetNotificationActionKey(id, &error), "");
    EXPECT_FALSE(error.isEmpty());
    // Messages are not cleared in this test, so this covers the failed reads above as well: they
    // are reported to the caller and not shown to the user.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}
