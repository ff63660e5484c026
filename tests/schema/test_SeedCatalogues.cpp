/*
 * Checks the functions that seed notification actions, templates, settings, template variables,
 * accounts and country currencies. Catalogues() holds expected row counts and sample rows; one
 * test runs each seeder in it twice, and others cover what tenants have edited, deleted or added
 * themselves. Start-up has already seeded for tenant 0, so tests that need a fresh start empty a
 * global table or use another tenant number. Settings rows and accounts requested for tenant 0 go
 * to gTenantID once that is set, so it must be assigned before such a call.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedChartOfAccounts.h"
#include "schema/mdlSeedCountries.h"
#include "schema/mdlSeedNotifications.h"
#include "schema/mdlSeedSettingDefs.h"
#include "schema/mdlSeedTemplateVars.h"
#include <functional>

namespace {

using RunOnceFixture::Count;

// The first row of a query, every column as text ("<null>" for NULL).
QStringList Row(const QString& sql, const QVariantList& params)
{
    QStringList values;
    auto rs = gConn.Query(sql, params);
    // A failed query and an empty result both give <no row>, so a mismatch message alone does not
    // tell them apart.
    if (!rs || rs->Eof())
        return {QStringLiteral("<no row>")};
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant v = rs->Value(i);
        // NULL and the empty string must stay distinct: an SMS template, for example, is expected
        // to have the subject '' and not NULL.
        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return values;
}

QString CrLf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// The expected texts follow the order of the SELECT list. params must hold at least one value,
// since a failing check prints params.first(), which is invalid on an empty list.
struct RowCheck {
    QString sql;
    QVariantList params;
    QStringList expected;
};

struct Catalogue {
    const char* name;
    QString table;
    int tenant; // -1: a global catalogue, emptied before the run
    std::function<bool()> seed;
    int count;
    QList<RowCheck> rows;
};

const QString kTemplateRow = QStringLiteral(
    "SELECT Subject, MessageBody, IsActive FROM tbl_NotificationTemplate "
    "WHERE TenantID = ? AND ActionKey = ? AND TemplateType = ?");
const QString kActionRow = QStringLiteral(
    "SELECT a.ActionName, m.ModuleKey, a.IsActive FROM tbl_NotificationAction a "
    "JOIN tbl_SystemModule m ON m.ModuleID = a.ModuleID WHERE a.ActionKey = ?");
// Binds the tenant, then the account name. An opening balance other than 0, or a group of another
// tenant, removes the row instead of showing a differing value, so <no row> here can mean either.
const QString kAccountRow = QStringLiteral(
    "SELECT h.AccountCode, g.GroupName, g.GroupType, h.OpeningType, h.IsSystem, h.IsActive "
    "FROM tbl_AccountHead h JOIN tbl_AccountGroup g ON g.AccountGroupID = h.AccountGroupID "
    "WHERE h.TenantID = ? AND g.TenantID = h.TenantID AND h.AccountName = ? AND h.OpeningBalance = 0");

// Tenant entries that share a table use separate tenants: general templates go to 7 and ticket
// templates to 8, so their 85 and 18 rows are counted apart. Accounts use 9 because seeding the
// groups for 7 already creates that tenant's accounts. The two action catalogues are global and
// rely on the table being emptied before each.
QList<Catalogue> Catalogues()
{
    using namespace mdlSeedNotifications;
    // In the settings check the seven switches are added up: with values of 0 or 1, a sum of 0
    // means that each is off, and a single NULL would turn the sum into <null>. COALESCE to -1
    // marks a row without a branch, and likewise a group without a parent.
    return {
        {"notification actions", "tbl_NotificationAction", -1, SeedNotificationActions, 45,
         {{kActionRow, {"RECEIPT_CREATE"}, {"Receipt Created", "ACCOUNTS", "1"}},
          {kActionRow, {"CHEQUE_RETURNED"}, {"Cheque Returned (Bounced)", "ACCOUNTS", "1"}},
          {kActionRow, {"PARTY_REGISTERED"}, {"Party User Registered", "ADMIN", "1"}},
          {kActionRow, {"USER_PASSWORD_RESET"}, {"Password Reset", "SYSTEM", "1"}},
          {kActionRow, {"VC_PLEDGE_REMINDER"}, {"Pledge Reminder", "VILLAGECARE", "1"}},
          {kActionRow, {"VCPLEDGE_REMINDER"}, {"VC Pledge Reminder", "VILLAGECARE", "1"}}}},
        {"ticket notification actions", "tbl_NotificationAction", -1, SeedTicketNotificationActions, 6,
         {{kActionRow, {"TICKET_PAYMENT_RECEIVED"}, {"Payment Received (Ticket)", "TICKETING", "1"}},
          {kActionRow, {"ADM_RAISED"}, {"ADM/ACM Raised", "TICKETING", "1"}}}},
        {"notification templates", "tbl_NotificationTemplate", 7, [] { return SeedNotificationTemplates(7); }, 85,
         {{kTemplateRow, {7, "RECEIPT_CREATE", "SMS"},
           {"", "Dear {PartyName}, receipt {ReceiptNo} for {Amount} created. Balance: {Balance}. Thank you. - {BranchName}",
            "1"}},
          {kTemplateRow, {7, "RECEIPT_CREATE", "EMAIL"},
           {"Receipt {ReceiptNo} - {BranchName}",
            CrLf({"Dear {PartyName},", "", "Receipt No : {ReceiptNo}", "Amount     : {Amount}",
                  "Balance    : {Balance}", "Date       : {Date}", "", "Thank you.", "{BranchName}"}),
            "1"}},
          {kTemplateRow, {7, "USER_LOGIN", "SMS"}, {"", "{UserName} logged into VORN at {Time} on {Date}.", "1"}},
          {kTemplateRow, {7, "PARTY_REGISTERED", "EMAIL"},
           {"Welcome to {BranchName} Party Portal",
            CrLf({"Dear {PartyName},", "Your party portal account has been created.", "Username: {Username}",
                  "Login at our portal to access your account.", "Thank you.", "{BranchName}"}),
            "1"}},
          {"SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = ? AND TemplateType = ?", {7, "EMAIL"},
           {"40"}},
          {"SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = ? AND ActionKey = ?", {7, "RECEIPT_CANCEL"},
           {"1"}}}},
        {"ticket notification templates", "tbl_NotificationTemplate", 8,
         [] { return SeedTicketNotificationTemplates(8); }, 18,
         {{kTemplateRow, {8, "TICKET_PAYMENT_RECEIVED", "WHATSAPP"},
           {"", "Dear {PartyName}, payment of {Amount} received against {DocNo}. Thank you.", "1"}},
          {kTemplateRow, {8, "TICKET_CREATED", "EMAIL"},
           {"Ticket Booking Confirmation - {DocNo}",
            CrLf({"Dear {PartyName},", "", "Your ticket booking has been confirmed.", "", "Invoice No: {DocNo}",
                  "Date: {Date}", "Amount: {Amount}", "Passenger: {PaxName}", "Sector: {Sector}", "",
                  "Thank you for your business."}),
            "1"}},
          {kTemplateRow, {8, "OUTSTANDING_REMINDER", "EMAIL"},
           {"Payment Reminder - Outstanding Balance",
            CrLf({"Dear {PartyName},", "", "This is a friendly reminder of your outstanding balance.", "",
                  "Outstanding: {Balance}", "As of: {Date}", "", "Please settle at your earliest convenience.", "",
                  "Thank you."}),
            "1"}}}},
        {"notification settings rows", "tbl_NotificationSettings", 7, [] { return SeedNotificationSettingsRows(7); },
         23,
         {{"SELECT COALESCE(BranchID, -1), SmsEnabled + WhatsappEnabled + EmailEnabled + NotifyOwner + NotifyAgent "
           "+ NotifyParty + NotifyStaff FROM tbl_NotificationSettings WHERE TenantID = ? AND ActionKey = ?",
           {7, "ADM_RAISED"}, {"-1", "0"}}}},
        {"setting definitions", "tbl_SettingDefinition", -1, mdlSeedSettingDefs::SeedSettingDefinitions, 43,
         {{"SELECT SettingLabel, Category, InputType, ComboOptions, DefaultValue, IsUserLevel, SortOrder "
           "FROM tbl_SettingDefinition WHERE SettingKey = ?",
           {"COMPANY_NAME"}, {"Company Name", "COMPANY", "TEXT", "", "", "0", "0"}},
          {"SELECT SettingLabel, Category, InputType, ComboOptions, DefaultValue, IsUserLevel, SortOrder "
           "FROM tbl_SettingDefinition WHERE SettingKey = ?",
           {"DEFAULT_PRINT_SIZE"}, {"Default Print Size", "PRINTING", "COMBO", "A4|80MM|A5", "A4", "0", "13"}},
          {"SELECT SettingLabel, Category, InputType, ComboOptions, DefaultValue, IsUserLevel, SortOrder "
           "FROM tbl_SettingDefinition WHERE SettingKey = ?",
           {"SHOW_TOOLBAR_USER"}, {"Show Toolbar (My Preference)", "DISPLAY", "YESNO", "", "", "0", "30"}},
          {"SELECT SettingLabel, Category, InputType, ComboOptions, DefaultValue, IsUserLevel, SortOrder "
           "FROM tbl_SettingDefinition WHERE SettingKey = ?",
           {"ZAKAT_NISAB_AMOUNT"},
           {"Zakat: Manual Nisab Override (LKR, 0=auto)", "VILLAGECARE", "NUMBER", "", "0", "0", "39"}},
          {"SELECT SettingLabel, Category, InputType, ComboOptions, DefaultValue, IsUserLevel, SortOrder "
           "FROM tbl_SettingDefinition WHERE SettingKey = ?",
           {"FISCAL_YEAR_START_MONTH"},
           {"Fiscal Year First Month", "ACCOUNTS", "COMBO",
            "JANUARY|FEBRUARY|MARCH|APRIL|MAY|JUNE|JULY|AUGUST|SEPTEMBER|OCTOBER|NOVEMBER|DECEMBER", "APRIL", "0",
            "42"}}}},
        {"template variables", "tbl_TemplateVariable", -1, mdlSeedTemplateVars::SeedTemplateVariables, 56,
         {{"SELECT VarLabel, VarDescription, SortOrder, IsActive FROM tbl_TemplateVariable "
           "WHERE DocType = ? AND VarKey = ?",
           {"INVOICE", "{{PARTY_NAME}}"}, {"Customer Name", "Customer Name", "4", "1"}},
          {"SELECT VarLabel, VarDescription, SortOrder, IsActive FROM tbl_TemplateVariable "
           "WHERE DocType = ? AND VarKey = ?",
           {"RECEIPT", "{{PAYMENT_ROWS}}"}, {"Payment Rows", "Payment Rows", "8", "1"}},
          {"SELECT COUNT(*) FROM tbl_TemplateVariable WHERE DocType = ?", {"TICKET"}, {"16"}},
          {"SELECT COUNT(*) FROM tbl_TemplateVariable WHERE DocType = ?", {"BOOKING"}, {"15"}}}},
        {"account groups", "tbl_AccountGroup", 7, [] { return mdlSeedChartOfAccounts::SeedChartOfAccounts(7); }, 11,
         {{"SELECT GroupType, IsSystem, IsActive, COALESCE(ParentGroupID, -1) FROM tbl_AccountGroup "
           "WHERE TenantID = ? AND GroupName = ?",
           {7, "PARTY PAYABLE"}, {"LIABILITY", "1", "1", "-1"}},
          {"SELECT GroupType, IsSystem, IsActive, COALESCE(ParentGroupID, -1) FROM tbl_AccountGroup "
           "WHERE TenantID = ? AND GroupName = ?",
           {7, "Cash & Bank"}, {"ASSET", "1", "1", "-1"}},
          {"SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ? AND GroupType = ?", {7, "EQUITY"}, {"1"}}}},
        {"accounts", "tbl_AccountHead", 9, [] { return mdlSeedChartOfAccounts::SeedChartOfAccounts(9); }, 14,
         {{kAccountRow, {9, "Cash in Hand"}, {"1001", "Cash & Bank", "ASSET", "DR", "1", "1"}},
          {kAccountRow, {9, "Accounts Receivable"}, {"1201", "Accounts Receivable", "ASSET", "DR", "1", "1"}},
          {kAccountRow, {9, "Interest-free Loans"}, {"1202", "Accounts Receivable", "ASSET", "DR", "1", "1"}},
          {kAccountRow, {9, "Staff Salaries"}, {"5003", "Operating Expenses", "EXPENSE", "DR", "1", "1"}},
          {kAccountRow, {9, "Petty Cash Expenses"}, {"5004", "Operating Expenses", "EXPENSE", "DR", "1", "1"}},
          // An equity head a voucher can post the owner's capital to.
          {kAccountRow, {9, "Owner's Capital"}, {"3001", "Capital", "EQUITY", "DR", "1", "1"}}}},
    };
}

} // namespace

// The start-up seeding has run on the fixture's database, for tenant 0.
using SeedCataloguesTest = DbTest;

TEST_F(SeedCataloguesTest, StartupSeedingLeftNothingForASecondRunToAdd)
{
    const QStringList tables = {"tbl_NotificationAction", "tbl_NotificationTemplate", "tbl_NotificationSettings",
                                "tbl_SettingDefinition", "tbl_TemplateVariable", "tbl_AccountGroup",
                                "tbl_AccountHead"};
    // Same order as tables; the two lower bounds at the end rely on actions and templates being at
    // positions 0 and 1.
    QList<int> before;
    for (const QString& table : tables)
        before << Count("SELECT COUNT(*) FROM " + table);
    const int errors = gConn.ErrorCount();

    using namespace mdlSeedNotifications;
    EXPECT_TRUE(SeedNotificationActions());
    EXPECT_TRUE(mdlSeedSettingDefs::SeedSettingDefinitions());
    EXPECT_TRUE(SeedNotificationTemplates(0));
    EXPECT_TRUE(mdlSeedTemplateVars::SeedTemplateVariables());
    EXPECT_TRUE(mdlSeedCountries::ApplyCountryCurrencies());
    EXPECT_TRUE(SeedTicketNotificationActions());
    EXPECT_TRUE(SeedTicketNotificationTemplates(0));
    // No current tenant is set yet, so this succeeds without writing a row, and the count for the
    // settings table stays as it was.
    EXPECT_TRUE(SeedNotificationSettingsRows(0));
    EXPECT_TRUE(mdlSeedChartOfAccounts::EnsurePartyAccountGroups(0));

    for (int i = 0; i < tables.size(); ++i)
        EXPECT_EQ(Count("SELECT COUNT(*) FROM " + tables.at(i)), before.at(i)) << tables.at(i).toStdString();
    EXPECT_EQ(gConn.ErrorCount(), errors);
    // Equal counts alone would also hold for seeders that do nothing, so at least the 45 + 6 = 51
    // actions and 85 + 18 = 103 templates must be there. Further rows are allowed.
    EXPECT_GE(before.at(0), 45 + 6);
    EXPECT_GE(before.at(1), 85 + 18);
}

TEST_F(SeedCataloguesTest, EachCatalogueHoldsItsRowsOnceAfterTwoRuns)
{
    for (const Catalogue& c : Catalogues()) {
        SCOPED_TRACE(c.name);
        const QString scope = c.tenant < 0 ? QString() : QStringLiteral(" WHERE TenantID = %1").arg(c.tenant);
        // Start-up has already filled the global tables. Without the DELETE the first call would
        // have nothing to insert, and the two action catalogues would be counted together as 51
        // instead of 45 and 6.
        if (c.tenant < 0) {
            ASSERT_TRUE(gConn.Execute(QStringLiteral("DELETE FROM ") + c.table));
        }
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + c.table + scope;
        const int errors = gConn.ErrorCount();

        ASSERT_TRUE(c.seed());
        EXPECT_EQ(Count(count), c.count);
        for (const RowCheck& r : c.rows)
            EXPECT_EQ(Row(r.sql, r.params), r.expected) << r.params.first().toString().toStdString();

        // A seeder must also return true when nothing is left to add.
        ASSERT_TRUE(c.seed());
        EXPECT_EQ(Count(count), c.count);
        EXPECT_EQ(gConn.ErrorCount(), errors);
    }
}

TEST_F(SeedCataloguesTest, TemplatesKeepTenantEditsAndRefillOnlyGaps)
{
    using namespace mdlSeedNotifications;
    ASSERT_TRUE(SeedNotificationTemplates(7));
    // The tenant's own text and the switched-off state must both survive the next seeding, while
    // the subject, not touched here, still reads as seeded.
    ASSERT_TRUE(gConn.Execute("UPDATE tbl_NotificationTemplate SET MessageBody = ?, IsActive = 0 "
                              "WHERE TenantID = 7 AND ActionKey = 'RECEIPT_CREATE' AND TemplateType = 'EMAIL'",
                              {"Our own text"}));
    // A deleted template counts as a gap and comes back with the next seeding; a cleared IsActive,
    // by contrast, lasts.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_NotificationTemplate "
                              "WHERE TenantID = 7 AND ActionKey = 'PAYMENT_CREATE' AND TemplateType = 'EMAIL'"));

    ASSERT_TRUE(SeedNotificationTemplates(7));
    EXPECT_EQ(Row(kTemplateRow, {7, "RECEIPT_CREATE", "EMAIL"}),
              (QStringList{"Receipt {ReceiptNo} - {BranchName}", "Our own text", "0"}));
    EXPECT_EQ(Row("SELECT Subject FROM tbl_NotificationTemplate "
                  "WHERE TenantID = 7 AND ActionKey = 'PAYMENT_CREATE' AND TemplateType = 'EMAIL'",
                  {}),
              QStringList{"Payment {PaymentNo} - {BranchName}"});
    // 85 seeded, 1 deleted, 1 refilled: back at 85, so the edited row was not added a second time
    // either.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = 7"), 85);

    // A quote typed by an administrator is stored as typed.
    ASSERT_TRUE(AddNotificationTemplate(7, "PARTY_CREATE", "EMAIL", "It's here", "Don't wait"));
    // This call reports success yet changes nothing, because the tenant already has a template for
    // this action and type. The result also shows that the seed has no PARTY_CREATE e-mail, or the
    // first call would have been passed over too.
    ASSERT_TRUE(AddNotificationTemplate(7, "PARTY_CREATE", "EMAIL", "Other", "Other"));
    EXPECT_EQ(Row(kTemplateRow, {7, "PARTY_CREATE", "EMAIL"}), (QStringList{"It's here", "Don't wait", "1"}));
}

TEST_F(SeedCataloguesTest, TicketTemplatesYieldToSharedOnesButNotToOtherTenants)
{
    using namespace mdlSeedNotifications;
    // Tenant 0 holds all 18 from the start-up; a shared e-mail covers every tenant.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, Subject, "
                              "MessageBody, IsActive) VALUES (NULL, 'ADM_RAISED', 'EMAIL', 'Shared', 'Shared', 0)"));
    // The shared row has TenantID NULL and counts even though it is inactive, so 18 - 1 = 17 rows
    // are added. Tenant 0's 18 rows block none of them: 0 is treated as a tenant like the others,
    // not as a wildcard.
    ASSERT_TRUE(SeedTicketNotificationTemplates(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = 7"), 17);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = 7 AND ActionKey = 'ADM_RAISED'"),
              2);

    ASSERT_TRUE(gConn.Execute("UPDATE tbl_NotificationTemplate SET MessageBody = 'Edited', IsActive = 0 "
                              "WHERE TenantID = 7 AND ActionKey = 'TICKET_CREATED' AND TemplateType = 'SMS'"));
    // The repeat must neither restore the seeded text nor add the withheld e-mail, so the count
    // stays at 17.
    ASSERT_TRUE(SeedTicketNotificationTemplates(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = 7"), 17);
    EXPECT_EQ(Row(kTemplateRow, {7, "TICKET_CREATED", "SMS"}), (QStringList{"", "Edited", "0"}));
}

TEST_F(SeedCataloguesTest, SettingsRowsAreTenantLevelAndNeedATenant)
{
    using namespace mdlSeedNotifications;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = 0"), 0); // no tenant yet

    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_NotificationSettings (TenantID, BranchID, ActionKey, SmsEnabled) "
                              "VALUES (7, 3, 'RECEIPT_CREATE', 1), (7, NULL, 'PAYMENT_CREATE', 1)"));
    gTenantID = 7;
    ASSERT_TRUE(SeedNotificationSettingsRows(0));
    // The PAYMENT_CREATE row inserted above is one of the 23, so 22 were added.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = 7 AND BranchID IS NULL"), 23);
    // Count is used here to read the switch itself, not a number of rows: the tenant's 1 must not
    // be reset to 0.
    EXPECT_EQ(Count("SELECT SmsEnabled FROM tbl_NotificationSettings "
                    "WHERE TenantID = 7 AND ActionKey = 'PAYMENT_CREATE' AND BranchID IS NULL"),
              1);
    // A branch row does not stand in for the tenant-level one, hence two rows.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationSettings WHERE TenantID = 7 AND ActionKey = 'RECEIPT_CREATE'"),
              2);
}

TEST_F(SeedCataloguesTest, ChartStopsForATenantWithItsOwnChart)
{
    // The two party groups are counted before the limit is applied. With no own groups, 2 + 9
    // others make 11. With 6, the count is 8, still allowed, and 9 more make 17. With 7, the count
    // is 9, so seeding stops there with no accounts.
    struct Case {
        int ownGroups;
        int groups;
        int accounts;
    };
    // Six own groups plus the two party groups still pass the limit of eight; seven do not.
    const Case cases[] = {{0, 11, 14}, {6, 17, 14}, {7, 9, 0}};
    int tenant = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownGroups);
        ++tenant;
        for (int i = 0; i < c.ownGroups; ++i)
            ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType) VALUES (?, ?, ?)",
                                      {tenant, QStringLiteral("Own %1").arg(i), "ASSET"}));
        ASSERT_TRUE(mdlSeedChartOfAccounts::SeedChartOfAccounts(tenant));
        // By now the first two cases hold 11 and 17 groups, above the limit, so this call must add
        // nothing and still return true.
        ASSERT_TRUE(mdlSeedChartOfAccounts::SeedChartOfAccounts(tenant));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {tenant}), c.groups);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}), c.accounts);
    }
    // Without a current tenant the party groups wait for a real one.
    ASSERT_TRUE(mdlSeedChartOfAccounts::SeedChartOfAccounts(0));
    // The 11 standard groups less the two party groups give 9, while the 14 accounts are created
    // in full.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = 0"), 9);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 0"), 14);
}

TEST_F(SeedCataloguesTest, ChartNeverDoublesAnAccountNameOrCodeAndTypesItsGroups)
{
    // An older tenant: its cash group predates group types, and two accounts were kept
    // under other names or groups.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountGroup (TenantID, GroupName) VALUES (7, 'Cash & Bank')"));
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountGroup (TenantID, GroupName, GroupType) VALUES (7, 'Own', 'ASSET')"));
    const int own = Count("SELECT AccountGroupID FROM tbl_AccountGroup WHERE TenantID = 7 AND GroupName = 'Own'");
    // One account matches a seeded one by name, the other by the code 1001, which the seed gives
    // to Cash in Hand. Either match must be enough to skip the seeded row, even in a group outside
    // the standard chart: 2 existing accounts + 12 new ones = 14.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_AccountHead (TenantID, AccountGroupID, AccountName, AccountCode) "
                              "VALUES (7, ?, 'Petty Cash', 'PC'), (7, ?, 'Cash', '1001')",
                              {own, own}));
    gTenantID = 7;
    ASSERT_TRUE(mdlSeedChartOfAccounts::SeedChartOfAccounts(0));

    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 7"), 14);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 7 AND AccountName = 'Petty Cash'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 7 AND AccountCode = '1001'"), 1);
    // COALESCE makes NULL and '' count alike, so a group left untyped in either way would be
    // found.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead h JOIN tbl_AccountGroup g "
                    "ON g.AccountGroupID = h.AccountGroupID WHERE h.TenantID = 7 AND COALESCE(g.GroupType, '') = ''"),
              0);
    EXPECT_EQ(Row("SELECT GroupType FROM tbl_AccountGroup WHERE TenantID = 7 AND GroupName = 'Cash & Bank'", {}),
              QStringList{"ASSET"});
}

TEST_F(SeedCataloguesTest, CountriesGetTheirCurrencyUnlessTheyHaveAnother)
{
    struct Case {
        const char* name;
        // QVariant() is bound as NULL, which is treated differently from "" for a country name
        // that is not known.
        QVariant before;
        const char* after;
    };
    // A known name, matched without regard to case, gets its currency when the old value is NULL,
    // '' or USD; another value stays, as INR does. An unknown name gets USD, but only over NULL:
    // Atlantis with '' keeps ''. The leading space in ' SRI LANKA' is not trimmed, so that row is
    // treated as unknown.
    const Case cases[] = {
        {"Sri Lanka", QVariant(), "LKR"},
        {"sri lanka", "USD", "LKR"},
        {"SRI LANKA", "INR", "INR"},
        {" SRI LANKA", QVariant(), "USD"},
        {"Atlantis", QVariant(), "USD"},
        {"Atlantis", "", ""},
        {"USA", QVariant(), "USD"},
        {"Germany", "", "EUR"},
    };
    // Start-up's countries are removed, so that the table holds just the cases and reading by
    // CountryID follows the order of insertion.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_Country"));
    for (const Case& c : cases)
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Country (CountryName, CurrencyCode) VALUES (?, ?)",
                                  {c.name, c.before}));
    // The same call also fills a NULL Email from a user name shaped like an e-mail address. The
    // second name has no dot after the @ and stays NULL; the third user already has '', which
    // counts as set.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_User (TenantID, Username, Email) VALUES "
                              "(7, 'ann@example.org', NULL), (7, 'bob@example', NULL), (7, 'cy@example.org', '')"));

    ASSERT_TRUE(mdlSeedCountries::ApplyCountryCurrencies());
    // The first run leaves USD in some rows, a value that is replaced for known names, so the
    // repeat shows that the result is stable.
    ASSERT_TRUE(mdlSeedCountries::ApplyCountryCurrencies());
    auto rs = gConn.Query("SELECT CountryName, COALESCE(CurrencyCode, '<null>') FROM tbl_Country ORDER BY CountryID");
    ASSERT_TRUE(rs);
    // Rows and cases advance together because the name is no key here: Atlantis appears twice with
    // different outcomes.
    for (const Case& c : cases) {
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value(1).toString(), QString::fromLatin1(c.after)) << c.name;
        rs->MoveNext();
    }
    EXPECT_EQ(Row("SELECT COALESCE(Email, '<null>') FROM tbl_User WHERE Username = ?", {"ann@example.org"}),
              QStringList{"ann@example.org"});
    EXPECT_EQ(Row("SELECT COALESCE(Email, '<null>') FROM tbl_User WHERE Username = ?", {"bob@example"}),
              QStringList{"<null>"});
    EXPECT_EQ(Row("SELECT COALESCE(Email, '<null>') FROM tbl_User WHERE Username = ?", {"cy@example.org"}),
              QStringList{""});
}

TEST_F(SeedCataloguesTest, TemplateVariablesBelongToTheirAuthorsOnceSeeded)
{
    using mdlSeedTemplateVars::SeedTemplateVariables;
    // Rows of the other document types do not keep the receipt ones from returning, and they are
    // not doubled: the total is 56 again.
    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_TemplateVariable WHERE DocType = 'RECEIPT'"));
    ASSERT_TRUE(SeedTemplateVariables());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TemplateVariable"), 56);

    ASSERT_TRUE(gConn.Execute("DELETE FROM tbl_TemplateVariable"));
    // A single RECEIPT row, even one with a key of the tenant's own, stops the seeding for the
    // other document types too, so nothing is added beside it.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_TemplateVariable (DocType, VarKey) VALUES ('RECEIPT', '{{MINE}}')"));
    ASSERT_TRUE(SeedTemplateVariables());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_TemplateVariable"), 1);
}

TEST_F(SeedCataloguesTest, AFailedStatementKeepsNothingAndIsReported)
{
    const int errors = gConn.ErrorCount();
    gConn.FailNthStatement(40);
    EXPECT_FALSE(mdlSeedNotifications::SeedNotificationTemplates(7));
    EXPECT_GT(gConn.ErrorCount(), errors);
    // A count of 0 means that rows written ahead of the failing statement are gone as well: the
    // batch is kept whole or not at all.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = 7"), 0);

    // The failed run leaves nothing in the way, so a plain retry writes the full 85.
    ASSERT_TRUE(mdlSeedNotifications::SeedNotificationTemplates(7));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_NotificationTemplate WHERE TenantID = 7"), 85);
}
