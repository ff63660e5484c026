#pragma once
// The one country list of the installation (tbl_Country, no tenant): every tenant reads
// it, only the system administrator changes it.
#include <QList>
#include <QString>
#include <optional>

namespace mdlCountry {

struct CountryRecord {
    int id = 0; // 0: a new country
    QString name;
    QString code;
    QString isoCode;
    bool active = true;
};

// True when another country (not `excludedId`; 0 excludes none) has the code.
bool CountryCodeExists(const QString& code, int excludedId, QString* error = nullptr);

// Countries whose name or code contains `search`, of the status "All", "Active" or
// "Inactive", in the order they were added. False with `error` set when unreadable.
bool LoadCountries(const QString& search, const QString& status, QList<CountryRecord>* rows, QString* error);
std::optional<CountryRecord> LoadCountry(int countryId);

// Inserts (id 0, with its audit row) or updates; shows the outcome ("Country Code
// already exists", the refusal, "Saved Successfully" ...). True when written.
bool SaveCountry(const CountryRecord& record);
// Asks "Delete Country?" and deletes on Yes; rows of other tables keep the id.
bool DeleteCountry(int countryId);

} // namespace mdlCountry
