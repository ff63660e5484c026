#pragma once
// The tenant's flight timetable: per airline a flight number flown from one airport to
// another, its departure and arrival, duration, days of operation, fare and status.
#include "core/db/Currency.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

namespace mdlFlightSchedule {

// Monday first, as the days text keeps them.
using WeekDays = std::array<bool, 7>;
// The codes of the days set, "MON" to "SUN" in week order, joined by "," ("" for none).
QString BuildDaysText(const WeekDays& days);
// The days a stored text names; unknown codes are ignored.
WeekDays ParseDaysText(const QString& text);

struct FlightSchedule {
    int flightScheduleId = 0; // 0: a new schedule
    int airlineId = 0;
    int fromAirportId = 0;
    int toAirportId = 0;
    QString flightNo;
    QDateTime departure;
    QDateTime arrival;
    QString duration;
    QString days;
    Currency fare;
    bool active = true;
};

// Refuses the same airport on both sides, a missing right (FLIGHTSCHEDULE_ADD or _EDIT),
// a duplicate and a schedule another user deleted; then inserts or updates. True when
// written. `message` is what to show either way.
bool SaveFlightSchedule(const FlightSchedule& schedule, QString* message);
// Deletes one schedule of the current tenant (the caller has asked first); needs
// FLIGHTSCHEDULE_DELETE ("Delete Permission Denied"). `message` is what to show either way.
bool DeleteFlightSchedule(int flightScheduleId, QString* message);
// Does the tenant have another schedule (active or not) of that flight number between
// the same airports in the same direction? -1 when it could not be read.
int FlightScheduleExists(const QString& flightNo, int fromAirportId, int toAirportId, int exceptId);

// A list row: airline name and airport codes read through outer joins (empty when gone).
struct ListRow {
    FlightSchedule schedule;
    QString airlineName;
    QString fromCode;
    QString toCode;
};
// Flight number or airline name containing `search`; `status` "Active", "Inactive" or
// anything else for all; by flight number. False with `message` on failure.
bool LoadFlightSchedules(const QString& search, const QString& status, QList<ListRow>* rows, QString* message);
// The schedule with the ids of the airports' cities and countries, for the entry.
struct Entry {
    FlightSchedule schedule;
    int fromCityId = 0;
    int fromCountryId = 0;
    int toCityId = 0;
    int toCountryId = 0;
};
bool LoadFlightSchedule(int flightScheduleId, Entry* entry);

} // namespace mdlFlightSchedule
