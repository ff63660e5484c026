#include "DbFixture.h"
#include "TestDatabases.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"

namespace {

db::ConnectionSettings g_current;

void OpenCurrent()
{
    TestDatabases::Use(g_current);
    // A server busy with many test programs' databases at once may miss the program's one-second
    // connect limit; the fixture's own open is not what a test is about, so it tries again.
    QString error;
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt)
        opened = gConn.Open(g_current, &error);
    ASSERT_TRUE(opened) << error.toStdString();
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
