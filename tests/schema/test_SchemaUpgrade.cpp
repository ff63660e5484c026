/*
 * Runs the schema upgrade on the database of EmptyDbTest and compares the result with the table
 * definitions that ten schema modules declare. The tests take no result from UpgradeSchema, so
 * failures show through the connection's error count, read before and after. A second run and
 * near-duplicate rows then test repeatability and a unique index.
 */
#include "DbFixture.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "schema/mdlAdminLogTables.h"
#include "schema/mdlAssetTables.h"
#include "schema/mdlPortalTables.h"
#include "schema/mdlSchemaUpgrade.h"
#include "schema/mdlTicketSupplierTables.h"
#include "schema/mdlTravelInvoiceTables.h"
#include "schema/mdlVcAlertTables.h"
#include "schema/mdlVcCertificateTables.h"
#include "schema/mdlVcCollectionTables.h"
#include "schema/mdlVcRegisterTables.h"
#include "schema/mdlVoucherTables.h"
#include <QSet>

namespace {

// A module left out of this sum is not checked, so a new one must be added here as well.
QList<db::TableDef> UpgradeTables()
{
    return mdlAdminLogTables::Tables() + mdlPortalTables::Tables() + mdlVoucherTables::Tables()
         + mdlAssetTables::Tables() + mdlTravelInvoiceTables::Tables() + mdlTicketSupplierTables::Tables()
         + mdlVcRegisterTables::Tables() + mdlVcCollectionTables::Tables() + mdlVcCertificateTables::Tables()
         + mdlVcAlertTables::Tables();
}

// Upper-cased column names of a table, read in one query.
QSet<QString> ColumnsOf(const QString& table)
{
    QSet<QString> names;
    // WHERE 1 = 0 yields the column names without any rows. A failed query leaves the set empty,
    // so each expected column is then reported as absent.
    if (const auto rs = gConn.Query("SELECT * FROM " + table + " WHERE 1 = 0"))
        for (const QString& name : rs->FieldNames())
            names.insert(name.toUpper());
    return names;
}

using SchemaUpgradeTest = EmptyDbTest;

TEST_F(SchemaUpgradeTest, CreatesEveryDeclaredTableColumnAndIndex)
{
    const int errorsBefore = gConn.ErrorCount();
    mdlSchemaUpgrade::UpgradeSchema();
    EXPECT_EQ(gConn.ErrorCount(), errorsBefore) << gConn.LastError().toStdString();

    for (const db::TableDef& table : UpgradeTables()) {
        SCOPED_TRACE(table.name.toStdString());
        // ASSERT ends the test at the first absent table, while absent columns and indexes are
        // reported one by one.
        ASSERT_TRUE(db::TableExists(table.name));
        const QSet<QString> columns = ColumnsOf(table.name);
        for (const db::Column& column : table.columns)
            EXPECT_TRUE(columns.contains(column.name.toUpper())) << column.name.toStdString();
        for (const db::Index& index : table.indexes)
            EXPECT_TRUE(db::IndexExists(index.name)) << index.name.toStdString();
    }
}

TEST_F(SchemaUpgradeTest, SecondRunSucceedsAndKeepsTheRows)
{
    mdlSchemaUpgrade::UpgradeSchema();
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_VC_Area (TenantID, AreaName) VALUES (?, ?)", {1, "North"}));

    const int errorsBefore = gConn.ErrorCount();
    mdlSchemaUpgrade::UpgradeSchema();
    EXPECT_EQ(gConn.ErrorCount(), errorsBefore) << gConn.LastError().toStdString();
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_VC_Area").toInt(), 1);
}

TEST_F(SchemaUpgradeTest, UniqueIndexRefusesADuplicateThatDiffersOnlyInCase)
{
    mdlSchemaUpgrade::UpgradeSchema();
    const QString insert = "INSERT INTO tbl_VC_AlertRule (TenantID, RuleCode) VALUES (?, ?)";
    // Tenant 1 may hold ABC or abc but not both, while tenant 2 may still use abc: uniqueness is
    // per tenant and ignores case.
    ASSERT_TRUE(gConn.Execute(insert, {1, "ABC"}));
    EXPECT_FALSE(gConn.Execute(insert, {1, "abc"}));
    EXPECT_TRUE(gConn.Execute(insert, {2, "abc"}));
}

} // namespace
