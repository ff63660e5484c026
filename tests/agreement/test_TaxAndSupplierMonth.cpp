// A buying month (receipts billed and unbilled, bills paid by name and on account, a return
// with its tax) and a selling month (taxed and exempt lines, credit notes of each), after
// which the tax heads hold the documents' tax, every page that says what the supplier is owed
// says what his ledger says, and every amount in the books is to the cent.
#include "AgreementFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "purchasing/mdlSupplierPayment.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlDocHistoryReport.h"
#include "reports/mdlPartyStatement.h"
#include "sales/mdlSalesCreditNote.h"

namespace tax_and_supplier_month_test {

const QDate kMonthStart(2026, 3, 1);
const QDate kMonthEnd(2026, 3, 31);

class TaxAndSupplierMonthTest : public AgreementTest {
protected:
    void SetUp() override
    {
        AgreementTest::SetUp();
        Grant({"PURCHASERETURN_ADD", "PURCHASERETURN_APPROVE", "CREDITNOTE_APPROVE"});
        lamp = AddProduct("LAMP", "13", "100", "6");
        book = AddProduct("BOOK", "9.50", "100", "8");
        Exec("UPDATE tbl_Product SET TaxRate = 20 WHERE ProductID = ?", {lamp});
    }
    QString BillNo(int grn) const
    {
        return ExecScalar("SELECT SupplierInvoiceNo FROM tbl_SupplierInvoice WHERE TenantID = ? AND GRNID = ?",
                          {tenant, grn})
            .toString();
    }
    mdlPaymentLine::PaymentLines Cash(const char* amount) const
    {
        return {{.methodId = cash, .methodType = QStringLiteral("CASH"), .amount = Q(amount)}};
    }
    static mdlDocReport::Report Run(const mdlDocReport::Design& design, const mdlDocReport::Filter& filter)
    {
        mdlDocReport::Report report;
        QString error;
        EXPECT_TRUE(mdlDocReport::Run(design, filter, &report, &error)) << error.toStdString();
        return report;
    }

    int lamp = 0;
    int book = 0;
};

TEST_F(TaxAndSupplierMonthTest, TheTaxHeadsAndTheSuppliersPagesEqualTheDocumentsAndHisLedger)
{
    // Buying: 10 lamps at 6.00 + 20 % billed, 5 exempt books at 8.00 not billed, 4 lamps billed.
    const int first = ReceiveGoods(lamp, 10, "6", 0, 20, QDate(2026, 3, 2));
    BillReceipt(first, QDate(2026, 3, 3));
    const int unbilled = ReceiveGoods(book, 5, "8", 0, 0, QDate(2026, 3, 5));
    const int third = ReceiveGoods(lamp, 4, "6", 0, 20, QDate(2026, 3, 10));
    BillReceipt(third, QDate(2026, 3, 11));
    // 30.00 paid naming the first bill, 20.00 on account, 2 lamps sent back naming no bill.
    mdlMoneyDoc::Header paid{.date = QDateTime(QDate(2026, 3, 12), QTime(9, 0)), .partyId = supplier};
    ASSERT_GT(mdlSupplierPayment::SavePaymentForBills(paid, Cash("30"), BillNo(first), message), 0)
        << message.toStdString();
    mdlMoneyDoc::Header onAccount{.date = QDateTime(QDate(2026, 3, 15), QTime(9, 0)),
                                  .partyId = supplier,
                                  .referenceType = QStringLiteral("GENERAL")};
    ASSERT_GT(mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Payment, onAccount, Cash("20")), 0);
    mdlPurchaseReturn::PurchaseReturn sentBack{.returnDate = QDate(2026, 3, 18),
                                               .supplierID = supplier,
                                               .reason = QStringLiteral("Broken"),
                                               .lines = {{.productID = lamp, .quantity = Q("2"), .unitCost = Q("6")}}};
    ASSERT_TRUE(mdlPurchaseReturn::SaveReturn(&sentBack, &message)) << message.toStdString();
    ASSERT_TRUE(mdlPurchaseReturn::PostReturn(sentBack.returnID, &message)) << message.toStdString();
    EXPECT_EQ(sentBack.tax, Q("2.40"));

    // Selling: 4 taxed lamps and 2 exempt books, then 2 lamps; a note of each kind of line.
    const int sale = PostInvoice({Line(lamp, "4", "13", "0", "20"), Line(book, "2", "9.50")}, QDate(2026, 3, 6));
    const int second = PostInvoice({Line(lamp, "2", "13", "0", "20")}, QDate(2026, 3, 8));
    const auto lineOf = [](int invoice, int number) {
        return Count("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND LineNumber = ?",
                     {invoice, number});
    };
    const struct {
        int invoice;
        QString selection;
        const char* tax;
    } notes[] = {
        {sale, QStringLiteral("%1|2").arg(lineOf(sale, 2)), "0.00"},    // the exempt books
        {sale, QStringLiteral("%1|1").arg(lineOf(sale, 1)), "2.60"},    // one lamp
        {second, QStringLiteral("%1|2").arg(lineOf(second, 1)), "5.20"}, // the whole second invoice
    };
    for (const auto& n : notes) {
        const int note = mdlSalesCreditNote::CreateLinkedCreditNote(n.invoice, n.selection, QStringLiteral("returned"),
                                                                     false, &message, QDate(2026, 3, 20));
        ASSERT_GT(note, 0) << message.toStdString();
        EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT TaxAmount FROM tbl_CreditNote WHERE CreditNoteID = ?", {note})),
                  Q(n.tax));
    }

    // The tax heads hold the documents' tax: 12.00 + 4.80 - 2.40 reclaimable, 10.40 + 5.20 - 2.60 - 5.20 owed.
    const auto documentsTax = [&](const char* sql) { return Currency::FromVariant(ExecScalar(sql, {tenant})); };
    const Currency purchaseTax = documentsTax("SELECT SUM(TaxAmount) FROM tbl_SupplierInvoice WHERE TenantID = ?")
        - documentsTax("SELECT SUM(TaxAmount) FROM tbl_PurchaseReturn WHERE TenantID = ? AND Status = 'POSTED'");
    const Currency salesTax = documentsTax("SELECT SUM(TaxAmount) FROM tbl_SalesInvoice WHERE TenantID = ?")
        - documentsTax("SELECT SUM(TaxAmount) FROM tbl_CreditNote WHERE TenantID = ?");
    EXPECT_EQ(purchaseTax, Q("14.40"));
    EXPECT_EQ(salesTax, Q("7.80"));
    EXPECT_EQ(HeadBalance(mdlInventoryAccounts::GetPurchaseTaxAccountID()), purchaseTax);
    EXPECT_EQ(-HeadBalance(mdlInventoryAccounts::GetSalesTaxAccountID()), salesTax);
    EXPECT_EQ(HeadBalance(customerHead), Q("46.80")); // 81.40 + 31.20 - 19.00 - 15.60 - 31.20

    // The supplier's ledger: 72.00 + 40.00 + 28.80 - 30.00 - 20.00 - 14.40, and every page says it.
    const Currency owed = -HeadBalance(supplierHead);
    EXPECT_EQ(owed, Q("76.40"));
    mdlPartyStatement::Statement statement;
    QString error;
    ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Supplier, supplier, QStringLiteral("SUPPLIER ONE"),
                                        kMonthStart, kMonthEnd, &statement, &error))
        << error.toStdString();
    EXPECT_EQ(statement.Closing(), owed);
    mdlDocReport::Filter month;
    month.from = kMonthStart;
    month.to = kMonthEnd;
    month.status = QStringLiteral("ALL");
    const mdlDocReport::Report history = Run(mdlDocHistoryReport::PurchaseHistory(), month);
    EXPECT_EQ(history.sums[2], owed);
    mdlDocReport::Filter asOf;
    asOf.asOf = kMonthEnd;
    const mdlDocReport::Report aging = Run(mdlDocAgingReport::SupplierAging(), asOf);
    ASSERT_EQ(aging.rows.size(), 1);
    EXPECT_EQ(aging.rows.at(0).shown.last(), owed.Format());
    // What the payment's lookup says each bill owes, the money naming no bill off the oldest.
    Currency looked;
    const struct {
        int grn;
        const char* owes;
    } bills[] = {{first, "7.60"}, {unbilled, "40.00"}, {third, "28.80"}};
    for (const auto& b : bills) {
        const auto bill = mdlSupplierBillPaid::FindBill(supplier, BillNo(b.grn), false, &error);
        ASSERT_TRUE(bill && bill->id > 0) << error.toStdString();
        EXPECT_EQ(bill->owed, Q(b.owes)) << bill->number.toStdString();
        looked += bill->owed;
    }
    EXPECT_EQ(looked, owed);

    // Every document's rows balance, every amount in the books to the cent.
    auto docs = gConn.Query(QStringLiteral("SELECT RefType, RefID, SUM(Debit) AS D, SUM(Credit) AS C FROM tbl_Ledger "
                                           "WHERE TenantID = ? GROUP BY RefType, RefID"),
                            {tenant});
    ASSERT_TRUE(docs.has_value());
    for (; !docs->Eof(); docs->MoveNext()) {
        const std::string doc = docs->Text("RefType").toStdString() + " " + std::to_string(docs->Int("RefID"));
        EXPECT_EQ(docs->Money("D"), docs->Money("C")) << doc;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND (ROUND(Debit, 2) <> Debit "
                    "OR ROUND(Credit, 2) <> Credit)",
                    {tenant}),
              0);
}

} // namespace tax_and_supplier_month_test
