/*
 * Drives the travel master screens through their widgets, from the menu row to the rows a save
 * leaves behind. Each test grants its rights, opens a screen, fills the boxes by name and clicks a
 * button, then checks the messages, the list columns and sometimes the tables. Messages pile up in
 * one shared list until it is cleared, so a check by position depends on every click before it.
 * The steps of a test build on each other and cannot be reordered freely.
 */
#include "ScreenChecks.h"
#include "TravelFixture.h"
#include "core/db/mdlDB.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class TravelFormTest : public TravelTest {
protected:
    // Emits the signal of the list itself, so the test needs no mouse position or visible row. A
    // missing row ends only this helper, not the test that called it.
    void DoubleClickRow(const QString& text, int column)
    {
        QTreeWidgetItem* item = Row(text, column);
        ASSERT_NE(item, nullptr);
        emit List()->itemDoubleClicked(item, column);
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
};

} // namespace

TEST_F(TravelFormTest, ScreensOpenFromTheirMenuRowsWithTidyLayouts)
{
    Grant({"FLIGHTSCHEDULE_VIEW", "ROUTE_VIEW", "HOTEL_VIEW", "VEHICLETYPE_VIEW", "SERVICETYPE_VIEW"});
    // Captions are compared exactly, including the leading blank that all but the first one carry.
    const struct {
        const char* menuKey;
        const char* form;
        const char* caption;
        const char* list;
    } screens[] = {
        {"FLIGHT_SCHEDULE", "frmFlightSchedule", "FLIGHT SCHEDULE", "lvwData"},
        {"ROUTE", "frmRoute", " ROUTE MANAGEMENT", "lvwData"},
        {"HOTEL_MASTER", "frmHotel", " Hotel Master", "lvwHotels"},
        {"VEHICLE_TYPE_MASTER", "frmVehicleType", " Vehicle Type Master", "lvwTypes"},
        {"SERVICE_TYPE_MASTER", "frmServiceType", " Service Type Master", "lvwTypes"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.menuKey);
        // A screen that did not open ends the test here, because the checks below use the form.
        ASSERT_TRUE(OpenMenuRow(s.menuKey));
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(form->objectName(), s.form);
        EXPECT_EQ(form->windowTitle(), s.caption);
        EXPECT_NE(form->findChild<QTreeWidget*>(s.list), nullptr);
        ExpectTidyLayout(form);
    }
    RevokeAll();
    // Clears the list so that the refusal can be compared as the one and only message.
    msgs.Clear();
    EXPECT_FALSE(OpenMenuRow("HOTEL_MASTER")) << "the view right is tested";
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"View Hotels\" (HOTEL_VIEW). No role holds it yet."});
}

TEST_F(TravelFormTest, FlightEntryAfterARowClickIsAddedAndADoubleClickEditsWithTheTimeOfDay)
{
    // Both airports lie in the same city and country, so a flight between them differs in the
    // airport alone.
    const int country = AddCountry("ZETLAND");
    const int city = AddCity("COLOMBO", country);
    AddAirport("Bandara", "CMB", city);
    AddAirport("Dubai Intl", "DXB", city);
    AddAirline("Sky Lines");
    Grant({"FLIGHTSCHEDULE_VIEW", "FLIGHTSCHEDULE_ADD", "FLIGHTSCHEDULE_EDIT"});
    ASSERT_TRUE(OpenMenuRow("FLIGHT_SCHEDULE"));
    // Fills everything but the weekdays, the departure time and the fare. Those keep what the form
    // holds, which is why the first saved row shows a fare of 0.00.
    const auto enter = [&](const QString& flightNo, const char* to) {
        Choose("cmbAirline", "Sky Lines");
        Choose("cmbFromCountry", "ZETLAND");
        Choose("cmbFromCity", "COLOMBO");
        Choose("cmbFromAirport", "Bandara");
        Choose("cmbToCountry", "ZETLAND");
        Choose("cmbToCity", "COLOMBO");
        Choose("cmbToAirport", QString::fromLatin1(to));
        Type("txtFlightNo", flightNo);
        Type("txtDuration", "4H");
    };
    enter("SK 1", "Bandara");
    // Sunday is ticked before Monday, yet the list must read MON,SUN: the text follows the week,
    // not the order of ticking. The ticks are not repeated after the refused save, so they must
    // survive it too.
    Control<QCheckBox>("chkSun")->setChecked(true);
    Control<QCheckBox>("chkMon")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.value(0), "From and To airport cannot be same");
    EXPECT_EQ(Text("txtFlightNo"), "SK 1") << "a refused save keeps what was typed";
    Choose("cmbToAirport", "Dubai Intl");
    // The list shows only the time of this value: 21:30 becomes 09:30 PM.
    Control<QDateTimeEdit>("dtDeparture")->setDateTime(QDateTime(QDate(2025, 5, 2), QTime(21, 30)));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.value(1), "Flight Schedule Saved");
    EXPECT_EQ(Text("txtFlightNo"), "");
    EXPECT_EQ(ColumnTexts(5), QStringList{"09:30 PM"});
    EXPECT_EQ(ColumnTexts(7), QStringList{"MON,SUN"});
    EXPECT_EQ(ColumnTexts(8), QStringList{"0.00"});

    // A single click must only select. If it loaded the row for editing, the next save would turn
    // SK 1 into SK 2 and leave one row instead of two.
    ClickRow("SK 1");
    enter("SK 2", "Dubai Intl");
    Click("cmdSave");
    EXPECT_EQ(ColumnTexts(1), (QStringList{"SK 1", "SK 2"})) << "the clicked row is not written over";

    DoubleClickRow("SK 1", 1);
    EXPECT_EQ(Text("txtFlightNo"), "SK 1");
    EXPECT_EQ(Control<QComboBox>("cmbToAirport")->currentText(), "Dubai Intl");
    EXPECT_TRUE(Control<QCheckBox>("chkSun")->isChecked());
    // Serves as a marker: no other row has the duration 5H, so counting such rows tells whether
    // this edit reached the table. The count stays 0 through every refused fare and becomes 1
    // after the good one.
    Type("txtDuration", "5H");
    // A fare that is no whole number is refused with its reason, never read as another fare.
    for (const auto& [typed, refusal] : {std::pair{"1,5", "The amount \"1,5\" has a comma that does not separate thousands."},
                                         std::pair{"300abc", "The amount \"300abc\" is not a number."},
                                         std::pair{"-300", "An amount cannot be negative (-300 was typed)."},
                                         std::pair{"300.5", "A whole number is needed here (300.5 was typed)."}}) {
        SCOPED_TRACE(typed);
        Type("txtFare", QString::fromLatin1(typed));
        // Each refusal must be the only message of its own click.
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_FlightSchedule WHERE Duration = '5H'"), 0);
    }
    Type("txtFare", "300");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Flight Schedule Updated");
    EXPECT_EQ(ColumnTexts(8), (QStringList{"300.00", "0.00"}));
    EXPECT_EQ(ColumnTexts(5).value(0), "09:30 PM") << "the time of day stays";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_FlightSchedule WHERE Duration = '5H'"), 1);

    // The delete right was not among those granted at the start, so the click ends in the refusal.
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts.last(), "Access Denied: This needs the right \"Delete Flight Schedule\" (FLIGHTSCHEDULE_DELETE). "
                                 "No role holds it yet.");
}

TEST_F(TravelFormTest, RouteTakesTheAirportNamesAndShowsNoOtherAirportForAMissingOne)
{
    const int city = AddCity("COLOMBO", AddCountry("ZETLAND"));
    const int alpha = AddAirport("Alpha Field", "ALF", city);
    AddAirport("Beta Field", "BTF", city);
    Grant({"ROUTE_VIEW", "ROUTE_ADD"});
    ASSERT_TRUE(OpenMenuRow("ROUTE"));
    CtrlKey(Qt::Key_N);
    // Nothing has been chosen since Ctrl+N, and the refusal shows that both boxes name the same
    // airport. Changing the destination alone then gives Alpha Field - Beta Field, so the origin
    // already stood on Alpha Field.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.value(0), "Origin and Destination cannot be the same");
    Choose("cmbDest", "Beta Field");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.value(1), "Route Saved Successfully");
    EXPECT_EQ(ColumnTexts(1), QStringList{"Alpha Field - Beta Field"});

    // Switches the origin airport off behind the screen's back; the screen is then opened again to
    // meet the changed data.
    Exec("UPDATE tbl_Airport SET IsActive = 0 WHERE AirportID = ?", {alpha});
    ASSERT_TRUE(OpenMenuRow("ROUTE"));
    ClickRow("Alpha Field - Beta Field");
    // The box must stay without a choice. Falling back to another airport would let the save below
    // write a different route, whereas -1 makes it ask for the origin.
    EXPECT_EQ(Control<QComboBox>("cmbOrigin")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbDest")->currentText(), "Beta Field");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Select Origin Airport");
}

TEST_F(TravelFormTest, MasterScreensSaveCheckTheirNumbersAndRefuseAUsedRow)
{
    Grant({"HOTEL_VIEW", "HOTEL_CREATE", "HOTEL_DELETE", "VEHICLETYPE_VIEW", "VEHICLETYPE_CREATE"});
    ASSERT_TRUE(OpenMenuRow("HOTEL_MASTER"));
    // Names the list that the row and column helpers read; it has to change with the screen.
    listName = "lvwHotels";
    Type("txtName", "Grand");
    Type("txtCity", "kandy");
    Choose("cmbStar", "4");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.value(0), "Hotel saved.");
    EXPECT_EQ(ColumnTexts(3), QStringList{"KANDY"});
    EXPECT_EQ(ColumnTexts(5), QStringList{"4 *"});
    // Only one hotel exists, so the highest HotelID is the one just saved. The ticket line makes
    // it a used row.
    AddTicketLine("HotelID", Count("SELECT MAX(HotelID) FROM tbl_Hotel"), true);
    Click("cmdDelete");
    // The question is recorded like any other message, so the refusal follows it at position 2.
    EXPECT_EQ(msgs.texts.value(1), "Delete hotel 'Grand'?");
    EXPECT_EQ(msgs.texts.value(2), "Delete failed: Cannot delete: hotel used in 1 ticket items. Set inactive instead.");
    EXPECT_EQ(Text("txtName"), "Grand");
    // Leaves the loaded hotel, so the same name and city are entered as a new one. The first was
    // typed as kandy but stored as KANDY, and therefore the two collide.
    Click("cmdClear");
    Type("txtName", "Grand");
    Type("txtCity", "KANDY");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Save failed: Hotel 'Grand' already exists in KANDY");

    msgs.Clear();
    ASSERT_TRUE(OpenMenuRow("VEHICLE_TYPE_MASTER"));
    listName = "lvwTypes";
    EXPECT_EQ(Text("txtDailyRate"), "0.00");
    // The cases run in order on one form. With both boxes empty the rate is reported, so it is
    // checked before the seats; the next two rates pass and the seats are refused. The name is
    // typed once and must survive each refusal.
    const struct {
        const char* rate;
        const char* seats;
        const char* message;
    } cases[] = {
        {"", "", "Daily rate must be numeric"},
        {"12", "four", "The amount \"four\" is not a number."},
        {"1,250.456", "5.5", "A whole number is needed here (5.5 was typed)."},
        {"1,250.456", "6", "Vehicle type saved."},
    };
    Type("txtName", "Coach");
    for (const auto& c : cases) {
        Type("txtDailyRate", c.rate);
        Type("txtSeats", c.seats);
        Click("cmdSave");
        EXPECT_EQ(msgs.texts.last(), c.message);
    }
    EXPECT_EQ(Count("SELECT Seats FROM tbl_VehicleType WHERE TypeName = 'Coach'"), 6);
    // The comma in 1,250.456 separates thousands and is accepted; the third decimal is rounded,
    // giving 1,250.46.
    EXPECT_EQ(Row("Coach", 2)->text(4), "1,250.46");
}
