#include "BenchSupport.h"
#include "MsgBoxRecorder.h"
#include "TestDatabases.h"
#include "core/base/MemoryTuning.h"
#include "core/base/Session.h"
#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <optional>

namespace BenchSupport {

namespace {

std::optional<db::ConnectionSettings> g_db;
bool g_fromTemplate = false;

} // namespace

void PrepareDatabase(Start start, const std::function<bool()>& setUp)
{
    if (g_db)
        return;
    g_db = TestDatabases::NewDatabaseSettings();
    g_fromTemplate = start == Start::Initialised;
    QString error;
    const bool created = g_fromTemplate ? TestDatabases::CreateFromTemplate(*g_db, &error)
                                        : TestDatabases::CreateEmpty(*g_db, &error);
    if (!created)
        qFatal("%s", qPrintable(error));
    TestDatabases::Use(*g_db);
    if (!gConn.Open(*g_db, &error))
        qFatal("%s", qPrintable(error));
    if (setUp && !setUp())
        qFatal("benchmark set-up failed: %s", qPrintable(gConn.LastError()));
    gLoginScope = QStringLiteral("TENANT");
    gTenantID = 1;
    gBranchID = 1;
    gUserID = 1;
}

const db::ConnectionSettings& Database()
{
    return *g_db;
}

int RunBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp)
{
    KeepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    MsgBoxRecorder quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    if (g_db) {
        gConn.Close();
        TestDatabases::Drop(*g_db);
    }
    if (g_fromTemplate)
        TestDatabases::DropTemplate();
    return 0;
}

} // namespace BenchSupport
