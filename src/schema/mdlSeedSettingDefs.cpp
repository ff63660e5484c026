/*
 * Holds the built-in settings catalogue as a fixed table and turns it into rows of
 * tbl_SettingDefinition. SeedSettingDefinitions hands that table to InsertDefinitions, which also
 * takes a list from another caller, so both routes end in the one insert that skips keys already
 * present. Because of that skip, a label, default or choice edited here reaches only databases
 * that do not hold the key yet. SeedSettingValues in mdlSeedTenantDefaults copies the stored
 * defaults into a tenant's settings, so the definitions have to be in place before it runs.
 */
#include "mdlSeedSettingDefs.h"
#include "SeedTable.h"

namespace mdlSeedSettingDefs {

namespace {

// The settings screen lists them in this order.
const Definition kDefinitions[] = {
    {"COMPANY_NAME", "Company Name", "COMPANY", "TEXT", "", ""},
    {"OWNER_NAME", "Owner Name", "COMPANY", "TEXT", "", ""},
    {"OWNER_PHONE", "Owner Phone", "COMPANY", "TEXT", "", ""},
    {"OWNER_EMAIL", "Owner Email", "COMPANY", "TEXT", "", ""},
    {"COMPANY_ADDRESS", "Address", "COMPANY", "TEXT", "", ""},
    {"DEFAULT_CURRENCY", "Default Currency", "ACCOUNTS", "TEXT", "", "USD"},
    {"SMS_ENABLED", "SMS Enabled", "NOTIFICATIONS", "YESNO", "", "0"},
    {"WHATSAPP_ENABLED", "WhatsApp Enabled", "NOTIFICATIONS", "YESNO", "", "0"},
    {"EMAIL_ENABLED", "Email Enabled", "NOTIFICATIONS", "YESNO", "", "0"},
    {"PRINT_RECEIPT_AUTO", "Auto Print Receipt", "PRINTING", "YESNO", "", "0"},
    {"PRINT_COPIES", "Print Copies", "PRINTING", "NUMBER", "", "1"},
    {"PRINTER_NAME_A4", "A4 Printer Name", "PRINTING", "TEXT", "", ""},
    {"PRINTER_NAME_80MM", "80mm Printer Name", "PRINTING", "TEXT", "", ""},
    {"DEFAULT_PRINT_SIZE", "Default Print Size", "PRINTING", "COMBO", "A4|80MM|A5", "A4"},
    {"RECEIPT_FOOTER_TEXT", "Receipt Footer", "PRINTING", "TEXT", "", "Thank you for your business"},
    {"SHOW_LOGO_ON_PRINT", "Show Logo on Print", "PRINTING", "YESNO", "", "0"},
    {"MODULE_TICKETING_ENABLED", "Ticketing Module", "MODULES", "YESNO", "", "1"},
    {"MODULE_CRM_ENABLED", "CRM Module", "MODULES", "YESNO", "", "0"},
    {"MODULE_HRM_ENABLED", "HRM Module", "MODULES", "YESNO", "", "0"},
    {"MODULE_POS_ENABLED", "POS Module", "MODULES", "YESNO", "", "0"},
    {"SYSTEM_FOOTER_TEXT", "Report Footer Text", "COMPANY", "TEXT", "", "Powered by VORN"},
    {"STATUSBAR_TEXT", "Status Bar Text", "COMPANY", "TEXT", "", ""},
    {"REPORT_SHOW_LOGO", "Show Logo on Reports", "PRINTING", "YESNO", "", "0"},
    {"INVOICE_FOOTER_TEXT", "Invoice Footer Text", "PRINTING", "TEXT", "", "Thank you for your business"},
    {"BASE_CURRENCY_GLOBAL", "Global Base Currency", "SYSTEM", "TEXT", "", "USD"},
    {"SIGNUP_ENABLED", "Allow Self-Signup", "SYSTEM", "YESNO", "", "1"},
    {"BASE_CURRENCY_DISPLAY", "Show Currency Code in Amounts", "COMPANY", "YESNO", "", "1"},
    {"REPORT_HEADER_TEXT", "Report Header Text", "PRINTING", "TEXT", "", ""},
    {"DEFAULT_DASHBOARD", "Default Dashboard on Login", "SYSTEM", "COMBO", "AUTO|OVERVIEW|ACCOUNTS", "AUTO"},
    {"SHOW_TOOLBAR_TENANT", "Show Toolbar (Tenant Default)", "DISPLAY", "YESNO", "", "1"},
    // Stored per user; the empty default means "follow the tenant's choice".
    {"SHOW_TOOLBAR_USER", "Show Toolbar (My Preference)", "DISPLAY", "YESNO", "", ""},
    {"PARTY_PORTAL_ENABLED", "Party Portal Enabled", "PARTY_PORTAL", "YESNO", "", "1"},
    {"PARTY_AUTO_RECEIPT_DEFAULT", "Default Auto-Receipt for new Parties", "PARTY_PORTAL", "YESNO", "", "0"},
    {"PARTY_REQUEST_AUTO_APPROVE_LIMIT", "Auto-approve Request Below Amount", "PARTY_PORTAL", "NUMBER", "", "0"},
    {"COMMISSION_DISPLAY_ENABLED", "Show Commission on Party Portal", "PARTY_PORTAL", "YESNO", "", "1"},
    {"VC_SMS_DISPATCH_MODE", "VC: SMS Dispatch Mode", "VILLAGECARE", "COMBO", "AUTO|ASK|NEVER", "ASK"},
    {"VC_EMAIL_DISPATCH_MODE", "VC: Email Dispatch Mode", "VILLAGECARE", "COMBO", "AUTO|ASK|NEVER", "ASK"},
    {"ZAKAT_GOLD_RATE_PER_GRAM", "Zakat: Gold Rate per Gram (LKR)", "VILLAGECARE", "NUMBER", "", "0"},
    {"ZAKAT_SILVER_RATE_PER_GRAM", "Zakat: Silver Rate per Gram (LKR)", "VILLAGECARE", "NUMBER", "", "0"},
    {"ZAKAT_NISAB_AMOUNT", "Zakat: Manual Nisab Override (LKR, 0=auto)", "VILLAGECARE", "NUMBER", "", "0"},
    // First password of a tenant created on the register; stored protected once changed.
    {"DEFAULT_ADMIN_PASSWORD", "Default Administrator Password", "SYSTEM", "PASSWORD", "", ""},
    // Chosen at sign-up; the welcome tour speaks of it.
    {"BUSINESS_KIND", "Kind of Business", "COMPANY", "COMBO", "GENERAL|SOCIETY", "GENERAL"},
    // A new tenant's value follows its country (mdlSeedTenantDefaults).
    {"FISCAL_YEAR_START_MONTH", "Fiscal Year First Month", "ACCOUNTS", "COMBO",
     "JANUARY|FEBRUARY|MARCH|APRIL|MAY|JUNE|JULY|AUGUST|SEPTEMBER|OCTOBER|NOVEMBER|DECEMBER", "APRIL"},
};

} // namespace

bool SeedSettingDefinitions()
{
    // The array converts to a span that carries its length, so an entry added to the table is
    // picked up with no count to keep in step.
    return InsertDefinitions(kDefinitions);
}

// The definitions need to live only until this returns, because fromUtf8 copies each text. An
// empty list adds nothing.
bool InsertDefinitions(std::span<const Definition> definitions)
{
    QList<QVariantList> rows;
    // Counts every entry of the list, also those whose key turns out to be present, so a number is
    // a position in the list: COMPANY_NAME gets 0, OWNER_NAME 1, DEFAULT_CURRENCY 5. Stored rows
    // are not renumbered: an entry put in after COMPANY_NAME later gets 1, the number an existing
    // OWNER_NAME row already has.
    int sortOrder = 0;
    // The values are matched to the column names of the insert below by position alone, so a field
    // added or moved here must be added or moved there as well. The fixed 0 fills IsUserLevel.
    for (const Definition& d : definitions)
        rows << QVariantList{QString::fromUtf8(d.key),       QString::fromUtf8(d.label),
                             QString::fromUtf8(d.category),  QString::fromUtf8(d.inputType),
                             QString::fromUtf8(d.choices),   QString::fromUtf8(d.defaultValue),
                             0,                              sortOrder++};
    // The 1 makes only the first column, SettingKey, decide whether a row is there. A negative
    // result means failure, so a later run that finds every key present and adds 0 rows still
    // returns true.
    return SeedTable::InsertMissing(QStringLiteral("tbl_SettingDefinition"),
                                    {QStringLiteral("SettingKey"), QStringLiteral("SettingLabel"),
                                     QStringLiteral("Category"), QStringLiteral("InputType"),
                                     QStringLiteral("ComboOptions"), QStringLiteral("DefaultValue"),
                                     QStringLiteral("IsUserLevel"), QStringLiteral("SortOrder")},
                                    1, rows)
        >= 0;
}

} // namespace mdlSeedSettingDefs
