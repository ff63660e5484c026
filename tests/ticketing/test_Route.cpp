/*
 * Checks saving, deleting and searching routes, and the seeding of the permission keys that guard
 * such writes. The route tests share two airports set up in one city; one test takes a route
 * through being refused, added, edited, deleted and found gone, reading the message and the audit
 * rows as it goes. The seeding test removes the keys first, then runs the seed twice and counts
 * what each role was given.
 */
#include "TravelFixture.h"
#include "services/mdlPermission.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"
#include "ticketing/mdlRoute.h"
#include "ticketing/mdlBookingMaster.h"

namespace {

class RouteTest : public TravelTest {
protected:
    void SetUp() override
    {
        TravelTest::SetUp();
        const int city = AddCity("COLOMBO", AddCountry("ZETLAND"));
        alpha = AddAirport("Alpha Field", "ALF", city);
        beta = AddAirport("Beta Field", "BTF", city);
    }
    int alpha = 0;
    int beta = 0;
};

} // namespace

TEST(RouteName, DefaultJoinsTheTwoAirportNames)
{
    EXPECT_EQ(mdlRoute::DefaultRouteName("Alpha Field", "Beta Field"), "Alpha Field - Beta Field");
}

TEST_F(RouteTest, EachWriteChecksItsOwnRightAndAGoneRouteIsSaidSo)
{
    QString message;
    // Without a routeId a save adds a route; the edit below is the same route with the id set. The
    // name holds the codes and not the airport names, which the search for "Beta" at the end
    // depends on.
    const mdlRoute::Route route{.originAirportId = alpha, .destAirportId = beta, .routeName = "ALF BTF"};
    EXPECT_FALSE(mdlRoute::SaveRoute(route, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "ROUTE_ADD"));
    Grant({"ROUTE_ADD"});
    ASSERT_TRUE(mdlRoute::SaveRoute(route, &message));
    EXPECT_EQ(message, "Route Saved Successfully");
    ASSERT_TRUE(mdlRoute::SaveRoute(route, &message)) << "routes are not unique";
    // Two identical routes exist by now, and the lower id is the first one saved.
    const int id = Count("SELECT MIN(RouteID) FROM tbl_Route");
    mdlRoute::Route edit = route;
    edit.routeId = id;
    EXPECT_FALSE(mdlRoute::SaveRoute(edit, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Edit, "ROUTE_EDIT"));
    EXPECT_FALSE(mdlRoute::DeleteRoute(id, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, "ROUTE_DELETE"));

    Grant({mdlRoute::kEditKey, mdlRoute::kDeleteKey});
    EXPECT_TRUE(mdlRoute::SaveRoute(edit, &message));
    EXPECT_EQ(message, "Route Updated Successfully");
    EXPECT_TRUE(mdlRoute::DeleteRoute(id, &message));
    EXPECT_EQ(message, "Deleted Successfully");
    EXPECT_EQ(AuditRows("tbl_Route", "DELETE"), 1);
    EXPECT_FALSE(mdlRoute::DeleteRoute(id, &message));
    EXPECT_EQ(message, mdlBookingMaster::kGoneText);
    EXPECT_FALSE(mdlRoute::SaveRoute(edit, &message));
    EXPECT_EQ(message, mdlBookingMaster::kGoneText);
    EXPECT_EQ(AuditRows("tbl_Route", "DELETE"), 1);
    // Refused saves and those on a gone route leave no audit row: two adds, one update and one
    // delete are all that went through.
    EXPECT_EQ(AuditRows("tbl_Route", "UPDATE"), 1);
    EXPECT_EQ(AuditRows("tbl_Route", "INSERT"), 2);

    QList<mdlRoute::ListRow> rows;
    ASSERT_TRUE(mdlRoute::LoadRoutes("btf", &rows, &message)) << "airport codes are searched";
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].origin, "ALF - Alpha Field");
    // The list still holds the row of the search before, so an empty result also shows that
    // LoadRoutes replaces its contents.
    ASSERT_TRUE(mdlRoute::LoadRoutes("Beta", &rows, &message));
    EXPECT_TRUE(rows.isEmpty()) << "airport names are not";
}

TEST_F(RouteTest, NewWriteKeysGoOnceToRolesThatCouldAddOrEdit)
{
    const int adder = AddRole("ADDER");
    const int editor = AddRole("EDITOR");
    const int viewer = AddRole("VIEWER");
    const int refused = AddRole("REFUSED");
    // Both the keys and their grants are removed, so that the seed meets them as new.
    Exec("DELETE FROM tbl_ActionKey WHERE ActionKey IN ('ROUTE_EDIT', 'ROUTE_DELETE', 'HOTEL_DELETE')");
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey IN ('ROUTE_EDIT', 'ROUTE_DELETE', 'HOTEL_DELETE')");
    // std::pair deduces const char* for the names, which lets keys of different lengths share one
    // list.
    for (const auto& [roleId, key] : {std::pair{adder, "ROUTE_ADD"}, std::pair{editor, "HOTEL_EDIT"},
                                      std::pair{viewer, "ROUTE_VIEW"}, std::pair{refused, "HOTEL_CREATE"}})
        Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, ?, 1)",
             {tenant, roleId, QString::fromLatin1(key)});
    // This role may create hotels, which could earn it the delete key, but it already has a row
    // refusing that key.
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, 'HOTEL_DELETE', 0)",
         {tenant, refused});
    ASSERT_TRUE(mdlSeedBookKeys::SeedBookWriteKeys());
    ASSERT_TRUE(mdlSeedBookKeys::SeedBookWriteKeys()) << "a second run hands out nothing";
    // Counts allowed rows, so 1 after two runs also means that no grant was doubled, while 0
    // covers both a missing row and a refusal.
    const auto allowed = [&](int roleId, const char* key) {
        return Count("SELECT COUNT(*) FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = ? AND IsAllowed = 1",
                     {roleId, QString::fromLatin1(key)});
    };
    EXPECT_EQ(allowed(adder, "ROUTE_EDIT"), 1);
    EXPECT_EQ(allowed(adder, "ROUTE_DELETE"), 1);
    EXPECT_EQ(allowed(editor, "HOTEL_DELETE"), 1);
    EXPECT_EQ(allowed(viewer, "ROUTE_EDIT"), 0);
    EXPECT_EQ(allowed(refused, "HOTEL_DELETE"), 0) << "a refusal stands";
}
