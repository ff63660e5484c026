#pragma once
// The books' view: the business's money, users and branches on the dashboards are shown,
// and read, only for a role holding the accounts dashboard's right (seeded to the roles that
// keep the books); any other role's dashboards show it its own work.
#include "services/mdlPermission.h"
#include <QString>

namespace mdlBooksView {

inline const QString kRightKey = QStringLiteral("ACCOUNTS_DASHBOARD_VIEW");

inline bool Holds()
{
    return mdlPermission::IsActionAllowed(kRightKey);
}

} // namespace mdlBooksView
