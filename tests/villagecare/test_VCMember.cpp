/*
 * Exercises the mdlVCMember calls that save, remove, transfer and list family members, checking
 * both what a call answers and what it leaves in the tables. The fixture seeds two families; a
 * test then calls the module and reads the member, family, transfer and audit rows back with plain
 * SQL. A family's head is recorded twice, as IsHead on the member and as HeadMemberID on the
 * family, so tests that change the head look at both. Questions a save puts to the user are
 * collected in the shared asked list, which has to be cleared before a new count. The age cases at
 * the end need no database.
 */
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCMember.h"

namespace {

using mdlVCMember::Member;

// The family under test is T1 (family); T2 (other) serves as the holder of a duplicate number, the
// home of a stranger and the destination of transfers.
class VCMemberTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        // Only adding and editing are granted here; tests that remove or transfer grant that key
        // themselves before the call.
        Grant({"VCMEMBER_ADD", "VCMEMBER_EDIT"});
        area = AddArea(QStringLiteral("NORTH"));
        family = AddFamily(QStringLiteral("T1"), area);
        other = AddFamily(QStringLiteral("T2"), area);
    }
    // Leaves memberID unset, which makes a save add a new row; a test that edits sets memberID on
    // the copy first.
    Member NewMember(const QString& name, bool head = false) const
    {
        return {.familyID = family, .fullName = name, .gender = QStringLiteral("M"), .isHead = head};
    }
    // The answer is what a question raised during the save receives. A failed save is reported but
    // does not stop the test, so the returned id may then still be 0.
    int Save(const Member& m, bool answer = true)
    {
        int id = 0;
        QString message;
        EXPECT_TRUE(mdlVCMember::SaveMember(m, &id, Answer(answer), &message)) << message.toStdString();
        return id;
    }
    // Counts flagged rows whether active or not, so a removed member still marked as head is found
    // too.
    int Heads(int familyId) { return Count("SELECT COUNT(*) FROM tbl_VC_Member WHERE FamilyID = ? AND IsHead = 1", {familyId}); }
    // Returns text, with "<null>" for an empty pointer. Converted with toInt() that would read as
    // 0, so tests for a missing head compare the text itself.
    QString HeadOf(int familyId) { return Field("tbl_VC_Family", "FamilyID", familyId, "HeadMemberID"); }
    int area = 0;
    int family = 0;
    int other = 0;
};

} // namespace

// The first call breaks two rules at once, a blank name and no family, and the name must be
// reported. Repairing one fault at a time then brings the next check to light.
TEST_F(VCMemberTest, NameAndFamilyComeFirst)
{
    int id = 0;
    QString message;
    Member m = NewMember(QStringLiteral("  "));
    m.familyID = 0;
    EXPECT_FALSE(mdlVCMember::SaveMember(m, &id, Answer(true), &message));
    EXPECT_EQ(message, QStringLiteral("Member name is required."));
    m.fullName = QStringLiteral("KAMAL");
    EXPECT_FALSE(mdlVCMember::SaveMember(m, &id, Answer(true), &message));
    EXPECT_EQ(message, QStringLiteral("A family must be saved before adding members."));
    // A family of another tenant gets the answer of one that does not exist, although its row is
    // there.
    m.familyID = AddFamily(QStringLiteral("F1"), area, otherTenant);
    EXPECT_FALSE(mdlVCMember::SaveMember(m, &id, Answer(true), &message));
    EXPECT_EQ(message, QStringLiteral("Family not found."));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Member"), 0);

    m = NewMember(QStringLiteral("KAMAL"));
    const int saved = Save(m);
    // A member saved without a birth date holds SQL NULL in DOB, not an empty text.
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", saved, "DOB"), QStringLiteral("<null>"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'INSERT' AND NewRefID = ? AND Description = ?",
                    {saved, QStringLiteral("Member added | KAMAL | Family T1")}),
              1);
}

TEST_F(VCMemberTest, ADateOfBirthInTheFutureOrLongAgoIsRefused)
{
    const QDate today = QDate::currentDate();
    // Both bounds are inclusive: 01/01/1900 and today are saved, while one day outside either is
    // refused with the date written as dd/MM/yyyy.
    const struct {
        QDate dob;
        QString refusal; // empty: saved
    } cases[] = {
        {today.addDays(1), QStringLiteral("Date of birth %1 is in the future.").arg(today.addDays(1).toString("dd/MM/yyyy"))},
        {QDate(2030, 1, 1), QStringLiteral("Date of birth 01/01/2030 is in the future.")},
        {QDate(1899, 12, 31), QStringLiteral("Date of birth 31/12/1899 is before 01/01/1900.")},
        {QDate(1900, 1, 1), {}},
        {today, {}},
        {QDate(), {}}, // none given
    };
    for (const auto& c : cases) {
        Member m = NewMember(QStringLiteral("AMINA"));
        m.dob = c.dob;
        int id = 0;
        QString message;
        // An empty refusal stands for two expectations: the save succeeds and the message stays
        // empty.
        EXPECT_EQ(mdlVCMember::SaveMember(m, &id, Answer(true), &message), c.refusal.isEmpty()) << c.dob.toString().toStdString();
        EXPECT_EQ(message, c.refusal);
    }
    // The three are those born on 01/01/1900, those born today and the one without a date. They
    // share a name and a family, which is no ground for refusal.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Member WHERE FamilyID = ?", {family}), 3);
}

TEST_F(VCMemberTest, ADuplicateNicIsPutAsAQuestion)
{
    const int foreignFamily = AddFamily(QStringLiteral("F1"), area, otherTenant);
    AddMember(other, QStringLiteral("SUNIL"), QStringLiteral("901234567V"));
    AddMember(family, QStringLiteral("GONE"), QStringLiteral("111111111V"), false, false);
    AddMember(foreignFamily, QStringLiteral("FAR"), QStringLiteral("222222222V"));
    struct Case {
        QString nic;
        bool asks;
    } cases[] = {
        {QStringLiteral(" 901234567v "), true}, // lower case, blanks around
        {QStringLiteral("111111111V"), false},  // an inactive member's
        {QStringLiteral("222222222V"), false},  // another tenant's
        {QString(), false},
    };
    // With the answer fixed to no, a save succeeds only if nothing was asked, so the result and
    // the size of asked must agree.
    for (const Case& c : cases) {
        asked.clear();
        Member m = NewMember(QStringLiteral("KAMAL"));
        m.nic = c.nic;
        int id = 0;
        QString message;
        EXPECT_EQ(mdlVCMember::SaveMember(m, &id, Answer(false), &message), !c.asks) << c.nic.toStdString();
        EXPECT_EQ(asked.size(), c.asks ? 1 : 0) << c.nic.toStdString();
    }
    // The first case was declined, so SUNIL of T2 is still the holder the question names;
    // answering yes now stores the number a second time.
    Member m = NewMember(QStringLiteral("KAMAL"));
    m.nic = QStringLiteral("901234567V");
    asked.clear();
    const int id = Save(m, true);
    EXPECT_EQ(asked.value(0), QStringLiteral("Duplicate NIC: This NIC is already used by a member of family 'T2'. "
                                             "Continue saving anyway?"));
    // Its own row never counts on an edit.
    asked.clear();
    // The first edit moves to a number nobody holds. The second saves that number unchanged, so
    // the only match left is the member's own row; counting it would raise a question.
    Member edit = m;
    edit.memberID = id;
    edit.nic = QStringLiteral("333333333V");
    Save(edit);
    edit.occupation = QStringLiteral("FARMER");
    Save(edit);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(VCMemberTest, TheHeadIsAlwaysOneMemberAndTheFamilysPointer)
{
    // Sets up records that disagree: an inactive member still flagged as head, and a family
    // pointing to nobody. Saving a new head must clear the old flag even though the pointer does
    // not lead to it.
    const int removed = AddMember(family, QStringLiteral("OLD"), {}, true, false);
    Exec("UPDATE tbl_VC_Family SET HeadMemberID = NULL WHERE FamilyID = ?", {family});
    const int kamal = Save(NewMember(QStringLiteral("KAMAL"), true));
    EXPECT_EQ(Heads(family), 1);
    EXPECT_EQ(HeadOf(family).toInt(), kamal);
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", removed, "IsHead").toInt(), 0);

    // NIMAL is saved as an ordinary member first, so the flag and the pointer both have to move
    // over from KAMAL in SetFamilyHead.
    const int nimal = Save(NewMember(QStringLiteral("NIMAL")));
    QString message;
    ASSERT_TRUE(mdlVCMember::SetFamilyHead(family, nimal, &message)) << message.toStdString();
    EXPECT_EQ(Heads(family), 1);
    EXPECT_EQ(HeadOf(family).toInt(), nimal);

    // A member of another family is not made this family's head.
    const int stranger = AddMember(other, QStringLiteral("STRANGER"));
    EXPECT_FALSE(mdlVCMember::SetFamilyHead(family, stranger, &message));
    EXPECT_EQ(message, QStringLiteral("Member not found."));
    EXPECT_EQ(HeadOf(family).toInt(), nimal);

    // The head saved with the box cleared leaves the family without a head.
    Member edit = NewMember(QStringLiteral("NIMAL"));
    edit.memberID = nimal;
    // NewMember leaves isHead false, so this save on the head's own row must drop the flag and
    // empty the family's pointer together.
    Save(edit);
    EXPECT_EQ(Heads(family), 0);
    EXPECT_EQ(HeadOf(family), QStringLiteral("<null>"));
}

// Removal keeps the row and marks it inactive, which is why its fields can still be read
// afterwards.
TEST_F(VCMemberTest, RemovingTheHeadAsDeceasedClearsBothRecords)
{
    Grant({"VCMEMBER_REMOVE"});
    const int head = AddMember(family, QStringLiteral("KAMAL"), {}, true);
    QString message;
    ASSERT_TRUE(mdlVCMember::RemoveMember(head, QStringLiteral("Illness"), true, QDate(2026, 2, 1), &message));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "IsActive").toInt(), 0);
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "IsHead").toInt(), 0);
    // Only the first ten characters are compared, so a time stored behind the date makes no
    // difference.
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "DeceasedDate").left(10), QStringLiteral("2026-02-01"));
    EXPECT_EQ(HeadOf(family), QStringLiteral("<null>"));
    const int second = AddMember(family, QStringLiteral("NIMAL"));
    // An invalid QDate means the day of death is not known: DeceasedDate stays NULL, yet the audit
    // entry still says Deceased, which gives the count of two below.
    ASSERT_TRUE(mdlVCMember::RemoveMember(second, QStringLiteral("Unknown"), true, QDate(), &message));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", second, "DeceasedDate"), QStringLiteral("<null>"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'REMOVE' AND Description LIKE 'Deceased | %'"), 2);

    const int foreign = AddMember(AddFamily(QStringLiteral("F1"), area, otherTenant), QStringLiteral("FAR"));
    EXPECT_FALSE(mdlVCMember::RemoveMember(foreign, QStringLiteral("x"), false, QDate(), &message));
    EXPECT_EQ(message, QStringLiteral("Member not found."));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", foreign, "IsActive").toInt(), 1);
}

TEST_F(VCMemberTest, TransfersMoveTheMemberWithARecordAndRefuseBadDestinations)
{
    Grant({"VCMEMBER_TRANSFER"});
    const int head = AddMember(family, QStringLiteral("KAMAL"), {}, true);
    const int cancelled = AddFamily(QStringLiteral("T9"), area, 0, true);
    const int foreign = AddFamily(QStringLiteral("F1"), area, otherTenant);
    const QDate day(2026, 5, 2);
    // A row breaks one rule and is sound otherwise, so the message shows which check answered. A
    // cancelled family and another tenant's family are refused in the same words.
    struct Case {
        int to;
        QString reason;
        QString message;
    } cases[] = {
        {0, QStringLiteral("Marriage"), QStringLiteral("Please select a destination family.")},
        {other, QStringLiteral(" "), QStringLiteral("A transfer reason is required.")},
        {family, QStringLiteral("Marriage"), QStringLiteral("Source and destination families are the same.")},
        {cancelled, QStringLiteral("Marriage"), QStringLiteral("Destination family not found or is cancelled.")},
        {foreign, QStringLiteral("Marriage"), QStringLiteral("Destination family not found or is cancelled.")},
    };
    for (const Case& c : cases) {
        int id = 0;
        QString message;
        EXPECT_FALSE(mdlVCMember::TransferMember(head, c.to, day, c.reason, &id, &message));
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberTransfer"), 0);

    int transfer = 0;
    QString message;
    ASSERT_TRUE(mdlVCMember::TransferMember(head, other, day, QStringLiteral("Marriage"), &transfer, &message))
        << message.toStdString();
    // A transfer is four effects together: the member's family changes, the head flag drops, the
    // old family loses its pointer and a transfer row records the origin. The new family does not
    // receive the member as head.
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "FamilyID").toInt(), other);
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "IsHead").toInt(), 0);
    EXPECT_EQ(HeadOf(family), QStringLiteral("<null>"));
    EXPECT_EQ(Field("tbl_VC_MemberTransfer", "TransferID", transfer, "FromFamilyID").toInt(), family);
    EXPECT_EQ(Field("tbl_VC_MemberTransfer", "TransferID", transfer, "TransferDate").left(10), QStringLiteral("2026-05-02"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_MemberTransfer' AND Description = ?",
                    {QStringLiteral("Transferred from T1 to T2 | Marriage")}),
              1);

    // The destination and reason are valid here, so the refusal can only come from the family the
    // member belongs to, which is another tenant's.
    const int stranger = AddMember(foreign, QStringLiteral("FAR"));
    EXPECT_FALSE(mdlVCMember::TransferMember(stranger, other, day, QStringLiteral("x"), &transfer, &message));
    EXPECT_EQ(message, QStringLiteral("Source family not found."));
}

// Makes a different statement of the transfer fail on successive passes, from the 1st to the 10th,
// and checks that a failed transfer is undone as a whole: member, head flag, family pointer and
// transfer rows.
TEST_F(VCMemberTest, AFailedStatementOfATransferLeavesNothingMoved)
{
    int failures = 0;
    for (int failing = 1; failing <= 10; ++failing) {
        const int head = AddMember(family, QStringLiteral("HEAD %1").arg(failing), {}, true);
        const int transfers = Count("SELECT COUNT(*) FROM tbl_VC_MemberTransfer");
        gConn.FailNthStatement(failing);
        int id = 0;
        QString message;
        const bool moved = mdlVCMember::TransferMember(head, other, QDate(2026, 5, 2), QStringLiteral("x"), &id, &message);
        // Disarmed before anything is read back, as the checks below run statements of their own.
        gConn.FailNthStatement(0);
        // A pass can still succeed, for example when the transfer runs fewer statements than the
        // number set to fail; there is then nothing to undo and the pass is skipped.
        if (moved) {
            Exec("UPDATE tbl_VC_Member SET IsActive = 0 WHERE MemberID = ?", {head});
            continue;
        }
        ++failures;
        EXPECT_FALSE(message.isEmpty()) << failing;
        EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "FamilyID").toInt(), family) << failing;
        EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "IsHead").toInt(), 1) << failing;
        EXPECT_EQ(HeadOf(family).toInt(), head) << failing;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_MemberTransfer"), transfers) << failing;
    }
    // Without a minimum the test would pass even if no failure had ever struck, since the checks
    // above run only after one.
    EXPECT_GE(failures, 4);
}

TEST_F(VCMemberTest, TheGridListsTheHeadFirstAndInactiveMembersOnRequest)
{
    // AMAL is added first and also sorts first by name, so KAMAL on top can only come from the
    // head rule.
    const int first = AddMember(family, QStringLiteral("AMAL"));
    const int head = AddMember(family, QStringLiteral("KAMAL"), {}, true);
    AddMember(family, QStringLiteral("GONE"), {}, false, false);
    QList<mdlVCMember::MemberGridRow> rows;
    QString error;
    ASSERT_TRUE(mdlVCMember::LoadFamilyMembers(family, false, &rows, &error));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].memberID, head);
    EXPECT_EQ(rows[1].memberID, first);
    // The same list is passed again and must hold three rows, not five: a load replaces the
    // earlier content.
    ASSERT_TRUE(mdlVCMember::LoadFamilyMembers(family, true, &rows, &error));
    EXPECT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[2].isActive);
    EXPECT_EQ(mdlVCMember::GetActiveMemberCount(family), 2);
    EXPECT_EQ(mdlVCMember::GetActiveMemberCount(0), 0);
}

// Counts birthdays reached. Someone born on 29 February 2000 is still 24 on 28 February 2025 and
// turns 25 on 1 March; a birth date after the given day yields 0, not a negative age.
TEST(VCCalculateAge, CompletedYears)
{
    struct Case {
        QDate birth;
        QDate today;
        int age;
    } cases[] = {
        {QDate(2000, 2, 29), QDate(2025, 2, 28), 24},
        {QDate(2000, 2, 29), QDate(2025, 3, 1), 25},
        {QDate(2000, 6, 15), QDate(2025, 6, 15), 25},
        {QDate(2000, 6, 15), QDate(2025, 6, 14), 24},
        {QDate(2030, 1, 1), QDate(2025, 6, 14), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mdlVCMember::CalculateAge(c.birth, c.today), c.age) << c.birth.toString().toStdString();
}
