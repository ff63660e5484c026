#pragma once
// The current tenant's airlines (tbl_Airline): name, code, country, phone, e-mail.
#include <QList>
#include <QString>
#include <optional>

namespace mdlAirline {

struct AirlineRecord {
    int id = 0; // 0: a new airline
    QString name;
    QString code;
    int countryId = 0;
    QString countryName; // read only: empty when the country is gone
    QString phone;
    QString email;
    bool active = true;
};

// True when another airline of the tenant (not `excludedId`), active or not, has the code.
bool AirlineCodeExists(const QString& code, int excludedId, QString* error = nullptr);

// The tenant's airlines whose name or code contains `search`, of the status "All",
// "Active" or "Inactive", by name. False with `error` set when unreadable.
bool LoadAirlines(const QString& search, const QString& status, QList<AirlineRecord>* rows, QString* error);
// One airline of the tenant; none when it is not the tenant's or is gone.
std::optional<AirlineRecord> LoadAirlineByID(int airlineId);

// Inserts (id 0) or updates; shows the outcome. True when written.
bool SaveAirline(const AirlineRecord& record);
// Asks "Delete Airline?" and deletes on Yes, whatever refers to it.
bool DeleteAirline(int airlineId);

} // namespace mdlAirline
