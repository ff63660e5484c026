#pragma once
// The menu repair pass: resets the positions of the core menu entries, adds the
// action keys, notification actions and menu entries of later screens, grants the
// keys to administrator roles and runs the per-tenant seeders it depends on.
#include <QString>

namespace mdlSeedMenuRepair {

inline const QString kPartyDashboardViewKey = QStringLiteral("PARTYDASHBOARD_VIEW");
// The right of the stock valuation, inventory ledger diagnostic and top-selling reports.
inline const QString kReportsViewKey = QStringLiteral("REPORTS_VIEW");

// `tenantID` is the tenant being set up: it gets the party account groups, the
// notification settings rows and the ticket templates, and its administrator role
// the keys. With 0 (the start-up seeding) the keys go to the administrator role of
// every tenant. False when a statement failed; a failed key or action insert ends
// the pass.
bool RepairMenusAndSeedActions(int tenantID);

// Menu rows seeded with an action key that names no key get the right one; a row an
// administrator changed since is left alone. Run once per version; false when a
// statement failed.
bool RepairMenuActionKeys();

// The general party dashboard: its view key, granted to the administrator role of
// `tenantID` (0: of every tenant), and its row in the Village Care menu. Part of the
// repair pass, and run once per version for databases seeded before it existed.
bool SeedPartyDashboardEntry(int tenantID);

// The inventory report key, which their menu rows and screens named before the catalogue
// held it, so no role could be given it: added to the catalogue and granted to the
// administrator role of every tenant. Run once per version; false when a statement failed.
bool SeedReportsViewKey();

} // namespace mdlSeedMenuRepair
