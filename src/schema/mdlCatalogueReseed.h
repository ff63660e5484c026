#pragma once
// Integration audit of the inventory, sales, purchase and point-of-sale catalogues:
// re-seeds their menu roots and main entries, re-runs their seeders, gives every
// active tenant its switched-off notification settings rows and counts the menu
// re-seeds in MENU_VERSION. Returns its text report (lines end in CR LF).
#include <QString>

namespace mdlCatalogueReseed {

// The menu entries are deleted and re-seeded in one transaction with the re-linking
// of the entries below them (by their parent's menu key), so the tree never keeps
// an entry whose parent is gone; when that cannot be reached the menu part is
// rolled back. Failed statements are counted on gConn; nothing is shown.
QString RunV523IntegrationAudit();

} // namespace mdlCatalogueReseed
