/*
 * Checks the period close form by setting a date and reason, clicking cmdLock and comparing the
 * messages, the status label, the history list and the rows in tbl_PeriodLock. The form is already
 * open when a test of PeriodCloseFormTest begins, with both the viewing and the locking right
 * granted. The last test uses the plain base fixture and opens this form and the journal voucher
 * from their menu rows.
 */
#include "BooksFixture.h"
#include "books/mdlPeriodLock.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"
#include "widgets/Workspace.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class PeriodCloseFormTest : public BooksTest {
public: // the cases of a table drive the fixture too
    void SetUp() override
    {
        BooksTest::SetUp();
        Grant({QStringLiteral("PERIOD_CLOSE_VIEW"), mdlSeedBookKeys::kPeriodLock});
        ASSERT_NE(Open("frmPeriodClose"), nullptr);
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    QTreeWidget* History() const { return Control<QTreeWidget>("lvwHistory"); }
    // Leaves out column 0, so cell 0 of the result is column 1 of the list. The row must exist, as
    // a null item would be dereferenced; callers assert the row count first.
    QStringList HistoryRow(int index) const
    {
        QStringList cells;
        for (int c = 1; c < History()->columnCount(); ++c)
            cells << History()->topLevelItem(index)->text(c);
        return cells;
    }
    // Only fills in and clicks. What followed is read from msgs and the labels, and an answer of
    // No has to be queued before the call.
    void Lock(const QDate& day, const QString& reason) const
    {
        Control<QDateEdit>("dtpLockTo")->setDate(day);
        Type("txtReason", reason);
        Click("cmdLock");
    }
    // Counts the locks of all tenants, so it is meant for comparing before and after.
    int Locks() const { return Count("SELECT COUNT(*) FROM tbl_PeriodLock"); }
};

TEST_F(PeriodCloseFormTest, OpensWithTheOpenStatusTheFiscalYearAndLastMonthsEnd)
{
    EXPECT_EQ(form->windowTitle(), " PERIOD CLOSE");
    EXPECT_EQ(Label("lblFormCaption"), "PERIOD CLOSE");
    EXPECT_EQ(Label("lblCurrentLock"), "STATUS: NO LOCK SET (all periods are open)");
    const QDate today = QDate::currentDate();
    // January to March belong to the year that began the previous April: February 2025 gives 2024
    // and the label FY2024-25.
    const int startYear = today.month() < 4 ? today.year() - 1 : today.year();
    // The end year is cut to two digits and padded with a zero, so 2008 gives FY2008-09 and 2099
    // gives FY2099-00.
    EXPECT_EQ(Label("lblCurrentFY"), QStringLiteral("Current Fiscal Year: FY%1-%2  (April 1 to March 31)")
                                         .arg(startYear)
                                         .arg((startYear + 1) % 100, 2, 10, QLatin1Char('0')));
    // The first of this month less one day gives the previous month's end whatever its length, and
    // in January it gives 31 December of the year before.
    EXPECT_EQ(Control<QDateEdit>("dtpLockTo")->date(), QDate(today.year(), today.month(), 1).addDays(-1));
    EXPECT_EQ(Control<QLineEdit>("txtReason")->text(), "Month-end close");
    EXPECT_TRUE(Label("lblInfo").contains(QLatin1String("every other posting dated on or before the lock date cannot be created, "
                                                        "changed or cancelled")));
    EXPECT_EQ(History()->topLevelItemCount(), 0);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    // The fiscal year told is the tenant's, whichever month it starts in.
    for (const auto& [month, span] : {std::pair{1, "January 1 to December 31"}, std::pair{3, "March 1 to February 28"},
                                      std::pair{4, "April 1 to March 31"}}) {
        Exec("UPDATE tbl_Tenant SET FiscalYearStartMonth = ? WHERE TenantID = ?", {month, tenant});
        // Opened again after each update so that the labels are built from the new start month.
        // For a March start the expected end is February 28, in leap years too.
        ASSERT_NE(Open("frmPeriodClose"), nullptr);
        EXPECT_TRUE(Label("lblInfo").endsWith(QStringLiteral("Fiscal year: %1.").arg(QLatin1String(span)))) << month;
        EXPECT_TRUE(Label("lblCurrentFY").endsWith(QStringLiteral("(%1)").arg(QLatin1String(span)))) << month;
    }

    RevokeAll();
    EXPECT_EQ(Open("frmPeriodClose"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
}

TEST_F(PeriodCloseFormTest, ALockIsConfirmedRecordedAndShown)
{
    AddLock(QDate(2020, 1, 31), AddTenant("OTHER")); // another tenant's lock is not listed
    // The spaces around the reason are there to be trimmed; the history must show Feb close.
    Lock(QDate(2025, 2, 28), QStringLiteral("  Feb close  "));
    // The question and the success message. No answer was queued, so the message double lets an
    // unanswered question go ahead.
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.requests[0].icon, MsgIcon::Critical);
    EXPECT_EQ(msgs.texts[0], "LOCK all periods up to 28-Feb-2025?\r\n\r\nAfter locking:\r\n"
                             "- No vouchers, receipts, payments, invoices or other postings can be created, changed or "
                             "cancelled dated on or before this date\r\n"
                             "- Users with PERIOD_LOCK_OVERRIDE permission can still post (with warning)\r\n\r\n"
                             "This is IRREVERSIBLE except by database admin. Proceed?");
    EXPECT_EQ(msgs.texts[1], "Period locked up to 28-Feb-2025");
    EXPECT_EQ(Label("lblCurrentLock"), "STATUS: Periods LOCKED up to 28-Feb-2025 (cannot post on/before this date)");
    ASSERT_EQ(History()->topLevelItemCount(), 1);
    EXPECT_EQ(HistoryRow(0).value(0), "28-Feb-2025");
    EXPECT_EQ(HistoryRow(0).mid(2), (QStringList{"BOSS", "Feb close"}));
    EXPECT_EQ(AuditRows("tbl_PeriodLock").size(), 1);

    // An earlier date adds history but leaves the effective lock.
    Lock(QDate(2025, 1, 31), QStringLiteral("Late"));
    ASSERT_EQ(History()->topLevelItemCount(), 2);
    // The lock recorded last stands on top although its date is earlier, while the status keeps
    // the latest date, 28 February.
    EXPECT_EQ(HistoryRow(0).value(0), "31-Jan-2025");
    EXPECT_EQ(Label("lblCurrentLock"), "STATUS: Periods LOCKED up to 28-Feb-2025 (cannot post on/before this date)");
}

TEST_F(PeriodCloseFormTest, RefusedLocksWriteNothing)
{
    const int before = Locks();
    // A reason of spaces counts as empty, and it is refused before the question is asked.
    Lock(QDate(2025, 2, 28), QStringLiteral("   "));
    EXPECT_EQ(msgs.texts, QStringList{"Enter a reason for locking"});

    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Lock(QDate(2025, 2, 28), QStringLiteral("Feb"));
    // The question alone; a second text would mean that the lock went ahead after No.
    EXPECT_EQ(msgs.texts.size(), 1);

    RevokeAll();
    Grant({QStringLiteral("PERIOD_CLOSE_VIEW")}); // the screen stays usable without the write key
    msgs.Clear();
    Lock(QDate(2025, 2, 28), QStringLiteral("Feb"));
    // The right is checked at the click, on a form that was opened while it was still held, and
    // before the question appears.
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(Locks(), before);
    EXPECT_EQ(Label("lblCurrentLock"), "STATUS: NO LOCK SET (all periods are open)");
}

using BookMenuTest = BooksTest;

// Uses the base fixture because PeriodCloseFormTest would already have opened a form in SetUp.
TEST_F(BookMenuTest, BothScreensOpenFromTheirMenuRows)
{
    Grant({QStringLiteral("PERIOD_CLOSE_VIEW"), QStringLiteral("JOURNAL_VOUCHER_VIEW")});
    for (const auto& [menuKey, caption] : {std::pair{"JOURNAL_VOUCHER", " JOURNAL VOUCHER"},
                                           std::pair{"PERIOD_CLOSE", " PERIOD CLOSE"}}) {
        ASSERT_TRUE(OpenMenuRow(menuKey)) << menuKey;
        EXPECT_EQ(gWorkspaceForm->windowTitle(), caption);
        EXPECT_TRUE(gWorkspaceForm->isVisible());
        // Closed in each pass, so the next menu row starts without the previous form in the
        // workspace.
        CloseWorkspaceForm();
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();
}

} // namespace
