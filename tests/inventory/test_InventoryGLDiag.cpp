/*
 * Tests the diagnostic layer over the inventory postings: its report, the creation of missing
 * account heads, and the back-fills behind a right and a confirmation. The report must only read,
 * while the other two may write, so the tests count heads or ledger rows around the calls to see
 * which did. A back-fill can end as a refusal, as not run because the answer was no, or as a run
 * with a count and perhaps an error.
 */
#include "InventoryReportFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "reports/mdlInventoryGLDiag.h"

namespace {

class GLDiagTest : public InventoryReportTest {
protected:
    // Adds up heads and groups, so that creating either one is noticed.
    int Heads() const
    {
        return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant})
            + Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {tenant});
    }
    // Deletes by name prefix, so that no similarly named head is left for the report to find as
    // the inventory account.
    void DropInventoryHeads() const
    {
        Exec("DELETE FROM tbl_AccountHead WHERE TenantID = ? AND (AccountName LIKE 'Inventory%' "
             "OR AccountName LIKE 'Stock%')",
             {tenant});
    }
    // Answers the confirmation with a fixed yes or no. The pointer is captured by value but still
    // reaches the caller's counter, which shows whether the question was put at all; it may be
    // null.
    static mdlInventoryGLDiag::Outcome Backfill(mdlInventoryGLDiag::Kind kind, bool yes, int* asked = nullptr)
    {
        return mdlInventoryGLDiag::Backfill(kind, [=](const mdlInventoryGLDiag::Texts&) {
            if (asked)
                ++*asked;
            return yes;
        });
    }
};

} // namespace

TEST_F(GLDiagTest, TheReportWritesNothingAndShowsAMissingHeadAsZero)
{
    DropInventoryHeads();
    const int before = Heads();
    const QString report = mdlInventoryGLDiag::Report();
    EXPECT_EQ(Heads(), before);
    EXPECT_TRUE(report.startsWith(QStringLiteral("INVENTORY <-> ACCOUNTS GL STATUS\r\n") + QString(40, u'=')));
    // The line breaks on both sides pin the whole line, so the 0 cannot be part of a longer
    // number.
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n  Inventory (asset):    0\r\n"))) << report.toStdString();
}

TEST_F(GLDiagTest, EnsuringTheAccountsNeedsTheRightAndSaysSoOnlyWhenDone)
{
    DropInventoryHeads();
    const int before = Heads();
    // No right has been granted yet, so the success text must be absent and the chart unchanged.
    EXPECT_FALSE(mdlInventoryGLDiag::EnsureAccounts().startsWith(QStringLiteral("Inventory accounts ensured.")));
    EXPECT_EQ(Heads(), before);

    Grant({"ACCOUNTHEAD_ADD"});
    // Even with the right, a failing first statement must not be reported as success. The failure
    // is switched off again before the call that is meant to work.
    gConn.FailNthStatement(1);
    EXPECT_FALSE(mdlInventoryGLDiag::EnsureAccounts().startsWith(QStringLiteral("Inventory accounts ensured.")));
    gConn.FailNthStatement(0);
    EXPECT_EQ(mdlInventoryGLDiag::EnsureAccounts(), QStringLiteral("Inventory accounts ensured. Re-running diagnostic."));
    EXPECT_GT(mdlInventoryAccounts::GetInventoryAccountID(), 0);
    EXPECT_FALSE(mdlInventoryGLDiag::Report().contains(QStringLiteral("  Inventory (asset):    0\r\n")));
}

TEST_F(GLDiagTest, BackfillsAskFirstAndCountWhatTheyPosted)
{
    mdlInventoryAccounts::EnsureInventoryAccounts();
    const int customer = AddParty(QStringLiteral("CUSTOMER"), 0);
    const int supplier = AddSupplier(QStringLiteral("SUPPLIER"));
    const int product = AddProduct(QStringLiteral("P"), "2");
    AddInvoiceLine(AddInvoice(QStringLiteral("SI-1"), customer, "100", "0", "100"), product, "1");
    // An invoice without lines has no goods to cost, but it is still posted and counted, which
    // makes 2 below; the draft is not.
    AddInvoice(QStringLiteral("SI-2"), customer, "50", "0", "50");
    AddInvoice(QStringLiteral("SI-D"), customer, "70", "0", "70", QStringLiteral("DRAFT"));
    AddGrnLine(AddGrn(QStringLiteral("G-1"), supplier), product, "2", "5", "5");
    AddGrnLine(AddGrn(QStringLiteral("G-0"), supplier), product, "0", "5", "5"); // worth nothing: no rows

    int asked = 0;
    // The right is checked before the question: the callback would say yes, yet the counter stays
    // at 0.
    EXPECT_FALSE(Backfill(mdlInventoryGLDiag::Kind::SalesInvoices, true, &asked).refusal.isEmpty());
    EXPECT_FALSE(Backfill(mdlInventoryGLDiag::Kind::Grns, true, &asked).refusal.isEmpty());
    EXPECT_EQ(asked, 0);
    Grant({"SALESINVOICE_POST", "GRN_POST"});
    const int rows = LedgerCount();
    // Answering no leaves run false and the ledger as it was.
    EXPECT_FALSE(Backfill(mdlInventoryGLDiag::Kind::SalesInvoices, false).run);
    EXPECT_EQ(LedgerCount(), rows);

    const auto invoices = Backfill(mdlInventoryGLDiag::Kind::SalesInvoices, true);
    EXPECT_TRUE(invoices.run);
    EXPECT_EQ(invoices.count, 2);
    EXPECT_TRUE(invoices.error.isEmpty()) << invoices.error.toStdString();
    const auto grns = Backfill(mdlInventoryGLDiag::Kind::Grns, true);
    EXPECT_EQ(grns.count, 1);
    EXPECT_EQ(Backfill(mdlInventoryGLDiag::Kind::SalesInvoices, true).count, 0);
    const QString report = mdlInventoryGLDiag::Report();
    EXPECT_TRUE(report.contains(QStringLiteral("  Posted invoices:      2\r\n  With ledger entries:  2\r\n"))) << report.toStdString();
    // G-0 is worth nothing and got no rows, so it stays in the report as missing: 2 posted less 1
    // with entries.
    EXPECT_TRUE(report.contains(QStringLiteral("  Posted GRNs:          2\r\n  With ledger entries:  1\r\n"
                                               "  Missing ledger rows:  1\r\n")));
    EXPECT_EQ(mdlInventoryGLDiag::TextsOf(mdlInventoryGLDiag::Kind::Grns).question,
              QStringLiteral("Backfill GL entries for posted GRNs that have no ledger rows?\r\n\r\n"
                             "This adds Dr Inventory / Cr A/P entries for each."));
}
