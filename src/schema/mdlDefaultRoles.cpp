#include "mdlDefaultRoles.h"
#include "mdlSeedActionKeys.h"
#include "mdlSeedInventory.h"
#include "core/db/mdlDB.h"
#include "services/mdlAuditLog.h"
#include <QSet>
#include <algorithm>
#include <optional>

namespace mdlDefaultRoles {

namespace {

// A role's flags on one module: the letters V(iew), A(dd), E(dit) and D(elete) that are set.
struct ModuleRight {
    const char* module;
    const char* flags;
};

struct RoleDef {
    const char* name;
    QStringList wholeModules;  // every active key of the module
    QStringList suffixModules; // the module's active keys ending in one of kSuffixes
    QStringList singleKeys;    // granted as named, whether the catalogue holds them or not
    QList<ModuleRight> rights;
    // The keys the role's job needs beyond its suffix grants, given to a role when it is made
    // and to one that still stands as seeded: a role its administrator changed is not widened.
    QStringList jobKeys = {};
    // Keys its module grants would give that are another role's: never granted, and taken
    // from a role that still stands as seeded.
    QStringList withheldKeys = {};
};

const QStringList kSuffixes = {QStringLiteral("_VIEW"), QStringLiteral("_ADD"), QStringLiteral("_EDIT"),
                               QStringLiteral("_LIST")};

// In creation order.
const QList<RoleDef>& StandardRoles()
{
    static const QList<RoleDef> roles = {
        {"Administrator",
         {"SYSTEM", "ADMIN", "ACCOUNTS", "TICKETING", "VILLAGECARE", "INVENTORY", "POS", "SALES", "PURCHASE", "DASHBOARD",
          "PARTY"},
         {},
         {},
         {{"Inventory", "VAED"}, {"Sales", "VAED"}, {"Purchase", "VAED"}, {"POS", "VAED"}, {"Accounts", "VAED"},
          {"Ticketing", "VAED"}, {"VillageCare", "VAED"}, {"Reports", "VAED"}, {"Admin", "VAED"}}},
        {"Manager",
         {"ACCOUNTS", "TICKETING", "VILLAGECARE", "INVENTORY", "POS", "SALES", "PURCHASE", "DASHBOARD", "PARTY"},
         {},
         {"USER_VIEW", "SETTINGS_VIEW", "AUDITLOG_VIEW", "PRINTTEMPLATE_VIEW"},
         {{"Inventory", "VAE"}, {"Sales", "VAED"}, {"Purchase", "VAED"}, {"POS", "VAE"}, {"Accounts", "VAED"},
          {"Ticketing", "VAED"}, {"VillageCare", "VAED"}, {"Reports", "VAE"}, {"Admin", "V"}}},
        {"Accountant",
         {"ACCOUNTS", "PARTY"},
         {},
         {"BOOKING_VIEW", "PRODUCT_VIEW", "STOCK_VIEW", "DASHBOARD_VIEW", "ACCOUNTS_DASHBOARD_VIEW",
          "SALESINVOICE_VIEW", "SALESINVOICE_POST"},
         {{"Accounts", "VAED"}, {"Reports", "VAE"}, {"Inventory", "V"}, {"Sales", "V"}, {"Purchase", "V"}}},
        {"Accounts User",
         {},
         {},
         {"PARTY_VIEW", "PARTY_ADD", "PARTY_EDIT", "RECEIPT_VIEW", "RECEIPT_ADD", "RECEIPT_EDIT", "PAYMENT_VIEW",
          "PAYMENT_ADD", "PAYMENT_EDIT", "ACCOUNTHEAD_VIEW", "ACCOUNTGROUP_VIEW", "PAYMENTMETHOD_VIEW",
          "ACCOUNTS_DASHBOARD_VIEW", "DASHBOARD_VIEW"},
         {{"Accounts", "VAE"}}},
        // Sells, holds and resumes bills, opens and closes her shift, prints its X and starts on the
        // till's dashboard; terminal management (which approves), the Z, voids and refunds and
        // discounts are the manager's.
        {"Cashier",
         {},
         {},
         {"POSSALE_VIEW", "POSSALE_ADD", "POSSALE_PAYMENT", "POSSALE_HOLD", "POSSALE_RESUME", "POSRECEIPT_PRINT",
          "POSRECEIPT_EMAIL", "POSTERMINAL_OPEN", "POSTERMINAL_CLOSE", "POSREPORT_XREPORT", "POS_DASHBOARD", "PRODUCT_VIEW",
          "STOCK_VIEW", "PARTY_VIEW", "BARCODE_VIEW"},
         {{"POS", "VAE"}, {"Inventory", "V"}}},
        {"Sales User",
         {},
         {"SALES"},
         {"PARTY_VIEW", "PARTY_ADD", "PARTY_EDIT", "PRODUCT_VIEW", "STOCK_VIEW", "DASHBOARD_VIEW"},
         {{"Sales", "VAE"}, {"Inventory", "V"}}},
        // Receives, counts, writes off and transfers stock; posting, approving and deleting stay
        // the manager's.
        {"Inventory User",
         {},
         {"INVENTORY", "PURCHASE"},
         {"PARTY_VIEW", "PARTY_ADD", "PARTY_EDIT", "DASHBOARD_VIEW"},
         {{"Inventory", "VAE"}, {"Purchase", "VAE"}},
         // The storekeeper buys at cost, so he reads it (SHOW_MARGIN); what buyers pay stays the manager's.
         {"STOCK_IN", "STOCK_OUT", "STOCK_ADJUST", "STOCK_TRANSFER", "STOCKLEVEL_REPORT", "REORDER_REPORT", "SHOW_MARGIN"}},
        {"Ticketing Manager",
         {"TICKETING"},
         {},
         {"COMMISSION_VIEW", "COMMISSION_PAY", "PARTY_VIEW", "PARTY_ADD", "PARTY_EDIT", "RECEIPT_VIEW", "RECEIPT_ADD",
          "PAYMENT_VIEW", "CURRENCY_VIEW", "DASHBOARD_VIEW"},
         {{"Ticketing", "VAED"}, {"Accounts", "VA"}, {"Reports", "VAE"}}},
        {"Ticketing User",
         {},
         {"TICKETING"},
         {"AIRLINE_VIEW", "AIRPORT_VIEW", "CITY_VIEW", "COUNTRY_VIEW", "CURRENCY_VIEW", "FLIGHTSCHEDULE_VIEW",
          "BOOKING_ADD", "BOOKING_EDIT", "BOOKING_VIEW", "PARTY_VIEW", "PARTY_ADD", "PARTY_EDIT", "DASHBOARD_VIEW"},
         {{"Ticketing", "VAE"}},
         // Issues and prints the ticket invoice; voids, refunds and settlements are the manager's.
         {"TICKET_INVOICE_CREATE", "TICKET_PRINT"}},
        // Takes back the society's receipts (a collection, a donation, a repayment, a share) with
        // what each undoes.
        {"VC Manager",
         {"VILLAGECARE"},
         {},
         {"PARTY_VIEW", "RECEIPT_VIEW", "RECEIPT_ADD", "PAYMENT_VIEW", "DASHBOARD_VIEW"},
         {{"VillageCare", "VAED"}, {"Accounts", "VA"}, {"Reports", "VAE"}},
         {"RECEIPT_CANCEL"}},
        // Registers families and records their collections and donations; waivers, charge runs and
        // cancellations are the manager's.
        {"VC User",
         {},
         {"VILLAGECARE"},
         {"PARTY_VIEW", "DASHBOARD_VIEW"},
         {{"VillageCare", "VAE"}},
         {"VCCOLLECTION_RECORD", "VCDONATION_RECORD"},
         // The alert rules are the manager's; the clerk reads and acknowledges alerts.
         {"VCALERTRULE_ADD", "VCALERTRULE_EDIT"}},
    };
    return roles;
}

// Active keys (IsActive 1 or NULL) by upper-cased module key, in catalogue order,
// the installation's keys left out.
using KeysByModule = QHash<QString, QStringList>;

std::optional<KeysByModule> ActiveKeys()
{
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey, ModuleKey FROM tbl_ActionKey "
                                         "WHERE COALESCE(IsActive, 1) = 1 ORDER BY ActionID"));
    if (!rs)
        return std::nullopt;
    KeysByModule keys;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("ActionKey"));
        const QString module = rs->Text(QStringLiteral("ModuleKey"));
        // A tenant's role never gets the installation's own keys.
        if (!key.trimmed().isEmpty() && !mdlSeedActionKeys::IsInstallationKey(key, module))
            keys[module.toUpper()] << key;
    }
    return keys;
}

bool HasSuffix(const QString& key)
{
    const QString upper = key.toUpper();
    return std::any_of(kSuffixes.cbegin(), kSuffixes.cend(), [&](const QString& s) { return upper.endsWith(s); });
}

// The role's keys in grant order: whole modules, suffix grants, single keys; its withheld
// keys left out.
QStringList RoleKeys(const RoleDef& role, const KeysByModule& keys)
{
    QStringList out;
    for (const QString& module : role.wholeModules)
        out << keys.value(module);
    for (const QString& module : role.suffixModules)
        for (const QString& key : keys.value(module))
            if (HasSuffix(key))
                out << key;
    out += role.singleKeys;
    out.removeIf([&](const QString& key) { return role.withheldKeys.contains(key, Qt::CaseInsensitive); });
    return out;
}

// Upper-cased first column of the role's rows; nothing when the query failed.
std::optional<QSet<QString>> Present(const QString& sql, int tenantID, int roleID)
{
    auto rs = gConn.Query(sql, {tenantID, roleID});
    if (!rs)
        return std::nullopt;
    QSet<QString> values;
    for (; !rs->Eof(); rs->MoveNext())
        values.insert(rs->Value(0).toString().toUpper());
    return values;
}

struct EnsuredRole {
    int id = 0;
    bool made = false; // inserted now
};

EnsuredRole EnsureRole(int tenantID, const QString& name)
{
    auto rs = gConn.Query(QStringLiteral("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = ? "
                                         "ORDER BY RoleID LIMIT 1"),
                          {tenantID, name});
    if (!rs)
        return {};
    if (!rs->Eof())
        return {rs->Int(QStringLiteral("RoleID")), false};
    return {int(gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_Role (TenantID, RoleName) VALUES (?, ?)"),
                                        {tenantID, name}, QStringLiteral("RoleID"))),
            true};
}

// A row the role has for a key already stays as it is, allowed or not.
bool GrantActions(int tenantID, int roleID, const QStringList& keys)
{
    auto present = Present(QStringLiteral("SELECT ActionKey FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ?"),
                           tenantID, roleID);
    if (!present)
        return false;
    for (const QString& key : keys) {
        if (present->contains(key.toUpper()))
            continue;
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) "
                                          "VALUES (?, ?, ?, 1)"),
                           {tenantID, roleID, key}))
            return false;
        present->insert(key.toUpper());
    }
    return true;
}

bool GrantModules(int tenantID, int roleID, const QList<ModuleRight>& rights)
{
    auto present = Present(QStringLiteral("SELECT ModuleName FROM tbl_Permission WHERE TenantID = ? AND RoleID = ?"),
                           tenantID, roleID);
    if (!present)
        return false;
    for (const ModuleRight& right : rights) {
        const QString module = QString::fromLatin1(right.module);
        if (present->contains(module.toUpper()))
            continue;
        const QString flags = QString::fromLatin1(right.flags);
        auto flag = [&](char letter) { return flags.contains(QLatin1Char(letter)) ? 1 : 0; };
        if (!gConn.Execute(QStringLiteral("INSERT INTO tbl_Permission (TenantID, RoleID, ModuleName, CanView, CanAdd, "
                                          "CanEdit, CanDelete) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {tenantID, roleID, module, flag('V'), flag('A'), flag('E'), flag('D')}))
            return false;
    }
    return true;
}

// The role's allowed keys, upper-cased, and whether it holds a row that denies a key or allows
// an active key beyond `standard`: an administrator's change. Nothing when the query failed.
struct RoleRows {
    QSet<QString> allowed;
    bool changed = false;
};

std::optional<RoleRows> ReadRoleRows(int tenantID, int roleID, const QStringList& standard, const KeysByModule& keys)
{
    auto rs = gConn.Query(QStringLiteral("SELECT ActionKey, IsAllowed FROM tbl_ActionPermission WHERE TenantID = ? "
                                         "AND RoleID = ?"),
                          {tenantID, roleID});
    if (!rs)
        return std::nullopt;
    QSet<QString> known;
    for (const QString& key : standard)
        known.insert(key.toUpper());
    QSet<QString> active;
    for (const QStringList& module : keys)
        for (const QString& key : module)
            active.insert(key.toUpper());
    RoleRows rows;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("ActionKey")).toUpper();
        if (!rs->Bool(QStringLiteral("IsAllowed")))
            rows.changed = true;
        else if (!known.contains(key) && active.contains(key))
            rows.changed = true;
        else
            rows.allowed.insert(key);
    }
    return rows;
}

// A role that still stands as seeded (its withheld keys counted as seeded) gives them up.
bool TakeWithheld(int tenantID, const RoleDef& role, const EnsuredRole& ensured, const QStringList& standard,
                  const KeysByModule& keys)
{
    if (ensured.made || role.withheldKeys.isEmpty())
        return true;
    const std::optional<RoleRows> rows =
        ReadRoleRows(tenantID, ensured.id, standard + role.jobKeys + role.withheldKeys, keys);
    if (!rows)
        return false;
    if (rows->changed)
        return true;
    for (const QString& key : role.withheldKeys)
        if (!gConn.Execute(QStringLiteral("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? "
                                          "AND UPPER(ActionKey) = ?"),
                           {tenantID, ensured.id, key.toUpper()}))
            return false;
    return true;
}

// A role made now or still standing as seeded gets the keys of its job; one its administrator
// changed is not widened, and the tenant's audit trail names what it lacks for its job.
std::optional<QStringList> JobKeysFor(int tenantID, const RoleDef& role, const EnsuredRole& ensured,
                                      const QStringList& standard, const KeysByModule& keys)
{
    if (ensured.made || role.jobKeys.isEmpty())
        return role.jobKeys;
    const std::optional<RoleRows> rows = ReadRoleRows(tenantID, ensured.id, standard + role.jobKeys, keys);
    if (!rows)
        return std::nullopt;
    if (!rows->changed)
        return role.jobKeys;
    QStringList lacking;
    for (const QString& key : role.jobKeys)
        if (!rows->allowed.contains(key.toUpper()))
            lacking << key;
    if (!lacking.isEmpty())
        mdlAuditLog::WriteAuditLog(gConn, {tenantID, 0, 0}, QStringLiteral("tbl_Role"), QStringLiteral("ROLE_LACKS_JOB_KEYS"),
                                   ensured.id, ensured.id,
                                   QStringLiteral("The role \"%1\" was changed here, so it was not given the keys of its "
                                                  "job; it lacks: %2. Give them under Admin > Roles if it "
                                                  "should do that job.")
                                       .arg(QString::fromLatin1(role.name), lacking.join(QStringLiteral(", "))));
    return QStringList();
}

bool GrantDefaults(int tenantID, const KeysByModule& keys)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    for (const RoleDef& role : StandardRoles()) {
        const EnsuredRole ensured = EnsureRole(tenantID, QString::fromLatin1(role.name));
        if (ensured.id <= 0)
            return false;
        const QStringList standard = RoleKeys(role, keys);
        if (!TakeWithheld(tenantID, role, ensured, standard, keys))
            return false;
        const std::optional<QStringList> job = JobKeysFor(tenantID, role, ensured, standard, keys);
        if (!job || !GrantActions(tenantID, ensured.id, standard + *job)
            || !GrantModules(tenantID, ensured.id, role.rights))
            return false;
    }
    return tx.Commit();
}

// The module-wide grants need the whole catalogue.
bool SeedCatalogue()
{
    const bool core = mdlSeedActionKeys::SeedActionKeys();
    return mdlSeedInventory::SeedV523ActionKeys() && core;
}

} // namespace

void EnsureDefaultRoles()
{
    auto tenants = gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE TenantID > 0 ORDER BY TenantID"));
    if (!tenants || tenants->Eof())
        return;
    SeedCatalogue();
    const std::optional<KeysByModule> keys = ActiveKeys();
    if (!keys)
        return;
    for (; !tenants->Eof(); tenants->MoveNext())
        GrantDefaults(tenants->Int(QStringLiteral("TenantID")), *keys);
}

bool EnsureTenantDefaultRoles(int tenantID)
{
    if (tenantID <= 0)
        return true;
    const bool seeded = SeedCatalogue();
    const std::optional<KeysByModule> keys = ActiveKeys();
    return keys && GrantDefaults(tenantID, *keys) && seeded;
}

} // namespace mdlDefaultRoles
