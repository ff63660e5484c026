/*
 * Runs the posting functions against the fixture's database and reads back the account heads and
 * ledger lines they leave. The first tests settle which head stands for each role: heads already
 * in the chart, heads made on demand, and a party's own head. The later ones post documents
 * through those roles and check the debit and credit pair, the refusals, and what remains when a
 * statement fails midway. The lookups take no tenant argument and work for the one in gTenantID,
 * so a test that changes that global has to put it back. Expected heads are looked up by name
 * after the call under test, because that call may be what creates them.
 */
#include "InventoryFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "schema/mdlSeedInventoryAccounts.h"

namespace {

using namespace mdlInventoryAccounts;

// The helpers bind the fixture's tenant in their SQL, so heads of other tenants never enter a
// count or a lookup made here. AddReceipt alone can be pointed at another tenant.
class InventoryPostingTest : public InventoryTest {
protected:
    // Inactive heads are counted too, so switching a head off does not change the number, while
    // making a new one does.
    int HeadCount() const { return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}); }
    QString CodeOf(const QString& name) const
    {
        return ExecScalar("SELECT AccountCode FROM tbl_AccountHead WHERE TenantID = ? AND AccountName = ?",
                          {tenant, name})
            .toString();
    }
    // The row and its name stay in the chart. That lets a test tell a head that is switched off
    // from one that was never there.
    void Deactivate(const QString& name) const
    {
        Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE TenantID = ? AND AccountName = ?", {tenant, name});
    }
    // Every head goes into the Cash & Bank group whatever its name says, so a test that expects
    // "Stock-in-Hand" to serve as inventory relies on the name, not on the group. The group has to
    // exist for the tenant already.
    int AddNamedHead(const QString& name) { return AddHead(name, GroupId(QStringLiteral("Cash & Bank"))); }
    // A tenantId of 0 stands for the fixture's tenant. Only the number and the tenant are written;
    // customer and amount reach the posting function as arguments.
    int AddReceipt(int tenantId = 0)
    {
        return Insert("INSERT INTO tbl_Receipt (TenantID, ReceiptNo) VALUES (?, 'R-1')", {tenantId ? tenantId : tenant},
                      "ReceiptID");
    }
    int AddPayment()
    {
        return Insert("INSERT INTO tbl_Payment (TenantID, PaymentNo) VALUES (?, 'P-1')", {tenant}, "PaymentID");
    }
};

// Seeds the catalogue, occupies one account code, then ensures the heads twice and compares counts
// with the state just before the first call.
TEST_F(InventoryPostingTest, HeadsAreMadeOncePerTenantBesideTheSeededOnes)
{
    ASSERT_TRUE(mdlSeedInventoryAccounts::SeedInventoryAccounts(tenant));
    // Added before the baseline counts are taken, so it is not part of the five new heads expected
    // below. Its name does not make it the cost of goods head, which is still created beside it.
    AddNamedHead(QStringLiteral("Old cost account"));
    // Occupies 5101, so that the new cost head has to move on to 5102.
    Exec("UPDATE tbl_AccountHead SET AccountCode = '5101' WHERE TenantID = ? AND AccountName = 'Old cost account'",
         {tenant});
    const int groups = Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {tenant});
    const int heads = HeadCount();

    EnsureInventoryAccounts();
    // The default chart brings Sales Revenue, Cash in Hand and Accounts Receivable; the catalogue
    // Stock-in-Hand, Tax Payable - Sales, Purchase Returns and Stock Adjustments. A role one of them
    // stands for keeps it: no Sales of Goods beside Sales Revenue, no Inventory beside Stock-in-Hand.
    EXPECT_EQ(HeadCount(), heads + 5);
    // HeadId gives 0 for a name the chart does not hold, which here means that no second head was
    // made for a role already filled.
    for (const char* kept : {"Sales of Goods", "Inventory", "Tax Payable"})
        EXPECT_EQ(HeadId(QString::fromLatin1(kept)), 0) << kept;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ?", {tenant}), groups + 4);
    EXPECT_EQ(CodeOf(QStringLiteral("Cost of Goods Sold")), "5102") << "5101 is taken: the next free code";
    EXPECT_EQ(CodeOf(QStringLiteral("Tax Payable - Sales")), "2202");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountGroup WHERE TenantID = ? AND GroupName = 'Cost of Sales' "
                    "AND GroupType = 'EXPENSE' AND IsSystem = 1",
                    {tenant}),
              1);
    // The join ties the new head to the new group. Checking the two rows apart would not notice a
    // cost head filed under some other group.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead h JOIN tbl_AccountGroup g ON g.AccountGroupID = "
                    "h.AccountGroupID WHERE h.TenantID = ? AND h.AccountName = 'Cost of Goods Sold' "
                    "AND g.GroupName = 'Cost of Sales' AND h.OpeningType = 'DR' AND h.IsSystem = 1",
                    {tenant}),
              1);

    // The second pass has to find everything in place. It is compared with the same heads + 5, so
    // a single duplicate would show.
    EnsureInventoryAccounts();
    EXPECT_EQ(HeadCount(), heads + 5);

    // Without a tenant nothing is made, and the version batch leaves tenant 0 alone too.
    const int systemHeads = Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 0");
    // The global is what tells EnsureInventoryAccounts whose chart to fill. It goes back to the
    // fixture's tenant before the last count, so later code does not run without one.
    gTenantID = 0;
    EnsureInventoryAccounts();
    EXPECT_TRUE(mdlSeedInventoryAccounts::SeedPostingAccounts(0));
    gTenantID = tenant;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = 0"), systemHeads);
}

// Each case builds a small chart, calls one lookup, and checks both the head returned and whether
// the call had to make heads to answer.
TEST_F(InventoryPostingTest, RoleLookupsKeepToTheirOwnHeads)
{
    struct Case {
        const char* name;
        // A plain function pointer without parameters is enough, since the lookups read the tenant
        // from the global.
        int (*lookup)();
        QStringList activeHeads;
        QStringList inactiveHeads;
        QString expected; // empty: 0
        // True when no active head can fill the role at first, so the lookup runs the ensure pass
        // and the chart grows.
        bool ensures;
    };
    // In the inactive Inventory case the pass does add other heads, so the count rises, yet the
    // lookup gives 0 because the switched-off head is neither used nor replaced. In the "Sales -
    // Products" case Sales Revenue is off and Sales Returns is passed over, so the remaining sales
    // head is taken and nothing is made.
    const Case cases[] = {
        {"stock head stands in for inventory", GetInventoryAccountID,
         {"Stock Adjustments", "Stock-in-Hand"}, {}, "Stock-in-Hand", false},
        {"adjustments are never the inventory head", GetInventoryAccountID, {"Stock Adjustments"}, {}, "Inventory", true},
        {"an inactive Inventory is not made again", GetInventoryAccountID, {}, {"Inventory"}, "", true},
        {"returns and discounts are not sales", GetSalesAccountID,
         {"Sales Returns", "Sales Discounts"}, {"Sales Revenue"}, "Sales of Goods", true},
        {"another sales head stands in", GetSalesAccountID, {"Sales Returns", "Sales - Products"}, {"Sales Revenue"},
         "Sales - Products", false},
        {"tax after the ensure pass", GetSalesTaxAccountID, {}, {}, "Tax Payable - Sales", true},
        {"cost of goods by pattern", GetCOGSAccountID, {"Cost of Imported Goods"}, {}, "Cost of Imported Goods", false},
        {"payables", GetPayablesAccountID, {}, {}, "Accounts Payable", true},
        {"cash", GetCashAccountID, {}, {}, "Cash in Hand", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away what the previous case added or caused to be made, leaving the three heads of
        // the default chart.
        Exec("DELETE FROM tbl_AccountHead WHERE TenantID = ? AND AccountName NOT IN "
             "('Cash in Hand', 'Accounts Receivable', 'Sales Revenue')",
             {tenant});
        // Sales Revenue survives the delete and may have been switched off by an earlier case, so
        // it has to be switched on again.
        Exec("UPDATE tbl_AccountHead SET IsActive = 1 WHERE TenantID = ?", {tenant});
        for (const QString& name : c.activeHeads)
            AddNamedHead(name);
        for (const QString& name : c.inactiveHeads) {
            // Sales Revenue is still in the chart and must not be added twice; Inventory was
            // deleted above and has to be created before it can be switched off.
            if (HeadId(name) == 0)
                AddNamedHead(name);
            Deactivate(name);
        }
        // Taken after the chart is set up, so that a rise can come only from the lookup.
        const int heads = HeadCount();
        // Has to run before HeadId on the next line, because the expected head may not exist until
        // the lookup has made it.
        const int head = c.lookup();
        EXPECT_EQ(head, c.expected.isEmpty() ? 0 : HeadId(c.expected));
        EXPECT_EQ(HeadCount() > heads, c.ensures);
    }
}

// Whatever the chart holds, a sale's first posting resolves every role to the head each later
// one does, also after another kind of document had the missing heads made: a head the business
// holds keeps its role, and one tax payable head is made where it has none.
TEST_F(InventoryPostingTest, EveryDocumentFromTheFirstPostsEachRoleToOneHead)
{
    // The roles one sale touches, resolved in a single call so that the whole map can be compared
    // at once.
    const QList<Role> sale{Role::Receivables, Role::Sales, Role::COGS, Role::Inventory, Role::SalesTax,
                           Role::DiscountAllowed};
    // In the third chart Sales of Goods is added beside the Sales Revenue that is already there,
    // and it is the one that takes the sales role.
    const struct {
        const char* chart;
        QStringList heads; // beside the default chart's
        const char* sales;
        const char* tax;
        const char* inventory;
    } charts[] = {
        {"the default chart alone", {}, "Sales Revenue", "Tax Payable - Sales", "Inventory"},
        {"an earlier tax head and no cost heads", {"Tax Payable"}, "Sales Revenue", "Tax Payable", "Inventory"},
        {"a stock head and its own sales head", {"Sales of Goods", "Stock-in-Hand"}, "Sales of Goods",
         "Tax Payable - Sales", "Stock-in-Hand"},
    };
    for (const auto& c : charts) {
        SCOPED_TRACE(c.chart);
        Exec("DELETE FROM tbl_AccountHead WHERE TenantID = ? AND AccountName NOT IN "
             "('Cash in Hand', 'Accounts Receivable', 'Sales Revenue')",
             {tenant});
        for (const QString& name : c.heads)
            AddNamedHead(name);
        // The first call may create heads. Its result is the reference for the later calls, and it
        // has to come before the HeadId lookups below.
        const std::map<Role, int> first = ResolveRoles(sale);
        EXPECT_EQ(first.at(Role::Sales), HeadId(QString::fromLatin1(c.sales)));
        EXPECT_EQ(first.at(Role::SalesTax), HeadId(QString::fromLatin1(c.tax)));
        EXPECT_EQ(first.at(Role::Inventory), HeadId(QString::fromLatin1(c.inventory)));
        EXPECT_EQ(ResolveRoles(sale), first);
        // A receipt of goods needs heads the sale did not: they are made, the sale's stay.
        const std::map<Role, int> receipt = ResolveRoles({Role::PurchaseTax, Role::Payables, Role::LandedCost});
        EXPECT_GT(receipt.at(Role::LandedCost), 0);
        EXPECT_EQ(ResolveRoles(sale), first);
        // The pattern covers both "Tax Payable" and "Tax Payable - Sales", so a second sales tax
        // head under either name would raise the count to 2, also when the purchase side made it.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ? AND AccountName LIKE 'Tax Payable%'",
                        {tenant}),
                  1);
    }
}

// The same party is asked for as customer and as supplier: its own head answers both, while the
// fallback differs, receivable for one and payable for the other.
TEST_F(InventoryPostingTest, PartiesPostToTheirOwnHeadOrTheControlHead)
{
    EnsureInventoryAccounts();
    const int ownHead = AddNamedHead(QStringLiteral("Acme Ltd"));
    const int withHead = AddParty(QStringLiteral("ACME"), ownHead);
    const int withoutHead = AddParty(QStringLiteral("NOHEAD"), 0);
    // A party of another tenant that carries this tenant's head. A lookup that forgot to check the
    // party's tenant would return ownHead instead of the control head.
    const int theirs = AddParty(QStringLiteral("THEIRS"), ownHead, AddTenant("OTHER"));
    EXPECT_EQ(GetCustomerAccountID(withHead), ownHead);
    EXPECT_EQ(GetSupplierAccountID(withHead), ownHead);
    // The last two ids, 0 and 99999, stand for no party given and a party that does not exist.
    // Both fall back like a party without a head.
    for (const int party : {withoutHead, theirs, 0, 99999}) {
        EXPECT_EQ(GetCustomerAccountID(party), HeadId(QStringLiteral("Accounts Receivable")));
        EXPECT_EQ(GetSupplierAccountID(party), HeadId(QStringLiteral("Accounts Payable")));
    }
}

// Posts one document of each kind and checks that it leaves exactly two lines, the debit first,
// with equal amounts.
TEST_F(InventoryPostingTest, EachDocumentPostsItsPair)
{
    EnsureInventoryAccounts();
    const int supplierHead = AddNamedHead(QStringLiteral("Supplier Co"));
    const int supplier = AddParty(QStringLiteral("SUPPLIER"), supplierHead);
    const int customer = AddParty(QStringLiteral("CUSTOMER"), 0);
    const int priced = AddProduct(QStringLiteral("P1"), "2.5");
    const int lastPriced = AddProduct(QStringLiteral("P2"));
    // The invoice costs what its issues took out of stock (3 x 2.50 + 1.5 x 4), whatever the
    // purchase prices say.
    Exec("UPDATE tbl_Product SET CostPrice = 4, PurchasePrice = NULL, LastPurchasePrice = 9 WHERE ProductID = ?",
         {lastPriced});
    const int invoice = AddInvoice(QStringLiteral("SI-1"), customer, "100", "0", "100");
    AddInvoiceLine(invoice, priced, "3");
    AddInvoiceLine(invoice, lastPriced, "1.5");
    const int grn = AddGrn(QStringLiteral("GRN-1"), supplier);
    // 4 accepted at the order price of 2.25 make the 9.00 expected below. The product's own 2.5
    // would give 10.00.
    AddGrnLine(grn, priced, "4", "0", "2.25");
    AddGrnLine(grn, priced, nullptr, "0", "9", "5"); // no accepted quantity: worth nothing
    AddGrnLine(grn, priced, "2", "0");               // no order line: worth nothing
    const int purchaseReturn = Insert("INSERT INTO tbl_PurchaseReturn (TenantID, ReturnNo, SupplierID, ReturnDate, "
                                      "Total) VALUES (?, 'PR-1', ?, '2026-03-06', 12.5)",
                                      {tenant, supplier}, "PurchaseReturnID");
    const int receipt = AddReceipt();
    const int payment = AddPayment();

    QString error;
    // The cost posting gets its time from the caller. Receipt and payment below are given none,
    // and their lines carry the current time.
    ASSERT_TRUE(PostInvoiceCOGS(invoice, QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QStringLiteral("SI-1"), &error))
        << error.toStdString();
    ASSERT_TRUE(PostGRNToGL(grn, &error)) << error.toStdString();
    ASSERT_TRUE(PostPurchaseReturnToGL(purchaseReturn, &error)) << error.toStdString();
    ASSERT_TRUE(PostReceiptToGL(receipt, customer, Q("40"), QStringLiteral("R-1"), &error)) << error.toStdString();
    ASSERT_TRUE(PostPaymentToGL(payment, supplier, Q("30"), QStringLiteral("P-1"), &error)) << error.toStdString();

    const int cogs = HeadId(QStringLiteral("Cost of Goods Sold"));
    const int inventory = HeadId(QStringLiteral("Inventory"));
    const int cash = HeadId(QStringLiteral("Cash in Hand"));
    const int receivable = HeadId(QStringLiteral("Accounts Receivable"));
    struct Expected {
        QString refType;
        int refId;
        int debitHead, creditHead;
        Currency amount;
        QString narration;
        QString date; // empty: now
    };
    // The supplier has a head of its own, which takes the place of Accounts Payable in three of
    // the pairs. The customer has none, so the receipt credits Accounts Receivable.
    const Expected expected[] = {
        {kCogsRef, invoice, cogs, inventory, Q("13.5"), "COGS for Sales Invoice SI-1", "2026-03-05 10:00:00"},
        {kGrnRef, grn, inventory, supplierHead, Q("9"), "Goods Received Note GRN-1", "2026-03-04 09:00:00"},
        {kPurchaseReturnRef, purchaseReturn, supplierHead, inventory, Q("12.5"), "Purchase Return PR-1",
         "2026-03-06 00:00:00"},
        {kReceiptRef, receipt, cash, receivable, Q("40"), "Receipt R-1", ""},
        {kPaymentRef, payment, supplierHead, cash, Q("30"), "Payment P-1", ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.refType.toStdString());
        const QList<LedgerLine> lines = Lines(e.refType, e.refId);
        // Has to stop the test on a mismatch, since the checks below index both lines.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].head, e.debitHead);
        EXPECT_EQ(lines[0].debit, e.amount);
        EXPECT_TRUE(lines[0].credit.IsZero());
        EXPECT_EQ(lines[1].head, e.creditHead);
        EXPECT_EQ(lines[1].credit, e.amount);
        EXPECT_TRUE(lines[1].debit.IsZero());
        for (const LedgerLine& line : lines) {
            EXPECT_EQ(line.narration, e.narration);
            // The clock moves on between posting and checking, so an undated line may lie up to a
            // minute from now.
            if (!e.date.isEmpty())
                EXPECT_EQ(db::DateTimeText(line.entryDate), e.date);
            else
                EXPECT_LT(std::abs(line.entryDate.secsTo(QDateTime::currentDateTime())), 60);
        }
    }
}

TEST_F(InventoryPostingTest, RefusedDocumentsPostNothingAndSayWhy)
{
    // The heads exist before any attempt, so a refusal cannot come from a missing head.
    EnsureInventoryAccounts();
    const int other = AddTenant("OTHER");
    const int customer = AddParty(QStringLiteral("CUSTOMER"), 0);
    const int product = AddProduct(QStringLiteral("P1"), "2");
    // Posted and with a line worth 1 x 2, so the owner is what stands in the way of posting it.
    // The receipt note below is built the same way.
    const int theirInvoice = AddInvoice(QStringLiteral("SI-9"), customer, "10", "0", "10", "POSTED", other);
    AddInvoiceLine(theirInvoice, product, "1");
    const int theirGrn = AddGrn(QStringLiteral("GRN-9"), customer, "POSTED", other);
    AddGrnLine(theirGrn, product, "1", "0", "5");
    const int theirReceipt = AddReceipt(other);
    const int receipt = AddReceipt();
    const int payment = AddPayment();

    const std::pair<const char*, std::function<bool(QString*)>> refused[] = {
        {"another tenant's invoice",
         [&](QString* e) { return PostInvoiceCOGS(theirInvoice, {}, QStringLiteral("SI-9"), e); }},
        {"no invoice", [&](QString* e) { return PostInvoiceCOGS(99999, {}, QStringLiteral("X"), e); }},
        {"another tenant's receipt note", [&](QString* e) { return PostGRNToGL(theirGrn, e); }},
        {"no purchase return", [&](QString* e) { return PostPurchaseReturnToGL(99999, e); }},
        {"another tenant's receipt",
         [&](QString* e) { return PostReceiptToGL(theirReceipt, customer, Q("5"), QStringLiteral("R-9"), e); }},
        {"receipt of 0", [&](QString* e) { return PostReceiptToGL(receipt, customer, Q("0"), QStringLiteral("R-1"), e); }},
        {"negative payment",
         [&](QString* e) { return PostPaymentToGL(payment, customer, Q("-1"), QStringLiteral("P-1"), e); }},
    };
    // Counted after all the setup. Each refusal has to leave this total unchanged, whatever
    // reference its lines might have carried.
    const int rows = LedgerCount();
    for (const auto& [name, post] : refused) {
        SCOPED_TRACE(name);
        // A fresh string for each case, so a message left by the one before cannot pass for this
        // one's.
        QString error;
        EXPECT_FALSE(post(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(LedgerCount(), rows);
    }

    // Nothing to post is no failure: an invoice whose issue took goods worth 0 out of stock.
    Exec("UPDATE tbl_Product SET CostPrice = 0, PurchasePrice = 0, LastPurchasePrice = 7 WHERE ProductID = ?", {product});
    const int free = AddInvoice(QStringLiteral("SI-2"), customer, "10", "0", "10");
    // 2 x 0 is 0, so no lines are due. If a cost of 0 were taken as missing and the last purchase
    // price used instead, 2 x 7 = 14 would be posted.
    AddInvoiceLine(free, product, "2");
    QString error;
    EXPECT_TRUE(PostInvoiceCOGS(free, {}, QStringLiteral("SI-2"), &error));
    EXPECT_EQ(LedgerCount(), rows);
}

// The posting is repeated while its statements are made to fail, and at the end the document must
// have just its two lines. A failed attempt that kept its debit line would push the count above
// two.
TEST_F(InventoryPostingTest, AFailedStatementLeavesNoHalfPosting)
{
    const int supplier = AddParty(QStringLiteral("SUPPLIER"), 0);
    const int product = AddProduct(QStringLiteral("P1"), "2");
    const int grn = AddGrn(QStringLiteral("GRN-1"), supplier);
    AddGrnLine(grn, product, "3", "0", "4");
    // The first run also makes the tenant's heads, inside the posting.
    FailEachStatementInTurn(
        [&] {
            QString error;
            return PostGRNToGL(grn, &error);
        },
        200);
    EXPECT_EQ(Lines(kGrnRef, grn).size(), 2);

    // The tenant's heads exist by now, so these runs fail inside the posting's own work rather
    // than while heads are being made.
    const int receipt = AddReceipt();
    FailEachStatementInTurn([&] {
        QString error;
        return PostReceiptToGL(receipt, supplier, Q("5"), QStringLiteral("R-1"), &error);
    });
    EXPECT_EQ(Lines(kReceiptRef, receipt).size(), 2);
}

} // namespace
