#include "DbFixture.h"
#include "TestDatabases.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"

namespace {

db::ConnectionSettings g_current;

void OpenCurrent()
{
    TestDatabases::Use(g_current);
    QString error;
    ASSERT_TRUE(gConn.Open(g_current, &error)) << error.toStdString();
    ClearSession();
}

} // namespace

void DbTest::SetUp()
{
    g_current = TestDatabases::NewDatabaseSettings();
    QString error;
    ASSERT_TRUE(TestDatabases::CreateFromTemplate(g_current, &error)) << error.toStdString();
    OpenCurrent();
}

void DbTest::TearDown()
{
    TestDatabases::Drop(g_current);
}

void EmptyDbTest::SetUp()
{
    g_current = TestDatabases::NewDatabaseSettings();
    QString error;
    ASSERT_TRUE(TestDatabases::CreateEmpty(g_current, &error)) << error.toStdString();
    OpenCurrent();
}

void EmptyDbTest::TearDown()
{
    TestDatabases::Drop(g_current);
}

void SampleTableTest::SetUp()
{
    EmptyDbTest::SetUp();
    ASSERT_TRUE(db::PrepareSchema());
    ASSERT_TRUE(db::EnsureTable(
        {QStringLiteral("tbl_Sample"), {db::Key(QStringLiteral("SampleID")), db::Int(QStringLiteral("Amount"))}}));
}
