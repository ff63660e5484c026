/*
 * Records, removes and lists life events against a small family register and compares the register
 * as text before and after. SetUp grants the recording right and builds one family with a married
 * couple and two unlinked members, plus a member of another tenant. Register reads the members
 * into a map, Lines flattens it for comparison, and Everything adds the event and audit row
 * counts. A test can so state just the rows that should differ, and a refusal is shown by an
 * unchanged Everything text.
 */
#include "VCRegisterFixture.h"
#include "FaultSweep.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCLifeEvent.h"
#include <QLocale>

namespace life_event_test {

using mdlVCLifeEvent::LifeEvent;

// The expected texts "2026-03-01" and "01-Mar-2026" are this day in two formats, so they change
// with it. An event dated after today is refused, so the successful cases need a clock at or past
// this day.
const QDate kDay(2026, 3, 1);

class LifeEventTest : public VCRegisterTest {
public:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({"VCLIFEEVENT_RECORD"});
        family = AddFamily(QStringLiteral("T01"), AddArea(QStringLiteral("NORTH")));
        // The gender spellings differ: the widower case depends on "M" and the widow case on "f",
        // so upper and lower case both have to be understood.
        husband = Person("HUSBAND", "M", true);
        wife = Person("WIFE", "f");
        third = Person("THIRD", "FEMALE");
        child = Person("CHILD", "");
        // A marriage is two rows, each naming the other member. Both directions are set, because
        // the cases check each side's link separately.
        Link(husband, wife);
        Link(wife, husband);
        Exec("UPDATE tbl_VC_Member SET MaritalStatus = 'MARRIED' WHERE MemberID IN (?, ?)", {husband, wife});
        // A member of another tenant, used to show that its id is answered with "Member not
        // found." or "Related member not found."
        const int foreignFamily = AddFamily(QStringLiteral("X01"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant);
        foreign = AddMember(foreignFamily, QStringLiteral("FOREIGN"));
    }
    int Person(const char* name, const char* gender, bool head = false)
    {
        const int id = AddMember(family, QString::fromLatin1(name), {}, head);
        Exec("UPDATE tbl_VC_Member SET Gender = ? WHERE MemberID = ?", {QString::fromLatin1(gender), id});
        return id;
    }
    // A spouse of 0 or less is passed as an empty QVariant, not as the number 0, to clear the
    // link.
    static void Link(int member, int spouse)
    {
        Exec("UPDATE tbl_VC_Member SET SpouseMemberID = ? WHERE MemberID = ?", {spouse > 0 ? QVariant(spouse) : QVariant(), member});
    }
    // Each member as "active|head|status|spouse|widow|widower|reason|death|notes" by name, and
    // the family's head under "(head)".
    QMap<QString, QString> Register() const
    {
        QMap<QString, QString> rows;
        // The self join is a LEFT JOIN so that members without a spouse keep their row, with an
        // empty Spouse text. There is no tenant filter: FOREIGN is in the map too, and a change
        // that reached the other tenant would show. The map is keyed by name, so two members of
        // the same name would collapse into one entry.
        auto rs = OpenRS(QStringLiteral("SELECT m.FullName, m.IsActive, m.IsHead, m.MaritalStatus, s.FullName AS Spouse, "
                                        "m.IsWidow, m.IsWidower, m.RemoveReason, m.DeceasedDate, m.Notes FROM tbl_VC_Member m "
                                        "LEFT JOIN tbl_VC_Member s ON s.MemberID = m.SpouseMemberID"));
        // A recordset that did not open skips the loop, which leaves "(head)" as the single entry.
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows.insert(rs->Text(QStringLiteral("FullName")),
                        QStringList{rs->Text(QStringLiteral("IsActive")), rs->Text(QStringLiteral("IsHead")),
                                    rs->Text(QStringLiteral("MaritalStatus")), rs->Text(QStringLiteral("Spouse")),
                                    rs->Text(QStringLiteral("IsWidow")), rs->Text(QStringLiteral("IsWidower")),
                                    rs->Text(QStringLiteral("RemoveReason")),
                                    rs->Date(QStringLiteral("DeceasedDate")).toString(Qt::ISODate),
                                    rs->Text(QStringLiteral("Notes"))}
                            .join(u'|'));
        // The LEFT JOIN keeps the family's row when it has no head, and the value is then empty,
        // as the death of the head expects. The parentheses keep the key apart from the member
        // names used here.
        rows.insert(QStringLiteral("(head)"),
                    ExecScalar(QStringLiteral("SELECT h.FullName FROM tbl_VC_Family f LEFT JOIN tbl_VC_Member h ON "
                                              "h.MemberID = f.HeadMemberID WHERE f.FamilyID = ?"),
                               {family})
                        .toString());
        return rows;
    }
    // QMap iterates in key order, so equal maps give equal text whatever order the query returned.
    // With one name=row pair per line, a failed comparison points at the member that differs.
    static std::string Lines(const QMap<QString, QString>& rows)
    {
        QStringList lines;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            lines << it.key() + u'=' + it.value();
        return lines.join(u'\n').toStdString();
    }
    // The two counts matter for events such as a birth, which change no member: an event or audit
    // row left behind would not show in the register alone.
    QString Everything() const
    {
        return QString::fromStdString(Lines(Register()))
               + SnapshotOf({"SELECT COUNT(*) FROM tbl_VC_LifeEvent", "SELECT COUNT(*) FROM tbl_AuditLog"});
    }
    // For tests that need the outcome and the message but not the new event's id.
    static bool Record(const LifeEvent& e, QString* message)
    {
        int id = 0;
        return mdlVCLifeEvent::RecordLifeEvent(e, &id, message);
    }
    // Dates the event kDay. Fields not named here, such as cause and notes, keep their defaults,
    // and a related member of 0 means none.
    LifeEvent Event(const char* type, int member, int related = 0, const QString& place = {}) const
    {
        return {.eventType = QString::fromLatin1(type), .memberID = member, .eventDate = kDay, .place = place,
                .relatedMemberID = related};
    }
    int family = 0, husband = 0, wife = 0, third = 0, child = 0, foreign = 0;
};

TEST_F(LifeEventTest, EachEventChangesTheRegisterAsItShould)
{
    // The rows that change ("active|head|status|spouse|widow|widower|reason|death|notes"); the others stay.
    const struct {
        const char* label;
        // Takes the fixture as a parameter, so the lambdas in the table need no capture.
        std::function<LifeEvent(const LifeEventTest&)> event;
        // Whole replacement rows by name. "0|0|MARRIED|WIFE|0|0|Deceased (head)|2026-03-01|" is a
        // husband who is inactive and no longer head but keeps his status and his link; his widow
        // becomes WIDOW with the widow flag set and stays linked to him. An empty "(head)" means
        // the family is left without one.
        QMap<QString, QString> changed;
        // Expected REMOVE audit rows for members: one for the member who died, none for the
        // surviving spouse.
        int removals;
    } cases[] = {
        {"birth", [](const LifeEventTest& t) { return t.Event("BIRTH", t.child); }, {}, 0},
        {"death of the head, a widow left",
         [](const LifeEventTest& t) { return t.Event("DEATH", t.husband); },
         {{"HUSBAND", "0|0|MARRIED|WIFE|0|0|Deceased (head)|2026-03-01|"},
          {"WIFE", "1|0|WIDOW|HUSBAND|1|0|||"},
          {"(head)", ""}},
         1},
        {"death of the wife, a widower left",
         [](const LifeEventTest& t) { return t.Event("DEATH", t.wife); },
         {{"HUSBAND", "1|1|WIDOWER|WIFE|0|1|||"}, {"WIFE", "0|0|MARRIED|HUSBAND|0|0|Deceased|2026-03-01|"}},
         1},
        {"death without a spouse, the related member aside",
         [](const LifeEventTest& t) { return t.Event("DEATH", t.child, t.third); },
         {{"CHILD", "0|0|||0|0|Deceased|2026-03-01|"}},
         1},
        {"marriage to a member linked elsewhere",
         [](const LifeEventTest& t) { return t.Event("MARRIAGE", t.husband, t.third); },
         {{"HUSBAND", "1|1|MARRIED|THIRD|0|0|||"}, {"WIFE", "1|0|MARRIED||0|0|||"}, {"THIRD", "1|0|MARRIED|HUSBAND|0|0|||"}},
         0},
        {"marriage without a partner",
         [](const LifeEventTest& t) { return t.Event("MARRIAGE", t.third); },
         {{"THIRD", "1|0|MARRIED||0|0|||"}},
         0},
        {"divorce of the pair",
         [](const LifeEventTest& t) { return t.Event("DIVORCE", t.husband, t.wife); },
         {{"HUSBAND", "1|1|DIVORCED||0|0|||"}, {"WIFE", "1|0|DIVORCED||0|0|||"}},
         0},
        {"divorce without a partner",
         [](const LifeEventTest& t) { return t.Event("DIVORCE", t.husband); },
         {{"HUSBAND", "1|1|DIVORCED||0|0|||"}, {"WIFE", "1|0|MARRIED||0|0|||"}},
         0},
        {"migration",
         [](const LifeEventTest& t) { return t.Event("MIGRATION", t.child, 0, QStringLiteral("  DUBAI ")); },
         {{"CHILD", "1|0|||0|0||| | Migrated: 2026-03-01 - DUBAI"}},
         0},
    };
    // Taken once, outside the loop, so every case is measured against the same starting register.
    const QMap<QString, QString> before = Register();
    // Some cases change a member the event does not name. Marrying HUSBAND to THIRD clears WIFE's
    // link but leaves her MARRIED, and a divorce without a partner does the same to her. Migration
    // trims "  DUBAI " and appends its note behind " | ", even when the notes were empty before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Never committed here, so each case's writes are undone at the end of its pass. Otherwise
        // the event count of 1 and the rows in before would hold for the first case alone.
        db::Transaction undo(gConn);
        QString message;
        ASSERT_TRUE(Record(c.event(*this), &message)) << message.toStdString();
        QMap<QString, QString> expected = before;
        // Inserting under an existing key replaces its row. For the death of the wife two rows are
        // replaced, while CHILD, THIRD, FOREIGN and "(head)" must come out as they were.
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            expected.insert(it.key(), it.value());
        EXPECT_EQ(Lines(Register()), Lines(expected));
        // Event names a member but no family, so the match on FamilyID also shows that the family
        // was filled in on saving.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_LifeEvent WHERE TenantID = ? AND FamilyID = ?", {tenant, family}), 1);
        EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Member"), QStringLiteral("REMOVE")), c.removals);
    }
}

TEST_F(LifeEventTest, ADeathRecordedByMistakeIsRemovedWithAllItChanged)
{
    const QString before = QString::fromStdString(Lines(Register()));
    QString message;
    int id = 0;
    ASSERT_TRUE(mdlVCLifeEvent::RecordLifeEvent(Event("DEATH", husband), &id, &message)) << message.toStdString();
    // Taken after the death and compared again once the refusals are through, so one comparison
    // covers all of them.
    const QString dead = Everything();

    // Refused: without the right, without a reason, an unknown event, one a certificate stands on.
    EXPECT_FALSE(mdlVCLifeEvent::RemoveLifeEvent(id, QStringLiteral("typed on the wrong member"), &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Correct Life Event\" (VCLIFEEVENT_CORRECT). No role holds it yet.");
    // From here on the right is held, so the next refusals come from the checks behind the rights
    // check.
    Grant({mdlVCLifeEvent::kCorrectKey});
    // A reason of blanks alone counts as no reason.
    EXPECT_FALSE(mdlVCLifeEvent::RemoveLifeEvent(id, QStringLiteral("  "), &message));
    EXPECT_EQ(message, "A reason is required to remove a life event.");
    EXPECT_FALSE(mdlVCLifeEvent::RemoveLifeEvent(id + 1000, QStringLiteral("x"), &message));
    EXPECT_EQ(message, "Life event not found.");
    const int certificate = Insert("INSERT INTO tbl_VC_Certificate (TenantID, CertType, SerialNo, LifeEventID, Status) "
                                   "VALUES (?, 'DEATH', 'D-2026-0001', ?, 'ISSUED')",
                                   {tenant, id}, "CertID");
    EXPECT_FALSE(mdlVCLifeEvent::RemoveLifeEvent(id, QStringLiteral("x"), &message));
    EXPECT_EQ(message, "Certificate D-2026-0001 was issued for this event. Cancel the certificate first.");
    // The certificate has to go before the removal below can succeed. Everything does not count
    // certificates, so neither adding nor deleting one disturbs the comparison that follows.
    Exec("DELETE FROM tbl_VC_Certificate WHERE CertID = ?", {certificate});
    EXPECT_EQ(Everything(), dead);

    // The head is the family's head again and the widow a wife again.
    ASSERT_TRUE(mdlVCLifeEvent::RemoveLifeEvent(id, QStringLiteral("typed on the wrong member"), &message))
        << message.toStdString();
    // Compares the register alone, because the removal adds an audit row and Everything would
    // differ. The event count is checked separately.
    EXPECT_EQ(QString::fromStdString(Lines(Register())), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_LifeEvent"), 0);
    // The description names each thing that was put back. All three parts appear because the
    // removed death was that of an active, married head.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_LifeEvent' AND Action = 'REMOVE' AND "
                    "Description = ?",
                    {QStringLiteral("Removed DEATH of member %1 dated 01-Mar-2026 | Reason: typed on the wrong member | "
                                    "member active again, head of the family again, spouse married again")
                         .arg(husband)}),
              1);
}

TEST_F(LifeEventTest, TheEventRowHoldsWhatWasTypedTrimmed)
{
    QString message;
    LifeEvent e = Event("DEATH", husband, wife, QStringLiteral(" HOME "));
    e.cause = QStringLiteral(" ILLNESS ");
    e.witnesses = QStringLiteral(" A, B ");
    e.notes = QStringLiteral(" quiet ");
    e.isPrivate = true;
    int id = 0;
    ASSERT_TRUE(mdlVCLifeEvent::RecordLifeEvent(e, &id, &message)) << message.toStdString();
    // The ends are trimmed but the blank inside "A, B" stays. The double blank before the bar is
    // where the empty ReasonCategory sits.
    EXPECT_EQ(SnapshotOf({"SELECT TenantID, MemberID, FamilyID, EventType, EventPlace, Cause, RelatedMemberID, WitnessNames, "
                          "Notes, IsPrivate, ReasonCategory FROM tbl_VC_LifeEvent"}),
              QStringLiteral("%1 %2 %3 DEATH HOME ILLNESS %4 A, B quiet 1  |").arg(tenant).arg(husband).arg(family).arg(wife));
    ASSERT_TRUE(mdlVCLifeEvent::RecordLifeEvent(Event("BIRTH", child), &id, &message));
    // An event without a related member holds 0 in the column, not NULL, and a missing place is an
    // empty text.
    EXPECT_EQ(Field("tbl_VC_LifeEvent", "EventID", id, "RelatedMemberID"), "0");
    EXPECT_EQ(Field("tbl_VC_LifeEvent", "EventID", id, "EventPlace"), "");
}

TEST_F(LifeEventTest, RefusedEventsWriteNothing)
{
    // One character over the limits quoted in the messages, 300 for the place and 500 for the
    // cause and the witnesses.
    const QString tooLong301 = QString(301, u'P');
    const QString tooLong501 = QString(501, u'C');
    // The two cases built without Event leave the date at its default. With kDay, a death of the
    // husband would also fall before the birth date set below, and the length would not be the
    // sole ground for refusal.
    const struct {
        LifeEvent event;
        const char* message;
    } cases[] = {
        {Event("", husband), "Please pick event type."},
        {Event("DEATH", 0), "Please pick a member."},
        {Event("MARRIAGE", husband, husband), "A member cannot be married to itself."},
        {Event("DEATH", foreign), "Member not found."},
        {Event("MARRIAGE", husband, foreign), "Related member not found."},
        {Event("MIGRATION", child, 0, tooLong301), "cmdSave_Click Error: EventPlace is longer than 300 characters"},
        {{.eventType = QStringLiteral("DEATH"), .memberID = husband, .cause = tooLong501}, "cmdSave_Click Error: Cause is longer than 500 characters"},
        {{.eventType = QStringLiteral("BIRTH"), .memberID = child, .witnesses = tooLong501},
         "cmdSave_Click Error: WitnessNames is longer than 500 characters"},
        // A death before the birth leaves the member in the family.
        {Event("DEATH", husband),
         "The date of death (01-Mar-2026) is before the member's date of birth (02-Mar-2026). Check both dates."},
        {Event("MIGRATION", husband),
         "The event date (01-Mar-2026) is before the member's date of birth (02-Mar-2026). Check both dates."},
    };
    // One day after kDay, so the last two cases miss by the smallest possible margin. The birth
    // date is not among the columns Register reads.
    Exec("UPDATE tbl_VC_Member SET DOB = '2026-03-02' WHERE MemberID = ?", {husband});
    const QString before = Everything();
    for (const auto& c : cases) {
        QString message;
        EXPECT_FALSE(Record(c.event, &message));
        EXPECT_EQ(message, QString::fromLatin1(c.message));
    }
    // Nothing is recorded before it happened: a death dated tomorrow leaves the member as it is.
    const QLocale english(QLocale::English);
    const QDate today = QDate::currentDate();
    LifeEvent tomorrow = Event("DEATH", child);
    tomorrow.eventDate = today.addDays(1);
    QString message;
    EXPECT_FALSE(Record(tomorrow, &message));
    // Both dates are formatted with the English locale, so the month names do not depend on the
    // machine's settings.
    EXPECT_EQ(message, QStringLiteral("The date of death (%1) is after today (%2). An event is recorded once it has happened.")
                           .arg(english.toString(tomorrow.eventDate, "dd-MMM-yyyy"), english.toString(today, "dd-MMM-yyyy")));
    // One comparison covers every refusal above, the one dated tomorrow included.
    EXPECT_EQ(Everything(), before);
    // Exactly the column's width fits.
    EXPECT_TRUE(Record(Event("MIGRATION", child, 0, QString(300, u'P')), &message)) << message.toStdString();
}

TEST_F(LifeEventTest, AFailureAtAnyStatementOfASaveLeavesNothing)
{
    Link(third, husband); // a stale link the marriage clears
    QString message;
    // The lower bound keeps a sweep that covered too few statements from passing: a death must
    // give more than 5, a migration more than 2.
    EXPECT_GT(FailEachStatementInTurn([&] { return Record(Event("DEATH", husband), &message); }, [this] { return Everything(); }), 5);
    // Each sweep starts from what the one before left. The wife is already widowed when she
    // marries the child, and the divorce then parts that pair.
    EXPECT_GT(FailEachStatementInTurn([&] { return Record(Event("MARRIAGE", wife, child), &message); }, [this] { return Everything(); }), 4);
    EXPECT_GT(FailEachStatementInTurn([&] { return Record(Event("DIVORCE", wife, child), &message); }, [this] { return Everything(); }), 3);
    EXPECT_GT(FailEachStatementInTurn([&] { return Record(Event("MIGRATION", child), &message); }, [this] { return Everything(); }), 2);
}

TEST_F(LifeEventTest, RecentEventsAreTheTenantsNewestHundredWithPrivateDetailHidden)
{
    // The recursion counts from 1 to 101, one more than the list may return. Together with the
    // private event below the tenant has 102 events, of which 100 are expected.
    Exec(QStringLiteral("INSERT INTO tbl_VC_LifeEvent (TenantID, MemberID, EventType, Cause, IsPrivate) WITH RECURSIVE "
                        "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101) SELECT %1, %2, 'BIRTH', 'C', 0 FROM n")
             .arg(tenant)
             .arg(child)
             .toUtf8()
             .constData());
    // Stored between the bulk rows and the private event, so a list that ignored the tenant could
    // show it at index 1, where CHILD is expected.
    Exec("INSERT INTO tbl_VC_LifeEvent (TenantID, MemberID, EventType, Cause) VALUES (?, ?, 'BIRTH', 'ELSEWHERE')",
         {otherTenant, foreign});
    // No member has the id 999999, which shows that an event whose member is missing is still
    // listed, with an empty name.
    const int secret = Insert("INSERT INTO tbl_VC_LifeEvent (TenantID, MemberID, EventType, EventDate, EventPlace, Cause, "
                              "IsPrivate) VALUES (?, 999999, 'DEATH', '2026-01-05', 'HOME', 'POISON', 1)",
                              {tenant}, "EventID");
    QList<mdlVCLifeEvent::RecentEvent> rows;
    QString error;
    ASSERT_TRUE(mdlVCLifeEvent::LoadRecentEvents(&rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows.first().eventID, secret);
    EXPECT_EQ(rows.first().memberName, "");
    EXPECT_EQ(rows.first().detail, "(Private)");
    EXPECT_TRUE(rows.first().isPrivate);
    EXPECT_EQ(rows.at(1).memberName, "CHILD");
    // The detail of an event that is not private is its cause.
    EXPECT_EQ(rows.at(1).detail, "C");

    // Under this scope the private cause is shown. The same list is passed again, so the call has
    // to replace its contents: appended rows would leave "(Private)" in first place.
    gLoginScope = QStringLiteral("SUPER");
    ASSERT_TRUE(mdlVCLifeEvent::LoadRecentEvents(&rows, &error));
    EXPECT_EQ(rows.first().detail, "POISON");
}

} // namespace life_event_test
