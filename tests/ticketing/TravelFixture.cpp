/*
 * Inserts travel reference rows directly and counts what the services leave in the audit log. The
 * returned ids chain the rows: a country's id goes into a city, and a city's into an airport.
 * Where a tenantId is taken, 0 means the signed-in tenant.
 */
#include "TravelFixture.h"
#include "core/db/mdlDB.h"

int TravelTest::AddCountry(const QString& name)
{
    // The code is the first two letters of the name, so "JAPAN" gives "JA" and names that begin
    // alike share a code.
    return Insert("INSERT INTO tbl_Country (CountryName, CountryCode, IsActive) VALUES (?, ?, 1)", {name, name.left(2)},
                  "CountryID");
}

int TravelTest::AddCity(const QString& name, int countryId, int tenantId)
{
    return Insert("INSERT INTO tbl_City (TenantID, CityName, CountryID, IsActive) VALUES (?, ?, ?, 1)",
                  {tenantId ? tenantId : tenant, name, countryId}, "CityID");
}

int TravelTest::AddAirport(const QString& name, const QString& code, int cityId, int tenantId)
{
    return Insert("INSERT INTO tbl_Airport (TenantID, CityID, AirportName, AirportCode, IsActive) VALUES (?, ?, ?, ?, 1)",
                  {tenantId ? tenantId : tenant, cityId, name, code}, "AirportID");
}

int TravelTest::AddAirline(const QString& name, int tenantId)
{
    return Insert("INSERT INTO tbl_Airline (TenantID, AirlineName, AirlineCode, IsActive) VALUES (?, ?, ?, 1)",
                  {tenantId ? tenantId : tenant, name, name.left(2)}, "AirlineID");
}

void TravelTest::AddTicketLine(const char* column, int id, bool deleted)
{
    // `column` is placed in the statement as an identifier, while the values are bound. The
    // temporary byte array lives until the full expression ends, so the pointer stays valid
    // throughout Exec.
    Exec(QStringLiteral("INSERT INTO tbl_TicketItem (TenantID, %1, IsDeleted) VALUES (?, ?, ?)")
             .arg(QString::fromLatin1(column))
             .toLatin1()
             .constData(),
         {tenant, id, deleted ? 1 : 0});
}

int TravelTest::AuditRows(const QString& table, const QString& action)
{
    // Counts over all tenants, so rows written under another gTenantID are included.
    return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = ? AND Action = ?"),
                      {table, action})
        .toInt();
}
