/*
 * Checks that a cart put on hold is stored as text in tbl_POSHoldBill and can be rebuilt from it.
 * HoldBill turns gPOSCart into that text, saves a row and empties the cart; ResumeHeldBill reads
 * the row back into the same global cart. The tests compare cart lines before and after, or insert
 * rows by SQL to try texts that HoldBill did not just write. The last test drives the dialog that
 * lists a terminal's held rows and hands the chosen id back to its caller.
 */
#include "PosFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlEngineCommon.h"
#include "pos/forms/frmPOSHeldBills.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSHeldBill.h"
#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

namespace {

using mdlPOS::gPOSCart;

// The two products differ on purpose: soap carries 16 % tax and rice none, so a tax rate mixed up
// between lines on resume changes an amount.
class POSHeldBillTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        soap = AddProduct(QStringLiteral("SOAP"), "9.99", "16");
        rice = AddProduct(QStringLiteral("RICE"), "40");
        AddStock(soap, "50");
        AddStock(rice, "50");
    }
    // Soap 3 at 9.99 less 5 %, rice 2 at a price of its own, and a free soap.
    void FillCart()
    {
        // A failed ASSERT in this helper leaves only the helper, so the calling test would go on
        // with a partly filled cart.
        ASSERT_TRUE(mdlPOS::AddToCart(soap, 3));
        mdlPOS::SetCartLineDiscount(0, 5);
        ASSERT_TRUE(mdlPOS::AddToCart(rice, 2, M("35.5")));
        POSCartLine free = gPOSCart[0];
        free.ProductName += QStringLiteral(" [FREE]");
        free.Quantity = 1;
        free.UnitPrice = {};
        free.DiscountPercent = 100;
        free.TaxRate = 0;
        mdlPOS::RecalcLine(free);
        gPOSCart.append(free);
    }
    // One text row per cart line, amounts included, so that comparing two strings compares the
    // order, name, price, discount, tax and total of the whole cart at once.
    static QString Lines()
    {
        QStringList lines;
        for (const POSCartLine& l : gPOSCart)
            lines << QStringLiteral("%1 %2 x%3 @%4 -%5% tax%6 = %7")
                         .arg(l.ProductID)
                         .arg(l.ProductName)
                         .arg(l.Quantity)
                         .arg(l.UnitPrice.ToString())
                         .arg(l.DiscountPercent)
                         .arg(l.TaxRate)
                         .arg(l.LineAmount.ToString());
        return lines.join(QLatin1Char('\n'));
    }
    int soap = 0;
    int rice = 0;
};

TEST_F(POSHeldBillTest, HeldCartComesBackExactlyAndOnce)
{
    // An empty cart gives 0 instead of an id, tells the user, and leaves no row behind.
    EXPECT_EQ(mdlPOSHeldBill::HoldBill(terminal, {}), 0);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Cart is empty")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSHoldBill"), 0);

    FillCart();
    const QString before = Lines();
    // The fields are product, quantity, unit price, discount percent and tax rate, with CR LF
    // after each line. The name is not stored, yet the comparison of Lines() below expects the
    // [FREE] mark back, so resume has to restore it for the line held at price 0 with 100 % off.
    EXPECT_EQ(mdlPOSHeldBill::CartText(gPOSCart),
              QStringLiteral("%1|3|9.99|5|16\r\n%2|2|35.5|0|0\r\n%1|1|0|100|0\r\n").arg(soap).arg(rice));
    const int held = mdlPOSHeldBill::HoldBill(terminal, QStringLiteral("MR ALI"));
    ASSERT_GT(held, 0);
    EXPECT_TRUE(gPOSCart.isEmpty());

    // A cart in the way is replaced, not merged; the free line stays free and no new one comes.
    ASSERT_TRUE(mdlPOS::AddToCart(rice, 1));
    // Resuming uses the row up: it is gone afterwards, which is why the second call with the same
    // id returns false.
    ASSERT_TRUE(mdlPOSHeldBill::ResumeHeldBill(held));
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSHoldBill"), 0);
    // Another program got there first: nothing to resume, the cart stays.
    EXPECT_FALSE(mdlPOSHeldBill::ResumeHeldBill(held));
    EXPECT_EQ(Lines(), before);
}

// A line held with an item offer comes back at what it cost when held, the offer ended or not.
TEST_F(POSHeldBillTest, AHeldOfferComesBackWithItsLine)
{
    Exec("INSERT INTO tbl_ItemOffer (TenantID, OfferName, ScopeType, DiscountType, DiscountValue, IsActive) "
         "VALUES (?, 'Rice week', 'ALL', 'FIXED', 5, 1)",
         {tenant});
    // The offer is written straight to the table, so the engine has to be told that its rules
    // changed before the cart is priced. The same holds after the offer is switched off below.
    mdlEngineCommon::NoteRulesChanged();
    mdlPOS::ClearCart();
    ASSERT_TRUE(mdlPOS::AddToCart(rice, 2));
    ASSERT_EQ(gPOSCart[0].LineAmount, M("75"));
    // The sixth field is the offer's money off the whole line, not per unit: 2 x 40 is 80, less 5
    // gives 75. Holding that amount lets the line return at 75 although the offer is no longer
    // active.
    EXPECT_EQ(mdlPOSHeldBill::CartText(gPOSCart), QStringLiteral("%1|2|40|0|0|5\r\n").arg(rice));
    const int held = mdlPOSHeldBill::HoldBill(terminal, {});
    ASSERT_GT(held, 0);
    Exec("UPDATE tbl_ItemOffer SET IsActive = 0 WHERE TenantID = ?", {tenant});
    mdlEngineCommon::NoteRulesChanged();
    ASSERT_TRUE(mdlPOSHeldBill::ResumeHeldBill(held));
    ASSERT_EQ(gPOSCart.size(), 1);
    EXPECT_EQ(gPOSCart[0].LineAmount, M("75"));
}

// A line held in a strip or a box keeps its unit after the fields an older desk reads, its
// quantity and price in tablets, so either desk resumes it right. A bill an older desk held
// (no unit) comes back in tablets, and so does a unit its quantity does not fill.
TEST_F(POSHeldBillTest, AHeldLineComesBackInItsUnit)
{
    const int tablets = AddTablets("0.5");
    mdlPOS::ClearCart();
    // The quantity is given in tablets, 300, next to a unit of 100, so this is three boxes.
    ASSERT_TRUE(mdlPOS::AddToCart(tablets, 300, {}, SoldUnit{QStringLiteral("BOX"), 100}));
    // The sixth field stays empty when no offer applies, because the unit and its factor are read
    // by position as the seventh and eighth.
    EXPECT_EQ(mdlPOSHeldBill::CartText(gPOSCart), QStringLiteral("%1|300|0.5|0|0||BOX|100\r\n").arg(tablets));
    const struct {
        // Held text with %1 for the product id, followed by the unit, factor and line amount
        // expected after resume. In the second case 20 x 0.5 is 10, less the offer's 1, giving 9;
        // in the last, 15 tablets do not divide into strips of 10, so the unit is dropped and the
        // amount stays 15 x 0.5 = 7.5.
        const char* held;
        const char* unit;
        int factor;
        const char* amount;
    } cases[] = {
        {"%1|300|0.5|0|0||BOX|100", "BOX", 100, "150"},
        {"%1|20|0.5|0|0|1|STRIP|10", "STRIP", 10, "9"}, // with an item offer's share
        {"%1|100|0.5|0|0", "", 1, "50"},                // an older desk's
        {"%1|15|0.5|0|0||STRIP|10", "", 1, "7.5"},
    };
    for (const auto& c : cases) {
        const QString held = QString::fromLatin1(c.held).arg(tablets);
        const int bill = Insert("INSERT INTO tbl_POSHoldBill (TenantID, TerminalID, BillCode, BillData) VALUES (?, ?, ?, ?)",
                                {tenant, terminal, held, held + QStringLiteral("\r\n")}, "HoldBillID");
        ASSERT_TRUE(mdlPOSHeldBill::ResumeHeldBill(bill)) << c.held;
        ASSERT_EQ(gPOSCart.size(), 1) << c.held;
        // Whatever happens to the unit, the quantity stays the tablet count from the second field.
        EXPECT_EQ(gPOSCart[0].Quantity, QString::fromLatin1(c.held).section(QLatin1Char('|'), 1, 1).toInt()) << c.held;
        EXPECT_EQ(gPOSCart[0].Unit.code, QString::fromLatin1(c.unit)) << c.held;
        EXPECT_EQ(gPOSCart[0].Unit.factor, c.factor) << c.held;
        EXPECT_EQ(gPOSCart[0].LineAmount, M(c.amount)) << c.held;
    }
}

TEST_F(POSHeldBillTest, ResumeSkipsWhatCannotComeBack)
{
    const int gone = AddProduct(QStringLiteral("GONE"), "5");
    // Five kinds of row in one bill: soap at price 0 without a discount, an empty line, a product
    // deleted below, a row with too few fields, and a good rice row after a line of blanks. Two of
    // them reach the cart, and the bad rows do not stop the good one behind them.
    Exec("INSERT INTO tbl_POSHoldBill (TenantID, TerminalID, BillCode, BillData) VALUES (?, ?, 'HOLD-X', ?)",
         {tenant, terminal,
          QStringLiteral("%1|1|0|0|16\r\n\r\n%2|1|5|0|0\r\n%3|2|4\r\n  \r\n%3|1|7.25|10|0\r\n").arg(soap).arg(gone).arg(rice)});
    Exec("DELETE FROM tbl_Product WHERE ProductID = ?", {gone});
    Exec("UPDATE tbl_Product SET TaxRate = 8 WHERE ProductID = ?", {rice});
    const int bill = static_cast<int>(ExecScalar(QStringLiteral("SELECT MAX(HoldBillID) FROM tbl_POSHoldBill")).toInt());
    ASSERT_TRUE(mdlPOSHeldBill::ResumeHeldBill(bill));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Product not found")));
    ASSERT_EQ(gPOSCart.size(), 2);
    EXPECT_EQ(gPOSCart[0].UnitPrice, M("9.99")); // held at 0: priced again
    EXPECT_EQ(gPOSCart[1].TaxRate, 8);          // today's tax rate
    EXPECT_EQ(gPOSCart[1].LineAmount, M("7.04")); // 7.25 less 0.73 is 6.52, with 0.52 tax
}

TEST_F(POSHeldBillTest, CodesStayUniqueWithinTheSecond)
{
    QStringList codes;
    // HoldBill empties the cart, so each round needs a new line. The three holds follow one
    // another at once, so a code built from the time in seconds alone could repeat.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(mdlPOS::AddToCart(soap, 1));
        ASSERT_GT(mdlPOSHeldBill::HoldBill(terminal, {}), 0);
    }
    auto rs = OpenRS("SELECT BillCode FROM tbl_POSHoldBill ORDER BY HoldBillID");
    for (; rs && !rs->Eof(); rs->MoveNext())
        codes << rs->Text("BillCode");
    ASSERT_EQ(codes.size(), 3);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 3);
    EXPECT_TRUE(codes[0].startsWith(QStringLiteral("HOLD-%1-").arg(terminal)));
}

TEST_F(POSHeldBillTest, DialogListsTheTerminalsBillsNewestFirst)
{
    const int other = AddTerminal(QStringLiteral("T2"));
    const int otherTenant = AddTenant("OTHER");
    // ExpiryDate is the same past date for every row, so what the dialog leaves out is decided by
    // tenant, terminal and IsResumed alone. Each bill has two lines with quantities 1 and 2.
    auto bill = [&](int tenantId, int till, const char* code, const char* created, const QVariant& resumed) {
        Exec("INSERT INTO tbl_POSHoldBill (TenantID, TerminalID, BillCode, CustomerInfo, BillData, CreatedDate, "
             "ExpiryDate, IsResumed) VALUES (?, ?, ?, 'WALK', ?, ?, '2020-02-01 00:00:00', ?)",
             {tenantId, till, QString::fromLatin1(code), QStringLiteral("%1|1|1|0|0\r\n%1|2|1|0|0\r\n").arg(soap),
              QString::fromLatin1(created), resumed});
    };
    // IsResumed is NULL here and 0 in the next row; both count as still held.
    bill(tenant, terminal, "OLD", "2020-01-01 08:00:00", QVariant());     // expired, still listed
    bill(tenant, terminal, "NEW", "2020-01-02 09:30:00", 0);
    bill(tenant, terminal, "DONE", "2020-01-03 09:30:00", 1);
    bill(tenant, other, "ELSEWHERE", "2020-01-03 09:30:00", 0);
    bill(otherTenant, terminal, "FOREIGN", "2020-01-03 09:30:00", 0);

    auto* dialog = new frmPOSHeldBills;
    // Set before the Control and Click calls below, which name no window themselves.
    form = dialog;
    dialog->LoadForTerminal(terminal);
    dialog->show();
    QApplication::processEvents();
    ExpectTidyLayout(dialog);
    auto* list = Control<QTreeWidget>("lvHeld");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("NEW"));
    // The column counts lines, not pieces: the quantities would add up to 3.
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("01-02 09:30"));
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), QStringLiteral("2 held bill(s)"));

    // NEW is the current row, so it is the one deleted once the question is answered Yes; No
    // leaves the list as it was.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    msgs.answers = {MsgResult::Yes};
    Click("cmdDelete");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    Click("cmdResume");
    // The dialog does not fill the cart itself. It sets ResumeAccepted and the id kept in the
    // row's UserRole data, and the row is still in the list when the test reads it.
    EXPECT_TRUE(dialog->ResumeAccepted);
    EXPECT_EQ(dialog->SelectedHoldID, list->topLevelItem(0)->data(0, Qt::UserRole).toInt());
}

} // namespace
