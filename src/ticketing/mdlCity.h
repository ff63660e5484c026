#pragma once
// The current tenant's cities (tbl_City): name, code and country.
#include <QList>
#include <QString>
#include <optional>

namespace mdlCity {

struct CityRecord {
    int id = 0; // 0: a new city
    QString name;
    QString code;
    int countryId = 0;
    QString countryName; // read only: empty when the country is gone
    bool active = true;
};

// True when another city of the tenant (not `excludedId`), active or not, has the code.
bool CityCodeExists(const QString& code, int excludedId, QString* error = nullptr);

// The tenant's cities whose name or code contains `search`, of the status "All",
// "Active" or "Inactive", by name. False with `error` set when unreadable.
bool LoadCities(const QString& search, const QString& status, QList<CityRecord>* rows, QString* error);
// One city of the tenant; none when it is not the tenant's or is gone.
std::optional<CityRecord> LoadCityByID(int cityId);

// Inserts (id 0) or updates; shows the outcome. True when written.
bool SaveCity(const CityRecord& record);
// Asks "Delete City?" and deletes on Yes, whether or not airports use it.
bool DeleteCity(int cityId);

} // namespace mdlCity
