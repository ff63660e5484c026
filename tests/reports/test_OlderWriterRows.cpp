// Rows written by a workstation still on the previous release, with that release's own
// statements, are counted by every reader at once, and a start of today's program completes
// rows written before the database could complete them itself.
#include "LedgerFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlDocReport.h"
#include "reports/mdlLedgerStatement.h"
#include "reports/mdlPartyAging.h"
#include "reports/mdlTrialBalance.h"
#include "ledger/mdlLedgerLookup.h"
#include "schema/mdlOlderWriterRows.h"
#include "schema/mdlOpeningHeads.h"
#include "schema/mdlSeedInventoryAccounts.h"
#include "inventory/mdlWriteOffRows.h"
#include "shell/mdlInitDB.h"
#include "core/base/Versions.h"
#include <QRegularExpression>

namespace {

const QDate kDay(2024, 3, 10);
const QDate kMonthEnd(2024, 3, 31);

QVariant Amount(const char* text)
{
    return QVariant::fromValue(Currency::FromString(QString::fromLatin1(text)));
}

Currency Stored(const char* sql, int id)
{
    return Currency::FromString(ExecScalar(QString::fromLatin1(sql), {id}).toString());
}

class OlderWriterRowsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        customerHead = AddHead("OLD CUSTOMER", GroupId("PARTY RECEIVABLE"));
        supplierHead = AddHead("OLD SUPPLIER", GroupId("PARTY PAYABLE"));
        salesHead = AddHead("OLD SALES", GroupId("PARTY RECEIVABLE"));
        customer = AddParty("OLD CUSTOMER", customerHead);
        supplier = Insert("INSERT INTO tbl_Party (TenantID, PartyName, AccountHeadID, IsSupplier, IsActive) "
                          "VALUES (?, ?, ?, 1, 1)",
                          {tenant, "OLD SUPPLIER", supplierHead}, "PartyID");
    }

    // PostLedger of 5.24.70: no business day, no party.
    void PostAsOf5_24_70(int head, const char* debit, const char* credit) const
    {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, AccountHeadID, Debit, Credit, "
             "RefType, RefID, Narration, AddedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, branch, db::DateTimeText(kDay.startOfDay()), head, Amount(debit), Amount(credit),
              QStringLiteral("SALES_INV"), 7, QStringLiteral("Invoice"), gUserID});
    }

    // PostLedger of 5.24.99: the business day NULL when the caller gave none.
    void PostAsOf5_24_99(int head, const char* debit, const char* credit) const
    {
        PostAsOf5_25_2({head, debit, credit, "PURCHASE_INV", 8, QVariant()});
    }

    struct OlderRow {
        int head = 0;
        const char* debit = "0";
        const char* credit = "0";
        const char* refType = "";
        int refId = 0;
        QVariant day = db::DateText(kDay);
    };

    // The ledger insert of 5.24.99 to 5.25.2: the party only from the row's head.
    void PostAsOf5_25_2(const OlderRow& row) const
    {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, "
             "Debit, Credit, RefType, RefNo, RefID, Description, Narration, AddedBy) "
             "VALUES (?, ?, ?, ?, ?, COALESCE(?, (SELECT MIN(p.PartyID) FROM tbl_Party p WHERE p.TenantID = ? "
             "AND p.AccountHeadID = ?)), ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, branch, row.day, db::DateTimeText(kDay.startOfDay()), row.head, QVariant(), tenant, row.head,
              Amount(row.debit), Amount(row.credit), QString::fromLatin1(row.refType), QVariant(), row.refId, QVariant(),
              QStringLiteral("Older"), gUserID});
    }

    // The party form of 5.25.2 finds its counter head by name, whatever the upgrade made of it.
    void OpenPartyAsOf5_25_2(int party, int partyHead, const char* amount) const
    {
        const int counter = ExecScalar("SELECT AccountHeadID FROM tbl_AccountHead WHERE TenantID = ? "
                                       "AND AccountName = ? ORDER BY AccountHeadID LIMIT 1",
                                       {tenant, "OPENING BALANCE"})
                                .toInt();
        ASSERT_GT(counter, 0);
        PostAsOf5_25_2({partyHead, amount, "0", "OPENING", party});
        PostAsOf5_25_2({counter, "0", amount, "OPENING", party});
    }

    // The till of 5.25.2 on account: the sale names its customer, the receivable row does not.
    int SellOnAccountAsOf5_25_2(int customerId, const char* amount) const
    {
        const int sale = Insert("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, CustomerID, "
                                "TransactionDate, Status, SubTotal, DiscountAmount, TaxAmount, TotalAmount, SyncedToServer, "
                                "IsRefund, ShiftID, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, 'COMPLETED', ?, ?, ?, ?, "
                                "1, 0, COALESCE((SELECT 0), 0), ?, ?)",
                                {tenant, branch, 1, QStringLiteral("POS-OLD-%1").arg(customerId), customerId,
                                 db::DateTimeText(kDay.startOfDay()), Amount(amount), Amount("0"), Amount("0"),
                                 Amount(amount), gUserID, db::NowText()},
                                "TransactionID");
        PostAsOf5_25_2({receivableHead, amount, "0", "POSSALE", sale});
        PostAsOf5_25_2({HeadId("Sales Revenue"), "0", amount, "POSSALE", sale});
        return sale;
    }

    // The goods receipt post of 5.25.2 counts what its order lines received and leaves the order's mark.
    void CountReceivedAsOf5_25_2(int poLine, int accepted) const
    {
        Exec("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = COALESCE(QuantityReceived, 0) + v.column2 "
             "FROM (VALUES (?, ?)) AS v WHERE tbl_PurchaseOrderLine.POLineID = v.column1 "
             "AND tbl_PurchaseOrderLine.QuantityOrdered - COALESCE(tbl_PurchaseOrderLine.QuantityReceived, 0) >= v.column2",
             {poLine, accepted});
    }

    // The morning's other rows: a merged opening head posted to, a sale on account to a customer
    // with her own head and to one without, an order received in two notes.
    void WriteTheOlderMorning()
    {
        equityHead = mdlLedgerLookup::GetOpeningEquityHead();
        olderHead = AddHead("OPENING BALANCE", ExecScalar("SELECT AccountGroupID FROM tbl_AccountHead WHERE AccountHeadID = ?",
                                                          {equityHead})
                                                   .toInt());
        OpenPartyAsOf5_25_2(customer, customerHead, "500");
        ASSERT_EQ(mdlOpeningHeads::BringOpeningHeadsTogether(), 1);
        OpenPartyAsOf5_25_2(supplier, supplierHead, "700");

        receivableHead = HeadId("Accounts Receivable");
        AddMethod("On Account", "CREDIT", receivableHead);
        headless = AddParty("WALK-IN ON ACCOUNT", 0);
        SellOnAccountAsOf5_25_2(customer, "3000");
        SellOnAccountAsOf5_25_2(headless, "120");

        order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, Status) "
                       "VALUES (?, ?, 'PO-MORNING', ?, 'APPROVED')",
                       {tenant, branch, supplier}, "PurchaseOrderID");
        for (int i = 0; i < 2; ++i)
            orderLines << Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, QuantityOrdered, UnitPrice) "
                                 "VALUES (?, 10, 5)",
                                 {order}, "POLineID");
        CountReceivedAsOf5_25_2(orderLines[0], 10);
    }

    QString OrderStatus() const
    {
        return ExecScalar("SELECT Status FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {order}).toString();
    }

    // The month's debit and credit per head, the trial balance balanced.
    static QMap<int, std::pair<Currency, Currency>> TrialBalanceByHead()
    {
        mdlTrialBalance::TrialBalance tb;
        QString error;
        EXPECT_TRUE(mdlTrialBalance::LoadTrialBalance(QDate(2024, 3, 1), kMonthEnd, false, &tb, &error))
            << error.toStdString();
        EXPECT_TRUE(mdlTrialBalance::IsBalanced(tb));
        QMap<int, std::pair<Currency, Currency>> byHead;
        for (const auto& line : tb.lines)
            byHead[line.accountHeadId] = {line.debit, line.credit};
        return byHead;
    }

    void ExpectTheMorningCompleted() const
    {
        const QMap<int, std::pair<Currency, Currency>> byHead = TrialBalanceByHead();
        QString error;
        EXPECT_FALSE(byHead.contains(olderHead)) << "one opening head in the trial balance";
        EXPECT_EQ(byHead.value(equityHead).second - byHead.value(equityHead).first, Currency::FromString("1200"));

        // The sale on account is the customer's, on her own head; one without a head stays on receivables.
        mdlLedgerStatement::Statement statement;
        ASSERT_TRUE(mdlLedgerStatement::LoadLedgerStatement(customer, QDate(2024, 3, 1), kMonthEnd, &statement, &error));
        Currency owed;
        for (const auto& line : statement.lines)
            owed += line.debit - line.credit;
        EXPECT_EQ(owed, Currency::FromString("3500"));
        EXPECT_EQ(AgingTotal(mdlPartyAging::Side::Customer, customer), Currency::FromString("3500"));
        EXPECT_EQ(AgingTotal(mdlPartyAging::Side::Customer, headless), Currency::FromString("120"));
        EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'POSSALE' AND Debit > 0 AND "
                             "((PartyID = ? AND AccountHeadID = ?) OR (PartyID = ? AND AccountHeadID = ?))",
                             {customer, customerHead, headless, receivableHead})
                      .toInt(),
                  2);

        // Received in full, whoever posted: no more offered for a receipt.
        EXPECT_EQ(OrderStatus(), "RECEIVED");
    }

    // CreateGRN and AddGRNLine of the release before the note kept its value, then its post.
    int ReceiveAsOf5_24(const char* price, const char* accepted) const
    {
        const int order = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, BranchID, PONo, SupplierID, Status) "
                                 "VALUES (?, ?, 'PO-OLD', ?, 'APPROVED')",
                                 {tenant, branch, supplier}, "PurchaseOrderID");
        const int poLine = Insert("INSERT INTO tbl_PurchaseOrderLine (PurchaseOrderID, UnitPrice) VALUES (?, ?)",
                                  {order, Amount(price)}, "POLineID");
        const int grn = Insert("INSERT INTO tbl_GoodsReceiptNote (TenantID, BranchID, GRNNo, GRNNumber, PurchaseOrderID, "
                               "POID, SupplierID, ReceiptDate, Status, QCApproved, Notes, ReceivedBy, CreatedDate) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                               {tenant, branch, "GRN-OLD", "GRN-OLD", order, order, supplier, db::DateText(kDay),
                                "RECEIVED", QString(), gUserID, db::NowText()},
                               "GRNID");
        Insert("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, ProductID, QuantityReceived, "
               "QuantityAccepted, Accepted, QuantityRejected, RejectionReason, BatchCode, ExpiryDate, "
               "BinLocation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {grn, poLine, 0, Amount(accepted), Amount(accepted), Amount(accepted), Amount("0"), QString(), QString(),
                QVariant(), QString()},
               "GRNLineID");
        Exec("UPDATE tbl_GoodsReceiptNote SET Status = 'POSTED' WHERE GRNID = ?", {grn});
        return grn;
    }

    void WriteTheOlderMonth() const
    {
        PostAsOf5_24_70(customerHead, "480", "0");
        PostAsOf5_24_70(salesHead, "0", "480");
        PostAsOf5_24_99(salesHead, "200", "0");
        PostAsOf5_24_99(supplierHead, "0", "200");
    }

    Currency AgingTotal(mdlPartyAging::Side side, int party) const
    {
        mdlPartyAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlPartyAging::Run(side, kMonthEnd, party, true, &aging, &error)) << error.toStdString();
        return aging.total;
    }

    // Every reader sees the month the older workstation wrote.
    void ExpectTheMonthCounted() const
    {
        const QMap<int, std::pair<Currency, Currency>> byHead = TrialBalanceByHead();
        QString error;
        EXPECT_EQ(byHead.value(customerHead).first, Money480());
        EXPECT_EQ(byHead.value(supplierHead).second, Currency::FromString("200"));

        mdlLedgerStatement::Statement statement;
        ASSERT_TRUE(mdlLedgerStatement::LoadLedgerStatement(customer, QDate(2024, 3, 1), kMonthEnd, &statement, &error));
        ASSERT_EQ(statement.lines.size(), 1);
        EXPECT_EQ(statement.lines.first().entryDate, kDay);

        EXPECT_EQ(AgingTotal(mdlPartyAging::Side::Customer, customer), Money480());
        EXPECT_EQ(AgingTotal(mdlPartyAging::Side::Supplier, supplier), Currency::FromString("200"));

        mdlDocReport::Filter filter;
        filter.asOf = kMonthEnd;
        mdlDocReport::Report report;
        ASSERT_TRUE(mdlDocReport::Run(mdlDocAgingReport::SupplierAging(), filter, &report, &error))
            << error.toStdString();
        ASSERT_EQ(report.rows.size(), 1);
        EXPECT_EQ(report.rows.first().shown.last(), "200.00") << "the purchase aging reads the supplier's ledger";
    }

    static Currency Money480() { return Currency::FromString("480"); }

    int customerHead = 0;
    int supplierHead = 0;
    int salesHead = 0;
    int customer = 0;
    int supplier = 0;
    int equityHead = 0;
    int olderHead = 0;
    int receivableHead = 0;
    int headless = 0;
    int order = 0;
    QList<int> orderLines;
};

const char* const kValue = "SELECT AcceptedValue FROM tbl_GoodsReceiptNote WHERE GRNID = ?";

TEST_F(OlderWriterRowsTest, RowsOfTheOlderReleaseCountAtOnce)
{
    WriteTheOlderMonth();
    const int grn = ReceiveAsOf5_24("7.50", "10");
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND (LedgerDate IS NULL "
                         "OR PartyID IS NULL AND AccountHeadID IN (?, ?))",
                         {tenant, customerHead, supplierHead})
                  .toInt(),
              0);
    EXPECT_EQ(Stored(kValue, grn),
              Currency::FromString("75"));
    ExpectTheMonthCounted();

    // A line the older screen changes or removes moves the note's value with it.
    Exec("UPDATE tbl_GoodsReceiptNoteLine SET QuantityAccepted = 4 WHERE GRNID = ?", {grn});
    EXPECT_EQ(Stored(kValue, grn),
              Currency::FromString("30"));
    Exec("DELETE FROM tbl_GoodsReceiptNoteLine WHERE GRNID = ?", {grn});
    EXPECT_EQ(Stored(kValue, grn),
              Currency());

    // One statement adding, moving or removing lines of two notes keeps both.
    const int other = ReceiveAsOf5_24("2", "3");
    Exec("INSERT INTO tbl_GoodsReceiptNoteLine (GRNID, POLineID, QuantityAccepted) "
         "SELECT g.GRNID, l.POLineID, 5 FROM tbl_GoodsReceiptNote g JOIN tbl_PurchaseOrderLine l "
         "ON l.PurchaseOrderID = g.PurchaseOrderID WHERE g.GRNID IN (?, ?)",
         {grn, other});
    EXPECT_EQ(Stored(kValue, grn), Currency::FromString("37.50"));
    EXPECT_EQ(Stored(kValue, other), Currency::FromString("16"));
    Exec("UPDATE tbl_GoodsReceiptNoteLine SET GRNID = ? WHERE GRNID = ?", {other, grn});
    EXPECT_EQ(Stored(kValue, grn), Currency());
    EXPECT_EQ(Stored(kValue, other), Currency::FromString("16"));
    Exec("DELETE FROM tbl_GoodsReceiptNoteLine WHERE GRNID IN (?, ?)", {grn, other});
    EXPECT_EQ(Stored(kValue, other), Currency());
}

// The receipt lines' value triggers, by name (beside those holding the text widths).
QStringList ReceiptTriggers()
{
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    QStringList names;
    for (auto rs = OpenRS(server ? QStringLiteral("SELECT tgname AS Name FROM pg_trigger WHERE NOT tgisinternal "
                                                  "AND tgrelid = 'tbl_goodsreceiptnoteline'::regclass")
                                 : QStringLiteral("SELECT name AS Name FROM sqlite_master WHERE type = 'trigger' "
                                                  "AND tbl_name = 'tbl_GoodsReceiptNoteLine'"));
         rs && !rs->Eof(); rs->MoveNext())
        if (const QString name = rs->Text(QStringLiteral("Name")).toLower(); name.startsWith(QLatin1String("tr_grnline")))
            names << name;
    names.sort();
    return names;
}

TEST_F(OlderWriterRowsTest, AStartCompletesRowsWrittenBeforeTheDatabaseCouldAndMakesItAbleAgain)
{
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    const QString onLines = server ? QStringLiteral(" ON tbl_GoodsReceiptNoteLine") : QString();
    Exec(server ? "DROP TRIGGER TR_Ledger_OlderWriter ON tbl_Ledger" : "DROP TRIGGER TR_Ledger_OlderWriter");
    for (const char* trigger : {"Insert", "Delete", "Change"})
        Exec(QStringLiteral("DROP TRIGGER TR_GRNLine_AcceptedValue_%1%2")
                 .arg(QLatin1String(trigger), onLines)
                 .toUtf8()
                 .constData());
    // The earlier form of the note's trigger, which fired on every change of a line.
    Exec(server ? "CREATE TRIGGER TR_GRNLine_AcceptedValue AFTER INSERT OR UPDATE OR DELETE ON tbl_GoodsReceiptNoteLine "
                  "FOR EACH ROW EXECUTE PROCEDURE fn_grnline_acceptedvalue()"
                : "CREATE TRIGGER TR_GRNLine_AcceptedValue_Update AFTER UPDATE ON tbl_GoodsReceiptNoteLine "
                  "BEGIN SELECT 1; END");
    WriteTheOlderMonth();
    ReceiveAsOf5_24("7.50", "10");
    ASSERT_GT(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE LedgerDate IS NULL").toInt(), 0);

    // A start on a database already at today's schema, its run-once batch already done.
    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    ASSERT_EQ(mdlInitDB::GetSchemaVersion(), kSchemaVersion);
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE LedgerDate IS NULL").toInt(), 0);
    ExpectTheMonthCounted();
    EXPECT_EQ(ReceiptTriggers(), (QStringList{"tr_grnline_acceptedvalue_change", "tr_grnline_acceptedvalue_delete",
                                               "tr_grnline_acceptedvalue_insert"}));

    // The database completes the older writer's rows itself again.
    PostAsOf5_24_70(customerHead, "1", "0");
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE LedgerDate IS NULL OR PartyID IS NULL "
                         "AND AccountHeadID = ?",
                         {customerHead})
                  .toInt(),
              0);
}

TEST_F(OlderWriterRowsTest, TheOlderMorningIsCompletedAsWrittenAndAStartChangesNoFigure)
{
    WriteTheOlderMorning();
    EXPECT_EQ(OrderStatus(), "PARTIAL");
    CountReceivedAsOf5_25_2(orderLines[1], 10);
    ExpectTheMorningCompleted();

    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    ExpectTheMorningCompleted();
}

TEST_F(OlderWriterRowsTest, AStartCompletesTheMorningWrittenBeforeTheDatabaseCould)
{
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    for (const char* trigger : server ? std::vector<const char*>{"TR_Ledger_Heads ON tbl_Ledger",
                                                                 "TR_POLine_OrderMark ON tbl_PurchaseOrderLine"}
                                      : std::vector<const char*>{"TR_Ledger_Heads", "TR_POLine_OrderMark"})
        Exec(QStringLiteral("DROP TRIGGER %1").arg(QString::fromLatin1(trigger)).toUtf8().constData());
    WriteTheOlderMorning();
    CountReceivedAsOf5_25_2(orderLines[1], 10);
    ASSERT_EQ(OrderStatus(), "APPROVED");
    ASSERT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ?", {olderHead}).toInt(), 1);

    gConn.Close();
    ASSERT_TRUE(mdlInitDB::InitDatabase());
    ExpectTheMorningCompleted();
}

// The stock write-off of 5.25.3: its pair of rows in one insert, the loss on the first active
// head named "Stock Adjustments" (the catalogue's, in an asset group).
TEST_F(OlderWriterRowsTest, AWriteOffOfThePreviousReleaseIsALossAsItIsWritten)
{
    ASSERT_TRUE(mdlSeedInventoryAccounts::SeedInventoryAccounts(tenant));
    ASSERT_TRUE(mdlSeedInventoryAccounts::SeedStockAdjustmentHead(tenant));
    const int assetHead = ExecScalar("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? "
                                     "AND AccountName = 'Stock Adjustments' AND COALESCE(IsActive, 1) = 1",
                                     {tenant})
                              .toInt();
    const int lossHead = mdlSeedInventoryAccounts::StockAdjustmentHeadId(tenant);
    const int stockHead = HeadId("Stock-in-Hand");
    ASSERT_GT(lossHead, assetHead);
    Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, LedgerDate, EntryDate, AccountHeadID, PartyID, Debit, Credit, "
         "RefType, RefNo, RefID, Description, Narration, AddedBy) VALUES (?, ?, ?, ?, ?, NULL, ?, 0, 'STOCKADJ', 'ADJ-1', "
         "5, 'Damage Write-off', 'Write-off', ?), (?, ?, ?, ?, ?, NULL, 0, ?, 'STOCKADJ', 'ADJ-1', 5, "
         "'Damage Write-off', 'Write-off', ?)",
         {tenant, branch, db::DateText(kDay), db::DateTimeText(kDay.startOfDay()), assetHead, Amount("12"), gUserID,
          tenant, branch, db::DateText(kDay), db::DateTimeText(kDay.startOfDay()), stockHead, Amount("12"), gUserID});

    const QMap<int, std::pair<Currency, Currency>> byHead = TrialBalanceByHead();
    EXPECT_EQ(byHead.value(lossHead).first, Currency::FromString("12")) << "a loss at once";
    EXPECT_FALSE(byHead.contains(assetHead));
    EXPECT_EQ(byHead.value(stockHead).second, Currency::FromString("12"));
    // Nothing is left for the start to move.
    EXPECT_EQ(mdlWriteOffRows::MoveToProfitAndLoss(), 0);
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'STOCKADJ' AND RefID = 5").toInt(), 2);
}

} // namespace

namespace {

// Whether the engine would read the whole of `table` to run the statement: a scan of the
// table, or of an index of it by no key.
bool ScansWhole(const db::TracedStatement& statement, const QString& table)
{
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    if (server)
        gConn.Execute(QStringLiteral("SET enable_seqscan = off")); // a scan only where no index serves
    auto plan = gConn.Query((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + statement.sql,
                            statement.params);
    if (server)
        gConn.Execute(QStringLiteral("RESET enable_seqscan"));
    EXPECT_TRUE(plan.has_value()) << statement.sql.toStdString();
    QStringList steps;
    for (; plan && !plan->Eof(); plan->MoveNext())
        steps << plan->Value(server ? 0 : 3).toString().trimmed();
    if (!server) {
        // SQLite names the table by its alias where it has one.
        QStringList names{table};
        const QRegularExpression alias(QStringLiteral("\\b%1\\s+(?:AS\\s+)?([A-Za-z_]\\w*)").arg(table),
                                       QRegularExpression::CaseInsensitiveOption);
        for (auto match = alias.globalMatch(statement.sql); match.hasNext();)
            names << match.next().captured(1);
        for (const QString& step : steps)
            for (const QString& name : names)
                if (step.startsWith(QStringLiteral("SCAN ") + name + QLatin1Char(' ')) || step == QStringLiteral("SCAN ") + name)
                    return true;
        return false;
    }
    const QString on = QStringLiteral(" on ") + table.toLower();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        // The node that writes the rows reads none itself.
        const bool writes = steps[i].startsWith(QStringLiteral("Update on")) || steps[i].startsWith(QStringLiteral("Delete on"));
        if (writes || (!steps[i].contains(on + QLatin1Char(' ')) && !steps[i].endsWith(on)))
            continue;
        bool keyed = false;
        for (qsizetype j = i + 1; j < steps.size() && !steps[j].startsWith(QStringLiteral("->")); ++j)
            keyed = keyed || steps[j].startsWith(QStringLiteral("Index Cond")) || steps[j].startsWith(QStringLiteral("Recheck Cond"));
        if (!keyed) {
            ADD_FAILURE() << steps.join(QLatin1Char('\n')).toStdString();
            return true;
        }
    }
    return false;
}

// What a routine start sends, on a database already at today's schema.
std::vector<db::TracedStatement> StatementsOfARoutineStart()
{
    std::vector<db::TracedStatement> statements;
    gConn.Close();
    gConn.SetTrace(&statements);
    EXPECT_TRUE(mdlInitDB::InitDatabase());
    gConn.SetTrace(nullptr);
    return statements;
}

} // namespace

// A routine start reads only the rows written since it last ran, by the tables' keys, and no
// step of it reads the whole ledger: the work grows with what was written, never with the books.
TEST_F(OlderWriterRowsTest, ARoutineStartReadsOnlyTheRowsWrittenSince)
{
    // Books of some size, so each engine plans as it would for a shop's.
    Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, PartyID, Debit, Credit, "
         "RefType, RefID, Narration, AddedBy) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
         "WHERE i < 20000) SELECT ?, ?, '2024-03-10 10:00:00', '2024-03-10', ?, ?, 1, 0, 'SALES_INV', i, 'Earlier', 1 "
         "FROM n",
         {tenant, branch, customerHead, customer});
    Exec("ANALYZE");
    for (int i = 0; i < 30; ++i)
        PostAsOf5_25_2({customerHead, "1", "0", "SALES_INV", i});
    mdlOlderWriterRows::CompleteStoredRows();

    // A party made after her head's rows were written: the database could not name her then.
    const int laterHead = AddHead("LATE CUSTOMER", GroupId("PARTY RECEIVABLE"));
    PostAsOf5_25_2({laterHead, "9", "0", "SALES_INV", 99});
    const int later = AddParty("LATE CUSTOMER", laterHead);
    const std::vector<db::TracedStatement> statements = StatementsOfARoutineStart();
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_Ledger WHERE AccountHeadID = ? AND PartyID = ?", {laterHead, later})
                  .toInt(),
              1);
    int read = 0;
    for (const db::TracedStatement& statement : statements)
        for (const char* table : {"tbl_Ledger", "tbl_GoodsReceiptNote", "tbl_PurchaseOrder"})
            // A table's last key is the end of its key's index (on a table of a few rows the server
            // may read the whole index for it, as cheap); a lock, taken while the months its rows
            // lack are kept, reads nothing.
            if (!statement.sql.startsWith(QStringLiteral("SELECT MAX(")) && !statement.sql.startsWith(QStringLiteral("LOCK "))
                && (statement.sql.contains(QString::fromLatin1(table) + QLatin1Char(' '))
                    || statement.sql.endsWith(QString::fromLatin1(table)))) {
                ++read;
                EXPECT_FALSE(ScansWhole(statement, QString::fromLatin1(table))) << statement.sql.toStdString();
            }
    EXPECT_GT(read, 0);

    // Nothing written since: the completion reads nothing of the ledger but its last key.
    std::vector<db::TracedStatement> completion;
    gConn.SetTrace(&completion);
    mdlOlderWriterRows::CompleteStoredRows();
    gConn.SetTrace(nullptr);
    for (const db::TracedStatement& statement : completion)
        EXPECT_TRUE(!statement.sql.contains(QStringLiteral("tbl_Ledger")) || statement.sql.startsWith("SELECT MAX("))
            << statement.sql.toStdString();
}
