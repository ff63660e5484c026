/*
 * Checks the hints shown while selling: the last sale of a product, what a customer owes, and the
 * due date of an invoice. Invoices and ledger rows are inserted directly, which allows types,
 * statuses and missing balances to be combined freely. What a customer owes comes from invoice
 * balances or, for a party with its own account head, from the ledger.
 */
#include "SalesFixture.h"
#include "core/db/mdlDB.h"
#include "sales/mdlSaleHints.h"

namespace last_sale_test {

using namespace mdlSaleHints;

class LastSaleTest : public SalesTest {
protected:
    // Total is fixed at 100 and AmountPaid at 30, so an invoice stored with a NULL balance counts
    // as 70. The type can be NULL too, and a tenantId of 0 means the fixture's tenant.
    int Sale(const char* number, int party, const char* date, const QVariant& type, const char* status,
             const char* qty, const char* price, const QVariant& balance, int tenantId = 0) const
    {
        const int id = Insert("INSERT INTO tbl_SalesInvoice (TenantID, InvoiceNo, CustomerID, InvoiceDate, InvoiceType, "
                              "Status, Total, AmountPaid, BalanceAmount) VALUES (?, ?, ?, ?, ?, ?, 100, 30, ?)",
                              {tenantId ? tenantId : tenant, QString::fromLatin1(number), party, QString::fromLatin1(date),
                               type, QString::fromLatin1(status), balance},
                              "InvoiceID");
        Exec("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, ProductID, Quantity, UnitPrice) VALUES (?, ?, ?, ?)",
             {id, product, QString::fromLatin1(qty), QString::fromLatin1(price)});
        return id;
    }
    void SetUp() override
    {
        SalesTest::SetUp();
        product = AddProduct("TEA", "5");
        other = AddParty(QStringLiteral("OTHER"), 0);
    }
    int product = 0;
    int other = 0;
};

TEST_F(LastSaleTest, TheNewestTaxInvoiceOfTheTenantGivesTheHint)
{
    EXPECT_EQ(GetLastSaleHint(product, customer), "");
    Sale("SI-1", customer, "2026-03-01", "TAX", "POSTED", "2", "1250", 0);
    Sale("SI-2", customer, "2026-03-04", QVariant(), "DRAFT", "1.5", "7", 0);
    Sale("SI-3", customer, "2026-03-04", "tax", "POSTED", "3", "8", 0);
    Sale("Q-1", customer, "2026-03-09", "QUOTATION", "DRAFT", "9", "9", 0);
    Sale("P-1", customer, "2026-03-09", "PROFORMA", "POSTED", "9", "9", 0);
    Sale("SI-4", customer, "2026-03-09", "TAX", "VOID", "9", "9", 0);
    Sale("SI-5", other, "2026-03-08", "TAX", "POSTED", "4", "6", 0);
    Sale("SI-6", customer, "2026-03-10", "TAX", "POSTED", "9", "9", 0, AddTenant("T2"));
    // SI-2 and SI-3 share the newest date that counts, and the one entered later wins. The
    // quotation, the proforma, the void invoice and the other tenant's invoice are all newer but
    // are passed over.
    EXPECT_EQ(GetLastSaleHint(product, customer), "Last sale to this customer: 2026-03-04  Qty 3 @ 8.00  (SI-3)");
    // Customer 0 widens the search to all customers of the tenant, so SI-5 of the other party is
    // found.
    EXPECT_EQ(GetLastSaleHint(product, 0), "Last sale: 2026-03-08  Qty 4 @ 6.00  (SI-5)");
    EXPECT_EQ(GetLastSaleHint(0, customer), "");
}

TEST_F(LastSaleTest, OutstandingSumsStoredBalancesOfCountedInvoices)
{
    Sale("SI-1", customer, "2026-03-01", "TAX", "POSTED", "1", "1", "40");
    Sale("SI-2", customer, "2026-03-02", QVariant(), "DRAFT", "1", "1", QVariant()); // 100 - 30
    Sale("SI-3", customer, "2026-03-03", "TAX", "CANCELLED", "1", "1", "500");
    Sale("Q-1", customer, "2026-03-03", "QUOTATION", "DRAFT", "1", "1", "500");
    Sale("SI-4", other, "2026-03-03", "TAX", "POSTED", "1", "1", "500");
    // 40 from SI-1 plus 70 from SI-2 gives 110. A draft and an invoice without a type both count,
    // while cancelled invoices and quotations do not.
    EXPECT_EQ(GetCustomerOutstanding(customer), Q("110"));
    EXPECT_EQ(GetCustomerOutstanding(0), Currency());
    EXPECT_EQ(GetCustomerOutstanding(other + 100), Currency());
}

TEST_F(LastSaleTest, APartyWithItsOwnHeadOwesWhatTheLedgerHoldsOnIt)
{
    const int head = AddHead(QStringLiteral("OWES A/C"), GroupId(QStringLiteral("PARTY RECEIVABLE")));
    const int owes = AddParty(QStringLiteral("OWES"), head);
    Sale("SI-1", owes, "2026-03-01", "TAX", "POSTED", "1", "1", "999"); // the invoice's own figure is not read
    const auto row = [&](const char* refType, const char* debit, const char* credit) {
        Exec("INSERT INTO tbl_Ledger (TenantID, BranchID, EntryDate, LedgerDate, AccountHeadID, PartyID, Debit, Credit, "
             "RefType, RefID) VALUES (?, ?, '2026-03-01 00:00:00', '2026-03-01', ?, ?, ?, ?, ?, 1)",
             {tenant, branch, head, owes, QVariant::fromValue(Q(debit)), QVariant::fromValue(Q(credit)),
              QString::fromLatin1(refType)});
    };
    row("OPENING", "300", "0");
    row("SALESINVOICE", "200", "0");
    row("RECEIPT", "0", "150");
    row("CREDITNOTE", "0", "50");
    // Debits of 300 + 200 less credits of 150 + 50 leave 300; reading the invoice would have given
    // 999.
    EXPECT_EQ(GetCustomerOutstanding(owes), Q("300"));
}

TEST_F(LastSaleTest, TheDueDateFollowsTheInvoiceDateByTheTerms)
{
    const QDate day(2026, 1, 15);
    EXPECT_EQ(DueDate(day), QDate(2026, 2, 14)) << "Net 30 by default";
    // "COD" holds no number and falls back to 30 days, while "0 days" is a real zero and keeps the
    // invoice date. Net 45 runs 16 days to the end of January, 28 through February and one more to
    // 1 March.
    for (const auto& [terms, due] : {std::pair{"Net 45", QDate(2026, 3, 1)}, std::pair{"COD", QDate(2026, 2, 14)},
                                     std::pair{"0 days", day}}) {
        // Clears the previous round's row first, so that only one value is stored for the key when
        // DueDate reads it.
        Exec("DELETE FROM tbl_SystemSettings WHERE SettingKey = 'SALES_PAYMENT_TERMS' AND TenantID = ?", {tenant});
        Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'SALES_PAYMENT_TERMS', ?)",
             {tenant, QString::fromLatin1(terms)});
        EXPECT_EQ(DueDate(day), due) << terms;
    }
}

} // namespace last_sale_test
