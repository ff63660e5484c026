// A month of a shop's documents of every kind that moves stock, after which the ledger's
// inventory, the stock rows' value and the valuation report are one figure, each sale costs
// what its issue took out of stock, and batches leave first expiry first.
#include "PurchasingFixture.h"
#include "SalesRows.h"
#include "sales/mdlSalesCreditNote.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryAccounts.h"
#include "inventory/mdlStockAdjustEntry.h"
#include "inventory/mdlStockTake.h"
#include "ledger/mdlLedger.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSRefund.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlLandedCost.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "reports/mdlStockValuation.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesDocument.h"
#include "schema/mdlSeedInventory.h"

namespace cost_of_stock_month_test {

namespace gl = mdlInventoryAccounts;

// Puts a till, a customer and three products on top of the purchasing fixture, with one helper for
// each kind of document. The helpers drive the services and return the document's id; On and
// TakenOut then read the same document from the ledger side and the stock side, so a test can
// compare the two.
class CostOfStockMonthTest : public PurchasingTest {
public:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // ASSERT stops the set-up here, which is possible because SetUp returns void.
        ASSERT_TRUE(mdlSeedInventory::SeedInventoryTenant(tenant));
        Grant({"SALESINVOICE_ADD", "SALESINVOICE_EDIT", "SALESINVOICE_POST", "CREDITNOTE_ADD", "POSSALE_ADD", "POSSALE_PAYMENT",
               "POSSALE_VOID", "POSTERMINAL_OPEN", "STOCKTAKE_ADD", "STOCKTAKE_APPROVE", "STOCK_TRANSFER",
               "STOCK_ADJUST", "STOCK_IN"});
        AddMethod(QStringLiteral("CASH"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
        terminal = Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, TerminalName, Status, "
                          "OpeningBalance, CurrentBalance) VALUES (?, ?, 'T1', 'T1', 'CLOSED', 0, 0)",
                          {tenant, branch}, "TerminalID");
        QString error;
        // The terminal row must exist first, as the shift is opened on its id. Till sales and the
        // refund later name the same terminal.
        ASSERT_GT(mdlPOSShift::OpenShift(terminal, user, Q("100"), &error), 0) << error.toStdString();
        customer = AddParty(QStringLiteral("CUSTOMER"), 0);
        soap = AddProduct(QStringLiteral("SOAP"), "5");
        oil = AddProduct(QStringLiteral("OIL"), "11");
        // The only product of the three with batches on, which is why the two batch listings below
        // read milk alone.
        milk = AddProduct(QStringLiteral("MILK"), "17", true);
        // Runs after the products are added because it prices the rows that exist at that moment.
        // The 30 equals the unit price Invoice passes for its lines.
        Exec("UPDATE tbl_Product SET SalesPrice = 30 WHERE TenantID = ?", {tenant});
    }
    void TearDown() override
    {
        // The cart belongs to the mdlPOS module and not to this object, so lines left in it would
        // outlive the test.
        mdlPOS::ClearCart();
        PurchasingTest::TearDown();
    }

    // Filled by position, so a milk line has to give a discount of 0 to reach its batch and
    // expiry. The discount is a percentage: 10 on 20 soap at 7.9444 takes 158.888 down to
    // 142.9992, or 143.00.
    struct Received {
        int product = 0;
        int quantity = 0;
        const char* cost = "0";
        double discount = 0;
        QString batch;
        QString expiry;
    };
    // One order of the lines, approved, then received whole and posted; a landed cost is
    // spread on the order first.
    int Receive(const QList<Received>& lines, const char* landed = nullptr)
    {
        mdlPurchase::PurchaseOrder order;
        order.supplierID = supplier;
        order.poDate = QDate(2026, 3, 2);
        order.requiredDate = QDate(2026, 3, 9);
        for (const Received& line : lines)
            order.lines << mdlPurchase::ComputePOLine(line.product, {}, {}, line.quantity, Q(line.cost), line.discount, 0);
        const int po = mdlPurchase::SaveOrder(order, std::nullopt, &message);
        EXPECT_TRUE(mdlPurchase::ApprovePurchaseOrder(po, &message)) << message.toStdString();
        // Comes before the receipt so that the goods enter stock with the freight in their cost.
        // With a single line by quantity, 20.00 over 40 oil adds 0.50 to each, turning 12.00 into
        // 12.50.
        if (landed) {
            EXPECT_EQ(mdlLandedCost::AllocateLandedCost(po, Q(landed), QStringLiteral("BYQTY"), QStringLiteral("FREIGHT"),
                                                        {}, &message),
                      mdlLandedCost::Allocation::Spread);
        }
        const int grn = SaveReceipt(po, [&](mdlGoodsReceipt::GoodsReceipt& r) {
            // Receipt lines are matched to the caller's lines by position, so this relies on the
            // receipt keeping the order's lines in the order they were added.
            for (int i = 0; i < r.lines.size(); ++i) {
                r.lines[i].batch = lines[i].batch;
                r.lines[i].expiry = lines[i].expiry;
            }
        });
        EXPECT_TRUE(mdlGoodsReceiptPost::PostGRN(grn, &message)) << message.toStdString();
        return grn;
    }
    int Invoice(const QList<std::pair<int, const char*>>& lines)
    {
        mdlSalesDocument::SalesDocument doc;
        doc.customerId = customer;
        doc.invoiceType = mdlSalesDocument::kTax;
        doc.typedNumber = QStringLiteral("AUTO");
        doc.invoiceDate = QDate(2026, 3, 10);
        doc.dueDate = QDate(2026, 4, 9);
        for (const auto& [product, quantity] : lines)
            mdlSalesDocument::AppendLine(doc.lines, SalesRows::ComputedLine(product, quantity, "30", "0", "0"));
        // Totals are worked out from the finished lines, so this has to follow the loop.
        doc.totals = mdlSalesDocument::ComputeTotals(doc.lines, doc.customerId);
        // The callback answers false to anything it is asked, so the invoice has to save without
        // its consent.
        const int id = mdlSales::SaveSalesDocument(doc, [](const QString&, QString*) { return false; });
        // Posting reports only true or false here, so the reason for a failure is taken from the
        // messages the fixture collected.
        EXPECT_TRUE(mdlSales::PostSalesInvoice(id)) << msgs.texts.join(" | ").toStdString();
        return id;
    }
    int TillSale(const QList<std::pair<int, int>>& lines)
    {
        // Starts from an empty cart so that the amount due covers this sale's lines and no others.
        mdlPOS::ClearCart();
        for (const auto& [product, quantity] : lines)
            EXPECT_TRUE(mdlPOS::AddToCart(product, quantity));
        // The cash tendered is exactly the cart's own total, less discount and plus tax, so the
        // sale is neither short nor owed change.
        const Currency due = mdlPOS::GetCartSubTotal() - mdlPOS::GetCartDiscountTotal() + mdlPOS::GetCartTaxTotal();
        return mdlPOSSale::CompleteTransaction(terminal, 0, {{QStringLiteral("CASH"), due, {}, {}, {}}});
    }
    // Debits less credits of the head's rows of one reference, or of all with an empty type.
    Currency On(int head, const QString& refType = {}, int refId = 0) const
    {
        // SUM over no rows is NULL; COALESCE makes an untouched head read as zero, which the
        // closing check on the unused heads depends on. A head holding a single credit of 20 reads
        // as -20.
        QString sql = QStringLiteral("SELECT COALESCE(SUM(Debit), 0) - COALESCE(SUM(Credit), 0) FROM tbl_Ledger "
                                     "WHERE TenantID = ? AND AccountHeadID = ?");
        QVariantList params{tenant, head};
        if (!refType.isEmpty()) {
            // The two values are appended in the order of their placeholders. With an empty type
            // refId is ignored.
            sql += QStringLiteral(" AND RefType = ? AND RefID = ?");
            params << refType << refId;
        }
        return Currency::FromVariant(ExecScalar(sql, params));
    }
    Currency Sum(const char* sql) const { return Currency::FromVariant(ExecScalar(QString::fromLatin1(sql), {tenant})); }
    // What the document's stock movements took out of stock (positive) or put in (negative).
    Currency TakenOut(const char* code, int id) const { return -mdlInventory::MovedValue(QString::fromLatin1(code), id); }
    QString BatchRows() const
    {
        QStringList shown;
        // Ordering by code fixes the text, M-EARLY ahead of M-LATE, and a batch that has run out
        // is still listed with quantity 0. If the query gives no recordset the result is an empty
        // string, which fails the comparison.
        for (auto rs = OpenRS("SELECT BatchCode, QuantityOnHand, CostPrice FROM tbl_Stock WHERE TenantID = ? "
                              "AND ProductID = ? ORDER BY BatchCode",
                              {tenant, milk});
             rs && !rs->Eof(); rs->MoveNext())
            shown << rs->Text("BatchCode") + QLatin1Char(' ') + rs->Money("QuantityOnHand").ToString(0) + QStringLiteral(" @ ")
                    + rs->Money("CostPrice").ToString(2);
        return shown.join(QStringLiteral(", "));
    }
    QString BatchRegister() const
    {
        QStringList shown;
        // Reads the quantities from the batch balance table instead of the stock rows, so the test
        // can show that both records moved alike.
        for (auto rs = OpenRS("SELECT b.BatchCode, bb.QuantityOnHand FROM tbl_StockBatchBalance bb JOIN tbl_Batch b "
                              "ON b.BatchID = bb.BatchID WHERE bb.TenantID = ? AND bb.ProductID = ? ORDER BY b.BatchCode",
                              {tenant, milk});
             rs && !rs->Eof(); rs->MoveNext())
            shown << rs->Text("BatchCode") + QLatin1Char(' ') + rs->Money("QuantityOnHand").ToString(0);
        return shown.join(QStringLiteral(", "));
    }

    int terminal = 0;
    int customer = 0;
    int soap = 0;
    int oil = 0;
    int milk = 0;
};

// The steps build on each other: the average cost and the quantities left by one document decide
// the expected figures of the next, so moving or changing a step alters the later numbers. ASSERT
// guards the documents whose ids or effects later steps need.
TEST_F(CostOfStockMonthTest, LedgerStockAndValuationAgreeAfterAMonthOfDocuments)
{
    const int north = AddBranch(QStringLiteral("NORTH"));
    // Receipts of one product at several prices, one with a discount; freight spread on the oil;
    // milk in two batches, the later receipt expiring first.
    Receive({{soap, 10, "6.00"}, {milk, 10, "19.80", 0, QStringLiteral("M-LATE"), QStringLiteral("2027-09-30")}});
    const int oilReceipt = Receive({{oil, 40, "12.00"}}, "20.00");
    Receive({{soap, 20, "7.9444", 10}, {milk, 10, "18.40", 0, QStringLiteral("M-EARLY"), QStringLiteral("2027-03-31")}});
    // The freight is in the goods' cost and owed on its own head.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT CostPrice FROM tbl_StockLedger WHERE ReferenceDocType = 'GRN' "
                                               "AND ReferenceDocID = ? AND ProductID = ?",
                                               {oilReceipt, oil})),
              Q("12.5"));
    // No reference is given, so this is the whole head: a credit of 20 shows as -20.
    EXPECT_EQ(On(gl::GetLandedCostAccountID()), -Q("20"));

    // 30 soap at 60.00 + 143.00 (20 x 7.9444 less 10%): 6.7667 each.
    const int invoice = Invoice({{soap, "25"}, {milk, "12"}});
    // Must follow the invoice. That has emptied the early milk batch, so these 3 milk come from
    // the late one.
    const int sale = TillSale({{soap, 2}, {milk, 3}, {oil, 5}});
    ASSERT_GT(sale, 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(TakenOut("SALESINVOICE", invoice), Q("169.17") + Q("223.6"))
        << "25 soap at the average, 10 milk of the early batch at 18.40 and 2 of the late at 19.80";
    // Each sale's cost of goods is what its issue took out of stock.
    const int cogs = gl::GetCOGSAccountID();
    // Cost of goods is a debit and stock taken out is positive, so the signs agree. Naming the
    // reference keeps an error in one sale from being offset by the other.
    EXPECT_EQ(On(cogs, gl::kCogsRef, invoice), TakenOut("SALESINVOICE", invoice));
    EXPECT_EQ(On(cogs, mdlPOSSale::kSaleCostRef, sale), TakenOut("POSSALE", sale));
    // The early batch goes from 10 to 0 and the late one from 10 to 5, 2 on the invoice and 3 at
    // the till.
    EXPECT_EQ(BatchRows(), QStringLiteral("M-EARLY 0 @ 18.40, M-LATE 5 @ 19.80"));
    EXPECT_EQ(BatchRegister(), QStringLiteral("M-EARLY 0, M-LATE 5"));

    // A return to the supplier at its price, the goods leaving at the stock's cost.
    namespace pr = mdlPurchaseReturn;
    pr::PurchaseReturn back;
    back.supplierID = supplier;
    back.returnDate = QDate(2026, 3, 12);
    back.reason = QStringLiteral("Damaged");
    back.lines << pr::ReturnLine{soap, QStringLiteral("SOAP"), QStringLiteral("SOAP NAME"), Q("1"), Q("7.15")};
    ASSERT_TRUE(pr::SaveReturn(&back, &message)) << message.toStdString();
    ASSERT_TRUE(pr::PostReturn(back.returnID, &message)) << message.toStdString();
    // Inventory is credited, hence the minus: the head falls by the cost that left stock, not by
    // the 7.15 claimed from the supplier.
    EXPECT_EQ(On(gl::GetInventoryAccountID(), gl::kPurchaseReturnRef, back.returnID), -TakenOut("PURCHASE_RETURN", back.returnID));
    // With one soap leaving at about 6.77 against a price of 7.15, the difference is -0.38, a
    // credit on this head.
    EXPECT_EQ(On(gl::GetPriceDifferenceAccountID(), gl::kPurchaseReturnRef, back.returnID),
              TakenOut("PURCHASE_RETURN", back.returnID) - Q("7.15"));

    // Goods back from the customer and over the counter come in at what their sale took out.
    const int soapLine = ExecScalar("SELECT InvoiceLineID FROM tbl_SalesInvoiceLine WHERE InvoiceID = ? AND ProductID = ?",
                                    {invoice, soap})
                             .toInt();
    const int credit = mdlSalesCreditNote::CreateLinkedCreditNote(invoice, QStringLiteral("%1|3").arg(soapLine),
                                                            QStringLiteral("Returned"), true, &message);
    ASSERT_GT(credit, 0) << message.toStdString();
    // Goods coming in count as negative, so the sign is turned. 169.17 x 3 / 25 is 20.3004, which
    // rounds to 20.30.
    EXPECT_EQ(-TakenOut("CREDITNOTE", credit), Q("20.3")) << "3 of the 25 that left at 169.17";
    const int oilLine = ExecScalar("SELECT TransactionLineID FROM tbl_POSTransactionLine WHERE TransactionID = ? "
                                   "AND ProductID = ?",
                                   {sale, oil})
                            .toInt();
    QString error;
    // The refund names the line of the original sale, which is how one oil can come back at the
    // 12.50 it left at.
    const int refund = mdlPOSRefund::CreateRefundTransaction(terminal, sale, {{oilLine, 0, Q("1"), {}}},
                                                             QStringLiteral("Leaking"), &error);
    ASSERT_GT(refund, 0) << error.toStdString();
    EXPECT_EQ(-TakenOut("POS_REFUND", refund), Q("12.5"));

    // A transfer arrives at what it left at; an adjustment and a count are journalled at cost.
    ASSERT_TRUE(mdlInventory::TransferStock(oil, Q("4"), branch, north, QStringLiteral("restock")));
    // Four oil at 12.50 leave one branch as -50.00 and reach the other as +50.00, so the two
    // movements add up to nothing.
    EXPECT_EQ(mdlInventory::MovedValue(QStringLiteral("TRANSFER"), 0, oil), Currency());
    ASSERT_TRUE(mdlInventory::AdjustStock(soap, Q("-1"), QStringLiteral("Damaged"), 0));
    QString refusal;
    // Two milk at 18.75 bring 37.50 into stock; the inventory head has to receive the same amount
    // for the closing comparison to hold.
    ASSERT_TRUE(mdlStockAdjustEntry::Record({mdlStockAdjustEntry::Mode::In, milk, QStringLiteral("2"),
                                             QStringLiteral("18.75"), QStringLiteral("Found"), {}},
                                            &refusal))
        << refusal.toStdString();
    mdlStockTake::Cycle count;
    count.date = QDate(2026, 3, 31);
    // Saving fills in stockTakeID, which loading, counting and approving all need.
    ASSERT_TRUE(mdlStockTake::SaveCycle(&count, &message)) << message.toStdString();
    ASSERT_TRUE(mdlStockTake::LoadStock(count.stockTakeID, 0, &message)) << message.toStdString();
    // Usable only after LoadStock, since it looks up the count's lines. A product without a line
    // would give 0.
    const auto countLine = [&](int product) {
        return ExecScalar("SELECT StockTakeLineID FROM tbl_StockTakeLine WHERE StockTakeID = ? AND ProductID = ?",
                          {count.stockTakeID, product})
            .toInt();
    };
    // Soap stands at 4: 30 less 27 sold and 1 returned to the supplier, plus 3 credited, less 1
    // adjusted. Oil stands at 32: 40 less 5 sold, plus 1 refunded, less 4 transferred. Counting 3
    // and 34 therefore gives one short and two over.
    ASSERT_TRUE(mdlStockTake::ApplyCount(countLine(soap), QStringLiteral("3"), &message)) << message.toStdString();
    ASSERT_TRUE(mdlStockTake::ApplyCount(countLine(oil), QStringLiteral("34"), &message)) << message.toStdString();
    int applied = 0;
    ASSERT_TRUE(mdlStockTake::Approve(count.stockTakeID, &applied, &message)) << message.toStdString();
    // Milk was given no count, so only soap and oil are applied.
    EXPECT_EQ(applied, 2);
    const Currency counted = mdlInventory::MovedValue(QStringLiteral("STOCKTAKE"), count.stockTakeID);
    EXPECT_EQ(counted, Q("-6.77") + Q("25")) << "a soap short at 6.7667, two oil over at 12.50";
    // The net is -6.77 + 25.00 = 18.23, a debit to inventory here and an equal credit to the
    // adjustment head below.
    EXPECT_EQ(On(gl::GetInventoryAccountID(), QStringLiteral("STOCKTAKE"), count.stockTakeID), counted);
    EXPECT_EQ(On(gl::GetStockAdjustmentAccountID(), QStringLiteral("STOCKTAKE"), count.stockTakeID), -counted);
    // The earliest row is compared by its leading text, so a time after the date does not matter.
    EXPECT_TRUE(ExecScalar("SELECT MIN(EntryDate) FROM tbl_Ledger WHERE RefType = 'STOCKTAKE' AND RefID = ?",
                           {count.stockTakeID})
                    .toString()
                    .startsWith(QLatin1String("2026-03-31")))
        << "on the count's date";

    // One figure: the inventory head, the stock rows, their movements and the valuation report.
    const Currency rows = Sum("SELECT SUM(StockValue) FROM tbl_Stock WHERE TenantID = ?");
    // StockValue is the value each stock row carries and Amount the value of each movement.
    // Equality without a tolerance means no cent was lost to rounding along the way.
    EXPECT_EQ(rows, Sum("SELECT SUM(Amount) FROM tbl_StockLedger WHERE TenantID = ?"));
    // The whole balance of the head is compared, so a document that moved stock without an equal
    // journal, or the reverse, shows up here.
    EXPECT_EQ(mdlLedger::GetAccountBalance(gl::GetInventoryAccountID()), rows);
    QList<mdlStockValuation::Row> valued;
    ASSERT_TRUE(mdlStockValuation::Load({}, &valued, &error)) << error.toStdString();
    Currency report;
    // Adds up the report's own row values, so rounding inside the report is tested too.
    for (const mdlStockValuation::Row& row : valued)
        report += row.Value();
    EXPECT_EQ(report, rows);
    // Nothing went to the other stock or cost heads.
    for (const char* other : {"Stock-in-Hand", "COGS"})
        EXPECT_EQ(On(HeadId(QString::fromLatin1(other))), Currency()) << other;
    // Counts ledger rows whose debit has more than two decimals. Average costs such as 6.7667 have
    // four, so 25 soap come to 169.1675 and must be posted as 169.17.
    EXPECT_EQ(Sum("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND Debit <> ROUND(Debit, 2)"), Currency());
}

} // namespace cost_of_stock_month_test
