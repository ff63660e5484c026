/*
 * Runs the same checks on the hotel, vehicle type and service type services through a table of
 * adapters. Each kMasters entry maps one service's save, delete and messages to a common shape,
 * and the first two tests loop over the entries. Tenant separation is tested by switching the
 * global gTenantID, which has to be set back before the test goes on with its own rows. The last
 * two tests call single services directly, for tenant limits and for stored values.
 */
#include "TravelFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlHotel.h"
#include "ticketing/mdlServiceType.h"
#include "ticketing/mdlBookingMaster.h"
#include "ticketing/mdlVehicleType.h"
#include <functional>

namespace {

// One master as its save and delete services see it.
struct BookingMaster {
    // Also serves as the trace label, as the table name in the audit log and as the name of the
    // second tenant.
    const char* table;
    // The id column, which has the same name in tbl_TicketItem, so AddTicketLine can use it to
    // mark a row as used.
    const char* key;
    // Saves a row of that name (in `place`, which only the hotel knows: its city).
    std::function<bool(int id, const QString& name, const QString& place, int* newId, QString* error)> save;
    std::function<bool(int id, QString* error)> remove;
    const char* nameRequired;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    QString (*duplicate)(const QString& name, const QString& place);
    const char* usedPrefix;
    const char* deleteError;
};

// The hotel has to stay first: the name test uses kMasters[0] for its city checks.
const BookingMaster kMasters[] = {
    {"tbl_Hotel", "HotelID",
     [](int id, const QString& name, const QString& place, int* newId, QString* error) {
         return mdlHotel::SaveHotel({.hotelId = id, .name = name, .city = place}, newId, error);
     },
     mdlHotel::DeleteHotel, "Hotel name required",
     [](const QString& name, const QString& place) { return QStringLiteral("Hotel '%1' already exists in %2").arg(name, place); },
     "Cannot delete: hotel used in ", "Delete hotel error: "},
    {"tbl_VehicleType", "VehicleTypeID",
     [](int id, const QString& name, const QString&, int* newId, QString* error) {
         // A seat count of -2 is passed on purpose; the name test later checks that it was stored
         // as NULL.
         return mdlVehicleType::SaveVehicleType({.vehicleTypeId = id, .name = name, .seats = -2}, newId, error);
     },
     mdlVehicleType::DeleteVehicleType, "Vehicle type name required",
     [](const QString& name, const QString&) { return QStringLiteral("Vehicle type '%1' already exists").arg(name); },
     "Cannot delete: used in ", "Delete vehicle type error: "},
    {"tbl_ServiceType", "ServiceTypeID",
     [](int id, const QString& name, const QString&, int* newId, QString* error) {
         return mdlServiceType::SaveServiceType({.serviceTypeId = id, .name = name}, newId, error);
     },
     mdlServiceType::DeleteServiceType, "Service type name required",
     [](const QString& name, const QString&) { return QStringLiteral("Service type '%1' already exists").arg(name); },
     "Cannot delete: used in ", "Delete service type error: "},
};

// Delete rights are left out, so that the delete test can begin with a refusal for want of the
// right.
const QStringList kSaveRights = {"HOTEL_CREATE",       "HOTEL_EDIT",        "VEHICLETYPE_CREATE",
                                 "VEHICLETYPE_EDIT",   "SERVICETYPE_CREATE", "SERVICETYPE_EDIT"};

class BookingMasterTest : public TravelTest {
protected:
    // The signed-in role's rights of tenant `from` given in the current tenant as well, so that
    // only the tenant guard refuses there.
    void GrantInCurrentTenant(int from)
    {
        // Call this after gTenantID has been switched, since the rows are written for the current
        // tenant. Without them a refusal there could come from a missing right and would prove
        // nothing about the tenant guard.
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) SELECT ?, RoleID, ActionKey, 1 "
             "FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ?",
             {gTenantID, from, role});
    }
    void SetUp() override
    {
        TravelTest::SetUp();
        Grant(kSaveRights);
    }
    // Counts the rows of all tenants, which the expected numbers below rely on.
    int Rows(const BookingMaster& m) { return Count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.table).toLatin1().constData()); }
};

} // namespace

// Goes through blank, duplicate, unchanged and foreign names for each master, then through the
// hotel's city rule and the numbers stored as NULL.
TEST_F(BookingMasterTest, NamesAreRequiredAndUniqueWithinTheTenant)
{
    for (const BookingMaster& m : kMasters) {
        SCOPED_TRACE(m.table);
        int id = 0;
        QString error;
        // A name of blanks only counts as missing.
        EXPECT_FALSE(m.save(0, "   ", "", &id, &error));
        EXPECT_EQ(error, m.nameRequired);
        ASSERT_TRUE(m.save(0, "Grand", "", &id, &error)) << error.toStdString();
        const int first = id;
        EXPECT_FALSE(m.save(0, "GRAND", "", &id, &error)) << "names compare without case";
        EXPECT_EQ(error, m.duplicate("GRAND", ""));
        // `id` still held the first row's id before this call, so 0 shows that a refused save
        // resets it.
        EXPECT_EQ(id, 0);
        EXPECT_TRUE(m.save(first, "Grand", "", &id, &error)) << "a row is no duplicate of itself";
        EXPECT_EQ(id, first);
        ASSERT_TRUE(m.save(0, "Plaza", "", &id, &error));
        // `id` is Plaza's here. It is passed by value as well as by address, so the reset of the
        // output does not disturb the id being updated.
        EXPECT_FALSE(m.save(id, "Grand", "", &id, &error)) << "an update to another row's name";

        const int own = tenant;
        // Naming the tenant after the table gives each pass of the loop a different one.
        gTenantID = AddTenant(m.table);
        GrantInCurrentTenant(own);
        EXPECT_TRUE(m.save(0, "Grand", "", &id, &error)) << "another tenant's rows never collide";
        // Switched back so that the next master is saved under the test's own tenant again.
        gTenantID = own;
        // Three inserts went through: Grand, Plaza and the other tenant's Grand. The one
        // successful update is Grand saved under its own name; the refused saves leave no audit
        // row.
        EXPECT_EQ(Rows(m), 3);
        EXPECT_EQ(AuditRows(m.table, "INSERT"), 3);
        EXPECT_EQ(AuditRows(m.table, "UPDATE"), 1);
    }
    // A hotel's name is unique per city; no city and an empty one are the same city.
    int id = 0;
    QString error;
    // Grand already exists without a city, so the same name in KANDY is accepted.
    EXPECT_TRUE(kMasters[0].save(0, "Grand", "KANDY", &id, &error));
    // Plaza was saved with an empty city. Making it NULL by hand lets the next save, with an empty
    // city, show that both forms collide; the message then ends with nothing after "in ".
    Exec("UPDATE tbl_Hotel SET City = NULL WHERE HotelName = 'Plaza'");
    EXPECT_FALSE(kMasters[0].save(0, "Plaza", "", &id, &error));
    EXPECT_EQ(error, "Hotel 'Plaza' already exists in ");
    // Numbers that mean none are stored as NULL.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Hotel WHERE StarRating IS NOT NULL"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VehicleType WHERE Seats IS NOT NULL AND TenantID = ?", {tenant}), 0);
}

// Each master gets one row in use and one free. The refusals are tried first, while both rows
// exist, and then the free row is deleted for good and tried again.
TEST_F(BookingMasterTest, DeleteNeedsTheRightAnUnusedRowAndARowStillThere)
{
    for (const BookingMaster& m : kMasters) {
        SCOPED_TRACE(m.table);
        int used = 0;
        int unused = 0;
        QString error;
        ASSERT_TRUE(m.save(0, "Used", "", &used, &error)) << error.toStdString();
        ASSERT_TRUE(m.save(0, "Unused", "", &unused, &error));
        // One line is added, which is where the "1 ticket items" of the expected message comes
        // from.
        AddTicketLine(m.key, used, true); // soft-deleted lines count too
        const struct {
            const char* what;
            QStringList rights;
            int id;
            int failAt; // statement made to fail; 0: none
            QString refusal;
        } cases[] = {
            {"no right", {}, unused, 0, "Delete Permission Denied"},
            {"in use", {"HOTEL_DELETE", "VEHICLETYPE_DELETE", "SERVICETYPE_DELETE"}, used, 0,
             m.usedPrefix + QStringLiteral("1 ticket items. Set inactive instead.")},
            {"use not countable", {}, unused, 1, m.deleteError},
        };
        // The order matters because rights add up: the first case runs without a delete right, the
        // second grants it, and the third has an empty list and relies on that grant.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            if (!c.rights.isEmpty())
                Grant(c.rights);
            // Set right before the delete, so that the count starts with the statements of remove
            // itself.
            if (c.failAt)
                gConn.FailNthStatement(c.failAt);
            EXPECT_FALSE(m.remove(c.id, &error));
            // Only the beginning is compared, since the text of a database error may follow the
            // prefix.
            EXPECT_TRUE(error.startsWith(c.refusal)) << error.toStdString();
            // Checked after every refusal: both rows have to be there still.
            EXPECT_EQ(Rows(m), 2);
        }
        // The same row that was refused twice above now goes, as the right is held and no
        // statement is made to fail.
        EXPECT_TRUE(m.remove(unused, &error)) << error.toStdString();
        EXPECT_EQ(Rows(m), 1);
        EXPECT_EQ(AuditRows(m.table, "DELETE"), 1);
        // Another user deleted it meanwhile: said so, and no audit row.
        EXPECT_FALSE(m.remove(unused, &error));
        EXPECT_EQ(error, mdlBookingMaster::kGoneText);
        int id = 0;
        // Saving with the id of a deleted row is an update that finds nothing. It has to report
        // that instead of inserting the row anew, and leave no UPDATE entry in the audit log.
        EXPECT_FALSE(m.save(unused, "Unused", "", &id, &error));
        EXPECT_EQ(error, mdlBookingMaster::kGoneText);
        EXPECT_EQ(AuditRows(m.table, "DELETE"), 1);
        EXPECT_EQ(AuditRows(m.table, "UPDATE"), 0);
        // Takes away the delete rights, or the next master's "no right" case would succeed. The
        // save rights go with them and are granted again for the next pass.
        RevokeAll();
        Grant(kSaveRights);
    }
}

// Uses a hotel's id from another tenant that holds the same rights, so load, save and delete can
// be refused only because the row is not that tenant's.
TEST_F(BookingMasterTest, ByIdStatementsKeepToTheTenant)
{
    int hotel = 0;
    QString error;
    ASSERT_TRUE(mdlHotel::SaveHotel({.name = "Grand", .city = "KANDY"}, &hotel, &error));
    Grant({"HOTEL_DELETE"});
    const int own = tenant;
    gTenantID = AddTenant("OTHER");
    // Runs after HOTEL_DELETE was granted, so that the delete right is copied too.
    GrantInCurrentTenant(own);
    mdlHotel::Hotel read;
    EXPECT_FALSE(mdlHotel::LoadHotel(hotel, &read, &error));
    int id = 0;
    EXPECT_FALSE(mdlHotel::SaveHotel({.hotelId = hotel, .name = "Stolen"}, &id, &error));
    EXPECT_FALSE(mdlHotel::DeleteHotel(hotel, &error));
    gTenantID = own;
    // Reading under the owner again shows that the hotel survived the delete and was not renamed
    // to "Stolen".
    ASSERT_TRUE(mdlHotel::LoadHotel(hotel, &read, &error));
    EXPECT_EQ(read.name, "Grand");
}

// Saves one service type and reads it back, to show which values are changed on the way and which
// are not.
TEST_F(BookingMasterTest, PricesAreKeptToTwoDecimalsAndTextsAsTyped)
{
    int id = 0;
    QString error;
    // The price has three decimals and ends in 5, so it shows the rounding: 12.345 comes back as
    // 12.35. The name ends in a blank to show that it is not trimmed when stored.
    ASSERT_TRUE(mdlServiceType::SaveServiceType(
        {.code = "", .name = "Visa run ", .category = "TOUR X", .defaultPrice = Currency::FromString("12.345")}, &id,
        &error));
    mdlServiceType::ServiceType read;
    ASSERT_TRUE(mdlServiceType::LoadServiceType(id, &read, &error));
    EXPECT_EQ(read.defaultPrice.ToString(2), "12.35");
    EXPECT_EQ(read.name, "Visa run ");
    EXPECT_EQ(read.category, "TOUR X");
    // No description was given at all, so this covers a text left at its default as well as the
    // empty code.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ServiceType WHERE TypeCode = '' AND Description = ''"), 1)
        << "empty texts are stored empty, not NULL";
}
