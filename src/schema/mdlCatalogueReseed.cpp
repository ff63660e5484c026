/*
 * Rebuilds the menu entries of the inventory, sales, purchase and point-of-sale branches and
 * reports each step as text. Inside one transaction the listed entries are deleted, the seeds run
 * again, and entries that hung under deleted ones are attached to the new ids. That unit is kept
 * only if no statement failed and every remembered parent came back. Notification settings and the
 * menu version follow outside it, the version moving only when the re-seed was kept. The order
 * matters, because each step reads what the one before has left.
 */
#include "mdlCatalogueReseed.h"
#include "SeedTable.h"
#include "mdlSeedInventory.h"
#include "mdlSeedInventoryAccounts.h"
#include "mdlSeedInventoryMenus.h"
#include "mdlSeedInventoryNotify.h"
#include "mdlSeedInventorySettings.h"
#include "mdlSeedNumberSeries.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include <QDateTime>

namespace mdlCatalogueReseed {

namespace {

const QString kBreak = QStringLiteral("\r\n");
const QString kRule = QString(60, QLatin1Char('='));
// Key of the counter row in tbl_SystemSettings that BumpMenuVersion raises.
const QString kMenuVersion = QStringLiteral("MENU_VERSION");

// The roots and main entries of the four branches, deleted and seeded again.
const QStringList kMenuKeys = {
    "INV_ROOT",       "INV_PRODUCT",      "INV_PRODUCT_LIST", "INV_BARCODE",    "INV_STOCK",        "INV_STOCK_ADJUST",
    "INV_STOCK_TRANSFER", "INV_STOCKTAKE", "INV_WAREHOUSE",   "INV_REPORTS",    "SALES_ROOT",       "SALES_QUOTATION",
    "SALES_ORDER",    "SALES_INVOICE",    "SALES_CREDITNOTE", "SALES_REGISTER", "SALES_AGING",      "PURCH_ROOT",
    "PURCH_PO",       "PURCH_GRN",        "PURCH_INVOICE",    "PURCH_RETURN",   "PURCH_REGISTER",   "PURCH_AGING",
    "POS_ROOT",       "POS_MAIN",         "POS_TERMINAL",     "POS_XREPORT",    "POS_ZREPORT",
};

// Actions for which step 7 adds settings rows. A key that is not in tbl_NotificationAction at that
// moment is passed over.
const QStringList kNotificationKeys = {
    "SALESINVOICE_CREATE",  "SALESINVOICE_POST",      "SALESINVOICE_VOID", "CREDITNOTE_CREATE",
    "CREDITNOTE_POST",      "QUOTATION_CREATE",       "QUOTATION_APPROVED", "SALESORDER_CREATE",
    "SALESORDER_CONFIRM",   "PURCHASEORDER_CREATE",   "PURCHASEORDER_APPROVED", "GRN_CREATE",
    "GRN_POSTED",           "GRN_QC_FAIL",            "SUPPLIERINVOICE_CREATE", "SUPPLIERINVOICE_POST",
    "STOCK_LOW",            "STOCK_OUT",              "STOCK_ADJUSTMENT",  "POSSALE_COMPLETE",
    "POSSALE_VOID",         "POSTERMINAL_OPEN",       "POSTERMINAL_CLOSE", "POSREPORT_ZREPORT",
};

// Each branch's module and root, for entries whose parent no longer exists.
struct Branch {
    // ModuleKey in tbl_SystemModule, by which RelinkMenus tells which branch an orphaned entry
    // belongs to.
    const char* module;
    // MenuKey of the entry that takes in the orphans of this module; it is also among kMenuKeys,
    // so it is deleted and seeded again first.
    const char* root;
};

constexpr Branch kBranches[] = {
    {"INVENTORY", "INV_ROOT"}, {"SALES", "SALES_ROOT"}, {"PURCHASE", "PURCH_ROOT"}, {"POS", "POS_ROOT"}};

// "column IN (?, ?, ...)" for the keys.
QString InList(const QString& column, const QStringList& keys)
{
    // Writes one mark per key, so the parameters bound must be the same keys in number and order.
    // The column name goes into the SQL as it stands and must come from code.
    return column + QStringLiteral(" IN (") + db::ValueMarks(keys.size()) + QLatin1Char(')');
}

QVariantList Params(const QStringList& values)
{
    return QVariantList(values.cbegin(), values.cend());
}

// First column of the first row as a number; 0 for no row, NULL or a failure.
int FirstInt(const QString& sql, const QVariantList& params)
{
    // RelinkMenus relies on the 0 to recognise a parent key that has no entry.
    return mdlSeedInventory::FirstInt(sql, params).value_or(0);
}

// An entry that is not deleted itself but whose parent is, with that parent's key.
struct Child {
    int menuID;
    // The key is kept rather than the parent's id, because the id is gone once the parent is
    // deleted and seeded anew.
    QString parentKey;
};

// Collects the children first and deletes afterwards: the join needs the parent rows, and after
// the DELETE nothing would tell which key a child belonged to.
QString FixBrokenMenusV523(QList<Child>* children)
{
    const QVariantList keys = Params(kMenuKeys);
    // An entry without a key needs the IS NULL test, since NOT IN over NULL is unknown and would
    // drop it. The key list occurs twice in the statement, so it is bound twice.
    auto rs = gConn.Query(QStringLiteral("SELECT c.MenuID, p.MenuKey FROM tbl_SystemMenu c "
                                         "INNER JOIN tbl_SystemMenu p ON p.MenuID = c.ParentMenuID WHERE ")
                              + InList(QStringLiteral("p.MenuKey"), kMenuKeys)
                              + QStringLiteral(" AND (c.MenuKey IS NULL OR NOT ")
                              + InList(QStringLiteral("c.MenuKey"), kMenuKeys) + QLatin1Char(')'),
                          keys + keys);
    for (; rs && !rs->Eof(); rs->MoveNext())
        children->append({rs->Int(QStringLiteral("MenuID")), rs->Text(QStringLiteral("MenuKey"))});

    // Both counts and the DELETE share this text, so the reported number concerns exactly the rows
    // addressed. With 29 rows before and 0 after, the report says 29.
    const QString where = QStringLiteral(" FROM tbl_SystemMenu WHERE ") + InList(QStringLiteral("MenuKey"), kMenuKeys);
    const int before = FirstInt(QStringLiteral("SELECT COUNT(*)") + where, keys);
    gConn.Execute(QStringLiteral("DELETE") + where, keys);
    const int after = FirstInt(QStringLiteral("SELECT COUNT(*)") + where, keys);
    return kBreak + QStringLiteral("[STEP 4] Fixing broken menus...") + kBreak + QStringLiteral("  Deleted ")
        + QString::number(before - after) + QStringLiteral(" stale menu rows (will re-seed clean)") + kBreak;
}

// Runs the seeds in the order of the table below, modules ahead of menus, and gives back one
// report line for each.
QString RerunV523Seeds()
{
    struct Seed {
        bool (*run)();
        const char* line;
    };
    static const Seed seeds[] = {
        {mdlSeedInventory::SeedV523Modules, "  + SystemModules"},
        {mdlSeedInventory::SeedV523ActionKeys, "  + ActionKeys"},
        {mdlSeedInventoryNotify::SeedV523NotificationActions, "  + NotificationActions"},
        {mdlSeedInventoryMenus::SeedV523Menus, "  + SystemMenus"},
        {mdlSeedInventorySettings::SeedV523SettingDefinitions, "  + SettingDefinitions"},
        {mdlSeedInventoryNotify::SeedV523NotificationTemplates, "  + NotificationTemplates"},
        {mdlSeedNumberSeries::SeedV523NumberSeries, "  + NumberSeries"},
        {mdlSeedInventoryAccounts::SeedInventoryAccountsAllTenants, "  + AccountHeads (all tenants)"},
    };
    QString text = kBreak + QStringLiteral("[STEP 5] Re-running V5.23 seeds...") + kBreak;
    for (const Seed& seed : seeds) {
        // The result is not read here. A failed statement still raises gConn's error count, which
        // RunV523IntegrationAudit compares before it commits.
        seed.run();
        text += QString::fromLatin1(seed.line) + kBreak;
    }
    return text;
}

// Puts the children of the deleted entries under the new entry of their parent's
// key, then the entries of the four branches whose parent is gone (left by older
// releases) under their branch's root. False when a child's parent was not seeded
// again; failed statements are counted on gConn.
bool RelinkMenus(const QList<Child>& children, QString* text)
{
    // Remembers the new id for each parent key, so ten children of one parent cost one lookup.
    QHash<QString, int> newIds;
    for (const Child& child : children) {
        const QString key = child.parentKey.toUpper();
        if (!newIds.contains(key))
            newIds.insert(key, FirstInt(QStringLiteral("SELECT MenuID FROM tbl_SystemMenu WHERE MenuKey = ? "
                                                       "ORDER BY MenuID LIMIT 1"),
                                        {child.parentKey}));
        // Stops at the first missing parent; the caller then does not commit, and the deleted
        // entries come back with the rollback.
        if (newIds.value(key) == 0)
            return false;
        gConn.Execute(QStringLiteral("UPDATE tbl_SystemMenu SET ParentMenuID = ? WHERE MenuID = ?"),
                      {newIds.value(key), child.menuID});
    }
    // This pass comes after the children have their new parents. Run earlier, it would find those
    // parents missing and gather the children directly under the branch root.
    int orphans = 0;
    for (const Branch& branch : kBranches) {
        int moved = 0;
        const QString root = QString::fromLatin1(branch.root);
        // Entries with a NULL parent are left alone, as they are not orphans. The last EXISTS
        // keeps ParentMenuID from being set to NULL when the root is absent. The parameters follow
        // the marks: root, module, root.
        gConn.Execute(
            QStringLiteral("UPDATE tbl_SystemMenu SET ParentMenuID = "
                           "(SELECT MIN(r.MenuID) FROM tbl_SystemMenu r WHERE r.MenuKey = ?) "
                           "WHERE ParentMenuID IS NOT NULL "
                           "AND NOT EXISTS (SELECT 1 FROM tbl_SystemMenu p WHERE p.MenuID = tbl_SystemMenu.ParentMenuID) "
                           "AND ModuleID IN (SELECT m.ModuleID FROM tbl_SystemModule m WHERE m.ModuleKey = ?) "
                           "AND EXISTS (SELECT 1 FROM tbl_SystemMenu r WHERE r.MenuKey = ?)"),
            {root, QString::fromLatin1(branch.module), root}, nullptr, &moved);
        orphans += moved;
    }
    *text += QStringLiteral("  + Re-linked %1 menu entries to their parents").arg(children.size() + orphans) + kBreak;
    return true;
}

// Offers every active tenant a row for each listed action, with all channels and recipients off.
// InsertMissing reports how many it inserted, and the sum goes into the report.
QString AddV523NotificationSettingsRows()
{
    int added = 0;
    // Without the settings table no query is run, `rows` stays empty and the step reports 0 added.
    auto actions = db::TableExists(QStringLiteral("tbl_NotificationSettings"))
        ? gConn.Query(QStringLiteral("SELECT ActionKey FROM tbl_NotificationAction WHERE ")
                          + InList(QStringLiteral("ActionKey"), kNotificationKeys)
                          + QStringLiteral(" ORDER BY ActionID"),
                      Params(kNotificationKeys))
        : std::nullopt;
    QList<QVariantList> rows;
    // The seven zeros stand for the seven flag columns named in the InsertMissing call below, in
    // that order; a new column needs a value here as well.
    for (; actions && !actions->Eof(); actions->MoveNext())
        if (const QString key = actions->Text(QStringLiteral("ActionKey")); !key.isEmpty())
            rows << QVariantList{key, 0, 0, 0, 0, 0, 0, 0};
    if (!rows.isEmpty())
        mdlSeedInventory::ForEachActiveTenant([&](int tenantID) {
            const int inserted = SeedTable::InsertMissing(
                QStringLiteral("tbl_NotificationSettings"),
                {"ActionKey", "SmsEnabled", "EmailEnabled", "WhatsappEnabled", "NotifyOwner", "NotifyAgent",
                 "NotifyParty", "NotifyStaff"},
                1, rows, {{QStringLiteral("TenantID"), tenantID}});
            // A negative result marks a failure and must not reduce the total: 5 rows for one
            // tenant and -1 for the next still give 5.
            added += qMax(inserted, 0);
            return inserted >= 0;
        });
    return kBreak + QStringLiteral("[STEP 7] Notification settings rows...") + kBreak + QStringLiteral("  Added ")
        + QString::number(added) + QStringLiteral(" notification setting rows") + kBreak;
}

// Counts the menu re-seeds, so only one that was kept is counted.
QString BumpMenuVersion(bool reseeded)
{
    const QString title = kBreak + QStringLiteral("[STEP 8] Menu version bump...") + kBreak;
    // A rolled-back re-seed left the menu as it was, so the version stays too.
    if (!reseeded)
        return title + QStringLiteral("  MENU_VERSION left unchanged") + kBreak;
    auto rs = gConn.Query(QStringLiteral("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = ? "
                                         "ORDER BY SettingID LIMIT 1"),
                          {kMenuVersion});
    const QString value = (rs && !rs->Eof()) ? rs->Text(QStringLiteral("SettingValue")) : QString();
    QString error;
    if (value.isEmpty()) {
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (SettingKey, SettingValue) VALUES (?, ?)"),
                           {kMenuVersion, QStringLiteral("1")}, &error))
            return title + QStringLiteral("  FAILED: MENU_VERSION - ") + error + kBreak;
        return title + QStringLiteral("  + Created MENU_VERSION=1") + kBreak;
    }
    bool number = false;
    const int current = value.trimmed().toInt(&number);
    // A stored "7" becomes "8", and spaces around it do not matter; text that is not a number
    // restarts the counter at "0".
    const QString next = QString::number(number ? current + 1 : 0);
    if (!gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = ? WHERE SettingKey = ?"),
                       {next, kMenuVersion}, &error))
        return title + QStringLiteral("  FAILED: MENU_VERSION - ") + error + kBreak;
    return title + QStringLiteral("  + Bumped MENU_VERSION to ") + next + kBreak;
}

} // namespace

// Runs the whole rebuild and returns its report. A failure does not end it early: the report names
// the rollback, and the later steps still run.
QString RunV523IntegrationAudit()
{
    QString report = QStringLiteral("V5.23 INTEGRATION AUDIT - ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + kBreak + kRule + kBreak;

    // The count may already be above zero from earlier work, so only a rise against this value
    // speaks of a failure in the re-seed.
    const int before = gConn.ErrorCount();
    bool reseeded = false;
    {
        // The inner block bounds the transaction's life: without a commit it ends there, before
        // the settings and version steps write anything.
        db::Transaction tx(gConn);
        QList<Child> children;
        report += FixBrokenMenusV523(&children);
        report += RerunV523Seeds();
        const bool relinked = RelinkMenus(children, &report);
        // Commit stands last so that it is tried only when the transaction really began, the
        // parents were found and no error was added. `reseeded` is therefore true only after a
        // successful commit.
        reseeded = tx.Active() && relinked && gConn.ErrorCount() == before && tx.Commit();
        if (!reseeded)
            report += QStringLiteral("  Menu re-seed rolled back: ")
                + (relinked ? gConn.LastError() : QStringLiteral("a parent entry was not seeded again")) + kBreak;
    }
    // Outside the transaction on purpose of order: it reads the actions as they stand after the
    // commit or rollback, and its rows remain in either case.
    report += AddV523NotificationSettingsRows();
    report += BumpMenuVersion(reseeded);
    return report + kBreak + kRule + kBreak + QStringLiteral("AUDIT COMPLETE.") + kBreak
        + QStringLiteral("Restart the app to see changes in the menu tree.") + kBreak;
}

} // namespace mdlCatalogueReseed
