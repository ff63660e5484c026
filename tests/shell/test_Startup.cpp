/*
 * Runs the program's start against throw-away databases and checks what the user is shown and what
 * is left in the database. The StartupTest fixture points the program at a new database and
 * collects the progress values and texts that InitDatabase reports, so a test can tell from the
 * numbers which path a start took and where it stopped. Messages are caught by a recorder that can
 * also be given answers in advance. The tests without the fixture check functions that sort driver
 * errors, word them for the user or read the settings file, and need no database.
 */
#include "MsgBoxRecorder.h"
#include "TestDatabases.h"
#include "core/base/AppPaths.h"
#include "core/base/InstallSettings.h"
#include "core/base/Session.h"
#include "core/db/PgSession.h"
#include "core/db/SchemaBuilder.h"
#include "core/mdlSystemKeys.h"
#include "schema/mdlAccountsTravelTables.h"
#include "schema/mdlDocumentServiceTables.h"
#include "schema/mdlMenuSettingsTables.h"
#include "schema/mdlSecurityTables.h"
#include "shell/forms/frmStartup.h"
#include "shell/mdlDatabaseAdmin.h"
#include "shell/mdlInitDB.h"
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include "core/base/Versions.h"
#include "shell/mdlStartFaults.h"

namespace {

// A new database that does not exist yet; InitDatabase creates it.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = TestDatabases::NewDatabaseSettings();
        TestDatabases::Use(settings);
        // The reporter writes into this fixture's own lists, so it must not outlive the fixture;
        // TearDown takes it off again.
        mdlInitDB::SetProgressReporter([this](int p, const QString& t) { progress << p; texts << t; });
    }
    void TearDown() override
    {
        // Taken off before anything else: a report that came after the fixture is gone would write
        // into destroyed lists.
        mdlInitDB::SetProgressReporter({});
        TestDatabases::Drop(settings);
    }
    // Plays one whole program start. It drops the result of InitDatabase, so tests that need the
    // result call InitDatabase themselves.
    void Run()
    {
        // Emptied so that the lists hold one start only; the tests compare them as complete
        // sequences.
        progress.clear();
        texts.clear();
        // A start begins without a connection. Closing here makes a second Run in the same test
        // behave like a second launch instead of going on with the open session.
        gConn.Close();
        mdlInitDB::InitDatabase();
    }

    db::ConnectionSettings settings;
    MsgBoxRecorder msgs;
    QList<int> progress;
    QStringList texts;
};

// The expected tables come from the definitions the schema modules publish, so a table or column
// added to one of these four is checked without a change here.
QList<db::TableDef> BaseTables()
{
    return mdlSecurityTables::Tables() + mdlMenuSettingsTables::Tables() + mdlAccountsTravelTables::Tables()
        + mdlDocumentServiceTables::Tables();
}

} // namespace

TEST_F(StartupTest, NewDatabaseIsCreatedAndInitialisedInOneStart)
{
    Run();
    // The full pass, step by step. A step added, dropped or moved changes this list, and the list
    // of the second start below is a different one.
    EXPECT_EQ(progress, (QList<int>{5, 10, 15, 30, 50, 70, 78, 82, 85, 90, 91, 92, 93, 95, 96, 97, 99, 100}));
    EXPECT_EQ(texts.last(), "Ready.");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
    for (const db::TableDef& t : BaseTables()) {
        // A missing table ends the test, since its column checks would all fail as well; a missing
        // column is only noted, so one run lists them all.
        ASSERT_TRUE(db::TableExists(t.name)) << t.name.toStdString();
        for (const db::Column& c : t.columns)
            EXPECT_TRUE(db::ColumnExists(t.name, c.name)) << (t.name + "." + c.name).toStdString();
    }
    // Exactly one row: a version added a second time instead of updated would show here as 2.
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_SystemSettings WHERE SettingKey = 'SCHEMA_VERSION'").toInt(), 1);

    // The second start takes the fast path.
    Run();
    // The fast path leaves out 10 and ends at 95, where the full pass ends at 100. From 30 on the
    // values rise by 13: 30, 43, 56, 69, 82, 95.
    EXPECT_EQ(progress, (QList<int>{5, 15, 18, 30, 43, 56, 69, 82, 95}));
    EXPECT_TRUE(texts.contains("Completing rows of older workstations...")) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.last(), "Ready...");
}

TEST_F(StartupTest, VersionThatDiffersInAnyCharacterRunsTheFullPass)
{
    Run();
    // The trailing blank is what is tested: the stored version has to match to the character, so
    // nothing may trim it before the comparison.
    ASSERT_TRUE(mdlSystemKeys::WriteSystemKey("SCHEMA_VERSION", "5.24.0 "));
    Run();
    // 100 is reported by the full pass only; the fast path would have ended at 95.
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
}

TEST_F(StartupTest, FailedStepLeavesNothingAndStopsTheStartUntilAGoodPass)
{
    // An older log could already hold the line looked for below, so the file is removed first.
    QFile::remove(AppPaths::LogFile("startup_log.txt"));
    gConn.Close();
    // The position counts statements from here on. If the start runs more or fewer statements
    // before its table step, 30 may land in another step, and the message check below then fails
    // on the step's name.
    gConn.FailNthStatement(30); // a statement of the table step
    EXPECT_FALSE(mdlInitDB::InitDatabase()) << "no sign-in on a database the upgrade did not finish";
    // No answer was given in advance, and the start ends after asking once instead of trying again
    // by itself.
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::RetryCancel);
    EXPECT_TRUE(msgs.texts[0].startsWith("The database could not be upgraded to " + kSchemaVersion
                                         + ": Verifying tables failed (Injected failure)."))
        << msgs.texts[0].toStdString();
    EXPECT_FALSE(db::TableExists("tbl_SystemSettings")) << "the tables made before the failure were rolled back";
    QFile log(AppPaths::LogFile("startup_log.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("at Verifying tables: Injected failure. It was rolled back"));

    // Retry after a failure that does not come again completes the same start.
    msgs.Clear();
    // The answer has to be waiting before the start runs, because the question comes up in the
    // middle of InitDatabase.
    msgs.answers = {MsgResult::Retry};
    // The fault strikes once, so the retried pass gets through. It is set before Run closes the
    // connection and has to survive that; the one message counted below shows that it did.
    gConn.FailNthStatement(30);
    Run();
    EXPECT_EQ(msgs.texts.size(), 1);
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
}

// One message in words to act on, and no sign-in that could not work.
TEST_F(StartupTest, UnreachableDatabaseIsToldOnceAndOpensNoSignIn)
{
    // A copy is spoiled, not the fixture's own settings, which TearDown needs to drop the right
    // database. /dev/null is no folder, so no file can be made below it, and a PostgreSQL server
    // name that begins with a slash is taken as a socket folder.
    db::ConnectionSettings bad = settings;
    if (bad.backend == db::Backend::SQLite)
        bad.path = "/dev/null/vorn/db.sqlite";
    else
        bad.server = "/nonexistent-vorn-socket-folder";
    TestDatabases::Use(bad);
    CurrentInstall().path = QStringLiteral("/etc/vorn/vorn.ini");
    progress.clear();
    gConn.Close();
    EXPECT_FALSE(mdlInitDB::InitDatabase());
    ASSERT_EQ(msgs.texts.size(), 1) << msgs.texts.join(" | ").toStdString();
    const QString told = msgs.texts[0];
    // The port between the two halves comes from the settings of the test server, so only the text
    // before and after it is compared.
    if (bad.backend == db::Backend::SQLite)
        EXPECT_TRUE(told.startsWith("VORN cannot open or make its database file /dev/null/vorn/db.sqlite: "))
            << told.toStdString();
    else
        EXPECT_TRUE(told.startsWith("The database server /nonexistent-vorn-socket-folder, port ")
                    && told.endsWith("Start the PostgreSQL server, or correct Server and Port under [Database] in "
                                     "/etc/vorn/vorn.ini, then start VORN again."))
            << told.toStdString();
    EXPECT_EQ(msgs.requests[0].title, "Database Not Available");
    // The start gets as far as 10 before it gives up. A refused login already stops at 5.
    EXPECT_EQ(progress, (QList<int>{5, 10}));
    EXPECT_FALSE(gConn.IsOpen());
}

// The driver's words of each start fault, told as what a person can do.
TEST(StartFaultTextTest, EachFaultNamesTheServerAndWhatToDo)
{
    InstallSettings install;
    install.path = QStringLiteral("/etc/vorn/vorn.ini");
    install.connection.backend = db::Backend::PostgreSQL;
    install.connection.server = QStringLiteral("db.office");
    install.connection.port = 5433;
    install.connection.login = QStringLiteral("vorn");
    install.connection.database = QStringLiteral("VORN");
    // Each pair holds the driver's words and the opening of the text made from them. The last one,
    // 53200, has no advice of its own and falls to the general sentence.
    const struct {
        const char* driver;
        const char* starts;
    } cases[] = {
        {"connection to server at \"db.office\" (10.0.0.5), port 5433 failed: Connection refused\n\tIs the server "
         "running on that host and accepting TCP/IP connections?",
         "The database server db.office, port 5433 cannot be reached (connection to server at"},
        {"received invalid response to SSL negotiation: H",
         "Something other than a PostgreSQL server answers on db.office, port 5433"},
        {"ERROR:  permission denied to create database (42501)",
         "The login \"vorn\" may not create the database \"VORN\" on the server db.office, port 5433."},
        {"ERROR:  out of shared memory (53200)", "VORN cannot open its database \"VORN\" on the server db.office"},
    };
    for (const auto& c : cases) {
        const QString told = mdlStartFaults::FaultText(install, QString::fromLatin1(c.driver));
        EXPECT_TRUE(told.startsWith(QLatin1String(c.starts))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QLatin1String("then start VORN again."))) << told.toStdString();
    }
    // When two starts create the database together, the loser is told either that the name exists
    // (42P04) or that its row in the catalogue is a duplicate (23505). Both mean the database is
    // there; a denied permission (42501) does not.
    EXPECT_TRUE(mdlStartFaults::MadeMeanwhile("ERROR:  database \"VORN\" already exists (42P04)"));
    EXPECT_TRUE(mdlStartFaults::MadeMeanwhile(
        "ERROR:  duplicate key value violates unique constraint \"pg_database_datname_index\" (23505)"));
    EXPECT_FALSE(mdlStartFaults::MadeMeanwhile("ERROR:  permission denied to create database (42501)"));
}

// Two first starts at once: the one that finds the database made meanwhile goes on.
TEST_F(StartupTest, ADatabaseMadeMeanwhileByAnotherStartIsTakenAsMade)
{
    if (settings.backend == db::Backend::SQLite)
        GTEST_SKIP() << "a database file is made by opening it";
    QString error;
    // The first call makes the database, the second meets it already made. That must count as
    // success and leave no error text, or the slower of two starts would stop for nothing.
    ASSERT_TRUE(mdlDatabaseAdmin::CreateDatabase(settings, &error)) << error.toStdString();
    EXPECT_TRUE(mdlDatabaseAdmin::CreateDatabase(settings, &error)) << error.toStdString();
    EXPECT_EQ(error, "");
}

TEST_F(StartupTest, ARefusedLoginNamesTheSettingsFileAndGoesNoFurther)
{
    if (settings.backend == db::Backend::SQLite)
        GTEST_SKIP() << "a database file has no login";
    // The throw-away server trusts every login it knows, so the refusal is of one it does not.
    db::ConnectionSettings refused = settings;
    refused.login = QStringLiteral("vorn_no_such_login");
    TestDatabases::Use(refused);
    CurrentInstall().path = QStringLiteral("/etc/vorn/vorn.ini");
    progress.clear();
    gConn.Close();
    EXPECT_FALSE(mdlInitDB::InitDatabase());
    ASSERT_EQ(msgs.texts.size(), 1) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(msgs.texts[0].startsWith("The database server refused the login \"vorn_no_such_login\": "))
        << msgs.texts[0].toStdString();
    EXPECT_TRUE(msgs.texts[0].endsWith("Correct the Login and Password under [Database] in /etc/vorn/vorn.ini, "
                                       "then start VORN again."))
        << msgs.texts[0].toStdString();
    EXPECT_EQ(msgs.requests[0].title, "Database Login Refused");
    // Stopped at 5, before the step reported as 10, so a wrong login is not mistaken for a missing
    // database.
    EXPECT_EQ(progress, QList<int>{5});
    EXPECT_FALSE(gConn.IsOpen());
    // The working login is put back before the server is asked whether the database exists, and
    // before TearDown drops it.
    TestDatabases::Use(settings);
    EXPECT_FALSE(mdlDatabaseAdmin::DatabaseExists(settings)) << "nothing was created";
}

TEST(LoginRefusalTest, TellsARefusedLoginFromAMissingDatabaseOrServer)
{
    // The role and database lines differ in little more than one word, and both carry FATAL, so
    // neither "FATAL" nor "does not exist" alone can mark a refusal. A missing role is one, a
    // missing database is not.
    const struct {
        const char* error;
        bool refused;
    } cases[] = {
        {"connection to server at \"db\" (10.0.0.5), port 5432 failed: FATAL:  password authentication failed for "
         "user \"vorn\"",
         true},
        {"connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: FATAL:  Peer authentication failed for user "
         "\"vorn\"",
         true},
        {"connection to server at \"db\", port 5432 failed: fe_sendauth: no password supplied", true},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.9\", user \"vorn\", database \"Shop\", no encryption", true},
        {"connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: FATAL:  role \"vorn\" does not exist", true},
        {"connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: FATAL:  database \"Shop\" does not exist", false},
        {"connection to server at \"db\" (10.0.0.5), port 5432 failed: Connection refused", false},
        {"unable to open database file", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::IsLoginRefusal(QString::fromLatin1(c.error)), c.refused) << c.error;
}

TEST_F(StartupTest, SplashDrawsItsBarAndHandsOverToTheLogin)
{
    auto* splash = new frmStartup;
    auto* bar = splash->findChild<QFrame*>("picBar");
    ASSERT_NE(bar, nullptr);
    mdlInitDB::SetProgressReporter({}); // the splash installs its own in the real start
    // Values outside 0 to 100 are held to the ends. -5 gives the least width, 60 / 15 = 4 pixels
    // and not 0; 50 gives 3270 / 15 = 218; 150 gives the full 6540 / 15 = 436.
    splash->SetProgress(-5, "x");
    EXPECT_EQ(bar->width(), 60 / 15);
    splash->SetProgress(50, "half");
    EXPECT_EQ(bar->width(), 3270 / 15);
    splash->SetProgress(150, "full");
    EXPECT_EQ(bar->width(), 6540 / 15);
    EXPECT_EQ(splash->findChild<QLabel*>("lblStatus")->text(), "full");

    QSignalSpy handedOver(splash, &frmStartup::handedOver);
    // The wait runs the event loop, in which the splash does the real start, including the making
    // of the new database; hence the long limit of 60 seconds.
    ASSERT_TRUE(handedOver.wait(60000));
    // The signal brings no pointer to the login window, so it is looked up by object name among
    // the top-level windows.
    QWidget* login = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmLogin")
            login = w;
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->windowTitle(), "VORN - Login");
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
    // The login is closed and its pending events are handled while the database still exists;
    // TearDown drops it next.
    login->close();
    QApplication::processEvents();
}

TEST(InstallSettingsTest, PlainPasswordIsProtectedAndBadFilesAreNamed)
{
    // The process id in the name keeps test programs running side by side from writing to one
    // file.
    const QString path = QDir::temp().filePath(QStringLiteral("vorn_install_%1.ini").arg(QCoreApplication::applicationPid()));
    {
        // The inner block closes the file, so everything is on disk before it is loaded.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The password holds a semicolon and an equals sign, which have a meaning of their own in
        // such a file; the quotes keep it whole.
        f.write("[Database]\nDriver=postgres\nServer=db.example\nPort=5433\nName=Shop\nLogin=vorn\nPassword=\"s3cret;=x\"\n");
    }
    InstallSettings s = LoadInstallSettings(path);
    EXPECT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.connection.backend, db::Backend::PostgreSQL);
    EXPECT_EQ(s.connection.port, 5433);
    EXPECT_EQ(s.connection.password, "s3cret;=x");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Loading has also rewritten the file: the plain password is gone from it, and the second load
    // has to get the same password back from the stored form.
    const QByteArray stored = f.readAll();
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_EQ(LoadInstallSettings(path).connection.password, "s3cret;=x");
    f.close();

    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("[Database]\nDriver=oracle\n");
    bad.close();
    // An unknown driver and a missing file are both told through the error text of the returned
    // settings.
    EXPECT_FALSE(LoadInstallSettings(path).error.isEmpty());
    EXPECT_FALSE(LoadInstallSettings(path + ".missing").error.isEmpty());
    QFile::remove(path);
}
