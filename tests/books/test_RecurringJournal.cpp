/*
 * Follows a recurring journal template from saving through posting to deactivation, after testing
 * the date and amount arithmetic on its own. Saving writes a template with one debit and one
 * credit line; a generation run then posts one period of each due template as two ledger rows,
 * moves the due date on and raises the posted count. Calls report through a result with an
 * outcome, a message and a value, where the value is the new id or the number of occurrences
 * posted. The run date is passed in, so the expected dates do not depend on the clock. Several
 * tests inject faults or withdraw rights to show that nothing is left half written.
 */
#include "LedgerFixture.h"
#include "books/mdlRecurringJournal.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"

namespace rj = mdlRecurringJournal;
using mdlBookResult::Outcome;

namespace {

class RecurringJournalTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base comes first: the heads and groups looked up below, and the grant, need what it
        // sets up.
        LedgerTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        rent = AddHead(QStringLiteral("OFFICE RENT"), GroupId(QStringLiteral("Operating Expenses")));
        // Without the cash head the templates would have no credit account, so the test stops
        // here.
        ASSERT_GT(cash, 0);
        // Both rights are held by default; a test about refusals has to revoke them itself.
        Grant({mdlSeedBookKeys::kRecurringSave, mdlSeedBookKeys::kRecurringGenerate});
    }

    // Gives an entry that is valid as it stands, with the same amount on both sides, so a test can
    // spoil a single field and know what caused the refusal.
    rj::NewTemplate Template(const QString& name, const QDate& due, const char* amount = "1500",
                             const QString& frequency = QStringLiteral("MONTHLY")) const
    {
        // Designated initializers must keep the order in which the members are declared, or this
        // does not compile.
        return {.name = name, .frequency = frequency, .nextDue = due, .narration = QStringLiteral("Rent for the office"),
                .debitAccountId = rent, .debit = Currency::FromString(QString::fromLatin1(amount)),
                .creditAccountId = cash, .credit = Currency::FromString(QString::fromLatin1(amount))};
    }
    // Reports a failed save but does not stop the test; the value returned is the new template's
    // id.
    int Save(const rj::NewTemplate& t) const
    {
        const mdlBookResult::Result r = rj::SaveTemplate(t);
        EXPECT_TRUE(r.IsDone()) << r.message.toStdString();
        return r.value;
    }
    // "next due|last posted|count" of a template.
    static QString State(int id)
    {
        auto rs = gConn.Query("SELECT NextDueDate, LastPostedDate, PostedCount FROM tbl_RecurringJournal "
                              "WHERE RecurringID = ?",
                              {id});
        // An empty text matches none of the expected states, so an absent template cannot pass for
        // a valid one.
        if (!rs || rs->Eof())
            return {};
        // A template that was never posted has nothing between the bars, as in "2024-03-31||0".
        return QStringLiteral("%1|%2|%3")
            .arg(rs->Date("NextDueDate").toString(Qt::ISODate), rs->Date("LastPostedDate").toString(Qt::ISODate))
            .arg(rs->Int("PostedCount"));
    }
    // The business day of each row the template posted.
    static QStringList PostedDates(int id)
    {
        // An occurrence writes a debit and a credit row, so its date appears twice in the list.
        QStringList dates;
        for (auto rs = gConn.Query("SELECT LedgerDate FROM tbl_Ledger WHERE RefType = ? AND RefID = ? ORDER BY LedgerID",
                                   {rj::kRefType, id});
             rs && !rs->Eof(); rs->MoveNext())
            dates << rs->Date("LedgerDate").toString(Qt::ISODate);
        return dates;
    }
    static int Templates() { return Count("SELECT COUNT(*) FROM tbl_RecurringJournal"); }
    static int TemplateLines() { return Count("SELECT COUNT(*) FROM tbl_RecurringJournalDetail"); }

    int cash = 0;
    int rent = 0;
};

// The run date given to GenerateDue. It also ends up as LastPostedDate, whereas the ledger rows
// carry the due date.
const QDate kApril(2024, 4, 15);

} // namespace

// The step starts from the stored date, not from the day first chosen. A template of 31 January
// goes to 29 February and from there to 29 March; it does not return to the 31st. A quarter is
// three months, so 30 November reaches February and is clamped to the 28th in 2025.
TEST(RecurringDueDates, MoveOnePeriodFromTheStoredDay)
{
    const struct {
        QDate due;
        const char* frequency;
        QDate next;
    } cases[] = {
        {{2024, 1, 31}, "MONTHLY", {2024, 2, 29}},   // leap February
        {{2024, 2, 29}, "MONTHLY", {2024, 3, 29}},   // goes on from the clamped day
        {{2023, 1, 31}, "MONTHLY", {2023, 2, 28}},
        {{2024, 12, 15}, "MONTHLY", {2025, 1, 15}},  // over the year's end
        {{2024, 11, 30}, "QUARTERLY", {2025, 2, 28}},
        {{2025, 2, 28}, "QUARTERLY", {2025, 5, 28}},
        {{2024, 2, 29}, "YEARLY", {2025, 2, 28}},
        {{2024, 1, 31}, "yearly", {2025, 1, 31}},    // words ignore case
        {{2024, 1, 10}, "", {2024, 2, 10}},          // blank or unknown: monthly
        {{2024, 1, 10}, "WEEKLY", {2024, 2, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.due.toString(Qt::ISODate) + " " + c.frequency).toStdString());
        EXPECT_EQ(rj::NextDueDate(c.due, QString::fromLatin1(c.frequency)), c.next);
    }
    // An invalid date stays invalid and is not replaced by some default day.
    EXPECT_FALSE(rj::NextDueDate({}, "MONTHLY").isValid());
}

// An occurrence is due when its date is not after today and not after the end date, if there is
// one. Overdue dates stay due without limit: 60 days back is still true.
TEST(RecurringDueDates, DueWhenComeAndNotPastTheEnd)
{
    const QDate today(2024, 3, 31);
    const struct {
        QDate next;
        QDate end;
        bool due;
    } cases[] = {
        {today, {}, true},
        {today.addDays(-60), {}, true},
        {today.addDays(1), {}, false},
        {today, today, true},                       // the last occurrence
        {today, today.addDays(-1), false},          // end date reached
        {today.addDays(-30), today.addDays(-31), false},
        {{}, {}, false},                            // no due date: never
    };
    for (const auto& c : cases)
        EXPECT_EQ(rj::IsDue(c.next, c.end, today), c.due) << c.next.toString(Qt::ISODate).toStdString();
}

// The result is a whole number scaled by the given decimals: "120.50 rent" with 4 gives 1205000.
// Surplus digits are rounded, and an exact half goes to the even neighbour: 100.005 becomes 10000
// but 100.015 becomes 10002, while 100.0051 is above the half and gives 10001. Text that does not
// start with a number gives 0.
TEST(RecurringTypedNumbers, LeadingNumberOfTheText)
{
    const struct {
        const char* text;
        int decimals;
        qint64 value;
    } cases[] = {
        {"120.50 rent", 4, 1205000}, {"  7", 4, 70000},      {"abc", 4, 0},         {"", 4, 0},
        {".5", 4, 5000},             {"-3.25", 2, -325},     {"100.004", 2, 10000}, {"100.005", 2, 10000},
        {"100.015", 2, 10002},       {"100.0051", 2, 10001}, {"1,250.00", 4, 12500000}, // thousands separated
        {"320.1234567", 6, 320123457},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedAmount::LeadingScaled(QString::fromLatin1(c.text), c.decimals), c.value) << c.text;
    // Scaled by 10000 this exceeds 64 bits. The empty optional keeps it apart from a text that
    // really reads as 0.
    EXPECT_EQ(TypedAmount::LeadingScaled("9999999999999999999", 4), std::nullopt) << "too big to hold";
    EXPECT_EQ(TypedAmount::Leading("15.5x"), Currency::FromString("15.5"));
}

TEST_F(RecurringJournalTest, SaveRefusesBadEntriesAndWritesNothing)
{
    const QDate due(2024, 5, 1);
    struct Case {
        const char* refusal;
        std::function<void(rj::NewTemplate&)> change;
    };
    // The order of the checks shows here: a zero debit and a credit of -5 also differ from the
    // 1500 on the other side, yet they are refused for not being above zero, before the two are
    // compared. The name of blanks counts as empty.
    const QList<Case> cases = {
        {"Enter template name", [](rj::NewTemplate& t) { t.name = "   "; }},
        {"Pick DR account", [](rj::NewTemplate& t) { t.debitAccountId = 0; }},
        {"Pick CR account", [](rj::NewTemplate& t) { t.creditAccountId = 0; }},
        {"Enter amounts > 0", [](rj::NewTemplate& t) { t.debit = {}; }},
        {"Enter amounts > 0", [](rj::NewTemplate& t) { t.credit = Currency::FromString("-5"); }},
        {"DR and CR amounts must match", [](rj::NewTemplate& t) { t.credit = Currency::FromString("1500.01"); }},
    };
    for (const Case& c : cases) {
        rj::NewTemplate t = Template("RENT", due);
        c.change(t);
        const mdlBookResult::Result r = rj::SaveTemplate(t);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.refusal;
        EXPECT_EQ(r.message, c.refusal);
    }
    // The entry itself is valid now, so the refusal can come only from the withdrawn right.
    RevokeAll();
    const mdlBookResult::Result denied = rj::SaveTemplate(Template("RENT", due));
    EXPECT_EQ(denied.outcome, Outcome::Refused);
    EXPECT_EQ(denied.message, "Access Denied");
    // Counted once after all the refusals, so a row left by any of them would show, in the audit
    // log too.
    EXPECT_EQ(Templates(), 0);
    EXPECT_EQ(TemplateLines(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog"), 0);
}

TEST_F(RecurringJournalTest, SaveWritesTheTemplateItsTwoBalancedLinesAndTheAuditRowTogether)
{
    // Equal at two decimals: both lines carry the compared amount.
    rj::NewTemplate t = Template("  O'Neil rent ", {2024, 5, 31}, "100.004", "QUARTERLY");
    // 100.004 and 100.001 differ as typed but are both 100.00 at two decimals, so they match, and
    // neither line may keep the surplus digits.
    t.credit = Currency::FromString("100.001");
    const int id = Save(t);
    ASSERT_GT(id, 0);
    auto rs = gConn.Query("SELECT * FROM tbl_RecurringJournal WHERE RecurringID = ?", {id});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("TenantID"), tenant);
    EXPECT_EQ(rs->Int("BranchID"), branch);
    // Blanks at both ends are cut off and the apostrophe is kept.
    EXPECT_EQ(rs->Text("TemplateName"), "O'Neil rent");
    EXPECT_EQ(rs->Text("Frequency"), "QUARTERLY");
    EXPECT_EQ(rs->Date("NextDueDate"), QDate(2024, 5, 31));
    // Null until the first posting, which is how a new template differs from one that has run.
    EXPECT_TRUE(rs->IsNull("LastPostedDate"));
    EXPECT_EQ(rs->Int("PostedCount"), 0);
    EXPECT_TRUE(rs->Bool("IsActive"));
    EXPECT_EQ(rs->Int("CreatedBy"), user);
    QStringList lines;
    for (auto d = gConn.Query("SELECT AccountHeadID, Debit, Credit, LineNarration FROM tbl_RecurringJournalDetail "
                              "WHERE RecurringID = ? ORDER BY DetailID",
                              {id});
         d && !d->Eof(); d->MoveNext())
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(d->Int("AccountHeadID"))
                     .arg(d->Money("Debit").ToString(2), d->Money("Credit").ToString(2), d->Text("LineNarration"));
    // The debit line is written first, and both lines take the template's narration.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("%1|100.00|0.00|Rent for the office").arg(rent),
                                  QStringLiteral("%1|0.00|100.00|Rent for the office").arg(cash)}));
    // An insert has no earlier record, hence 0 as the old reference.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_RecurringJournal' AND Action = 'INSERT' "
                    "AND OldRefID = 0 AND NewRefID = ? AND UserID = ?",
                    {id, user}),
              1);

    // A failure at any statement leaves nothing behind.
    for (int n = 1; n <= 3; ++n) {
        gConn.FailNthStatement(n);
        const mdlBookResult::Result r = rj::SaveTemplate(Template("GAS", {2024, 5, 1}));
        EXPECT_EQ(r.outcome, Outcome::Failed) << n;
        EXPECT_EQ(r.message, "Injected failure");
        // The counts stay at the one template and two lines saved above, so the rows written
        // before the fault were rolled back.
        EXPECT_EQ(Templates(), 1) << n;
        EXPECT_EQ(TemplateLines(), 2) << n;
    }
}

TEST_F(RecurringJournalTest, GenerationPostsEachOccurrenceOnceAcrossMonthEnds)
{
    const int monthEnd = Save(Template("RENT", {2024, 1, 31}));
    const int quarterly = Save(Template("INSURANCE", {2024, 2, 29}, "90", "QUARTERLY"));
    // One day after the run date, so just not due in any of the runs.
    const int future = Save(Template("LATER", kApril.addDays(1)));
    const int ending = Save(Template("LEASE", {2024, 1, 31}, "10"));
    // Set by SQL because the Template helper gives no end date. It equals the second occurrence:
    // 31 January moves to 29 February, which is still posted.
    Exec("UPDATE tbl_RecurringJournal SET EndDate = '2024-02-29' WHERE RecurringID = ?", {ending});
    // Another tenant's due template is not ours to post.
    const int otherTenant = AddTenant("OTHER");
    Exec("INSERT INTO tbl_RecurringJournal (TenantID, TemplateName, Frequency, NextDueDate, IsActive, PostedCount) "
         "VALUES (?, 'THEIRS', 'MONTHLY', '2024-01-01', 1, 0)",
         {otherTenant});

    QList<int> posted;
    // All runs use the same date. Run 1 posts RENT, INSURANCE and LEASE; run 2 posts RENT and
    // LEASE for 29 February; run 3 posts RENT for 29 March; in run 4 RENT is due on 29 April,
    // after the run date, so nothing is left.
    for (int run = 0; run < 4; ++run) {
        const mdlBookResult::Result r = rj::GenerateDue(kApril);
        ASSERT_TRUE(r.IsDone()) << r.message.toStdString();
        posted << r.value;
    }
    EXPECT_EQ(posted, (QList<int>{3, 2, 1, 0})) << "one period of each due template per run";

    // The rows carry the day on which each occurrence was due, although all were posted in runs of
    // 15 April.
    EXPECT_EQ(PostedDates(monthEnd), (QStringList{"2024-01-31", "2024-01-31", "2024-02-29",
                                                  "2024-02-29", "2024-03-29", "2024-03-29"}));
    EXPECT_EQ(State(monthEnd), "2024-04-29|2024-04-15|3");
    EXPECT_EQ(PostedDates(quarterly), (QStringList{"2024-02-29", "2024-02-29"}));
    EXPECT_EQ(State(quarterly), "2024-05-29|2024-04-15|1");
    EXPECT_EQ(PostedDates(ending).size(), 4) << "31 Jan and 29 Feb, then the end date";
    // The due date moves past the end date and stays there; that alone stops the template. The end
    // is held against the due date, not the run date, or the lease that ended in February would
    // not have been posted in April.
    EXPECT_EQ(State(ending), "2024-03-29|2024-04-15|2");
    EXPECT_TRUE(PostedDates(future).isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ?", {otherTenant}), 0);

    const QList<LedgerLine> lines = Lines(rj::kRefType, monthEnd);
    EXPECT_EQ(lines[0].head, rent);
    EXPECT_EQ(lines[0].debit, Units(1500));
    EXPECT_EQ(lines[1].head, cash);
    EXPECT_EQ(lines[1].credit, Units(1500));
    // The template's name is put before its narration, so a ledger row can be traced to its
    // source.
    EXPECT_EQ(lines[0].narration, "[Recurring: RENT] Rent for the office");
    // One audit row per occurrence, not per run; both references hold the template's id because
    // posting makes no new template.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_RecurringJournal' AND Action = 'POST' "
                    "AND OldRefID = ? AND NewRefID = ?",
                    {monthEnd, monthEnd}),
              3);
    // A run reports through its result alone and opens no message box.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// A failure at any statement of a run leaves each occurrence either posted and moved
// on, or untouched; the rerun then posts every occurrence exactly once.
TEST_F(RecurringJournalTest, ARerunAfterAFaultPostsNothingTwice)
{
    const int first = Save(Template("RENT", {2024, 3, 31}));
    const int second = Save(Template("WATER", {2024, 4, 1}, "20"));
    // Two rows per counted posting and at most one posting. A single row, or two rows without the
    // raised count, would mean that an occurrence was split by the fault.
    const auto consistent = [&](int id) {
        const int rows = static_cast<int>(Lines(rj::kRefType, id).size());
        const int count = Count("SELECT PostedCount FROM tbl_RecurringJournal WHERE RecurringID = ?", {id});
        return rows == 2 * count && count <= 1;
    };
    bool reachedTheEnd = false;
    // The fault moves one statement further in each pass until a run gets through before reaching
    // it. The limit of 30 ends the loop if that never happens, and the check after the loop then
    // fails.
    for (int n = 1; n <= 30 && !reachedTheEnd; ++n) {
        SCOPED_TRACE(n);
        // Ledger and templates go back to their starting state, so that each pass differs only in
        // the statement that fails.
        Exec("DELETE FROM tbl_Ledger WHERE RefType = ?", {rj::kRefType});
        for (const auto& [id, due] : {std::pair{first, "2024-03-31"}, std::pair{second, "2024-04-01"}})
            Exec("UPDATE tbl_RecurringJournal SET PostedCount = 0, LastPostedDate = NULL, NextDueDate = ? "
                 "WHERE RecurringID = ?",
                 {QString::fromLatin1(due), id});
        gConn.FailNthStatement(n);
        const mdlBookResult::Result faulty = rj::GenerateDue(kApril);
        // The run is complete only if both audit rows exist as well; the posted count alone would
        // not show an audit row that was lost to the fault.
        reachedTheEnd = faulty.IsDone() && faulty.value == 2
            && Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'POST'") == 2;
        // In the last pass the fault was never reached and is still armed, so it must be cleared
        // before the checks query the same connection.
        gConn.FailNthStatement(0);
        EXPECT_TRUE(consistent(first) && consistent(second)) << faulty.message.toStdString();
        if (!faulty.IsDone()) {
            EXPECT_TRUE(faulty.message.contains("Injected failure")) << faulty.message.toStdString();
        }

        const mdlBookResult::Result rerun = rj::GenerateDue(kApril);
        ASSERT_TRUE(rerun.IsDone()) << rerun.message.toStdString();
        // A run that failed still reports what it posted before or after the fault, so the two
        // values add up: 0 + 2, 1 + 1 or, in the last pass, 2 + 0.
        EXPECT_EQ(faulty.value + rerun.value, 2);
        EXPECT_EQ(State(first), "2024-04-30|2024-04-15|1");
        EXPECT_EQ(State(second), "2024-05-01|2024-04-15|1");
        EXPECT_EQ(PostedDates(first), (QStringList{"2024-03-31", "2024-03-31"}));
        EXPECT_EQ(PostedDates(second), (QStringList{"2024-04-01", "2024-04-01"}));
        // Both the faulty run and the rerun write audit rows; they are removed here so that the
        // count of 2 in the next pass starts from none.
        Exec("DELETE FROM tbl_AuditLog WHERE Action = 'POST'");
    }
    EXPECT_TRUE(reachedTheEnd) << "every statement of the run was failed once";
}

TEST_F(RecurringJournalTest, GenerationAndDeactivationNeedTheirRights)
{
    const int id = Save(Template("RENT", {2024, 4, 1}));
    RevokeAll();
    // The right to save does not include the right to generate, and the second half shows the same
    // the other way round.
    Grant({mdlSeedBookKeys::kRecurringSave});
    mdlBookResult::Result r = rj::GenerateDue(kApril);
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, "Access Denied");
    EXPECT_EQ(LedgerCount(), 0);

    RevokeAll();
    Grant({mdlSeedBookKeys::kRecurringGenerate});
    r = rj::DeactivateTemplate(id);
    EXPECT_EQ(r.message, "Access Denied");
    Grant({mdlSeedBookKeys::kRecurringSave});
    const int otherTenant = AddTenant("OTHER");
    // The role gets the right in the other tenant too. Otherwise the call would end at "Access
    // Denied" and would not show that the template itself is out of reach.
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
         {otherTenant, role, mdlSeedBookKeys::kRecurringSave});
    gTenantID = otherTenant; // another tenant cannot reach the template by its id
    r = rj::DeactivateTemplate(id);
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.message, "Recurring journal not found");
    gTenantID = tenant;
    QList<rj::TemplateRow> rows;
    QString error;
    ASSERT_TRUE(rj::LoadActiveTemplates(&rows, &error));
    // The refused attempts have left the template active.
    ASSERT_EQ(rows.size(), 1);

    ASSERT_TRUE(rj::DeactivateTemplate(id).IsDone());
    ASSERT_TRUE(rj::LoadActiveTemplates(&rows, &error));
    EXPECT_TRUE(rows.isEmpty());
    // RENT was due on 1 April, so the 0 comes from the deactivation; having nothing to post is a
    // success, not a refusal.
    r = rj::GenerateDue(kApril);
    EXPECT_TRUE(r.IsDone());
    EXPECT_EQ(r.value, 0);
    // Exactly one row: the two refused attempts left no trace in the audit log.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'UPDATE' AND OldRefID = ? AND NewRefID = ?",
                    {id, id}),
              1);
}

TEST_F(RecurringJournalTest, ATemplateDueInALockedPeriodIsToldByNameAndTheOthersPost)
{
    const int locked = Save(Template("RENT", {2024, 3, 31}));
    const int open = Save(Template("WATER", {2024, 4, 1}, "20"));
    // The lock ends between the two due dates: 31 March is closed and 1 April is open. The run
    // date itself is open, so the due date must be the one that is checked.
    Exec("INSERT INTO tbl_PeriodLock (TenantID, LockUpToDate, Reason, LockedBy) VALUES (?, '2024-03-31', 'Close', ?)",
         {tenant, user});
    struct Case {
        bool mayOverride;
        // With the override right the user is asked and answers No, which gives a fixed reason.
        // Without it the wording is not compared, hence the null.
        const char* reason;
    } const cases[] = {{true, "Posting date is locked"}, {false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mayOverride);
        if (c.mayOverride)
            Grant({"PERIOD_LOCK_OVERRIDE"});
        msgs.Clear();
        msgs.answers = {MsgResult::No};
        const mdlBookResult::Result r = rj::GenerateDue(kApril);
        // One occurrence held back makes the whole outcome Refused, even in the first run, where
        // WATER was posted.
        EXPECT_EQ(r.outcome, Outcome::Refused);
        const QString told = QStringLiteral("Not posted:\nRENT (due 31/03/2024): ");
        EXPECT_TRUE(r.message.contains(told)) << r.message.toStdString();
        if (c.reason) {
            EXPECT_TRUE(r.message.endsWith(QLatin1String(c.reason))) << r.message.toStdString();
        }
        EXPECT_FALSE(r.message.contains("cannot be reached")) << r.message.toStdString();
        EXPECT_TRUE(PostedDates(locked).isEmpty());
        EXPECT_EQ(State(locked), "2024-03-31||0") << "it waits whole for the next run";
        // Takes the override away again, so the second case runs as a user without it.
        RevokeAll();
        Grant({mdlSeedBookKeys::kRecurringSave, mdlSeedBookKeys::kRecurringGenerate});
    }
    // The first run moved WATER on to 1 May, so the second run finds it no longer due.
    EXPECT_EQ(PostedDates(open), (QStringList{"2024-04-01", "2024-04-01"})) << "posted once, by the first run";
}
