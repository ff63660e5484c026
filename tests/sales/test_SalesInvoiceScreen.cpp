/*
 * Drives the sales invoice form as a clerk would, through its named boxes, buttons and keys, and
 * checks the captions and grid, the messages caught in msgs and the rows in the database. Each
 * test opens the screen through a menu row first, since the helpers act on whatever form that
 * leaves open. A line is built in a fixed order: product and Enter, then quantity and discount,
 * then Add Line. A modal dialog holds up the click that opens it, so the tests either register a
 * form that closes itself from a zero timer or start a polling QTimer before the click.
 */
#include "FakePartySearch.h"
#include "KeptBoxes.h"
#include "SalesFixture.h"
#include "sales/mdlSales.h"
#include "SalesRows.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "receipts/forms/frmPaymentDialog.h"
#include "sales/forms/frmSalesInvoice.h"
#include "sales/forms/frmSalesLineOptions.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <string>

namespace sales_invoice_screen_test {

class SalesInvoiceScreenTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        listName = "lvLines";
        // Price 10, stock 50 and cost 4 for SOAP; the expected figures below rest on these.
        // Selling 4, for example, must leave 46 on hand.
        soap = AddProduct("SOAP", "10", "50", "4");
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    // Looks the code up as Enter in the product box does, then adds the line.
    void EnterLine(const char* code, const char* qty, const char* disc = "0") const
    {
        Type("txtLineProduct", QString::fromLatin1(code));
        QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
        // The quantity is typed after the lookup, because a lookup can bring a quantity of its
        // own, as the barcode of a box of six does further down.
        Type("txtLineQty", QString::fromLatin1(qty));
        Type("txtLineDisc", QString::fromLatin1(disc));
        Click("cmdAddLine");
    }
    // SOAP, sold in boxes of 12 too, picked on the line.
    void PickSoapSoldInBoxes() const
    {
        // Both writes come before the lookup, so the product already has its second unit when the
        // screen reads it. In the options dialog the base unit is choice 0 and BOX is choice 1, so
        // 2 boxes come to 24 on the line.
        Exec("UPDATE tbl_Product SET IsMultiUOM = 1 WHERE ProductID = ?", {soap});
        Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsBase, IsActive) "
             "VALUES (?, ?, 'BOX', 12, 0, 1)",
             {tenant, soap});
        Type("txtLineProduct", QStringLiteral("SOAP"));
        QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    }
    // Gives null when the open form is not a sales invoice. The callers use the result at once, so
    // a test must have opened the screen from the menu first.
    frmSalesInvoice* Screen() const { return qobject_cast<frmSalesInvoice*>(form.data()); }
    // Chooses the product in the product picker, as the "..." button does.
    void PickInPicker(int product, const QString& code) const
    {
        // RegisterForm hands back the factory it replaces, which is kept so that it can be
        // registered again after the click. Product and code are captured by value because the
        // factory runs later, from inside the click.
        const FormRegistry::Factory picker = FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [product, code] {
            auto* dialog = new QDialog;
            // The zero timer fires once the dialog's own event loop is running, so the choice is
            // made and accepted while the click is still waiting for it. Naming the dialog as
            // context drops the call if the dialog is destroyed first.
            QTimer::singleShot(0, dialog, [dialog, product, code] {
                dialog->setProperty("SelectedID", product);
                dialog->setProperty("SelectedCode", code);
                dialog->setProperty("SelectedName", code);
                // The same 10 is handed over for whatever product is picked. The TEA tests still
                // expect "Sale: 2.75", so the screen must show the price it reads itself and not
                // this one.
                dialog->setProperty("SelectedPrice", QVariant::fromValue(Q("10")));
                dialog->accept();
            });
            return dialog;
        });
        Click("cmdSelectProduct");
        FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), picker);
    }
    void PickCustomer() const
    {
        // The choice lives in static members of the fake, so it is set before the click that asks
        // for it. The earlier registration is put back straight afterwards, which keeps the fake
        // out of later steps.
        const auto previous = FakePartySearch::Register();
        FakePartySearch::chosenId = customer;
        FakePartySearch::chosenName = QStringLiteral("ACME TRADERS");
        Click("cmdSelectCustomer");
        FakePartySearch::Restore(previous);
    }
    // SetUp runs before each test, so this is the id of a SOAP row added for that test alone.
    int soap = 0;
};

TEST_F(SalesInvoiceScreenTest, MenuRowsOpenTheScreenOnTheirDocumentType)
{
    const struct {
        const char* menuKey;
        const char* title;
        const char* post; // what the post button does for the kind
        bool voids;
    } rows[] = {{"SALES_INVOICE", "SALES INVOICE", "&Post Invoice", true},
                {"SALES_QUOTATION", "QUOTATION", "&Approve", false},
                {"SALES_ORDER", "SALES ORDER", "&Approve", false}};
    for (const auto& row : rows) {
        ASSERT_NE(OpenMenuRow(row.menuKey), nullptr) << row.menuKey;
        EXPECT_EQ(Text("lblTitle"), row.title);
        EXPECT_EQ(form->windowTitle(), QStringLiteral(" ") + row.title);
        EXPECT_EQ(Control<QPushButton>("cmdPost")->text(), row.post) << row.menuKey;
        // isVisibleTo asks whether the button would show if the form did, so the answer depends on
        // the button's own state and not on whether the window is on screen.
        EXPECT_EQ(Control<QPushButton>("cmdVoid")->isVisibleTo(form), row.voids) << row.menuKey;
        ExpectTidyLayout(form);
    }
    // The loop leaves its last row open, so the checks from here on run against a fresh sales
    // order.
    EXPECT_EQ(Text("lblStatus"), "  DRAFT");
    EXPECT_EQ(Control<QLineEdit>("txtInvoiceNo")->text(), "AUTO");
    // The due date starts 30 days after the document date. Moving that date to 40 days ago must
    // carry the due date along to 10 days ago, not leave it counted from today.
    EXPECT_EQ(Control<QDateEdit>("dtpDueDate")->date(), QDate::currentDate().addDays(30));
    // A back-dated invoice falls due by its own date.
    Control<QDateEdit>("dtpInvoiceDate")->setDate(QDate::currentDate().addDays(-40));
    EXPECT_EQ(Control<QDateEdit>("dtpDueDate")->date(), QDate::currentDate().addDays(-10));
    EXPECT_TRUE(Control<QPushButton>("cmdPost")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("cmdVoid")->isEnabled());
    // The word "invoice" is expected to change nothing, so the order keeps its title, while
    // "quotation" in lower case must still find QUOTATION.
    Screen()->PresetInvoiceType(QStringLiteral("invoice"));
    EXPECT_EQ(Text("lblTitle"), "SALES ORDER");
    Screen()->PresetInvoiceType(QStringLiteral("quotation"));
    EXPECT_EQ(Control<QComboBox>("cboInvoiceType")->currentText(), "QUOTATION");
}

TEST_F(SalesInvoiceScreenTest, LinesAreEnteredFreeLinesShownAndAFailedLookupClearsTheProduct)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // 3 at 10.00 is 30.00, less 10% gives 27.00. The next line finds the same product in lower
    // case, and "fi" in the discount box makes it free: total 0.00, with FREE:1; kept in the
    // options column.
    EnterLine("SOAP", "3", "10");
    EnterLine("soap", "2", "fi");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(ColumnTexts(5), QStringList({"10.0", "FREE"}));
    EXPECT_EQ(ColumnTexts(9), QStringList({"27.00", "0.00"}));
    EXPECT_EQ(ColumnTexts(12), QStringList({"", "FREE:1;"}));
    // The subtotal counts the free line at its full price: 30.00 + 20.00 = 50.00. Its 20.00 then
    // joins the 3.00 of the first line as discount, which leaves 27.00.
    EXPECT_EQ(Text("lblSubTotalValue"), "50.00");
    EXPECT_EQ(Text("lblDiscValue"), "23.00");
    EXPECT_EQ(Text("lblTotalValue"), "27.00");

    // A good lookup goes first so that there is a chosen product for the failed one to clear. If
    // SOAP were still held after "Product not found", Add Line would add a third line instead of
    // asking for a product.
    Type("txtLineProduct", QStringLiteral("SOAP"));
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    Type("txtLineProduct", QStringLiteral("NOPE"));
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    Click("cmdAddLine");
    EXPECT_EQ(msgs.texts, QStringList({"Product not found", "Please select a product"}));
    EXPECT_EQ(List()->topLevelItemCount(), 2);

    List()->setCurrentItem(List()->topLevelItem(0));
    Click("cmdRemoveLine");
    EnterLine("SOAP", "1");
    EXPECT_EQ(ColumnTexts(0), QStringList({"1", "2"})); // numbered again, no gap and no twice
}

// A product chosen in the picker is read once with its price and hints; Add Line and the
// totals then read nothing.
// Leaving the quantity prices the line again for its whole quantity, as the till does: the break
// (a price or a percentage alone) reached or left; a price typed over the resolved one stays.
TEST_F(SalesInvoiceScreenTest, LeavingTheQuantityResolvesTheLinesPriceForIt)
{
    // Two kinds of break on a price of 10.00: from 5 a special price of 8.00, and from 20 a
    // discount of 25% with no price of its own, which makes 7.50.
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, IsActive) VALUES (?, ?, 5, 8, 1)",
         {tenant, soap});
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, DiscountPct, IsActive) VALUES (?, ?, 20, 25, 1)",
         {tenant, soap});
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // The price is worked out when the quantity box loses the focus, and Qt delivers focus changes
    // only within an active window.
    form->activateWindow();
    Type("txtLineProduct", QStringLiteral("SOAP"));
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    // The quantity box takes the focus before it is typed in, so that moving on to the discount
    // box is a real departure from it. The price box is read after that.
    const auto leaveQuantity = [this](const char* quantity) {
        Control<QLineEdit>("txtLineQty")->setFocus();
        Type("txtLineQty", QString::fromLatin1(quantity));
        Control<QLineEdit>("txtLineDisc")->setFocus();
        return Control<QLineEdit>("txtLinePrice")->text();
    };
    EXPECT_EQ(leaveQuantity("5"), "8.00");
    EXPECT_EQ(leaveQuantity("20"), "7.50");
    // 4 is below both breaks, so the price must go back to 10.00 and not stay at the break reached
    // before.
    EXPECT_EQ(leaveQuantity("4"), "10.00");
    // 5 would resolve to 8.00 again, as it did above, but a price typed by hand must outlast the
    // change of quantity.
    Type("txtLinePrice", QStringLiteral("9.50"));
    EXPECT_EQ(leaveQuantity("5"), "9.50");
}

// However the line is added, its quantity prices it: F4 from the quantity box, a barcode of a
// box of six, the picker and Tab all reach the break of six.
TEST_F(SalesInvoiceScreenTest, EveryWayOfAddingALinePricesItForItsQuantity)
{
    // Six at the break price of 1.50 make 9.00; at the ordinary 1.80 they would make 10.80, so the
    // total alone tells whether the break was applied.
    const int croissant = AddProduct("7000001", "1.80", "100", "0.50");
    Exec("INSERT INTO tbl_QuantityBreak (TenantID, ProductID, MinQuantity, SpecialPrice, IsActive) VALUES (?, ?, 6, 1.50, 1)",
         {tenant, croissant});
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, '8800001', 1)",
         {tenant, croissant});
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    form->activateWindow();
    auto* product = Control<QLineEdit>("txtLineProduct");
    auto* quantity = Control<QLineEdit>("txtLineQty");
    const auto byCode = [&](const char* code) {
        product->setFocus();
        Type("txtLineProduct", QString::fromLatin1(code));
        QTest::keyClick(product, Qt::Key_Return);
    };
    // Real key presses go in at the cursor, so what the box already holds is selected first for
    // the 6 to replace it.
    const auto typeQuantity = [&] {
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("6"));
    };
    const struct {
        const char* way;
        std::function<void()> add;
    } ways[] = {
        {"code, Enter, quantity, F4", [&] { byCode("7000001"); typeQuantity(); QTest::keyClick(quantity, Qt::Key_F4); }},
        {"code, Enter, quantity, Tab, F4",
         [&] { byCode("7000001"); typeQuantity(); QTest::keyClick(quantity, Qt::Key_Tab);
               // Tab has moved the focus on, so F4 goes to whichever widget holds it now. This
               // covers adding the line from outside the quantity box.
               QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }},
        {"the picker, quantity, F4",
         [&] { PickInPicker(croissant, QStringLiteral("7000001")); typeQuantity(); QTest::keyClick(quantity, Qt::Key_F4); }},
        {"a scan, quantity, F4", [&] { byCode("8800001"); typeQuantity(); QTest::keyClick(quantity, Qt::Key_F4); }},
        {"a box of six's barcode, F4",
         [&] {
             // A unit's barcode is one of that unit: six croissants at once.
             Exec("UPDATE tbl_Product SET IsMultiUOM = 1 WHERE ProductID = ?", {croissant});
             // This way stays last in the table because the product gains a second unit here, and
             // picking such a product in the picker opens the options dialog by itself, which
             // nothing in this test would answer.
             Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsBase, IsActive, Barcode) "
                  "VALUES (?, ?, 'SIX', 6, 0, 1, '8800006')",
                  {tenant, croissant});
             byCode("8800006");
             QTest::keyClick(quantity, Qt::Key_F4);
         }},
    };
    int lines = 0;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        w.add();
        // Each way must add exactly one line. The test stops here if it did not, because the next
        // check reads the row at that position.
        ASSERT_EQ(List()->topLevelItemCount(), ++lines) << msgs.texts.join(" | ").toStdString();
        EXPECT_EQ(List()->topLevelItem(lines - 1)->text(9), "9.00");
    }
}

TEST_F(SalesInvoiceScreenTest, APickedProductIsReadOnceAndItsLineAndTotalsReadNothing)
{
    ASSERT_GT(Save(Document({Line(soap, "2", "9")})), 0); // the last sale the hint tells
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // Counts the statements the connection runs during one action. The trace is a local vector, so
    // the connection must let go of it before this function returns.
    const auto traced = [](const std::function<void()>& action) {
        std::vector<db::TracedStatement> trace;
        gConn.SetTrace(&trace);
        action();
        gConn.SetTrace(nullptr);
        return trace.size();
    };
    // A pick starts the line at quantity 1. Changing it to 3 costs one more read for the price,
    // while leaving it at 1 costs none.
    for (const char* qty : {"3", "1"}) {
        SCOPED_TRACE(qty);
        EXPECT_EQ(traced([this] { PickInPicker(soap, QStringLiteral("SOAP")); }), 1u);
        // The picker helper passes the code as the name too, hence SOAP on both sides of the dash.
        EXPECT_EQ(Control<QLineEdit>("txtLineProduct")->text(), "SOAP - SOAP");
        EXPECT_EQ(Control<QLineEdit>("txtLinePrice")->text(), "10.00");
        EXPECT_TRUE(Text("lblLastSale").startsWith("Last sale: ")) << Text("lblLastSale").toStdString();
        Type("txtLineQty", QString::fromLatin1(qty));
        // A quantity other than the one picked is priced for it, in the one read of its price.
        EXPECT_EQ(traced([this] { Click("cmdAddLine"); }), qty == std::string("1") ? 0u : 1u);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(ColumnTexts(9), QStringList({"30.00", "10.00"}));
    EXPECT_EQ(Text("lblTotalValue"), "40.00");
}

TEST_F(SalesInvoiceScreenTest, SavePostAndVoidThroughTheButtons)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // The refusals come in a fixed order: posting wants a saved invoice, and saving asks for a
    // line before it asks for a customer. Each step below supplies just what the last message
    // wanted.
    Click("cmdPost");
    EXPECT_EQ(msgs.texts.last(), "Save invoice first");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Add at least one line item");
    EnterLine("SOAP", "4");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Customer is required");
    PickCustomer();
    EXPECT_EQ(Control<QLineEdit>("txtCustomerName")->text(), "ACME TRADERS");
    Click("cmdSave");
    const int id = ExecScalar(QStringLiteral("SELECT MAX(InvoiceID) FROM tbl_SalesInvoice")).toInt();
    EXPECT_EQ(msgs.texts.last(), "Invoice " + mdlSales::ReadDocument(id)->number + " saved as DRAFT");
    EXPECT_EQ(Control<QLineEdit>("txtInvoiceNo")->text(),
              ExecScalar(QStringLiteral("SELECT InvoiceNo FROM tbl_SalesInvoice WHERE InvoiceID = ?"), {id}).toString());
    // Saving again must update the same draft. A save that added its lines anew would leave two
    // rows here.
    Click("cmdSave");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoiceLine WHERE InvoiceID = ?", {id}), 1);

    msgs.Clear();
    // Yes posts the invoice and No turns down the payment question, so no payment dialog opens.
    msgs.answers = {MsgResult::Yes, MsgResult::No};
    Click("cmdPost");
    EXPECT_EQ(msgs.texts, QStringList({"Post invoice? This will deduct stock and post to GL.",
                                       "Invoice posted.\n\nCollect payment now?", "Invoice posted successfully"}));
    EXPECT_EQ(Text("lblStatus"), "  POSTED");
    EXPECT_EQ(OnHand(soap), Q("46"));
    EXPECT_FALSE(Control<QPushButton>("cmdPost")->isEnabled());

    // The first try at voiding gives no reason and must leave the invoice POSTED. Only the second,
    // with "damaged", voids it and brings the 4 back into stock, from 46 to 50.
    msgs.inputs = {QString()};
    Click("cmdVoid");
    EXPECT_EQ(StatusOf(id), "POSTED");
    msgs.inputs = {QStringLiteral("damaged")};
    Click("cmdVoid");
    EXPECT_EQ(msgs.texts.last(), "Invoice voided");
    EXPECT_EQ(Text("lblStatus"), "  VOID");
    EXPECT_EQ(OnHand(soap), Q("50"));
}

// Lines added to an invoice never saved are work: Esc asks, "No" keeps the screen with
// them; a saved invoice closes without a question.
TEST_F(SalesInvoiceScreenTest, EscAsksBeforeClosingAwayUnsavedLines)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // A QPointer turns null when its widget is deleted, so the last check can accept either a
    // deleted screen or a hidden one.
    const QPointer<QWidget> screen = gWorkspaceForm.data();
    for (const char* qty : {"1", "2", "3"})
        EnterLine("SOAP", qty);
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Escape);
    EXPECT_EQ(msgs.texts, QStringList{"The 3 lines of this invoice are not saved.\r\n\r\nClose it and lose what was "
                                      "added?"});
    ASSERT_TRUE(screen && screen->isVisible());
    EXPECT_EQ(Control<QTreeWidget>("lvLines")->topLevelItemCount(), 3);

    // A save without a customer is refused, so one is picked first. Otherwise the lines would
    // still be unsaved and Esc would ask again.
    PickCustomer();
    Click("cmdSave");
    msgs.Clear();
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Escape);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_TRUE(!screen || !screen->isVisible());
}

TEST_F(SalesInvoiceScreenTest, AQuotationIsApprovedByTheStoredType)
{
    ASSERT_NE(OpenMenuRow("SALES_QUOTATION"), nullptr);
    EnterLine("SOAP", "2");
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = customer;
    Click("cmdSelectCustomer");
    FakePartySearch::Restore(previous);
    Click("cmdSave");
    // Switching the type on screen does not make the stored quotation an invoice.
    Screen()->PresetInvoiceType(QStringLiteral("TAX"));
    msgs.Clear();
    // The question must name QUOTATION although the box on screen was switched to another type,
    // and the stock must stay at 50 as nothing is posted.
    Click("cmdPost");
    EXPECT_EQ(msgs.texts, QStringList({"QUOTATION does not post to stock. Confirm as approved?", "QUOTATION approved."}));
    EXPECT_EQ(Text("lblStatus"), "  APPROVED");
    EXPECT_EQ(OnHand(soap), Q("50"));
}

TEST_F(SalesInvoiceScreenTest, HelpFromTheLineOptionsLeavesTheInvoiceOpen)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    const QPointer<QWidget> workspace = form;
    PickSoapSoldInBoxes();
    int step = 0;
    // With an interval of 0 the timer fires whenever the event loop is idle, including the loop of
    // a modal dialog. That lets it work the dialogs while the click on cmdLineOptions is still
    // waiting.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = modal->objectName();
        // Each step checks both the counter and the name of the dialog in front, so a tick that
        // comes while the dialogs are still changing does nothing.
        if (step == 0 && name == QLatin1String("frmSalesLineOptions")) {
            QTest::keyClick(modal, Qt::Key_F1);
            step = 1;
        } else if (step == 1 && name == QLatin1String("frmHelp")) {
            modal->close();
            step = 2;
        } else if (step == 2 && name == QLatin1String("frmSalesLineOptions")) {
            auto* units = modal->findChild<QComboBox*>(QStringLiteral("cboUOM"));
            units->setCurrentIndex(1);
            modal->findChild<QLineEdit*>(QStringLiteral("txtUOMQty"))->setText(QStringLiteral("2"));
            QTest::keyClick(modal, Qt::Key_S, Qt::ControlModifier);
            step = 3;
        }
    });
    watcher.start(0);
    Click("cmdLineOptions");
    watcher.stop();
    // Shows that help was opened and closed and the options accepted. Without it the checks on the
    // workspace could pass with help never shown.
    EXPECT_EQ(step, 3);
    ASSERT_FALSE(workspace.isNull());
    EXPECT_EQ(gWorkspaceForm.data(), workspace.data());
    // 2 boxes of 12 arrive on the line as 24 base units.
    EXPECT_EQ(Control<QLineEdit>("txtLineQty")->text(), "24");
    Click("cmdAddLine");
    EXPECT_EQ(ColumnTexts(12), QStringList({"UOM:BOX;"}));
    // A new product starts without the options of the last.
    Type("txtLineProduct", QStringLiteral("SOAP"));
    QTest::keyClick(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    Type("txtLineQty", QStringLiteral("1"));
    Click("cmdAddLine");
    EXPECT_EQ(ColumnTexts(12), QStringList({"UOM:BOX;", ""}));
}


TEST_F(SalesInvoiceScreenTest, AUnitQuantityThatIsNoNumberKeepsTheLineOptionsOpen)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    PickSoapSoldInBoxes();
    Type("txtLineQty", QStringLiteral("1"));
    // The first two entries must be refused and the third accepted. Each tick uses up one, and the
    // dialog has to stay open after a refusal for the next tick to find it.
    QStringList typed{QStringLiteral("1,5"), QStringLiteral("1.5 boxes"), QStringLiteral("1.5")};
    QStringList refusals;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("frmSalesLineOptions") || typed.isEmpty())
            return;
        modal->findChild<QComboBox*>(QStringLiteral("cboUOM"))->setCurrentIndex(1);
        modal->findChild<QLineEdit*>(QStringLiteral("txtUOMQty"))->setText(typed.takeFirst());
        // Cleared before each press so that only the messages of this attempt are collected. The
        // accepted 1.5 adds none, which is why two refusals are expected from three tries.
        msgs.Clear();
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        refusals << msgs.texts;
    });
    watcher.start(0);
    Click("cmdLineOptions");
    watcher.stop();
    EXPECT_EQ(refusals, (QStringList{"The amount \"1,5\" has a comma that does not separate thousands.",
                                     "The amount \"1.5 boxes\" is not a number."}));
    // 1.5 boxes of 12 are 18 base units; a fraction of a box is accepted.
    EXPECT_EQ(Control<QLineEdit>("txtLineQty")->text(), "18");
}

// The options dialog opens by itself only when the product has something to choose, and the
// quantity typed in it is the line's, in base units, whichever unit is chosen.
TEST_F(SalesInvoiceScreenTest, TheLineOptionsOpenOnlyWithAChoiceAndTheirQuantityIsTheLines)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // The first three products have a flag but no second unit, so there is nothing to choose and
    // the dialog must stay shut. With BOX on offer, 10 in the base unit is 100.00, while 2 boxes
    // are 24 units and 240.00.
    const struct {
        const char* code;
        const char* setup; // the product's flags and rows; ? is the product
        bool opens;
        int unit;         // chosen in the dialog
        const char* qty;  // typed in the dialog, or in the line when it does not open
        const char* line; // the line's total at 10.00 a base unit
    } cases[] = {
        {"BATCHED", "UPDATE tbl_Product SET IsBatchEnabled = 1 WHERE ProductID = ?", false, 0, "10", "100.00"},
        {"SERIALS", "UPDATE tbl_Product SET IsSerialTracked = 1 WHERE ProductID = ?", false, 0, "3", "30.00"},
        {"BASEONLY", "UPDATE tbl_Product SET IsMultiUOM = 1 WHERE ProductID = ?", false, 0, "4", "40.00"},
        {"BOXES", "INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsBase, IsActive) "
                  "SELECT TenantID, ProductID, 'BOX', 12, 0, 1 FROM tbl_Product WHERE ProductID = ?",
         true, 0, "10", "100.00"},
        {"BOXES2", "INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, IsBase, IsActive) "
                   "SELECT TenantID, ProductID, 'BOX', 12, 0, 1 FROM tbl_Product WHERE ProductID = ?",
         true, 1, "2", "240.00"},
    };
    QStringList totals;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int product = AddProduct(c.code, "10");
        Exec(c.setup, {product});
        if (QByteArray(c.code).startsWith("BOX"))
            Exec("UPDATE tbl_Product SET IsMultiUOM = 1 WHERE ProductID = ?", {product});
        bool opened = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The product picker is a modal dialog too and comes up first within the same click,
            // so the name check passes over it. The opened flag keeps later ticks from filling in
            // the options twice.
            if (!modal || modal->objectName() != QLatin1String("frmSalesLineOptions") || opened)
                return;
            opened = true;
            modal->findChild<QComboBox*>(QStringLiteral("cboUOM"))->setCurrentIndex(c.unit);
            modal->findChild<QLineEdit*>(QStringLiteral("txtUOMQty"))->setText(QString::fromLatin1(c.qty));
            modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        watcher.start(0);
        PickInPicker(product, QString::fromLatin1(c.code));
        watcher.stop();
        EXPECT_EQ(opened, c.opens);
        // When the dialog did open, its quantity is already on the line, and typing here would
        // overwrite the very value under test.
        if (!c.opens)
            Type("txtLineQty", QString::fromLatin1(c.qty));
        Click("cmdAddLine");
        // The lines of all the cases pile up on one invoice, so their totals are gathered in the
        // same order and compared once at the end.
        totals << QString::fromLatin1(c.line);
    }
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(ColumnTexts(9), totals);
}

// A clerk who may not see margins is shown the price and the stock, never the cost.
TEST_F(SalesInvoiceScreenTest, TheProductStripShowsNoCostToAClerkWhoMayNotSeeMargins)
{
    // Nothing grants SHOW_MARGIN in this test, unlike the next one, so the cost of 1.62 must not
    // appear in the strip.
    const int tea = AddProduct("TEA", "2.75", "10", "1.62");
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    PickCustomer();
    PickInPicker(tea, QStringLiteral("TEA"));
    EXPECT_EQ(Text("lblProductStrip"), "Sale: 2.75   |   Stock: 10");
}

// The line's hints show the cost the sale books (the stock's average, not the last purchase
// price) and one margin; the customer's outstanding follows the invoice's post and payments.
TEST_F(SalesInvoiceScreenTest, TheHintsShowTheBookedCostAndTheOutstandingFollowsTheDocument)
{
    const int tea = AddProduct("TEA", "2.75", "10", "1.62");
    // The purchase price is set apart from the average cost of 1.62, so a hint or a ledger entry
    // that took the wrong one would show 1.80.
    Exec("UPDATE tbl_Product SET PurchasePrice = 1.8, CostPrice = 1.8 WHERE ProductID = ?", {tea});
    Grant({QStringLiteral("SHOW_MARGIN")});
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    PickCustomer();
    EXPECT_EQ(Text("lblCustomerInfo"), "Outstanding: 0.00");
    PickInPicker(tea, QStringLiteral("TEA"));
    // 2.75 less 1.62 is 1.13, and the percentage is taken on the selling price: 1.13 / 2.75 =
    // 41.1%.
    EXPECT_EQ(Text("lblMarginInfo"), "Cost 1.62 | Sell 2.75 | Margin 1.13 (41.1%) | Stock 10");
    EXPECT_EQ(Text("lblProductStrip"), "Cost: 1.62   |   Sale: 2.75   |   Stock: 10");
    ExpectTidyLayout(form); // the hints shown, every caption whole
    Type("txtLineQty", QStringLiteral("5"));
    Click("cmdAddLine");
    Click("cmdSave");
    const int id = ExecScalar(QStringLiteral("SELECT MAX(InvoiceID) FROM tbl_SalesInvoice")).toInt();

    // The payment dialog takes 5.00 on the invoice; the hint shown as it opens is the posted one's.
    QString whilePaying;
    // Opens the real payment dialog but acts in it from a timer. The lambdas hold local variables
    // by reference, so the old factory is put back before those go out of scope.
    const FormRegistry::Factory paying = FormRegistry::RegisterForm(QStringLiteral("frmPaymentDialog"), [&] {
        auto* dialog = new frmPaymentDialog;
        QTimer::singleShot(0, dialog, [&, dialog] {
            whilePaying = Text("lblCustomerInfo");
            EXPECT_TRUE(SalesRows::RaisePaid(id, Q("5")));
            dialog->reject();
        });
        return dialog;
    });
    // The second Yes agrees to collect a payment, which is what opens the dialog registered above.
    msgs.answers = {MsgResult::Yes, MsgResult::Yes};
    Click("cmdPost");
    FormRegistry::RegisterForm(QStringLiteral("frmPaymentDialog"), paying);
    // 5 at 2.75 are 13.75 owed once posted. The 5.00 paid while the dialog is open brings it to
    // 8.75, so the screen must read the balance again after the dialog closes, even though it was
    // closed by reject.
    EXPECT_EQ(whilePaying, "Outstanding: 13.75");
    EXPECT_EQ(Text("lblCustomerInfo"), "Outstanding: 8.75");
    // The cost booked is 5 at the average of 1.62, which is 8.10; the purchase price would have
    // given 9.00.
    EXPECT_EQ(Currency::FromVariant(ExecScalar(
                  QStringLiteral("SELECT SUM(Debit) FROM tbl_Ledger WHERE RefType = 'SALESINVOICE_COGS' AND RefID = ?"), {id})),
              Q("8.10"));
}

// Picking a unit leaves the quantity box where it was, so the boxes typed go into it.
TEST_F(SalesInvoiceScreenTest, PickingAUnitKeepsTheQuantityBoxInPlace)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    PickSoapSoldInBoxes();
    bool seen = false;
    QRect before, after;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen || modal->objectName() != QLatin1String("frmSalesLineOptions"))
            return;
        seen = true;
        auto* units = modal->findChild<QComboBox*>(QStringLiteral("cboUOM"));
        auto* qty = modal->findChild<QLineEdit*>(QStringLiteral("txtUOMQty"));
        before = qty->geometry();
        units->setFocus();
        QTest::keyClick(units, Qt::Key_Down);
        emit units->activated(units->currentIndex());
        // Layout changes are carried out by posted events, so these must run before the position
        // is read again, or a box about to move would still seem to be in place.
        QApplication::processEvents();
        after = qty->geometry();
        qty->setFocus();
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("2"));
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    watcher.start(0);
    Click("cmdLineOptions");
    watcher.stop();
    // Had the dialog never appeared, both rectangles would be empty and equal, and the comparison
    // below would pass without testing anything.
    ASSERT_TRUE(seen);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Control<QLineEdit>("txtLineQty")->text(), "24");
}

// An invoice whose save or post is refused for a right taken away, or cut off by the server
// going away, keeps its customer, boxes and lines as typed, to mend or to press again.
TEST_F(SalesInvoiceScreenTest, ARefusedOrFailedSaveOrPostKeepsTheInvoiceAsTyped)
{
    // SALESINVOICE_ADD is left out of this list and handed over separately below, beside the save
    // button that needs it.
    const QStringList rights{QStringLiteral("SALESINVOICE_VIEW"), QStringLiteral("SALESINVOICE_EDIT"),
                             QStringLiteral("SALESINVOICE_POST"), QStringLiteral("PRODUCT_VIEW"),
                             QStringLiteral("PARTY_VIEW")};
    // The parameter is there only to fit the shape the shared check calls; the typing goes through
    // this test's own helpers.
    const auto typeInvoice = [this](AdminFormTest&) {
        EnterLine("SOAP", "4");
        PickCustomer();
        Type("txtPONumber", QStringLiteral("PO-77"));
        Type("txtNotes", QStringLiteral("Deliver on Monday"));
    };
    ExpectScreensKeepTyping(*this, {{"frmSalesInvoice", rights, {QStringLiteral("SALESINVOICE_ADD")}, {}, "cmdSave",
                                     "SELECT COUNT(*) FROM tbl_SalesInvoice", {"lvLines"}, typeInvoice}});

    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    typeInvoice(*this);
    Click("cmdSave");
    const int id = ExecScalar(QStringLiteral("SELECT MAX(InvoiceID) FROM tbl_SalesInvoice")).toInt();
    // Reads all that is typed, lines included, as one text, so that comparing it before and after
    // a press shows whether anything was lost.
    const auto boxes = [this] { return TypedBoxes(form, {QStringLiteral("lvLines")}); };
    const QString saved = boxes();
    // View and edit are given back but not post, so the press must bring a single message, leave
    // the boxes as they were and keep the stored invoice a DRAFT.
    RevokeAll();
    Grant({QStringLiteral("SALESINVOICE_VIEW"), QStringLiteral("SALESINVOICE_EDIT")});
    msgs.Clear();
    Click("cmdPost");
    EXPECT_EQ(msgs.texts.size(), 1) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(boxes(), saved);
    EXPECT_EQ(StatusOf(id), "DRAFT");

    Grant({QStringLiteral("SALESINVOICE_POST")});
    // The answers are queued inside the press, so each press brings its own Yes and No. The stored
    // status decides whether the post went through, since the screen cannot tell that when the
    // server goes away midway.
    PressWithServerLostAtEachStatement(msgs,
                                       {.press = [this] {
                                            msgs.answers = {MsgResult::Yes, MsgResult::No}; // post it; collect no payment now
                                            Click("cmdPost");
                                        },
                                        .saved = [this, id] { return StatusOf(id) == "POSTED"; },
                                        .expectKept = ExpectUnchanged(boxes),
                                        .asked = {"Post invoice? This will deduct stock and post to GL."}},
                                       100);
}

} // namespace sales_invoice_screen_test
