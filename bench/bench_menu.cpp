// Main frame cost with a menu of 500 rows: reading and nesting the rows, and the
// whole frame built and shown (toolbar, status bar, tree). Budget: 100 ms shown.
#include "RawEngine.h"
#include "shell/forms/fraMain.h"
#include "shell/mdlMenu.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// 10 top-level rows, 7 children each, 6 grandchildren under every child.
bool InsertMenuOf500Rows()
{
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
    return tx.Commit();
}

void PrepareMenuOf500Rows()
{
    BenchSupport::PrepareDatabase(BenchSupport::Start::Initialised, InsertMenuOf500Rows);
}

// Building the tree from its rows is the program's own work, shown apart.
void BM_LoadMenuTree500(benchmark::State& state)
{
    PrepareMenuOf500Rows();
    QList<mdlMenu::MenuNode> nodes;
    RawEngine::CompareOwnWork(state, "the menu did not come out whole", [&nodes] {
        QString error;
        return mdlMenu::LoadMenuTree(&nodes, &error) && nodes.size() == 500;
    });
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
    return BenchSupport::RunBenchmarks(argc, argv);
}
