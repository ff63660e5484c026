/*
 * Checks both sides of the audit log: writing entries, which must not disturb the caller even when
 * it fails, and reading them back through a filter and the viewer form. The fixture signs in a
 * user who may view the log. Tests that need chosen dates insert rows directly, while the others
 * go through WriteAuditLog. Expected lists run from newest to oldest, so the order of the inserts
 * is part of each test.
 */
#include "SettingsAreaFixture.h"
#include "admin/forms/frmAuditLog.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace mdlAuditLog;

namespace {

class AuditLogTest : public SettingsAreaTest {
protected:
    void SetUp() override
    {
        SettingsAreaTest::SetUp();
        // Signing in fills the session from which WriteAuditLog takes the tenant, branch and user,
        // as the first test checks.
        SignInTenant(AddBranch("Main"), {"AUDITLOG_VIEW"});
    }

    // A row of the current tenant dated `when` (the viewer filters on that date).
    static void AddRow(const QString& action, const QDateTime& when, int userId = kUser, int tenant = kTenant)
    {
        // Goes around WriteAuditLog, which has no parameter for the date. The table is tbl_Test
        // for each row, which the table filter case relies on.
        Exec("INSERT INTO tbl_AuditLog (TenantID, UserID, TableName, Action, Description, LogDate) "
             "VALUES (?, ?, 'tbl_Test', ?, 'row', ?)",
             {tenant, userId, action, db::DateTimeText(when)});
    }
    // An empty result is not a failure here; just a load that returns false is, and its error text
    // is printed.
    static QList<AuditRow> Load(const AuditFilter& filter)
    {
        QList<AuditRow> rows;
        QString error;
        EXPECT_TRUE(LoadAuditLog(filter, &rows, &error)) << error.toStdString();
        return rows;
    }
};

// Worked out once at program start. Noon keeps a row well inside its day, so adding whole days
// moves it cleanly to another date.
const QDateTime kNoon(QDate::currentDate(), QTime(12, 0));

} // namespace

TEST_F(AuditLogTest, WritesOneRowOfTheLoginWithTheTextsAsPassed)
{
    // Quotes and a percent sign would show up as damage if the text were pasted into the SQL or
    // used as a format string.
    const QString text = QStringLiteral("Party 'O'Neil' saved; 100% done");
    WriteAuditLog("tbl_Party", "insert", 0, 42, text);
    WriteAuditLog("tbl_Party", "update", 42, 42, text); // the same second: both kept
    // Both rows can carry the same time, so the id gives the order.
    auto rs = gConn.Query("SELECT * FROM tbl_AuditLog ORDER BY LogID");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Int("TenantID"), kTenant);
    EXPECT_EQ(rs->Int("BranchID"), gBranchID);
    EXPECT_EQ(rs->Int("UserID"), kUser);
    EXPECT_EQ(rs->Text("TableName"), "tbl_Party");
    // The action was passed in lower case and is stored in upper case.
    EXPECT_EQ(rs->Text("Action"), "INSERT");
    EXPECT_EQ(rs->Int("NewRefID"), 42);
    EXPECT_EQ(rs->Text("Description"), text);
    EXPECT_FALSE(rs->Text("LogDate").isEmpty());
    rs->MoveNext();
    EXPECT_EQ(rs->Text("Action"), "UPDATE");
}

TEST_F(AuditLogTest, FailuresNeverReachTheCaller)
{
    // This action has 20 characters and is kept; the next one has 21 and its row is lost without a
    // word. The table name of 101 characters is lost in the same way.
    WriteAuditLog("tbl_Party", "ENSURE_DEFAULTS_FAIL", 0, 0, "fits exactly");
    WriteAuditLog("tbl_Party", "ENSURE_DEFAULTS_FAILS", 0, 0, "action too long");
    WriteAuditLog(QString(101, 't'), "INSERT", 0, 0, "table name too long");
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_AuditLog").toInt(), 1);

    // Without its table: nothing shown, and inside the caller's transaction the caller's
    // own work survives (PostgreSQL would otherwise refuse every later statement).
    Exec("DROP TABLE tbl_AuditLog");
    WriteAuditLog("tbl_Party", "DELETE", 42, 0, "no table");
    {
        // The failing audit write comes first inside the transaction, so the branch insert and the
        // commit after it show whether the transaction is still usable.
        db::Transaction tx(gConn);
        WriteAuditLog("tbl_Branch", "INSERT", 0, 1, "lost");
        Exec("INSERT INTO tbl_Branch (TenantID, BranchName, IsActive) VALUES (?, 'Kept', 1)", {kTenant});
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Branch WHERE BranchName = 'Kept'").toInt(), 1);
    // A lost audit entry must not raise a message box either.
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(AuditLogTest, ViewerFiltersByPeriodActionTableAndUser)
{
    const int alice = AddUser("alice");
    const QDate today = QDate::currentDate();
    // Forty days back lies outside the range from yesterday to today, but inside the sixty-day one
    // used below.
    AddRow("INSERT", kNoon.addDays(-40), alice);
    AddRow("DELETE", kNoon.addDays(-1), alice);
    AddRow("APPROVE", kNoon, alice);
    // The last second of the day is still part of the end date, so the filter has to cover that
    // day in full.
    AddRow("DELETE", QDateTime(today, QTime(23, 59, 59)), 999); // no such user
    AddRow("DELETE", kNoon, alice, kTenant + 1);                 // another tenant's

    // The filter holds from, to, table, action and user in that order, and user 0 means any. The
    // action matches in any case, as "delete" shows, and a reversed period gives an empty list
    // instead of an error.
    struct Case {
        const char* name;
        AuditFilter filter;
        QStringList actions; // newest first
    } const cases[] = {
        {"the whole day range", {today.addDays(-1), today, {}, {}, 0}, {"DELETE", "APPROVE", "DELETE"}},
        {"ALL is any action", {today.addDays(-1), today, "ALL", "ALL", 0}, {"DELETE", "APPROVE", "DELETE"}},
        {"one action", {today.addDays(-60), today, {}, "delete", 0}, {"DELETE", "DELETE"}},
        {"one user", {today.addDays(-60), today, {}, {}, alice}, {"APPROVE", "DELETE", "INSERT"}},
        {"one table", {today.addDays(-60), today, "tbl_Other", {}, 0}, {}},
        {"from after to", {today, today.addDays(-1), {}, {}, 0}, {}},
        {"a single past day", {today.addDays(-1), today.addDays(-1), {}, {}, 0}, {"DELETE"}},
    };
    for (const Case& c : cases) {
        QStringList actions;
        for (const AuditRow& r : Load(c.filter))
            actions << r.action;
        EXPECT_EQ(actions, c.actions) << c.name;
    }

    const QList<AuditRow> rows = Load({today, today, {}, "APPROVE", 0});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].username, "alice");
    // The time is shown to the minute, without seconds.
    EXPECT_EQ(rows[0].logDate, kNoon.toString("yyyy-MM-dd hh:mm"));
    EXPECT_EQ(Load({today, today, {}, "DELETE", 0}).value(0).username, ""); // unknown user: empty
}

TEST_F(AuditLogTest, ViewerDefaultsToThisMonthAndShowsTheNewest500)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // One hour before the current month begins, so it falls just outside it.
    AddRow("UPDATE", QDateTime(first.addDays(-1), QTime(23, 0)));
    {
        // A single transaction spares a commit for each of the several hundred writes.
        db::Transaction tx(gConn);
        for (int i = 0; i < kAuditListLimit + 5; ++i)
            WriteAuditLog("tbl_Test", "INSERT", 0, i + 1, "bulk");
        ASSERT_TRUE(tx.Commit());
    }
    const QList<AuditRow> rows = Load({});
    ASSERT_EQ(rows.size(), kAuditListLimit);
    // The ids run from 1 to 505 with a limit of 500, so the newest is 505 and the oldest still
    // listed is 6.
    EXPECT_EQ(rows.first().newRefId, kAuditListLimit + 5);
    EXPECT_EQ(rows.last().newRefId, 6);
}

TEST_F(AuditLogTest, FormLoadsThePeriodForTheChosenAction)
{
    AddRow("INSERT", kNoon);
    AddRow("DELETE", kNoon);
    AddRow("POST", kNoon);
    auto form = std::make_unique<frmAuditLog>();
    form->show();
    ASSERT_TRUE(form->isVisible());
    // Widgets are found by object name, so renaming one in the form breaks these lookups.
    auto* list = form->findChild<QTreeWidget*>("lvwData");
    auto* action = form->findChild<QComboBox*>("cmbAction");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form->findChild<QDateEdit*>("dtpFrom")->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(form->findChild<QDateEdit*>("dtpTo")->date(), today);
    EXPECT_EQ(action->currentText(), "ALL");
    EXPECT_EQ(list->topLevelItemCount(), 0); // empty until the first load

    form->findChild<QPushButton*>("cmdLoad")->click();
    EXPECT_EQ(list->topLevelItemCount(), 3);
    // All three rows have the same date, so the one entered last comes first.
    EXPECT_EQ(list->topLevelItem(0)->text(4), "POST");

    // Choosing an action does not reload the list; it keeps its three rows until Ctrl+L.
    action->setCurrentText("DELETE");
    QTest::keyClick(action, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); // not the shortcut
    EXPECT_EQ(list->topLevelItemCount(), 3);
    // The key goes to the combo box, which shows that the shortcut works while a child widget has
    // the focus.
    QTest::keyClick(action, Qt::Key_L, Qt::ControlModifier);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(4), "DELETE");

    QTest::keyClick(action, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(AuditLogTest, FormWithoutTheViewRightDoesNotOpen)
{
    // Replaces the rights given in SetUp with none before the form is made.
    SignInTenant(0, {});
    auto form = std::make_unique<frmAuditLog>();
    form->show();
    // Calling show() leaves the form hidden, with the refusal as the one message.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Audit Log View\" (AUDITLOG_VIEW). No role holds it yet."});
}
