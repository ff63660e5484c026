/*
 * Tests the sweeps that write missing ledger rows for posted sales invoices and goods receipts,
 * and the text report on their state. Documents and ledger rows are inserted separately by the
 * fixture's helpers, so each test decides which rows are missing. A sweep recognises finished
 * documents by the reference type and ID on their ledger rows, which is what makes running it
 * again harmless to the totals. One test also breaks the sweep at one statement after another to
 * show that an invoice is posted whole or not at all.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryGLBackfill.h"
#include "inventory/mdlInventoryAccounts.h"

namespace {

using namespace mdlInventoryGLBackfill;

class InventoryBackfillTest : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        // The heads are ensured before each test because the tests look them up by name, both to
        // seed ledger rows and to state the expected ones.
        mdlInventoryAccounts::EnsureInventoryAccounts();
        customer = AddParty(QStringLiteral("CUSTOMER"), 0);
        product = AddProduct(QStringLiteral("P1"), "2");
    }
    // Counts one document's rows under one reference type. An invoice's sales rows and cost rows
    // carry different types, so they have to be counted separately.
    int RowsOf(const char* refType, int refId) const
    {
        return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = ? AND RefID = ?",
                     {tenant, refType, refId});
    }
    int customer = 0;
    int product = 0;
};

TEST_F(InventoryBackfillTest, InvoicesArePostedOnceWithTheirCost)
{
    const int taxed = AddInvoice(QStringLiteral("SI-1"), customer, "100", "15", "115");
    AddInvoiceLine(taxed, product, "3");
    const int untaxed = AddInvoice(QStringLiteral("SI-2"), customer, "40", "0", "40");
    AddInvoiceLine(untaxed, product, "1");
    // Cost rows posted before, sales rows lost: no second cost pair.
    const int costed = AddInvoice(QStringLiteral("SI-3"), customer, "10", "0", "10");
    AddInvoiceLine(costed, product, "1");
    AddLedgerRow(HeadId(QStringLiteral("Cost of Goods Sold")), Units(2), {}, mdlInventoryAccounts::kCogsRef, costed);
    AddLedgerRow(HeadId(QStringLiteral("Inventory")), {}, Units(2), mdlInventoryAccounts::kCogsRef, costed);
    // This invoice's row is filed under SALES_INVOICE, while the sweep writes SALESINVOICE. Either
    // spelling marks the invoice as posted, so SI-4 must get nothing more.
    const int done = AddInvoice(QStringLiteral("SI-4"), customer, "10", "0", "10");
    AddLedgerRow(HeadId(QStringLiteral("Sales Revenue")), {}, Units(10), QStringLiteral("SALES_INVOICE"), done);
    AddInvoice(QStringLiteral("SI-5"), customer, "10", "0", "10", QStringLiteral("DRAFT"));
    AddInvoice(QStringLiteral("SI-6"), customer, "10", "0", "10", QStringLiteral("POSTED"), AddTenant("OTHER"));

    const BackfillResult first = BackfillSalesInvoiceGL();
    // SI-1, SI-2 and SI-3 are posted. SI-4 already has its sales row, SI-5 is a draft and SI-6
    // belongs to another tenant.
    EXPECT_EQ(first.posted, 3);
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();

    const QList<LedgerLine> rows = Lines(QStringLiteral("SALESINVOICE"), taxed);
    // The entry balances: 115 debited to receivables against 100 of sales and 15 of tax.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].head, HeadId(QStringLiteral("Accounts Receivable")));
    EXPECT_EQ(rows[0].debit, Units(115));
    EXPECT_EQ(rows[1].head, HeadId(QStringLiteral("Sales Revenue"))) << "the default chart's sales head keeps its role";
    EXPECT_EQ(rows[1].credit, Units(100));
    EXPECT_EQ(rows[2].head, HeadId(QStringLiteral("Tax Payable - Sales")));
    EXPECT_EQ(rows[2].credit, Units(15));
    EXPECT_EQ(rows[0].narration, "Sales Invoice SI-1 (backfill)");
    EXPECT_EQ(rows[2].narration, "Sales tax SI-1 (backfill)");
    // A fixed date is expected, so the rows must be dated from the invoice and not from the moment
    // the sweep runs.
    EXPECT_EQ(db::DateTimeText(rows[0].entryDate), "2026-03-05 10:00:00");
    EXPECT_EQ(Lines(mdlInventoryAccounts::kCogsRef, taxed).size(), 2);
    EXPECT_EQ(RowsOf("SALESINVOICE", untaxed), 2) << "no tax row";
    // These are the two seeded cost rows; the sweep has added only the lost sales rows.
    EXPECT_EQ(RowsOf("SALESINVOICE_COGS", costed), 2) << "no second cost pair";
    EXPECT_EQ(RowsOf("SALESINVOICE", done), 0);

    // The whole ledger is counted, so a stray row under any reference type would show up after the
    // second run.
    const int rowsAfter = LedgerCount();
    const BackfillResult second = BackfillSalesInvoiceGL();
    EXPECT_EQ(second.posted, 0);
    EXPECT_EQ(LedgerCount(), rowsAfter);
}

TEST_F(InventoryBackfillTest, ReceiptsWorthNothingAreCountedApart)
{
    const int valued = AddGrn(QStringLiteral("GRN-1"), customer);
    AddGrnLine(valued, product, "2", "0", "5");
    const int unpriced = AddGrn(QStringLiteral("GRN-2"), customer, QString());
    AddGrnLine(unpriced, product, "2", "0");
    // A receipt with status RECEIVED is left out of both counts. GRN-2, given an empty status, is
    // swept but has no price, so it falls under zeroValue; only GRN-1, 2 at 5, is posted.
    AddGrn(QStringLiteral("GRN-3"), customer, QStringLiteral("RECEIVED"));

    const BackfillResult first = BackfillGrnGL();
    EXPECT_EQ(first.posted, 1);
    EXPECT_EQ(first.zeroValue, 1);
    EXPECT_EQ(RowsOf("GRN", valued), 2);
    const BackfillResult second = BackfillGrnGL();
    EXPECT_EQ(second.posted, 0);
    // A receipt worth nothing gets no ledger rows, so nothing marks it as done and each run finds
    // it again.
    EXPECT_EQ(second.zeroValue, 1) << "still missing, still told";
}

TEST_F(InventoryBackfillTest, AnErrorNamesTheInvoiceAndKeepsWhatWentBefore)
{
    QList<int> invoices;
    for (const char* number : {"SI-1", "SI-2", "SI-3"}) {
        invoices << AddInvoice(QString::fromLatin1(number), customer, "10", "0", "10");
        AddInvoiceLine(invoices.last(), product, "1");
    }
    // The heads' check comes first and its failure is no back-fill error: the sweep starts after it.
    std::vector<db::TracedStatement> ensure;
    // SetUp has already created the heads, so this traces the check as each sweep will run it.
    // Tracing stops before the loop, which keeps the vector's size equal to the number of
    // statements in the check alone.
    gConn.SetTrace(&ensure);
    mdlInventoryAccounts::EnsureInventoryAccounts();
    gConn.SetTrace(nullptr);
    // Each run fails at a later statement; a failed invoice has no rows, the ones before keep theirs.
    bool keptEarlierOnes = false;
    // The loop has no end condition of its own: it stops at the first run that meets no failure,
    // and the limit of 200 keeps a sweep that never succeeds from looping for ever. Nothing is
    // reset between rounds, so invoices posted in one round are skipped in the next.
    for (int failing = static_cast<int>(ensure.size()) + 1;; ++failing) {
        ASSERT_LT(failing, 200);
        gConn.FailNthStatement(failing);
        const BackfillResult result = BackfillSalesInvoiceGL();
        // Zero switches the injected failure off; otherwise it could strike the queries that check
        // the result.
        gConn.FailNthStatement(0);
        int complete = 0;
        QString firstMissing;
        for (const int invoice : invoices) {
            const int rows = RowsOf("SALESINVOICE", invoice) + RowsOf("SALESINVOICE_COGS", invoice);
            // A whole invoice has 4 rows: receivable, sales and the cost pair. Any count between 0
            // and 4 would mean a half-posted invoice.
            EXPECT_TRUE(rows == 0 || rows == 4) << failing;
            if (rows == 4)
                ++complete;
            else if (firstMissing.isEmpty())
                firstMissing = ExecScalar("SELECT InvoiceNo FROM tbl_SalesInvoice WHERE InvoiceID = ?", {invoice}).toString();
        }
        if (result.error.isEmpty()) {
            EXPECT_EQ(complete, 3);
            break;
        }
        EXPECT_TRUE(result.error.startsWith(QLatin1String("Backfill SI error: "))) << result.error.toStdString();
        // A failure inside an invoice names it (one before the first invoice names none).
        if (result.error.contains(QLatin1String("(SI-"))) {
            // The invoices are swept in the order they were made, so the one named must be the
            // first that still has no rows.
            EXPECT_TRUE(result.error.contains(QStringLiteral("(%1 ").arg(firstMissing))) << result.error.toStdString();
            keptEarlierOnes = keptEarlierOnes || (result.posted > 0 && complete > 0);
        }
    }
    // Makes sure the loop really met the case in the test's name: a run that failed inside an
    // invoice after posting an earlier one. Without this the test could pass having seen only
    // failures before the first invoice.
    EXPECT_TRUE(keptEarlierOnes);
}

TEST_F(InventoryBackfillTest, StatusReportShowsHeadsAndMissingDocuments)
{
    const int posted = AddInvoice(QStringLiteral("SI-1"), customer, "10", "0", "10");
    AddInvoice(QStringLiteral("SI-2"), customer, "10", "0", "10");
    const int draft = AddInvoice(QStringLiteral("SI-3"), customer, "10", "0", "10", QStringLiteral("DRAFT"));
    // Two rows for the same invoice must count as one document with ledger entries.
    AddLedgerRow(HeadId(QStringLiteral("Sales Revenue")), {}, Units(10), QStringLiteral("SALESINVOICE"), posted);
    AddLedgerRow(HeadId(QStringLiteral("Sales Revenue")), {}, Units(10), QStringLiteral("SALESINVOICE"), posted);
    AddLedgerRow(HeadId(QStringLiteral("Sales Revenue")), {}, Units(10), QStringLiteral("SALES_INVOICE"), draft);
    const int grn = AddGrn(QStringLiteral("GRN-1"), customer, QString());
    AddGrn(QStringLiteral("GRN-2"), customer, QStringLiteral("RECEIVED"));
    AddLedgerRow(HeadId(QStringLiteral("Inventory")), Units(1), {}, QStringLiteral("GOODS_RECEIPT"), grn);
    // No receipt has this ID, but the report counts references found in the ledger, so it is
    // included.
    AddLedgerRow(HeadId(QStringLiteral("Inventory")), Units(1), {}, QStringLiteral("GRN"), grn + 100);

    // The missing figure is a plain subtraction. For invoices, 2 posted less 2 referenced in the
    // ledger, SI-1 and the draft, gives 0. For receipts, 1 posted less 2 referenced gives -1.
    const QString expected = QStringLiteral(
        "INVENTORY <-> ACCOUNTS GL STATUS\r\n"
        "========================================\r\n"
        "\r\n"
        "Required accounts:\r\n"
        "  Sales of Goods:       %1\r\n"
        "  Cost of Goods Sold:   %2\r\n"
        "  Inventory (asset):    %3\r\n"
        "  Tax Payable:          %4\r\n"
        "  Accounts Receivable:  %5\r\n"
        "  Accounts Payable:     %6\r\n"
        "  Cash in Hand:         %7\r\n"
        "\r\n"
        "Sales Invoices:\r\n"
        "  Posted invoices:      2\r\n"
        "  With ledger entries:  2\r\n"
        "  Missing ledger rows:  0\r\n"
        "\r\n"
        "GRNs:\r\n"
        "  Posted GRNs:          1\r\n"
        "  With ledger entries:  2\r\n"
        "  Missing ledger rows:  -1\r\n")
                                 .arg(HeadId(QStringLiteral("Sales Revenue")))
                                 .arg(HeadId(QStringLiteral("Cost of Goods Sold")))
                                 .arg(HeadId(QStringLiteral("Inventory")))
                                 .arg(HeadId(QStringLiteral("Tax Payable - Sales")))
                                 .arg(HeadId(QStringLiteral("Accounts Receivable")))
                                 .arg(HeadId(QStringLiteral("Accounts Payable")))
                                 .arg(HeadId(QStringLiteral("Cash in Hand")));
    EXPECT_EQ(GetInventoryGLStatus(), expected);
}

} // namespace
