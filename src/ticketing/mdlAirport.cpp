/*
 * Ties the airport table to the shared reading, saving and deleting in mdlTravelMaster. An airport
 * stores just its city; the country is reached through that city on each read. List and single
 * record share one query and one conversion, so they agree on every field.
 */
#include "ticketing/mdlAirport.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTravelMaster.h"

namespace mdlAirport {

namespace {

const mdlTravelMaster::Master& Table()
{
    // Built on the first call and then shared. It sets auditInsert, which the airline table leaves
    // at its default.
    static const mdlTravelMaster::Master master{.table = QStringLiteral("tbl_Airport"),
                                                .idColumn = QStringLiteral("AirportID"),
                                                .codeColumn = QStringLiteral("AirportCode"),
                                                .entity = QStringLiteral("Airport"),
                                                .addKey = QStringLiteral("AIRPORT_ADD"),
                                                .editKey = QStringLiteral("AIRPORT_EDIT"),
                                                .deleteKey = QStringLiteral("AIRPORT_DELETE"),
                                                .auditInsert = true};
    return master;
}

// The city and its country are outer-joined, so an airport whose city is gone is listed.
const mdlTravelMaster::Query kQuery{
    QStringLiteral("SELECT p.AirportID, p.CityID, p.AirportName, p.AirportCode, p.IsActive, t.CountryID, t.CityName, "
                   "c.CountryName FROM tbl_Airport p "
                   "LEFT JOIN tbl_City t ON t.CityID = p.CityID AND t.TenantID = p.TenantID "
                   "LEFT JOIN tbl_Country c ON c.CountryID = t.CountryID"),
    QStringLiteral("p"), {QStringLiteral("AirportName"), QStringLiteral("AirportCode")}};

// The values fill AirportRecord by position, so the order here must follow the struct: active is
// the fifth, ahead of the three fields that come from the city and the country.
AirportRecord RecordOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("AirportID")),   rs.Int(QStringLiteral("CityID")),
            rs.Text(QStringLiteral("AirportName")), rs.Text(QStringLiteral("AirportCode")),
            rs.Int(QStringLiteral("IsActive")) == 1, rs.Int(QStringLiteral("CountryID")),
            rs.Text(QStringLiteral("CityName")),    rs.Text(QStringLiteral("CountryName"))};
}

} // namespace

bool AirportCodeExists(const QString& code, int excludedId, QString* error)
{
    return mdlTravelMaster::CodeExists(Table(), code, excludedId, error);
}

bool LoadAirports(const QString& search, const QString& status, QList<AirportRecord>* rows, QString* error)
{
    // Emptied first, since the reader only appends and would otherwise add to what the caller
    // already had.
    rows->clear();
    // The airport id settles the order between airports of the same name.
    return mdlTravelMaster::ReadList(Table(), kQuery, search, status, QStringLiteral("p.AirportName, p.AirportID"),
                                     [rows](const db::Recordset& rs) { rows->append(RecordOf(rs)); }, error);
}

std::optional<AirportRecord> LoadAirportByID(int airportId)
{
    const auto rs = mdlTravelMaster::ReadById(Table(), kQuery, airportId);
    // The record is converted only when a row came back; otherwise the caller gets none and not a
    // record of blanks.
    return rs ? std::optional(RecordOf(*rs)) : std::nullopt;
}

bool SaveAirport(const AirportRecord& r)
{
    // Columns and values pair up by position. The country and the city's name are not written: to
    // change an airport's country, give it another cityId.
    return mdlTravelMaster::Save(Table(), r.id, r.code, {"CityID", "AirportName", "AirportCode", "IsActive"},
                                 {r.cityId, r.name, r.code, r.active ? 1 : 0});
}

bool DeleteAirport(int airportId)
{
    return mdlTravelMaster::Delete(Table(), airportId);
}

} // namespace mdlAirport
