/*
 * Runs the product master screen from opening to saving, loading and deleting, and checks each
 * step against both the messages shown and the rows in the database. The fixture adds helpers to
 * load a product by id, press keys in a named box and count rows, while questions and prompts are
 * answered from queues in msgs. A message list is usually cleared just before the action under
 * test, so an exact comparison also catches a message too many. The delete test makes statements
 * fail one at a time, to hold the success message to what was really stored.
 */
#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductMaster.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class ProductMasterTest : public CatalogTest {
protected:
    // ASSERT_TRUE returns from this helper alone, so a failed opening is recorded but the calling
    // test goes on.
    void OpenMaster() { ASSERT_TRUE(OpenMenuRow("INV_PRODUCT")); }
    // LoadProduct is called by name through the meta-object. The direct connection runs it within
    // the call, so the fields are filled when Load returns.
    void Load(int productID) const
    {
        QMetaObject::invokeMethod(form, "LoadProduct", Qt::DirectConnection, Q_ARG(int, productID));
    }
    // Focus moves first, as it would for a user, so leaving the previous box takes effect before
    // the key arrives.
    void Key(const char* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        auto* w = Control<QWidget>(control);
        w->setFocus();
        QTest::keyClick(w, key, modifiers);
    }
    // COALESCE turns no match into 0, which lets callers test for an id above zero.
    int ProductByCode(const QString& code) const
    {
        return Count("SELECT COALESCE(MAX(ProductID), 0) FROM tbl_Product WHERE TenantID = ? AND ProductCode = ?",
                     {tenant, code});
    }
    void AddBatch(int productID, const QString& code, const QDate& expiry)
    {
        Exec("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, Status) VALUES (?, ?, ?, ?, 'ACTIVE')",
             {tenant, productID, code, db::DateText(expiry)});
    }
    // Adds up all of the tenant's sequences, so a draw from whichever one changes the sum. Only
    // the difference between two readings means something.
    int NumbersDrawn() const
    {
        return Count("SELECT COALESCE(SUM(NextNumber), 0) FROM tbl_NumberingSequence WHERE TenantID = ?", {tenant});
    }
    QString Summary() const { return Control<QLabel>("lblSub")->text(); }
};

// Stands between the key legend and the part of the summary line that belongs to the product.
const QString kLegendJoin = QStringLiteral("   |   ");

// Each character as a key typing it, letters and digits of any script too.
void TypeChars(QWidget* box, const QString& text)
{
    // QLineEdit::setText does not go through a validator, while key events do. Typing this way
    // shows whether a box drops or changes characters.
    box->setFocus();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

TEST_F(ProductMasterTest, SavesANewProductThenLoadsEditsAndKeepsStoredValues)
{
    // One category is active and one is not, so the inactive one can later be met on a stored
    // product without being an active choice.
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    AddCategory(QStringLiteral("ARCHIVE"), false);
    AddUnit(QStringLiteral("PCS"), QStringLiteral("PIECES"));
    OpenMaster();
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" PRODUCT MASTER"));
    ExpectTidyLayout(form);
    // A new product cannot be made inactive before it is first saved.
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isEnabled());
    EXPECT_EQ(Summary(), mdlProductMaster::KeyLegend());

    Type("txtProductCode", QStringLiteral("HM-1"));
    Type("txtProductName", QStringLiteral("HAMMER"));
    // The comma separates thousands and must not reach the stored price: 1,250.50 is kept as
    // 1250.50.
    Type("txtSalesPrice", QStringLiteral("1,250.50"));
    Type("txtTaxRate", QStringLiteral("5"));
    Control<QCheckBox>("chkHasExpiry")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product saved successfully")});
    const int id = ProductByCode(QStringLiteral("HM-1"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Currency::FromVariant(Field("tbl_Product", "ProductID", id, "SalesPrice")).ToString(2),
              QStringLiteral("1250.50"));
    // The test never picks a category, so the new record takes the active TOOLS by itself.
    EXPECT_EQ(Field("tbl_Product", "ProductID", id, "CategoryID").toInt(), tools);
    // Only the rate of 5 was typed; the flag follows from it.
    EXPECT_EQ(Field("tbl_Product", "ProductID", id, "TaxApplicable").toInt(), 1);
    EXPECT_EQ(Field("tbl_Product", "ProductID", id, "HasExpiry").toInt(), 1);

    // Saved again from the screen it updates the same row, under PRODUCT_EDIT.
    Type("txtManufacturer", QStringLiteral("ACME"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product saved successfully")});
    // A count of one proves that the second save updated the row and did not insert another.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Product WHERE TenantID = ?", {tenant}), 1);

    // A product whose category and unit are no active choice shows and keeps them; a NULL
    // active flag shows active; the tracking flags load and survive an unchanged save.
    const int old = AddProduct(QStringLiteral("OLD-1"), QStringLiteral("OLD SAW"), QStringLiteral("ARCHIVE"));
    // Written straight to the table to get a state like that of an import: a unit that is not in
    // the unit list and a NULL active flag.
    Exec("UPDATE tbl_Product SET UnitOfMeasure = 'BOX', IsActive = NULL, IsBatchEnabled = 1, IsSerialEnabled = 1, "
         "HasExpiry = 1, PurchasePrice = 10, ReorderLevel = 7, MinStock = 2, MaxStock = 50 WHERE ProductID = ?",
         {old});
    Load(old);
    EXPECT_EQ(Control<QComboBox>("cboCategory")->currentText(), QStringLiteral("ARCHIVE"));
    EXPECT_EQ(Control<QComboBox>("cboUOM")->currentText(), QStringLiteral("BOX"));
    EXPECT_TRUE(Control<QCheckBox>("chkActive")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtPurchasePrice")->text(), QStringLiteral("10.00"));
    EXPECT_EQ(Control<QLineEdit>("txtReorderLevel")->text(), QStringLiteral("7"));
    msgs.Clear();
    // Nothing is edited before this save. If the combo boxes fell back to an active choice, it
    // would silently replace ARCHIVE and BOX.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product saved successfully")});
    EXPECT_EQ(Field("tbl_Product", "ProductID", old, "Category").toString(), QStringLiteral("ARCHIVE"));
    EXPECT_EQ(Field("tbl_Product", "ProductID", old, "UnitOfMeasure").toString(), QStringLiteral("BOX"));
    for (const char* flag : {"IsBatchEnabled", "IsSerialEnabled", "HasExpiry"})
        EXPECT_EQ(Field("tbl_Product", "ProductID", old, flag).toInt(), 1) << flag;
    // The unit an import gave is changed on the card to one of the list.
    auto* units = Control<QComboBox>("cboUOM");
    units->setCurrentIndex(units->findText(QStringLiteral("PCS")));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product saved successfully")});
    EXPECT_EQ(Field("tbl_Product", "ProductID", old, "UnitOfMeasure").toString(), QStringLiteral("PCS"));
    Load(old);
    EXPECT_EQ(units->currentText(), QStringLiteral("PCS"));

    // Another tenant's product, or none, resets the screen without a word.
    const int other = AddProduct(QStringLiteral("X-1"), QStringLiteral("FOREIGN"), {}, 0, AddTenant("OTHER"));
    msgs.Clear();
    // The stored product is loaded again before each try, so that the reset has filled fields to
    // clear. A foreign id and an id that does not exist must look the same to the user.
    for (int missing : {other, 999999}) {
        Load(old);
        Load(missing);
        EXPECT_TRUE(Control<QLineEdit>("txtProductCode")->text().isEmpty());
        EXPECT_EQ(Summary(), mdlProductMaster::KeyLegend());
    }
    EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST_F(ProductMasterTest, RefusedSavesNameTheirReasonAndWriteNothing)
{
    const int taken = AddProduct(QStringLiteral("TAKEN"), QStringLiteral("FIRST"));
    // The two barcodes sit in different tables, one with a unit and one in the barcode list. A new
    // product code must clash with either, or a scan could mean two things.
    Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, ConversionFactor, Barcode, IsActive) "
         "VALUES (?, ?, 'STRIP', 10, '890STRIP', 1)",
         {tenant, taken});
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, '890LIST', 1)",
         {tenant, taken});
    // A null box means that no further field is filled in. The flag manual sets the numbering mode
    // for product codes, and the message is the whole text expected.
    struct Case {
        const char* what;
        QStringList rights;
        QString code;
        const char* box;
        QString typed;
        bool manual;
        QString message;
    };
    const QStringList all{"PRODUCT_VIEW", "PRODUCT_ADD", "PRODUCT_EDIT"};
    // Each case is wrong in one respect and otherwise fit to save, so the message can name only
    // that reason. Several leave the code blank under AUTO, where a number could be used up before
    // the refusal; the count of numbers drawn guards against that.
    const QList<Case> cases{
        {"no add right", {"PRODUCT_VIEW", "PRODUCT_EDIT"}, "N1", nullptr, {}, false,
         "Access Denied: This needs the right \"Product Add\" (PRODUCT_ADD). No role holds it yet."},
        {"blank code under MANUAL", all, "", nullptr, {}, true,
         "Product Code is required (numbering is set to MANUAL)."},
        {"code in use, any case", all, "taken", nullptr, {}, false, "Product code \"taken\" already exists."},
        {"a unit's barcode", all, "890STRIP", nullptr, {}, false,
         "Product code \"890STRIP\" already exists as a barcode or product code."},
        {"a barcode of the list", all, "890LIST", nullptr, {}, false,
         "Product code \"890LIST\" already exists as a barcode or product code."},
        {"empty price", all, "", "txtPurchasePrice", "", false,
         "Save Error: Purchase Price is empty or not a number"},
        {"non-numeric level", all, "", "txtMinStock", "x", false,
         "Save Error: Min Stock: The amount \"x\" is not a number. Type a point before the decimals, as in 2.5 or "
         "1,250.50."},
        {"tax rate of dots", all, "", "txtTaxRate", ".", false,
         "Save Error: Tax Rate: The amount \".\" is not a number. Type a point before the decimals, as in 2.5 or "
         "1,250.50."},
        {"tax rate with a decimal comma", all, "", "txtTaxRate", "12,5", false,
         "Save Error: Tax Rate: The amount \"12,5\" has a comma that does not separate thousands. Type a point "
         "before the decimals, as in 2.5 or 1,250.50."},
        {"negative price", all, "", "txtSalesPrice", "-5", false, "Save Error: Sales Price cannot be below zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rights and numbering mode are set afresh before the screen opens, so no case inherits
        // them from the one before.
        RevokeAll();
        Grant(c.rights);
        SetNumberingMode(QStringLiteral("PRODUCT_CODE"), c.manual ? QStringLiteral("MANUAL")
                                                                               : QStringLiteral("AUTO"));
        OpenMaster();
        // Read once the screen is open, so the comparison covers only the typing and the save.
        const int sequenceBefore = NumbersDrawn();
        Type("txtProductCode", c.code);
        Type("txtProductName", QStringLiteral("NEW ONE"));
        // setText is not held back by a validator, so text such as x is sure to reach the check
        // made on saving.
        if (c.box)
            Control<QLineEdit>(c.box)->setText(c.typed);
        msgs.Clear();
        Click("cmdSave");
        EXPECT_EQ(msgs.texts, QStringList{c.message});
        // TAKEN is the only product throughout, so a refused save that still inserted a row would
        // raise the count to 2.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Product WHERE TenantID = ?", {tenant}), 1);
        EXPECT_EQ(NumbersDrawn(), sequenceBefore) << "no number drawn";
    }
    // Under AUTO a blank code gets the next number; a refused save keeps it for the next try.
    OpenMaster();
    // The last case left all rights and AUTO in force. A name of one space is refused, but only
    // after the number was drawn, unlike the cases above; the code box must therefore hold on to
    // it.
    Type("txtProductName", QStringLiteral(" "));
    Click("cmdSave");
    const QString drawn = Control<QLineEdit>("txtProductCode")->text();
    EXPECT_TRUE(drawn.startsWith(QStringLiteral("PRD"))) << drawn.toStdString();
    Type("txtProductName", QStringLiteral("NAMED"));
    Click("cmdSave");
    // The same number must be used by the second save, or each refused attempt would leave a gap
    // in the numbering.
    EXPECT_EQ(Control<QLineEdit>("txtProductCode")->text(), drawn);
    EXPECT_GT(ProductByCode(drawn), 0);
}

TEST_F(ProductMasterTest, DeleteTellsOnlyWhatCommittedAndDeactivatesAProductInUse)
{
    OpenMaster();
    const int used = AddProduct(QStringLiteral("USED"), QStringLiteral("USED"));
    // One stock movement is enough to count as use. The row then has to stay for the ledger, so
    // deleting switches the product off.
    Exec("INSERT INTO tbl_StockLedger (TenantID, ProductID, TransactionType) VALUES (?, ?, 'IN')", {tenant, used});
    Load(used);
    msgs.Clear();
    // In a combo box the Delete key deletes the product. No answer is queued, so the question is
    // accepted by the default reply of msgs.
    Key("cboCategory", Qt::Key_Delete);
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Delete this product?"), QStringLiteral("Product deleted")}));
    EXPECT_EQ(Field("tbl_Product", "ProductID", used, "IsActive").toInt(), 0);
    EXPECT_TRUE(Control<QLineEdit>("txtProductCode")->text().isEmpty());

    // The Delete key in a text box edits the text.
    const int plain = AddProduct(QStringLiteral("PLAIN"), QStringLiteral("PLAIN"));
    Load(plain);
    msgs.Clear();
    // Even the question must not appear here; a mistyped key in a name would otherwise offer to
    // delete the record.
    Key("txtProductName", Qt::Key_Delete);
    EXPECT_TRUE(msgs.texts.isEmpty());

    // Whichever statement fails, "Product deleted" is told exactly when the product went.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // Each round needs a product of its own, since the round before may have deleted its one;
        // the codes run from D1 to D10.
        const int doomed = AddProduct(QStringLiteral("D%1").arg(n), QStringLiteral("DOOMED"));
        Load(doomed);
        msgs.Clear();
        // Armed after the load, so n counts the statements of the delete alone.
        gConn.FailNthStatement(n);
        Click("cmdDelete");
        // Switched off before the count below, which would otherwise be open to the same failure.
        gConn.FailNthStatement(0);
        // A removed row and a row with IsActive = 0 both count as gone. NULL means active, so such
        // a product is still there.
        const bool gone = Count("SELECT COUNT(*) FROM tbl_Product WHERE ProductID = ? AND "
                                "(IsActive = 1 OR IsActive IS NULL)", {doomed}) == 0;
        // Fails both when success is claimed for a product that is still active and when a
        // completed delete goes untold.
        EXPECT_EQ(msgs.texts.contains(QStringLiteral("Product deleted")), gone);
    }

    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    const int kept = AddProduct(QStringLiteral("KEPT"), QStringLiteral("KEPT"));
    OpenMaster();
    Load(kept);
    msgs.Clear();
    Click("cmdDelete");
    // The refusal is the only message, so the right is checked before the user is asked to
    // confirm.
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("You don't have permission to delete products")});
}

TEST_F(ProductMasterTest, SummaryLineShowsCategoryStockUnitsBatchesAndTheEarliestExpiry)
{
    // Taken once and handed to SummaryLine, so the expected dates and the tested ones agree even
    // if midnight passes during the run.
    const QDate today = QDate::currentDate();
    const int tools = AddCategory(QStringLiteral("TOOLS"));
    const int bare = AddProduct(QStringLiteral("B1"), QStringLiteral("BARE"));
    // With no category, units or batches the line keeps a dash and a zero stock, and leaves out
    // the other brackets.
    EXPECT_EQ(mdlProductMaster::SummaryLine(bare, today),
              mdlProductMaster::KeyLegend() + kLegendJoin + QStringLiteral("[Cat: -] [Stock: 0]"));

    // The cases sit on the limits: today still counts as expiring and not as expired, 29 days is
    // the last warning, 30 days gives the plain date, and one day past gives the expired text.
    const struct {
        int days;
        QString part;
    } cases[] = {{0, QStringLiteral(" [Expires in 0d!]")},
                 {29, QStringLiteral(" [Expires in 29d!]")},
                 {30, QStringLiteral(" [Earliest exp: %1]").arg(today.addDays(30).toString(QStringLiteral("yyyy-MM-dd")))},
                 {-1, QStringLiteral(" [EXPIRED 1d ago!]")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const int id = AddProduct(QStringLiteral("E%1").arg(c.days), QStringLiteral("DATED"), QStringLiteral("TOOLS"),
                                  tools);
        // The later batch goes in first, so taking the first row instead of the earliest date
        // would show the wrong expiry.
        AddBatch(id, QStringLiteral("LATE"), today.addDays(400));
        AddBatch(id, QStringLiteral("SOON"), today.addDays(c.days));
        // Stock is spread over two branches and must be added up: 1200 + 34 = 1234, shown with a
        // thousands comma.
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand) VALUES (?, 1, ?, 1200)",
             {tenant, id});
        Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, QuantityOnHand) VALUES (?, 2, ?, 34)",
             {tenant, id});
        Exec("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, IsActive) VALUES (?, ?, 'BOX', 1)",
             {tenant, id});
        EXPECT_EQ(mdlProductMaster::SummaryLine(id, today),
                  mdlProductMaster::KeyLegend() + kLegendJoin
                      + QStringLiteral("[Cat: TOOLS] [Stock: 1,234] [UOMs: 1] [Batches: 2]") + c.part);
    }
}

TEST_F(ProductMasterTest, KeysOfTheFieldsAndLaunchersOnANewProduct)
{
    AddCategory(QStringLiteral("TOOLS"));
    OpenMaster();
    Type("txtProductName", QStringLiteral("KEEP ME"));
    // A name typed with Ctrl+N has no id yet: F2 in the sub-category asks for a category
    // and the record is not cleared.
    msgs.inputs.push_back(QStringLiteral("brand new"));
    // Ctrl+N takes its name from the queued input. The name stands in the combo box as plain text,
    // and no category row is needed until the save.
    Key("cboCategory", Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Control<QComboBox>("cboCategory")->currentText(), QStringLiteral("brand new"));
    msgs.Clear();
    // Sub-categories hang on a stored category, so text without an id is treated as no selection.
    // The product name checked below shows that the half-filled record survives the refusal.
    Key("txtSubCategory", Qt::Key_F2);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Please select a Category first.")});
    EXPECT_EQ(Control<QLineEdit>("txtProductName")->text(), QStringLiteral("KEEP ME"));

    msgs.Clear();
    // Two keys and two buttons each need a saved product. The exact list, in order, shows that
    // each answered once with its own wording.
    Key("txtProductName", Qt::Key_F7);
    Key("txtProductName", Qt::Key_F10);
    Click("cmdPolicies");
    Click("cmdBarcodes");
    EXPECT_EQ(msgs.texts, (QStringList{QStringLiteral("Save the product first before managing its UOMs."),
                                       QStringLiteral("Save the product first."), QStringLiteral("Save the product first."),
                                       QStringLiteral("Save product first before adding barcodes")}));

    // Enter in the description moves on to the purchase price.
    Key("txtDescription", Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtPurchasePrice"));
    // A QPlainTextEdit normally turns Enter into a line break, so the box must stay empty as well
    // as lose the focus.
    EXPECT_TRUE(Control<QPlainTextEdit>("txtDescription")->toPlainText().isEmpty());

    // Saving creates the category typed with Ctrl+N.
    Type("txtProductCode", QStringLiteral("K1"));
    msgs.Clear();
    // The shortcut has to do the same as cmdSave, from within a text box too.
    Key("txtProductName", Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Product saved successfully")});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Category WHERE TenantID = ? AND CategoryName = 'BRAND NEW'", {tenant}), 1);

    // A barcode for the saved product; a blank answer does nothing.
    msgs.Clear();
    // The blanks around the answer are trimmed, and the 13 digits are filed as EAN13. Each click
    // uses one queued input, so the second gets only spaces and must add neither a row nor a
    // message.
    msgs.inputs.push_back(QStringLiteral(" 4006381333931 "));
    Click("cmdBarcodes");
    msgs.inputs.push_back(QStringLiteral("  "));
    Click("cmdBarcodes");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Barcode added")});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Barcode WHERE TenantID = ? AND BarcodeValue = '4006381333931' "
                    "AND BarcodeType = 'EAN13'", {tenant}),
              1);
}

TEST_F(ProductMasterTest, APriceOrLevelTypedIsKeptAsTheReaderReadsItOrRefusedWithNothingSaved)
{
    // A number is read in one way or refused, never guessed at. The comma in 1,234.50 is followed
    // by three digits and separates thousands; the one in 1,5 does not, and reading it as 15 or as
    // 1.5 would both be guesses. 1.5 is a good price but no good reorder level.
    const struct {
        const char* box;
        const char* typed;
        const char* kept; // the price stored; nullptr when the save is refused
    } cases[] = {
        {"txtSalesPrice", "1.5", "1.50"},       {"txtSalesPrice", "1,234.50", "1234.50"},
        {"txtSalesPrice", "1,5", nullptr},      {"txtSalesPrice", "12.345.6", nullptr},
        {"txtSalesPrice", "1.234,50", nullptr}, {"txtSalesPrice", "-5", nullptr},
        {"txtSalesPrice", "abc", nullptr},      {"txtPurchasePrice", "\xef\xbc\x91\xef\xbc\x92", nullptr},
        {"txtReorderLevel", "1.5", nullptr},    {"txtPurchasePrice", "2.25", "2.25"},
    };
    // Doubles as the number of products expected after a refusal and as the ending of the name
    // typed.
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.typed);
        OpenMaster();
        Type("txtProductName", QStringLiteral("TYPED %1").arg(saved));
        // The three boxes get a valid zero first, so a refusal can come only from the box under
        // test.
        for (const char* box : {"txtPurchasePrice", "txtSalesPrice", "txtTaxRate"})
            Type(box, QStringLiteral("0"));
        auto* box = Control<QLineEdit>(c.box);
        // Without this the keys would be added to the 0 already there.
        box->clear();
        TypeChars(box, QString::fromUtf8(c.typed));
        // Taken before the click, so it holds what the typing left, whatever the save does to the
        // box.
        const QString typed = box->text();
        msgs.Clear();
        Click("cmdSave");
        // The highest id is that of the newest product. After a refusal it still points at an
        // older one, which is why it is used only further down, where the save went through.
        const int id = Count("SELECT COALESCE(MAX(ProductID), 0) FROM tbl_Product WHERE TenantID = ?", {tenant});
        if (!c.kept) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Product WHERE TenantID = ?", {tenant}), saved);
            ASSERT_EQ(msgs.texts.size(), 1);
            EXPECT_TRUE(msgs.texts.first().startsWith(QStringLiteral("Save Error: "))) << msgs.texts.first().toStdString();
            // No character was dropped from the number typed.
            if (QString::fromUtf8(c.typed) != QStringLiteral("abc")) {
                // If the box swallowed the comma of 1,5, it would hold 15, a valid price ten times
                // the one meant, and nobody would be warned. The letters of abc may be dropped,
                // since no number can come of them.
                EXPECT_EQ(typed, QString::fromUtf8(c.typed));
            }
            continue;
        }
        ++saved;
        // Two columns are enough, because the only level among the cases is refused and never gets
        // this far.
        const char* column = QByteArray(c.box) == "txtSalesPrice" ? "SalesPrice" : "PurchasePrice";
        EXPECT_EQ(Currency::FromVariant(Field("tbl_Product", "ProductID", id, column)).ToString(2),
                  QString::fromLatin1(c.kept));
    }
}

TEST_F(ProductMasterTest, AnAccentedNameTypedIsInCapitalsAndFoundByItsSmallLetters)
{
    OpenMaster();
    Type("txtProductCode", QStringLiteral("TEA-1"));
    auto* name = Control<QLineEdit>("txtProductName");
    // Typed key by key because the capitals must appear while typing, not just when saving.
    TypeChars(name, QStringLiteral("Chá Verde Ção"));
    // Accented letters need Unicode case rules; a conversion limited to ASCII would leave á, ç and
    // ã small.
    EXPECT_EQ(name->text(), QStringLiteral("CHÁ VERDE ÇÃO"));
    Type("txtSalesPrice", QStringLiteral("3"));
    Click("cmdSave");
    const int id = ProductByCode(QStringLiteral("TEA-1"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Field("tbl_Product", "ProductID", id, "ProductName").toString(), QStringLiteral("CHÁ VERDE ÇÃO"));
    // The searches cover the start of the name, its end, and mixed case across a space. Accented
    // letters have to match whatever their case.
    for (const QString& sought : {QStringLiteral("chá"), QStringLiteral("ção"), QStringLiteral("CHÁ v")}) {
        const std::optional<db::Recordset> found = mdlProduct::SearchProducts(sought, {}, true);
        // An empty optional has no recordset, and reading through it is undefined, so the test
        // stops here if there is none.
        ASSERT_TRUE(found) << sought.toStdString();
        EXPECT_EQ(found->RecordCount(), 1) << sought.toStdString();
    }
}
