#pragma once
// A signed-in tenant with the travel reference rows the masters name: countries,
// cities, airports and airlines made directly, and ticket lines that use a master.
#include "AdminFixture.h"

class TravelTest : public AdminFormTest {
protected:
    int AddCountry(const QString& name);
    int AddCity(const QString& name, int countryId, int tenantId = 0);
    int AddAirport(const QString& name, const QString& code, int cityId, int tenantId = 0);
    int AddAirline(const QString& name, int tenantId = 0);
    // A ticket line of the tenant naming the master in `column` (soft-deleted when asked).
    void AddTicketLine(const char* column, int id, bool deleted = false);
    // Audit rows of the table and action.
    static int AuditRows(const QString& table, const QString& action);
};
