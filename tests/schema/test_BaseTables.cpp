/*
 * Checks that four schema modules create what they declare, that running them again changes
 * nothing, and that an older table is brought up to date. Tables() supplies the declared
 * definitions while the Ensure calls act on the database, so the tests hold one against the other.
 */
#include "DbFixture.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlDocumentServiceTables.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlSecurityTables.h"

namespace {

using BaseTablesOnEmptyDb = EmptyDbTest;
using BaseTablesOnInitialisedDb = DbTest;

QList<db::TableDef> AllBaseTables()
{
    return mdlSecurityTables::Tables() + mdlMenuSettingsTables::Tables()
        + mdlAccountsTravelTables::Tables() + mdlDocumentServiceTables::Tables();
}

bool EnsureAllBaseTables()
{
    // The chain stops at the first module that fails, so the ones after it are not run.
    return mdlSecurityTables::EnsureSecurityTables() && mdlMenuSettingsTables::EnsureMenuSettingsTables()
        && mdlAccountsTravelTables::EnsureAccountsTravelTables()
        && mdlDocumentServiceTables::EnsureDocumentServiceTables();
}

} // namespace

TEST_F(BaseTablesOnEmptyDb, CreatesEveryTableColumnAndIndex)
{
    ASSERT_TRUE(EnsureAllBaseTables());
    for (const db::TableDef& table : AllBaseTables()) {
        // A missing table ends the test here, whereas missing columns and indexes are all
        // reported.
        ASSERT_TRUE(db::TableExists(table.name)) << table.name.toStdString();
        for (const db::Column& column : table.columns)
            EXPECT_TRUE(db::ColumnExists(table.name, column.name))
                << table.name.toStdString() << "." << column.name.toStdString();
        for (const db::Index& index : table.indexes)
            EXPECT_TRUE(db::IndexExists(index.name)) << index.name.toStdString();
    }
}

TEST_F(BaseTablesOnInitialisedDb, SecondRunSucceedsAndKeepsEveryRow)
{
    const QList<db::TableDef> tables = AllBaseTables();
    auto rowCounts = [&] {
        QList<qint64> counts;
        // Counts follow the order of the table list, so the two lists compare table by table.
        for (const db::TableDef& table : tables)
            counts << ExecScalar(QStringLiteral("SELECT COUNT(*) FROM ") + table.name).toLongLong();
        return counts;
    };
    const QList<qint64> before = rowCounts();
    // Comparing the error count also catches a failed statement that did not turn the result to
    // false.
    const int errorsBefore = gConn.ErrorCount();

    EXPECT_TRUE(EnsureAllBaseTables());
    EXPECT_EQ(gConn.ErrorCount(), errorsBefore);
    EXPECT_EQ(rowCounts(), before);
}

TEST_F(BaseTablesOnEmptyDb, OldActionPermissionGainsItsColumnsNullInExistingRows)
{
    // The table starts with its key column alone, so the Ensure call has to add columns to an
    // existing table instead of creating it.
    ASSERT_TRUE(db::CreateTableIfMissing({"tbl_ActionPermission", {db::Key("ActionPermissionID")}, {}}));
    ASSERT_TRUE(gConn.Execute(QStringLiteral("INSERT INTO tbl_ActionPermission DEFAULT VALUES")));

    ASSERT_TRUE(mdlSecurityTables::EnsureSecurityTables());

    auto rs = OpenRS(QStringLiteral("SELECT RoleID, ActionKey, IsAllowed, TenantID FROM tbl_ActionPermission"));
    // Without a surviving row the null checks below would have nothing to read.
    ASSERT_TRUE(rs && !rs->Eof());
    for (const char* column : {"RoleID", "ActionKey", "IsAllowed", "TenantID"})
        EXPECT_TRUE(rs->IsNull(QString::fromLatin1(column))) << column;
}
