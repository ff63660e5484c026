/*
 * Tests flight schedules below the screen: the text form of the weekdays, saving and deleting
 * under rights, and the searchable list. The weekday test needs no database, while the others
 * build airports and an airline first and go through save, load and delete. Rights are granted and
 * revoked in the middle of a test to show which check answers first, and rows are changed by plain
 * SQL to stand for other users.
 */
#include "TravelFixture.h"
#include "services/mdlPermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlFlightSchedule.h"
#include "ticketing/mdlBookingMaster.h"

using mdlFlightSchedule::FlightSchedule;

namespace {

// Provides two airports, an airline and a schedule that is valid as it stands, so a test changes
// just the part it is about.
class FlightScheduleTest : public TravelTest {
protected:
    void SetUp() override
    {
        TravelTest::SetUp();
        // Both airports lie in the same city. A flight between them is still accepted, because the
        // check compares airports and not cities.
        const int city = AddCity("COLOMBO", AddCountry("ZETLAND"));
        cmb = AddAirport("Bandara", "CMB", city);
        dxb = AddAirport("Dubai Intl", "DXB", city);
        airline = AddAirline("Sky Lines");
    }
    FlightSchedule Schedule(const QString& flightNo, int from, int to, int id = 0) const
    {
        // An id of 0 makes a save add a row under the ADD right, and any other id makes it an
        // update under the EDIT right. The values agree with each other: 08:45 to 13:05 is 4 hours
        // 20 minutes.
        return {.flightScheduleId = id,
                .airlineId = airline,
                .fromAirportId = from,
                .toAirportId = to,
                .flightNo = flightNo,
                .departure = QDateTime(QDate(2025, 3, 1), QTime(8, 45)),
                .arrival = QDateTime(QDate(2025, 3, 1), QTime(13, 5)),
                .duration = "4H 20M",
                .days = "MON,FRI",
                .fare = Currency::FromUnits(250)};
    }
    int cmb = 0;
    int dxb = 0;
    int airline = 0;
};

} // namespace

TEST(FlightDays, TextKeepsWeekOrderWhateverWasChecked)
{
    using mdlFlightSchedule::WeekDays;
    // The flags run from Monday to Sunday, so positions 0, 2 and 6 give "MON,WED,SUN". Each case
    // goes both ways, which shows that no day is lost between flags and text, and that no days and
    // empty text match.
    const struct {
        WeekDays days;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{true, false, true, false, false, false, true}, "MON,WED,SUN"},
        {{false, false, false, false, false, false, true}, "SUN"},
        {{true, true, true, true, true, true, true}, "MON,TUE,WED,THU,FRI,SAT,SUN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mdlFlightSchedule::BuildDaysText(c.days), c.text);
        EXPECT_EQ(mdlFlightSchedule::ParseDaysText(c.text), c.days) << c.text;
    }
    // Parsing ignores case and order and drops a word that is no day. Building the text again puts
    // the rest in week order.
    EXPECT_EQ(mdlFlightSchedule::BuildDaysText(mdlFlightSchedule::ParseDaysText("sun,mon,xyz,WED")), "MON,WED,SUN");
}

TEST_F(FlightScheduleTest, SaveRefusesBadEntriesRightFirstAndKeepsTheTimeOfDay)
{
    Grant({"FLIGHTSCHEDULE_ADD"});
    QString message;
    ASSERT_TRUE(mdlFlightSchedule::SaveFlightSchedule(Schedule("SK 100", cmb, dxb), &message));
    EXPECT_EQ(message, "Flight Schedule Saved");
    // The one schedule saved so far, so the highest id is its id.
    const int first = Count("SELECT MAX(FlightScheduleID) FROM tbl_FlightSchedule");
    // Made inactive so that the duplicate check below shows it counts inactive flights too.
    Exec("UPDATE tbl_FlightSchedule SET IsActive = 0");

    // Only the ADD right is held here. "sk 100" clashes with "SK 100", so case doesn't make a new
    // flight. The last entry has an id and a duplicate number at once, and the missing right must
    // be what is reported.
    const struct {
        const char* what;
        FlightSchedule schedule;
        QString refusal;
    } refused[] = {
        {"same airports", Schedule("SK 200", cmb, cmb), "From and To airport cannot be same"},
        {"inactive duplicate", Schedule("sk 100", cmb, dxb), "Flight already exists"},
        {"update without the right, a duplicate too", Schedule("SK 100", cmb, dxb, first + 1),
         mdlPermission::DeniedText(mdlPermission::Right::Edit, "FLIGHTSCHEDULE_EDIT")},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(mdlFlightSchedule::SaveFlightSchedule(c.schedule, &message)) << c.what;
        EXPECT_EQ(message, c.refusal) << c.what;
    }
    // The same number the other way round is another flight.
    EXPECT_TRUE(mdlFlightSchedule::SaveFlightSchedule(Schedule("SK 100", dxb, cmb), &message));
    RevokeAll();
    // This would be a duplicate as well, but without the right the user isn't told that such a
    // flight exists.
    EXPECT_FALSE(mdlFlightSchedule::SaveFlightSchedule(Schedule("SK 100", cmb, dxb), &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "FLIGHTSCHEDULE_ADD")) << "the right is checked before the duplicate test";

    Grant({"FLIGHTSCHEDULE_EDIT"});
    // The update keeps the number and route of its own row, so the duplicate check has to leave
    // out the id being saved. A zero fare is accepted.
    FlightSchedule edit = Schedule("SK 100", cmb, dxb, first);
    edit.fare = Currency();
    EXPECT_TRUE(mdlFlightSchedule::SaveFlightSchedule(edit, &message)) << "no duplicate of itself";
    EXPECT_EQ(message, "Flight Schedule Updated");
    QList<mdlFlightSchedule::ListRow> rows;
    ASSERT_TRUE(mdlFlightSchedule::LoadFlightSchedules("", "All", &rows, &message));
    ASSERT_EQ(rows.size(), 2);
    // Hours and minutes must survive both the save and the load. Storing the date alone would
    // bring back midnight.
    EXPECT_EQ(rows[0].schedule.departure, QDateTime(QDate(2025, 3, 1), QTime(8, 45)));
    EXPECT_EQ(rows[0].schedule.arrival, QDateTime(QDate(2025, 3, 1), QTime(13, 5)));
    EXPECT_EQ(rows[0].schedule.fare.ToString(2), "0.00");
    EXPECT_EQ(rows[0].fromCode, "CMB");

    // Another user deleted it meanwhile; another tenant's id is no row of this one.
    Exec("DELETE FROM tbl_FlightSchedule WHERE FlightScheduleID = ?", {first});
    // An update that finds no row must report it and must not add the flight again.
    EXPECT_FALSE(mdlFlightSchedule::SaveFlightSchedule(edit, &message));
    EXPECT_EQ(message, mdlBookingMaster::kGoneText);
    // The row is already gone, yet the right is what gets refused. Once the right is granted, the
    // same call reports the missing row.
    EXPECT_FALSE(mdlFlightSchedule::DeleteFlightSchedule(first, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, "FLIGHTSCHEDULE_DELETE"));
    Grant({"FLIGHTSCHEDULE_DELETE"});
    EXPECT_FALSE(mdlFlightSchedule::DeleteFlightSchedule(first, &message));
    EXPECT_EQ(message, mdlBookingMaster::kGoneText);
    // Changing the global tenant makes the remaining flight a foreign row. The final count of 1
    // shows that it survived the delete.
    gTenantID = AddTenant("OTHER");
    EXPECT_FALSE(mdlFlightSchedule::DeleteFlightSchedule(rows[1].schedule.flightScheduleId, &message));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_FlightSchedule"), 1);
}

TEST_F(FlightScheduleTest, ListSearchesFlightAndAirlineWithinTheStatus)
{
    Grant({"FLIGHTSCHEDULE_ADD"});
    QString message;
    for (const char* no : {"AB 1", "XY 2", "XY 3"})
        ASSERT_TRUE(mdlFlightSchedule::SaveFlightSchedule(Schedule(no, cmb, dxb), &message));
    // All three flights share route and airline, so number, status and airline name decide what is
    // found.
    Exec("UPDATE tbl_FlightSchedule SET IsActive = 0 WHERE FlightNo = 'XY 3'");
    Exec("UPDATE tbl_Airline SET AirlineName = 'Abacus Air'");
    // "AB" finds XY 2 through the airline "Abacus Air", and XY 3 is held back by its status alone.
    // "y 2" shows that the search ignores case and matches inside the number. A status the list
    // doesn't know must not empty the result.
    const struct {
        const char* search;
        const char* status;
        QStringList flights;
    } cases[] = {
        {"", "All", {"AB 1", "XY 2", "XY 3"}},
        {"", "Inactive", {"XY 3"}},
        {"AB", "Active", {"AB 1", "XY 2"}}, // the airline's name matches too
        {"y 2", "Anything", {"XY 2"}},
    };
    for (const auto& c : cases) {
        QList<mdlFlightSchedule::ListRow> rows;
        ASSERT_TRUE(mdlFlightSchedule::LoadFlightSchedules(c.search, c.status, &rows, &message));
        QStringList flights;
        for (const auto& r : rows)
            flights << r.schedule.flightNo;
        EXPECT_EQ(flights, c.flights) << c.search << " " << c.status;
    }
    // The airline's name has to be looked up in a way that keeps schedules without a match.
    // Otherwise all three rows would vanish from the list, where they should show an empty name.
    Exec("DELETE FROM tbl_Airline");
    QList<mdlFlightSchedule::ListRow> rows;
    ASSERT_TRUE(mdlFlightSchedule::LoadFlightSchedules("", "All", &rows, &message));
    ASSERT_EQ(rows.size(), 3) << "a schedule whose airline is gone still lists";
    EXPECT_EQ(rows[0].airlineName, "");
}
