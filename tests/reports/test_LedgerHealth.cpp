#include "PostingFixture.h"
#include "sales/mdlCreditNotePosting.h"
#include "reports/mdlLedgerHealth.h"
#include "schema/mdlSeedActionKeys.h"

using namespace mdlLedgerHealth;

namespace {

class LedgerHealthTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        head = HeadId("Cash in Hand");
        Exec("UPDATE tbl_Role SET RoleName = 'Administrator' WHERE RoleID = ?", {role});
        Grant({mdlSeedActionKeys::kLedgerCheckKey});
    }
    int Sales(const char* status, const QVariant& type, int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, Status, InvoiceType) VALUES (?, 'SI', ?, ?)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(status), type}, "InvoiceID");
    }
    int Receipt(const QVariant& cancelled)
    {
        return Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo, IsCancelled) VALUES (?, 'RC', ?)",
                      {tenant, cancelled}, "ReceiptID");
    }
    void Post(const char* refType, int refId, int tenantId = 0)
    {
        AddLedgerRow(head, Money("1"), {}, QString::fromLatin1(refType), refId, tenantId);
        AddLedgerRow(head, {}, Money("1"), QString::fromLatin1(refType), refId, tenantId);
    }
    QList<int> Counts() const
    {
        QList<int> counts;
        for (const MissingPostings& row : CountMissingPostings())
            counts << row.count;
        return counts;
    }
    int head = 0;
};

const QStringList kSources = {"Sales Invoices",
                              "Credit Notes",
                              "Till Sales",
                              "Till Refunds",
                              "Supplier Invoices",
                              "Goods Received Notes",
                              "Receipts",
                              "Payments",
                              "Purchase Returns"};

} // namespace

TEST_F(LedgerHealthTest, AnEmptyTenantIsHealthy)
{
    QStringList sources;
    for (const MissingPostings& row : CountMissingPostings())
        sources << row.source;
    EXPECT_EQ(sources, kSources);
    EXPECT_EQ(Counts(), QList<int>(9, 0));
    const auto unbalanced = LoadUnbalancedReferences();
    ASSERT_TRUE(unbalanced);
    EXPECT_TRUE(unbalanced->rows.isEmpty());
    EXPECT_FALSE(unbalanced->cut);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(LedgerHealthTest, MissingPostingsCountTheTenantsLiveDocumentsByTheTypesTheirPostingsWrite)
{
    const int other = AddTenant("OTHER");
    // Sales invoices: posted or completed tax invoices (a missing type is TAX).
    Sales("POSTED", "TAX");
    Sales("completed", QVariant());
    Post("SALESINVOICE", Sales("POSTED", "TAX"));
    Post("SALES_INVOICE", Sales("POSTED", "TAX"));
    Sales("DRAFT", "TAX");
    Sales("POSTED", "PROFORMA");
    Sales("POSTED", "TAX", other);
    // Credit notes: any live one; a cancelled one is never posted, so never missing.
    AddCreditNote("CN-1", customer, Money("5"));
    Post("CREDIT_NOTE", AddCreditNote("CN-2", customer, Money("5")));
    AddCreditNote("CN-3", customer, Money("5"), "CANCELLED");
    // POS: completed sales post POSSALE, refunds POS_REFUND.
    AddTransaction("S-1", Money("5"), false);
    Post("POSSALE", AddTransaction("S-2", Money("5"), false));
    AddTransaction("S-3", Money("5"), false, "VOID");
    AddTransaction("R-1", Money("5"), true);
    AddTransaction("R-2", Money("5"), true);
    Post("POS_REFUND", AddTransaction("R-3", Money("5"), true));
    AddTransaction("R-4", Money("5"), true, "OPEN");
    // Nothing posts supplier invoices.
    for (const char* status : {"RECEIVED", "POSTED", "COMPLETED"})
        Exec("INSERT INTO tbl_SupplierInvoice (TenantID, Status) VALUES (?, ?)", {tenant, QString::fromLatin1(status)});
    Exec("INSERT INTO tbl_GoodsReceiptNote (TenantID, Status) VALUES (?, 'RECEIVED')", {tenant});
    Exec("INSERT INTO tbl_GoodsReceiptNote (TenantID, Status) VALUES (?, 'REJECTED')", {tenant});
    // Receipts: a cancelled one is not missing; another tenant's rows are no posting of ours.
    Receipt(0);
    Receipt(QVariant());
    Receipt(1);
    Post("RECEIPT", Receipt(0));
    Post("RECEIPT", Receipt(0), other);
    Exec("INSERT INTO tbl_Payment (TenantID, PaymentNo, IsCancelled) VALUES (?, 'PY', 0)", {tenant});
    Exec("INSERT INTO tbl_PurchaseReturn (TenantID, Status) VALUES (?, 'POSTED')", {tenant});
    Exec("INSERT INTO tbl_PurchaseReturn (TenantID, Status) VALUES (?, 'PENDING')", {tenant});

    EXPECT_EQ(Counts(), (QList<int>{2, 1, 1, 2, 0, 1, 3, 1, 1}));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(LedgerHealthTest, StatusGradesTheCount)
{
    const struct {
        int count;
        const char* status;
    } cases[] = {{0, "OK"}, {1, "MINOR"}, {4, "MINOR"}, {5, "ATTENTION"}, {1234, "ATTENTION"}};
    for (const auto& c : cases)
        EXPECT_EQ(MissingStatus(c.count), c.status) << c.count;
}

TEST_F(LedgerHealthTest, UnbalancedReferencesDifferByMoreThanACentLargestFirst)
{
    const auto add = [&](const QVariant& refType, const QVariant& refId, const char* debit, const char* credit,
                         int tenantId = 0) {
        Exec("INSERT INTO tbl_Ledger (TenantID, EntryDate, AccountHeadID, Debit, Credit, RefType, RefID) "
             "VALUES (?, '2026-03-01', ?, ?, ?, ?, ?)",
             {tenantId ? tenantId : tenant, head, QVariant::fromValue(Money(debit)),
              QVariant::fromValue(Money(credit)), refType, refId});
    };
    add("JV", 1, "100.01", "100.00"); // exactly a cent: balanced enough
    add("JV", 2, "100.02", "0");
    add("JV", 2, "0", "100.00");
    add("JV", 3, "10", "0");
    add("JV", 3, "0", "60.50"); // credits exceed debits
    add("OPENING", 0, "500", "0"); // id 0 and a missing id form one group
    add("OPENING", QVariant(), "0", "200");
    add(QVariant(), 7, "900", "0"); // no reference type
    add("", 8, "900", "0");
    add("JV", 9, "900", "0", AddTenant("OTHER"));

    const auto list = LoadUnbalancedReferences();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rows.size(), 3);
    EXPECT_FALSE(list->cut);
    EXPECT_EQ(list->rows[0].refType, "OPENING");
    EXPECT_EQ(list->rows[0].refId, 0);
    EXPECT_EQ(list->rows[0].totalDebit, Money("500"));
    EXPECT_EQ(list->rows[0].totalCredit, Money("200"));
    EXPECT_EQ(list->rows[0].Difference(), Money("300"));
    EXPECT_EQ(list->rows[1].refId, 3);
    EXPECT_EQ(list->rows[1].Difference(), Money("-50.50"));
    EXPECT_EQ(list->rows[2].refId, 2);
    EXPECT_EQ(list->rows[2].Difference(), Money("0.02"));
}

TEST_F(LedgerHealthTest, TheUnbalancedListStopsAtTwoHundredAndSaysSo)
{
    {
        db::Transaction tx(gConn);
        for (int i = 1; i <= 250; ++i)
            AddLedgerRow(head, Currency::FromUnits(i), {}, "JV", i);
        ASSERT_TRUE(tx.Commit());
    }
    auto list = LoadUnbalancedReferences();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows.size(), kUnbalancedShown);
    EXPECT_TRUE(list->cut);
    EXPECT_EQ(list->rows.first().refId, 250);
    EXPECT_EQ(list->rows.last().refId, 51);

    Exec("DELETE FROM tbl_Ledger WHERE TenantID = ? AND RefID <= 50", {tenant});
    list = LoadUnbalancedReferences();
    EXPECT_EQ(list->rows.size(), kUnbalancedShown);
    EXPECT_FALSE(list->cut) << "exactly two hundred: nothing left out";
}

TEST_F(LedgerHealthTest, OnlyTheHolderOfTheCheckChecksAndRepostsAndTheCountIsWhatWasPosted)
{
    const int a = AddCreditNote("CN-A", customer, Money("5"));
    AddCreditNote("CN-0", customer, Money("0")); // cannot post: stays missing, not counted as posted
    AddTransaction("R-1", Money("5"), true);
    AddHead("Sales - POS Cash", GroupId("Sales Income")); // the head a POS sale credits, its refund debits

    EXPECT_TRUE(MayCheckLedger()) << "a role holding the check's right";
    EXPECT_EQ(RepostMissingCreditNotes(), 1);
    EXPECT_EQ(RepostMissingPOSRefunds(), 1);
    EXPECT_EQ(RepostMissingCreditNotes(), 0);
    EXPECT_EQ(Counts()[1], 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'CREDIT_NOTE' AND RefID = ?", {a}), 2);

    AddCreditNote("CN-B", customer, Money("5"));
    RevokeAll();
    EXPECT_FALSE(MayCheckLedger());
    EXPECT_EQ(RepostMissingCreditNotes(), std::nullopt);
    EXPECT_EQ(RepostMissingPOSRefunds(), std::nullopt);
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts.first(), LedgerCheckRefusal());
    EXPECT_TRUE(msgs.texts.first().contains(mdlSeedActionKeys::kLedgerCheckKey)) << msgs.texts.first().toStdString();
    EXPECT_EQ(Counts()[1], 2) << "nothing was posted";

    gLoginScope = QStringLiteral("PARTY");
    EXPECT_FALSE(MayCheckLedger());
    SignInSuper();
    EXPECT_TRUE(MayCheckLedger());
}
