/*
 * Saves, deletes and reads routes, with each change going through mdlAuditedWrite together with
 * the text of its audit entry. Allowed() is asked before a write and fills the message when it
 * refuses; Report() turns the outcome of an update or delete into the message and the return
 * value. The two reads share FromRow, and the list adds airport texts from joined rows. Statements
 * are bound to gTenantID, so another tenant's route is treated as gone.
 */
#include "mdlRoute.h"
#include "mdlBookingMaster.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAuditedWrite.h"
#include "ledger/mdlListQuery.h"
#include "services/mdlPermission.h"

namespace mdlRoute {

namespace {

using mdlPermission::Right;

// Names the table in the audit entries only; the SQL texts contain the name themselves and need
// changing along with it.
const QString kTable = QStringLiteral("tbl_Route");

// Writes `message` only on refusal, so a caller can return false at once and must set the message
// itself in the other case.
bool Allowed(const QString& key, Right right, QString* message)
{
    if (mdlPermission::IsActionAllowed(key))
        return true;
    *message = mdlPermission::DeniedText(right, key);
    return false;
}

// Ends each audit text; an update of route "North" by user "sam" reads "Route updated | North |
// By: sam".
QString ByUser()
{
    return QStringLiteral(" | By: ") + gUsername;
}

// The success text, or why nothing changed.
bool Report(mdlAuditedWrite::Outcome outcome, const QString& done, const QString& label, const QString& error,
            QString* message)
{
    using mdlAuditedWrite::Outcome;
    *message = outcome == Outcome::Written ? done
               : outcome == Outcome::Gone  ? mdlBookingMaster::kGoneText
                                           : label + error;
    return outcome == Outcome::Written;
}

// The values are matched to the members of Route by position, unlike a read by member name.
// Reordering the struct would swap the airport ids here without a compile error, as both are int.
Route FromRow(const db::Recordset& rs)
{
    return {rs.Int(QStringLiteral("RouteID")), rs.Int(QStringLiteral("OriginAirportID")),
            rs.Int(QStringLiteral("DestAirportID")), rs.Text(QStringLiteral("RouteName")),
            rs.Int(QStringLiteral("IsActive"), 1) != 0};
}

// `prefix` selects the aliased columns: "Origin" reads OriginCode and OriginName. The outer join
// gives NULL for both when the airport is missing, and testing for that avoids a bare " - " in the
// list.
QString AirportText(const db::Recordset& rs, const QString& prefix)
{
    if (rs.IsNull(prefix + QStringLiteral("Code")) || rs.IsNull(prefix + QStringLiteral("Name")))
        return {};
    return rs.Text(prefix + QStringLiteral("Code")) + QStringLiteral(" - ") + rs.Text(prefix + QStringLiteral("Name"));
}

} // namespace

// SaveRoute stores the name exactly as it gets it, so a caller that wants this default has to
// apply it beforehand. "Alpha" and "Beta" give "Alpha - Beta".
QString DefaultRouteName(const QString& originName, const QString& destName)
{
    return originName + QStringLiteral(" - ") + destName;
}

// A nonzero id takes the update path, 0 the insert path, each with its own right. `route.active`
// is written by neither: a new route starts as active, and an update leaves the stored status
// alone.
bool SaveRoute(const Route& route, QString* message)
{
    const QString sayError = QStringLiteral("SaveRecord Error : ");
    QString error;
    if (route.routeId != 0) {
        if (!Allowed(kEditKey, Right::Edit, message))
            return false;
        // Passing the statement and its audit entry in one call lets the helper answer with a
        // single outcome, where a route that no longer exists is distinct from a database error.
        const auto outcome = mdlAuditedWrite::WriteExisting(
            QStringLiteral("UPDATE tbl_Route SET OriginAirportID = ?, DestAirportID = ?, RouteName = ? "
                           "WHERE RouteID = ? AND TenantID = ?"),
            {route.originAirportId, route.destAirportId, route.routeName, route.routeId, gTenantID},
            {kTable, QStringLiteral("UPDATE"), route.routeId, route.routeId,
             QStringLiteral("Route updated | ") + route.routeName + ByUser()},
            &error);
        return Report(outcome, QStringLiteral("Route Updated Successfully"), sayError, error, message);
    }
    if (!Allowed(QStringLiteral("ROUTE_ADD"), Right::Add, message))
        return false;
    // An insert answers with the new id instead of an outcome, since there is no existing row that
    // could be gone. That is why Report() isn't used and any id above 0 means success.
    const int id = mdlAuditedWrite::Insert(
        QStringLiteral("INSERT INTO tbl_Route (TenantID, OriginAirportID, DestAirportID, RouteName, IsActive) "
                       "VALUES (?, ?, ?, ?, 1)"),
        {gTenantID, route.originAirportId, route.destAirportId, route.routeName}, QStringLiteral("RouteID"),
        {kTable, QStringLiteral("INSERT"), 0, 0, QStringLiteral("Route created | ") + route.routeName + ByUser()},
        &error);
    *message = id > 0 ? QStringLiteral("Route Saved Successfully") : sayError + error;
    return id > 0;
}

// The audit text holds no route name, because only the id is known here and the row isn't read
// before it is deleted.
bool DeleteRoute(int routeId, QString* message)
{
    if (!Allowed(kDeleteKey, Right::Delete, message))
        return false;
    QString error;
    const auto outcome = mdlAuditedWrite::WriteExisting(
        QStringLiteral("DELETE FROM tbl_Route WHERE RouteID = ? AND TenantID = ?"), {routeId, gTenantID},
        {kTable, QStringLiteral("DELETE"), routeId, 0, QStringLiteral("Route deleted") + ByUser()}, &error);
    return Report(outcome, QStringLiteral("Deleted Successfully"), QStringLiteral("DeleteRecord Error : "), error,
                  message);
}

bool LoadRoutes(const QString& search, QList<ListRow>* rows, QString* message)
{
    rows->clear();
    // tbl_Airport is joined twice, once per end of the route, so its columns need the Origin and
    // Dest aliases that AirportText() builds from its prefix. Outer joins keep a route in the list
    // when an airport is gone.
    QString sql = QStringLiteral(
        "SELECT r.RouteID, r.OriginAirportID, r.DestAirportID, r.RouteName, r.IsActive, "
        "o.AirportCode AS OriginCode, o.AirportName AS OriginName, d.AirportCode AS DestCode, "
        "d.AirportName AS DestName FROM tbl_Route r "
        "LEFT JOIN tbl_Airport o ON o.AirportID = r.OriginAirportID AND o.TenantID = r.TenantID "
        "LEFT JOIN tbl_Airport d ON d.AirportID = r.DestAirportID AND d.TenantID = r.TenantID");
    // The tenant condition and its parameter go in before the search adds its own, keeping
    // placeholders and values in the same order.
    mdlListQuery::Conditions where;
    where.where << QStringLiteral("r.TenantID = ?");
    where.params << gTenantID;
    where.AddSearch({QStringLiteral("r.RouteName"), QStringLiteral("o.AirportCode"), QStringLiteral("d.AirportCode")},
                    search);
    QString error;
    // Route names may repeat, so the id settles the order among equal ones.
    auto rs = gConn.Query(sql + where.Sql() + QStringLiteral(" ORDER BY r.RouteName, r.RouteID"), where.params, &error);
    if (!rs) {
        *message = QStringLiteral("LoadRoutes Error : ") + error;
        return false;
    }
    for (; !rs->Eof(); rs->MoveNext())
        rows->append({FromRow(*rs), AirportText(*rs, QStringLiteral("Origin")), AirportText(*rs, QStringLiteral("Dest"))});
    return true;
}

// Returns false for a failed read as well as for a missing route, without a text for either, and
// leaves `route` unchanged in both cases.
bool LoadRoute(int routeId, Route* route)
{
    auto rs = gConn.Query(QStringLiteral("SELECT RouteID, OriginAirportID, DestAirportID, RouteName, IsActive "
                                         "FROM tbl_Route WHERE RouteID = ? AND TenantID = ?"),
                          {routeId, gTenantID});
    if (!rs || rs->Eof())
        return false;
    *route = FromRow(*rs);
    return true;
}

} // namespace mdlRoute
