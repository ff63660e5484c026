/*
 * Runs the till's sale from the cart to the ledger and checks each stage against worked figures. A
 * test stocks products, fills the shared cart mdlPOS::gPOSCart, and pays with
 * mdlPOSSale::CompleteTransaction, which returns the sale's id, or 0 when it refuses. The results
 * are then read back from the tables, the drawer, the stock, the ledger and the printed slip.
 * Refusals are checked by comparing a Snapshot taken before with one taken after, and by the cart
 * still holding its lines. Since a successful sale empties the cart and a refused one keeps it,
 * the order of calls within a test matters.
 */
#include "FaultSweep.h"
#include "PosFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchDraws.h"
#include "inventory/mdlStockMovement.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "pos/mdlPOSPayment.h"
#include "pos/mdlPOSRefund.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlSalesPrintData.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include <QRegularExpression>
#include "reports/mdlPartyAging.h"
#include "reports/mdlPartyStatement.h"
#include "schema/mdlPricingTables.h"
#include "schema/mdlSeedInventory.h"
#include <functional>

namespace {

// Adds nothing to PosTest; it only gives these tests a suite name of their own. The terminal,
// user, tenant and msgs used below come from the base fixture.
class POSSaleTest : public PosTest {};

// One cart line and the amounts it must come to. Discount and tax are percentages, and the money
// is held as text so that M() turns it into an exact Currency instead of going through a double.
struct LineCase {
    int quantity;
    const char* price;
    double discount;
    double tax;
    const char* gross;
    const char* discountAmount;
    const char* taxAmount;
    const char* lineAmount;
};

// The order of the steps is what the rows pin down: gross is rounded first, the discount is taken
// from the gross, and tax is charged on what is left. First row: 2 x 12.50 = 25, less 10% = 2.50,
// tax 16% of 22.50 = 3.60, so the line is 26.10. Taxing the gross instead would give 4.00.
TEST_F(POSSaleTest, LineArithmetic)
{
    const LineCase cases[] = {
        {2, "12.50", 10, 16, "25", "2.5", "3.6", "26.1"},
        {3, "9.99", 0, 0, "29.97", "0", "0", "29.97"},
        {1, "0.3333", 12.5, 7.5, "0.33", "0.04", "0.02", "0.31"},          // each amount in cents
        {5, "20", 100, 16, "100", "100", "0", "0"},                        // a free line adds nothing
        {1, "10.0001", 50, 0, "10", "5", "0", "5"},                        // 10.0001 -> 10.00, half is 5.00
        {1, "0.09", 50, 50, "0.09", "0.05", "0.02", "0.06"},               // halves away from zero
    };
    for (const LineCase& c : cases) {
        POSCartLine line;
        line.Quantity = c.quantity;
        line.UnitPrice = M(c.price);
        line.DiscountPercent = c.discount;
        line.TaxRate = c.tax;
        mdlPOS::RecalcLine(line);
        // Names the row by its price in any failure message that follows; the prices differ from
        // row to row, so each one identifies its case.
        SCOPED_TRACE(c.price);
        EXPECT_EQ(mdlPOS::GetLineGross(line), M(c.gross));
        EXPECT_EQ(line.DiscountAmount, M(c.discountAmount));
        EXPECT_EQ(line.TaxAmount, M(c.taxAmount));
        EXPECT_EQ(line.LineAmount, M(c.lineAmount));
    }
}

TEST_F(POSSaleTest, CartMergesLinesAndTotalsAddUp)
{
    const int soap = AddProduct(QStringLiteral("SOAP"), "12.50", "16");
    const int rice = AddProduct(QStringLiteral("RICE"), "40");
    AddStock(soap, "10");
    AddStock(rice, "10");
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
    ASSERT_TRUE(mdlPOS::AddToCart(rice, 1, M("35")));
    // The price passed for a product already in the cart is ignored, so the soap line becomes 2 at
    // 12.50 and not a second line at 99.
    ASSERT_TRUE(mdlPOS::AddToCart(soap, 1, M("99"))); // raises the first line; its price stays
    ASSERT_EQ(mdlPOS::gPOSCart.size(), 2);
    mdlPOS::SetCartLineDiscount(0, 10);
    EXPECT_EQ(mdlPOS::gPOSCart[0].Quantity, 2);
    EXPECT_EQ(mdlPOS::gPOSCart[0].LineAmount, M("26.1"));
    EXPECT_EQ(mdlPOS::gPOSCart[1].UnitPrice, M("35"));
    // Worked through: subtotal 25 + 35 = 60, discount 2.50, tax 3.60, total 61.10. The rice has no
    // tax and no discount, so both of those totals come from the soap line.
    EXPECT_EQ(mdlPOS::GetCartTotal(),
              mdlPOS::GetCartSubTotal() - mdlPOS::GetCartDiscountTotal() + mdlPOS::GetCartTaxTotal());
    // Indexes just outside the two lines, -1 and 2, must be ignored without touching the cart. A
    // quantity of 0 on a valid index removes that line, which leaves the soap alone.
    mdlPOS::SetCartLineQty(-1, 5);
    mdlPOS::SetCartLineQty(2, 5);
    mdlPOS::SetCartLineQty(1, 0);
    EXPECT_EQ(mdlPOS::gPOSCart.size(), 1);
}

TEST_F(POSSaleTest, CashSaleKeepsTheDueAndGivesChange)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "845.50", "0", "500");
    AddStock(item, "3", "500");
    mdlPOS::AddToCart(item, 1);
    Currency change;
    const int sale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "900")}, {}, {}, &change);
    ASSERT_GT(sale, 0);
    // 900 handed over less 845.50 due gives 54.50 back. The payment row and the drawer below must
    // hold 845.50, not 900, or the drawer would be counted short by the change at closing.
    EXPECT_EQ(change, M("54.50"));
    EXPECT_TRUE(mdlPOS::gPOSCart.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSPayment WHERE TransactionID = ? AND AmountPaid = ?", {sale, V("845.50")}), 1);
    EXPECT_EQ(Drawer(terminal), M("845.50"));
    EXPECT_EQ(StockOf(item), M("2"));
    // LedgerOn gives debits as positive and credits as negative, so cash rises by 845.50 while the
    // sales head shows -845.50.
    EXPECT_EQ(LedgerOn(QStringLiteral("Cash in Hand"), mdlPOSSale::kSaleRef, sale), M("845.50"));
    EXPECT_EQ(LedgerOn(QStringLiteral("Sales - POS Cash"), mdlPOSSale::kSaleRef, sale), -M("845.50"));
    EXPECT_EQ(LedgerImbalance({mdlPOSSale::kSaleRef}, sale), Currency());
    // The cost of goods is posted under a reference type of its own, so it has to balance apart
    // from the sale entry. The credit to Inventory is the unit cost of 500, not the selling price.
    EXPECT_EQ(LedgerImbalance({mdlPOSSale::kSaleCostRef}, sale), Currency());
    EXPECT_EQ(LedgerOn(QStringLiteral("Inventory"), mdlPOSSale::kSaleCostRef, sale), -M("500"));
}

TEST_F(POSSaleTest, TheSalesCostIsPostedInCents)
{
    const int cups = AddProduct(QStringLiteral("CUPS"), "5", "0", "3.3333");
    AddStock(cups, "10", "3.3333");
    mdlPOS::AddToCart(cups, 7);
    Currency change;
    const int sale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "35")}, {}, {}, &change);
    ASSERT_GT(sale, 0);
    // 7 x 3.3333 = 23.3331: the line keeps, and the ledger holds, 23.33.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine WHERE TransactionID = ? AND CostAmount = ?",
                    {sale, V("23.33")}),
              1);
    // The ledger amount must be the same rounded figure as the line's. Posting the unrounded
    // 23.3331 on one side would leave the two apart by a fraction of a cent.
    EXPECT_EQ(LedgerOn(QStringLiteral("Inventory"), mdlPOSSale::kSaleCostRef, sale), -M("23.33"));
    EXPECT_EQ(LedgerImbalance({mdlPOSSale::kSaleCostRef}, sale), Currency());
}

// A due amount, the payments offered for it and the expected settlement. For refused cases the
// change and the kept list are not read, so their values there carry no meaning.
struct TenderCase {
    const char* name;
    const char* due;
    QList<POSPaymentLine> tendered;
    const char* error; // nullptr: accepted
    const char* change;
    QList<POSPaymentLine> kept;
};

// Change can come out of cash only. With 100 due, 60 cash and 50 card make 110, so 10 goes back
// and the cash kept falls to 50 while the card stays at 50. A cash payment that is wholly change
// drops out of the kept list. The negative case adds up to exactly 100, which shows that each
// amount is checked and not just the sum.
TEST_F(POSSaleTest, MixedPaymentKeepsOnlyTheCashNeeded)
{
    const TenderCase cases[] = {
        {"cash and card over the due", "100", {Pay("CASH", "60"), Pay("CARD", "50")}, nullptr, "10",
         {Pay("CASH", "50"), Pay("CARD", "50")}},
        {"card covers, cash all change", "100", {Pay("CARD", "100"), Pay("cash", "20")}, nullptr, "20", {Pay("CARD", "100")}},
        {"exact split", "100", {Pay("MOBILE", "30"), Pay("CASH", "70")}, nullptr, "0", {Pay("MOBILE", "30"), Pay("CASH", "70")}},
        {"card beyond the due", "100", {Pay("CARD", "120")}, "Card and other payments cannot be more than the total due", "0", {}},
        {"below the due", "100", {Pay("CASH", "99.99")}, "Paid amount is less than total due", "0", {}},
        {"zero amount", "100", {Pay("CASH", "100"), Pay("CARD", "0")}, "Enter a positive amount", "0", {}},
        {"negative amount", "100", {Pay("CASH", "110"), Pay("CASH", "-10")}, "Enter a positive amount", "0", {}},
    };
    for (const TenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        mdlPOSPayment::Settlement s;
        QString error;
        // Settle takes the due as an argument, so these cases need no cart, no stock and no saved
        // sale.
        const bool ok = mdlPOSPayment::Settle(M(c.due), c.tendered, &s, &error);
        EXPECT_EQ(ok, c.error == nullptr);
        if (!ok) {
            EXPECT_EQ(error, QString::fromLatin1(c.error));
            continue;
        }
        EXPECT_EQ(s.change, M(c.change));
        // The sizes must match before the loop indexes both lists; the ASSERT stops the test here
        // rather than reading past the end of the shorter one.
        ASSERT_EQ(s.kept.size(), c.kept.size());
        for (int i = 0; i < s.kept.size(); ++i) {
            EXPECT_EQ(s.kept[i].PaymentMethod.toUpper(), c.kept[i].PaymentMethod);
            EXPECT_EQ(s.kept[i].AmountPaid, c.kept[i].AmountPaid);
        }
    }
}

TEST_F(POSSaleTest, RefusedTenderOrStockLeavesNothingAndTheCart)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "10");
    AddStock(item, "1");
    // Two separate gates are set against each other: the selling policy is opened to over-selling,
    // while this product may not go below zero. The cart therefore accepts 2 with 1 in stock once
    // the prompt is answered Yes, and the refusal has to come from the sale itself.
    ForbidNegativeStock(item);
    Exec("DELETE FROM tbl_GlobalPolicy WHERE TenantID = ? AND PolicyKey = 'OVER_SELL'", {tenant});
    Exec("INSERT INTO tbl_GlobalPolicy (TenantID, PolicyKey, IsAllowed) VALUES (?, 'OVER_SELL', 1)", {tenant});
    msgs.answers = {MsgResult::Yes};
    ASSERT_TRUE(mdlPOS::AddToCart(item, 2));
    const QString before = Snapshot();
    // The total is 20, so 19 fails on the money. The next attempt pays in full and gets as far as
    // the stock check, using the same cart because the first refusal kept it.
    EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "19")}), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Paid amount is less than total due")));
    EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "20")}), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Insufficient stock. Available: 1, Requested: 2")));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(mdlPOS::gPOSCart.size(), 1);

    // Stock is now 1 + 5 = 6, enough for the 2 still waiting in the cart, so the same sale goes
    // through without refilling it.
    AddStock(item, "5");
    const int sale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "20")});
    ASSERT_GT(sale, 0);
    // The refused attempts gave their number back: the first sale has the first number.
    auto rs = OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {sale});
    EXPECT_TRUE(rs->Text("TransactionNo").endsWith(QStringLiteral("000001"))) << rs->Text("TransactionNo").toStdString();
}

// A pharmacy's shelf: 485 good tablets and 100 expired. The till offers the good ones, warns
// of their near expiry, says why a sale beyond them stops, and one the policy lets through
// goes below zero on a row of its own, the batch register moving with the rows.
TEST_F(POSSaleTest, TheTillSellsNoExpiredTabletAndTellsAnOverSale)
{
    const int tablets = AddProduct(QStringLiteral("PARA"), "1");
    KeepByBatch(tablets);
    const QDate soon = QDate::currentDate().addDays(9);
    const QDate past = QDate::currentDate().addDays(-2);
    AddBatch(tablets, "P-NEAR", 485, soon, "0.5");
    AddBatch(tablets, "P-OLD", 100, past, "0.5");
    msgs.answers = {MsgResult::Yes}; // "Insufficient stock. Available: 485 Continue?"
    // There are 585 tablets on the shelf, but only the 485 unexpired ones count as available, so
    // asking for 500 raises the prompt that the queued Yes answers.
    ASSERT_TRUE(mdlPOS::AddToCart(tablets, 500));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Insufficient stock. Available: 485 Continue?")));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("PARA NAME is close to its expiry:\r\nBatch P-NEAR expires on %1 (in 9 days): "
                                             "485 in stock.")
                                  .arg(soon.toString(QStringLiteral("dd/MM/yyyy")))));
    // The selling policy forbids over-selling: the sale stops and says so, never silently.
    msgs.Clear();
    EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "500")}), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Over-selling not allowed (qty 500 > stock 485)")))
        << msgs.texts.join(QStringLiteral(" | ")).toStdString();
    Exec("DELETE FROM tbl_GlobalPolicy WHERE TenantID = ? AND PolicyKey = 'OVER_SELL'", {tenant});
    Exec("INSERT INTO tbl_GlobalPolicy (TenantID, PolicyKey, IsAllowed) VALUES (?, 'OVER_SELL', 1)", {tenant});
    msgs.Clear();
    ASSERT_GT(mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "500")}), 0);
    // Compares the whole list of messages, so an extra warning fails the test as surely as a
    // missing one. The 15 is 500 sold less 485 good tablets.
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Sold below zero stock, kept on a stock row of its own until goods "
                                                     "arrive:\r\nPARA NAME: 15 beyond the stock")});
    // The near batch is emptied, the expired one is untouched at 100, and the shortfall of 15 sits
    // on a row with no batch name. Taking the 15 from P-OLD would have sold expired tablets.
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=0", "P-OLD=100", "=-15", "P-NEAR register 0", "P-OLD register 100"}))
        << "the register moves with the rows";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_BatchMovement WHERE TenantID = ? AND MovementType = 'SHORT_PICK'", {tenant}), 0);
}

// The till's tender codes are not the tenant's method names: a tender is booked through the
// method of its kind, and a sale whose money cannot be booked is refused before anything is written.
TEST_F(POSSaleTest, TendersAreBookedThroughTheMethodOfTheirKindOrTheSaleIsRefused)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "10");
    AddStock(item, "100");
    const int bankHead = HeadId(QStringLiteral("Bank Account - Main"));
    ASSERT_GT(bankHead, 0);
    // Replaces the tenant's methods with a known set whose names differ from the till's codes, so
    // that a match can only come from the method type. The cheque method is given 0 as its head,
    // meaning no account, for a refusal further down.
    Exec("DELETE FROM tbl_PaymentMethod WHERE TenantID = ?", {tenant});
    AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), HeadId(QStringLiteral("Cash in Hand")));
    AddMethod(QStringLiteral("Credit/Debit Card"), QStringLiteral("CARD"), bankHead);
    AddMethod(QStringLiteral("Online Payment"), QStringLiteral("ONLINE"), bankHead);
    AddMethod(QStringLiteral("Cheque"), QStringLiteral("CHEQUE"), 0);
    // The debit and credit codes both fall under the one CARD method. MOBILE has no wallet method
    // here, so it is booked through the ONLINE one, which shares the bank head.
    for (const char* tender : {"CARD", "CARD-DEBIT", "CARD-CREDIT", "MOBILE"}) {
        SCOPED_TRACE(tender);
        const int sale = Sell(terminal, {{item, 1}}, {Pay(tender, "10")});
        ASSERT_GT(sale, 0);
        EXPECT_EQ(LedgerOn(QStringLiteral("Bank Account - Main"), mdlPOSSale::kSaleRef, sale), M("10"));
        EXPECT_EQ(LedgerOn(QStringLiteral("Sales - POS Cash"), mdlPOSSale::kSaleRef, sale), -M("10"));
    }

    const QString setUp = QStringLiteral(" under Accounts > Payment Methods.");
    // One refusal: the payments to try, a change to the set-up made just before, and the reason
    // expected after the common opening words. The changes are not undone, so the order counts:
    // renaming the sales head comes last because no sale could be booked after it.
    const struct {
        const char* name;
        QList<POSPaymentLine> payments;
        std::function<void()> prepare;
        QString reason;
    } refusals[] = {
        {"no method of the kind", {Pay("CASH", "5"), Pay("VOUCHER", "5")}, [] {},
         "No active payment method takes VOUCHER payments: add one of type VOUCHER" + setUp},
        {"mobile money without a wallet or online method", {Pay("MOBILE", "10")},
         [&] { Exec("UPDATE tbl_PaymentMethod SET IsActive = 0 WHERE MethodType = 'ONLINE'"); },
         "No active payment method takes MOBILE payments: add one of type EWALLET or ONLINE" + setUp},
        {"method without an account", {Pay("CHEQUE", "10")}, [] {},
         "Payment Method Ledger Missing: the payment method \"Cheque\" has no account. Choose its account" + setUp},
        {"no sales head", {Pay("CASH", "10")},
         [&] { Exec("UPDATE tbl_AccountHead SET AccountName = 'Old Sales' WHERE AccountName = 'Sales - POS Cash'"); },
         "The account \"Sales - POS Cash\" is missing: add it under Accounts > Account Heads."},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        c.prepare();
        mdlPOS::ClearCart();
        ASSERT_TRUE(mdlPOS::AddToCart(item, 1));
        // Taken after prepare(), so the set-up change itself is not mistaken for something the
        // refused sale wrote. In the first case the cash half could be booked, yet the voucher
        // half must stop the whole sale.
        const QString before = Snapshot();
        msgs.Clear();
        EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, 0, c.payments), 0);
        EXPECT_EQ(msgs.texts, QStringList{"The sale cannot be booked, so it was not saved. " + c.reason});
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(mdlPOS::gPOSCart.size(), 1);
    }
}

// The adjustments hold a charge of 5, a discount of 11.60 and a redemption of 20 points worth 20.
// On an item of 100 with 16 tax the due is 116 + 5 - 11.60 - 20 = 89.40. The ledger carries the
// reductions as a debit of 31.60 and the charge within sales, so both sides come to 121.
TEST_F(POSSaleTest, ChargesDiscountsAndRedemptionPostBalanced)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "100", "16", "60");
    AddStock(item, "10", "60");
    Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, SpendPerPoint = 1000, PointValueCurrency = 1, "
         "MinPointsForRedeem = 10, MaxRedeemPctPerInvoice = 50 WHERE TenantID = ?",
         {tenant});
    const int customer = AddParty(QStringLiteral("ANNA"), 0);
    Exec("UPDATE tbl_Party SET LoyaltyPoints = 100 WHERE PartyID = ?", {customer});
    // Points that no longer come to the value promised refuse the sale, writing nothing.
    const QString before = Snapshot();
    // At a value of 1 a point, 20 points cannot be worth 25, and the second set claims 20 with no
    // points at all. Both must be refused even though the 100 paid would cover the due.
    for (const POSSaleAdjustments& stale : {POSSaleAdjustments{M("5"), M("11.60"), M("25"), 20, QStringLiteral("FIXED")},
                                            POSSaleAdjustments{M("5"), M("11.60"), M("20")}}) {
        mdlPOS::ClearCart();
        mdlPOS::AddToCart(item, 1);
        EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, customer, {Pay("CASH", "100")}, stale), 0);
        EXPECT_TRUE(msgs.Contains(QStringLiteral("The loyalty redemption is no longer available. Redeem again.")));
        EXPECT_EQ(Snapshot(), before);
    }
    POSSaleAdjustments adj{M("5"), M("11.60"), M("20"), 20, QStringLiteral("FIXED")};
    // AmountDue works on the cart as it stands. That is the one item left by the last refused
    // attempt, which is why nothing is added again here.
    EXPECT_EQ(mdlPOSSale::AmountDue(adj), M("89.40"));
    const int sale = mdlPOSSale::CompleteTransaction(terminal, customer, {Pay("CARD", "50"), Pay("CASH", "50")}, adj);
    ASSERT_GT(sale, 0);
    // Count returns the first value of the query, so it also reads a plain column. 100 points less
    // the 20 redeemed leaves 80; a sale of 89.40 is far below the 1000 needed to earn one.
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 80);
    EXPECT_EQ(LedgerImbalance({mdlPOSSale::kSaleRef}, sale), Currency());
    EXPECT_EQ(LedgerOn(QStringLiteral("Discount Allowed"), mdlPOSSale::kSaleRef, sale), M("31.60"));
    EXPECT_EQ(LedgerOn(QStringLiteral("Sales - POS Cash"), mdlPOSSale::kSaleRef, sale), -M("105"));
    EXPECT_EQ(LedgerOn(QStringLiteral("Tax Payable - Sales"), mdlPOSSale::kSaleRef, sale), -M("16"));
    // Card 50 and cash 50 exceed the 89.40 due by 10.60, which is given back in cash, so the
    // drawer gains 39.40.
    EXPECT_EQ(Drawer(terminal), M("39.40"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = ?", {sale, V("89.40")}), 1);
}

// Two products and two tenders make the sale write several lines and payments, so a fault can fall
// between rows that belong together. The total is 58 + 5 = 63; of the 70 offered, 7 is change.
TEST_F(POSSaleTest, AFaultAtAnyStatementLeavesNothing)
{
    const int item = AddProduct(QStringLiteral("ITEM"), "25", "16", "10");
    const int other = AddProduct(QStringLiteral("OTHER"), "5", "0", "2");
    AddStock(item, "10", "10");
    AddStock(other, "10", "2");
    // A failed attempt keeps the cart, so each attempt pays the same cart again.
    mdlPOS::AddToCart(item, 2);
    mdlPOS::AddToCart(other, 1);
    const int reached = FailEachStatementInTurn(
        [&] { return mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CARD", "30"), Pay("CASH", "40")}) > 0; },
        &PosTest::Snapshot, 120);
    // Guards the sweep itself: if it had ended after a few statements, the test would pass while
    // having tried very little of the sale.
    EXPECT_GT(reached, 10);
}

} // namespace

namespace {

// A sale on account is owed by its customer: the receivable row names her (on her own head
// when she has one), so her statement and aging show it; without a customer it is refused.
TEST_F(POSSaleTest, ASaleOnAccountIsTheCustomersInHerStatementAndAging)
{
    int receivable = HeadId(QStringLiteral("Accounts Receivable"));
    if (receivable == 0)
        receivable = AddHead(QStringLiteral("Accounts Receivable"), GroupId(QStringLiteral("Cash & Bank")));
    AddMethod(QStringLiteral("On Account"), QStringLiteral("CREDIT"), receivable);
    const int cake = AddProduct(QStringLiteral("CAKE"), "7");
    AddStock(cake, "10");
    // A party created with head 0 has no account of its own and falls back to the shared
    // receivables head. The hotel gets its own head, so the two cases cover both ways of booking.
    const int guestHouse = AddParty(QStringLiteral("GUEST HOUSE"), 0);
    const int ownHead = AddHead(QStringLiteral("HOTEL ACCOUNT"), GroupId(QStringLiteral("Cash & Bank")));
    const int hotel = AddParty(QStringLiteral("HOTEL"), ownHead);

    const QString before = Snapshot();
    mdlPOS::AddToCart(cake, 1);
    EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CREDIT", "7")}), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("A sale on account needs its customer: choose one with the Customer... button.")));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(mdlPOS::gPOSCart.size(), 1);

    const struct {
        int party;
        int head;
    } cases[] = {{guestHouse, receivable}, {hotel, ownHead}};
    for (const auto& c : cases) {
        mdlPOS::ClearCart();
        mdlPOS::AddToCart(cake, 1);
        const int sale = mdlPOSSale::CompleteTransaction(terminal, c.party, {Pay("CREDIT", "7")});
        ASSERT_GT(sale, 0) << msgs.texts.join(QStringLiteral(" / ")).toStdString();
        // The row must name the customer and the right head together. The party is needed on the
        // shared head as well, where nothing else would tell one customer's debt from another's.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'POSSALE' AND RefID = ? AND PartyID = ? "
                        "AND AccountHeadID = ? AND Debit = 7",
                        {sale, c.party, c.head}),
                  1);
        EXPECT_EQ(LedgerImbalance({QStringLiteral("POSSALE")}, sale), Currency());

        mdlPartyAging::Aging aging;
        QString error;
        // Aging and statement are run for one customer as of today, so each must show exactly the
        // 7 just sold. The second pass also shows that a debt on the customer's own head is found,
        // and that the first customer's sale does not leak into it.
        ASSERT_TRUE(mdlPartyAging::Run(mdlPartyAging::Side::Customer, QDate::currentDate(), c.party, false, &aging, &error))
            << error.toStdString();
        ASSERT_EQ(aging.parties.size(), 1);
        EXPECT_EQ(aging.parties[0].total, M("7"));

        mdlPartyStatement::Statement statement;
        ASSERT_TRUE(mdlPartyStatement::Load(mdlPartyStatement::Kind::Customer, c.party, {}, QDate::currentDate(),
                                            QDate::currentDate(), &statement, &error))
            << error.toStdString();
        ASSERT_EQ(statement.lines.size(), 1);
        EXPECT_EQ(statement.lines[0].docType, QStringLiteral("POS SALE"));
        EXPECT_EQ(statement.lines[0].debit, M("7"));
        EXPECT_EQ(statement.Closing(), M("7"));
    }
}

// A tenant's standard methods include one on account, booked to its receivables head.
TEST_F(POSSaleTest, ANewTenantGetsAMethodOnAccountOnItsReceivables)
{
    const int other = AddTenant("NEWCO");
    ASSERT_TRUE(mdlSeedInventory::SeedInventoryTenant(other));
    ASSERT_TRUE(mdlPricingTables::SeedDefaultPaymentMethods(other));
    // MIN keeps the result to a single id even if the name occurred more than once. The check
    // below then requires the method to point at that very head and to be active.
    const int receivable = Count("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? "
                                 "AND AccountName = 'Accounts Receivable'",
                                 {other});
    ASSERT_GT(receivable, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodType = 'CREDIT' "
                    "AND AccountHeadID = ? AND IsActive = 1",
                    {other, receivable}),
              1);
}

} // namespace

namespace {

// Tablets sold by the box and the strip: each unit scanned is a line of its own, counted in
// tablets, and the slip names three boxes and a strip, as sold also once the box is made
// smaller; a refund of a strip names it too.
TEST_F(POSSaleTest, ASaleByTheBoxAndTheStripNamesThemOnTheSlip)
{
    const int tablets = AddTablets("1");
    Grant({QStringLiteral("POSSALE_VOID")});
    QString error;
    ASSERT_GT(mdlPOSShift::OpenShift(terminal, user, M("50"), &error), 0) << error.toStdString();
    mdlPOS::ClearCart();
    // Three box scans merge into one line and the strip opens another, although all four name the
    // same product: the unit is part of what makes lines equal. scan.units is the number of
    // tablets in the unit, so the cart holds 300 and 10.
    for (const QString& code : {kBoxCode, kBoxCode, kBoxCode, kStripCode}) {
        const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(code);
        ASSERT_GT(scan.productID, 0) << scan.refusal.toStdString();
        ASSERT_TRUE(mdlPOS::AddToCart(scan.productID, scan.units, {}, scan.unit));
    }
    ASSERT_EQ(mdlPOS::gPOSCart.size(), 2);
    const int sale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "310")});
    ASSERT_GT(sale, 0);
    // 310 tablets leave the shelf, which at a price of 1 each is also the 310 paid; 690 remain.
    EXPECT_EQ(StockOf(tablets), M("690"));
    // Halving the box after the sale shows whether the slip uses the size at the time of sale.
    // Worked out again from the new factor, 300 tablets would print as 6 boxes.
    Exec("UPDATE tbl_ProductUOM SET ConversionFactor = 50 WHERE ProductID = ? AND UOMCode = 'BOX'", {tablets});
    auto strip = OpenRS("SELECT TransactionLineID FROM tbl_POSTransactionLine WHERE TransactionID = ? AND UOMCode = 'STRIP'",
                        {sale});
    ASSERT_TRUE(strip && !strip->Eof());
    // The refund is given in tablets, as the line is stored: 10 of them, which the refund slip has
    // to turn back into 1 STRIP.
    const int refund = mdlPOSRefund::CreateRefundTransaction(terminal, sale, {{strip->Int("TransactionLineID"), 0, M("10"), {}}},
                                                             QStringLiteral("WRONG STRENGTH"), &error);
    ASSERT_GT(refund, 0) << error.toStdString();
    // Fills the default receipt template and strips the tags, so that words the markup would
    // separate can be matched as plain text.
    const auto slip = [](int transaction) {
        return mdlPrintEngine::FillTemplatePlaceholders(mdlSeedDefaultPrintTemplates::BuildDefaultPOSReceiptHTML(),
                                                        QStringLiteral("POSRECEIPT"),
                                                        mdlSalesPrintData::BuildPOSReceiptPrintData(transaction, {}))
            .remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    };
    const QString sold = slip(sale);
    EXPECT_TRUE(sold.contains(QStringLiteral("3 BOX"))) << sold.toStdString();
    EXPECT_TRUE(sold.contains(QStringLiteral("100.00"))) << "a box's price";
    EXPECT_TRUE(sold.contains(QStringLiteral("1 STRIP"))) << sold.toStdString();
    EXPECT_TRUE(slip(refund).contains(QStringLiteral("1 STRIP"))) << slip(refund).toStdString();
}

// The slip tells the money as it went: handed over with its change, paid out for a refund,
// on the customer's account for a sale on account.
TEST_F(POSSaleTest, TheSlipTellsHowTheMoneyWent)
{
    AddMethod(QStringLiteral("On Account"), QStringLiteral("CREDIT"), HeadId(QStringLiteral("Accounts Receivable")));
    Grant({QStringLiteral("POSSALE_VOID")});
    const int bun = AddProduct(QStringLiteral("BUN"), "1.80");
    AddStock(bun, "10");
    QString error;
    ASSERT_GT(mdlPOSShift::OpenShift(terminal, user, M("50"), &error), 0) << error.toStdString();
    const int cash = Sell(terminal, {{bun, 2}}, {Pay("CASH", "3.60")});
    // Built by hand because the sale needs a customer, which the Sell calls here have no place
    // for. The lambda runs at once and yields the sale's id.
    const int onAccount = [&] {
        mdlPOS::ClearCart();
        mdlPOS::AddToCart(bun, 1);
        return mdlPOSSale::CompleteTransaction(terminal, AddParty(QStringLiteral("GUEST HOUSE"), 0), {Pay("CREDIT", "1.80")});
    }();
    int sold = 0;
    QList<mdlPOSRefund::ReceiptLine> lines;
    auto rs = OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {cash});
    ASSERT_TRUE(mdlPOSRefund::LoadReceipt(rs->Text("TransactionNo"), &sold, &lines, &error)) << error.toStdString();
    // The receipt is loaded by its number to learn the line's id. value(0) gives an empty default
    // line if none was loaded, so the index cannot run off the list. One of the two buns goes
    // back, hence 1.80 on the refund slip.
    const int refund = mdlPOSRefund::CreateRefundTransaction(terminal, cash, {{lines.value(0).lineID, 0, M("1"), {}}},
                                                             QStringLiteral("STALE"), &error);
    // The product is 0 if either sale was refused, so one check covers both.
    ASSERT_GT(cash * onAccount, 0);
    ASSERT_GT(refund, 0) << error.toStdString();
    // The change is handed in by the caller, because the saved payment holds only what was kept:
    // 3.60 kept plus 6.40 change prints as 10.00 tendered.
    const auto slip = [](int transaction, const char* change) {
        const mdlPrintEngine::PrintData data = mdlSalesPrintData::BuildPOSReceiptPrintData(transaction, M(change));
        return mdlPrintEngine::FillTemplatePlaceholders(mdlSeedDefaultPrintTemplates::BuildDefaultPOSReceiptHTML(),
                                                        QStringLiteral("POSRECEIPT"), data)
            .remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    };
    // Each slip must show its own wording and none of the others'. The matching heeds case, so
    // "Refund" and "REFUND RECEIPT" are different texts here.
    const struct {
        const char* what;
        int transaction;
        const char* change;
        QStringList shown;
        QStringList notShown;
    } cases[] = {
        {"cash with change", cash, "6.40", {"SALES RECEIPT", "Tendered:10.00", "Change:6.40"}, {"On account", "Refund"}},
        {"a refund", refund, "0", {"REFUND RECEIPT", "Refunded (cash paid out):1.80"}, {"SALES RECEIPT", "Tendered"}},
        {"on account", onAccount, "0",
         {"SALES RECEIPT", "On account:1.80", "Charged to the account of GUEST HOUSE"}, {"Tendered", "Change"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = slip(c.transaction, c.change);
        for (const QString& text : c.shown)
            EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
        for (const QString& text : c.notShown)
            EXPECT_FALSE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    }
}

} // namespace
