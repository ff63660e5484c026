// What a receipt costs reaches the product: its prices, the price history, the cost of goods
// of a later sale and the purchase return's default cost; and what is paid on the receipt
// reaches its supplier bill.
#include "FaultSweep.h"
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventoryAccounts.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "purchasing/mdlPurchaseReturnVoid.h"
#include "purchasing/mdlSupplierBillPaid.h"
#include "purchasing/mdlSupplierInvoice.h"
#include "purchasing/mdlSupplierPayment.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlDocHistoryReport.h"
#include "sales/mdlSales.h"

namespace receipt_costs_test {

class ReceiptCostTest : public PurchasingTest {
public:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        Grant({"SALESINVOICE_POST"});
        product = AddProduct(QStringLiteral("PC"));
        Exec("UPDATE tbl_Product SET AutoUpdateSellingPrice = 1, ProfitMarginPct = 25, SalesPrice = 1 "
             "WHERE ProductID = ?",
             {product});
    }
    int Receive(int quantity, const char* cost)
    {
        return SaveReceipt(ApprovedOrder({{product, quantity, cost}}));
    }
    // Last purchase price, purchase price, average cost and selling price.
    QString Prices() const
    {
        auto rs = OpenRS("SELECT * FROM tbl_Product WHERE ProductID = ?", {product});
        QStringList prices;
        for (const char* column : {"LastPurchasePrice", "PurchasePrice", "AverageCost", "SalesPrice"})
            prices << rs->Money(QString::fromLatin1(column)).ToString(4);
        return prices.join(QLatin1Char(' '));
    }
    // The receipt's price changes as "field old new type", in the order written.
    QStringList History(int grn) const
    {
        QStringList rows;
        for (auto rs = OpenRS("SELECT * FROM tbl_PriceChangeHistory WHERE ReferenceType = 'GRN' AND ReferenceID = ? "
                              "AND TenantID = ? AND ProductID = ? ORDER BY ChangeID",
                              {grn, tenant, product});
             rs && !rs->Eof(); rs->MoveNext())
            rows << QStringList{rs->Text("FieldName"), rs->Text("OldValue"), rs->Text("NewValue"),
                                rs->Text("ChangeType")}
                        .join(QLatin1Char(' '));
        return rows;
    }
    QString Stock() const
    {
        auto rs = OpenRS("SELECT SUM(QuantityOnHand) AS Q, MAX(CostPrice) AS C FROM tbl_Stock WHERE TenantID = ? "
                         "AND ProductID = ?",
                         {tenant, product});
        return rs->Money("Q").ToString(0) + QStringLiteral(" @ ") + rs->Money("C").ToString(4);
    }
    Currency LineCost(int grn) const
    {
        return Currency::FromVariant(ExecScalar("SELECT UnitCost FROM tbl_GoodsReceiptNoteLine WHERE GRNID = ?", {grn}));
    }
    // A posted tax invoice for the quantity at the price.
    int Sell(int quantity, const char* price)
    {
        const QVariant total = QVariant::fromValue(Q(price) * quantity);
        const int invoice = Insert("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceType, CustomerID, "
                                   "InvoiceDate, Status, SubTotal, DiscountAmount, TaxAmount, Total, ServiceCharge, "
                                   "InvoiceDiscount) VALUES (?, ?, 'INV-1', 'TAX', ?, '2026-03-06', 'DRAFT', ?, 0, 0, ?, "
                                   "0, 0)",
                                   {tenant, branch, AddParty(QStringLiteral("WALK IN"), 0), total, total}, "InvoiceID");
        Insert("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, ProductID, Quantity, UnitPrice, LineAmount) "
               "VALUES (?, 1, ?, ?, ?, ?)",
               {invoice, product, quantity, QVariant::fromValue(Q(price)), total}, "InvoiceLineID");
        EXPECT_TRUE(mdlSales::PostSalesInvoice(invoice)) << msgs.texts.join(" | ").toStdString();
        return invoice;
    }

    int product = 0;
};

TEST_F(ReceiptCostTest, FourReceiptsThenASaleThenAReturnFollowTheRefreshedCost)
{
    using mdlGoodsReceiptPost::PostGRN;
    const int first = Receive(10, "5");
    EXPECT_EQ(LineCost(first), Currency()) << "a saved note is costed when it posts";
    ASSERT_TRUE(PostGRN(first, &message)) << message.toStdString();
    EXPECT_EQ(LineCost(first), Q("5"));
    EXPECT_EQ(Prices(), QStringLiteral("5.0000 5.0000 5.0000 6.2500"));
    EXPECT_EQ(History(first), (QStringList{"LastPurchasePrice 0.00 5.00 GRN_POST", "AverageCost 0.00 5.00 GRN_POST",
                                           "SalesPrice 1.00 6.25 GRN_POST_MARGIN"}));
    EXPECT_EQ(Stock(), QStringLiteral("10 @ 5.0000"));

    const int second = Receive(10, "6");
    ASSERT_TRUE(PostGRN(second, &message)) << message.toStdString();
    EXPECT_EQ(Prices(), QStringLiteral("6.0000 6.0000 5.5000 7.5000"));
    EXPECT_EQ(History(second), (QStringList{"LastPurchasePrice 5.00 6.00 GRN_POST", "AverageCost 5.00 5.50 GRN_POST",
                                            "SalesPrice 6.25 7.50 GRN_POST_MARGIN"}));

    // The same cost again: only the average moves.
    const int third = Receive(5, "6");
    ASSERT_TRUE(PostGRN(third, &message)) << message.toStdString();
    EXPECT_EQ(Prices(), QStringLiteral("6.0000 6.0000 5.6000 7.5000"));
    EXPECT_EQ(History(third), QStringList{"AverageCost 5.50 5.60 GRN_POST"});
    EXPECT_EQ(Stock(), QStringLiteral("25 @ 5.6000"));

    // (25 x 5.60 + 3 x 7.3333) / 28 = 5.78571.. and 7.3333 x 1.25 = 9.1666 to 9.17; a fault at
    // any statement of the post leaves no price, history row or line cost behind.
    const int fourth = Receive(3, "7.3333");
    EXPECT_GT(FailEachStatementInTurn([&] { return PostGRN(fourth, &message); }, 150), 10);
    EXPECT_EQ(Prices(), QStringLiteral("7.3333 7.3333 5.7857 9.1700"));
    EXPECT_EQ(History(fourth), (QStringList{"LastPurchasePrice 6.00 7.33 GRN_POST", "AverageCost 5.60 5.79 GRN_POST",
                                            "SalesPrice 7.50 9.17 GRN_POST_MARGIN"}));
    EXPECT_EQ(Stock(), QStringLiteral("28 @ 5.7857"));
    const QList<LedgerLine> receipt = Lines(QStringLiteral("GRN"), fourth);
    ASSERT_EQ(receipt.size(), 2);
    EXPECT_EQ(receipt.at(0).debit, Q("22")) << "the bill, in cents";

    // The sale books its cost of goods at what its issue took out of stock, in cents
    // (4 x 5.7857), not at the refreshed purchase price.
    const int invoice = Sell(4, "12");
    const QList<LedgerLine> cogs = Lines(QStringLiteral("SALESINVOICE_COGS"), invoice);
    ASSERT_EQ(cogs.size(), 2);
    EXPECT_EQ(cogs.at(0).debit, Q("23.14"));
    EXPECT_EQ(cogs.at(1).credit, Q("23.14"));
    EXPECT_EQ(Stock(), QStringLiteral("24 @ 5.7857"));

    // The return to the supplier starts from the same cost.
    namespace pr = mdlPurchaseReturn;
    EXPECT_EQ(pr::DefaultUnitCost(product), Q("7.3333"));
    pr::PurchaseReturn r;
    r.supplierID = supplier;
    r.returnDate = QDate(2026, 3, 7);
    r.reason = QStringLiteral("Damaged");
    r.lines << pr::ReturnLine{product, QStringLiteral("PC"), QStringLiteral("PC NAME"), Q("2"),
                              pr::DefaultUnitCost(product)};
    ASSERT_TRUE(pr::SaveReturn(&r, &message)) << message.toStdString();
    ASSERT_TRUE(pr::PostReturn(r.returnID, &message)) << message.toStdString();
    const QList<LedgerLine> returned = Lines(QStringLiteral("PURCHASE_RETURN"), r.returnID);
    // The supplier is charged the return's price, the goods leave at the stock's cost
    // (2 x 5.7857), the difference to the price-difference head.
    ASSERT_EQ(returned.size(), 3);
    EXPECT_EQ(returned.at(0).debit, Q("14.67"));
    EXPECT_EQ(returned.at(1).credit, Q("11.57"));
    EXPECT_EQ(returned.at(2).head, mdlInventoryAccounts::GetPriceDifferenceAccountID());
    EXPECT_EQ(returned.at(2).credit, Q("3.10"));
    EXPECT_EQ(Stock(), QStringLiteral("22 @ 5.7857"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PriceChangeHistory WHERE TenantID = ?", {tenant}), 10);
}

class BillPaymentTest : public PurchasingTest {
public:
    void Pay(int grn, const char* amount, bool cancelled = false) const
    {
        Exec("INSERT INTO tbl_Payment (TenantID, BranchID, PaymentNo, ReferenceType, ReferenceID, TotalAmount, "
             "IsCancelled) VALUES (?, ?, 'P', 'PURCHASE_ORDER', ?, ?, ?)",
             {tenant, branch, grn, QVariant::fromValue(Q(amount)), cancelled ? 1 : 0});
    }
    // The bill's paid amount, balance and state.
    QString Bill(int grn) const
    {
        auto rs = OpenRS("SELECT AmountPaid, BalanceAmount, PaymentStatus FROM tbl_SupplierInvoice WHERE TenantID = ? "
                         "AND GRNID = ?",
                         {tenant, grn});
        return rs->Money("AmountPaid").ToString(2) + QLatin1Char(' ') + rs->Money("BalanceAmount").ToString(2)
            + QLatin1Char(' ') + rs->Text("PaymentStatus");
    }
};

TEST_F(BillPaymentTest, PaymentsOnTheReceiptMoveItsBillFromUnpaidToPartialToPaid)
{
    const int grn = SaveReceipt(ApprovedOrder({{productA, 10, "5"}, {productB, 4, "2.5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(grn, &message)) << message.toStdString();
    EXPECT_EQ(Bill(grn), QStringLiteral("0.00 60.00 UNPAID"));
    const int otherTenant = AddTenant("OTHER");
    Exec("INSERT INTO tbl_SupplierInvoice (TenantID, SupplierInvoiceNo, GRNID, GRNIDs, Total, AmountPaid, "
         "BalanceAmount, PaymentStatus) VALUES (?, 'FOREIGN', ?, ?, 60, 0, 60, 'UNPAID')",
         {otherTenant, grn, QString::number(grn)});

    Pay(grn, "20");
    Pay(grn, "15", true);
    QString error;
    const QString before = Snapshot();
    EXPECT_GT(FailEachStatementInTurn([&] { return mdlSupplierBillPaid::RestateNote(grn, &error); }), 1);
    EXPECT_NE(Snapshot(), before);
    EXPECT_EQ(Bill(grn), QStringLiteral("20.00 40.00 PARTIAL"));
    ASSERT_TRUE(mdlSupplierBillPaid::RestateNote(grn, &error)) << error.toStdString();
    EXPECT_EQ(Bill(grn), QStringLiteral("20.00 40.00 PARTIAL")) << "a second run counts nothing twice";
    Pay(grn, "40");
    ASSERT_TRUE(mdlSupplierBillPaid::RestateNote(grn, &error)) << error.toStdString();
    EXPECT_EQ(Bill(grn), QStringLiteral("60.00 0.00 PAID"));
    EXPECT_EQ(ExecScalar("SELECT PaymentStatus FROM tbl_SupplierInvoice WHERE TenantID = ?", {otherTenant}).toString(),
              QStringLiteral("UNPAID"));

    // The bill entered from the receipt, with its tax, owes the difference.
    Exec("UPDATE tbl_PurchaseOrderLine SET TaxRate = 10 WHERE ProductID = ?", {productA});
    mdlSupplierInvoice::Invoice bill;
    bill.supplierID = supplier;
    bill.grnID = grn;
    bill.invoiceDate = QStringLiteral("2026-03-04");
    bill.dueDate = QStringLiteral("2026-04-03");
    ASSERT_TRUE(mdlSupplierInvoice::LoadGRNLines(grn, &bill.purchaseOrderID, &bill.lines, &message));
    ASSERT_TRUE(mdlSupplierInvoice::SaveInvoice(&bill, &message)) << message.toStdString();
    EXPECT_EQ(Bill(grn), QStringLiteral("60.00 5.00 PARTIAL"));
}

// Pay Supplier names the bills it pays: each named bill's paid amount and state move with the
// payment in its transaction, in the order named, and what is left stays on account. The
// purchase aging then reads what the supplier's ledger leaves owed, a return taken into account.
TEST_F(BillPaymentTest, ASupplierPaymentPaysTheBillsItNamesAndTheAgingFollowsTheLedger)
{
    const int first = SaveReceipt(ApprovedOrder({{productA, 12, "5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(first, &message)) << message.toStdString();
    const int second = SaveReceipt(ApprovedOrder({{productB, 16, "2.5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(second, &message)) << message.toStdString();
    const auto billNo = [](int grn) {
        return ExecScalar("SELECT SupplierInvoiceNo FROM tbl_SupplierInvoice WHERE GRNID = ?", {grn}).toString();
    };
    const QString firstNo = billNo(first);
    const QString secondNo = billNo(second);
    Exec("UPDATE tbl_SupplierInvoice SET SupplierBillNumber = 'B-77' WHERE GRNID = ?", {second});
    const int cash = AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
    const auto pay = [&](const char* amount, const QString& bills, QString* refusal = nullptr) {
        const mdlMoneyDoc::Header header{.date = QDateTime(QDate::currentDate(), QTime(0, 0)), .partyId = supplier};
        QString said;
        const int id = mdlSupplierPayment::SavePaymentForBills(
            header, {{.methodId = cash, .methodType = QStringLiteral("CASH"), .amount = Q(amount)}}, bills, said);
        if (refusal)
            *refusal = said;
        return id;
    };

    // Both bills named, the supplier's own number for the second: the first is paid in full.
    const QString both = firstNo + QStringLiteral(", b-77");
    EXPECT_EQ(mdlSupplierPayment::ExcessQuestion(supplier, Q("70"), both), QString());
    const int payment = pay("70", both);
    ASSERT_GT(payment, 0);
    EXPECT_EQ(Bill(first), QStringLiteral("60.00 0.00 PAID"));
    EXPECT_EQ(Bill(second), QStringLiteral("10.00 30.00 PARTIAL"));
    EXPECT_EQ(mdlSupplierPayment::BillsPaidBy(payment), firstNo + QStringLiteral(", ") + secondNo);

    // Above what is owed: asked first, the bill paid, the rest on account.
    EXPECT_EQ(mdlSupplierPayment::ExcessQuestion(supplier, Q("50"), secondNo),
              QStringLiteral("The payment of 50.00 is above what the bills owe (30.00): 20.00 stays on the supplier's "
                             "account.\nSave it?"));
    ASSERT_GT(pay("50", secondNo), 0);
    EXPECT_EQ(Bill(second), QStringLiteral("40.00 0.00 PAID"));
    mdlDocReport::Filter period;
    period.from = period.to = QDate(2026, 3, 4);
    period.status = QStringLiteral("ALL");
    mdlDocReport::Report history;
    QString failure;
    ASSERT_TRUE(mdlDocReport::Run(mdlDocHistoryReport::PurchaseHistory(), period, &history, &failure))
        << failure.toStdString();
    EXPECT_EQ(history.counts, (std::array<int, 3>{2, 0, 0})) << "both bills PAID in the purchase history";

    // Refused, and nothing written: no bill, a number of no bill of the supplier, a paid bill.
    const auto written = [this] {
        return Snapshot() + SnapshotOf({"SELECT COUNT(*) FROM tbl_Payment", "SELECT COUNT(*) FROM tbl_SupplierBillPayment"});
    };
    const QString before = written();
    const struct {
        QString bills;
        QString refusal;
    } refusals[] = {
        {QStringLiteral(" "), QStringLiteral("Enter the numbers of the bills this payment pays (GENERAL pays on account)")},
        {QStringLiteral("NO-SUCH"), QStringLiteral("Bill NO-SUCH is not a bill of this supplier")},
        {firstNo, QStringLiteral("Bill %1 has nothing left to pay").arg(firstNo)},
    };
    for (const auto& r : refusals) {
        QString refusal;
        EXPECT_EQ(pay("5", r.bills, &refusal), 0);
        EXPECT_EQ(refusal, r.refusal);
    }
    EXPECT_EQ(written(), before);

    // A third bill of 60 and a return of 10 on it: the aging says what the ledger says, the
    // 20 on account and the return taken off the oldest bill.
    const int third = SaveReceipt(ApprovedOrder({{productA, 12, "5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(third, &message)) << message.toStdString();
    mdlPurchaseReturn::PurchaseReturn sentBack{.returnDate = QDate::currentDate(),
                                               .supplierID = supplier,
                                               .lines = {{.productID = productA, .quantity = Q("2"), .unitCost = Q("5")}},
                                               .billNo = QStringLiteral("NO-SUCH")};
    EXPECT_FALSE(mdlPurchaseReturn::SaveReturn(&sentBack, &message));
    EXPECT_EQ(message, QStringLiteral("Bill NO-SUCH is not a bill of this supplier"));
    sentBack.billNo = billNo(third);
    ASSERT_TRUE(mdlPurchaseReturn::SaveReturn(&sentBack, &message)) << message.toStdString();
    EXPECT_EQ(Bill(third), QStringLiteral("0.00 60.00 UNPAID")) << "a saved return credits nothing";
    ASSERT_TRUE(mdlPurchaseReturn::PostReturn(sentBack.returnID, &message)) << message.toStdString();
    EXPECT_EQ(Bill(third), QStringLiteral("10.00 50.00 PARTIAL"));
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {supplier});
    mdlDocReport::Filter filter;
    filter.asOf = QDate::currentDate();
    mdlDocReport::Report aging;
    QString error;
    ASSERT_TRUE(mdlDocReport::Run(mdlDocAgingReport::SupplierAging(), filter, &aging, &error)) << error.toStdString();
    ASSERT_EQ(aging.rows.size(), 1);
    // The receipts are months old, the payments and the return today's.
    EXPECT_EQ(aging.rows.at(0).shown, (QStringList{QStringLiteral("ACME SUPPLIES"), QStringLiteral("0.00"),
                                                   QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                                   QStringLiteral("30.00"), QStringLiteral("30.00")}));
    auto ledger = OpenRS("SELECT SUM(Credit) - SUM(Debit) AS Owed FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ?",
                         {tenant, supplier});
    EXPECT_EQ(ledger->Money("Owed").Format(), QStringLiteral("30.00"));

    // A voided return no longer credits its bill.
    ASSERT_TRUE(mdlPurchaseReturnVoid::VoidPurchaseReturn(sentBack.returnID, QStringLiteral("Kept after all"), &message))
        << message.toStdString();
    EXPECT_EQ(Bill(third), QStringLiteral("0.00 60.00 UNPAID"));
}

// What a bill owes, where a payment or the payment's excess question reads it, is what the
// aging's rule leaves: money naming no bill (a payment on account, a return) comes off the
// oldest bill first, so a bill the ledger no longer owes is not paid twice.
TEST_F(BillPaymentTest, ThePaymentReadsWhatABillOwesByTheAgingsRule)
{
    const int first = SaveReceipt(ApprovedOrder({{productA, 12, "5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(first, &message)) << message.toStdString();
    const int second = SaveReceipt(ApprovedOrder({{productB, 16, "2.5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(second, &message)) << message.toStdString();
    Exec("UPDATE tbl_SupplierInvoice SET InvoiceDate = ? WHERE GRNID = ?", {QStringLiteral("2026-03-01"), first});
    Exec("UPDATE tbl_SupplierInvoice SET InvoiceDate = ? WHERE GRNID = ?", {QStringLiteral("2026-03-02"), second});
    const auto billNo = [](int grn) {
        return ExecScalar("SELECT SupplierInvoiceNo FROM tbl_SupplierInvoice WHERE GRNID = ?", {grn}).toString();
    };
    const int cash = AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
    const mdlMoneyDoc::Header header{.date = QDateTime(QDate::currentDate(), QTime(0, 0)), .partyId = supplier};
    const auto lines = [cash](const char* amount) {
        return mdlPaymentLine::PaymentLines{{.methodId = cash, .methodType = QStringLiteral("CASH"), .amount = Q(amount)}};
    };
    const auto pay = [&](const char* amount, const QString& bills, QString* refusal) {
        return mdlSupplierPayment::SavePaymentForBills(header, lines(amount), bills, *refusal);
    };

    // 25 paid naming the second bill, 30 on account and a return of 10 naming no bill.
    QString refusal;
    ASSERT_GT(pay("25", billNo(second), &refusal), 0) << refusal.toStdString();
    mdlMoneyDoc::Header onAccount = header;
    onAccount.referenceType = QStringLiteral("GENERAL");
    ASSERT_GT(mdlMoneyDoc::Save(mdlMoneyDoc::Kind::Payment, onAccount, lines("30")), 0);
    mdlPurchaseReturn::PurchaseReturn sentBack{.returnDate = QDate::currentDate(),
                                               .supplierID = supplier,
                                               .lines = {{.productID = productA, .quantity = Q("2"), .unitCost = Q("5")}}};
    ASSERT_TRUE(mdlPurchaseReturn::SaveReturn(&sentBack, &message)) << message.toStdString();
    ASSERT_TRUE(mdlPurchaseReturn::PostReturn(sentBack.returnID, &message)) << message.toStdString();
    EXPECT_EQ(Bill(first), QStringLiteral("0.00 60.00 UNPAID")) << "stored, it names nothing of the money";

    // The first bill owes 60 less the 40 naming no bill; the payment is asked about the rest.
    EXPECT_EQ(mdlSupplierPayment::ExcessQuestion(supplier, Q("50"), billNo(first)),
              QStringLiteral("The payment of 50.00 is above what the bills owe (20.00): 30.00 stays on the supplier's "
                             "account.\nSave it?"));
    ASSERT_GT(pay("20", billNo(first), &refusal), 0) << refusal.toStdString();
    EXPECT_EQ(pay("5", billNo(first), &refusal), 0);
    EXPECT_EQ(refusal, QStringLiteral("Bill %1 has nothing left to pay").arg(billNo(first)));
    EXPECT_EQ(mdlSupplierPayment::ExcessQuestion(supplier, Q("20"), billNo(second)),
              QStringLiteral("The payment of 20.00 is above what the bills owe (15.00): 5.00 stays on the supplier's "
                             "account.\nSave it?"));

    // The purchase history and the ledger say the same.
    mdlDocReport::Filter period;
    period.from = QDate(2026, 3, 1);
    period.to = QDate(2026, 3, 2);
    period.status = QStringLiteral("ALL");
    mdlDocReport::Report history;
    QString failure;
    ASSERT_TRUE(mdlDocReport::Run(mdlDocHistoryReport::PurchaseHistory(), period, &history, &failure))
        << failure.toStdString();
    ASSERT_EQ(history.rows.size(), 2);
    EXPECT_EQ(history.rows.at(0).shown.mid(3, 4),
              (QStringList{QStringLiteral("40.00"), QStringLiteral("25.00"), QStringLiteral("15.00"),
                           QStringLiteral("PARTIAL")}));
    EXPECT_EQ(history.rows.at(1).shown.mid(3, 4),
              (QStringList{QStringLiteral("60.00"), QStringLiteral("60.00"), QStringLiteral("0.00"),
                           QStringLiteral("PAID")}));
    auto ledger = OpenRS("SELECT SUM(Credit) - SUM(Debit) AS Owed FROM tbl_Ledger WHERE TenantID = ? AND PartyID = ?",
                         {tenant, supplier});
    EXPECT_EQ(ledger->Money("Owed").Format(), QStringLiteral("15.00"));
}

} // namespace receipt_costs_test
