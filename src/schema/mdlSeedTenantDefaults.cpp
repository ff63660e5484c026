/*
 * Gives a tenant its starting rows by running a fixed series of seeders, some from here and some
 * from sibling modules, and reports whether all of them succeeded. The steps share gConn and hand
 * each other nothing but what they leave in the tables. Their order therefore counts:
 * SeedSettingValues creates the tenant-wide setting rows, and the fiscal year and company steps
 * then write into them. Company settings and alert rules can also be seeded on their own.
 */
#include "mdlSeedTenantDefaults.h"
#include "SeedTable.h"
#include "mdlDefaultRoles.h"
#include "mdlSeedChartOfAccounts.h"
#include "mdlSeedInventory.h"
#include "mdlSeedMenuRepair.h"
#include "mdlSeedMenusTicketing.h"
#include "mdlSeedNotifications.h"
#include "mdlSeedPrintTemplates.h"
#include "core/db/mdlDB.h"

namespace mdlSeedTenantDefaults {

namespace {

// The first month of the year most businesses of the tenant's country keep: April or July
// where the tax year says so, else the calendar year; a tenant without a country keeps April.
bool SeedFiscalYearStart(int tenantID)
{
    // The code is put in upper case because the lists below are compared case-sensitively. The
    // inner join gives no row for a tenant without a country.
    auto rs = gConn.Query(QStringLiteral("SELECT UPPER(c.ISOCode) AS ISO FROM tbl_Tenant t JOIN tbl_Country c "
                                         "ON c.CountryID = t.CountryID WHERE t.TenantID = ?"),
                          {tenantID});
    if (!rs)
        return false;
    // Without a usable code the setting keeps what SeedSettingValues gave it, which is APRIL from
    // the built-in definition.
    if (rs->Eof() || rs->Text(QStringLiteral("ISO")).isEmpty())
        return true;
    // Both lists hold three-letter codes, so a code stored in another form matches neither and
    // ends at JANUARY. A stored "lka" becomes LKA and gives APRIL, AUS gives JULY, USA gives
    // JANUARY. The month names must be spelled as in the choices of FISCAL_YEAR_START_MONTH.
    static const QStringList kApril{"LKA", "IND", "GBR", "JPN", "NZL", "HKG"};
    static const QStringList kJuly{"AUS", "PAK", "BGD", "EGY", "KEN", "UGA", "TZA"};
    const QString iso = rs->Text(QStringLiteral("ISO"));
    const QString month = kApril.contains(iso) ? QStringLiteral("APRIL")
        : kJuly.contains(iso)                  ? QStringLiteral("JULY")
                                               : QStringLiteral("JANUARY");
    // Only updates: where the tenant-wide row is missing, nothing changes and the result is still
    // true. That is why SeedSettingValues has to come first.
    return gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = ? WHERE TenantID = ? "
                                        "AND BranchID IS NULL AND SettingKey = 'FISCAL_YEAR_START_MONTH'"),
                         {month, tenantID});
}

// Tenant-wide series; a branch series of the same document counts as present. Their prefixes
// are distinct from every other kind's (the ticket invoices' INV-, the sales' POS).
bool SeedNumberSeries(int tenantID)
{
    // DocType alone is the key within the tenant, so a series whose prefix was changed or whose
    // LastNumber has moved on is found by its type and left as it is, and its numbering does not
    // start over.
    return SeedTable::InsertMissing(QStringLiteral("tbl_NumberSeries"),
                                    {"DocType", "Prefix", "LastNumber", "Padding", "UseYear", "IsActive"}, 1,
                                    {
                                        {"RECEIPT", "RCT", 0, 5, 1, 1},
                                        {"PAYMENT", "PAY", 0, 5, 1, 1},
                                        {"BOOKING", "BKG", 0, 5, 1, 1},
                                        {"INVOICE", "IVC", 0, 5, 1, 1},
                                        {"POS", "PS", 0, 5, 1, 1},
                                    },
                                    {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

} // namespace

// One tenant-wide row (no branch) per declared setting, holding its default;
// branch rows of a key do not count. Secret settings get no row: a default is never
// copied in clear, and readers fall back to the definition.
bool SeedSettingValues(int tenantID)
{
    // NOT EXISTS cannot see rows this same statement is adding, so GROUP BY with MIN is what
    // reduces a key defined twice to one row. A NULL default is stored as an empty text, and a
    // NULL InputType counts as not secret. The first parameter is the tenant written, the second
    // the tenant checked.
    return gConn.Execute(
        QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) "
                       "SELECT ?, d.SettingKey, COALESCE(MIN(d.DefaultValue), '') FROM tbl_SettingDefinition d "
                       "WHERE d.SettingKey IS NOT NULL AND COALESCE(d.InputType, '') <> 'PASSWORD' "
                       "AND NOT EXISTS (SELECT 1 FROM tbl_SystemSettings s "
                       "WHERE s.TenantID = ? AND s.BranchID IS NULL AND s.SettingKey = d.SettingKey) "
                       "GROUP BY d.SettingKey"),
        {tenantID, tenantID});
}

bool SeedTenantDefaults(int tenantID)
{
    if (tenantID <= 0)
        return false;
    bool ok = SeedSettingValues(tenantID);
    // The call stands to the left of && so that it runs whatever ok holds; written as "ok && ..."
    // the first failure would skip every step after it.
    ok = SeedFiscalYearStart(tenantID) && ok;
    ok = SeedCompanySettings(tenantID) && ok;
    ok = SeedNumberSeries(tenantID) && ok;
    ok = mdlSeedNotifications::SeedNotificationSettingsRows(tenantID) && ok;
    ok = mdlSeedNotifications::SeedNotificationTemplates(tenantID) && ok;
    ok = SeedAlertRules(tenantID) && ok;
    ok = mdlSeedPrintTemplates::SeedPrintTemplates(tenantID) && ok;
    ok = mdlSeedChartOfAccounts::SeedChartOfAccounts(tenantID) && ok;
    ok = mdlSeedMenusTicketing::SeedMasterActionsAndMenus(tenantID) && ok;
    ok = mdlSeedMenuRepair::RepairMenusAndSeedActions(tenantID) && ok;
    ok = mdlSeedInventory::SeedInventoryTenant(tenantID) && ok;
    ok = mdlDefaultRoles::EnsureTenantDefaultRoles(tenantID) && ok;
    // False says that some step failed, not which one. Nothing is undone here, so a later run can
    // add what is still missing.
    return ok;
}

// Takes two statements per setting: the first makes sure a tenant-wide row exists, the second
// fills it while it is empty. A COMPANY_NAME row left empty by SeedSettingValues thus receives the
// tenant's name, while a name typed in Settings stays.
bool SeedCompanySettings(int tenantID)
{
    static const std::pair<const char*, const char*> kFromTenant[] = {
        {"COMPANY_NAME", "TenantName"}, {"OWNER_NAME", "OwnerName"}, {"OWNER_PHONE", "Phone"}, {"OWNER_EMAIL", "Email"}};
    bool ok = true;
    for (const auto& [key, column] : kFromTenant) {
        // The column name is spliced into the SQL text, so it must come from the fixed list above;
        // the setting key is bound as a parameter.
        const QString value = QStringLiteral("(SELECT COALESCE(t.%1, '') FROM tbl_Tenant t WHERE t.TenantID = ?)")
                                  .arg(QLatin1String(column));
        const QVariantList params{tenantID, QString::fromLatin1(key)};
        // The insert binds tenant and key twice, once to write and once to check. The update has
        // three placeholders, and the one inside the spliced subquery comes first, hence the extra
        // tenantID in front. A failed insert skips the update of that key only; the loop goes on,
        // and "&& ok" keeps an earlier failure.
        ok = gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) "
                                          "SELECT ?, ?, '' WHERE NOT EXISTS (SELECT 1 FROM tbl_SystemSettings s "
                                          "WHERE s.TenantID = ? AND s.BranchID IS NULL AND s.SettingKey = ?)"),
                           params + params)
            && gConn.Execute(QStringLiteral("UPDATE tbl_SystemSettings SET SettingValue = %1 WHERE TenantID = ? "
                                            "AND BranchID IS NULL AND SettingKey = ? AND COALESCE(SettingValue, '') = ''")
                                 .arg(value),
                             QVariantList{tenantID} + params)
            && ok;
    }
    return ok;
}

bool SeedCompanySettingsAllTenants()
{
    return mdlSeedInventory::ForEachActiveTenant(SeedCompanySettings);
}

bool SeedAlertRules(int tenantID)
{
    auto rs = gConn.Query(QStringLiteral("SELECT COUNT(*) AS Rules FROM tbl_AlertRule WHERE TenantID = ?"), {tenantID});
    if (!rs)
        return false;
    // A tenant that keeps any rule, even a disabled one, has made its own choice.
    if (!rs->Eof() && rs->Int(QStringLiteral("Rules")) > 0)
        return true;
    // AlertType is the key within the tenant. The flags follow the column list: the first two
    // rules have SMS on, e-mail off, the owner notified and the staff not, while BIRTHDAY notifies
    // neither owner nor staff.
    return SeedTable::InsertMissing(QStringLiteral("tbl_AlertRule"),
                                    {"AlertType", "AlertName", "ThresholdValue", "CheckFrequency", "SmsEnabled",
                                     "EmailEnabled", "NotifyOwner", "NotifyStaff", "IsActive"},
                                    1,
                                    {
                                        {"CHEQUE_DUE", "Cheque Due", 3, "ON_LOGIN", 1, 0, 1, 0, 1},
                                        {"PAYMENT_OVERDUE", "Payment Overdue", 30, "ON_LOGIN", 1, 0, 1, 0, 1},
                                        {"BIRTHDAY", "Birthday Greetings", 0, "ON_LOGIN", 1, 0, 0, 0, 1},
                                    },
                                    {{QStringLiteral("TenantID"), tenantID}})
        >= 0;
}

} // namespace mdlSeedTenantDefaults
