#pragma once
// The current tenant's airports (tbl_Airport): name, code and city; the country is the
// city's.
#include <QList>
#include <QString>
#include <optional>

namespace mdlAirport {

struct AirportRecord {
    int id = 0; // 0: a new airport
    int cityId = 0;
    QString name;
    QString code;
    bool active = true;
    // Read only, through the city: 0 and empty when the city or its country is gone.
    int countryId = 0;
    QString cityName;
    QString countryName;
};

// True when another airport of the tenant (not `excludedId`), active or not, has the code.
bool AirportCodeExists(const QString& code, int excludedId, QString* error = nullptr);

// The tenant's airports whose name or code contains `search`, of the status "All",
// "Active" or "Inactive", by name. False with `error` set when unreadable.
bool LoadAirports(const QString& search, const QString& status, QList<AirportRecord>* rows, QString* error);
// One airport of the tenant; none when it is not the tenant's or is gone.
std::optional<AirportRecord> LoadAirportByID(int airportId);

// Inserts (id 0, with its audit row) or updates; shows the outcome. True when written.
bool SaveAirport(const AirportRecord& record);
// Asks "Delete Airport?" and deletes on Yes, whatever refers to it.
bool DeleteAirport(int airportId);

} // namespace mdlAirport
