// A server that goes away and comes back, on a PostgreSQL cluster of the test's own.
#include "MsgBoxRecorder.h"
#include "OwnPgServer.h"
#include "TestDatabases.h"
#include "core/db/SchemaBuilder.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTcpServer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ServerAway : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestDatabases::TestBackend() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "a server to stop: PostgreSQL only";
        server = std::make_unique<OwnPgServer>();
        ASSERT_TRUE(server->Running());
        QString error;
        const db::ConnectionSettings settings = server->NewDatabase(QStringLiteral("vorn_reconnect"), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(gConn.Open(settings, &error)) << error.toStdString();
        ASSERT_TRUE(db::PrepareSchema());
        ASSERT_TRUE(db::EnsureTable(
            {QStringLiteral("tbl_Sample"), {db::Key(QStringLiteral("SampleID")), db::Int(QStringLiteral("Amount"))}}));
    }
    void TearDown() override
    {
        gConn.Close();
        server.reset();
    }
public:
    // The user's next key press: the next action.
    static void NextAction()
    {
        QObject pressed;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(&pressed, &press);
    }
protected:
    static int Stored() { return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Sample")).toInt(); }
    std::unique_ptr<OwnPgServer> server;
    MsgBoxRecorder msgs;
};

// A document's save: what it checks read first, then its rows in one transaction.
bool SaveAfterARead(int amount)
{
    if (!gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Sample")))
        return false;
    db::Transaction tx(gConn);
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_Sample (Amount) VALUES (?)"), {amount}) && tx.Commit();
}

// A save whose first statement is already its transaction's.
bool SaveInOneTransaction(int amount)
{
    db::Transaction tx(gConn);
    return gConn.Execute(QStringLiteral("INSERT INTO tbl_Sample (Amount) VALUES (?)"), {amount}) && tx.Commit();
}

bool SaveOutsideATransaction(int amount)
{
    return gConn.Query(QStringLiteral("SELECT COUNT(*) FROM tbl_Sample"))
        && gConn.Execute(QStringLiteral("INSERT INTO tbl_Sample (Amount) VALUES (?)"), {amount});
}

const struct {
    const char* kind;
    std::function<bool(int)> save;
} kSaves[] = {
    {"read, then a transaction", SaveAfterARead},
    {"a transaction alone", SaveInOneTransaction},
    {"no transaction", SaveOutsideATransaction},
};

} // namespace

// While the server is away a save is refused in the lost connection's words, the action trying
// to reach it once; the first save after the server is back goes through.
TEST_F(ServerAway, ASaveRefusedWhileTheServerIsAwayGoesThroughAtTheNextActionOnceItIsBack)
{
    int stored = 0;
    for (const auto& save : kSaves) {
        SCOPED_TRACE(save.kind);
        ASSERT_TRUE(save.save(1)) << gConn.LastError().toStdString();
        ++stored;
        ASSERT_TRUE(server->Stop());
        for (int action = 0; action < 2; ++action) {
            NextAction();
            QElapsedTimer took;
            took.start();
            EXPECT_FALSE(save.save(2));
            EXPECT_EQ(gConn.LastError(), db::DatabaseUnreachableText());
            EXPECT_LT(took.elapsed(), 1500);
            // The same action tries no more: a second save in it is refused at once.
            took.start();
            EXPECT_FALSE(save.save(2));
            EXPECT_LT(took.elapsed(), 300);
        }
        ASSERT_TRUE(server->Start());
        NextAction();
        EXPECT_TRUE(save.save(3)) << gConn.LastError().toStdString();
        ++stored;
        EXPECT_EQ(Stored(), stored);
    }
}

// A server restarted between two actions: the next action's save goes through on a new
// connection, its transaction included, as nothing of it had reached the server.
TEST_F(ServerAway, AServerRestartedBetweenActionsCostsNoSave)
{
    int stored = 0;
    for (const auto& save : kSaves) {
        SCOPED_TRACE(save.kind);
        ASSERT_TRUE(save.save(1)) << gConn.LastError().toStdString();
        ASSERT_TRUE(server->Stop());
        ASSERT_TRUE(server->Start());
        NextAction();
        EXPECT_TRUE(save.save(2)) << gConn.LastError().toStdString();
        stored += 2;
        EXPECT_EQ(Stored(), stored);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

// A server that takes the connection and never answers: each action meets it once, for about a
// second, and is told once; a second save within the action is refused at once, and the next
// action tries again.
TEST(ConnectLimit, AServerThatNeverAnswersCostsEachActionAboutASecondOnce)
{
    if (TestDatabases::TestBackend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL only";
    QTcpServer silent; // the kernel takes the connection; nobody ever answers it
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    db::ConnectionSettings settings;
    settings.backend = db::Backend::PostgreSQL;
    settings.server = QStringLiteral("127.0.0.1");
    settings.port = silent.serverPort();
    settings.login = QStringLiteral("postgres");
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(gConn.Open(settings));
    EXPECT_GE(took.elapsed(), 900);
    EXPECT_LT(took.elapsed(), 1800);
    MsgBoxRecorder msgs;
    for (int action = 0; action < 2; ++action) {
        SCOPED_TRACE(action);
        msgs.Clear();
        ServerAway::NextAction();
        took.start();
        EXPECT_FALSE(SaveAfterARead(1));
        MsgBox(gConn.LastError()); // as the screen tells it
        EXPECT_GE(took.elapsed(), 900);
        EXPECT_LT(took.elapsed(), 1800);
        took.start();
        EXPECT_FALSE(SaveInOneTransaction(1));
        MsgBox(gConn.LastError());
        EXPECT_LT(took.elapsed(), 300);
        EXPECT_EQ(msgs.texts, QStringList{db::DatabaseUnreachableText()});
    }
    gConn.Close();
}
