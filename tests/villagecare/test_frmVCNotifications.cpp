/*
 * Exercises the notification preference screen and the notification log against stored rows.
 * Preferences come in two layers: one row per user with the key ALL for the defaults, and optional
 * rows per action that override it. The preference tests save, override and clear through the
 * buttons and compare the grid with the table and the audit log. The log tests insert rows with
 * chosen times and tenants before opening the screen, then narrow them with three combo boxes.
 * Rights are granted or revoked at set moments, because both opening and saving depend on them.
 */
#include "ScreenChecks.h"
#include "VCRegisterFixture.h"
#include "villagecare/mdlVCNotification.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace vc_notification_screens_test {

using namespace mdlVCNotification;

namespace {

// Counted in the database, so the expected number of rows follows whatever actions are registered
// for the module.
const char* const kCountVillageCareActions =
    "SELECT COUNT(*) FROM tbl_NotificationAction a JOIN tbl_SystemModule m ON m.ModuleID = a.ModuleID "
    "WHERE m.ModuleKey = 'VILLAGECARE'";

// The signed-in user BOSS starts with the two view rights. OLD TIMER is inactive and ZED belongs
// to another tenant, so either one appearing in the user list would mean its filter has broken.
class VCNotificationScreenTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({kPrefViewKey, kLogViewKey});
        colleague = AddStaff("ann", "ANN KAY", true, tenant);
        AddStaff("old", "OLD TIMER", false, tenant);
        AddStaff("zed", "ZED", true, otherTenant);
    }
    int AddStaff(const QString& name, const QString& fullName, bool active, int tenantId)
    {
        return Insert("INSERT INTO tbl_User (TenantID, Username, FullName, Email, Phone, IsActive) "
                      "VALUES (?, ?, ?, ?, '0771234567', ?)",
                      {tenantId, name, fullName, name + QStringLiteral("@vorn.test"), active ? 1 : 0}, "UserID");
    }
    QCheckBox* Box(const char* name) const { return Control<QCheckBox>(name); }
    QStringList Items(const char* combo) const
    {
        QStringList items;
        for (int i = 0; i < Control<QComboBox>(combo)->count(); ++i)
            items << Control<QComboBox>(combo)->itemText(i);
        return items;
    }
    // Columns 2 to 5 of the VCCERT_ISSUE row hold email, SMS, in-app and the override mark. A
    // missing row gives an empty list, so the comparison fails without a null pointer being
    // followed.
    QStringList Channels() const
    {
        const QTreeWidgetItem* row = Row(QStringLiteral("VCCERT_ISSUE"), 0);
        return row ? QStringList{row->text(2), row->text(3), row->text(4), row->text(5)} : QStringList{};
    }
    static int Prefs() { return Count("SELECT COUNT(*) FROM tbl_VC_NotificationPreference"); }
    // A tenantId of 0 stands for the fixture's own tenant. The creation time is passed in so that
    // the test controls the newest-first order.
    int AddLog(const QString& action, const QString& channel, const QString& status, const QString& created,
               int userId, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_VC_NotificationLog (TenantID, ActionKey, RecipientUserID, RecipientAddress, "
                      "ChannelType, AlertTitle, Status, CreatedDate) VALUES (?, ?, ?, 'desk@vorn.test', ?, 'Notice', "
                      "?, ?)",
                      {tenantId ? tenantId : tenant, action, userId, channel, status, created}, "NotificationLogID");
    }

    int colleague = 0;
};

} // namespace

TEST_F(VCNotificationScreenTest, AUserWithoutPreferencesSeesTheDefaultsAndOnlyThemselfWithoutTheEditRight)
{
    ASSERT_TRUE(OpenMenuRow("VC_NOTIFPREF"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VILLAGE CARE - NOTIFICATION PREFERENCES");
    ASSERT_EQ(Control<QComboBox>("cmbUser")->count(), 1);
    EXPECT_EQ(Control<QComboBox>("cmbUser")->currentText(), "BOSS   [BOSS]");
    for (const char* box : {"chkGlobalEmail", "chkGlobalSMS", "chkGlobalInApp"})
        EXPECT_TRUE(Box(box)->isChecked()) << box;
    EXPECT_EQ(Control<QLineEdit>("txtQuietStart")->text(), "");
    EXPECT_EQ(Control<QLabel>("lblRowAction")->text(), "(pick a row to override)");
    EXPECT_EQ(List()->topLevelItemCount(), Count(kCountVillageCareActions));
    EXPECT_GT(List()->topLevelItemCount(), 0);
    EXPECT_EQ(ColumnTexts(2), QStringList(List()->topLevelItemCount(), QStringLiteral("(default)")));
    EXPECT_EQ(ColumnTexts(5), QStringList(List()->topLevelItemCount(), QString()));
    EXPECT_EQ(Channels(), (QStringList{"(default)", "(default)", "(default)", ""}));
    // The first form is destroyed so that the next opening builds its user list afresh, with the
    // edit right granted in between.
    delete form.data();

    Grant({kPrefEditKey});
    ASSERT_TRUE(OpenMenuRow("VC_NOTIFPREF"));
    EXPECT_EQ(Items("cmbUser"), (QStringList{"ANN KAY   [ann]", "BOSS   [BOSS]"}));
    EXPECT_EQ(Control<QComboBox>("cmbUser")->currentText(), "BOSS   [BOSS]");
    Choose("cmbUser", QStringLiteral("ANN KAY   [ann]"));
    EXPECT_EQ(Control<QLabel>("lblUserNote")->text(), "ann@vorn.test  |  0771234567");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCNotificationScreenTest, DefaultsAndAnOverrideAreSavedAndOnlyAnExistingOverrideIsCleared)
{
    ASSERT_TRUE(OpenMenuRow("VC_NOTIFPREF"));
    Box("chkGlobalSMS")->setChecked(false);
    Type("txtQuietStart", QStringLiteral(" 22:00 "));
    Type("txtQuietEnd", QStringLiteral("06:30"));
    Click("cmdSaveGlobal");
    Click("cmdSaveRow");
    Click("cmdClearRow");
    EXPECT_EQ(msgs.texts, (QStringList{"Defaults saved.", "Pick an action row first.", "Pick a row first."}));
    // The defaults are a preference row like the others, with 'ALL' as its action key. The start
    // time was typed with blanks around it and is stored trimmed as '22:00'.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_NotificationPreference WHERE UserID = ? AND ActionKey = 'ALL' "
                    "AND SMSEnabled = 0 AND EmailEnabled = 1 AND QuietHoursStart = '22:00' AND QuietHoursEnd = '06:30'",
                    {user}),
              1);

    msgs.Clear();
    ClickRow(QStringLiteral("VCCERT_ISSUE"), 0);
    EXPECT_EQ(Control<QLabel>("lblRowAction")->text(), "VCCERT_ISSUE");
    EXPECT_FALSE(Box("chkRowSMS")->isChecked()); // copied from the defaults
    Box("chkRowEmail")->setChecked(false);
    Box("chkRowSMS")->setChecked(true);
    Click("cmdSaveRow");
    EXPECT_EQ(msgs.texts, QStringList{"Override saved for VCCERT_ISSUE"});
    EXPECT_EQ(Channels(), (QStringList{"No", "Yes", "Yes", "Override"}));
    // An override stores empty quiet hours; the range from 22:00 to 06:30 stays with the 'ALL'
    // row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_NotificationPreference WHERE ActionKey = 'VCCERT_ISSUE' "
                    "AND QuietHoursStart = '' AND QuietHoursEnd = ''"),
              1);

    msgs.Clear();
    // The queued No answers the first click and leaves the override in place; the second click is
    // confirmed and removes it.
    msgs.answers = {MsgResult::No};
    ClickRow(QStringLiteral("VCCERT_ISSUE"), 0);
    EXPECT_TRUE(Box("chkRowSMS")->isChecked()); // the override's own flags
    Click("cmdClearRow");
    EXPECT_EQ(msgs.texts, QStringList{"Remove the per-action override for VCCERT_ISSUE?\nIt will inherit the defaults "
                                      "instead."});
    Click("cmdClearRow");
    EXPECT_EQ(msgs.texts.last(), "Override cleared.");
    EXPECT_EQ(Channels(), (QStringList{"(default)", "(default)", "(default)", ""}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_NotificationPreference' "
                    "AND Action = 'DELETE' AND Description = ?",
                    {QStringLiteral("Cleared override | User %1 | Action VCCERT_ISSUE").arg(user)}),
              1);

    msgs.Clear();
    // The question still comes first, so the refusal is the second message. The audit count stays
    // at 1: a clear that finds nothing to delete writes no audit row.
    ClickRow(QStringLiteral("VCCERT_ISSUE"), 0);
    Click("cmdClearRow");
    EXPECT_EQ(msgs.texts.value(1), "There is no override for VCCERT_ISSUE.");
    EXPECT_FALSE(msgs.Contains("Override cleared."));
    EXPECT_EQ(AuditRows("tbl_VC_NotificationPreference", "DELETE"), 1);
    EXPECT_EQ(Prefs(), 1); // the defaults stay
}

TEST_F(VCNotificationScreenTest, QuietHoursAreTwentyFourHourTimesGivenTogether)
{
    ASSERT_TRUE(OpenMenuRow("VC_NOTIFPREF"));
    const QString fromBox = QStringLiteral("Quiet From: enter a 24-hour time as hh:mm, from 00:00 to 23:59.");
    const QString toBox = QStringLiteral("To: enter a 24-hour time as hh:mm, from 00:00 to 23:59.");
    const QString together = QStringLiteral("Enter both Quiet From and To, or neither.");
    const struct {
        const char* from;
        const char* to;
        const QString& refusal;
    } cases[] = {{"25:99", "06:00", fromBox},     {"22:00", "6:30 am", toBox}, {"10:00 PM", "06:00", fromBox},
                 {"22:00", "", together},         {"", "06:00", together},     {"23:59", "24:00", toBox},
                 {"22:00:00", "06:00", fromBox}};
    // A malformed time names the box at fault, and a missing one asks for both. "24:00" lies past
    // the last minute of the day, "22:00:00" carries seconds, and "10:00 PM" and "6:30 am" are
    // twelve-hour forms.
    for (const auto& c : cases) {
        msgs.Clear();
        Type("txtQuietStart", QString::fromLatin1(c.from));
        Type("txtQuietEnd", QString::fromLatin1(c.to));
        Click("cmdSaveGlobal");
        EXPECT_EQ(msgs.texts, QStringList{c.refusal}) << c.from << " - " << c.to;
    }
    EXPECT_EQ(Prefs(), 0);
    msgs.Clear();
    Type("txtQuietStart", QStringLiteral("00:00"));
    Type("txtQuietEnd", QStringLiteral("23:59"));
    Click("cmdSaveGlobal");
    EXPECT_EQ(msgs.texts, QStringList{"Defaults saved."});
}

TEST_F(VCNotificationScreenTest, AnotherUsersPreferencesNeedTheEditRightAtEverySave)
{
    Grant({kPrefEditKey});
    ASSERT_TRUE(OpenMenuRow("VC_NOTIFPREF"));
    Choose("cmbUser", QStringLiteral("ANN KAY   [ann]"));
    ClickRow(QStringLiteral("VCCERT_ISSUE"), 0);
    // The right is withdrawn while the form still shows ann with a row picked. The refusals
    // therefore come from a check made on saving, not from the one made on opening.
    RevokeAll();
    Grant({kPrefViewKey});
    Click("cmdSaveRow");
    Click("cmdSaveGlobal");
    EXPECT_EQ(msgs.texts, (QStringList{"You can only edit your own preferences.",
                                       "You can only edit your own preferences."}));
    EXPECT_EQ(Prefs(), 0);
    QString message;
    // This calls the module with no screen in between. It refuses by itself, so a caller that
    // bypasses the form meets the same rule.
    EXPECT_FALSE(ClearNotificationPreference(colleague, QStringLiteral("VCCERT_ISSUE"), &message));
    EXPECT_EQ(message, "You can only edit your own preferences.");
}

TEST_F(VCNotificationScreenTest, AnEmptyLogOffersTheVillageCareActions)
{
    ASSERT_TRUE(OpenMenuRow("VC_NOTIF_LOG"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "VILLAGE CARE - NOTIFICATION LOG");
    const auto* actions = Control<QComboBox>("cmbAction");
    EXPECT_EQ(actions->itemText(0), "ALL");
    // With no log rows to draw from, the list holds ALL plus the module's registered actions. Once
    // rows exist, the logged actions take their place, as the next test shows.
    EXPECT_EQ(actions->count(), 1 + Count(kCountVillageCareActions));
    EXPECT_GE(actions->findText(QStringLiteral("VCCERT_ISSUE")), 1);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_TRUE(
        Control<QLabel>("lblFooter")->text().startsWith("0 log row(s) shown (latest 200 max). Refreshed at "));
}

TEST_F(VCNotificationScreenTest, TheLogShowsTheNewest200MatchingRowsOfTheTenant)
{
    // These are 201 rows one minute apart, one more than the screen shows. The hour is i / 60 + 10
    // and the minute i % 60, padded to two digits: i = 0 gives 10:00, which drops out, and i = 200
    // gives 13:20, the newest.
    for (int i = 0; i < 201; ++i)
        AddLog(QStringLiteral("VC_ALERT_CRITICAL"), QStringLiteral("EMAIL"), QStringLiteral("SENT"),
               QStringLiteral("2026-03-01 %1:%2:00").arg(i / 60 + 10).arg(i % 60, 2, 10, QLatin1Char('0')), user);
    // The February rows are older than the 201 alerts, so they are missing from the unfiltered
    // view and turn up once a filter removes the alerts.
    AddLog(QStringLiteral("VCCERT_ISSUE"), QStringLiteral("SMS"), QStringLiteral("FAILED"),
           QStringLiteral("2026-02-01 09:00:00"), colleague);
    // No user has the id 99999, so the recipient is shown with an empty name before the address.
    AddLog(QStringLiteral("VCCERT_ISSUE"), QStringLiteral("INAPP"), QStringLiteral("PENDING"), // the column's default
           QStringLiteral("2026-02-01 08:00:00"), 99999);
    AddLog(QStringLiteral("ELSEWHERE"), QStringLiteral("SMS"), QStringLiteral("FAILED"),
           QStringLiteral("2026-02-01 08:00:00"), 0, otherTenant);

    ASSERT_TRUE(OpenMenuRow("VC_NOTIF_LOG"));
    QStringList offered = Items("cmbAction");
    EXPECT_EQ(offered.takeFirst(), "ALL");
    // Sorting takes the combo's own order out of the comparison. ELSEWHERE is absent because
    // another tenant logged it.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"VCCERT_ISSUE", "VC_ALERT_CRITICAL"}));
    ASSERT_EQ(List()->topLevelItemCount(), 200);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "2026-03-01 13:20");
    EXPECT_EQ(List()->topLevelItem(0)->text(4), "BOSS <desk@vorn.test>");
    EXPECT_TRUE(Control<QLabel>("lblFooter")->text().startsWith("200 log row(s) shown (latest 200 max). "));

    // The limit of 200 has to be applied after the filters. Taking the newest 200 rows first would
    // leave nothing but alerts, and the first three cases would come back empty.
    const struct {
        const char* action;
        const char* status;
        const char* channel;
        QStringList recipients;
    } cases[] = {
        {"VCCERT_ISSUE", "ALL", "ALL", {"ANN KAY <desk@vorn.test>", " <desk@vorn.test>"}},
        {"ALL", "PENDING", "ALL", {" <desk@vorn.test>"}},
        {"ALL", "ALL", "SMS", {"ANN KAY <desk@vorn.test>"}},
        {"VC_ALERT_CRITICAL", "FAILED", "ALL", {}},
    };
    for (const auto& c : cases) {
        // A changed combo refreshes the list without a button. Setting the three together in each
        // pass leaves no choice over from the case before.
        Choose("cmbAction", QString::fromLatin1(c.action));
        Choose("cmbStatus", QString::fromLatin1(c.status));
        Choose("cmbChannel", QString::fromLatin1(c.channel));
        EXPECT_EQ(ColumnTexts(4), c.recipients) << c.action << " " << c.status << " " << c.channel;
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

} // namespace vc_notification_screens_test
