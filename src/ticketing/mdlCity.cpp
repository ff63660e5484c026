/*
 * Reads and writes the tenant's cities by handing the shared travel master code two descriptions:
 * the table with its rights, and the select that both the list and the single read use. Rows come
 * back through one converter into CityRecord, and a save sends the fields as a list of column
 * names with a matching list of values. Nothing but these fixed descriptions is kept between
 * calls.
 */
#include "ticketing/mdlCity.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTravelMaster.h"

namespace mdlCity {

namespace {

const mdlTravelMaster::Master& Table()
{
    static const mdlTravelMaster::Master master{.table = QStringLiteral("tbl_City"),
                                                .idColumn = QStringLiteral("CityID"),
                                                .codeColumn = QStringLiteral("CityCode"),
                                                .entity = QStringLiteral("City"),
                                                .addKey = QStringLiteral("CITY_ADD"),
                                                .editKey = QStringLiteral("CITY_EDIT"),
                                                .deleteKey = QStringLiteral("CITY_DELETE")};
    return master;
}

// The alias "t" is named again beside the select, and the order text in LoadCities uses it too, so
// all three change together. The left join keeps a city in the list when its country row is gone.
const mdlTravelMaster::Query kQuery{
    QStringLiteral("SELECT t.CityID, t.CityName, t.CityCode, t.CountryID, c.CountryName, t.IsActive "
                   "FROM tbl_City t LEFT JOIN tbl_Country c ON c.CountryID = t.CountryID"),
    QStringLiteral("t"), {QStringLiteral("CityName"), QStringLiteral("CityCode")}};

CityRecord RecordOf(const db::Recordset& rs)
{
    // Filled by position, so the order here has to follow the fields of CityRecord.
    return {rs.Int(QStringLiteral("CityID")),    rs.Text(QStringLiteral("CityName")),
            rs.Text(QStringLiteral("CityCode")), rs.Int(QStringLiteral("CountryID")),
            rs.Text(QStringLiteral("CountryName")), rs.Int(QStringLiteral("IsActive")) == 1};
}

} // namespace

bool CityCodeExists(const QString& code, int excludedId, QString* error)
{
    return mdlTravelMaster::CodeExists(Table(), code, excludedId, error);
}

bool LoadCities(const QString& search, const QString& status, QList<CityRecord>* rows, QString* error)
{
    rows->clear();
    return mdlTravelMaster::ReadList(Table(), kQuery, search, status, QStringLiteral("t.CityName, t.CityID"),
                                     [rows](const db::Recordset& rs) { rows->append(RecordOf(rs)); }, error);
}

std::optional<CityRecord> LoadCityByID(int cityId)
{
    const auto rs = mdlTravelMaster::ReadById(Table(), kQuery, cityId);
    return rs ? std::optional(RecordOf(*rs)) : std::nullopt;
}

bool SaveCity(const CityRecord& r)
{
    // Values pair with the column names by position. The country's name is left out, as it is read
    // from tbl_Country.
    return mdlTravelMaster::Save(Table(), r.id, r.code, {"CityName", "CityCode", "CountryID", "IsActive"},
                                 {r.name, r.code, r.countryId, r.active ? 1 : 0});
}

bool DeleteCity(int cityId)
{
    return mdlTravelMaster::Delete(Table(), cityId);
}

} // namespace mdlCity
