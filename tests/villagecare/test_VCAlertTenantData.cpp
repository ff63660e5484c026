/*
 * Checks that deleting or exporting a tenant covers the alert and messaging tables. The fixture
 * writes the same row for two tenants into each table, then signs in as super user. The delete
 * test counts what is left for both owners, and the export test reads the workbook back sheet by
 * sheet.
 */
#include "VCRegisterFixture.h"
#include "WorkbookSheets.h"
#include "tenant/mdlTenantDelete.h"
#include "tenant/mdlTenantExport.h"
#include <QTemporaryDir>

namespace alert_tenant_data_test {

// Rows returns its counts in this order, and the lists of five numbers in the delete test rely on
// it. A table added here needs its own insert in SetUp and a further number in those lists.
const char* const kTables[] = {"tbl_VC_AlertRule", "tbl_VC_Alert", "tbl_VC_NotificationPreference",
                               "tbl_VC_NotificationLog", "tbl_VC_Broadcast"};

// A row in each alert and messaging table for the signed-in tenant and another tenant.
class AlertTenantDataTest : public VCRegisterTest {
public:
    void SetUp() override
    {
        VCRegisterTest::SetUp();
        // The rows of the two tenants differ only in TenantID, so a statement that forgets the
        // tenant shows up as a wrong count.
        for (const int owner : {tenant, otherTenant}) {
            Exec("INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode, RuleName) VALUES (?, 'OVERDUE_PLEDGE', 'LATE')",
                 {owner});
            Exec("INSERT INTO tbl_VC_Alert (TenantID, AlertRuleID, RefType, RefID, AlertTitle) "
                 "VALUES (?, 1, 'PLEDGE', 4, 'Pledge overdue 3 day(s)')",
                 {owner});
            Exec("INSERT INTO tbl_VC_NotificationPreference (TenantID, UserID, ActionKey) VALUES (?, 1, 'ALL')",
                 {owner});
            Exec("INSERT INTO tbl_VC_NotificationLog (TenantID, ActionKey, ChannelType, Status) "
                 "VALUES (?, 'VC_ALERT_CRITICAL', 'INAPP', 'SENT')",
                 {owner});
            Exec("INSERT INTO tbl_VC_Broadcast (TenantID, Title, Channel) VALUES (?, 'EID NOTICE', 'SMS')", {owner});
        }
        SignInSuper();
    }
    static QList<int> Rows(int owner)
    {
        QList<int> rows;
        for (const char* table : kTables) {
            // A table name cannot be bound as a parameter, so it is joined into the text. The
            // array is a named variable because constData points into it during the call.
            const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table + " WHERE TenantID = ?";
            rows << Count(sql.constData(), {owner});
        }
        return rows;
    }
};

TEST_F(AlertTenantDataTest, DeletingATenantTakesItsAlertsAndMessagingOnly)
{
    QString error;
    int rows = 0;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(tenant, &error, &rows)) << error.toStdString();
    EXPECT_EQ(Rows(tenant), (QList<int>{0, 0, 0, 0, 0}));
    // The other tenant's rows must all survive, one in each table.
    EXPECT_EQ(Rows(otherTenant), (QList<int>{1, 1, 1, 1, 1}));
}

TEST_F(AlertTenantDataTest, TheExportHoldsASheetOfEachTable)
{
    // The folder is removed when dir goes out of scope, so the sheets have to be read within this
    // test.
    QTemporaryDir dir;
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(tenant, dir.path(), &error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    // Pairs each sheet name with a text SetUp wrote into that table, which shows that the sheet
    // holds the right table's data.
    const std::pair<const char*, const char*> sheets[] = {{"VCAlertRules", "LATE"},
                                                          {"VCAlerts", "Pledge overdue 3 day(s)"},
                                                          {"VCNotificationPrefs", "ALL"},
                                                          {"VCNotificationLog", "VC_ALERT_CRITICAL"},
                                                          {"VCBroadcasts", "EID NOTICE"}};
    for (const auto& [sheet, value] : sheets) {
        const QList<QStringList> table = SheetRows(path, QLatin1String(sheet));
        // Two rows are the header and this tenant's single row; a third would be the other
        // tenant's. The check also guards the at(1) below.
        ASSERT_EQ(table.size(), 2) << sheet;
        EXPECT_TRUE(table.at(1).contains(QLatin1String(value))) << sheet << ": " << table.at(1).join('|').toStdString();
    }
}

} // namespace alert_tenant_data_test
