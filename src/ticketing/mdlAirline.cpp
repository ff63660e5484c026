/*
 * Ties the airline table to the shared reading, saving and deleting in mdlTravelMaster. The list
 * and the single record use one query and one conversion, so both give a record with the same
 * fields filled. What is special to airlines is the set of names, rights and columns given here.
 */
#include "ticketing/mdlAirline.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTravelMaster.h"

namespace mdlAirline {

namespace {

const mdlTravelMaster::Master& Table()
{
    // Built on the first call and then shared, so each operation works with the same table and
    // rights.
    static const mdlTravelMaster::Master master{.table = QStringLiteral("tbl_Airline"),
                                                .idColumn = QStringLiteral("AirlineID"),
                                                .codeColumn = QStringLiteral("AirlineCode"),
                                                .entity = QStringLiteral("Airline"),
                                                .addKey = QStringLiteral("AIRLINE_ADD"),
                                                .editKey = QStringLiteral("AIRLINE_EDIT"),
                                                .deleteKey = QStringLiteral("AIRLINE_DELETE")};
    return master;
}

// The outer join keeps an airline whose country is missing. RecordOf reads these columns by name,
// and the alias a is repeated in the sort order of LoadAirlines.
const mdlTravelMaster::Query kQuery{
    QStringLiteral("SELECT a.AirlineID, a.AirlineName, a.AirlineCode, a.CountryID, c.CountryName, a.Phone, a.Email, "
                   "a.IsActive FROM tbl_Airline a LEFT JOIN tbl_Country c ON c.CountryID = a.CountryID"),
    QStringLiteral("a"), {QStringLiteral("AirlineName"), QStringLiteral("AirlineCode")}};

// The values are matched to the fields of AirlineRecord by position, so the order here must follow
// the struct. An airline is active only when IsActive is exactly 1.
AirlineRecord RecordOf(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("AirlineID")),   rs.Text(QStringLiteral("AirlineName")),
            rs.Text(QStringLiteral("AirlineCode")), rs.Int(QStringLiteral("CountryID")),
            rs.Text(QStringLiteral("CountryName")), rs.Text(QStringLiteral("Phone")),
            rs.Text(QStringLiteral("Email")),       rs.Int(QStringLiteral("IsActive")) == 1};
}

} // namespace

bool AirlineCodeExists(const QString& code, int excludedId, QString* error)
{
    return mdlTravelMaster::CodeExists(Table(), code, excludedId, error);
}

bool LoadAirlines(const QString& search, const QString& status, QList<AirlineRecord>* rows, QString* error)
{
    // Emptied first, since the reader only appends; otherwise a second call would add to the
    // earlier rows.
    rows->clear();
    // The id after the name gives airlines of the same name a fixed order.
    return mdlTravelMaster::ReadList(Table(), kQuery, search, status, QStringLiteral("a.AirlineName, a.AirlineID"),
                                     [rows](const db::Recordset& rs) { rows->append(RecordOf(rs)); }, error);
}

std::optional<AirlineRecord> LoadAirlineByID(int airlineId)
{
    const auto rs = mdlTravelMaster::ReadById(Table(), kQuery, airlineId);
    return rs ? std::optional(RecordOf(*rs)) : std::nullopt;
}

bool SaveAirline(const AirlineRecord& r)
{
    // Columns and values pair up by position, so a new column needs its value at the same place.
    // CountryName is left out because it belongs to the joined country table.
    return mdlTravelMaster::Save(Table(), r.id, r.code,
                                 {"AirlineName", "AirlineCode", "CountryID", "Phone", "Email", "IsActive"},
                                 {r.name, r.code, r.countryId, r.phone, r.email, r.active ? 1 : 0});
}

bool DeleteAirline(int airlineId)
{
    return mdlTravelMaster::Delete(Table(), airlineId);
}

} // namespace mdlAirline
