/*
 * Checks which commission rows an invoice earns, at what rate and for whom, and the policy flags
 * read beside it. The fixture writes salesmen, rules, invoices and lines straight into the tables,
 * calls PostInvoiceCommission by itself and compares tbl_Commission as text through Rows(). The
 * tenant's policy row decides whether the invoice total or the single lines earn. Scope, rules and
 * lines must be in place before the call, because an invoice that has earned once does not earn
 * again.
 */
#include "InventoryFixture.h"
#include "core/db/mdlDB.h"

#include "sales/mdlSalesCommission.h"
#include "sales/mdlSalesPolicy.h"
#include "schema/mdlSalesRulesTables.h"

namespace sales_commission_test {

using namespace mdlSalesCommission;
using namespace mdlSalesPolicy;

class SalesCommissionTest : public InventoryTest {
protected:
    // Scope() only updates, so the tenant's policy row must exist before a test calls it.
    void SetUp() override
    {
        InventoryTest::SetUp();
        ASSERT_TRUE(mdlSalesRulesTables::SeedSalesPolicy(tenant));
    }
    int Salesman(const char* name, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, PartyType) VALUES (?, ?, 'Salesman')",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(name)}, "PartyID");
    }
    // A default QVariant stands for NULL, which leaves salesman, product or category open. active
    // is a QVariant as well, so that a test can store NULL as distinct from 0.
    void Rule(const char* scope, const char* percent, const char* minAmount = "0", const QVariant& salesman = {},
              const QVariant& product = {}, const QVariant& category = {}, int priority = 100,
              const QVariant& active = 1) const
    {
        Exec("INSERT INTO tbl_CommissionRule (TenantID, RuleName, ScopeType, SalesmanPartyID, ProductID, CategoryName, "
             "MinAmount, CommissionPercent, Priority, IsActive) VALUES (?, 'R', ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, QString::fromLatin1(scope), salesman, product, category, QString::fromLatin1(minAmount),
              QString::fromLatin1(percent), priority, active});
    }
    void Scope(const char* scope) const
    {
        Exec("UPDATE tbl_SalesPolicy SET CommissionScope = ? WHERE TenantID = ?", {QString::fromLatin1(scope), tenant});
    }
    // The invoice goes in already POSTED, since other states earn nothing. Its number comes from
    // the total, so two invoices of 100 are both SI-100 and tests must tell them apart by the
    // returned id. A tenantId of 0 is passed on for the fixture's own tenant.
    int Invoice(const char* total, int salesman, int tenantId = 0)
    {
        const int id = AddInvoice(QStringLiteral("SI-%1").arg(QString::fromLatin1(total)), 0, total, "0", total,
                                  QStringLiteral("POSTED"), tenantId);
        Exec("UPDATE tbl_SalesInvoice SET SalesmanID = ? WHERE InvoiceID = ?", {salesman, id});
        return id;
    }
    // Without a salesman the line stores NULL, the case in which line scope turns to the header's
    // salesman.
    void Line(int invoice, int product, const char* amount, const QVariant& salesman = {}) const
    {
        Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, LineAmount, SalesmanID) "
             "VALUES (?, ?, 1, ?, ?)",
             {invoice, product, QString::fromLatin1(amount), salesman});
    }
    // "party source amount percent" per row, in the order written.
    QStringList Rows() const
    {
        QStringList rows;
        auto rs = OpenRS(QStringLiteral("SELECT PartyID, SourceType, BaseAmount, CommissionPercent, CommissionAmount, "
                                        "Status, Notes FROM tbl_Commission WHERE TenantID = ? ORDER BY CommissionID"),
                         {tenant});
        // Amounts are written with two decimals, so a rule stored as 2 reads 2.00% in the expected
        // rows.
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4% %5 %6")
                        .arg(rs->Int(QStringLiteral("PartyID")))
                        .arg(rs->Text(QStringLiteral("SourceType")), rs->Money(QStringLiteral("BaseAmount")).ToString(2),
                             rs->Money(QStringLiteral("CommissionPercent")).ToString(2),
                             rs->Money(QStringLiteral("CommissionAmount")).ToString(2),
                             rs->Text(QStringLiteral("Status")));
        return rows;
    }
};

TEST_F(SalesCommissionTest, PolicyFlagsDefaultWithoutARowAndReadTheTenantsRow)
{
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesPolicy WHERE TenantID = ?", {tenant}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesPolicy WHERE TenantID = 0"), 0);
    // The scope is stored in lower case on purpose: GetCommissionScope returns it as it stands.
    Exec("UPDATE tbl_SalesPolicy SET CustomerMandatory = 1, POSSalesmanMandatory = 1, CommissionScope = 'line' "
         "WHERE TenantID = ?",
         {tenant});
    EXPECT_TRUE(IsCustomerMandatory());
    EXPECT_FALSE(IsSalesmanMandatory());
    EXPECT_FALSE(IsPOSCustomerMandatory());
    EXPECT_TRUE(IsPOSSalesmanMandatory());
    EXPECT_EQ(GetCommissionScope(), "line");
    // With the row gone the flags read false and the scope INVOICE, so the values read a moment
    // ago must not linger.
    Exec("DELETE FROM tbl_SalesPolicy WHERE TenantID = ?", {tenant});
    EXPECT_FALSE(IsCustomerMandatory());
    EXPECT_FALSE(IsPOSSalesmanMandatory());
    EXPECT_EQ(GetCommissionScope(), "INVOICE");
}

TEST_F(SalesCommissionTest, InvoiceScopeEarnsByAmountTierOnce)
{
    const int sam = Salesman("SAM");
    Rule("DEFAULT", "2");
    Rule("DEFAULT", "3", "5000");
    const int below = Invoice("4999.99", sam);
    const int at = Invoice("5000", sam);
    const int none = Invoice("-10", sam);
    // The first invoice is listed twice, so its second pass must succeed without adding a row.
    for (int id : {below, at, none, below})
        EXPECT_TRUE(PostInvoiceCommission(id));
    Scope("LINE");
    // The line gives the line scope something to earn on; without it the repeated post would prove
    // nothing.
    Line(below, AddProduct("P1"), "4999.99");
    EXPECT_TRUE(PostInvoiceCommission(below)); // already earned under the other scope
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("%1 SALES_INVOICE 4999.99 2.00% 100.00 PENDING").arg(sam),
                                   QStringLiteral("%1 SALES_INVOICE 5000.00 3.00% 150.00 PENDING").arg(sam)}));
}

// The first line names nobody and earns the header's salesman 1% of 100, which is 1.00. The second
// names its own, whose category rule gives 5% of 200, which is 10.00.
TEST_F(SalesCommissionTest, LineScopeFallsBackToTheHeaderSalesman)
{
    Scope("LINE");
    const int head = Salesman("HEAD"), own = Salesman("OWN");
    const int product = AddProduct("P1");
    Exec("UPDATE tbl_Product SET Category = 'TOOLS' WHERE ProductID = ?", {product});
    Rule("DEFAULT", "1");
    // The rule says "Tools" and the product "TOOLS": categories match without regard to case.
    Rule("SALESMAN_CATEGORY", "5", "0", own, {}, "Tools");
    const int invoice = Invoice("300", head);
    Line(invoice, product, "100");
    Line(invoice, product, "200", own);
    // A line of zero amount writes no row, even with a salesman and a matching rule.
    Line(invoice, product, "0", own);
    EXPECT_TRUE(PostInvoiceCommission(invoice));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("%1 SALES_INVOICELINE 100.00 1.00% 1.00 PENDING").arg(head),
                                   QStringLiteral("%1 SALES_INVOICELINE 200.00 5.00% 10.00 PENDING").arg(own)}));
    EXPECT_TRUE(PostInvoiceCommission(invoice));
    EXPECT_EQ(Rows().size(), 2);

    // Neither header nor line names a salesman here, so the post succeeds and nobody earns.
    const int orphan = Invoice("50", 0);
    Line(orphan, product, "50");
    EXPECT_TRUE(PostInvoiceCommission(orphan));
    EXPECT_EQ(Rows().size(), 2);
}

// All rules share priority 100, so the scope alone decides. Product 8 takes the salesman and
// product rule at 6, product 7 the product rule at 3 ahead of its category's 2, product 9 in TOOLS
// the category's 2, and product 9 without a category falls to the default 1.
TEST_F(SalesCommissionTest, RuleScopesRankFromTheMostSpecific)
{
    const int sam = Salesman("SAM"), other = Salesman("OTHER");
    // The default rule names another salesman yet still applies to SAM: that column does not
    // narrow this scope.
    Rule("DEFAULT", "1", "0", other);
    Rule("CATEGORY", "2", "0", {}, {}, "tools");
    Rule("PRODUCT", "3", "0", {}, 7);
    Rule("SALESMAN", "4", "0", sam, 7); // carries a product: never matches
    Rule("SALESMAN", "5", "0", sam, {}, {}, 100, 0);
    // IsActive is NULL here and counts as active, unlike the 0 in the rule before.
    Rule("SALESMAN_PRODUCT", "6", "0", sam, 8, {}, 100, QVariant());
    // A scope the lookup does not know is passed over, so 9 never comes back.
    Rule("odd", "9");
    struct Case {
        int product;
        const char* category;
        const char* percent;
    } cases[] = {{8, "", "6"}, {7, "TOOLS", "3"}, {9, "TOOLS", "2"}, {9, "", "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(FindCommissionRule(sam, c.product, QString::fromLatin1(c.category), Q("1"), Q("10")).percent,
                  Q(c.percent))
            << c.product << c.category;
    Exec("UPDATE tbl_CommissionRule SET IsActive = 0 WHERE TenantID = ?", {tenant});
    // A ruleId of 0 means that no rule matched.
    EXPECT_EQ(FindCommissionRule(sam, 8, {}, Q("1"), Q("10")).ruleId, 0);
}

TEST_F(SalesCommissionTest, ReadsOnlyTheTenantsInvoiceAndJoinsThePostsTransaction)
{
    const int sam = Salesman("SAM");
    Rule("DEFAULT", "10");
    const int foreignTenant = AddTenant("OTHER");
    const int foreign = Invoice("100", sam, foreignTenant);
    // Another tenant's invoice is no error: the call returns true and writes nothing.
    EXPECT_TRUE(PostInvoiceCommission(foreign));
    for (const char* status : {"DRAFT", "VOID"}) {
        const int unposted = Invoice("100", sam);
        Exec("UPDATE tbl_SalesInvoice SET Status = ? WHERE InvoiceID = ?", {QString::fromLatin1(status), unposted});
        EXPECT_TRUE(PostInvoiceCommission(unposted)) << status;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Commission"), 0) << "only a posted invoice of the tenant's earns";

    const int invoice = Invoice("100", sam);
    // The commission must vanish with the caller's rollback, so the post may not commit on its
    // own. This also leaves the invoice unearned for the loop below.
    gConn.BeginTrans();
    EXPECT_TRUE(PostInvoiceCommission(invoice));
    gConn.RollbackTrans();
    EXPECT_TRUE(Rows().isEmpty());
    int failing = 1;
    // Fails the first statement, then the second and so on, until the post runs through with no
    // failure hit. Each failed round must return false and leave no row behind.
    for (;; ++failing) {
        gConn.FailNthStatement(failing);
        const bool posted = PostInvoiceCommission(invoice);
        // Switched off before Rows() runs, so that the check's own query cannot be the one that
        // fails.
        gConn.FailNthStatement(0);
        if (posted)
            break;
        EXPECT_TRUE(Rows().isEmpty()) << failing;
    }
    EXPECT_GT(failing, 2); // the one read (scope, earned test, invoice, rules) and the insert each fail the post
    EXPECT_EQ(Rows().size(), 1);
}

} // namespace sales_commission_test
