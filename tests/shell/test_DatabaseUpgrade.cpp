/*
 * Starts the program on databases marked with an older schema, and checks what the upgrade writes,
 * says and logs, and that a refused or failed one leaves the rows as they were. SetUp makes such a
 * database, a test may add rows to it, and Start then closes gConn and lets InitDatabase do its
 * own opening. Results are read from Dump texts taken before and after, the recorded messages, the
 * progress texts and the start-up log. All of it goes through the global gConn, so it matters at
 * each step which database that is open on.
 */
#include "MsgBoxRecorder.h"
#include "RunOnceFixture.h"
#include "TestDatabases.h"
#include "UpgradeFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/Versions.h"
#include "core/db/SchemaBuilder.h"
#include "core/mdlSystemKeys.h"
#include "schema/mdlSchemaLayout.h"
#include "shell/mdlDatabaseUpgrade.h"
#include "shell/forms/frmStartup.h"
#include "shell/mdlInitDB.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace RunOnceFixture;
using UpgradeFixture::Dump;
using UpgradeFixture::OtherWriter;

namespace {

// Written as the database's mark by MakeOld, and also part of the backup's name, so TearDown can
// find the copy again.
const QString kOldSchema = QStringLiteral("5.24.14");

// One step past the program's version, as a later release would mark it.
QString NextOf(const QString& version)
{
    QStringList parts = version.split('.');
    // Counted up as a number, not as a digit: 5.24.14 gives 5.24.15, and 5.24.9 would give
    // 5.24.10. The last part must be numeric, since toInt turns other text into 0.
    parts.last() = QString::number(parts.last().toInt() + 1);
    return parts.join('.');
}

QString NextSchema()
{
    return NextOf(kSchemaVersion);
}

// A database of an older release: a start-up's tables with one table and one index of a
// later schema missing, marked with the older schema.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = MakeOld();
        mdlInitDB::SetProgressReporter([this](int, const QString& t) { texts << t; });
        mdlInitDB::SetTaskReporter([this](const QString& t) { tasks << t; });
        // A short limit, so that a test which holds the lock throughout sees the start give up
        // soon. The limit is global and TearDown puts it back to 0.
        mdlDatabaseUpgrade::SetWriterWaitLimit(1500);
        // The log checks look for text anywhere in the file, so lines from an earlier test would
        // satisfy them.
        QFile::remove(AppPaths::LogFile("startup_log.txt"));
    }
    void TearDown() override
    {
        mdlDatabaseUpgrade::SetWriterWaitLimit(0);
        // Both reporters capture the fixture, so they have to be gone before it is destroyed.
        mdlInitDB::SetProgressReporter({});
        mdlInitDB::SetTaskReporter({});
        for (const db::ConnectionSettings& s : made) {
            TestDatabases::Drop(s);
            // The upgrade may have put a copy at this path, apart from the database itself. Where
            // none was made, the removal does nothing.
            QFile::remove(mdlDatabaseUpgrade::BackupPath(s.path, kOldSchema));
        }
    }

    // Makes one more old database and leaves gConn open on it. A test that calls this again must
    // therefore Open the one it wants to go on with. The database is noted in made before it is
    // altered, so it is dropped even when a later step fails.
    db::ConnectionSettings MakeOld()
    {
        db::ConnectionSettings s = TestDatabases::NewDatabaseSettings();
        QString error;
        EXPECT_TRUE(TestDatabases::CreateFromTemplate(s, &error)) << error.toStdString();
        made << s;
        Open(s);
        EXPECT_TRUE(gConn.Execute("DROP TABLE tbl_VC_FaraidHeir"));
        EXPECT_TRUE(gConn.Execute("DROP INDEX IX_VCLoan_Family"));
        EXPECT_TRUE(mdlSystemKeys::WriteSystemKey("SCHEMA_VERSION", kOldSchema));
        return s;
    }

    // Use comes first because Start closes gConn again: what Use has chosen is what InitDatabase
    // goes by when it opens a database itself.
    static void Open(const db::ConnectionSettings& s)
    {
        TestDatabases::Use(s);
        QString error;
        EXPECT_TRUE(gConn.Open(s, &error)) << error.toStdString();
    }

    // Closing first makes this like a fresh start of the program, with no connection or
    // transaction left over from the test's own preparations.
    bool Start()
    {
        gConn.Close();
        return mdlInitDB::InitDatabase();
    }

    db::ConnectionSettings settings;
    // Each database a test made, the one in settings included, for TearDown to drop.
    QList<db::ConnectionSettings> made;
    MsgBoxRecorder msgs;
    OwnDataFolder folder;
    QStringList texts;
    QStringList tasks;
};

} // namespace

TEST_F(UpgradeTest, UnderAnotherWritersLockTheStartStopsSaysWhyAndLeavesTheDatabaseAsItWas)
{
    // A twin that never meets a lock, to compare with at the end. Making it moved gConn there,
    // hence the Open that follows.
    const db::ConnectionSettings clean = MakeOld();
    Open(settings);
    const QString before = Dump();
    {
        // The lock is held for this block only. The writer rolls back at the closing brace, which
        // lets the second start through.
        OtherWriter other(settings);
        EXPECT_FALSE(Start()) << "no sign-in on a database the upgrade did not finish";
    }
    EXPECT_TRUE(texts.contains("Waiting for another workstation to finish saving...")) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Waiting for another workstation to finish saving..."));
    // Exactly one request: a second would mean that the start had gone round again by itself.
    ASSERT_EQ(msgs.requests.size(), 1);
    EXPECT_EQ(msgs.requests[0].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(msgs.texts[0], "The database could not be upgraded from 5.24.14 to " + kSchemaVersion
                                 + ": another workstation is saving: close VORN there and start again.\r\n\r\n"
                                   "Nothing was changed: the database is as it was. Retry starts the upgrade again; "
                                   "Cancel closes VORN.");
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kOldSchema);
    // Dump compares rows only, so whether the table was made has to be asked separately.
    EXPECT_FALSE(db::TableExists("tbl_VC_FaraidHeir"));
    EXPECT_EQ(Dump(), before);

    // Once the other workstation has saved, a start completes what a start without it does.
    msgs.Clear();
    EXPECT_TRUE(Start());
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    const QString afterRetry = Dump();
    Open(clean);
    EXPECT_TRUE(Start());
    // Equal dumps show that the failed attempt left nothing behind that changes what a later
    // upgrade does. Both databases come from the same template and had the same parts removed, so
    // the lock is the only difference between them.
    EXPECT_EQ(Dump(), afterRetry);
}

TEST_F(UpgradeTest, AStepThatFailsPartWayRollsTheWholeUpgradeBack)
{
    const QString before = Dump();
    gConn.Close();
    // If the start ever needed fewer statements than this, nothing would fail and the check on
    // InitDatabase below would say so. The number may then have to come down, but it must stay
    // late enough for there to be work to undo.
    gConn.FailNthStatement(400); // well inside the pass, after tables were made and rows written
    EXPECT_FALSE(mdlInitDB::InitDatabase());
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].contains("failed (Injected failure)")) << msgs.texts[0].toStdString();
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), kOldSchema);
    // SQLite and PostgreSQL both undo CREATE TABLE with the transaction, so the table must be gone
    // along with the rows and the version mark.
    EXPECT_FALSE(db::TableExists("tbl_VC_FaraidHeir"));
    EXPECT_EQ(Dump(), before);
}

TEST_F(UpgradeTest, ADatabaseOfANewerSchemaIsRefusedAndNothingIsWritten)
{
    ASSERT_TRUE(mdlSystemKeys::WriteSystemKey("SCHEMA_VERSION", NextSchema()));
    const QString before = Dump();
    std::vector<db::TracedStatement> statements;
    // gConn keeps a pointer to this local vector, so the trace is switched off again before the
    // test goes on. That also keeps the statements of the later checks out of it.
    gConn.SetTrace(&statements);
    EXPECT_FALSE(Start());
    gConn.SetTrace(nullptr);
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].contains("this database was upgraded by a newer VORN (schema " + NextSchema()
                                       + "); install that release here"))
        << msgs.texts[0].toStdString();
    // The refusal has to come before anything else is run: a single INSERT, CREATE or ALTER among
    // the statements fails here, even one that was rolled back and so would not show in the dump.
    for (const db::TracedStatement& s : statements)
        EXPECT_TRUE(s.sql.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) << s.sql.toStdString();
    EXPECT_EQ(mdlInitDB::GetSchemaVersion(), NextSchema());
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(ReadFile(AppPaths::LogFile("startup_log.txt")).contains("Not opened: this database was upgraded"));
}

TEST_F(UpgradeTest, ARefusalNamesTheProgramReleaseThatUpgradedTheDatabase)
{
    ASSERT_TRUE(mdlSystemKeys::WriteSystemKey("SCHEMA_VERSION", NextSchema()));
    // With this key one step past the program's own version, the message can name the release to
    // install. The test before this one leaves the key alone and gets "a newer VORN" instead.
    ASSERT_TRUE(mdlSystemKeys::WriteSystemKey("SCHEMA_APP_VERSION", NextOf(kAppVersion)));
    EXPECT_FALSE(Start());
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].contains("this database was upgraded by VORN " + NextOf(kAppVersion) + " (schema "
                                       + NextSchema() + "); install that release here"))
        << msgs.texts[0].toStdString();
}

TEST_F(UpgradeTest, TheUpgradeKeepsItsReleaseGivesOnAccountAndTellsOfOtherWorkstations)
{
    // A tenant whose methods came before "On Account", and one that has its own CREDIT method.
    const auto head = [](int tenant, const char* name) {
        // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only be used
        // where nothing is returned. The highest ID of the tenant is the head just inserted.
        EXPECT_TRUE(gConn.Execute("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, ?, 1)",
                                  {tenant, name}));
        return Count("SELECT MAX(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ?", {tenant});
    };
    const int receivable = head(77, "Accounts Receivable");
    // A second head for the same tenant, so that the new method must pick out the receivable one
    // and cannot simply take the latest.
    head(77, "Cash in Hand");
    for (const auto& [tenant, name, type] : {std::tuple{77, "Cash", "CASH"}, std::tuple{78, "Credit", "CREDIT"}})
        ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, IsActive) "
                                  "VALUES (?, ?, ?, 1)",
                                  {tenant, name, type}));
    // A desk of today's release, one of an earlier release (its connection names no program) and
    // a monitoring tool that reads the server, which is no workstation.
    db::Connection otherDesk, earlierDesk, monitor;
    // These stay open through the start, because the upgrade counts the connections it finds at
    // that time.
    for (db::Connection* c : {&otherDesk, &earlierDesk, &monitor})
        ASSERT_TRUE(c->Open(settings));
    // The names are set by hand only here, as application_name belongs to PostgreSQL. otherDesk
    // keeps the name that opening the connection gave it.
    if (settings.backend == db::Backend::PostgreSQL) {
        ASSERT_TRUE(earlierDesk.Execute("SET application_name = ''"));
        ASSERT_TRUE(monitor.Execute("SET application_name = 'pg_monitor'"));
    }

    ASSERT_TRUE(Start());
    EXPECT_EQ(SystemKey("SCHEMA_APP_VERSION"), kAppVersion);
    const QString onAccount = "SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ? AND UPPER(MethodType) = 'CREDIT' "
                              "AND MethodName = ? AND IsActive = 1 AND AccountHeadID = ?";
    // Tenant 77 had only CASH and gains "On Account", tied to its receivable head. Tenant 78
    // already has a CREDIT method, so its count stays at 1.
    EXPECT_EQ(Count(onAccount, {77, "On Account", receivable}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = 78"), 1);
    // Three other connections are open but two are counted: otherDesk as today's release and
    // earlierDesk, with its empty name, as an earlier one. The monitor is left out by its name. On
    // SQLite the same three are open and no message comes.
    if (settings.backend == db::Backend::PostgreSQL)
        EXPECT_EQ(msgs.texts, QStringList{"The database was upgraded to schema " + kSchemaVersion
                                          + ".\r\n\r\n2 other workstation(s) are connected to this database (1 of VORN "
                                          + kAppVersion
                                          + ", 1 of an earlier VORN). They keep working with their own release until "
                                            "VORN is closed there; to open the database again each needs VORN "
                                          + kAppVersion + "."});
    else
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    // Given once: the next start leaves the methods as they are.
    msgs.Clear();
    ASSERT_TRUE(Start());
    // Two are the CASH method and the one "On Account" added by the first start; a third would
    // mean that it was given again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = 77"), 2);
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(UpgradeTest, TheStartSaysWhatItUpgradesKeepsACopyAndLogsWhatItDid)
{
    EXPECT_TRUE(Start());
    EXPECT_TRUE(tasks.contains("Upgrading the database from 5.24.14 to " + kSchemaVersion));
    const QString log = ReadFile(AppPaths::LogFile("startup_log.txt"));
    // The dots of both versions are escaped, as a bare dot in a pattern matches any character. The
    // time taken varies, so only its form is checked: two decimals and the unit.
    EXPECT_TRUE(log.contains(QRegularExpression("Upgraded the database from 5\\.24\\.14 to " + QRegularExpression::escape(kSchemaVersion)
                                                + " in \\d+\\.\\d\\d s")))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Verifying tables ")) << log.toStdString();
    EXPECT_TRUE(log.contains("made table(s) 1: tbl_vc_faraidheir")) << log.toStdString();
    EXPECT_TRUE(log.contains("made index(es)")) << log.toStdString();
    const QString copy = mdlDatabaseUpgrade::BackupPath(settings.path, kOldSchema);
    // The copy is a file kept for SQLite only, so for PostgreSQL the test checks that the log
    // claims none and ends here.
    if (settings.backend == db::Backend::PostgreSQL) {
        EXPECT_FALSE(log.contains("copy of the database"));
        return;
    }
    EXPECT_TRUE(log.contains("copy of the database kept at " + copy)) << log.toStdString();
    db::Connection kept;
    ASSERT_TRUE(kept.Open({db::Backend::SQLite, copy}));
    auto rs = kept.Query("SELECT SettingValue FROM tbl_SystemSettings WHERE SettingKey = 'SCHEMA_VERSION'");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Value(0).toString(), kOldSchema) << "the copy holds the database as it was";
    // The query gives no record set because the copy was taken before the upgrade made this table.
    EXPECT_FALSE(kept.Query("SELECT 1 FROM tbl_VC_FaraidHeir"));
}

TEST_F(UpgradeTest, InvoicesCreditedOrPaidByBouncedChequesBeforeTheUpgradeOweWhatTodaysRulesSay)
{
    // Invoices as the older release left them: credit notes issued and cheques returned, balances untouched.
    const auto invoice = [](const char* number, int total, int paid) {
        const qint64 id = gConn.InsertReturningId(
            "INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, InvoiceNumber, Status, Total, GrandTotal, AmountPaid, "
            "PaidAmount, BalanceAmount, PaymentStatus) VALUES (1, ?, ?, 'POSTED', ?, ?, ?, ?, ? - ?, ?)",
            {number, number, total, total, paid, paid, total, paid, paid == 0 ? "UNPAID" : "PARTIAL"},
            "InvoiceID");
        const qint64 line = gConn.InsertReturningId(
            "INSERT INTO tbl_SalesInvoiceLine (InvoiceID, Quantity, UnitPrice, LineAmount) VALUES (?, 1, ?, ?)",
            {id, total, total}, "InvoiceLineID");
        return std::pair{id, line};
    };
    const auto note = [](qint64 invoiceId, qint64 lineId, int total) {
        const qint64 id = gConn.InsertReturningId(
            "INSERT INTO tbl_CreditNote (TenantID, InvoiceID, OriginalInvoiceID, Status, Total, Amount, IsGoodwill) "
            "VALUES (1, ?, ?, 'ISSUED', ?, ?, 0)",
            {invoiceId, invoiceId, total, total}, "CreditNoteID");
        // A lineId of 0 makes a note without lines, which is how the upgrade can tell that it is
        // not a credit to this invoice.
        if (lineId)
            gConn.Execute("INSERT INTO tbl_CreditNoteLine (CreditNoteID, InvoiceLineID, Quantity, LineAmount) "
                          "VALUES (?, ?, 1, ?)",
                          {id, lineId, total});
    };
    // Of the two notes only the one with a line counts: 26550 less 3540 leaves 23010. If the 500
    // were taken as well, 22510 would be owed.
    const auto [shop, shopLine] = invoice("INV-2026-00001", 26550, 0);
    note(shop, shopLine, 3540);
    note(shop, 0, 500); // a ticket refund's note naming the same number in its invoice column
    // Payments and credits add up: 400 paid and notes of 100 and 500 make 1000, so nothing is owed
    // and the status becomes PAID.
    const auto [paidPart, paidPartLine] = invoice("INV-2026-00002", 1000, 400);
    note(paidPart, paidPartLine, 100);
    note(paidPart, paidPartLine, 500);
    const auto [whole, wholeLine] = invoice("INV-2026-00003", 800, 0);
    note(whole, wholeLine, 800);
    const auto [untouched, untouchedLine] = invoice("INV-2026-00004", 700, 0);
    Q_UNUSED(untouchedLine);
    // A received cheque's return posted to the customer's head, when `returned`.
    const auto cheque = [](const char* sourceType, qint64 sourceId, int amount, bool returned) {
        const qint64 id = gConn.InsertReturningId(
            "INSERT INTO tbl_Cheque (TenantID, ChequeNo, ChequeType, Amount, Status, SourceType, SourceID, PartyID) "
            "VALUES (1, 'Q1', 'Receivable', ?, 'RETURNED', ?, ?, 7)",
            {amount, sourceType, sourceId}, "ChequeID");
        // The two ledger rows are the debit and the credit of one posting: side 0 debits head 1
        // and side 1 credits head 2 with the same amount. RefID ties both to the cheque, and it is
        // these rows that set a return that counts apart from one that does not.
        if (returned)
            for (int side = 0; side < 2; ++side)
                gConn.Execute("INSERT INTO tbl_Ledger (TenantID, AccountHeadID, Debit, Credit, RefType, RefID) "
                              "VALUES (1, ?, ?, ?, 'CHQ_RETURN', ?)",
                              {side + 1, side ? 0 : amount, side ? amount : 0, id});
    };
    const auto [bounced, bouncedLine] = invoice("INV-2026-00005", 900, 900);
    Q_UNUSED(bouncedLine);
    // The invoice was paid by two cheques, 600 directly and 300 through a receipt that refers to
    // it. Both bounced, so 900 less 600 less 300 leaves 0 paid and the full 900 owed. Following
    // only the direct one would leave 300 as paid.
    cheque("SALES_INVOICE", bounced, 600, true);
    const qint64 receipt = gConn.InsertReturningId(
        "INSERT INTO tbl_Receipt (TenantID, ReceiptNo, ReferenceType, ReferenceID, TotalAmount) "
        "VALUES (1, 'RC-1', 'SALES_INVOICE', ?, 300)",
        {bounced}, "ReceiptID");
    cheque("RECEIPT", receipt, 300, true);
    cheque("SALES_INVOICE", untouched, 700, false); // returned without a party: nothing went back to a head

    ASSERT_TRUE(Start());
    const auto owed = [] {
        // The casts make amounts print as whole numbers, however each backend stores and shows its
        // decimals.
        return SortedRows("SELECT InvoiceNo, CAST(AmountPaid AS INTEGER) AS AmountPaid, CAST(PaidAmount AS INTEGER) AS "
                          "PaidAmount, CAST(BalanceAmount AS INTEGER) AS BalanceAmount, PaymentStatus FROM tbl_SalesInvoice "
                          "WHERE InvoiceNo LIKE 'INV-2026-%'");
    };
    const QString expected = "InvoiceNo,AmountPaid,PaidAmount,BalanceAmount,PaymentStatus\n"
                             "INV-2026-00001|3540|3540|23010|PARTIAL\n"
                             "INV-2026-00002|1000|1000|0|PAID\n"
                             "INV-2026-00003|800|800|0|PAID\n"
                             "INV-2026-00004|0|0|700|UNPAID\n"
                             "INV-2026-00005|0|0|900|UNPAID\n";
    // section drops the heading line, because PostgreSQL gives unquoted column names in lower case
    // and SQLite keeps them as written.
    EXPECT_EQ(owed().section('\n', 1), expected.section('\n', 1));
    // The three are the first, second and third invoices. The fourth has no credit note, and its
    // cheque has no ledger rows, so neither log line counts it.
    EXPECT_TRUE(ReadFile(AppPaths::LogFile("startup_log.txt"))
                    .contains("3 sales invoice(s) credited by linked credit notes now owe their total less those credits"));
    EXPECT_TRUE(ReadFile(AppPaths::LogFile("startup_log.txt"))
                    .contains("1 sales invoice(s) paid by received cheques that bounced are owed those cheques again"));

    // Applied once: a later start, or an upgrade from a schema whose program applied the rule, adds nothing.
    for (const char* from : {"", "5.24.16"}) {
        if (*from) {
            // Marking the database back makes the upgrade run again over rows already corrected.
            // Were the credit added twice, the first invoice would show 7080 paid and 19470 owed.
            ASSERT_TRUE(mdlSystemKeys::WriteSystemKey("SCHEMA_VERSION", from));
        }
        EXPECT_TRUE(Start());
        EXPECT_EQ(owed().section('\n', 1), expected.section('\n', 1)) << from;
    }
}

TEST_F(UpgradeTest, TheSplashSaysItUpgradesAndWaitsThenTellsTheFailure)
{
    // VORN_GRAB_DIR keeps the pictures for a look.
    const QString grabs = qEnvironmentVariable("VORN_GRAB_DIR");
    // The picture is taken and checked on each run, but saved only when the variable names a
    // folder.
    const auto keep = [&grabs](QWidget* w, const char* name) {
        const QPixmap picture = w->grab();
        EXPECT_FALSE(picture.isNull());
        if (!grabs.isEmpty())
            picture.save(QDir(grabs).filePath(QString::fromLatin1(name) + ".png"));
    };
    // Held to the end of the test, so the start has to run into the wait limit and report its
    // failure.
    OtherWriter other(settings);
    gConn.Close();
    QWidget screen; // the 1280 x 800 screen the splash is centred on
    screen.setFixedSize(1280, 800);
    QPalette desk = screen.palette();
    desk.setColor(QPalette::Window, QColor(0xd9, 0xdd, 0xe3));
    screen.setPalette(desk);
    screen.setAutoFillBackground(true);
    auto* splash = new frmStartup(&screen);
    // As a plain child widget the splash is drawn inside screen and so appears in its grab; as a
    // window of its own it would be missing there. The move is then relative to screen too.
    splash->setWindowFlags(Qt::Widget);
    splash->move((1280 - splash->width()) / 2, (800 - splash->height()) / 2);
    screen.show();
    QString taskWhileWaiting, statusWhileWaiting;
    // 900 ms lies within the 1500 ms that SetUp allows for waiting, so the labels are read while
    // the start is still held up. The texts are kept in variables, as the labels may have changed
    // by the time they are checked.
    QTimer::singleShot(900, &screen, [&] {
        taskWhileWaiting = splash->findChild<QLabel*>("lblTask")->text();
        statusWhileWaiting = splash->findChild<QLabel*>("lblStatus")->text();
        keep(&screen, "startup_upgrading");
    });
    msgs.onShow = [&] {
        // The recorder shows no window, so a real message box is built here from the recorded
        // title and text. It is shown and not executed, since exec would wait for a click that
        // never comes.
        QMessageBox box(QMessageBox::Critical, msgs.requests.last().title, msgs.texts.last(),
                        QMessageBox::Retry | QMessageBox::Cancel, &screen);
        box.show();
        QPixmap picture = screen.grab();
        // The box is a window of its own and not part of the grab of screen, so its picture is
        // painted in, centred and 20 pixels below the splash.
        QPainter(&picture).drawPixmap((1280 - box.width()) / 2, splash->y() + splash->height() + 20, box.grab());
        if (!grabs.isEmpty())
            picture.save(QDir(grabs).filePath("startup_failed.png"));
    };
    // Events are run by hand until the failure is reported, since the splash does its work from
    // the event loop. The deadline of 20 seconds keeps a start that never reports from hanging the
    // test.
    for (QDeadlineTimer deadline(20000); msgs.texts.isEmpty() && !deadline.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(msgs.texts.isEmpty());
    EXPECT_EQ(taskWhileWaiting, "Upgrading the database from 5.24.14 to " + kSchemaVersion);
    EXPECT_EQ(statusWhileWaiting, "Waiting for another workstation to finish saving...");
    EXPECT_EQ(msgs.requests.last().title, "Database Upgrade");
    // The failed start ended the application's event loop before it ran; a test program goes on.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // The exit queued above ends this loop as soon as it runs, so the test does not stay in it.
    QCoreApplication::exec();
}
