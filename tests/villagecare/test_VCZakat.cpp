/*
 * Runs the zakat service against the database: one assessment per family and Hijri year, member
 * lines that add up to a total, and payments against the amount due. An assessment is made first
 * and takes the nisab from the settings of that moment; each saved line then recomputes total, due
 * and status. The due is 2.5 percent of the total once the total reaches the nisab, otherwise 0.
 * Most tests compare the whole state as one text from Figures. The last ones cover missing rights,
 * failing statements and two connections opening the same assessments.
 */
#include "CalculatorFixture.h"
#include "core/base/Session.h"
#include "core/base/Versions.h"
#include "core/db/mdlDB.h"
#include "schema/mdlZakatYearRefusals.h"
#include "villagecare/mdlVCZakat.h"
#include <thread>

namespace zakat_service_test {

class ZakatServiceTest : public CalculatorTest {
public:
    void SetUp() override
    {
        // The base class prepares the session and database that the calls below write to, so it
        // comes first.
        CalculatorTest::SetUp();
        const int area = AddArea(QStringLiteral("NORTH"));
        family = AddFamily(QStringLiteral("T001"), area);
        other = AddFamily(QStringLiteral("T002"), area);
        father = AddAdult(family, QStringLiteral("FATHER"), {}, true);
        mother = AddAdult(family, QStringLiteral("MOTHER"));
        // The rate of 250 times 612.36 grams of silver gives that figure. It must be set before an
        // assessment is made, because the assessment keeps the nisab it starts with.
        SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("250")); // nisab 153,090.00
    }
    int Header(int familyId = 0, int year = 1447)
    {
        QString message;
        // A family id of 0 stands for the fixture's own family, as a member cannot be a default
        // argument. The year goes to the service unchanged, so 0 keeps the meaning it has there.
        const int id = mdlVCZakat::CreateZakatHeader(familyId ? familyId : family, year, &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }
    // A line whose zakatable amount is its cash on hand.
    static int Save(int zakatId, int memberId, const char* cash, int detailId = 0, QString* message = nullptr)
    {
        // A detail id of 0 adds a new line; any other id changes that line.
        mdlVCZakat::Line line{detailId, zakatId, memberId, {}, {}};
        line.wealth.cashOnHand = M(cash);
        // Gives the service a place for its message when the caller does not ask for one.
        QString ignored;
        return mdlVCZakat::SaveZakatDetail(line, message ? message : &ignored);
    }
    static QString Figures(int zakatId)
    {
        // The text reads nisab, total, due, paid and status, in this order.
        mdlVCZakat::Summary s;
        if (!mdlVCZakat::LoadSummary(zakatId, &s))
            return QStringLiteral("<none>");
        return QStringList{s.nisab.Format(), s.total.Format(), s.due.Format(), s.paid.Format(), s.status}.join(u' ');
    }
    // The lines come in the order of their ids, thus as they were added, so the list can be
    // compared as a whole. A failed query gives an empty list, which no test expects.
    static QStringList MemberDues(int zakatId)
    {
        QStringList dues;
        auto rs = gConn.Query(QStringLiteral("SELECT MemberZakatDue FROM tbl_VC_ZakatDetail WHERE ZakatID = ? "
                                             "ORDER BY DetailID"),
                              {zakatId});
        for (; rs && !rs->Eof(); rs->MoveNext())
            dues << rs->Money(QStringLiteral("MemberZakatDue")).Format();
        return dues;
    }
    // The ids are set anew by SetUp for each test.
    int family = 0;
    int other = 0;
    int father = 0;
    int mother = 0;
};

TEST_F(ZakatServiceTest, TheNisabFollowsTheTenantsSettings)
{
    struct Case {
        const char* silver;
        const char* gold;
        const char* manual;
        const char* metal;
        const char* nisab;
    };
    // Gold counts 87.48 grams: 28,500 x 87.48 = 2,493,180. Its name is matched in any case, and an
    // empty metal means silver. A positive override wins over both metals; 0 or a negative one
    // falls back to the rate. An override that cannot be read does not fall back but gives a nisab
    // of 0. The rate itself may hold a thousands comma.
    const Case cases[] = {
        {"0", "0", "0", "SILVER", "0.0000"},
        {"250", "28500", "0", "SILVER", "153090.0000"},
        {"250", "28500", "0", "gold", "2493180.0000"},
        {"250", "28500", "0", "Gold", "2493180.0000"},
        {"250", "28500", "0", "", "153090.0000"},
        {"250", "28500", "150000", "SILVER", "150000.0000"},
        {"250", "28500", "150000", "GOLD", "150000.0000"},
        {"250", "28500", "-5", "SILVER", "153090.0000"},     // a negative override does not count
        {"1.23456", "0", "0", "SILVER", "756.0197"},       // 1.2346 x 612.36 = 756.019656
        {"1,000", "0", "0", "SILVER", "612360.0000"},
        {"250", "0", "", "SILVER", "0.0000"},               // an empty override reads as no number
        {"250", "0", "about 5", "SILVER", "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.silver) + " / " + c.manual + " / " + c.metal);
        SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QString::fromLatin1(c.silver));
        SetSetting(QStringLiteral("ZAKAT_GOLD_RATE_PER_GRAM"), QString::fromLatin1(c.gold));
        SetSetting(QStringLiteral("ZAKAT_NISAB_AMOUNT"), QString::fromLatin1(c.manual));
        EXPECT_EQ(mdlVCZakat::GetNisabAmount(QString::fromLatin1(c.metal)).ToString(4), c.nisab);
    }
}

TEST(ZakatHijriYear, IsTheFloorOfThirtyThreeThirtySecondsAfter622)
{
    // For 2026 it is 1404 x 33 / 32 = 1447.875, so 1447. For 621 it is -1.03, which the floor
    // takes to -2; an integer division that cuts off the fraction would give -1.
    const std::pair<int, int> years[] = {{2024, 1445}, {2025, 1446}, {2026, 1447}, {2027, 1448}, {622, 0}, {621, -2}};
    for (const auto& [gregorian, hijri] : years)
        EXPECT_EQ(mdlVCZakat::GetHijriYear(gregorian), hijri) << gregorian;
}

TEST_F(ZakatServiceTest, OneAssessmentPerFamilyAndYearWithTheNisabOfItsDay)
{
    const int id = Header();
    // Asking again for the same family and year returns the existing assessment instead of a
    // second one.
    EXPECT_EQ(Header(), id);
    gBranchID = AddBranch(QStringLiteral("SOUTH")); // the branch plays no part
    EXPECT_EQ(Header(), id);
    EXPECT_NE(Header(family, 1448), id);
    const int current = mdlVCZakat::GetHijriYear(QDate::currentDate().year());
    // Year 0 means the current Hijri year, so both calls lead to one assessment.
    EXPECT_EQ(Header(family, 0), Header(family, current));
    // The Gregorian year is that of the day the assessment is made; it is not worked back from
    // 1447.
    EXPECT_EQ(Field("tbl_VC_ZakatHeader", "ZakatID", id, "GregorianYear"), QString::number(QDate::currentDate().year()));
    // As many audit rows as assessments: opening an existing one writes none.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_ZakatHeader"), QStringLiteral("INSERT")),
              Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader"));

    // The nisab stays what it was when the assessment was made.
    SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("300"));
    // With the new rate the nisab would be 183,708.00; the reopened assessment still shows the old
    // one.
    EXPECT_EQ(Figures(Header()), "153,090.00 0.00 0.00 0.00 DRAFT");

    QString message;
    EXPECT_EQ(mdlVCZakat::CreateZakatHeader(0, 1447, &message), 0);
    // A family of another tenant is answered as if no family had been chosen, and nothing is
    // stored for it.
    const int foreign = AddFamily(QStringLiteral("X001"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant);
    EXPECT_EQ(mdlVCZakat::CreateZakatHeader(foreign, 1447, &message), 0);
    EXPECT_EQ(message, "Select a family.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader WHERE FamilyID = ?", {foreign}), 0);
}

// Only the calendar's years near today are assessed: ten back to the next one; any other
// is refused with its reason and nothing is stored.
TEST_F(ZakatServiceTest, AYearFarFromTodayIsRefusedAndNothingStored)
{
    // The limits are worked out from today's date, as the service does, so the expected texts move
    // along with the calendar.
    const int current = mdlVCZakat::GetHijriYear(QDate::currentDate().year());
    const QString range = QStringLiteral("zakat is assessed for the years %1 to %2 (this year is %3).")
                              .arg(current - 10)
                              .arg(current + 1)
                              .arg(current);
    // The last two are the first years outside the range on either side.
    for (const int year : {99999, current + 12, current + 2, current - 11}) {
        SCOPED_TRACE(year);
        QString message;
        EXPECT_EQ(mdlVCZakat::CreateZakatHeader(family, year, &message), 0);
        EXPECT_EQ(message, QStringLiteral("Hijri year %1 is not a year near today: ").arg(year) + range);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader"), 0);
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_ZakatHeader"), QStringLiteral("INSERT")), 0);
    // The range includes both of its ends.
    for (const int year : {current + 1, current - 10})
        EXPECT_GT(Header(family, year), 0) << year;

    // A blank before or after the digits is ignored. Nothing typed and 0 both ask for a year,
    // while other characters, a fraction or a sign are called no year. The twenty nines fit into
    // no integer type, yet they are digits and so are answered as a year out of range.
    const struct {
        const char* typed;
        int year;
        QString problem;
    } typed[] = {
        {" 1447 ", 1447, {}},
        {"14a8", 0, QStringLiteral("Hijri year \"14a8\" is not a year: type it in digits, as 1448.")},
        {"1448.5", 0, QStringLiteral("Hijri year \"1448.5\" is not a year: type it in digits, as 1448.")},
        {"-1447", 0, QStringLiteral("Hijri year \"-1447\" is not a year: type it in digits, as 1448.")},
        {"", 0, QStringLiteral("Enter valid Hijri year.")},
        {"0", 0, QStringLiteral("Enter valid Hijri year.")},
        {"1460", 0, QStringLiteral("Hijri year 1460 is not a year near today: zakat is assessed for the years 1438 to "
                                   "1449 (this year is 1448).")},
        {"99999999999999999999", 0, QStringLiteral("Hijri year 99999999999999999999 is not a year near today: zakat "
                                                   "is assessed for the years 1438 to 1449 (this year is 1448).")},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        QString problem;
        // This year is passed in as 1448, so these cases do not depend on the date; the range is
        // then 1438 to 1449. A refused text gives 0 and its reason, an accepted one leaves the
        // reason empty.
        EXPECT_EQ(mdlVCZakat::TypedHijriYear(QString::fromLatin1(t.typed), 1448, &problem), t.year);
        EXPECT_EQ(problem, t.problem);
    }
}

// A desk of the previous release stores any year typed; the database refuses one far from
// the day it stores, naming the release it needs.
TEST_F(ZakatServiceTest, AnOlderDesksYearFarFromTodayIsRefusedNamingTheRelease)
{
    const int today = QDate::currentDate().year();
    const int current = mdlVCZakat::GetHijriYear(today);
    // Writes the row directly and so goes round the service's own test of the year; what refuses
    // it here is the database.
    const auto headerAsOf5_25_10 = [&](int year, QString* error) {
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_VC_ZakatHeader (TenantID, BranchID, FamilyID, HijriYear, "
                                            "GregorianYear, CalcDate, NisabAmount, NisabType, Status, CreatedBy, "
                                            "CreatedDate) VALUES (?, ?, ?, ?, ?, ?, 0, 'SILVER', 'DRAFT', ?, ?)"),
                             {tenant, branch, family, year, today, db::NowText(), user, db::NowText()}, error);
    };
    for (const int year : {99999, current + 12, current - 11}) {
        SCOPED_TRACE(year);
        QString error;
        EXPECT_FALSE(headerAsOf5_25_10(year, &error));
        EXPECT_TRUE(error.contains(mdlZakatYearRefusals::YearRefusal())) << error.toStdString();
        // The text must also hold the current version, so that the user of the older desk learns
        // which release to install.
        EXPECT_TRUE(error.contains(kAppVersion)) << error.toStdString();
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader"), 0);
    // The database accepts the same first and last year as the service, so it does not turn away a
    // year the service allows.
    for (const int year : {current + 1, current - 10}) {
        QString error;
        EXPECT_TRUE(headerAsOf5_25_10(year, &error)) << year << error.toStdString();
    }
}

TEST_F(ZakatServiceTest, TheDueFollowsTheLinesAgainstTheNisab)
{
    const int id = Header();
    const int first = Save(id, father, "120000");
    const int second = Save(id, mother, "40000");
    // 120,000 + 40,000 = 160,000 is above the nisab, and 2.5 percent of it is 4,000. The members'
    // parts are 3,000 and 1,000.
    EXPECT_EQ(Figures(id), "153,090.00 160,000.00 4,000.00 0.00 COMPUTED");
    EXPECT_EQ(MemberDues(id), (QStringList{"3,000.00", "1,000.00"}));

    // The total falls to 150,000, so nothing is due and the status returns to DRAFT. The member
    // lines keep their own 2.5 percent, 3,000 and 750, because the nisab is held against the
    // family's total only.
    EXPECT_EQ(Save(id, mother, "30000", second), second); // below the nisab
    EXPECT_EQ(Figures(id), "153,090.00 150,000.00 0.00 0.00 DRAFT");
    EXPECT_EQ(MemberDues(id), (QStringList{"3,000.00", "750.00"}));

    // 120,000 + 33,090 equals the nisab, and reaching it is enough: 2.5 percent of 153,090 is
    // 3,827.25.
    EXPECT_EQ(Save(id, mother, "33090", second), second); // exactly the nisab
    EXPECT_EQ(Figures(id), "153,090.00 153,090.00 3,827.25 0.00 COMPUTED");

    // Counted, subtracted and ignored figures; debts above the assets give 0.
    mdlVCZakat::Line line{first, id, father, {}, {}};
    // The values go by position. The figures 1 to 9 add up to 45, less 10 gives the 35 expected
    // below, so 999, 888 and 1,000,000 play no part. Their odd sizes would show at once if one
    // were counted.
    line.wealth = {M("1"), M("2"), M("999"), M("3"), M("888"), M("4"), M("5"), M("6"), M("7"), M("8"), M("9"),
                   M("10"), M("1000000")};
    QString message;
    EXPECT_EQ(mdlVCZakat::SaveZakatDetail(line, &message), first) << message.toStdString();
    EXPECT_EQ(Field("tbl_VC_ZakatDetail", "DetailID", first, "MemberZakatable").toDouble(), 35.0);
    line.wealth.debtsByMember = M("500");
    mdlVCZakat::SaveZakatDetail(line, &message);
    // The amount stops at 0, so one member's debts do not lower what the others add to the total.
    EXPECT_EQ(Field("tbl_VC_ZakatDetail", "DetailID", first, "MemberZakatable").toDouble(), 0.0);
    // Gold grams are stored as entered although they do not count.
    EXPECT_EQ(Field("tbl_VC_ZakatDetail", "DetailID", first, "GoldGrams").toDouble(), 999.0);

    // Two lines of one member are both counted; a nisab of 0 never makes anything due.
    Save(id, mother, "200000");
    // The father's line is now 0, so the total is 33,090 + 200,000 = 233,090, and 2.5 percent of
    // that is 5,827.25.
    EXPECT_EQ(Figures(id), "153,090.00 233,090.00 5,827.25 0.00 COMPUTED");
    // The nisab is cleared on the assessment and the rate is set to 0 as well; with a rate left,
    // the recomputation would fill the nisab in again.
    Exec("UPDATE tbl_VC_ZakatHeader SET NisabAmount = 0 WHERE ZakatID = ?", {id});
    SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("0"));
    ASSERT_TRUE(mdlVCZakat::RecomputeZakatHeader(id, &message));
    EXPECT_EQ(Figures(id), "0.00 233,090.00 0.00 0.00 DRAFT");

    // Once a rate is set the assessment without a nisab takes it, and keeps it.
    SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("300"));
    // 300 x 612.36 = 183,708, which the total of 233,090 passes, so the due comes back.
    ASSERT_TRUE(mdlVCZakat::RecomputeZakatHeader(id, &message));
    EXPECT_EQ(Figures(id), "183,708.00 233,090.00 5,827.25 0.00 COMPUTED");
    SetSetting(QStringLiteral("ZAKAT_SILVER_RATE_PER_GRAM"), QStringLiteral("400"));
    // A rate of 400 would give 244,944, above the total, and nothing would be due. Unchanged
    // figures therefore show that a nisab once taken is kept.
    ASSERT_TRUE(mdlVCZakat::RecomputeZakatHeader(id, &message));
    EXPECT_EQ(Figures(id), "183,708.00 233,090.00 5,827.25 0.00 COMPUTED");
}

TEST_F(ZakatServiceTest, PaymentsNeverPassWhatIsUnpaid)
{
    const int id = Header();
    const int line = Save(id, father, "160000"); // due 4,000.00
    QString message;
    const QDate day(2026, 3, 20);
    // The text says "between 0", but 0 itself is refused, as is one cent more than the due.
    for (const char* refused : {"0", "-1", "4000.01"}) {
        EXPECT_FALSE(mdlVCZakat::MarkZakatPaid(id, M(refused), day, &message)) << refused;
        EXPECT_EQ(message, "Paid amount must be between 0 and 4,000.00");
    }
    ASSERT_TRUE(mdlVCZakat::MarkZakatPaid(id, M("1500"), day, &message)) << message.toStdString();
    // After 1,500 only 2,500 of the 4,000 is unpaid, and the limit in the message follows.
    EXPECT_FALSE(mdlVCZakat::MarkZakatPaid(id, M("2600"), day, &message));
    EXPECT_EQ(message, "Paid amount must be between 0 and 2,500.00");
    ASSERT_TRUE(mdlVCZakat::MarkZakatPaid(id, M("2500"), day, &message));
    // Once all is paid the message is that of an assessment with nothing due, not one with a limit
    // of 0.00.
    EXPECT_FALSE(mdlVCZakat::MarkZakatPaid(id, M("1"), day, &message));
    EXPECT_EQ(message, "No zakat amount due for this record.");
    EXPECT_EQ(Figures(id), "153,090.00 160,000.00 4,000.00 4,000.00 PAID");
    EXPECT_EQ(Field("tbl_VC_ZakatHeader", "ZakatID", id, "PaidDate").left(10), "2026-03-20");
    // One audit row for each of the two accepted payments and none for the refusals.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_ZakatHeader"), QStringLiteral("PAID")), 2);

    // A later line below the nisab keeps PAID.
    Save(id, father, "1000", line);
    // The due falls to 0 but the 4,000 already paid stays on record, and with it the status.
    EXPECT_EQ(Figures(id), "153,090.00 1,000.00 0.00 4,000.00 PAID");

    // An assessment without lines has nothing due, so even a small payment is refused.
    const int empty = Header(other);
    EXPECT_FALSE(mdlVCZakat::MarkZakatPaid(empty, M("1"), day, &message));
    EXPECT_EQ(message, "No zakat amount due for this record.");
}

TEST_F(ZakatServiceTest, ALineGoesOnlyIntoItsMembersFamilysAssessment)
{
    const int id = Header();
    const int stranger = AddAdult(other, QStringLiteral("STRANGER"));
    QString message;
    // The member exists and belongs to the same tenant, but to another family than the assessment.
    EXPECT_EQ(Save(id, stranger, "1000", 0, &message), 0);
    EXPECT_EQ(message, "Load a family first.");

    // A line is changed only through its own assessment, and only the tenant's.
    const int otherYear = Header(family, 1448);
    const int line = Save(otherYear, father, "1000");
    // The line id is real but belongs to the assessment of 1448, so through this one it counts as
    // not found.
    EXPECT_EQ(Save(id, father, "2000", line, &message), 0);
    EXPECT_EQ(message, "The member line no longer exists.");
    // Moving the assessment to the other tenant by SQL makes the same line, assessment and member
    // unreachable for this one.
    Exec("UPDATE tbl_VC_ZakatHeader SET TenantID = ? WHERE ZakatID = ?", {otherTenant, otherYear});
    EXPECT_EQ(Save(otherYear, father, "2000", line, &message), 0);
    EXPECT_EQ(message, "Load a family first.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatDetail"), 1);
    // Neither refused change reached the stored line.
    EXPECT_EQ(Field("tbl_VC_ZakatDetail", "DetailID", line, "CashOnHand").toDouble(), 1000.0);

    mdlVCZakat::Line heavy{0, id, father, {}, {}};
    // The limit itself is refused; the largest figure allowed lies just below it.
    heavy.wealth.silverGrams = M("10000000");
    EXPECT_EQ(mdlVCZakat::SaveZakatDetail(heavy, &message), 0);
    EXPECT_EQ(message, "Silver grams must be below 10,000,000.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatDetail WHERE ZakatID = ?", {id}), 0);
}

TEST_F(ZakatServiceTest, TheServicesTestTheirRights)
{
    const int id = Header();
    // The line is saved while the rights are still held, so there is a due that the refused calls
    // could change.
    const int line = Save(id, father, "160000");
    RevokeAll();
    // The right to mark as paid does not include computing; further down the two are exchanged to
    // show the reverse.
    Grant({mdlVCZakat::kViewKey, mdlVCZakat::kPaidKey});
    QString message;
    EXPECT_EQ(Save(id, father, "1", 0, &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Compute VC Zakat\" (VCZAKAT_CALC). "
                       "No role holds it yet.");
    EXPECT_FALSE(mdlVCZakat::RecomputeZakatHeader(id, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Compute VC Zakat\" (VCZAKAT_CALC). "
                       "No role holds it yet.");
    RevokeAll();
    Grant({mdlVCZakat::kViewKey, mdlVCZakat::kCalcKey});
    EXPECT_FALSE(mdlVCZakat::MarkZakatPaid(id, M("1"), QDate::currentDate(), &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Mark VC Zakat as Paid\" (VCZAKAT_PAID). "
                       "No role holds it yet.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatDetail WHERE DetailID <> ?", {line}), 0);
    // No payment and no changed total got through.
    EXPECT_EQ(Figures(id), "153,090.00 160,000.00 4,000.00 0.00 COMPUTED");
}

TEST_F(ZakatServiceTest, AFailureAtAnyStatementOfALineSaveLeavesNothing)
{
    const int id = Header();
    const int line = Save(id, father, "120000");
    // Afterwards both lines stand and 160,000 gives a due of 4,000, which the payment below needs
    // in order to succeed.
    EXPECT_GT(FailEachStatementInTurn([&] { return Save(id, mother, "40000") > 0; }), 4);
    EXPECT_GT(FailEachStatementInTurn([&] {
        QString message;
        return mdlVCZakat::MarkZakatPaid(id, M("1"), QDate::currentDate(), &message);
    }), 2);
    // This time an existing line is changed, so the update is tried as well as the insert above.
    EXPECT_GT(FailEachStatementInTurn([&] { return Save(id, father, "10", line) > 0; }), 4);
    // 10 + 40,000 = 40,010 lies below the nisab, so nothing is due. The paid 1.00 shows that a
    // single payment was kept, though the call was repeated after each failure.
    EXPECT_EQ(Figures(id), "153,090.00 40,010.00 0.00 1.00 PAID");
}

TEST_F(ZakatServiceTest, TwoWorkstationsOpeningOneFamilyAndYearShareOneAssessment)
{
    constexpr int kYears = 12; // every year an assessment may be made for
    // Begins at the oldest year allowed, so that twelve years on end with next year and none is
    // refused for its range.
    const int firstYear = mdlVCZakat::GetHijriYear(QDate::currentDate().year()) - 10;
    // Each thread fills only its own Client, which is read after the joins.
    struct Client {
        QList<int> ids;
        QString error;
    };
    const mdlAuditLog::Author author{tenant, branch, user};
    auto open = [&](Client* client) {
        // Each thread works on a connection of its own, as two workstations would.
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &client->error))
            return;
        // Both threads go through the same years in the same order, so they are likely to meet on
        // the same one.
        for (int year = 1; year <= kYears; ++year) {
            const int id = mdlVCZakat::CreateZakatHeader(conn, author, family, firstYear + year - 1, M("100"),
                                                         &client->error);
            // The first failure ends the thread. Its list then stays shorter than twelve, and the
            // reason is printed with the check.
            if (id <= 0)
                return;
            client->ids << id;
        }
    };
    Client first, second;
    std::thread a(open, &first), b(open, &second);
    a.join();
    b.join();
    EXPECT_EQ(first.ids.size(), kYears) << first.error.toStdString();
    // The same ids in the same order mean that whichever thread came second was given the
    // assessment the first had made.
    EXPECT_EQ(first.ids, second.ids) << second.error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ZakatHeader"), kYears);
    // The thread that found an assessment already there must not log an insert of its own, so
    // there is one audit row per year.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_ZakatHeader"), QStringLiteral("INSERT")), kYears);
}

} // namespace zakat_service_test
