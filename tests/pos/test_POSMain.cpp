/*
 * Drives the sale screen the way a cashier does, by scans, buttons and keys, and checks the
 * labels, the shared cart gPOSCart and the rows that a sale writes. OpenCounter opens the screen
 * from its menu row, and Scan then feeds the cart. Answers and typed inputs are queued in msgs,
 * and handlers for dialogs are set with WhenShown, before the click that needs them, since the
 * click runs through those questions before it returns. Tests that pick a customer put a fake
 * party search in place and restore the previous one at the end.
 */
#include "FakePartySearch.h"
#include "KeptBoxes.h"
#include "PosScreenFixture.h"
#include "ScreenChecks.h"
#include "TopLevelWindows.h"
#include "core/base/PasswordHash.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOSApproval.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSShift.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using mdlPOS::gPOSCart;

// Adds short ways to reach the screen, its cart list and the sales of the test's tenant. Most
// tests open a shift first, because without one the screen asks to open a terminal.
class POSMainTest : public PosScreenTest {
protected:
    QWidget* OpenCounter() { return OpenMenuRow("POS_MAIN"); }
    QTreeWidget* Cart() const { return Control<QTreeWidget>("lvCart"); }
    // The quantity and discount buttons work on the current row, so tests select a line before
    // they press them.
    void SelectLine(int index) const { Cart()->setCurrentItem(Cart()->topLevelItem(index)); }
    int Sales() const { return Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TenantID = ?", {tenant}); }
    // The newest sale is taken to be the one with the highest TransactionID, so it is read right
    // after the sale under test.
    int LastSale() const
    {
        return Count("SELECT MAX(TransactionID) FROM tbl_POSTransaction WHERE TenantID = ?", {tenant});
    }
};

TEST_F(POSMainTest, BindsToATerminalOrCloses)
{
    // Without a drawer count at the shift, the day's float is asked here.
    const auto requireCount = [&](bool required) {
        // The old row is deleted first so the helper can be called twice in one test, once for
        // each setting.
        Exec("DELETE FROM tbl_POSConfig WHERE TenantID = ?", {tenant});
        Exec("INSERT INTO tbl_POSConfig (TenantID, MaxVarianceWithoutApproval, RequireOpeningCashCount, AllowBlindRefund) "
             "VALUES (?, 500, ?, 1)",
             {tenant, required ? 1 : 0});
    };
    requireCount(false);
    // One way of failing to open the till; opening is null where the user declines before any
    // amount is asked.
    struct Case {
        MsgResult answer;
        const char* opening; // typed at "Enter opening cash balance:"
        const char* message;
    };
    // Declining and leaving the amount empty both end quietly, so the question itself is the
    // message looked for. Text that is no number gets a message of its own.
    const Case refused[] = {
        {MsgResult::No, nullptr, "No active terminal found. Open a terminal?"},
        {MsgResult::Yes, "", "No active terminal found. Open a terminal?"},
        {MsgResult::Yes, "abc", "Invalid amount."},
    };
    for (const Case& c : refused) {
        msgs.Clear();
        msgs.answers = {c.answer};
        if (c.opening)
            msgs.inputs = {QString::fromLatin1(c.opening)};
        EXPECT_EQ(OpenCounter(), nullptr) << c.message;
        EXPECT_TRUE(msgs.Contains(QString::fromLatin1(c.message)));
        // A refusal must not leave a shift half opened behind a screen that never came up.
        EXPECT_EQ(mdlPOSShift::HasOpenShift(terminal), false);
    }

    // With the count, the open-drawer dialog alone asks the float: cancelled, there is no sale screen.
    requireCount(true);
    // Emptied here so that the check after the successful opening proves the float was not asked a
    // second time by the plain input prompt.
    msgs.prompts.clear();
    msgs.answers = {MsgResult::Yes};
    WhenShown(QStringLiteral("frmPOSOpenDrawer"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    EXPECT_EQ(OpenCounter(), nullptr);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Shift not opened. POS cannot accept sales.")));
    // Cancelling the drawer dialog must also leave the terminal's own status untouched, not just
    // keep the screen away.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminal WHERE TerminalID = ? AND Status = 'OPEN'", {terminal}), 0);

    msgs.answers = {MsgResult::Yes};
    WhenShown(QStringLiteral("frmPOSOpenDrawer"), [](QWidget* d) {
        Fill(d, "txtOpeningCash", QStringLiteral("50"));
        Press(d, "cmdOpen");
    });
    // The 50 typed in the drawer dialog has to reach the terminal row as OpeningBalance, which is
    // checked together with the shift and the status.
    ASSERT_NE(OpenCounter(), nullptr);
    EXPECT_TRUE(msgs.prompts.isEmpty()) << msgs.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mdlPOSShift::HasOpenShift(terminal));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTerminal WHERE TerminalID = ? AND Status = 'OPEN' "
                    "AND OpeningBalance = 50",
                    {terminal}),
              1);
    EXPECT_EQ(Text("lblTerminalInfo"), QStringLiteral("Terminal: T1"));
    EXPECT_EQ(Text("lblCustomer"), QStringLiteral("  Walk-in Customer"));
    ExpectTidyLayout(form);
}

TEST_F(POSMainTest, NoTerminalConfiguredMeansNoScreen)
{
    // With the tenant's terminals inactive there is nothing to open, so even a Yes ends in the
    // message and no screen.
    Exec("UPDATE tbl_POSTerminal SET IsActive = 0 WHERE TenantID = ?", {tenant});
    msgs.answers = {MsgResult::Yes};
    EXPECT_EQ(OpenCounter(), nullptr);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("No terminal configured. A manager sets up this till under Point of Sale > Terminal Management.")));
}

TEST_F(POSMainTest, CartCommandsRefuseBadInputAndKeepTheCart)
{
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    Scan(QStringLiteral("NOPE"));
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Product not found: NOPE")));
    // The unknown code stays in the box, where the cashier can see and correct it.
    EXPECT_EQ(Control<QLineEdit>("txtScan")->text(), QStringLiteral("NOPE"));
    EXPECT_TRUE(gPOSCart.isEmpty());

    // Granted before the scans because the strip checked below is expected to begin with the cost.
    Grant({QStringLiteral("SHOW_MARGIN")}); // the strip's cost
    Scan(QStringLiteral("soap"));
    // The code matches in either case, and the second scan raises the quantity of the existing
    // line instead of adding another.
    Scan(QStringLiteral("SOAP"));
    ASSERT_EQ(Cart()->topLevelItemCount(), 1);
    EXPECT_EQ(Cart()->topLevelItem(0)->text(3), QStringLiteral("2"));
    EXPECT_TRUE(Text("lblProductStrip").startsWith(QStringLiteral("Cost: 6.00   |   Sale: 10.00   |   Stock: 100")));
    SelectLine(0);
    Click("cmdQtyUp");
    EXPECT_EQ(gPOSCart[0].Quantity, 3);
    Click("cmdQtyDown");
    EXPECT_EQ(gPOSCart[0].Quantity, 2);

    // Above the range, below it and not a number: each is refused with the same message, and the
    // line keeps its discount of 0 rather than being clamped to 0 or 100.
    for (const char* bad : {"150", "-10", "abc"}) {
        msgs.Clear();
        msgs.inputs = {QString::fromLatin1(bad)};
        Click("cmdDiscount");
        EXPECT_TRUE(msgs.Contains(QStringLiteral("Enter a discount from 0 to 100 %."))) << bad;
        EXPECT_EQ(gPOSCart[0].DiscountPercent, 0) << bad;
    }
    msgs.inputs = {QStringLiteral("10")};
    Click("cmdDiscount");
    EXPECT_EQ(Text("lblTotalValue"), QStringLiteral("20.88")); // 20 - 2.00 + 16 % tax
    // Counts cart lines, not pieces: the one line holds two soaps.
    EXPECT_EQ(Text("lblItemCount"), QStringLiteral("Items: 1"));

    // Delete belongs to the cart list: in the scan box it only edits the text.
    QTest::keyClick(Control<QLineEdit>("txtScan"), Qt::Key_Delete);
    EXPECT_EQ(gPOSCart.size(), 1);
    // The focus is moved to the list before the key is pressed, as the same key has just been
    // shown to do nothing to the cart from the scan box.
    Cart()->setFocus();
    QTest::keyClick(Cart(), Qt::Key_Delete);
    EXPECT_TRUE(gPOSCart.isEmpty());

    Scan(QStringLiteral("SOAP"));
    msgs.answers = {MsgResult::No};
    Click("cmdClearCart");
    EXPECT_EQ(gPOSCart.size(), 1);
    // Closing with goods in the cart asks first, and No keeps both the window and the line. With
    // an empty cart, Escape further down asks a different question but still asks.
    msgs.answers = {MsgResult::No};
    form->close();
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Cart has 1 items. Discard?")));
    EXPECT_TRUE(form && form->isVisible());
    msgs.answers = {MsgResult::Yes};
    Click("cmdClearCart");
    EXPECT_TRUE(gPOSCart.isEmpty());
    msgs.answers = {MsgResult::No};
    Key(Qt::Key_Escape);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Close POS?")));
    EXPECT_TRUE(form && form->isVisible());
}

TEST_F(POSMainTest, CashSaleChargesTheTotalShown)
{
    Exec("INSERT INTO tbl_ChargeRule (TenantID, ChargeName, ChargeType, ChargeValue, AppliesTo) "
         "VALUES (?, 'BAG', 'FIXED', 5, 'POS')",
         {tenant});
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    Scan(QStringLiteral("SOAP"));
    // Soap at 10.00 plus 16 % tax is 11.60, and the fixed charge of 5.00 is added without tax:
    // 16.60.
    EXPECT_EQ(Text("lblTotalValue"), QStringLiteral("16.60"));
    EXPECT_TRUE(Text("lblPOSEngineNote").startsWith(QStringLiteral("Applied: BAG: 5.00")));

    // 16 would cover the goods alone but not the charge, so it shows that the tender is compared
    // with the full total. The refusal must leave no sale.
    msgs.inputs = {QStringLiteral("16")};
    Click("cmdCash");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Amount tendered less than total")));
    EXPECT_EQ(Sales(), 0);
    EXPECT_EQ(msgs.prompts.last(), QStringLiteral("Total: 16.60\r\nCash Tendered:"));

    msgs.inputs = {QStringLiteral("20")};
    Click("cmdCash");
    ASSERT_EQ(Sales(), 1);
    const int sale = LastSale();
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Sale completed!\r\nTotal: 16.60\r\nCash: 20.00\r\nChange: 3.40")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = ?", {sale, V("16.6")}), 1);
    // The payment row holds what the sale cost, 16.60, and not the 20 handed over; the 3.40 change
    // is not part of it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSPayment WHERE TransactionID = ? AND PaymentMethod = 'CASH' AND AmountPaid = ?",
                    {sale, V("16.6")}),
              1);
    // The ledger entries posted for this sale must cancel out, so the imbalance is zero.
    EXPECT_EQ(LedgerImbalance({QStringLiteral("POSSALE")}, sale), Currency());
    // Exactly one receipt: the refused tender before it printed nothing.
    EXPECT_EQ(printed, QStringList{QStringLiteral("POSRECEIPT")});
    EXPECT_TRUE(gPOSCart.isEmpty());
    EXPECT_EQ(Text("lblTotalValue"), QStringLiteral("5.00")); // the charge stands with no minimum
}

// A sale cut off by the server going away keeps the cart and its customer as rung up, to
// tender again once the server is back.
TEST_F(POSMainTest, ASaleCutOffKeepsTheCart)
{
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    Scan(QStringLiteral("SOAP"));
    Scan(QStringLiteral("SOAP"));
    // The press is a function because it is repeated, and it queues the cash amount anew for each
    // attempt. After a failed attempt the cart list and the total must read as before; saved asks
    // for exactly one sale, so a retry that booked the sale twice would not pass.
    PressWithServerLostAtEachStatement(
        msgs,
        {.press = [this] {
             msgs.inputs = {QStringLiteral("50")};
             Click("cmdCash");
         },
         .saved = [this] { return Sales() == 1; },
         .expectKept = ExpectUnchanged([this] { return TypedBoxes(form, {QStringLiteral("lvCart")}) + Text("lblTotalValue"); })},
        100);
    EXPECT_TRUE(gPOSCart.isEmpty());
}

// One way of paying: the button, the texts typed at its prompts in order, and the payment row
// expected from them.
struct CounterTender {
    const char* button;
    QStringList inputs;
    const char* method;
    const char* reference; // AuthCode|CardLast4|ReferenceNumber as stored
};

TEST_F(POSMainTest, CardMobileAndMixedSalesRecordTheirTender)
{
    const int customer = AddParty(QStringLiteral("ANNA"), 0);
    // Register returns what was in place before, and Restore at the end of the test puts it back.
    // The chosen id and name are what the fake search hands over when the Customer button is
    // clicked.
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = customer;
    FakePartySearch::chosenName = QStringLiteral("ANNA");
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    // Card and mobile ask for their details through prompts. The mixed sale asks nothing that way,
    // because its method is picked in its own dialog, and so its reference fields are expected
    // empty.
    const CounterTender cases[] = {
        {"cmdCard", {QStringLiteral("AUTH1"), QStringLiteral("1234567")}, "CARD", "AUTH1|1234|"},
        {"cmdMobile", {QStringLiteral("MREF9")}, "MOBILE", "||MREF9"},
        {"cmdMixed", {}, "CARD", "||"},
    };
    for (const CounterTender& c : cases) {
        SCOPED_TRACE(c.button);
        // The customer is picked again in every round, since the sale before it went back to a
        // walk-in.
        Click("cmdCustomer");
        Scan(QStringLiteral("SOAP"));
        msgs.inputs = {c.inputs.begin(), c.inputs.end()};
        // The handler is set only for the button that opens this dialog. It adds one CARD payment
        // without typing an amount, and that payment covers the whole sale.
        if (QByteArray(c.button) == "cmdMixed")
            WhenShown(QStringLiteral("frmPOSMixedPayment"), [](QWidget* d) {
                In<QComboBox>(d, "cboPaymentMethod")->setCurrentText(QStringLiteral("CARD"));
                Press(d, "cmdAddPayment");
                Press(d, "cmdConfirm");
            });
        Click(c.button);
        const int sale = LastSale();
        // COALESCE is needed because joining a NULL with || makes the whole text NULL, and each
        // tender leaves some of these columns unfilled.
        auto rs = OpenRS("SELECT PaymentMethod, AmountPaid, COALESCE(AuthCode, '') || '|' || COALESCE(CardLast4, '') || '|' "
                         "|| COALESCE(ReferenceNumber, '') AS Ref FROM tbl_POSPayment WHERE TransactionID = ?",
                         {sale});
        ASSERT_TRUE(rs && !rs->Eof());
        EXPECT_EQ(rs->Text("PaymentMethod"), QString::fromLatin1(c.method));
        EXPECT_EQ(rs->Money("AmountPaid"), M("11.6"));
        EXPECT_EQ(rs->Text("Ref"), QString::fromLatin1(c.reference));
        EXPECT_EQ(Count("SELECT CustomerID FROM tbl_POSTransaction WHERE TransactionID = ?", {sale}), customer);
        // Whatever the tender, the next sale starts from a walk-in customer.
        EXPECT_TRUE(Text("lblCustomer").startsWith(QStringLiteral("  Walk-in Customer")));
    }
    // One receipt for each of the three tenders.
    EXPECT_EQ(printed.size(), 3);
    FakePartySearch::Restore(previous);
}

TEST_F(POSMainTest, TheSaleAfterAnAccountSaleIsAWalkInsAndABalanceIsReadFresh)
{
    // The customer gets a ledger head of her own under Accounts Receivable, so a sale paid by the
    // CREDIT method can show up as her balance.
    AddMethod(QStringLiteral("On Account"), QStringLiteral("CREDIT"), HeadId(QStringLiteral("Accounts Receivable")));
    Grant({QStringLiteral("PARTY_VIEW")});
    const int customer =
        AddParty(QStringLiteral("ANNA"), AddHead(QStringLiteral("ANNA"), GroupId(QStringLiteral("Accounts Receivable"))));
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = customer;
    FakePartySearch::chosenName = QStringLiteral("ANNA");
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    // Gives 0 for a sale without a customer, which is what the walk-in check below relies on.
    const auto customerOf = [&](int sale) {
        return Count("SELECT CustomerID FROM tbl_POSTransaction WHERE TransactionID = ?", {sale});
    };
    Click("cmdCustomer");
    EXPECT_TRUE(Text("lblCustomer").contains(QStringLiteral("Bal: 0.00"))) << Text("lblCustomer").toStdString();
    Scan(QStringLiteral("SOAP"));
    WhenShown(QStringLiteral("frmPOSMixedPayment"), [](QWidget* d) {
        In<QComboBox>(d, "cboPaymentMethod")->setCurrentText(QStringLiteral("CREDIT"));
        Press(d, "cmdAddPayment");
        Press(d, "cmdConfirm");
    });
    Click("cmdMixed");
    // Kept so that the later ASSERT_GT proves a second sale was booked; otherwise the walk-in
    // check could be reading the account sale.
    const int accountSale = LastSale();
    EXPECT_EQ(customerOf(accountSale), customer);
    EXPECT_EQ(Text("lblCustomer"), QStringLiteral("  Walk-in Customer"));

    Scan(QStringLiteral("SOAP"));
    msgs.inputs = {QStringLiteral("20")};
    Click("cmdCash");
    ASSERT_GT(LastSale(), accountSale);
    EXPECT_EQ(customerOf(LastSale()), 0);
    // Chosen again, her balance holds the sale on her account.
    Click("cmdCustomer");
    // Soap at 10.00 with 16 % tax is 11.60. The later cash sale belongs to no customer and leaves
    // this figure alone, and the 0.00 read on the first pick must not be shown again.
    EXPECT_TRUE(Text("lblCustomer").contains(QStringLiteral("Bal: 11.60"))) << Text("lblCustomer").toStdString();
    FakePartySearch::Restore(previous);
}

TEST_F(POSMainTest, OneRedemptionIsSpentWithTheSaleAndDroppedWithTheCart)
{
    // SpendPerPoint is set at 1000 so that the 70.00 sale below earns no point, and the balance at
    // the end shows the redemption alone.
    Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, SpendPerPoint = 1000, PointValueCurrency = 1, "
         "MinPointsForRedeem = 10, MaxRedeemPctPerInvoice = 50 WHERE TenantID = ?",
         {tenant});
    const int tv = AddProduct(QStringLiteral("TV"), "100");
    AddStock(tv, "10");
    const int customer = AddParty(QStringLiteral("ANNA"), 0);
    Exec("UPDATE tbl_Party SET LoyaltyPoints = 100 WHERE PartyID = ?", {customer});
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = customer;
    FakePartySearch::chosenName = QStringLiteral("ANNA");
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);

    // Without a customer there is no balance to redeem from, so the button stops with a message
    // and opens no dialog.
    Click("cmdLoyaltyRedeem");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Pick a customer first (Customer... button).")));
    Click("cmdCustomer");
    Scan(QStringLiteral("TV"));
    // Sets the handler for the next redeem dialog; it has to be called before the button is
    // clicked.
    auto redeem = [](const char* points) {
        WhenShown(QStringLiteral("frmLoyaltyRedeem"), [points](QWidget* d) {
            Fill(d, "txtPoints", QString::fromLatin1(points));
            Press(d, "cmdOK");
        });
    };
    redeem("20");
    Click("cmdLoyaltyRedeem");
    EXPECT_EQ(Text("lblPOSEngineNote"), QStringLiteral("Pending redeem: 20 pts = 20.00 off"));

    // Cleared with the cart: the next tender charges the whole total.
    msgs.answers = {MsgResult::Yes};
    Click("cmdClearCart");
    Scan(QStringLiteral("TV"));
    // A null string stands for a cancelled prompt. The tender is opened just to read the total it
    // asks for, and the check for a single sale further down shows that nothing was booked here.
    msgs.inputs = {QString()};
    Click("cmdCash");
    EXPECT_EQ(msgs.prompts.last(), QStringLiteral("Total: 100.00\r\nCash Tendered:"));

    // No customer is picked again: clearing the cart dropped the pending points but not the
    // customer.
    redeem("30");
    Click("cmdLoyaltyRedeem");
    // 30 points at 1.00 each bring the 100.00 down to 70.00, well inside the cap of half the sale.
    msgs.inputs = {QStringLiteral("70")};
    Click("cmdCash");
    ASSERT_EQ(Sales(), 1);
    const int sale = LastSale();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = 70", {sale}), 1);
    // Spent points are stored as a negative row tied to the sale, and the party's balance falls by
    // the same figure: 100 less 30 is 70.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction WHERE TxnType = 'REDEEM' AND Points = -30 AND RefDocID = ?",
                    {sale}),
              1);
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 70);
    FakePartySearch::Restore(previous);
}

// The sale spends what the dialog planned, in either mode: eleven points asked on a 21.00 item
// with half the sale the cap take ten whole points for 10.00; 20 % of 8.80 is 1.76, which 17
// points at 0.10 pay. The note, the total, the sale and the points spent are that one figure.
TEST_F(POSMainTest, ARedemptionIsSoldAsItsDialogPlannedIt)
{
    // Each case gives the settings, what is typed in the dialog, and the result expected at every
    // place it shows. With 21.00 the cap is 10.50, which pays for ten whole points, so 19 points
    // leave 9 and the total is 11.00. Two cafes at 4.40 come to 8.80; less 1.70 the total is 7.10,
    // and 23 points less 17 leave 6.
    const struct {
        const char* mode;
        const char* code;
        const char* price;
        int scans;
        const char* pointValue;
        int balance;
        const char* typed;
        const char* preview;
        const char* note;
        const char* total;
        int left;
    } cases[] = {
        {"FIXED", "MUG", "21", 1, "1", 19, "11", "= 10.00 off for 10 points", "Pending redeem: 10 pts = 10.00 off",
         "11.00", 9},
        {"PERCENT", "CAFE", "4.40", 2, "0.10", 23, "20", "= 1.70 off (20%) for 17 points",
         "Pending redeem: 17 pts = 1.70 off", "7.10", 6},
    };
    const auto previous = FakePartySearch::Register();
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The value of a point differs between the cases, so the settings are written again in
        // each round. The high SpendPerPoint keeps the sale from earning points that would blur
        // the balance.
        Exec("UPDATE tbl_LoyaltyConfig SET IsEnabled = 1, SpendPerPoint = 100000, PointValueCurrency = ?, "
             "MinPointsForRedeem = 1, MaxRedeemPctPerInvoice = 50 WHERE TenantID = ?",
             {V(c.pointValue), tenant});
        AddStock(AddProduct(QString::fromLatin1(c.code), c.price), "10");
        const int customer = AddParty(QString::fromLatin1(c.code) + QStringLiteral(" BUYER"), 0);
        Exec("UPDATE tbl_Party SET LoyaltyPoints = ? WHERE PartyID = ?", {c.balance, customer});
        FakePartySearch::chosenId = customer;
        FakePartySearch::chosenName = QString::fromLatin1(c.code) + QStringLiteral(" BUYER");
        Click("cmdCustomer");
        for (int i = 0; i < c.scans; ++i)
            Scan(QString::fromLatin1(c.code));
        QString preview;
        WhenShown(QStringLiteral("frmLoyaltyRedeem"), [&](QWidget* d) {
            // The mode is chosen before the number is typed, because the same box means points in
            // one mode and a percentage in the other.
            if (QLatin1String(c.mode) == QLatin1String("PERCENT"))
                d->findChild<QRadioButton*>(QStringLiteral("optPercent"))->click();
            Fill(d, "txtPoints", QString::fromLatin1(c.typed));
            // Read inside the handler, after the typing and before OK closes the dialog; the
            // variable lives outside so it can be compared afterwards.
            preview = d->findChild<QLabel*>(QStringLiteral("lblPreview"))->text();
            Press(d, "cmdOK");
        });
        Click("cmdLoyaltyRedeem");
        EXPECT_EQ(preview, QString::fromLatin1(c.preview));
        EXPECT_EQ(Text("lblPOSEngineNote"), QString::fromLatin1(c.note));
        EXPECT_EQ(Text("lblTotalValue"), QString::fromLatin1(c.total));
        const int before = Sales();
        // Exactly the total shown is tendered, so a sale that charged more than the label would be
        // refused for too little cash.
        msgs.inputs = {QString::fromLatin1(c.total)};
        Click("cmdCash");
        ASSERT_EQ(Sales(), before + 1) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction WHERE TransactionID = ? AND TotalAmount = ?",
                        {LastSale(), V(c.total)}),
                  1);
        // The REDEEM row is negative, so its sign is turned to compare it with the points gone
        // from the balance.
        EXPECT_EQ(Count("SELECT -Points FROM tbl_LoyaltyTransaction WHERE TxnType = 'REDEEM' AND RefDocID = ?",
                        {LastSale()}),
                  c.balance - c.left);
        EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), c.left);
    }
    FakePartySearch::Restore(previous);
}

TEST_F(POSMainTest, HeldBillComesBackOnF10AsItWasHeldOnF9)
{
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    Key(Qt::Key_F9); // nothing to hold
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSHoldBill"), 0);
    Scan(QStringLiteral("SOAP"));
    SelectLine(0);
    msgs.inputs = {QStringLiteral("10")};
    Click("cmdDiscount");
    // The line amount with discount and tax, as text from the list, to be compared after the bill
    // comes back.
    const QString held = Cart()->topLevelItem(0)->text(6);
    // Cancel at the customer prompt holds nothing.
    Key(Qt::Key_F9);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSHoldBill"), 0);
    EXPECT_EQ(Cart()->topLevelItemCount(), 1);
    EXPECT_FALSE(msgs.Contains(QStringLiteral("Bill held successfully")));
    msgs.inputs = {QStringLiteral("MR X")};
    // The same key now finds a customer text queued, so the bill is held and the list is emptied.
    Key(Qt::Key_F9);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Bill held successfully")));
    EXPECT_EQ(Cart()->topLevelItemCount(), 0);

    Scan(QStringLiteral("SOAP"));
    // A soap without discount is in the cart when F10 is pressed. With No queued for the
    // questions, the held bill takes its place: one line at 10.0 %, not two lines or a quantity of
    // 2.
    msgs.answers = {MsgResult::No, MsgResult::No};
    WhenShown(QStringLiteral("frmPOSHeldBills"), [](QWidget* d) { Press(d, "cmdResume"); });
    Key(Qt::Key_F10);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Bill resumed.")));
    ASSERT_EQ(Cart()->topLevelItemCount(), 1);
    EXPECT_EQ(Cart()->topLevelItem(0)->text(5), QStringLiteral("10.0"));
    EXPECT_EQ(Cart()->topLevelItem(0)->text(6), held);
}

// Tablets scanned by the box and the strip show and step in them at their price, go on hold
// and come back so, and are sold in them while the stock moves in tablets.
TEST_F(POSMainTest, ABoxAndAStripShowStepAndResumeInTheirUnits)
{
    const int tablets = AddTablets("0.5");
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    // Reads the quantity, price and amount columns as the cashier sees them, to set beside the
    // tablet counts held in gPOSCart.
    const auto rows = [this] {
        QStringList shown;
        for (int i = 0; i < Cart()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = Cart()->topLevelItem(i);
            shown << row->text(3) + QStringLiteral(" @") + row->text(4) + QStringLiteral(" = ") + row->text(6);
        }
        return shown;
    };
    Scan(kBoxCode);
    Scan(kStripCode);
    Scan(kBoxCode);
    // A box holds 100 tablets at 0.50 and a strip 10, hence 50.00 and 5.00. The second box joins
    // the first although a strip was scanned in between, while box and strip stay separate lines
    // of the same product.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("2 BOX @50.00 = 100.00"), QStringLiteral("1 STRIP @5.00 = 5.00")}));
    SelectLine(1);
    // One step is one whole unit, so the strip line grows by 10 tablets and the box line shrinks
    // by 100.
    Click("cmdQtyUp");
    SelectLine(0);
    Click("cmdQtyDown");
    const QStringList stepped{QStringLiteral("1 BOX @50.00 = 50.00"), QStringLiteral("2 STRIP @5.00 = 10.00")};
    EXPECT_EQ(rows(), stepped);
    ASSERT_EQ(gPOSCart.size(), 2);
    EXPECT_EQ(gPOSCart[0].Quantity, 100);
    EXPECT_EQ(gPOSCart[1].Quantity, 20);

    msgs.inputs = {QStringLiteral("MR X")};
    Key(Qt::Key_F9);
    ASSERT_EQ(Cart()->topLevelItemCount(), 0);
    WhenShown(QStringLiteral("frmPOSHeldBills"), [](QWidget* d) { Press(d, "cmdResume"); });
    Key(Qt::Key_F10);
    // The cart was empty before F10, so these rows can come only from the held bill.
    EXPECT_EQ(rows(), stepped);

    msgs.inputs = {QStringLiteral("60")};
    Click("cmdCash");
    ASSERT_EQ(Sales(), 1);
    // One box and two strips are 120 tablets, and the stock falls by that number to 880, not by
    // the three units shown.
    EXPECT_EQ(StockOf(tablets), M("880"));
    // The sale lines keep the quantity in tablets together with the unit's code and factor, so the
    // units sold can be worked out from each line, such as 20 / 10 = 2 strips.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransactionLine WHERE TransactionID = ? AND ((UOMCode = 'BOX' AND "
                    "UOMFactor = 100 AND Quantity = 100) OR (UOMCode = 'STRIP' AND UOMFactor = 10 AND Quantity = 20))",
                    {LastSale()}),
              2);
}

TEST_F(POSMainTest, ReportsRefundAndZReportOnTheShift)
{
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    EXPECT_EQ(Control<QPushButton>("cmdRefund")->text(), QStringLiteral("REFUND"));
    // Clicked with the mouse, the button takes the focus; the drawer opened, the next scan goes
    // to the scan box.
    form->activateWindow();
    // Focus can be checked reliably only in an active window, so the test waits for that before
    // the click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::mouseClick(Control<QPushButton>("cmdOpenDrawer"), Qt::LeftButton);
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Drawer opened (hardware integration)")));
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>("txtScan"));
    // The cash flow and refund dialogs are opened and dismissed at once, which shows that the
    // buttons reach them on an open shift.
    WhenShown(QStringLiteral("frmPOSCashFlow"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    Click("cmdCashFlow");
    WhenShown(QStringLiteral("frmPOSRefund"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    Click("cmdRefund");
    QString xTerminal;
    // The label is copied while the report is open, since it is closed by the same handler; the
    // report must be for the terminal the screen is bound to.
    WhenShown(QStringLiteral("frmPOSXReport"), [&xTerminal](QWidget* d) {
        xTerminal = In<QLabel>(d, "lblTerminal")->text();
        Press(d, "cmdClose");
    });
    Click("cmdXReport");
    EXPECT_EQ(xTerminal, QStringLiteral("Terminal: T1"));

    Scan(QStringLiteral("SOAP"));
    // The Z report leads to closing the drawer, so a cart with goods in it blocks it until the
    // cart is cleared.
    Click("cmdZReport");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Complete pending transaction first.")));
    msgs.answers = {MsgResult::Yes};
    Click("cmdClearCart");
    msgs.Clear();
    WhenShown(QStringLiteral("frmPOSCloseDrawer"), [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    Click("cmdZReport");
    EXPECT_TRUE(mdlPOSShift::HasOpenShift(terminal)); // cancelled: shift and screen stay
    EXPECT_TRUE(form && form->isVisible());
}

TEST_F(POSMainTest, CommandsTestTheirRights)
{
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    // The soap goes in before the rights are taken away, so that no command can stop at an empty
    // cart instead of at the missing right.
    Scan(QStringLiteral("SOAP"));
    RevokeAll();
    const char* guarded[] = {"cmdOpenDrawer", "cmdCashFlow", "cmdRefund", "cmdCash", "cmdHoldBill", "cmdZReport", "cmdXReport"};
    for (const char* button : guarded) {
        msgs.Clear();
        Click(button);
        // The whole list of messages is compared: the refusal has to come first and alone, with no
        // other question or warning before it.
        EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("No permission")}) << button;
    }
    EXPECT_EQ(gPOSCart.size(), 1);
}

// A cashier without the discount right is offered a manager's approval at her till; declined,
// refused or exhausted, the line keeps its price; approved, the sale takes the discount.
TEST_F(POSMainTest, ADiscountBeyondTheCashierIsGivenOnAManagersApproval)
{
    OpenShiftNow();
    ASSERT_NE(OpenCounter(), nullptr);
    Scan(QStringLiteral("SOAP"));
    RevokeAll();
    // The cashier may sell and take payment but not give a discount. That right goes to a separate
    // role, held by the user MGR created below.
    Grant({QStringLiteral("POSSALE_ADD"), QStringLiteral("POSSALE_PAYMENT")});
    const int managerRole = AddRole(QStringLiteral("MGR_ROLE"));
    Grant({QStringLiteral("POSSALE_DISCOUNT")}, managerRole);
    Insert("INSERT INTO tbl_User (TenantID, Username, Password, RoleID, IsActive) VALUES (?, 'MGR', ?, ?, 1)",
           {tenant, HashPassword(QStringLiteral("secret")), managerRole}, "UserID");
    SelectLine(0);
    msgs.inputs = {QStringLiteral("10")};
    // Declining the approval leaves the name and password unasked, and the line keeps its 0 %.
    msgs.answers = {MsgResult::No};
    Click("cmdDiscount");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("A discount needs the approval of a manager who may give one.")));
    EXPECT_EQ(gPOSCart[0].DiscountPercent, 0);

    msgs.Clear();
    // The inputs are used in order: the discount, then the manager's name with a wrong password,
    // then the name with the right one. The first attempt must show the refusal without ending the
    // approval.
    msgs.inputs = {QStringLiteral("10"), QStringLiteral("MGR"), QStringLiteral("wrong"), QStringLiteral("MGR"),
                   QStringLiteral("secret")};
    msgs.answers = {MsgResult::Yes, MsgResult::OK, MsgResult::Yes};
    Click("cmdDiscount");
    EXPECT_TRUE(msgs.Contains(mdlPOSApproval::kRefused));
    EXPECT_EQ(gPOSCart[0].DiscountPercent, 10);
    // The sale is completed directly, with no customer and the cart's own total in cash. The
    // cashier still lacks the discount right, so a result above 0 shows that the approval given at
    // the line carries through to the sale.
    EXPECT_GT(mdlPOSSale::CompleteTransaction(terminal, 0, {{QStringLiteral("CASH"), mdlPOS::GetCartTotal()}}), 0);
}

} // namespace
