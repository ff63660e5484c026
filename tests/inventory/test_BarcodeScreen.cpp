/*
 * Tests the barcode register through its save, deactivate and list calls, and then through the
 * screen that uses them. Each test starts with two products, HAMMER and SAW, and with the product
 * search form replaced by a fake that accepts itself. The fake reads gChosenProduct when it is
 * created, so a test sets that before it clicks the pick button. The real form is registered again
 * at the end of each test.
 */
#include "CatalogFixture.h"
#include "services/mdlPermission.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "inventory/mdlBarcodeRegister.h"
#include "widgets/FormRegistry.h"
#include "widgets/TextRowsModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

using mdlBarcodeRegister::BarcodeEntry;

// Stands in for the product search dialog: gives the product it was told.
int gChosenProduct = 0;

// The choice is handed over in dynamic properties, the way the screen reads it. The code and name
// are fixed to those of the first product, so gChosenProduct should be hammer if the shown text
// and the stored ID are to agree.
QDialog* FakeProductSearch()
{
    auto* dialog = new QDialog;
    dialog->setProperty("SelectedID", gChosenProduct);
    dialog->setProperty("SelectedCode", QStringLiteral("P1"));
    dialog->setProperty("SelectedName", QStringLiteral("HAMMER"));
    // Queued, so that accept runs once the caller's event loop has started. Called directly it
    // would come before exec, which would then open the dialog and wait for a user.
    QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    return dialog;
}

class BarcodeTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        hammer = AddProduct(QStringLiteral("P1"), QStringLiteral("HAMMER"));
        saw = AddProduct(QStringLiteral("P2"), QStringLiteral("SAW"));
        // The call returns the factory it replaces, which TearDown needs to undo the change.
        previous = FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [] { return FakeProductSearch(); });
    }
    void TearDown() override
    {
        // The registry outlives the test, so without this later tests in the same run would get
        // the fake dialog.
        FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), previous);
        CatalogTest::TearDown();
    }
    // Drops the new barcode's ID, since the tests look at the result and the message. An entry
    // whose first member is 0 is added; otherwise the barcode with that ID is changed.
    static bool Save(const BarcodeEntry& entry, QString* message)
    {
        int id = 0;
        return mdlBarcodeRegister::SaveBarcode(entry, &id, message);
    }
    QStringList Values() const
    {
        // Column 3 holds the barcode value. The rows are read from the view's own model, so the
        // list shows the order and search filter the user sees.
        auto* view = Control<QTreeView>("lvBarcodes");
        QStringList values;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            values << view->model()->index(i, 3).data().toString();
        return values;
    }
    int hammer = 0;
    int saw = 0;
    FormRegistry::Factory previous;
};

} // namespace

TEST_F(BarcodeTest, NoValueMayEqualAnotherActiveBarcodeOnAddOrEdit)
{
    // The starting rows cover the states the duplicate rule must tell apart: 111 is active, 222
    // inactive, 333 has no flag, 444 is the row to be edited and 555 belongs to another tenant.
    AddBarcode(hammer, QStringLiteral("111"));
    AddBarcode(hammer, QStringLiteral("222"), false);
    const int nullActive = AddBarcode(saw, QStringLiteral("333"));
    // A NULL flag counts as active, so 333 is refused below just like 111.
    Exec("UPDATE tbl_Barcode SET IsActive = NULL WHERE BarcodeID = ?", {nullActive});
    const int mine = AddBarcode(saw, QStringLiteral("444"));
    const int other = AddTenant("OTHER4");
    Exec("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, IsActive) VALUES (?, ?, '555', 1)", {other, hammer});

    // 222 may be used again because its holder is inactive, and 555 because its holder is another
    // tenant's. Saving " 444 " over itself shows that a row is no duplicate of its own value, that
    // the value is trimmed and that the product can change.
    const struct {
        BarcodeEntry entry;
        const char* message; // empty: saved
    } cases[] = {
        {{0, 0, "999", "EAN13", true}, "Pick a product first."},
        {{0, saw, "  ", "EAN13", true}, "Barcode value is required."},
        {{0, saw, "111", "EAN13", true}, "Barcode '111' already exists."},
        {{0, saw, "333", "EAN13", true}, "Barcode '333' already exists."},
        {{mine, saw, "111", "EAN13", true}, "Barcode '111' already exists."},
        {{0, saw, "222", "QR", true}, ""},
        {{0, saw, "555", "EAN13", true}, ""},
        {{mine, hammer, " 444 ", "UPC", true}, ""},
    };
    // Saved cases stay in the table for the cases after them, so a new case must not reuse a value
    // that was saved earlier in the list.
    for (const auto& c : cases) {
        QString message;
        const bool saved = Save(c.entry, &message);
        EXPECT_EQ(saved, QString::fromLatin1(c.message).isEmpty()) << c.entry.value.toStdString();
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.entry.value.toStdString();
    }
    EXPECT_EQ(Field("tbl_Barcode", "BarcodeID", mine, "ProductID").toInt(), hammer);
    EXPECT_EQ(Field("tbl_Barcode", "BarcodeID", mine, "BarcodeValue").toString(), QStringLiteral("444"));
    // One audit row for each of the three saved cases; the five refusals leave none.
    EXPECT_EQ(AuditRows("tbl_Barcode"), 3);

    // Reactivating an inactive copy of an active value is refused too.
    const int old = AddBarcode(hammer, QStringLiteral("111"), false);
    QString message;
    // Belonging to the same product does not excuse the copy: hammer already has an active 111.
    EXPECT_FALSE(Save({old, hammer, "111", "EAN13", true}, &message));
    EXPECT_EQ(message, QStringLiteral("Barcode '111' already exists."));
}

TEST_F(BarcodeTest, WritesNeedTheBarcodeKeys)
{
    const int id = AddBarcode(hammer, QStringLiteral("111"));
    // With the view right alone both writes must be refused, and the flag read at the end shows
    // that the barcode stayed active.
    RevokeAll();
    Grant({"BARCODE_VIEW"});
    QString message;
    EXPECT_FALSE(Save({0, hammer, "777", "EAN13", true}, &message));
    EXPECT_EQ(message, QStringLiteral("Access Denied: This needs the right \"Barcode Add\" (BARCODE_ADD). "
                                      "No role holds it yet."));
    EXPECT_FALSE(mdlBarcodeRegister::DeactivateBarcode(id, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Delete, "BARCODE_DELETE"));
    EXPECT_EQ(Field("tbl_Barcode", "BarcodeID", id, "IsActive").toInt(), 1);
}

TEST_F(BarcodeTest, TheScreenGeneratesSavesSearchesAndMarksInactive)
{
    // Gives the generator a number to continue from: the body 200000000001 is taken, so the next
    // is 200000000002.
    AddBarcode(saw, QStringLiteral("2000000000015"));
    ASSERT_TRUE(OpenMenuRow("INV_BARCODE"));
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), QStringLiteral("BARCODE MANAGEMENT"));
    ExpectTidyLayout(form);

    // Enter in the search box never saves.
    Control<QLineEdit>("txtSearch")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtSearch"), Qt::Key_Return);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    gChosenProduct = hammer;
    Click("cmdPickProduct");
    EXPECT_EQ(Control<QLineEdit>("txtProductDisplay")->text(), QStringLiteral("P1 - HAMMER"));
    Click("cmdGenerateBarcode");
    const QString generated = Control<QLineEdit>("txtBarcodeValue")->text();
    // Compares the first twelve digits; the thirteenth of an EAN-13 code is a check digit worked
    // out from them.
    EXPECT_EQ(generated.left(12), QStringLiteral("200000000002"));
    Control<QLineEdit>("txtBarcodeValue")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtBarcodeValue"), Qt::Key_Return); // a scanner's Enter saves
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    // The list goes by product name, HAMMER before SAW, although the generated number is the
    // higher one.
    EXPECT_EQ(Values(), (QStringList{generated, QStringLiteral("2000000000015")}));
    // Saving clears the product as well, so it has to be picked again for the next barcode.
    EXPECT_EQ(Control<QLineEdit>("txtProductDisplay")->text(), QString());

    // The duplicate rule holds on the screen; the edit area keeps what was typed.
    Click("cmdPickProduct");
    Type("txtBarcodeValue", generated);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Barcode '%1' already exists.").arg(generated)});
    EXPECT_EQ(Control<QLineEdit>("txtBarcodeValue")->text(), generated);

    // Typing is enough to filter the list. SAW matches by product name and hides the generated
    // barcode, so row 0 below is sure to be the saw's.
    Type("txtSearch", QStringLiteral("SAW"));
    EXPECT_EQ(Values(), QStringList{QStringLiteral("2000000000015")});
    auto* view = Control<QTreeView>("lvBarcodes");
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    msgs.Clear();
    // The answer must be waiting before the key is pressed, because the question is asked while
    // the key is handled.
    msgs.answers = {MsgResult::Yes};
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Mark barcode as inactive?")});
    // The barcode stays in the list with N in column 5, as it is deactivated and not removed.
    EXPECT_EQ(view->model()->index(0, 5).data().toString(), QStringLiteral("N"));
}

// A search keeps a barcode once whether its value, its product's code or name holds the text,
// in any letter case, and a barcode whose product is gone still matches by its value.
TEST_F(BarcodeTest, SearchKeepsEachMatchingBarcodeOnceByNameThenValue)
{
    const int drill = AddProduct(QStringLiteral("PX7"), QStringLiteral("drill 7"));
    const int other = AddProduct(QStringLiteral("Q1"), QStringLiteral("PLANE"));
    AddBarcode(hammer, QStringLiteral("4007000000001"));
    AddBarcode(saw, QStringLiteral("2000000000015"));
    AddBarcode(drill, QStringLiteral("2000000000022"));
    AddBarcode(drill, QStringLiteral("7000000000039"), false);
    AddBarcode(other, QStringLiteral("5000000000046"));
    // A product ID with no row behind it, as a barcode has when its product is gone.
    AddBarcode(other + 1000, QStringLiteral("8000600000053"));
    const auto list = [](const QString& search) {
        QList<mdlBarcodeRegister::BarcodeRow> rows;
        QString error;
        EXPECT_TRUE(mdlBarcodeRegister::ListBarcodes(search, &rows, &error)) << error.toStdString();
        QStringList shown;
        for (const auto& r : rows)
            shown << r.productCode + QLatin1Char('|') + r.productName + QLatin1Char('|') + r.value
                    + (r.active ? QString() : QStringLiteral("|N"));
        return shown;
    };
    // 2000000000022 holds no 7 itself and is found through its product, while HAMMER's is found by
    // value. The order ignores letter case: a plain byte comparison would put HAMMER before drill.
    EXPECT_EQ(list(QStringLiteral("7")),
              (QStringList{QStringLiteral("PX7|drill 7|2000000000022"),
                           QStringLiteral("PX7|drill 7|7000000000039|N"), QStringLiteral("P1|HAMMER|4007000000001")}));
    EXPECT_EQ(list(QStringLiteral(" DRILL ")),
              (QStringList{QStringLiteral("PX7|drill 7|2000000000022"), QStringLiteral("PX7|drill 7|7000000000039|N")}));
    EXPECT_EQ(list(QStringLiteral("q1")), QStringList{QStringLiteral("Q1|PLANE|5000000000046")});
    EXPECT_EQ(list(QStringLiteral("0015")), QStringList{QStringLiteral("P2|SAW|2000000000015")});
    // The barcode without a product is still listed, with empty code and name.
    EXPECT_EQ(list(QStringLiteral("00600")), QStringList{QStringLiteral("||8000600000053")});
    // The percent sign is searched for as a character. As a wildcard it would match all six
    // barcodes, which is what a blank search gives in the next check.
    EXPECT_EQ(list(QStringLiteral("%")), QStringList{});
    EXPECT_EQ(list(QStringLiteral("  ")).size(), 6);
    EXPECT_EQ(list(QStringLiteral("NONE")), QStringList{});
}
