/*
 * Exports a tenant to an XML workbook and reads the file back to check its sheets, cell types and
 * contents. The fixture prepares a tenant whose code and address hold awkward characters, and each
 * export goes to a temporary folder. Read turns the file into a Workbook, which the tests compare
 * with the stored rows, the reported row count and the log entries. Other tests cover refused and
 * failed exports, the conversion of single values and file names, the export form, and the default
 * folder.
 */
#include "TenantFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "tenant/mdlTenantExport.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// rows and types have the same shape, so one set of indexes finds a cell's text and its type. In
// the data sheets row 0 is the header and the first record is row 1.
struct Workbook {
    QStringList sheets;
    QMap<QString, QList<QStringList>> rows; // sheet -> rows of cell texts ("" for an empty cell)
    QMap<QString, QList<QStringList>> types; // sheet -> rows of cell types
};

// Walks the XML once and remembers the current sheet, so each row, cell and value is added to the
// end of what was read last.
Workbook Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    Workbook book;
    QString sheet;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Worksheet")) {
            sheet = xml.attributes().value(QStringLiteral("ss:Name")).toString();
            book.sheets << sheet;
        } else if (xml.name() == QLatin1String("Row")) {
            book.rows[sheet].append(QStringList());
            book.types[sheet].append(QStringList());
        } else if (xml.name() == QLatin1String("Cell")) {
            // Each cell starts as an empty text with an empty type, and a Data element inside it
            // then overwrites both. A cell without Data therefore keeps its place, and the columns
            // after it do not shift.
            book.rows[sheet].last() << QString();
            book.types[sheet].last() << QString();
        } else if (xml.name() == QLatin1String("Data")) {
            book.types[sheet].last().last() = xml.attributes().value(QStringLiteral("ss:Type")).toString();
            book.rows[sheet].last().last() = xml.readElementText();
        }
    }
    // The loop also ends on malformed XML, so this check tells a complete file from one that broke
    // off.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return book;
}

class TenantExportTest : public TenantTest {
protected:
    // Gives the tenant a code with a slash, for the file name, and an address with a tab, a form
    // feed and a CR LF, for the cell text. The export right is granted here, so a test of refusals
    // has to revoke it.
    void SetUp() override
    {
        TenantTest::SetUp();
        FillTenantData(tenant);
        Exec("UPDATE tbl_Tenant SET TenantCode = 'AB/12' WHERE TenantID = ?", {tenant});
        Exec("UPDATE tbl_Party SET Address = ? WHERE TenantID = ?",
             {QStringLiteral("Line 1\tTab\fFeed\r\nLine 2"), tenant});
        Grant({QStringLiteral("TENANT_DATA_EXPORT")});
        // One row in each of three notification tables, so that their sheets hold a header and
        // exactly one record.
        Exec("INSERT INTO tbl_NotificationSettings (TenantID, ActionKey, SmsEnabled) VALUES (?, 'RECEIPT_CREATE', 1)",
             {tenant});
        Exec("INSERT INTO tbl_NotificationTemplate (TenantID, ActionKey, TemplateType, MessageBody) "
             "VALUES (?, 'RECEIPT_CREATE', 'SMS', 'Dear {PartyName}')",
             {tenant});
        Exec("INSERT INTO tbl_NotificationLog (TenantID, ActionKey, Channel, Status) "
             "VALUES (?, 'RECEIPT_CREATE', 'SMS', 'SENT')",
             {tenant});
    }
    // Without a folder the export goes to the fixture's temporary one. An empty result means
    // failure, with the reason in error.
    QString Export(QString* error, int* rows, const QString& folder = {})
    {
        return mdlTenantExport::ExportTenantData(tenant, folder.isEmpty() ? dir.path() : folder, error, rows);
    }
    // Removed with its contents when the fixture is destroyed; as each test gets a fixture of its
    // own, none sees another's files.
    QTemporaryDir dir;
};

} // namespace

TEST_F(TenantExportTest, WritesEverySheetInOrderWithTypedCells)
{
    // The three credentials share the ending "-in-clear", as does the password setting below, so
    // one search of the raw file covers all four.
    Exec("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, ApiKey, ApiSecret, SenderID, "
         "SmtpPass) VALUES (?, 'SMS', 'TWILIO', 'key-in-clear', 'secret-in-clear', 'VORN', 'pass-in-clear')",
         {tenant});
    // The business's settings go with it; a password setting stays out.
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'COMPANY_NAME', 'AB Tools')",
         {tenant});
    // The definition gives the key its PASSWORD input type, which sets it apart from COMPANY_NAME
    // in the same settings table.
    Exec("INSERT INTO tbl_SettingDefinition (SettingKey, InputType) VALUES ('ZZ_SECRET', 'PASSWORD')");
    Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'ZZ_SECRET', 'pw-in-clear')",
         {tenant});
    QString error;
    int rows = 0;
    const QString path = Export(&error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1String("VORN_Export_AB_12_"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QLatin1String(".xls")));

    const Workbook book = Read(path);
    // Compares names and order exactly, so a sheet that is added, renamed or moved must be changed
    // here too.
    EXPECT_EQ(book.sheets,
              (QStringList{"Summary", "Tenant", "Branches", "Users", "Roles", "RoleRights", "RoleModuleRights", "Settings",
                           "Parties", "PartyUsers", "PartyRoles", "PartyPermissions",
                           "AccountGroups",
                           "AccountHeads", "PaymentMethods", "Currencies", "Airlines", "Cities", "Airports", "Receipts", "Payments", "Ledger",
                           "Vouchers", "VoucherLines", "Cheques", "PeriodLocks", "FiscalYears", "FixedAssets",
                           "Depreciation", "RecurringJournals", "FXRates", "FlightSchedules", "Routes", "Hotels", "VehicleTypes", "ServiceTypes",
                           "TicketInvoices", "TicketLines", "TicketTaxes", "TicketSettlements", "TicketReceiptApplications", "TicketMemos",
                           "SupplierTicketPayments", "SupplierTicketPaymentLines", "CreditNotes", "CreditNoteUsage", "SalesInvoices",
                           "SalesInvoiceLines", "SalesCreditNotes", "SalesCreditNoteLines",
                           "Commissions", "Budgets", "BudgetLines", "ProfitPartners",
                           "ProfitDistributions", "PartyRequests", "PortalPayments", "NotificationRules", "NotificationTemplates",
                           "NotificationLog", "PrintTemplates", "PrintOverrides",
                           "VCAreas", "VCStreets", "VCFamilies", "VCMembers", "VCMemberTransfers", "VCMemberAssets",
                           "VCLifeEvents", "VCCollectionConfig", "VCCharges", "VCCollectionPayments", "VCFamilyAdvances",
                           "VCDonationCampaigns", "VCPledges", "VCDonations", "VCReliefCampaigns", "VCReliefDistributions",
                           "AuditLog", "NotificationGateways", "FaraidCases", "FaraidHeirs", "ZakatAssessments",
                           "ZakatLines", "UluhiyaAnimals", "UluhiyaShares", "UluhiyaMeat", "Loans", "LoanRepayments",
                           "Certificates", "FamilyPortalLogins", "VCAlertRules", "VCAlerts", "VCNotificationPrefs",
                           "VCNotificationLog", "VCBroadcasts",
                           "Products", "Categories", "SubCategories", "Units",
                           "Barcodes", "Stock", "StockLedger", "Batches", "BatchBalances", "BatchMovements",
                           "ProductUOMs", "AdjustReasons", "OpeningStockBatches", "OpeningStockLines", "PurchaseOrders",
                           "PurchaseOrderLines", "GoodsReceiptNotes", "GoodsReceiptNoteLines", "SupplierInvoices",
                           "SupplierInvoiceLines", "PurchaseReturns", "PurchaseReturnLines",
                           "Warehouses", "StockTransfers", "StockTransferLines", "StockTakes", "StockTakeLines",
                           "StockReservations", "PriceChanges", "ProductVariants",
                           "CustomerPricing", "QuantityBreaks", "PriceGroups", "PriceGroupRules", "ReorderSuggestions",
                           "Serials", "PriceCodes", "ProductSubstitutes", "FreeIssueRules", "GlobalPolicies",
                           "ProductPolicies", "PolicyOverrides", "ChargeRules", "InvoiceDiscountRules", "ItemOffers",
                           "ItemCharges", "CommissionRules", "CommissionConfig", "SalesPolicy", "LoyaltyConfig", "LoyaltyTiers", "LoyaltyTransactions",
                           "POSTerminals", "POSConfig", "POSShifts", "POSTransactions", "POSTransactionLines", "POSPayments",
                           "POSHeldBills", "POSCashFlows", "POSTerminalReports"}));
    // The sheet shows the code as stored, AB/12, while the file name above carries AB_12.
    EXPECT_EQ(book.rows["Summary"].at(2), (QStringList{"Tenant Code:", "AB/12"}));
    EXPECT_EQ(book.rows["Branches"].first(), (QStringList{"BranchID", "BranchName", "Address", "Phone", "isActive"}));
    const auto settingKeys = [&book] {
        QStringList keys;
        // Skips the header row; the setting key is in the third column.
        for (const QStringList& row : book.rows["Settings"].mid(1))
            keys << row.at(2);
        return keys;
    }();
    EXPECT_TRUE(settingKeys.contains("COMPANY_NAME"));
    EXPECT_FALSE(settingKeys.contains("ZZ_SECRET"));
    EXPECT_GT(book.rows["RoleRights"].size(), 1);

    // The one party covers several cell rules at once: an escaped ampersand, control characters, a
    // trimmed amount and a null.
    const QList<QStringList>& parties = book.rows["Parties"];
    ASSERT_EQ(parties.size(), 2);
    EXPECT_EQ(parties.at(1).at(1), "Tools & Parts");
    EXPECT_EQ(parties.at(1).at(5), "Line 1\tTabFeed\nLine 2"); // the form feed goes; XML reads CR LF as LF
    EXPECT_EQ(parties.at(1).at(6), "1500.5");
    EXPECT_EQ(book.types["Parties"].at(1).at(6), "Number");
    EXPECT_EQ(parties.at(1).at(2), ""); // no party type: an empty cell
    EXPECT_EQ(book.types["Parties"].at(1).at(2), "");
    EXPECT_EQ(book.rows["Receipts"].at(1).at(2), "2024-05-01 00:00:00");
    EXPECT_EQ(book.types["Receipts"].at(1).at(2), "String");
    EXPECT_EQ(book.rows["Receipts"].at(1).at(6), "0"); // IsCancelled
    for (const char* sheet : {"Airlines", "Cities", "Airports", "Vouchers", "VoucherLines", "Cheques", "PeriodLocks", "FiscalYears", "FixedAssets",
                              "Depreciation", "RecurringJournals", "FXRates", "Budgets", "BudgetLines", "ProfitPartners",
                              "ProfitDistributions", "NotificationRules", "NotificationTemplates", "NotificationLog"})
        EXPECT_EQ(book.rows[sheet].size(), 2) << sheet; // the header and the one row
    EXPECT_EQ(book.rows["NotificationTemplates"].at(1).at(4), "Dear {PartyName}");
    EXPECT_EQ(book.rows["VoucherLines"].first().at(2), "LineNo");

    // The header is compared in full, which shows that the columns for the API key, the API secret
    // and the SMTP password are left out altogether and not just blanked.
    const QList<QStringList>& gateways = book.rows["NotificationGateways"];
    ASSERT_EQ(gateways.size(), 2);
    EXPECT_EQ(gateways.first(), (QStringList{"GatewayID", "BranchID", "GatewayType", "ProviderName", "ApiUrl",
                                             "SenderID", "SmtpHost", "SmtpPort", "SmtpUser", "SmtpSSL", "IsActive"}));
    EXPECT_EQ(gateways.at(1).mid(2, 2), (QStringList{"SMS", "TWILIO"}));

    // Read again as plain bytes, because the XML reader resolves &amp; and would hide whether the
    // ampersand was escaped.
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray xml = raw.readAll();
    EXPECT_TRUE(xml.contains("Tools &amp; Parts"));
    EXPECT_FALSE(xml.contains("-in-clear")); // no credential leaves with the export, nor a password setting

    // Counts the records of each sheet but Summary, less one header each: Parties with 2 rows adds
    // 1. A sheet without records must still have its header, or it would count as -1.
    int dataRows = 0;
    for (const QString& sheet : book.sheets.mid(1))
        dataRows += static_cast<int>(book.rows[sheet].size()) - 1;
    EXPECT_EQ(rows, dataRows);
    // The log keeps the whole returned path, not just the file name, and its size must match the
    // finished file.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_DataExportLog WHERE TenantID = ? AND FileName = ? AND RowsExported = ? "
                    "AND ExportType = 'FULL_TENANT' AND ExportFormat = 'XLS_XML' AND FileSize = ?",
                    {tenant, path, rows, QFileInfo(path).size()}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TenantID = ? AND Action = 'EXPORT' AND Description = ?",
                    {tenant, QStringLiteral("Tenant data exported to %1 (%2 rows)").arg(path).arg(rows)}),
              1);
}

TEST_F(TenantExportTest, PrintTemplatesAndOverridesOfTheTenantAreExported)
{
    const int other = AddTenantRow(QStringLiteral("OTHER"), QStringLiteral("OTHER"));
    // The id is kept so the row can be found again, without assuming that the tenant has no other
    // templates.
    const int mine = Insert("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize, PrinterName, "
                            "Copies, IsDefault, IsActive, HTMLContent) VALUES (?, 'MY RECEIPT', 'RECEIPT', 'A4', "
                            "'Laser', 2, 1, 1, '<p>{{RECEIPT_NO}}</p>')",
                            {tenant}, "TemplateID");
    Exec("INSERT INTO tbl_PrintTemplate (TenantID, TemplateName, DocType, PrintSize) VALUES (?, 'THEIRS', 'RECEIPT', 'A4')",
         {other});
    Exec("INSERT INTO tbl_PrintTemplateOverride (TenantID, BranchID, DocType, PrintSize, PrinterName, Copies, AutoPrint) "
         "VALUES (?, NULL, 'TICKET', '80MM', '', 3, 1), (?, NULL, 'TICKET', 'A3', 'THEIRS', 1, 0)",
         {tenant, other});
    QString error;
    int rows = 0;
    const QString path = Export(&error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const Workbook book = Read(path);

    const QList<QStringList>& templates = book.rows["PrintTemplates"];
    EXPECT_EQ(templates.first(), (QStringList{"TemplateID", "TemplateName", "DocType", "PrintSize", "PaperWidth",
                                              "PaperHeight", "PrinterName", "Copies", "IsDefault", "IsActive",
                                              "CreatedAt", "HTMLContent"}));
    QStringList names;
    QStringList minesRow;
    for (const QStringList& row : templates.mid(1)) {
        names << row.at(1);
        if (row.at(0).toInt() == mine)
            minesRow = row;
    }
    EXPECT_FALSE(names.contains("THEIRS"));
    // minesRow stays empty when the id is not in the sheet, so this also shows that the row was
    // found before its cells are read.
    ASSERT_EQ(minesRow.size(), 12);
    // Nine columns from the name to IsActive; the id and the creation time are left out, as they
    // differ from run to run. The insert gives no paper width or height, so those two values were
    // not written by this test.
    EXPECT_EQ(minesRow.mid(1, 9), (QStringList{"MY RECEIPT", "RECEIPT", "A4", "11906", "16838", "Laser", "2", "1", "1"}));
    EXPECT_EQ(minesRow.at(11), "<p>{{RECEIPT_NO}}</p>");

    const QList<QStringList>& overrides = book.rows["PrintOverrides"];
    // The header and this tenant's row; the other tenant's A3 override must not appear.
    ASSERT_EQ(overrides.size(), 2);
    EXPECT_EQ(overrides.at(1).mid(2, 6), (QStringList{"TICKET", "80MM", "", "", "3", "1"}));
}

TEST_F(TenantExportTest, TheAuditSheetKeepsTheNewest5000)
{
    // A single statement writes 6000 entries, enough to pass the limit of 5000.
    Exec("INSERT INTO tbl_AuditLog (TenantID, UserID, TableName, Action, Description) "
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
         "SELECT ?, i, 'tbl_X', 'INSERT', 'bulk' FROM n",
         {tenant});
    // Read before the export, because a successful export adds an audit entry of its own.
    const int newest = ExecScalar("SELECT MAX(LogID) FROM tbl_AuditLog WHERE TenantID = ?", {tenant}).toInt();
    QString error;
    int rows = 0;
    const QString path = Export(&error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    const QList<QStringList> audit = Read(path).rows["AuditLog"];
    ASSERT_EQ(audit.size(), 5001);
    EXPECT_EQ(audit.at(1).at(0).toInt(), newest);
    // Newest first, the 5000th record is 4999 ids below the newest: if that is 6001, the last one
    // kept is 1002. This needs ids without gaps, which the bulk insert provides.
    EXPECT_EQ(audit.at(5000).at(0).toInt(), newest - 4999);
}

TEST_F(TenantExportTest, FailuresLeaveNoFileAndNoRecord)
{
    QString error;
    int rows = 0;
    // With its table renamed, the query for one sheet fails partway through the export, and the
    // error must name that sheet. The name is put back afterwards so that the next case fails for
    // its own reason.
    Exec("ALTER TABLE tbl_PartyRequest RENAME TO tbl_PartyRequestAway");
    EXPECT_TRUE(Export(&error, &rows).isEmpty());
    EXPECT_TRUE(error.startsWith(QLatin1String("Export error: The PartyRequests sheet cannot be read: ")))
        << error.toStdString();
    Exec("ALTER TABLE tbl_PartyRequestAway RENAME TO tbl_PartyRequest");

    // Two levels are missing here, so the folder is not made and the export fails.
    EXPECT_TRUE(Export(&error, &rows, dir.filePath(QStringLiteral("missing/parent"))).isEmpty());
    EXPECT_TRUE(error.startsWith(QLatin1String("Export error: "))) << error.toStdString();
    // Must come before the next export, which succeeds and leaves both a folder and a log row.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_DataExportLog"), 0);

    // Only the last level of a folder is made.
    EXPECT_FALSE(Export(&error, &rows, dir.filePath(QStringLiteral("fresh"))).isEmpty()) << error.toStdString();

    // The cases run in this order and each session change lasts into the next: first with the
    // right, then without it, then as the system administrator. A tenantId of -1 stands for the
    // fixture's own tenant.
    const struct {
        std::function<void(TenantExportTest&)> as;
        int tenantId;
        const char* error;
    } refused[] = {
        {[](TenantExportTest&) {}, 0, "Invalid tenant ID"},
        {[](TenantExportTest& t) { t.RevokeAll(); }, -1, "You do not have permission to export this tenant's data."},
        {[](TenantExportTest&) { SignInSuper(); }, 987654, "Tenant not found"},
    };
    for (const auto& r : refused) {
        r.as(*this);
        EXPECT_TRUE(mdlTenantExport::ExportTenantData(r.tenantId < 0 ? tenant : r.tenantId, dir.path(), &error, &rows)
                        .isEmpty());
        EXPECT_EQ(error, r.error);
    }
    // Another tenant's data is not a tenant user's to take, with the key or without.
    SignInTenant();
    // Granted again because the second case above revoked it, so the refusal below is about the
    // tenant and not the right.
    Grant({QStringLiteral("TENANT_DATA_EXPORT")});
    const int other = AddTenantRow(QStringLiteral("OTHER"), QStringLiteral("OTHER"));
    EXPECT_TRUE(mdlTenantExport::ExportTenantData(other, dir.path(), &error, &rows).isEmpty());
}

TEST_F(TenantExportTest, CellsAndFileNames)
{
    using mdlTenantExport::CellFor;
    // Null, empty text and text that is empty once the form feed is removed all give a cell
    // without type or text. Amounts held as text become numbers and lose their trailing zeros,
    // while the phone number stays a string and so keeps its leading 0. Dates are filled up to the
    // second. The text with < and > comes back unescaped, as escaping belongs to the writing of
    // the file.
    const struct {
        QVariant value;
        const char* type;
        const char* text;
    } cells[] = {
        {QVariant(), "", ""},
        {QString(), "", ""},
        {QStringLiteral("\f"), "", ""},
        {42, "Number", "42"},
        {QStringLiteral("1500.5000"), "Number", "1500.5"},
        {QStringLiteral("12.00"), "Number", "12"},
        {1500.5, "Number", "1500.5"},
        {QStringLiteral("2024-05-01"), "String", "2024-05-01 00:00:00"},
        {QStringLiteral("2024-05-01 09:30"), "String", "2024-05-01 09:30:00"},
        {QStringLiteral("0771234567"), "String", "0771234567"},
        {QStringLiteral("A<B>\"C\""), "String", "A<B>\"C\""},
    };
    for (const auto& c : cells) {
        const auto cell = CellFor(c.value);
        EXPECT_EQ(cell.type, c.type) << c.value.toString().toStdString();
        EXPECT_EQ(cell.text, c.text) << c.value.toString().toStdString();
    }
    // Each of the nine special characters turns into one underscore. An empty name falls back to
    // "tenant", and 60 characters are cut to 50.
    EXPECT_EQ(mdlTenantExport::SafeFileName(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(mdlTenantExport::SafeFileName({}), "tenant");
    EXPECT_EQ(mdlTenantExport::SafeFileName(QString(60, u'x')).size(), 50);
    EXPECT_EQ(mdlTenantExport::ExportFileName(QStringLiteral("KT0042"), QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15))),
              "VORN_Export_KT0042_20240501_093015.xls");
}

TEST_F(TenantExportTest, TheFormAsksThenReports)
{
    ASSERT_TRUE(Open("frmTenantDataExport"));
    const auto status = [this] { return Control<QLabel>("lblStatus")->text(); };
    // A folder of spaces counts as none, and the form stops before asking anything.
    Type("txtFolder", QStringLiteral("   "));
    Click("cmdExport");
    EXPECT_EQ(status(), "Please specify an output folder");

    Type("txtFolder", dir.path());
    msgs.answers = {MsgResult::No};
    Click("cmdExport");
    EXPECT_EQ(msgs.requests.last().title, "Confirm Export");
    // Answering No must leave the folder empty, so nothing is written before the question.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    msgs.Clear();
    Click("cmdExport");
    EXPECT_EQ(status(), "Export complete!");
    // The two messages are the confirmation question, accepted because no answer is queued, and
    // the closing report.
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts.last().startsWith(QLatin1String("Export completed successfully!\r\n\r\nFile: ")));
    EXPECT_EQ(msgs.requests.last().title, "Export Successful");
    EXPECT_TRUE(Control<QWidget>("cmdExport")->isEnabled());

    msgs.Clear();
    // Two missing levels make the export itself fail, which shows that the form passes the reason
    // on to the user.
    Type("txtFolder", dir.filePath(QStringLiteral("no/such")));
    Click("cmdExport");
    EXPECT_EQ(status(), "Export failed");
    EXPECT_TRUE(msgs.texts.last().startsWith(QLatin1String("Export failed:\r\n\r\nExport error: ")));
}

TEST_F(TenantExportTest, PartyUsersAndUsersWithoutTheKeyAreRefused)
{
    // Sets only the login scope, so the right granted in SetUp is still there and the refusal
    // comes from the scope.
    gLoginScope = QStringLiteral("PARTY");
    EXPECT_EQ(Open("frmTenantDataExport"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"This feature is for tenant users only."});
    SignInTenant();
    RevokeAll();
    // Cleared because the list of messages is compared as a whole.
    msgs.Clear();
    EXPECT_EQ(Open("frmTenantDataExport"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Export Tenant Data\" (TENANT_DATA_EXPORT). No role holds it yet."});
}

TEST_F(TenantExportTest, TheDefaultFolderIsMadeWhereTheDesktopHasNoDocumentsFolder)
{
    // An empty home directory, so there is no documents folder in it to begin with.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // Qt on Linux looks up the user's folders in a file under the config directory, so a value
    // left here could lead outside the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    const QString folder = mdlTenantExport::DefaultFolder();
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(tenant, folder, &error, &rows, {});
    // The environment belongs to the whole process, so it is restored before the checks and later
    // tests see the real home. A config path that was unset or empty before stays unset.
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
    // Checked after both calls, so it does not matter which of them makes the folder.
    EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
}
