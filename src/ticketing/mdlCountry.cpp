/*
 * Keeps the country list through the same shared master code as the cities, described here as a
 * table that is not per tenant and whose inserts are audited. One select serves both the list and
 * the single read, and one converter turns its rows into CountryRecord.
 */
#include "ticketing/mdlCountry.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTravelMaster.h"

namespace mdlCountry {

namespace {

const mdlTravelMaster::Master& Table()
{
    // Unlike the city table, this one names no add, edit or delete key.
    static const mdlTravelMaster::Master master{.table = QStringLiteral("tbl_Country"),
                                                .idColumn = QStringLiteral("CountryID"),
                                                .codeColumn = QStringLiteral("CountryCode"),
                                                .entity = QStringLiteral("Country"),
                                                .perTenant = false,
                                                .auditInsert = true};
    return master;
}

// A search looks in the name and CountryCode; ISOCode is read but not searched.
const mdlTravelMaster::Query kQuery{
    QStringLiteral("SELECT k.CountryID, k.CountryName, k.CountryCode, k.ISOCode, k.IsActive FROM tbl_Country k"),
    QStringLiteral("k"), {QStringLiteral("CountryName"), QStringLiteral("CountryCode")}};

CountryRecord RecordOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("CountryID")), rs.Text(QStringLiteral("CountryName")),
            rs.Text(QStringLiteral("CountryCode")), rs.Text(QStringLiteral("ISOCode")),
            rs.Int(QStringLiteral("IsActive")) == 1};
}

} // namespace

bool CountryCodeExists(const QString& code, int excludedId, QString* error)
{
    return mdlTravelMaster::CodeExists(Table(), code, excludedId, error);
}

bool LoadCountries(const QString& search, const QString& status, QList<CountryRecord>* rows, QString* error)
{
    // Emptied first because the callback below only appends; a list used again would otherwise
    // show its old rows too.
    rows->clear();
    return mdlTravelMaster::ReadList(Table(), kQuery, search, status, QStringLiteral("k.CountryID"),
                                     [rows](const db::Recordset& rs) { rows->append(RecordOf(rs)); }, error);
}

std::optional<CountryRecord> LoadCountry(int countryId)
{
    const auto rs = mdlTravelMaster::ReadById(Table(), kQuery, countryId);
    return rs ? std::optional(RecordOf(*rs)) : std::nullopt;
}

bool SaveCountry(const CountryRecord& r)
{
    // The code goes in twice, by itself and as the value of CountryCode, so both have to come from
    // the same field.
    return mdlTravelMaster::Save(Table(), r.id, r.code, {"CountryName", "CountryCode", "ISOCode", "IsActive"},
                                 {r.name, r.code, r.isoCode, r.active ? 1 : 0});
}

bool DeleteCountry(int countryId)
{
    return mdlTravelMaster::Delete(Table(), countryId);
}

} // namespace mdlCountry
