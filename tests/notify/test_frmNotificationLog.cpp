/*
 * Opens the notification log screen, loads it with date, channel and status filters and compares
 * the listed rows. Rows are inserted straight into the log table with fixed times, so the expected
 * order and the day limits do not depend on when the tests run; only the opening test uses the
 * current time. The list stays empty until a load is asked for, by the button or by Ctrl+L, so
 * Filter sets its four controls first and clicks load last.
 */
#include "NotifyScreenFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class NotificationLogFormTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        // Removes the rows of all tenants, so that the lists hold only what the test itself adds.
        // The base set-up has to run first.
        Exec("DELETE FROM tbl_NotificationLog");
        Grant({"NOTIFICATIONLOG_VIEW"});
    }
    QWidget* OpenLog() { return OpenMenuRow("NOTIFICATION_LOG"); }
    void AddRow(const QString& sentAt, const QString& action, const QString& channel, const QString& status,
                int tenantId = 0) const
    {
        // A tenantId of 0 means the fixture's tenant. Only FAILED rows get an error text, which
        // lets a test check the error column by status.
        Exec("INSERT INTO tbl_NotificationLog (TenantID, BranchID, ActionKey, RefID, Channel, RecipientName, "
             "RecipientAddress, MessageSent, SentAt, Status, ErrorMsg) VALUES (?, 1, ?, 1, ?, 'Acme', '0771234567', "
             "'Hi', ?, ?, ?)",
             {tenantId ? tenantId : tenant, action, channel, sentAt, status,
              status == "FAILED" ? QStringLiteral("HTTP 500") : QString()});
    }
    void Filter(const QDate& from, const QDate& to, const QString& channel, const QString& status) const
    {
        // All four filters are set on each call, so no value of an earlier case is carried over.
        Control<QDateEdit>("dtpFrom")->setDate(from);
        Control<QDateEdit>("dtpTo")->setDate(to);
        Choose("cmbChannel", channel);
        Choose("cmbStatus", status);
        Click("cmdLoad");
    }
    QStringList Items(const char* combo) const { return ComboItems(Control<QComboBox>(combo)); }
};

} // namespace

TEST_F(NotificationLogFormTest, OpensFromItsMenuRowWithThisMonthAndAnEmptyList)
{
    // This row lies inside the default range, so the empty list after opening proves that nothing
    // was loaded yet, not that nothing matched.
    AddRow(db::NowText(), "RECEIPT_CREATE", "SMS", "SENT");
    ASSERT_TRUE(OpenLog());
    EXPECT_EQ(form->objectName(), "frmNotificationLog");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), " NOTIFICATION LOG");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_GE(List()->height(), 300);

    const QDate today = QDate::currentDate();
    // The default range runs from the first day of the current month to today.
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);
    EXPECT_EQ(Items("cmbChannel"), (QStringList{"ALL", "SMS", "WHATSAPP", "EMAIL"}));
    EXPECT_EQ(Items("cmbStatus"), (QStringList{"ALL", "SENT", "FAILED", "SKIPPED"}));
    EXPECT_EQ(Control<QComboBox>("cmbChannel")->currentText(), "ALL");
    EXPECT_EQ(Control<QComboBox>("cmbStatus")->currentText(), "ALL");
    EXPECT_EQ(List()->topLevelItemCount(), 0);

    CtrlKey(Qt::Key_L);
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(List()->headerItem()->text(1), "Date/Time");
    const QTreeWidgetItem* line = List()->topLevelItem(0);
    EXPECT_EQ(line->text(0), "1");
    // The first 16 characters drop the seconds: "2024-03-10 12:30:15" is listed as "2024-03-10
    // 12:30".
    EXPECT_EQ(line->text(1), db::NowText().left(16));
    EXPECT_EQ(line->text(2), "RECEIPT_CREATE");
    EXPECT_EQ(line->text(5), "0771234567");
    EXPECT_EQ(line->text(6), "SENT");

    RevokeAll();
    EXPECT_EQ(OpenLog(), nullptr);
    EXPECT_EQ(msgs.texts.value(0), "Access Denied: This needs the right \"Notification Log View\" (NOTIFICATIONLOG_VIEW). No role holds it yet.");
}

TEST_F(NotificationLogFormTest, ListsTheTenantsRowsOfWholeDaysByChannelAndStatus)
{
    const int other = AddTenant("ELSEWHERE");
    // BEFORE and AFTER lie one second outside March 10, MIDNIGHT on its first second and LATE_SMS
    // on its last. They catch a range that loses the end of its last day or takes in the next
    // midnight.
    AddRow("2024-03-09 23:59:59", "BEFORE", "SMS", "SENT");
    AddRow("2024-03-10 00:00:00", "MIDNIGHT", "SMS", "SENT");
    AddRow("2024-03-10 12:30:15", "NOON_MAIL", "EMAIL", "FAILED");
    AddRow("2024-03-10 18:00:00", "SKIPPED_WA", "WHATSAPP", "SKIPPED");
    // SYSTEM is not offered as a channel filter, so this row can be found only under ALL.
    AddRow("2024-03-10 19:00:00", "OVERVIEW", "SYSTEM", "SKIPPED");
    AddRow("2024-03-10 23:59:59", "LATE_SMS", "SMS", "FAILED");
    AddRow("2024-03-11 00:00:00", "AFTER", "SMS", "SENT");
    AddRow("2024-03-10 10:00:00", "FOREIGN", "SMS", "SENT", other);
    ASSERT_TRUE(OpenLog());

    const QDate day(2024, 3, 10);
    // Both dates are inclusive: from March 9 to 11 the SMS rows with status SENT are AFTER,
    // MIDNIGHT and BEFORE. A range whose start is after its end gives an empty list without a
    // message.
    const struct {
        QDate from;
        QDate to;
        const char* channel;
        const char* status;
        QStringList actions; // newest first
    } cases[] = {
        {day, day, "ALL", "ALL", {"LATE_SMS", "OVERVIEW", "SKIPPED_WA", "NOON_MAIL", "MIDNIGHT"}},
        {day, day, "SMS", "ALL", {"LATE_SMS", "MIDNIGHT"}},
        {day, day, "ALL", "FAILED", {"LATE_SMS", "NOON_MAIL"}},
        {day, day, "ALL", "SKIPPED", {"OVERVIEW", "SKIPPED_WA"}},
        {day, day, "WHATSAPP", "SKIPPED", {"SKIPPED_WA"}},
        {day, day, "EMAIL", "SENT", {}},
        {day.addDays(-1), day.addDays(1), "SMS", "SENT", {"AFTER", "MIDNIGHT", "BEFORE"}},
        {day.addDays(1), day, "ALL", "ALL", {}},
    };
    for (const auto& c : cases) {
        Filter(c.from, c.to, c.channel, c.status);
        EXPECT_EQ(ColumnTexts(2), c.actions) << c.from.toString().toStdString() << " " << c.channel << " " << c.status;
    }
    EXPECT_TRUE(msgs.texts.isEmpty());
    Filter(day, day, "EMAIL", "FAILED");
    EXPECT_EQ(ColumnTexts(1), QStringList{"2024-03-10 12:30"});
    EXPECT_EQ(ColumnTexts(7), QStringList{"HTTP 500"});
}

TEST_F(NotificationLogFormTest, OnlyTheNewest500RowsAreListed)
{
    // The recursive query makes 501 rows with the same time in one statement. With the two rows
    // below there are 503, so the limit keeps NEWEST and 499 of the BULK rows.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 501) "
         "INSERT INTO tbl_NotificationLog (TenantID, ActionKey, Channel, SentAt, Status) "
         "SELECT ?, 'BULK', 'SMS', '2024-05-01 08:00:00', 'SENT' FROM n",
         {tenant});
    AddRow("2024-05-01 07:59:00", "OLDEST", "SMS", "SENT");
    AddRow("2024-05-01 09:00:00", "NEWEST", "SMS", "SENT");
    ASSERT_TRUE(OpenLog());
    Filter(QDate(2024, 5, 1), QDate(2024, 5, 1), "ALL", "ALL");
    ASSERT_EQ(List()->topLevelItemCount(), 500);
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "NEWEST");
    // Column 0 counts the listed rows from 1, so the last one reads 500.
    EXPECT_EQ(List()->topLevelItem(499)->text(0), "500");
    // OLDEST is a minute earlier than the BULK rows, so it must be cut off. Had the limit been
    // applied before sorting, it could have stayed.
    EXPECT_FALSE(ColumnTexts(2).contains("OLDEST"));
}
