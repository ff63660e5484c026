#include "MsgBoxRecorder.h"
#include "SalesFixture.h"
#include "books/mdlVoucher.h"
#include "core/db/mdlDB.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSSale.h"
#include "purchasing/mdlPurchase.h"
#include "sales/mdlSaleHints.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

namespace lost_connection_test {

class LostConnectionTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        rice = AddProduct("RICE", "25", "20", "15");
        supplier = AddParty(QStringLiteral("GRAIN SUPPLIER"), 0);
        Grant({QStringLiteral("PURCHASEORDER_ADD"), QStringLiteral("JOURNAL_VOUCHER_CREATE"), QStringLiteral("POSSALE_ADD"),
               QStringLiteral("POSSALE_PAYMENT")});
        till = Insert("INSERT INTO tbl_POSTerminal (TenantID, BranchID, TerminalNo, Status) VALUES (?, ?, 'T1', 'OPEN')",
                      {tenant, branch}, "TerminalID");
        settings = gConn.Settings();
    }
    void TearDown() override
    {
        ASSERT_TRUE(gConn.Open(settings));
        SalesTest::TearDown();
    }
    // A cart of one rice, and its cash.
    POSPaymentLine RiceInTheCart()
    {
        mdlPOS::ClearCart();
        EXPECT_TRUE(mdlPOS::AddToCart(rice, 1));
        POSPaymentLine cash;
        cash.PaymentMethod = QStringLiteral("CASH");
        cash.AmountPaid = Q("25");
        return cash;
    }
    // The user's next key press: the next action.
    static void NextAction()
    {
        QObject pressed;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(&pressed, &press);
    }
    int rice = 0;
    int supplier = 0;
    int till = 0;
    db::ConnectionSettings settings;
};

// While the database cannot be reached, each save says so once, in the same words, and never
// that a party is missing or the period locked; the next action says it again.
TEST_F(LostConnectionTest, EachActionTellsTheLostConnectionOnceAndNothingFalse)
{
    const mdlSalesDocument::SalesDocument invoice = Document({Line(rice, "2", "25")});
    mdlPurchase::PurchaseOrder order;
    order.supplierID = supplier;
    order.poDate = order.requiredDate = QDate::currentDate();
    order.lines = {mdlPurchase::ComputePOLine(rice, {}, {}, 4, Q("15"), 0, 0)};
    const int cashHead = HeadId(QStringLiteral("Cash in Hand"));
    const QList<mdlVoucher::JournalLine> voucher{{cashHead, 0, Q("10"), {}, {}}, {cashHead, 0, {}, Q("10"), {}}};
    const QString lost = db::DatabaseUnreachableText();
    const int customer = AddParty(QStringLiteral("WALK-IN REGULAR"), 0);
    const POSPaymentLine cash = RiceInTheCart();

    MsgBoxRecorder msgs;
    gConn.LoseServerForTest();
    const struct {
        const char* action;
        std::function<bool()> save;
    } actions[] = {
        {"sales invoice", [&] { return Save(invoice) > 0; }},
        {"purchase order",
         [&] {
             QString message;
             const bool saved = mdlPurchase::SaveOrder(order, std::nullopt, &message) > 0;
             MsgBox(message); // as the screen shows it
             return saved;
         }},
        {"journal voucher",
         [&] {
             QString error;
             const bool saved =
                 mdlVoucher::SaveJournalVoucher(QDateTime::currentDateTime(), {}, QStringLiteral("Lost"), voucher, &error)
                 > 0;
             MsgBox(QStringLiteral("Save failed: ") + error); // as the screen shows it
             return saved;
         }},
        {"till sale", [&] { return mdlPOSSale::CompleteTransaction(till, customer, {cash}) > 0; }},
    };
    for (const auto& action : actions) {
        EXPECT_FALSE(action.save()) << action.action;
        EXPECT_EQ(msgs.texts, QStringList{lost}) << action.action << ": " << msgs.texts.join(" | ").toStdString();
        msgs.Clear();
        NextAction();
    }
    ASSERT_TRUE(gConn.Open(settings));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Voucher"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_POSTransaction"), 0);
    mdlPOS::ClearCart();
}

// A till sale whose reads fail one after another is told each failure, never that its
// terminal or customer is missing.
TEST_F(LostConnectionTest, TheTillNeverTellsAFailedReadAsAMissingCustomer)
{
    const int customer = AddParty(QStringLiteral("WALK-IN REGULAR"), 0);
    const POSPaymentLine cash = RiceInTheCart();
    for (int failing = 1; failing <= 12; ++failing) {
        SCOPED_TRACE(failing);
        msgs.Clear();
        gConn.FailNthStatement(failing);
        mdlPOSSale::CompleteTransaction(till, customer, {cash});
        gConn.FailNthStatement(0);
        EXPECT_FALSE(msgs.texts.contains(QStringLiteral("Customer not found")));
        EXPECT_FALSE(msgs.texts.contains(QStringLiteral("Terminal not found")));
        NextAction();
    }
    mdlPOS::ClearCart();
}

// The server goes away at each statement of a sales invoice save in turn: each failed save
// says so, once, and stores nothing.
TEST_F(LostConnectionTest, ASalesInvoiceSaveSaysSoWhereverTheServerGoesAway)
{
    const mdlSalesDocument::SalesDocument invoice = Document({Line(rice, "2", "25")});
    int lost = 1;
    for (;; ++lost) {
        SCOPED_TRACE(lost);
        msgs.Clear();
        gConn.LoseServerAtStatement(lost);
        const int id = Save(invoice);
        const bool reached = !gConn.ServerLossPending();
        gConn.LoseServerAtStatement(0);
        ASSERT_TRUE(gConn.Open(settings));
        if (!reached) {
            EXPECT_GT(id, 0);
            break;
        }
        EXPECT_EQ(id, 0);
        EXPECT_EQ(msgs.texts, QStringList{db::DatabaseUnreachableText()}) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 0);
        NextAction();
        ASSERT_LT(lost, 200) << "the save never ran through";
    }
    EXPECT_GT(lost, 10) << "a save reads and writes more than this";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 1);
}

// The sales invoice screen, whose save reads a dozen things: one box per click.
TEST_F(LostConnectionTest, TheSalesInvoiceScreenSaysItOncePerClick)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Type("txtLineProduct", QStringLiteral("RICE"));
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    Type("txtLineQty", QStringLiteral("2"));
    Click("cmdAddLine");
    msgs.Clear();
    gConn.LoseServerForTest();
    for (int click = 1; click <= 2; ++click) {
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{db::DatabaseUnreachableText()})
            << "click " << click << ": " << msgs.texts.join(" | ").toStdString();
        msgs.Clear();
        NextAction();
    }
}

// Whatever a screen makes of a read the lost server failed (a right it could not read, a
// document it could not find, a balance of nothing), it says that the database cannot be
// reached, and shows no figure it did not read.
TEST_F(LostConnectionTest, AScreenNeverTellsALostServerAsARefusalANotFoundOrAZero)
{
    const int owes = AddParty(QStringLiteral("OWING CUSTOMER"), 0);
    ASSERT_TRUE(mdlSaleHints::GetCustomerOutstanding(owes).has_value());
    Grant({QStringLiteral("RECEIPT_VIEW"), QStringLiteral("RECEIPT_ADD"), QStringLiteral("SALESINVOICE_VIEW"),
           QStringLiteral("SALESINVOICE_ADD"), QStringLiteral("SALESINVOICE_POST")});
    const QString lost = db::DatabaseUnreachableText();

    ASSERT_NE(OpenMenuRow("RECEIPT"), nullptr);
    msgs.Clear();
    gConn.LoseServerForTest();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{lost}) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(mdlSaleHints::GetCustomerOutstanding(owes).has_value());
    ASSERT_TRUE(gConn.Open(settings));
    NextAction();

    const int draft = Save(Document({Line(rice, "2", "25")}));
    ASSERT_GT(draft, 0);
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    QMetaObject::invokeMethod(form, "LoadInvoice", Qt::DirectConnection, Q_ARG(int, draft));
    NextAction();
    msgs.Clear();
    gConn.LoseServerForTest();
    Click("cmdPost");
    EXPECT_EQ(msgs.texts, QStringList{lost}) << msgs.texts.join(" | ").toStdString();
    ASSERT_TRUE(gConn.Open(settings));
    EXPECT_EQ(ExecScalar("SELECT Status FROM tbl_SalesInvoice").toString(), QStringLiteral("DRAFT"));
}

} // namespace lost_connection_test
