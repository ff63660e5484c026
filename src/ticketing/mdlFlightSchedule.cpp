/*
 * Reads and writes the current tenant's flight timetable rows and turns seven weekday flags into
 * stored text and back. A save passes its checks in turn, the last being FlightScheduleExists, and
 * then runs one UPDATE or INSERT whose values come from Values(). Both load functions select
 * kColumns and rebuild the struct through FromRow(), so these two must stay in step. The
 * statements run here bind gTenantID, which makes another tenant's schedule behave like one that
 * is gone.
 */
#include "mdlFlightSchedule.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlPermission.h"
#include "mdlBookingMaster.h"

namespace mdlFlightSchedule {

namespace {

// The position in this array is the index into WeekDays: 0 is Monday and 6 is Sunday. Both text
// conversions rely on that, and stored rows contain these codes, so neither order nor spelling can
// change freely.
const std::array<QString, 7> kDayCodes = {QStringLiteral("MON"), QStringLiteral("TUE"), QStringLiteral("WED"),
                                          QStringLiteral("THU"), QStringLiteral("FRI"), QStringLiteral("SAT"),
                                          QStringLiteral("SUN")};

// Every column here carries the alias f, so a query using this list must name tbl_FlightSchedule
// f. The prefix also keeps AirlineID unambiguous once tbl_Airline is joined.
const QString kColumns = QStringLiteral("f.FlightScheduleID, f.AirlineID, f.FromAirportID, f.ToAirportID, f.FlightNo, "
                                        "f.DepartureTime, f.ArrivalTime, f.Duration, f.Days, f.Fare, f.IsActive");

// Reads by column name, so extra joined columns in the recordset do no harm. The 1 given for
// IsActive is the fallback, which makes a row without a value there count as active.
FlightSchedule FromRow(const db::Recordset& rs)
{
    return {.flightScheduleId = rs.Int(QStringLiteral("FlightScheduleID")),
            .airlineId = rs.Int(QStringLiteral("AirlineID")),
            .fromAirportId = rs.Int(QStringLiteral("FromAirportID")),
            .toAirportId = rs.Int(QStringLiteral("ToAirportID")),
            .flightNo = rs.Text(QStringLiteral("FlightNo")),
            .departure = rs.DateTime(QStringLiteral("DepartureTime")),
            .arrival = rs.DateTime(QStringLiteral("ArrivalTime")),
            .duration = rs.Text(QStringLiteral("Duration")),
            .days = rs.Text(QStringLiteral("Days")),
            .fare = rs.Money(QStringLiteral("Fare")),
            .active = rs.Int(QStringLiteral("IsActive"), 1) != 0};
}

// The ten values are bound by position, from AirlineID to IsActive, in the order both the UPDATE
// and the INSERT list their columns. A new column has to go into the same place in all three. The
// fare is passed as text with four decimals.
QVariantList Values(const FlightSchedule& s)
{
    return {s.airlineId, s.fromAirportId, s.toAirportId, s.flightNo, db::DateTimeText(s.departure),
            db::DateTimeText(s.arrival), s.duration, mdlBookingMaster::TextValue(s.days), s.fare.ToString(4),
            s.active ? 1 : 0};
}

} // namespace

// Flags for Monday and Wednesday (indexes 0 and 2) give "MON,WED". The loop runs in index order,
// so equal flags always give the same text.
QString BuildDaysText(const WeekDays& days)
{
    QStringList codes;
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i])
            codes << kDayCodes[i];
    return codes.join(QLatin1Char(','));
}

// Upper-cases the text and compares whole pieces between commas, so "mon,,XYZ,FRI" sets only
// indexes 0 and 4. Order and repeats in the text don't matter, and an empty text leaves every flag
// false.
WeekDays ParseDaysText(const QString& text)
{
    WeekDays days{};
    const QStringList codes = text.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (size_t i = 0; i < kDayCodes.size(); ++i)
        days[i] = codes.contains(kDayCodes[i]);
    return days;
}

// The result has three cases that callers must tell apart: 0 for no other schedule, a positive id
// for a duplicate, and a negative number for a failed read. Pass the schedule's own id as
// `exceptId`, or an unchanged schedule would be found as its own duplicate.
int FlightScheduleExists(const QString& flightNo, int fromAirportId, int toAirportId, int exceptId)
{
    return mdlBookingMaster::OtherRowId(QStringLiteral("tbl_FlightSchedule"), QStringLiteral("FlightScheduleID"),
                                       QStringLiteral("FlightNo = ? AND FromAirportID = ? AND ToAirportID = ?"),
                                       {flightNo, fromAirportId, toAirportId}, exceptId);
}

bool SaveFlightSchedule(const FlightSchedule& s, QString* message)
{
    // Needs no database, so it comes first. It also stops a schedule where neither airport was
    // chosen, as both ids are then 0.
    if (s.fromAirportId == s.toAirportId) {
        *message = QStringLiteral("From and To airport cannot be same");
        return false;
    }
    // The id alone decides between the two paths: 0 inserts, anything else updates. The right and
    // the permission key must follow the same choice.
    const bool update = s.flightScheduleId != 0;
    const auto right = update ? mdlPermission::Right::Edit : mdlPermission::Right::Add;
    if (!mdlPermission::IsActionAllowed(update ? QStringLiteral("FLIGHTSCHEDULE_EDIT")
                                               : QStringLiteral("FLIGHTSCHEDULE_ADD"))) {
        *message = mdlPermission::DeniedText(right, update ? QStringLiteral("FLIGHTSCHEDULE_EDIT") : QStringLiteral("FLIGHTSCHEDULE_ADD"));
        return false;
    }
    // For a new schedule the excepted id is 0. A negative answer blocks the save too, because a
    // failed read can't show that the flight is unique; its text is taken from the connection,
    // since the check returns only a number.
    const int other = FlightScheduleExists(s.flightNo, s.fromAirportId, s.toAirportId, s.flightScheduleId);
    if (other != 0) {
        *message = other < 0 ? QStringLiteral("SaveFlightSchedule Error: ") + gConn.LastError()
                             : QStringLiteral("Flight already exists");
        return false;
    }
    QString error;
    // The WHERE parameters follow the ten column values, matching the order of the placeholders. A
    // statement that succeeds but changes no row is reported with kGoneText and counts as not
    // saved.
    if (update) {
        int changed = 0;
        const bool ok = gConn.Execute(
            QStringLiteral("UPDATE tbl_FlightSchedule SET AirlineID = ?, FromAirportID = ?, ToAirportID = ?, "
                           "FlightNo = ?, DepartureTime = ?, ArrivalTime = ?, Duration = ?, Days = ?, Fare = ?, "
                           "IsActive = ? WHERE FlightScheduleID = ? AND TenantID = ?"),
            Values(s) + QVariantList{s.flightScheduleId, gTenantID}, &error, &changed);
        *message = !ok ? QStringLiteral("SaveFlightSchedule Error: ") + error
                   : changed == 0 ? mdlBookingMaster::kGoneText
                                  : QStringLiteral("Flight Schedule Updated");
        return ok && changed > 0;
    }
    // Tenant and branch go in front of the shared values, as in the column list. The branch is set
    // only here; an update leaves it as it was.
    const bool ok = gConn.Execute(
        QStringLiteral("INSERT INTO tbl_FlightSchedule (TenantID, BranchID, AirlineID, FromAirportID, ToAirportID, "
                       "FlightNo, DepartureTime, ArrivalTime, Duration, Days, Fare, IsActive) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QVariantList{gTenantID, gBranchID} + Values(s), &error);
    *message = ok ? QStringLiteral("Flight Schedule Saved") : QStringLiteral("SaveFlightSchedule Error: ") + error;
    return ok;
}

bool DeleteFlightSchedule(int flightScheduleId, QString* message)
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("FLIGHTSCHEDULE_DELETE"))) {
        *message = mdlPermission::DeniedText(mdlPermission::Right::Delete, QStringLiteral("FLIGHTSCHEDULE_DELETE"));
        return false;
    }
    // `changed` separates a real deletion from a statement that ran without finding the row, which
    // also returns false.
    QString error;
    int changed = 0;
    const bool ok = gConn.Execute(
        QStringLiteral("DELETE FROM tbl_FlightSchedule WHERE FlightScheduleID = ? AND TenantID = ?"),
        {flightScheduleId, gTenantID}, &error, &changed);
    *message = !ok ? QStringLiteral("DeleteFlightSchedule Error: ") + error
               : changed == 0 ? mdlBookingMaster::kGoneText
                              : QStringLiteral("Deleted Successfully");
    return ok && changed > 0;
}

bool LoadFlightSchedules(const QString& search, const QString& status, QList<ListRow>* rows, QString* message)
{
    rows->clear();
    QString sql = QStringLiteral("SELECT %1, a.AirlineName, fa.AirportCode AS FromCode, ta.AirportCode AS ToCode "
                                 "FROM tbl_FlightSchedule f "
                                 "LEFT JOIN tbl_Airline a ON a.AirlineID = f.AirlineID AND a.TenantID = f.TenantID "
                                 "LEFT JOIN tbl_Airport fa ON fa.AirportID = f.FromAirportID AND fa.TenantID = f.TenantID "
                                 "LEFT JOIN tbl_Airport ta ON ta.AirportID = f.ToAirportID AND ta.TenantID = f.TenantID")
                      .arg(kColumns);
    // Conditions and their parameters grow together, so each placeholder must be added in the same
    // order as its value. The tenant condition goes in first and applies whatever the search and
    // status are.
    mdlListQuery::Conditions where;
    where.where << QStringLiteral("f.TenantID = ?");
    where.params << gTenantID;
    where.AddSearch({QStringLiteral("f.FlightNo"), QStringLiteral("a.AirlineName")}, search);
    where.AddStatus(QStringLiteral("f.IsActive"), status);
    QString error;
    // The id as second sort key gives schedules that share a flight number a fixed order.
    auto rs = gConn.Query(sql + where.Sql() + QStringLiteral(" ORDER BY f.FlightNo, f.FlightScheduleID"), where.params,
                          &error);
    if (!rs) {
        *message = QStringLiteral("LoadFlightSchedules Error: ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({FromRow(*rs), rs->Text(QStringLiteral("AirlineName")), rs->Text(QStringLiteral("FromCode")),
                      rs->Text(QStringLiteral("ToCode"))});
    return true;
}

// Follows each airport to its city and from there to the country, with outer joins so that a
// schedule whose airport is gone still loads. False covers both a failed read and a missing row,
// and `entry` is then left untouched.
bool LoadFlightSchedule(int flightScheduleId, Entry* entry)
{
    auto rs = gConn.Query(
        QStringLiteral("SELECT %1, fa.CityID AS FromCityID, fc.CountryID AS FromCountryID, ta.CityID AS ToCityID, "
                       "tc.CountryID AS ToCountryID FROM tbl_FlightSchedule f "
                       "LEFT JOIN tbl_Airport fa ON fa.AirportID = f.FromAirportID AND fa.TenantID = f.TenantID "
                       "LEFT JOIN tbl_City fc ON fc.CityID = fa.CityID AND fc.TenantID = f.TenantID "
                       "LEFT JOIN tbl_Airport ta ON ta.AirportID = f.ToAirportID AND ta.TenantID = f.TenantID "
                       "LEFT JOIN tbl_City tc ON tc.CityID = ta.CityID AND tc.TenantID = f.TenantID "
                       "WHERE f.FlightScheduleID = ? AND f.TenantID = ?")
            .arg(kColumns),
        {flightScheduleId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    *entry = {FromRow(*rs), rs->Int(QStringLiteral("FromCityID")), rs->Int(QStringLiteral("FromCountryID")),
              rs->Int(QStringLiteral("ToCityID")), rs->Int(QStringLiteral("ToCountryID"))};
    return true;
}

} // namespace mdlFlightSchedule
