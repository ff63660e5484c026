/*
 * Exercises registering, editing, cancelling, listing and changing the status of families through
 * mdlVCFamily, against a real database. NewFamily supplies valid input that each test alters, and
 * Token predicts the number the series should hand out next. Three concerns recur: a refused or
 * failed call must leave no partial rows, rows of another tenant must stay out of reach, and
 * questions to the user go through a callback whose answer the test controls. Token numbers depend
 * on the order of saves within a test.
 */
#include "FaultSweep.h"
#include "VCRegisterFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCFamily.h"

namespace {

using mdlVCFamily::Family;

// Grants the add and edit rights to each test. The cancel right is left out, so the test that
// needs it grants it itself.
class VCFamilyTest : public VCRegisterTest {
protected:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        Grant({"VCFAMILY_ADD", "VCFAMILY_EDIT"});
        area = AddArea(QStringLiteral("NORTH"));
    }
    // Returns input that passes every check. Two calls describe the same household, so a test that
    // saves more than one family has to change the name, or both address and phone, or else the
    // duplicate check refuses it.
    Family NewFamily() const
    {
        return {.familyName = QStringLiteral("PERERA"),
                .areaID = area,
                .addressLine = QStringLiteral("12 MAIN ROAD"),
                .contactNo = QStringLiteral("0771234567"),
                .monthlyCharge = Currency::FromUnits(250),
                .registeredDate = QDate(2026, 3, 14)};
    }
    // Builds the main branch's token from the current year and a number padded to five digits: in
    // 2026, Token(7) is VC-2026-00007.
    static QString Token(int n) { return QStringLiteral("VC-%1-%2").arg(QDate::currentDate().year()).arg(n, 5, 10, QChar(u'0')); }
    // Counts the rows of all tenants, so a family planted in another tenant raises the figure too.
    static int Families() { return Count("SELECT COUNT(*) FROM tbl_VC_Family"); }
    // Adds up the last number of every token series, whatever the branch. COALESCE turns the NULL
    // sum of an empty table into 0, which is the state before the first registration.
    static int Drawn() { return Count("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries WHERE DocType = 'VC_TOKEN'"); }
    int area = 0;
};

} // namespace

TEST_F(VCFamilyTest, RegistrationDrawsTheNextTokenOfTheSeries)
{
    int first = 0;
    int second = 0;
    QString message;
    // Name, phone and address would otherwise match the first family, and the save would be
    // refused as a duplicate household.
    Family other = NewFamily();
    other.familyName = QStringLiteral("SILVA");
    ASSERT_TRUE(mdlVCFamily::SaveFamily(NewFamily(), &first, &message)) << message.toStdString();
    ASSERT_TRUE(mdlVCFamily::SaveFamily(other, &second, &message)) << message.toStdString();
    EXPECT_EQ(mdlVCFamily::GetFamilyTokenNo(first), Token(1));
    EXPECT_EQ(mdlVCFamily::GetFamilyTokenNo(second), Token(2));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", first, "Status"), QStringLiteral("ACTIVE"));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", first, "BranchID").toInt(), branch);
    // A street that was not chosen is stored as NULL, which Field returns as the text <null>.
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", first, "StreetID"), QStringLiteral("<null>"));
    // Just the date part is compared, since the column's text may carry a time after the first ten
    // characters.
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", first, "RegisteredDate").left(10), QStringLiteral("2026-03-14"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'INSERT' AND NewRefID = ? AND Description = ?",
                    {first, QStringLiteral("Family registered | Token: %1 | Area: NORTH").arg(Token(1))}),
              1);
}

TEST_F(VCFamilyTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    // The first case breaks the area and the address together, which pins that the area is checked
    // first. The second shows that an address of blanks counts as empty.
    struct Case {
        std::function<void(Family&)> change;
        QString message;
    } cases[] = {
        {[](Family& f) { f.areaID = 0; f.addressLine.clear(); }, QStringLiteral("Please select an area.")},
        {[](Family& f) { f.addressLine = QStringLiteral("  "); }, QStringLiteral("Address is required.")},
        {[](Family& f) { f.monthlyCharge = Currency::FromUnits(-1); }, QStringLiteral("Monthly charge cannot be negative.")},
    };
    for (const Case& c : cases) {
        Family f = NewFamily();
        c.change(f);
        int id = 0;
        QString message;
        EXPECT_FALSE(mdlVCFamily::SaveFamily(f, &id, &message));
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(Families(), 0);
    // A refusal on input must come before the token is drawn, or every typing mistake would leave
    // a gap in the numbers.
    EXPECT_EQ(Drawn(), 0);
    // Zero is the lowest charge allowed: -1 is refused above, and a family without a charge can be
    // registered.
    Family free = NewFamily();
    free.monthlyCharge = Currency();
    int id = 0;
    QString message;
    EXPECT_TRUE(mdlVCFamily::SaveFamily(free, &id, &message)) << message.toStdString();
}

TEST_F(VCFamilyTest, ATokenAnotherFamilyHoldsIsRefusedAndTheIndexStopsARace)
{
    // The row is planted without touching the number series, so the first save draws 1 and runs
    // into it.
    AddFamily(Token(1), area, 0, true); // cancelled families keep their token
    int id = 0;
    QString message;
    EXPECT_FALSE(mdlVCFamily::SaveFamily(NewFamily(), &id, &message));
    EXPECT_EQ(message, QStringLiteral("Token number '%1' already exists. Please regenerate.").arg(Token(1)));
    EXPECT_EQ(Families(), 1);
    // The same token in another tenant is no clash; in the same tenant the database refuses it.
    AddFamily(Token(7), area, otherTenant);
    // This insert goes round SaveFamily, so it is the database itself that refuses the token. The
    // lower-case spelling shows that the comparison ignores case.
    QString error;
    EXPECT_FALSE(gConn.Execute(QStringLiteral("INSERT INTO tbl_VC_Family (TenantID, TokenNo) VALUES (?, ?)"),
                               {tenant, Token(1).toLower()}, &error));
}

TEST_F(VCFamilyTest, TwoBranchesRegisterInTurnWithTokensOfTheirOwnEachRefusedTokenStayingDrawn)
{
    const int mainBranch = branch;
    const int second = AddBranch(QStringLiteral("SOUTH"));
    int saves = 0;
    // Saves as the given branch by switching the global branch ID for the call, then puts it back
    // so that later steps and checks run under the fixture's branch. Returns the new token, or an
    // empty string when the save is refused.
    const auto save = [this, &saves](int atBranch, QString* message) {
        gBranchID = atBranch;
        int id = 0;
        // Each save another household, so only the token can refuse it.
        Family family = NewFamily();
        family.familyName += QString::number(++saves);
        const bool saved = mdlVCFamily::SaveFamily(family, &id, message);
        gBranchID = branch;
        return saved ? mdlVCFamily::GetFamilyTokenNo(id) : QString();
    };
    const auto drawnAt = [](int atBranch) {
        return Count("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries WHERE DocType = 'VC_TOKEN' "
                     "AND BranchID = ?",
                     {atBranch});
    };
    const QString taken = QStringLiteral("Token number '%1' already exists. Please regenerate.");
    // Each branch counts its own series, the second under a prefix naming it.
    const auto southToken = [second](int n) {
        return QStringLiteral("VC-B%1-%2-%3").arg(second).arg(QDate::currentDate().year()).arg(n, 5, 10, QChar(u'0'));
    };
    // The branches are interleaved on purpose. The main branch's second save comes after two in
    // the south and must still get 2, which a shared series would have made 4.
    const struct {
        int branch;
        QString token;
        int drawnHere;
    } steps[] = {
        {mainBranch, Token(1), 1}, {second, southToken(1), 1}, {second, southToken(2), 2}, {mainBranch, Token(2), 2},
    };
    // Covers families, number series and audit log, so a failed save that leaves a trace in any of
    // them is noticed.
    const auto snapshot = [] {
        return SnapshotOf({"SELECT * FROM tbl_VC_Family ORDER BY FamilyID", "SELECT * FROM tbl_NumberSeries ORDER BY SeriesID",
                           "SELECT * FROM tbl_AuditLog ORDER BY LogID"});
    };
    int families = 0;
    for (const auto& step : steps) {
        QString message;
        QString token;
        // A fault anywhere in a save leaves no family and no drawn token, refused or not.
        FailEachStatementInTurn(
            [&] {
                token = save(step.branch, &message);
                return !token.isEmpty();
            },
            snapshot);
        SCOPED_TRACE(step.drawnHere);
        EXPECT_EQ(token, step.token);
        // Earlier runs of the sweep used the same variable for their errors, so an empty text here
        // means that a successful save clears it.
        EXPECT_EQ(message, QString());
        // However many runs the sweep needed, each step may add just one family.
        EXPECT_EQ(Families(), ++families);
        EXPECT_EQ(drawnAt(step.branch), step.drawnHere);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Family WHERE BranchID = ?", {second}), 2);
    // Two saves in each branch give four different tokens across the tenant, although both series
    // count 1 and 2.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT TokenNo) FROM tbl_VC_Family WHERE TenantID = ?", {tenant}), 4);

    // A token held in the tenant is refused, a cancelled family's too: each refusal moves the
    // series past one.
    AddFamily(Token(3), area);
    AddFamily(Token(4), area, 0, true);
    // The main series stands at 2, so the next two saves draw 3 and 4 and are refused. Because a
    // refused number stays drawn, the third save gets 5. Rolling the number back would make every
    // later save hit 3 again.
    for (int held : {3, 4}) {
        QString message;
        EXPECT_EQ(save(mainBranch, &message), QString());
        EXPECT_EQ(message, taken.arg(Token(held)));
    }
    QString message;
    EXPECT_EQ(save(mainBranch, &message), Token(5));
    // Four saves in the steps and the last one make five entries. The planted families and the
    // refused saves add none.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Family"), QStringLiteral("INSERT")), 5);
}

TEST_F(VCFamilyTest, AFailedStatementOfARegistrationLeavesNoRowAndNoToken)
{
    int failures = 0;
    // Round n makes the nth database statement fail, so the break moves through the registration
    // one statement at a time.
    for (int failing = 1; failing <= 12; ++failing) {
        // Both figures are read anew in each round, because a round that saves raises them.
        const int before = Families();
        const int drawn = Drawn();
        gConn.FailNthStatement(failing);
        int id = 0;
        QString message;
        const bool saved = mdlVCFamily::SaveFamily(NewFamily(), &id, &message);
        // The fault is switched off before anything is checked, so that it cannot hit the queries
        // the checks run themselves.
        gConn.FailNthStatement(0);
        // When the chosen statement lies beyond the last one the save runs, nothing fails and
        // there is nothing to check.
        if (saved)
            continue;
        ++failures;
        EXPECT_FALSE(message.isEmpty()) << failing;
        EXPECT_EQ(id, 0);
        EXPECT_EQ(Families(), before) << failing;
        EXPECT_EQ(Drawn(), drawn) << failing;
    }
    // Makes sure that faults really struck: if every round had saved, the checks inside the loop
    // would never have run.
    EXPECT_GE(failures, 3);
}

TEST_F(VCFamilyTest, EditKeepsTokenDateAndStatusAndRefusesForeignRows)
{
    int id = 0;
    QString message;
    ASSERT_TRUE(mdlVCFamily::SaveFamily(NewFamily(), &id, &message));
    // The status is moved away from ACTIVE first. Otherwise an edit that reset it to the default
    // would go unnoticed.
    ASSERT_TRUE(mdlVCFamily::ChangeFamilyStatus(id, QStringLiteral("SUSPENDED"), {}, &message));
    Family changed = NewFamily();
    changed.familyID = id;
    changed.familyName = QStringLiteral("SILVA");
    // An edit ignores this date: the stored one stays at 2026-03-14, as the check below shows.
    changed.registeredDate = QDate(2020, 1, 1);
    changed.streetID = -1;
    int saved = 0;
    ASSERT_TRUE(mdlVCFamily::SaveFamily(changed, &saved, &message)) << message.toStdString();
    EXPECT_EQ(saved, id);
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", id, "FamilyName"), QStringLiteral("SILVA"));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", id, "TokenNo"), Token(1));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", id, "Status"), QStringLiteral("SUSPENDED"));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", id, "RegisteredDate").left(10), QStringLiteral("2026-03-14"));

    const int foreign = AddFamily(QStringLiteral("F1"), area, otherTenant);
    // Aims the same valid edit at another tenant's row, so the tenant is the one reason left for
    // refusing it.
    changed.familyID = foreign;
    EXPECT_FALSE(mdlVCFamily::SaveFamily(changed, &saved, &message));
    EXPECT_EQ(message, QStringLiteral("Family not found."));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", foreign, "FamilyName"), QStringLiteral("FAMILY F1"));
    EXPECT_EQ(mdlVCFamily::GetFamilyTokenNo(foreign), QString());
    // The one successful edit is logged as UPDATE. The status change has an action of its own, and
    // the refused edit leaves no entry.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Family"), QStringLiteral("UPDATE")), 1);
}

TEST_F(VCFamilyTest, CancelAsksAboutOpenChargesAndDeactivatesTheMembers)
{
    Grant({"VCFAMILY_CANCEL"});
    const int family = AddFamily(QStringLiteral("T1"), area);
    const int head = AddMember(family, QStringLiteral("KAMAL"), {}, true);
    // Three of the four charges are open: PENDING, PARTIAL and PENDING count, PAID does not. This
    // is the 3 in the question below.
    for (const char* status : {"PENDING", "PARTIAL", "PENDING", "PAID"})
        AddCharge(family, QString::fromLatin1(status));
    QString message;
    // The reason is checked before the question is put. The callback would have agreed, yet the
    // count of one question further down shows that this call asked none.
    EXPECT_FALSE(mdlVCFamily::CancelFamily(family, QStringLiteral(" "), Answer(true), &message));
    EXPECT_EQ(message, QStringLiteral("A cancellation reason is required."));
    EXPECT_FALSE(mdlVCFamily::CancelFamily(family, QStringLiteral("Moved away"), Answer(false), &message));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Open Charges: 3 unpaid monthly charge(s) exist for this family. Cancel anyway? "
                                       "(Charges will remain on record but the family will be marked dissolved.)"));
    // Answering No leaves the family untouched, although the reason was valid.
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "IsCancelled").toInt(), 0);

    ASSERT_TRUE(mdlVCFamily::CancelFamily(family, QStringLiteral("Moved away"), Answer(true), &message));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "IsCancelled").toInt(), 1);
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "Status"), QStringLiteral("DISSOLVED"));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "CancelReason"), QStringLiteral("Moved away"));
    EXPECT_EQ(Field("tbl_VC_Member", "MemberID", head, "IsActive").toInt(), 0);
    // Deactivating the members does not clear the link to the head, so a dissolved family still
    // shows who led it.
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "HeadMemberID").toInt(), head);

    // Without open charges nothing is asked; another tenant's family is not reached.
    asked.clear();
    const int quiet = AddFamily(QStringLiteral("T2"), area);
    // The callback would answer No, so success proves that it was not consulted.
    EXPECT_TRUE(mdlVCFamily::CancelFamily(quiet, QStringLiteral("Gone"), Answer(false), &message));
    EXPECT_TRUE(asked.isEmpty());
    const int foreign = AddFamily(QStringLiteral("F1"), area, otherTenant);
    EXPECT_FALSE(mdlVCFamily::CancelFamily(foreign, QStringLiteral("Gone"), Answer(true), &message));
    EXPECT_EQ(message, QStringLiteral("Family not found."));
    // Two cancellations went through. The blank reason, the declined question and the other
    // tenant's family are not logged.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Family"), QStringLiteral("CANCEL")), 2);
}

TEST_F(VCFamilyTest, AFailedStatementOfACancelLeavesFamilyAndMembersAsTheyWere)
{
    int failures = 0;
    for (int failing = 1; failing <= 8; ++failing) {
        // Each round takes a new family, because one that was cancelled in an earlier round could
        // not show whether the fault was undone.
        const int family = AddFamily(QStringLiteral("T%1").arg(failing), area);
        const int member = AddMember(family, QStringLiteral("NIMAL"));
        // The open charge leads the cancel through its question, which the callback answers with
        // Yes.
        AddCharge(family, QStringLiteral("PENDING"));
        gConn.FailNthStatement(failing);
        QString message;
        const bool cancelled = mdlVCFamily::CancelFamily(family, QStringLiteral("Gone"), Answer(true), &message);
        gConn.FailNthStatement(0);
        if (cancelled)
            continue;
        ++failures;
        EXPECT_FALSE(message.isEmpty()) << failing;
        // The family and its member have to change together. A fault between the two updates must
        // not leave a cancelled family with active members, or the reverse.
        EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "IsCancelled").toInt(), 0) << failing;
        EXPECT_EQ(Field("tbl_VC_Member", "MemberID", member, "IsActive").toInt(), 1) << failing;
    }
    EXPECT_GE(failures, 3);
}

TEST_F(VCFamilyTest, StatusChangesAreValidatedAndAnUnchangedStatusWritesNothing)
{
    const int family = AddFamily(QStringLiteral("T1"), area);
    QString message;
    // Setting the status a family already has counts as success but writes no audit entry, even
    // with a reason given.
    EXPECT_TRUE(mdlVCFamily::ChangeFamilyStatus(family, QStringLiteral("ACTIVE"), QStringLiteral("why"), &message));
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Family"), QStringLiteral("STATUS")), 0);
    EXPECT_FALSE(mdlVCFamily::ChangeFamilyStatus(family, QStringLiteral("CLOSED"), {}, &message));
    EXPECT_EQ(message, QStringLiteral("Invalid status: CLOSED"));
    ASSERT_TRUE(mdlVCFamily::ChangeFamilyStatus(family, QStringLiteral("RELOCATED"), QStringLiteral("New town"), &message));
    EXPECT_EQ(Field("tbl_VC_Family", "FamilyID", family, "StatusReason"), QStringLiteral("New town"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Action = 'STATUS' AND Description = ?",
                    {QStringLiteral("Status: ACTIVE -> RELOCATED | Reason: New town")}),
              1);
    const int foreign = AddFamily(QStringLiteral("F1"), area, otherTenant);
    // The status itself is valid here, so the refusal can only concern the family.
    EXPECT_FALSE(mdlVCFamily::ChangeFamilyStatus(foreign, QStringLiteral("SUSPENDED"), {}, &message));
    EXPECT_EQ(message, QStringLiteral("Family not found."));
}

TEST_F(VCFamilyTest, TheListFiltersByPlaceStatusAndTextAcrossMembers)
{
    const int south = AddArea(QStringLiteral("SOUTH"));
    const int lane = AddStreet(area, QStringLiteral("LANE"));
    const int a = AddFamily(QStringLiteral("T1"), area);
    const int b = AddFamily(QStringLiteral("T2"), south);
    const int c = AddFamily(QStringLiteral("T3"), area, 0, true);
    AddFamily(QStringLiteral("T4"), area, otherTenant);
    // The doubled quote is SQL's way of writing O'BRIEN. The apostrophe matters later, when a
    // search for it has to reach the query intact.
    Exec("UPDATE tbl_VC_Family SET StreetID = ?, FamilyName = 'O''BRIEN' WHERE FamilyID = ?", {lane, a});
    AddMember(a, QStringLiteral("KAMAL"), QStringLiteral("901234567V"), true);
    AddMember(a, QStringLiteral("SUNIL"), {}, false, false);
    AddMember(b, QStringLiteral("RUWAN"), QStringLiteral("850000000V"), false, false);
    // A cancelled family set back to ACTIVE still counts as cancelled.
    Exec("UPDATE tbl_VC_Family SET Status = 'ACTIVE' WHERE FamilyID = ?", {c});
    // Zero and an empty text switch a filter off, and the word all does the same for the status.
    // Status and search ignore case, and the search covers the family name, the token and the
    // members' NIC.
    struct Case {
        int area;
        int street;
        QString status;
        QString search;
        QList<int> ids;
    } cases[] = {
        {0, 0, {}, {}, {a, b, c}},
        {0, 0, QStringLiteral("all"), {}, {a, b, c}},
        {area, 0, {}, {}, {a, c}},
        {0, lane, {}, {}, {a}},
        {0, 0, QStringLiteral("CANCELLED"), {}, {c}},
        {0, 0, QStringLiteral("active"), {}, {a, b}},
        {0, 0, {}, QStringLiteral("o'brien"), {a}},
        {0, 0, {}, QStringLiteral("850000"), {b}}, // an inactive member's NIC
        {0, 0, {}, QStringLiteral("t3"), {c}},
    };
    for (const Case& k : cases) {
        QList<mdlVCFamily::FamilyListRow> rows;
        QString error;
        ASSERT_TRUE(mdlVCFamily::LoadFamilyList(k.area, k.street, k.status, k.search, &rows, &error)) << error.toStdString();
        QList<int> ids;
        for (const auto& r : rows)
            ids << r.familyID;
        // The lists are compared in order, so this also pins that T1, T2 and T3 come out in that
        // sequence. T4 belongs to another tenant and must not appear in any of them.
        EXPECT_EQ(ids, k.ids) << k.status.toStdString() << " " << k.search.toStdString();
    }
    QList<mdlVCFamily::FamilyListRow> rows;
    QString error;
    ASSERT_TRUE(mdlVCFamily::LoadFamilyList(0, 0, {}, {}, &rows, &error));
    // T1 has two members, but SUNIL is inactive and is not counted, although inactive members can
    // still be found by search.
    EXPECT_EQ(rows[0].memberCount, 1);
    EXPECT_EQ(rows[0].streetName, QStringLiteral("LANE"));
    EXPECT_EQ(rows[1].streetName, QString());
    // The Status column says ACTIVE here. The list derives CANCELLED from the cancellation mark
    // instead.
    EXPECT_EQ(rows[2].status, QStringLiteral("CANCELLED"));
}

TEST_F(VCFamilyTest, AHouseholdIsRegisteredOnce)
{
    int first = 0;
    QString message;
    ASSERT_TRUE(mdlVCFamily::SaveFamily(NewFamily(), &first, &message)) << message.toStdString();
    // The address differs, so only name and phone can match. Blanks around the name, its case and
    // the spaces within the number are ignored: 077 123 4567 equals 0771234567.
    const auto samePhone = [this] {
        Family f = NewFamily();
        f.familyName = QStringLiteral("  perera ");
        f.addressLine = QStringLiteral("3 HILL STREET");
        f.contactNo = QStringLiteral("077 123 4567");
        return f;
    };
    // The phone is cleared so that only the address can match, despite the doubled blank and the
    // lower case.
    const auto sameAddress = [this] {
        Family f = NewFamily();
        f.contactNo.clear();
        f.addressLine = QStringLiteral("12  main road");
        return f;
    };
    const struct {
        const char* name;
        Family family;
        QString refusal;
    } cases[] = {
        {"same name and phone", samePhone(), QStringLiteral("This household is registered already: %1 - PERERA (same name and phone).").arg(Token(1))},
        {"same name and address", sameAddress(), QStringLiteral("This household is registered already: %1 - PERERA (same name and address).").arg(Token(1))},
    };
    for (const auto& c : cases) {
        int id = 0;
        // Without a callback there is nobody to ask, so a duplicate is refused outright.
        EXPECT_FALSE(mdlVCFamily::SaveFamily(c.family, &id, &message)) << c.name;
        EXPECT_EQ(message, c.refusal) << c.name;
        // Asked, No refuses and Yes registers the second family.
        QStringList asked;
        // Builds a callback with a fixed answer. The inner lambda copies yes, because that
        // parameter is gone once this call returns, and refers to the list, which lives until the
        // end of the round.
        const auto answer = [&](bool yes) {
            return [&asked, yes](const QString& title, const QString& question) {
                asked << title + QLatin1Char('|') + question;
                return yes;
            };
        };
        EXPECT_FALSE(mdlVCFamily::SaveFamily(c.family, &id, &message, answer(false))) << c.name;
        EXPECT_EQ(message, c.refusal) << c.name;
        ASSERT_EQ(asked.size(), 1) << c.name;
        EXPECT_EQ(asked[0], QStringLiteral("Household Registered|") + c.refusal
                               + QStringLiteral("\n\nRegister another family all the same?"));
        EXPECT_EQ(Families(), 1) << c.name;
    }
    int id = 0;
    ASSERT_TRUE(mdlVCFamily::SaveFamily(samePhone(), &id, &message, [](const QString&, const QString&) { return true; }))
        << message.toStdString();
    EXPECT_EQ(Families(), 2);

    // Another name, or the same name elsewhere with another phone, is another household;
    // editing the family itself asks nothing.
    Family elsewhere = NewFamily();
    elsewhere.addressLine = QStringLiteral("9 LAKE ROAD");
    elsewhere.contactNo = QStringLiteral("0719999999");
    EXPECT_TRUE(mdlVCFamily::SaveFamily(elsewhere, &id, &message)) << message.toStdString();
    // These values match the stored family itself, and by name and phone also the second one. The
    // save still passes without a callback, since an edit is not held up by the duplicate check.
    Family edited = NewFamily();
    edited.familyID = first;
    EXPECT_TRUE(mdlVCFamily::SaveFamily(edited, &id, &message)) << message.toStdString();
    EXPECT_EQ(Families(), 3);
}
