/*
 * Checks the audit trail screen by writing rows straight into tbl_AuditLog and reading the list
 * back through its widgets. Tests log entries with known users, tables, actions and times, open
 * the form and compare columns, mostly column 5, where the NewRefID given to Log serves as a
 * marker for the row. The first test goes through the menu, the defaults, the colours, the filters
 * and the refusal; the second goes through day boundaries and the row limit. Rows are logged
 * before the form opens or is reloaded with F9, so a new step should keep that order.
 */
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "books/mdlAuditTrail.h"
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class AuditTrailTest : public AdminFormTest {
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        alice = AddUser(QStringLiteral("ALICE"), role);
        Grant({"AUDIT_TRAIL_VIEW"});
    }
    // A tenantId of 0 stands for the fixture's own tenant. The description is built from action
    // and reference, "INSERT 41" for instance, and the returned LogID lets a test check the order.
    int Log(int userId, const char* table, const char* action, int newRef, const QDateTime& when, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_AuditLog (TenantID, UserID, TableName, Action, OldRefID, NewRefID, Description, "
                      "LogDate) VALUES (?, ?, ?, ?, 0, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, userId, QString::fromLatin1(table), QString::fromLatin1(action),
                       newRef, QStringLiteral("%1 %2").arg(action).arg(newRef), db::DateTimeText(when)},
                      "LogID");
    }
    QTreeWidget* Entries() const { return Control<QTreeWidget>("lvwAudit"); }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < Entries()->topLevelItemCount(); ++i)
            texts << Entries()->topLevelItem(i)->text(column);
        return texts;
    }
    // Both dates are set before F9, so what the caller reads next was loaded with the complete
    // range.
    void Range(const QDate& from, const QDate& to) const
    {
        Control<QDateEdit>("dtpFrom")->setDate(from);
        Control<QDateEdit>("dtpTo")->setDate(to);
        QTest::keyClick(Entries(), Qt::Key_F9);
    }
    int alice = 0;
};

// One second past midnight lies within a range ending today at whatever hour the test runs.
const QDateTime kToday(QDate::currentDate(), QTime(0, 0, 1));

} // namespace

TEST_F(AuditTrailTest, OpensFromItsMenuOnThisMonthNewestFirstInColours)
{
    const int first = Log(user, "tbl_Receipt", "INSERT", 41, kToday);
    Log(alice, "tbl_Voucher", "cancel", 42, kToday);
    Log(999, "tbl_Party", "UPDATE", 43, kToday); // a user who is not there
    const int last = Log(alice, "tbl_PeriodLock", "LOCK", 44, kToday);
    // Another tenant's entry, which must stay out of the list although its date and user fit.
    Log(user, "tbl_Receipt", "INSERT", 45, kToday, AddTenant("OTHER"));
    const QDate monthStart(kToday.date().year(), kToday.date().month(), 1);
    // One second before the month starts, so just outside the default range.
    Log(user, "tbl_Receipt", "INSERT", 46, QDateTime(monthStart.addDays(-1), QTime(23, 59, 59)));

    form = OpenMenuRow("AUDIT_TRAIL");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmAuditTrail");
    EXPECT_EQ(form->windowTitle(), " AUDIT TRAIL");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "AUDIT TRAIL");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), monthStart);
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), kToday.date());
    auto* users = Control<QComboBox>("cmbUser");
    EXPECT_EQ(users->currentText(), "-- ALL --");
    // The "-- ALL --" entry and two users; the unknown id 999 in the log adds no entry.
    EXPECT_EQ(users->count(), 3);
    auto* tables = Control<QComboBox>("cmbTable");
    EXPECT_EQ(tables->count(), 12);
    EXPECT_EQ(tables->itemText(1), "tbl_TicketInvoice");

    // The four entries carry the same time, so this order can only come from the LogID, highest
    // first. The ids are consecutive: 44 has last, 43 last - 1, 42 last - 2 and 41 first.
    EXPECT_EQ(Column(0), (QStringList{QString::number(last), QString::number(last - 1), QString::number(last - 2),
                                      QString::number(first)}));
    EXPECT_EQ(Column(1).first(), kToday.toString("dd/MM/yyyy HH:mm:ss"));
    // User 999 gives an empty name, yet the row is still listed.
    EXPECT_EQ(Column(2), (QStringList{"ALICE", "", "ALICE", "BOSS"}));
    EXPECT_EQ(Column(5), (QStringList{"44", "43", "42", "41"})) << "the record's id";
    const auto colour = [&](int row) { return Entries()->topLevelItem(row)->foreground(4).color(); };
    EXPECT_EQ(colour(2), QColor(204, 0, 0)) << "a small-letter action is coloured as in capitals";
    EXPECT_EQ(colour(1), QColor(102, 51, 0));
    EXPECT_EQ(colour(3), QColor(51, 102, 0));
    EXPECT_NE(colour(0), QColor(204, 0, 0));
    EXPECT_EQ(Entries()->topLevelItem(0)->foreground(4).style(), Qt::NoBrush) << "LOCK keeps the list's colour";

    // A choice reloads at once; "-- ALL --" takes the filter away again.
    Choose("cmbUser", "ALICE");
    EXPECT_EQ(Column(5), (QStringList{"44", "42"}));
    Choose("cmbTable", "tbl_Voucher");
    // The two filters work together: ALICE has 44 and 42, and only 42 is on tbl_Voucher.
    EXPECT_EQ(Column(5), QStringList{"42"});
    Choose("cmbUser", "-- ALL --");
    Choose("cmbTable", "-- ALL --");
    EXPECT_EQ(Column(5).size(), 4);

    // The right is taken away after a successful opening, so the second opening shows that it is
    // checked again.
    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(OpenMenuRow("AUDIT_TRAIL"));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("Access Denied"));
}

TEST_F(AuditTrailTest, RangesTakeWholeDaysAndTheListStopsAtTheThousandNewest)
{
    const QDate day(2024, 3, 10);
    // Four entries around the edges of one day: 1 and 4 lie just outside it, 2 and 3 on its first
    // and last second.
    Log(user, "tbl_Cheque", "INSERT", 1, QDateTime(day.addDays(-1), QTime(23, 59, 59)));
    Log(user, "tbl_Cheque", "INSERT", 2, QDateTime(day, QTime(0, 0, 0)));
    Log(user, "tbl_Cheque", "INSERT", 3, QDateTime(day, QTime(23, 59, 59)));
    Log(user, "tbl_Cheque", "INSERT", 4, QDateTime(day.addDays(1), QTime(0, 0, 0)));
    ASSERT_TRUE(Open("frmAuditTrail"));
    Range(day, day);
    EXPECT_EQ(Column(5), (QStringList{"3", "2"}));
    Range(day.addDays(-1), day.addDays(1));
    EXPECT_EQ(Column(5).size(), 4);
    Range(day.addDays(1), day);
    EXPECT_EQ(Entries()->topLevelItemCount(), 0) << "a From after the To gives an empty list";
    EXPECT_TRUE(msgs.texts.isEmpty());

    {
        // One transaction covers the whole batch, which spares a commit for each of the many
        // inserts. It is committed before the list is reloaded.
        db::Transaction tx(gConn);
        for (int i = 0; i < mdlAuditTrail::kTrailLimit + 5; ++i)
            Log(user, "tbl_Party", "UPDATE", 100 + i, QDateTime(day.addDays(5), QTime(10, 0)));
        ASSERT_TRUE(tx.Commit());
    }
    Range(day, day.addDays(5));
    ASSERT_EQ(Entries()->topLevelItemCount(), mdlAuditTrail::kTrailLimit);
    // The references run from 100 to 100 + kTrailLimit + 4 at one and the same time. The limit
    // drops the five lowest, 100 to 104, along with the older tbl_Cheque rows, so 105 comes last.
    EXPECT_EQ(Column(5).first(), QString::number(100 + mdlAuditTrail::kTrailLimit + 4));
    EXPECT_EQ(Column(5).last(), QString::number(105));
}
