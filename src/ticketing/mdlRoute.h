#pragma once
// The tenant's routes: an origin airport joined to a destination airport, with a name.
// Every save and delete leaves an audit row.
#include <QList>
#include <QString>

namespace mdlRoute {

inline const QString kEditKey = QStringLiteral("ROUTE_EDIT");
inline const QString kDeleteKey = QStringLiteral("ROUTE_DELETE");

struct Route {
    int routeId = 0; // 0: a new route
    int originAirportId = 0;
    int destAirportId = 0;
    QString routeName;
    bool active = true;
};

// The name of a route typed without one: the two airport names joined by " - ".
QString DefaultRouteName(const QString& originName, const QString& destName);

// Refuses a missing right (ROUTE_ADD or ROUTE_EDIT) and a route another user deleted;
// then inserts or updates with the audit row. `message` is what to show either way.
bool SaveRoute(const Route& route, QString* message);
// Needs ROUTE_DELETE; the caller has asked first.
bool DeleteRoute(int routeId, QString* message);

struct ListRow {
    Route route;
    QString origin; // "code - name", empty when the airport is gone
    QString destination;
};
// Route name or either airport code containing `search`, by route name.
bool LoadRoutes(const QString& search, QList<ListRow>* rows, QString* message);
bool LoadRoute(int routeId, Route* route);

} // namespace mdlRoute
