/*
 * Runs the till's refund code against a real database and checks what each refund leaves behind:
 * transaction rows, payments, ledger heads, stock, batches, loyalty points and the drawer. The
 * fixture makes one cash sale inside an open shift, and the tests refund that sale or build their
 * own on the same terminal, shift and stock. Refunds are either linked to a line of a sale or
 * blind, naming a product and a price. Expected figures are worked out from what the sale booked,
 * so changing a price, tax or cost in the setup changes the numbers further down. Some tests
 * insert the rows an earlier till would write, to check that the database settles them too.
 */
#include "FaultSweep.h"
#include "PosFixture.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlBatchList.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSRefund.h"
#include "pos/mdlPOSRefundPayout.h"
#include "pos/mdlPOSSale.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlSalesPrintData.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include <functional>
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSApproval.h"
#include "pos/mdlPOSDrawer.h"
#include "core/base/PasswordHash.h"
#include "services/mdlPermission.h"
#include "pos/mdlPOSCounter.h"
#include "pricing/mdlLoyalty.h"
#include "schema/mdlOlderWriterRows.h"
#include "schema/mdlSalesEngineTables.h"
#include "shell/mdlInitDB.h"

namespace {

using mdlPOSRefund::RefundLine;

// Shared ground for the tests. After SetUp the shift holds 100 + 104.40 = 204.40 in cash, 8 of the
// 10 items are left, and the sale has two units to give back. The helpers come in two kinds: those
// that go through the refund code, and PreviousTillsRefund, which writes a bare row past it.
class POSRefundTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The key a refund asks for. A user without it gets "No permission" when the call carries
        // no approval, and is asked for a manager when it does.
        Grant({QStringLiteral("POSSALE_VOID")});
        item = AddProduct(QStringLiteral("ITEM"), "50", "16", "30");
        AddStock(item, "10", "30");
        QString error;
        shift = mdlPOSShift::OpenShift(terminal, user, M("100"), &error);
        mdlPOS::AddToCart(item, 2);
        mdlPOS::SetCartLineDiscount(0, 10); // 100 - 10 + 14.40 tax: 104.40 paid for two
        // Each of the two units is now worth 104.40 / 2 = 52.20, tax and discount included. That
        // is the amount the linked refunds of one unit expect below.
        sale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "104.40")});
        ASSERT_GT(sale, 0);
        auto rs = OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {sale});
        receipt = rs->Text("TransactionNo");
    }
    // Passes no approval, so a refund that needs a manager returns 0 through this helper. Such
    // tests call CreateRefundTransaction themselves.
    int Refund(int linked, const QList<RefundLine>& lines, QString* error = nullptr)
    {
        QString ignored;
        return mdlPOSRefund::CreateRefundTransaction(terminal, linked, lines, QStringLiteral("DAMAGED"),
                                                     error ? error : &ignored);
    }
    // Finds the sale's first line by reading the receipt, as the counter would, and leaves the
    // price empty because a linked refund is valued from the sale. If the receipt fails to load,
    // value(0) yields a default line instead of reading past the list, and the EXPECT reports the
    // failure.
    RefundLine Linked(const char* quantity) const
    {
        QList<mdlPOSRefund::ReceiptLine> lines;
        int id = 0;
        QString error;
        EXPECT_TRUE(mdlPOSRefund::LoadReceipt(receipt, &id, &lines, &error)) << error.toStdString();
        return RefundLine{lines.value(0).lineID, 0, M(quantity), {}};
    }
    // A user whose role may approve at the counter, with the password "secret".
    int AddManager()
    {
        // The role gets terminal management and not POSSALE_VOID. This user can therefore approve
        // a blind refund for a cashier who holds the refund key, but cannot stand in for the key
        // itself.
        const int managerRole = AddRole(QStringLiteral("MGR_ROLE"));
        Grant({QStringLiteral("POSTERMINAL_MANAGE")}, managerRole);
        return Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, 'MGR', ?, ?, 1)",
                      {tenant, HashPassword(QStringLiteral("secret")), managerRole}, "UserID");
    }
    // A line ID of 0 with a product and a price is what makes the line blind; a linked line is the
    // reverse, with a line ID, product 0 and no price.
    RefundLine Blind(const char* quantity, const char* price) const { return RefundLine{0, item, M(quantity), M(price)}; }
    // The header a 5.25.10 till writes for a refund of the sale, "REF-OLD"; its id.
    int PreviousTillsRefund(int sold, const char* subTotal, const char* tax, const char* total)
    {
        // Inserts the header alone. A test that uses it has to add the lines, and any stock
        // movement, itself. The number is fixed, so a second call in one test would give two
        // refunds the same number.
        return Insert("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, TransactionDate, "
                      "Status, SubTotal, DiscountAmount, TaxAmount, TotalAmount, IsRefund, OriginalTransactionID, "
                      "ShiftID, VoidReason, CreatedBy, CreatedDate) VALUES (?, ?, ?, 'REF-OLD', ?, 'COMPLETED', ?, 0, "
                      "?, ?, 1, ?, ?, 'DAMAGED', ?, ?)",
                      {tenant, branch, terminal, db::NowText(), V(subTotal), V(tax), V(total), sold, shift, user,
                       db::NowText()},
                      "TransactionID");
    }

    int item = 0, shift = 0, sale = 0;
    QString receipt;
};

TEST_F(POSRefundTest, LinkedRefundIsValuedAtWhatWasPaidAndNeverBeyondWhatIsLeft)
{
    const int refund = Refund(sale, {Linked("1")});
    ASSERT_GT(refund, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND IsRefund = 1 AND TotalAmount = ? "
                    "AND ShiftID = ? AND TerminalID = ? AND OriginalTransactionID = ? AND TransactionNo LIKE 'REF-%'",
                    {refund, V("52.20"), shift, terminal, sale}),
              1);
    // The refund line's unit price is what was really paid for a unit, 52.20, and not the shelf
    // price of 50 with tax added (58.00).
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine WHERE TransactionID = ? AND UnitPrice = ? AND LineAmount = ?",
                    {refund, V("52.20"), V("52.20")}),
              1);
    // 10 in stock, less 2 sold, plus 1 returned.
    EXPECT_EQ(StockOf(item), M("9"));
    EXPECT_EQ(LedgerImbalance({QStringLiteral("POS_REFUND")}, refund), Currency());
    // LedgerOn reads credits as negative: 52.20 leaves the cash head here, while the goods come
    // back into Inventory at their cost of 30, not at their selling value.
    EXPECT_EQ(LedgerOn(QStringLiteral("Cash in Hand"), QStringLiteral("POS_REFUND"), refund), -M("52.20"));
    EXPECT_EQ(LedgerImbalance({QStringLiteral("POS_REFUND_COGS")}, refund), Currency());
    EXPECT_EQ(LedgerOn(QStringLiteral("Inventory"), QStringLiteral("POS_REFUND_COGS"), refund), M("30"));

    QString error;
    // One unit is left. Either entry would pass alone, but both name the same sale line and
    // together ask for 1.5, so quantities have to be added up per sale line before they are
    // compared with what is left.
    EXPECT_EQ(Refund(sale, {Linked("1"), Linked("0.5")}, &error), 0);
    EXPECT_EQ(error, QStringLiteral("Refund is more than is left of the sale: ITEM"));
    const int second = Refund(sale, {Linked("1")});
    ASSERT_GT(second, 0);
    // The refused call in between must not disturb the numbering: the two stored refunds carry two
    // different numbers.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT TransactionNo) FROM tbl_POSTransaction WHERE IsRefund = 1"), 2);
    EXPECT_EQ(Refund(sale, {Linked("1")}, &error), 0);
    int id = 0;
    QList<mdlPOSRefund::ReceiptLine> lines;
    ASSERT_TRUE(mdlPOSRefund::LoadReceipt(receipt, &id, &lines, &error));
    // Both units are back, so the receipt still loads but offers nothing more to refund.
    EXPECT_EQ(lines.value(0).left, Currency());
}

// A refund is its sale's customer's: it takes back what the refunded goods earned and gives
// back what they were paid with in points, the last refund settling every point.
TEST_F(POSRefundTest, ARefundMovesItsSalesPointsAndNamesItsCustomer)
{
    ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
    // One point for each 10.00 spent. Together with the fixed redemption below, where 40 points
    // pay 40.00, this gives the balances that follow.
    Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, MinPointsForRedeem = 1, SpendPerPoint = 10 WHERE TenantID = ?",
         {tenant});
    const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) "
                                "VALUES (?, 'Mary', 1, 200)",
                                {tenant}, "PartyID");
    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(item, 2)); // 100 + 16 tax
    POSSaleAdjustments points;
    points.redeemPoints = 40;
    points.redeemMode = QStringLiteral("FIXED");
    points.redemption = M("40");
    const int own = mdlPOSSale::CompleteTransaction(terminal, customer, {Pay("CASH", "76")}, points);
    ASSERT_GT(own, 0);
    mdlPOSCounter::EarnLoyaltyOnSale(customer, own, M("116"), M("40"), {{item, M("116")}});
    const auto balance = [&] { return Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}); };
    ASSERT_EQ(balance(), 200 - 40 + 7); // earned on the 76 paid in cash, not on the 40 paid in points

    QList<mdlPOSRefund::ReceiptLine> lines;
    int id = 0;
    QString error;
    ASSERT_TRUE(mdlPOSRefund::LoadReceipt(
        OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {own})->Text("TransactionNo"), &id,
        &lines, &error));
    // The line names the sale's line and a quantity, nothing that changes with a refund, so the
    // same value serves for both refunds.
    const RefundLine one{lines.value(0).lineID, 0, M("1"), {}};
    const int first = Refund(own, {one});
    ASSERT_GT(first, 0);
    // Half of the sale: half of the 7 earned is 3.5, rounded down to 3 taken back, and half of the
    // 40 redeemed, 20, is returned. The balance becomes 184.
    EXPECT_EQ(balance(), 167 - 3 + 20);
    EXPECT_EQ(Count("SELECT CustomerID FROM tbl_POSTransaction WHERE TransactionID = ?", {first}), customer);
    ASSERT_GT(Refund(own, {one}), 0);
    // The last refund takes what remains and does not round again: 7 - 3 = 4 taken back and 20
    // returned, so 184 - 4 + 20 = 200. Rounding down a second time would leave the customer one
    // point too many.
    EXPECT_EQ(balance(), 200);
    // Two movements for each refund, earned points taken back and redeemed points returned, are
    // kept as separate rows instead of one net figure.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE CustomerID = ? AND RefDocType = 'POS_REFUND'",
                    {customer}),
              4);
}

// A till of 5.25.4 refunds a points sale in full with its own statements and moves no point;
// the customer's balance is as before the sale at once, after a restart, and when a start
// completes a refund stored before the database could.
TEST_F(POSRefundTest, APreviousDesksFullRefundTakesBackThePointsTheSaleEarned)
{
    ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
    Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, MinPointsForRedeem = 1, SpendPerPoint = 10 WHERE TenantID = ?",
         {tenant});
    const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) "
                                "VALUES (?, 'Mary', 1, 200)",
                                {tenant}, "PartyID");
    const auto balance = [&] { return Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}); };
    // From a balance of 200 each call ends at 167: 40 points redeemed, then 7 earned on the 76
    // paid in cash. It can be repeated because every refund in this test is expected to bring the
    // balance back to 200.
    const auto pointsSale = [&] {
        mdlPOS::ClearCart();
        EXPECT_TRUE(mdlPOS::AddToCart(item, 2)); // 100 + 16 tax
        POSSaleAdjustments points;
        points.redeemPoints = 40;
        points.redeemMode = QStringLiteral("FIXED");
        points.redemption = M("40");
        const int own = mdlPOSSale::CompleteTransaction(terminal, customer, {Pay("CASH", "76")}, points);
        EXPECT_GT(own, 0);
        mdlPOSCounter::EarnLoyaltyOnSale(customer, own, M("116"), M("40"), {{item, M("116")}});
        return own;
    };
    // The release's refund: its header, then each line back at what the sale booked for it.
    const auto refundAsOf5_25_4 = [&](int own) {
        // Static, so the count runs on between calls and each refund written here gets its own
        // number.
        static int number = 0;
        const QString now = db::NowText();
        // The header carries the full 116 with no discount, though only 76 was paid in money.
        // Nothing in it says that points were involved, so settling them has to start from the
        // linked sale.
        const int refund = Insert("INSERT INTO tbl_POSTransaction (TenantID, BranchID, TerminalID, TransactionNo, "
                                  "TransactionDate, Status, SubTotal, TaxAmount, TotalAmount, IsRefund, "
                                  "OriginalTransactionID, ShiftID, VoidReason, CreatedBy, CreatedDate) "
                                  "VALUES (?, ?, ?, ?, ?, 'COMPLETED', ?, ?, ?, 1, ?, ?, ?, ?, ?)",
                                  {tenant, branch, terminal, QStringLiteral("RF-OLD-%1").arg(++number), now,
                                   QVariant::fromValue(M("100")), QVariant::fromValue(M("16")),
                                   QVariant::fromValue(M("116")), own, shift, QStringLiteral("DAMAGED"), user, now},
                                  "TransactionID");
        // Copies the sale's lines one by one and stores each line's own ID as OriginalLineID. That
        // link, and the insert into the line table, are what the database has to work from.
        for (auto rs = OpenRS("SELECT LineNumber, ProductID, Quantity, UnitPrice, TaxAmount, LineAmount, CostAmount, "
                              "TransactionLineID FROM tbl_POSTransactionLine WHERE TransactionID = ? ORDER BY LineNumber",
                              {own});
             rs && !rs->Eof(); rs->MoveNext())
            Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, "
                 "TaxAmount, LineAmount, CostAmount, OriginalLineID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {refund, rs->Value("LineNumber"), rs->Value("ProductID"), rs->Value("Quantity"), rs->Value("UnitPrice"),
                  rs->Value("TaxAmount"), rs->Value("LineAmount"), rs->Value("CostAmount"), rs->Value("TransactionLineID")});
        return refund;
    };

    // Closing the connection first makes InitDatabase run as it does at a program start, so its
    // start-up steps are tried on data that is already there.
    const auto restart = [] {
        gConn.Close();
        return mdlInitDB::InitDatabase();
    };
    refundAsOf5_25_4(pointsSale());
    // Nothing in the test moved a point after the sale, so the return from 167 to 200 came from
    // the database as the refund's rows were inserted.
    EXPECT_EQ(balance(), 200);
    ASSERT_TRUE(restart());
    // The start must see that this refund is settled. Settling it again would add another 33
    // points.
    EXPECT_EQ(balance(), 200);

    // A till of 5.25.6 takes back a share measured on the refund's total, 76 of 116.
    const int older = refundAsOf5_25_4(pointsSale());
    // That till's own shares, rounded down: 7 * 76 / 116 = 4.58 gives 4 taken back, and 40 * 76 /
    // 116 = 26.2 gives 26 returned. The balance was already settled when the lines went in, so
    // these extra 22 points would leave 222 unless the database allowed for them.
    for (const int moved : {-4, 26}) {
        Exec("INSERT INTO tbl_LoyaltyTransaction (TenantID, CustomerID, TxnType, Points, RefDocType, RefDocID, RefDocNo, "
             "ExpiresOn, Notes, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {tenant, customer, "ADJUST", moved, "POS_REFUND", older, "RF-OLD", QVariant(), "Earned on refunded goods, RF-OLD",
              user, db::NowText()});
        Exec("UPDATE tbl_Party SET LoyaltyPoints = COALESCE(LoyaltyPoints, 0) + ? WHERE PartyID = ? AND TenantID = ?",
             {moved, customer, tenant});
    }
    EXPECT_EQ(balance(), 200);

    // Today's desk refunding in full moves each point once.
    const int own = pointsSale();
    ASSERT_EQ(balance(), 167);
    QList<mdlPOSRefund::ReceiptLine> lines;
    int id = 0;
    QString error;
    ASSERT_TRUE(mdlPOSRefund::LoadReceipt(
        OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {own})->Text("TransactionNo"), &id,
        &lines, &error));
    // Today's refund moves the points in its own code and also inserts lines into the table the
    // database watches. This checks that the two together move 33 points and not 66.
    ASSERT_GT(Refund(own, {RefundLine{lines.value(0).lineID, 0, M("2"), {}}}), 0);
    EXPECT_EQ(balance(), 200);
    // The opening 200 was written straight onto the customer and has no movement row, so the rows
    // of sales and refunds must cancel out: -40 and +7 for a sale, +40 and -7 for its refund. It
    // also proves that the movements agree with the balance.
    EXPECT_EQ(Count("SELECT SUM(Points) FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {customer}), 0);

    // Stored before the database could settle it: a start does, once.
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    Exec(server ? "DROP TRIGGER TR_POSRefund_Points_Line ON tbl_POSTransactionLine" : "DROP TRIGGER TR_POSRefund_Points_Line");
    refundAsOf5_25_4(pointsSale());
    // Shows that the refund really is unsettled at this point; without it, the check after the
    // restart would prove nothing.
    ASSERT_EQ(balance(), 167);
    ASSERT_TRUE(restart());
    EXPECT_EQ(balance(), 200);
    // A second start finds the refund already completed and must leave the balance alone.
    ASSERT_TRUE(restart());
    EXPECT_EQ(balance(), 200);
    EXPECT_EQ(Count("SELECT SUM(Points) FROM tbl_LoyaltyTransaction WHERE CustomerID = ?", {customer}), 0);
}

// A refund gives back each tender its share of what it paid: the points as points, the cash
// out of the drawer, the card to the card; the points' worth goes back to Discount Allowed.
TEST_F(POSRefundTest, ARefundGivesBackEachTenderWhatItPaid)
{
    ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
    // A point is earned for each 1.00 and is worth 0.10, so the 20 points redeemed below pay 2.00
    // of the 8.80.
    Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, MinPointsForRedeem = 1, SpendPerPoint = 1, "
         "PointValueCurrency = 0.10 WHERE TenantID = ?",
         {tenant});
    const int cafe = AddProduct(QStringLiteral("CAFE"), "4.40", "0", "1");
    AddStock(cafe, "100", "1");
    // Each tender is tried with the whole sale in one refund and with one unit at a time. Both
    // ways must end at the same totals. The head is the ledger account the tender's money is
    // booked on.
    const struct {
        const char* tender;
        bool byLine;
        const char* head;
    } cases[] = {{"CASH", false, "Cash in Hand"}, {"CASH", true, "Cash in Hand"}, {"CARD", false, "Card Clearing"},
                 {"CARD", true, "Card Clearing"}};
    // Every case has a new customer but shares the shift, the product and its stock, so point
    // balances can be checked as plain numbers while the drawer is compared with its own figure
    // from before the refunds.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tender) + (c.byLine ? " by line" : " whole"));
        const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) "
                                    "VALUES (?, 'Mary', 1, 100)",
                                    {tenant}, "PartyID");
        const auto balance = [&] { return Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}); };
        mdlPOS::ClearCart();
        ASSERT_TRUE(mdlPOS::AddToCart(cafe, 2)); // 8.80: 20 points (2.00) and 6.80
        POSSaleAdjustments points;
        points.redeemPoints = 20;
        points.redeemMode = QStringLiteral("FIXED");
        points.redemption = M("2");
        const int paid = mdlPOSSale::CompleteTransaction(terminal, customer, {Pay(c.tender, "6.80")}, points);
        ASSERT_GT(paid, 0);
        // The cart holds one line of two units, but the goods are passed as two entries of 4.40.
        // Each bears 1.00 of the points' worth, leaving 3.40 and so 3 points; the same 6 come out
        // for the whole, which lets a refund of one unit take back exactly 3.
        mdlPOSCounter::EarnLoyaltyOnSale(customer, paid, M("8.80"), M("2"), {{cafe, M("4.40")}, {cafe, M("4.40")}});
        EXPECT_EQ(balance(), 100 - 20 + 6); // 3 on each line's 3.40 paid in money
        const auto drawer = [&] {
            QString error;
            return mdlPOSDrawer::ShiftFigures(shift, M("100"), &error).value_or(mdlPOSDrawer::DrawerFigures{}).Expected();
        };
        // Taken after the sale, so the difference at the end is what the refunds alone did to the
        // drawer.
        const Currency before = drawer();

        QList<mdlPOSRefund::ReceiptLine> lines;
        int id = 0;
        QString error;
        ASSERT_TRUE(mdlPOSRefund::LoadReceipt(
            OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {paid})->Text("TransactionNo"),
            &id, &lines, &error));
        const RefundLine both{lines.value(0).lineID, 0, M("2"), {}};
        const RefundLine one{lines.value(0).lineID, 0, M("1"), {}};
        QList<int> refunds;
        QStringList questions;
        // By line, the second pass is planned only after the first refund is stored, so its plan
        // has to count what was already given back.
        for (const RefundLine& r : c.byLine ? QList<RefundLine>{one, one} : QList<RefundLine>{both}) {
            // The question names what the refund then pays, and its result what it paid.
            const std::optional<mdlPOSRefundPayout::Payout> planned = mdlPOSRefundPayout::Plan(paid, {r}, false, &error);
            ASSERT_TRUE(planned) << error.toStdString();
            refunds << Refund(paid, {r});
            ASSERT_GT(refunds.last(), 0);
            // Worked out from the stored refund by its ID. Comparing its text with the plan's
            // shows that the cashier was asked about exactly what was then paid.
            const std::optional<mdlPOSRefundPayout::Payout> done = mdlPOSRefundPayout::OfRefund(refunds.last(), &error);
            ASSERT_TRUE(done) << error.toStdString();
            questions << mdlPOSRefundPayout::Question(*planned);
            EXPECT_EQ(mdlPOSRefundPayout::Result(refunds.last(), *done),
                      mdlPOSRefundPayout::Result(refunds.last(), *planned));
        }
        const QString back = QString::fromLatin1(c.tender) == QLatin1String("CASH") ? QStringLiteral("Cash from the drawer:")
                                                                                    : QStringLiteral("Back to CARD:");
        // The three texts go in with a single call and the two numbers follow as %4 and %5, so the
        // order of the arg calls must match the placeholders.
        const auto question = [&back](const char* goods, const char* money, int points, int earned) {
            return QStringLiteral("Process refund of %1?\r\n%2 %3\r\nPoints back to the customer: %4\r\n"
                                  "Points earned taken back: %5\r\nStock will be returned to inventory.")
                .arg(QLatin1String(goods), back, QLatin1String(money))
                .arg(points)
                .arg(earned);
        };
        // One unit is 4.40 of goods: 3.40 in money, 10 points returned and 3 earned points taken
        // back. The whole sale is exactly twice that.
        const QStringList asked = c.byLine ? QStringList{question("4.40", "3.40", 10, 3), question("4.40", "3.40", 10, 3)}
                                           : QStringList{question("8.80", "6.80", 20, 6)};
        EXPECT_EQ(questions, asked);
        // The points' share is stored on the refund's header as a discount: 4.40 of goods less
        // 1.00 leaves the 3.40 paid out.
        if (c.byLine) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = 3.40 "
                            "AND DiscountAmount = 1",
                            {refunds.first()}),
                      1);
        }
        // Added up over the refunds of the case, so that two of 3.40 must give the same 6.80 as a
        // single one.
        Currency toTender, toDiscount, given;
        for (int refund : refunds) {
            EXPECT_EQ(LedgerImbalance({QStringLiteral("POS_REFUND")}, refund), Currency());
            toTender += LedgerOn(QString::fromLatin1(c.head), QStringLiteral("POS_REFUND"), refund);
            toDiscount += LedgerOn(QStringLiteral("Discount Allowed"), QStringLiteral("POS_REFUND"), refund);
            // Payment rows of a refund hold positive amounts, whereas the same money shows as
            // negative on the ledger head. That is why the two checks below differ in sign.
            auto rs = OpenRS("SELECT SUM(AmountPaid) AS A FROM tbl_POSPayment WHERE TransactionID = ? AND PaymentMethod = ?",
                             {refund, QString::fromLatin1(c.tender)});
            given += rs->Money("A");
        }
        EXPECT_EQ(given, M("6.80"));
        EXPECT_EQ(toTender, -M("6.80"));
        // The sale booked the 2.00 paid in points to Discount Allowed; the refunds must reverse it
        // in full, in one step or in two halves.
        EXPECT_EQ(toDiscount + LedgerOn(QStringLiteral("Discount Allowed"), QStringLiteral("POSSALE"), paid), Currency());
        // A refund to the card leaves the expected cash untouched; a cash one lowers it by the
        // 6.80 and not by the 8.80 of goods.
        EXPECT_EQ(drawer(), QString::fromLatin1(c.tender) == QLatin1String("CASH") ? before - M("6.80") : before);
        // 86 after the sale, plus the 20 redeemed, less the 6 earned.
        EXPECT_EQ(balance(), 100);
    }
}

TEST_F(POSRefundTest, RefusalsWriteNothing)
{
    // Added before the snapshot, because the new terminal is itself a change to the database. It
    // has no shift of its own, and the shift open on the first terminal must not count for it.
    const int otherTill = AddTerminal(QStringLiteral("T2"));
    const QString before = Snapshot();
    // Each case wraps its call in a function, so a case can change a setting or a right around the
    // refund and put it back before the next one runs.
    struct Case {
        const char* name;
        std::function<int(QString*)> call;
        const char* error;
    } cases[] = {
        {"blind with a zero price", [&](QString* e) { return Refund(0, {Blind("1", "0")}, e); },
         "Refund quantity and price must be above 0."},
        {"linked with no quantity", [&](QString* e) { return Refund(sale, {Linked("0")}, e); },
         "Refund quantity and price must be above 0."},
        {"nothing", [&](QString* e) { return Refund(sale, {}, e); }, "Nothing to refund."},
        {"no reason",
         [&](QString* e) { return mdlPOSRefund::CreateRefundTransaction(terminal, sale, {Linked("1")}, QStringLiteral(" "), e); },
         "Enter refund reason."},
        {"terminal without a shift",
         [&](QString* e) { return mdlPOSRefund::CreateRefundTransaction(otherTill, sale, {Linked("1")}, QStringLiteral("R"), e); },
         "No shift open. Open shift first."},
        {"blind not allowed",
         [&](QString* e) {
             // The setting is restored inside the case: the snapshot at the end would otherwise
             // differ, and a later blind refund would be refused for the wrong reason.
             Exec("UPDATE tbl_POSConfig SET AllowBlindRefund = 0 WHERE TenantID = ?", {tenant});
             const int id = Refund(0, {Blind("1", "5")}, e);
             Exec("UPDATE tbl_POSConfig SET AllowBlindRefund = 1 WHERE TenantID = ?", {tenant});
             return id;
         },
         "Blind refunds are not allowed."},
        {"no right",
         [&](QString* e) {
             // The right is given back at once for the same reason; the refund runs while the user
             // holds none.
             RevokeAll();
             const int id = Refund(sale, {Linked("1")}, e);
             Grant({QStringLiteral("POSSALE_VOID")});
             return id;
         },
         "No permission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(c.call(&error), 0);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
    }
    // One comparison covers all the cases, so a row left behind by any of them fails here; the
    // trace names only the case whose return value or message was wrong.
    EXPECT_EQ(Snapshot(), before);

    int id = 0;
    QList<mdlPOSRefund::ReceiptLine> lines;
    QString error;
    // Inserted after the snapshot was compared, since it adds a row. A voided receipt and an
    // unknown number get the same answer, so the counter needs just one message for both.
    Exec("INSERT INTO tbl_POSTransaction (TenantID, TransactionNo, Status, IsRefund) VALUES (?, 'VOIDED', 'VOID', 0)", {tenant});
    for (const char* number : {"VOIDED", "NOSUCH"}) {
        EXPECT_FALSE(mdlPOSRefund::LoadReceipt(QString::fromLatin1(number), &id, &lines, &error));
        EXPECT_EQ(error, QStringLiteral("Receipt not found or already voided."));
    }
}

// A blind refund, or one beyond the drawer's cash, is paid out only on a manager's approval,
// checked by the refund itself.
TEST_F(POSRefundTest, BlindRefundOrOneBeyondTheDrawerNeedsAManager)
{
    const int manager = AddManager();
    // Unlike the fixture's Refund, this hands over an approval, which the call both reads and
    // fills in.
    const auto refund = [&](int linked, const QList<RefundLine>& lines, mdlPOSRefund::RefundApproval* approval,
                            QString* error) {
        return mdlPOSRefund::CreateRefundTransaction(terminal, linked, lines, QStringLiteral("DAMAGED"), error, approval);
    };
    // The drawer holds 100 + 104.40; 500 croissants at 1.80 would be 900.00.
    const QString before = Snapshot();
    // An empty approval names nobody. The call answers by setting needed, which tells the counter
    // to ask for a manager and try again.
    mdlPOSRefund::RefundApproval none;
    QString error;
    // Both reasons for a manager hold here, no receipt and 900.00 against 204.40 in the drawer.
    // The message names the missing receipt.
    EXPECT_EQ(refund(0, {Blind("500", "1.80")}, &none, &error), 0);
    EXPECT_TRUE(none.needed);
    EXPECT_EQ(error, QStringLiteral("A refund without a receipt needs a manager's approval."));
    mdlPOSRefund::RefundApproval wrong{manager, QStringLiteral("guess")};
    EXPECT_EQ(refund(0, {Blind("500", "1.80")}, &wrong, &error), 0);
    EXPECT_EQ(error, mdlPOSApproval::kRefused);
    // A small amount the drawer could easily pay is refused as well, since a blind refund needs
    // approval whatever its size.
    EXPECT_EQ(Refund(0, {Blind("1", "1.80")}), 0); // no approval given at all
    // Quantity and price are checked before approval: the message is about the figures although
    // nobody has approved, so a manager is not called for a refund that could not be stored
    // anyway.
    for (const char* bad : {"0", "-1"}) {
        EXPECT_EQ(refund(0, {Blind(bad, "1.80")}, &none, &error), 0);
        EXPECT_EQ(error, QStringLiteral("Refund quantity and price must be above 0.")) << bad;
        EXPECT_EQ(refund(0, {Blind("1", bad)}, &none, &error), 0);
        EXPECT_EQ(error, QStringLiteral("Refund quantity and price must be above 0.")) << bad;
    }
    EXPECT_EQ(Snapshot(), before);
    // A linked refund beyond what the drawer holds.
    Exec("UPDATE tbl_POSShift SET OpeningCash = -100 WHERE ShiftID = ?", {shift}); // the drawer holds 4.40
    // A new snapshot is needed because the opening cash was just changed. The drawer now holds
    // -100 + 104.40 = 4.40, less than the 52.20 asked for, so even a refund with a receipt must
    // wait for a manager.
    const QString drained = Snapshot();
    EXPECT_EQ(refund(sale, {Linked("1")}, &none, &error), 0);
    EXPECT_TRUE(none.needed);
    EXPECT_EQ(error, QStringLiteral("The refund (52.20) is more than the drawer holds (4.40): it needs a manager's approval."));
    EXPECT_EQ(Snapshot(), drained);
    // Puts the drawer back at 204.40, so the refund of 15.00 below depends on the blind setting
    // and the approval, not on a lack of cash.
    Exec("UPDATE tbl_POSShift SET OpeningCash = 100 WHERE ShiftID = ?", {shift});

    // Blind refunds may be forbidden for the tenant whoever approves.
    Exec("DELETE FROM tbl_POSConfig WHERE TenantID = ?", {tenant});
    // Deleting first and then inserting leaves exactly one settings row with a known value,
    // whether or not the tenant had one before.
    Exec("INSERT INTO tbl_POSConfig (TenantID, AllowBlindRefund) VALUES (?, 0)", {tenant});
    mdlPOSRefund::RefundApproval approved{manager, QStringLiteral("secret")};
    // The name and password are right, yet the refund is refused: the tenant's setting outranks
    // the manager. The same approval succeeds below once the setting is turned on.
    EXPECT_EQ(refund(0, {Blind("2", "7.50")}, &approved, &error), 0);
    EXPECT_EQ(error, QStringLiteral("Blind refunds are not allowed."));
    Exec("UPDATE tbl_POSConfig SET AllowBlindRefund = 1 WHERE TenantID = ?", {tenant});
    EXPECT_GT(refund(0, {Blind("2", "7.50")}, &approved, &error), 0) << error.toStdString();
}

TEST_F(POSRefundTest, BlindRefundAndAFaultAtAnyStatementLeavesNothing)
{
    const int manager = AddManager();
    mdlPOSRefund::RefundApproval approved{manager, QStringLiteral("secret")};
    QString error;
    const int blind = mdlPOSRefund::CreateRefundTransaction(terminal, 0, {Blind("2", "7.50")}, QStringLiteral("DAMAGED"),
                                                            &error, &approved);
    ASSERT_GT(blind, 0) << error.toStdString();
    // 2 at 7.50 makes 15.00. With no sale behind it, the link may be stored as null or as 0, and
    // the check accepts both.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = 15 "
                    "AND COALESCE(OriginalTransactionID, 0) = 0",
                    {blind}),
              1);
    // Looked up before the sweep, so that the function handed over runs the refund alone and the
    // reads of LoadReceipt are not among the statements made to fail.
    const RefundLine line = Linked("1");
    FailEachStatementInTurn([&] { return Refund(sale, {line}) > 0; }, &PosTest::Snapshot);
}

// Tablets kept by batch, fifteen sold from two batches: each refund puts its share back into
// the batch the sale drew it from (the batch drawn first first, less what earlier refunds put
// back), the register with the rows, at the value it left at; a blind refund goes onto a plain
// row, never onto a batch's. The rows, the register and the stock value agree after every step.
TEST_F(POSRefundTest, ARefundGoesBackIntoTheBatchTheSaleDrewFrom)
{
    // The two batches have different costs, 0.50 and 0.60, so the stock value shows whether goods
    // came back at what they left at. Stock starts at 10 * 0.50 + 30 * 0.60 = 23.00.
    const int tablets = AddProduct(QStringLiteral("PARA"), "1");
    KeepByBatch(tablets);
    AddBatch(tablets, "P-NEAR", 10, QDate::currentDate().addDays(20), "0.5");
    AddBatch(tablets, "P-FEB", 30, QDate::currentDate().addDays(60), "0.6");
    // The batch that expires first is drawn first: 10 from P-NEAR at 0.50 and 5 from P-FEB at
    // 0.60, a cost of 5.00 + 3.00 = 8.00.
    const int sold = Sell(terminal, {{tablets, 15}}, {Pay("CASH", "15")});
    ASSERT_GT(sold, 0);
    // Shelf lists the stock rows first and then the batch register, so one comparison shows both
    // and a movement that reached only one of them stands out.
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=0", "P-FEB=25", "P-NEAR register 0", "P-FEB register 25"}));
    auto line = OpenRS("SELECT TransactionLineID FROM tbl_POSTransactionLine WHERE TransactionID = ?", {sold});
    const int lineID = line->Int("TransactionLineID");
    const auto value = [&] {
        return Currency::FromVariant(ExecScalar("SELECT SUM(StockValue) FROM tbl_Stock WHERE TenantID = ? AND ProductID = ?",
                                                {tenant, tablets}));
    };
    EXPECT_EQ(value(), M("15")); // 25 at 0.60
    QString error;
    // P-NEAR was drawn first and can take back up to 10, so all 7 go there.
    const int refund = Refund(sold, {RefundLine{lineID, 0, M("7"), {}}}, &error);
    ASSERT_GT(refund, 0) << error.toStdString();
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=7", "P-FEB=25", "P-NEAR register 7", "P-FEB register 25"}));
    // Its slip names the batch the goods went back into.
    const QString slip = mdlPrintEngine::FillTemplatePlaceholders(mdlSeedDefaultPrintTemplates::BuildDefaultPOSReceiptHTML(),
                                                                  QStringLiteral("POSRECEIPT"),
                                                                  mdlSalesPrintData::BuildPOSReceiptPrintData(refund, {}));
    EXPECT_TRUE(slip.contains(QStringLiteral("Batch P-NEAR"))) << slip.toStdString();
    // The value returns as a share of the line's cost, 8.00 * 7 / 15 = 3.73, and 15.00 + 3.73 =
    // 18.73. It is not 7 at P-NEAR's own 0.50, which would be 3.50.
    EXPECT_EQ(value(), M("18.73")); // 8.00 the sale took, 7 of its 15 back
    // P-NEAR has room for 3 more of the 10 drawn from it, and the other 5 go to P-FEB. Being the
    // last refund, it takes the remaining cost, 8.00 - 3.73 = 4.27, which brings the value back to
    // 23.00 with no cent lost.
    ASSERT_GT(Refund(sold, {RefundLine{lineID, 0, M("8"), {}}}, &error), 0) << error.toStdString();
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=10", "P-FEB=30", "P-NEAR register 10", "P-FEB register 30"}));
    EXPECT_EQ(value(), M("23"));
    const int manager = AddManager();
    mdlPOSRefund::RefundApproval approved{manager, QStringLiteral("secret")};
    ASSERT_GT(mdlPOSRefund::CreateRefundTransaction(terminal, 0, {RefundLine{0, tablets, M("2"), M("1")}},
                                                    QStringLiteral("DAMAGED"), &error, &approved),
              0)
        << error.toStdString();
    // "=2" is the row without a batch. The register has no entry for it, and both batches stay as
    // they were.
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=10", "P-FEB=30", "=2", "P-NEAR register 10", "P-FEB register 30"}));
    const std::optional<int> differ = mdlBatchList::CountDifferences(&error);
    // An empty result, meaning the count itself failed, does not compare equal to 0, so a failed
    // check cannot pass as agreement.
    EXPECT_EQ(differ, 0) << error.toStdString();
}

// A till of 5.25.10 refunds two tablets of a batch-kept product: its goods go onto the place's
// first row, a batch's, and it moves no register; the database moves the register with them.
// Today's refund, written beside it, is moved once.
TEST_F(POSRefundTest, APreviousTillsRefundIntoABatchsRowMovesItsRegister)
{
    mdlOlderWriterRows::CompleteStoredRows();
    const int tablets = AddProduct(QStringLiteral("PARA"), "1");
    KeepByBatch(tablets);
    AddBatch(tablets, "P-NEAR", 10, QDate::currentDate().addDays(20), "0.5");
    const int sold = Sell(terminal, {{tablets, 6}}, {Pay("CASH", "6")});
    ASSERT_GT(sold, 0);
    auto line = OpenRS("SELECT TransactionLineID FROM tbl_POSTransactionLine WHERE TransactionID = ?", {sold});
    const int lineID = line->Int("TransactionLineID");
    QString error;
    ASSERT_GT(Refund(sold, {RefundLine{lineID, 0, M("1"), {}}}, &error), 0) << error.toStdString();
    // 10 less 6 sold plus 1 returned. The register also says 5 and not 6, so the refund's own
    // movement is not repeated by the database.
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=5", "P-NEAR register 5"}));

    // The refund of 5.25.10: its header and line, then the goods onto the first row and its ledger row.
    const int refund = PreviousTillsRefund(sold, "2", "0", "2");
    // Two tablets at a selling price of 1 with a cost of 1 in all, that is 0.50 each, tied to the
    // sale's line.
    Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, TaxAmount, "
         "LineAmount, CostAmount, OriginalLineID) VALUES (?, 1, ?, 2, 1, 0, 2, 1, ?)",
         {refund, tablets, lineID});
    // The lowest stock ID at the branch is the row this till takes, with no regard to batches.
    // Here it is P-NEAR's. The value rises by the same 1.00 as the line's cost.
    Exec("UPDATE tbl_Stock SET QuantityOnHand = QuantityOnHand + 2, QuantityAvailable = QuantityAvailable + 2, "
         "StockValue = StockValue + 1 WHERE StockID = (SELECT MIN(StockID) FROM tbl_Stock WHERE TenantID = ? "
         "AND ProductID = ? AND BranchID = ?)",
         {tenant, tablets, branch});
    // The ledger row fills both sets of movement columns, such as QuantityMoved and Quantity, with
    // the same 2. It belongs to the till's refund as much as the stock update does, so the rows
    // are complete before the register is checked.
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, TransactionType, ReferenceDocType, ReferenceDocID, "
         "ReferenceDocNo, ProductID, QuantityMoved, CostPrice, Amount, TransactionDate, Narration, CreatedBy, CreatedDate, "
         "MovementDate, MovementType, Quantity, Notes, ReferenceType, ReferenceID) VALUES (?, ?, 'IN', 'POS_REFUND', ?, "
         "'REF-OLD', ?, 2, 0.5, 1, ?, 'POS Refund REF-OLD', ?, ?, ?, 'IN', 2, 'POS Refund REF-OLD', 'POS_REFUND', ?)",
         {tenant, branch, refund, tablets, db::NowText(), user, db::NowText(), db::NowText(), refund});
    // None of the statements above touches the register, yet it moved from 5 to 7 along with the
    // row.
    EXPECT_EQ(Shelf(tablets), (QStringList{"P-NEAR=7", "P-NEAR register 7"}));
    EXPECT_EQ(mdlBatchList::CountDifferences(&error), 0) << error.toStdString();
}

// A refund by a desk of 5.25.10 writes no unit: its line of a strip line takes the strip and its
// factor from the sale's line, and its line of a plain line stays in the base unit.
TEST_F(POSRefundTest, APreviousTillsRefundOfAStripKeepsTheStrip)
{
    mdlOlderWriterRows::CompleteStoredRows();
    const int tablets = AddTablets("0.5");
    mdlPOS::ClearCart();
    // The quantity is in tablets, not in strips: 20 tablets are two strips of 10.
    ASSERT_TRUE(mdlPOS::AddToCart(tablets, 20, {}, SoldUnit{QStringLiteral("STRIP"), 10}));
    ASSERT_TRUE(mdlPOS::AddToCart(item, 1));
    // The tablets come to 10.00 without tax and the item to 50 + 8 tax, 68 in all. These are also
    // the subtotal of 60 and tax of 8 on the refund's header.
    const int sold = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "68")});
    ASSERT_GT(sold, 0);
    const int refund = PreviousTillsRefund(sold, "60", "8", "68");
    // Copies the sale's lines but leaves out UOMCode and UOMFactor, as that desk does. Each new
    // line points at the line it came from, which is where the unit can be found.
    Exec("INSERT INTO tbl_POSTransactionLine (TransactionID, LineNumber, ProductID, Quantity, UnitPrice, TaxAmount, "
         "LineAmount, CostAmount, OriginalLineID) SELECT ?, LineNumber, ProductID, Quantity, UnitPrice, "
         "TaxAmount, LineAmount, CostAmount, TransactionLineID FROM tbl_POSTransactionLine "
         "WHERE TransactionID = ?",
         {refund, sold});
    auto rs = OpenRS("SELECT ProductID, Quantity, UOMCode, UOMFactor FROM tbl_POSTransactionLine WHERE TransactionID = ? "
                     "ORDER BY LineNumber",
                     {refund});
    QStringList lines;
    for (; rs && !rs->Eof(); rs->MoveNext())
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(rs->Int("ProductID") == tablets ? QStringLiteral("tablets") : QStringLiteral("item"))
                     .arg(rs->Money("Quantity").ToString(0), rs->Text("UOMCode"))
                     .arg(rs->Int("UOMFactor"));
    // The strip line has gained its unit. The item's line has an empty code, hence the two spaces,
    // and a factor of 0: no unit is made up for a line sold without one.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("tablets 20 STRIP 10"), QStringLiteral("item 1  0")}));
}

// A taxed line and a line of 10.00 for three, refunded a unit of each at a time: each
// refund reverses its share of the sale's net, tax and cost, the last takes the rest, the
// goods come back at the cost they left at, and every head of the sale ends at zero.
TEST_F(POSRefundTest, ATaxedSaleRefundedInPartsBringsEveryHeadOfTheSaleBackToZero)
{
    // The sale comes to 3 * 10 + 4.80 tax = 34.80 and 10.00 for the thirds, 44.80 together. Its
    // cost is 3 * 7 + 3 * 2.50 = 28.50. The 10.00 does not divide by three, which is what tries
    // the rounding.
    const int taxed = AddProduct(QStringLiteral("TAXED"), "10", "16", "7");
    const int thirds = AddProduct(QStringLiteral("THIRDS"), "4", "0", "2.50");
    AddStock(taxed, "10", "7");
    AddStock(thirds, "10", "2.50");
    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(taxed, 3));
    ASSERT_TRUE(mdlPOS::AddToCart(thirds, 3));
    mdlPOS::SetCartLineDiscount(1, 16.6667); // 12.00 less 2.00: 10.00 for the three
    const int second = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CASH", "44.80")});
    ASSERT_GT(second, 0);
    const QString number = OpenRS("SELECT TransactionNo FROM tbl_POSTransaction WHERE TransactionID = ?", {second})
                               ->Text("TransactionNo");
    // Today's purchase prices are not what the sale booked or took the goods out at.
    Exec("UPDATE tbl_Product SET PurchasePrice = 9 WHERE ProductID IN (?, ?)", {taxed, thirds});

    // The order here is the order of the columns in the expected balance texts below.
    const QStringList heads{QStringLiteral("Cash in Hand"), QStringLiteral("Sales - POS Cash"),
                            QStringLiteral("Tax Payable - Sales"), QStringLiteral("Inventory"),
                            QStringLiteral("Cost of Goods Sold")};
    // The balances cover the documents in this list, read when the function is called. Each new
    // refund has to be added to it before the balances are compared.
    QList<int> documents{second};
    const auto balances = [&] {
        QStringList shown;
        for (const QString& head : heads) {
            Currency total;
            // Every document is looked up under all four kinds, so the sale's and the refunds'
            // bookings, money and cost alike, land in one total per head.
            for (const char* ref : {"POSSALE", "POSSALE_COGS", "POS_REFUND", "POS_REFUND_COGS"})
                for (int id : documents)
                    total += LedgerOn(head, QString::fromLatin1(ref), id);
            shown << total.ToString(2);
        }
        return shown.join(QStringLiteral(" | "));
    };
    const auto stock = [this](int product) {
        auto rs = OpenRS("SELECT QuantityOnHand, CostPrice, StockValue FROM tbl_Stock WHERE ProductID = ?", {product});
        return rs->Money("QuantityOnHand").ToString(0) + QStringLiteral(" @ ") + rs->Money("CostPrice").ToString(2)
            + QStringLiteral(" = ") + rs->Money("StockValue").ToString(2);
    };
    EXPECT_EQ(balances(), QStringLiteral("44.80 | -40.00 | -4.80 | -28.50 | 28.50"));
    EXPECT_EQ(stock(taxed), QStringLiteral("7 @ 7.00 = 49.00"));
    EXPECT_EQ(stock(thirds), QStringLiteral("7 @ 2.50 = 17.50"));

    int saleID = 0;
    QList<mdlPOSRefund::ReceiptLine> lines;
    QString error;
    ASSERT_TRUE(mdlPOSRefund::LoadReceipt(number, &saleID, &lines, &error)) << error.toStdString();
    ASSERT_EQ(lines.size(), 2);
    // All three together are worth exactly 10.00, not three times a rounded 3.33, which would be
    // 9.99.
    EXPECT_EQ(lines[1].ValueOf(M("3")), M("10"));
    const QList<RefundLine> unitOfEach{{lines[0].lineID, 0, M("1"), {}}, {lines[1].lineID, 0, M("1"), {}}};
    // A unit of each is 11.60 + 3.33 = 14.93, twice. The third refund takes the remaining 3.34 and
    // pays 14.94, so 14.93 + 14.93 + 14.94 = 44.80. The cost is even, 7 + 2.50 = 9.50 each time,
    // so Inventory goes 28.50, 19.00, 9.50, 0.00.
    const struct {
        const char* paid;
        const char* tax;
        const char* thirdsPaid;
        const char* balances;
        const char* taxedStock;
        const char* thirdsStock;
    } steps[] = {
        {"14.93", "1.60", "3.33", "29.87 | -26.67 | -3.20 | -19.00 | 19.00", "8 @ 7.00 = 56.00", "8 @ 2.50 = 20.00"},
        {"14.93", "1.60", "3.33", "14.94 | -13.34 | -1.60 | -9.50 | 9.50", "9 @ 7.00 = 63.00", "9 @ 2.50 = 22.50"},
        {"14.94", "1.60", "3.34", "0.00 | 0.00 | 0.00 | 0.00 | 0.00", "10 @ 7.00 = 70.00", "10 @ 2.50 = 25.00"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.balances);
        // Recognises the second step by its address, which works because the loop holds a
        // reference and not a copy. That step's refund is the one made by the sweep, so what
        // follows checks a refund that went through after the failed tries.
        if (&step == &steps[1]) // a fault anywhere in a refund leaves the books as they were
            FailEachStatementInTurn([&] { return Refund(second, unitOfEach) > 0; }, &PosTest::Snapshot, 80);
        else
            ASSERT_GT(Refund(second, unitOfEach), 0);
        // The sweep hands back no ID, so the newest refund of this sale is looked up instead, in
        // the same way for all three steps.
        const int refund = Count("SELECT MAX(TransactionID) FROM tbl_POSTransaction WHERE OriginalTransactionID = ?", {second});
        documents << refund;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = ? "
                        "AND TaxAmount = ?",
                        {refund, V(step.paid), V(step.tax)}),
                  1);
        // The cost stays at the 2.50 the goods left at, although the product's purchase price now
        // says 9.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine WHERE TransactionID = ? AND ProductID = ? "
                        "AND LineAmount = ? AND CostAmount = 2.5",
                        {refund, thirds, V(step.thirdsPaid)}),
                  1);
        EXPECT_EQ(LedgerImbalance({QStringLiteral("POS_REFUND"), QStringLiteral("POS_REFUND_COGS")}, refund), Currency());
        EXPECT_EQ(balances(), QString::fromLatin1(step.balances));
        EXPECT_EQ(stock(taxed), QString::fromLatin1(step.taxedStock));
        EXPECT_EQ(stock(thirds), QString::fromLatin1(step.thirdsStock));
    }
    // All three taxed units are back by now, so a further one is refused.
    EXPECT_EQ(Refund(second, {unitOfEach[0]}, &error), 0);
    EXPECT_EQ(error, QStringLiteral("Refund is more than is left of the sale: TAXED"));
}

} // namespace

namespace {

// The cashier without the refund key starts the refund at her till; a user holding the key
// approves it there, by name and password, and it goes into her open shift.
TEST_F(POSRefundTest, ACashiersRefundIsApprovedAtHerTillIntoHerShift)
{
    // Takes the key from every role, the cashier's included. From here on it is held only by the
    // users created below with it. The sale and the open shift were made while she still had it.
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = 'POSSALE_VOID'");
    mdlPermission::ClearActionPermissions();
    // The cashier gets a password that is known and correct, so the case where she approves
    // herself is refused for who she is and not for a wrong password.
    Exec("UPDATE tbl_User SET Password = ? WHERE UserID = ?", {HashPassword(QStringLiteral("secret")), user});
    const int manager = AddManager(); // terminal management alone: no refund key
    // Each approver gets a role of their own with just the keys listed, so a refusal can be traced
    // to one missing key.
    const auto approver = [&](const QString& name, const QStringList& keys) {
        const int role = AddRole(name + QStringLiteral("_ROLE"));
        Grant(keys, role);
        return Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, ?, ?, ?, 1)",
                      {tenant, name, HashPassword(QStringLiteral("secret")), role}, "UserID");
    };
    const int supervisor = approver(QStringLiteral("SUP"), {QStringLiteral("POSSALE_VOID")});
    const int owner = approver(QStringLiteral("OWNER"), {QStringLiteral("POSSALE_VOID"), QStringLiteral("POSTERMINAL_MANAGE")});
    const QString cashiersRefund = QStringLiteral("A refund needs the approval of a manager who may refund.");
    // An approval that names nobody is answered with needed, an invitation to ask someone. One
    // that was given and turned down leaves it false and returns the refusal.
    struct Case {
        const char* what;
        mdlPOSRefund::RefundApproval approval;
        QString error;
        bool needed;
    };
    const QString before = Snapshot();
    // Taken by value because the call writes into the approval it is given.
    for (Case c : {Case{"nobody approved", {}, cashiersRefund, true},
                   Case{"she approves herself", {user, "secret"}, mdlPOSApproval::kRefused, false},
                   Case{"a manager without the refund key", {manager, "secret"}, mdlPOSApproval::kRefused, false},
                   Case{"a wrong password", {supervisor, "guess"}, mdlPOSApproval::kRefused, false}}) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_EQ(mdlPOSRefund::CreateRefundTransaction(terminal, sale, {Linked("1")}, QStringLiteral("DAMAGED"), &error,
                                                        &c.approval),
                  0);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(c.approval.needed, c.needed);
        if (c.needed) {
            // The call also names the keys an approver must hold, so the counter can offer only
            // people who can really approve.
            EXPECT_EQ(c.approval.keys, QStringList{QStringLiteral("POSSALE_VOID")});
        }
    }
    EXPECT_EQ(Snapshot(), before);

    // The supervisor may refund but may not manage terminals. That is enough here, because the
    // refund has a receipt and 52.20 is within the drawer's cash.
    mdlPOSRefund::RefundApproval approval{supervisor, QStringLiteral("secret")};
    QString error;
    const int refund =
        mdlPOSRefund::CreateRefundTransaction(terminal, sale, {Linked("1")}, QStringLiteral("DAMAGED"), &error, &approval);
    ASSERT_GT(refund, 0) << error.toStdString();
    // The approver does not take over the till: the refund stays the cashier's, in her shift, and
    // the supervisor appears only as ApprovedBy.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND ShiftID = ? AND CreatedBy = ? "
                    "AND IsRefund = 1 AND TotalAmount = 52.2 AND ApprovedBy = ?",
                    {refund, shift, user, supervisor}),
              1);
    // Who let the money out is in the audit trail, next to the refund.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_POSTransaction' AND Action = 'APPROVE' "
                    "AND NewRefID = ? AND UserID = ? AND Description = 'Refund 52.20 approved by SUP'",
                    {refund, user}),
              1);
    EXPECT_TRUE(mdlPOSShift::HasOpenShift(terminal));

    // A blind one of hers needs both: the refund key and the manager's.
    mdlPOSRefund::RefundApproval blind;
    EXPECT_EQ(mdlPOSRefund::CreateRefundTransaction(terminal, 0, {Blind("1", "2")}, QStringLiteral("R"), &error, &blind), 0);
    EXPECT_EQ(blind.keys, (QStringList{QStringLiteral("POSSALE_VOID"), QStringLiteral("POSTERMINAL_MANAGE")}));
    blind.approverUserID = supervisor;
    blind.password = QStringLiteral("secret");
    // The supervisor holds the refund key but not terminal management. One of the two keys is not
    // enough, so this is refused and the owner, who holds both, succeeds.
    EXPECT_EQ(mdlPOSRefund::CreateRefundTransaction(terminal, 0, {Blind("1", "2")}, QStringLiteral("R"), &error, &blind), 0);
    blind.approverUserID = owner;
    EXPECT_GT(mdlPOSRefund::CreateRefundTransaction(terminal, 0, {Blind("1", "2")}, QStringLiteral("R"), &error, &blind), 0)
        << error.toStdString();
}

// A card sale goes back to its card: nothing leaves the drawer and the card's head is credited;
// paid back in cash only on a manager's choice.
TEST_F(POSRefundTest, ACardSaleIsRefundedToTheCardUnlessTheManagerPaysCash)
{
    const int manager = AddManager();
    mdlPOS::ClearCart();
    mdlPOS::AddToCart(item, 2);
    // Two at 50 plus 16% tax and no discount: 116, so a unit is worth 58.
    const int cardSale = mdlPOSSale::CompleteTransaction(terminal, 0, {Pay("CARD", "116")});
    ASSERT_GT(cardSale, 0);
    auto rs = OpenRS("SELECT MIN(TransactionLineID) AS L FROM tbl_POSTransactionLine WHERE TransactionID = ?", {cardSale});
    const RefundLine one{rs->Int("L"), 0, M("1"), {}};
    const auto drawer = [&] {
        QString error;
        return mdlPOSDrawer::ShiftFigures(shift, M("100"), &error).value_or(mdlPOSDrawer::DrawerFigures{}).Expected();
    };
    // The card sale put nothing in the drawer, but the fixture's cash sale did, so the checks
    // compare with this figure.
    const Currency before = drawer();
    QString error;
    const int toCard = mdlPOSRefund::CreateRefundTransaction(terminal, cardSale, {one}, QStringLiteral("DAMAGED"), &error);
    ASSERT_GT(toCard, 0) << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSPayment WHERE TransactionID = ? AND PaymentMethod = 'CARD' "
                    "AND AmountPaid = 58",
                    {toCard}),
              1);
    EXPECT_EQ(LedgerOn(QStringLiteral("Card Clearing"), QStringLiteral("POS_REFUND"), toCard), -M("58"));
    EXPECT_EQ(LedgerOn(QStringLiteral("Cash in Hand"), QStringLiteral("POS_REFUND"), toCard), Currency());
    EXPECT_EQ(LedgerImbalance({QStringLiteral("POS_REFUND")}, toCard), Currency());
    EXPECT_EQ(drawer(), before);

    // Cash for the other one: the manager's choice.
    mdlPOSRefund::RefundApproval none;
    // The last argument asks for cash instead of the card. That alone calls for a manager, even
    // though the drawer could pay the 58.
    EXPECT_EQ(mdlPOSRefund::CreateRefundTransaction(terminal, cardSale, {one}, QStringLiteral("DAMAGED"), &error, &none,
                                                    true),
              0);
    EXPECT_TRUE(none.needed);
    EXPECT_EQ(error, QStringLiteral("A card sale paid back in cash needs a manager's approval."));
    mdlPOSRefund::RefundApproval approved{manager, QStringLiteral("secret")};
    // The refused try above used up nothing, so the second unit is still there to be refunded.
    const int inCash = mdlPOSRefund::CreateRefundTransaction(terminal, cardSale, {one}, QStringLiteral("DAMAGED"), &error,
                                                             &approved, true);
    ASSERT_GT(inCash, 0) << error.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSPayment WHERE TransactionID = ? AND PaymentMethod = 'CASH' "
                    "AND AmountPaid = 58",
                    {inCash}),
              1);
    EXPECT_EQ(LedgerOn(QStringLiteral("Cash in Hand"), QStringLiteral("POS_REFUND"), inCash), -M("58"));
    // Measured from before both refunds: only the one paid in cash lowered the drawer.
    EXPECT_EQ(drawer(), before - M("58"));
    // A cash sale's refund is cash, asked or not, and needs nobody.
    const int cashRefund = mdlPOSRefund::CreateRefundTransaction(terminal, sale, {Linked("1")}, QStringLiteral("DAMAGED"),
                                                                 &error, &none, true);
    ASSERT_GT(cashRefund, 0) << error.toStdString();
    EXPECT_EQ(LedgerOn(QStringLiteral("Cash in Hand"), QStringLiteral("POS_REFUND"), cashRefund), -M("52.20"));
}

} // namespace
