/*
 * Checks which dates may be posted on and how fiscal years are named, using lock rows, tenant
 * records and settings written to the tables. A posting date is held against the tenant's greatest
 * lock date and against the end of the open fiscal year, and the outcome depends on the user's
 * rights and on answers queued in msgs before the call. Locking a period must leave a lock row
 * together with its audit row, or neither. Faults are armed on gConn by statement number and
 * switched off with 0 before the tables are read back.
 */
#include "BooksFixture.h"
#include "books/mdlPeriodLock.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace {

class PeriodLockTest : public BooksTest {
protected:
    void SetStartMonth(const QVariant& month) const
    {
        // A null month is allowed and leaves the tenant's start month unset.
        Exec("UPDATE tbl_Tenant SET FiscalYearStartMonth = ? WHERE TenantID = ?", {month, tenant});
    }
    // "lockId|tenant|date|reason|lockedBy" of every lock row, and the audit rows of locks.
    static QStringList LockRows()
    {
        QStringList rows;
        auto rs = gConn.Query("SELECT LockID, TenantID, LockUpToDate, Reason, LockedBy FROM tbl_PeriodLock ORDER BY LockID");
        // A query that gives no record set ends the loop at once, so the list is then empty.
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(rs->Int("LockID"))
                        .arg(rs->Int("TenantID"))
                        .arg(rs->Date("LockUpToDate").toString(Qt::ISODate), rs->Text("Reason"))
                        .arg(rs->Int("LockedBy"));
        return rows;
    }
    QStringList LockAudit() const { return AuditRows("tbl_PeriodLock"); }
    static QDateTime At(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
};

TEST_F(PeriodLockTest, TheGreatestLockOfTheTenantClosesItsDayAtAnyHour)
{
    // Without a lock row the date is invalid, and an invalid lock closes nothing, not even a day
    // in 2001.
    EXPECT_FALSE(mdlPeriodLock::GetPeriodLockDate().isValid());
    EXPECT_TRUE(mdlPeriodLock::CheckPostingDate(At(2001, 1, 1)));

    // The later date goes in first, so taking the newest row instead of the greatest date would
    // give 28 February. The other tenant's lock of 2026 must not count at all.
    AddLock(QDate(2025, 3, 31));
    AddLock(QDate(2025, 2, 28));
    AddLock(QDate(2026, 6, 30), AddTenant("OTHER"));
    EXPECT_EQ(mdlPeriodLock::GetPeriodLockDate(), QDate(2025, 3, 31));
    EXPECT_TRUE(mdlPeriodLock::IsDateLocked(QDate(2025, 3, 31)));
    EXPECT_FALSE(mdlPeriodLock::IsDateLocked(QDate(2025, 4, 1)));

    // One minute past midnight after the locked day is open, while 14:30 on the locked day is
    // refused: the time of day plays no part.
    EXPECT_TRUE(mdlPeriodLock::CheckPostingDate(At(2025, 4, 1, 0, 1)));
    EXPECT_TRUE(msgs.texts.isEmpty());
    EXPECT_FALSE(mdlPeriodLock::CheckPostingDate(At(2025, 3, 31, 14, 30)));
    ExpectOnlyBox(MsgButtons::OK, MsgIcon::Critical,
                  "Cannot post on 31-Mar-2025\r\n\r\nThis date is in a LOCKED period (locked up to "
                  "31-Mar-2025).\r\nContact your administrator to unlock or to post with override permission.");
}

TEST_F(PeriodLockTest, TheOverrideHolderIsAskedAndDecides)
{
    AddLock(QDate(2025, 3, 31));
    Grant({QStringLiteral("PERIOD_LOCK_OVERRIDE")});
    // Answers are used up in the order of the calls: Yes lets the first posting through, No stops
    // the second.
    msgs.answers = {MsgResult::Yes, MsgResult::No};
    msgs.inputs = {QStringLiteral("Late invoice")};
    EXPECT_TRUE(mdlPeriodLock::CheckPostingDate(At(2025, 1, 15)));
    // Checked between the two calls, because the second one asks again and the box would no longer
    // be the only one.
    ExpectOnlyBox(MsgButtons::YesNo, MsgIcon::Exclamation,
                  "Date 15-Jan-2025 is in a LOCKED period (locked up to 31-Mar-2025).\r\n\r\n"
                  "You have OVERRIDE permission. Continue posting?");
    EXPECT_FALSE(mdlPeriodLock::CheckPostingDate(At(2025, 1, 15)));
}

// When the lock cannot be read, the date is treated as locked. Answering "open" would let a
// posting into a closed period whenever the read fails.
TEST_F(PeriodLockTest, ALockThatCannotBeReadRefuses)
{
    gConn.FailNthStatement(1);
    EXPECT_FALSE(mdlPeriodLock::CheckPostingDate(At(2030, 1, 1)));
    // Armed again because the call before has used up the fault.
    gConn.FailNthStatement(1);
    EXPECT_TRUE(mdlPeriodLock::IsDateLocked(QDate(2030, 1, 1)));
    gConn.FailNthStatement(0);
    // One text for two calls: the posting check tells the user, whereas IsDateLocked just answers
    // true without a message.
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith(QLatin1String("Cannot post on 01-Jan-2030\r\n\r\nThe period lock could not be read")))
        << msgs.texts[0].toStdString();
}

TEST_F(PeriodLockTest, LockingAddsARowWithItsAuditOrNothing)
{
    Grant({QStringLiteral("PERIOD_LOCK_CREATE")});
    // Both tables are captured before the faults, so the comparison covers the lock rows and their
    // audit together. A failure at the third statement must also take back the lock row written by
    // the second.
    const QList<QStringList> before{LockRows(), LockAudit()};
    for (int statement : {1, 2, 3}) { // the read of the locks, the lock row, the audit row
        gConn.FailNthStatement(statement);
        EXPECT_FALSE(mdlPeriodLock::LockPeriod(QDate(2025, 2, 28), QStringLiteral("Month-end close")));
    }
    // Switched off before the tables are read, since these reads go through the same connection.
    gConn.FailNthStatement(0);
    EXPECT_EQ((QList<QStringList>{LockRows(), LockAudit()}), before);
    ASSERT_EQ(msgs.texts.size(), 3);
    for (const QString& text : msgs.texts)
        EXPECT_TRUE(text.startsWith(QLatin1String("Lock error: "))) << text.toStdString();

    // The apostrophes in the reason must reach the table unchanged.
    ASSERT_TRUE(mdlPeriodLock::LockPeriod(QDate(2025, 2, 28), QStringLiteral("O'Brien's close")));
    const int lockId = Count("SELECT MAX(LockID) FROM tbl_PeriodLock");
    EXPECT_EQ(LockRows(), QStringList{QStringLiteral("%1|%2|2025-02-28|O'Brien's close|%3").arg(lockId).arg(tenant).arg(user)});
    // %1 stands twice, so one arg fills both the old and the new reference with the lock's id.
    EXPECT_EQ(LockAudit(), QStringList{QStringLiteral("LOCK|%1|%1|%2|Locked up to 2025-02-28").arg(lockId).arg(user)});
    EXPECT_EQ(mdlPeriodLock::GetPeriodLockDate(), QDate(2025, 2, 28));

    // The same day locked again is told, and adds no second row to the history.
    msgs.Clear();
    // False means that no row was added, not that the day is open; the message carries the
    // difference.
    EXPECT_FALSE(mdlPeriodLock::LockPeriod(QDate(2025, 2, 28), QStringLiteral("again")));
    EXPECT_EQ(msgs.texts, QStringList{"The period is already locked up to 28-Feb-2025; nothing was added."});
    EXPECT_EQ(LockRows().size(), 1);
    EXPECT_EQ(LockAudit().size(), 1);
}

// The year is named after the one it starts in. With April as first month, 15 February 2025 lies
// in the year begun in 2024, so FY2024-25; a year starting in January has a single number. The
// second part has two digits, so 1999 gives FY1999-00.
TEST_F(PeriodLockTest, FiscalYearLabelsFollowTheStartMonth)
{
    struct Case {
        QVariant startMonth; // null: unset
        QDate day;
        const char* label;
    };
    const Case cases[] = {
        {4, QDate(2025, 2, 15), "FY2024-25"},  {4, QDate(2025, 4, 1), "FY2025-26"},
        {4, QDate(1999, 12, 1), "FY1999-00"},  {1, QDate(2025, 1, 1), "FY2025"},
        {1, QDate(2025, 12, 31), "FY2025"},    {QVariant(), QDate(2025, 3, 31), "FY2024-25"},
        {7, QDate(2025, 6, 30), "FY2024-25"},
    };
    for (const Case& c : cases) {
        SetStartMonth(c.startMonth);
        EXPECT_EQ(mdlPeriodLock::GetFiscalYearLabel(c.day), c.label) << c.day.toString(Qt::ISODate).toStdString();
    }
    SetStartMonth(QVariant());
    EXPECT_EQ(mdlPeriodLock::FiscalYearStartMonth(), 4);
    gTenantID = 99999; // no tenant row
    EXPECT_EQ(mdlPeriodLock::GetFiscalYearLabel(QDate(2025, 4, 1)), "FY2025-26");
    // A failed read is not the same as an unset month: the label falls back to the plain calendar
    // year, FY2025, instead of April's FY2025-26.
    gConn.FailNthStatement(1);
    EXPECT_EQ(mdlPeriodLock::GetFiscalYearLabel(QDate(2025, 4, 1)), "FY2025");
    gConn.FailNthStatement(0);
}

} // namespace

TEST_F(PeriodLockTest, TheFiscalYearsFirstMonthIsTheTenantsSetting)
{
    // The tenant record serves as the fallback: the blank and the unknown setting below must come
    // back to this 4.
    SetStartMonth(4); // the tenant record of earlier versions
    const auto setTo = [this](const QString& value) {
        // Deleted before the insert so that one row remains for the key, whatever the case before
        // has left.
        Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'FISCAL_YEAR_START_MONTH'", {tenant});
        Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'FISCAL_YEAR_START_MONTH', ?)",
             {tenant, value});
    };
    // A month may be given by name in any case or by number. With October as first month, 15
    // February 2025 belongs to the year begun in October 2024.
    struct Case {
        QString setting;
        int month;
        const char* label; // of 15-Feb-2025
    } const cases[] = {{"JANUARY", 1, "FY2025"}, {"july", 7, "FY2024-25"}, {"10", 10, "FY2024-25"},
                       {"", 4, "FY2024-25"},     {"SOMEDAY", 4, "FY2024-25"}};
    for (const Case& c : cases) {
        setTo(c.setting);
        EXPECT_EQ(mdlPeriodLock::FiscalYearStartMonth(), c.month) << c.setting.toStdString();
        EXPECT_EQ(mdlPeriodLock::GetFiscalYearLabel(QDate(2025, 2, 15)), c.label) << c.setting.toStdString();
    }

    // A posting dated after the open year is asked about first; No posts nothing.
    setTo("JANUARY");
    // Taken from the clock because the open year is the one holding today. With January as first
    // month it ends on 31 December on whatever day the test runs, so 2 January of next year is
    // always beyond it.
    const int nextYear = QDate::currentDate().year() + 1;
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(mdlPeriodLock::CheckPostingDate(At(nextYear, 1, 2)));
    ExpectOnlyBox(MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Date 02-Jan-%1 is after the open fiscal year FY%2 (it ends 31-Dec-%2).\r\n\r\n"
                                 "Is this date right? Continue posting?")
                      .arg(nextYear)
                      .arg(nextYear - 1));
    msgs.Clear();
    // This day usually lies ahead of today and still passes unasked: the limit is the end of the
    // fiscal year, not the current date.
    EXPECT_TRUE(mdlPeriodLock::CheckPostingDate(At(nextYear - 1, 12, 31)));
    EXPECT_TRUE(msgs.texts.isEmpty()) << "the open year's last day is not asked about";
}
