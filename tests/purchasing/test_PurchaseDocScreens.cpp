/*
 * Drives the purchasing screens as a user would: opens them from their menu rows, types into
 * boxes, clicks buttons, and checks the labels, grid rows, messages and database rows that result.
 * Prompts are answered from msgs.inputs, which must be filled before the click that asks, and the
 * party and product searches are replaced by fakes that answer at once. Documents a screen depends
 * on, such as approved orders and receipts, are made beforehand through the fixture or the
 * modules. The last test covers saves that fail and must not lose what was typed.
 */
#include "FakePartySearch.h"
#include "KeptBoxes.h"
#include "PurchasingFixture.h"
#include "ScreenChecks.h"
#include "core/base/AppPaths.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlInventory.h"
#include "purchasing/mdlGoodsReceiptPost.h"
#include "purchasing/mdlPurchaseReturn.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

namespace {

// A global, because the form factory takes no arguments and has no other way to learn which
// product to return. Set it before a screen opens the product search.
int gProductToPick = 0;

// The product search answered with gProductToPick.
QDialog* PickedProduct()
{
    auto* dialog = new QDialog;
    dialog->setProperty("SelectedID", gProductToPick);
    dialog->setProperty("SelectedCode", QStringLiteral("PA"));
    dialog->setProperty("SelectedName", QStringLiteral("PA NAME"));
    // Queued so that the accept arrives once the dialog's own event loop runs. Accepted directly,
    // the dialog would be finished before the screen runs it, and would then open and wait for a
    // user.
    QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    return dialog;
}

class PurchaseDocScreenTest : public PurchasingTest {
public:
    // Looks for a label first and then for a line edit, so a test need not know which of the two
    // shows a value.
    QString Text(const char* name) const
    {
        if (auto* label = form->findChild<QLabel*>(QString::fromLatin1(name)))
            return label->text();
        return Control<QLineEdit>(name)->text();
    }
    QStringList RowTexts(int row) const
    {
        // A row that does not exist gives a null item and so an empty list, which fails a
        // comparison instead of crashing the test.
        QTreeWidgetItem* item = List()->topLevelItem(row);
        QStringList texts;
        for (int c = 0; item && c < item->columnCount(); ++c)
            texts << item->text(c);
        return texts;
    }
    bool Enabled(const char* button) const { return Control<QPushButton>(button)->isEnabled(); }
};

TEST_F(PurchaseDocScreenTest, TheScreensOpenFromTheirMenuRowsOnlyWithTheirRights)
{
    const char* menus[] = {"PURCH_INVOICE", "PURCH_RETURN", "PURCH_POLIST", "PURCH_PENDING_POS", "INV_LANDED_COST"};
    for (const char* menu : menus) {
        ASSERT_NE(OpenMenuRow(menu), nullptr) << menu;
        ExpectTidyLayout(form);
        CloseWorkspaceForm();
    }
    RevokeAll();
    // Cleared so that the count below is one message for each screen refused.
    msgs.Clear();
    for (const char* menu : menus)
        EXPECT_EQ(OpenMenuRow(menu), nullptr) << menu;
    EXPECT_EQ(msgs.texts.size(), 5);
}

TEST_F(PurchaseDocScreenTest, AnInvoiceIsMatchedSavedAndPostedOnce)
{
    // The whole chain is needed first: an approved order, its receipt, and the receipt posted.
    const int grn = SaveReceipt(ApprovedOrder({{productA, 10, "12.5"}}));
    ASSERT_TRUE(mdlGoodsReceiptPost::PostGRN(grn, &message)) << message.toStdString();
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'PCS'");
    // The rate is put on the order line and is expected to reach the invoice: 10 x 12.50 = 125.00,
    // 5 % of it is 6.25, together 131.25.
    Exec("UPDATE tbl_PurchaseOrderLine SET TaxRate = 5");
    listName = "lvLines";
    ASSERT_NE(OpenMenuRow("PURCH_INVOICE"), nullptr);
    // Loading before a receipt is chosen must be refused with a message.
    Click("cmdLoadFromGRN");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Select a GRN first.")));
    // The answer to the list prompt that follows: its first entry.
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdSelectGRN");
    EXPECT_EQ(Text("txtSupplierName"), QStringLiteral("ACME SUPPLIES"));
    Click("cmdLoadFromGRN");
    // The three quantities are equal, which is what makes the line OK and the match below a full
    // one.
    EXPECT_EQ(RowTexts(0), (QStringList{"PA NAME", "10.00", "10.00", "10.00", "PCS", "12.5000", "5.00", "6.25",
                                        "131.25", "OK"}));
    EXPECT_EQ(Text("lblMatchStatus"), QStringLiteral("Match: FULL MATCH (PO=GRN=INV)"));
    EXPECT_EQ(Text("lblGrandTotal"), QStringLiteral("GRAND TOTAL: 131.25"));
    Type("txtSupplierBillNo", QStringLiteral("B-1"));
    // The due day follows a typed invoice day.
    auto* invoiceDay = Control<QLineEdit>("txtInvoiceDate");
    invoiceDay->clear();
    QTest::keyClicks(invoiceDay, QStringLiteral("15/03/2026"));
    // Typed keys alone do not send editingFinished; Qt sends it on Return or when the box loses
    // focus. The screen sets the due day from it: 15 March plus 30 days is 14 April.
    Q_EMIT invoiceDay->editingFinished();
    EXPECT_EQ(Text("txtDueDate"), QStringLiteral("2026-04-14"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Supplier invoice saved as DRAFT.")));
    const QString saved = Text("txtInvoiceNo");
    EXPECT_TRUE(saved.startsWith(QStringLiteral("SI-")));
    // A saved invoice opens again from Open Saved and by its typed number.
    Click("cmdNew");
    // The grid is empty after New, so the values checked next must have been loaded from the saved
    // invoice.
    EXPECT_EQ(Control<QTreeWidget>("lvLines")->topLevelItemCount(), 0);
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdOpenSaved");
    EXPECT_EQ(Text("txtInvoiceNo"), saved);
    EXPECT_EQ(Text("txtSupplierBillNo"), QStringLiteral("B-1"));
    EXPECT_EQ(RowTexts(0).value(8), QStringLiteral("131.25"));
    Click("cmdNew");
    Control<QLineEdit>("txtInvoiceNo")->setFocus();
    // Typed in lower case to show that the number is found whatever its case.
    QTest::keyClicks(Control<QLineEdit>("txtInvoiceNo"), saved.toLower());
    QTest::keyClick(Control<QLineEdit>("txtInvoiceNo"), Qt::Key_Return);
    EXPECT_EQ(Text("txtSupplierName"), QStringLiteral("ACME SUPPLIES"));
    EXPECT_EQ(Text("txtDueDate"), QStringLiteral("2026-04-14"));
    EXPECT_EQ(Text("lblGrandTotal"), QStringLiteral("GRAND TOTAL: 131.25"));
    Click("cmdPost");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Supplier invoice posted.")));
    // Once posted, the invoice can be neither saved nor posted again from the screen.
    EXPECT_FALSE(Enabled("cmdSave"));
    EXPECT_FALSE(Enabled("cmdPost"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SupplierInvoice WHERE Status = 'POSTED' AND SupplierBillNumber = 'B-1'"),
              1);
    EXPECT_EQ(OpenRS("SELECT DueDate FROM tbl_SupplierInvoice WHERE SupplierBillNumber = 'B-1'")->Date("DueDate"),
              QDate(2026, 4, 14));
}

TEST_F(PurchaseDocScreenTest, AReturnIsEnteredPostedAndVoided)
{
    // Stock comes in at 4 while the screen must offer 10.00, so the proposed cost cannot be the
    // stock cost by mistake.
    ASSERT_TRUE(mdlInventory::StockIn(productA, Units(10), Q("4"), QStringLiteral("OPENING"), 0, {}, branch));
    Exec("UPDATE tbl_Product SET LastPurchasePrice = NULL"); // the purchase price stands in
    // Registering returns the factory that was there before. Both are kept and put back at the
    // end, since the registry outlives this test.
    const FormRegistry::Factory previousParty = FakePartySearch::Register();
    const FormRegistry::Factory previousProduct =
        FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [] { return PickedProduct(); });
    FakePartySearch::chosenId = supplier;
    FakePartySearch::chosenName = QStringLiteral("ACME SUPPLIES");
    gProductToPick = productA;
    listName = "lvLines";
    ASSERT_NE(OpenMenuRow("PURCH_RETURN"), nullptr);
    // A return that has not been saved cannot be posted.
    EXPECT_FALSE(Enabled("cmdPost"));
    Click("cmdPickSupplier");
    Click("cmdPickProduct");
    EXPECT_EQ(Text("txtLineUnitCost"), QStringLiteral("10.00")); // the purchase price
    // A quantity or cost that is no number, or a negative cost, adds no line.
    for (const auto& [box, typed, refusal] :
         {std::tuple{"txtLineQty", "2,5", "The amount \"2,5\" has a comma that does not separate thousands."},
          std::tuple{"txtLineQty", "abc", "The amount \"abc\" is not a number."},
          std::tuple{"txtLineUnitCost", "10.00.0", "The amount \"10.00.0\" is not a number."},
          std::tuple{"txtLineUnitCost", "-10", "An amount cannot be negative (-10 was typed)."}}) {
        SCOPED_TRACE(typed);
        // Both boxes get good values before one of them is spoiled, so a refusal can only be about
        // the box named in the case.
        Type("txtLineQty", QStringLiteral("2.5"));
        Type("txtLineUnitCost", QStringLiteral("10.00"));
        Type(box, QString::fromLatin1(typed));
        msgs.Clear();
        Click("cmdAddLine");
        // The whole list is compared, so a second message would fail the test as well.
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(Control<QTreeWidget>("lvLines")->topLevelItemCount(), 0);
    }
    Type("txtLineQty", QStringLiteral("2.5"));
    Type("txtLineUnitCost", QStringLiteral("10.00"));
    Click("cmdAddLine");
    // 2.5 units at 10.00 make 25.00.
    EXPECT_EQ(RowTexts(0), (QStringList{"1", "PA", "PA NAME", "", "2.5", "10.00", "25.00"}));
    EXPECT_EQ(Text("lblTotalDisp"), QStringLiteral("Total: 25.00"));
    Click("cmdSave");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Saved as DRAFT (ID ")));
    // The first return of the current year; the number takes today's year, so the expected text is
    // built from the clock.
    EXPECT_EQ(Text("txtReturnNo"), QStringLiteral("PR-%1-00001").arg(QDate::currentDate().year()));
    Click("cmdPost");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Purchase Return posted. Stock deducted, GL updated.")));
    EXPECT_FALSE(Enabled("cmdPost"));
    EXPECT_FALSE(Enabled("cmdSave"));
    // Voiding asks for a reason, and this is the answer.
    msgs.inputs = {QStringLiteral("Wrong goods")};
    Click("cmdVoid");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Return voided.")));
    EXPECT_FALSE(Enabled("cmdVoid"));
    EXPECT_EQ(ExecScalar("SELECT Status FROM tbl_PurchaseReturn").toString(), QStringLiteral("VOID"));
    FakePartySearch::Restore(previousParty);
    FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), previousProduct);
}

// The buyer saves a return and is told who may post it; the owner lists the saved returns,
// opens one, or types its number, and posts it.
TEST_F(PurchaseDocScreenTest, ASavedReturnIsReopenedAndPostedByWhoeverMay)
{
    ASSERT_TRUE(mdlInventory::StockIn(productA, Units(10), Q("4"), QStringLiteral("OPENING"), 0, {}, branch));
    // Only viewing and adding are granted, which makes the user a buyer who may save a return but
    // not post it.
    RevokeAll();
    Grant({"PURCHASERETURN_VIEW", "PURCHASERETURN_ADD"});
    mdlPurchaseReturn::PurchaseReturn saved{.returnDate = QDate(2026, 3, 9),
                                            .supplierID = supplier,
                                            .reason = QStringLiteral("Damaged"),
                                            .lines = {{.productID = productA, .quantity = Q("1.5"), .unitCost = Q("10")}}};
    // SaveReturn takes the return by pointer and fills in its ID and number, which the rest of the
    // test uses to find it again.
    ASSERT_TRUE(mdlPurchaseReturn::SaveReturn(&saved, &message)) << message.toStdString();
    EXPECT_FALSE(mdlPurchaseReturn::PostReturn(saved.returnID, &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Posting a purchase return needs the right ")));
    EXPECT_TRUE(message.contains(QStringLiteral("(PURCHASERETURN_APPROVE).")));

    // Adds to the rights given above; viewing and adding still hold, so the screen opens and Save
    // is enabled along with Post.
    Grant({"PURCHASERETURN_APPROVE"});
    listName = "lvLines";
    ASSERT_NE(OpenMenuRow("PURCH_RETURN"), nullptr);
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdOpenSaved");
    EXPECT_EQ(Text("txtReturnNo"), saved.returnNo);
    EXPECT_EQ(Text("txtSupplierName"), QStringLiteral("ACME SUPPLIES"));
    EXPECT_EQ(Text("txtReason"), QStringLiteral("Damaged"));
    // 1.5 units at 10.00 make 15.00.
    EXPECT_EQ(RowTexts(0), (QStringList{"1", "PA", "PA NAME", "", "1.5", "10.00", "15.00"}));
    EXPECT_TRUE(Enabled("cmdPost"));
    EXPECT_TRUE(Enabled("cmdSave"));

    // A fresh screen, the number typed.
    Click("cmdNew");
    Type("txtReturnNo", saved.returnNo);
    QTest::keyClick(Control<QLineEdit>("txtReturnNo"), Qt::Key_Return);
    // Ends the test if the typed number did not load the return, as posting an empty screen would
    // say nothing.
    ASSERT_EQ(RowTexts(0), (QStringList{"1", "PA", "PA NAME", "", "1.5", "10.00", "15.00"}));
    Click("cmdPost");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Purchase Return posted. Stock deducted, GL updated.")))
        << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(mdlPurchaseReturn::ReturnStatus(saved.returnID), QStringLiteral("POSTED"));
    msgs.Clear();
    Click("cmdOpenSaved");
    // The only return has just been posted, so the list of those waiting is empty and a message
    // takes its place.
    EXPECT_TRUE(msgs.Contains(QStringLiteral("No saved purchase returns waiting to be posted.")));
}

// A saved receipt is listed and opened on the receipt screen, or by its typed number.
TEST_F(PurchaseDocScreenTest, ASavedReceiptIsReopenedFromItsList)
{
    const int grn = SaveReceipt(ApprovedOrder({{productA, 3, "5"}}));
    const QString number = ExecScalar("SELECT GRNNo FROM tbl_GoodsReceiptNote WHERE GRNID = ?", {grn}).toString();
    ASSERT_NE(OpenMenuRow("PURCH_GRN"), nullptr);
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdOpenSaved");
    EXPECT_EQ(Text("txtGRNNo"), number);
    EXPECT_TRUE(Enabled("cmdPost"));
    // Closed and opened again so that nothing from the first loading can be left in the boxes.
    CloseWorkspaceForm();
    ASSERT_NE(OpenMenuRow("PURCH_GRN"), nullptr);
    Type("txtGRNNo", number);
    Control<QLineEdit>("txtGRNNo")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtGRNNo"), Qt::Key_Return);
    EXPECT_EQ(Text("txtGRNNo"), number);
    // The number box holds what the test typed in any case; the supplier name is what proves that
    // the receipt was loaded.
    EXPECT_EQ(Text("txtSupplierName"), QStringLiteral("ACME SUPPLIES"));
}

// Pay Supplier offers the reference type that names the bills a payment pays.
TEST_F(PurchaseDocScreenTest, PaySupplierOffersToNameTheBillsItPays)
{
    Grant({"PAYMENT_VIEW"});
    ASSERT_NE(OpenMenuRow("PURCH_PARTYPAY"), nullptr);
    auto* types = Control<QComboBox>("cmbReferenceType");
    // findText gives -1 when the entry is missing, so 0 or more means it is offered.
    EXPECT_GE(types->findText(QStringLiteral("SUPPLIER_BILL")), 0);
    EXPECT_GE(types->findText(QStringLiteral("GENERAL")), 0);
}

TEST_F(PurchaseDocScreenTest, ALandedCostIsCheckedThenSpread)
{
    // The lines are worth 2 x 30 = 60 and 4 x 10 = 40. A cost of 1,000 spread by value gives 600
    // and 400; spread by quantity it would give about 333 and 667.
    const int order = ApprovedOrder({{productA, 2, "30"}, {productB, 4, "10"}});
    ASSERT_NE(OpenMenuRow("INV_LANDED_COST"), nullptr);
    Click("cmdAllocate");
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("Pick a PO first."));
    msgs.inputs = {QStringLiteral("1")};
    Click("cmdPickPO");
    // These amounts are refused with the order already picked, so the message is about the amount
    // and not about the missing order.
    for (const auto& [typed, refusal] : {std::pair{"0", "Amount must be positive."}, {"-3", "Amount must be positive."},
                                         {"abc", "The amount \"abc\" is not a number."},
                                         {"1,5", "The amount \"1,5\" has a comma that does not separate thousands."}}) {
        Type("txtAmount", QString::fromLatin1(typed));
        Click("cmdAllocate");
        EXPECT_EQ(msgs.texts.last(), QString::fromLatin1(refusal));
    }
    // None of the refused amounts may have left a landed cost behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LandedCost"), 0);
    // Here the comma does separate thousands and is accepted, unlike the one in "1,5".
    Type("txtAmount", QStringLiteral("1,000"));
    Click("cmdAllocate");
    EXPECT_EQ(msgs.texts.last(), QStringLiteral("Allocated. Each line of the PO carries its share of the cost."));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrderLine WHERE PurchaseOrderID = ? AND "
                    "AllocatedLandedCost IN (600, 400)",
                    {order}),
              2);
}

TEST_F(PurchaseDocScreenTest, TheListsShowOrdersAndTheTrackerExportsItsCsv)
{
    const int order = ApprovedOrder({{productA, 1500, "2"}});
    // The quotes and the comma in the name are there for the CSV check further down, where both
    // need escaping.
    Exec("UPDATE tbl_Party SET PartyName = 'Say \"Hi\", Ltd' WHERE PartyID = ?", {supplier});
    listName = "lvPOs";
    ASSERT_NE(OpenMenuRow("PURCH_POLIST"), nullptr);
    // Emptied so that the order is listed whatever its date.
    Type("txtFromDate", QString());
    Click("cmdRefresh");
    // Starts at the fourth column, the supplier: 1500 x 2 = 3,000.00 with nothing received yet,
    // hence 0.0%.
    EXPECT_EQ(RowTexts(0).mid(3, 6),
              (QStringList{"Say \"Hi\", Ltd", "3,000.00", "0.00", "3,000.00", "0.0%", "APPROVED"}));
    EXPECT_EQ(Text("lblCount"), QStringLiteral("Showing: 1 PO(s)"));
    // There is no month 13, so the refresh must answer with an error message.
    Type("txtToDate", QStringLiteral("31/13/2026"));
    Click("cmdRefresh");
    EXPECT_TRUE(msgs.texts.last().startsWith(QStringLiteral("Load error: ")));

    ASSERT_NE(OpenMenuRow("PURCH_PENDING_POS"), nullptr);
    EXPECT_EQ(Text("lblCount"), QStringLiteral("1 pending PO(s)"));
    EXPECT_EQ(RowTexts(0).mid(2), (QStringList{"Say \"Hi\", Ltd", "APPROVED", "1,500", "0", "1,500", "3,000.00"}));
    msgs.Clear();
    Click("cmdCSV");
    ASSERT_EQ(msgs.texts.size(), 1);
    // The path is known only from the message, so it is cut out after the fixed opening words.
    const QString path = msgs.texts.first().mid(QStringLiteral("Exported to: ").size());
    EXPECT_TRUE(path.startsWith(AppPaths::ExportDir())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. It is three
    // bytes long, and the next check skips them.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Value 1 is the first record after the heading row. Quotes inside a field are doubled and the
    // field is quoted because of its comma, while numbers go out without the thousands separators
    // the screen shows.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n")).value(1),
              QStringLiteral("\"%1\",2026-03-02,\"Say \"\"Hi\"\", Ltd\",APPROVED,1500,0,1500,3000.00")
                  .arg(ExecScalar("SELECT PONo FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {order}).toString()));
    // With everything received nothing is outstanding, so the order drops off the tracker and the
    // export has no rows.
    Exec("UPDATE tbl_PurchaseOrderLine SET QuantityReceived = QuantityOrdered");
    Click("cmdRefresh");
    msgs.Clear();
    Click("cmdCSV");
    EXPECT_EQ(msgs.texts, QStringList{"Nothing to export."});
}

} // namespace

// An order or a return whose save is refused for a right taken away, or cut off by the server
// going away, keeps its supplier, boxes and lines as typed.
TEST_F(PurchaseDocScreenTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    const FormRegistry::Factory previousParty = FakePartySearch::Register();
    const FormRegistry::Factory previousProduct =
        FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [] { return PickedProduct(); });
    gProductToPick = productA;
    FakePartySearch::chosenId = supplier;
    FakePartySearch::chosenName = QStringLiteral("ACME SUPPLIES");
    // Fills one line the way a user would: supplier, product code with Return, quantity, cost. The
    // supplier button and the cost box have different names on the two screens, so they are passed
    // in. The closing ASSERT only leaves the lambda, not the test.
    const auto addLine = [](AdminFormTest& test, const char* pickSupplier, const char* quantity, const char* cost) {
        test.Click(pickSupplier);
        auto* product = test.Control<QLineEdit>("txtLineProduct");
        product->setFocus();
        product->setText(QStringLiteral("PA"));
        QTest::keyClick(product, Qt::Key_Return);
        test.Type("txtLineQty", QString::fromLatin1(quantity));
        test.Type(cost, QStringLiteral("12.50"));
        test.Click("cmdAddLine");
        ASSERT_EQ(test.Control<QTreeWidget>("lvLines")->topLevelItemCount(), 1);
    };
    // The rights leave out the one needed to save, which is given apart in saveRights so that it
    // can be taken away on its own. The typed boxes and the grids named here are what must survive
    // the failed save, and savedCount counts the stored documents. The prepare step adds the
    // supplier and a line, which plain typed values cannot do.
    ExpectScreensKeepTyping(
        *this,
        {{.form = "frmPurchaseOrder",
          .rights = {"PURCHASEORDER_VIEW", "PURCHASEORDER_EDIT"},
          .saveRights = {"PURCHASEORDER_ADD"},
          .typed = {{"txtDeliveryTerms", "To the back gate"}, {"txtNotes", "Before the rains"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_PurchaseOrder",
          .grids = {"lvLines"},
          .prepare = [&](AdminFormTest& test) { addLine(test, "cmdSelectSupplier", "4", "txtLinePrice"); }},
         {.form = "frmPurchaseReturn",
          .rights = {"PURCHASERETURN_VIEW", "PURCHASERETURN_APPROVE"},
          .saveRights = {"PURCHASERETURN_ADD"},
          .typed = {{"txtReason", "Wrong size"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_PurchaseReturn",
          .grids = {"lvLines"},
          .prepare = [&](AdminFormTest& test) { addLine(test, "cmdPickSupplier", "2", "txtLineUnitCost"); }}});
    // Puts the real searches back, so that tests run later do not get the fakes.
    FakePartySearch::Restore(previousParty);
    FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), previousProduct);
}
