// Main frame cost with a menu of 500 rows: reading and nesting the rows, and the
// whole frame built and shown (toolbar, status bar, tree). Budget: 100 ms shown.
#include "MsgBoxRecorder.h"
#include "TestDatabases.h"
#include "core/base/Session.h"
#include "core/forms/fraMain.h"
#include "core/mdlMenu.h"
#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

db::ConnectionSettings g_db;
bool g_prepared = false;

// 10 top-level rows, 7 children each, 6 grandchildren under every child.
void PrepareMenuOf500Rows()
{
    if (g_prepared)
        return;
    g_prepared = true;
    g_db = TestDatabases::NewDatabaseSettings();
    QString error;
    if (!TestDatabases::CreateFromTemplate(g_db, &error))
        qFatal("%s", qPrintable(error));
    TestDatabases::Use(g_db);
    if (!gConn.Open(g_db, &error))
        qFatal("%s", qPrintable(error));
    gConn.Execute(QStringLiteral("DELETE FROM tbl_SystemMenu"));
    const qint64 module = gConn.InsertReturningId(
        QStringLiteral("INSERT INTO tbl_SystemModule (ModuleKey, ModuleName, IsActive) "
                       "VALUES ('BENCH', 'Bench', 1)"),
        {}, QStringLiteral("ModuleID"));
    db::Transaction tx(gConn);
    int id = 0;
    const auto add = [&](const QVariant& parent, int order) {
        ++id;
        gConn.Execute(QStringLiteral("INSERT INTO tbl_SystemMenu (MenuID, ParentMenuID, ModuleID, MenuKey, "
                                     "MenuCaption, FormName, MenuScope, MenuOrder, IsActive) "
                                     "VALUES (?, ?, ?, ?, ?, ?, 'TENANT', ?, 1)"),
                      {id, parent, module, QStringLiteral("KEY_%1").arg(id), QStringLiteral("Menu %1").arg(id),
                       QStringLiteral("frmBench%1").arg(id), order});
        return id;
    };
    for (int top = 0; top < 10; ++top) {
        const int topId = add({}, top);
        for (int child = 0; child < 7; ++child) {
            const int childId = add(topId, child);
            for (int leaf = 0; leaf < 6; ++leaf)
                add(childId, leaf);
        }
    }
    tx.Commit();
    gLoginScope = QStringLiteral("TENANT");
    gTenantID = 1;
    gUserID = 1;
}

void BM_LoadMenuTree500(benchmark::State& state)
{
    PrepareMenuOf500Rows();
    QList<mdlMenu::MenuNode> nodes;
    QString error;
    for (auto _ : state)
        mdlMenu::LoadMenuTree(&nodes, &error);
    if (nodes.size() != 500)
        state.SkipWithError("the menu did not come out whole");
}
BENCHMARK(BM_LoadMenuTree500)->Unit(benchmark::kMillisecond);

void BM_MainFrameShownWith500Rows(benchmark::State& state)
{
    PrepareMenuOf500Rows();
    for (auto _ : state) {
        auto* frame = new fraMain;
        frame->show();
        QApplication::processEvents();
        state.PauseTiming();
        delete frame;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainFrameShownWith500Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    MsgBoxRecorder quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TestDatabases::Drop(g_db);
    TestDatabases::DropTemplate();
    return 0;
}
