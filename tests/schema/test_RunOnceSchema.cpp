/*
 * Exercises two ways of bringing older tables, in which a value may sit under an older or a newer
 * column name, up to date: the reconciliation and the logged repair with its confirmation command.
 * The fixture lays out the older tables before each test, the code under test changes them, and
 * SQL counts show what was copied, computed or left alone. Both ways are also run twice, to show
 * that a repeat adds nothing. The connection, the login scope and the recorded message boxes are
 * shared global state.
 */
#include "DbFixture.h"
#include "RunOnceFixture.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "schema/mdlTwinColumnRepair.h"
#include "schema/mdlTwinColumns.h"
#include <QFile>
#include "core/base/Versions.h"

using namespace RunOnceFixture;

namespace {

// Tables compared as text before and after a second reconciliation; a change in a table not listed
// here would go unnoticed.
const QStringList kTwinTables = {"tbl_CreditNote", "tbl_StockLedger", "tbl_SalesInvoice"};

struct CountCase {
    const char* what;
    QString sql;
    int expected;
};

void ExpectCounts(const QList<CountCase>& cases)
{
    for (const CountCase& c : cases)
        EXPECT_EQ(Count(c.sql), c.expected) << c.what;
}

class RunOnceSchemaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        BuildOlderLayouts();
    }
    OwnDataFolder folder;
};

} // namespace

TEST_F(RunOnceSchemaTest, ReconciliationAddsTheNewerNamesAndFillsOnlyTheirEmptyCells)
{
    // Customer copying goes one way here: CN-1 gets CustomerID 5 from CustomerPartyID, while CN-2,
    // which lacks CustomerPartyID, keeps it NULL. A filled balance wins over a computed one, so
    // CN-2 stays at 20, but the 0 in CN-1 counts as empty and becomes 70.
    mdlTwinColumns::ReconcileV524Schema();
    ExpectCounts({
        {"customer copied to the sales name", "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-1' AND CustomerID = 5", 1},
        {"ticket name not filled from the sales name",
         "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-2' AND CustomerPartyID IS NULL", 1},
        {"date and reason copied",
         "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditDate = IssueDate AND ReasonCode = 'DAMAGED'", 1},
        {"balance of 0 computed", "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-1' AND BalanceAmount = 70", 1},
        {"balance kept", "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-2' AND BalanceAmount = 20", 1},
        {"movement copied",
         "SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocID = 11 AND MovementDate = TransactionDate "
         "AND MovementType = 'IN' AND Quantity = 2.5 AND Notes = 'opening' AND ReferenceType = 'GRN' AND ReferenceID = 11",
         1},
        {"both dates kept", "SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocID = 12 AND MovementDate > TransactionDate", 1},
        {"invoice names copied",
         "SELECT COUNT(*) FROM tbl_SalesInvoice WHERE InvoiceNumber = 'INV-1' AND GrandTotal = 200 AND PaidAmount = 50", 1},
    });
    EXPECT_FALSE(db::TableExists("tbl_SupplierInvoice")) << "a missing table is left alone";
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    // Taken after the first run, so the comparison shows that repeating the reconciliation alters
    // no row.
    const QString once = Rows(kTwinTables);
    mdlTwinColumns::ReconcileV524Schema();
    EXPECT_EQ(Rows(kTwinTables), once);
}

TEST_F(RunOnceSchemaTest, RepairLogsWhatItAddedAndSynced)
{
    const QString log = mdlTwinColumnRepair::RunSchemaRepair();
    const QString rule = QString(60, '=');
    // Each fragment is searched for on its own, so the wording and line breaks inside it are
    // checked but not the order of the list.
    const QStringList fragments = {
        "VORN V5.24.7 Schema Repair\r\nStarted: ",
        "\r\n" + rule + "\r\n\r\n=== tbl_CreditNote Schema Repair ===\r\nTable tbl_CreditNote exists\r\n\r\nExisting columns:\r\n",
        "\r\n\r\n=== Adding any missing columns ===\r\n  EXISTS: CustomerPartyID\r\n  EXISTS: CustomerID\r\n"
        "  ADDED:  OriginalInvoiceID (INT NULL)\r\n",
        "  ADDED:  CreditDate (DATETIME NULL)\r\n  ADDED:  Amount (MONEY DEFAULT 0)\r\n",
        "  EXISTS: Reason\r\n  ADDED:  ReasonCode (NVARCHAR(50) NULL)\r\n",
        "  ADDED:  Status (NVARCHAR(30) NULL)\r\n  ADDED:  ExpiryDate (DATETIME NULL)\r\n",
        "\r\n=== Syncing values between alias columns ===\r\n  SYNCED: CustomerID -> CustomerPartyID\r\n"
        "  SYNCED: CustomerPartyID -> CustomerID\r\n",
        "  SYNCED: Reason -> ReasonCode\r\n  Computed BalanceAmount from Amount-UsedAmount\r\n\r\n=== Final column list ===\r\n",
        "\r\n=== Done ===\r\n\r\n\r\n=== tbl_StockLedger Schema Repair ===\r\n  EXISTS: MovementDate\r\n"
        "  EXISTS: TransactionDate\r\n  ADDED:  MovementType (NVARCHAR(30) NULL)\r\n  EXISTS: TransactionType\r\n",
        "  ADDED:  Quantity (DECIMAL(18,4) NULL)\r\n",
        "  SYNCED: TransactionDate -> MovementDate\r\n  SYNCED: MovementDate -> TransactionDate\r\n",
        "  SYNCED: ReferenceID -> ReferenceDocID\r\n\r\n" + rule + "\r\nCompleted: ",
    };
    for (const QString& fragment : fragments)
        EXPECT_TRUE(log.contains(fragment)) << fragment.toStdString() << "\nin\n" << log.toStdString();
    EXPECT_EQ(log.count("  ADDED:  "), 16);
    EXPECT_FALSE(log.contains("FAILED"));
    EXPECT_FALSE(log.endsWith(kBreak));
    // SQL equality is not true for NULL, so a count of 2 proves that both rows have both customer
    // columns filled. Unlike the reconciliation, the repair copies in both directions, which also
    // gives CN-2 its CustomerPartyID.
    ExpectCounts({
        {"customers both ways", "SELECT COUNT(*) FROM tbl_CreditNote WHERE CustomerID = CustomerPartyID", 2},
        {"balance from the synced amounts",
         "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-1' AND BalanceAmount = 70", 1},
        {"newer stock names filled",
         "SELECT COUNT(*) FROM tbl_StockLedger WHERE ReferenceDocID = 11 AND Notes = 'opening' AND Quantity = 2.5", 1},
    });

    const QString again = mdlTwinColumnRepair::RunSchemaRepair();
    // 30 columns are now present: the 16 added above and 14 the older layouts had. Sync lines
    // appear although nothing was added, so they report steps done, not rows changed.
    EXPECT_EQ(again.count("  EXISTS: "), 18 + 12);
    EXPECT_EQ(again.count("  SYNCED: "), 24);
    EXPECT_FALSE(again.contains("ADDED"));
}

TEST_F(RunOnceSchemaTest, RepairFillsEmptyTwinsBeforeTheBalanceAndKeepsFilledOnes)
{
    // The first repair adds newer columns, such as Amount, that the INSERT names; without it the
    // statement would fail.
    mdlTwinColumnRepair::RunSchemaRepair();
    // Amount 100 and Total 90 differ, so a copy over a filled cell would show. UsedAmount is NULL
    // and must take 30 from AmountUsed before the balance is worked out: 100 - 30 = 70. Computed
    // first, the balance would have no 30 to subtract.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_CreditNote (CreditNoteNo, Amount, Total, UsedAmount, AmountUsed, BalanceAmount) "
                              "VALUES ('CN-3', 100, 90, NULL, 30, 0)"));
    mdlTwinColumnRepair::RunSchemaRepair();
    ExpectCounts({{"both amounts kept, balance 100 - 30",
                   "SELECT COUNT(*) FROM tbl_CreditNote WHERE CreditNoteNo = 'CN-3' AND Amount = 100 AND Total = 90 "
                   "AND UsedAmount = 30 AND BalanceAmount = 70",
                   1}});
}

TEST_F(RunOnceSchemaTest, MissingTablesAreReportedAndTheOtherPartStillRuns)
{
    ASSERT_TRUE(gConn.Execute("DROP TABLE tbl_StockLedger"));
    const QString log = mdlTwinColumnRepair::RunSchemaRepair();
    EXPECT_TRUE(log.contains("=== tbl_StockLedger Schema Repair ===\r\ntbl_StockLedger does not exist.\r\n"));
    // This line closes the credit note part, so that part ran to its end although the stock ledger
    // is gone.
    EXPECT_TRUE(log.contains("=== Done ==="));

    ASSERT_TRUE(gConn.Execute("DROP TABLE tbl_CreditNote"));
    // Comparing the whole text also proves that the part stops after the error, with no column
    // list or syncs.
    EXPECT_EQ(mdlTwinColumnRepair::RepairCreditNoteSchema(),
              "=== tbl_CreditNote Schema Repair ===\r\nERROR: tbl_CreditNote does not exist.\r\n"
              "Run InitDatabase to create base tables first.\r\n");
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(RunOnceSchemaTest, RepairCommandAsksFirstAndIsForTheSystemAdministratorOnly)
{
    const QString path = AppPaths::LogFile("schema_repair_log.txt");
    struct Case {
        const char* what;
        const char* scope;
        // Reply queued for the confirmation; a tenant user is refused even with Yes waiting.
        MsgResult answer;
        bool repaired;
        QString lastBox;
    };
    // The repairing case last: the others must find the older layout untouched.
    const Case cases[] = {
        {"answered No", "SUPER", MsgResult::No, false, "Continue?"},
        {"tenant user", "TENANT", MsgResult::Yes, false, "Access Denied"},
        {"answered Yes", "SUPER", MsgResult::Yes, true,
         "Repair complete.\n\nLog written to:\n" + path + "\n\nNow please restart the application."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        // Storing the current version first makes the clearing visible: the repair must empty this
        // key, while a declined or refused command must leave it.
        ASSERT_TRUE(gConn.Execute("UPDATE tbl_SystemSettings SET SettingValue = ? WHERE SettingKey = ?",
                                  {kAppVersion, "V524_OPS_FINGERPRINT"}));
        gLoginScope = c.scope;
        msgs.Clear();
        msgs.answers = {c.answer};
        mdlTwinColumnRepair::ConfirmSchemaRepair();

        // ASSERT is needed because last() must not be called on an empty list.
        ASSERT_FALSE(msgs.texts.isEmpty());
        EXPECT_TRUE(msgs.texts.last().endsWith(c.lastBox)) << msgs.texts.last().toStdString();
        EXPECT_EQ(QFile::exists(path), c.repaired);
        EXPECT_EQ(db::ColumnExists("tbl_CreditNote", "OriginalInvoiceID"), c.repaired);
        EXPECT_EQ(SystemKey("V524_OPS_FINGERPRINT"), c.repaired ? QString() : kAppVersion);
    }
    EXPECT_EQ(msgs.requests.first().title, "Schema Repair");
    EXPECT_EQ(msgs.requests.last().title, "Schema Repair Done");
    const QString log = ReadFile(path);
    EXPECT_TRUE(log.startsWith("VORN V5.24.7 Schema Repair\r\n"));
    EXPECT_TRUE(log.endsWith("\r\n"));
}
